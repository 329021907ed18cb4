#include "UpdateExtractor.h"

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

struct TArchiveReadDeleter
{
    void operator()(archive* a) const { archive_read_free(a); }
};
struct TArchiveWriteDeleter
{
    void operator()(archive* a) const { archive_write_free(a); }
};

// Enters a directory for the life of the object; archive_write_disk resolves the (relative)
// entry names against the current directory, which keeps its SECURE checks meaningful.
class TCurrentDirGuard
{
public:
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

QString archiveError(archive* a)
{
    const char* text = archive_error_string(a);
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("unknown error");
}

} // namespace

TUpdateExtractor::TUpdateExtractor(QObject* parent) : QObject(parent) {}

TUpdateExtractor::~TUpdateExtractor() = default;

bool TUpdateExtractor::RenamePath(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString TUpdateExtractor::SafeRelativePath(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0)))
        return QString();
    QStringList parts;
    for (const QString& part : name.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return QString();
        parts.append(part);
    }
    return parts.join(QLatin1Char('/'));
}

bool TUpdateExtractor::fail(const QString& text)
{
    FError = text;
    return false;
}

bool TUpdateExtractor::Extract(const QByteArray& archive, const QString& installDir)
{
    FError.clear();
    FFiles.clear();
    const QFileInfo install(installDir);
    if (!install.isDir())
        return fail(QStringLiteral("安装目录不存在：%1").arg(installDir));
    const QString installPath = install.canonicalFilePath();

    // Staging beside the installation keeps the final moves on one file system (plain renames);
    // inside it when the parent folder is not ours to write.
    const QString stagingName = QStringLiteral(".%1.update-XXXXXX").arg(install.fileName());
    auto staging = std::make_unique<QTemporaryDir>(QFileInfo(installPath).dir().filePath(stagingName));
    if (!staging->isValid())
        staging = std::make_unique<QTemporaryDir>(QDir(installPath).filePath(QStringLiteral(".update-XXXXXX")));
    if (!staging->isValid())
        return fail(QStringLiteral("无法创建临时目录"));
    const QString newDir = staging->filePath(QStringLiteral("new"));
    const QString oldDir = staging->filePath(QStringLiteral("old"));
    if (!QDir().mkpath(newDir) || !QDir().mkpath(oldDir))
        return fail(QStringLiteral("无法创建临时目录"));

    if (!unpack(archive, newDir))
        return false;
    return moveIntoPlace(newDir, oldDir, installPath);
}

bool TUpdateExtractor::unpack(const QByteArray& data, const QString& stagingDir)
{
    std::unique_ptr<archive, TArchiveReadDeleter> reader(archive_read_new());
    std::unique_ptr<archive, TArchiveWriteDeleter> writer(archive_write_disk_new());
    if (!reader || !writer)
        return fail(QStringLiteral("内存不足"));
    archive_read_support_format_zip_seekable(reader.get());
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME |
                                                     ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                     ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                     ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS);
    if (archive_read_open_memory(reader.get(), data.constData(), size_t(data.size())) != ARCHIVE_OK)
        return fail(QStringLiteral("更新包已损坏：%1").arg(archiveError(reader.get())));

    TCurrentDirGuard cwd(stagingDir);
    if (!cwd.ok())
        return fail(QStringLiteral("无法进入临时目录"));

    qint64 total = 0;
    int entries = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        const int r = archive_read_next_header(reader.get(), &entry);
        if (r == ARCHIVE_EOF)
            break;
        if (r < ARCHIVE_WARN)
            return fail(QStringLiteral("更新包已损坏：%1").arg(archiveError(reader.get())));

        const char* utf8 = archive_entry_pathname_utf8(entry);
        const char* raw = archive_entry_pathname(entry);
        const QString name = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(raw ? raw : "");
        const QString path = SafeRelativePath(name);
        if (path.isEmpty())
            return fail(QStringLiteral("更新包含有不安全的路径：%1").arg(name));
        const mode_t type = archive_entry_filetype(entry);
        if ((type != AE_IFREG && type != AE_IFDIR) || archive_entry_hardlink(entry) || archive_entry_symlink(entry))
            return fail(QStringLiteral("更新包含有链接或特殊文件：%1").arg(name));

        Q_EMIT FileStarted(path);
        archive_entry_set_pathname_utf8(entry, path.toUtf8().constData());
        // Stored permissions are kept, without set-id or sticky bits; we can always read and
        // replace what we unpack.
        const mode_t perm = archive_entry_perm(entry) & 0777;
        archive_entry_set_perm(entry, perm | (type == AE_IFDIR ? 0700 : 0600));
        if (archive_write_header(writer.get(), entry) < ARCHIVE_WARN)
            return fail(QStringLiteral("无法写入文件：%1（%2）").arg(name, archiveError(writer.get())));
        ++entries;

        if (type == AE_IFREG) {
            const bool sized = archive_entry_size_is_set(entry);
            const qint64 declared = archive_entry_size(entry);
            qint64 written = 0;
            for (;;) {
                const void* block = nullptr;
                size_t size = 0;
                la_int64_t offset = 0;
                const int rb = archive_read_data_block(reader.get(), &block, &size, &offset);
                if (rb == ARCHIVE_EOF)
                    break;
                if (rb < ARCHIVE_WARN)
                    return fail(QStringLiteral("更新包已损坏：%1").arg(archiveError(reader.get())));
                written = qMax(written, qint64(offset) + qint64(size));
                total += qint64(size);
                if ((sized && written > declared) || total > MaxTotalSize)
                    return fail(QStringLiteral("更新包的内容超过了声明的大小：%1").arg(name));
                if (archive_write_data_block(writer.get(), block, size, offset) < ARCHIVE_WARN)
                    return fail(QStringLiteral("无法写入文件：%1（%2）").arg(name, archiveError(writer.get())));
            }
            if (sized && written != declared)
                return fail(QStringLiteral("更新包已损坏：%1").arg(name));
        }
        if (archive_write_finish_entry(writer.get()) < ARCHIVE_WARN)
            return fail(QStringLiteral("无法写入文件：%1（%2）").arg(name, archiveError(writer.get())));
    }
    // Directory permissions and times are applied on close.
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        return fail(QStringLiteral("无法写入文件：%1").arg(archiveError(writer.get())));
    if (entries == 0)
        return fail(QStringLiteral("更新包是空的"));
    return true;
}

bool TUpdateExtractor::moveIntoPlace(const QString& stagingDir, const QString& backupDir, const QString& installDir)
{
    const QDir staging(stagingDir);
    const QDir install(installDir);
    QStringList files;
    QStringList dirs;
    QDirIterator it(stagingDir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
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
        if (target.isDir() && !target.isSymLink())
            return fail(QStringLiteral("无法替换目录：%1").arg(rel));
        QString parent = QFileInfo(rel).path();
        while (parent != QLatin1String(".") && !parent.isEmpty()) {
            const QFileInfo p(install.filePath(parent));
            if (p.exists() && !p.isDir())
                return fail(QStringLiteral("无法替换文件：%1").arg(parent));
            parent = QFileInfo(parent).path();
        }
    }

    // A journal of what was done, undone in reverse on the first failure.
    QStringList createdDirs;
    QStringList backedUp;
    QStringList placed;
    auto rollback = [&](const QString& text) {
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
            if (!install.mkdir(parent))
                return rollback(QStringLiteral("无法创建目录：%1").arg(parent));
            createdDirs.append(parent);
        }
        const QString target = install.filePath(rel);
        const QFileInfo targetInfo(target);
        if (targetInfo.exists() || targetInfo.isSymLink()) {
            const QString backup = QDir(backupDir).filePath(rel);
            if (!QDir().mkpath(QFileInfo(backup).path()) || !RenamePath(target, backup))
                return rollback(QStringLiteral("无法替换文件：%1").arg(rel));
            backedUp.append(rel);
        }
        if (!RenamePath(staging.filePath(rel), target))
            return rollback(QStringLiteral("无法替换文件：%1").arg(rel));
        placed.append(rel);
    }
    // Folders of the archive that hold no file.
    for (const QString& rel : dirs) {
        const QFileInfo target(install.filePath(rel));
        if (target.isDir())
            continue;
        if (target.exists() || !install.mkdir(rel))
            return rollback(QStringLiteral("无法创建目录：%1").arg(rel));
        createdDirs.append(rel);
    }
    FFiles = files;
    return true;
}
