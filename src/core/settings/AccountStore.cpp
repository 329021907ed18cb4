/*
 * Keeps per-account login settings in one folder per account under the user root. Each folder has
 * a config holding the save-password and auto-login flags, the user name and the sealed password.
 * ListFolders and ReadAccount are the base that listing, the auto-login lookup and the
 * legacy-sealing pass build on. The two record writers group their writes in a batch and report
 * success only when it ends well.
 */
#include "AccountStore.h"

#include "HsUserConfig.h"
#include "PasswordProtection.h"
#include "PrivateDir.h"

#include <QDir>

#include <QFileInfo>
#include <algorithm>

namespace {

const QString KeySavePwd = QStringLiteral("chk_SavePwd");
const QString KeyAutoLogin = QStringLiteral("chk_AutoLogin");
const QString KeyUserName = QStringLiteral("UserName");
const QString KeyPassWord = QStringLiteral("PassWord");

// What "PassWord" holds: the sealed form when the member remembers it; never anything else (a
// text that is not sealed is not stored).
QString StoredForm(bool savePwd, const QString& sealedPassword)
{
    return savePwd && TPasswordProtection::IsProtected(sealedPassword) ? sealedPassword : QString();
}

} // namespace

QStringList TAccountStore::ListFolders() const
{
    QStringList folders;
    const QDir root(FPaths.UserRootDir());
    // Name order makes FindAutoLoginAccount return the first auto-login folder by name; folders
    // for which UserDir gives no path are skipped.
    const QStringList names = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names)
        if (!FPaths.UserDir(name).isEmpty())
            folders.append(name);
    return folders;
}

bool TAccountStore::ReadAccount(const QString& folder, TAccount* account) const
{
    const QString dir = FPaths.UserDir(folder);
    // Only a missing folder fails; keys absent from its config read as empty or false.
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return false;
    // The result is ignored: reading goes on even if the permissions cannot be tightened.
    TPrivateDir::MakeOwnerOnly(dir); // an older version may have left it open to others
    THsUserConfig config(dir);
    account->folder = folder;
    account->userName = config.ReadString(KeyUserName, QString());
    account->savePwd = config.ReadBool(KeySavePwd, false);
    account->autoLogin = config.ReadBool(KeyAutoLogin, false);
    account->storedPassword = config.ReadString(KeyPassWord, QString());
    return true;
}

QList<TAccountStore::TAccount> TAccountStore::ListAccounts() const
{
    QList<TAccount> accounts;
    for (const QString& folder : ListFolders()) {
        TAccount account;
        if (ReadAccount(folder, &account) && !account.userName.isEmpty())
            accounts.append(account);
    }
    return accounts;
}

bool TAccountStore::FindAutoLoginAccount(TAccount* account) const
{
    for (const QString& folder : ListFolders()) {
        TAccount candidate;
        if (ReadAccount(folder, &candidate) && candidate.autoLogin) {
            *account = candidate;
            return true;
        }
    }
    return false;
}

bool TAccountStore::RemembersAnyPassword() const
{
    const QList<TAccount> accounts = ListAccounts();
    return std::any_of(accounts.cbegin(), accounts.cend(), [](const TAccount& account) {
        // A flag without a sealed password, or a sealed text without the flag, does not count.
        return account.savePwd && TPasswordProtection::IsProtected(account.storedPassword);
    });
}

QString TAccountStore::RememberedPassword(const TAccount& account, const TPasswordProtection& protection)
{
    if (account.storedPassword.isEmpty())
        return QString();
    bool ok = false;
    // Stored text that fails to unseal with this protection gives empty rather than the raw text.
    const QString password = protection.Unprotect(account.storedPassword, &ok);
    return ok ? password : QString();
}

bool TAccountStore::WriteLoginRecord(qint32 userId, const QString& userName, const QString& sealedPassword,
                                     bool savePwd, bool autoLogin) const
{
    const QString stored = StoredForm(savePwd, sealedPassword);
    const QString dir = AccountDir(userId);
    // Unlike WriteRememberChoice, this write needs the folder made owner-only first, and it also
    // records the user name.
    if (dir.isEmpty() || !TPrivateDir::MakeOwnerOnly(dir))
        return false;
    THsUserConfig config(dir);
    config.BeginBatch();
    // The && chain stops at the first failed write, but EndBatch still runs, so the batch is
    // closed in every case.
    const bool set = config.WriteBool(KeySavePwd, savePwd) && config.WriteBool(KeyAutoLogin, autoLogin) &&
                     config.WriteString(KeyUserName, userName) && config.WriteString(KeyPassWord, stored);
    return config.EndBatch() && set;
}

bool TAccountStore::WriteRememberChoice(qint32 userId, bool savePwd, bool autoLogin, const QString& sealedPassword,
                                        QString* error) const
{
    const QString stored = StoredForm(savePwd, sealedPassword);
    const QString dir = AccountDir(userId);
    if (dir.isEmpty())
        return false;
    THsUserConfig config(dir);
    config.BeginBatch();
    const bool set = config.WriteBool(KeySavePwd, savePwd) && config.WriteBool(KeyAutoLogin, autoLogin) &&
                     config.WriteString(KeyPassWord, stored);
    if (config.EndBatch() && set)
        return true;
    // The error text is taken from the config only when the write failed and the caller passed
    // somewhere to put it.
    if (error)
        *error = config.ErrorString();
    return false;
}

int TAccountStore::SealLegacyPasswords(const TPasswordProtection& protection) const
{
    int rewritten = 0;
    for (const QString& folder : ListFolders()) {
        TAccount account;
        // Only non-empty passwords not yet in sealed form are rewritten; sealed ones are left as
        // they are.
        if (!ReadAccount(folder, &account) || account.storedPassword.isEmpty() ||
            TPasswordProtection::IsProtected(account.storedPassword))
            continue;
        QString password = protection.Unprotect(account.storedPassword);
        const QString sealed = protection.Protect(password);
        // The plain text is wiped as soon as it has been sealed.
        TPasswordProtection::Wipe(password);
        THsUserConfig config(FPaths.UserDir(folder));
        config.BeginBatch();
        config.WriteString(KeyPassWord, sealed);
        // Without a keyring the password is not remembered any more: the member types it again.
        if (sealed.isEmpty()) {
            config.WriteBool(KeySavePwd, false);
            config.WriteBool(KeyAutoLogin, false);
        }
        // Only a batch that ends well counts; the individual write results are not checked.
        if (config.EndBatch())
            ++rewritten;
    }
    return rewritten;
}

void TAccountStore::ClearOtherAutoLogins(const QStringList& folders, qint32 userId) const
{
    for (const QString& folder : folders) {
        bool ok = false;
        // Only folders named by a base-10 id are touched, and the given user's own folder keeps
        // its flag.
        const qlonglong id = folder.toLongLong(&ok, 10);
        const QString dir = FPaths.UserDir(folder);
        if (!ok || id == userId || dir.isEmpty() || !QFileInfo(dir).isDir())
            continue;
        THsUserConfig config(dir);
        // Written without a batch, one key per folder.
        config.WriteBool(KeyAutoLogin, false);
    }
}

QString TAccountStore::AccountDir(qint32 userId) const
{
    // Ids of 0 or below have no folder, so both record writers return false for them.
    return userId > 0 ? FPaths.UserDir(QString::number(userId)) : QString();
}

QString TAccountStore::AvatarFile(qint32 userId) const
{
    const QString dir = AccountDir(userId);
    // The file name is appended to the folder path as UserDir returns it: id 42 gives that path
    // followed by "42_big.jpg".
    return dir.isEmpty() ? QString() : dir + QStringLiteral("%1_big.jpg").arg(userId);
}
