#pragma once

#include "PasswordProtection.h"
#include "WindowKeyHook.h"

#include <QPixmap>
#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class TBitmapStateButton;
class THsConfig;
class TUserLoginManager;

// "设置": the program's options. An option list on the left scrolls the box on the right to its
// section. Every option takes effect at once in the settings (and the autostart entry, the
// member's record, the panel's top-most state); the hotkey only when the window is closed by
// its close spot. Filling the window when it is shown writes nothing anywhere.
class Tfrm_Setting : public QWidget
{
    Q_OBJECT

public:
    // The option list's items, in their order.
    enum TSection { SectionLogin, SectionMain, SectionUpdate, SectionHotKey, SectionPassword, SectionCount };

    Tfrm_Setting(THsConfig& config, TUserLoginManager& session, const TPasswordProtection& passwords,
                 QWidget* parent = nullptr);
    ~Tfrm_Setting() override;

    // Shown (and filled) unless it is already visible.
    void ShowSettings();
    // The option list's item clicked: the box scrolled to its section and the item marked.
    void ListBoxItemClick(int section);
    // The close spot: closes, then applies a changed hotkey.
    void Label1Click();

    // The hotkey being edited and its text.
    quint32 EditedHotKey() const { return FHotKey; }
    QString HotKeyText() const;
    // Feeds one raw key event to the hotkey capture, as the window system delivers it; true
    // when it was consumed.
    bool HotKeyProc(const TRawKeyEvent& event);

    // The parts, for tests.
    QScrollArea* ScrollBox() const { return vsbox; }
    QWidget* SectionWidget(int section) const { return FSections.at(section); }
    QLabel* Item(int section) const { return FItems.at(section); }
    int SelectedItem() const { return FSelected; }
    QCheckBox* AutoStartBox() const { return chk_AutoStart; }
    QCheckBox* AutoLoginBox() const { return chk_Autologin; }
    QCheckBox* TopMostBox() const { return chk_SelfTopMost; }
    QCheckBox* AutoHideBox() const { return chk_AutoHide; }
    QRadioButton* MiniTrayButton() const { return rb_MiniTray; }
    QRadioButton* ExitButton() const { return rb_Exit; }
    QCheckBox* RememberBox() const { return chk_RememberMe; }
    QRadioButton* AutoInstallButton() const { return rb_AutoInstallUpdate; }
    QRadioButton* CallMeButton() const { return rb_CallMeUpdate; }
    QCheckBox* HotKeyTipsBox() const { return chk_hokkeycall; }
    QLineEdit* HotKeyEdit() const { return edt_hotkey; }
    QPushButton* DeletePasswordButton() const { return btn_DeletePasswrod; }
    TBitmapStateButton* CloseSpot() const { return Label1; }

Q_SIGNALS:
    // "始终保持在其它窗口前端" changed by the member.
    void topMostChanged(bool topMost);
    // The close spot stored a new hotkey: it is to be registered anew.
    void hotKeyChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildList();
    void BuildSections();
    QWidget* AddSection(int section, const QRect& rect, const QString& title);
    void ConnectOptions();
    void FillWindow();
    void MarkItem(int section);
    void PaintItem(int section, bool hover);
    void chk_AutoStartChange();
    void chk_AutologinChange();
    void btn_DeletePasswrodClick();
    void ShowMemberAutoLogin();
    bool WriteMemberRecord(bool savePwd, bool autoLogin, const QString& password);

    THsConfig& FConfig;
    TUserLoginManager& FSession;
    TPasswordProtection FPasswords;
    TWindowKeyHook FKeyHook;
    quint32 FHotKey = 0;
    bool FFilling = false;
    int FSelected = -1;
    QPixmap FBackground;

    QWidget* lyt_top = nullptr;
    TBitmapStateButton* Label1 = nullptr;
    QWidget* lst_Options = nullptr;
    std::array<QLabel*, SectionCount> FItems{};
    QScrollArea* vsbox = nullptr;
    std::array<QWidget*, SectionCount> FSections{};
    QCheckBox* chk_AutoStart = nullptr;
    QCheckBox* chk_Autologin = nullptr;
    QCheckBox* chk_SelfTopMost = nullptr;
    QCheckBox* chk_AutoHide = nullptr;
    QRadioButton* rb_MiniTray = nullptr;
    QRadioButton* rb_Exit = nullptr;
    QCheckBox* chk_RememberMe = nullptr;
    QRadioButton* rb_AutoInstallUpdate = nullptr;
    QRadioButton* rb_CallMeUpdate = nullptr;
    QLineEdit* edt_hotkey = nullptr;
    QCheckBox* chk_hokkeycall = nullptr;
    QPushButton* btn_DeletePasswrod = nullptr;
};
