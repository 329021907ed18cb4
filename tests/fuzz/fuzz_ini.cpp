// The settings file "mirvahs.ini" and an account record "Config.ini" through the INI reader.
// Whatever the file holds, loading then saving gives a file that loads to the same settings,
// and an account record reads without harm.
#include "FuzzInput.h"

#include "AccountStore.h"
#include "AppPaths.h"
#include "HsConfig.h"
#include "PasswordProtection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Every setting as text, in the file's order.
QStringList values(const THSConfigVar& c)
{
    auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    return {b(c.HS_MiniTray),      b(c.HS_RememberMe),
            c.HS_GamePath,         b(c.HS_FirstRun),
            b(c.HS_TopMost),       b(c.HS_AutoHide),
            b(c.HS_AutoStart),     TConfigManager::DateTimeToText(c.HS_SlideUpdate),
            b(c.HS_NotFirstTips),  QString::number(c.HS_HotKey),
            b(c.HS_HotKeyTips),    b(c.HS_AutoInstallUpdate),
            b(c.HS_MatchTrack),    b(c.HS_MatchConsented),
            b(c.HS_MatchShowPage), c.HS_MatchGameFolder};
}

// Loads the settings and saves them back; the values loaded.
QStringList loadAndSave(const TAppPaths& paths)
{
    THsConfig config(paths.ConfigFile());
    config.LoadConfig();
    FUZZ_CHECK(config.SaveConfig());
    return values(config.Config);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const TAppPaths paths = TAppPaths::Portable(dir.path());
    const QByteArray bytes = FuzzBytes(data, size);

    const QString settings = dir.filePath(QStringLiteral("mirvahs.ini"));
    writeFile(settings, bytes);
    const QStringList first = loadAndSave(paths);
    FUZZ_CHECK(loadAndSave(paths) == first);

    static const QString accountDir = TAccountStore(paths).AccountDir(1024);
    static const bool made = QDir().mkpath(accountDir);
    (void)made;
    writeFile(accountDir + QStringLiteral("Config.ini"), bytes);
    TAccountStore::TAccount account;
    FUZZ_CHECK(TAccountStore(paths).ReadAccount(QStringLiteral("1024"), &account));
    // The keyring's key stands in as a fixed one: sealed and legacy passwords are both opened.
    static const TPasswordProtection protection([](bool) { return QByteArray(32, 'k'); });
    TAccountStore::RememberedPassword(account, protection);
    return 0;
}
