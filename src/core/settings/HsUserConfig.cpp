/*
 * Opens the account's Config.ini, or no file at all when the directory is empty.
 */
#include "HsUserConfig.h"

THsUserConfig::THsUserConfig(const QString& accountDir)
    : TConfigManager(accountDir.isEmpty() ? QString() : accountDir + QStringLiteral("Config.ini"))
{
}
