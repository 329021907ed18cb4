// The history window "对战记录" over a store of made-up games: the summary and the filters, the
// game list loaded a page at a time as it scrolls, a game opened to its cards, a broken store
// said once, and an import of a session folder off the UI thread.
#include "HistoryGames.h"

#include "CardTableSource.h"
#include "FontSubstitutions.h"
#include "HistoryClassBars.h"
#include "HistoryStore.h"
#include "HistoryTrendLine.h"
#include "uHistory.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

constexpr int Games = 250;

// A card table that never comes: names stay card ids, classes OTHER.
std::unique_ptr<TCardTableSource> noCards(const QTemporaryDir& dir)
{
    return std::make_unique<TCardTableSource>(dir.filePath(QStringLiteral("cards")),
                                              QStringLiteral("http://127.0.0.1:1/cards.json"));
}

} // namespace

class TestHistoryWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { InstallFontSubstitutions(); }

    void summaryListAndGame()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Data/history.sqlite"));
        int ranked = 0;
        {
            THistoryStore store(file);
            store.SetDurable(false);
            for (int i = 0; i < Games; ++i) {
                TGameRecord game = HistoryGames::Game(i);
                if (i == 0)
                    game.opponent.name = QStringLiteral("<b>Bold</b>");
                ranked += game.gameType == QLatin1String("GT_RANKED");
                store.Add(game);
            }
        }
        auto cards = noCards(dir);
        Tfrm_History window(file, *cards);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(window.SummaryLabel()->text().startsWith(QStringLiteral("%1 局").arg(Games)),
                 qPrintable(window.SummaryLabel()->text()));
        QVERIFY(!window.ClassBars()->Bars().isEmpty());
        QVERIFY(!window.TrendLine()->Points().isEmpty());
        QVERIFY(window.DeckList()->topLevelItemCount() > 0);

        // A page now, the next as it scrolls to its end.
        QTreeWidget* list = window.GameList();
        QCOMPARE(list->topLevelItemCount(), Tfrm_History::PageSize);
        // The newest first; a name with markup shown as it is.
        QCOMPARE(list->topLevelItem(0)->text(4), QStringLiteral("<b>Bold</b>"));
        while (list->topLevelItemCount() < Games) {
            const int before = list->topLevelItemCount();
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
            QVERIFY(list->topLevelItemCount() > before);
        }
        QCOMPARE(list->topLevelItemCount(), Games);

        list->setCurrentItem(list->topLevelItem(3));
        QCOMPARE(window.GameCards()->topLevelItemCount(), HistoryGames::Game(3).cards.size());

        // A filter: ranked games only.
        window.ModeBox()->setCurrentIndex(window.ModeBox()->findData(QStringLiteral("GT_RANKED")));
        QVERIFY(window.SummaryLabel()->text().startsWith(QStringLiteral("%1 局").arg(ranked)));
        // A deck: its cards' win rates.
        window.DeckBox()->setCurrentIndex(1);
        QVERIFY(window.CardRateList()->topLevelItemCount() > 1);
    }

    // A store that is no SQLite file: moved aside, a new one started, the window says so.
    void brokenStoreSaid()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write(QByteArray(4096, 'x')) == 4096);
        broken.close();
        auto cards = noCards(dir);
        Tfrm_History window(file, *cards);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.NoticeLabel()->isVisible());
        QVERIFY(window.NoticeLabel()->text().contains(QStringLiteral("已损坏")));
        QCOMPARE(window.NoticeLabel()->textFormat(), Qt::PlainText);
        QVERIFY(window.SummaryLabel()->text().startsWith(QStringLiteral("0 局")));
    }

    // "导入旧对局": the game's session folders, off the UI thread, then the figures again.
    void importSessionFolders()
    {
        const QString upload = QStringLiteral(MIRVAHS_SHARED_DATA_DIR "/logs/upload-2hwp7nDJMyWvrHQGBYTvVM.power.log");
        if (!QFile::exists(upload))
            QSKIP("../shared/data/logs is not there");
        QTemporaryDir dir;
        const QString logs = dir.filePath(QStringLiteral("Logs"));
        QVERIFY(QDir().mkpath(logs + QStringLiteral("/Hearthstone_2025_01_02_13_40_00")));
        QVERIFY(QFile::copy(upload, logs + QStringLiteral("/Hearthstone_2025_01_02_13_40_00/Power.log")));
        auto cards = noCards(dir);
        Tfrm_History window(dir.filePath(QStringLiteral("history.sqlite")), *cards);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.ImportButton()->isEnabled());
        window.SetLogsFolder(logs);
        QVERIFY(window.ImportButton()->isEnabled());
        QSignalSpy finished(&window, &Tfrm_History::importFinished);
        window.ImportButton()->click();
        QVERIFY(window.ImportProgress()->isVisible());
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().at(0).toInt(), 1);
        QVERIFY(!window.ImportProgress()->isVisible());
        QVERIFY(window.SummaryLabel()->text().startsWith(QStringLiteral("1 局")));
        QCOMPARE(window.GameList()->topLevelItemCount(), 1);
    }
};

QTEST_MAIN(TestHistoryWindow)
#include "tst_historywindow.moc"
