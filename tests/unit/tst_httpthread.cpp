/*
 * Runs THttpThread and TPictureFetch against TTinyServer, a loopback server that writes one canned
 * answer per connection and may leave the socket open afterwards. Each test binds a TEvents
 * recorder to a worker made by THttpThread::Create, calls Start, spins the event loop until a data
 * or error callback sets done, and then checks the recorded order of start, finish, data and
 * error. Several tests watch the worker through QPointer to confirm that it deletes itself after
 * its last callback, when it has no callbacks, or when its context object goes away. init and
 * cleanup set and reset the TNetAccess limits around every test function.
 */
#include "HttpThread.h"
#include "NetAccess.h"
#include "PictureFetch.h"

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

// The HTTP worker against a tiny loopback server that answers with canned bytes and can stall:
// time-outs, the size cap, charsets, the order of the events and what frees the worker.
class TestHttpThread : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void stalledBody();
    void stalledBeforeAnswer();
    void sizeCap_data();
    void sizeCap();
    void charset_data();
    void charset();
    void exceptionInDataHandler();
    void noHandlersFreesItself();
    void contextGone();
    void notHttp();
    void noConnection();
    void pictureFetch_data();
    void pictureFetch();
};

namespace {

// Answers every connection with the same bytes; with stall the connection then stays open
// without another byte.
class TTinyServer : public QTcpServer
{
public:
    // Written whole to each connection once its request headers are complete; an empty answer
    // writes nothing at all.
    QByteArray answer;
    // When true the socket is never closed, so the client sees a partial answer or none and has to
    // give up on its own.
    bool stall = false;

    QString url(const QString& path = QStringLiteral("/x")) const
    {
        // serverPort is only known after listen succeeds, so this must be called after listen.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }

protected:
    void incomingConnection(qintptr handle) override
    {
        // Parented to the server, so every socket is deleted along with the server at the end of
        // the test.
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            FRequest += socket->readAll();
            // Request bytes may arrive in pieces, so the answer waits for the blank line that ends
            // the headers.
            if (!FRequest.contains("\r\n\r\n"))
                return;
            socket->write(answer);
            // disconnectFromHost lets the written answer go out before closing, which gives the
            // no-length, connection-close framing its end.
            if (!stall)
                socket->disconnectFromHost();
        });
    }

private:
    // Collects request bytes for the header check; it is one buffer for the whole server, not one
    // per connection.
    QByteArray FRequest;
};

// Records the events of one worker in order.
struct TEvents {
    QStringList order;
    QString data;
    QString error;
    bool done = false;

    // The lambdas capture this, so the recorder must outlive every callback of the worker; done is
    // set only by the data and error callbacks, the two that end a request.
    void bind(THttpThread* t)
    {
        t->SetOnStart([this](THttpThread*) { order << QStringLiteral("start"); });
        t->SetOnFinish([this](THttpThread*) { order << QStringLiteral("finish"); });
        t->SetOnDataFinish([this](THttpThread*, const QString& text) {
            order << QStringLiteral("data");
            data = text;
            done = true;
        });
        t->SetOnError([this](THttpThread*, const QString& message) {
            order << QStringLiteral("error");
            error = message;
            done = true;
        });
    }
};

// Builds a complete 200 answer whose Content-Length matches the body and which asks for the
// connection to close.
QByteArray httpAnswer(const QByteArray& body, const QByteArray& contentType = "application/json")
{
    return "HTTP/1.1 200 OK\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// A 30 by 20 green PNG; pictureFetch compares the stored file with a second call, which relies on
// the same image encoding to the same bytes each time.
QByteArray pngBytes()
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

void TestHttpThread::init()
{
    // Every test function runs with these limits, one of them the 4096-byte cap that sizeCap's
    // error text names.
    TNetAccess::SetLimits(400, 5000, 4096, 4096);
}

void TestHttpThread::cleanup()
{
    // Resets the limits after each test function so none inherits another's settings.
    TNetAccess::ResetLimits();
}

void TestHttpThread::stalledBody()
{
    // The body begins, then nothing more comes: start, finish, then the time-out error.
    TTinyServer server;
    // Announces 100 body bytes but sends only 13 and stalls, so start and finish are recorded
    // before the time-out error.
    server.answer = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"total_rows\"";
    server.stall = true;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TEvents events;
    THttpThread* t = THttpThread::Create(server.url());
    events.bind(t);
    t->Start();
    QTRY_VERIFY_WITH_TIMEOUT(events.done, 5000);
    QCOMPARE(events.order, (QStringList{"start", "finish", "error"}));
    QVERIFY2(events.error.contains(QStringLiteral("time-out")), qPrintable(events.error));
    // The error text must not carry the server's address.
    QVERIFY(!events.error.contains(QStringLiteral("127.0.0.1")));
}

void TestHttpThread::stalledBeforeAnswer()
{
    TTinyServer server;
    server.stall = true; // never answers
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TEvents events;
    THttpThread* t = THttpThread::Create(server.url());
    events.bind(t);
    t->Start();
    QTRY_VERIFY_WITH_TIMEOUT(events.done, 5000);
    // With no answer bytes at all, neither start nor finish is reported, only the error.
    QCOMPARE(events.order, QStringList{"error"});
}

void TestHttpThread::sizeCap_data()
{
    QTest::addColumn<QByteArray>("answer");
    // 10000 bytes against the 4096 cap, framed in the three ways an HTTP body can be; the chunk
    // size 2710 is hex for 10000.
    const QByteArray big(10000, 'x');
    QTest::newRow("announced length") << httpAnswer(big);
    QTest::newRow("no length, connection close") << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n") + big;
    QTest::newRow("chunked") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2710\r\n") + big +
                                    "\r\n0\r\n\r\n";
}

void TestHttpThread::sizeCap()
{
    QFETCH(QByteArray, answer);
    TTinyServer server;
    server.answer = answer;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TEvents events;
    THttpThread* t = THttpThread::Create(server.url());
    events.bind(t);
    t->Start();
    QTRY_VERIFY_WITH_TIMEOUT(events.done, 5000);
    QCOMPARE(events.order.last(), QStringLiteral("error"));
    QVERIFY2(events.error.contains(QStringLiteral("larger than 4096")), qPrintable(events.error));
    // The capped body never reaches the data callback.
    QVERIFY(events.data.isEmpty());
}

void TestHttpThread::charset_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");

    const QString json = QStringLiteral("{\"cn\":\"法师\"}");
    // A missing charset decodes as UTF-8 and a leading UTF-8 byte order mark is dropped; GBK and a
    // quoted gb2312 charset are decoded by name.
    QTest::newRow("no charset is UTF-8") << QByteArray("application/json") << json.toUtf8() << json << true;
    QTest::newRow("UTF-8 with byte order mark")
        << QByteArray("application/json") << QByteArray("\xEF\xBB\xBF") + json.toUtf8() << json << true;
    QTest::newRow("GBK") << QByteArray("application/json; charset=GBK")
                         << QByteArray(QStringEncoder("GBK").encode(json)) << json << true;
    QTest::newRow("quoted gb2312") << QByteArray("text/html;charset=\"gb2312\"")
                                   << QByteArray(QStringEncoder("GB2312").encode(json)) << json << true;
    // A charset that cannot be found ends in the error event, with data left empty.
    QTest::newRow("unknown charset") << QByteArray("text/plain; charset=x-no-such") << json.toUtf8() << QString()
                                     << false;
}

void TestHttpThread::charset()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    TTinyServer server;
    server.answer = httpAnswer(body, contentType);
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TEvents events;
    THttpThread* t = THttpThread::Create(server.url());
    events.bind(t);
    t->Start();
    QTRY_VERIFY_WITH_TIMEOUT(events.done, 5000);
    QCOMPARE(events.order, (QStringList{"start", "finish", ok ? "data" : "error"}));
    QCOMPARE(events.data, text);
}

void TestHttpThread::exceptionInDataHandler()
{
    TTinyServer server;
    server.answer = httpAnswer("{}");
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TEvents events;
    THttpThread* t = THttpThread::Create(server.url());
    events.bind(t);
    // Replaces the recording data handler, so done comes from the error handler, which receives
    // the exception's message; the worker must still delete itself afterwards.
    t->SetOnDataFinish([](THttpThread*, const QString&) { throw std::runtime_error("bad record"); });
    QPointer<THttpThread> alive(t);
    t->Start();
    QTRY_VERIFY_WITH_TIMEOUT(events.done, 5000);
    QCOMPARE(events.order, (QStringList{"start", "finish", "error"}));
    QCOMPARE(events.error, QStringLiteral("bad record"));
    QTRY_VERIFY(alive.isNull());
}

void TestHttpThread::noHandlersFreesItself()
{
    TTinyServer server;
    server.answer = httpAnswer("{}");
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // With no callbacks bound the worker still deletes itself once the request ends, and QPointer
    // turns null at that point.
    QPointer<THttpThread> t(THttpThread::Create(server.url()));
    t->Start();
    QTRY_VERIFY_WITH_TIMEOUT(t.isNull(), 5000);
}

void TestHttpThread::contextGone()
{
    TTinyServer server;
    server.answer = httpAnswer("{}");
    QVERIFY(server.listen(QHostAddress::LocalHost));
    auto* window = new QObject;
    TEvents events;
    // The second argument ties the worker to window; deleting window right after Start must delete
    // the worker before any callback fires, so the recorder stays empty.
    QPointer<THttpThread> t(THttpThread::Create(server.url(), window));
    events.bind(t);
    t->Start();
    delete window;
    QTRY_VERIFY_WITH_TIMEOUT(t.isNull(), 5000);
    QVERIFY(events.order.isEmpty());
}

void TestHttpThread::notHttp()
{
    // An address from an answer never makes the program read a local file.
    for (const QString& url : {QStringLiteral("file:///etc/passwd"), QStringLiteral("qrc:/skin/x.png"),
                               QStringLiteral("data:text/plain,hello"), QStringLiteral("not a url")}) {
        TEvents events;
        THttpThread* t = THttpThread::Create(url);
        events.bind(t);
        t->Start();
        // Callbacks are never called synchronously from Start, even when the address is refused at
        // once.
        QVERIFY(events.order.isEmpty()); // never from inside Start
        QTRY_VERIFY_WITH_TIMEOUT(events.done, 5000);
        // Each non-HTTP address yields only an error, without start or finish.
        QCOMPARE(events.order, QStringList{"error"});
    }
}

void TestHttpThread::noConnection()
{
    // Listening and then closing yields a loopback port with no listener, so the connection is
    // refused.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    TEvents events;
    THttpThread* t = THttpThread::Create(QStringLiteral("http://127.0.0.1:%1/hs/api/pf/data").arg(port));
    events.bind(t);
    t->Start();
    QTRY_VERIFY_WITH_TIMEOUT(events.done, 5000);
    QCOMPARE(events.order, QStringList{"error"});
    // The message is exactly this text, without the address or port.
    QCOMPARE(events.error, QStringLiteral("connection refused"));
}

void TestHttpThread::pictureFetch_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("picture");

    const QByteArray png = pngBytes();
    QTest::newRow("picture") << httpAnswer(png, "image/png") << true;
    QTest::newRow("truncated picture") << httpAnswer(png.left(png.size() / 2), "image/png") << false;
    QTest::newRow("not a picture") << httpAnswer("<html>404</html>", "image/png") << false;
    QTest::newRow("empty") << httpAnswer(QByteArray(), "image/png") << false;
    // The PNG plus 5000 padding bytes exceeds the 4096 cap, so an otherwise valid picture is
    // refused.
    QTest::newRow("too large") << httpAnswer(png + QByteArray(5000, '\0'), "image/png") << false;
}

void TestHttpThread::pictureFetch()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, picture);
    QTemporaryDir dir;
    TTinyServer server;
    server.answer = answer;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString file = dir.filePath(QStringLiteral("1.png"));
    // finished carries the decoded image as its first argument and a success flag as its third.
    auto* fetch = new TPictureFetch(server.url(QStringLiteral("/assets/hs/img/card/1.png")), file);
    QSignalSpy done(fetch, &TPictureFetch::finished);
    fetch->Start();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 5000);
    const QImage image = done.at(0).at(0).value<QImage>();
    QCOMPARE(!image.isNull(), picture);
    QCOMPARE(done.at(0).at(2).toBool(), picture);
    // Only a picture is stored, and then byte for byte.
    QCOMPARE(QFileInfo::exists(file), picture);
    // A valid answer must be stored unchanged and decode to the 30 by 20 size.
    if (picture) {
        QFile stored(file);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), pngBytes());
        QCOMPARE(image.size(), QSize(30, 20));
    }
}

QTEST_GUILESS_MAIN(TestHttpThread)
#include "tst_httpthread.moc"
