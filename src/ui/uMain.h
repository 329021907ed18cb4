#pragma once

#include "MainPanelHost.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QStackedWidget;
class TArticlesPage;
class TBitmapStateButton;
class TBusyIndicator;
class TCollectionPage;
class TCrossProcessMessageFilter;
class TDeckBrowserPage;
class TDeckDetailPage;
class TTabSwitchButton;
class TTextLabel;
class TTrayIcons;
class TWindowsPopupMenu;
class QLabel;

// The main panel: a narrow, borderless, skinned window at the right edge of the work area with
// a header (member picture and name, the collection button, the window buttons), the search
// strip, two page switches, four pages (deck browser, articles, deck detail, collection), the
// shared loading and error indicators and a navigation bar. It owns the tray icon and its menu
// and starts the update check when it is created.
class Tfrm_HsMain : public QWidget, public TMainPanelHost
{
    Q_OBJECT

public:
    // The tray menu's commands.
    enum TTrayCommand {
        CmdSetting = 10001,
        CmdUpdate = 10002,
        CmdAbout = 10003,
        CmdExit = 10004,
        CmdLogout = 10005,
    };

    static constexpr int PanelWidth = 280;

    // Builds the window, hidden, and does its start-up work in order: placement, folders,
    // tray icon, class pictures, tray menu, class ids and names, member picture, desktop
    // shortcut, top-most setting, update check.
    explicit Tfrm_HsMain(QWidget* parent = nullptr);
    ~Tfrm_HsMain() override;

    // Shows the panel, brings it to the front and gives it the focus (the start window's open
    // button).
    void ShowMainPanel();
    // The header after a successful login: the member's name as typed and picture.
    void ShowLoggedIn();

    // TMainPanelHost
    void ShowLoadTips(bool visible, const QString& text) override;
    void ShowLoadError() override;
    void BindHttpIndicators(THttpThread* worker, std::function<bool()> isCurrent = {}) override;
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

    // The tray menu's command dispatch and the tray icon's mouse messages (513 left, 516 right).
    void TrayCommand(int id);
    void TrayMessage(int message);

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

    // The window's parts, for the pages and windows that work with it.
    TDeckBrowserPage* DeckBrowser() const { return FDeckBrowser; }
    TArticlesPage* Articles() const { return FArticles; }
    TDeckDetailPage* DeckDetailPage() const { return FDeckDetail; }
    QWidget* CollectionPage() const;
    TCollectionPage* Collection() const { return tbtm_MyCollect; }
    QWidget* SearchArea() const { return lyt_Search; }
    QStackedWidget* PageControl() const { return tbc_Main; }
    TTabSwitchButton* ViewCardGroupSwitch() const { return rb_ViewCardGroup; }
    TTabSwitchButton* ViewRecomInfoSwitch() const { return rb_Viewrecominfo; }
    QLabel* UserPicture() const { return img_UserPic; }
    TTextLabel* UserNameLabel() const { return lbl_UserName; }
    TTextLabel* CollectionCountBadge() const { return lbl_MyCollectionCount; }
    TTrayIcons* TrayIcon() const { return FTrayIcon.get(); }
    TWindowsPopupMenu* TrayPopupMenu() const { return FTrayPopupMenu.get(); }
    quint64 Wnd() const { return FWnd; }

    // The layout's fixed heights, for the windows placed against the panel.
    static constexpr int HeadTopHeight = 131;
    static constexpr int SearchHeight = 28;
    static constexpr int TabSwitchHeight = 56;
    static constexpr int NavigationHeight = 36;

Q_SIGNALS:
    // Commands this window hands on to the windows that take them: the tray menu's settings,
    // About and logout (10001, 10003, 10005), and the settings button (10001).
    void commandHandedOn(int id);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void BuildHeader();
    void BuildTabSwitch();
    void BuildBody();
    void BuildNavigation();
    void BuildIndicators();
    void RegisterToolTips();
    void CreateTrayIcon();
    void CreateTrayPopupMenu();
    void LoadPfImageList();
    void FreePfImageList();
    void CreateShortcut();
    void Relayout();
    TBitmapStateButton* MakeStripButton(const QString& name, const QString& file, const QString& hint,
                                        QWidget* parent);
    void ToTray();
    void Quit();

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
    QWidget* lyt_TabSwitch = nullptr;
    TTabSwitchButton* rb_ViewCardGroup = nullptr;
    TTabSwitchButton* rb_Viewrecominfo = nullptr;
    TBitmapStateButton* btn_ViewCardGroup = nullptr;
    TBitmapStateButton* btn_Viewrecominfo = nullptr;
    QWidget* lyt_Body = nullptr;
    QStackedWidget* tbc_Main = nullptr;
    TDeckBrowserPage* FDeckBrowser = nullptr;
    TArticlesPage* FArticles = nullptr;
    TDeckDetailPage* FDeckDetail = nullptr;
    TCollectionPage* tbtm_MyCollect = nullptr;
    QWidget* pnl_Loadtips = nullptr;
    TTextLabel* Text_LoadTips = nullptr;
    TBusyIndicator* AniIndicator1 = nullptr;
    QWidget* pnl_LoadErrorTips = nullptr;
    QWidget* lyt_Navigation = nullptr;
    TBitmapStateButton* btn_backHome = nullptr;
    TBitmapStateButton* btn_GotoMirvahsPage = nullptr;
    TBitmapStateButton* btn_DownloadiPadApp = nullptr;

    // Fields of the design.
    std::array<QPixmap, 10> FpfImageList;
    QImage FBg_Tit_Image;
    quint64 FWnd = 0;
    std::unique_ptr<TTrayIcons> FTrayIcon;
    std::unique_ptr<TWindowsPopupMenu> FTrayPopupMenu;
    std::unique_ptr<TCrossProcessMessageFilter> FMessageFilter;
    TVexoToolTips* FToolTips = nullptr;

    // Window drag when the desktop does not move the window itself.
    bool FDragging = false;
    QPoint FDragOffset;
};
