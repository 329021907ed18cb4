/*
 * Starts the demo site program as a child process for one test and talks to it over loopback. The
 * constructor launches it on port 0, with its request log, deploy file and stderr kept in a
 * temporary directory, then reads two stdout lines: the base URL and the admin token. Any failure
 * on the way leaves the reason in m_error and returns early. setFault and reset go through get(),
 * a blocking raw HTTP/1.0 GET that opens a new socket for each request. logLines, deployValue and
 * writeDeploy read the files the site keeps in the temporary directory, and the destructor stops
 * the process.
 */
#include "DemoSite.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpSocket>
#include <QUrl>

#ifndef MIRVAHS_BIN_DIR
#define MIRVAHS_BIN_DIR "."
#endif

namespace {

// Both limits are in milliseconds; the start limit bounds waitForStarted and then one shared
// deadline for both startup lines.
const int kStartTimeoutMs = 20000;
const int kRequestTimeoutMs = 20000;

} // namespace

DemoSite::DemoSite(const QStringList& extraArgs, const QString& deployPath)
{
    // Without the temporary directory there is nowhere for the log and deploy file, so nothing is
    // started and m_baseUrl stays empty, which makes isRunning false.
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary directory");
        return;
    }
    const QString program = QStringLiteral(MIRVAHS_BIN_DIR "/mirvahs-demo-site");
    // Port 0 lets the site pick a free port; it reports the one it got in its first output line,
    // which becomes m_baseUrl.
    QStringList args{QStringLiteral("--port"),   QStringLiteral("0"),
                     QStringLiteral("--log"),    m_dir.filePath(QStringLiteral("requests.log")),
                     QStringLiteral("--deploy"), m_dir.filePath(QStringLiteral("deploy.ini"))};
    args += extraArgs;
    // stderr goes to a file: never read, a pipe could fill up and stall the site.
    m_process.setStandardErrorFile(m_dir.filePath(QStringLiteral("stderr.log")));
    m_process.setProgram(program);
    m_process.setArguments(args);
    m_process.start(QIODevice::ReadOnly);
    if (!m_process.waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(program, m_process.errorString());
        return;
    }
    const QDeadlineTimer deadline(kStartTimeoutMs);
    // Waits for a whole line, not just any bytes, and stops early if the process exits or the
    // deadline passes; qMax keeps each wait at least 1 ms, so an expired deadline never becomes a
    // zero or -1 (unlimited) wait.
    while (!m_process.canReadLine() && m_process.state() == QProcess::Running && !deadline.hasExpired())
        m_process.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    // Anything but the loopback URL, including the empty line left after an exit or a timeout,
    // counts as a failed start; waiting up to a second first lets the program finish writing
    // stderr.
    if (!line.startsWith(QLatin1String("http://127.0.0.1:"))) {
        m_process.waitForFinished(1000);
        QFile errors(m_dir.filePath(QStringLiteral("stderr.log")));
        errors.open(QIODevice::ReadOnly);
        m_error =
            QStringLiteral("the demo site did not start: %1 %2").arg(line, QString::fromLocal8Bit(errors.readAll()));
        // A site that is still running but printed the wrong line is killed, so it does not
        // outlive this object.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        return;
    }
    m_baseUrl = line;
    // The admin endpoints' token, on the next line.
    while (!m_process.canReadLine() && m_process.state() == QProcess::Running && !deadline.hasExpired())
        m_process.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    const QString tokenLine = QString::fromUtf8(m_process.readLine()).trimmed();
    // "admin token: " is 13 characters, so mid(13) keeps only the token. If the token is missing,
    // m_baseUrl is already set, so isRunning can be true while errorText is not empty.
    if (tokenLine.startsWith(QLatin1String("admin token: ")))
        m_adminToken = tokenLine.mid(13);
    else
        m_error = QStringLiteral("the demo site printed no admin token: %1").arg(tokenLine);
    // The file is removed first because QFile::copy does not overwrite an existing target.
    if (!deployPath.isEmpty()) {
        QFile::remove(deployPath);
        if (!QFile::copy(m_dir.filePath(QStringLiteral("deploy.ini")), deployPath))
            m_error = QStringLiteral("cannot write %1").arg(deployPath);
    }
}

DemoSite::~DemoSite()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // SIGTERM first lets the site end on its own; kill only follows after 5 s without an exit.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool DemoSite::isRunning() const
{
    // Needs both a URL read at start and a live process, so a site that died later reports false.
    return !m_baseUrl.isEmpty() && m_process.state() == QProcess::Running;
}

QStringList DemoSite::logLines() const
{
    QFile file(m_dir.filePath(QStringLiteral("requests.log")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Dropping empty parts also drops the one after the final newline; a log that does not exist
    // yet gives an empty list.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool DemoSite::setFault(const QString& path, const QString& settings)
{
    // get leaves status at 0 when no answer came, so a lost connection also reads as refused. Path
    // and settings are percent-encoded so that commas, colons or "?" stay inside one query value.
    int status = 0;
    get(QStringLiteral("/_demo/fault?admin_token=") + m_adminToken + QStringLiteral("&path=") +
            QString::fromLatin1(QUrl::toPercentEncoding(path)) + QStringLiteral("&spec=") +
            QString::fromLatin1(QUrl::toPercentEncoding(settings)),
        &status);
    return status == 200;
}

bool DemoSite::reset()
{
    int status = 0;
    get(QStringLiteral("/_demo/reset?admin_token=") + m_adminToken, &status);
    return status == 200;
}

QString DemoSite::writeDeploy(const QString& dir) const
{
    const QString target = dir + QStringLiteral("/deploy.ini");
    QFile::remove(target);
    return QFile::copy(m_dir.filePath(QStringLiteral("deploy.ini")), target) ? target : QString();
}

QString DemoSite::deployValue(const QString& key) const
{
    QFile file(m_dir.filePath(QStringLiteral("deploy.ini")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Matching "key=" at the line start keeps "Sign" from matching another key that merely begins
    // with it. The first match wins, and trimming also drops a "\r" left by CRLF lines.
    const QString prefix = key + QLatin1Char('=');
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    return {};
}

QString DemoSite::credentials() const
{
    // Values go in as read, and an absent key leaves its field empty; the caller appends its token
    // after "&token=".
    return QStringLiteral("&serial=") + deployValue(QStringLiteral("Serial")) + QStringLiteral("&sign=") +
           deployValue(QStringLiteral("Sign")) + QStringLiteral("&token=");
}

QByteArray DemoSite::get(const QString& pathAndQuery, int* status) const
{
    // Reset first so every early return reports 0, meaning no answer.
    if (status)
        *status = 0;
    const QUrl base(m_baseUrl);
    if (m_baseUrl.isEmpty())
        return {};
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(base.port()));
    if (!socket.waitForConnected(kRequestTimeoutMs))
        return {};
    // Connection: close makes the site close the socket after answering, and that ends the read
    // loop below. The path is sent as given, so any escaping is the caller's.
    socket.write("GET " + pathAndQuery.toUtf8() + " HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    const QDeadlineTimer deadline(kRequestTimeoutMs);
    // The loop runs until the peer closes (waitForReadyRead fails) or the deadline passes; after a
    // timeout the body holds whatever arrived.
    while (!deadline.hasExpired()) {
        if (socket.bytesAvailable() == 0 &&
            !socket.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        answer += socket.readAll();
    }
    answer += socket.readAll();
    const qsizetype headerEnd = answer.indexOf("\r\n\r\n");
    // Without the blank line that ends the headers, no usable answer came and status stays 0.
    if (headerEnd < 0)
        return {};
    // Example: "HTTP/1.0 500 Internal Server Error" splits on spaces, giving "500" at index 1; a
    // field that is not a number gives 0.
    const QList<QByteArray> statusLine = answer.left(answer.indexOf("\r\n")).split(' ');
    if (status && statusLine.size() >= 2)
        *status = statusLine.at(1).toInt();
    return answer.mid(headerEnd + 4);
}
