/*
 * Builds and runs the login prompt: a fixed-size, frameless, translucent dialog with one centred
 * line of text, two skin buttons and a close mark. Each control ends the dialog with its own
 * result code. ShowModalOver places the dialog over the given panel, or over the primary screen's
 * work area, sets its owner and blocks in exec until an answer comes. The background picture is
 * only loaded on the first paint.
 */
#include "uLoginTips.h"

#include "BitmapStateButton.h"
#include "PictureFile.h"
#include "SkinWidgets.h"
#include "TextLabel.h"
#include "WindowDragger.h"
#include "WindowFuncs.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {

constexpr QSize WindowSize(344, 172);
constexpr QRect Label1Rect(13, 75, 321, 21);
constexpr QRect OkRect(59, 118, 103, 33);
constexpr QRect CancelRect(189, 118, 103, 33);
constexpr QRect CloseRect(311, 5, 27, 24);
constexpr QRgb LabelColour = 0xFF414141;

} // namespace

Tfrm_LoginTips::Tfrm_LoginTips(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("frm_LoginTips"));
    setWindowTitle(QStringLiteral("登录提示"));
    // A drag on the background moves the window.
    new TWindowDragger(this);
    setAttribute(Qt::WA_TranslucentBackground);
    // The controls sit at fixed rectangles from the constants above, so the window never lays out
    // or resizes around them.
    setFixedSize(WindowSize);

    Label1 = new QLabel(QStringLiteral("亲，在你想收藏卡组时，请先登录！"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Label1Rect);
    Label1->setFont(TTextLabel::YaHei(14));
    Label1->setAlignment(Qt::AlignCenter);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(LabelColour));
    Label1->setPalette(palette);
    // A press on the text lands on the dialog itself, as one on the bare background does.
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The last argument is the code the button ends the dialog with.
    btn_Ok = SkinWidgets::PromptButton(this, QStringLiteral("btn_Ok"), OkRect, QStringLiteral("登录"), ResultLogin);
    btn_Cancel =
        SkinWidgets::PromptButton(this, QStringLiteral("btn_Cancel"), CancelRect, QStringLiteral("忽略"), ResultIgnore);

    // The close mark gives the same answer as "忽略".
    BitmapStateButton1 = SkinWidgets::PromptCloseMark(this, CloseRect, ResultIgnore);
}

Tfrm_LoginTips::~Tfrm_LoginTips() = default;

int Tfrm_LoginTips::ShowModalOver(QWidget* panel)
{
    // The rectangle stays invalid when there is no visible panel and no primary screen; the window
    // then keeps whatever position Qt gives it.
    QRect area;
    if (panel && panel->isVisible())
        area = panel->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // A panel frame centred at (700, 400) puts the 344×172 window's top left at (528, 314).
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
    TWindowFuncs::SetOwner(this, panel);
    setResult(0);
    // exec returns the code passed to done, so the caller compares it with ResultLogin and
    // ResultIgnore.
    return exec();
}

void Tfrm_LoginTips::paintEvent(QPaintEvent*)
{
    // The artwork is decoded when the window is first painted: most runs never show it.
    if (FBackground.isNull())
        FBackground = TPictureFile::Pixmap(QStringLiteral(":/skin/tips/login_bg.png"));
    QPainter painter(this);
    if (!FBackground.isNull())
        painter.drawPixmap(0, 0, FBackground);
    else
        painter.fillRect(rect(), QColor::fromRgba(0xFFF6DCB5));
}

void Tfrm_LoginTips::keyPressEvent(QKeyEvent* event)
{
    // Enter answers "忽略": the prompt never opens the login window by a stray key.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Going through the button's Click sends the key along the same path as a mouse click on
        // it.
        btn_Cancel->Click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own Esc handling would reject with 0; this makes Esc give the same answer as
        // "忽略".
        done(ResultIgnore);
        return;
    }
    QDialog::keyPressEvent(event);
}
