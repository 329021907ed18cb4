#include "StartSlideShow.h"

#include "AppPaths.h"
#include "BusyIndicator.h"
#include "ContentApi.h"
#include "ContentParser.h"
#include "HsConfig.h"
#include "HttpThread.h"
#include "PictureFetch.h"
#include "SlideCache.h"
#include "StartBackground.h"
#include "StartLayout.h"
#include "StartParts.h"
#include "StartSlideSwitch.h"
#include "WindowFuncs.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>

namespace Layout = StartLayout;

TStartSlideShow::TStartSlideShow(THsConfig& config, const TAppPaths& paths, const TSiteUrls& urls,
                                 TStartBackground* background, QWidget* window)
    : QObject(window), FConfig(config), FPaths(paths), FUrls(urls), FCache(paths)
{
    Rectangle3 = background->AddPanel("Rectangle3", Layout::Rectangle3, QStringLiteral(":/skin/start/slide_frame.png"),
                                      0xFF2A1410, 0xFFD7B27B);
    // The placeholder is part of the background: the picture shows it while it holds no slide.
    background->AddPicture(Layout::img_Slide.translated(Layout::Rectangle3.topLeft()),
                           QStringLiteral(":/skin/start/slide_placeholder.png"), 0xFF3A1F18, 0xFF5C1E10);
    img_Slide = TStartParts::Picture(Rectangle3, "img_Slide", Layout::img_Slide, QPixmap());
    img_Slide->setCursor(Qt::PointingHandCursor);
    img_Slide->setProperty("TagString", QString());
    img_Slide->installEventFilter(this);
    FSlideLimit.setSingleShot(true);
    connect(&FSlideLimit, &QTimer::timeout, this, [this] { SlidePictureDone(FSlideSlot); });
    for (int i = 0; i < TSlideSequence::SlotCount; ++i) {
        auto* button = new TStartSlideSwitch(i, background);
        button->setObjectName(QStringLiteral("btn_switch%1").arg(i + 1));
        button->setGeometry(Layout::SwitchX[i], Layout::SwitchY, Layout::SwitchSize, Layout::SwitchSize);
        connect(button, &TStartSlideSwitch::clicked, this, &TStartSlideShow::ShowSlide);
        btn_switch[static_cast<size_t>(i)] = button;
    }

    // Above the panel, centred on the picture, so that the window's fade reaches it.
    const QRect slideArea = Layout::img_Slide.translated(Layout::Rectangle3.topLeft());
    AniIndicator2 =
        new TBusyIndicator(QStringLiteral("AniIndicator2"), QStringLiteral(":/skin/common/busy50_frames.png"), 80,
                           window, TBusyIndicator::TLook::Start);
    AniIndicator2->setGeometry(QRect(QPoint(0, 0), Layout::AniIndicator2));
    AniIndicator2->move(slideArea.center() - AniIndicator2->rect().center());
    AniIndicator2->SetTurning(true);

    FTimer.setObjectName(QStringLiteral("tmr_SlidePlay"));
    FTimer.setInterval(TSlideSequence::IntervalMs);
    connect(&FTimer, &QTimer::timeout, this, [this] {
        // A beat resumed after a rest comes back to the full period.
        if (FTimer.interval() != TSlideSequence::IntervalMs)
            FTimer.setInterval(TSlideSequence::IntervalMs);
        DisplaySlot(FSequence.Tick());
    });
}

TStartSlideShow::~TStartSlideShow() = default;

void TStartSlideShow::Load()
{
    FPaths.ForceSlideDir();
    if (FCache.UseCache(FConfig.Config.HS_SlideUpdate, QDateTime::currentDateTime()))
        LoadFromCache();
    else
        Request();
}

void TStartSlideShow::End()
{
    FEnding = true;
    FSlideLimit.stop();
    FReceiving = false;
    Q_EMIT ended();
}

void TStartSlideShow::SetOpacity(qreal opacity)
{
    AniIndicator2->SetOpacity(opacity);
}

void TStartSlideShow::Request()
{
    FFromCache = false;
    THttpThread* worker = THttpThread::Create(FUrls.SlideListURL(), this);
    worker->SetOnDataFinish([this](THttpThread*, const QString& data) { DoSlideRecvData(data); });
    worker->Start();
}

void TStartSlideShow::LoadFromCache()
{
    FFromCache = true;
    const TSlideCache::TCached cached = FCache.Read();
    if (!cached.ok)
        return;
    if (cached.usable) {
        // The cache holds the answer's order; the slots take it the other way round.
        for (int slot = 0; slot < TSlideSequence::SlotCount; ++slot) {
            const int record = TSlideSequence::CachedRecordForSlot(slot);
            if (record >= cached.records.size() || !cached.valid.at(record))
                return;
            const TSlideData& data = cached.records.at(record);
            const QByteArray picture = TPictureFetch::ReadPicture(FCache.PictureFileForCached(data));
            if (picture.isEmpty())
                return;
            TStartSlide& target = FSlides[static_cast<size_t>(slot)];
            target.data = data;
            target.m_picture = picture;
        }
    }
    Start();
}

void TStartSlideShow::DoSlideRecvData(const QString& data)
{
    // One answer at a time: another one while its pictures are on their way is ignored.
    if (FReceiving)
        return;

    // The old cache goes before the answer is looked at; a file that cannot go (in use) stops
    // everything: no slides this run.
    if (!FCache.ClearFolder())
        return;
    for (TStartSlide& slot : FSlides)
        slot = TStartSlide();

    FReceived = TContentParser::ParseSlideList(data);
    if (!FReceived.usable)
        return;
    AniIndicator2->SetTurning(false);
    FReceiving = true;
    FPictureShown = false;
    FetchSlidePicture(0);
}

// The slots' pictures one after the other, each waited for at most SlideWaitMs.
void TStartSlideShow::FetchSlidePicture(int slot)
{
    for (; slot < TSlideSequence::SlotCount; ++slot)
        if (slot < FReceived.slots.size() && FReceived.valid.at(slot))
            break;
    if (slot >= TSlideSequence::SlotCount) {
        FinishSlides();
        return;
    }
    const TSlideData& record = FReceived.slots.at(slot);
    TStartSlide& target = FSlides[static_cast<size_t>(slot)];
    target.data.m_subject = record.m_subject;
    target.data.m_slideId = record.m_slideId;
    // A slide id that would name a file outside the slide folder gets no file.
    auto* fetch = new TPictureFetch(record.m_imageUrl, FCache.PictureFileForSlideId(record.m_slideId), this);
    // The picture fills its own slot whenever it comes, also after its time is up.
    connect(fetch, &TPictureFetch::finished, this, [this, slot](const QImage& image, const QByteArray& bytes) {
        if (!image.isNull()) {
            FSlides[static_cast<size_t>(slot)].m_picture = bytes;
            if (FShownSlot == slot)
                DisplaySlot(slot);
        }
        if (FSlideLimit.isActive() && FSlideSlot == slot)
            SlidePictureDone(slot);
    });
    FSlideSlot = slot;
    FSlideLimit.start(SlideWaitMs);
    fetch->Start();
}

void TStartSlideShow::SlidePictureDone(int slot)
{
    FSlideLimit.stop();
    // The program ending meanwhile ends the processing: nothing further is fetched.
    if (FEnding) {
        FReceiving = false;
        return;
    }
    TStartSlide& target = FSlides[static_cast<size_t>(slot)];
    if (!FPictureShown && !target.m_picture.isEmpty()) {
        if (FOnScreen)
            img_Slide->setPixmap(SlidePicture(target.m_picture));
        FPictureShown = true;
    }
    const TSlideData& record = FReceived.slots.at(slot);
    target.data.m_URL = record.m_URL;
    target.data.m_imageUrl = target.data.m_slideId + QStringLiteral(".jpg");
    FetchSlidePicture(slot + 1);
}

void TStartSlideShow::FinishSlides()
{
    FReceiving = false;
    FSequence.Reset();
    FCache.Write(FReceived.answer);
    Start();
    FConfig.Set(&THSConfigVar::HS_SlideUpdate, QDateTime::currentDateTime());
}

void TStartSlideShow::Start()
{
    AniIndicator2->SetTurning(false);
    ShowSlide(TSlideSequence::FirstShown);
    FTimer.start(TSlideSequence::IntervalMs);
    if (!FOnScreen)
        RestTimer();
    Q_EMIT slidesLoaded();
}

void TStartSlideShow::ShowSlide(int n)
{
    FSequence.Show(n);
    DisplaySlot(FSequence.CurIndex());
}

void TStartSlideShow::DisplaySlot(int n)
{
    for (int i = 0; i < TSlideSequence::SlotCount; ++i)
        btn_switch[static_cast<size_t>(i)]->SetPressed(i == n);
    FShownSlot = n;
    FCurSlide = FSlides[static_cast<size_t>(n)];
    img_Slide->setPixmap(FOnScreen ? SlidePicture(FCurSlide.m_picture) : QPixmap());
    img_Slide->setProperty("TagString", FCurSlide.data.m_subject);
}

void TStartSlideShow::SetOnScreen(bool onScreen)
{
    if (onScreen == FOnScreen)
        return;
    if (onScreen)
        CatchUp();
    else
        RestTimer();
    FOnScreen = onScreen;
    img_Slide->setPixmap(onScreen && FShownSlot >= 0 ? SlidePicture(FCurSlide.m_picture) : QPixmap());
}

// Nothing wakes the program for a window nobody sees: the timer stops, keeping what it had left.
void TStartSlideShow::RestTimer()
{
    if (!FTimer.isActive())
        return;
    FRestingRemainingMs = qMax(0, FTimer.remainingTime());
    FTimer.stop();
    FRestingSince.start();
}

// The ticks the timer would have made off screen, made at once (the picture is decoded once, for
// the slot they end on), and the timer on the beat it kept.
void TStartSlideShow::CatchUp()
{
    if (!FRestingSince.isValid())
        return;
    const qint64 rested = FRestingSince.elapsed();
    FRestingSince.invalidate();
    constexpr int period = TSlideSequence::IntervalMs;
    int nextMs = static_cast<int>(FRestingRemainingMs - rested);
    if (rested >= FRestingRemainingMs) {
        const qint64 late = rested - FRestingRemainingMs;
        // After the first tick the sequence repeats every five.
        const qint64 ticks = 1 + late / period;
        const int made = static_cast<int>(1 + (ticks - 1) % TSlideSequence::SlotCount);
        int slot = FSequence.CurIndex();
        for (int i = 0; i < made; ++i)
            slot = FSequence.Tick();
        DisplaySlot(slot);
        nextMs = static_cast<int>(period - late % period);
    }
    FTimer.start(nextMs);
}

// The slide's picture; none (the placeholder under it shows) while the slide has none.
QPixmap TStartSlideShow::SlidePicture(const QByteArray& bytes)
{
    return QPixmap::fromImage(TPictureFetch::Decode(bytes));
}

TStartSlide TStartSlideShow::Decoded(TStartSlide slide)
{
    slide.m_image = TPictureFetch::Decode(slide.m_picture);
    return slide;
}

bool TStartSlideShow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != img_Slide)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        // Taken here, so that a press on the picture does not move the window.
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !img_Slide->rect().contains(mouse->position().toPoint()))
            return false;
        TWindowFuncs::OpenURL(FCurSlide.data.m_URL);
        return true;
    }
    return false;
}
