#pragma once

#include <QString>
#include <QStringList>

// The updater's record of one installation in progress. The extractor unpacks an archive into a
// staging folder ("new", with "old" for the files it replaces) and writes this journal there
// before the first file is moved into place; it is removed with the staging folder once every
// file is in place. A journal found at the next start of the program or the updater means the
// moves were cut short: they are finished (or, when a move cannot be done, undone) from it. A
// staging folder without a journal was cut short while unpacking and is simply removed.
class TUpdateJournal
{
public:
    struct TFile {
        QString path;          // relative to the installation
        bool replaces = false; // an existing file is kept aside in "old" before this one is placed
    };

    TUpdateJournal() = default;
    TUpdateJournal(const QList<TFile>& files, const QStringList& createdDirs) : FFiles(files), FCreatedDirs(createdDirs)
    {
    }

    // Written (whole or not at all) into the staging folder.
    bool Write(const QString& stagingDir) const;
    // Marks the journal as being undone: a kill while undoing goes on undoing at the next start.
    bool MarkRollingBack(const QString& stagingDir);

    // Finishes or undoes every interrupted update of the installation and removes every staging
    // folder of it (ours only: links and folders of other users are left alone). Returns how
    // many staging folders were dealt with.
    static int Recover(const QString& installDir);
    // The staging folders of an installation: ".<name>.update-XXXXXX" beside it and
    // ".update-XXXXXX" inside it.
    static QStringList StagingDirs(const QString& installDir);
    static QString StagingTemplateBeside(const QString& installDir);
    static QString StagingTemplateInside(const QString& installDir);

    static constexpr const char* FileName = "journal";

private:
    QList<TFile> FFiles;
    QStringList FCreatedDirs; // parents first
    bool FRollingBack = false;

    static bool read(const QString& stagingDir, TUpdateJournal* journal);
    bool finish(const QString& stagingDir, const QString& installDir) const;
    void rollBack(const QString& stagingDir, const QString& installDir) const;
};
