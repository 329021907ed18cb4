// The deck builder on a real display, with its card table fetched from the demo site: type
// "hqs", see 火球术 first, add it twice, export the code; a screenshot of the window is saved
// beside the test programs (deckbuilder-hqs.png). Then the kept table: owner-only, read again
// without asking the host the same day, asked with If-None-Match a day later. The pointer moved
// over a pool row by xdotool shows that card's picture beside the window.
#include "AppPaths.h"
#include "CardTestSite.h"
#include "DemoSite.h"
#include "SiteUrls.h"
#include "XDoTool.h"

#include "BuilderPoolModel.h"
#include "CardPictureCache.h"
#include "CardTableSource.h"
#include "DeckCode.h"
#include "FontSubstitutions.h"
#include "MyFuncs.h"
#include "WindowFuncs.h"
#include "uCardPreview.h"
#include "uDeckBuilder.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool haveSharedTable()
{
    return QFile::exists(QStringLiteral(MIRVAHS_SHARED_DATA_DIR "/cards-all.json"));
}

QPushButton* buttonText(QWidget* window, const QString& text)
{
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// The whole screen beside the test programs, to look at (tests/<name>.png).
void shoot(const QWidget& window, const char* name)
{
    QTest::qWait(200);
    const QString file = QStringLiteral(MIRVAHS_BIN_DIR "/../tests/%1.png").arg(QLatin1String(name));
    if (window.screen()->grabWindow(0).save(file))
        qInfo("screenshot: %s", qPrintable(file));
}

QList<int> FindAll(const TCardSearch& search)
{
    return search.Find(QString());
}

int cardRequests(const DemoSite& site)
{
    return int(site.logLines().filter(QStringLiteral("/cards/cards.json")).size());
}

} // namespace

class TestDeckBuilder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { InstallFontSubstitutions(); }

    void typeAddExport()
    {
        if (!haveSharedTable())
            QSKIP("no shared card table");
        DemoSite site;
        QVERIFY2(site.isRunning(), qPrintable(site.errorText()));
        QTemporaryDir dir;
        TCardTableSource source(dir.filePath("cards"), site.baseUrl() + "/cards/cards.json");
        const TAppPaths paths = TAppPaths::Portable(dir.path());
        const TSiteUrls urls;
        TCardPictureCache pictures(paths, urls);
        Tfrm_DeckBuilder window(source, pictures, dir.filePath("decks"));
        window.ShowNewDeck();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY_WITH_TIMEOUT(window.PoolModel()->rowCount() > 100, 30000);

        window.activateWindow();
        window.SearchEdit()->setFocus();
        QTest::keyClicks(window.SearchEdit(), QStringLiteral("hqs"));
        QVERIFY(window.PoolModel()->CardAt(0));
        QCOMPARE(window.PoolModel()->CardAt(0)->cn, QStringLiteral("火球术"));
        const int dbf = window.PoolModel()->CardAt(0)->dbfId;

        QTest::keyClick(window.SearchEdit(), Qt::Key_Return);
        QTest::keyClick(window.SearchEdit(), Qt::Key_Return);
        QTest::keyClick(window.SearchEdit(), Qt::Key_Return); // a third copy is refused, and said
        QCOMPARE(window.Deck().Copies(dbf), 2);
        QVERIFY2(window.StatusLabel()->text().contains(QStringLiteral("至多携带2张")),
                 qPrintable(window.StatusLabel()->text()));
        QCOMPARE(window.DeckList()->count(), 1);
        QCOMPARE(window.CountLabel()->text(), QStringLiteral("2/30"));

        QPushButton* exportCode = buttonText(&window, QStringLiteral("复制代码"));
        QVERIFY(exportCode);
        QSignalSpy exported(&window, &Tfrm_DeckBuilder::exported);
        exportCode->click();
        QCOMPARE(exported.size(), 1);
        const QString code = QApplication::clipboard()->text();
        QCOMPARE(code, window.ExportCode());
        const TDeckCode::TDecoded decoded = TDeckCode::Decode(code);
        QCOMPARE(decoded.error, TDeckCode::TDecodeError::None);
        QCOMPARE(decoded.deck.cards, (QList<TDeckCode::TCard>{{dbf, 2, 0}}));
        QCOMPARE(decoded.deck.heroes, QList<qint64>{637});

        // Undo twice empties the deck; redo brings a copy back.
        window.Undo();
        window.Undo();
        QCOMPARE(window.Deck().Total(), 0);
        window.Redo();
        window.Redo();
        QCOMPARE(window.Deck().Copies(dbf), 2);

        // A number typed in the pool sets the cost filter; the same number again lifts it.
        window.SearchEdit()->clear();
        window.PoolView()->setFocus();
        QTest::keyClick(window.PoolView(), Qt::Key_3);
        QCOMPARE(window.CostFilter(), 3);
        QVERIFY(window.PoolModel()->rowCount() > 0);
        for (int row = 0; row < window.PoolModel()->rowCount(); ++row)
            QCOMPARE(window.PoolModel()->CardAt(row)->cost, 3);
        QTest::keyClick(window.PoolView(), Qt::Key_9);
        QCOMPARE(window.CostFilter(), 7);
        QTest::keyClick(window.PoolView(), Qt::Key_7);
        QCOMPARE(window.CostFilter(), -1);
        QTest::keyClicks(window.SearchEdit(), QStringLiteral("hqs"));

        QTest::qWait(200);
        const QString shot = QStringLiteral(MIRVAHS_BIN_DIR "/../tests/deckbuilder-hqs.png");
        QVERIFY(window.screen()->grabWindow(0).save(shot));
        qInfo("screenshot: %s", qPrintable(shot));

        // The table was fetched once and kept for the player alone.
        QCOMPARE(cardRequests(site), 1);
        QCOMPARE(QFile::permissions(source.KeptFile()) & 0x0077, QFileDevice::Permissions());
        QCOMPARE(QFile::permissions(dir.filePath("cards")) & 0x0077, QFileDevice::Permissions());
    }

    // The real pointer rests on a pool row: the card picture window shows that card beside the
    // builder (the card back until its picture is downloaded), and goes when the pointer leaves.
    void hoverShowsCardPicture()
    {
        if (!haveSharedTable())
            QSKIP("no shared card table");
        TCardTestSite site;
        QVERIFY(site.Start());
        site.ClearCardCache();
        const QList<int> ids = site.CardIds();
        QVERIFY(!ids.isEmpty());
        QTemporaryDir dir;
        TCardTableSource source(dir.filePath("cards"), site.BaseUrl() + "/cards/cards.json");
        TCardPictureCache pictures(site.Paths(), site.Urls());
        Tfrm_DeckBuilder window(source, pictures, dir.filePath("decks"));
        window.move(40, 40);
        window.ShowNewDeck();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY_WITH_TIMEOUT(window.PoolModel()->rowCount() > 100, 30000);

        // A mage or neutral card of the site's decks (all of them wild ones), in the pool of a
        // pasted wild mage deck, found by its name; the pointer goes to its row.
        const TCardTable::TCard* card = nullptr;
        for (int i = 0; i < ids.size() && !card; ++i) {
            card = source.Table()->ByDbfId(ids.at(i));
            if (card && !(card->classes & (TCardTable::Mage | TCardTable::Neutral)))
                card = nullptr;
        }
        QVERIFY(card);
        const int dbf = card->dbfId;
        TDeckCode::TDeck wild;
        wild.heroes = {TDeckCode::HeroForPf(3)};
        wild.cards = {{dbf, 1, 0}};
        QVERIFY(window.ShowCode(TDeckCode::Encode(wild)));
        window.SearchEdit()->setText(card->cn);
        int row = -1;
        for (int r = 0; r < window.PoolModel()->rowCount() && row < 0; ++r)
            if (window.PoolModel()->CardAt(r)->dbfId == dbf)
                row = r;
        QVERIFY(row >= 0);
        QListView* pool = window.PoolView();
        const QPoint centre = pool->viewport()->mapToGlobal(pool->visualRect(window.PoolModel()->index(row)).center());
        TXDoTool::Run({"mousemove", QString::number(centre.x()), QString::number(centre.y())});

        QTRY_VERIFY_WITH_TIMEOUT(window.Preview() && window.Preview()->isVisible(), 5000);
        Tfrm_CardPrview* preview = window.Preview();
        QVERIFY(!preview->frameGeometry().intersects(window.frameGeometry()));
        // Downloaded once, and shown when it is in.
        QTRY_VERIFY_WITH_TIMEOUT(!pictures.IsDownloading(dbf), 10000);
        QCOMPARE(site.RequestsTo(TCardTestSite::CardPicturePath(dbf)).size(), 1);
        const QImage expected = QImage::fromData(site.CardPictureBytes(dbf)).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!expected.isNull());
        QCOMPARE(preview->FillPicture().convertToFormat(QImage::Format_ARGB32), expected);

        // Off the pool: the picture goes.
        const QPoint outside = window.mapToGlobal(QPoint(window.width() - 40, window.height() / 2));
        TXDoTool::Run({"mousemove", QString::number(outside.x()), QString::number(outside.y())});
        QTRY_VERIFY_WITH_TIMEOUT(!preview->isVisible(), 5000);

        // Back on the row, then the builder closed under the pointer: the picture goes with it.
        TXDoTool::Run({"mousemove", QString::number(centre.x()), QString::number(centre.y())});
        QTRY_VERIFY_WITH_TIMEOUT(preview->isVisible(), 5000);
        window.close();
        QVERIFY(!preview->isVisible());
    }

    // A pasted code of another class: the pool follows the deck's class at once, and what it
    // adds fits the deck. The table carries the game's tokens too: found by id for the match page,
    // never in the pool. The set list is the format's sets by Chinese name, newest first.
    void poolFollowsDeck()
    {
        if (!haveSharedTable())
            QSKIP("no shared card table");
        DemoSite site;
        QVERIFY2(site.isRunning(), qPrintable(site.errorText()));
        QTemporaryDir dir;
        TCardTableSource source(dir.filePath("cards"), site.baseUrl() + "/cards/cards.json");
        const TAppPaths paths = TAppPaths::Portable(dir.path());
        const TSiteUrls urls;
        TCardPictureCache pictures(paths, urls);
        Tfrm_DeckBuilder window(source, pictures, dir.filePath("decks"));
        window.ShowNewDeck();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY_WITH_TIMEOUT(window.PoolModel()->rowCount() > 100, 30000);
        auto* rarity = window.findChild<QComboBox*>(QStringLiteral("cb_Rarity"));
        rarity->setCurrentIndex(2);
        rarity->showPopup();
        shoot(window, "deckbuilder-dropdown");
        rarity->hidePopup();
        rarity->setCurrentIndex(0);
        // First shown centred on the work area.
        QCOMPARE(window.pos(), TMyFuncs::CenterOnWorkArea(TWindowFuncs::GetWorkArea().size(), window.size()));

        const std::shared_ptr<const TCardTable> table = source.Table();
        const TCardTable::TCard* barrel = table->ByCardId(QStringLiteral("TU4c_003"));
        QVERIFY(barrel);
        QVERIFY(!barrel->collectible);
        QCOMPARE(table->NameOf(QStringLiteral("TU4c_003")), QStringLiteral("木桶"));
        window.SearchEdit()->setText(QStringLiteral("木桶"));
        for (int row = 0; row < window.PoolModel()->rowCount(); ++row)
            QVERIFY(window.PoolModel()->CardAt(row)->collectible);

        auto* sets = window.findChild<QComboBox*>(QStringLiteral("cb_Set"));
        QVERIFY(sets);
        QStringList names;
        for (int i = 1; i < sets->count(); ++i)
            names << sets->itemText(i);
        QCOMPARE(names, (QStringList{"穿越时间流", "迷失之城", "漫游翡翠梦境", "大地的裂变", "活动", "核心"}));

        // A druid code pasted into a mage deck.
        window.SearchEdit()->clear();
        const TCardTable::TCard* druidCard = nullptr;
        for (const int index : FindAll(*source.Search()))
            if (table->Cards().at(index).classes == TCardTable::Druid)
                druidCard = &table->Cards().at(index);
        QVERIFY(druidCard);
        TDeckCode::TDeck druid;
        druid.format = TDeckCode::Wild;
        druid.heroes = {TDeckCode::HeroForPf(1)};
        druid.cards = {{druidCard->dbfId, 1, 0}};
        QApplication::clipboard()->setText(TDeckCode::Encode(druid));
        buttonText(&window, QStringLiteral("粘贴代码"))->click();
        QCOMPARE(window.Deck().heroClass, TCardTable::Druid);
        QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("cb_Class"))->currentText(), QStringLiteral("德鲁伊"));
        QVERIFY(window.PoolModel()->rowCount() > 100);
        for (int row = 0; row < window.PoolModel()->rowCount(); ++row)
            QVERIFY(window.PoolModel()->CardAt(row)->classes & (TCardTable::Druid | TCardTable::Neutral));
        window.AddCard(window.PoolModel()->CardAt(0)->dbfId);
        QVERIFY2(!window.StatusLabel()->text().contains(QStringLiteral("其他职业")),
                 qPrintable(window.StatusLabel()->text()));

        // Wild's sets: many more, each by name, no placeholder.
        QCOMPARE(window.Filter().format, qint64(TDeckCode::Wild));
        QVERIFY(sets->count() > 30);
        for (int i = 1; i < sets->count(); ++i)
            QVERIFY2(sets->itemText(i) != sets->itemData(i).toString(), qPrintable(sets->itemText(i)));
        QCOMPARE(sets->findData(QStringLiteral("PLACEHOLDER_202204")), -1);
    }

    // One copy rule, the game's: a second legendary is refused as a third copy is, each time
    // said in the status line in the problem colour; news (a copied code) is not in that colour.
    void copyLimitsSaid()
    {
        if (!haveSharedTable())
            QSKIP("no shared card table");
        DemoSite site;
        QVERIFY2(site.isRunning(), qPrintable(site.errorText()));
        QTemporaryDir dir;
        TCardTableSource source(dir.filePath("cards"), site.baseUrl() + "/cards/cards.json");
        const TAppPaths paths = TAppPaths::Portable(dir.path());
        const TSiteUrls urls;
        TCardPictureCache pictures(paths, urls);
        Tfrm_DeckBuilder window(source, pictures, dir.filePath("decks"));
        window.ShowNewDeck();
        QTRY_VERIFY_WITH_TIMEOUT(window.PoolModel()->rowCount() > 100, 30000);
        const TCardTable::TCard* legendary = nullptr;
        for (int row = 0; row < window.PoolModel()->rowCount() && !legendary; ++row)
            if (window.PoolModel()->CardAt(row)->IsLegendary())
                legendary = window.PoolModel()->CardAt(row);
        QVERIFY(legendary);
        const QString red = QStringLiteral("#a01010");
        for (int attempt = 0; attempt < 2; ++attempt) {
            window.AddCard(legendary->dbfId);
            window.AddCard(legendary->dbfId);
            QCOMPARE(window.Deck().Copies(legendary->dbfId), 1);
            QVERIFY2(window.StatusLabel()->text().contains(QStringLiteral("传说卡牌")),
                     qPrintable(window.StatusLabel()->text()));
            QVERIFY(window.StatusLabel()->styleSheet().contains(red));
            window.RemoveCard(legendary->dbfId);
        }
        buttonText(&window, QStringLiteral("复制代码"))->click();
        QCOMPARE(window.StatusLabel()->text(), QStringLiteral("卡组代码已复制"));
        QVERIFY(!window.StatusLabel()->styleSheet().contains(red));
        QVERIFY(window.Save());
        QCOMPARE(window.StatusLabel()->text(), QStringLiteral("已保存"));
        QVERIFY(!window.StatusLabel()->styleSheet().contains(red));
        shoot(window, "deckbuilder-saved");
    }

    // A card text from the network is shown as text: markup in it is no picture for Qt to read.
    void poolTooltipIsPlainText()
    {
        const QJsonObject card{{"id", "X_1"},
                               {"dbf", 1},
                               {"cn", "图"},
                               {"en", "<b>Bold</b>"},
                               {"cost", 1},
                               {"atk", QJsonValue::Null},
                               {"hp", QJsonValue::Null},
                               {"cls", QJsonArray{"MAGE"}},
                               {"type", "SPELL"},
                               {"set", "CORE"},
                               {"rarity", "COMMON"},
                               {"text", "<img src=\"/dev/zero\">"},
                               {"mech", QJsonArray{}}};
        const QByteArray json = QJsonDocument(QJsonArray{card}).toJson(QJsonDocument::Compact);
        const auto table = TCardTable::Parse(json);
        QVERIFY(table);
        TBuilderPoolModel model;
        model.SetSearch(std::make_shared<const TCardSearch>(table));
        model.SetResults({0});
        const QString tip = model.data(model.index(0), Qt::ToolTipRole).toString();
        QVERIFY2(!tip.contains(QLatin1String("<img")) && !tip.contains(QLatin1String("<b>")), qPrintable(tip));
        QVERIFY2(tip.contains(QLatin1String("&lt;img")) && tip.contains(QLatin1String("/dev/zero")), qPrintable(tip));
    }

    void keptTableAskedDaily()
    {
        DemoSite site;
        QVERIFY2(site.isRunning(), qPrintable(site.errorText()));
        QTemporaryDir dir;
        const QString url = site.baseUrl() + "/cards/cards.json";
        {
            TCardTableSource first(dir.filePath("cards"), url);
            QSignalSpy ready(&first, &TCardTableSource::tableReady);
            first.Request();
            QTRY_VERIFY_WITH_TIMEOUT(ready.size() == 1, 30000);
        }
        QCOMPARE(cardRequests(site), 1);

        // The same day: the kept table, no question.
        TCardTableSource again(dir.filePath("cards"), url);
        QSignalSpy ready(&again, &TCardTableSource::tableReady);
        QSignalSpy checked(&again, &TCardTableSource::checked);
        again.Request();
        QTRY_VERIFY_WITH_TIMEOUT(ready.size() == 1, 30000);
        QTest::qWait(300);
        QCOMPARE(checked.size(), 0);
        QCOMPARE(cardRequests(site), 1);

        // A day later: asked with the kept ETag, answered 304, the kept table stays.
        again.SetClock(
            [] { return QDateTime::currentDateTimeUtc().addSecs(TCardTableSource::CheckIntervalSecs + 60); });
        again.Request();
        QTRY_VERIFY_WITH_TIMEOUT(checked.size() == 1, 30000);
        QCOMPARE(checked.first().first().toBool(), false);
        QCOMPARE(cardRequests(site), 2);
        QVERIFY(again.Search());

        // A garbled kept copy counts as none: fetched again, and replaced whole.
        QFile kept(again.KeptFile());
        QVERIFY(kept.open(QIODevice::WriteOnly | QIODevice::Truncate));
        kept.write("[{\"id\":");
        kept.close();
        TCardTableSource third(dir.filePath("cards"), url);
        QSignalSpy thirdReady(&third, &TCardTableSource::tableReady);
        third.Request();
        QTRY_VERIFY_WITH_TIMEOUT(thirdReady.size() == 1, 30000);
        QCOMPARE(cardRequests(site), 3);
        QVERIFY(TCardTableSource::ReadKept(third.KeptFile()));
    }

    void noTableSaysSo()
    {
        DemoSite site;
        QVERIFY2(site.isRunning(), qPrintable(site.errorText()));
        site.setFault(QStringLiteral("/cards/"), QStringLiteral("garbage"));
        QTemporaryDir dir;
        TCardTableSource source(dir.filePath("cards"), site.baseUrl() + "/cards/cards.json");
        const TAppPaths paths = TAppPaths::Portable(dir.path());
        const TSiteUrls urls;
        TCardPictureCache pictures(paths, urls);
        Tfrm_DeckBuilder window(source, pictures, dir.filePath("decks"));
        QSignalSpy missing(&source, &TCardTableSource::tableMissing);
        window.ShowNewDeck();
        QTRY_VERIFY_WITH_TIMEOUT(missing.size() == 1, 30000);
        auto* label = window.findChild<QLabel*>(QStringLiteral("lbl_Missing"));
        QVERIFY(label && label->isVisible());
        QVERIFY(!QFile::exists(source.KeptFile()));
    }
};

QTEST_MAIN(TestDeckBuilder)
#include "tst_deckbuilder.moc"
