/*
 * Gathers the Wine prefixes and finds or starts the launcher inside them. The prefixes come from
 * the environment, the default prefix, several manager folders and the library prefixes.
 * WinePrefixes keeps that order and drops entries that lack drive_c or that resolve to a real
 * folder already seen. Decide and AfterSearch settle which launcher path to start and which to
 * store, asking the user only when no path exists.
 */
#include "LauncherSearch.h"

#include "LauncherCommand.h"
#include "SteamLibraries.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

const QString DriveC = QStringLiteral("drive_c");

bool isPrefix(const QString& dir)
{
    // A folder counts as a prefix exactly when it has a drive_c sub-folder.
    return !dir.isEmpty() && QFileInfo(QDir(dir).filePath(DriveC)).isDir();
}

// The sub-folders of a folder that are prefixes, sorted by name.
QStringList prefixesIn(const QString& parent)
{
    QStringList found;
    const QDir dir(parent);
    if (!dir.exists())
        return found;
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        if (isPrefix(path))
            found.append(path);
    }
    return found;
}

} // namespace

QStringList TLauncherSearch::WinePrefixes()
{
    const QString home = QDir::homePath();
    QStringList ordered;
    const QString envPrefix = QString::fromLocal8Bit(qgetenv("WINEPREFIX"));
    if (!envPrefix.isEmpty())
        ordered.append(QDir(envPrefix).absolutePath());
    ordered.append(home + QStringLiteral("/.wine"));
    ordered += prefixesIn(home + QStringLiteral("/Games"));
    ordered += prefixesIn(home + QStringLiteral("/.local/share/lutris/prefixes"));
    ordered += prefixesIn(home + QStringLiteral("/.local/share/bottles/bottles"));
    ordered += prefixesIn(home + QStringLiteral("/.var/app/com.usebottles.bottles/data/bottles/bottles"));
    ordered += TSteamLibraries::ProtonPrefixes(home);

    QStringList prefixes;
    QSet<QString> seen;
    for (const QString& path : std::as_const(ordered)) {
        if (!isPrefix(path))
            continue;
        const QString canonical = QFileInfo(path).canonicalFilePath();
        // Duplicates are found by real path, but the path as first listed is kept. When WINEPREFIX
        // names a link to ~/.wine, the link's path is returned and ~/.wine itself is dropped.
        if (canonical.isEmpty() || seen.contains(canonical))
            continue;
        seen.insert(canonical);
        prefixes.append(path);
    }
    return prefixes;
}

namespace {

QStringList candidatesOf(const QString& prefix)
{
    const QString root = QDir(prefix).filePath(DriveC) + QLatin1Char('/');
    const QString tail = QStringLiteral("/Battle.net/") + QLatin1String(TLauncherSearch::LauncherFileName);
    // Within each prefix, Program Files is tried before Program Files (x86).
    return {root + QStringLiteral("Program Files") + tail, root + QStringLiteral("Program Files (x86)") + tail};
}

} // namespace

QStringList TLauncherSearch::Candidates()
{
    QStringList all;
    const QStringList prefixes = WinePrefixes();
    for (const QString& prefix : prefixes)
        all += candidatesOf(prefix);
    return all;
}

QString TLauncherSearch::Find()
{
    const QStringList prefixes = WinePrefixes();
    for (const QString& prefix : prefixes) {
        const QStringList candidates = candidatesOf(prefix);
        for (const QString& candidate : candidates)
            if (IsExistingFile(candidate))
                return candidate;
    }
    return QString();
}

QString TLauncherSearch::PrefixOf(const QString& programPath)
{
    // The nearest "drive_c" above the program: the last one on its folder's path.
    const QStringList parts = QDir::cleanPath(QFileInfo(programPath).absolutePath()).split(QLatin1Char('/'));
    // For example, /home/u/.wine/drive_c/Program Files/x.exe gives /home/u/.wine, a drive_c
    // directly under the root gives "/", and a path with no drive_c gives an empty string.
    for (qsizetype i = parts.size() - 1; i > 0; --i) {
        if (parts.at(i) == DriveC) {
            const QString prefix = parts.mid(0, i).join(QLatin1Char('/'));
            return prefix.isEmpty() ? QStringLiteral("/") : prefix;
        }
    }
    return QString();
}

bool TLauncherSearch::IsExistingFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

bool TLauncherSearch::Start(const QString& programPath)
{
    if (!IsExistingFile(programPath))
        return false;
    const QFileInfo info(programPath);
    // Only files ending in .exe, in any case, are run, so a file picked by hand that is not a
    // program is never handed on.
    if (info.suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) != 0)
        return false;
    return Command(programPath).Start();
}

TLauncherCommand TLauncherSearch::Command(const QString& programPath)
{
    const QString exe = QFileInfo(programPath).absoluteFilePath();
    return TLauncherCommand::For(exe, PrefixOf(exe), QDir::homePath());
}

TLauncherSearch::TDecision TLauncherSearch::Decide(const QString& gamePath, bool firstRun, const TAsk& ask)
{
    TDecision decision;
    if (firstRun) {
        // On a first run, no search is made and nothing is stored; the game path is started only
        // if it exists.
        if (IsExistingFile(gamePath))
            decision.start = gamePath;
        return decision;
    }
    return AfterSearch(gamePath, Find(), ask);
}

TLauncherSearch::TDecision TLauncherSearch::AfterSearch(const QString& gamePath, const QString& found, const TAsk& ask)
{
    TDecision decision;
    QString path = found;
    // A launcher found by the search wins over the given gamePath; either way, the chosen path is
    // both started and stored.
    if (path.isEmpty() && IsExistingFile(gamePath))
        path = gamePath;
    if (!path.isEmpty()) {
        decision.start = path;
        decision.store = path;
        return decision;
    }
    // Without a confirm callback, or when it declines, nothing is started or stored.
    if (!ask.confirmManualPick || !ask.confirmManualPick())
        return decision;
    const QString picked = ask.pickFile ? ask.pickFile() : QString();
    if (picked.isEmpty())
        return decision;
    decision.store = picked;
    // A picked path is stored even when it is not an existing file, but it is started only when it
    // is one.
    if (IsExistingFile(picked))
        decision.start = picked;
    return decision;
}
