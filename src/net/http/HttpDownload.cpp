/*
 * Runs one GET and turns its reply into a status, a body and an error text. Start checks the URL,
 * then sends the request through TNetAccess's manager for the chosen pool. Two single-shot timers
 * guard it: a total deadline, and an idle clock that each sign of progress restarts. Body bytes
 * pile up through AppendAvailable until OnReplyFinished sorts the outcome into FOk or FErrorText,
 * frees the reply and queues Finish, which emits finished() once. Abort only aborts the reply, so
 * every ending, whether a time-out, an oversized body or a plain failure, passes through
 * OnReplyFinished.
 */
#include "HttpDownload.h"

#include "NetAccess.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QUrl>

namespace {

// Short texts that never hold the URL. A cancelled reply reads as a time-out here, but this
// class's own aborts carry their reason in FAbortReason, which OnReplyFinished checks first. Any
// other code is shown by its number.
QString networkErrorText(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("connection refused");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("connection closed by the server");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("host not found");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("time-out");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("secure connection failed");
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("too many redirects");
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("redirect to an insecure address refused");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("network unavailable");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("proxy failed");
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::ProtocolInvalidOperationError:
        return QStringLiteral("malformed answer");
    default:
        return QStringLiteral("network error %1").arg(int(error));
    }
}

} // namespace

THttpDownload::THttpDownload(const QString& url, QObject* parent)
    : QObject(parent), FUrl(url), FMaxBytes(TNetAccess::MaxTextBytes()), FTotalTimeoutMs(TNetAccess::TotalTimeoutMs())
{
    // The interval is given by start() in Start, and the messages read it back from the timer.
    FDeadline.setSingleShot(true);
    connect(&FDeadline, &QTimer::timeout, this,
            [this] { Abort(QStringLiteral("time-out: no complete answer within %1 ms").arg(FDeadline.interval())); });
    FIdle.setSingleShot(true);
    connect(&FIdle, &QTimer::timeout, this,
            [this] { Abort(QStringLiteral("time-out: the server stopped sending for %1 ms").arg(FIdle.interval())); });
}

THttpDownload::~THttpDownload()
{
    // Disconnecting first keeps the abort's finished signal from reaching an object being
    // destroyed, so no finished() is emitted then.
    if (FReply) {
        FReply->disconnect(this);
        FReply->abort();
        FReply->deleteLater();
    }
}

void THttpDownload::Start()
{
    // A second Start does nothing: one object carries one request.
    if (FStarted)
        return;
    FStarted = true;
    const QUrl url(FUrl, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        FErrorText = QStringLiteral("not an http address");
        QMetaObject::invokeMethod(this, &THttpDownload::Finish, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    request.setMaximumRedirectsAllowed(TNetAccess::MaxRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    for (const auto& [name, value] : FHeaders)
        request.setRawHeader(name, value);
    // FReply is a QPointer, so it turns null if the reply is deleted elsewhere, and the handlers'
    // null checks then do nothing.
    FReply = TNetAccess::Manager(FPool)->get(request);
    // The idle clock runs once the request has left the queue of the network layer (a request
    // waiting for a free connection is not stalled) and restarts with every sign of progress.
    const auto progress = [this] { FIdle.start(TNetAccess::IdleTimeoutMs()); };
    connect(FReply, &QNetworkReply::socketStartedConnecting, this, progress);
    connect(FReply, &QNetworkReply::requestSent, this, progress);
    connect(FReply, &QNetworkReply::downloadProgress, this, progress);
    connect(FReply, &QNetworkReply::metaDataChanged, this, &THttpDownload::OnMetaData);
    connect(FReply, &QNetworkReply::readyRead, this, &THttpDownload::OnReadyRead);
    connect(FReply, &QNetworkReply::finished, this, &THttpDownload::OnReplyFinished);
    // A total limit of 0 or less starts no deadline, and only the idle clock applies.
    if (FTotalTimeoutMs > 0)
        FDeadline.start(FTotalTimeoutMs);
}

void THttpDownload::OnMetaData()
{
    if (!FReply)
        return;
    // Arriving headers count as progress. A negative Content-Length becomes -1, the same as none.
    FIdle.start(TNetAccess::IdleTimeoutMs());
    const QVariant length = FReply->header(QNetworkRequest::ContentLengthHeader);
    FAnnounced = length.isValid() ? qMax<qint64>(-1, length.toLongLong()) : -1;
    // An announced size over the cap aborts before any body is read. With the 16 MiB text cap, an
    // announced 20,000,000 bytes ends the request here.
    if (FAnnounced > FMaxBytes) {
        Abort(QStringLiteral("answer larger than %1 bytes").arg(FMaxBytes));
        return;
    }
    Q_EMIT progress(FBody.size(), FAnnounced);
}

bool THttpDownload::AppendAvailable()
{
    // Read only what has arrived: asking for the whole cap would allocate a buffer of that size
    // on every call. One byte beyond the cap is enough to know the answer is too large.
    const qint64 wanted = qMin(FReply->bytesAvailable(), FMaxBytes + 1 - FBody.size());
    const QByteArray chunk = wanted > 0 ? FReply->read(wanted) : QByteArray();
    FBody += chunk;
    if (FBody.size() > FMaxBytes) {
        // An oversized answer keeps no partial data.
        FBody.clear();
        return false;
    }
    // No new bytes means no signal.
    if (chunk.isEmpty())
        return true;
    // bodyStarted fires once, on the first non-empty chunk.
    if (!FBodyStarted) {
        FBodyStarted = true;
        Q_EMIT bodyStarted();
    }
    Q_EMIT progress(FBody.size(), FAnnounced);
    return true;
}

void THttpDownload::OnReadyRead()
{
    if (FReply && !AppendAvailable())
        Abort(QStringLiteral("answer larger than %1 bytes").arg(FMaxBytes));
}

void THttpDownload::Abort(const QString& reason)
{
    // An Abort after the end, or before a reply exists, is ignored.
    if (FFinished || !FReply)
        return;
    FAbortReason = reason;
    FReply->abort(); // finished() of the reply follows at once
}

void THttpDownload::OnReplyFinished()
{
    QNetworkReply* reply = FReply;
    if (!reply || FFinished)
        return;
    FDeadline.stop();
    FIdle.stop();
    // Bytes still unread when the reply ends are taken in too, under the same cap, unless an abort
    // has already decided the outcome.
    if (FAbortReason.isEmpty() && reply->bytesAvailable() > 0 && !AppendAvailable())
        FAbortReason = QStringLiteral("answer larger than %1 bytes").arg(FMaxBytes);
    FStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    FContentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    FEtag = reply->rawHeader("ETag");
    const QNetworkReply::NetworkError error = reply->error();
    // The order matters. A 404 reports "HTTP status 404" rather than the network error the reply
    // also carries. A status of 0 with no network error, meaning no HTTP answer, still fails. Only
    // when every check passes is FOk set.
    if (!FAbortReason.isEmpty()) {
        FErrorText = FAbortReason;
    } else if (FStatus > 0 && (FStatus < 200 || FStatus >= 300)) {
        FErrorText = QStringLiteral("HTTP status %1").arg(FStatus);
    } else if (error != QNetworkReply::NoError) {
        FErrorText = networkErrorText(error);
    } else if (FStatus == 0) {
        FErrorText = QStringLiteral("no HTTP answer");
    } else {
        FOk = true;
    }
    // An aborted answer drops its body, while an error status keeps its body for Body() and
    // BodyStarted().
    if (!FOk && !FAbortReason.isEmpty())
        FBody.clear();
    reply->disconnect(this);
    reply->deleteLater();
    // With FReply null, late timer or readyRead callbacks find no reply and return.
    FReply = nullptr;
    // The handlers run from the event loop, never inside the network reply's own signal.
    QMetaObject::invokeMethod(this, &THttpDownload::Finish, Qt::QueuedConnection);
}

void THttpDownload::Finish()
{
    if (FFinished)
        return;
    // Finish runs once, whichever queued call arrives.
    FFinished = true;
    Q_EMIT finished();
    // With auto-delete on, the object goes only after the finished() handlers return. A caller
    // that reads Body() later must switch it off, as THttpThread does.
    if (FAutoDelete)
        deleteLater();
}

QByteArray THttpDownload::CharsetOf(const QByteArray& contentType)
{
    // Example: "text/html; Charset=\"utf-8\"" skips the media type, matches the key case-blind,
    // strips the quotes and gives "utf-8". The first charset found wins, and none gives an empty
    // array.
    const QList<QByteArray> parts = contentType.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts.at(i).trimmed();
        const qsizetype eq = part.indexOf('=');
        if (eq < 0 || part.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray value = part.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value.trimmed();
    }
    return QByteArray();
}

bool THttpDownload::DecodeText(const QByteArray& body, const QByteArray& contentType, QString* text)
{
    const QByteArray charset = CharsetOf(contentType);
    // With no charset named the body is read as UTF-8. An unknown name makes the decoder invalid,
    // so the call returns false and leaves *text as it was.
    const QByteArray name = charset.isEmpty() ? QByteArray("UTF-8") : charset;
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return false;
    *text = decoder.decode(body);
    return true;
}
