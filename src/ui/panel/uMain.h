#pragma once

#include "LoadIndicator.h"
#include "MainPanelHost.h"
#include "PageServices.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QStackedWidget;
class TArticlesPage;
class TMainPanelPages;
class TBitmapStateButton;
class TLoadIndicators;
class TCollectionPage;
class TDeckBrowserPage;
class TDeckDetailPage;
class TMatchPage;
class TSearchBox;
class THsConfig;
class TTabSwitchButton;
class TTextLabel;
class QLabel;
class TMainNavigation;

// The main panel: a narrow, borderless, skinned window at the right edge of the work area with
// a header (member picture and name, the collection button, the window buttons), the search
// strip, two page switches, four pages (deck browser, articles, deck detail, collection), the
// shared loading and error indicators and a navigation bar. What the panel's buttons ask of the
// rest of the program (closing, settings, the start window) it says by signals.
//
// The pages are built when the panel is first shown or a page is first asked for (pagesBuilt),
// not with the window: the start window comes first and needs none of them. The native window,
// the header a login writes, the indicators and the tooltip window exist from the start.
class Tfrm_HsMain : public QWidget, public TMainPanelHost
{
    Q_OBJECT

public:
    static constexpr int PanelWidth = 280;

    // Builds the window's widgets but the pages, hidden; the program's start sequence then places
    // it and loads what it shows (PlaceOnWorkArea, LoadPictures, ShowMemberPicture, ...).
    Tfrm_HsMain(THsConfig& config, const TPageServices& services, QWidget* parent = nullptr);
    ~Tfrm_HsMain() override;

    // Start-up steps, in the order the program runs them.
    // At the right edge of the desktop's work area.
    void PlaceOnWorkArea();
    // The class pictures and the card-row overlay.
    void LoadPictures();
    // The member picture as the session has it (the default one while nobody is logged in).
    void ShowMemberPicture();
    // The site's class names, asked for at start; the deck browser finds them when it is built.
    void FetchClassNames();

    // Shows the panel, brings it to the front and gives it the focus (the start window's open
    // button).
    void ShowMainPanel();
    // The header after a successful login: the member's name as typed and picture.
    void ShowLoggedIn();
    // After a logout: no collection count, the default picture, no name, page 0, the
    // collection list emptied.
    void ShowLoggedOut();
    // The shared indicators (TPageServices::indicator) shown and hidden.
    void ShowLoadTips(bool visible, const QString& text);
    void ShowLoadError();

    // TMainPanelHost
    void GotoPage(TMainPage page) override;
    TMainPage CurrentPage() const override;
    QPixmap PfImage(int pfId) const override;
    QImage BgTitImage() const override;
    TVexoToolTips* ToolTips() const override;
    QWidget* PanelWindow() override;
    bool OpenDeck(const TUserCardGroupData& deck) override;

    // The indicators' state, as shown.
    bool LoadTipsVisible() const;
    bool LoadErrorVisible() const;
    QString LoadTipsText() const;
    TLoadIndicator& Indicator() { return FIndicator; }

    // Clicks of the window's own controls.
    void btn_closeClick();
    void btn_MiniClick();
    void btn_SettingClick();
    void btn_backmainClick();
    void btn_MyCollectClick();
    void btn_ViewCardGroupClick();
    void btn_ViewrecominfoClick();
    void btn_backHomeClick();
    void btn_GotoMirvahsPageClick();
    void btn_DownloadiPadAppClick();

    // The window's parts, for the pages and windows that work with it. Asking for a page builds
    // the pages when they are not built yet.
    TDeckBrowserPage* DeckBrowser();
    TArticlesPage* Articles();
    TDeckDetailPage* DeckDetailPage();
    QWidget* CollectionPage();
    TCollectionPage* Collection();
    TMatchPage* MatchPage();
    bool PagesBuilt() const;
    QWidget* SearchArea() const { return lyt_Search; }
    TSearchBox* SearchBox() const { return FSearchBox; }
    // The program's icon as this window has it (for the tray, so that its sizes are decoded once).
    QIcon Icon() const { return FIcon; }
    // Where the search window lies over the body, for the panel's frame and layout as they stand.
    QRect SearchWindowBounds() const;
    QStackedWidget* PageControl() const { return tbc_Main; }
    TTabSwitchButton* ViewCardGroupSwitch() const { return rb_ViewCardGroup; }
    TTabSwitchButton* ViewRecomInfoSwitch() const { return rb_Viewrecominfo; }
    QLabel* UserPicture() const { return img_UserPic; }
    TTextLabel* UserNameLabel() const { return lbl_UserName; }
    TTextLabel* CollectionCountBadge() const { return lbl_MyCollectionCount; }
    quint64 Wnd() const { return FWnd; }

    // The layout's fixed heights, for the windows placed against the panel.
    static constexpr int HeadTopHeight = 131;
    static constexpr int SearchHeight = 28;
    static constexpr int TabSwitchHeight = 56;
    static constexpr int NavigationHeight = 36;

Q_SIGNALS:
    // The close button, or a close from the desktop: the program decides (tray or exit).
    void closeRequested();
    // The settings button.
    void settingsRequested();
    // The navigation bar's "搭建卡组": the deck builder is to be shown.
    void deckBuilderRequested();
    // The navigation bar's "返回启动页": the start window shown if hidden, hidden if shown.
    void startWindowToggleRequested();
    // The window has been shown (not a spontaneous show of the desktop).
    void shown();
    // The window has moved on the screen.
    void moved();
    // The four pages have just been built (once): whatever works with them is connected now.
    void pagesBuilt();
    // Logged out, the member picture or the empty name strip was clicked.
    void loginRequested();

public:
    // Showing the panel builds the pages first, so that its first paint has them.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildHeader();
    void BuildTabSwitch();
    void BuildBody();
    void BuildPages();
    void BuildNavigation();
    void ShowIndicators();
    void RegisterToolTips();
    void FreePfImageList();
    void Relayout();
    void ShowPageSwitches(TMainPage page);
    void ShowLoginSpots();

    // Pages and controls (named as designed).
    QWidget* lytHeadTop = nullptr;
    QLabel* img_UserPic = nullptr;
    TTextLabel* lbl_UserName = nullptr;
    TBitmapStateButton* btn_MyCollect = nullptr;
    TTextLabel* lbl_MyCollectionCount = nullptr;
    TBitmapStateButton* btn_backmain = nullptr;
    TBitmapStateButton* btn_Setting = nullptr;
    TBitmapStateButton* btn_Mini = nullptr;
    TBitmapStateButton* btn_close = nullptr;
    QWidget* lyt_Search = nullptr;
    TSearchBox* FSearchBox = nullptr;
    QWidget* lyt_TabSwitch = nullptr;
    TTabSwitchButton* rb_ViewCardGroup = nullptr;
    TTabSwitchButton* rb_Viewrecominfo = nullptr;
    TBitmapStateButton* btn_ViewCardGroup = nullptr;
    TBitmapStateButton* btn_Viewrecominfo = nullptr;
    QWidget* lyt_Body = nullptr;
    QStackedWidget* tbc_Main = nullptr;
    TLoadIndicators* FLoadIndicators = nullptr;
    TMainNavigation* lyt_Navigation = nullptr;

    // Fields of the design.
    mutable std::array<QPixmap, 10> FpfImageList; // decoded on first use
    QIcon FIcon;                                  // sizes decoded when first drawn
    bool FIconSet = false;
    std::unique_ptr<TMainPanelPages> FPages;
    // The page asked for before the pages were built; shown when they are.
    TMainPage FPendingPage = PageDeckBrowser;
    QImage FBg_Tit_Image;
    quint64 FWnd = 0;
    TVexoToolTips* FToolTips = nullptr;
    THsConfig& FConfig;
    TPageServices FServices;
    THsUserLoginManager& FSession;
    TLoadIndicator& FIndicator;
};
