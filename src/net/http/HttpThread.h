#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class THttpDownload;

// One GET of a content list for a window: create it, set the handlers you need, Start it and
// forget it. Every handler runs on the UI thread, in this order: start (the body began to
// arrive), finish (the transfer ended), then data or error. An HTTP error status is an error;
// when its answer has a body, start and finish come first, a connection that fails before any
// body gives the error alone. An exception thrown by a data handler reaches the error handler
// of the same request. A handler that is not set is skipped. After the last handler the object
// frees itself.
//
// With a context object the handlers run only while it exists.
class THttpThread : public QObject
{
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(THttpThread* sender)>;
    using THTTPFinishEvent = std::function<void(THttpThread* sender, const QString& data)>;
    using THTTPFileFinishEvent = std::function<void(THttpThread* sender, const QByteArray& data)>;
    using THTTPErrorEvent = std::function<void(THttpThread* sender, const QString& message)>;
    using THTTPRecvDataEvent = std::function<void(const QString& data)>;

    // A new worker for the URL; it lives until its last handler has returned.
    static THttpThread* Create(const QString& url, QObject* context = nullptr);

    void SetOnStart(TNotifyEvent handler) { FOnStartEvent = std::move(handler); }
    void SetOnFinish(TNotifyEvent handler) { FOnFinishEvent = std::move(handler); }
    void SetOnDataFinish(THTTPFinishEvent handler) { FOnDataFinishEvent = std::move(handler); }
    void SetOnBinDataFinish(THTTPFileFinishEvent handler) { FOnBinDataFinishEvent = std::move(handler); }
    void SetOnError(THTTPErrorEvent handler) { FOnErrorEvent = std::move(handler); }
    // The error handler set so far, for a caller that adds its own step before it.
    const THTTPErrorEvent& OnError() const { return FOnErrorEvent; }
    // Receives the text instead of the data-finish handler when set.
    void SetDataProc(THTTPRecvDataEvent handler) { FDataProc = std::move(handler); }
    // Binary mode: the body goes to the bin-data handler as bytes.
    void SetBinData(bool binary) { FBinData = binary; }
    // Largest body accepted (the text cap of TNetAccess by default).
    void SetMaxBytes(qint64 maxBytes) { FMaxBytes = maxBytes; }

    void Start();

    QString URL() const { return FURL; }
    // The decoded body (text mode), once it has arrived.
    QString Data() const { return FData; }

private:
    THttpThread(const QString& url, QObject* context);

    bool ContextAlive() const { return !FHasContext || FContext; }
    void OnBodyStarted();
    void OnFinished();
    void RaiseStart();
    void RaiseFinish();
    void RaiseError(const QString& message);

    QString FURL;
    QString FData;
    THTTPFinishEvent FOnDataFinishEvent;
    THTTPFileFinishEvent FOnBinDataFinishEvent;
    TNotifyEvent FOnFinishEvent;
    TNotifyEvent FOnStartEvent;
    THTTPErrorEvent FOnErrorEvent;
    THTTPRecvDataEvent FDataProc;
    bool FBinData = false;

    qint64 FMaxBytes;
    QPointer<QObject> FContext;
    bool FHasContext = false;
    THttpDownload* FHttp = nullptr;
    QString FPendingError;
    bool FStartRaised = false;
    bool FStarted = false;
};
