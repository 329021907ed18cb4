#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTimer>

class QNetworkReply;

// One HTTP GET to bytes, the engine under every request of the program. It runs on the thread
// that starts it (the UI thread), asynchronously, with the limits of TNetAccess: a transfer
// that stalls or takes too long ends in a time-out, a body over the size cap is an error
// instead of a memory hog. Only http and https URLs are fetched.
//
// Error texts never hold the URL (the login URL carries the password).
class THttpDownload : public QObject
{
    Q_OBJECT

public:
    explicit THttpDownload(const QString& url, QObject* parent = nullptr);
    ~THttpDownload() override;

    void SetMaxBytes(qint64 maxBytes) { FMaxBytes = maxBytes; }
    // The limit on the whole request (TNetAccess's by default); 0: none, only the idle limit.
    void SetTotalTimeoutMs(int ms) { FTotalTimeoutMs = ms; }
    // An extra request header (before Start).
    void SetRawHeader(const QByteArray& name, const QByteArray& value) { FHeaders.append({name, value}); }
    // The UI thread's connection pool it runs in (TNetAccess::Manager).
    void SetPool(int pool) { FPool = pool; }
    // Frees itself after finished() (the default).
    void SetAutoDelete(bool autoDelete) { FAutoDelete = autoDelete; }

    // Sends the request; finished() follows later, never from inside Start.
    void Start();

    bool IsFinished() const { return FFinished; }
    // An answer with a 2xx status arrived whole and within the cap.
    bool Ok() const { return FOk; }
    // The server answered with a status (whatever it was).
    bool Responded() const { return FStatus > 0; }
    int StatusCode() const { return FStatus; }
    // Body bytes arrived (also the body of an error status).
    bool BodyStarted() const { return FBodyStarted; }
    const QByteArray& Body() const { return FBody; }
    QByteArray ContentType() const { return FContentType; }
    // The answer's ETag header as sent; empty when none.
    QByteArray ETag() const { return FEtag; }
    // The Content-Length the server announced; -1 when none was.
    qint64 AnnouncedSize() const { return FAnnounced; }
    QString ErrorText() const { return FErrorText; }

    // The body as text in the charset named by the content type, UTF-8 when none is named
    // (a leading byte order mark is dropped). False for a charset this system does not know.
    static bool DecodeText(const QByteArray& body, const QByteArray& contentType, QString* text);
    static QByteArray CharsetOf(const QByteArray& contentType);

Q_SIGNALS:
    // The first bytes of the body arrived.
    void bodyStarted();
    // The answer's headers arrived (received 0), or more body bytes did; `announced` as
    // AnnouncedSize().
    void progress(qint64 received, qint64 announced);
    // The request is over, one way or the other.
    void finished();

private:
    bool AppendAvailable();
    void OnReadyRead();
    void OnMetaData();
    void OnReplyFinished();
    void Abort(const QString& reason);
    void Finish();

    QString FUrl;
    qint64 FMaxBytes;
    int FTotalTimeoutMs;
    int FPool = 0;
    qint64 FAnnounced = -1;
    QList<QPair<QByteArray, QByteArray>> FHeaders;
    bool FAutoDelete = true;
    QPointer<QNetworkReply> FReply;
    QTimer FDeadline;
    QTimer FIdle;
    QByteArray FBody;
    QByteArray FContentType;
    QByteArray FEtag;
    QString FErrorText;
    QString FAbortReason;
    int FStatus = 0;
    bool FOk = false;
    bool FBodyStarted = false;
    bool FStarted = false;
    bool FFinished = false;
};
