/*
 * Builds the prompt shown before match tracking writes into the game's log.config. It is a
 * fixed-size, frameless, translucent dialog with the explanation, a bold restart line shown only
 * when the game runs, two buttons and a close mark. OpenOver centres the dialog over the opener's
 * window, or on the work area, sets its owner and opens it window-modally without blocking; the
 * answer comes with finished(). Every way of ending it shown here, apart from "打开", gives
 * ResultCancel.
 */
#include "uMatchTips.h"

#include "BitmapStateButton.h"
#include "PictureFile.h"
#include "SkinWidgets.h"
#include "TextLabel.h"
#include "WindowDragger.h"
#include "WindowFuncs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

constexpr QSize WindowSize(364, 236);
constexpr QRect CloseRect(331, 5, 27, 24);
constexpr QRect Label1Rect(20, 46, 324, 88);
constexpr QRect Label2Rect(20, 136, 324, 40);
constexpr QRect OkRect(70, 190, 103, 33);
constexpr QRect CancelRect(191, 190, 103, 33);
constexpr QRgb LabelColour = 0xFF414141;
constexpr QRgb CaptionColour = 0xFF5C1E10;

const char* const WhatIsWritten =
    "对局记牌读取游戏自己写下的对局日志。为此，卡匣会在游戏设置文件夹的 log.config 中写入 "
    "[Power]、[LoadingScreen] 和 [Decks] 三节，让游戏把这几种日志写进文件（不显示在游戏画面上）；"
    "文件里其它的内容保持原样。";
const char* const RestartNeeded = "游戏正在运行：打开后需要重新启动游戏一次，游戏才会写下对局日志。";

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& rect, const QString& text, bool bold, QRgb colour)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(rect);
    label->setFont(TTextLabel::YaHei(12, bold));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    label->setPalette(palette);
    // A press on the text reaches the dialog itself, as on the background.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

TBitmapStateButton* makeButton(QWidget* parent, const char* name, const QRect& rect, const QString& caption, int result)
{
    auto* button = SkinWidgets::PromptButton(parent, QLatin1String(name), rect, caption, result);
    // With no button able to take focus, Enter cannot press one and reaches keyPressEvent instead.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

Tfrm_MatchTips::Tfrm_MatchTips(bool gameRunning, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("frm_MatchTips"));
    setWindowTitle(QStringLiteral("对局记牌"));
    new TWindowDragger(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(WindowSize);

    Label1 = makeLabel(this, "Label1", Label1Rect, QString::fromUtf8(WhatIsWritten), false, LabelColour);
    // When the game is not running, the line is made empty and hidden, leaving a blank band.
    Label2 = makeLabel(this, "Label2", Label2Rect, gameRunning ? QString::fromUtf8(RestartNeeded) : QString(), true,
                       CaptionColour);
    Label2->setVisible(gameRunning);

    btn_Ok = makeButton(this, "btn_Ok", OkRect, QStringLiteral("打开"), ResultAgree);
    btn_Cancel = makeButton(this, "btn_Cancel", CancelRect, QStringLiteral("取消"), ResultCancel);

    BitmapStateButton1 = SkinWidgets::PromptCloseMark(this, CloseRect, ResultCancel);
}

Tfrm_MatchTips::~Tfrm_MatchTips() = default;

void Tfrm_MatchTips::OpenOver(QWidget* opener)
{
    if (opener && opener->isVisible()) {
        // Centres on the opener's top-level window, not on the opener itself. A 1000×700 frame at
        // (0, 0) has its centre at (499, 349), which puts the 364×236 window at (317, 231).
        const QRect area = opener->window()->frameGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    } else {
        TWindowFuncs::CenterOnWorkArea(this);
    }
    TWindowFuncs::SetOwner(this, opener);
    setResult(0);
    // open() returns at once, so OpenOver gives no answer; callers wait for finished().
    open();
}

void Tfrm_MatchTips::paintEvent(QPaintEvent*)
{
    if (FBackground.isNull())
        FBackground = TPictureFile::Pixmap(QStringLiteral(":/skin/tips/match_bg.png"));
    QPainter painter(this);
    if (!FBackground.isNull())
        painter.drawPixmap(0, 0, FBackground);
    else
        painter.fillRect(rect(), QColor::fromRgba(0xFFF6DCB5));
}

void Tfrm_MatchTips::reject()
{
    // Esc, and closing it from the desktop: declined.
    done(ResultCancel);
}

void Tfrm_MatchTips::keyPressEvent(QKeyEvent* event)
{
    // Enter declines too: turning the logs on is never the answer of a stray key.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        done(ResultCancel);
        return;
    }
    QDialog::keyPressEvent(event);
}
