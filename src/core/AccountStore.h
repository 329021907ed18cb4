#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class TPasswordProtection;

// The accounts that have logged in on this machine: one folder per forum user id under "User"
// of the program folder, holding "Config.ini" (section "Config": "chk_SavePwd",
// "chk_AutoLogin", "UserName", "PassWord") and the member's picture "<id>_big.jpg".
class TAccountStore
{
public:
    TAccountStore() = delete;

    struct TAccount
    {
        QString folder;          // the user id in decimal
        QString userName;
        bool savePwd = false;
        bool autoLogin = false;
        QString storedPassword;  // the protected form as stored; empty when none
    };

    // The account folders (names made of decimal digits only), in listing order (by name, so
    // the order is the same on every run).
    static QStringList ListFolders();
    // The record of one folder; false for a folder name that is no account folder.
    static bool ReadAccount(const QString& folder, TAccount* account);
    // Every account with a non-empty "UserName", in listing order.
    static QList<TAccount> ListAccounts();
    // The first account in listing order marked for automatic login.
    static bool FindAutoLoginAccount(TAccount* account);
    // Whether any account keeps a sealed password (its opening needs the keyring's key).
    static bool RemembersAnyPassword();
    // The remembered password in plain text; empty when there is none or it cannot be read.
    static QString RememberedPassword(const TAccount& account, const TPasswordProtection& protection);

    // After a successful login: creates the account folder and writes, in this order,
    // "chk_SavePwd", "chk_AutoLogin", "UserName" and "PassWord" (the protected password when
    // savePwd, else empty). False when the folder or the record cannot be written.
    static bool WriteLoginRecord(qint32 userId, const QString& userName, const QString& password, bool savePwd,
                                 bool autoLogin, const TPasswordProtection& protection);
    // The member's choice made later (the settings window): "chk_SavePwd", "chk_AutoLogin" and
    // "PassWord" (the protected password when savePwd, else empty) in the record of a logged-in
    // account. False when the record cannot be written; the error is in *error when given.
    static bool WriteRememberChoice(qint32 userId, bool savePwd, bool autoLogin, const QString& password,
                                    const TPasswordProtection& protection, QString* error = nullptr);
    // At start: every password still stored in the old scrambled form is sealed with the
    // protection's key, or dropped (with "chk_SavePwd" and "chk_AutoLogin" cleared) when there is
    // no key; the record is rewritten. Returns how many records were rewritten.
    static int SealLegacyPasswords(const TPasswordProtection& protection);
    // "chk_AutoLogin" := false in the record of every listed folder whose number differs from
    // the user id (existing account folders only).
    static void ClearOtherAutoLogins(const QStringList& folders, qint32 userId);

    // The account folder of a user id ("" for an id of 0 or less) and its picture file.
    static QString AccountDir(qint32 userId);
    static QString AvatarFile(qint32 userId);
};
