#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A running demo site (build/bin/mirvahs-demo-site) for one test: started on a free loopback
// port with a request log and a deploy.ini of its own, stopped by the destructor.
//
//   DemoSite site;                                  // or DemoSite site({"--fault", "/hs/api/:delay=200"});
//   QVERIFY2(site.isRunning(), qPrintable(site.errorText()));
//   TDeploySettings::LoadFile(site.writeDeploy(appDir));   // point the program at it
//   site.setFault("/hs/api/group/data", "status=500");     // faults can change while it runs
//   QCOMPARE(site.logLines().last(), "/hs/api/group/data?...");
//
// Fault settings (same text as --fault): comma-separated "delay=MS", "status=CODE", "body=0",
// and one of "garbage" (a body that is no JSON), "truncate" (half the body under the full
// Content-Length, then the connection closes), "close" (the connection closes unanswered).
// A path is a prefix of the request path; "*" matches every path; a prefix holding "?" is matched
// against path and query. The longest matching prefix wins.
//
// Demo accounts: "demo"/"demo123" (uid 1024), "玩家小明"/"xiaoming" (uid 123456789),
// "tester"/"test" (uid 7). The helpers block the calling thread and run no event loop.
class DemoSite
{
public:
    // 'extraArgs' go to the program as they are (e.g. "--release", dir, "--release-version",
    // "1.14", or "--fault", "PATH:SETTINGS"); 'deployPath', when given, receives a copy of the
    // site's deploy.ini once it runs.
    explicit DemoSite(const QStringList& extraArgs = {}, const QString& deployPath = {});
    ~DemoSite();
    DemoSite(const DemoSite&) = delete;
    DemoSite& operator=(const DemoSite&) = delete;

    bool isRunning() const;
    // Why it did not start, with what the program wrote to stderr.
    QString errorText() const { return m_error; }

    // "http://127.0.0.1:PORT": the base URL of every host of the site.
    QString baseUrl() const { return m_baseUrl; }
    // The token the admin endpoints ("/_demo/...") want, as the site printed it at start.
    QString adminToken() const { return m_adminToken; }
    // The requests received so far, oldest first: path and query as sent, a password as "***" (the admin
    // requests of setFault and reset are not listed).
    QStringList logLines() const;

    // Sets the fault of a path prefix; an empty 'settings' removes it. False when refused.
    bool setFault(const QString& path, const QString& settings);
    // Removes every fault.
    bool reset();

    // Writes deploy.ini pointing every host at the site into 'dir'; returns the file's path, or
    // an empty string on failure.
    QString writeDeploy(const QString& dir) const;
    // One value of the site's deploy.ini ("Serial", "Sign", "LoginSalt", "UpdatePublicKey", ...).
    QString deployValue(const QString& key) const;
    // The content API tail: "&serial=...&sign=...&token=".
    QString credentials() const;

    // A plain GET of baseUrl() + 'pathAndQuery' (sent as it stands): the body as far as it came,
    // the HTTP status in 'status' (0 when no answer came).
    QByteArray get(const QString& pathAndQuery, int* status = nullptr) const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_baseUrl;
    QString m_adminToken;
    QString m_error;
};
