/*
 * Builds the command that starts a Windows program inside a Wine prefix, then runs it. For picks a
 * builder by where the prefix lies: a prefix in a library goes to protonCommand, one directly in a
 * bottles folder to bottlesCommand, and any other to lutrisCommand. An empty result falls back to
 * wine from PATH. Names read from manager files pass isPlainName before they become folder names,
 * and Start runs the command detached.
 */
#include "LauncherCommand.h"

#include "LogCategories.h"
#include "OutsideFile.h"
#include "SteamLibraries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString BottlesFlatpak = QStringLiteral("com.usebottles.bottles");

QString findTool(const char* name)
{
    return QStandardPaths::findExecutable(QLatin1String(name));
}

bool isExecutable(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// A name taken from a manager's file that is used as one folder name: no separators, no dots
// alone, printable.
bool isPlainName(const QString& name)
{
    // The leading letter or digit rules out names such as "-x" or ".hidden", a slash is not
    // allowed, and the length is capped at 128. The character class admits dots, so ".." inside a
    // name, as in "a..b", is refused separately.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._+ -]{0,127}$"));
    return plain.match(name).hasMatch() && !name.contains(QLatin1String(".."));
}

QString unquoted(QString value)
{
    value = value.trimmed();
    // Only a matching pair is stripped: a value in double quotes loses them, while one opened with
    // a double quote and closed with a single quote is kept as it is.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

// The "key: value" lines of a small YAML file, keyed "section.key" for indented keys below a
// top-level "section:" and "key" for top-level ones. Enough for the managers' flat files.
QHash<QString, QString> flatYaml(const QString& path)
{
    QHash<QString, QString> values;
    const TOutsideFile::TRead file = TOutsideFile::Read(path, 256 * 1024);
    // A file over the 256 KiB read limit gives no values at all, rather than the values of its
    // first part.
    if (file.size > 256 * 1024)
        return values;
    QString section;
    const QStringList lines = QString::fromUtf8(file.bytes).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // colon <= 0 skips lines with no colon or with a colon at the start; comment lines are
        // skipped even when they hold a colon.
        if (colon <= 0 || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        const QString key = line.left(colon).trimmed();
        const QString value = unquoted(line.mid(colon + 1));
        const bool indented = line.front().isSpace();
        // A top-level key with an empty value opens a section, and one with a value closes it.
        // After "game:", an indented "exe: x" is stored as "game.exe"; after "name: y", it is
        // stored as plain "exe".
        if (!indented)
            section = value.isEmpty() ? key : QString();
        const QString name = indented && !section.isEmpty() ? section + QLatin1Char('.') + key : key;
        if (!values.contains(name))
            values.insert(name, value);
    }
    return values;
}

bool samePath(const QString& a, const QString& b)
{
    return !a.isEmpty() && QDir::cleanPath(a) == QDir::cleanPath(b);
}

TLauncherCommand wineCommand(const QString& wine, const QString& exe, const QString& prefix)
{
    TLauncherCommand command;
    // An empty wine path gives a command of kind None with no program, which For and Start read as
    // nothing found.
    if (wine.isEmpty())
        return command;
    command.kind = TLauncherCommand::TKind::Wine;
    command.program = wine;
    command.arguments = {exe};
    if (!prefix.isEmpty())
        command.environment.append({QStringLiteral("WINEPREFIX"), prefix});
    return command;
}

// Why another user could change what lies at path (empty when nobody but the player or root
// can): it is not owned by either, or it is writable by its group or by everyone. A folder of
// everyone's with the sticky bit (/tmp) is let through: nobody can rename another's entry there.
QString changeableByOthers(const QString& path, bool stickyFolderAllowed)
{
    struct stat st {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("cannot be looked at");
    if (st.st_uid != ::getuid() && st.st_uid != 0)
        return QStringLiteral("belongs to another user");
    const bool sticky = S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0;
    // The sticky exemption holds only for folders, and only when the caller allows it. buildIsSafe
    // allows it for the parent folders but not for the script or the build's own folder.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && !(stickyFolderAllowed && sticky))
        return QStringLiteral("can be written by other users");
    return QString();
}

// A Proton build is started only when nobody else can change it: the script, the build's
// folder and every folder above it (the library's and its parents') are the player's or
// root's, and none is writable by a group or by everyone. Links are resolved first, so the
// real places are what is checked.
bool buildIsSafe(const QString& build)
{
    const QString script = QFileInfo(build + QStringLiteral("/proton")).canonicalFilePath();
    const QString folder = QFileInfo(build).canonicalFilePath();
    if (script.isEmpty() || folder.isEmpty()) {
        qCWarning(lcPlatform).noquote() << "skipping the Proton build" << build << "- it cannot be looked at";
        return false;
    }
    QList<QPair<QString, bool>> checked{{script, false}, {folder, false}};
    // The loop condition looks at the last entry added, so the root itself is checked too. For a
    // build at /home/u/lib/build, it adds /home/u/lib, /home/u, /home and /.
    for (QString parent = QFileInfo(folder).path(); checked.last().first != QLatin1String("/");
         parent = QFileInfo(parent).path())
        checked.append({parent, true});
    for (const auto& [path, stickyAllowed] : std::as_const(checked)) {
        const QString why = changeableByOthers(path, stickyAllowed);
        if (!why.isEmpty()) {
            qCWarning(lcPlatform).noquote() << "skipping the Proton build" << build << "-" << path << why;
            return false;
        }
    }
    return true;
}

TLauncherCommand protonCommand(const QString& exe, const QString& prefix, const QString& home)
{
    const QString build = TSteamLibraries::ProtonOfPrefix(prefix);
    if (build.isEmpty() || !isExecutable(build + QStringLiteral("/proton")))
        return TLauncherCommand();
    if (!buildIsSafe(build))
        return TLauncherCommand();
    const QStringList roots = TSteamLibraries::SteamRoots(home);
    TLauncherCommand command;
    command.kind = TLauncherCommand::TKind::Proton;
    command.program = build + QStringLiteral("/proton");
    command.arguments = {QStringLiteral("run"), exe};
    // The data path is the prefix's parent folder: for .../compatdata/<id>/pfx it is
    // .../compatdata/<id>.
    command.environment.append({QStringLiteral("STEAM_COMPAT_DATA_PATH"), QFileInfo(prefix).absolutePath()});
    command.environment.append({QStringLiteral("STEAM_COMPAT_CLIENT_INSTALL_PATH"),
                                roots.isEmpty() ? TSteamLibraries::LibraryOfPrefix(prefix) : roots.first()});
    return command;
}

// The Bottles data folder holding a bottle, and whether it is the Flatpak's.
struct TBottlesHome {
    QString data;
    bool flatpak = false;
};

TBottlesHome bottlesHomeOf(const QString& prefix, const QString& home)
{
    // Only a prefix lying directly in the native or the Flatpak's bottles folder matches, after
    // path cleaning. Any other prefix gives an empty data path, which For reads as no bottle.
    const QString parent = QDir::cleanPath(QFileInfo(prefix).absolutePath());
    if (parent == QDir::cleanPath(home + QStringLiteral("/.local/share/bottles/bottles")))
        return {home + QStringLiteral("/.local/share/bottles"), false};
    if (parent ==
        QDir::cleanPath(home + QStringLiteral("/.var/app/") + BottlesFlatpak + QStringLiteral("/data/bottles/bottles")))
        return {home + QStringLiteral("/.var/app/") + BottlesFlatpak + QStringLiteral("/data/bottles"), true};
    return {};
}

TLauncherCommand bottlesCommand(const QString& exe, const QString& prefix, const TBottlesHome& bottles)
{
    const QHash<QString, QString> config = flatYaml(prefix + QStringLiteral("/bottle.yml"));
    QString name = config.value(QStringLiteral("Name"));
    if (name.isEmpty())
        name = QFileInfo(prefix).fileName();
    const QStringList run{QStringLiteral("run"), QStringLiteral("-b"), name, QStringLiteral("-e"), exe};
    TLauncherCommand command;
    command.kind = TLauncherCommand::TKind::Bottles;
    const QString cli = findTool("bottles-cli");
    const QString flatpak = findTool("flatpak");
    // A native bottle needs bottles-cli on PATH and a Flatpak bottle needs flatpak; when the tool
    // it needs is missing, the bottle's own runner is tried.
    if (!bottles.flatpak && !cli.isEmpty()) {
        command.program = cli;
        command.arguments = run;
        return command;
    }
    if (bottles.flatpak && !flatpak.isEmpty()) {
        command.program = flatpak;
        command.arguments =
            QStringList{QStringLiteral("run"), QStringLiteral("--command=bottles-cli"), BottlesFlatpak} + run;
        return command;
    }
    const QString runner = config.value(QStringLiteral("Runner"));
    const QString wine = bottles.data + QStringLiteral("/runners/") + runner + QStringLiteral("/bin/wine");
    // Runner becomes one folder name under runners, so a value such as "../x" is refused before
    // the path is used.
    if (isPlainName(runner) && isExecutable(wine))
        return wineCommand(wine, exe, prefix);
    return TLauncherCommand();
}

TLauncherCommand lutrisCommand(const QString& exe, const QString& prefix, const QString& home)
{
    const QStringList folders{home + QStringLiteral("/.config/lutris/games"),
                              home + QStringLiteral("/.local/share/lutris/games")};
    for (const QString& folder : folders) {
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.yml")}, QDir::Files, QDir::Name);
        for (const QFileInfo& file : files) {
            const QHash<QString, QString> game = flatYaml(file.absoluteFilePath());
            // Only game files whose game.prefix names this prefix are considered, in folder order
            // and then by file name; a missing game.prefix never matches.
            if (!samePath(game.value(QStringLiteral("game.prefix")), prefix))
                continue;
            // Lutris names a game's file "<slug>-<timestamp>.yml".
            static const QRegularExpression slugOfFile(QStringLiteral("^([a-z0-9-]+)-[0-9]+$"));
            const auto slug = slugOfFile.match(file.completeBaseName());
            const QString gameExe = game.value(QStringLiteral("game.exe"));
            const bool same =
                QFileInfo(gameExe).fileName().compare(QFileInfo(exe).fileName(), Qt::CaseInsensitive) == 0;
            const QString lutris = findTool("lutris");
            if (same && slug.hasMatch() && !lutris.isEmpty()) {
                TLauncherCommand command;
                command.kind = TLauncherCommand::TKind::Lutris;
                command.program = lutris;
                command.arguments = {QStringLiteral("lutris:rungame/") + slug.captured(1)};
                return command;
            }
            const QString version = game.value(QStringLiteral("wine.version"));
            const QString wine =
                home + QStringLiteral("/.local/share/lutris/runners/wine/") + version + QStringLiteral("/bin/wine");
            if (isPlainName(version) && isExecutable(wine))
                return wineCommand(wine, exe, prefix);
        }
    }
    return TLauncherCommand();
}

} // namespace

TLauncherCommand TLauncherCommand::For(const QString& programPath, const QString& prefix, const QString& home)
{
    const QString exe = QFileInfo(programPath).absoluteFilePath();
    TLauncherCommand command;
    if (!prefix.isEmpty()) {
        const TBottlesHome bottles = bottlesHomeOf(prefix, home);
        // A prefix in a library takes precedence over the bottles location, which is worked out
        // first but used only when the prefix lies in no library.
        if (!TSteamLibraries::LibraryOfPrefix(prefix).isEmpty())
            command = protonCommand(exe, prefix, home);
        else if (!bottles.data.isEmpty())
            command = bottlesCommand(exe, prefix, bottles);
        else
            command = lutrisCommand(exe, prefix, home);
    }
    if (command.program.isEmpty())
        command = wineCommand(findTool("wine"), exe, prefix);
    command.workingDirectory = QFileInfo(exe).absolutePath();
    return command;
}

bool TLauncherCommand::Start() const
{
    if (program.isEmpty()) {
        qCWarning(lcPlatform) << "no Wine, Proton, Bottles or Lutris found to start the launcher";
        return false;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A name given here replaces the user's variable of that name; for example, an inherited
    // WINEPREFIX gives way to the prefix's own.
    for (const auto& [name, value] : environment)
        env.insert(name, value);
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    // startDetached returns once the process is launched. Its exit is never observed, and it keeps
    // running after this function returns.
    const bool started = process.startDetached();
    if (!started)
        qCWarning(lcPlatform).noquote() << "cannot start" << program << "-" << process.errorString();
    return started;
}
