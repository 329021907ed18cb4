#include "MirvahsApp.h"

#include "AccountStore.h"
#include "CardTableSource.h"
#include "DesktopIntegration.h"
#include "EdgeAutoHide.h"
#include "HistoryRecorder.h"
#include "HsFuncs.h"
#include "LauncherSearch.h"
#include "MatchLogReader.h"
#include "MatchOverlayControl.h"
#include "MatchOverlayOptions.h"
#include "MatchState.h"
#include "MatchTracking.h"
#include "MemoryTrim.h"
#include "OpponentHand.h"
#include "PanelHotKey.h"
#include "SearchBox.h"
#include "SecretKeyStore.h"
#include "UpdaterStart.h"
#include "WindowFuncs.h"
#include "uAbout.h"
#include "uCardAndInfoPreview.h"
#include "uCardPreview.h"
#include "uCollection.h"
#include "uDeckBuilder.h"
#include "uDeckDetail.h"
#include "uExitTips.h"
#include "uHistory.h"
#include "uHotkeyTips.h"
#include "uLogin.h"
#include "uLoginTips.h"
#include "uMain.h"
#include "uMatch.h"
#include "uSearch.h"
#include "uSetting.h"
#include "uStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

// The conflict prompt at start-up waits this long after the panel's creation work.
constexpr int HotKeyTipsDelayMs = 2301;

const char* const ManualPickQuestion = "自动搜索没有找到游戏程序,是否手动选择【战网启动器(Battle.net.exe)】文件？";

} // namespace

TMirvahsApp::TMirvahsApp(const TAppPaths& paths, const TDeploySettings& deploy)
    : FPaths(paths), FUrls(deploy), FConfig(FPaths.ConfigFile()), FCardCache(FPaths, FUrls),
      FPasswords(FKeys.PasswordProtection()),
      // The one card table: nothing is read before the builder or the match tracking asks.
      FCardTable(std::make_unique<TCardTableSource>(FPaths.CardTableDir(), FUrls.CardTableURL()))
{
    FPasswords.SetLegacyKey(deploy.legacyPasswordKey);
    // Every window created later finds the settings loaded.
    FConfig.LoadConfig();
}

TMirvahsApp::~TMirvahsApp()
{
    // The windows in the reverse of their order, then the settings written back. A refused
    // write leaves the last good file; the program still ends normally.
    delete FHotkeyTips;
    FHistoryWindow.reset();
    FOverlay.reset();
    FMatch.reset();
    FHistory.reset();
    FDeckBuilder.reset();
    FCardTable.reset();
    FAbout.reset();
    FCardAndInfoPreview.reset();
    FSearch.reset();
    FExitTips.reset();
    FCardPreview.reset();
    FLoginTips.reset();
    FLogin.reset();
    FStart.reset();
    FSetting.reset();
    FUpdater.reset();
    FDesktop.reset();
    FHotKey.reset();
    FMain.reset();
    FConfig.SaveConfig();
}

void TMirvahsApp::Start()
{
    // The keyring is asked once, in the background, while the windows are made, when an
    // account remembers a password: the automatic login finds the key at hand, and a password
    // an earlier version stored merely scrambled is sealed with it then, or forgotten.
    if (TAccountStore(FPaths).RemembersAnyPassword())
        FPasswords.Prepare(true, this, [this] { TAccountStore(FPaths).SealLegacyPasswords(FPasswords); });
    CreateWindows();
    ConnectWindows();
    // What each window does at its creation, in the windows' order. The panel's last step is
    // the hotkey: when another program holds it the member is told first, and the rest of the
    // start waits for that prompt.
    CreateMainPanel();
    if (FHotKey->Register())
        ShowHotKeyTips(true, [this] { FinishStart(); });
    else
        FinishStart();
}

void TMirvahsApp::FinishStart()
{
    FStart->Begin();
    FLogin->AutoLogin();
    // The main panel stays hidden: the start window is the first window the member sees.
    FMain->hide();
    FStart->show();
    // The game's logs are looked for once the start window is up.
    QTimer::singleShot(0, FMatch.get(), &TMatchTracking::Apply);
    Q_EMIT started();
}

void TMirvahsApp::CreateWindows()
{
    FMain =
        std::make_unique<Tfrm_HsMain>(FConfig, TPageServices{FSession, FCardCache, FPaths, FUrls, FIndicator, *this});
    FHotKey = std::make_unique<TPanelHotKey>(FConfig, FMain.get());
    FDesktop = std::make_unique<TDesktopIntegration>(FConfig, FPaths, FMain.get(), FHotKey.get());
    FUpdater = std::make_unique<TUpdaterStart>(FConfig, FPaths, FUrls, FDesktop->UpdaterWindow());
    // The panel's creation makes the settings window.
    FSetting = std::make_unique<Tfrm_Setting>(FConfig, FSession, FPaths);
    FStart = std::make_unique<Tfrm_Start>(FConfig, FSession, FPaths, FUrls, FMain->ToolTips(), *this);
    FLogin = std::make_unique<Tfrm_Login>(FSession, FPasswords, FPaths, FUrls);
    FLoginTips = std::make_unique<Tfrm_LoginTips>();
    FCardPreview = std::make_unique<Tfrm_CardPrview>();
    FExitTips = std::make_unique<Tfrm_ExitTips>(FConfig);
    FSearch = std::make_unique<Tfrm_Search>(FSession, FUrls);
    FCardAndInfoPreview = std::make_unique<Tfrm_CardAndInfoPreview>(FCardCache, FSession.PfNames());
    FAbout = std::make_unique<Tfrm_About>(FUrls.Deploy().maker, FUrls.Deploy().zoneSite);
    FMatch = std::make_unique<TMatchTracking>(FConfig, *FCardTable);
}

void TMirvahsApp::ConnectWindows()
{
    Tfrm_HsMain* main = FMain.get();

    FCardAndInfoPreview->SetMainPanel(main);

    // The main panel's own buttons.
    connect(main, &Tfrm_HsMain::closeRequested, this,
            [this] { FDesktop->CloseDecision(FExitTips->GetCloseAction(FMain.get())); });
    connect(main, &Tfrm_HsMain::settingsRequested, this, [this] { ShowSettings(-1); });
    connect(main, &Tfrm_HsMain::startWindowToggleRequested, this, &TMirvahsApp::ToggleStartWindow);
    connect(
        main, &Tfrm_HsMain::loginRequested, this, [this] { ShowLogin(FMain.get()); }, Qt::QueuedConnection);
    connect(main, &Tfrm_HsMain::shown, this, [this] {
        if (FMainPanelEntered)
            FDesktop->ShowTrayIcon();
    });

    ConnectDesktop();
    ConnectSettings();
    ConnectOverlay();

    // The start window.
    connect(FStart.get(), &Tfrm_Start::mainPanelRequested, this, [this] {
        EnterMainPanel();
        FMain->ShowMainPanel();
    });
    connect(FStart.get(), &Tfrm_Start::loginRequested, FLogin.get(), [this] { ShowLogin(FStart.get()); });
    connect(FStart.get(), &Tfrm_Start::deckBuilderRequested, this, [this] { ShowDeckBuilder(); });
    connect(FStart.get(), &Tfrm_Start::launcherStartRequested, this,
            [](const QString& path) { TLauncherSearch::Start(path); });
    connect(main, &Tfrm_HsMain::deckBuilderRequested, this, [this] { ShowDeckBuilder(); });
    // The start's downloads and decoding leave freed memory behind in the heap: handed back once
    // the slides and the headlines are in.
    for (auto loaded : {&Tfrm_Start::slidesLoaded, &Tfrm_Start::newsSettled})
        connect(
            FStart.get(), loaded, this, [] { TMemoryTrim::ReturnFreed(); }, Qt::QueuedConnection);

    // A login shows the member everywhere.
    connect(FLogin.get(), &Tfrm_Login::loggedIn, this, &TMirvahsApp::ShowLoggedIn);

    // The panel's pages come when it is first shown (or asked for).
    connect(main, &Tfrm_HsMain::pagesBuilt, this, &TMirvahsApp::ConnectPages);
    if (main->PagesBuilt())
        ConnectPages();

    ConnectSearch();
}

void TMirvahsApp::ConnectPages()
{
    TDeckDetailPage* detail = FMain->DeckDetailPage();
    // The card picture beside the panel, as the deck detail page asks.
    Tfrm_CardPrview* preview = FCardPreview.get();
    connect(detail, &TDeckDetailPage::cardPictureShown, preview, &Tfrm_CardPrview::ShowBeside);
    connect(detail, &TDeckDetailPage::cardPictureArrived, preview, &Tfrm_CardPrview::ShowArrived);
    connect(detail, &TDeckDetailPage::cardPictureHidden, preview, &Tfrm_CardPrview::HideShown);
    connect(FMain->DeckDetailPage(), &TDeckDetailPage::trackDeckRequested, FMatch.get(), &TMatchTracking::TrackDeck);
    ConnectMatchPage();
    connect(FMain->DeckDetailPage(), &TDeckDetailPage::editCopyRequested, this,
            [this](const QString& code) { ShowDeckBuilder(code); });
}

// The match page paints the state's view; a pasted code goes to the tracking, which takes it
// or says why not.
void TMirvahsApp::ConnectMatchPage()
{
    TMatchPage* page = FMain->MatchPage();
    TMatchState& state = FMatch->State();
    page->ShowView(state.View());
    connect(&state, &TMatchState::viewChanged, page, &TMatchPage::ShowView);
    connect(page, &TMatchPage::deckCodeEntered, this, [this, page](const QString& code) {
        if (!FMatch->ChoosePastedCode(code))
            page->RefuseCode(QStringLiteral("这不是有效的卡组代码"));
    });
    connect(page, &TMatchPage::historyRequested, this, &TMirvahsApp::ShowHistory);
    connect(page, &TMatchPage::recordWanted, this, &TMirvahsApp::AskMatchRecord);
}

THistoryRecorder& TMirvahsApp::History()
{
    if (FHistory)
        return *FHistory;
    FHistory = std::make_unique<THistoryRecorder>(FPaths.HistoryFile());
    connect(FHistory.get(), &THistoryRecorder::recorded, this, [this] {
        if (FHistoryWindow)
            FHistoryWindow->Refresh();
        AskMatchRecord();
    });
    connect(FHistory.get(), &THistoryRecorder::figuresReady, this, [this](const THistoryRecorder::TFigures& f) {
        if (f.deckCode == FMatch->State().Deck().code)
            FMain->MatchPage()->ShowRecord(TMatchPage::RecordText(f.deckSeason.won, f.deckSeason.lost, f.today.won,
                                                                  f.today.lost, !f.deckCode.isEmpty()));
    });
    connect(FHistory.get(), &THistoryRecorder::keptInMemory, this, [this](const QString& why) {
        FMain->MatchPage()->ShowRecord(QStringLiteral("对战记录暂时无法写入（%1），稍后再试").arg(why));
    });
    connect(FHistory.get(), &THistoryRecorder::brokenMovedAside, this, [this](const QString& file) {
        FMain->MatchPage()->ShowRecord(
            QStringLiteral("对战记录文件已损坏，另存为 %1，已重新开始记录").arg(QFileInfo(file).fileName()));
    });
    return *FHistory;
}

// The match page's record line: the deck counted now, this season, and today.
void TMirvahsApp::AskMatchRecord()
{
    if (FMain->PagesBuilt())
        History().AskFigures(FMatch->State().Deck().code);
}

void TMirvahsApp::ShowHistory()
{
    if (!FHistoryWindow) {
        FHistoryWindow = std::make_unique<Tfrm_History>(FPaths.HistoryFile(), *FCardTable);
        FCardTable->Request();
        // First shown in the middle of the work area, then where the player leaves it.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            FHistoryWindow->move(screen->availableGeometry().center() - FHistoryWindow->rect().center());
    }
    QString game = FMatch->Reader()->GameFolder();
    if (game.isEmpty())
        game = FConfig.Config.HS_MatchGameFolder;
    FHistoryWindow->SetLogsFolder(game.isEmpty() ? QString() : game + QStringLiteral("/Logs"));
    FHistoryWindow->Refresh();
    FHistoryWindow->show();
    FHistoryWindow->raise();
    FHistoryWindow->activateWindow();
}

// A game being played began, or the player chose a deck to count: the match page, and the
// panel beside the game without taking the keyboard from it.
void TMirvahsApp::ShowMatchPage(bool gameStarted)
{
    FMain->GotoPage(PageMatch);
    if (!gameStarted)
        return;
    if (!FMain->isVisible()) {
        FMain->setAttribute(Qt::WA_ShowWithoutActivating);
        FMain->show();
        FMain->setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
    // Tucked at the screen's edge, it slides out.
    FDesktop->AutoHide()->Reveal();
}

void TMirvahsApp::ShowDeckBuilder(const QString& code)
{
    if (!FDeckBuilder) {
        FDeckBuilder = std::make_unique<Tfrm_DeckBuilder>(*FCardTable, FCardCache, FPaths.DeckDir());
        connect(FDeckBuilder.get(), &Tfrm_DeckBuilder::webBuilderRequested, this,
                [this] { TWindowFuncs::OpenURL(FUrls.WebBuilderURL()); });
    }
    if (code.isEmpty())
        FDeckBuilder->ShowNewDeck();
    else
        FDeckBuilder->ShowCode(code);
}

void TMirvahsApp::ConnectSearch()
{
    Tfrm_Search* search = FSearch.get();
    TSearchBox* box = FMain->SearchBox();
    connect(box, &TSearchBox::searchRequested, search, [this](const QString& word) {
        const QRect bounds = FMain->SearchWindowBounds();
        FSearch->SetWindowBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        FSearch->ShowSearch(word);
    });
    connect(box, &TSearchBox::emptied, search, &QWidget::close);
    // The results stay attached under the search box when the panel moves.
    connect(FMain.get(), &Tfrm_HsMain::moved, search, [this] {
        if (FSearch->isVisible())
            FSearch->move(FMain->SearchWindowBounds().topLeft());
    });
    connect(search, &Tfrm_Search::cardChosen, FCardAndInfoPreview.get(), &Tfrm_CardAndInfoPreview::FillInfo);
    connect(search, &Tfrm_Search::previewCloseRequested, FCardAndInfoPreview.get(), [this] {
        if (FCardAndInfoPreview->isVisible())
            FCardAndInfoPreview->close();
    });
    connect(search, &Tfrm_Search::deckOpenRequested, FMain.get(), [this](const TUserCardGroupData& deck) {
        FMain->GotoPage(PageDeckDetail);
        FMain->OpenDeck(deck);
    });
}

void TMirvahsApp::ConnectDesktop()
{
    TDesktopIntegration* desktop = FDesktop.get();
    // The tray, the hotkey and the updater.
    connect(desktop, &TDesktopIntegration::activationRequested, this, [this] {
        ShowMainPanel();
        FDesktop->SlideBackIfHidden();
    });
    connect(FHotKey.get(), &TPanelHotKey::pressed, this, &TMirvahsApp::ToggleMainPanel);
    connect(FHotKey.get(), &TPanelHotKey::conflict, this, [this] { ShowHotKeyTips(false, {}); });
    connect(desktop, &TDesktopIntegration::updateRequested, this, [this] { FUpdater->StartAsking(); });
    connect(desktop, &TDesktopIntegration::hiddenToHotKey, this, &TMirvahsApp::ShowHiddenToHotKey);
    connect(desktop, &TDesktopIntegration::settingsRequested, this, [this] { ShowSettings(-1); });
    connect(desktop, &TDesktopIntegration::aboutRequested, FAbout.get(), [this] {
        if (!FAbout->isVisible())
            TWindowFuncs::SetOwner(FAbout.get(), FMain.get());
        FAbout->ShowAbout();
    });
    connect(desktop, &TDesktopIntegration::logoutRequested, this, &TMirvahsApp::Logout);
    connect(desktop, &TDesktopIntegration::historyRequested, this, &TMirvahsApp::ShowHistory);
    connect(desktop, &TDesktopIntegration::quitRequested, this, &TMirvahsApp::Quit);
}

void TMirvahsApp::ConnectSettings()
{
    connect(FSetting.get(), &Tfrm_Setting::topMostChanged, FMain.get(),
            [this](bool topMost) { TWindowFuncs::SetTopMost(FMain.get(), topMost); });
    connect(FSetting.get(), &Tfrm_Setting::hotKeyChanged, FHotKey.get(), &TPanelHotKey::Reset);
    connect(FSetting.get(), &Tfrm_Setting::hotKeyCaptureChanged, FHotKey.get(), &TPanelHotKey::Suspend);
    connect(FHotKey.get(), &TPanelHotKey::statusChanged, FSetting.get(), &Tfrm_Setting::ShowHotKeyStatus);
    connect(FSetting.get(), &Tfrm_Setting::matchSettingsChanged, FMatch.get(), &TMatchTracking::Apply);
    connect(FMatch.get(), &TMatchTracking::statusChanged, FSetting.get(), &Tfrm_Setting::ShowMatchStatus);
    connect(FMatch.get(), &TMatchTracking::pageRequested, this, &TMirvahsApp::ShowMatchPage);
    connect(&FMatch->State(), &TMatchState::gameEnded, this,
            [this](const TGameRecord& record) { History().Record(record); });
}

// The overlay over the game's window: the match's view, its settings and the hotkey's hide.
void TMirvahsApp::ConnectOverlay()
{
    FOverlay = std::make_unique<TMatchOverlayControl>();
    TMatchOverlayControl* overlay = FOverlay.get();
    overlay->SetOptions(TMatchOverlayOptions::FromConfig(FConfig.Config));
    connect(&FConfig, &THsConfig::changed, overlay,
            [this] { FOverlay->SetOptions(TMatchOverlayOptions::FromConfig(FConfig.Config)); });
    // After the panel's own toggle (connected earlier): hidden with the panel, back with it.
    connect(FHotKey.get(), &TPanelHotKey::pressed, overlay,
            [this] { FOverlay->SetHiddenByHotKey(!FMain->isVisible()); });
    connect(&FMatch->State(), &TMatchState::viewChanged, overlay, &TMatchOverlayControl::ShowView);
    overlay->ShowView(FMatch->State().View());
}

void TMirvahsApp::CreateMainPanel()
{
    FMain->PlaceOnWorkArea();
    FPaths.ForceDataDirs();
    // The panel's own icon: its sizes are decoded once for both.
    FDesktop->CreateTrayIcon(FMain->Icon());
    FMain->LoadPictures();
    FDesktop->CreateTrayPopupMenu();
    // The site's class names in the background (the pages are built later).
    FMain->FetchClassNames();
    FMain->ShowMemberPicture();
    FDesktop->CreateDesktopShortcut(FPaths.IsInstalled());
    TWindowFuncs::SetTopMost(FMain.get(), FConfig.Config.HS_TopMost);
    // Starting a process takes tens of milliseconds: the update check runs from the event loop,
    // once the start window is up.
    QTimer::singleShot(UpdateCheckDelayMs, this, [this] { FUpdater->StartCheck(); });
}

void TMirvahsApp::EnterMainPanel()
{
    if (FMainPanelEntered)
        return;
    FMainPanelEntered = true;
    FStart->SetMainPanelEntered();
    Q_EMIT mainPanelEntered();
}

void TMirvahsApp::ShowMainPanel()
{
    if (!FMain->isVisible())
        FMain->show();
    if (FMain->isMinimized())
        FMain->showNormal();
    FMain->raise();
    FMain->activateWindow();
}

void TMirvahsApp::ToggleMainPanel()
{
    EnterMainPanel();
    if (FMain->isVisible())
        FMain->hide();
    else
        ShowMainPanel();
    FDesktop->SlideBackIfHidden();
}

void TMirvahsApp::ShowSettings(int section)
{
    if (FSetting->isVisible())
        return;
    TWindowFuncs::SetOwner(FSetting.get(), FMain.get());
    FSetting->ShowSettings();
    if (section >= 0)
        FSetting->ListBoxItemClick(section);
}

void TMirvahsApp::ShowHotKeyTips(bool delay, std::function<void()> then)
{
    if (FHotkeyTips) {
        if (then)
            then();
        return;
    }
    FHotkeyTips = new Tfrm_HotkeyTips;
    TWindowFuncs::SetOwner(FHotkeyTips, FMain.get());
    connect(FHotkeyTips, &Tfrm_HotkeyTips::settingsRequested, this,
            [this] { ShowSettings(Tfrm_Setting::SectionHotKey); });
    connect(FHotkeyTips, &QDialog::finished, this, [this, then] {
        FHotkeyTips->deleteLater();
        FHotkeyTips = nullptr;
        if (then)
            then();
    });
    // The wait runs on the event loop: the program stays live meanwhile.
    QPointer<Tfrm_HotkeyTips> tips = FHotkeyTips;
    QTimer::singleShot(delay ? HotKeyTipsDelayMs : 0, this, [tips] {
        if (tips)
            tips->open();
    });
}

void TMirvahsApp::ShowHiddenToHotKey(const QString& keys)
{
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("隐藏"),
                                QStringLiteral("卡匣已经隐藏了，按 %1 即可再次显示！").arg(keys), QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->open();
}

void TMirvahsApp::Logout()
{
    if (!FSession.IsLoggedIn())
        return;
    FSession.Logout();
    FMain->ShowLoggedOut();
    FStart->ShowLoggedOut();
}

void TMirvahsApp::ToggleStartWindow()
{
    FStart->setVisible(!FStart->isVisible());
    FStart->raise();
}

void TMirvahsApp::ShowLoggedIn()
{
    EnterMainPanel();
    FMain->ShowLoggedIn();
    FDesktop->GreetMember(FSession.UserName());
    FStart->ShowLoggedIn();
}

bool TMirvahsApp::AskLogin()
{
    return FLoginTips->ShowModalOver(FMain.get()) == Tfrm_LoginTips::ResultLogin;
}

void TMirvahsApp::RunLogin()
{
    ShowLogin(FMain.get());
}

bool TMirvahsApp::AskManualPick()
{
    return QMessageBox::question(FStart.get(), QStringLiteral("确认"), QString::fromUtf8(ManualPickQuestion),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

QString TMirvahsApp::PickGameFile()
{
    QFileDialog dialog(FStart.get(), QStringLiteral("战网启动器"));
    dialog.setObjectName(QStringLiteral("dlgOpen_GameFile"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("exe"));
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilter(QStringLiteral("战网启动器(Battle.net.exe) (Battle.net.exe)"));
    const QStringList prefixes = TLauncherSearch::WinePrefixes();
    dialog.setDirectory(prefixes.isEmpty() ? QDir::homePath() : QDir(prefixes.first()).filePath("drive_c"));
    dialog.selectFile(QLatin1String(TLauncherSearch::LauncherFileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void TMirvahsApp::ShowLogin(QWidget* owner)
{
    // Above the window that asked for it, whatever that window's layer.
    TWindowFuncs::SetOwner(FLogin.get(), owner);
    FLogin->exec();
}

void TMirvahsApp::Quit()
{
    // The program's entry ends the event loop; the windows and the settings go afterwards.
    QCoreApplication::quit();
}
