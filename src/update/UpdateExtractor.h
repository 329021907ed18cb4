#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// Unpacks an update archive (zip) over an installation, all or nothing. Every entry is first
// written below a staging folder beside the installation; only when the whole archive has been
// written are the files moved into place, each replaced file kept aside until the last one is in
// place, so that a failure at any point leaves the old installation as it was.
// Refused: names with "..", absolute names, backslashes, links, devices, fifos and sockets,
// entries longer than their header says, and archives that unpack to more than MaxTotalSize.
class TUpdateExtractor : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 MaxTotalSize = qint64(1) << 30;

    explicit TUpdateExtractor(QObject* parent = nullptr);
    ~TUpdateExtractor() override;

    bool Extract(const QByteArray& archive, const QString& installDir);

    // Why the last Extract failed (for the user).
    QString ErrorText() const { return FError; }
    // The relative names placed by the last successful Extract.
    QStringList Files() const { return FFiles; }

    // The entry name as it would be placed ("a/./b" -> "a/b"), or empty when it is refused.
    static QString SafeRelativePath(const QString& name);

Q_SIGNALS:
    void FileStarted(const QString& name);

protected:
    // Moves one file or folder within a file system (rename(2)); tests make it fail.
    virtual bool RenamePath(const QString& from, const QString& to);

private:
    QString FError;
    QStringList FFiles;

    bool unpack(const QByteArray& archive, const QString& stagingDir);
    bool moveIntoPlace(const QString& stagingDir, const QString& backupDir, const QString& installDir);
    bool fail(const QString& text);
};
