#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "AppPaths.h"

class TPasswordProtection;

// The accounts that have logged in on this machine: one folder per forum user id under "User"
// of the program folder, holding "Config.ini" (section "Config": "chk_SavePwd",
// "chk_AutoLogin", "UserName", "PassWord") and the member's picture "<id>_big.jpg". The one
// writer of these records; a cheap value over the program's folders.
class TAccountStore
{
public:
    explicit TAccountStore(const TAppPaths& paths) : FPaths(paths) {}

    struct TAccount {
        QString folder; // the user id in decimal
        QString userName;
        bool savePwd = false;
        bool autoLogin = false;
        QString storedPassword; // the protected form as stored; empty when none
    };

    // The account folders (names made of decimal digits only), in listing order (by name, so
    // the order is the same on every run).
    QStringList ListFolders() const;
    // The record of one folder; false for a folder name that is no account folder.
    bool ReadAccount(const QString& folder, TAccount* account) const;
    // Every account with a non-empty "UserName", in listing order.
    QList<TAccount> ListAccounts() const;
    // The first account in listing order marked for automatic login.
    bool FindAutoLoginAccount(TAccount* account) const;
    // Whether any account keeps a sealed password (its opening needs the keyring's key).
    bool RemembersAnyPassword() const;
    // The remembered password in plain text; empty when there is none or it cannot be read.
    static QString RememberedPassword(const TAccount& account, const TPasswordProtection& protection);

    // After a successful login: creates the account folder and writes, in this order,
    // "chk_SavePwd", "chk_AutoLogin", "UserName" and "PassWord" (the password as sealed at the
    // login when savePwd, else empty). False when the folder or the record cannot be written.
    bool WriteLoginRecord(qint32 userId, const QString& userName, const QString& sealedPassword, bool savePwd,
                          bool autoLogin) const;
    // The member's choice made later (the settings window): "chk_SavePwd", "chk_AutoLogin" and
    // "PassWord" (the password as sealed at the login when savePwd, else empty) in the record of
    // a logged-in account. False when the record cannot be written; the error is in *error when
    // given.
    bool WriteRememberChoice(qint32 userId, bool savePwd, bool autoLogin, const QString& sealedPassword,
                             QString* error = nullptr) const;
    // At start: every password still stored in the old scrambled form is sealed with the
    // protection's key, or dropped (with "chk_SavePwd" and "chk_AutoLogin" cleared) when there is
    // no key; the record is rewritten. Returns how many records were rewritten.
    int SealLegacyPasswords(const TPasswordProtection& protection) const;
    // "chk_AutoLogin" := false in the record of every listed folder whose number differs from
    // the user id (existing account folders only).
    void ClearOtherAutoLogins(const QStringList& folders, qint32 userId) const;

    // The account folder of a user id ("" for an id of 0 or less) and its picture file.
    QString AccountDir(qint32 userId) const;
    QString AvatarFile(qint32 userId) const;

private:
    TAppPaths FPaths;
};
