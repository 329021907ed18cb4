#include "AnswerStore.h"
#include "AnsweredPrompts.h"
#include "AppPaths.h"
#include "BitmapStateButton.h"
#include "BusyIndicator.h"
#include "DemoSite.h"
#include "DeploySettings.h"
#include "ExpectNothing.h"
#include "FontSubstitutions.h"
#include "HsConfig.h"
#include "HsUserLoginManager.h"
#include "SiteUrls.h"
#include "SlideCache.h"
#include "StartBackground.h"
#include "StartNewsItem.h"
#include "StartSlideSwitch.h"
#include "uStart.h"

#include <QApplication>
#include <QBackingStore>
#include <QDesktopServices>
#include <QDirIterator>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <QVariantAnimation>
#include <QtTest>

namespace {

// Catches the web pages the window hands to the desktop.
class TUrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }
};

QJsonArray DataOf(const QByteArray& answer)
{
    return QJsonDocument::fromJson(answer).object().value(QStringLiteral("data")).toArray();
}

} // namespace

// The start window against the demo site: the slides with their one-day cache, the headlines
// with the failure line, the buttons and links, the user line and when closing ends the program.
class TestStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void slidesDownloadedAndCached();
    void cacheRule_data();
    void cacheRule();
    void cacheFailures_data();
    void cacheFailures();
    void slideAnswerRejected_data();
    void slideAnswerRejected();
    void hostileSlideIdStaysInSlideFolder();
    void slowSlidePictureDoesNotFreeze();
    void picturesLetGoWhileHidden();
    void slideTimerRestsWhileHidden();
    void headlines();
    void headlineFailureAndRefresh_data();
    void headlineFailureAndRefresh();
    void headlineAnswers_data();
    void headlineAnswers();
    void closeRules_data();
    void closeRules();
    void closeDuringSlideWait();
    void userLine();
    void linksAndSwitches();
    void runGame();
    void screenshot_data();
    void screenshot();

private:
    Tfrm_Start* MakeWindow(bool waitExposed = true);
    bool WaitSlides(int ms = 30000) { return FLoaded->count() > 0 || FLoaded->wait(ms); }
    bool WaitNews(int ms = 20000) { return FNews->count() > 0 || FNews->wait(ms); }
    // The window's fade-in has ended.
    static bool FadedIn(const Tfrm_Start* w)
    {
        const auto* fade = w->findChild<QVariantAnimation*>(QStringLiteral("FloatAnimation1"));
        return fade && fade->state() == QAbstractAnimation::Stopped && fade->currentValue().toReal() == 1.0;
    }
    QStringList NewRequests(const QString& prefix) const;
    QString SlideDir() const { return FPaths.SlideDir(); }
    void WriteCache(int rows, int missingPictureRecord = -1);
    QByteArray SlideAnswer() const { return FSlideAnswer; }

    QTemporaryDir FDir;
    QString FAppDir;
    std::unique_ptr<DemoSite> FSite;
    QString SitePath(const QString& url) const { return url.mid(FUrls.Deploy().contentHost.size()); }
    QByteArray FSlideAnswer;
    QByteArray FNewsAnswer;
    TAppPaths FPaths;
    TSiteUrls FUrls;
    std::unique_ptr<THsConfig> FConfig;
    THsUserLoginManager FSession;
    TAnsweredPrompts FPrompts;
    std::unique_ptr<Tfrm_Start> FWindow;
    std::unique_ptr<QSignalSpy> FLoaded;
    std::unique_ptr<QSignalSpy> FNews;
    TUrlCatcher FCatcher;
    qsizetype FMark = 0;
    QString FPostsRequest;
};

void TestStart::initTestCase()
{
    QVERIFY(FDir.isValid());
    // As in the program: hiding the last window does not end it (the tray keeps it alive).
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutions();
    FAppDir = FDir.path() + QStringLiteral("/app/");
    QVERIFY(QDir().mkpath(FAppDir));
    QVERIFY(QDir().mkpath(FDir.path() + QStringLiteral("/home")));
    qputenv("HOME", QFile::encodeName(FDir.path() + QStringLiteral("/home")));
    qunsetenv("WINEPREFIX");
    FPaths = TAppPaths::Portable(FAppDir);
    FSite = std::make_unique<DemoSite>();
    QVERIFY2(FSite->isRunning(), qPrintable(FSite->errorText()));
    const QString deploy = FSite->writeDeploy(FAppDir);
    QVERIFY(!deploy.isEmpty());
    FUrls = TSiteUrls(TDeploySettings::LoadFile(deploy));

    FConfig = std::make_unique<THsConfig>(FPaths.ConfigFile());

    FSlideAnswer = FSite->get(SitePath(FUrls.SlideListURL()));
    QVERIFY(DataOf(FSlideAnswer).size() >= 5);
    FPostsRequest = SitePath(FUrls.NewsListURL(13));
    FNewsAnswer = FSite->get(FPostsRequest);
    QCOMPARE(DataOf(FNewsAnswer).size(), 13);
}

void TestStart::cleanupTestCase()
{
    FSite.reset();
}

void TestStart::init()
{
    QDir(SlideDir()).removeRecursively();
    FConfig->SetAll(THSConfigVar());
    FSession.Logout();
    QVERIFY(FSite->reset());
    FMark = FSite->logLines().size();
}

void TestStart::cleanup()
{
    FLoaded.reset();
    FNews.reset();
    FWindow.reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    FCatcher.urls.clear();
}

// The window as the program makes it, watched from its creation on, then shown.
Tfrm_Start* TestStart::MakeWindow(bool waitExposed)
{
    FPrompts = TAnsweredPrompts();
    FWindow = std::make_unique<Tfrm_Start>(*FConfig, FSession, FPaths, FUrls, nullptr, FPrompts);
    FLoaded = std::make_unique<QSignalSpy>(FWindow.get(), &Tfrm_Start::slidesLoaded);
    FNews = std::make_unique<QSignalSpy>(FWindow.get(), &Tfrm_Start::newsSettled);
    // As the program wires it: the open button enters the main panel.
    connect(FWindow.get(), &Tfrm_Start::mainPanelRequested, FWindow.get(), &Tfrm_Start::SetMainPanelEntered);
    FWindow->Begin();
    FWindow->show();
    if (waitExposed && !QTest::qWaitForWindowExposed(FWindow.get()))
        return nullptr;
    return FWindow.get();
}

QStringList TestStart::NewRequests(const QString& prefix) const
{
    // The log holds the targets as sent, "|" percent-encoded on the wire.
    QStringList found;
    const QStringList all = FSite->logLines().mid(FMark);
    for (const QString& line : all)
        if (line.startsWith(prefix))
            found << QUrl::fromPercentEncoding(line.toUtf8());
    return found;
}

// Slide.z as the window writes it, and a picture per slide (record i painted in grey 40 * i),
// unless one is to be missing.
void TestStart::WriteCache(int rows, int missingPictureRecord)
{
    QVERIFY(FPaths.ForceSlideDir());
    QJsonObject answer = QJsonDocument::fromJson(FSlideAnswer).object();
    QJsonArray data = answer.value(QStringLiteral("data")).toArray();
    while (data.size() > rows)
        data.removeLast();
    answer.insert(QStringLiteral("data"), data);
    answer.insert(QStringLiteral("total_rows"), rows);
    QVERIFY(TSlideCache(FPaths).Write(answer));
    for (int i = 0; i < rows && i < 5; ++i) {
        if (i == missingPictureRecord)
            continue;
        QImage picture(370, 250, QImage::Format_RGB32);
        picture.fill(QColor(40 * i, 40 * i, 40 * i));
        const QString id = data.at(i).toObject().value(QStringLiteral("slide_id")).toString();
        QVERIFY(picture.save(SlideDir() + id + QStringLiteral(".jpg"), "JPG", 95));
    }
}

void TestStart::slidesDownloadedAndCached()
{
    Tfrm_Start* w = MakeWindow();
    QVERIFY(w);
    QVERIFY(WaitSlides(30000));
    QVERIFY(!w->SlidesFromCache());

    const QString expectedRequest = QStringLiteral("/hs/api/slide/data?slide_id=&ignore=description|content&page=1"
                                                   "&pagesize=") +
                                    FUrls.Credentials();
    QCOMPARE(NewRequests(QStringLiteral("/hs/api/slide/")), QStringList{expectedRequest});
    // Five pictures, one after another; records after the fifth are not used.
    QCOMPARE(NewRequests(QStringLiteral("/uploads/hs/slide/")).size(), 5);

    const QJsonArray data = DataOf(SlideAnswer());
    for (int i = 0; i < 5; ++i) {
        const QJsonObject record = data.at(i).toObject();
        QCOMPARE(w->Slide(i).data.m_subject, record.value("subject").toString());
        QCOMPARE(w->Slide(i).data.m_URL, record.value("link").toString());
        QVERIFY(!w->Slide(i).m_image.isNull());
        QVERIFY(QFileInfo::exists(SlideDir() + record.value("slide_id").toString() + QStringLiteral(".jpg")));
    }
    const TSlideCache::TCached cached = TSlideCache(FPaths).Read();
    QVERIFY(cached.usable);
    QCOMPARE(cached.records.at(0).m_imageUrl, data.at(0).toObject().value("slide_id").toString() + ".jpg");
    QVERIFY(qAbs(FConfig->Config.HS_SlideUpdate.secsTo(QDateTime::currentDateTime())) < 120);

    // Slot 1 on show, its switch (the second) the only one pressed, the show running.
    QCOMPARE(w->CurSlide().data.m_subject, w->Slide(1).data.m_subject);
    for (int i = 0; i < 5; ++i) {
        auto* button = w->findChild<TStartSlideSwitch*>(QStringLiteral("btn_switch%1").arg(i + 1));
        QVERIFY(button);
        QCOMPARE(button->IsPressed(), i == 1);
    }
    QVERIFY(w->SlidePlaying());
    QVERIFY(!w->findChild<TBusyIndicator*>(QStringLiteral("AniIndicator2"))->isVisible());
}

void TestStart::cacheRule_data()
{
    QTest::addColumn<qint64>("ageSeconds");
    QTest::addColumn<bool>("cacheFile");
    QTest::addColumn<bool>("expectRequest");
    QTest::newRow("an hour old") << qint64(3600) << true << false;
    QTest::newRow("two minutes short of a day") << qint64(86400 - 120) << true << false;
    QTest::newRow("a day and two minutes") << qint64(86400 + 120) << true << true;
    QTest::newRow("recent, but no Slide.z") << qint64(60) << false << true;
    QTest::newRow("never downloaded") << qint64(-1) << true << true;
}

void TestStart::cacheRule()
{
    QFETCH(qint64, ageSeconds);
    QFETCH(bool, cacheFile);
    QFETCH(bool, expectRequest);
    if (cacheFile)
        WriteCache(5);
    else
        QVERIFY(FPaths.ForceSlideDir());
    if (ageSeconds >= 0)
        FConfig->Set(&THSConfigVar::HS_SlideUpdate, QDateTime::currentDateTime().addSecs(-ageSeconds));

    Tfrm_Start* w = MakeWindow();
    QVERIFY(w);
    if (expectRequest) {
        QVERIFY(WaitSlides(30000));
        QVERIFY(!w->SlidesFromCache());
        QCOMPARE(NewRequests(QStringLiteral("/hs/api/slide/")).size(), 1);
        return;
    }
    // From the cache at once, in the site's order: switch n shows the n-th record, as after a
    // fresh download.
    QVERIFY(w->SlidesFromCache());
    QVERIFY(w->SlidePlaying());
    const QJsonArray data = DataOf(SlideAnswer());
    for (int slot = 0; slot < 5; ++slot) {
        const int record = slot;
        QCOMPARE(w->Slide(slot).data.m_subject, data.at(record).toObject().value("subject").toString());
        QCOMPARE(w->Slide(slot).data.m_URL, data.at(record).toObject().value("link").toString());
        QVERIFY(qAbs(qGray(w->Slide(slot).m_image.pixel(10, 10)) - 40 * record) < 8);
    }
    QCOMPARE(w->CurSlide().data.m_subject, w->Slide(1).data.m_subject);
    // No request for the slides or their pictures: the headline request is the only one.
    QVERIFY(WaitNews(20000));
    QVERIFY(NewRequests(QStringLiteral("/hs/api/slide/")).isEmpty());
    QVERIFY(NewRequests(QStringLiteral("/uploads/")).isEmpty());
}

void TestStart::cacheFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("filledSlots");
    QTest::addColumn<bool>("playing");
    // Loading stops at the first failure: slots filled so far keep their pictures, the busy
    // indicator keeps turning and the show does not start.
    QTest::newRow("unreadable Slide.z") << "garbage" << 0 << false;
    QTest::newRow("picture of record 2 missing") << "missing" << 2 << false;
    // Fewer than five rows: no slots, but the show starts (empty).
    QTest::newRow("four rows") << "four" << 0 << true;
}

void TestStart::cacheFailures()
{
    QFETCH(QString, kind);
    QFETCH(int, filledSlots);
    QFETCH(bool, playing);
    if (kind == QLatin1String("garbage")) {
        QVERIFY(FPaths.ForceSlideDir());
        QFile file(FPaths.SlideListFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{not json");
    } else {
        WriteCache(kind == QLatin1String("four") ? 4 : 5, kind == QLatin1String("missing") ? 2 : -1);
    }
    FConfig->Set(&THSConfigVar::HS_SlideUpdate, QDateTime::currentDateTime().addSecs(-60));

    Tfrm_Start* w = MakeWindow();
    QVERIFY(w);
    QVERIFY(w->SlidesFromCache());
    for (int slot = 0; slot < 5; ++slot)
        QCOMPARE(!w->Slide(slot).m_image.isNull(), slot < filledSlots);
    QCOMPARE(w->SlidePlaying(), playing);
    QCOMPARE(w->findChild<TBusyIndicator*>(QStringLiteral("AniIndicator2"))->IsTurning(), !playing);
    // Nothing is requested until the cache is a day old.
    QVERIFY(WaitNews(20000));
    QVERIFY(NewRequests(QStringLiteral("/hs/api/slide/")).isEmpty());
}

void TestStart::slideAnswerRejected_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("four rows") << QByteArray("{\"total_rows\":4,\"data\":[{\"slide_id\":\"1\",\"subject\":\"a\","
                                             "\"img\":\"http://127.0.0.1:1/1.jpg\",\"link\":\"http://x/\"}]}");
    QTest::newRow("no JSON") << QByteArray("<html>busy</html>");
    QTest::newRow("no total_rows") << QByteArray("{\"data\":[]}");
}

void TestStart::slideAnswerRejected()
{
    QFETCH(QByteArray, answer);
    // The window's own request fails, so the answer below is the only one.
    QVERIFY(FSite->setFault(QStringLiteral("/hs/api/slide/"), QStringLiteral("status=500")));
    Tfrm_Start* w = MakeWindow();
    QVERIFY(w);
    QVERIFY(WaitNews(20000));
    QCOMPARE(NewRequests(QStringLiteral("/hs/api/slide/")).size(), 1);
    QVERIFY(!w->SlidePlaying());

    // An old cache in the folder goes before the answer is looked at.
    QFile old(SlideDir() + QStringLiteral("2999.jpg"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    w->DoSlideRecvData(QString::fromUtf8(answer));
    QVERIFY(QDir(SlideDir()).entryList(QDir::Files).isEmpty());
    for (int slot = 0; slot < 5; ++slot)
        QVERIFY(w->Slide(slot).data.m_subject.isEmpty());
    QVERIFY(!w->SlidePlaying());
    QVERIFY(w->findChild<TBusyIndicator*>(QStringLiteral("AniIndicator2"))->IsTurning());
    QVERIFY(!QFileInfo::exists(FPaths.SlideListFile()));
}

void TestStart::hostileSlideIdStaysInSlideFolder()
{
    QVERIFY(FSite->setFault(QStringLiteral("/hs/api/slide/"), QStringLiteral("status=500")));
    Tfrm_Start* w = MakeWindow();
    QVERIFY(w);

    const QJsonArray real = DataOf(SlideAnswer());
    const QStringList ids{QStringLiteral("../../../escaped"), QStringLiteral(".."), FDir.path() + "/absolute",
                          QStringLiteral("sub/dir"), QStringLiteral("3002")};
    QJsonArray data;
    for (int i = 0; i < 5; ++i) {
        QJsonObject record = real.at(i).toObject();
        record.insert(QStringLiteral("slide_id"), ids.at(i));
        data.append(record);
    }
    const QJsonObject answer{{"total_rows", 5}, {"data", data}};
    w->DoSlideRecvData(QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact)));
    // The pictures come one after the other; the show starts after the last.
    QTRY_VERIFY_WITH_TIMEOUT(w->SlidePlaying(), 20000);

    // Every slot has its picture in memory; only the safe id has a file, in the slide folder.
    for (int slot = 0; slot < 5; ++slot)
        QVERIFY(!w->Slide(slot).m_image.isNull());
    QStringList slideFiles = QDir(SlideDir()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(slideFiles, (QStringList{QStringLiteral("3002.jpg"), QStringLiteral("Slide.z")}));
    QDirIterator it(FDir.path(), {QStringLiteral("*.jpg")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QVERIFY2(QFileInfo(file).absolutePath() + QLatin1Char('/') == SlideDir(), qPrintable(file));
    }
    QVERIFY(w->SlidePlaying());
}

void TestStart::slowSlidePictureDoesNotFreeze()
{
    const QString slowId = DataOf(SlideAnswer()).at(2).toObject().value("slide_id").toString();
    QVERIFY(FSite->setFault(QStringLiteral("/uploads/hs/slide/") + slowId + QStringLiteral(".jpg"),
                            QStringLiteral("delay=9000")));
    // A timer of the program's that must keep running while the window waits.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(100);
    Tfrm_Start* w = MakeWindow();
    QVERIFY(w);
    QVERIFY(WaitSlides(40000));

    // The wait gave up on the slow picture: the show runs without it, the others are there, and
    // the window kept handling events during the wait.
    QVERIFY(w->Slide(2).m_image.isNull());
    for (int slot : {0, 1, 3, 4})
        QVERIFY(!w->Slide(slot).m_image.isNull());
    QVERIFY(ticks > 30);
    // The late picture still fills its own slot and file.
    QTRY_VERIFY_WITH_TIMEOUT(!w->Slide(2).m_image.isNull(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(SlideDir() + slowId + QStringLiteral(".jpg")), 20000);
}

// Hidden (the player went on to the main panel), the window holds neither its background, nor a
// slide, nor its backing store; shown again it looks as before, the show having turned on meanwhile.
void TestStart::picturesLetGoWhileHidden()
{
    Tfrm_Start* w = MakeWindow();
    QVERIFY(w);
    QVERIFY(WaitSlides());
    auto* background = w->findChild<TStartBackground*>(QStringLiteral("rect_mainbackground"));
    auto* slide = w->findChild<QLabel*>(QStringLiteral("img_Slide"));
    QVERIFY(background && slide);
    QTRY_VERIFY_WITH_TIMEOUT(background->HasPicture(), 20000);
    QCOMPARE(slide->pixmap().toImage(), QPixmap::fromImage(w->CurSlide().m_image).toImage());
    // Fully faded in, as a player sees it.
    QTRY_VERIFY_WITH_TIMEOUT(FadedIn(w), 20000);
    const QImage before = w->grab().toImage();
    int shown = 0;
    while (shown < 5 && w->Slide(shown).data.m_subject != w->CurSlide().data.m_subject)
        ++shown;

    w->hide();
    QVERIFY(!background->HasPicture());
    QVERIFY(slide->pixmap().isNull());
    QCOMPARE(w->backingStore()->size(), QSize(1, 1));
    w->ShowSlide(3);
    QVERIFY(slide->pixmap().isNull());
    QVERIFY(w->SlidePlaying());

    w->ShowSlide(shown);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(slide->pixmap().toImage(), QPixmap::fromImage(w->CurSlide().m_image).toImage());
    QCOMPARE(w->grab().toImage(), before);
    QVERIFY(background->HasPicture());
    // The backing store, let go while hidden, is the window's size again (and so painted whole).
    QTRY_COMPARE(w->backingStore()->size(), w->size());
}

// Hidden, the show's timer rests (nothing turns for a window nobody sees); shown again, the show
// stands where it would have come to had it turned all along, and turns on.
void TestStart::slideTimerRestsWhileHidden()
{
    Tfrm_Start* w = MakeWindow();
    QVERIFY(w);
    QVERIFY(WaitSlides());
    const auto pressed = [w] {
        int found = -1;
        for (int i = 0; i < 5; ++i)
            if (w->findChild<TStartSlideSwitch*>(QStringLiteral("btn_switch%1").arg(i + 1))->IsPressed())
                found = i;
        return found;
    };
    // Slot 1 on show; the timer's ticks (2200 ms apart) show 1 again, then 2, 3, ...
    QCOMPARE(pressed(), 1);
    w->hide();
    QVERIFY(w->SlidePlaying());
    // Two ticks' time: a turning show would now be on slot 2.
    QVERIFY(ExpectStill([&pressed] { return pressed() == 1; }, 2 * 2200 + 300));
    QVERIFY(w->SlidePlaying());

    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(pressed(), 2);
    QCOMPARE(w->CurSlide().data.m_subject, w->Slide(2).data.m_subject);
    // And it turns on from there.
    QTRY_COMPARE_WITH_TIMEOUT(pressed(), 3, 4000);
}

void TestStart::headlines()
{
    Tfrm_Start* w = MakeWindow();
    QVERIFY(w);
    QVERIFY(WaitNews(20000));
    QCOMPARE(NewRequests(QStringLiteral("/hs/api/posts/")), QStringList{FPostsRequest});
    QVERIFY(FPostsRequest.contains(QStringLiteral("pagesize=13&")));

    const QJsonArray data = DataOf(FNewsAnswer);
    auto* caption = w->findChild<QLabel*>(QStringLiteral("lbl_news_big_caption"));
    QCOMPARE(caption->property("Text").toString(), data.at(0).toObject().value("subject").toString());
    QCOMPARE(caption->property("TagString").toString(), data.at(0).toObject().value("remark").toString());

    const QList<TStartNewsItem*> items = w->NewsItems();
    QCOMPARE(items.size(), 12);
    for (int i = 0; i < items.size(); ++i) {
        const QJsonObject record = data.at(i + 1).toObject();
        QString title = record.value("subject_s").toString().trimmed();
        if (title.isEmpty())
            title = record.value("subject").toString().trimmed();
        QCOMPARE(items.at(i)->TagString(), title);
        QCOMPARE(items.at(i)->Text(), record.value("remark").toString());
        // Two columns of 25-pixel rows.
        QCOMPARE(items.at(i)->geometry().topLeft(), QPoint(i % 2 * 161, i / 2 * 25));
        QCOMPARE(items.at(i)->height(), 25);
    }
    QVERIFY(!w->findChild<TBusyIndicator*>(QStringLiteral("AniIndicator1"))->isVisible());
    QVERIFY(!w->findChild<QLabel*>(QStringLiteral("lbl_loadfail"))->isVisible());

    // The captions come from the site: their tips show them as text, never as markup (an
    // <img> there would have the toolkit read a local file).
    const QString markup = QStringLiteral("<b>粗体</b> & <img src=\"x.png\">");
    caption->setProperty("Text", markup);
    const QPoint at(5, 5);
    QHelpEvent help(QEvent::ToolTip, at, caption->mapToGlobal(at));
    QApplication::sendEvent(caption, &help);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 20000);
    QTextDocument shown;
    if (Qt::mightBeRichText(QToolTip::text()))
        shown.setHtml(QToolTip::text());
    else
        shown.setPlainText(QToolTip::text());
    QCOMPARE(shown.toPlainText(), markup);
    QToolTip::hideText();
}

void TestStart::headlineFailureAndRefresh_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("server error") << "status=500";
    QTest::newRow("garbled answer") << "garbage";
    QTest::newRow("connection dropped") << "close";
}

void TestStart::headlineFailureAndRefresh()
{
    QFETCH(QString, fault);
    QVERIFY(FSite->setFault(QStringLiteral("/hs/api/posts/"), fault));
    // Nothing kept from the earlier windows: the failure as the site alone makes it.
    QVERIFY(QDir(TAnswerStore::ForLists(FPaths).Folder()).removeRecursively());
    Tfrm_Start* w = MakeWindow();
    QVERIFY(w);
    QVERIFY(WaitNews(20000));

    auto* failText = w->findChild<QLabel*>(QStringLiteral("lbl_loadfail"));
    auto* refresh = w->findChild<TBitmapStateButton*>(QStringLiteral("btn_reflist"));
    auto* busy = w->findChild<TBusyIndicator*>(QStringLiteral("AniIndicator1"));
    QVERIFY(failText->isVisible());
    QCOMPARE(failText->text(), QStringLiteral("加载失败，是否"));
    QVERIFY(refresh->isVisible());
    QCOMPARE(refresh->Text(), QStringLiteral("刷新"));
    QVERIFY(!busy->isVisible());
    QVERIFY(w->NewsItems().isEmpty());

    // "刷新" asks again: the failure line goes, the indicator turns, the list fills.
    QVERIFY(FSite->reset());
    // (A dropped connection may have been tried twice by the network layer.)
    const qsizetype before = NewRequests(QStringLiteral("/hs/api/posts/")).size();
    QTest::mouseClick(refresh, Qt::LeftButton, {}, QPoint(20, 9));
    QVERIFY(!failText->isVisible());
    QVERIFY(!refresh->isVisible());
    QVERIFY(busy->IsTurning());
    QVERIFY(FNews->wait(20000));
    QCOMPARE(NewRequests(QStringLiteral("/hs/api/posts/")).size(), before + 1);
    QCOMPARE(w->NewsItems().size(), 12);
    QVERIFY(!failText->isVisible());
    QVERIFY(!busy->isVisible());
}

void TestStart::headlineAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("failureLine");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("no rows: nothing changes")
        << QByteArray("{\"total_rows\":0,\"data\":[]}") << false << "(unchanged)" << QStringList{};
    QTest::newRow("rows without a readable first record")
        << QByteArray("{\"total_rows\":3,\"data\":[{\"x\":1}]}") << true << "(unchanged)" << QStringList{};
    QTest::newRow("no total_rows") << QByteArray("{\"data\":[]}") << true << "(unchanged)" << QStringList{};
    QTest::newRow("blank short titles, a broken record skipped")
        << QByteArray("{\"total_rows\":4,\"data\":[{\"subject\":\"头条\",\"remark\":\"p0\"},"
                      "{\"subject\":\"  长标题一  \",\"subject_s\":\"  \",\"remark\":\"p1\"},"
                      "{\"subject_s\":\"坏的\"},"
                      "{\"subject\":\"长标题二\",\"subject_s\":\" 短 \",\"remark\":\"p3\"}]}")
        << false << "头条" << QStringList{QStringLiteral("长标题一"), QStringLiteral("短")};
}

void TestStart::headlineAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, failureLine);
    QFETCH(QString, caption);
    QFETCH(QStringList, titles);
    Tfrm_Start* w = MakeWindow();
    QVERIFY(w);
    QVERIFY(WaitNews(20000));
    auto* label = w->findChild<QLabel*>(QStringLiteral("lbl_news_big_caption"));
    const QString before = label->property("Text").toString();
    const qsizetype itemsBefore = w->NewsItems().size();

    w->DoNewsRecvData(QString::fromUtf8(answer));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl_loadfail"))->isVisible(), failureLine);
    if (caption == QLatin1String("(unchanged)")) {
        QCOMPARE(label->property("Text").toString(), before);
        QCOMPARE(w->NewsItems().size(), itemsBefore);
        return;
    }
    QCOMPARE(label->property("Text").toString(), caption);
    QStringList shown;
    for (TStartNewsItem* item : w->NewsItems())
        shown << item->TagString();
    QCOMPARE(shown, titles);
}

void TestStart::closeRules_data()
{
    QTest::addColumn<bool>("entered");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("quits");
    QTest::newRow("close button before entering") << false << "button" << true;
    QTest::newRow("Alt+F4 before entering") << false << "altf4" << true;
    QTest::newRow("any close before entering") << false << "close" << true;
    QTest::newRow("close button after entering") << true << "button" << false;
    QTest::newRow("Alt+F4 after entering") << true << "altf4" << false;
    QTest::newRow("entered through 启动卡匣, then closed") << false << "openmain" << false;
}

void TestStart::closeRules()
{
    QFETCH(bool, entered);
    QFETCH(QString, how);
    QFETCH(bool, quits);
    Tfrm_Start* w = MakeWindow();
    QVERIFY(w);
    if (entered)
        w->SetMainPanelEntered();

    QTimer::singleShot(0, w, [w, how] {
        if (how == QLatin1String("button")) {
            QTest::mouseClick(w->findChild<TBitmapStateButton*>(QStringLiteral("btn_close")), Qt::LeftButton, {},
                              QPoint(13, 12));
        } else if (how == QLatin1String("altf4")) {
            QTest::keyClick(w, Qt::Key_F4, Qt::AltModifier);
        } else if (how == QLatin1String("close")) {
            w->close();
        } else {
            QTest::mouseClick(w->findChild<TBitmapStateButton*>(QStringLiteral("btn_OpenMain")), Qt::LeftButton, {},
                              QPoint(50, 16));
            // Entered now: shown again and closed, it only hides.
            w->show();
            w->close();
        }
    });
    // The program's event loop: it ends at once when the window ends the program, else it is
    // ended here after a while with another code.
    QTimer stop;
    stop.setSingleShot(true);
    connect(&stop, &QTimer::timeout, [] { QCoreApplication::exit(42); });
    stop.start(1500);
    const int code = QCoreApplication::exec();
    QCOMPARE(code, quits ? 0 : 42);
    QVERIFY(!w->isVisible());
    if (how == QLatin1String("openmain"))
        QVERIFY(w->MainPanelEntered());
}

void TestStart::closeDuringSlideWait()
{
    // Every picture is slow: the window waits for the first when it is closed.
    QVERIFY(FSite->setFault(QStringLiteral("/uploads/hs/slide/"), QStringLiteral("delay=5000")));
    // No event is handled before the program's loop runs, so the answers arrive inside it.
    Tfrm_Start* w = MakeWindow(false);
    QVERIFY(w);
    QTimer poll;
    connect(&poll, &QTimer::timeout, w, [this, w, &poll] {
        if (!NewRequests(QStringLiteral("/uploads/hs/slide/")).isEmpty()) {
            poll.stop();
            w->close();
        }
    });
    poll.start(50);
    QTimer stop;
    stop.setSingleShot(true);
    connect(&stop, &QTimer::timeout, [] { QCoreApplication::exit(42); });
    stop.start(4000);
    // The program ends at once: the remaining pictures are not waited for.
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(NewRequests(QStringLiteral("/uploads/hs/slide/")).size(), 1);
    QVERIFY(!w->SlidePlaying());
}

void TestStart::userLine()
{
    Tfrm_Start* w = MakeWindow();
    QVERIFY(w);
    auto* name = w->findChild<QLabel*>(QStringLiteral("lbl_UserName"));
    auto* link = w->findChild<QLabel*>(QStringLiteral("lbl_LinkLogin"));
    auto* hint = w->findChild<QLabel*>(QStringLiteral("lbl_mirvaidhint"));
    auto* head = w->findChild<QLabel*>(QStringLiteral("img_UserSmallHead"));
    QCOMPARE(name->text(), QStringLiteral("还未"));
    QVERIFY(link->isVisible());
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), QStringLiteral("（请用岚鹿论坛账号）"));
    QVERIFY(!head->pixmap().isNull());

    // The login link asks for the login window only while nobody is logged in; until the
    // program listens, nothing happens.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(10, 8));
    int loginRequests = 0;
    connect(w, &Tfrm_Start::loginRequested, this, [&loginRequests] { ++loginRequests; });
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(10, 8));
    QCOMPARE(loginRequests, 1);

    QImage member(96, 96, QImage::Format_ARGB32);
    member.fill(Qt::red);
    FSession.SetMember(QStringLiteral("炉石玩家"), 4321);
    FSession.SetPictures(member);
    w->ShowLoggedIn();
    QCOMPARE(name->text(), QStringLiteral("欢迎回来炉石玩家会员"));
    QVERIFY(!link->isVisible());
    QVERIFY(!hint->isVisible());
    QCOMPARE(head->pixmap().toImage().pixelColor(24, 24), QColor(Qt::red));

    // Shown again while logged in: the same line.
    w->hide();
    w->show();
    QCOMPARE(name->text(), QStringLiteral("欢迎回来炉石玩家会员"));
    QVERIFY(!link->isVisible());

    FSession.Logout();
    w->ShowLoggedOut();
    QCOMPARE(name->text(), QStringLiteral("还未"));
    QVERIFY(link->isVisible());
    QVERIFY(hint->isVisible());
    QVERIFY(head->pixmap().toImage().pixelColor(24, 24) != QColor(Qt::red));
}

void TestStart::linksAndSwitches()
{
    TUrlCatcher& catcher = FCatcher;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    Tfrm_Start* w = MakeWindow();
    QVERIFY(w);
    QVERIFY(WaitSlides());
    QVERIFY(WaitNews());
    const QString zone = FUrls.Deploy().zoneSite;

    // "搭建卡组" asks for the program's own deck builder (the site's page is a link inside it).
    QSignalSpy builder(w, &Tfrm_Start::deckBuilderRequested);
    QTest::mouseClick(w->findChild<TBitmapStateButton*>(QStringLiteral("btn_NewCardGroup")), Qt::LeftButton, {},
                      QPoint(50, 16));
    QCOMPARE(builder.size(), 1);
    QVERIFY(catcher.urls.isEmpty());

    const QJsonArray data = DataOf(FNewsAnswer);
    QTest::mouseClick(w->findChild<QLabel*>(QStringLiteral("lbl_news_big_caption")), Qt::LeftButton, {},
                      QPoint(150, 13));
    QCOMPARE(catcher.urls.value(0),
             QUrl(zone + "/news/" + data.at(0).toObject().value("remark").toString() + ".shtml"));
    QTest::mouseClick(w->NewsItems().at(3), Qt::LeftButton, {}, QPoint(40, 12));
    QCOMPARE(catcher.urls.value(1),
             QUrl(zone + "/news/" + data.at(4).toObject().value("remark").toString() + ".shtml"));

    // A switch shows its slot; clicking the picture opens that slide's page.
    auto* fourth = w->findChild<TStartSlideSwitch*>(QStringLiteral("btn_switch4"));
    QTest::mouseClick(fourth, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(w->CurSlide().data.m_subject, w->Slide(3).data.m_subject);
    QCOMPARE(w->CurIndex(), 3);
    for (int i = 1; i <= 5; ++i)
        QCOMPARE(w->findChild<TStartSlideSwitch*>(QStringLiteral("btn_switch%1").arg(i))->IsPressed(), i == 4);
    auto* slide = w->findChild<QLabel*>(QStringLiteral("img_Slide"));
    QCOMPARE(slide->property("TagString").toString(), w->Slide(3).data.m_subject);
    QTest::mouseClick(slide, Qt::LeftButton, {}, QPoint(185, 125));
    QCOMPARE(catcher.urls.value(2), QUrl(w->Slide(3).data.m_URL));
    QCOMPARE(catcher.urls.size(), 3);
}

void TestStart::runGame()
{
    const QString home = FDir.path() + QStringLiteral("/home");
    const QString launcher = home + QStringLiteral("/.wine/drive_c/Program Files (x86)/Battle.net/Battle.net.exe");
    QVERIFY(QDir().mkpath(QFileInfo(launcher).absolutePath()));
    QFile exe(launcher);
    QVERIFY(exe.open(QIODevice::WriteOnly));
    exe.close();

    Tfrm_Start* w = MakeWindow();
    QVERIFY(w);
    QSignalSpy startRequests(w, &Tfrm_Start::launcherStartRequested);
    const auto started = [&startRequests] {
        QStringList paths;
        for (const QList<QVariant>& request : startRequests)
            paths << request.constFirst().toString();
        return paths;
    };
    // The member answers "No" when asked to pick the launcher by hand.
    FPrompts.manualPickAnswers = {false};
    auto* run = w->findChild<TBitmapStateButton*>(QStringLiteral("btn_RunGame"));

    // Found by the search: stored and started.
    FConfig->Set(&THSConfigVar::HS_FirstRun, false);
    // The search runs off the window's thread: a second click meanwhile is ignored.
    QTest::mouseClick(run, Qt::LeftButton, {}, QPoint(56, 18));
    QTest::mouseClick(run, Qt::LeftButton, {}, QPoint(56, 18));
    QTRY_COMPARE(started(), QStringList{launcher});
    QVERIFY(ExpectNoSignal(startRequests, 200));
    QCOMPARE(FConfig->Config.HS_GamePath, launcher);
    QVERIFY(!FConfig->Config.HS_FirstRun);
    QCOMPARE(FPrompts.manualPicksAsked, 0);

    // Gone, and nothing stored that exists: the member is asked; "No" starts nothing.
    QVERIFY(QFile::remove(launcher));
    QTest::mouseClick(run, Qt::LeftButton, {}, QPoint(56, 18));
    QTRY_COMPARE(FPrompts.manualPicksAsked, 1);
    QCOMPARE(FPrompts.gameFilesAsked, 0);
    QCOMPARE(started().size(), 1);

    // Picked by hand: stored and started.
    const QString picked = home + QStringLiteral("/Battle.net.exe");
    QFile pickedFile(picked);
    QVERIFY(pickedFile.open(QIODevice::WriteOnly));
    pickedFile.close();
    FPrompts.manualPickAnswers = {true};
    FPrompts.gameFiles = {picked};
    QTest::mouseClick(run, Qt::LeftButton, {}, QPoint(56, 18));
    QTRY_COMPARE(started().value(1), picked);
    QCOMPARE(FPrompts.gameFilesAsked, 1);
    QCOMPARE(FConfig->Config.HS_GamePath, picked);
    QDir(home + QStringLiteral("/.wine")).removeRecursively();
}

// With MIRVAHS_SCREENSHOT_DIR set to a folder, the window is saved there as it looks once
// everything has loaded ("start.png"), and with both requests failing ("start-loadfail.png").
void TestStart::screenshot_data()
{
    QTest::addColumn<bool>("fail");
    QTest::newRow("start") << false;
    QTest::newRow("start-loadfail") << true;
}

void TestStart::screenshot()
{
    QFETCH(bool, fail);
    const QString dir = qEnvironmentVariable("MIRVAHS_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("MIRVAHS_SCREENSHOT_DIR not set");
    if (fail) {
        QVERIFY(FSite->setFault(QStringLiteral("/hs/api/slide/"), QStringLiteral("status=500")));
        QVERIFY(FSite->setFault(QStringLiteral("/hs/api/posts/"), QStringLiteral("status=500")));
    }
    Tfrm_Start* w = MakeWindow();
    QVERIFY(w);
    if (!fail)
        QVERIFY(WaitSlides());
    QVERIFY(WaitNews());
    QTRY_VERIFY_WITH_TIMEOUT(FadedIn(w), 20000);
    QVERIFY(w->grab().save(dir + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag()) + ".png"));
}

QTEST_MAIN(TestStart)
#include "tst_start.moc"
