/*
 * Shows the statuses of a TUpdateFlow and ends the updater. Begin parses the arguments, builds the
 * flow as a child of the window, connects its Message, Progress, FileStarted and Installed signals
 * and starts it; the flow does the work and the window only reacts. Each Message is sent by its
 * kind to a label change, a non-modal message box or the three-second close countdown, and each
 * way out of the dialog paths ends in terminate, which quits the event loop. Boxes are opened with
 * open() rather than exec(), so no nested event loop runs while the flow waits for an answer.
 */
#include "UpdateWindow.h"

#include "DeploySettings.h"
#include "LogCategories.h"
#include "ProgressPicture.h"
#include "UpdateFlow.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

const QColor clBlack(0, 0, 0);
const QColor clRed(255, 0, 0);

// Every text uses the family named MS Sans Serif at a pixel size; main maps that family to fonts
// found on the system.
QFont senseFont(int pixels)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixels);
    return font;
}

QLabel* makeLabel(QWidget* parent, const QRect& geometry, const QString& text, int fontPixels)
{
    auto* label = new QLabel(text, parent);
    // Statuses carry the server's words (versions, error texts): never markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    label->setFont(senseFont(fontPixels));
    return label;
}

} // namespace

// Builds a fixed 325 by 165 panel with its labels and timer; nothing is checked or downloaded
// until Begin.
TUpdateWindow::TUpdateWindow(const TAppPaths& paths, const TDeploySettings& deploy, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool), FPaths(paths), FDeploy(deploy)
{
    setObjectName(QStringLiteral("frm_Main"));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(senseFont(11));
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, ClientWidth, ClientHeight), 3, 3);
    // Clips the window to a rectangle with corners of radius 3, so the corners show what lies
    // behind.
    setMask(QRegion(rounded.toFillPolygon().toPolygon()));
    // Centred on the primary screen's free area; with no screen the window keeps its default
    // place.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // A missing picture leaves FBackground null, and paintEvent then draws the panel itself.
    FBackground.load(QStringLiteral(":/skin/update/bg.png"));

    lbl_CheckMsg = makeLabel(this, QRect(8, 68, 305, 19), QStringLiteral("正在检查更新"), 12);
    lbl_CheckMsg->setObjectName(QStringLiteral("lbl_CheckMsg"));
    lbl_Progress = makeLabel(this, QRect(137, 126, 56, 16), QStringLiteral("0%"), 12);
    lbl_Progress->setObjectName(QStringLiteral("lbl_Progress"));
    img_Progress = new TProgressPicture(QStringLiteral(":/skin/update/progress.gif"), this);
    img_Progress->setObjectName(QStringLiteral("img_Progress"));
    img_Progress->setGeometry(45, 104, 234, 18);
    // Hidden until StartCloseCountdown shows it.
    lbl_closetips = makeLabel(this, QRect(85, 85, 155, 18), QString(), 11);
    lbl_closetips->setObjectName(QStringLiteral("lbl_closetips"));
    lbl_closetips->hide();
    // Applies the black style and logs the first text the same way as every later status.
    showCheckMsg(lbl_CheckMsg->text(), false);
    lbl_Progress->setStyleSheet(QStringLiteral("color: #000000;"));
    lbl_closetips->setStyleSheet(QStringLiteral("color: #000000;"));

    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &TUpdateWindow::Timer2Timer);

    img_Progress->Start();
}

TUpdateWindow::~TUpdateWindow()
{
    img_Progress->Stop();
}

bool TUpdateWindow::Begin(const QStringList& arguments)
{
    // Parsing fails on anything but the seven arguments; then no window is shown and no flow
    // exists.
    const std::optional<TUpdateArgs> args = TUpdateArgs::Parse(arguments);
    if (!args)
        return false;
    FArgs = *args;
    if (FArgs.showWindow)
        show();
    // Parented to the window, so the flow is destroyed with it.
    FFlow = new TUpdateFlow(FArgs, FDeploy.updatePublicKey, FPaths.ProgramDir(), this);
    // For a program installed by the system a newer version is only announced.
    FFlow->SetPackageManaged(FPaths.IsInstalled());
    // The seen-version record is update-seen.txt in the folder of the configuration file.
    FFlow->SetSeenVersionFile(QFileInfo(FPaths.ConfigFile()).dir().filePath(QStringLiteral("update-seen.txt")));
    connect(FFlow, &TUpdateFlow::Message, this, &TUpdateWindow::DoHttpMessage);
    connect(FFlow, &TUpdateFlow::Progress, this, &TUpdateWindow::DoHttpProgress);
    connect(FFlow, &TUpdateFlow::FileStarted, this, &TUpdateWindow::VCLUnZip1StartUnZip);
    connect(FFlow, &TUpdateFlow::Installed, this, &TUpdateWindow::VCLUnZip1UnZipComplete);
    // Start only sends the version check; every status arrives later from the event loop, after
    // Begin has returned true.
    FFlow->Start();
    return true;
}

void TUpdateWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The picture, when loaded, is stretched over the whole window and nothing else is drawn.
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
    // Inset by half a pixel so the one-pixel pen covers the outermost pixel row instead of being
    // split across two.
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void TUpdateWindow::mousePressEvent(QMouseEvent* event)
{
    // The picture under the labels moves the window.
    if (event->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TUpdateWindow::showCheckMsg(const QString& text, bool error)
{
    lbl_CheckMsg->setStyleSheet(error ? QStringLiteral("color: #ff0000;") : QStringLiteral("color: #000000;"));
    lbl_CheckMsg->setText(text);
    qCDebug(lcUpdate).noquote() << "check message:" << text;
}

void TUpdateWindow::DoHttpMessage(const QString& text, int kind)
{
    qCDebug(lcUpdate).noquote() << "status" << kind << text;
    // Kinds outside the enum are ignored.
    switch (kind) {
    case TUpdateFlow::UpToDate:
        showCheckMsg(text, false);
        // Mode 2 quits as soon as there is nothing to update; any other mode leaves the text up
        // for the three-second countdown.
        if (FArgs.mode == 2)
            terminate();
        else
            StartCloseCountdown();
        break;
    case TUpdateFlow::ProgressText:
        showCheckMsg(text, false);
        break;
    case TUpdateFlow::Question:
        askQuestion(text);
        break;
    case TUpdateFlow::Error:
        reportError(text);
        break;
    case TUpdateFlow::InstallNow:
        installUpdate(text);
        break;
    case TUpdateFlow::PackageManaged:
        tellPackageManaged(text);
        break;
    default:
        break;
    }
}

void TUpdateWindow::askQuestion(const QString& text)
{
    // Shown even while the window is hidden; the flow waits for the answer.
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("新版本提示"), text,
                                QMessageBox::Ok | QMessageBox::Cancel, this);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Ok shows the window before the flow goes on; any other result answers no and quits.
    connect(box, &QMessageBox::finished, this, [this](int result) {
        if (result == QMessageBox::Ok) {
            show();
            FFlow->Answer(true);
        } else {
            FFlow->Answer(false);
            terminate();
        }
    });
    box->open();
}

void TUpdateWindow::tellPackageManaged(const QString& text)
{
    showCheckMsg(text, false);
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("新版本提示"), text, QMessageBox::Ok, this);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // However the box is closed, the updater quits.
    connect(box, &QMessageBox::finished, this, &TUpdateWindow::terminate);
    box->open();
}

void TUpdateWindow::reportError(const QString& text)
{
    showCheckMsg(text, true);
    // Only mode 2 puts the error in a box; other modes keep it in red on the label and count down.
    if (FArgs.mode != 2) {
        StartCloseCountdown();
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("更新错误！"), text, QMessageBox::Ok, this);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, &TUpdateWindow::terminate);
    box->open();
}

void TUpdateWindow::DoHttpProgress(int percent, int)
{
    // Only the percent is shown; the transfer phase in the second argument is not used.
    lbl_Progress->setText(QString::asprintf("%d%%", percent));
}

void TUpdateWindow::installUpdate(const QString& text)
{
    // The flow goes on to tell the main program to close, wait for it and unpack.
    if (!isVisible())
        show();
    showCheckMsg(text, false);
}

void TUpdateWindow::VCLUnZip1StartUnZip(const QString&)
{
    showCheckMsg(QStringLiteral("正在更新中...!"), false);
}

void TUpdateWindow::VCLUnZip1UnZipComplete()
{
    showCheckMsg(QStringLiteral("更新完成!"), false);
    lbl_closetips->setText(QStringLiteral("准备退出..."));
    // The updater quits three seconds later, when Timer2Timer reaches zero.
    StartCloseCountdown();
}

void TUpdateWindow::StartCloseCountdown()
{
    lbl_closetips->show();
    // Three ticks of one second: the label shows 2, 1 and 0, and the zero tick quits.
    FCloseCount = 3;
    Timer2->start();
}

void TUpdateWindow::Timer2Timer()
{
    --FCloseCount;
    lbl_closetips->setText(QString::asprintf("正准备关闭，剩余(%d)秒...", FCloseCount));
    // A count at or below zero stops the timer, not only one exactly at zero.
    if (FCloseCount <= 0) {
        Timer2->stop();
        terminate();
    }
}

void TUpdateWindow::terminate()
{
    // Ends the event loop, so app.exec in main returns.
    QCoreApplication::quit();
}
