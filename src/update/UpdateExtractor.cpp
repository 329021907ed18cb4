/*
 * Unpacks a zip update held in memory into a staging folder, then moves its files over the
 * installation with backups, a journal and rollback. Begin builds a TRun holding the reader, the
 * disk writer and the staging paths. Each Next call unpacks one entry through unpackEntry and
 * copyData, with the current directory switched to the staging folder's "new" subfolder. After the
 * last entry, finishUnpack closes the writer and moveIntoPlace renames everything into place.
 * Success and failure both end in dropRun, which frees the writer inside the staging folder before
 * destroying the TRun; fail stores the user text and returns false.
 */
#include "UpdateExtractor.h"

#include "LogCategories.h"
#include "UpdateJournal.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace {

// These deleters let unique_ptr free libarchive handles with the matching read or write free
// function.
struct TArchiveReadDeleter {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct TArchiveWriteDeleter {
    void operator()(archive* a) const { archive_write_free(a); }
};

// Enters a directory for the life of the object; archive_write_disk resolves the (relative)
// entry names against the current directory, which keeps its SECURE checks meaningful.
class TCurrentDirGuard
{
public:
    // FSaved is declared first, so it is initialised before setCurrent runs; the destructor
    // restores it only when the switch succeeded.
    explicit TCurrentDirGuard(const QString& dir) : FSaved(QDir::currentPath()), FOk(QDir::setCurrent(dir)) {}
    ~TCurrentDirGuard()
    {
        if (FOk)
            QDir::setCurrent(FSaved);
    }
    TCurrentDirGuard(const TCurrentDirGuard&) = delete;
    TCurrentDirGuard& operator=(const TCurrentDirGuard&) = delete;
    bool ok() const { return FOk; }

private:
    QString FSaved;
    bool FOk;
};

// A folder of the installation: 0755 whatever the process's umask.
bool makeFolder(const QDir& install, const QString& rel)
{
    // mkdir returns false for an existing path, so callers test isDir first; chmod follows because
    // the mode mkdir uses is reduced by the umask.
    return install.mkdir(rel) && ::chmod(QFile::encodeName(install.filePath(rel)).constData(), 0755) == 0;
}

QString archiveError(archive* a)
{
    const char* text = archive_error_string(a);
    // libarchive may give no message, and the fixed text keeps the user's message non-empty.
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("unknown error");
}

} // namespace

TUpdateExtractor::TUpdateExtractor(QObject* parent) : QObject(parent) {}

TUpdateExtractor::~TUpdateExtractor()
{
    dropRun();
}

bool TUpdateExtractor::RenamePath(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool TUpdateExtractor::IsPlayersOwn(const QString& path)
{
    // Without regard to case: a portable installation may sit on a file system that ignores it.
    const QString first = path.section(QLatin1Char('/'), 0, 0);
    const bool inFolder = path.contains(QLatin1Char('/'));
    for (const char* file : {"mirvahs.ini", "update-seen.txt"})
        if (!inFolder && first.compare(QLatin1String(file), Qt::CaseInsensitive) == 0)
            return true;
    for (const char* folder : {"User", "Data"})
        if (first.compare(QLatin1String(folder), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString TUpdateExtractor::SafeRelativePath(const QString& name)
{
    // Empty names, absolute names, backslashes and NUL characters are refused before splitting.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0)))
        return QString();
    QStringList parts;
    for (const QString& part : name.split(QLatin1Char('/'))) {
        // Empty and "." parts are dropped, so "a//./b/" becomes "a/b"; a name made only of such
        // parts, like "./", yields an empty result, which callers treat as refused.
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        // Any ".." part refuses the whole name rather than being resolved.
        if (part == QLatin1String(".."))
            return QString();
        parts.append(part);
    }
    return parts.join(QLatin1Char('/'));
}

// Records each file with whether it already exists in the installation, plus each folder the moves
// will create, for the journal written before the first move.
TUpdateJournal TUpdateExtractor::plannedJournal(const QStringList& files, const QStringList& dirs, const QDir& install)
{
    QList<TUpdateJournal::TFile> planned;
    QStringList created;
    auto addParents = [&](const QString& rel) {
        QStringList parents;
        // Walks up from rel, prepending each level, so "a/b/c" gives "a", "a/b", "a/b/c"; only
        // folders not yet listed and not present as directories are recorded.
        for (QString parent = rel; parent != QLatin1String(".") && !parent.isEmpty(); parent = QFileInfo(parent).path())
            parents.prepend(parent);
        for (const QString& parent : parents)
            if (!created.contains(parent) && !QFileInfo(install.filePath(parent)).isDir())
                created.append(parent);
    };
    for (const QString& rel : files) {
        addParents(QFileInfo(rel).path());
        const QFileInfo target(install.filePath(rel));
        // A dangling symlink counts as existing: exists() follows the link, while isSymLink does
        // not.
        planned.append({rel, target.exists() || target.isSymLink()});
    }
    for (const QString& rel : dirs)
        addParents(rel);
    return TUpdateJournal(planned, created);
}

uint TUpdateExtractor::InstalledMode(uint stored, bool folder)
{
    // Whatever the archive says: never writable by the group or others, no set-id or sticky
    // bits; only the executable bit of a file is taken from it.
    if (folder || (stored & 0111) != 0)
        return 0755;
    return 0644;
}

bool TUpdateExtractor::fail(const QString& text)
{
    FError = text;
    return false;
}

struct TUpdateExtractor::TRun {
    QByteArray data; // read from memory: kept for the reader's life
    std::unique_ptr<archive, TArchiveReadDeleter> reader{archive_read_new()};
    std::unique_ptr<archive, TArchiveWriteDeleter> writer{archive_write_disk_new()};
    // QTemporaryDir removes the staging folder on destruction, so resetting the TRun cleans up the
    // whole run.
    std::unique_ptr<QTemporaryDir> staging;
    QString newDir;
    QString oldDir;
    QString installPath;
    // Counts uncompressed bytes across all entries, checked against MaxTotalSize.
    qint64 total = 0;
    // Counts entries whose headers were written; skipped entries are not counted, and zero at the
    // end fails the run.
    int entries = 0;
};

bool TUpdateExtractor::Extract(const QByteArray& archive, const QString& installDir)
{
    if (!Begin(archive, installDir))
        return false;
    Step step = Step::More;
    // Loops until Next reports Done or Failed; Next drops the run in both cases.
    while ((step = Next()) == Step::More) {
    }
    return step == Step::Done;
}

bool TUpdateExtractor::Begin(const QByteArray& data, const QString& installDir)
{
    // Clears the previous outcome and any unfinished run before starting anew.
    FError.clear();
    FFiles.clear();
    dropRun();
    const QFileInfo install(installDir);
    if (!install.isDir())
        return fail(QStringLiteral("安装目录不存在：%1").arg(installDir));
    auto run = std::make_unique<TRun>();
    // The canonical path resolves symlinks, so the staging templates and the moves use the real
    // location.
    run->installPath = install.canonicalFilePath();

    // Staging beside the installation keeps the final moves on one file system (plain renames);
    // inside it when the parent folder is not ours to write.
    run->staging = std::make_unique<QTemporaryDir>(TUpdateJournal::StagingTemplateBeside(run->installPath));
    if (!run->staging->isValid())
        run->staging = std::make_unique<QTemporaryDir>(TUpdateJournal::StagingTemplateInside(run->installPath));
    if (!run->staging->isValid())
        return fail(QStringLiteral("无法创建临时目录"));
    run->newDir = run->staging->filePath(QStringLiteral("new"));
    run->oldDir = run->staging->filePath(QStringLiteral("old"));
    // The "new" subfolder receives the unpacked entries and the "old" subfolder receives the
    // replaced files during the move.
    if (!QDir().mkpath(run->newDir) || !QDir().mkpath(run->oldDir))
        return fail(QStringLiteral("无法创建临时目录"));

    // archive_read_new and archive_write_disk_new return null when allocation fails.
    if (!run->reader || !run->writer)
        return fail(QStringLiteral("内存不足"));
    archive_read_support_format_zip_seekable(run->reader.get());
    // PERM and TIME apply the stored mode, already narrowed by InstalledMode, and the stored
    // times; the SECURE flags make libarchive refuse "..", symlinks along the path and absolute
    // names, on top of SafeRelativePath.
    archive_write_disk_set_options(run->writer.get(),
                                   ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                       ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS);
    // The copy lives in TRun because archive_read_open_memory reads the buffer in place for the
    // reader's whole life.
    run->data = data;
    if (archive_read_open_memory(run->reader.get(), run->data.constData(), size_t(run->data.size())) != ARCHIVE_OK)
        return fail(QStringLiteral("更新包已损坏：%1").arg(archiveError(run->reader.get())));
    // FRun is set only on success, so after a failed Begin, Next returns Failed.
    FRun = std::move(run);
    return true;
}

TUpdateExtractor::Step TUpdateExtractor::Next()
{
    if (!FRun)
        return Step::Failed;
    bool atEnd = false;
    bool ok = false;
    {
        // The writer resolves the (relative) entry names, and at close the folders' times and
        // permissions, against the current directory: the staging folder, for this call only.
        TCurrentDirGuard cwd(FRun->newDir);
        // If the staging folder cannot be entered, nothing is written at all.
        if (!cwd.ok())
            ok = fail(QStringLiteral("无法进入临时目录"));
        else
            ok = unpackEntry(&atEnd) && (!atEnd || finishUnpack());
    }
    // The move runs outside the guard because moveIntoPlace works with absolute paths.
    if (ok && atEnd)
        ok = moveIntoPlace(FRun->staging->path(), FRun->installPath);
    if (ok && !atEnd)
        return Step::More;
    // Done and Failed both end the run, so the staging folder is removed either way.
    dropRun();
    return ok ? Step::Done : Step::Failed;
}

void TUpdateExtractor::dropRun()
{
    if (!FRun)
        return;
    // Freeing an unclosed writer applies its pending folder fixups by relative name: in the
    // staging folder, never wherever the process happens to be.
    {
        TCurrentDirGuard cwd(FRun->newDir);
        if (cwd.ok())
            FRun->writer.reset();
        else
            (void)FRun->writer.release(); // leaked rather than applied elsewhere
    }
    // Destroying TRun frees the reader and removes the staging folder.
    FRun.reset();
}

bool TUpdateExtractor::unpackEntry(bool* atEnd)
{
    archive* reader = FRun->reader.get();
    archive* writer = FRun->writer.get();
    archive_entry* entry = nullptr;
    const int r = archive_read_next_header(reader, &entry);
    // End of archive is a success with atEnd set; Next then closes the writer and moves the files.
    if (r == ARCHIVE_EOF) {
        *atEnd = true;
        return true;
    }
    // Warnings are tolerated; only codes below ARCHIVE_WARN stop the run.
    if (r < ARCHIVE_WARN)
        return fail(QStringLiteral("更新包已损坏：%1").arg(archiveError(reader)));

    const char* utf8 = archive_entry_pathname_utf8(entry);
    const char* raw = archive_entry_pathname(entry);
    // The UTF-8 name is preferred; otherwise the raw name is read in the local encoding, and a
    // missing name becomes empty and is refused below.
    const QString name = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(raw ? raw : "");
    const QString path = SafeRelativePath(name);
    if (path.isEmpty())
        return fail(QStringLiteral("更新包含有不安全的路径：%1").arg(name));
    const mode_t type = archive_entry_filetype(entry);
    // Only regular files and folders pass; an entry with a hardlink or symlink target is also
    // refused.
    if ((type != AE_IFREG && type != AE_IFDIR) || archive_entry_hardlink(entry) || archive_entry_symlink(entry))
        return fail(QStringLiteral("更新包含有链接或特殊文件：%1").arg(name));

    if (IsPlayersOwn(path)) {
        qCWarning(lcUpdate).noquote() << "update entry skipped, the player's own file:" << path;
        // The skipped data must still be read past so the next header can be found; a failing skip
        // is reported as damage.
        return archive_read_data_skip(reader) >= ARCHIVE_WARN || fail(QStringLiteral("更新包已损坏：%1").arg(name));
    }
    Q_EMIT FileStarted(path);
    // The header is rewritten with the cleaned name so the writer places exactly the checked path.
    archive_entry_set_pathname_utf8(entry, path.toUtf8().constData());
    archive_entry_set_perm(entry, InstalledMode(archive_entry_perm(entry), type == AE_IFDIR));
    if (archive_write_header(writer, entry) < ARCHIVE_WARN)
        return fail(QStringLiteral("无法写入文件：%1（%2）").arg(name, archiveError(writer)));
    // The count grows once a header is written, so folders count too.
    ++FRun->entries;
    if (type == AE_IFREG && !copyData(entry, name))
        return false;
    if (archive_write_finish_entry(writer) < ARCHIVE_WARN)
        return fail(QStringLiteral("无法写入文件：%1（%2）").arg(name, archiveError(writer)));
    return true;
}

bool TUpdateExtractor::copyData(archive_entry* entry, const QString& name)
{
    archive* reader = FRun->reader.get();
    archive* writer = FRun->writer.get();
    // When the header declares no size, the declared-size checks are skipped but the total cap
    // still applies.
    const bool sized = archive_entry_size_is_set(entry);
    const qint64 declared = archive_entry_size(entry);
    qint64 written = 0;
    for (;;) {
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        const int rb = archive_read_data_block(reader, &block, &size, &offset);
        if (rb == ARCHIVE_EOF)
            break;
        if (rb < ARCHIVE_WARN)
            return fail(QStringLiteral("更新包已损坏：%1").arg(archiveError(reader)));
        // Blocks carry offsets, so the highest end reached is the file's length; blocks at 0 with
        // size 4096 and at 4096 with size 100 give 4196.
        written = qMax(written, qint64(offset) + qint64(size));
        FRun->total += qint64(size);
        // The check stops the run as soon as either limit is passed, before the block is written.
        if ((sized && written > declared) || FRun->total > MaxTotalSize)
            return fail(QStringLiteral("更新包的内容超过了声明的大小：%1").arg(name));
        if (archive_write_data_block(writer, block, size, offset) < ARCHIVE_WARN)
            return fail(QStringLiteral("无法写入文件：%1（%2）").arg(name, archiveError(writer)));
    }
    // A file that ends shorter than its declared size is refused as well.
    if (sized && written != declared)
        return fail(QStringLiteral("更新包已损坏：%1").arg(name));
    return true;
}

bool TUpdateExtractor::finishUnpack()
{
    // Directory permissions and times are applied on close.
    if (archive_write_close(FRun->writer.get()) != ARCHIVE_OK)
        return fail(QStringLiteral("无法写入文件：%1").arg(archiveError(FRun->writer.get())));
    if (FRun->entries == 0)
        return fail(QStringLiteral("更新包是空的"));
    return true;
}

bool TUpdateExtractor::moveIntoPlace(const QString& runDir, const QString& installDir)
{
    // runDir is the staging root, and its "new" and "old" subfolders are the ones made in Begin.
    const QString stagingDir = QDir(runDir).filePath(QStringLiteral("new"));
    const QString backupDir = QDir(runDir).filePath(QStringLiteral("old"));
    const QDir staging(stagingDir);
    const QDir install(installDir);
    QStringList files;
    QStringList dirs;
    QDirIterator it(stagingDir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Anything other than a plain file or folder in staging stops the run before any move.
        if (info.isSymLink() || (!info.isFile() && !info.isDir()))
            return fail(QStringLiteral("更新包含有链接或特殊文件：%1").arg(staging.relativeFilePath(info.filePath())));
        if (info.isFile())
            files.append(staging.relativeFilePath(info.filePath()));
        else
            dirs.append(staging.relativeFilePath(info.filePath()));
    }
    files.sort();
    dirs.sort(); // a parent sorts before its children

    // Check every target before the first move.
    for (const QString& rel : files) {
        const QFileInfo target(install.filePath(rel));
        // A file cannot replace a real folder; a symlink to a folder is backed up like a file.
        if (target.isDir() && !target.isSymLink())
            return fail(QStringLiteral("无法替换目录：%1").arg(rel));
        QString parent = QFileInfo(rel).path();
        // Every existing ancestor must be a folder, or the file's parent could not be made.
        while (parent != QLatin1String(".") && !parent.isEmpty()) {
            const QFileInfo p(install.filePath(parent));
            if (p.exists() && !p.isDir())
                return fail(QStringLiteral("无法替换文件：%1").arg(parent));
            parent = QFileInfo(parent).path();
        }
    }

    // Written before the first move: a kill from here on is finished or undone at the next start.
    TUpdateJournal journal = plannedJournal(files, dirs, install);
    if (!journal.Write(runDir))
        return fail(QStringLiteral("无法写入更新记录"));

    // What was done, undone in reverse on the first failure.
    QStringList createdDirs;
    QStringList backedUp;
    QStringList placed;
    // Undoes the moves in reverse order: removes placed files, renames backups back, then removes
    // created folders innermost first, and rmdir only removes empty ones.
    auto rollback = [&](const QString& text) {
        journal.MarkRollingBack(runDir);
        for (auto p = placed.crbegin(); p != placed.crend(); ++p)
            QFile::remove(install.filePath(*p));
        for (auto b = backedUp.crbegin(); b != backedUp.crend(); ++b)
            RenamePath(QDir(backupDir).filePath(*b), install.filePath(*b));
        for (auto d = createdDirs.crbegin(); d != createdDirs.crend(); ++d)
            install.rmdir(*d);
        return fail(text);
    };

    for (const QString& rel : files) {
        // Parent folders, outermost first, remembering those we create.
        QStringList parents;
        for (QString parent = QFileInfo(rel).path(); parent != QLatin1String(".") && !parent.isEmpty();
             parent = QFileInfo(parent).path())
            parents.prepend(parent);
        for (const QString& parent : parents) {
            if (QFileInfo(install.filePath(parent)).isDir())
                continue;
            if (!makeFolder(install, parent))
                return rollback(QStringLiteral("无法创建目录：%1").arg(parent));
            createdDirs.append(parent);
        }
        const QString target = install.filePath(rel);
        const QFileInfo targetInfo(target);
        if (targetInfo.exists() || targetInfo.isSymLink()) {
            const QString backup = QDir(backupDir).filePath(rel);
            // The backup keeps the same relative path under "old", with its parent folders made
            // first.
            if (!QDir().mkpath(QFileInfo(backup).path()) || !RenamePath(target, backup))
                return rollback(QStringLiteral("无法替换文件：%1").arg(rel));
            backedUp.append(rel);
        }
        // These renames stay on one file system because staging was made beside or inside the
        // installation.
        if (!RenamePath(staging.filePath(rel), target))
            return rollback(QStringLiteral("无法替换文件：%1").arg(rel));
        placed.append(rel);
    }
    // Folders of the archive that hold no file.
    for (const QString& rel : dirs) {
        const QFileInfo target(install.filePath(rel));
        // Folders already made for files above are skipped here.
        if (target.isDir())
            continue;
        // A non-folder standing where the archive has a folder fails the run.
        if (target.exists() || !makeFolder(install, rel))
            return rollback(QStringLiteral("无法创建目录：%1").arg(rel));
        createdDirs.append(rel);
    }
    // Set only after every move succeeded.
    FFiles = files;
    return true;
}
