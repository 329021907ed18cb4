/*
 * Runs the demo site. start() builds the data, signer, update archive and host handlers, then
 * binds a loopback port. run() blocks while serving, and stop() ends it. Each GET goes through
 * serve(): paths under "/_demo/" go to admin(), which is token-checked. All other paths are
 * logged, checked against the shared FaultInjector, and passed on to route(), which asks each host
 * in turn. The injector and the log are shared by every worker thread.
 */
#include "DemoServer.h"

#include "CardTableHost.h"
#include "ContentApi.h"
#include "DemoData.h"
#include "DemoReply.h"
#include "DemoRequest.h"
#include "DownloadHost.h"
#include "Forum.h"
#include "JsonText.h"
#include "PictureRenderer.h"
#include "UpdateSigner.h"
#include "ZipWriter.h"
#include "ZoneSite.h"

#include <QRandomGenerator>
#include <QSaveFile>

#include <httplib.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Size of the pool that runs request handlers concurrently. It is set as the server's task queue
// in start().
constexpr int kWorkerThreads = 32;

// Ends the connection a request came in on without answering: finds the accepted socket by its
// two ends and shuts it down. The server's own write of the answer then fails and it closes
// the socket.
void dropConnection(const httplib::Request& req)
{
    // Walks this process's open descriptors under /proc/self/fd, looking for the one socket whose
    // local port, peer port and peer address all match the request.
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Skips names that are not wholly a number, such as "." and "..".
        if (end == entry->d_name || *end != '\0')
            continue;
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        // Only IPv4 sockets on the request's local port pass this check. Descriptors that are not
        // sockets fail getsockname and are skipped.
        if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
            local.sin_family != AF_INET || ntohs(local.sin_port) != req.local_port)
            continue;
        if (getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0 ||
            ntohs(peer.sin_port) != req.remote_port)
            continue;
        char address[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address);
        // The peer's port alone is not enough, so the peer address is also compared as text before
        // the socket is shut.
        if (req.remote_addr == address) {
            // Stops at the first full match. When no descriptor matches, nothing is shut and the
            // request goes on to be answered normally.
            shutdown(static_cast<int>(fd), SHUT_RDWR);
            break;
        }
    }
    closedir(dir);
}

// Builds a JSON array with one {"path","settings"} object per fault. The settings are written in
// the same form the admin endpoint and --fault accept.
QByteArray faultsJson(const QList<DemoFault>& faults)
{
    QList<QByteArray> items;
    for (const DemoFault& fault : faults)
        items.append(JsonText()
                         .add(QStringLiteral("path"), fault.path)
                         .add(QStringLiteral("settings"), fault.settingsText())
                         .toJson());
    return JsonText::array(items);
}

} // namespace

// Only copies the options; nothing is built or bound until start().
DemoServer::DemoServer(const DemoOptions& options) : m_options(options) {}

DemoServer::~DemoServer() = default;

namespace {

// Four 32-bit system-random words, each written as 8 zero-padded hex digits, make a 32-digit
// token.
QString randomToken()
{
    QString token;
    for (int i = 0; i < 4; ++i)
        token += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return token;
}

} // namespace

// The order matters: faults and chaos are in place, and the admin token is drawn, before any
// request can arrive. The hosts are built before binding, and the content host learns its base URL
// only after the port is known.
bool DemoServer::start(QString* error)
{
    if (!m_log.open(m_options.logFile, error)) {
        *error = QStringLiteral("cannot write the log %1: %2").arg(m_options.logFile, *error);
        return false;
    }
    // Command-line faults are applied in order, so a later --fault for the same path replaces an
    // earlier one.
    for (const DemoFault& fault : std::as_const(m_options.faults))
        m_faults.set(fault);
    m_faults.setChaos(m_options.chaosPercent, m_options.chaosSeed);
    m_adminToken = randomToken();

    m_data = std::make_unique<DemoData>(m_options.dataDir, m_options.seed);
    m_pictures = std::make_unique<PictureRenderer>();
    // With no --key-seed, the built-in demo key signs the update answer.
    m_signer = std::make_unique<UpdateSigner>(m_options.keySeed.isEmpty() ? UpdateSigner::demoKey()
                                                                          : UpdateSigner(m_options.keySeed));
    QByteArray archive;
    if (!m_options.releaseDir.isEmpty())
        archive = ZipWriter::fromDirectory(m_options.releaseDir, error);
    else
        archive = ZipWriter::singleFile(QStringLiteral("readme.txt"),
                                        QByteArrayLiteral("岚鹿卡匣演示站点的更新包（不含程序）。\n"), error);
    // An empty archive counts as a failure; '*error' then holds whatever the ZipWriter call
    // reported.
    if (archive.isEmpty())
        return false;
    m_download = std::make_unique<DownloadHost>(archive, m_options.releaseVersion, *m_signer);
    m_content = std::make_unique<ContentApi>(*m_data, *m_pictures, m_options.serial, m_options.sign);
    m_forum = std::make_unique<Forum>(*m_data, *m_pictures, m_options.loginSalt);
    m_zone = std::make_unique<ZoneSite>(*m_data);
    m_cardTable = std::make_unique<CardTableHost>(m_options.dataDir);

    m_http = std::make_unique<httplib::Server>();
    // Requests are handled on kWorkerThreads pool threads, so the handlers can run at the same
    // time.
    m_http->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    m_http->set_keep_alive_timeout(3);
    // The library writes an answer's head and body in two sends; with Nagle's algorithm on, the
    // body waits for the client's ACK of the head, which a delayed ACK holds back 40 ms. A real
    // server sends at once; accepted sockets inherit the option from the listening one.
    m_http->set_tcp_nodelay(true);
    // Every GET target is routed through serve(); the ".*" pattern matches any path.
    m_http->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); });
    const char* host = "127.0.0.1";
    // Port 0 lets the system choose a free port, which bind_to_any_port returns.
    if (m_options.port == 0) {
        m_port = m_http->bind_to_any_port(host);
    } else {
        // bind_to_port only reports success, so the requested port is kept on success and -1 marks
        // a failure.
        m_port = m_http->bind_to_port(host, m_options.port) ? m_options.port : -1;
    }
    if (m_port <= 0) {
        *error = QStringLiteral("cannot listen on %1:%2").arg(QLatin1String(host)).arg(m_options.port);
        return false;
    }
    // The content host gets the URL only now, because the port is unknown until the bind succeeds.
    m_content->setBaseUrl(baseUrl());
    return true;
}

QString DemoServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

bool DemoServer::writeDeploy(const QString& fileName, QString* error) const
{
    // Every host key in the file points at this one server, since it plays all the hosts.
    const QByteArray base = baseUrl().toUtf8();
    QByteArray text = "[Deploy]\n";
    for (const char* key : {"ContentHost", "ForumHost", "DownloadHost", "ZoneSite", "PortalHome"})
        text += QByteArray(key) + '=' + base + '\n';
    text += "Serial=" + m_options.serial.toUtf8() + '\n';
    text += "Sign=" + m_options.sign.toUtf8() + '\n';
    text += "LoginSalt=" + m_options.loginSalt.toUtf8() + '\n';
    text += "LegacyPasswordKey=" + m_options.legacyPasswordKey.toUtf8() + '\n';
    // The public half of the update signing key is written so that the program can check the
    // signed version answer.
    text += "UpdatePublicKey=" + m_signer->publicKey().toBase64() + '\n';
    // The demo serves plain HTTP on loopback: the program may log in over it.
    text += "AllowPlainLogin=1\n";
    QSaveFile file(fileName);
    // QSaveFile writes the text to a temporary file and replaces the target only on commit(). A
    // short write or a failed commit leaves any old file in place and returns the error text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(text) != text.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

void DemoServer::run()
{
    // Blocks on the socket that start() bound, until stop() is called.
    m_http->listen_after_bind();
}

void DemoServer::stop()
{
    // Does nothing when start() never created the server.
    if (m_http)
        m_http->stop();
}

void DemoServer::serve(const httplib::Request& req, httplib::Response& res)
{
    // The raw target keeps its percent escapes; the fault matcher and the log use it as it was
    // sent.
    const QByteArray target = QByteArray::fromStdString(req.target);
    DemoRequest request(target);
    request.setIfNoneMatch(QByteArray::fromStdString(req.get_header_value("If-None-Match")));
    // A 304 reply gets its status and extra headers but no body or content type.
    auto send = [&res](const DemoReply& reply) {
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            res.set_header(name.toStdString(), value.toStdString());
        if (reply.status == 304)
            return;
        res.set_content(reply.body.constData(), static_cast<size_t>(reply.body.size()),
                        reply.contentType.toStdString());
    };
    // Admin requests are answered before logging and fault matching, so neither the log nor an
    // injected fault ever touches them.
    if (request.path().startsWith(QLatin1String("/_demo/"))) {
        send(admin(request));
        return;
    }
    m_log.write(target);

    // Both the decoded path and the raw target are passed, because a fault path containing '?' is
    // matched against the raw target.
    const std::optional<DemoFault> fault = m_faults.match(request.path(), QString::fromUtf8(target));
    // The delay comes before any answer, so it also delays the faults below.
    if (fault && fault->delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
    // The connection is shut without an answer. The status only gives the handler something to
    // return, and the library's write of it then fails.
    if (fault && fault->mode == DemoFault::Mode::Close) {
        dropConnection(req);
        res.status = 500;
        return;
    }
    // A status fault replaces the real handler. With body=0 the reply carries only the status,
    // with no body.
    if (fault && fault->status > 0) {
        res.status = fault->status;
        if (fault->body)
            res.set_content("demo site fault: HTTP " + std::to_string(fault->status) + "\n",
                            "text/plain; charset=utf-8");
        return;
    }
    // The reply keeps status 200 and claims JSON, but the body is not valid JSON.
    if (fault && fault->mode == DemoFault::Mode::Garbage) {
        static const char garbage[] = "<html><body>\x01\x02 Service Unavailable }{ \xff\xfe not json";
        res.set_content(garbage, sizeof garbage - 1, "application/json; charset=utf-8");
        return;
    }

    // The real reply is built first; the hold then delays sending it after the work is done.
    const DemoReply reply = route(request);
    if (fault && fault->holdMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(fault->holdMs));
    // For a 10-byte body, 10 bytes are announced, 5 are written, and returning false ends the
    // stream. An empty body announces 1 byte and writes none, and so does a 1-byte body.
    if (fault && fault->mode == DemoFault::Mode::Truncate) {
        // Announce the whole body, send half of it, then close.
        const std::string body = reply.body.toStdString();
        const size_t announced = body.empty() ? 1 : body.size();
        res.status = reply.status;
        res.set_content_provider(announced, reply.contentType.toStdString(),
                                 [body](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset == 0 && body.size() > 1)
                                         sink.write(body.data(), body.size() / 2);
                                     return false;
                                 });
        return;
    }
    // With no fault, or only a delay or hold, the real reply goes out as built.
    send(reply);
}

// The hosts are asked in a fixed order, and the first one that claims the path answers. A path
// claimed by two hosts therefore always goes to the earlier one.
DemoReply DemoServer::route(const DemoRequest& request)
{
    if (auto reply = m_content->handle(request))
        return *reply;
    if (auto reply = m_forum->handle(request))
        return *reply;
    if (auto reply = m_download->handle(request))
        return *reply;
    if (auto reply = m_cardTable->handle(request))
        return *reply;
    if (auto reply = m_zone->handle(request))
        return *reply;
    return DemoReply::notFound();
}

// Checks the token first, then handles reset, listing or setting of faults. Any other "/_demo/"
// path gets a 404, but only after the token check.
DemoReply DemoServer::admin(const DemoRequest& request)
{
    const QString& path = request.path();
    // Compared in full whatever the text: no early exit that times the token out.
    const QByteArray given = request.text(QStringLiteral("admin_token")).toLatin1();
    const QByteArray wanted = m_adminToken.toLatin1();
    // A length mismatch already marks the token wrong. The loop still runs over the whole expected
    // token, so every request does the same work.
    unsigned char difference = given.size() == wanted.size() ? 0 : 1;
    for (qsizetype i = 0; i < wanted.size(); ++i)
        difference |= static_cast<unsigned char>(wanted.at(i) ^ (i < given.size() ? given.at(i) : 0));
    if (difference != 0)
        return DemoReply::json("{\"ok\":false,\"error\":\"admin token missing or wrong\"}", 403);
    // Reset also ends chaos, because FaultInjector::clear() sets its percent to 0.
    if (path == QLatin1String("/_demo/reset")) {
        m_faults.clear();
        return DemoReply::json("{\"ok\":true,\"faults\":[]}");
    }
    if (path == QLatin1String("/_demo/faults"))
        return DemoReply::json("{\"ok\":true,\"faults\":" + faultsJson(m_faults.all()) + '}');
    if (path != QLatin1String("/_demo/fault"))
        return DemoReply::notFound();

    auto refuse = [](const QString& why) {
        return DemoReply::json("{\"ok\":false,\"error\":" + JsonText::quote(why) + '}', 400);
    };
    DemoFault fault;
    fault.path = request.text(QStringLiteral("path"));
    if (fault.path.isEmpty())
        return refuse(QStringLiteral("path is missing"));
    // The separate query items are appended after "spec", and settings apply in order, so they
    // win. For example, spec=status=500 with status=404 gives "status=500,status=404", and the
    // result is 404.
    QString settings = request.text(QStringLiteral("spec"));
    for (const char* key : {"delay", "hold", "status", "body", "mode"}) {
        const QString value = request.text(QLatin1String(key));
        if (!value.isEmpty())
            settings += QLatin1Char(',') + QLatin1String(key) + QLatin1Char('=') + value;
    }
    QString error;
    // A rejected setting leaves the fault table unchanged; only the fresh local fault was touched.
    if (!FaultInjector::parseSettings(settings, &fault, &error))
        return refuse(error);
    // A fault for a path already listed replaces it, and a fault that does nothing removes it.
    m_faults.set(fault);
    return DemoReply::json("{\"ok\":true,\"faults\":" + faultsJson(m_faults.all()) + '}');
}
