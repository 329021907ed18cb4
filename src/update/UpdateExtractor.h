#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

struct archive_entry;
class QDir;
class TUpdateJournal;

// Unpacks an update archive (zip) over an installation, all or nothing. Every entry is first
// written below a staging folder beside the installation; only when the whole archive has been
// written are the files moved into place, each replaced file kept aside until the last one is in
// place, so that a failure at any point leaves the old installation as it was.
// Refused: names with "..", absolute names, backslashes, links, devices, fifos and sockets,
// entries longer than their header says, and archives that unpack to more than MaxTotalSize.
// Skipped: what is the player's own beside the program (see IsPlayersOwn).
//
// Extract does it all at once; Begin and Next do it one entry per call, so that a caller on the
// UI thread can let its window paint between entries.
class TUpdateExtractor : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 MaxTotalSize = qint64(1) << 30;

    enum class Step { More, Done, Failed };

    explicit TUpdateExtractor(QObject* parent = nullptr);
    ~TUpdateExtractor() override;

    bool Extract(const QByteArray& archive, const QString& installDir);
    // Prepares the staging folder; false (and ErrorText) when that fails.
    bool Begin(const QByteArray& archive, const QString& installDir);
    // Unpacks the next entry; after the last one, moves everything into place. Failed or Done
    // ends the run (the staging folder is removed).
    Step Next();

    // Why the last Extract failed (for the user).
    QString ErrorText() const { return FError; }
    // The relative names placed by the last successful Extract.
    QStringList Files() const { return FFiles; }

    // The entry name as it would be placed ("a/./b" -> "a/b"), or empty when it is refused.
    static QString SafeRelativePath(const QString& name);
    // Whether a placed name is the player's own, never replaced by an update: the settings
    // (mirvahs.ini), the update notice's memory (update-seen.txt), and everything below User/
    // and Data/ (names compared without regard to case).
    static bool IsPlayersOwn(const QString& path);
    // The permissions an unpacked entry gets from those stored in the archive: 0755 for folders
    // and programs, 0644 for the rest.
    static uint InstalledMode(uint stored, bool folder);

Q_SIGNALS:
    void FileStarted(const QString& name);

protected:
    // Moves one file or folder within a file system (rename(2)); tests make it fail.
    virtual bool RenamePath(const QString& from, const QString& to);

private:
    struct TRun;

    QString FError;
    QStringList FFiles;
    std::unique_ptr<TRun> FRun;

    bool unpackEntry(bool* atEnd);
    bool copyData(archive_entry* entry, const QString& name);
    bool finishUnpack();
    void dropRun();
    bool moveIntoPlace(const QString& runDir, const QString& installDir);
    static TUpdateJournal plannedJournal(const QStringList& files, const QStringList& dirs, const QDir& install);
    bool fail(const QString& text);
};
