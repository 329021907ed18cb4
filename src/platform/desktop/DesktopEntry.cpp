/*
 * Builds freedesktop desktop-entry text for starting a program without arguments and writes it
 * through TAtomicFile. String values go through desktopString, and Exec first gets the stricter
 * quoting of ExecValue. IconValue picks either a theme name or a picture path beside the program.
 */
#include "DesktopEntry.h"

#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A desktop entry string value: backslash, newline and tab escaped.
QString desktopString(const QString& text)
{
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

} // namespace

QString TDesktopEntry::IconValue(bool installed, const QString& programDir)
{
    if (installed)
        return QStringLiteral("mirvahs");
    return QDir(programDir).absoluteFilePath(QStringLiteral("mirvahs.png"));
}

bool TDesktopEntry::Write(const QString& program, const QString& fileName, const QString& name, const QString& comment,
                          const QString& icon)
{
    const QString dir = QFileInfo(program).absolutePath();
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    text += QStringLiteral("Name=") + desktopString(name) + QLatin1Char('\n');
    text += QStringLiteral("Comment=") + desktopString(comment) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + ExecValue(program) + QLatin1Char('\n');
    text += QStringLiteral("Path=") + desktopString(dir) + QLatin1Char('\n');
    text += QStringLiteral("Icon=") + desktopString(icon) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\nCategories=Game;CardGame;\n");

    if (!TAtomicFile::Write(fileName, text.toUtf8()))
        return false;
    // Executable bits are added because some desktops will not launch an entry file without them;
    // a failure here does not change the result.
    QFile::setPermissions(fileName, QFile::permissions(fileName) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return true;
}

QString TDesktopEntry::ExecValue(const QString& program)
{
    // Quoted as the desktop entry format asks: \" \` \$ \\ inside the quotes, then every
    // backslash doubled once more because the value itself is an escaped string.
    QString quoted;
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return desktopString(QLatin1Char('"') + quoted + QLatin1Char('"'));
}
