#pragma once

#include "AppPaths.h"
#include "MatchOverlaySettings.h"
#include "MatchSettings.h"
#include "RawKeyEvent.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class TBitmapStateButton;
class THsConfig;
class TUserLoginManager;
class TWindowKeyHook;

// "设置": the program's options. An option list on the left scrolls the box on the right to its
// section. Every option takes effect at once in the settings (and the autostart entry, the
// member's record, the panel's top-most state); the hotkey only when the window is closed by
// its close spot. Filling the window when it is shown writes nothing anywhere. Its controls are
// made when it is first shown or first asked for: most runs never open it.
class Tfrm_Setting : public QWidget
{
    Q_OBJECT

public:
    // The option list's items, in their order.
    enum TSection {
        SectionLogin,
        SectionMain,
        SectionUpdate,
        SectionHotKey,
        SectionPassword,
        SectionMatch,
        SectionMatchOverlay,
        SectionCount
    };

    Tfrm_Setting(THsConfig& config, TUserLoginManager& session, const TAppPaths& paths, QWidget* parent = nullptr);
    ~Tfrm_Setting() override;

    // Shown (and filled) unless it is already visible.
    void ShowSettings();
    // The option list's item clicked: the box scrolled to its section and the item marked.
    void ListBoxItemClick(int section);
    // The close spot: closes, then applies a changed hotkey.
    void Label1Click();

    // The hotkey being edited and its text.
    quint32 EditedHotKey() const { return FHotKey; }
    QString HotKeyText();
    // Feeds one raw key event to the hotkey capture, as the window system delivers it; true
    // when it was consumed.
    bool HotKeyProc(const TRawKeyEvent& event);

    // The line under the hotkey that says what the desktop made of it (the trigger a Wayland
    // desktop bound, or that it lets no program have global keys); empty hides it.
    void ShowHotKeyStatus(const QString& text);

    // Makes the controls before the window is first shown.
    void setVisible(bool visible) override;

    // The parts, for tests.
    QScrollArea* ScrollBox() { return Part(vsbox); }
    QWidget* SectionWidget(int section) { return Part(FSections).at(section); }
    QLabel* Item(int section) { return Part(FItems).at(section); }
    int SelectedItem() const { return FSelected; }
    QCheckBox* AutoStartBox() { return Part(chk_AutoStart); }
    QCheckBox* AutoLoginBox() { return Part(chk_Autologin); }
    QCheckBox* TopMostBox() { return Part(chk_SelfTopMost); }
    QCheckBox* AutoHideBox() { return Part(chk_AutoHide); }
    QRadioButton* MiniTrayButton() { return Part(rb_MiniTray); }
    QRadioButton* ExitButton() { return Part(rb_Exit); }
    QCheckBox* RememberBox() { return Part(chk_RememberMe); }
    QRadioButton* AutoInstallButton() { return Part(rb_AutoInstallUpdate); }
    QRadioButton* CallMeButton() { return Part(rb_CallMeUpdate); }
    QCheckBox* HotKeyTipsBox() { return Part(chk_hokkeycall); }
    QLineEdit* HotKeyEdit() { return Part(edt_hotkey); }
    // The line under the hotkey section's title that says why a key was refused ("" when none).
    QString HotKeyHintText();
    QLabel* HotKeyStatus() { return Part(lbl_hotkeystatus); }
    QPushButton* DeletePasswordButton() { return Part(btn_DeletePasswrod); }
    TBitmapStateButton* CloseSpot() { return Part(Label1); }
    QCheckBox* MatchTrackBox() { return Part(FMatch)->TrackBox(); }
    QCheckBox* MatchShowPageBox() { return Part(FMatch)->ShowPageBox(); }
    QLineEdit* MatchFolderEdit() { return Part(FMatch)->FolderEdit(); }
    QLabel* MatchStatusLabel() { return Part(FMatch)->StatusLabel(); }
    TMatchOverlaySettings* MatchOverlaySection() { return Part(FMatchOverlay); }

    // What became of the game's logs after the match options changed (turned on, or why not),
    // and the game folder found by itself (empty when none was, or one was chosen by hand).
    void ShowMatchStatus(const QString& text, const QString& foundFolder = QString());

Q_SIGNALS:
    // "始终保持在其它窗口前端" changed by the member.
    void topMostChanged(bool topMost);
    // The close spot stored a new hotkey: it is to be registered anew.
    void hotKeyChanged();
    // "对局记牌" turned on or off (on only after the player agreed), or its game folder changed.
    void matchSettingsChanged();
    // "对局浮窗"'s settings changed by the member.
    void matchOverlaySettingsChanged();
    // The hotkey field started (true) or stopped (false) listening: while it listens the
    // registered hotkey is let go, so that pressing it sets the field instead of calling the
    // panel.
    void hotKeyCaptureChanged(bool capturing);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the controls and the key hook, once.
    void Build();
    // A part read after the controls are made (hence the reference).
    template <typename T> const T& Part(const T& part)
    {
        Build();
        return part;
    }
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
    bool WriteMemberRecord(bool savePwd, bool autoLogin);
    void UpdateCapturing();
    void HookKeys();

    THsConfig& FConfig;
    TUserLoginManager& FSession;
    TAppPaths FPaths;
    std::unique_ptr<TWindowKeyHook> FKeyHook;
    WId FHookedWindow = 0;
    quint32 FHotKey = 0;
    // The last complete value the field showed: a refused key puts it back.
    quint32 FShownHotKey = 0;
    bool FCapturing = false;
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
    QLabel* lbl_HotKeyHint = nullptr;
    QCheckBox* chk_hokkeycall = nullptr;
    QLabel* lbl_hotkeystatus = nullptr;
    QString FHotKeyStatus;
    QString FMatchStatus;
    QString FMatchFoundFolder;
    QPushButton* btn_DeletePasswrod = nullptr;
    TMatchSettings* FMatch = nullptr;
    TMatchOverlaySettings* FMatchOverlay = nullptr;
};
