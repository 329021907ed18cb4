// Soak benchmark: a player's evening beside the game, compressed. The whole program as wired
// (TMirvahsApp) against the demo site on loopback runs through HOURS rounds (8 by default), each
// standing for an hour of an evening: the start window shown and hidden again, the slides and the
// headlines fetched anew, DECKS/HOURS decks opened from the site's deck list (the deck browser
// turning its pages between them), the article page's three lists, a search, a login and a
// logout, and in every other round the site failing for a while (HTTP 500 on the lists, the
// connection closed on card pictures) and coming back. The waits are the program's own signals
// and the requests the site logs, not the clock: eight hours in a few minutes.
//
// After every round it prints the resident size, the open file descriptors, the threads and the
// sizes of the kept answers and of the picture folders beside their caps; at the end the growth
// of the resident size from the round in which the HALF-th deck opened (100 of 200) to the end,
// and of descriptors and threads from the first round.
// Floors: resident size at the end within 3 MB of the figure after the first half of the decks,
// no descriptor or thread growth, every folder within its cap.
//
// Needs a display with a window manager, a D-Bus session and a keyring, as the window tests have
// (scripts/test-session.sh's, or bench/run-all.sh's). Usage: bench_soak [DECKS (200)] [HOURS (8)]

#include "../tests/ui/MainPanelTestEnv.h"
#include "../tests/ui/MainPanelTestSite.h"

#include "AnswerStore.h"
#include "CacheLimit.h"
#include "ContentParser.h"
#include "DesktopIntegration.h"
#include "MirvahsApp.h"
#include "PagedClassList.h"
#include "SearchBox.h"
#include "StartHeadlines.h"
#include "StartSlideShow.h"
#include "uArticles.h"
#include "uDeckBrowser.h"
#include "uDeckDetail.h"
#include "uLogin.h"
#include "uMain.h"
#include "uSearch.h"
#include "uStart.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <cstdio>

namespace {

struct TProbe {
    double rssMb = 0;
    int fds = 0;
    int threads = 0;
};

TProbe Probe()
{
    TProbe probe;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                probe.rssMb = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    probe.fds = int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
    probe.threads =
        int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
    return probe;
}

double FolderMb(const QString& folder)
{
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return double(bytes) / (1024.0 * 1024.0);
}

double FoldersMb(const QStringList& folders)
{
    double mb = 0;
    for (const QString& folder : folders)
        mb += FolderMb(folder);
    return mb;
}

// Runs the event loop until the condition holds or the time is up; says which.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 15000)
{
    return QTest::qWaitFor(done, timeoutMs);
}

class TSoak
{
public:
    TSoak(TMirvahsApp& program, TMainPanelTestSite& site) : FProgram(program), FSite(site)
    {
        FMain = program.MainPanel();
        FStart = program.StartWindow();
        QObject::connect(FStart, &Tfrm_Start::slidesLoaded, [this] { ++FSlidesLoaded; });
        QObject::connect(FStart, &Tfrm_Start::newsSettled, [this] { ++FNewsSettled; });
        QObject::connect(program.SearchWindow(), &Tfrm_Search::resultsShown, [this] { ++FSearches; });
        QObject::connect(program.LoginWindow(), &Tfrm_Login::loggedIn, [this] { ++FLogins; });
    }

    bool StartWindowLoaded()
    {
        return WaitUntil([this] { return FSlidesLoaded > 0 && FNewsSettled > 0; }, 30000);
    }

    void EnterMainPanel()
    {
        Q_EMIT FStart->mainPanelRequested();
        FStart->hide();
        if (!QTest::qWaitForWindowExposed(FMain))
            std::fprintf(stderr, "bench_soak: the main panel was not exposed\n");
        WaitUntil([this] { return !FSite.RequestsTo(QStringLiteral("/hs/api/group/data")).isEmpty(); });
        QObject::connect(FMain->DeckDetailPage(), &TDeckDetailPage::opened, [this] { ++FOpened; });
    }

    // Every deck of the site, from the list the deck browser asked for, all pages at once.
    bool ReadDecks()
    {
        const QStringList lists = FSite.RequestsTo(QStringLiteral("/hs/api/group/data"));
        if (lists.isEmpty())
            return false;
        QString all = lists.first();
        all.replace(QRegularExpression(QStringLiteral("([?&])page=[0-9]*")), QStringLiteral("\\1page=-1"));
        FDecks = TContentParser::ParseDeckList(FSite.Get(all), FProgram.Session().PfNames()).records;
        return !FDecks.isEmpty();
    }

    // The start window shown (its slides turning) and hidden again; then its slides and
    // headlines fetched anew, as after a day.
    void StartWindowRound()
    {
        Q_EMIT FMain->startWindowToggleRequested();
        QTest::qWait(2500);
        auto* slides = FStart->findChild<TStartSlideShow*>();
        auto* headlines = FStart->findChild<TStartHeadlines*>();
        const int slidesBefore = FSlidesLoaded;
        const int newsBefore = FNewsSettled;
        FProgram.Config().Set(&THSConfigVar::HS_SlideUpdate, QDateTime::currentDateTime().addDays(-2));
        if (slides)
            slides->Load();
        if (headlines)
            headlines->LoadNews();
        WaitUntil([&] { return FSlidesLoaded > slidesBefore && FNewsSettled > newsBefore; }, 20000);
        Q_EMIT FMain->startWindowToggleRequested();
    }

    // The next deck of the list on the deck detail page, to its last picture; the deck browser
    // turns a page every second deck.
    void OpenNextDeck()
    {
        const TUserCardGroupData& deck = FDecks.at(FNextDeck % FDecks.size());
        ++FNextDeck;
        const int before = FOpened;
        FMain->GotoPage(PageDeckDetail);
        if (FMain->OpenDeck(deck))
            WaitUntil([&] { return FOpened > before; }, 10000);
        FMain->GotoPage(PageDeckBrowser);
        if (FNextDeck % 2 == 0)
            TurnDeckPage();
    }

    void TurnDeckPage()
    {
        TDeckBrowserPage* browser = FMain->DeckBrowser();
        const int lists = int(FSite.RequestsTo(QStringLiteral("/hs/api/group/data")).size());
        if (browser->PageNumber() >= browser->PageCount())
            FForward = false;
        else if (browser->PageNumber() <= 1)
            FForward = true;
        if (FForward)
            browser->NextPageClick();
        else
            browser->PrevPageClick();
        WaitUntil([&] { return FSite.RequestsTo(QStringLiteral("/hs/api/group/data")).size() > lists; }, 5000);
        QTest::qWait(100);
    }

    void ArticlesRound()
    {
        FMain->GotoPage(PageArticles);
        TArticlesPage* articles = FMain->Articles();
        const struct {
            TArticlesPage::TKind kind;
            const char* text;
        } kinds[] = {{TArticlesPage::KindNews, "新闻"},
                     {TArticlesPage::KindGuides, "攻略"},
                     {TArticlesPage::KindVideos, "视频"}};
        for (const auto& kind : kinds) {
            const int requests = int(FSite.Requests().size());
            articles->LoadVGIList(kind.kind, QString::fromUtf8(kind.text));
            WaitUntil([&] { return FSite.Requests().size() > requests; }, 5000);
            QTest::qWait(400);
        }
        FMain->GotoPage(PageDeckBrowser);
    }

    void SearchRound(const QString& word)
    {
        TSearchBox* box = FMain->SearchBox();
        const int before = FSearches;
        box->SetText(word);
        QTest::keyClick(box->Edit(), Qt::Key_Return);
        WaitUntil([&] { return FSearches > before; }, 5000);
        QTest::qWait(200);
        box->Clear();
    }

    void LoginRound()
    {
        Tfrm_Login* login = FProgram.LoginWindow();
        const int before = FLogins;
        login->show();
        login->UserNameBox()->setEditText(QStringLiteral("demo"));
        login->PasswordBox()->setText(QStringLiteral("demo123"));
        login->btn_LoginClick();
        WaitUntil([&] { return FLogins > before; }, 10000);
        if (login->isVisible())
            login->hide();
        QTest::qWait(500);
    }

    void Logout() { Q_EMIT FProgram.Desktop()->logoutRequested(); }

    // The lists answer HTTP 500 and the card pictures' connections close, for a few decks, a
    // page turn and a search; then the site is back.
    void SiteFailingRound()
    {
        FSite.SetFault(QStringLiteral("/hs/api/"), QStringLiteral("status=500"));
        FSite.SetFault(QStringLiteral("/assets/"), QStringLiteral("close"));
        for (int i = 0; i < 3; ++i)
            OpenNextDeck();
        SearchRound(QStringLiteral("法"));
        FSite.ClearFaults();
        QTest::qWait(300);
    }

    int DecksOpened() const { return FNextDeck; }
    int Logins() const { return FLogins; }
    int Searches() const { return FSearches; }

private:
    TMirvahsApp& FProgram;
    TMainPanelTestSite& FSite;
    Tfrm_HsMain* FMain = nullptr;
    Tfrm_Start* FStart = nullptr;
    QList<TUserCardGroupData> FDecks;
    int FNextDeck = 0;
    bool FForward = true;
    int FSlidesLoaded = 0;
    int FNewsSettled = 0;
    int FSearches = 0;
    int FLogins = 0;
    int FOpened = 0;
};

void PrintRound(const TAppPaths& paths, const QString& what, const TProbe& probe, int decks)
{
    const double answers = FoldersMb(TAnswerStore::AllFolders(paths));
    const double pictures = FoldersMb(TCacheLimit::PictureFolders(paths));
    const double slides = FolderMb(paths.SlideDir());
    std::printf("%-22s decks %3d  RSS %6.1f MB  fds %3d  threads %2d  kept answers %5.2f / %.0f MB  pictures "
                "%6.2f / %.0f MB  slides %5.2f MB\n",
                qPrintable(what), decks, probe.rssMb, probe.fds, probe.threads, answers,
                double(TAnswerStore::DefaultCapBytes) / (1024.0 * 1024.0), pictures,
                double(TCacheLimit::PictureCacheBytes) / (1024.0 * 1024.0), slides);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int decks = argc > 1 ? qMax(2, atoi(argv[1])) : 200;
    const int hours = argc > 2 ? qMax(2, atoi(argv[2])) : 8;

    TMainPanelTestEnv env;
    TMainPanelTestSite site;
    if (!env.Setup() || !site.Start(env.AppDir())) {
        std::fprintf(stderr, "bench_soak: the demo site does not start\n");
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    TMirvahsApp program(site.Paths(), site.Deploy());
    program.Start();
    TSoak soak(program, site);
    if (!soak.StartWindowLoaded())
        std::fprintf(stderr, "bench_soak: the start window did not load its slides and headlines\n");
    PrintRound(site.Paths(), QStringLiteral("start window loaded"), Probe(), 0);
    soak.EnterMainPanel();
    if (!soak.ReadDecks()) {
        std::fprintf(stderr, "bench_soak: no deck list\n");
        return 1;
    }

    const QStringList words = {QStringLiteral("法"), QStringLiteral("火"), QStringLiteral("法师"), QStringLiteral("龙"),
                               QStringLiteral("圣骑士")};
    TProbe first;
    TProbe half;
    bool halfSeen = false;
    for (int hour = 0; hour < hours; ++hour) {
        const int target = decks * (hour + 1) / hours;
        soak.StartWindowRound();
        soak.LoginRound();
        while (soak.DecksOpened() < target - (hour % 2 == 1 ? 3 : 0) - 2)
            soak.OpenNextDeck();
        soak.ArticlesRound();
        soak.SearchRound(words.at(hour % words.size()));
        soak.Logout();
        if (hour % 2 == 1)
            soak.SiteFailingRound();
        while (soak.DecksOpened() < target)
            soak.OpenNextDeck();
        // What the program keeps between rounds, not what a round's last step left in flight.
        QTest::qWait(1500);
        const TProbe probe = Probe();
        if (hour == 0)
            first = probe;
        if (!halfSeen && soak.DecksOpened() >= decks / 2) {
            half = probe;
            halfSeen = true;
        }
        PrintRound(site.Paths(), QStringLiteral("hour %1").arg(hour + 1), probe, soak.DecksOpened());
    }
    const TProbe last = Probe();
    std::printf("RSS growth from %d decks to the end: %+.1f MB (floor: 3 MB)\n", decks / 2, last.rssMb - half.rssMb);
    std::printf("file descriptors: %d after the first hour, %d at the end; threads: %d and %d\n", first.fds, last.fds,
                first.threads, last.threads);
    std::printf("wall-clock %.1f s for %d hours; %d logins, %d searches shown\n", double(clock.elapsed()) / 1000.0,
                hours, soak.Logins(), soak.Searches());
    return 0;
}
