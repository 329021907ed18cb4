/*
 * Small helpers: URL encoding, window centring, thread and event pumping, and desktop entries. The
 * autostart entry and the desktop shortcut both go through writeDesktopEntry. It points Exec, Path
 * and Icon at ProgramPath (the executable, or an override set for tests) and writes the file
 * atomically.
 */
#include "MyFuncs.h"

#include "AtomicFile.h"
#include "HsFuncs.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace {

QString programPathOverride;

bool isUnreserved(char c)
{
    // The unreserved set of RFC 3986: these bytes pass through percent-encoding unchanged.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// A desktop entry string value: backslash, newline and tab escaped.
QString desktopString(const QString& text)
{
    // Carriage returns are dropped, not escaped.
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c != QLatin1Char('\r'))
            out += c;
    }
    return out;
}

bool writeDesktopEntry(const QString& fileName, const QString& name, const QString& comment)
{
    const QString program = TMyFuncs::ProgramPath();
    const QString dir = QFileInfo(program).absolutePath();
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    text += QStringLiteral("Name=") + desktopString(name) + QLatin1Char('\n');
    text += QStringLiteral("Comment=") + desktopString(comment) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + TMyFuncs::DesktopExecValue(program) + QLatin1Char('\n');
    text += QStringLiteral("Path=") + desktopString(dir) + QLatin1Char('\n');
    text += QStringLiteral("Icon=") + desktopString(dir + QStringLiteral("/mirvahs.png")) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\nCategories=Game;CardGame;\n");

    // If writing fails, no permission change is tried.
    if (!TAtomicFile::Write(fileName, text.toUtf8()))
        return false;
    // Owner execute is added to whatever permissions the file got. A failure here is not reported:
    // the function still returns true.
    QFile::setPermissions(fileName, QFile::permissions(fileName) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return true;
}

} // namespace

QString TMyFuncs::UrlEncode(const QByteArray& bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    // At worst every byte becomes three characters.
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        if (isUnreserved(c)) {
            out += QLatin1Char(c);
        } else {
            const auto b = static_cast<unsigned char>(c);
            out += QLatin1Char('%');
            // The high and low nibbles index the hex table; for example, byte 0xE4 gives "%E4" and
            // a space gives "%20".
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 0x0f]);
        }
    }
    return out;
}

QString TMyFuncs::ExtractUrlFileName(const QString& url)
{
    const qsizetype slash = url.lastIndexOf(QLatin1Char('/'));
    // With no slash the whole text comes back; a trailing slash gives an empty name.
    return slash < 0 ? url : url.mid(slash + 1);
}

QPoint TMyFuncs::CenterOnWorkArea(const QSize& workArea, const QSize& window)
{
    // For example, a 1920x1080 work area with an 800x600 window gives (560, 240); a window larger
    // than the area gives negative coordinates.
    return QPoint(workArea.width() / 2 - window.width() / 2, workArea.height() / 2 - window.height() / 2);
}

QString TMyFuncs::ProgramPath()
{
    if (!programPathOverride.isEmpty())
        return programPathOverride;
    return QCoreApplication::applicationFilePath();
}

void TMyFuncs::SetProgramPathOverride(const QString& path)
{
    programPathOverride = path;
}

QString TMyFuncs::AutoStartFile()
{
    // Empty when Qt knows no such location, which disables autostart entirely.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        return QString();
    // Named after the executable's file name plus ".desktop".
    return config + QStringLiteral("/autostart/") + QFileInfo(ProgramPath()).fileName() + QStringLiteral(".desktop");
}

bool TMyFuncs::IsAutoStart()
{
    const QString file = AutoStartFile();
    return !file.isEmpty() && QFileInfo(file).isFile();
}

bool TMyFuncs::SetAutoStart(bool enabled)
{
    const QString file = AutoStartFile();
    if (file.isEmpty())
        return false;
    if (!enabled)
        return !QFileInfo::exists(file) || QFile::remove(file);
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    // The entry's name and comment are the same text.
    return writeDesktopEntry(file, QStringLiteral("岚鹿卡匣"), QStringLiteral("岚鹿卡匣"));
}

QString TMyFuncs::DesktopExecValue(const QString& program)
{
    // Quoted as the desktop entry format asks: \" \` \$ \\ inside the quotes, then every
    // backslash doubled once more because the value itself is an escaped string.
    QString quoted;
    for (const QChar c : program) {
        // For example, "/opt/a$b" becomes "/opt/a\$b" inside the quotes. desktopString then
        // doubles the backslash, which gives "/opt/a\\$b". A "%" is doubled so it is not read as a
        // field code.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return desktopString(QLatin1Char('"') + quoted + QLatin1Char('"'));
}

QString TMyFuncs::GetDesktopDir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // A desktop location equal to the home folder is refused, so shortcuts never land in home
    // itself.
    if (dir.isEmpty() || dir == QDir::homePath() || !QFileInfo(dir).isDir())
        return QString();
    return dir;
}

bool TMyFuncs::CreateDesktopShortcut(const QString& name, const QString& description)
{
    const QString desktop = GetDesktopDir();
    // Refusing "/" and a leading dot keeps the file directly inside the desktop folder and not
    // hidden.
    if (desktop.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
        return false;
    const QString file = desktop + QLatin1Char('/') + name + QStringLiteral(".desktop");
    // Never replaces an existing file, and never writes through a link, even a dangling one.
    if (QFileInfo::exists(file) || QFileInfo(file).isSymLink())
        return false;
    return writeDesktopEntry(file, name, description);
}

void TMyFuncs::RunInThread(std::function<void()> work, bool wait)
{
    // The thread deletes itself when it finishes, so the caller keeps no pointer to it.
    QThread* thread = QThread::create(std::move(work));
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (!wait) {
        thread->start();
        return;
    }
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    // The caller waits in a local loop that skips user input but still runs timers and other
    // events until the thread finishes.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void TMyFuncs::ProcessMessagesFor(int n)
{
    // Runs n + 1 passes, each a 1 ms sleep followed by event processing; n = 0 gives one pass.
    for (int i = 0; i <= n; ++i) {
        QThread::msleep(1);
        QCoreApplication::processEvents();
    }
}
