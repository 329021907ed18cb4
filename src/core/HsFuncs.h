#pragma once

#include <QString>
#include <QtGlobal>

// Paths of the local data, the class names, the login and avatar URLs and the update launch.
// Every folder ends with a separator. The program directory holds the programs; settings, data
// and temporary files are where the program's mode puts them (see TAppPaths).
class THsFuncs
{
public:
    THsFuncs() = delete;

    static QString GetAppDir();
    static QString GetDataDir();
    static QString GetCardImageFile(int cardId);
    static bool CardImageExists(int cardId);
    static bool ForceCardDir();
    static QString GetPfDir();
    static bool ForcePfDir();
    // The kept card table's folder.
    static QString GetCardTableDir();
    static QString GetSlideDir();
    static QString GetSlideListFile();
    static bool ForceSlideDir();
    static QString GetUserRootDir();
    static bool ForceUserRootDir();
    // The account directory of a user id given as decimal text; empty for an empty id and for
    // anything that is not a plain positive number (such a name never becomes a path).
    static QString GetUserDir(const QString& userId);
    static QString GetTempDir();
    // The settings file "mirvahs.ini" and the deployment settings file to read.
    static QString GetConfigFile();
    static QString GetDeployFile();
    static bool ForceTempDir();
    static bool ForceDataDirs();

    static QString GetPfName(int pfId);

    // Login request and member picture (forum host of the deployment settings).
    static QString GetLoginURL(const QString& userName, const QString& password);
    // The same for a given timestamp, and the timestamp GetLoginURL uses: the local wall-clock
    // time in seconds since 1970-01-01 00:00 read as if it were UTC.
    static QString GetLoginURLAt(const QString& userName, const QString& password, qint64 timestamp);
    static qint64 LoginTimestamp();
    static QString GetAvatarPath(qint64 userId);

    // Starts "update" beside the program; failures are not reported.
    static void StartUpdater(bool autoInstall, quint64 mainWindowHandle, int showWindow);

    // Tests and tools run the code against a directory of their own, laid out portably.
    static void SetAppDirOverride(const QString& dir);
};
