#include "MirvahsApp.h"

#include "DesktopIntegration.h"
#include "HsFuncs.h"
#include "PfNames.h"
#include "SecretKeyStore.h"
#include "WindowFuncs.h"
#include "uCardAndInfoPreview.h"
#include "uCardPreview.h"
#include "uCollection.h"
#include "uDeckBrowser.h"
#include "uLogin.h"
#include "uLoginTips.h"
#include "SearchBox.h"
#include "uMain.h"
#include "uSearch.h"
#include "uStart.h"

#include <QCoreApplication>
#include <QTimer>

TMirvahsApp::TMirvahsApp() : FPasswords(TSecretKeyStore::PasswordProtection())
{
    TPfNames::Clear();
    // Every window created later finds the settings loaded.
    FConfig.LoadConfig();
}

TMirvahsApp::~TMirvahsApp()
{
    // The windows in the reverse of their order, then the settings written back. A refused
    // write leaves the last good file; the program still ends normally.
    FCardAndInfoPreview.reset();
    FSearch.reset();
    FCardPreview.reset();
    FLoginTips.reset();
    FLogin.reset();
    FStart.reset();
    FDesktop.reset();
    FMain.reset();
    FConfig.SaveConfig();
    TPfNames::Clear();
}

void TMirvahsApp::Start()
{
    CreateWindows();
    ConnectWindows();
    // What each window does at its creation, in the windows' order.
    CreateMainPanel();
    FStart->Begin();
    FLogin->AutoLogin();
    // The main panel stays hidden: the start window is the first window the member sees.
    FMain->hide();
    FStart->show();
}

void TMirvahsApp::CreateWindows()
{
    FMain = std::make_unique<Tfrm_HsMain>(FConfig, FSession, FCardCache);
    FDesktop = std::make_unique<TDesktopIntegration>(FConfig, FMain.get());
    FStart = std::make_unique<Tfrm_Start>(FConfig, FSession, FMain->ToolTips());
    FLogin = std::make_unique<Tfrm_Login>(FSession, FPasswords);
    FLoginTips = std::make_unique<Tfrm_LoginTips>();
    FCardPreview = std::make_unique<Tfrm_CardPrview>();
    FSearch = std::make_unique<Tfrm_Search>(FSession);
    FCardAndInfoPreview = std::make_unique<Tfrm_CardAndInfoPreview>(FCardCache);
}

void TMirvahsApp::ConnectWindows()
{
    Tfrm_HsMain* main = FMain.get();
    TDesktopIntegration* desktop = FDesktop.get();

    main->SetCardPreview(FCardPreview.get());
    FCardAndInfoPreview->SetMainPanel(main);

    // The main panel's own buttons.
    connect(main, &Tfrm_HsMain::closeRequested, desktop, &TDesktopIntegration::CloseDecision);
    connect(main, &Tfrm_HsMain::startWindowToggleRequested, this, &TMirvahsApp::ToggleStartWindow);
    connect(main, &Tfrm_HsMain::shown, this, [this] {
        if (FMainPanelEntered)
            FDesktop->ShowTrayIcon();
    });

    // The tray and the updater.
    connect(desktop, &TDesktopIntegration::activationRequested, this, &TMirvahsApp::ShowMainPanel);
    connect(desktop, &TDesktopIntegration::quitRequested, this, &TMirvahsApp::Quit);

    // The start window.
    connect(FStart.get(), &Tfrm_Start::mainPanelRequested, this, [this] {
        EnterMainPanel();
        FMain->ShowMainPanel();
    });
    connect(FStart.get(), &Tfrm_Start::loginRequested, FLogin.get(), [this] { FLogin->exec(); });

    // A login shows the member everywhere.
    connect(FLogin.get(), &Tfrm_Login::loggedIn, this, &TMirvahsApp::ShowLoggedIn);

    // Collecting needs a login: the prompt over the panel, then the login window.
    TCollectionPage* collection = main->Collection();
    collection->OnAskLogin = [this] { return AskLogin(); };
    collection->OnShowLogin = [this] { FLogin->exec(); };

    ConnectSearch();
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

void TMirvahsApp::CreateMainPanel()
{
    FMain->PlaceOnWorkArea();
    THsFuncs::ForceDataDirs();
    FDesktop->CreateTrayIcon();
    FMain->LoadPictures();
    FDesktop->CreateTrayPopupMenu();
    // The class buttons' ids, and the site's class names in the background.
    FMain->DeckBrowser()->InitPfButtonTag();
    FMain->ShowMemberPicture();
    FDesktop->CreateDesktopShortcut();
    TWindowFuncs::SetTopMost(FMain.get(), FConfig.Config.HS_TopMost);
    // Starting a process takes tens of milliseconds: the update check runs as soon as the event
    // loop does, after the start window has been put up.
    QTimer::singleShot(0, FDesktop.get(), &TDesktopIntegration::StartUpdateCheck);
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

void TMirvahsApp::ToggleStartWindow()
{
    FStart->setVisible(!FStart->isVisible());
    FStart->raise();
}

void TMirvahsApp::ShowLoggedIn()
{
    EnterMainPanel();
    FMain->ShowLoggedIn();
    FDesktop->GreetMember(FSession.FUserName);
    FStart->ShowLoggedIn();
}

int TMirvahsApp::AskLogin()
{
    return FLoginTips->ShowModalOver(FMain.get());
}

void TMirvahsApp::Quit()
{
    // The program's entry ends the event loop; the windows and the settings go afterwards.
    QCoreApplication::quit();
}
