/*
 * The start window: a fixed-size, frameless, translucent window with the member line, the launch
 * and site buttons, a slide show and a two-column headline list. The constructor only builds the
 * controls, centres the window and makes the panel fully transparent. Begin() then loads the
 * member picture, the slides (from the cache or the content host), the headlines and the tooltips,
 * and starts the fade-in. Fresh slides pass through DoSlideRecvData, which waits for each picture
 * in a bounded nested event loop before it writes the cache and starts the timer that FSequence
 * drives. Closing the window before SetMainPanelEntered ends the program, and FEnding with the
 * ending signal cut short any pending picture wait.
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
#include "Log.h"
#include "PictureFetch.h"
#include "SlideCache.h"
#include "BusyIndicator.h"
#include "StartNewsItem.h"
#include "StartSlideSwitch.h"
#include "WindowFuncs.h"

#include "VexoToolTips.h"
#include "WindowDragger.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QToolTip>
#include <QVariantAnimation>
#include <QWindow>

namespace {

// The window's layout as designed: positions in pixels from the top left of the window or of
// the parent panel named in the comment.
namespace Layout {
// Also the size used for the background picture when its artwork cannot be loaded.
constexpr QSize Window(782, 369);
constexpr QRect rect_mainbackground(0, 0, 782, 369);
constexpr qreal BackgroundRadius = 2;
constexpr QRect text_caption(15, 11, 165, 25);
constexpr QRect btn_close(746, 8, 27, 24);
constexpr QRect Rectangle2(8, 42, 766, 57);
constexpr QRect img_UserSmallHead(6, 5, 48, 48);    // in Rectangle2
constexpr QRect lbl_UserName(61, 14, 257, 30);      // in Rectangle2
constexpr QRect btn_RunGame(416, 11, 112, 37);      // in Rectangle2
constexpr QRect btn_OpenMain(542, 13, 103, 33);     // in Rectangle2
constexpr QRect btn_NewCardGroup(652, 13, 103, 33); // in Rectangle2
constexpr QRect lbl_LinkLogin(94, 62, 40, 17);
constexpr QRect lbl_mirvaidhint(122, 64, 177, 15);
constexpr QRect Rectangle3(4, 114, 395, 254);
constexpr QRect img_Slide(16, 0, 370, 250); // in Rectangle3
constexpr QSize AniIndicator2(50, 50);      // centred on img_Slide
// One x position per slide slot, indexed by slot number in CreateControls; all switches share
// SwitchY and SwitchSize.
constexpr int SwitchX[TSlideSequence::SlotCount] = {288, 306, 323, 340, 356};
constexpr int SwitchY = 337;
constexpr int SwitchSize = 8;
constexpr QRect Rectangle1(405, 118, 372, 248);
constexpr QRect lbl_news_big_caption(26, 14, 317, 27); // in Rectangle1
constexpr QRect lst_news(22, 59, 323, 157);            // in Rectangle1
constexpr int NewsItemHeight = 25;
constexpr int NewsColumns = 2;
constexpr QSize AniIndicator1(49, 50); // centred on lst_news
constexpr QRect btn_reflist(611, 232, 32, 18);
constexpr QRect lbl_loadfail(525, 234, 93, 15);

// Duration of FloatAnimation1, the fade of the panel and the indicators from 0 to 1.
constexpr int FadeInMs = 680;
constexpr int CaptionSize = 15;
constexpr QRgb CaptionColor = 0xFFF6DFBA;
constexpr int UserNameSize = 14;
constexpr QRgb UserNameColor = 0xFF340000;
constexpr int ButtonTextSize = 14;
constexpr QRgb RunGameTextColor = 0xFFF6DCB5;
constexpr QRgb LightButtonTextColor = 0xFF471D1C;
constexpr int LinkLoginSize = 14;
constexpr QRgb LinkColor = 0xFF0000FF;
constexpr int HintSize = 14;
constexpr QRgb HintColor = 0xFF340000;
constexpr int BigCaptionSize = 16;
constexpr QRgb BigCaptionColor = 0xFFD80000;
constexpr int FailLineSize = 12;
constexpr QRgb FailLineColor = 0xFF340000;
} // namespace Layout

// Fixed tooltip text of the login link, registered in Begin.
const char* const LoginTip = "点此去登录咯！";
// The question OnAskManualPick asks when the automatic search finds nothing.
const char* const ManualPickQuestion = "自动搜索没有找到游戏程序,是否手动选择【战网启动器(Battle.net.exe)】文件？";

// Sizes are set in pixels rather than points, so the text keeps the same size against the pixel
// rectangles of Layout.
QFont uiFont(int pixelSize, bool bold = false, const QString& family = QStringLiteral("微软雅黑"))
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Plain text format keeps member names and headline texts from being read as rich text; the colour
// goes through the WindowText palette role.
QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text, const QFont& font,
                  QRgb color, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(color));
    label->setPalette(palette);
    return label;
}

// A panel picture from the artwork, or a drawn stand-in of the same size.
QPixmap panelPicture(const QString& resource, const QSize& size, QRgb fill, QRgb border)
{
    // The artwork is used when the resource loads. Otherwise a rounded rectangle is drawn inset by
    // one pixel so the 2 px pen stays inside; for 766 x 57 that rectangle is (1, 1, 764, 55).
    QPixmap picture(resource);
    if (!picture.isNull())
        return picture;
    picture = QPixmap(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor::fromRgba(border), 2));
    p.setBrush(QColor::fromRgba(fill));
    p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 3, 3);
    return picture;
}

// Scaled contents stretch the picture to the label's geometry, whatever the picture's own size.
QLabel* makePicture(QWidget* parent, const char* name, const QRect& geometry, const QPixmap& picture)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setPixmap(picture);
    label->setScaledContents(true);
    return label;
}

// The window's background: the artwork with its rounded corners.
class TStartBackground : public QWidget
{
public:
    // The picture is made once, at construction, and drawn on every paint.
    explicit TStartBackground(QWidget* parent)
        : QWidget(parent),
          FPicture(panelPicture(QStringLiteral(":/skin/start/bg.png"), Layout::Window, 0xFF4E1F19, 0xFFD7B27B))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath clip;
        // The rounded clip leaves the corners unpainted; with WA_TranslucentBackground on the
        // window they show what lies behind it.
        clip.addRoundedRect(QRectF(rect()), Layout::BackgroundRadius, Layout::BackgroundRadius);
        p.setClipPath(clip);
        p.drawPixmap(rect(), FPicture);
    }

private:
    QPixmap FPicture;
};

// The picture shown in the 48 x 48 member picture: scaled to fit, keeping its proportions.
QPixmap fitPicture(const QImage& image, const QSize& box)
{
    // A null image gives a null pixmap. A non-null one is scaled into the box and centred: 96 x 64
    // into 48 x 48 becomes 48 x 32, drawn at (0, 8).
    if (image.isNull())
        return QPixmap();
    QPixmap fitted(box);
    fitted.fill(Qt::transparent);
    QPainter p(&fitted);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QImage scaled = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage(QPoint((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2), scaled);
    return fitted;
}

} // namespace

Tfrm_Start::Tfrm_Start(THsConfig& config, THsUserLoginManager& session, TVexoToolTips* toolTips, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), FConfig(config), FSession(session), FToolTips(toolTips)
{
    setObjectName(QStringLiteral("frm_Start"));
    setWindowTitle(QStringLiteral("岚鹿卡匣"));
    // A drag on the background moves the window.
    new TWindowDragger(this);
    // Needed for the rounded corners of TStartBackground to be see-through.
    setAttribute(Qt::WA_TranslucentBackground, true);

    // The three hooks are members read only when btn_RunGameClick runs, so replacing them before a
    // click changes how the question, the file choice and the launch are done.
    OnAskManualPick = [this] {
        // No is the default answer, so Enter alone declines the manual pick.
        return QMessageBox::question(this, QStringLiteral("确认"), QString::fromUtf8(ManualPickQuestion),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };
    OnPickGameFile = [this] {
        QFileDialog dialog(this, QStringLiteral("战网启动器"));
        dialog.setObjectName(QStringLiteral("dlgOpen_GameFile"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setDefaultSuffix(QStringLiteral("exe"));
        dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        dialog.setNameFilter(QStringLiteral("战网启动器(Battle.net.exe) (Battle.net.exe)"));
        // The dialog opens in drive_c of the first prefix WinePrefixes returns, or in the home
        // folder when there is none.
        const QStringList prefixes = TLauncherSearch::WinePrefixes();
        dialog.setDirectory(prefixes.isEmpty() ? QDir::homePath() : QDir(prefixes.first()).filePath("drive_c"));
        dialog.selectFile(QLatin1String(TLauncherSearch::LauncherFileName));
        // Cancelling, or accepting with no file selected, hands an empty path back to
        // TLauncherSearch::Decide.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };
    OnStartLauncher = [](const QString& path) { return TLauncherSearch::Start(path); };

    // Size, place, the panel transparent until it fades in.
    setFixedSize(Layout::Window);
    // setFixedSize comes before centring, because CenterOnWorkArea places the window by its size.
    CreateControls();
    TWindowFuncs::CenterOnWorkArea(this);
    // FBackgroundOpacity only exists once CreateControls has run; at zero nothing of the panel
    // shows until Begin starts the fade.
    FBackgroundOpacity->setOpacity(0.0);
}

// Called once after construction. The steps run in the order numbered, and the fade starts only
// after the loads have been requested.
void Tfrm_Start::Begin()
{
    // 1. The default member picture while nobody is logged in.
    SetSmallHead(FSession.IsLoggedIn() ? FSession.FUserSmallHead : QImage());
    // Later picture changes are applied only while a member is logged in; changes while logged out
    // leave the default in place.
    connect(&FSession, &TUserLoginManager::picturesChanged, this, [this] {
        if (FSession.IsLoggedIn())
            SetSmallHead(FSession.FUserSmallHead);
    });

    // 2. The slide folder.
    THsFuncs::ForceSlideDir();

    // 3. Slides from the cache while it is at most a day old, else from the content host.
    const QDateTime lastDownload = FConfig.Config.HS_SlideUpdate;
    // When the cache is chosen, LoadSlidesFromCache fills the slots synchronously; otherwise the
    // slides arrive later through DoSlideRecvData.
    if (TSlideCache::UseCache(lastDownload, QDateTime::currentDateTime()))
        LoadSlidesFromCache();
    else
        RequestSlides();

    // 4. Headlines.
    LoadNews();

    // 5. Tooltips.
    AddToolTip(img_Slide, true, QStringLiteral("TagString"));
    // Property-based tips are read from the widget when the tip shows, so they follow later
    // changes of TagString and Text.
    AddToolTip(lbl_news_big_caption, true, QStringLiteral("Text"));
    AddToolTipText(lbl_LinkLogin, QString::fromUtf8(LoginTip));

    // 6. Fade in.
    FloatAnimation1->start();
}

// Each headline item is unregistered from the tooltips before the window and its children go.
Tfrm_Start::~Tfrm_Start()
{
    ClearNewsTips();
}

void Tfrm_Start::CreateControls()
{
    // Most controls are children of the background, so the opacity effect on it fades them all
    // together; the indicators and the failure line are children of the window and are faded or
    // shown separately.
    rect_mainbackground = new TStartBackground(this);
    rect_mainbackground->setObjectName(QStringLiteral("rect_mainbackground"));
    rect_mainbackground->setGeometry(Layout::rect_mainbackground);
    // The effect is parented to the background and goes with it.
    FBackgroundOpacity = new QGraphicsOpacityEffect(rect_mainbackground);
    rect_mainbackground->setGraphicsEffect(FBackgroundOpacity);

    text_caption = makeLabel(rect_mainbackground, "text_caption", Layout::text_caption, QStringLiteral("岚鹿卡匣"),
                             uiFont(Layout::CaptionSize, true, QStringLiteral("宋体")), Layout::CaptionColor);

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
    Rectangle2 = makePicture(
        rect_mainbackground, "Rectangle2", Layout::Rectangle2,
        panelPicture(QStringLiteral(":/skin/start/userbar.png"), Layout::Rectangle2.size(), 0xFFF6DCB5, 0xFFD7B27B));
    // SetSmallHead fills this label in Begin and on every login state change.
    img_UserSmallHead = new QLabel(Rectangle2);
    img_UserSmallHead->setObjectName(QStringLiteral("img_UserSmallHead"));
    img_UserSmallHead->setGeometry(Layout::img_UserSmallHead);
    img_UserSmallHead->setAlignment(Qt::AlignCenter);
    // Stays until showEvent or ShowLoggedIn finds a logged-in member.
    lbl_UserName = makeLabel(Rectangle2, "lbl_UserName", Layout::lbl_UserName, QString::fromUtf8(NotLoggedInText),
                             uiFont(Layout::UserNameSize), Layout::UserNameColor);

    // Each strip holds three states. The same colour is set for the pressed caption, so the text
    // does not change colour when the button is held down.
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
        button->setFont(uiFont(Layout::ButtonTextSize));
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

    QFont linkFont = uiFont(Layout::LinkLoginSize);
    linkFont.setUnderline(true);
    lbl_LinkLogin = makeLabel(rect_mainbackground, "lbl_LinkLogin", Layout::lbl_LinkLogin, QStringLiteral("登录"),
                              linkFont, Layout::LinkColor);
    lbl_LinkLogin->setCursor(Qt::PointingHandCursor);
    // Its clicks and its tooltip are handled in eventFilter.
    lbl_LinkLogin->installEventFilter(this);
    lbl_mirvaidhint = makeLabel(rect_mainbackground, "lbl_mirvaidhint", Layout::lbl_mirvaidhint,
                                QStringLiteral("（请用岚鹿论坛账号）"), uiFont(Layout::HintSize), Layout::HintColor);

    // The slide show.
    Rectangle3 = makePicture(rect_mainbackground, "Rectangle3", Layout::Rectangle3,
                             panelPicture(QStringLiteral(":/skin/start/slide_frame.png"), Layout::Rectangle3.size(),
                                          0xFF2A1410, 0xFFD7B27B));
    // Shown for every slot that has no picture, both now and later in DisplaySlot.
    FSlidePlaceholder = QPixmap(QStringLiteral(":/skin/start/slide_placeholder.png"));
    if (FSlidePlaceholder.isNull())
        FSlidePlaceholder = panelPicture(QString(), Layout::img_Slide.size(), 0xFF3A1F18, 0xFF5C1E10);
    img_Slide = makePicture(Rectangle3, "img_Slide", Layout::img_Slide, FSlidePlaceholder);
    img_Slide->setCursor(Qt::PointingHandCursor);
    // Empty until a slide is shown; an empty tip is hidden rather than shown.
    img_Slide->setProperty("TagString", QString());
    img_Slide->installEventFilter(this);
    // Every switch connects to the same handler, which receives a slot number and shows that slot.
    for (int i = 0; i < TSlideSequence::SlotCount; ++i) {
        auto* button = new TStartSlideSwitch(i, rect_mainbackground);
        button->setObjectName(QStringLiteral("btn_switch%1").arg(i + 1));
        button->setGeometry(Layout::SwitchX[i], Layout::SwitchY, Layout::SwitchSize, Layout::SwitchSize);
        connect(button, &TStartSlideSwitch::clicked, this, &Tfrm_Start::btn_switch1Click);
        // btn_switch is indexed by slot, the same index DisplaySlot uses to mark the pressed
        // switch.
        btn_switch[static_cast<size_t>(i)] = button;
    }

    // The headlines.
    Rectangle1 = makePicture(
        rect_mainbackground, "Rectangle1", Layout::Rectangle1,
        panelPicture(QStringLiteral(":/skin/start/news_panel.png"), Layout::Rectangle1.size(), 0xFFF6DCB5, 0xFFD7B27B));
    lbl_news_big_caption = makeLabel(Rectangle1, "lbl_news_big_caption", Layout::lbl_news_big_caption, QString(),
                                     uiFont(Layout::BigCaptionSize, true), Layout::BigCaptionColor, Qt::AlignCenter);
    lbl_news_big_caption->setCursor(Qt::PointingHandCursor);
    // Holds the full caption for the tooltip while the label shows the elided text.
    lbl_news_big_caption->setProperty("Text", QString());
    // Holds the page name that lbl_news_big_captionClick opens.
    lbl_news_big_caption->setProperty("TagString", QString());
    lbl_news_big_caption->installEventFilter(this);
    lst_news = new QWidget(Rectangle1);
    lst_news->setObjectName(QStringLiteral("lst_news"));
    lst_news->setGeometry(Layout::lst_news);
    lst_news->setCursor(Qt::PointingHandCursor);

    // Above the panel (so that the fade reaches them through FloatAnimation1Process): the busy
    // indicators and the failure line.
    const QRect slideArea = Layout::img_Slide.translated(Layout::Rectangle3.topLeft());
    AniIndicator2 = new TBusyIndicator(QStringLiteral("AniIndicator2"), QStringLiteral(":/skin/common/busy50_frames.png"), 80,
                                      this, TBusyIndicator::TLook::Start);
    AniIndicator2->setObjectName(QStringLiteral("AniIndicator2"));
    AniIndicator2->setGeometry(QRect(QPoint(0, 0), Layout::AniIndicator2));
    AniIndicator2->move(slideArea.center() - AniIndicator2->rect().center());
    AniIndicator2->SetTurning(true);
    // Same for the news list: (22, 59) moved by (405, 118) gives (427, 177, 323, 157), centre
    // (588, 255); the 49 x 50 indicator lands at (564, 231).
    const QRect newsArea = Layout::lst_news.translated(Layout::Rectangle1.topLeft());
    AniIndicator1 = new TBusyIndicator(QStringLiteral("AniIndicator1"), QStringLiteral(":/skin/common/busy50_frames.png"), 80,
                                      this, TBusyIndicator::TLook::Start);
    AniIndicator1->setObjectName(QStringLiteral("AniIndicator1"));
    AniIndicator1->setGeometry(QRect(QPoint(0, 0), Layout::AniIndicator1));
    AniIndicator1->move(newsArea.center() - AniIndicator1->rect().center());
    AniIndicator1->SetTurning(true);

    // Hidden until DoNewsError shows it together with btn_reflist.
    lbl_loadfail = makeLabel(this, "lbl_loadfail", Layout::lbl_loadfail, QStringLiteral("加载失败，是否"),
                             uiFont(Layout::FailLineSize), Layout::FailLineColor);
    lbl_loadfail->hide();
    // A child of the window, not the panel, so the opacity effect does not apply to it.
    btn_reflist = new TBitmapStateButton(this);
    btn_reflist->setObjectName(QStringLiteral("btn_reflist"));
    btn_reflist->setGeometry(Layout::btn_reflist);
    btn_reflist->SetText(QStringLiteral("刷新"));
    btn_reflist->SetShowText(true);
    btn_reflist->SetLinkStyle(true);
    btn_reflist->SetTextAlign(TBitmapStateButton::TTextAlign::Leading);
    btn_reflist->SetFontColor(QColor::fromRgba(Layout::LinkColor));
    btn_reflist->SetDownCaptionColor(QColor::fromRgba(Layout::LinkColor));
    btn_reflist->setFont(uiFont(Layout::FailLineSize));
    btn_reflist->setCursor(Qt::PointingHandCursor);
    btn_reflist->hide();
    connect(btn_reflist, &TBitmapStateButton::clicked, this, &Tfrm_Start::btn_reflistClick);

    // Runs from 0 to 1; each value goes through FloatAnimation1Process.
    FloatAnimation1 = new QVariantAnimation(this);
    FloatAnimation1->setObjectName(QStringLiteral("FloatAnimation1"));
    FloatAnimation1->setStartValue(0.0);
    FloatAnimation1->setEndValue(1.0);
    FloatAnimation1->setDuration(Layout::FadeInMs);
    FloatAnimation1->setEasingCurve(QEasingCurve::InOutQuad);
    connect(FloatAnimation1, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { FloatAnimation1Process(value.toReal()); });
    // The last reported value may fall short of 1, so 1.0 is applied once more at the end.
    connect(FloatAnimation1, &QVariantAnimation::finished, this, [this] {
        FloatAnimation1Process(1.0);
        // Fully shown: the panel no longer needs to be drawn through the effect.
        FBackgroundOpacity->setEnabled(false);
    });

    // Started only by StartSlideShow; each timeout moves the show one slot on.
    tmr_SlidePlay.setObjectName(QStringLiteral("tmr_SlidePlay"));
    tmr_SlidePlay.setInterval(TSlideSequence::IntervalMs);
    connect(&tmr_SlidePlay, &QTimer::timeout, this, &Tfrm_Start::tmr_SlidePlayTimer);
}

// The indicators sit outside the faded panel, so each gets the same opacity directly.
void Tfrm_Start::FloatAnimation1Process(qreal opacity)
{
    FBackgroundOpacity->setOpacity(opacity);
    AniIndicator1->SetOpacity(opacity);
    AniIndicator2->SetOpacity(opacity);
}

// ---- Slides ----------------------------------------------------------------------------------

void Tfrm_Start::RequestSlides()
{
    // Marks where the slots came from; LoadSlidesFromCache sets it to true.
    FSlidesFromCache = false;
    // Only the answer is handled here; the indicator over the slide stops once a usable answer is
    // parsed.
    THttpThread* worker = THttpThread::Create(TContentApi::SlideListURL(), this);
    worker->SetOnDataFinish([this](THttpThread*, const QString& data) { DoSlideRecvData(data); });
    worker->Start();
}

void Tfrm_Start::LoadSlidesFromCache()
{
    FSlidesFromCache = true;
    const TSlideCache::TCached cached = TSlideCache::Read();
    // An unreadable cache stops here: the timer is not started and the indicator keeps turning.
    if (!cached.ok)
        return;
    // A readable but unusable cache skips the filling, and the show starts with every slot on the
    // placeholder.
    if (cached.usable) {
        // The cache holds the answer's order; the slots take it the other way round.
        for (int slot = 0; slot < TSlideSequence::SlotCount; ++slot) {
            const int record = TSlideSequence::CachedRecordForSlot(slot);
            // A missing or invalid record, or a picture file that will not load, stops the filling
            // and the show is not started; slots filled so far keep their data.
            if (record >= cached.records.size() || !cached.valid.at(record))
                return;
            const TSlideData& data = cached.records.at(record);
            const QImage picture = TPictureFetch::LoadFile(TSlideCache::PictureFileForCached(data));
            if (picture.isNull())
                return;
            TStartSlide& target = FSlides[static_cast<size_t>(slot)];
            target.data = data;
            target.m_image = picture;
        }
    }
    StartSlideShow();
}

void Tfrm_Start::DoSlideRecvData(const QString& data)
{
    // WaitForSlidePicture runs a nested event loop in which another answer could arrive; the guard
    // drops it and is reset on every return.
    if (FReceivingSlides)
        return;
    QScopedValueRollback<bool> guard(FReceivingSlides, true);
    // Detects the window being destroyed during one of the nested waits.
    const QPointer<Tfrm_Start> self(this);

    // The old cache goes before the answer is looked at; a file that cannot go (in use) stops
    // everything: no slides this run.
    if (!TSlideCache::ClearFolder())
        return;
    // Old slots are emptied before parsing, so even an unusable answer leaves no slides from
    // before.
    for (TStartSlide& slot : FSlides)
        slot = TStartSlide();

    const TSlideList list = TContentParser::ParseSlideList(data);
    if (!list.usable)
        return;
    // Stops once the answer is usable, even before any picture has come.
    AniIndicator2->SetTurning(false);

    bool pictureShown = false;
    for (int i = 0; i < TSlideSequence::SlotCount; ++i) {
        // Slots missing from the answer or marked invalid stay empty and show the placeholder.
        if (i >= list.slots.size() || !list.valid.at(i))
            continue;
        const TSlideData& record = list.slots.at(i);
        TStartSlide& slot = FSlides[static_cast<size_t>(i)];
        slot.data.m_subject = record.m_subject;
        slot.data.m_slideId = record.m_slideId;
        // A slide id that would name a file outside the slide folder gets no file.
        WaitForSlidePicture(i, record.m_imageUrl, TSlideCache::PictureFileForSlideId(record.m_slideId));
        // The program ending during a wait ends the processing: no further waits hold it up.
        if (!self || FEnding)
            return;
        // The first picture that arrives is put up at once while the remaining slots are still
        // being fetched.
        if (!pictureShown && !slot.m_image.isNull()) {
            img_Slide->setPixmap(QPixmap::fromImage(slot.m_image));
            pictureShown = true;
        }
        slot.data.m_URL = record.m_URL;
        // After its fetch the slot names its local file: slide id 12 becomes "12.jpg". The fetch
        // above used the record's own image address.
        slot.data.m_imageUrl = slot.data.m_slideId + QStringLiteral(".jpg");
    }
    // The cache, the show and the download time are written only after a full pass; an early
    // return leaves the previous time, so the next start asks the content host again.
    FSequence.Reset();
    TSlideCache::Write(list.answer);
    StartSlideShow();
    FConfig.Config.HS_SlideUpdate = QDateTime::currentDateTime();
}

// Returns true only when the fetch finished before SlideWaitMs ran out and before ending was
// emitted.
bool Tfrm_Start::WaitForSlidePicture(int slot, const QString& url, const QString& file)
{
    auto* fetch = new TPictureFetch(url, file);
    // The picture fills its own slot whenever it comes, also after the wait has given up.
    connect(fetch, &TPictureFetch::finished, this, [this, slot](const QImage& image) {
        if (image.isNull())
            return;
        FSlides[static_cast<size_t>(slot)].m_image = image;
        if (FShownSlot == slot)
            DisplaySlot(slot);
    });

    QEventLoop loop;
    bool done = false;
    // Bound to the local loop, so this connection goes when the loop is destroyed on return and a
    // late result never writes to done.
    connect(fetch, &TPictureFetch::finished, &loop, [&done, &loop] {
        done = true;
        loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Lets closeEvent end the wait at once.
    connect(this, &Tfrm_Start::ending, &loop, &QEventLoop::quit);
    deadline.start(SlideWaitMs);
    // Started after every connection and the deadline are in place; if finished is delivered at
    // once, done is already true and the loop is skipped.
    fetch->Start();
    if (!done && !FEnding)
        loop.exec();
    return done;
}

// The common end of both the cache path and the network path.
void Tfrm_Start::StartSlideShow()
{
    AniIndicator2->SetTurning(false);
    ShowSlide(TSlideSequence::FirstShown);
    tmr_SlidePlay.start();
    Q_EMIT slidesLoaded();
}

// FSequence decides which slot is current; DisplaySlot draws it.
void Tfrm_Start::ShowSlide(int n)
{
    FSequence.Show(n);
    DisplaySlot(FSequence.CurIndex());
}

// n must be a slot index from 0 to SlotCount - 1. FCurSlide is a copy of the slot, so a picture
// that arrives later for the shown slot needs DisplaySlot again, which the fetch callback does
// through FShownSlot.
void Tfrm_Start::DisplaySlot(int n)
{
    for (int i = 0; i < TSlideSequence::SlotCount; ++i)
        btn_switch[static_cast<size_t>(i)]->SetPressed(i == n);
    FShownSlot = n;
    FCurSlide = FSlides[static_cast<size_t>(n)];
    img_Slide->setPixmap(FCurSlide.m_image.isNull() ? FSlidePlaceholder : QPixmap::fromImage(FCurSlide.m_image));
    // The slide's subject becomes the slide picture's tooltip.
    img_Slide->setProperty("TagString", FCurSlide.data.m_subject);
}

// Tick returns the slot to show next.
void Tfrm_Start::tmr_SlidePlayTimer()
{
    DisplaySlot(FSequence.Tick());
}

// tag is the slot number of the switch that was clicked.
void Tfrm_Start::btn_switch1Click(int tag)
{
    ShowSlide(tag);
}

// Opens the address of the slide now shown; an empty slot carries an empty address.
void Tfrm_Start::img_SlideClick()
{
    TWindowFuncs::OpenURL(FCurSlide.data.m_URL);
}

// ---- Headlines -------------------------------------------------------------------------------

void Tfrm_Start::LoadNews()
{
    // The number asked for follows from the list's height and the row height, so the answer holds
    // only as many headlines as the list can show.
    const int count = TSlideSequence::HeadlineCount(lst_news->height(), Layout::NewsItemHeight);
    THttpThread* worker = THttpThread::Create(TContentApi::NewsListURL(count), this);
    worker->SetOnDataFinish([this](THttpThread*, const QString& data) { DoNewsRecvData(data); });
    worker->SetOnError([this](THttpThread*, const QString& message) { DoNewsError(message); });
    worker->Start();
}

void Tfrm_Start::DoNewsRecvData(const QString& data)
{
    const THeadlines headlines = TContentParser::ParseHeadlines(data);
    // An unreadable answer is treated like a failed request and shows the retry line.
    if (!headlines.ok) {
        DoNewsError(QStringLiteral("unreadable headline answer"));
        return;
    }
    // With no rows only newsSettled is emitted; the indicator, the caption and any existing items
    // stay as they are.
    if (!headlines.hasRows) {
        Q_EMIT newsSettled();
        return;
    }
    AniIndicator1->SetTurning(false);
    SetNewsCaption(headlines.big.m_Caption, headlines.big.m_remark);

    // Tips are removed before the items are deleted; deleteLater lets the old items go once
    // control returns to the event loop.
    ClearNewsTips();
    ClearNewsItems();
    // Row-major two-column layout. With width 323 each column is 161 px; item 3 goes to column 1
    // at x = 161, width 323 - 161 = 162, y = 25, so the last column takes the leftover pixel.
    const int columnWidth = lst_news->width() / Layout::NewsColumns;
    for (const TVGIData& record : headlines.items) {
        const int index = static_cast<int>(FNewsItems.size());
        auto* item = new TStartNewsItem(record.m_remark, record.m_shortCaption, lst_news);
        const int column = index % Layout::NewsColumns;
        const int x = column * columnWidth;
        const int width = column == Layout::NewsColumns - 1 ? lst_news->width() - x : columnWidth;
        item->setGeometry(x, index / Layout::NewsColumns * Layout::NewsItemHeight, width, Layout::NewsItemHeight);
        connect(item, &TStartNewsItem::clicked, this, &Tfrm_Start::DoNewsItemClick);
        AddToolTipText(item, record.m_Caption);
        item->show();
        FNewsItems.append(item);
    }
    Q_EMIT newsSettled();
}

// Stops the indicator and shows the failure line with its link, raised above the panel;
// newsSettled is emitted on this path as well.
void Tfrm_Start::DoNewsError(const QString& message)
{
    TLog::LogValue(QStringLiteral("Error"), message);
    AniIndicator1->SetTurning(false);
    lbl_loadfail->show();
    btn_reflist->show();
    lbl_loadfail->raise();
    btn_reflist->raise();
    Q_EMIT newsSettled();
}

// The new request is asynchronous; the line is hidden and the indicator restarted while it runs.
void Tfrm_Start::btn_reflistClick()
{
    LoadNews();
    lbl_loadfail->hide();
    btn_reflist->hide();
    AniIndicator1->SetTurning(true);
}

// The label shows the caption elided to its width; the full text stays in Text for the tooltip and
// the page name in TagString for the click.
void Tfrm_Start::SetNewsCaption(const QString& text, const QString& page)
{
    lbl_news_big_caption->setProperty("Text", text);
    lbl_news_big_caption->setProperty("TagString", page);
    const QFontMetrics metrics(lbl_news_big_caption->font());
    lbl_news_big_caption->setText(metrics.elidedText(text, Qt::ElideRight, lbl_news_big_caption->width()));
}

// Leaves FNewsItems in place; ClearNewsItems deletes and forgets them.
void Tfrm_Start::ClearNewsTips()
{
    for (TStartNewsItem* item : std::as_const(FNewsItems))
        RemoveToolTip(item);
}

void Tfrm_Start::ClearNewsItems()
{
    for (TStartNewsItem* item : std::as_const(FNewsItems))
        item->deleteLater();
    FNewsItems.clear();
}

// Page 123 gives zoneSite + "/news/123.shtml".
QString Tfrm_Start::NewsPageURL(const QString& page) const
{
    return TDeploySettings::Current().zoneSite + QStringLiteral("/news/") + page + QStringLiteral(".shtml");
}

void Tfrm_Start::DoNewsItemClick(TStartNewsItem* item)
{
    // The item's Text() is taken as the page name; the address is also written to the log.
    const QString url = NewsPageURL(item->Text());
    TWindowFuncs::OpenURL(url);
    TLog::Log(url);
}

void Tfrm_Start::lbl_news_big_captionClick()
{
    // Nothing is opened before a caption has arrived, because the page name is empty until then.
    const QString page = lbl_news_big_caption->property("TagString").toString();
    if (!page.isEmpty())
        TWindowFuncs::OpenURL(NewsPageURL(page));
}

// ---- Tooltips --------------------------------------------------------------------------------

// The tips go to the program's tooltip window (made by the main panel); without it (a window
// built on its own) the toolkit's tooltips show the same texts.
void Tfrm_Start::AddToolTip(QWidget* control, bool isProperty, const QString& tips)
{
    // A null control is ignored.
    if (!control)
        return;
    // With the shared tooltip window nothing is recorded here, so eventFilter's FTips check never
    // matches these controls.
    if (FToolTips) {
        FToolTips->AddToolTip(control, isProperty, tips);
        return;
    }
    // The first registration for a control wins; later calls for it change nothing.
    if (FTips.contains(control))
        return;
    FTips.insert(control, TTip{isProperty, tips});
    // The filter receives the control's ToolTip events.
    control->installEventFilter(this);
}

void Tfrm_Start::AddToolTipText(QWidget* control, const QString& text)
{
    AddToolTip(control, false, text);
}

// Cleared from both places, so it works whichever way the tip was added.
void Tfrm_Start::RemoveToolTip(QWidget* control)
{
    if (FToolTips)
        FToolTips->RemoveToolTip(control);
    FTips.remove(control);
}

// In property mode the named property is read when the tip is asked for; anything but a string
// gives an empty text, which hides the tip.
QString Tfrm_Start::TipTextOf(QWidget* control) const
{
    const auto found = FTips.constFind(control);
    if (found == FTips.constEnd())
        return QString();
    if (!found->isProperty)
        return found->tips;
    const QVariant value = control->property(found->tips.toUtf8().constData());
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// ---- User line -------------------------------------------------------------------------------

void Tfrm_Start::SetSmallHead(const QImage& picture)
{
    // A given picture is fitted into the 48 x 48 box; otherwise the default artwork is used, and
    // if that will not load, DefaultPicture is fitted instead.
    QPixmap shown;
    if (!picture.isNull()) {
        shown = fitPicture(picture, Layout::img_UserSmallHead.size());
    } else {
        shown = QPixmap(QStringLiteral(":/skin/avatar_default_48.png"));
        if (shown.isNull())
            shown = fitPicture(THsUserLoginManager::DefaultPicture(), Layout::img_UserSmallHead.size());
    }
    img_UserSmallHead->setPixmap(shown);
}

void Tfrm_Start::ShowLoggedIn()
{
    lbl_UserName->setText(QString::fromUtf8(WelcomeFormat).arg(FSession.FUserName));
    lbl_LinkLogin->hide();
    lbl_mirvaidhint->hide();
    SetSmallHead(FSession.FUserSmallHead);
}

void Tfrm_Start::ShowLoggedOut()
{
    SetSmallHead(QImage());
    lbl_mirvaidhint->show();
    lbl_LinkLogin->show();
    lbl_UserName->setText(QString::fromUtf8(NotLoggedInText));
}

// Refreshes the name and the login link on every show; the account hint is not touched here.
void Tfrm_Start::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (FSession.IsLoggedIn()) {
        lbl_UserName->setText(QString::fromUtf8(WelcomeFormat).arg(FSession.FUserName));
        lbl_LinkLogin->hide();
    } else {
        lbl_UserName->setText(QString::fromUtf8(NotLoggedInText));
        lbl_LinkLogin->show();
    }
}

// Clicks while logged in do nothing.
void Tfrm_Start::lbl_LinkLoginClick()
{
    if (FSession.IsLoggedIn())
        return;
    Q_EMIT loginRequested();
}

// ---- Buttons ---------------------------------------------------------------------------------

void Tfrm_Start::SetMainPanelEntered()
{
    // From now on closing this window no longer ends the program.
    FMainPanelEntered = true;
}

void Tfrm_Start::btn_OpenMainClick()
{
    // The main panel comes up first, so that there is never a moment without a window.
    Q_EMIT mainPanelRequested();
    // close() runs closeEvent, which quits the program unless SetMainPanelEntered has been called
    // by then.
    close();
    TWindowFuncs::SetToolWindow(this);
}

void Tfrm_Start::btn_NewCardGroupClick()
{
    // Opens the site's /special/fx/ page.
    TWindowFuncs::OpenURL(TDeploySettings::Current().zoneSite + QStringLiteral("/special/fx/"));
}

void Tfrm_Start::btn_closeClick()
{
    // Follows the same closeEvent rule as every other close.
    close();
}

void Tfrm_Start::btn_RunGameClick()
{
    // The search pumps events and the questions are modal: a second click meanwhile is ignored.
    if (FRunningGame)
        return;
    // The guard is reset on every return path, including the early one after destruction.
    QScopedValueRollback<bool> guard(FRunningGame, true);
    // Decide pumps events and shows modal questions, during which the window could be destroyed.
    const QPointer<Tfrm_Start> self(this);

    const QString gamePath = FConfig.Config.HS_GamePath;
    const bool firstRun = FConfig.Config.HS_FirstRun;
    TLauncherSearch::TAsk ask;
    ask.confirmManualPick = OnAskManualPick;
    ask.pickFile = OnPickGameFile;
    // Keeps the window responsive between the searches of the prefixes.
    ask.betweenPrefixes = [] { QCoreApplication::processEvents(); };
    const TLauncherSearch::TDecision decision = TLauncherSearch::Decide(gamePath, firstRun, ask);
    if (!self)
        return;
    // A non-empty path to store replaces the saved game path and ends the first run.
    if (!decision.store.isEmpty()) {
        FConfig.Config.HS_GamePath = decision.store;
        FConfig.Config.HS_FirstRun = false;
    }
    // The launcher starts only when Decide chose a path and a start hook is set.
    if (!decision.start.isEmpty() && OnStartLauncher)
        OnStartLauncher(decision.start);
}

// ---- Window ----------------------------------------------------------------------------------

void Tfrm_Start::closeEvent(QCloseEvent* event)
{
    // The close is always accepted; only the program's end depends on the state.
    event->accept();
    // Before the main panel was entered, closing this window in any way ends the program.
    if (!FMainPanelEntered) {
        // FEnding and ending come before quit, so a pending WaitForSlidePicture loop exits and
        // DoSlideRecvData stops at its next check.
        FEnding = true;
        Q_EMIT ending();
        QCoreApplication::quit();
    }
}

void Tfrm_Start::keyPressEvent(QKeyEvent* event)
{
    // Alt+F4 on the window goes through close(), and so through closeEvent's rules.
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Tfrm_Start::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only controls registered here, without the shared tooltip window, are answered.
    if (event->type() == QEvent::ToolTip && widget && FTips.contains(widget)) {
        const QString text = TipTextOf(widget);
        auto* help = static_cast<QHelpEvent*>(event);
        // An empty text hides any tip already showing; the event is taken either way.
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, widget);
        return true;
    }
    // The three parts whose clicks this filter turns into actions.
    const bool clickable = watched == img_Slide || watched == lbl_LinkLogin || watched == lbl_news_big_caption;
    if (!clickable)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Taken here, so that a press on a clickable part does not move the window.
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A release outside the widget cancels the click, so pressing and dragging away opens
        // nothing.
        if (mouse->button() != Qt::LeftButton || !widget->rect().contains(mouse->position().toPoint()))
            return false;
        if (watched == img_Slide)
            img_SlideClick();
        else if (watched == lbl_LinkLogin)
            lbl_LinkLoginClick();
        else
            lbl_news_big_captionClick();
        return true;
    }
    case QEvent::Enter:
    case QEvent::Leave:
        // Only the caption underlines on hover; the other two parts pass Enter and Leave on
        // unchanged.
        if (watched == lbl_news_big_caption) {
            QFont font = lbl_news_big_caption->font();
            font.setUnderline(event->type() == QEvent::Enter);
            lbl_news_big_caption->setFont(font);
        }
        return false;
    default:
        return false;
    }
}
