#pragma once

#include "AppPaths.h"
#include "CardPictureCache.h"
#include "HsConfig.h"
#include "HsUserLoginManager.h"
#include "LoadIndicator.h"
#include "PasswordProtection.h"
#include "Prompts.h"
#include "SecretKeyStore.h"
#include "SiteUrls.h"

#include <QObject>

#include <functional>
#include <memory>

class QWidget;
class TCardTableSource;
class TDesktopIntegration;
class THistoryRecorder;
class Tfrm_History;
class TMatchOverlayControl;
class TMatchTracking;
class TPanelHotKey;
class TUpdaterStart;
class Tfrm_DeckBuilder;
class Tfrm_About;
class Tfrm_CardAndInfoPreview;
class Tfrm_CardPrview;
class Tfrm_ExitTips;
class Tfrm_HotkeyTips;
class Tfrm_HsMain;
class Tfrm_Login;
class Tfrm_LoginTips;
class Tfrm_Search;
class Tfrm_Setting;
class Tfrm_Start;

// The running program: the program-wide objects (session, settings, card pictures), the
// windows and the desktop integration, created in their order, and every connection between
// them. Windows never reach each other: they say what happened by signals, and the
// connections below decide what that means for the others. The questions windows put to the
// member (TPrompts) are answered here with the prompt windows.
class TMirvahsApp : public QObject, public TPrompts
{
    Q_OBJECT

public:
    // The program's folders and the site's addresses (from the deployment settings) as the
    // program's entry decided them; then the session, the settings loaded from mirvahs.ini, the
    // card cache.
    TMirvahsApp(const TAppPaths& paths, const TDeploySettings& deploy);
    // The windows go first, then the settings are written back.
    ~TMirvahsApp() override;

    // Creates the windows in their order, runs the start sequence and shows the start window.
    void Start();

    // True once the member has gone on from the start window to the main panel; never cleared.
    bool MainPanelEntered() const { return FMainPanelEntered; }
    // The member has gone on to the main panel (the start window's button, a login, the hotkey).
    void EnterMainPanel();

    // The update check starts this long after the event loop: starting the updater (a process)
    // would compete with putting up the start window.
    static constexpr int UpdateCheckDelayMs = 1000;

    // The parts, for tests and tools.
    THsConfig& Config() { return FConfig; }
    const TAppPaths& Paths() const { return FPaths; }
    const TSiteUrls& Urls() const { return FUrls; }
    THsUserLoginManager& Session() { return FSession; }
    TSecretKeyStore& Keys() { return FKeys; }
    Tfrm_HsMain* MainPanel() const { return FMain.get(); }
    Tfrm_Start* StartWindow() const { return FStart.get(); }
    Tfrm_Login* LoginWindow() const { return FLogin.get(); }
    Tfrm_LoginTips* LoginTipsWindow() const { return FLoginTips.get(); }
    Tfrm_CardPrview* CardPreviewWindow() const { return FCardPreview.get(); }
    Tfrm_CardAndInfoPreview* CardAndInfoPreviewWindow() const { return FCardAndInfoPreview.get(); }
    Tfrm_Search* SearchWindow() const { return FSearch.get(); }
    TDesktopIntegration* Desktop() const { return FDesktop.get(); }
    TPanelHotKey* HotKey() const { return FHotKey.get(); }
    Tfrm_Setting* SettingWindow() const { return FSetting.get(); }
    Tfrm_ExitTips* ExitTipsWindow() const { return FExitTips.get(); }
    Tfrm_About* AboutWindow() const { return FAbout.get(); }
    TMatchTracking* MatchTracking() const { return FMatch.get(); }
    TMatchOverlayControl* MatchOverlay() const { return FOverlay.get(); }
    // The deck builder, made when first shown; the one card table the builder and the match read.
    Tfrm_DeckBuilder* DeckBuilderWindow() const { return FDeckBuilder.get(); }
    TCardTableSource* CardTable() const { return FCardTable.get(); }
    // The history window "对战记录", made when first shown.
    void ShowHistory();
    Tfrm_History* HistoryWindow() const { return FHistoryWindow.get(); }
    // The match history's writer, made when first needed (a game ended, the match page shown).
    THistoryRecorder& History();
    // Shows the deck builder with a new deck, or with the deck of a code (a copy).
    void ShowDeckBuilder(const QString& code = QString());
    // The hotkey-conflict prompt while it is up (it lives for one showing).
    Tfrm_HotkeyTips* HotkeyTipsWindow() const { return FHotkeyTips; }

    // The prompts, over the window that asks: the login prompt and the login window over the
    // main panel, the launcher's questions over the start window.
    bool AskLogin() override;
    void RunLogin() override;
    bool AskManualPick() override;
    QString PickGameFile() override;

Q_SIGNALS:
    // The member went on to the main panel for the first time.
    void mainPanelEntered();
    // The start sequence has shown the start window.
    void started();

private:
    void CreateWindows();
    void ConnectWindows();
    void ConnectPages();
    void ConnectMatchPage();
    void ShowMatchPage(bool gameStarted);
    void AskMatchRecord();
    void ConnectSearch();
    void ConnectDesktop();
    void ConnectSettings();
    void ConnectOverlay();
    void CreateMainPanel();
    void FinishStart();
    void ShowMainPanel();
    void ToggleMainPanel();
    void ShowSettings(int section);
    void ShowHotKeyTips(bool delay, std::function<void()> then);
    void ShowHiddenToHotKey(const QString& keys);
    void Logout();
    void ToggleStartWindow();
    void ShowLoggedIn();
    void ShowLogin(QWidget* owner);
    void Quit();

    TAppPaths FPaths;
    TSiteUrls FUrls;
    THsUserLoginManager FSession;
    THsConfig FConfig;
    TCardPictureCache FCardCache;
    // The main panel's loading and error indicators, shared by the panel and its pages.
    TLoadIndicator FIndicator;
    TSecretKeyStore FKeys;
    TPasswordProtection FPasswords;
    std::unique_ptr<TCardTableSource> FCardTable;

    std::unique_ptr<Tfrm_HsMain> FMain;
    std::unique_ptr<TPanelHotKey> FHotKey;
    std::unique_ptr<TDesktopIntegration> FDesktop;
    std::unique_ptr<TUpdaterStart> FUpdater;
    std::unique_ptr<Tfrm_Setting> FSetting;
    std::unique_ptr<Tfrm_Start> FStart;
    std::unique_ptr<Tfrm_Login> FLogin;
    std::unique_ptr<Tfrm_LoginTips> FLoginTips;
    std::unique_ptr<Tfrm_CardPrview> FCardPreview;
    std::unique_ptr<Tfrm_ExitTips> FExitTips;
    std::unique_ptr<Tfrm_Search> FSearch;
    std::unique_ptr<Tfrm_CardAndInfoPreview> FCardAndInfoPreview;
    std::unique_ptr<Tfrm_About> FAbout;
    std::unique_ptr<TMatchTracking> FMatch;
    std::unique_ptr<TMatchOverlayControl> FOverlay;
    std::unique_ptr<Tfrm_DeckBuilder> FDeckBuilder;
    std::unique_ptr<THistoryRecorder> FHistory;
    std::unique_ptr<Tfrm_History> FHistoryWindow;
    Tfrm_HotkeyTips* FHotkeyTips = nullptr;

    bool FMainPanelEntered = false;
};
