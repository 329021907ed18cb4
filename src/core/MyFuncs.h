#pragma once

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

// Shell helpers without windows: URL text, window placement arithmetic, autostart entry,
// desktop shortcut, threads and message pumping.
class TMyFuncs
{
public:
    TMyFuncs() = delete;

    // Percent-encoding of bytes: A-Z a-z 0-9 - . _ ~ stay, every other byte becomes %XX.
    static QString UrlEncode(const QByteArray& bytes);
    // The text after the last "/", or the whole text.
    static QString ExtractUrlFileName(const QString& url);
    // Top-left that centres a window on a work area of the given size (its offset not added).
    static QPoint CenterOnWorkArea(const QSize& workArea, const QSize& window);

    // The XDG autostart entry named after the program's file name.
    static QString AutoStartFile();
    static bool IsAutoStart();
    static bool SetAutoStart(bool enabled);

    // The user's desktop folder, empty when there is none.
    static QString GetDesktopDir();
    // "<desktop>/<name>.desktop" starting this program; an existing file is never touched.
    static bool CreateDesktopShortcut(const QString& name, const QString& description);
    // The Exec value that starts the given program with no arguments.
    static QString DesktopExecValue(const QString& program);

    // The remembered password as stored in an account's "PassWord": sealed with a per-user key
    // kept in the desktop's Secret Service. Empty when it cannot be protected (no keyring):
    // then nothing is remembered. Unprotect also reads the legacy scrambled form; ok is false
    // when the stored text cannot be turned back into the password.
    static QString ProtectPassword(const QString& password);
    static QString UnprotectPassword(const QString& stored, bool* ok = nullptr);
    static bool IsProtectedPassword(const QString& stored);

    // Runs the work on a new thread; with wait, returns when it has ended (events keep flowing).
    static void RunInThread(std::function<void()> work, bool wait);
    // n + 1 times: sleep 1 ms, then process pending events. UI thread only.
    static void ProcessMessagesFor(int n);

    // The program's full path and file name (tests may override the path).
    static QString ProgramPath();
    static void SetProgramPathOverride(const QString& path);
};
