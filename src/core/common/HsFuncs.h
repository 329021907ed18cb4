#pragma once

#include <QString>
#include <QtGlobal>

class TAppPaths;
class TSiteUrls;

// The login's timestamp, the member picture's path on the forum and the update launch. The
// folders are TAppPaths', the site's addresses TSiteUrls'.
class THsFuncs
{
public:
    THsFuncs() = delete;

    // The timestamp of a login: the local wall-clock time in seconds since 1970-01-01 00:00
    // read as if it were UTC.
    static qint64 LoginTimestamp();
    // "123/45/67/89" of a user id (nine digits, zeros in front).
    static QString GetAvatarPath(qint64 userId);

    // Starts "update" beside the program, asking the download host of urls; failures are not
    // reported.
    static void StartUpdater(const TAppPaths& paths, const TSiteUrls& urls, bool autoInstall, quint64 mainWindowHandle,
                             int showWindow);
};
