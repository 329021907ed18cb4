/*
 * Builds and runs the main panel, a borderless window made of a member header, a search strip, two
 * page switches, a stack of four pages and a navigation bar, all placed by name from one layout
 * table. BuildPages creates the pages lazily, the first time the panel is made visible or a page
 * accessor is called; until then GotoPage only records FPendingPage. The pages call back into the
 * host methods here: BindHttpIndicators drives the shared loading and error overlays for a
 * request, while PfImage and OpenDeck serve the deck pages. The header and navigation buttons
 * switch pages, open the site, or emit signals for the rest of the program to act on.
 */
#include "uMain.h"

#include "BitmapStateButton.h"
#include "BusyIndicator.h"
#include "DeploySettings.h"
#include "HsConfig.h"
#include "HsUserLoginManager.h"
#include "HttpThread.h"
#include "LayoutTable.h"
#include "ListBox.h"
#include "LogCategories.h"
#include "MainPanelPlacement.h"
#include "PictureFile.h"
#include "ProgramIcon.h"
#include "SearchBox.h"
#include "SearchPlacement.h"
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
#include <QStackedWidget>
#include <QTimer>
#include <QWindow>

namespace {

// The window's controls in their parents' coordinates, parents before children. The body
// fills what the header, the search strip, the page switches and the navigation bar leave.
const std::array<TLayoutEntry, 29> Layout = {{
    {"lytHeadTop", 0, 0, 280, 131},
    {"img_UserPic", 8, 12, 118, 97},
    {"lbl_UserName", 6, 112, 163, 17},
    {"btn_MyCollect", 174, 33, 94, 87},
    {"lbl_MyCollectionCount", 237, 50, 16, 15},
    {"btn_backmain", 198, 0, 20, 18},
    {"btn_Setting", 218, 0, 20, 18},
    {"btn_Mini", 238, 0, 20, 18},
    {"btn_close", 258, 0, 20, 18},
    {"lyt_Search", 0, 131, 280, 28},
    {"SearchBox", 0, 0, 280, 28},
    {"lyt_TabSwitch", 0, 159, 280, 56},
    {"btn_ViewCardGroup", 0, 0, 140, 55},
    {"btn_Viewrecominfo", 140, 0, 140, 55},
    {"rb_ViewCardGroup", 0, 0, 140, 55},
    {"rb_Viewrecominfo", 140, 0, 140, 55},
    {"lyt_Body", 0, 215, 280, -36},
    {"tbc_Main", 0, 0, 280, 0},
    {"pnl_Loadtips", 64, 260, 161, 25},
    {"AniIndicator1", 0, 2, 21, 21},
    {"Text_LoadTips", 25, 0, 136, 25},
    {"pnl_LoadErrorTips", 48, 260, 185, 25},
    {"img_LoadError", 0, 3, 18, 18},
    {"Text_LoadErrorTips", 21, 0, 164, 25},
    {"lyt_Navigation", 0, -36, 280, 36},
    {"btn_backHome", 33, 6, 26, 26},
    {"btn_GotoMirvahsPage", 126, 6, 26, 26},
    {"lbl_DeckBuilder", 64, 6, 58, 26},
    {"btn_DownloadiPadApp", 216, 6, 26, 26},
}};

const QColor Maroon = QColor::fromRgba(0xFF800000);
// The text shown while a request is in flight. ShowLoadError also passes it when it hides the
// loading overlay.
const QString LoadingText = QStringLiteral("正在加载中...");

} // namespace

Tfrm_HsMain::Tfrm_HsMain(THsConfig& config, THsUserLoginManager& session, TCardPictureCache& cardCache, QWidget* parent)
    : QWidget(parent), FConfig(config), FSession(session), FCardCache(cardCache)
{
    setObjectName(QStringLiteral("frm_HsMain"));
    setWindowTitle(QStringLiteral("岚鹿卡匣"));
    // Borderless, and above other windows from the start when the setting asks for it (so that
    // the native window is not made twice).
    Qt::WindowFlags flags =
        Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint;
    if (FConfig.Config.HS_TopMost)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    // Closing does not destroy the panel; closeEvent turns a close from the desktop into
    // closeRequested instead.
    setAttribute(Qt::WA_DeleteOnClose, false);

    // The order matters: the header's labels must exist before BuildPages hands them to the
    // collection page, and lyt_Body must exist before BuildIndicators parents the overlays to it.
    BuildHeader();
    lyt_Search = new QWidget(this);
    lyt_Search->setObjectName(QStringLiteral("lyt_Search"));
    FSearchBox = new TSearchBox(lyt_Search);
    FSearchBox->setFocus();
    BuildTabSwitch();
    BuildBody();
    BuildNavigation();
    BuildIndicators();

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
    // Lays out the header, the strips and the body now; the pages are not built yet.
    Relayout();

    // A member picture that arrives after the login has been shown.
    connect(&FSession, &TUserLoginManager::picturesChanged, this, [this] {
        // A picture change that arrives while logged out leaves the default picture in place.
        if (FSession.IsLoggedIn())
            img_UserPic->setPixmap(QPixmap::fromImage(FSession.FUserBigHead));
    });
}

void Tfrm_HsMain::PlaceOnWorkArea()
{
    // An empty work area leaves the geometry as it is; the layout is reapplied either way.
    const QRect workArea = TWindowFuncs::GetWorkArea();
    if (!workArea.isEmpty())
        setGeometry(TMainPanelPlacement::Place(workArea, PanelWidth));
    Relayout();
}

void Tfrm_HsMain::LoadPictures()
{
    // The class pictures are decoded when a deck row first asks for one (PfImage).
    FBg_Tit_Image = TPictureFile::Read(QStringLiteral(":/skin/detail/bg_tit.png"));
}

void Tfrm_HsMain::FetchClassNames()
{
    TDeckBrowserPage::FetchClassNames(this);
}

void Tfrm_HsMain::ShowMemberPicture()
{
    // Picks the member's picture or the default one according to the login state.
    img_UserPic->setPixmap(
        QPixmap::fromImage(FSession.IsLoggedIn() ? FSession.FUserBigHead : FSession.FUserDefualtBigHead));
}

Tfrm_HsMain::~Tfrm_HsMain()
{
    // In the order of the design: class pictures, overlay, tooltips, then the lists.
    FreePfImageList();
    FBg_Tit_Image = QImage();
    delete FToolTips;
    FToolTips = nullptr;
    // The pages exist only if the panel was ever shown or a page accessor was used. If they were
    // never built, there are no lists to clear.
    if (!PagesBuilt())
        return;
    FDeckDetail->List()->ClearListBox();
    FArticles->List()->ClearListBox();
    FDeckBrowser->List()->ClearListBox();
}

void Tfrm_HsMain::BuildHeader()
{
    lytHeadTop = new QWidget(this);
    lytHeadTop->setObjectName(QStringLiteral("lytHeadTop"));

    img_UserPic = new QLabel(lytHeadTop);
    img_UserPic->setObjectName(QStringLiteral("img_UserPic"));
    // Mouse events pass through the picture to what lies beneath it.
    img_UserPic->setAttribute(Qt::WA_TransparentForMouseEvents);
    img_UserPic->setScaledContents(true);

    lbl_UserName =
        new TTextLabel(QStringLiteral("lbl_UserName"), TTextLabel::Song(13), QColor::fromRgba(0xFFE5CAA5), lytHeadTop);
    lbl_UserName->SetTrimming(TTextLabel::TTrimming::Character);

    btn_MyCollect = SkinWidgets::StripButton(lytHeadTop, QStringLiteral("btn_MyCollect"),
                                             QStringLiteral(":/skin/main/btn_mycollect.png"), QString());
    connect(btn_MyCollect, &TBitmapStateButton::clicked, this, &Tfrm_HsMain::btn_MyCollectClick);

    lbl_MyCollectionCount =
        new TTextLabel(QStringLiteral("lbl_MyCollectionCount"), TTextLabel::Song(9), Qt::white, lytHeadTop);
    lbl_MyCollectionCount->SetAlignment(Qt::AlignCenter);
    lbl_MyCollectionCount->SetBackground(SkinWidgets::Skin(QStringLiteral("common/badge.png")));
    // Hidden at start; BuildPages hands this label to the collection page.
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
    rb_ViewCardGroup->setChecked(true);
    // toggled also fires for the button losing the check, so only the newly checked button
    // switches the page.
    connect(rb_ViewCardGroup, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked)
            GotoPage(PageDeckBrowser);
    });
    connect(rb_Viewrecominfo, &QAbstractButton::toggled, this, [this](bool checked) {
        if (!checked)
            return;
        GotoPage(PageArticles);
        // Articles() builds the pages first if needed. LoadNewsIfEmpty is then called each time
        // this switch is checked.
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
    // Runs only once. Every page accessor calls it, so the pages are built on first need.
    if (PagesBuilt())
        return;
    // The stack's indexes are used as TMainPage values by GotoPage and CurrentPage, so the order
    // of addWidget here must follow that enum.
    FDeckBrowser = new TDeckBrowserPage(this, tbc_Main);
    tbc_Main->addWidget(FDeckBrowser);
    FArticles = new TArticlesPage(this, tbc_Main);
    tbc_Main->addWidget(FArticles);
    FDeckDetail = new TDeckDetailPage(this, tbc_Main);
    FDeckDetail->setObjectName(QStringLiteral("tbtm3"));
    tbc_Main->addWidget(FDeckDetail);
    // The collection page receives the header's count badge and user-name label, both made earlier
    // by BuildHeader.
    tbtm_MyCollect = new TCollectionPage(this, lbl_MyCollectionCount, lbl_UserName, tbc_Main);
    tbc_Main->addWidget(tbtm_MyCollect);
    // Called only after both pages exist, because the collection page is linked to the deck detail
    // page.
    tbtm_MyCollect->SetDeckDetail(FDeckDetail);
    // Applies the page that was asked for before the stack had any pages.
    tbc_Main->setCurrentIndex(FPendingPage);
    // Relies on FToolTips, which the constructor creates, and on the pages just added.
    RegisterPageToolTips();
    Q_EMIT pagesBuilt();
}

void Tfrm_HsMain::BuildNavigation()
{
    lyt_Navigation = new QWidget(this);
    lyt_Navigation->setObjectName(QStringLiteral("lyt_Navigation"));
    btn_backHome =
        SkinWidgets::StripButton(lyt_Navigation, QStringLiteral("btn_backHome"),
                                 QStringLiteral(":/skin/main/btn_backhome.png"), QStringLiteral("返回启动页"));
    connect(btn_backHome, &TBitmapStateButton::clicked, this, &Tfrm_HsMain::btn_backHomeClick);
    btn_GotoMirvahsPage =
        SkinWidgets::StripButton(lyt_Navigation, QStringLiteral("btn_GotoMirvahsPage"),
                                 QStringLiteral(":/skin/main/btn_gotosite.png"), QStringLiteral("前往岚鹿炉石专区"));
    connect(btn_GotoMirvahsPage, &TBitmapStateButton::clicked, this, &Tfrm_HsMain::btn_GotoMirvahsPageClick);
    btn_DownloadiPadApp =
        SkinWidgets::StripButton(lyt_Navigation, QStringLiteral("btn_DownloadiPadApp"),
                                 QStringLiteral(":/skin/main/btn_downloadapp.png"), QStringLiteral("下载iPad版本App"));
    connect(btn_DownloadiPadApp, &TBitmapStateButton::clicked, this, &Tfrm_HsMain::btn_DownloadiPadAppClick);
    // The deck builder, as a gold link between the bar's icons.
    auto* builder = new QLabel(QStringLiteral("<a href=\"b\" style=\"color:#f0c674\">搭建卡组</a>"), lyt_Navigation);
    builder->setObjectName(QStringLiteral("lbl_DeckBuilder"));
    builder->setFont(TTextLabel::YaHei(12));
    connect(builder, &QLabel::linkActivated, this, &Tfrm_HsMain::deckBuilderRequested);
}

void Tfrm_HsMain::BuildIndicators()
{
    // Both lie over the pages, transparent, and let the mouse through.
    pnl_Loadtips = new QWidget(lyt_Body);
    pnl_Loadtips->setObjectName(QStringLiteral("pnl_Loadtips"));
    pnl_Loadtips->setAttribute(Qt::WA_TransparentForMouseEvents);
    AniIndicator1 = new TBusyIndicator(QStringLiteral("AniIndicator1"),
                                       QStringLiteral(":/skin/common/loading_frames.png"), 80, pnl_Loadtips);
    Text_LoadTips = new TTextLabel(QStringLiteral("Text_LoadTips"), TTextLabel::YaHei(12), Maroon, pnl_Loadtips);
    Text_LoadTips->SetText(QStringLiteral("正在加载中......"));
    // Both overlays start hidden. ShowLoadTips and ShowLoadError raise them above the pages when
    // they show them.
    pnl_Loadtips->hide();

    pnl_LoadErrorTips = new QWidget(lyt_Body);
    pnl_LoadErrorTips->setObjectName(QStringLiteral("pnl_LoadErrorTips"));
    pnl_LoadErrorTips->setAttribute(Qt::WA_TransparentForMouseEvents);
    new TSkinPicture(QStringLiteral("img_LoadError"), SkinWidgets::Skin(QStringLiteral("common/error.png")),
                     TSkinPicture::TWrap::Center, pnl_LoadErrorTips);
    auto* errorText =
        new TTextLabel(QStringLiteral("Text_LoadErrorTips"), TTextLabel::YaHei(12), Maroon, pnl_LoadErrorTips);
    errorText->SetText(QStringLiteral("很遗憾，从网络加载出错啦！"));
    pnl_LoadErrorTips->hide();
}

void Tfrm_HsMain::RegisterToolTips()
{
    FToolTips = new TVexoToolTips(this);
    // The panel's own hinted controls; the pages' follow when they are built.
    const QList<QWidget*> controls = {btn_backHome, btn_GotoMirvahsPage, btn_DownloadiPadApp, FSearchBox->SearchButton(),
                                      btn_close,    btn_Mini,            btn_Setting,         btn_backmain};
    // Null entries in the list are skipped rather than registered.
    for (QWidget* control : controls)
        if (control)
            FToolTips->AddToolTip(control, true, QStringLiteral("Hint"));
}

void Tfrm_HsMain::RegisterPageToolTips()
{
    const QList<QWidget*> controls = FDeckBrowser->HintedControls() + tbtm_MyCollect->HintedControls();
    for (QWidget* control : controls)
        if (control)
            FToolTips->AddToolTip(control, true, QStringLiteral("Hint"));
    // The deck title, so that a cut-off title can be read in full.
    FToolTips->AddToolTip(FDeckDetail->SubjectText(), true, QStringLiteral("Text"));
}

void Tfrm_HsMain::FreePfImageList()
{
    // Resetting each entry to a null pixmap makes PfImage decode it again the next time it is
    // asked for.
    for (QPixmap& picture : FpfImageList)
        picture = QPixmap();
}

void Tfrm_HsMain::ShowMainPanel()
{
    // A minimized panel needs showNormal to be restored; raise and activateWindow then bring it to
    // the front.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void Tfrm_HsMain::ShowLoadTips(bool visible, const QString& text)
{
    // Showing or hiding the loading overlay also hides the error overlay. Together with
    // ShowLoadError, this keeps at most one of the two visible.
    Text_LoadTips->SetText(text);
    pnl_Loadtips->setVisible(visible);
    if (visible)
        pnl_Loadtips->raise();
    if (pnl_LoadErrorTips->isVisible())
        pnl_LoadErrorTips->hide();
}

void Tfrm_HsMain::ShowLoadError()
{
    // Hides the loading overlay before the error overlay is shown above the pages.
    ShowLoadTips(false, LoadingText);
    pnl_LoadErrorTips->show();
    pnl_LoadErrorTips->raise();
}

void Tfrm_HsMain::BindHttpIndicators(THttpThread* worker, std::function<bool()> isCurrent)
{
    // An empty isCurrent means the request is always treated as current.
    auto current = [isCurrent] { return !isCurrent || isCurrent(); };
    // The request is on its way: the indicator shows now, not only once the answer's body
    // begins to arrive, so a slow server does not leave an empty list without a word.
    ShowLoadTips(true, LoadingText);
    // Each callback checks whether its request is still current. An overtaken request therefore
    // neither hides the newer request's overlay nor shows an error for it. Example: serial 5's
    // error arrives after serial 6 was sent; current() is false, and the overlay for 6 stays.
    worker->SetOnStart([this, current](THttpThread*) {
        if (current())
            ShowLoadTips(true, LoadingText);
    });
    worker->SetOnFinish([this, current](THttpThread*) {
        if (current())
            ShowLoadTips(false, LoadingText);
    });
    worker->SetOnError([this, current](THttpThread*, const QString& message) {
        if (!current())
            return;
        ShowLoadError();
        qCDebug(lcUi).noquote() << "Error" << message;
    });
}

bool Tfrm_HsMain::LoadTipsVisible() const
{
    // isVisibleTo reports the overlay's own state relative to the body, even while the window
    // itself is hidden.
    return pnl_Loadtips->isVisibleTo(lyt_Body);
}

bool Tfrm_HsMain::LoadErrorVisible() const
{
    return pnl_LoadErrorTips->isVisibleTo(lyt_Body);
}

QString Tfrm_HsMain::LoadTipsText() const
{
    return Text_LoadTips->Text();
}

void Tfrm_HsMain::GotoPage(TMainPage page)
{
    // Recorded even before the pages exist, so BuildPages can open the right page later.
    FPendingPage = page;
    if (PagesBuilt() && tbc_Main->currentIndex() != page)
        tbc_Main->setCurrentIndex(page);
}

TMainPage Tfrm_HsMain::CurrentPage() const
{
    // Before the pages are built, this reports the pending page.
    return PagesBuilt() ? TMainPage(tbc_Main->currentIndex()) : FPendingPage;
}

QPixmap Tfrm_HsMain::PfImage(int pfId) const
{
    // Only ids 1 to 9 have pictures; an id of 0 or 10, for example, gives a null pixmap.
    if (pfId < 1 || pfId > 9)
        return QPixmap();
    // Each picture is decoded on first request and kept, even though the method is const. For
    // example, id 3 reads pf/pf_3.png once, and later calls return the kept copy.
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
    // Goes through DeckDetailPage(), which builds the pages if needed.
    return DeckDetailPage()->OpenDeck(deck);
}

TDeckBrowserPage* Tfrm_HsMain::DeckBrowser()
{
    BuildPages();
    return FDeckBrowser;
}

TArticlesPage* Tfrm_HsMain::Articles()
{
    BuildPages();
    return FArticles;
}

TDeckDetailPage* Tfrm_HsMain::DeckDetailPage()
{
    BuildPages();
    return FDeckDetail;
}

TCollectionPage* Tfrm_HsMain::Collection()
{
    BuildPages();
    return tbtm_MyCollect;
}

void Tfrm_HsMain::btn_closeClick()
{
    // The close button only emits a signal; the signal's receiver decides what closing means.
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
    // The search box is cleared when returning to page 0.
    FSearchBox->Clear();
    GotoPage(PageDeckBrowser);
    // Checking the radio button also fires its toggled handler, which calls GotoPage again with
    // the same page.
    rb_ViewCardGroup->setChecked(true);
}

QWidget* Tfrm_HsMain::CollectionPage()
{
    return Collection();
}

void Tfrm_HsMain::ShowLoggedOut()
{
    lbl_MyCollectionCount->hide();
    // The collection list is cleared only if the pages were built. The panel returns to page 0
    // either way.
    img_UserPic->setPixmap(QPixmap::fromImage(FSession.FUserDefualtBigHead));
    lbl_UserName->SetText(QString());
    if (PagesBuilt())
        tbtm_MyCollect->List()->ClearListBox();
    GotoPage(PageDeckBrowser);
}

void Tfrm_HsMain::ShowLoggedIn()
{
    lbl_UserName->SetText(FSession.FUserName);
    img_UserPic->setPixmap(QPixmap::fromImage(FSession.FUserBigHead));
}

void Tfrm_HsMain::btn_MyCollectClick()
{
    FSearchBox->Clear();
    // A logged-out click stays on the current page and shows the collection page's login tips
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
    // The hidden push-button switches keep their down state in step with the page being shown.
    btn_ViewCardGroup->SetDown(true);
    btn_Viewrecominfo->SetDown(false);
}

void Tfrm_HsMain::btn_ViewrecominfoClick()
{
    GotoPage(PageArticles);
    btn_ViewCardGroup->SetDown(false);
    btn_Viewrecominfo->SetDown(true);
    Articles()->LoadNewsIfEmpty();
}

void Tfrm_HsMain::btn_backHomeClick()
{
    Q_EMIT startWindowToggleRequested();
}

void Tfrm_HsMain::btn_GotoMirvahsPageClick()
{
    TWindowFuncs::OpenURL(TDeploySettings::Current().zoneSite + QStringLiteral("/"));
}

void Tfrm_HsMain::btn_DownloadiPadAppClick()
{
    TWindowFuncs::OpenURL(TDeploySettings::Current().zoneSite + QStringLiteral("/xueyuan/"));
}

void Tfrm_HsMain::setVisible(bool visible)
{
    // Builds the pages before the first show, so showEvent can use FDeckBrowser and
    // tbtm_MyCollect.
    if (visible)
        BuildPages();
    QWidget::setVisible(visible);
}

void Tfrm_HsMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events that come from the window system, such as a restore, skip the rest. Only shows
    // the program asks for itself refresh the name and fill the lists.
    if (event->spontaneous())
        return;
    // Setting the icon on the native window decodes all its sizes; the hidden panel needs none.
    if (!FIconSet) {
        // The icon is set once per panel.
        FIconSet = true;
        setWindowIcon(TProgramIcon::Icon());
    }
    // (The program puts the tray icon up here once the main panel has been entered.)
    Q_EMIT shown();
    lbl_UserName->SetText(FSession.FUserName);
    // Page 0 and the collection are filled only when their lists are empty, so showing the panel
    // again keeps what is already loaded.
    FDeckBrowser->ShowFirstPageIfEmpty();
    if (tbtm_MyCollect->List()->RowCount() == 0)
        tbtm_MyCollect->ShowMyCollection(false);
}

void Tfrm_HsMain::closeEvent(QCloseEvent* event)
{
    // A close from the desktop (a key or the window list) is the close button's decision; the
    // program's own closing at its end goes through.
    if (!event->spontaneous()) {
        QWidget::closeEvent(event);
        return;
    }
    // The event is ignored so the window stays open, and closeRequested's receiver decides what
    // happens.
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
    // Emitted after every move of the panel.
    Q_EMIT moved();
}

QRect Tfrm_HsMain::SearchWindowBounds() const
{
    // Hands the header's height, the search strip's top, width and height, and the navigation
    // bar's height, together with the window geometry, to TSearchPlacement.
    const TSearchPlacement::TPanelLayout layout{qreal(lytHeadTop->height()), qreal(lyt_Search->y()),
                                                qreal(lyt_Search->width()), qreal(lyt_Search->height()),
                                                qreal(lyt_Navigation->height())};
    return TSearchPlacement::Place(geometry(), layout);
}

void Tfrm_HsMain::Relayout()
{
    TLayoutTable::Apply(this, Layout);
}

void Tfrm_HsMain::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Static, so each skin picture is loaded once for the program's whole run.
    static const QPixmap background = SkinWidgets::Skin(QStringLiteral("main/bg.png"));
    static const QPixmap head = SkinWidgets::Skin(QStringLiteral("main/head_bg.png"));
    static const QPixmap search = SkinWidgets::Skin(QStringLiteral("main/search_bg.png"));
    static const QPixmap navigation = SkinWidgets::Skin(QStringLiteral("main/nav_tile.png"));
    // Without the background picture, a plain colour fills the window first; the drawing below
    // still runs.
    if (background.isNull())
        painter.fillRect(rect(), QColor::fromRgba(0xFF4E1F19));
    TSkinPicture::Draw(painter, rect(), background, TSkinPicture::TWrap::Tile);
    TSkinPicture::Draw(painter, lytHeadTop->geometry(), head, TSkinPicture::TWrap::Original);
    TSkinPicture::Draw(painter, lyt_Search->geometry(), search, TSkinPicture::TWrap::Original);
    TSkinPicture::Draw(painter, lyt_Navigation->geometry(), navigation, TSkinPicture::TWrap::Tile);
}
