#pragma once

// A private world for the main panel's window tests: the temporary folder, the desktop folder
// and the program directory live in one test directory, the program-wide objects exist, and
// the fonts are mapped as the program maps them. It owns the session and the settings that the
// program would otherwise own.

#include "FontSubstitutions.h"
#include "HsConfig.h"
#include "HsUserLoginManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

class TMainPanelTestEnv
{
public:
    // Call before anything reads the temporary or desktop folders.
    bool Setup()
    {
        if (!FDir.isValid())
            return false;
        const QString root = FDir.path();
        QDir().mkpath(root + QStringLiteral("/tmp"));
        QDir().mkpath(root + QStringLiteral("/app"));
        QDir().mkpath(root + QStringLiteral("/Desktop"));
        QDir().mkpath(root + QStringLiteral("/config"));
        qputenv("TMPDIR", QFile::encodeName(root + QStringLiteral("/tmp")));
        QDir().mkpath(root + QStringLiteral("/run"));
        QFile::setPermissions(root + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + QStringLiteral("/run")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
        QFile dirs(root + QStringLiteral("/config/user-dirs.dirs"));
        if (!dirs.open(QIODevice::WriteOnly))
            return false;
        dirs.write("XDG_DESKTOP_DIR=\"" + QFile::encodeName(root + QStringLiteral("/Desktop")) + "\"\n");
        dirs.close();
        InstallFontSubstitutions();
        return true;
    }

    // The settings object, loaded from the program directory.
    void CreateConfig()
    {
        if (!FConfig) {
            FConfig = std::make_unique<THsConfig>(AppDir() + QStringLiteral("mirvahs.ini"));
            FConfig->LoadConfig();
        }
    }

    THsConfig& Config()
    {
        CreateConfig();
        return *FConfig;
    }
    THsUserLoginManager& Session() { return FSession; }

    QString Root() const { return FDir.path(); }
    QString AppDir() const { return FDir.path() + QStringLiteral("/app/"); }
    // The program's temporary files live in the runtime folder, not the temp folder.
    QString TempDir() const { return FDir.path() + QStringLiteral("/run/"); }
    QString DesktopDir() const { return FDir.path() + QStringLiteral("/Desktop/"); }

private:
    QTemporaryDir FDir;
    THsUserLoginManager FSession;
    std::unique_ptr<THsConfig> FConfig;
};
