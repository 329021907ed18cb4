// Search benchmark, against the demo site on loopback, through the program's own wiring: from
// Enter in the search box to the three lists filled, and what of that is ours. For each keyword
// and run: (a) the time Enter takes to return (the UI thread never waits on the network), (b)
// Enter to the lists filled, (c) the answer in hand to the lists filled and painted (the parse,
// the rows and one repaint of the window), and the floor of (b): the same request made alone
// through one keep-alive network access manager. (c) is also given in the UI thread's processor
// time, which other work on a shared machine barely moves. Needs a display (xvfb-run or
// scripts/test-session.sh's display).
// Usage: bench_search [RUNS]

#include "../tests/ui/MainPanelTestEnv.h"
#include "../tests/ui/MainPanelTestSite.h"
#include "BenchTiming.h"

#include "ContentApi.h"
#include "ListBox.h"
#include "MirvahsApp.h"
#include "SearchBox.h"
#include "uMain.h"
#include "uSearch.h"
#include "uStart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// The UI thread's own processor time: what the work costs, whatever else runs on the machine.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double ms(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

void print(const QString& what, const QList<double>& values)
{
    std::printf("%-40s", qPrintable(what));
    for (double v : values)
        std::printf(" %7.2f", v);
    std::printf("   median %7.2f ms\n", median(values));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 9;

    TMainPanelTestEnv env;
    TMainPanelTestSite site;
    if (!env.Setup() || !site.Start(env.AppDir())) {
        std::fprintf(stderr, "bench_search: the demo site does not start\n");
        return 1;
    }
    TMirvahsApp program(site.Paths(), site.Deploy());
    program.Start();
    program.StartWindow()->hide();
    Tfrm_HsMain* main = program.MainPanel();
    main->ShowMainPanel();
    if (!QTest::qWaitForWindowExposed(main))
        std::fprintf(stderr, "bench_search: the main panel was not exposed\n");
    program.Session().SetMember(QStringLiteral("demo"), 1024);
    TSearchBox* box = main->SearchBox();
    Tfrm_Search* search = program.SearchWindow();
    int shown = 0;
    QObject::connect(search, &Tfrm_Search::resultsShown, [&shown] { ++shown; });
    QNetworkAccessManager manager;

    for (const QString& word : {QStringLiteral("法"), QStringLiteral("火"), QStringLiteral("法师")}) {
        QList<double> enter, filled, ours, oursCpu, floor;
        int rows = 0;
        for (int run = 0; run < runs; ++run) {
            box->Clear();
            box->SetText(word);
            QElapsedTimer clock;
            clock.start();
            const int before = shown;
            QTest::keyClick(box->Edit(), Qt::Key_Return);
            enter << ms(clock);
            filled << waitFor([&] { return shown > before; }, clock);
            rows =
                search->CardList()->RowCount() + search->InfoList()->RowCount() + search->CollectionList()->RowCount();

            // The same answer again, timed from the text in hand to the painted window.
            QElapsedTimer alone;
            alone.start();
            QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(search->LastSearchURL())));
            floor << waitFor([reply] { return reply->isFinished(); }, alone);
            const QString answer = QString::fromUtf8(reply->readAll());
            reply->deleteLater();
            QElapsedTimer parse;
            parse.start();
            const double cpuBefore = threadCpuMs();
            search->DoSearchRecvData(answer);
            search->repaint();
            ours << ms(parse);
            oursCpu << threadCpuMs() - cpuBefore;
        }
        std::printf("keyword %s: %d rows\n", qPrintable(word), rows);
        print(QStringLiteral("  (a) Enter returns"), enter);
        print(QStringLiteral("  (b) Enter to lists filled"), filled);
        print(QStringLiteral("  (c) answer to lists filled and painted"), ours);
        print(QStringLiteral("      (c) in UI-thread processor time"), oursCpu);
        print(QStringLiteral("  floor of (b): the request alone"), floor);
    }
    return 0;
}
