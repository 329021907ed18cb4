#pragma once

#include "ContentParser.h"
#include "ContentRecords.h"
#include "SiteUrls.h"
#include "SlideCache.h"
#include "SlideSequence.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QTimer>

#include <array>

class QLabel;
class QWidget;
class TBusyIndicator;
class THsConfig;
class TStartBackground;
class TStartSlideSwitch;

// One slot of the slide show: the slide's record and its picture. The show keeps only the
// picture's bytes (m_picture) and decodes the slide it puts on show; m_image holds the decoded
// picture in the copies Slide() and CurSlide() hand out.
struct TStartSlide {
    TSlideData data; // m_subject, m_URL
    QImage m_image;
    QByteArray m_picture;
};

// The start window's slide show: five featured pages in a framed picture with five switches
// under it, turning every few seconds; a click opens the shown slide's page. The slides come
// from the cache ("Slide.z" and its pictures) while it is at most a day old, else from the
// content host, whose answer and pictures then replace the cache.
class TStartSlideShow : public QObject
{
    Q_OBJECT

public:
    // Builds its controls: the frame and the switches on the window's background, the busy
    // indicator on the window.
    TStartSlideShow(THsConfig& config, const TAppPaths& paths, const TSiteUrls& urls, TStartBackground* background,
                    QWidget* window);
    ~TStartSlideShow() override;

    // From the cache or the content host, as the settings' last download says.
    void Load();
    // The slide answer of the content host (normally from the slide request).
    void DoSlideRecvData(const QString& data);
    // Puts slot n (0 to 4) on show.
    void ShowSlide(int n);
    // The window is ending: a wait for a picture gives up at once.
    void End();
    void SetOpacity(qreal opacity);
    // Off screen (the window hidden) the show decodes no picture and lets the one it showed go;
    // its timer rests meanwhile, and back on screen the show turns on by the periods that have
    // passed, so that it shows the slot it would have come to and keeps its beat.
    void SetOnScreen(bool onScreen);

    // The slot's record and its picture, decoded.
    TStartSlide Slide(int slot) const { return Decoded(FSlides.at(static_cast<size_t>(slot))); }
    TStartSlide CurSlide() const { return Decoded(FCurSlide); }
    int CurIndex() const { return FSequence.CurIndex(); }
    bool Playing() const { return FTimer.isActive() || FRestingSince.isValid(); }
    bool FromCache() const { return FFromCache; }
    // The picture, whose "TagString" property holds the shown slide's subject.
    QLabel* Picture() const { return img_Slide; }

    static constexpr int SlideWaitMs = 7000;

Q_SIGNALS:
    // The slides are on show (after a download or from the cache).
    void slidesLoaded();
    void ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadFromCache();
    void Request();
    void FetchSlidePicture(int slot);
    void SlidePictureDone(int slot);
    void FinishSlides();
    void Start();
    void DisplaySlot(int n);
    void RestTimer();
    void CatchUp();
    static TStartSlide Decoded(TStartSlide slide);
    static QPixmap SlidePicture(const QByteArray& bytes);

    THsConfig& FConfig;
    const TAppPaths& FPaths;
    const TSiteUrls& FUrls;
    TSlideCache FCache;
    QWidget* Rectangle3 = nullptr;
    QLabel* img_Slide = nullptr;
    TBusyIndicator* AniIndicator2 = nullptr;
    std::array<TStartSlideSwitch*, TSlideSequence::SlotCount> btn_switch{};
    QTimer FTimer;

    std::array<TStartSlide, TSlideSequence::SlotCount> FSlides;
    TStartSlide FCurSlide;
    TSlideSequence FSequence;
    int FShownSlot = -1; // the slot img_Slide shows, -1 before the first
    bool FFromCache = false;
    bool FReceiving = false; // a slide answer is being processed (its pictures are on their way)
    TSlideList FReceived;    // that answer
    QTimer FSlideLimit;      // the time limit of the slide picture under way
    int FSlideSlot = -1;     // its slot
    bool FPictureShown = false;
    bool FEnding = false;
    bool FOnScreen = true;
    QElapsedTimer FRestingSince; // valid while the show plays off screen
    int FRestingRemainingMs = 0; // the time its timer had left when it came to rest
};
