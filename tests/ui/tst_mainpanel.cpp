/*
 * Drives the whole program in one process against the local test site. initTestCase starts the
 * site, writes an update script that appends how it was launched to a file, and starts one
 * TMirvahsApp. Every case then uses that application's panel, desktop integration and windows.
 * QtTest runs the slots in declaration order on this one application, so later cases depend on
 * what earlier ones left: the built pages, the member logged out, config values put back, the
 * panel on the deck page. Site traffic is counted from the site's request log, and updater
 * launches are read back from the script's file. The last cases end the event loop through
 * QuitsWithin.
 */
#include "ArticleRow.h"
#include "BitmapStateButton.h"
#include "CrossProcessMessage.h"
#include "DeckRow.h"
#include "DesktopIntegration.h"
#include "ExpectNothing.h"
#include "HsConfig.h"
#include "HsFuncs.h"
#include "ListBox.h"
#include "MainPanelPlacement.h"
#include "MainPanelTestEnv.h"
#include "MainPanelTestSite.h"
#include "MirvahsApp.h"
#include "TabSwitchButton.h"
#include "TextLabel.h"
#include "TrayIcons.h"
#include "VexoToolTips.h"
#include "WindowFuncs.h"
#include "WindowsPopupMenu.h"
#include "uAbout.h"
#include "uArticles.h"
#include "uCollection.h"
#include "uDeckBrowser.h"
#include "uDeckBuilder.h"
#include "uDeckDetail.h"
#include "uLogin.h"
#include "uMain.h"
#include "uSetting.h"
#include "uStart.h"

#include <QAction>
#include <QBackingStore>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

// The main panel as a whole, as the program makes it: creation, layout, page switches,
// indicators, tray icon and menu, the update launch and the ways the program ends from it.
class TestMainPanel : public QObject
{
    Q_OBJECT

private:
    TMainPanelTestEnv FEnv;
    TMainPanelTestSite FSite;
    // Built once in initTestCase and destroyed in cleanupTestCase before the site is stopped.
    std::unique_ptr<TMirvahsApp> FApp;
    // Taken from FApp after Start and used for as long as FApp lives.
    Tfrm_HsMain* FMain = nullptr;
    TDesktopIntegration* FDesktop = nullptr;
    // Path of the file where the updater script appends one line per launch.
    QString FUpdateCalls;

    // Number of requests FSite logged for the given path. Several cases pass a full query string
    // to count one exact request.
    int Requests(const QString& prefix) const { return int(FSite.RequestsTo(prefix).size()); }

    // One entry per updater launch, each holding the launch's fourth, fifth and sixth arguments
    // separated by spaces. A missing file, meaning no launch yet, gives an empty list, and blank
    // lines are dropped.
    QStringList UpdateCalls() const
    {
        QFile file(FUpdateCalls);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Runs the event loop until the application is told to quit (true) or the time is up.
    static bool QuitsWithin(const std::function<void()>& action, int ms = 5000)
    {
        // action runs from the loop as a zero timer once exec has started, and the second timer
        // exits with 1 after ms. If the program quits at, say, 300 ms, exec returns 0 with
        // timedOut false, giving true. If nothing quits, at 5000 ms timedOut is set and exec
        // returns 1, giving false.
        bool timedOut = false;
        QTimer::singleShot(0, action);
        QTimer::singleShot(ms, [&timedOut] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        const int code = QCoreApplication::exec();
        return !timedOut && code == 0;
    }

    // Shows the panel, waits for it to be exposed, then polls up to 20 seconds until the deck list
    // has rows and the loading sign is gone.
    void ShowAndWaitForDecks()
    {
        FMain->ShowMainPanel();
        QVERIFY(QTest::qWaitForWindowExposed(FMain));
        QTRY_VERIFY_WITH_TIMEOUT(FMain->DeckBrowser()->List()->RowCount() > 0 && !FMain->LoadTipsVisible(), 20000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FEnv.Setup());
        QVERIFY(FSite.Start(FEnv.AppDir()));
        // An updater stand-in that writes down how it was started.
        FUpdateCalls = FEnv.AppDir() + QStringLiteral("update-calls.txt");
        QFile updater(FEnv.AppDir() + QStringLiteral("update"));
        QVERIFY(updater.open(QIODevice::WriteOnly));
        // The script appends its fourth, fifth and sixth arguments as one line. The file name is
        // encoded for the file system and put in single quotes for the shell.
        updater.write("#!/bin/sh\necho \"$4 $5 $6\" >> '" + QFile::encodeName(FUpdateCalls) + "'\n");
        updater.close();
        // Owner read, write and execute, so the program can launch the script.
        updater.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        // The application runs on the test site's paths and deploy settings and is started once
        // for every case.
        FApp = std::make_unique<TMirvahsApp>(FSite.Paths(), FSite.Deploy());
        FApp->Start();
        FMain = FApp->MainPanel();
        FDesktop = FApp->Desktop();
    }

    void cleanupTestCase()
    {
        FApp.reset();
        FSite.Stop();
    }

    void creationPreparesThePanel()
    {
        QVERIFY(!FMain->isVisible());
        QCOMPARE(FMain->width(), 280);
        // The geometry is the placement rule applied to the screen's work area.
        QCOMPARE(FMain->geometry(), TMainPanelPlacement::Place(TWindowFuncs::GetWorkArea()));
        QCOMPARE(FMain->CurrentPage(), PageDeckBrowser);
        QVERIFY(FMain->ViewCardGroupSwitch()->isChecked());
        QVERIFY(!FMain->LoadTipsVisible());
        QVERIFY(!FMain->LoadErrorVisible());
        QVERIFY(!FMain->CollectionCountBadge()->isVisibleTo(FMain));
        // Even with nobody logged in, the member picture holds a pixmap.
        QVERIFY(!FMain->UserPicture()->pixmap().isNull());
        QCOMPARE(FMain->windowTitle(), QStringLiteral("岚鹿卡匣"));
        QVERIFY(FMain->windowFlags() & Qt::FramelessWindowHint);

        // Folders, the desktop shortcut and the icon it points at.
        for (const char* dir : {"User", "Data", "Data/card", "Data/pf"})
            QVERIFY2(QFileInfo(FEnv.AppDir() + QLatin1String(dir)).isDir(), dir);
        // The shortcut is named after the window's title.
        QVERIFY(QFileInfo::exists(FEnv.DesktopDir() + QStringLiteral("岚鹿卡匣.desktop")));
        QVERIFY(!QPixmap(FEnv.AppDir() + QStringLiteral("mirvahs.png")).isNull());

        // The tray icon exists but waits for the main panel to be entered.
        QVERIFY(FDesktop->TrayIcon());
        QVERIFY(!FDesktop->TrayIcon()->Visible());
        QCOMPARE(FDesktop->TrayIcon()->Hint(), QStringLiteral("岚鹿卡匣"));
        QVERIFY(!FDesktop->TrayIcon()->Icon().isNull());

        // The update check: mode 1 (no automatic install set), the program's message window, hidden.
        QTRY_COMPARE_WITH_TIMEOUT(UpdateCalls().size(), 1, 20000);
        // The middle field must be the same window id that the desktop integration hands to the
        // updater.
        QCOMPARE(UpdateCalls().first(), QStringLiteral("1 %1 0").arg(FDesktop->UpdaterWindow()));

        // The panel's hinted controls are registered with the tooltip window; the class names
        // were asked for, the deck list not yet (nothing is loaded before the panel is shown).
        auto* tips = FMain->findChild<TVexoToolTips*>();
        QVERIFY(tips);
        QCOMPARE(FMain->ToolTips(), tips);
        for (const char* name :
             {"btn_close", "btn_Mini", "btn_Setting", "btn_backmain", "btn_backHome", "btn_DeckBuilder", "btn_Match"})
            QVERIFY2(tips->IndexOfControl(FMain->findChild<QWidget*>(QLatin1String(name))) >= 0, name);
        QTRY_COMPARE_WITH_TIMEOUT(Requests(QStringLiteral("/hs/api/pf/data")), 1, 20000);
        QCOMPARE(Requests(QStringLiteral("/hs/api/group/data")), 0);

        // The pages wait for the panel to be shown, or for a page to be asked for: then all four,
        // their hinted controls registered, the page asked for before current.
        QVERIFY(!FMain->PagesBuilt());
        QCOMPARE(FMain->PageControl()->count(), 0);
        // GotoPage on unbuilt pages still makes the asked page current straight away.
        FMain->GotoPage(PageArticles);
        QCOMPARE(FMain->CurrentPage(), PageArticles);
        // The spy is attached after GotoPage and already counts one build once DeckDetailPage
        // returns, so the build happens inside that call. The final count of one shows the later
        // calls build nothing again.
        QSignalSpy built(FMain, &Tfrm_HsMain::pagesBuilt);
        TDeckDetailPage* detail = FMain->DeckDetailPage();
        QCOMPARE(built.count(), 1);
        // The four pages, and the program's match page after them.
        QCOMPARE(FMain->PageControl()->count(), 5);
        QCOMPARE(FMain->PageControl()->widget(PageDeckDetail), detail);
        // The program's match page is the widget named tbtm_Match, at PageMatch.
        QCOMPARE(FMain->PageControl()->widget(PageMatch)->objectName(), QStringLiteral("tbtm_Match"));
        QCOMPARE(FMain->CurrentPage(), PageArticles);
        // The page asked for before the build is the one on screen.
        QCOMPARE(FMain->PageControl()->currentWidget(), FMain->Articles());
        FMain->GotoPage(PageDeckBrowser);
        QCOMPARE(FMain->PageControl()->currentWidget(), FMain->DeckBrowser());
        // Controls inside the built pages are registered with the tooltip window as well.
        for (const char* name : {"btn_ViewCardGroupPrev", "btn_pf_Warlock"})
            QVERIFY2(tips->IndexOfControl(FMain->findChild<QWidget*>(QLatin1String(name))) >= 0, name);
        QVERIFY(tips->IndexOfControl(detail->SubjectText()) >= 0);
        QCOMPARE(built.count(), 1);
    }

    void trayMenuEntries()
    {
        // Each action is written as its text and command id, and separators as a dash, so one
        // comparison checks order, labels and ids. The entries are log out, settings, match
        // records, update, about and exit.
        const QList<QAction*> actions = FDesktop->TrayPopupMenu()->Menu()->actions();
        QStringList entries;
        for (const QAction* action : actions)
            entries << (action->isSeparator() ? QStringLiteral("-")
                                              : action->text() + QLatin1Char(' ') +
                                                    QString::number(TWindowsPopupMenu::CommandId(action)));
        QCOMPARE(entries, QStringList({"注销 10005", "-", "设置 10001", "对战记录 10006", "-", "更新 10002",
                                       "关于 10003", "-", "退出 10004"}));
    }

    void showingLoadsTheDecksAndTheTrayIcon()
    {
        // The panel has only been created and built; it has not been entered.
        QVERIFY(!FApp->MainPanelEntered());
        ShowAndWaitForDecks();
        // The first deck list request asks for page 1 with group_id and pf_id empty.
        QCOMPARE(Requests(QStringLiteral("/hs/api/group/data?group_id=&pf_id=&page=1&")), 1);
        // The first class button is the selected one.
        QCOMPARE(FMain->DeckBrowser()->SelectedPfButton(), FMain->DeckBrowser()->PfButton(0));
        QVERIFY(FMain->UserNameLabel()->Text().isEmpty());
        QVERIFY(!FDesktop->TrayIcon()->Visible());

        // Shown again after the main panel was entered: the tray icon comes, the list with rows
        // is not loaded again.
        FMain->hide();
        // The start window's request enters the main panel, and that is what shows the tray icon.
        Q_EMIT FApp->StartWindow()->mainPanelRequested();
        QVERIFY(FApp->MainPanelEntered());
        QVERIFY(FDesktop->TrayIcon()->Visible());
        // The group request count stays at 1, its value from the first showing.
        QVERIFY(ExpectNoRequest([this] { return Requests(QStringLiteral("/hs/api/group/data")); }, 1));
    }

    void leftClickOnTheTrayIconShowsThePanel()
    {
        FMain->hide();
        // Hidden, the panel lets its backing store go; shown, the store is the window's size again.
        QCOMPARE(FMain->backingStore()->size(), QSize(1, 1));
        // A left button press on the tray icon shows the panel at once. The store takes the
        // window's size only after painting, so that check polls.
        FDesktop->TrayMessage(TTrayIcons::LeftButtonDown);
        QVERIFY(FMain->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(FMain));
        QTRY_COMPARE(FMain->backingStore()->size(), FMain->size());
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("expected");
        // Window height 708: body 215..672, navigation 672..708.
        QTest::newRow("header") << "lytHeadTop" << QRect(0, 0, 280, 131);
        QTest::newRow("member picture") << "img_UserPic" << QRect(8, 12, 118, 97);
        QTest::newRow("member name") << "lbl_UserName" << QRect(6, 112, 163, 17);
        QTest::newRow("collection") << "btn_MyCollect" << QRect(174, 33, 94, 87);
        QTest::newRow("badge") << "lbl_MyCollectionCount" << QRect(237, 50, 16, 15);
        QTest::newRow("back to main") << "btn_backmain" << QRect(198, 0, 20, 18);
        QTest::newRow("settings") << "btn_Setting" << QRect(218, 0, 20, 18);
        QTest::newRow("minimise") << "btn_Mini" << QRect(238, 0, 20, 18);
        QTest::newRow("close") << "btn_close" << QRect(258, 0, 20, 18);
        QTest::newRow("search strip") << "lyt_Search" << QRect(0, 131, 280, 28);
        QTest::newRow("switch strip") << "lyt_TabSwitch" << QRect(0, 159, 280, 56);
        QTest::newRow("查看卡组") << "rb_ViewCardGroup" << QRect(0, 159, 140, 55);
        QTest::newRow("推荐资讯") << "rb_Viewrecominfo" << QRect(140, 159, 140, 55);
        QTest::newRow("body") << "lyt_Body" << QRect(0, 215, 280, 457);
        QTest::newRow("pages") << "tbc_Main" << QRect(0, 215, 280, 457);
        QTest::newRow("loading") << "pnl_Loadtips" << QRect(64, 475, 161, 25);
        QTest::newRow("error") << "pnl_LoadErrorTips" << QRect(48, 475, 185, 25);
        QTest::newRow("navigation") << "lyt_Navigation" << QRect(0, 672, 280, 36);
        QTest::newRow("start window") << "btn_backHome" << QRect(33, 678, 26, 26);
        QTest::newRow("zone site") << "btn_GotoMirvahsPage" << QRect(126, 678, 26, 26);
        QTest::newRow("deck builder") << "btn_DeckBuilder" << QRect(80, 678, 26, 26);
        QTest::newRow("match") << "btn_Match" << QRect(171, 678, 26, 26);
        QTest::newRow("app") << "btn_DownloadiPadApp" << QRect(216, 678, 26, 26);
        QTest::newRow("deck list") << "lst_ViewUserCardGroup" << QRect(0, 335, 280, 260);
        QTest::newRow("article list") << "lst_VGI" << QRect(0, 321, 280, 351);
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, expected);
        // The article list exists only on the articles page, so that row switches there first;
        // every other row is measured on the deck page.
        FMain->GotoPage(name == QLatin1String("lst_VGI") ? PageArticles : PageDeckBrowser);
        FMain->ShowMainPanel();
        FMain->resize(280, 708);
        // The new height may only arrive through the event loop, so it is polled before anything
        // is measured.
        QTRY_COMPARE_WITH_TIMEOUT(FMain->height(), 708, 20000);
        auto* widget = FMain->findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(QRect(widget->mapTo(FMain, QPoint(0, 0)), widget->size()), expected);
    }

    void pageSwitches()
    {
        ShowAndWaitForDecks();
        // From the deck page, its switch lit (an earlier case left the panel elsewhere).
        FMain->GotoPage(PageDeckBrowser);
        QVERIFY(FMain->ViewCardGroupSwitch()->isChecked());
        const int before = Requests(QStringLiteral("/hs/api/posts/data"));
        QTest::mouseClick(FMain->ViewRecomInfoSwitch(), Qt::LeftButton);
        QCOMPARE(FMain->CurrentPage(), PageArticles);
        QVERIFY(!FMain->ViewCardGroupSwitch()->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(FMain->Articles()->List()->RowCount() > 0, 20000);
        // The list shows 351 / 53 = 6 rows: the page size is raised to 10.
        const QStringList news =
            FSite.RequestsTo(QStringLiteral("/hs/api/posts/data?posts_id=&type=2&page=&pagesize=10&"));
        QCOMPARE(news.size(), 1);
        // Exactly one posts request since the count taken before the switch.
        QCOMPARE(Requests(QStringLiteral("/hs/api/posts/data")), before + 1);

        QTest::mouseClick(FMain->ViewCardGroupSwitch(), Qt::LeftButton);
        QCOMPARE(FMain->CurrentPage(), PageDeckBrowser);
        QTest::mouseClick(FMain->ViewRecomInfoSwitch(), Qt::LeftButton);
        QCOMPARE(FMain->CurrentPage(), PageArticles);
        // Switching back and forth again, with rows already present, loads nothing new.
        QVERIFY(ExpectNoRequest([this] { return Requests(QStringLiteral("/hs/api/posts/data")); }, before + 1));

        // "返回主页" from any page: the deck page with its switch.
        FMain->GotoPage(PageDeckDetail);
        QTest::mouseClick(FMain->findChild<QWidget*>("btn_backmain"), Qt::LeftButton);
        QCOMPARE(FMain->CurrentPage(), PageDeckBrowser);
        QVERIFY(FMain->ViewCardGroupSwitch()->isChecked());

        // The hidden push-button switches do the same.
        FMain->btn_ViewrecominfoClick();
        QCOMPARE(FMain->CurrentPage(), PageArticles);
        FMain->btn_ViewCardGroupClick();
        QCOMPARE(FMain->CurrentPage(), PageDeckBrowser);

        // Over a deck neither switch is lit, and either one takes the player back: from the
        // deck page's own switch as from the other one.
        for (TMainPage from : {PageDeckBrowser, PageArticles}) {
            FMain->GotoPage(from);
            FMain->GotoPage(PageDeckDetail);
            QVERIFY(!FMain->ViewCardGroupSwitch()->isChecked());
            QVERIFY(!FMain->ViewRecomInfoSwitch()->isChecked());
            QTest::mouseClick(FMain->ViewCardGroupSwitch(), Qt::LeftButton);
            QCOMPARE(FMain->CurrentPage(), PageDeckBrowser);
            QVERIFY(FMain->ViewCardGroupSwitch()->isChecked());
            FMain->GotoPage(PageDeckDetail);
            QTest::mouseClick(FMain->ViewRecomInfoSwitch(), Qt::LeftButton);
            QCOMPARE(FMain->CurrentPage(), PageArticles);
            QVERIFY(!FMain->ViewCardGroupSwitch()->isChecked());
        }
        // Left on the deck page for the cases that follow.
        FMain->GotoPage(PageDeckBrowser);
    }

    void viewDeckOpensTheDetailPage()
    {
        ShowAndWaitForDecks();
        // The detail page's wait for pictures is cut to 500, so opening a deck finishes quickly.
        FMain->DeckDetailPage()->SetPictureWaitMs(500);
        auto* row = qobject_cast<TDeckRow*>(FMain->DeckBrowser()->List()->Row(0));
        QVERIFY(row);
        // The id of the first row's deck, which the detail page must end up showing.
        const int deckId = row->Record().m_Groupid;
        QTest::mouseClick(row->ViewButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(FMain->CurrentPage(), PageDeckDetail, 20000);
        // The page switch, the deck id and the end of opening arrive in turn, and each is polled.
        QTRY_COMPARE_WITH_TIMEOUT(FMain->DeckDetailPage()->DeckId(), deckId, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!FMain->DeckDetailPage()->IsOpening(), 20000);
        QTest::mouseClick(FMain->findChild<QWidget*>("btn_backmain"), Qt::LeftButton);
        QCOMPARE(FMain->CurrentPage(), PageDeckBrowser);
    }

    void navigationEntries()
    {
        // The program's own entries in the bar: the match page in one click, the deck builder
        // asked for.
        FMain->ShowMainPanel();
        FMain->GotoPage(PageDeckBrowser);
        auto* match = FMain->findChild<TBitmapStateButton*>(QStringLiteral("btn_Match"));
        auto* builder = FMain->findChild<TBitmapStateButton*>(QStringLiteral("btn_DeckBuilder"));
        QVERIFY(match && builder);
        // The entries show only once the panel is laid out, so their visibility is polled.
        QTRY_VERIFY_WITH_TIMEOUT(match->isVisible() && builder->isVisible(), 10000);
        QTest::mouseClick(match, Qt::LeftButton);
        QCOMPARE(FMain->CurrentPage(), PageMatch);
        // The builder entry only emits deckBuilderRequested, once. The application then opens its
        // deck builder window.
        QSignalSpy asked(FMain, &Tfrm_HsMain::deckBuilderRequested);
        QTest::mouseClick(builder, Qt::LeftButton);
        QCOMPARE(asked.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(FApp->DeckBuilderWindow() && FApp->DeckBuilderWindow()->isVisible(), 10000);
        // Closed so that the later cases see only the panel.
        FApp->DeckBuilderWindow()->close();
        QTest::mouseClick(FMain->findChild<QWidget*>("btn_backmain"), Qt::LeftButton);
        QCOMPARE(FMain->CurrentPage(), PageDeckBrowser);
    }

    void indicators()
    {
        // The error sign replaces the loading sign, and hiding the loading sign with false also
        // hides the error sign.
        FMain->ShowLoadTips(true, QStringLiteral("正在加载中..."));
        QVERIFY(FMain->LoadTipsVisible());
        QCOMPARE(FMain->LoadTipsText(), QStringLiteral("正在加载中..."));
        FMain->ShowLoadError();
        QVERIFY(!FMain->LoadTipsVisible());
        QVERIFY(FMain->LoadErrorVisible());
        FMain->ShowLoadTips(false, QStringLiteral("正在加载中..."));
        QVERIFY(!FMain->LoadErrorVisible());
    }

    void serverErrorShowsTheErrorIndicator()
    {
        ShowAndWaitForDecks();
        // From here on every deck list request is answered with a 500 status.
        QVERIFY(FSite.SetFault(QStringLiteral("/hs/api/group/data"), QStringLiteral("status=500")));
        // A class button starts a new deck list request.
        QTest::mouseClick(FMain->DeckBrowser()->PfButton(4), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(FMain->LoadErrorVisible(), 20000);
        QVERIFY(!FMain->LoadTipsVisible());
        // The failed request leaves the list empty rather than keeping the old rows.
        QCOMPARE(FMain->DeckBrowser()->List()->RowCount(), 0);
        QVERIFY(FMain->findChild<QWidget*>("pnl_LoadErrorTips")->isVisible());

        // With the failures cleared, the same button fills the list again and the error sign goes.
        QVERIFY(FSite.ClearFaults());
        QTest::mouseClick(FMain->DeckBrowser()->PfButton(4), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(FMain->DeckBrowser()->List()->RowCount() > 0, 20000);
        QVERIFY(!FMain->LoadErrorVisible());
    }

    void collectionLoadsAfterALoginElsewhere()
    {
        // The panel shown while nobody is logged in, then a login from the login window (as
        // the start window or the member's picture opens it): the first showing of 我的收藏
        // asks the site for the member's collection and lists it.
        Q_EMIT FDesktop->logoutRequested();
        ShowAndWaitForDecks();
        Tfrm_Login* login = FApp->LoginWindow();
        login->show();
        QVERIFY(QTest::qWaitForWindowExposed(login));
        login->UserNameBox()->setEditText(QStringLiteral("玩家小明"));
        login->PasswordBox()->setText(QStringLiteral("xiaoming"));
        login->SavePwdBox()->setChecked(false);
        login->AutoLoginBox()->setChecked(false);
        QSignalSpy finished(login, &Tfrm_Login::loginFinished);
        QTest::mouseClick(login->LoginButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QVERIFY(finished.first().first().toBool());
        QCOMPARE(FApp->Session().UserId(), 123456789);

        const int before = Requests(QStringLiteral("/hs/api/collection/data"));
        QSignalSpy loaded(FMain->Collection(), &TCollectionPage::collectionLoaded);
        QTest::mouseClick(FMain->findChild<QWidget*>(QStringLiteral("btn_MyCollect")), Qt::LeftButton);
        QCOMPARE(FMain->CurrentPage(), PageCollection);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 20000);
        QCOMPARE(Requests(QStringLiteral("/hs/api/collection/data")), before + 1);
        // 15 rows per page for 31 items makes 3 pages, hence the hint 1/3 with the page word, and
        // 31 on the badge.
        QCOMPARE(FMain->Collection()->List()->RowCount(), 15);
        QCOMPARE(FMain->Collection()->PageHint(), QStringLiteral("1/3页"));
        QVERIFY(FMain->CollectionCountBadge()->isVisibleTo(FMain));
        QCOMPARE(FMain->CollectionCountBadge()->Text(), QStringLiteral("31"));

        // Logged out and in again: the next showing loads the collection anew.
        Q_EMIT FDesktop->logoutRequested();
        // The member is set straight on the session, without the login window; that alone makes
        // the next showing load again.
        FApp->Session().SetMember(QStringLiteral("玩家小明"), 123456789);
        QTest::mouseClick(FMain->findChild<QWidget*>(QStringLiteral("btn_MyCollect")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 2, 20000);
        QCOMPARE(Requests(QStringLiteral("/hs/api/collection/data")), before + 2);
        QCOMPARE(FMain->Collection()->List()->RowCount(), 15);
        // Logged out again for the cases that follow.
        Q_EMIT FDesktop->logoutRequested();
    }

    void trayUpdateAsksWithItsWindowShown()
    {
        // With automatic install on, the update command launches the updater once more with the
        // last field 1. The setting is put back afterwards.
        FApp->Config().Set(&THSConfigVar::HS_AutoInstallUpdate, true);
        const int before = int(UpdateCalls().size());
        FDesktop->Command(TDesktopIntegration::CmdUpdate);
        QTRY_COMPARE_WITH_TIMEOUT(UpdateCalls().size(), before + 1, 20000);
        QCOMPARE(UpdateCalls().last(), QStringLiteral("1 %1 1").arg(FDesktop->UpdaterWindow()));
        FApp->Config().Set(&THSConfigVar::HS_AutoInstallUpdate, false);
    }

    void updatersWindowOutlivesALayerChange()
    {
        // The updater keeps the window it was given for minutes; the player may change the
        // panel's layer meanwhile, the panel hidden and shown again.
        const quint64 given = FDesktop->UpdaterWindow();
        const qint64 pid = QCoreApplication::applicationPid();
        // The window id handed to the updater belongs to this process.
        QCOMPARE(TCrossProcessMessage::WindowPid(given), pid);
        // Both layers are tried, each time with the panel hidden, the layer set and the panel
        // shown again. After each, the updater's window must still exist and belong to this
        // process.
        for (bool topMost : {true, false}) {
            FMain->hide();
            TWindowFuncs::SetTopMost(FMain, topMost);
            ShowAndWaitForDecks();
            QVERIFY(TCrossProcessMessage::WindowExists(given));
            QCOMPARE(TCrossProcessMessage::WindowPid(given), pid);
        }
    }

    void otherTrayCommandsAreHandedOn()
    {
        QSignalSpy settings(FDesktop, &TDesktopIntegration::settingsRequested);
        QSignalSpy about(FDesktop, &TDesktopIntegration::aboutRequested);
        QSignalSpy logout(FDesktop, &TDesktopIntegration::logoutRequested);
        // By the tray menu's ids these are settings, about and log out. Each is handed on as its
        // own signal, exactly once.
        for (int id : {10001, 10003, 10005})
            FDesktop->Command(id);
        QCOMPARE(settings.size(), 1);
        QCOMPARE(about.size(), 1);
        QCOMPARE(logout.size(), 1);
        // The panel stays visible through these commands.
        QVERIFY(FMain->isVisible());
        // The settings window and the About window they opened.
        QWidget* setting = FApp->SettingWindow();
        QWidget* aboutWindow = FApp->AboutWindow();
        QVERIFY(setting->isVisible());
        QVERIFY(aboutWindow->isVisible());
        // Closed so that the later cases see only the panel.
        setting->close();
        aboutWindow->close();
    }

    void closeButtonHidesToTheTray()
    {
        ShowAndWaitForDecks();
        // The choice remembered: no prompt.
        FApp->Config().Set(&THSConfigVar::HS_RememberMe, true);
        FApp->Config().Set(&THSConfigVar::HS_MiniTray, true);
        // Cleared before the click; closing to the tray sets it again.
        FApp->Config().Set(&THSConfigVar::HS_NotFirstTips, false);
        QTest::mouseClick(FMain->findChild<QWidget*>("btn_close"), Qt::LeftButton);
        QVERIFY(!FMain->isVisible());
        QVERIFY(FDesktop->TrayIcon()->Visible());
        QVERIFY(FApp->Config().Config.HS_NotFirstTips);
        FApp->Config().Set(&THSConfigVar::HS_MiniTray, false);
    }

    void endsThroughTheTrayMenu()
    {
        ShowAndWaitForDecks();
        // The exit command must make the application quit within five seconds.
        QVERIFY(QuitsWithin([this] { FDesktop->Command(TDesktopIntegration::CmdExit); }));
    }

    void endsOnTheUpdatersMessage()
    {
        ShowAndWaitForDecks();
        // The updater's message, posted to the panel's own window, must end the program.
        QVERIFY(QuitsWithin([this] { QVERIFY(TCrossProcessMessage::Post(FMain->winId(), 1321)); }));
    }

    void closeButtonEndsWithoutTheTraySetting()
    {
        ShowAndWaitForDecks();
        FApp->Config().Set(&THSConfigVar::HS_RememberMe, true);
        FApp->Config().Set(&THSConfigVar::HS_MiniTray, false);
        // With the tray setting off and the choice remembered, the close button ends the program
        // with no prompt.
        QVERIFY(QuitsWithin([this] { QTest::mouseClick(FMain->findChild<QWidget*>("btn_close"), Qt::LeftButton); }));
    }

    // Pictures of the panel for the documentation: set MIRVAHS_SCREENSHOT_DIR to write them.
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("MIRVAHS_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("MIRVAHS_SCREENSHOT_DIR is not set");
        QDir().mkpath(dir);
        FMain->resize(280, 708);
        ShowAndWaitForDecks();
        QTest::mouseClick(FMain->ViewCardGroupSwitch(), Qt::LeftButton);
        // Each wait lets the panel repaint before it is grabbed.
        QTest::qWait(300);
        QVERIFY(FMain->grab().save(dir + QStringLiteral("/main-decks.png")));
        // The navigation bar with the pointer on the match entry (hover state), then on the
        // deck builder's.
        for (const char* name : {"btn_Match", "btn_DeckBuilder"}) {
            QWidget* entry = FMain->findChild<QWidget*>(QLatin1String(name));
            // The pointer is moved over the entry and left there, so the grab shows its hover
            // state.
            QCursor::setPos(entry->mapToGlobal(entry->rect().center()));
            QTest::qWait(400);
            QVERIFY(FMain->grab(QRect(0, FMain->height() - 36, 280, 36))
                        .save(dir + QStringLiteral("/main-nav-hover-%1.png").arg(QLatin1String(name))));
        }
        // The pointer is moved off the bar before the next pictures.
        QCursor::setPos(FMain->mapToGlobal(QPoint(140, 200)));
        QTest::mouseClick(FMain->ViewRecomInfoSwitch(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(FMain->Articles()->List()->RowCount() > 0, 20000);
        QTest::qWait(300);
        QVERIFY(FMain->grab().save(dir + QStringLiteral("/main-articles.png")));
        QTest::mouseClick(FMain->Articles()->KindButton(TArticlesPage::KindVideos), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(FMain->Articles()->List()->RowCount() > 0, 20000);
        // True once every article row has its thumbnail. Rows that are not TArticleRow are
        // skipped.
        const auto thumbsIn = [this] {
            for (int i = 0; i < FMain->Articles()->List()->RowCount(); ++i) {
                const auto* row = qobject_cast<TArticleRow*>(FMain->Articles()->List()->Row(i));
                if (row && row->Thumb().isNull())
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(thumbsIn(), 20000);
        QVERIFY(FMain->grab().save(dir + QStringLiteral("/main-videos.png")));

        // The two indicators over the deck page.
        QTest::mouseClick(FMain->ViewCardGroupSwitch(), Qt::LeftButton);
        // SetFault slows the next deck list answer, so the loading sign stays up long enough to be
        // grabbed.
        QVERIFY(FSite.SetFault(QStringLiteral("/hs/api/group/data"), QStringLiteral("delay=1500")));
        QTest::mouseClick(FMain->DeckBrowser()->PfButton(2), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(FMain->LoadTipsVisible(), 20000);
        QTest::qWait(300);
        QVERIFY(FMain->grab().save(dir + QStringLiteral("/main-loading.png")));
        // The 500 status is set while the slow request is still waiting, so the next class
        // button's request fails and shows the error sign.
        QVERIFY(FSite.SetFault(QStringLiteral("/hs/api/group/data"), QStringLiteral("status=500")));
        // The slow answer ends first.
        QTRY_VERIFY_WITH_TIMEOUT(!FMain->LoadTipsVisible(), 20000);
        QTest::mouseClick(FMain->DeckBrowser()->PfButton(3), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(FMain->LoadErrorVisible(), 20000);
        QVERIFY(FMain->grab().save(dir + QStringLiteral("/main-error.png")));
        QVERIFY(FSite.ClearFaults());
    }
};

QTEST_MAIN(TestMainPanel)
#include "tst_mainpanel.moc"
