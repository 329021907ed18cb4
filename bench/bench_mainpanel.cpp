// Main panel benchmark, against the demo site on loopback: how long building the panel takes
// (it happens at program start, before the start window shows), and how long from showing the
// panel to a filled deck list, and from a class button to its filled list. The floor of the last
// figure is the same list request made alone through one keep-alive network access manager.
// N runs each; prints every run and the medians. Needs a display (xvfb-run or
// scripts/test-session.sh's display).
// Usage: bench_mainpanel [RUNS]

#include "../tests/ui/MainPanelTestEnv.h"
#include "../tests/ui/MainPanelTestSite.h"
#include "AnsweredPrompts.h"
#include "BenchTiming.h"
#include "CardPictureCache.h"

#include "BitmapStateButton.h"
#include "ListBox.h"
#include "LoadIndicator.h"
#include "uDeckBrowser.h"
#include "uMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// The milliseconds of one GET of the site path, the body read whole; -1 on failure.
double timeGet(QNetworkAccessManager& manager, const QString& url)
{
    QElapsedTimer clock;
    clock.start();
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(url)));
    const double ms = waitFor([reply] { return reply->isFinished(); }, clock);
    const bool ok = reply->error() == QNetworkReply::NoError && !reply->readAll().isEmpty();
    reply->deleteLater();
    return ok ? ms : -1;
}

void print(const char* what, const QList<double>& values)
{
    std::printf("%-34s", what);
    for (double v : values)
        std::printf(" %7.1f", v);
    std::printf("   median %7.1f ms\n", median(values));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 9;

    TMainPanelTestEnv env;
    TMainPanelTestSite site;
    if (!env.Setup() || !site.Start(env.AppDir())) {
        std::fprintf(stderr, "bench_mainpanel: the demo site does not start\n");
        return 1;
    }
    env.CreateConfig();
    TCardPictureCache cardCache(site.Paths(), site.Urls());
    TLoadIndicator indicator;
    TAnsweredPrompts prompts;

    QList<double> build, firstList, classList, listAlone;
    QNetworkAccessManager bare;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        auto panel = std::make_unique<Tfrm_HsMain>(
            env.Config(), TPageServices{env.Session(), cardCache, site.Paths(), site.Urls(), indicator, prompts});
        panel->PlaceOnWorkArea();
        panel->LoadPictures();
        panel->DeckBrowser()->InitPfButtonTag();
        panel->ShowMemberPicture();
        build << double(clock.nsecsElapsed()) / 1e6;

        // In the program the start window comes first; the panel's deferred start-up work (the
        // update check) is done by the time the user opens it.
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

        TListBox* list = panel->DeckBrowser()->List();
        clock.restart();
        panel->ShowMainPanel();
        firstList << waitFor([&] { return list->RowCount() > 0 && !panel->LoadTipsVisible(); }, clock);

        clock.restart();
        panel->DeckBrowser()->PfButtonClick(panel->DeckBrowser()->PfButton(1 + i % 9));
        classList << waitFor([&] { return list->RowCount() > 0 && !panel->LoadTipsVisible(); }, clock);
        panel.reset();
        const QStringList lists = site.RequestsTo(QStringLiteral("/hs/api/group/data"));
        if (!lists.isEmpty())
            listAlone << timeGet(bare, site.BaseUrl() + lists.last());
        QCoreApplication::processEvents();
    }
    print("build the panel (ms):", build);
    print("show -> deck list filled (ms):", firstList);
    print("class button -> list filled (ms):", classList);
    print("the same list GET alone (ms):", listAlone);
    site.Stop();
    return 0;
}
