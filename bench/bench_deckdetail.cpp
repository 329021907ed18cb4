// Opening a 30-card deck on the deck detail page, against the demo site:
//   (a) every card picture cached: from the OpenDeck call to the total row painted;
//   (b) no picture cached, the site holding back every picture 150 ms: to the total row
//       painted, and to the end of the opening (every picture in its row);
//   (c) as (b), but the deck's row was rested on before the click (1000 and 1300 ms): the
//       page's fetch ahead starts after its dwell, and the opening is timed from the click.
// Prints the medians over several runs. Run under an X display (xvfb-run -a).

#include "AnsweredPrompts.h"
#include "AppPaths.h"
#include "CardPictureCache.h"
#include "CardRow.h"
#include "ContentApi.h"
#include "ContentParser.h"
#include "DeploySettings.h"
#include "FontSubstitutions.h"
#include "HsUserLoginManager.h"
#include "ListBox.h"
#include "LoadIndicator.h"
#include "MainPanelHost.h"
#include "PagedClassList.h"
#include "SiteUrls.h"
#include "uDeckDetail.h"

// The tests' demo-site launcher, built into this program.
#include "../tests/common/DemoSite.cpp"
#include "../tests/common/DemoSite.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

class TBenchHost : public TMainPanelHost
{
public:
    void GotoPage(TMainPage) override {}
    TMainPage CurrentPage() const override { return PageDeckDetail; }
    QPixmap PfImage(int) const override { return QPixmap(); }
    QImage BgTitImage() const override { return FOverlay; }
    TVexoToolTips* ToolTips() const override { return nullptr; }
    QWidget* PanelWindow() override { return &panel; }
    bool OpenDeck(const TUserCardGroupData&) override { return false; }
    TPageServices Services() { return TPageServices{session, cardCache, paths, urls, indicator, prompts}; }

    TAnsweredPrompts prompts;
    THsUserLoginManager session;
    TAppPaths paths;
    TSiteUrls urls;
    TCardPictureCache cardCache{paths, urls};
    TLoadIndicator indicator;

    QWidget panel;
    QImage FOverlay{QStringLiteral(":/skin/detail/bg_tit.png")};
};

// Notes when a widget has been painted.
class TPaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0 : n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

struct TRun {
    double totalRowPainted = 0; // ms
    double openReturned = 0;    // ms
};

TRun openOnce(TDeckDetailPage* page, const TUserCardGroupData& deck)
{
    TRun run;
    TPaintWatch watch;
    QElapsedTimer clock;
    QMetaObject::Connection added = QObject::connect(page, &TDeckDetailPage::rowsAdded, page, [&](int) {
        TListBox* list = page->List();
        if (QWidget* total = list->Row(list->RowCount() - 1))
            total->installEventFilter(&watch);
    });
    // While the opening waits for pictures its own event loop paints; the timer looks after the
    // total row's first paint from inside that loop.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        if (watch.painted && run.totalRowPainted == 0)
            run.totalRowPainted = clock.nsecsElapsed() / 1e6;
    });
    poll.start();
    clock.start();
    // The opening's end (its pictures in): the figure once called "OpenDeck returned", when the
    // call itself waited for them.
    bool opened = false;
    const QMetaObject::Connection done = QObject::connect(page, &TDeckDetailPage::opened, page, [&] {
        opened = true;
        run.openReturned = clock.nsecsElapsed() / 1e6;
    });
    page->OpenDeck(deck);
    QDeadlineTimer openLimit(15000);
    while (!opened && !openLimit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(done);
    QDeadlineTimer deadline(5000);
    while (!watch.painted && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (run.totalRowPainted == 0)
        run.totalRowPainted = clock.nsecsElapsed() / 1e6;
    poll.stop();
    QObject::disconnect(added);
    return run;
}

// Runs the event loop for a while (downloads progress, nothing else happens).
void waitMs(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallFontSubstitutions();

    DemoSite site;
    if (!site.isRunning()) {
        std::fprintf(stderr, "the demo site did not start: %s\n", qPrintable(site.errorText()));
        return 1;
    }
    QTemporaryDir dir;
    const QString appDir = dir.path() + QStringLiteral("/");
    TBenchHost host;
    host.paths = TAppPaths::Portable(appDir);
    host.urls = TSiteUrls(TDeploySettings::LoadFile(site.writeDeploy(appDir)));
    host.paths.ForceDataDirs();

    // 30 different cards of the site, one copy each.
    QList<int> ids;
    QSet<int> seen;
    const auto decks =
        TContentParser::ParseDeckList(
            QString::fromUtf8(site.get(host.urls.DeckListURL(0, 1).mid(site.baseUrl().size()))), host.session.PfNames())
            .records;
    for (const TUserCardGroupData& deck : decks)
        for (const TViewCardDetailData& card :
             TContentParser::ParseDeckCards(deck.m_Group_Cardid, deck.m_Groupid).cards)
            if (ids.size() < 30 && !seen.contains(card.m_cardid)) {
                seen.insert(card.m_cardid);
                ids << card.m_cardid;
            }
    if (ids.size() < 30) {
        std::fprintf(stderr, "the demo site lists only %d cards\n", int(ids.size()));
        return 1;
    }
    QJsonArray entries;
    for (int i = 0; i < ids.size(); ++i)
        entries.append(QJsonObject{{QStringLiteral("card_id"), ids.at(i)},
                                   {QStringLiteral("num"), 1},
                                   {QStringLiteral("cn"), QStringLiteral("卡牌%1").arg(ids.at(i))},
                                   {QStringLiteral("cs"), i % 10},
                                   {QStringLiteral("as"), 40}});
    TUserCardGroupData deck;
    deck.m_Groupid = 1;
    deck.m_pfname = QStringLiteral("法师");
    deck.m_subject = QStringLiteral("bench");
    deck.m_as = 3000;
    deck.m_Group_Cardid = QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact));

    host.panel.setGeometry(1056, 10, 280, 708);
    auto* page = new TDeckDetailPage(&host, host.Services(), &host.panel);
    page->setGeometry(0, 0, 280, 457);
    host.panel.show();
    QDeadlineTimer shown(3000);
    while (!shown.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    auto clearCache = [&host] {
        QDir cards(host.paths.DataDir() + QStringLiteral("/card"));
        for (const QString& name : cards.entryList(QDir::Files))
            cards.remove(name);
    };
    // (a) Everything cached (a first opening fills the cache).
    clearCache();
    openOnce(page, deck);
    QList<double> cachedPainted;
    QList<double> cachedReturned;
    for (int i = 0; i < 15; ++i) {
        const TRun run = openOnce(page, deck);
        cachedPainted << run.totalRowPainted;
        cachedReturned << run.openReturned;
    }

    // (b) Nothing cached, every picture 150 ms late.
    site.setFault(QStringLiteral("/assets/hs/img/card/"), QStringLiteral("delay=150"));
    QList<double> coldPainted;
    QList<double> coldReturned;
    int missingPictures = 0;
    for (int i = 0; i < 7; ++i) {
        clearCache();
        const TRun run = openOnce(page, deck);
        coldPainted << run.totalRowPainted;
        coldReturned << run.openReturned;
        for (int r = 0; r < 30; ++r)
            if (auto* row = qobject_cast<TCardRow*>(page->List()->Row(r)); !row || !row->HasCardImage())
                ++missingPictures;
    }

    // (c) Nothing cached, 150 ms each, the row rested on before the click: nothing happens for
    // the dwell, then the deck list page hands the deck's cards to the fetch ahead.
    struct THovered {
        int restMs;
        QList<double> returned;
        int missing = 0;
    };
    QList<THovered> hovered{{1000, {}, 0}, {1300, {}, 0}};
    for (THovered& hover : hovered) {
        for (int i = 0; i < 7; ++i) {
            clearCache();
            waitMs(TPagedClassList::PrefetchDwellMs);
            host.cardCache.Prefetch(ids);
            waitMs(hover.restMs - TPagedClassList::PrefetchDwellMs);
            const TRun run = openOnce(page, deck);
            hover.returned << run.openReturned;
            for (int r = 0; r < 30; ++r)
                if (auto* row = qobject_cast<TCardRow*>(page->List()->Row(r)); !row || !row->HasCardImage())
                    ++hover.missing;
        }
    }
    site.reset();

    std::printf("deck detail, 30-card deck, medians\n");
    std::printf("(a) all pictures cached (%d runs):  total row painted %.1f ms, opening returned %.1f ms\n",
                int(cachedPainted.size()), median(cachedPainted), median(cachedReturned));
    std::printf("(b) none cached, 150 ms each (%d runs): total row painted %.1f ms, all pictures in (opening "
                "returned) %.1f ms, pictures missing after the opening: %d\n",
                int(coldPainted.size()), median(coldPainted), median(coldReturned), missingPictures);

    for (const THovered& hover : hovered)
        std::printf("(c) none cached, 150 ms each, row rested on %d ms before the click (%d runs): all pictures in "
                    "%.1f ms after the click, pictures missing: %d\n",
                    hover.restMs, int(hover.returned.size()), median(hover.returned), hover.missing);

    delete page;
    return 0;
}
