// Deck builder window benchmark, on a display (xvfb-run or scripts/test-session.sh's display):
// the card table read from a kept copy (../shared/data/cards-all.json copied into a scratch
// folder, as the program keeps it) off the UI thread, the window shown to its first paint, each
// keystroke of a set of keywords typed into the search box to the pool repainted, and the
// resident size the window adds with 30 cards in the deck.
// Usage: bench_deckbuilder [RUNS]

#include "BenchTiming.h"

#include "AppPaths.h"
#include "BuilderPoolModel.h"
#include "CardPictureCache.h"
#include "CardTableSource.h"
#include "SiteUrls.h"
#include "FontSubstitutions.h"
#include "uDeckBuilder.h"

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

long rssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("cards"));
    if (!QFile::copy(QStringLiteral(MIRVAHS_SOURCE_DIR "/../shared/data/cards-all.json"),
                     dir.filePath("cards/cards.json"))) {
        std::fprintf(stderr, "bench_deckbuilder: no shared card table\n");
        return 1;
    }
    const long rssBefore = rssKb();
    TCardTableSource source(dir.filePath("cards"), QString());
    const TAppPaths paths = TAppPaths::Portable(dir.path());
    const TSiteUrls urls;
    TCardPictureCache pictures(paths, urls);
    QElapsedTimer clock;
    clock.start();
    source.Request();
    const double loadMs = waitFor([&source] { return bool(source.Search()); }, clock, 30000);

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
    std::printf("resident size added (table, index, window, %d cards in the deck): %.1f MB\n", window.Deck().Total(),
                double(rssAfter - rssBefore) / 1024.0);
    return 0;
}
