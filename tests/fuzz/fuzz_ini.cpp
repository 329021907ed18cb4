// The settings file "mirvahs.ini" and an account record "Config.ini" through the INI reader.
// Whatever the file holds, loading then saving gives a file that loads to the same settings
// (a second save writes the same bytes), and an account record reads without harm.
#include "FuzzInput.h"

#include "AccountStore.h"
#include "HsConfig.h"
#include "HsFuncs.h"
#include "MyFuncs.h"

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

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray loadAndSave()
{
    THsConfig config;
    config.LoadConfig();
    config.SaveConfig();
    return readFile(config.FileName());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    static const bool appDirSet = [] {
        THsFuncs::SetAppDirOverride(dir.path());
        return true;
    }();
    (void)appDirSet;
    const QByteArray bytes = FuzzBytes(data, size);

    const QString settings = dir.filePath(QStringLiteral("mirvahs.ini"));
    writeFile(settings, bytes);
    const QByteArray first = loadAndSave();
    FUZZ_CHECK(!first.isEmpty());
    FUZZ_CHECK(loadAndSave() == first);

    static const QString accountDir = TAccountStore::AccountDir(1024);
    static const bool made = QDir().mkpath(accountDir);
    (void)made;
    writeFile(accountDir + QStringLiteral("Config.ini"), bytes);
    TAccountStore::TAccount account;
    FUZZ_CHECK(TAccountStore::ReadAccount(QStringLiteral("1024"), &account));
    // A sealed password asks the keyring for its key; only the legacy form is decoded here.
    if (!TMyFuncs::IsProtectedPassword(account.storedPassword))
        TAccountStore::RememberedPassword(account);
    return 0;
}
