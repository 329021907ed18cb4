#pragma once

#include "ContentRecords.h"
#include "SlideSequence.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class QGraphicsOpacityEffect;
class THsConfig;
class THsUserLoginManager;
class QLabel;
class QVariantAnimation;
class TBitmapStateButton;
class TBusyIndicator;
class TStartNewsItem;
class TStartSlideSwitch;
class TVexoToolTips;

// One slot of the slide show: the slide's record and its picture (owned by the window).
struct TStartSlide {
    TSlideData data; // m_subject, m_URL
    QImage m_image;
};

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
    // toolTips: the program's tooltip window (null: the desktop's own tooltips).
    Tfrm_Start(THsConfig& config, THsUserLoginManager& session, TVexoToolTips* toolTips, QWidget* parent = nullptr);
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

    // The launch button's questions, replaceable for tests: whether to pick the launcher by
    // hand (default: a Yes/No box), and the file picked (default: the open-file dialog; empty
    // when cancelled).
    std::function<bool()> OnAskManualPick;
    std::function<QString()> OnPickGameFile;
    // Starts the launcher that was decided on (default: TLauncherSearch::Start).
    std::function<bool(const QString& path)> OnStartLauncher;

    // The slide answer of the content host (normally from the slide request).
    void DoSlideRecvData(const QString& data);
    // Puts slot n (0 to 4) on show.
    void ShowSlide(int n);
    // Requests the headlines.
    void LoadNews();
    void DoNewsRecvData(const QString& data);
    void DoNewsError(const QString& message);

    // State, for the main panel and for tests.
    const TStartSlide& Slide(int slot) const { return FSlides.at(static_cast<size_t>(slot)); }
    const TStartSlide& CurSlide() const { return FCurSlide; }
    int CurIndex() const { return FSequence.CurIndex(); }
    bool SlidePlaying() const { return tmr_SlidePlay.isActive(); }
    // Slides came from the cache ("Slide.z") instead of a request.
    bool SlidesFromCache() const { return FSlidesFromCache; }
    QList<TStartNewsItem*> NewsItems() const { return FNewsItems; }

    static constexpr const char* WelcomeFormat = "欢迎回来%1会员";
    static constexpr const char* NotLoggedInText = "还未";
    static constexpr int SlideWaitMs = 7000;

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

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void LoadSlidesFromCache();
    void RequestSlides();
    void DisplaySlot(int n);
    void StartSlideShow();
    bool WaitForSlidePicture(int slot, const QString& url, const QString& file);
    void SetSmallHead(const QImage& picture);
    void SetNewsCaption(const QString& text, const QString& page);
    void ClearNewsTips();
    void ClearNewsItems();
    void AddToolTip(QWidget* control, bool isProperty, const QString& tips);
    void AddToolTipText(QWidget* control, const QString& text);
    void RemoveToolTip(QWidget* control);
    QString TipTextOf(QWidget* control) const;
    QString NewsPageURL(const QString& page) const;

    void btn_closeClick();
    void btn_OpenMainClick();
    void btn_NewCardGroupClick();
    void btn_RunGameClick();
    void btn_reflistClick();
    void btn_switch1Click(int tag);
    void img_SlideClick();
    void lbl_LinkLoginClick();
    void lbl_news_big_captionClick();
    void tmr_SlidePlayTimer();
    void FloatAnimation1Process(qreal opacity);
    void DoNewsItemClick(TStartNewsItem* item);

    // Controls, named as designed.
    QWidget* rect_mainbackground = nullptr;
    QGraphicsOpacityEffect* FBackgroundOpacity = nullptr;
    QLabel* text_caption = nullptr;
    TBitmapStateButton* btn_close = nullptr;
    QLabel* Rectangle2 = nullptr;
    QLabel* img_UserSmallHead = nullptr;
    QLabel* lbl_UserName = nullptr;
    TBitmapStateButton* btn_RunGame = nullptr;
    TBitmapStateButton* btn_OpenMain = nullptr;
    TBitmapStateButton* btn_NewCardGroup = nullptr;
    QLabel* lbl_LinkLogin = nullptr;
    QLabel* lbl_mirvaidhint = nullptr;
    QLabel* Rectangle3 = nullptr;
    QLabel* img_Slide = nullptr;
    TBusyIndicator* AniIndicator2 = nullptr;
    std::array<TStartSlideSwitch*, TSlideSequence::SlotCount> btn_switch{};
    QLabel* Rectangle1 = nullptr;
    QLabel* lbl_news_big_caption = nullptr;
    QWidget* lst_news = nullptr;
    TBusyIndicator* AniIndicator1 = nullptr;
    TBitmapStateButton* btn_reflist = nullptr;
    QLabel* lbl_loadfail = nullptr;
    QVariantAnimation* FloatAnimation1 = nullptr;
    QTimer tmr_SlidePlay;

    std::array<TStartSlide, TSlideSequence::SlotCount> FSlides;
    TStartSlide FCurSlide;
    TSlideSequence FSequence;
    int FShownSlot = -1; // the slot img_Slide shows, -1 before the first
    bool FSlidesFromCache = false;
    bool FReceivingSlides = false; // a slide answer is being processed (its waits pump events)
    bool FRunningGame = false;     // the launch button's search or questions are under way
    bool FEnding = false;          // closing this window has ended the program
    bool FMainPanelEntered = false;
    THsConfig& FConfig;
    THsUserLoginManager& FSession;
    QList<TStartNewsItem*> FNewsItems;
    QPixmap FSlidePlaceholder;

    struct TTip {
        bool isProperty = false;
        QString tips;
    };
    QHash<QWidget*, TTip> FTips; // without the program's tooltip window
    QPointer<TVexoToolTips> FToolTips;
};
