#pragma once

#include "UpdateArgs.h"

#include <QByteArray>
#include <QString>
#include <QThread>

class QNetworkAccessManager;

namespace Updater {

// The updater's worker: asks for the newest version, asks the user (through the window) or not,
// downloads the archive, checks its signature and saves it. Every status goes to the window with
// Message, connected blocking (Qt::BlockingQueuedConnection): the worker waits until the window
// has handled it, so a question holds the worker until the user has answered.
class THttpThread : public QThread
{
    Q_OBJECT
public:
    enum Kind : quint8 { UpToDate = 0, ProgressText = 1, Question = 2, Error = 3, InstallNow = 4 };

    // Downloads larger than this are refused when the server does not announce a size.
    static constexpr qint64 MaxArchiveSize = qint64(256) << 20;
    // A version answer is a few bytes; anything this large is not one.
    static constexpr qint64 MaxAnswerSize = 64 * 1024;
    // A transfer that receives nothing for this long is abandoned.
    static constexpr int TransferTimeoutMs = 30000;

    THttpThread(const TUpdateArgs& args, const QByteArray& publicKey, const QString& saveFile,
                QObject* parent = nullptr);

    // The window's answer to the question (status 2); called while the worker waits.
    void SetConfirmed(bool confirmed) { FConfirmed = confirmed; }
    // The archive's path once saved, and the SHA-256 of the bytes that passed the signature check;
    // read by the window while it handles status 4.
    QString SaveFile() const { return FSaveFile; }
    QByteArray ArchiveDigest() const { return FArchiveDigest; }

    static QString SignatureErrorText(int result);

Q_SIGNALS:
    void Message(const QString& text, int kind);
    // kind: 0 transfer begins, 1 a block arrived, 2 transfer ended.
    void Progress(int percent, int kind);

protected:
    void run() override;

private:
    double FCurVersion;
    QString FCheckURL;
    QString FZipURL;
    qint32 FMode;
    QByteArray FPublicKey;
    QString FArchivePath;
    QString FMsg;
    quint8 FMsgType = ProgressText;
    bool FConfirmed = false;
    qint64 FTotalSize = 0;
    QByteArray FStream;
    QString FSaveFile;
    QByteArray FArchiveDigest;

    void sendMessage(const QString& text, quint8 kind);
    bool get(QNetworkAccessManager& net, const QString& url, bool archive, QByteArray* body, QString* error);
    void execute();
};

} // namespace Updater
