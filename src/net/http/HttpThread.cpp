/*
 * Fires one GET and maps its outcome onto caller-set handlers. Start creates a THttpDownload with
 * auto-delete off, so OnFinished can still read its status and body. OnFinished raises start and
 * finish, then data or error, and schedules the object's own deletion. Each handler runs only
 * while the optional context object exists.
 */
#include "HttpThread.h"

#include "HttpDownload.h"
#include "LogCategories.h"
#include "LogUrl.h"
#include "NetAccess.h"

#include <QDebug>
#include <QNetworkAccessManager>

#include <exception>

THttpThread* THttpThread::Create(const QString& url, QObject* context)
{
    return new THttpThread(url, context);
}

// A request still running when the program ends is freed with the thread's network access.
THttpThread::THttpThread(const QString& url, QObject* context)
    : QObject(TNetAccess::Manager()), FURL(url), FMaxBytes(TNetAccess::MaxTextBytes()), FContext(context),
      FHasContext(context != nullptr)
{
}

void THttpThread::Start()
{
    if (FStarted)
        return;
    FStarted = true;
    FHttp = new THttpDownload(FURL, this);
    FHttp->SetAutoDelete(false);
    FHttp->SetMaxBytes(FMaxBytes);
    connect(FHttp, &THttpDownload::bodyStarted, this, &THttpThread::OnBodyStarted);
    connect(FHttp, &THttpDownload::finished, this, &THttpThread::OnFinished);
    FHttp->Start();
}

void THttpThread::OnBodyStarted()
{
    // An exception from a start handler must not escape into the download's signal. It is held in
    // FPendingError, and OnFinished reports it, so even a good transfer then ends with that error
    // instead of its data.
    try {
        RaiseStart();
    } catch (const std::exception& e) {
        FPendingError = QString::fromLocal8Bit(e.what());
    } catch (...) {
        FPendingError = QStringLiteral("unknown error in a start handler");
    }
}

void THttpThread::RaiseStart()
{
    // Both bodyStarted and OnFinished raise start, but the handler runs at most once.
    if (FStartRaised)
        return;
    FStartRaised = true;
    if (FOnStartEvent && ContextAlive())
        FOnStartEvent(this);
}

void THttpThread::RaiseFinish()
{
    if (FOnFinishEvent && ContextAlive())
        FOnFinishEvent(this);
}

void THttpThread::RaiseError(const QString& message)
{
    qCWarning(lcNet).noquote() << "request failed:" << TLogUrl::Safe(FURL) << "-" << message;
    // A throwing error handler is only logged, since no further handler exists to receive it.
    if (!FOnErrorEvent || !ContextAlive())
        return;
    try {
        FOnErrorEvent(this, message);
    } catch (const std::exception& e) {
        qWarning("THttpThread: error handler failed: %s", e.what());
    } catch (...) {
        qWarning("THttpThread: error handler failed");
    }
}

void THttpThread::OnFinished()
{
    // Handlers may run nested event loops; the object goes only after the last one returned.
    deleteLater();
    try {
        const bool ok = FHttp->Ok();
        // A successful answer, even an empty one, and an error answer with a body both count as
        // a transfer: start and finish are raised around it.
        if (ok || FHttp->BodyStarted()) {
            RaiseStart();
            RaiseFinish();
        }
        if (!ok) {
            RaiseError(FHttp->ErrorText());
            return;
        }
        if (!FPendingError.isEmpty()) {
            RaiseError(FPendingError);
            return;
        }
        // Binary mode skips decoding and the text handlers.
        if (FBinData) {
            if (FOnBinDataFinishEvent && ContextAlive())
                FOnBinDataFinishEvent(this, FHttp->Body());
            return;
        }
        if (!THttpDownload::DecodeText(FHttp->Body(), FHttp->ContentType(), &FData)) {
            RaiseError(QStringLiteral("unknown character set \"%1\"")
                           .arg(QString::fromLatin1(THttpDownload::CharsetOf(FHttp->ContentType()).left(40))));
            return;
        }
        // Checked again after decoding, just before a text handler runs.
        if (!ContextAlive())
            return;
        // The data proc takes precedence, so the data-finish handler then never runs.
        if (FDataProc)
            FDataProc(FData);
        else if (FOnDataFinishEvent)
            FOnDataFinishEvent(this, FData);
    } catch (const std::exception& e) {
        RaiseError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        RaiseError(QStringLiteral("unknown error in a data handler"));
    }
}
