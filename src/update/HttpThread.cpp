/*
 * Runs the updater's check-and-download sequence on its own thread. execute fetches the version
 * answer and stops early when it is unusable, not newer, or cannot carry a verifiable signature;
 * in mode 1 it asks the window and reads FConfirmed afterwards. The archive is fetched with get,
 * verified against the answer's version text and signature, hashed, and written atomically, and
 * only then is InstallNow sent. get runs a local QEventLoop around one QNetworkReply, enforcing
 * size limits as blocks arrive and polling for interruption every 100 ms.
 */
#include "HttpThread.h"

#include "AtomicFile.h"
#include "UpdateSignature.h"
#include "UpdateVersionAnswer.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace Updater {

namespace {

// Wraps a transport or format error in the common connection-failure line shown to the user.
QString failure(const QString& message)
{
    return QStringLiteral("连接服务器异常，消息=") + message + QStringLiteral("!");
}

} // namespace

THttpThread::THttpThread(const TUpdateArgs& args, const QByteArray& publicKey, const QString& saveFile,
                         QObject* parent)
    : QThread(parent), FCurVersion(args.curVersion), FCheckURL(args.checkUrl), FZipURL(args.zipUrl),
      FMode(args.mode), FPublicKey(publicKey), FArchivePath(saveFile)
{
}

// Ok gives an empty string; Mismatch, like any value outside the enum, falls through to the
// generic failure line.
QString THttpThread::SignatureErrorText(int result)
{
    switch (TUpdateSignature::Result(result)) {
    case TUpdateSignature::Result::Ok:
        return QString();
    case TUpdateSignature::Result::NoKey:
        return QStringLiteral("无法校验更新包（未配置更新公钥），已停止更新！");
    case TUpdateSignature::Result::NoSignature:
        return QStringLiteral("无法校验更新包（服务器未提供签名），已停止更新！");
    case TUpdateSignature::Result::Malformed:
        return QStringLiteral("更新包签名格式错误，已停止更新！");
    case TUpdateSignature::Result::Mismatch:
        break;
    }
    return QStringLiteral("更新包签名校验失败，已停止更新！");
}

// Text and kind are stored before emitting so they stay readable while the window handles the
// signal; once interruption is requested nothing more is sent.
void THttpThread::sendMessage(const QString& text, quint8 kind)
{
    if (isInterruptionRequested())
        return;
    FMsg = text;
    FMsgType = kind;
    Q_EMIT Message(FMsg, FMsgType);
}

void THttpThread::run()
{
    execute();
}

void THttpThread::execute()
{
    QNetworkAccessManager net;
    QByteArray body;
    QString error;
    if (!get(net, FCheckURL, false, &body, &error)) {
        sendMessage(failure(error), Error);
        return;
    }
    const TUpdateVersionAnswer answer = TUpdateVersionAnswer::Parse(body);
    switch (answer.status) {
    case TUpdateVersionAnswer::Status::Empty:
        sendMessage(QStringLiteral("连接服务器失败！"), Error);
        return;
    case TUpdateVersionAnswer::Status::NotObject:
        sendMessage(failure(QStringLiteral("版本信息格式错误")), Error);
        return;
    case TUpdateVersionAnswer::Status::MissingVer:
        sendMessage(failure(QStringLiteral("版本信息缺少ver")), Error);
        return;
    case TUpdateVersionAnswer::Status::Ok:
        break;
    }
    if (!TUpdateArgs::IsNewer(answer.version, FCurVersion)) {
        sendMessage(QStringLiteral("当前已是最新版本！"), UpToDate);
        return;
    }
    // Without a key or a signature nothing could ever be installed: say so before downloading.
    const auto precheck = TUpdateSignature::Verify(QByteArray(), answer.versionText, answer.signature, FPublicKey);
    // An empty payload cannot match, so Mismatch is ignored here; only results that no archive
    // could change stop the update before any download.
    if (precheck == TUpdateSignature::Result::NoKey || precheck == TUpdateSignature::Result::NoSignature ||
        precheck == TUpdateSignature::Result::Malformed) {
        sendMessage(SignatureErrorText(int(precheck)), Error);
        return;
    }

    // Because Message is connected blocking, FConfirmed holds the user's answer by the time
    // sendMessage returns; any other mode confirms without asking.
    if (FMode == 1)
        sendMessage(QStringLiteral("服务器上已有新版本，是否更新"), Question);
    else
        FConfirmed = true;
    // An interruption while the question was open ends quietly, since sendMessage would drop the
    // cancel line anyway.
    if (isInterruptionRequested())
        return;
    if (!FConfirmed) {
        sendMessage(QStringLiteral("取消下载"), Error);
        return;
    }

    sendMessage(QStringLiteral("正在下载中..."), ProgressText);
    FStream.clear();
    if (!get(net, FZipURL, true, &FStream, &error)) {
        sendMessage(failure(error), Error);
        return;
    }
    // Only an archive signed for exactly this version goes any further.
    const auto verified = TUpdateSignature::Verify(FStream, answer.versionText, answer.signature, FPublicKey);
    if (verified != TUpdateSignature::Result::Ok) {
        sendMessage(SignatureErrorText(int(verified)), Error);
        return;
    }
    // The digest comes from exactly the bytes that passed verification, not from the file written
    // afterwards.
    FArchiveDigest = TUpdateSignature::Sha256(FStream);

    // Written to a new file and renamed over the old one: a link planted at the archive's path is
    // replaced, never followed.
    if (!TAtomicFile::Write(FArchivePath, FStream, &error)) {
        sendMessage(failure(QStringLiteral("无法保存更新包：") + error), Error);
        return;
    }
    // SaveFile is set only after the write succeeded, so it never names a partly written archive.
    FSaveFile = FArchivePath;
    FStream.clear();
    sendMessage(QStringLiteral("下载完成"), ProgressText);
    QThread::msleep(1);
    sendMessage(QStringLiteral("开始安装"), InstallNow);
}

bool THttpThread::get(QNetworkAccessManager& net, const QString& url, bool archive, QByteArray* body,
                      QString* error)
{
    // body is cleared here and again on any failure, so callers never receive partial data.
    body->clear();
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(TransferTimeoutMs);
    if (archive) {
        // Sizes are counted on the bytes the server sends.
        request.setRawHeader("Accept-Encoding", "identity");
    }
    QNetworkReply* reply = net.get(request);
    QEventLoop loop;
    bool begun = false;
    int lastPercent = -1;
    QString limitError;
    // Without an announced size the cap stays MaxArchiveSize; begin lowers it to Content-Length,
    // e.g. a 10 MB announcement aborts once 10 MB plus one byte has arrived.
    qint64 limit = MaxArchiveSize;

    // Runs once per transfer, from the first metadata change or the first block, whichever comes
    // first.
    auto begin = [&] {
        if (begun)
            return;
        begun = true;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        FTotalSize = length.isValid() ? qMax<qint64>(0, length.toLongLong()) : 0;
        if (FTotalSize > 0)
            limit = FTotalSize;
        Q_EMIT Progress(0, 0);
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        if (archive)
            begin();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body->append(reply->readAll());
        if (!archive) {
            // The version answer has no announced-size check; it is cut off past MaxAnswerSize.
            if (body->size() > MaxAnswerSize) {
                limitError = QStringLiteral("版本信息过大");
                reply->abort();
            }
            return;
        }
        begin();
        if (body->size() > limit) {
            limitError = FTotalSize > 0 ? QStringLiteral("下载的数据超过了声明的大小")
                                        : QStringLiteral("更新包过大");
            reply->abort();
            return;
        }
        // The figure when the size is not announced stays 0 until the end; the animation shows
        // that the transfer goes on.
        const int percent = FTotalSize > 0 ? int(body->size() * 100 / FTotalSize) : 0;
        // E.g. 5 MB of a 20 MB archive gives 25; a signal goes out only when the whole percent
        // changes.
        if (percent != lastPercent) {
            lastPercent = percent;
            Q_EMIT Progress(percent, 1);
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer interrupt;
    // A requested interruption is noticed by polling and becomes an abort, which ends the loop
    // through finished.
    QObject::connect(&interrupt, &QTimer::timeout, &loop, [&] {
        if (isInterruptionRequested())
            reply->abort();
    });
    interrupt.start(100);
    if (!reply->isFinished())
        loop.exec();
    interrupt.stop();
    // Collects bytes that arrived after the last readyRead.
    body->append(reply->readAll());

    bool ok = true;
    // The limit message takes precedence over the abort error it caused; a cleanly ended transfer
    // whose length differs from the announced size is still rejected.
    if (!limitError.isEmpty()) {
        *error = limitError;
        ok = false;
    } else if (reply->error() != QNetworkReply::NoError) {
        *error = reply->errorString();
        ok = false;
    } else if (archive && FTotalSize > 0 && body->size() != FTotalSize) {
        *error = body->size() < FTotalSize ? QStringLiteral("下载不完整") : QStringLiteral("下载的数据超过了声明的大小");
        ok = false;
    }
    reply->deleteLater();
    // Only a complete, accepted archive reports 100 with kind 2.
    if (archive && ok)
        Q_EMIT Progress(100, 2);
    if (!ok)
        body->clear();
    return ok;
}

} // namespace Updater
