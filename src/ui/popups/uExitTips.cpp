/*
 * The close prompt dialog. Build makes its controls once, and setVisible, GetCloseAction and the
 * part accessors all call it, so any of them may come first. GetCloseAction runs the dialog
 * modally only while the remember flag is off, with the controls preset from the config. It then
 * passes whether it asked, the exec result and the mini-tray flag to TCloseDecision::Action, which
 * gives the action. The config is changed only by the OK handler. Escape, a desktop close and the
 * Cancel and close buttons all end the run with PromptCancel.
 */
#include "uExitTips.h"

#include "BitmapStateButton.h"
#include "CloseDecision.h"
#include "HsConfig.h"
#include "OptionWidgets.h"
#include "PictureFile.h"
#include "SkinWidgets.h"
#include "TextLabel.h"
#include "WindowDragger.h"
#include "WindowFuncs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

namespace {

// Designed 269 x 227; the lower part is cut off at creation.
constexpr QSize WindowSize(269, 181);
// Window coordinates inside the 269 x 181 window. The OK and Cancel rows end at 172, inside the
// cut height.
constexpr QRect Text1Rect(8, 2, 225, 25);
constexpr QRect CloseRect(240, 2, 27, 24);
constexpr QRect MiniTrayRect(24, 39, 193, 24);
constexpr QRect ExitRect(24, 69, 120, 23);
constexpr QRect RememberRect(26, 99, 231, 19);
constexpr QRect OkRect(25, 139, 98, 33);
constexpr QRect CancelRect(153, 139, 103, 33);

// A skinned caption button at a fixed place, carrying the modal result that a click on it ends the
// run with.
TBitmapStateButton* makeButton(QWidget* parent, const char* name, const QRect& rect, const QString& strip,
                               const QString& caption, int result)
{
    auto* button =
        SkinWidgets::CaptionButton(parent, QLatin1String(name), strip, caption, TTextLabel::YaHei(14), Qt::black);
    button->setGeometry(rect);
    button->SetModalResult(result);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

Tfrm_ExitTips::Tfrm_ExitTips(THsConfig& config, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowStaysOnTopHint), FConfig(config)
{
    setObjectName(QStringLiteral("frm_ExitTips"));
    setWindowTitle(QStringLiteral("退出提示"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(WindowSize);
    // Parented to the dialog, so Qt deletes it with the dialog.
    new TWindowDragger(this);
}

Tfrm_ExitTips::~Tfrm_ExitTips() = default;

void Tfrm_ExitTips::Build()
{
    // A non-null Text1 marks the controls as made, so repeated calls do nothing.
    if (Text1)
        return;
    Text1 = OptionWidgets::Text(this, Text1Rect, QStringLiteral("选择关闭程序的方式"), 14, true);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    btn_Close = new TBitmapStateButton(this);
    btn_Close->setObjectName(QStringLiteral("btn_Close"));
    btn_Close->SetPictureFiles(QStringLiteral(":/skin/common/btn_close27_normal.png"),
                               QStringLiteral(":/skin/common/btn_close27_hover.png"),
                               QStringLiteral(":/skin/common/btn_close27_down.png"));
    btn_Close->SetHint(QStringLiteral("关闭"));
    btn_Close->setGeometry(CloseRect);
    btn_Close->SetModalResult(TCloseDecision::PromptCancel);
    btn_Close->setFocusPolicy(Qt::NoFocus);

    rb_MiniTray =
        OptionWidgets::RadioButton(this, "rb_MiniTray", MiniTrayRect, QStringLiteral("最小化到托盘,不退出"), 12, true);
    rb_Exit = OptionWidgets::RadioButton(this, "rb_Exit", ExitRect, QStringLiteral("直接退出"), 12, true);
    // A QButtonGroup is exclusive by default, so only one of the two choices can be checked.
    auto* group = new QButtonGroup(this);
    group->addButton(rb_MiniTray);
    group->addButton(rb_Exit);
    chk_RememberMe = OptionWidgets::CheckBox(this, "chk_RememberMe", RememberRect,
                                             QStringLiteral("记着我的选择，下次不再提示"), 12, true);

    btn_OK = makeButton(this, "btn_OK", OkRect, QStringLiteral(":/skin/common/btn_light_98.png"),
                        QStringLiteral("确定"), TCloseDecision::PromptOk);
    btn_Cancel = makeButton(this, "btn_Cancel", CancelRect, QStringLiteral(":/skin/common/btn_light_103.png"),
                            QStringLiteral("取消"), TCloseDecision::PromptCancel);
    btn_Cancel->SetAutoSize(true);
    // The choice is stored before the button's modal result ends the run.
    connect(btn_OK, &TBitmapStateButton::clicked, this, &Tfrm_ExitTips::BitmapStateButton2Click);
}

void Tfrm_ExitTips::setVisible(bool visible)
{
    // exec() shows the dialog through setVisible, so the controls also exist before a modal run.
    if (visible)
        Build();
    QDialog::setVisible(visible);
}

int Tfrm_ExitTips::GetCloseAction(QWidget* panel)
{
    const bool ask = !FConfig.Config.HS_RememberMe;
    // Stays 0 when the choice is remembered and nothing is asked.
    int result = 0;
    if (ask) {
        Build();
        if (panel) {
            const QRect p = panel->frameGeometry();
            // Centres the dialog on the panel's frame. For example, a frame at (100, 100) of size
            // 800 x 600 gives x = 100 + 400 - 134 = 366 and y = 100 + 300 - 90 = 310.
            move(p.left() + p.width() / 2 - width() / 2, p.top() + p.height() / 2 - height() / 2);
        }
        rb_MiniTray->setChecked(FConfig.Config.HS_MiniTray);
        rb_Exit->setChecked(!FConfig.Config.HS_MiniTray);
        // ask is the negation of HS_RememberMe, so here the flag is false and the box always
        // starts unchecked.
        chk_RememberMe->setChecked(FConfig.Config.HS_RememberMe);
        TWindowFuncs::SetOwner(this, panel);
        // Clears the result an earlier run left behind before the new run starts.
        setResult(0);
        result = exec();
    }
    // HS_MiniTray is read after exec, so a choice stored by OK is the one used, while a cancelled
    // run uses the stored value unchanged.
    return TCloseDecision::Action(ask, result, FConfig.Config.HS_MiniTray);
}

// Connected only to the OK button. Storing HS_RememberMe as true makes later GetCloseAction calls
// skip the prompt.
void Tfrm_ExitTips::BitmapStateButton2Click()
{
    FConfig.Set(&THSConfigVar::HS_MiniTray, rb_MiniTray->isChecked());
    FConfig.Set(&THSConfigVar::HS_RememberMe, chk_RememberMe->isChecked());
}

void Tfrm_ExitTips::paintEvent(QPaintEvent*)
{
    // The artwork is decoded when the window is first painted: most runs never show it.
    if (FBackground.isNull())
        FBackground = TPictureFile::Pixmap(QStringLiteral(":/skin/tips/exit_bg.png"));
    QPainter painter(this);
    // A resource that fails to decode leaves FBackground null, so the plain fill is drawn and the
    // decode is tried again on the next paint.
    if (!FBackground.isNull())
        painter.drawTiledPixmap(rect(), FBackground);
    else
        painter.fillRect(rect(), QColor::fromRgba(0xFFF6DCB5));
}

void Tfrm_ExitTips::closeEvent(QCloseEvent* event)
{
    // Closed by the desktop: cancelled.
    setResult(TCloseDecision::PromptCancel);
    QDialog::closeEvent(event);
}

void Tfrm_ExitTips::keyPressEvent(QKeyEvent* event)
{
    // Replaces QDialog's default reject() for Escape, so Escape ends the run with the same code as
    // Cancel.
    if (event->key() == Qt::Key_Escape) {
        done(TCloseDecision::PromptCancel);
        return;
    }
    QDialog::keyPressEvent(event);
}
