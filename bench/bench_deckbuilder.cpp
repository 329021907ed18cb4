// Deck builder window benchmark, on a display (xvfb-run or scripts/test-session.sh's display):
// the main panel shown with its deck list filled from the demo site (as a player has it before
// opening the builder), then the card table read from a kept copy (../shared/data/cards-all.json
// copied into a scratch folder, as the program keeps it) off the UI thread, the builder window
// shown to its first paint, each keystroke of a set of keywords typed into the search box to the
// pool repainted, and the resident size the builder adds to the panel with 30 cards in the deck.
// Usage: bench_deckbuilder [RUNS]

#include "../tests/ui/MainPanelTestEnv.h"
#include "../tests/ui/MainPanelTestSite.h"
#include "AnsweredPrompts.h"
#include "BenchTiming.h"

#include "BuilderPoolModel.h"
#include "CardPictureCache.h"
#include "CardTableSource.h"
#include "FontSubstitutions.h"
#include "ListBox.h"
#include "LoadIndicator.h"
#include "MemoryTrim.h"
#include "uDeckBrowser.h"
#include "uDeckBuilder.h"
#include "uMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <ctime>

namespace {

// Paints of a widget, counted.
class TPaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// A figure of /proc/self/status in KiB ("VmRSS").
long statusKb(const QByteArray& name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(QByteArray(name + ':')))
            return line.mid(name.size() + 1).trimmed().split(' ').first().toLong();
    return 0;
}

long rssKb()
{
    return statusKb("VmRSS");
}

} // namespace

int main(int argc, char** argv)
{
    TMemoryTrim::KeepLargeBlocksMapped();
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    const long rssBare = rssKb();

    // The main panel as the player has it: shown, its deck list filled from the demo site.
    TMainPanelTestEnv env;
    TMainPanelTestSite site;
    if (!env.Setup() || !site.Start(env.AppDir())) {
        std::fprintf(stderr, "bench_deckbuilder: the demo site does not start\n");
        return 1;
    }
    env.CreateConfig();
    TCardPictureCache pictures(site.Paths(), site.Urls());
    TLoadIndicator indicator;
    TAnsweredPrompts prompts;
    Tfrm_HsMain panel(env.Config(),
                      TPageServices{env.Session(), pictures, site.Paths(), site.Urls(), indicator, prompts});
    panel.PlaceOnWorkArea();
    panel.LoadPictures();
    panel.DeckBrowser()->InitPfButtonTag();
    panel.ShowMemberPicture();
    panel.ShowMainPanel();
    QElapsedTimer clock;
    clock.start();
    waitFor([&panel] { return panel.DeckBrowser()->List()->RowCount() > 0 && !panel.LoadTipsVisible(); }, clock);
    QTest::qWait(1000);
    TMemoryTrim::ReturnFreed();
    QTest::qWait(200);
    const long rssPanel = rssKb();
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("cards"));
    if (!QFile::copy(QStringLiteral(MIRVAHS_SOURCE_DIR "/../shared/data/cards-all.json"),
                     dir.filePath("cards/cards.json"))) {
        std::fprintf(stderr, "bench_deckbuilder: no shared card table\n");
        return 1;
    }
    TCardTableSource source(dir.filePath("cards"), QString());
    clock.restart();
    source.Request();
    const double loadMs = waitFor([&source] { return bool(source.Search()); }, clock, 30000);
    QTest::qWait(200);
    const long rssTable = rssKb();

    Tfrm_DeckBuilder window(source, pictures, dir.filePath("decks"));
    TPaintCounter windowPaints;
    window.installEventFilter(&windowPaints);
    clock.restart();
    const double cpuStart = threadCpuMs();
    window.ShowNewDeck();
    const double firstPaintMs = waitFor([&windowPaints] { return windowPaints.paints > 0; }, clock);
    const double firstPaintCpu = threadCpuMs() - cpuStart;
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "bench_deckbuilder: the window was not exposed\n");
    waitFor([&window] { return window.PoolModel()->rowCount() > 0; }, clock);
    QTest::qWait(200);
    const long rssWindow = rssKb();

    TPaintCounter poolPaints;
    window.PoolView()->viewport()->installEventFilter(&poolPaints);
    const QStringList keywords = {QStringLiteral("hqs"), QStringLiteral("huoqiushu"), QStringLiteral("火球术"),
                                  QStringLiteral("fireball"), QStringLiteral("造成6点伤害")};
    QList<double> keys;
    for (int run = 0; run < runs; ++run) {
        for (const QString& keyword : keywords) {
            window.SearchEdit()->clear();
            QCoreApplication::processEvents();
            for (const QChar c : keyword) {
                const int before = poolPaints.paints;
                clock.restart();
                window.SearchEdit()->insert(QString(c));
                keys.append(waitFor([&] { return poolPaints.paints > before; }, clock, 2000));
            }
        }
    }
    window.SearchEdit()->clear();
    window.SetCostFilter(-1);
    QCoreApplication::processEvents();
    for (int row = 0; row < 60 && window.Deck().Total() < 30; ++row)
        if (const TCardTable::TCard* card = window.PoolModel()->CardAt(row)) {
            window.AddCard(card->dbfId);
            window.AddCard(card->dbfId);
        }
    QTest::qWait(300);
    const long rssAfter = rssKb();

    std::sort(keys.begin(), keys.end());
    std::printf("kept table read and indexed off the UI thread: %.0f ms\n", loadMs);
    std::printf("window shown to first paint: %.1f ms (UI thread CPU %.1f ms)\n", firstPaintMs, firstPaintCpu);
    std::printf("keystroke to pool repainted: median %.1f ms, worst %.1f ms over %lld keystrokes\n", median(keys),
                keys.last(), qlonglong(keys.size()));
    std::printf("resident size: bare application %.1f MB, main panel with its deck list %.1f MB, panel and builder "
                "with %d cards %.1f MB\n",
                double(rssBare) / 1024.0, double(rssPanel) / 1024.0, window.Deck().Total(), double(rssAfter) / 1024.0);
    std::printf(
        "of it: the table and its search index %.1f MB, the window shown %.1f MB, typing and 30 cards %.1f MB\n",
        double(rssTable - rssPanel) / 1024.0, double(rssWindow - rssTable) / 1024.0,
        double(rssAfter - rssWindow) / 1024.0);
    std::printf("resident size the builder adds to the panel (table, index, window, %d cards): %.1f MB\n",
                window.Deck().Total(), double(rssAfter - rssPanel) / 1024.0);
    site.Stop();
    return 0;
}
