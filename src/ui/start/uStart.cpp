/*
 * The frameless start window. CreateControls builds its background panel, caption, close button,
 * user bar with three buttons, login link, slide show and headlines. Begin then loads the member
 * picture, slides, headlines and tips before fading the panel in. Window-level calls about slides
 * and news are forwarded to the slide show and headline helpers. Closing the window quits the
 * program until SetMainPanelEntered has been called; the run-game button searches for the launcher
 * on a separate thread and then decides, with prompts, what to store and start.
 */
#include "uStart.h"

#include "BitmapStateButton.h"
#include "ContentApi.h"
#include "ContentParser.h"
#include "DeploySettings.h"
#include "HsConfig.h"
#include "HsFuncs.h"
#include "HsUserLoginManager.h"
#include "HttpThread.h"
#include "LauncherSearch.h"
#include "PictureFetch.h"
#include "PictureFile.h"
#include "Prompts.h"
#include "StartBackground.h"
#include "StartHeadlines.h"
#include "StartLayout.h"
#include "StartParts.h"
#include "StartSlideShow.h"
#include "StartToolTips.h"
#include "WindowFuncs.h"

#include "VexoToolTips.h"
#include "WindowDragger.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <QToolTip>
#include <QVariantAnimation>
#include <QWindow>

#include <memory>

namespace {

namespace Layout = StartLayout;

const char* const LoginTip = "点此去登录咯！";

// The picture shown in the 48 x 48 member picture: scaled to fit, keeping its proportions.
QPixmap fitPicture(const QImage& image, const QSize& box)
{
    // A null image gives a null pixmap, which shows nothing in the label.
    if (image.isNull())
        return QPixmap();
    QPixmap fitted(box);
    fitted.fill(Qt::transparent);
    QPainter p(&fitted);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QImage scaled = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Example: a 96 x 64 image in a 48 x 48 box scales to 48 x 32 and is drawn at (0, 8), leaving
    // transparent bands above and below.
    p.drawImage(QPoint((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2), scaled);
    return fitted;
}

} // namespace

Tfrm_Start::Tfrm_Start(THsConfig& config, THsUserLoginManager& session, const TAppPaths& paths, const TSiteUrls& urls,
                       TVexoToolTips* toolTips, TPrompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), FConfig(config), FSession(session), FPaths(paths),
      FUrls(urls), FPrompts(prompts), FTips(new TStartToolTips(toolTips, this))
{
    setObjectName(QStringLiteral("frm_Start"));
    setWindowTitle(QStringLiteral("岚鹿卡匣"));
    // A drag on the background moves the window.
    new TWindowDragger(this);
    // Areas the children do not paint stay transparent.
    setAttribute(Qt::WA_TranslucentBackground, true);

    // Size, place, the panel transparent until it fades in.
    setFixedSize(Layout::Window);
    // CreateControls must run before the next lines because it creates FBackgroundOpacity; the
    // fixed size is set first so that centring uses the final size.
    CreateControls();
    TWindowFuncs::CenterOnWorkArea(this);
    // Opacity 0 keeps the panel invisible until Begin starts FloatAnimation1.
    FBackgroundOpacity->setOpacity(0.0);
}

void Tfrm_Start::Begin()
{
    // 1. The default member picture while nobody is logged in.
    SetSmallHead(FSession.IsLoggedIn() ? FSession.SmallHead() : QImage());
    // Picture updates are applied only while logged in; the logged-out default is set by
    // ShowLoggedOut.
    connect(&FSession, &TUserLoginManager::picturesChanged, this, [this] {
        if (FSession.IsLoggedIn())
            SetSmallHead(FSession.SmallHead());
    });

    // 2. The slide folder, then the slides: from the cache while it is at most a day old, else
    // from the content host.
    FSlideShow->Load();

    // 3. Headlines.
    FHeadlines->LoadNews();

    // 4. Tooltips.
    FTips->Add(FSlideShow->Picture(), true, QStringLiteral("TagString"));
    // Property tips are read at hover time, so these follow the shown slide's subject and the
    // caption's current text.
    FTips->Add(FHeadlines->Caption(), true, QStringLiteral("Text"));
    FTips->AddText(lbl_LinkLogin, QString::fromUtf8(LoginTip));

    // 5. Fade in.
    FloatAnimation1->start();
}

Tfrm_Start::~Tfrm_Start()
{
    // The headlines take their items' tips back while the tips are still there.
    delete FHeadlines;
    FHeadlines = nullptr;
}

void Tfrm_Start::CreateControls()
{
    rect_mainbackground = new TStartBackground(this);
    rect_mainbackground->setObjectName(QStringLiteral("rect_mainbackground"));
    rect_mainbackground->setGeometry(Layout::rect_mainbackground);
    // Fading the background through this effect fades all of its child controls with it.
    FBackgroundOpacity = new QGraphicsOpacityEffect(rect_mainbackground);
    rect_mainbackground->setGraphicsEffect(FBackgroundOpacity);

    text_caption =
        TStartParts::Label(rect_mainbackground, "text_caption", Layout::text_caption, QStringLiteral("岚鹿卡匣"),
                           TStartParts::Font(Layout::CaptionSize, true, QStringLiteral("宋体")), Layout::CaptionColor);

    btn_close = new TBitmapStateButton(rect_mainbackground);
    btn_close->setObjectName(QStringLiteral("btn_close"));
    btn_close->SetPictureFiles(QStringLiteral(":/skin/common/btn_close27_normal.png"),
                               QStringLiteral(":/skin/common/btn_close27_hover.png"),
                               QStringLiteral(":/skin/common/btn_close27_down.png"));
    btn_close->setGeometry(Layout::btn_close);
    btn_close->SetHint(QStringLiteral("关闭"));
    btn_close->setToolTip(QStringLiteral("关闭"));
    connect(btn_close, &TBitmapStateButton::clicked, this, &Tfrm_Start::btn_closeClick);

    // The user bar.
    Rectangle2 = rect_mainbackground->AddPanel("Rectangle2", Layout::Rectangle2,
                                               QStringLiteral(":/skin/start/userbar.png"), 0xFFF6DCB5, 0xFFD7B27B);
    img_UserSmallHead = new QLabel(Rectangle2);
    img_UserSmallHead->setObjectName(QStringLiteral("img_UserSmallHead"));
    img_UserSmallHead->setGeometry(Layout::img_UserSmallHead);
    img_UserSmallHead->setAlignment(Qt::AlignCenter);
    // The user name starts with the logged-out text; showEvent and ShowLoggedIn replace it.
    lbl_UserName =
        TStartParts::Label(Rectangle2, "lbl_UserName", Layout::lbl_UserName, QString::fromUtf8(NotLoggedInText),
                           TStartParts::Font(Layout::UserNameSize), Layout::UserNameColor);

    // Builds one user-bar button from a three-frame picture strip, showing its text in the same
    // colour whether pressed or not.
    const auto makeButton = [this](const char* name, const QRect& geometry, const QString& strip, const QString& text,
                                   QRgb textColor) {
        auto* button = new TBitmapStateButton(Rectangle2);
        button->setObjectName(QLatin1String(name));
        button->SetStripFile(strip, 3);
        button->setGeometry(geometry);
        button->SetText(text);
        button->SetShowText(true);
        button->SetFontColor(QColor::fromRgba(textColor));
        button->SetDownCaptionColor(QColor::fromRgba(textColor));
        button->setFont(TStartParts::Font(Layout::ButtonTextSize));
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };
    btn_RunGame = makeButton("btn_RunGame", Layout::btn_RunGame, QStringLiteral(":/skin/common/btn_primary_112.png"),
                             QStringLiteral("启动游戏"), Layout::RunGameTextColor);
    btn_OpenMain = makeButton("btn_OpenMain", Layout::btn_OpenMain, QStringLiteral(":/skin/common/btn_light_103.png"),
                              QStringLiteral("启动卡匣"), Layout::LightButtonTextColor);
    btn_NewCardGroup =
        makeButton("btn_NewCardGroup", Layout::btn_NewCardGroup, QStringLiteral(":/skin/common/btn_light_103.png"),
                   QStringLiteral("搭建卡组"), Layout::LightButtonTextColor);
    connect(btn_RunGame, &TBitmapStateButton::clicked, this, &Tfrm_Start::btn_RunGameClick);
    connect(btn_OpenMain, &TBitmapStateButton::clicked, this, &Tfrm_Start::btn_OpenMainClick);
    connect(btn_NewCardGroup, &TBitmapStateButton::clicked, this, &Tfrm_Start::btn_NewCardGroupClick);

    QFont linkFont = TStartParts::Font(Layout::LinkLoginSize);
    linkFont.setUnderline(true);
    lbl_LinkLogin = TStartParts::Label(rect_mainbackground, "lbl_LinkLogin", Layout::lbl_LinkLogin,
                                       QStringLiteral("登录"), linkFont, Layout::LinkColor);
    lbl_LinkLogin->setCursor(Qt::PointingHandCursor);
    // The filter turns a left press and release on the link into lbl_LinkLoginClick, since a label
    // emits no clicks.
    lbl_LinkLogin->installEventFilter(this);
    lbl_mirvaidhint = TStartParts::Label(rect_mainbackground, "lbl_mirvaidhint", Layout::lbl_mirvaidhint,
                                         QStringLiteral("（请用岚鹿论坛账号）"), TStartParts::Font(Layout::HintSize),
                                         Layout::HintColor);

    // The slide show, then the headlines.
    FSlideShow = new TStartSlideShow(FConfig, FPaths, FUrls, rect_mainbackground, this);
    // Each time the slide show reports its slides on show, this window's slidesLoaded follows.
    connect(FSlideShow, &TStartSlideShow::slidesLoaded, this, &Tfrm_Start::slidesLoaded);
    // The headlines register their items' tips with FTips, which is why FTips is created in the
    // initializer list and why the destructor deletes FHeadlines first.
    FHeadlines = new TStartHeadlines(*FTips, FPaths, FUrls, rect_mainbackground, this);
    connect(FHeadlines, &TStartHeadlines::newsSettled, this, &Tfrm_Start::newsSettled);

    FloatAnimation1 = new QVariantAnimation(this);
    FloatAnimation1->setObjectName(QStringLiteral("FloatAnimation1"));
    FloatAnimation1->setStartValue(0.0);
    FloatAnimation1->setEndValue(1.0);
    FloatAnimation1->setDuration(Layout::FadeInMs);
    FloatAnimation1->setEasingCurve(QEasingCurve::InOutQuad);
    connect(FloatAnimation1, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { FloatAnimation1Process(value.toReal()); });
    // The last value is applied explicitly, so everything ends fully opaque before the effect is
    // switched off.
    connect(FloatAnimation1, &QVariantAnimation::finished, this, [this] {
        FloatAnimation1Process(1.0);
        // Fully shown: the panel no longer needs to be drawn through the effect.
        FBackgroundOpacity->setEnabled(false);
    });
}

// One opacity for all faded parts: the slide show's busy indicator sits on the window, not on the
// background, so the background's effect does not reach it and it needs the value passed in.
void Tfrm_Start::FloatAnimation1Process(qreal opacity)
{
    FBackgroundOpacity->setOpacity(opacity);
    FHeadlines->SetOpacity(opacity);
    FSlideShow->SetOpacity(opacity);
}

// ---- Slides and headlines --------------------------------------------------------------------

void Tfrm_Start::DoSlideRecvData(const QString& data)
{
    // These methods forward to the slide show and the headlines for callers that address the
    // window.
    FSlideShow->DoSlideRecvData(data);
}

void Tfrm_Start::ShowSlide(int n)
{
    FSlideShow->ShowSlide(n);
}

void Tfrm_Start::LoadNews()
{
    FHeadlines->LoadNews();
}

void Tfrm_Start::DoNewsRecvData(const QString& data)
{
    FHeadlines->DoNewsRecvData(data);
}

void Tfrm_Start::DoNewsError(const QString& message)
{
    FHeadlines->DoNewsError(message);
}

QList<TStartNewsItem*> Tfrm_Start::NewsItems() const
{
    return FHeadlines->NewsItems();
}

// ---- User line -------------------------------------------------------------------------------

void Tfrm_Start::SetSmallHead(const QImage& picture)
{
    QPixmap shown;
    if (!picture.isNull()) {
        shown = fitPicture(picture, Layout::img_UserSmallHead.size());
    } else {
        // Without a member picture the skin's default file is used; if that file cannot be loaded,
        // the login manager's built-in default is fitted to the box.
        shown = TPictureFile::Pixmap(QStringLiteral(":/skin/avatar_default_48.png"));
        if (shown.isNull())
            shown = fitPicture(THsUserLoginManager::DefaultPicture(), Layout::img_UserSmallHead.size());
    }
    img_UserSmallHead->setPixmap(shown);
}

void Tfrm_Start::ShowLoggedIn()
{
    // WelcomeFormat's placeholder takes the user name.
    lbl_UserName->setText(QString::fromUtf8(WelcomeFormat).arg(FSession.UserName()));
    // While logged in, the login link and its hint are hidden; ShowLoggedOut shows them again.
    lbl_LinkLogin->hide();
    lbl_mirvaidhint->hide();
    SetSmallHead(FSession.SmallHead());
}

void Tfrm_Start::ShowLoggedOut()
{
    SetSmallHead(QImage());
    lbl_mirvaidhint->show();
    lbl_LinkLogin->show();
    lbl_UserName->setText(QString::fromUtf8(NotLoggedInText));
}

void Tfrm_Start::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The slide show goes back on screen first, so it catches up on the ticks it missed while
    // hidden.
    FSlideShow->SetOnScreen(true);
    // The name line and the link follow the session each time the window shows, since the login
    // can change while it is hidden.
    if (FSession.IsLoggedIn()) {
        lbl_UserName->setText(QString::fromUtf8(WelcomeFormat).arg(FSession.UserName()));
        lbl_LinkLogin->hide();
    } else {
        lbl_UserName->setText(QString::fromUtf8(NotLoggedInText));
        lbl_LinkLogin->show();
    }
}

// Once the player has gone on to the main panel the start window mostly stays hidden: its
// pictures and its backing store are made again when it shows.
void Tfrm_Start::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The background's picture and the window's backing store are released while hidden, and the
    // slide show stops decoding and rests its timer.
    rect_mainbackground->ReleasePicture();
    FSlideShow->SetOnScreen(false);
    TWindowFuncs::ReleaseBackingStore(this);
}

void Tfrm_Start::lbl_LinkLoginClick()
{
    // When already logged in, a click on the link does nothing.
    if (FSession.IsLoggedIn())
        return;
    Q_EMIT loginRequested();
}

// ---- Buttons ---------------------------------------------------------------------------------

void Tfrm_Start::SetMainPanelEntered()
{
    // From now on, closing this window no longer quits the program (see closeEvent).
    FMainPanelEntered = true;
}

void Tfrm_Start::btn_OpenMainClick()
{
    // The main panel comes up first, so that there is never a moment without a window.
    Q_EMIT mainPanelRequested();
    // close runs closeEvent, which quits unless FMainPanelEntered is already set, so
    // SetMainPanelEntered must have been called by this point.
    close();
    TWindowFuncs::SetToolWindow(this);
}

void Tfrm_Start::btn_NewCardGroupClick()
{
    // The program's own builder; the site's page is one click away in it ("在网页中搭建").
    Q_EMIT deckBuilderRequested();
}

void Tfrm_Start::btn_closeClick()
{
    close();
}

void Tfrm_Start::btn_RunGameClick()
{
    // A second click while the search or the questions are under way is ignored.
    if (FRunningGame)
        return;
    // On a first run there is no search: the stored path alone decides, with an empty search
    // result.
    if (FConfig.Config.HS_FirstRun) {
        RunGame(TLauncherSearch::Decide(FConfig.Config.HS_GamePath, true, {}));
        return;
    }
    // Set only for the threaded search, and cleared when its result is handled.
    FRunningGame = true;
    // Shared so that the search thread and the finished handler both hold the result, whichever of
    // them ends first.
    auto found = std::make_shared<QString>();
    QThread* search = QThread::create([found] { *found = TLauncherSearch::Find(); });
    // Not a child of this window: a search held up by a folder that does not answer must not
    // hold up closing it.
    connect(search, &QThread::finished, search, &QObject::deleteLater);
    // With this window as the context, the handler runs in the window's thread and is dropped if
    // the window is destroyed before the search ends.
    connect(search, &QThread::finished, this, [this, found] {
        TLauncherSearch::TAsk ask;
        ask.confirmManualPick = [this] { return FPrompts.AskManualPick(); };
        ask.pickFile = [this] { return FPrompts.PickGameFile(); };
        // AfterSearch can ask through the prompts, and the window may be gone when it returns, so
        // self is checked before any member is touched.
        const QPointer<Tfrm_Start> self(this);
        const TLauncherSearch::TDecision decision =
            TLauncherSearch::AfterSearch(FConfig.Config.HS_GamePath, *found, ask);
        if (!self)
            return;
        FRunningGame = false;
        RunGame(decision);
    });
    search->start();
}

void Tfrm_Start::RunGame(const TLauncherSearch::TDecision& decision)
{
    // An empty store keeps the saved path and the first-run flag; an empty start launches nothing,
    // so a decision with both empty does nothing.
    if (!decision.store.isEmpty()) {
        FConfig.Set(&THSConfigVar::HS_GamePath, decision.store);
        FConfig.Set(&THSConfigVar::HS_FirstRun, false);
    }
    if (!decision.start.isEmpty())
        Q_EMIT launcherStartRequested(decision.start);
}

// ---- Window ----------------------------------------------------------------------------------

void Tfrm_Start::closeEvent(QCloseEvent* event)
{
    // Closing is never refused.
    event->accept();
    // Before the main panel was entered, closing this window in any way ends the program.
    if (!FMainPanelEntered) {
        // Before quitting, the slide show ends so that a wait for a slide picture gives up, and
        // ending lets others react while the window still exists.
        FEnding = true;
        FSlideShow->End();
        Q_EMIT ending();
        QCoreApplication::quit();
    }
}

void Tfrm_Start::keyPressEvent(QKeyEvent* event)
{
    // Alt+F4 goes through close, so it follows the same closeEvent rules.
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Tfrm_Start::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != lbl_LinkLogin)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Taken here, so that a press on the link does not move the window.
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A release outside the link, or with another button, does not count as a click and is
        // passed on.
        if (mouse->button() != Qt::LeftButton || !lbl_LinkLogin->rect().contains(mouse->position().toPoint()))
            return false;
        lbl_LinkLoginClick();
        return true;
    }
    default:
        return false;
    }
}
