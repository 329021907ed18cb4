#pragma once

#include "DemoOptions.h"
#include "FaultInjector.h"
#include "RequestLog.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib
class CardTableHost;
class ContentApi;
class DemoData;
class DownloadHost;
class Forum;
class PictureRenderer;
class UpdateSigner;
class ZoneSite;
class DemoRequest;
struct DemoReply;

// The demo site: one HTTP server on 127.0.0.1 that plays the content host, the forum host, the
// download host and the zone site at once, logs every request, applies injected faults and
// answers the admin endpoints "/_demo/fault", "/_demo/faults" and "/_demo/reset" (neither logged
// nor subject to faults). The admin endpoints answer only requests that carry the token drawn at
// start ("admin_token=" in the query): another program on the machine cannot change the site.
class DemoServer
{
public:
    explicit DemoServer(const DemoOptions& options);
    ~DemoServer();

    // Builds the data and the update archive and binds the port.
    bool start(QString* error);
    // "http://127.0.0.1:PORT", once started.
    QString baseUrl() const;
    // The admin endpoints' token: 32 random hex digits drawn at start.
    QString adminToken() const { return m_adminToken; }
    // deploy.ini pointing every host at this server.
    bool writeDeploy(const QString& fileName, QString* error) const;
    // Serves until stop() is called (from any thread).
    void run();
    void stop();

private:
    void serve(const httplib::Request& req, httplib::Response& res);
    DemoReply route(const DemoRequest& request);
    DemoReply admin(const DemoRequest& request);

    DemoOptions m_options;
    QString m_adminToken;
    int m_port = 0;
    std::unique_ptr<httplib::Server> m_http;
    std::unique_ptr<DemoData> m_data;
    std::unique_ptr<PictureRenderer> m_pictures;
    std::unique_ptr<UpdateSigner> m_signer;
    std::unique_ptr<ContentApi> m_content;
    std::unique_ptr<Forum> m_forum;
    std::unique_ptr<ZoneSite> m_zone;
    std::unique_ptr<DownloadHost> m_download;
    std::unique_ptr<CardTableHost> m_cardTable;
    FaultInjector m_faults;
    RequestLog m_log;
};
