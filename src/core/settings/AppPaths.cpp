/*
 * Turns the running process's surroundings into one fixed layout of folders. FromSystem only
 * gathers facts (program folder, whether it is writable, the marker file, home, the XDG variables,
 * whether the runtime folder is private); Decide turns a TInputs into a TAppPaths without looking
 * at anything else; ForProcess chains the two for the running executable. Every data path is built
 * on FDataRoot, and the Force* methods create folders through TPrivateDir and report whether they
 * are there.
 */
#include "AppPaths.h"

#include "PrivateDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace {

QString withSlash(const QString& dir)
{
    // An empty folder stays empty instead of becoming "/", so a missing value never points at the
    // root.
    return dir.isEmpty() || dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

// An XDG base folder: the variable when it names an absolute path (relative values are
// ignored, as the base directory rules ask), else the fallback below the home folder.
QString xdgBase(const QString& value, const QString& home, const QString& fallback)
{
    // Example: XDG_CONFIG_HOME="cfg" is relative and ignored, so home "/home/a" with fallback
    // ".config" gives "/home/a/.config/".
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return withSlash(QDir::cleanPath(value));
    return withSlash(QDir::cleanPath(home + QLatin1Char('/') + fallback));
}

// An empty path is refused without touching the disk; otherwise the answer is whatever
// TPrivateDir::MakeOwnerOnly reports.
bool forceDir(const QString& path)
{
    // The member's folders are the member's alone, also those an older version made loose.
    return !path.isEmpty() && TPrivateDir::MakeOwnerOnly(path);
}

} // namespace

TAppPaths::TInputs TAppPaths::FromSystem(const QString& programDir)
{
    TInputs in;
    in.programDir = withSlash(programDir);
    const QFileInfo dir(programDir);
    // isDir comes first, so a missing folder or a plain file counts as not writable; access()
    // tests write permission for the real user id on the path in the local 8-bit encoding.
    in.programDirWritable = dir.isDir() && ::access(QFile::encodeName(programDir).constData(), W_OK) == 0;
    // The marker is looked for inside the program folder, hence the slash-terminated path.
    in.portableMarker = QFileInfo(in.programDir + QLatin1String(PortableMarker)).exists();
    in.home = QDir::homePath();
    in.xdgConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    in.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    in.xdgRuntimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    in.xdgCacheHome = qEnvironmentVariable("XDG_CACHE_HOME");
    // The runtime folder's privacy is checked here, so Decide can rely on this flag alone.
    in.runtimeDirPrivate = TPrivateDir::IsPrivate(in.xdgRuntimeDir);
    in.userId = ::getuid();
    return in;
}

TAppPaths TAppPaths::Portable(const QString& programDir)
{
    TAppPaths p;
    p.FProgramDir = withSlash(programDir);
    p.FConfigDir = p.FProgramDir;
    p.FDataRoot = p.FProgramDir;
    // Decide always replaces this temp folder with its own choice.
    p.FTempDir = TPrivateDir::RuntimeBase() + QStringLiteral("mirvatemp/");
    p.FDeployCandidates = {p.FProgramDir + QStringLiteral("deploy.ini")};
    p.FProgramFile = p.FProgramDir + QStringLiteral("mirvahs");
    return p;
}

TAppPaths TAppPaths::Decide(const TInputs& in)
{
    // Starting from the portable layout means an installed layout keeps the program folder, the
    // program file and the first deploy candidate beside the program.
    TAppPaths p = Portable(in.programDir);
    // The runtime folder when it is the user's alone (checked by FromSystem), else the cache folder.
    const QString runtime = in.runtimeDirPrivate && QDir::isAbsolutePath(in.xdgRuntimeDir)
                                ? withSlash(QDir::cleanPath(in.xdgRuntimeDir))
                                : xdgBase(in.xdgCacheHome, in.home, QStringLiteral(".cache"));
    p.FTempDir = runtime + QStringLiteral("mirvatemp/");
    // The system's own tree counts as installed even for root, who can write anywhere: a copy
    // the package manager owns is never written into nor replaced by the updater.
    const bool systemTree = in.programDir.startsWith(QLatin1String("/usr/"));
    // The marker wins even below /usr/. Examples: "/home/a/game/" writable, no marker, gives
    // portable; "/usr/games/" run by root, no marker, gives installed; "/opt/x/" not writable
    // gives installed.
    if (in.portableMarker || (in.programDirWritable && !systemTree))
        return p;

    p.FInstalled = true;
    // With XDG_CONFIG_HOME unset and home "/home/a", this gives "/home/a/.config/mirvahs/".
    p.FConfigDir = xdgBase(in.xdgConfigHome, in.home, QStringLiteral(".config")) + QStringLiteral("mirvahs/");
    p.FDataRoot = xdgBase(in.xdgDataHome, in.home, QStringLiteral(".local/share")) + QStringLiteral("mirvahs/");
    p.FTempDir = runtime + QStringLiteral("mirvahs/");
    // Appended after the one beside the program, so DeployFile tries the program folder, then the
    // system file, then the user's config folder.
    p.FDeployCandidates.append(QLatin1String(SystemDeployFile));
    p.FDeployCandidates.append(p.FConfigDir + QStringLiteral("deploy.ini"));
    return p;
}

TAppPaths TAppPaths::ForProcess()
{
    QString dir = QCoreApplication::applicationDirPath();
    // With no executable folder known, the working folder stands in.
    if (dir.isEmpty())
        dir = QDir::currentPath();
    TAppPaths paths = Decide(FromSystem(withSlash(dir)));
    const QString program = QCoreApplication::applicationFilePath();
    // The real executable path replaces the "mirvahs" file name Portable assumed.
    if (!program.isEmpty())
        paths.FProgramFile = program;
    return paths;
}

QString TAppPaths::DeployFile() const
{
    for (const QString& candidate : FDeployCandidates)
        if (QFileInfo(candidate).isFile())
            return candidate;
    // With no existing file the first candidate is returned (beside the program for any layout
    // built by Portable or Decide), so callers still get a path; an empty list gives an empty
    // string.
    return FDeployCandidates.value(0);
}

QString TAppPaths::DataDir() const
{
    return FDataRoot + QStringLiteral("Data");
}

QString TAppPaths::CardImageFile(int cardId) const
{
    // Example: card 42 gives DataRoot + "Data/card/42.png".
    return DataDir() + QStringLiteral("/card/%1.png").arg(cardId);
}

bool TAppPaths::CardImageExists(int cardId) const
{
    return QFileInfo(CardImageFile(cardId)).isFile();
}

bool TAppPaths::ForceCardDir() const
{
    return forceDir(DataDir() + QStringLiteral("/card"));
}

QString TAppPaths::PfDir() const
{
    return DataDir() + QStringLiteral("/pf");
}

bool TAppPaths::ForcePfDir() const
{
    return forceDir(PfDir());
}

QString TAppPaths::CardTableDir() const
{
    return DataDir() + QStringLiteral("/cards/");
}

QString TAppPaths::DeckDir() const
{
    return DataDir() + QStringLiteral("/decks/");
}

QString TAppPaths::SlideDir() const
{
    return DataDir() + QStringLiteral("/Slide/");
}

QString TAppPaths::SlideListFile() const
{
    return SlideDir() + QStringLiteral("Slide.z");
}

bool TAppPaths::ForceSlideDir() const
{
    return forceDir(SlideDir());
}

QString TAppPaths::UserRootDir() const
{
    return FDataRoot + QStringLiteral("User");
}

bool TAppPaths::ForceUserRootDir() const
{
    return forceDir(UserRootDir());
}

QString TAppPaths::UserDir(const QString& userId) const
{
    // Only 1 to 10 ASCII digits pass, so names such as "../x", "-5" or "" never reach a path;
    // "123" gives UserRootDir + "/123/".
    if (userId.isEmpty() || userId.size() > 10)
        return QString();
    for (const QChar c : userId)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
    return UserRootDir() + QLatin1Char('/') + userId + QLatin1Char('/');
}

bool TAppPaths::ForceTempDir() const
{
    // Uses TPrivateDir::Ensure rather than forceDir, for the stricter ownership rule the header
    // states.
    return TPrivateDir::Ensure(FTempDir);
}

QString TAppPaths::HistoryFile() const
{
    return DataDir() + QStringLiteral("/history.sqlite");
}

bool TAppPaths::ForceHistoryDir() const
{
    return forceDir(DataDir());
}

bool TAppPaths::ForceDataDirs() const
{
    // Each call runs even when an earlier one fails, so every folder is attempted; the result is
    // true only when all four are there.
    const bool root = ForceUserRootDir();
    const bool data = forceDir(DataDir());
    const bool card = ForceCardDir();
    const bool pf = ForcePfDir();
    return root && data && card && pf;
}
