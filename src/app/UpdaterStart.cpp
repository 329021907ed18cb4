/*
 * Starts the updater program with the paths, addresses and reply window fixed at construction; the
 * two calls differ in the install flag and in StartUpdater's last argument.
 */
#include "UpdaterStart.h"

#include "HsConfig.h"
#include "HsFuncs.h"

TUpdaterStart::TUpdaterStart(const THsConfig& config, const TAppPaths& paths, const TSiteUrls& urls,
                             quint64 replyWindow)
    : FConfig(config), FPaths(paths), FUrls(urls), FReplyWindow(replyWindow)
{
}

void TUpdaterStart::StartCheck() const
{
    THsFuncs::StartUpdater(FPaths, FUrls, FConfig.Config.HS_AutoInstallUpdate, FReplyWindow, 0);
}

void TUpdaterStart::StartAsking() const
{
    THsFuncs::StartUpdater(FPaths, FUrls, false, FReplyWindow, 1);
}
