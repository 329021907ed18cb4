#pragma once

#include "UpdateArgs.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

class THttpDownload;
class TUpdateExtractor;

// The updater's work, step by step on the thread that runs it (the UI thread), never blocking:
// check the version, ask (through the window) or not, download, verify the signature, tell the
// main program to close and wait until it has ended, unpack the archive, start the program
// again. Every status goes out through Message in the order the window shows them; a question
// waits for Answer. Free of widgets, so that tests drive it against a real server.
class TUpdateFlow : public QObject
{
    Q_OBJECT
public:
    // PackageManaged: a newer version exists, but the system's package manager installs it.
    enum Kind : quint8 { UpToDate = 0, ProgressText = 1, Question = 2, Error = 3, InstallNow = 4, PackageManaged = 5 };
    enum class State { Idle, Checking, Asking, Downloading, Installing, Extracting, Finished };

    // Downloads larger than this are refused.
    static constexpr qint64 MaxArchiveSize = qint64(256) << 20;
    // The whole archive download, however steadily bytes trickle in.
    static constexpr int DownloadDeadlineMs = 30 * 60 * 1000;
    // A version answer is a few bytes; anything this large is not one.
    static constexpr qint64 MaxAnswerSize = 64 * 1024;
    // How long the main program may take to end after message 1321 before the update is given up.
    static constexpr int MainProgramWaitMs = 20000;
    static constexpr int MainProgramPollMs = 100;

    TUpdateFlow(const TUpdateArgs& args, const QByteArray& publicKey, const QString& installDir,
                QObject* parent = nullptr);
    ~TUpdateFlow() override;

    // Sends the version check; the statuses follow from the event loop.
    void Start();
    // The user's answer to the Question status.
    void Answer(bool confirmed);
    // The program was installed by the system: a newer version is only announced, never
    // downloaded or unpacked here.
    void SetPackageManaged(bool managed) { FPackageManaged = managed; }
    // Where the newest version whose archive verified is kept: an older one offered later (a
    // replayed old release, signed all the same) is refused. Empty: not kept.
    void SetSeenVersionFile(const QString& fileName) { FSeenVersionFile = fileName; }
    void SetDownloadDeadlineMs(int ms) { FDownloadDeadlineMs = ms; }

    State CurrentState() const { return FState; }
    static QString SignatureErrorText(int result);

Q_SIGNALS:
    void Message(const QString& text, int kind);
    // kind: 0 transfer begins, 1 a block arrived, 2 transfer ended.
    void Progress(int percent, int kind);
    // One entry of the archive is being unpacked.
    void FileStarted(const QString& name);
    // Every file is in place; the archive is deleted and the program started right after.
    void Installed();
    // The run is over, whichever way (after its last status).
    void Finished();

private:
    TUpdateArgs FArgs;
    QByteArray FPublicKey;
    QString FInstallDir;
    State FState = State::Idle;
    QPointer<THttpDownload> FHttp;
    TUpdateExtractor* FExtractor = nullptr;
    QByteArray FVersionText;
    QString FSignature;
    qint64 FTotalSize = 0;
    int FLastPercent = -1;
    // The verified archive: kept in memory from the signature check to the extraction, never
    // written to a shared folder where another user could swap or block it.
    QByteArray FArchive;
    qint64 FMainPid = 0;
    QElapsedTimer FMainClock;
    bool FPackageManaged = false;
    QString FSeenVersionFile;
    int FDownloadDeadlineMs = DownloadDeadlineMs;

    QString seenVersion() const;
    void keepSeenVersion();

    THttpDownload* request(const QString& url, qint64 maxBytes);
    void onVersionAnswer();
    void startDownload();
    void onArchiveProgress(qint64 received, qint64 announced);
    void onArchive();
    void beginInstall();
    void waitForMainProgram();
    void prepareExtraction();
    void extractStep();
    void complete();
    void fail(const QString& text);
    void finish();
    void later(int ms, void (TUpdateFlow::*step)());
};
