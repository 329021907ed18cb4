/*
 * Drives one update as a chain of steps on the event loop. It fetches the version answer,
 * optionally asks the user, downloads the archive and checks its signature. It then asks the main
 * program to quit, waits for its process to end, unpacks through TUpdateExtractor one entry per
 * pass and restarts the program. Each step is a slot or a QTimer single shot queued by the one
 * before, and FState records the stage and guards Start and Answer. Most paths end in finish,
 * directly or through fail, which emits Finished.
 */
#include "UpdateFlow.h"

#include "AtomicFile.h"
#include "CrossProcessMessage.h"
#include "HttpDownload.h"
#include "LogCategories.h"
#include "UpdateExtractor.h"
#include "UpdateSignature.h"
#include "UpdateVersionAnswer.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <utility>

namespace {

QString failure(const QString& message)
{
    return QStringLiteral("连接服务器异常，消息=") + message + QStringLiteral("!");
}

// Whether a process is still running; a zombie (ended, not yet reaped by its parent) has ended.
bool processAlive(qint64 pid)
{
    // Reads Linux procfs; a process whose entry cannot be opened is treated as ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The state letter follows the last ')' and a space, because the command name in parentheses
    // may itself hold ')' or spaces; "123 (a) b) S 1" gives 'S'.
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0 || close + 2 >= text.size())
        return false;
    const char state = text.at(close + 2);
    return state != 'Z' && state != 'X' && state != 'x';
}

} // namespace

TUpdateFlow::TUpdateFlow(const TUpdateArgs& args, const QByteArray& publicKey, const QString& installDir,
                         QObject* parent)
    : QObject(parent), FArgs(args), FPublicKey(publicKey), FInstallDir(installDir),
      FExtractor(new TUpdateExtractor(this))
{
    connect(FExtractor, &TUpdateExtractor::FileStarted, this, &TUpdateFlow::FileStarted);
}

TUpdateFlow::~TUpdateFlow() = default;

QString TUpdateFlow::SignatureErrorText(int result)
{
    // Mismatch leaves the switch and gets the generic text, as any other value would.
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

QString TUpdateFlow::seenVersion() const
{
    if (FSeenVersionFile.isEmpty())
        return QString();
    QFile file(FSeenVersionFile);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Reads at most 64 bytes; a missing or unreadable file counts as nothing seen.
    return QString::fromUtf8(file.read(64)).trimmed();
}

void TUpdateFlow::keepSeenVersion()
{
    const QString offered = QString::fromUtf8(FVersionText);
    // Only raises the stored version: an offered version not newer than the seen one leaves the
    // file alone.
    if (FSeenVersionFile.isEmpty() || TUpdateArgs::CompareVersions(offered, seenVersion()) <= 0)
        return;
    TAtomicFile::WritePrivate(FSeenVersionFile, FVersionText + '\n');
}

void TUpdateFlow::later(int ms, void (TUpdateFlow::*step)())
{
    // The single shot is bound to this object, so the step is dropped if the flow is destroyed
    // first.
    QTimer::singleShot(ms, this, step);
}

THttpDownload* TUpdateFlow::request(const QString& url, qint64 maxBytes)
{
    auto* http = new THttpDownload(url, this);
    http->SetMaxBytes(maxBytes);
    FHttp = http;
    return http;
}

void TUpdateFlow::Start()
{
    // Only an idle flow starts, so a finished flow cannot be restarted.
    if (FState != State::Idle)
        return;
    FState = State::Checking;
    THttpDownload* http = request(FArgs.checkUrl, MaxAnswerSize);
    connect(http, &THttpDownload::finished, this, &TUpdateFlow::onVersionAnswer);
    http->Start();
}

void TUpdateFlow::onVersionAnswer()
{
    // Once finish has cleared FHttp, a late finished signal is ignored.
    if (!FHttp)
        return;
    if (!FHttp->Ok()) {
        fail(failure(FHttp->ErrorText()));
        return;
    }
    const TUpdateVersionAnswer answer = TUpdateVersionAnswer::Parse(FHttp->Body());
    switch (answer.status) {
    case TUpdateVersionAnswer::Status::Empty:
        fail(QStringLiteral("连接服务器失败！"));
        return;
    case TUpdateVersionAnswer::Status::NotObject:
        fail(failure(QStringLiteral("版本信息格式错误")));
        return;
    case TUpdateVersionAnswer::Status::MissingVer:
        fail(failure(QStringLiteral("版本信息缺少ver")));
        return;
    case TUpdateVersionAnswer::Status::Ok:
        break;
    }
    const QString offered = QString::fromUtf8(answer.versionText);
    if (!TUpdateArgs::IsNewer(offered, FArgs.curVersionText)) {
        Q_EMIT Message(QStringLiteral("当前已是最新版本！"), UpToDate);
        finish();
        return;
    }
    const QString seen = seenVersion();
    // An offered version older than one already downloaded and verified is refused, so the server
    // cannot step the installation backwards.
    if (!seen.isEmpty() && TUpdateArgs::CompareVersions(offered, seen) < 0) {
        qCWarning(lcUpdate).noquote() << QStringLiteral("version %1 offered after %2 was seen").arg(offered, seen);
        fail(QStringLiteral("服务器提供的版本 %1 比已发布过的版本 %2 旧，已停止更新！").arg(offered, seen));
        return;
    }
    if (FPackageManaged) {
        Q_EMIT Message(
            QStringLiteral("发现新版本 %1，请用系统的软件包管理器更新。").arg(QString::fromUtf8(answer.versionText)),
            PackageManaged);
        finish();
        return;
    }
    // Without a key or a signature nothing could ever be installed: say so before downloading.
    const auto precheck = TUpdateSignature::Verify(QByteArray(), answer.versionText, answer.signature, FPublicKey);
    if (precheck == TUpdateSignature::Result::NoKey || precheck == TUpdateSignature::Result::NoSignature ||
        precheck == TUpdateSignature::Result::Malformed) {
        fail(SignatureErrorText(int(precheck)));
        return;
    }
    FVersionText = answer.versionText;
    FSignature = answer.signature;
    // Mode 1 waits in Asking for Answer; any other mode downloads at once.
    if (FArgs.mode == 1) {
        FState = State::Asking;
        Q_EMIT Message(QStringLiteral("服务器上已有新版本，是否更新"), Question);
        return;
    }
    startDownload();
}

void TUpdateFlow::Answer(bool confirmed)
{
    if (FState != State::Asking)
        return;
    if (confirmed) {
        startDownload();
        return;
    }
    fail(QStringLiteral("取消下载"));
}

void TUpdateFlow::startDownload()
{
    FState = State::Downloading;
    Q_EMIT Message(QStringLiteral("正在下载中..."), ProgressText);
    // -1 marks that no progress has arrived yet, so the first progress call emits Progress(0, 0).
    FTotalSize = -1;
    FLastPercent = -1;
    THttpDownload* http = request(FArgs.zipUrl, MaxArchiveSize);
    // A large archive on a slow line may take long, but not for ever.
    http->SetTotalTimeoutMs(FDownloadDeadlineMs);
    // Sizes and the figure are counted on the bytes the server sends.
    http->SetRawHeader("Accept-Encoding", "identity");
    connect(http, &THttpDownload::progress, this, &TUpdateFlow::onArchiveProgress);
    connect(http, &THttpDownload::finished, this, &TUpdateFlow::onArchive);
    http->Start();
}

void TUpdateFlow::onArchiveProgress(qint64 received, qint64 announced)
{
    const bool begins = FTotalSize < 0;
    // A missing or negative announced size becomes 0, meaning unknown.
    FTotalSize = qMax<qint64>(0, announced);
    if (begins)
        Q_EMIT Progress(0, 0);
    if (received <= 0)
        return;
    // Without an announced size the figure stays 0 until the end; the animation shows that the
    // transfer goes on.
    const int percent = FTotalSize > 0 ? int(qMin<qint64>(received, FTotalSize) * 100 / FTotalSize) : 0;
    if (percent != FLastPercent) {
        FLastPercent = percent;
        Q_EMIT Progress(percent, 1);
    }
}

void TUpdateFlow::onArchive()
{
    if (!FHttp)
        return;
    if (!FHttp->Ok()) {
        fail(failure(FHttp->ErrorText()));
        return;
    }
    const QByteArray bytes = FHttp->Body();
    // With a known size the body must match it exactly; without one, only the MaxArchiveSize limit
    // set on the request applies.
    if (FTotalSize > 0 && bytes.size() != FTotalSize) {
        fail(failure(bytes.size() < FTotalSize ? QStringLiteral("下载不完整")
                                               : QStringLiteral("下载的数据超过了声明的大小")));
        return;
    }
    Q_EMIT Progress(100, 2);
    // Only an archive signed for exactly this version goes any further.
    const auto verified = TUpdateSignature::Verify(bytes, FVersionText, FSignature, FPublicKey);
    if (verified != TUpdateSignature::Result::Ok) {
        fail(SignatureErrorText(int(verified)));
        return;
    }
    FArchive = bytes;
    // The version is recorded only after verification succeeded.
    keepSeenVersion();
    Q_EMIT Message(QStringLiteral("下载完成"), ProgressText);
    // Installing starts on a later event-loop pass, after this slot returns.
    later(1, &TUpdateFlow::beginInstall);
}

void TUpdateFlow::beginInstall()
{
    FState = State::Installing;
    Q_EMIT Message(QStringLiteral("开始安装"), InstallNow);
    // Tell the main program to close and wait until its process has ended, so that its settings
    // are written before any file is replaced. No such window: nothing runs that could be told.
    const quint64 window = FArgs.mainWindow;
    if (!TCrossProcessMessage::WindowExists(window)) {
        later(50, &TUpdateFlow::prepareExtraction);
        return;
    }
    // With a positive pid the wait watches the process; otherwise it watches the window.
    FMainPid = TCrossProcessMessage::WindowPid(window);
    TCrossProcessMessage::Post(window, TCrossProcessMessage::UpdaterQuit);
    TCrossProcessMessage::Post(window, TCrossProcessMessage::UpdaterQuit);
    qCDebug(lcUpdate) << "waiting for window" << window << "process" << FMainPid;
    FMainClock.start();
    waitForMainProgram();
}

void TUpdateFlow::waitForMainProgram()
{
    const bool ended = FMainPid > 0 ? !processAlive(FMainPid) : !TCrossProcessMessage::WindowExists(FArgs.mainWindow);
    if (ended) {
        later(50, &TUpdateFlow::prepareExtraction);
    } else if (FMainClock.elapsed() >= MainProgramWaitMs) {
        FArchive.clear();
        fail(QStringLiteral("主程序没有退出，更新未安装！"));
    } else {
        later(MainProgramPollMs, &TUpdateFlow::waitForMainProgram);
    }
}

void TUpdateFlow::prepareExtraction()
{
    FState = State::Extracting;
    Q_EMIT Message(QStringLiteral("准备更新中..."), ProgressText);
    // Unpacked from the very bytes whose signature was checked.
    const QByteArray bytes = std::exchange(FArchive, QByteArray());
    if (!FExtractor->Begin(bytes, FInstallDir)) {
        fail(QStringLiteral("更新失败，原有程序未改动：") + FExtractor->ErrorText());
        return;
    }
    later(0, &TUpdateFlow::extractStep);
}

void TUpdateFlow::extractStep()
{
    // One entry per pass of the event loop: the window paints between entries.
    switch (FExtractor->Next()) {
    case TUpdateExtractor::Step::More:
        later(0, &TUpdateFlow::extractStep);
        return;
    case TUpdateExtractor::Step::Failed:
        fail(QStringLiteral("更新失败，原有程序未改动：") + FExtractor->ErrorText());
        return;
    case TUpdateExtractor::Step::Done:
        complete();
        return;
    }
}

void TUpdateFlow::complete()
{
    Q_EMIT Installed();
    // A failure to launch the program is only logged, and the flow still finishes.
    if (!QProcess::startDetached(FArgs.restartProgram, QStringList()))
        qCWarning(lcUpdate).noquote() << QStringLiteral("could not start %1").arg(FArgs.restartProgram);
    finish();
}

void TUpdateFlow::fail(const QString& text)
{
    Q_EMIT Message(text, Error);
    finish();
}

void TUpdateFlow::finish()
{
    FState = State::Finished;
    // Clearing FHttp makes onVersionAnswer and onArchive ignore any later finished signal.
    FHttp = nullptr;
    Q_EMIT Finished();
}
