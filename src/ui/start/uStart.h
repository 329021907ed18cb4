#pragma once

#include "LauncherSearch.h"
#include "StartSlideShow.h"

#include <QList>
#include <QString>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QVariantAnimation;
class TBitmapStateButton;
class TStartBackground;
class THsConfig;
class THsUserLoginManager;
class TStartHeadlines;
class TStartNewsItem;
class TPrompts;
class TStartToolTips;
class TVexoToolTips;

// The start window: the first window the member sees. Program name, user line with the login
// link, a slide show of five featured pages (fetched once a day, cached in the slide folder),
// the latest headlines, and the buttons that start the game's launcher, open the main panel and
// open the deck builder page.
//
// Until the main panel has been entered (SetMainPanelEntered), closing this window in any way
// ends the program; afterwards closing only hides it.
//
// Begin (the program's start sequence) loads the slides (from the cache or the content host),
// requests the headlines and starts the fade-in.
class Tfrm_Start : public QWidget
{
    Q_OBJECT

public:
    // toolTips: the program's tooltip window (null: the desktop's own tooltips); prompts: the
    // launch button's questions (whether to pick the launcher by hand, and the file picked).
    Tfrm_Start(THsConfig& config, THsUserLoginManager& session, const TAppPaths& paths, const TSiteUrls& urls,
               TVexoToolTips* toolTips, TPrompts& prompts, QWidget* parent = nullptr);
    ~Tfrm_Start() override;

    // The window's start-up work: member picture, slides, headlines, tooltips, fade-in.
    void Begin();
    // The member has gone on to the main panel: closing this window no longer ends the program.
    void SetMainPanelEntered();
    bool MainPanelEntered() const { return FMainPanelEntered; }

    // The native window, for raising the window to the top.
    WId Wnd() const { return winId(); }

    // User line after a successful login: "欢迎回来%s会员", the login link and the account hint
    // hidden, the member's small picture.
    void ShowLoggedIn();
    // User line after a logout: "还未", the login link and the hint shown, the default picture.
    void ShowLoggedOut();

    // The slide answer of the content host (normally from the slide request).
    void DoSlideRecvData(const QString& data);
    // Puts slot n (0 to 4) on show.
    void ShowSlide(int n);
    // Requests the headlines.
    void LoadNews();
    void DoNewsRecvData(const QString& data);
    void DoNewsError(const QString& message);

    // State, for the main panel and for tests.
    TStartSlide Slide(int slot) const { return FSlideShow->Slide(slot); }
    TStartSlide CurSlide() const { return FSlideShow->CurSlide(); }
    int CurIndex() const { return FSlideShow->CurIndex(); }
    bool SlidePlaying() const { return FSlideShow->Playing(); }
    // Slides came from the cache ("Slide.z") instead of a request.
    bool SlidesFromCache() const { return FSlideShow->FromCache(); }
    QList<TStartNewsItem*> NewsItems() const;

    static constexpr const char* WelcomeFormat = "欢迎回来%1会员";
    static constexpr const char* NotLoggedInText = "还未";
    static constexpr int SlideWaitMs = TStartSlideShow::SlideWaitMs;

Q_SIGNALS:
    // The slides are on show (after a download or from the cache).
    void slidesLoaded();
    // The headline request has been answered (list filled, nothing to show, or failure line).
    void newsSettled();
    // Closing this window is ending the program.
    void ending();
    // The login link was clicked while nobody is logged in.
    void loginRequested();
    // "打开主面板": the main panel is to be shown (and counts as entered).
    void mainPanelRequested();
    // "搭建卡组": the deck builder is to be shown.
    void deckBuilderRequested();
    // The launch button decided on the game's launcher: it is to be started.
    void launcherStartRequested(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void SetSmallHead(const QImage& picture);

    void btn_closeClick();
    void btn_OpenMainClick();
    void btn_NewCardGroupClick();
    void btn_RunGameClick();
    void RunGame(const TLauncherSearch::TDecision& decision);
    void lbl_LinkLoginClick();
    void FloatAnimation1Process(qreal opacity);

    // Controls, named as designed.
    TStartBackground* rect_mainbackground = nullptr;
    QGraphicsOpacityEffect* FBackgroundOpacity = nullptr;
    QLabel* text_caption = nullptr;
    TBitmapStateButton* btn_close = nullptr;
    QWidget* Rectangle2 = nullptr;
    QLabel* img_UserSmallHead = nullptr;
    QLabel* lbl_UserName = nullptr;
    TBitmapStateButton* btn_RunGame = nullptr;
    TBitmapStateButton* btn_OpenMain = nullptr;
    TBitmapStateButton* btn_NewCardGroup = nullptr;
    QLabel* lbl_LinkLogin = nullptr;
    QLabel* lbl_mirvaidhint = nullptr;
    QVariantAnimation* FloatAnimation1 = nullptr;

    THsConfig& FConfig;
    THsUserLoginManager& FSession;
    const TAppPaths& FPaths;
    const TSiteUrls& FUrls;
    TPrompts& FPrompts;
    TStartToolTips* FTips;
    TStartSlideShow* FSlideShow = nullptr;
    TStartHeadlines* FHeadlines = nullptr;
    bool FRunningGame = false; // the launch button's search or questions are under way
    bool FEnding = false;      // closing this window has ended the program
    bool FMainPanelEntered = false;
};
