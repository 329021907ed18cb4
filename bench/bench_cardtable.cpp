// Card table benchmark: the site's full table (../shared/data/cards-all.json) read and indexed
// (parse, checks and both id indexes), the search index built (the pinyin of every name, every
// combination of its characters' readings), and the deck builder's search per keystroke: every
// prefix of a set of keywords typed the way players type them (pinyin initials, whole pinyin,
// Chinese, English, card text), over the whole table with no filter, every match ranked. The
// resident memory the first table and its search add is printed too (the file served by the demo
// site, every card the game can show, can be named as FILE: curl its /cards/cards.json).
// Usage: bench_cardtable [RUNS] [FILE]

#include "BenchTiming.h"

#include "CardSearch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Resident memory in MB.
double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1048576.0 : 0;
}

double ms(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 10;
    const QString fileName = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                      : QStringLiteral(MIRVAHS_SOURCE_DIR "/../shared/data/cards-all.json");
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_cardtable: cannot read %s\n", qPrintable(fileName));
        return 1;
    }
    const QByteArray bytes = file.readAll();

    QList<double> parse, parseCpu, index, indexCpu;
    std::shared_ptr<const TCardTable> table;
    std::shared_ptr<const TCardSearch> search;
    const double before = residentMb();
    double held = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        double cpu = threadCpuMs();
        clock.start();
        table = TCardTable::Parse(bytes);
        parse.append(ms(clock));
        parseCpu.append(threadCpuMs() - cpu);
        cpu = threadCpuMs();
        clock.restart();
        search = std::make_shared<const TCardSearch>(table);
        index.append(ms(clock));
        indexCpu.append(threadCpuMs() - cpu);
        if (run == 0)
            held = residentMb() - before;
    }
    if (!table) {
        std::fprintf(stderr, "bench_cardtable: the table is refused\n");
        return 1;
    }

    const QStringList keywords = {
        QStringLiteral("hqs"),      QStringLiteral("huoqiushu"),   QStringLiteral("火球术"),
        QStringLiteral("fireball"), QStringLiteral("造成6点伤害"), QStringLiteral("aoshufeidan"),
        QStringLiteral("lrjks"),    QStringLiteral("死亡之翼"),    QStringLiteral("deathrattle")};
    QList<double> keys, keysCpu;
    qsizetype found = 0;
    for (int run = 0; run < runs; ++run) {
        for (const QString& keyword : keywords) {
            for (int n = 1; n <= keyword.size(); ++n) {
                QElapsedTimer clock;
                const double cpu = threadCpuMs();
                clock.start();
                found += search->Find(keyword.left(n)).size();
                keys.append(ms(clock));
                keysCpu.append(threadCpuMs() - cpu);
            }
        }
    }
    std::sort(keys.begin(), keys.end());
    std::sort(keysCpu.begin(), keysCpu.end());
    int collectible = 0;
    for (const TCardTable::TCard& card : table->Cards())
        collectible += card.collectible;
    std::printf("cards: %d, %d collectible (%lld bytes), runs: %d\n", table->Size(), collectible,
                qlonglong(bytes.size()), runs);
    std::printf("resident memory of the first table and search: %.1f MB\n", held);
    std::printf("parse and index (ids):    median %.1f ms (thread CPU %.1f ms), worst %.1f ms\n", median(parse),
                median(parseCpu), *std::max_element(parse.begin(), parse.end()));
    std::printf("search index with pinyin: median %.1f ms (thread CPU %.1f ms), worst %.1f ms\n", median(index),
                median(indexCpu), *std::max_element(index.begin(), index.end()));
    std::printf("keystroke to ranked list: median %.2f ms (thread CPU %.2f ms), worst %.2f ms (CPU %.2f ms) over %lld "
                "keystrokes (%lld matches)\n",
                median(keys), median(keysCpu), keys.last(), keysCpu.last(), qlonglong(keys.size()), qlonglong(found));
    return 0;
}
