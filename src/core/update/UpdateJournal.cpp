/*
 * Keeps the on-disk journal of an update's file moves and replays it after an interruption. Write
 * stores a mode line and one "R", "N" or "D" line per entry in the staging folder. Recover finds
 * each staging folder of an installation and reads its journal. It either finishes the moves from
 * "new" or, when the journal says "back" or a move fails, records the rollback and undoes them:
 * files from "old" go back and created folders are removed. Every staging folder this user owns is
 * deleted afterwards, whether or not it held a readable journal.
 */
#include "UpdateJournal.h"

#include "AtomicFile.h"
#include "LogCategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first line of every journal; read refuses a file whose first line differs.
constexpr char Header[] = "mirvahs-update-journal 1";
// A 16 MiB cap; read refuses a larger journal before loading it.
constexpr qint64 MaxJournalSize = qint64(16) << 20;

// lstat does not follow links, so a link to a folder fails S_ISDIR and is treated like a folder of
// another uid: not ours.
bool ownedFolder(const QString& path)
{
    struct stat st {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// lstat, so a dangling link still counts as present; a link itself is then moved or removed, never
// what it points to.
bool present(const QString& path)
{
    struct stat st {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Parent folders for nested paths such as "a/b/c" are made first. rename works only within one
// file system, so from and to must share one.
bool moveTo(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).path());
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A relative name from the journal that stays inside its folder.
bool safeRelative(const QString& path)
{
    // Absolute paths and embedded NULs are refused; "a//b", "./x" and "../x" fail on an empty, "."
    // or ".." part, so joining the name with the staging or install folder cannot step outside it.
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

// Resolved through links when the folder exists; otherwise (empty canonical path) the absolute
// path with "." and ".." removed, so one installation always yields the same staging names.
QString cleanInstall(const QString& installDir)
{
    const QFileInfo info(installDir);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

// For "/opt/app" this gives "/opt/.app.update-XXXXXX"; StagingDirs matches the six X's as any six
// characters.
QString TUpdateJournal::StagingTemplateBeside(const QString& installDir)
{
    const QFileInfo install(cleanInstall(installDir));
    return install.dir().filePath(QStringLiteral(".%1.update-XXXXXX").arg(install.fileName()));
}

QString TUpdateJournal::StagingTemplateInside(const QString& installDir)
{
    return QDir(cleanInstall(installDir)).filePath(QStringLiteral(".update-XXXXXX"));
}

QStringList TUpdateJournal::StagingDirs(const QString& installDir)
{
    QStringList found;
    for (const QString& pattern : {StagingTemplateBeside(installDir), StagingTemplateInside(installDir)}) {
        const QFileInfo info(pattern);
        // The template name without "XXXXXX", e.g. ".app.update-"; a match is that prefix plus
        // exactly six more characters.
        const QString prefix = info.fileName().chopped(6);
        // Compared by hand: a name filter would compile a pattern, which pages the pattern
        // library in at every start for a folder that is nearly always absent.
        const QStringList names = QDir(info.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        for (const QString& name : names)
            if (name.size() == prefix.size() + 6 && name.startsWith(prefix))
                found.append(QDir(info.path()).filePath(name));
    }
    return found;
}

bool TUpdateJournal::Write(const QString& stagingDir) const
{
    // Files are written in move order and folders parents first; read rebuilds both lists in the
    // same order, which rollBack relies on to undo in reverse.
    QByteArray text = QByteArray(Header) + '\n' + (FRollingBack ? "back\n" : "forward\n");
    for (const TFile& file : FFiles)
        text += (file.replaces ? "R " : "N ") + file.path.toUtf8() + '\n';
    for (const QString& dir : FCreatedDirs)
        text += "D " + dir.toUtf8() + '\n';
    return TAtomicFile::WritePrivate(QDir(stagingDir).filePath(QLatin1String(FileName)), text);
}

bool TUpdateJournal::MarkRollingBack(const QString& stagingDir)
{
    // The flag is set in memory even when the write fails; the return value tells whether the
    // journal on disk says "back".
    FRollingBack = true;
    return Write(stagingDir);
}

bool TUpdateJournal::read(const QString& stagingDir, TUpdateJournal* journal)
{
    QFile file(QDir(stagingDir).filePath(QLatin1String(FileName)));
    // A missing or unreadable journal returns false, and Recover then only removes the folder.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxJournalSize)
        return false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Splitting on '\n' leaves an empty last element after the final newline; empty lines are
    // skipped below.
    if (lines.size() < 2 || lines.at(0) != Header || (lines.at(1) != "forward" && lines.at(1) != "back"))
        return false;
    journal->FRollingBack = lines.at(1) == "back";
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        if (line.isEmpty())
            continue;
        // An entry is a kind letter, a space and the UTF-8 path: "R bin/app" gives "bin/app",
        // replacing. One bad line refuses the whole journal, so a partial list is never acted on.
        const QString path = QString::fromUtf8(line.mid(2));
        if (line.size() < 3 || line.at(1) != ' ' || !safeRelative(path))
            return false;
        if (line.at(0) == 'D')
            journal->FCreatedDirs.append(path);
        else if (line.at(0) == 'R' || line.at(0) == 'N')
            journal->FFiles.append(TFile{path, line.at(0) == 'R'});
        else
            return false;
    }
    return true;
}

bool TUpdateJournal::finish(const QString& stagingDir, const QString& installDir) const
{
    const QDir staging(stagingDir);
    const QDir install(installDir);
    for (const TFile& file : FFiles) {
        const QString source = staging.filePath(QStringLiteral("new/") + file.path);
        const QString target = install.filePath(file.path);
        const QString backup = staging.filePath(QStringLiteral("old/") + file.path);
        // A file whose "new" copy is gone was moved by an earlier run, so finish can run again
        // after a second interruption.
        if (!present(source))
            continue; // already in place
        // The original is set aside only once: an existing backup from an earlier run is never
        // overwritten, and a missing target needs none.
        if (file.replaces && present(target) && !present(backup) && !moveTo(target, backup))
            return false;
        if (!moveTo(source, target))
            return false;
    }
    return true;
}

void TUpdateJournal::rollBack(const QString& stagingDir, const QString& installDir) const
{
    const QDir staging(stagingDir);
    const QDir install(installDir);
    // Undone in reverse move order. A replaced file comes back from "old"; a new file is deleted
    // only when its "new" copy is gone, i.e. it had been moved in.
    for (auto file = FFiles.crbegin(); file != FFiles.crend(); ++file) {
        const QString source = staging.filePath(QStringLiteral("new/") + file->path);
        const QString target = install.filePath(file->path);
        const QString backup = staging.filePath(QStringLiteral("old/") + file->path);
        if (file->replaces) {
            if (present(backup) && !moveTo(backup, target))
                qCWarning(lcUpdate).noquote() << "cannot put back" << target;
        } else if (!present(source) && present(target)) {
            QFile::remove(target);
        }
    }
    // Deepest folders first; rmdir removes only empty folders, so a folder still holding other
    // files stays.
    for (auto dir = FCreatedDirs.crbegin(); dir != FCreatedDirs.crend(); ++dir)
        install.rmdir(*dir);
}

int TUpdateJournal::Recover(const QString& installDir)
{
    const QString install = cleanInstall(installDir);
    int dealt = 0;
    for (const QString& staging : StagingDirs(install)) {
        if (!ownedFolder(staging)) {
            qCWarning(lcUpdate).noquote() << "left alone, not a folder of ours:" << staging;
            continue;
        }
        TUpdateJournal journal;
        if (read(staging, &journal)) {
            // A journal already marked "back" is only undone; otherwise finishing is tried, and a
            // failed move switches to undoing, recorded first so a kill during the undo keeps
            // undoing at the next start.
            if (journal.FRollingBack || !journal.finish(staging, install)) {
                journal.MarkRollingBack(staging);
                journal.rollBack(staging, install);
                qCWarning(lcUpdate).noquote() << "an interrupted update was undone in" << install;
            } else {
                qCWarning(lcUpdate).noquote() << "an interrupted update was finished in" << install;
            }
        }
        // Reached for good, bad and missing journals alike; only folders left alone above go
        // uncounted.
        QDir(staging).removeRecursively();
        ++dealt;
    }
    return dealt;
}
