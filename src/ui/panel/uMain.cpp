/*
 * Builds and runs the program's main panel: a borderless top-level window with a header strip
 * (member picture, name, collection badge, window buttons), a search box, a two-way tab switch, a
 * body stack of pages and a navigation strip, all placed by one layout table on every resize. The
 * pages are built lazily by TMainPanelPages: the first page accessor call, or the first time the
 * panel is made visible, builds them. Until then GotoPage only records the wanted page in
 * FPendingPage, and the build starts on that page. The session's login state decides whether the
 * picture and name strip open the login window or let a press drag the panel. Header and
 * navigation clicks mostly become signals for the program (close, settings, login, deck builder)
 * or GotoPage calls.
 */
#include "uMain.h"

#include "MainNavigation.h"
#include "MainPanelLayout.h"
#include "MainPanelPages.h"

#include "BitmapStateButton.h"
#include "HsConfig.h"
#include "HsUserLoginManager.h"
#include "HttpThread.h"
#include "LayoutTable.h"
#include "ListBox.h"
#include "LoadIndicators.h"
#include "LogCategories.h"
#include "MainPanelPlacement.h"
#include "PictureFetch.h"
#include "PictureFile.h"
#include "ProgramIcon.h"
#include "SearchBox.h"
#include "SearchPlacement.h"
#include "SiteUrls.h"
#include "SkinPicture.h"
#include "SkinWidgets.h"
#include "TabSwitchButton.h"
#include "TextLabel.h"
#include "WindowDragger.h"
#include "WindowFuncs.h"
#include "uArticles.h"
#include "uDeckBrowser.h"

#include "VexoToolTips.h"
#include "uCollection.h"
#include "uDeckDetail.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QWindow>

Tfrm_HsMain::Tfrm_HsMain(THsConfig& config, const TPageServices& services, QWidget* parent)
    : QWidget(parent), FConfig(config), FServices(services), FSession(services.session), FIndicator(services.indicator)
{
    // The icon is only loaded here; showEvent puts it on the window the first time the panel is
    // shown.
    FIcon = TProgramIcon::Icon();
    setObjectName(QStringLiteral("frm_HsMain"));
    setWindowTitle(QStringLiteral("岚鹿卡匣"));
    // Borderless, and above other windows from the start when the setting asks for it (so that
    // the native window is not made twice).
    Qt::WindowFlags flags =
        Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint;
    if (FConfig.Config.HS_TopMost)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    // An accepted close only hides the panel; the object lives on and can be shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    // The order of the builders matters: the load indicators need lyt_Body, FPages needs tbc_Main
    // and the two header labels, and RegisterToolTips needs the navigation strip and the search
    // box.
    BuildHeader();
    lyt_Search = new QWidget(this);
    lyt_Search->setObjectName(QStringLiteral("lyt_Search"));
    FSearchBox = new TSearchBox(lyt_Search);
    FSearchBox->setFocus();
    BuildTabSwitch();
    BuildBody();
    BuildNavigation();
    FLoadIndicators = new TLoadIndicators(lyt_Body);
    connect(&FIndicator, &TLoadIndicator::changed, this, &Tfrm_HsMain::ShowIndicators);
    // Only the page holder is made here, with the stack and the header labels it updates; the
    // pages themselves wait for BuildPages.
    FPages = std::make_unique<TMainPanelPages>(this, FServices, tbc_Main,
                                               TMainPanelPages::THeader{lbl_MyCollectionCount, lbl_UserName});

    // Page 0 (once built) with its switch down; the width of the design.
    btn_ViewCardGroup->SetDown(true);
    btn_Viewrecominfo->SetDown(false);
    resize(PanelWidth, 600);

    // The native window: the updater's quit message and the tray's commands aim at it.
    FWnd = winId();

    // A drag on the background moves the panel.
    new TWindowDragger(this);

    // Tooltips of the hinted controls.
    RegisterToolTips();
    // All controls now exist, so the layout table can place every one of them.
    Relayout();

    // A member picture that arrives after the login has been shown.
    connect(&FSession, &TUserLoginManager::picturesChanged, this, [this] {
        // A picture that arrives while logged out is ignored, so the default picture set on logout
        // stays.
        if (FSession.IsLoggedIn())
            img_UserPic->setPixmap(QPixmap::fromImage(FSession.BigHead()));
    });
}

void Tfrm_HsMain::PlaceOnWorkArea()
{
    const QRect workArea = TWindowFuncs::GetWorkArea();
    // When no work area is found, the panel keeps its current geometry; the controls are laid out
    // again either way.
    if (!workArea.isEmpty())
        setGeometry(TMainPanelPlacement::Place(workArea, PanelWidth));
    Relayout();
}

void Tfrm_HsMain::LoadPictures()
{
    // The class pictures are decoded when a deck row first asks for one (PfImage).
    FBg_Tit_Image = TPictureFetch::LoadFile(QStringLiteral(":/skin/detail/bg_tit.png"));
}

void Tfrm_HsMain::FetchClassNames()
{
    TDeckBrowserPage::FetchClassNames(FServices.urls, &FSession.PfNames(), this);
}

void Tfrm_HsMain::ShowMemberPicture()
{
    // Logged out, the session's default picture stands in for the member's.
    img_UserPic->setPixmap(QPixmap::fromImage(FSession.IsLoggedIn() ? FSession.BigHead() : FSession.DefaultBigHead()));
}

Tfrm_HsMain::~Tfrm_HsMain()
{
    // In the order of the design: class pictures, overlay, tooltips, then the lists.
    FreePfImageList();
    FBg_Tit_Image = QImage();
    delete FToolTips;
    FToolTips = nullptr;
    FPages->ClearLists();
}

void Tfrm_HsMain::BuildHeader()
{
    lytHeadTop = new QWidget(this);
    lytHeadTop->setObjectName(QStringLiteral("lytHeadTop"));

    img_UserPic = new QLabel(lytHeadTop);
    img_UserPic->setObjectName(QStringLiteral("img_UserPic"));
    img_UserPic->setScaledContents(true);

    // Character trimming cuts a name that is too long for the strip.
    lbl_UserName =
        new TTextLabel(QStringLiteral("lbl_UserName"), TTextLabel::Song(13), QColor::fromRgba(0xFFE5CAA5), lytHeadTop);
    lbl_UserName->SetTrimming(TTextLabel::TTrimming::Character);
    // Logged out, the picture and the empty name strip open the login window.
    for (QWidget* spot : {static_cast<QWidget*>(img_UserPic), static_cast<QWidget*>(lbl_UserName)})
        spot->installEventFilter(this);
    // Sets the cursor and mouse transparency of both spots from the login state at construction.
    ShowLoginSpots();

    btn_MyCollect = SkinWidgets::StripButton(lytHeadTop, QStringLiteral("btn_MyCollect"),
                                             QStringLiteral(":/skin/main/btn_mycollect.png"), QString());
    connect(btn_MyCollect, &TBitmapStateButton::clicked, this, &Tfrm_HsMain::btn_MyCollectClick);

    lbl_MyCollectionCount =
        new TTextLabel(QStringLiteral("lbl_MyCollectionCount"), TTextLabel::Song(9), Qt::white, lytHeadTop);
    lbl_MyCollectionCount->SetAlignment(Qt::AlignCenter);
    lbl_MyCollectionCount->SetBackground(SkinWidgets::Skin(QStringLiteral("common/badge.png")));
    // The badge starts hidden; ShowLoggedOut hides it again.
    lbl_MyCollectionCount->hide();

    btn_backmain = SkinWidgets::StripButton(lytHeadTop, QStringLiteral("btn_backmain"),
                                            QStringLiteral(":/skin/main/btn_backmain.png"), QStringLiteral("返回主页"));
    connect(btn_backmain, &TBitmapStateButton::clicked, this, &Tfrm_HsMain::btn_backmainClick);
    btn_Setting = SkinWidgets::StripButton(lytHeadTop, QStringLiteral("btn_Setting"),
                                           QStringLiteral(":/skin/main/btn_setting.png"), QStringLiteral("设置"));
    connect(btn_Setting, &TBitmapStateButton::clicked, this, &Tfrm_HsMain::btn_SettingClick);
    btn_Mini = SkinWidgets::StripButton(lytHeadTop, QStringLiteral("btn_Mini"),
                                        QStringLiteral(":/skin/main/btn_mini.png"), QStringLiteral("最小化"));
    connect(btn_Mini, &TBitmapStateButton::clicked, this, &Tfrm_HsMain::btn_MiniClick);
    btn_close = SkinWidgets::StripButton(lytHeadTop, QStringLiteral("btn_close"),
                                         QStringLiteral(":/skin/main/btn_close.png"), QStringLiteral("关闭"));
    connect(btn_close, &TBitmapStateButton::clicked, this, &Tfrm_HsMain::btn_closeClick);
}

void Tfrm_HsMain::BuildTabSwitch()
{
    lyt_TabSwitch = new QWidget(this);
    lyt_TabSwitch->setObjectName(QStringLiteral("lyt_TabSwitch"));

    // The push-button form of the switches lies hidden under the radio buttons.
    btn_ViewCardGroup = SkinWidgets::StripButton(lyt_TabSwitch, QStringLiteral("btn_ViewCardGroup"),
                                                 QStringLiteral(":/skin/main/btn_tab.png"), QString());
    btn_ViewCardGroup->SetText(QStringLiteral("查看卡组"));
    btn_ViewCardGroup->hide();
    connect(btn_ViewCardGroup, &TBitmapStateButton::clicked, this, &Tfrm_HsMain::btn_ViewCardGroupClick);
    btn_Viewrecominfo = SkinWidgets::StripButton(lyt_TabSwitch, QStringLiteral("btn_Viewrecominfo"),
                                                 QStringLiteral(":/skin/main/btn_tab.png"), QString());
    btn_Viewrecominfo->SetText(QStringLiteral("推荐资讯"));
    btn_Viewrecominfo->hide();
    connect(btn_Viewrecominfo, &TBitmapStateButton::clicked, this, &Tfrm_HsMain::btn_ViewrecominfoClick);

    rb_ViewCardGroup =
        new TTabSwitchButton(QStringLiteral("rb_ViewCardGroup"), QStringLiteral("查看卡组"), lyt_TabSwitch);
    rb_Viewrecominfo =
        new TTabSwitchButton(QStringLiteral("rb_Viewrecominfo"), QStringLiteral("推荐资讯"), lyt_TabSwitch);
    // Checked before the toggled handlers are connected, so this does not call GotoPage; it only
    // matches page 0.
    rb_ViewCardGroup->setChecked(true);
    connect(rb_ViewCardGroup, &QAbstractButton::toggled, this, [this](bool checked) {
        // Each toggle reaches both handlers, once for the button that becomes checked and once for
        // the one that is unchecked; only the checked one acts.
        if (checked)
            GotoPage(PageDeckBrowser);
    });
    connect(rb_Viewrecominfo, &QAbstractButton::toggled, this, [this](bool checked) {
        if (!checked)
            return;
        GotoPage(PageArticles);
        // Articles() builds the pages first if they are not built yet.
        Articles()->LoadNewsIfEmpty();
    });
}

void Tfrm_HsMain::BuildBody()
{
    lyt_Body = new QWidget(this);
    lyt_Body->setObjectName(QStringLiteral("lyt_Body"));
    tbc_Main = new QStackedWidget(lyt_Body);
    tbc_Main->setObjectName(QStringLiteral("tbc_Main"));
}

void Tfrm_HsMain::BuildPages()
{
    // Returns early after the first build, so pagesBuilt is emitted once and the pages' tooltips
    // are registered once.
    if (PagesBuilt())
        return;
    // The build opens on the last page that GotoPage asked for, or on the initial FPendingPage.
    FPages->Build(FPendingPage);
    // FToolTips already exists here, because the constructor calls RegisterToolTips before
    // anything can build the pages.
    FPages->RegisterToolTips(FToolTips);
    Q_EMIT pagesBuilt();
}

void Tfrm_HsMain::BuildNavigation()
{
    lyt_Navigation = new TMainNavigation(this);
    connect(lyt_Navigation, &TMainNavigation::backHomeClicked, this, &Tfrm_HsMain::btn_backHomeClick);
    connect(lyt_Navigation, &TMainNavigation::siteClicked, this, &Tfrm_HsMain::btn_GotoMirvahsPageClick);
    connect(lyt_Navigation, &TMainNavigation::appClicked, this, &Tfrm_HsMain::btn_DownloadiPadAppClick);
    connect(lyt_Navigation, &TMainNavigation::deckBuilderRequested, this, &Tfrm_HsMain::deckBuilderRequested);
    connect(lyt_Navigation, &TMainNavigation::matchClicked, this, [this] { GotoPage(PageMatch); });
    lyt_Navigation->SetMatchShown(true);
}

void Tfrm_HsMain::RegisterToolTips()
{
    FToolTips = new TVexoToolTips(this);
    // The panel's own hinted controls; the pages' follow when they are built.
    const QList<QWidget*> controls =
        lyt_Navigation->HintedControls() +
        QList<QWidget*>{FSearchBox->SearchButton(), btn_close, btn_Mini, btn_Setting, btn_backmain} +
        lyt_Navigation->EntryControls();
    // A strip may hand back null entries; they are skipped.
    for (QWidget* control : controls)
        if (control)
            FToolTips->AddToolTip(control, true, QStringLiteral("Hint"));
}

void Tfrm_HsMain::FreePfImageList()
{
    // Slots are reset, not removed, so PfImage can load each class picture again on its next
    // request.
    for (QPixmap& picture : FpfImageList)
        picture = QPixmap();
}

void Tfrm_HsMain::ShowMainPanel()
{
    // A minimized panel is restored rather than only shown; in both cases it is raised and
    // activated.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void Tfrm_HsMain::ShowLoadTips(bool visible, const QString& text)
{
    // Only the indicator model is changed; its changed signal brings the view up to date through
    // ShowIndicators.
    FIndicator.ShowLoadTips(visible, text);
}

void Tfrm_HsMain::ShowLoadError()
{
    FIndicator.ShowLoadError();
}

void Tfrm_HsMain::ShowIndicators()
{
    // The model says what is up; the view fades an error line over a kept answer by itself.
    if (FIndicator.Error())
        FLoadIndicators->ShowLoadError();
    else
        FLoadIndicators->ShowLoadTips(FIndicator.Loading(), FIndicator.Text());
}

bool Tfrm_HsMain::LoadTipsVisible() const
{
    return FLoadIndicators->LoadTipsVisible();
}

bool Tfrm_HsMain::LoadErrorVisible() const
{
    return FLoadIndicators->LoadErrorVisible();
}

QString Tfrm_HsMain::LoadTipsText() const
{
    return FLoadIndicators->LoadTipsText();
}

void Tfrm_HsMain::GotoPage(TMainPage page)
{
    // Recorded even when the pages are built, so that CurrentPage before the build and a later
    // build agree on the page.
    FPendingPage = page;
    if (PagesBuilt())
        FPages->Show(page);
    ShowPageSwitches(page);
}

void Tfrm_HsMain::ShowPageSwitches(TMainPage page)
{
    // The switches light their own page only: over a deck or the collection neither is lit, so
    // that either one takes the player back.
    // The page is already chosen: the switches only show it (their handlers stay quiet).
    const QSignalBlocker blockCardGroup(rb_ViewCardGroup);
    const QSignalBlocker blockRecomInfo(rb_Viewrecominfo);
    // PageDeckBrowser lights rb_ViewCardGroup, PageArticles lights rb_Viewrecominfo, and any other
    // page (for example PageCollection) lights neither.
    TTabSwitchButton* lit = page == PageDeckBrowser ? rb_ViewCardGroup
                            : page == PageArticles  ? rb_Viewrecominfo
                                                    : nullptr;
    if (lit) {
        lit->setChecked(true);
        return;
    }
    // An auto-exclusive button refuses to uncheck itself while it is the checked one in its group,
    // so exclusivity is lifted around setChecked(false).
    for (TTabSwitchButton* tab : {rb_ViewCardGroup, rb_Viewrecominfo}) {
        tab->setAutoExclusive(false);
        tab->setChecked(false);
        tab->setAutoExclusive(true);
    }
}

TMainPage Tfrm_HsMain::CurrentPage() const
{
    // Before the build, the page asked for stands for the page shown.
    return PagesBuilt() ? FPages->Shown() : FPendingPage;
}

QPixmap Tfrm_HsMain::PfImage(int pfId) const
{
    // Only ids 1 to 9 have class pictures; any other id gives a null pixmap.
    if (pfId < 1 || pfId > 9)
        return QPixmap();
    // Loaded on first request and kept: pfId 3 loads "pf/pf_3.png" once and later calls return the
    // cached copy. A missing skin leaves the slot null, so it is tried again on the next call.
    if (FpfImageList[size_t(pfId)].isNull())
        FpfImageList[size_t(pfId)] = SkinWidgets::Skin(QStringLiteral("pf/pf_%1.png").arg(pfId));
    return FpfImageList[size_t(pfId)];
}

QImage Tfrm_HsMain::BgTitImage() const
{
    return FBg_Tit_Image;
}

TVexoToolTips* Tfrm_HsMain::ToolTips() const
{
    return FToolTips;
}

QWidget* Tfrm_HsMain::PanelWindow()
{
    return this;
}

bool Tfrm_HsMain::OpenDeck(const TUserCardGroupData& deck)
{
    // Builds the pages first if needed; false means the deck had no cards and the detail page was
    // left unchanged.
    return DeckDetailPage()->OpenDeck(deck);
}

bool Tfrm_HsMain::PagesBuilt() const
{
    // FPages is checked as well as Built(), so the call is usable whether or not the page holder
    // exists yet.
    return FPages && FPages->Built();
}

TDeckBrowserPage* Tfrm_HsMain::DeckBrowser()
{
    // Every page accessor builds the pages first, so a caller never receives a page before the
    // build.
    BuildPages();
    return FPages->DeckBrowser();
}

TArticlesPage* Tfrm_HsMain::Articles()
{
    BuildPages();
    return FPages->Articles();
}

TDeckDetailPage* Tfrm_HsMain::DeckDetailPage()
{
    BuildPages();
    return FPages->DeckDetail();
}

TCollectionPage* Tfrm_HsMain::Collection()
{
    BuildPages();
    return FPages->Collection();
}

TMatchPage* Tfrm_HsMain::MatchPage()
{
    BuildPages();
    return FPages->Match();
}

void Tfrm_HsMain::btn_closeClick()
{
    Q_EMIT closeRequested();
}

void Tfrm_HsMain::btn_MiniClick()
{
    showMinimized();
}

void Tfrm_HsMain::btn_SettingClick()
{
    qCDebug(lcUi) << "btn_SettingClick";
    Q_EMIT settingsRequested();
}

void Tfrm_HsMain::btn_backmainClick()
{
    // The search text is dropped on the way back to the deck list.
    FSearchBox->Clear();
    GotoPage(PageDeckBrowser);
    // GotoPage has already lit this switch under a signal blocker, so this emits no toggled and no
    // second GotoPage.
    rb_ViewCardGroup->setChecked(true);
}

QWidget* Tfrm_HsMain::CollectionPage()
{
    return Collection();
}

void Tfrm_HsMain::ShowLoggedOut()
{
    lbl_MyCollectionCount->hide();
    ShowLoginSpots();
    img_UserPic->setPixmap(QPixmap::fromImage(FSession.DefaultBigHead()));
    lbl_UserName->SetText(QString());
    // Before the build there is no collection list to clear; the built page then starts from an
    // empty list.
    if (PagesBuilt())
        FPages->Collection()->List()->ClearListBox();
    // Leaves the collection page, which has nothing to show without a login.
    GotoPage(PageDeckBrowser);
}

void Tfrm_HsMain::ShowLoginSpots()
{
    // Logged out, the picture and name are clickable login spots; logged in, they are transparent
    // to the mouse.
    const bool loggedOut = !FSession.IsLoggedIn();
    for (QWidget* spot : {static_cast<QWidget*>(img_UserPic), static_cast<QWidget*>(lbl_UserName)}) {
        // Logged in they are pictures only, and a press on them drags the panel.
        spot->setAttribute(Qt::WA_TransparentForMouseEvents, !loggedOut);
        spot->setCursor(loggedOut ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

bool Tfrm_HsMain::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release while logged out counts; the event is eaten so the spot does
    // nothing else with it.
    if ((watched == img_UserPic || watched == lbl_UserName) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !FSession.IsLoggedIn()) {
        Q_EMIT loginRequested();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrm_HsMain::ShowLoggedIn()
{
    ShowLoginSpots();
    lbl_UserName->SetText(FSession.UserName());
    img_UserPic->setPixmap(QPixmap::fromImage(FSession.BigHead()));
}

void Tfrm_HsMain::btn_MyCollectClick()
{
    FSearchBox->Clear();
    // Logged out, the page stays where it is and the collection page's login tips are shown
    // instead.
    if (FSession.IsLoggedIn()) {
        GotoPage(PageCollection);
        return;
    }
    Collection()->ShowLoginTips(true);
}

void Tfrm_HsMain::btn_ViewCardGroupClick()
{
    GotoPage(PageDeckBrowser);
    // The hidden push-button forms are kept in step with the page chosen.
    btn_ViewCardGroup->SetDown(true);
    btn_Viewrecominfo->SetDown(false);
}

void Tfrm_HsMain::btn_ViewrecominfoClick()
{
    GotoPage(PageArticles);
    btn_ViewCardGroup->SetDown(false);
    btn_Viewrecominfo->SetDown(true);
    // The news is asked for after the switch, with the articles page already on show.
    Articles()->LoadNewsIfEmpty();
}

void Tfrm_HsMain::btn_backHomeClick()
{
    Q_EMIT startWindowToggleRequested();
}

void Tfrm_HsMain::btn_GotoMirvahsPageClick()
{
    TWindowFuncs::OpenURL(FServices.urls.ZoneHomeURL());
}

void Tfrm_HsMain::btn_DownloadiPadAppClick()
{
    TWindowFuncs::OpenURL(FServices.urls.AcademyURL());
}

void Tfrm_HsMain::setVisible(bool visible)
{
    // The pages are built before the widget becomes visible, so the first show already has a page
    // in the stack.
    if (visible)
        BuildPages();
    QWidget::setVisible(visible);
}

void Tfrm_HsMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events from the window system are passed over; only the program's own shows run the
    // steps below.
    if (event->spontaneous())
        return;
    // Setting the icon on the native window decodes all its sizes; the hidden panel needs none.
    if (!FIconSet) {
        // The icon is set on the native window only once, at the first non-spontaneous show.
        FIconSet = true;
        setWindowIcon(FIcon);
    }
    // (The program puts the tray icon up here once the main panel has been entered.)
    Q_EMIT shown();
    // The name is refreshed on every show, logged in or not.
    lbl_UserName->SetText(FSession.UserName());
    FPages->PanelShown();
}

// Hidden to the tray or by the hotkey, the panel may stay so for hours: its backing store is
// made again when it shows.
void Tfrm_HsMain::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    TWindowFuncs::ReleaseBackingStore(this);
}

void Tfrm_HsMain::closeEvent(QCloseEvent* event)
{
    // A close from the desktop (a key or the window list) is the close button's decision; the
    // program's own closing at its end goes through.
    if (!event->spontaneous()) {
        QWidget::closeEvent(event);
        return;
    }
    // A close from the desktop is refused here; closeRequested lets the program decide what
    // closing means.
    event->ignore();
    btn_closeClick();
}

void Tfrm_HsMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void Tfrm_HsMain::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    Q_EMIT moved();
}

QRect Tfrm_HsMain::SearchWindowBounds() const
{
    // The header height, the search strip's position and size and the navigation height, with the
    // panel's geometry, decide where the search window goes.
    const TSearchPlacement::TPanelLayout layout{qreal(lytHeadTop->height()), qreal(lyt_Search->y()),
                                                qreal(lyt_Search->width()), qreal(lyt_Search->height()),
                                                qreal(lyt_Navigation->height())};
    return TSearchPlacement::Place(geometry(), layout);
}

void Tfrm_HsMain::Relayout()
{
    TLayoutTable::Apply(this, MainPanelLayout::Controls);
}

void Tfrm_HsMain::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The skins are fetched on each paint rather than kept by the panel.
    const QPixmap background = SkinWidgets::Skin(QStringLiteral("main/bg.png"));
    const QPixmap head = SkinWidgets::Skin(QStringLiteral("main/head_bg.png"));
    const QPixmap search = SkinWidgets::Skin(QStringLiteral("main/search_bg.png"));
    const QPixmap navigation = SkinWidgets::Skin(QStringLiteral("main/nav_tile.png"));
    // Without a background skin, a plain fill stands in for it.
    if (background.isNull())
        painter.fillRect(rect(), QColor::fromRgba(0xFF4E1F19));
    // The background is tiled over the whole panel first; the header, search and navigation strips
    // are then drawn over their own widgets' areas.
    TSkinPicture::Draw(painter, rect(), background, TSkinPicture::TWrap::Tile);
    TSkinPicture::Draw(painter, lytHeadTop->geometry(), head, TSkinPicture::TWrap::Original);
    TSkinPicture::Draw(painter, lyt_Search->geometry(), search, TSkinPicture::TWrap::Original);
    TSkinPicture::Draw(painter, lyt_Navigation->geometry(), navigation, TSkinPicture::TWrap::Tile);
}
