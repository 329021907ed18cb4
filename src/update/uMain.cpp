/*
 * Runs the threaded form of the updater window: the constructor parses the arguments and starts an
 * Updater::THttpThread worker that checks, downloads and saves the archive to ArchiveFile.
 * Statuses come back through a blocking queued connection, so the worker waits until DoHttpMessage
 * returns, which is how an answer left by SetConfirmed reaches it in order. On InstallNow the
 * window itself tells the main program to close, waits, reads the saved archive back, compares its
 * SHA-256 with the worker's digest, unpacks it with TUpdateExtractor and starts the program again.
 * Shutdown must end the worker before the window is destroyed.
 */
#include "uMain.h"

#include "CrossProcessMessage.h"
#include "HsFuncs.h"
#include "DeploySettings.h"
#include "HttpThread.h"
#include "ProgressPicture.h"
#include "UpdateExtractor.h"
#include "UpdateSignature.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace {

const QColor clBlack(0, 0, 0);
const QColor clRed(255, 0, 0);

// Whether a process is still running; a zombie (ended, not yet reaped by its parent) has ended.
bool processAlive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The command name in parentheses may itself contain ')', so the last one ends it; the state
    // letter is two characters later, past the space. For "42 (a) b) S 1" the last ')' is at index
    // 8 and the state at 10 is S.
    const qsizetype close = text.lastIndexOf(')');
    // A file that cannot be opened (no such process) or a line too short to hold a state counts as
    // ended.
    if (close < 0 || close + 2 >= text.size())
        return false;
    const char state = text.at(close + 2);
    // Z is a zombie, X and x a dead task; any other state letter counts as alive.
    return state != 'Z' && state != 'X' && state != 'x';
}

QFont senseFont(int pixels)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixels);
    return font;
}

QLabel* makeLabel(QWidget* parent, const QRect& geometry, const QString& text, int fontPixels)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    label->setFont(senseFont(fontPixels));
    return label;
}

} // namespace

// A temporary path of /tmp/ gives /tmp/mirvahs.zip; the loop strips every trailing slash, so /
// alone gives /mirvahs.zip.
QString Tfrm_Main::ArchiveFile()
{
    QString dir = QDir::tempPath();
    while (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir + QStringLiteral("/mirvahs.zip");
}

Tfrm_Main::Tfrm_Main(const QStringList& arguments, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frm_Main"));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(senseFont(11));
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, ClientWidth, ClientHeight), 3, 3);
    setMask(QRegion(rounded.toFillPolygon().toPolygon()));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    qDebug().noquote() << ArchiveFile();
    FBackground.load(QStringLiteral(":/skin/update/bg.png"));

    lbl_CheckMsg = makeLabel(this, QRect(8, 68, 305, 19), QStringLiteral("正在检查更新"), 12);
    lbl_CheckMsg->setObjectName(QStringLiteral("lbl_CheckMsg"));
    lbl_Progress = makeLabel(this, QRect(137, 126, 56, 16), QStringLiteral("0%"), 12);
    lbl_Progress->setObjectName(QStringLiteral("lbl_Progress"));
    img_Progress = new TProgressPicture(QStringLiteral(":/skin/update/progress.gif"), this);
    img_Progress->setObjectName(QStringLiteral("img_Progress"));
    img_Progress->setGeometry(45, 104, 234, 18);
    lbl_closetips = makeLabel(this, QRect(85, 85, 155, 18), QString(), 11);
    lbl_closetips->setObjectName(QStringLiteral("lbl_closetips"));
    lbl_closetips->hide();
    showCheckMsg(lbl_CheckMsg->text(), false);
    lbl_Progress->setStyleSheet(QStringLiteral("color: #000000;"));
    lbl_closetips->setStyleSheet(QStringLiteral("color: #000000;"));

    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &Tfrm_Main::Timer2Timer);

    FExtractor = new TUpdateExtractor(this);
    connect(FExtractor, &TUpdateExtractor::FileStarted, this, &Tfrm_Main::VCLUnZip1StartUnZip);

    img_Progress->Start();

    // On a parse failure the window stays hidden, FStarted stays false and no worker exists; the
    // labels and timer are already built, so the destructor still works.
    const std::optional<TUpdateArgs> args = TUpdateArgs::Parse(arguments);
    if (!args)
        return;
    FArgs = *args;
    if (FArgs.showWindow)
        show();
    // Kept apart as the program VCLUnZip1UnZipComplete starts.
    FRestartProgram = FArgs.restartProgram;

    FHttp = new Updater::THttpThread(FArgs, TDeploySettings::Current().updatePublicKey, ArchiveFile(), this);
    // Blocking: the worker stops until the slot has returned, including any modal box it runs.
    connect(FHttp, &Updater::THttpThread::Message, this, &Tfrm_Main::DoHttpMessage,
            Qt::BlockingQueuedConnection);
    // Progress is only queued; the worker does not wait for the label.
    connect(FHttp, &Updater::THttpThread::Progress, this, &Tfrm_Main::DoHttpProgress, Qt::QueuedConnection);
    FHttp->start();
    FStarted = true;
}

Tfrm_Main::~Tfrm_Main()
{
    // Shutdown sets FHttp to null, so after an earlier call this one returns at once.
    Shutdown();
    img_Progress->Stop();
}

bool Tfrm_Main::Shutdown()
{
    // No worker, from a failed parse or an earlier Shutdown: nothing to end.
    if (!FHttp)
        return true;
    // The worker may be waiting for a status to be handled: with its connections cut and its
    // pending calls dropped it is released, and it ends at its next step.
    FHttp->requestInterruption();
    disconnect(FHttp, nullptr, this, nullptr);
    QElapsedTimer clock;
    clock.start();
    bool ended = false;
    // Up to about 5000 ms in steps of 50 ms; posted calls are dropped on each round and once more
    // after, so one posted during the last wait is not left behind.
    while (!(ended = FHttp->wait(50)) && clock.elapsed() < 5000)
        QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    if (ended) {
        delete FHttp;
    } else {
        qWarning("update: the worker did not end");
        FHttp->setParent(nullptr); // never destroy a running thread
    }
    FHttp = nullptr;
    return ended;
}

void Tfrm_Main::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!FBackground.isNull()) {
        p.drawPixmap(rect(), FBackground);
        return;
    }
    // Drawn panel: a light body under a blue title band.
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 0, 0, height());
    body.setColorAt(0, QColor(0xfb, 0xfd, 0xff));
    body.setColorAt(1, QColor(0xe3, 0xec, 0xf6));
    p.fillRect(rect(), body);
    QLinearGradient band(0, 0, 0, 44);
    band.setColorAt(0, QColor(0x3f, 0x86, 0xd6));
    band.setColorAt(1, QColor(0x24, 0x5f, 0xad));
    p.fillRect(QRect(0, 0, width(), 44), band);
    p.setPen(Qt::white);
    QFont title = font();
    title.setPixelSize(15);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(14, 0, width() - 28, 44), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("岚鹿卡匣 · 在线更新"));
    p.setPen(QPen(QColor(0x8a, 0xa4, 0xc0), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void Tfrm_Main::mousePressEvent(QMouseEvent* event)
{
    // The picture under the labels moves the window.
    if (event->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void Tfrm_Main::showCheckMsg(const QString& text, bool error)
{
    // Red for an error, black otherwise; each text is also logged at info level.
    lbl_CheckMsg->setStyleSheet(error ? QStringLiteral("color: #ff0000;") : QStringLiteral("color: #000000;"));
    lbl_CheckMsg->setText(text);
    qInfo().noquote() << QStringLiteral("check message: %1").arg(text);
}

void Tfrm_Main::DoHttpMessage(const QString& text, int kind)
{
    qInfo().noquote() << QStringLiteral("status %1: %2").arg(kind).arg(text);
    switch (kind) {
    case Updater::THttpThread::UpToDate:
        showCheckMsg(text, false);
        qDebug().noquote() << QStringLiteral("无更新可用！ ");
        // Mode 2 quits at once when there is nothing new; other modes count down for three
        // seconds.
        if (FArgs.mode == 2)
            terminate();
        else
            StartCloseCountdown();
        break;
    case Updater::THttpThread::ProgressText:
        showCheckMsg(text, false);
        break;
    case Updater::THttpThread::Question: {
        // A modal box with its own event loop; the worker stays blocked meanwhile and reads the
        // value SetConfirmed leaves once this slot returns.
        QMessageBox box(QMessageBox::Information, QStringLiteral("新版本提示"), text,
                        QMessageBox::Ok | QMessageBox::Cancel, this);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        if (box.exec() == QMessageBox::Ok) {
            FHttp->SetConfirmed(true);
            show();
        } else {
            FHttp->SetConfirmed(false);
            terminate();
        }
        break;
    }
    case Updater::THttpThread::Error:
        reportError(text);
        break;
    case Updater::THttpThread::InstallNow:
        installUpdate(text);
        break;
    default:
        break;
    }
}

void Tfrm_Main::reportError(const QString& text)
{
    showCheckMsg(text, true);
    // Mode 2 blocks on a modal box and quits when it closes; other modes show the red label and
    // count down.
    if (FArgs.mode == 2) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("更新错误！"), text, QMessageBox::Ok, this);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.exec();
        terminate();
    } else {
        StartCloseCountdown();
    }
}

void Tfrm_Main::DoHttpProgress(int percent, int)
{
    lbl_Progress->setText(QString::asprintf("%d%%", percent));
}

void Tfrm_Main::pause(int ms)
{
    // A nested event loop, so paints, timers and queued calls keep running during the wait.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool Tfrm_Main::waitForMainProgram(qint64 pid, quint64 window)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // A pid above zero is followed until its process has ended; otherwise only the window
        // going away counts.
        const bool ended = pid > 0 ? !processAlive(pid) : !TCrossProcessMessage::WindowExists(window);
        if (ended)
            return true;
        // Tested after the check, so a program that has ended is seen even on the last round; with
        // 100 ms pauses that is about 200 polls in 20000 ms.
        if (clock.elapsed() >= MainProgramWaitMs)
            return false;
        pause(100);
    }
}

void Tfrm_Main::installUpdate(const QString& text)
{
    if (!isVisible())
        show();
    showCheckMsg(text, false);

    // Tell the main program to close and wait until its process has ended, so that its settings
    // are written before any file is replaced. No such window: nothing runs that could be told.
    const quint64 window = FArgs.mainWindow;
    if (TCrossProcessMessage::WindowExists(window)) {
        // Read before posting, while the window still exists to be asked for its process.
        const qint64 pid = TCrossProcessMessage::WindowPid(window);
        TCrossProcessMessage::Post(window, TCrossProcessMessage::UpdaterQuit);
        TCrossProcessMessage::Post(window, TCrossProcessMessage::UpdaterQuit);
        qDebug().noquote() << QStringLiteral("waiting for window %1, process %2").arg(window).arg(pid);
        // On timeout the saved archive is deleted and no file is replaced.
        if (!waitForMainProgram(pid, window)) {
            QFile::remove(FHttp->SaveFile());
            reportError(QStringLiteral("主程序没有退出，更新未安装！"));
            return;
        }
    }

    const QString archive = FHttp->SaveFile();
    // At most 20 pauses of 300 ms, about six seconds, for the worker's saved file to appear; the
    // code then goes on whether it exists or not.
    for (int round = 0; round < ArchiveWaitRounds && !QFile::exists(archive); ++round)
        pause(ArchiveWaitStepMs);
    QThread::msleep(50);
    showCheckMsg(QStringLiteral("准备更新中..."), false);

    // The file is read back once and must be the bytes whose signature was checked.
    QByteArray bytes;
    {
        QFile file(archive);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    // Deleted before the check, so the temporary file is gone on every path from here.
    QFile::remove(archive);
    // A missing or unreadable file reads as empty and is refused like a changed one.
    if (bytes.isEmpty() || TUpdateSignature::Sha256(bytes) != FHttp->ArchiveDigest()) {
        reportError(QStringLiteral("更新包已被改动，更新未安装！"));
        return;
    }
    // Unpacks into the program's folder; on failure the extractor's own text follows the message.
    if (!FExtractor->Extract(bytes, THsFuncs::GetAppDir())) {
        reportError(QStringLiteral("更新失败，原有程序未改动：") + FExtractor->ErrorText());
        return;
    }
    VCLUnZip1UnZipComplete();
}

void Tfrm_Main::VCLUnZip1StartUnZip(const QString&)
{
    showCheckMsg(QStringLiteral("正在更新中...!"), false);
    // Extraction runs on this thread; letting events through, user input excluded, repaints the
    // label between entries.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tfrm_Main::VCLUnZip1UnZipComplete()
{
    showCheckMsg(QStringLiteral("更新完成!"), false);
    lbl_closetips->setText(QStringLiteral("准备退出..."));
    StartCloseCountdown();
    // The restart program gets no arguments, and a failed start is only logged.
    QFile::remove(FHttp->SaveFile());
    if (!QProcess::startDetached(FRestartProgram, QStringList()))
        qWarning().noquote() << QStringLiteral("could not start %1").arg(FRestartProgram);
}

void Tfrm_Main::StartCloseCountdown()
{
    lbl_closetips->show();
    FCloseCount = 3;
    Timer2->start();
}

void Tfrm_Main::Timer2Timer()
{
    // From 3 the label reads 2, 1, then 0, when the timer stops and the updater quits.
    --FCloseCount;
    lbl_closetips->setText(QString::asprintf("正准备关闭，剩余(%d)秒...", FCloseCount));
    if (FCloseCount <= 0) {
        Timer2->stop();
        terminate();
    }
}

void Tfrm_Main::terminate()
{
    // Ends the event loop; the worker is not touched here.
    QCoreApplication::quit();
}
