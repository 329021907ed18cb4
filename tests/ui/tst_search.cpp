#include "BitmapStateButton.h"
#include "ContentApi.h"
#include "ContentParser.h"
#include "DeploySettings.h"
#include "ExpectNothing.h"
#include "HsFuncs.h"
#include "ListBox.h"
#include "MainPanelTestEnv.h"
#include "MainPanelTestSite.h"
#include "MirvahsApp.h"
#include "SearchBox.h"
#include "SearchRow.h"
#include "TextLabel.h"
#include "VexoToolTips.h"
#include "uCardAndInfoPreview.h"
#include "uDeckDetail.h"
#include "uMain.h"
#include "uSearch.h"
#include "uStart.h"

#include <QDesktopServices>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

// The search box on the main panel and the search window over it, as the program wires them,
// against the demo site: the request as sent, the three lists, their clicks, the window
// following the panel, every way of emptying the box, and answers that come late, fail or
// cannot be read.
class TestSearch : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> FOpened;

public Q_SLOTS:
    void openUrl(const QUrl& url) { FOpened << url; }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void boxAndWindowAtStart();
    void enterInEmptyBoxDoesNothing();
    void request_data();
    void request();
    void listsFromCraftedAnswer();
    void rowDrawsAsALabel_data();
    void rowDrawsAsALabel();
    void articlePressOpensByType();
    void cardAndDeckClicks();
    void followsTheMainWindow();
    void emptyingCloses_data();
    void emptyingCloses();
    void olderAnswerIsDropped();
    void failedSearchEmptiesLists();
    void screenshots();

private:
    // Types the word (set as text) and presses Enter; waits until the site has the request.
    void Search(const QString& word);
    QStringList Texts(TListBox* list) const;
    TSearchRow* Row(TListBox* list, int index) const { return qobject_cast<TSearchRow*>(list->Row(index)); }
    QString ExpectedPath(const QString& encoded, bool loggedIn) const;

    TMainPanelTestEnv FEnv;
    TMainPanelTestSite FSite;
    std::unique_ptr<TMirvahsApp> FApp;
    Tfrm_HsMain* FMain = nullptr;
    TSearchBox* FBox = nullptr;
    Tfrm_Search* FSearch = nullptr;
};

void TestSearch::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(FEnv.Setup());
    QVERIFY(FSite.Start(FEnv.AppDir()));
    FApp = std::make_unique<TMirvahsApp>(FSite.Paths(), FSite.Deploy());
    FApp->Start();
    FMain = FApp->MainPanel();
    FBox = FMain->SearchBox();
    FSearch = FApp->SearchWindow();
    QVERIFY(FBox && FSearch);
    FApp->StartWindow()->hide();
    FMain->ShowMainPanel();
    QVERIFY(QTest::qWaitForWindowExposed(FMain));
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
}

void TestSearch::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    FApp.reset();
    FSite.Stop();
}

void TestSearch::init()
{
    FBox->Clear();
    FApp->Session().Logout();
    FSite.ClearFaults();
    FOpened.clear();
    QTRY_VERIFY_WITH_TIMEOUT(!FSearch->SearchPending(), 20000);
}

void TestSearch::Search(const QString& word)
{
    const qsizetype before = FSite.RequestsTo(QStringLiteral("/hs/api/search/data")).size();
    FBox->SetText(word);
    QTest::keyClick(FBox->Edit(), Qt::Key_Return);
    // (A connection the site closes unanswered is tried once more by the network layer.)
    QTRY_VERIFY_WITH_TIMEOUT(FSite.RequestsTo(QStringLiteral("/hs/api/search/data")).size() > before, 20000);
}

QStringList TestSearch::Texts(TListBox* list) const
{
    QStringList texts;
    for (int i = 0; i < list->RowCount(); ++i)
        texts << list->Row(i)->Text();
    return texts;
}

// The request target as the site receives it; the network layer sends "|" as "%7C", which the
// site reads back as "|".
QString TestSearch::ExpectedPath(const QString& encoded, bool loggedIn) const
{
    return QStringLiteral("/hs/api/search/data?keyword=") + encoded + QStringLiteral("&group=") +
           (loggedIn ? QStringLiteral("1") : QStringLiteral("0")) +
           QStringLiteral("&c_ignore=description%7Ccontent%7Cauthor&c_page=-1&c_pagesize="
                          "&p_ignore=description%7Ccontent%7Cthumb%7Cauthor%7Cv_url&p_page=-1&p_pagesize="
                          "&g_group_id=&g_pf_id=&g_page=-1&g_pagesize=&g_ignore=content&g_uid=") +
           (loggedIn ? QStringLiteral("1024") : QString()) + FSite.Urls().Credentials();
}

void TestSearch::boxAndWindowAtStart()
{
    QCOMPARE(FBox->parentWidget(), FMain->SearchArea());
    QCOMPARE(FBox->geometry(), QRect(0, 0, 280, 28));
    QCOMPARE(FBox->TipShown(), QStringLiteral("键入你想要搜索的内容，如：法师"));
    QVERIFY(FBox->SearchButton()->isVisible());
    QVERIFY(!FBox->ClearButton()->isVisible());
    QCOMPARE(FBox->ClearButton()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(FBox->SearchButton()->geometry(), QRect(253, 1, 24, 25));
    QCOMPARE(FBox->ClearButton()->geometry(), QRect(251, -2, 28, 32));
    QCOMPARE(FBox->Edit()->geometry(), QRect(0, 0, 251, 28));
    QCOMPARE(FMain->focusWidget(), FBox->Edit());

    // The magnifier's tip, registered where the design lists it: after the app download button,
    // before the close button.
    QCOMPARE(FBox->SearchButton()->Hint(), QStringLiteral("搜索"));
    TVexoToolTips* tips = FMain->ToolTips();
    const int index = tips->IndexOfControl(FBox->SearchButton());
    QVERIFY(index > 0);
    QCOMPARE(tips->IndexOfControl(FMain->findChild<QWidget*>(QStringLiteral("btn_DownloadiPadApp"))), index - 1);
    QCOMPARE(tips->IndexOfControl(FMain->findChild<QWidget*>(QStringLiteral("btn_close"))), index + 1);

    // The window: hidden, borderless, above others, never taking the focus; the headers as
    // designed.
    QVERIFY(!FSearch->isVisible());
    QCOMPARE(FSearch->windowTitle(), QStringLiteral("搜索"));
    QVERIFY(FSearch->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(FSearch->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(FSearch->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QVERIFY(FSearch->testAttribute(Qt::WA_ShowWithoutActivating));
    // Its controls are made when first needed, once.
    QVERIFY(FSearch->findChildren<QWidget*>().isEmpty());
    TListBox* cards = FSearch->CardList();
    QVERIFY(cards);
    const qsizetype built = FSearch->findChildren<QWidget*>().size();
    QCOMPARE(FSearch->InfoList()->parentWidget()->parentWidget(), FSearch);
    QCOMPARE(FSearch->CardList(), cards);
    QCOMPARE(FSearch->findChildren<QWidget*>().size(), built);
    QStringList headers;
    for (const char* section : {"lyt_cardgroup", "lyt_info", "lyt_collection"})
        headers << FSearch->findChild<QWidget*>(QLatin1String(section))->findChild<TTextLabel*>()->Text();
    QCOMPARE(headers, QStringList({QStringLiteral("卡牌内容(点击查看祥细)"), QStringLiteral("资讯内容(点击跳转到页面)"),
                                   QStringLiteral("我的收藏(双击查看该卡组)")}));
}

void TestSearch::enterInEmptyBoxDoesNothing()
{
    const qsizetype before = FSite.RequestsTo(QStringLiteral("/hs/api/search/data")).size();
    QTest::keyClick(FBox->Edit(), Qt::Key_Return);
    QTest::mouseClick(FBox->SearchButton(), Qt::LeftButton);
    QVERIFY(ExpectNoRequest([this] { return FSite.RequestsTo(QStringLiteral("/hs/api/search/data")).size(); }, before,
                            100));
    QVERIFY(!FSearch->isVisible());
    QVERIFY(FBox->SearchButton()->isVisible());
}

void TestSearch::request_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("Chinese, logged out") << "法师" << false << "%E6%B3%95%E5%B8%88";
    QTest::newRow("Chinese, logged in") << "法师" << true << "%E6%B3%95%E5%B8%88";
    QTest::newRow("spaces") << "冰 霜 箭" << false << "%E5%86%B0%20%E9%9C%9C%20%E7%AE%AD";
    QTest::newRow("ampersand") << "a&group=1" << true << "a%26group%3D1";
    QTest::newRow("hash and plus") << "c#d+e" << false << "c%23d%2Be";
    QTest::newRow("blanks, searched unchanged") << "   " << false << "%20%20%20";
    QTest::newRow("254 bytes whole") << QString(254, QLatin1Char('k')) << false << QString(254, QLatin1Char('k'));
    QTest::newRow("255 bytes lose the last character")
        << QString(85, QChar(0x6CD5)) << false << QStringLiteral("%E6%B3%95").repeated(84);
    QTest::newRow("over 255 bytes sent empty") << QString(256, QLatin1Char('k')) << true << "";
}

void TestSearch::request()
{
    QFETCH(QString, word);
    QFETCH(bool, loggedIn);
    QFETCH(QString, encoded);
    if (loggedIn)
        FApp->Session().SetMember(QStringLiteral("demo"), 1024);
    Search(word);
    QCOMPARE(FSite.RequestsTo(QStringLiteral("/hs/api/search/data")).last(), ExpectedPath(encoded, loggedIn));
    QCOMPARE(QUrl(FSearch->LastSearchURL()).toEncoded(),
             QUrl(FSite.BaseUrl() + ExpectedPath(encoded, loggedIn)).toEncoded());

    // The window lies over the body under the box, and the box is in its second state.
    QVERIFY(FSearch->isVisible());
    const QRect panel = FMain->geometry();
    QCOMPARE(FSearch->geometry(), QRect(panel.x(), panel.y() + 155, 280, panel.height() - 193));
    QVERIFY(!FBox->SearchButton()->isVisible());
    QVERIFY(FBox->ClearButton()->isVisible());
    QCOMPARE(FBox->Text(), word);
    QTRY_VERIFY_WITH_TIMEOUT(!FSearch->SearchPending(), 20000);
}

void TestSearch::listsFromCraftedAnswer()
{
    Search(QStringLiteral("法"));
    QTRY_VERIFY_WITH_TIMEOUT(!FSearch->SearchPending(), 20000);
    const QString first = QString::fromUtf8(QByteArray(R"({
        "card": {"total_rows": 3, "data": [
            {"card_id": 315, "cn": "火球术", "en": "Fireball", "pf_id": 4, "tp": "法术", "ry_lv": "基本",
             "ry_txt": "免费", "cs": 4, "dp": 0, "as": 0, "ds": "造成6点伤害。", "st": "x"},
            {"card_id": 316},
            {"card_id": "522", "cn": "法力浮龙", "en": "Mana Wyrm", "pf_id": "4", "tp": "随从", "ry_lv": "普通",
             "ry_txt": "", "cs": 1, "dp": 5, "as": 40, "ds": "", "st": ""}]},
        "posts": {"total_rows": 3, "data": [
            {"subject": "法师入门攻略", "type": 1, "remark": "g100"},
            {"subject": "新版本资讯", "type": "2", "remark": "n200"},
            {"subject": "一段视频", "type": 3, "remark": "v300"}]},
        "group": {"total_rows": 1, "data": [
            {"group_id": 9, "pf_id": 4, "subject": "快攻法", "author": "a", "time": "t", "group_card_id": "[]",
             "as": 1200}]}})"));
    QSignalSpy shown(FSearch, &Tfrm_Search::resultsShown);
    FSearch->DoSearchRecvData(first);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(Texts(FSearch->CardList()), QStringList({"火球术", "法力浮龙"}));
    QCOMPARE(Row(FSearch->CardList(), 1)->Card()->m_id, 522);
    QCOMPARE(Row(FSearch->CardList(), 1)->Card()->m_as, 40);
    QCOMPARE(Texts(FSearch->InfoList()), QStringList({"法师入门攻略", "新版本资讯", "一段视频"}));
    QCOMPARE(Row(FSearch->InfoList(), 1)->Tag(), 2);
    QCOMPARE(Row(FSearch->InfoList(), 1)->TagString(), QStringLiteral("n200"));
    QCOMPARE(Texts(FSearch->CollectionList()), QStringList({"快攻法"}));
    QCOMPARE(Row(FSearch->CollectionList(), 0)->Deck()->m_Groupid, 9);
    QCOMPARE(Row(FSearch->CollectionList(), 0)->Deck()->m_pfname, FApp->Session().PfNames().GetPfName(4));
    for (TListBox* list : {FSearch->CardList(), FSearch->InfoList(), FSearch->CollectionList()}) {
        QVERIFY(!list->SelectedRow());
        QCOMPARE(list->ItemHeight(), 25);
        // Every row in its place and shown, at once (the rows go in together).
        for (int i = 0; i < list->RowCount(); ++i) {
            QVERIFY(list->Row(i)->isVisible());
            QCOMPARE(list->Row(i)->geometry(), list->visualItemRect(list->item(i)));
        }
    }

    // The sections: a strip of 25 at the top, then thirds of the rest; headers 32 high.
    const int third = (FSearch->height() - 25) / 3;
    QCOMPARE(FSearch->findChild<QWidget*>(QStringLiteral("lyt_cardgroup"))->geometry(),
             QRect(0, 25, FSearch->width(), third));
    QCOMPARE(FSearch->findChild<QWidget*>(QStringLiteral("lyt_info"))->geometry(),
             QRect(0, 25 + third, FSearch->width(), third));
    QCOMPARE(FSearch->findChild<QWidget*>(QStringLiteral("lyt_collection"))->geometry(),
             QRect(0, 25 + 2 * third, FSearch->width(), FSearch->height() - 25 - 2 * third));
    QCOMPARE(FSearch->CardList()->geometry(), QRect(0, 32, FSearch->width(), third - 32));

    // A selection, then a second answer: everything is replaced, nothing stays selected.
    FSearch->CardList()->SelectRow(FSearch->CardList()->Row(0));
    FSearch->DoSearchRecvData(QStringLiteral(R"({"posts": {"total_rows": 1, "data": [
        {"subject": "只有资讯", "type": 2, "remark": "n1"}]}, "group": {"total_rows": 0, "data": []}})"));
    QVERIFY(FSearch->CardList()->RowCount() == 0 && FSearch->CollectionList()->RowCount() == 0);
    QCOMPARE(Texts(FSearch->InfoList()), QStringList({"只有资讯"}));
    QVERIFY(!FSearch->InfoList()->SelectedRow());

    // An answer that cannot be read leaves the lists empty.
    FSearch->DoSearchRecvData(QStringLiteral("<html>busy</html>"));
    QCOMPARE(FSearch->InfoList()->RowCount(), 0);
}

void TestSearch::rowDrawsAsALabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << QStringLiteral("火球术");
    QTest::newRow("cut at a character") << QStringLiteral("奥术飞弹").repeated(12);
    QTest::newRow("line break as a space") << QStringLiteral("第一行\n第二行");
    QTest::newRow("Latin") << QStringLiteral("Mana Wyrm");
}

// The row draws its own text: exactly as the row template's text label (微软雅黑 13, black, left
// margin 5, cut at a character) would over the same row.
void TestSearch::rowDrawsAsALabel()
{
    QFETCH(QString, text);
    TSearchRow row;
    TCardInfoRec card;
    card.m_cn = text;
    row.SetCard(card);
    row.ApplyStyle();
    QWidget reference;
    reference.resize(row.size());
    auto* label = new TTextLabel(QStringLiteral("text"), TTextLabel::YaHei(13), Qt::black, &reference);
    label->SetTrimming(TTextLabel::TTrimming::Character);
    label->SetMarginLeft(5);
    label->setGeometry(reference.rect());
    label->SetText(text);
    QCOMPARE(row.ShownText(), label->ShownText());
    QCOMPARE(row.grab().toImage(), reference.grab().toImage());
}

void TestSearch::articlePressOpensByType()
{
    Search(QStringLiteral("法"));
    QTRY_VERIFY_WITH_TIMEOUT(!FSearch->SearchPending(), 20000);
    FSearch->DoSearchRecvData(QStringLiteral(R"({
        "card": {"total_rows": 1, "data": [{"card_id": 315, "cn": "火球术", "en": "", "pf_id": 4, "tp": "",
            "ry_lv": "", "ry_txt": "", "cs": 4, "dp": 0, "as": 0, "ds": "", "st": ""}]},
        "posts": {"total_rows": 3, "data": [{"subject": "攻略", "type": 1, "remark": "g100"},
            {"subject": "资讯", "type": 2, "remark": "n200"}, {"subject": "视频", "type": 3, "remark": "v300"}]},
        "group": {"total_rows": 1, "data": [{"group_id": 9, "pf_id": 4, "subject": "快攻法", "author": "a",
            "time": "t", "group_card_id": "[]", "as": 1200}]}})"));
    const QString zone = FSite.Urls().Deploy().zoneSite;
    FSearch->CollectionList()->SelectRow(FSearch->CollectionList()->Row(0));
    FSearch->CardList()->SelectRow(FSearch->CardList()->Row(0));

    // The press opens the page: a guide under /gl/, news under /news/, anything else nothing.
    QTest::mousePress(Row(FSearch->InfoList(), 0), Qt::LeftButton);
    QCOMPARE(FOpened, QList<QUrl>({QUrl(zone + QStringLiteral("/gl/g100.shtml"))}));
    QVERIFY(!FSearch->CardList()->SelectedRow() && !FSearch->CollectionList()->SelectedRow());
    QCOMPARE(FSearch->InfoList()->SelectedRow(), FSearch->InfoList()->Row(0));
    QTest::mouseRelease(Row(FSearch->InfoList(), 0), Qt::LeftButton);
    QTest::mousePress(Row(FSearch->InfoList(), 1), Qt::LeftButton);
    QCOMPARE(FOpened.last(), QUrl(zone + QStringLiteral("/news/n200.shtml")));
    QTest::mouseRelease(Row(FSearch->InfoList(), 1), Qt::LeftButton);
    QTest::mousePress(Row(FSearch->InfoList(), 2), Qt::LeftButton);
    QTest::mouseRelease(Row(FSearch->InfoList(), 2), Qt::LeftButton);
    QCOMPARE(FOpened.size(), 2);
    // The right button opens nothing.
    QTest::mousePress(Row(FSearch->InfoList(), 0), Qt::RightButton);
    QCOMPARE(FOpened.size(), 2);

    // A click in the collection list clears the others' selections.
    QTest::mouseClick(Row(FSearch->CollectionList(), 0), Qt::LeftButton);
    QCOMPARE(FSearch->CollectionList()->SelectedRow(), FSearch->CollectionList()->Row(0));
    QVERIFY(!FSearch->InfoList()->SelectedRow() && !FSearch->CardList()->SelectedRow());
}

void TestSearch::cardAndDeckClicks()
{
    // A logged-in search of the site: its cards and the member's matching collected decks.
    FApp->Session().SetMember(QStringLiteral("demo"), 1024);
    const QString word = QStringLiteral("法");
    const TSearchResult expected = TContentParser::ParseSearch(
        FSite.Get(FSite.Urls().SearchURL(word, true, 1024).mid(FSite.BaseUrl().size())), FApp->Session().PfNames());
    QVERIFY(!expected.cards.isEmpty() && !expected.groups.isEmpty());
    Search(word);
    QTRY_VERIFY_WITH_TIMEOUT(!FSearch->SearchPending(), 20000);
    QCOMPARE(FSearch->CardList()->RowCount(), int(expected.cards.size()));
    QCOMPARE(FSearch->CollectionList()->RowCount(), int(expected.groups.size()));

    // A card: the detailed preview shows it; the focus stays in the box.
    Tfrm_CardAndInfoPreview* preview = FApp->CardAndInfoPreviewWindow();
    QTest::mouseClick(Row(FSearch->CardList(), 0), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(preview->isVisible(), 20000);
    QCOMPARE(preview->CardId(), expected.cards.first().m_id);
    QCOMPARE(preview->LabelText(QStringLiteral("lbl_CardName")), expected.cards.first().m_cn);
    QCOMPARE(FSearch->CardList()->SelectedRow(), FSearch->CardList()->Row(0));

    // A collected deck, double-clicked: the preview and the window close, the deck opens.
    const TUserCardGroupData deck = expected.groups.first();
    QTest::mouseDClick(Row(FSearch->CollectionList(), 0), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(FMain->DeckDetailPage()->DeckId(), deck.m_Groupid, 20000);
    QCOMPARE(FMain->CurrentPage(), PageDeckDetail);
    QVERIFY(!FSearch->isVisible());
    QVERIFY(!preview->isVisible());
    QVERIFY(FMain->DeckDetailPage()->List()->RowCount() > 0);

    // The preview also goes when the window closes by an emptied box.
    Search(word);
    QTRY_VERIFY_WITH_TIMEOUT(!FSearch->SearchPending(), 20000);
    QTest::mouseClick(Row(FSearch->CardList(), 0), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(preview->isVisible(), 20000);
    FBox->Clear();
    QVERIFY(!FSearch->isVisible());
    QVERIFY(!preview->isVisible());
}

void TestSearch::followsTheMainWindow()
{
    const QPoint home = FMain->pos();
    Search(QStringLiteral("a"));
    const QSize size = FSearch->size();
    FMain->move(home + QPoint(-300, 20));
    QTRY_COMPARE_WITH_TIMEOUT(FMain->pos(), home + QPoint(-300, 20), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(FSearch->pos(), FMain->geometry().topLeft() + QPoint(0, 155), 20000);
    QCOMPARE(FSearch->size(), size);

    // Closed, it stays where it is.
    FBox->Clear();
    const QPoint closedAt = FSearch->pos();
    FMain->move(home);
    QTRY_COMPARE_WITH_TIMEOUT(FMain->pos(), home, 20000);
    QVERIFY(ExpectStill([&] { return !FSearch->isVisible() && FSearch->pos() == closedAt; }, 50));

    // The next search places it under the box again.
    Search(QStringLiteral("a"));
    QTRY_COMPARE_WITH_TIMEOUT(FSearch->pos(), FMain->geometry().topLeft() + QPoint(0, 155), 20000);
}

void TestSearch::emptyingCloses_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("clear button") << "ClearEditButton1";
    QTest::newRow("backspace over the last character") << "backspace";
    QTest::newRow("返回主页") << "btn_backmain";
    QTest::newRow("我的收藏 (logged in)") << "btn_MyCollect";
}

void TestSearch::emptyingCloses()
{
    QFETCH(QString, way);
    FApp->Session().SetMember(QStringLiteral("demo"), 1024);
    Search(QStringLiteral("a"));
    QVERIFY(FSearch->isVisible());
    QCOMPARE(FBox->TipShown(), QString());
    if (way == QLatin1String("backspace")) {
        FBox->SetText(QStringLiteral("火"));
        FBox->Edit()->setCursorPosition(1);
        QTest::keyClick(FBox->Edit(), Qt::Key_Backspace);
    } else {
        QTest::mouseClick(FMain->findChild<QWidget*>(way), Qt::LeftButton);
    }
    QCOMPARE(FBox->Text(), QString());
    QVERIFY(!FSearch->isVisible());
    QVERIFY(FBox->SearchButton()->isVisible());
    QVERIFY(!FBox->ClearButton()->isVisible());
    QCOMPARE(FBox->TipShown(), TSearchBox::TipText);
    if (way == QLatin1String("btn_MyCollect"))
        QCOMPARE(FMain->CurrentPage(), PageCollection);
    if (way == QLatin1String("btn_backmain"))
        QCOMPARE(FMain->CurrentPage(), PageDeckBrowser);
}

void TestSearch::olderAnswerIsDropped()
{
    // The first search's answer is held back by the site; a second search starts meanwhile.
    // Latin letters: the site's cards have English names too, in its own sample as in the real
    // card data.
    const QString slow = QStringLiteral("/hs/api/search/data?keyword=a");
    QVERIFY(FSite.SetFault(slow, QStringLiteral("delay=1200")));
    const TSearchResult newer =
        TContentParser::ParseSearch(FSite.Get(ExpectedPath(QStringLiteral("e"), false)), FApp->Session().PfNames());
    QVERIFY(!newer.cards.isEmpty());
    QSignalSpy shown(FSearch, &Tfrm_Search::resultsShown);
    Search(QStringLiteral("a"));
    Search(QStringLiteral("e"));
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 20000);
    QCOMPARE(FSearch->CardList()->Row(0)->Text(), newer.cards.first().m_cn);
    // The older answer arrives and is dropped.
    QVERIFY(ExpectNoSignal(shown, 1600));
    QCOMPARE(FSearch->CardList()->RowCount(), int(newer.cards.size()));
    QCOMPARE(FSearch->CardList()->Row(0)->Text(), newer.cards.first().m_cn);
}

void TestSearch::failedSearchEmptiesLists()
{
    // Logged in, so that the collected decks are listed too.
    FApp->Session().SetMember(QStringLiteral("demo"), 1024);
    Search(QStringLiteral("法"));
    QTRY_VERIFY_WITH_TIMEOUT(!FSearch->SearchPending(), 20000);
    QVERIFY(FSearch->CardList()->RowCount() > 0);
    QVERIFY(FSearch->CollectionList()->RowCount() > 0);
    QVERIFY(!FSearch->FailureShown());
    const QString dir = qEnvironmentVariable("MIRVAHS_SCREENSHOT_DIR");
    // Another word while the site fails (slowly, so that the wait is seen): the earlier word's
    // results are no answer to it.
    FApp->Session().Logout();
    for (const char* fault : {"status=500,delay=600", "close"}) {
        QVERIFY(FSite.SetFault(QStringLiteral("/hs/api/search/data"), QLatin1String(fault)));
        Search(QStringLiteral("猎人"));
        if (QByteArray(fault).contains("delay")) {
            QVERIFY(FSearch->SearchPending());
            QVERIFY(FSearch->BusyShown());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!FSearch->SearchPending(), 20000);
        QVERIFY(!FSearch->BusyShown());
        QCOMPARE(FSearch->CardList()->RowCount(), 0);
        QCOMPARE(FSearch->InfoList()->RowCount(), 0);
        QCOMPARE(FSearch->CollectionList()->RowCount(), 0);
        QVERIFY(FSearch->FailureShown());
        QCOMPARE(FSearch->FailureText(), QStringLiteral("搜索失败，请稍后再试"));
        QVERIFY(FSearch->isVisible());
        if (!dir.isEmpty()) {
            QTest::qWait(300);
            QVERIFY(FSearch->grab().save(dir + QStringLiteral("/search-failed.png")));
        }
    }
    // The next search that is answered takes the line away.
    FSite.ClearFaults();
    Search(QStringLiteral("a"));
    QTRY_VERIFY_WITH_TIMEOUT(!FSearch->SearchPending(), 20000);
    QVERIFY(!FSearch->FailureShown());
    QVERIFY(FSearch->CardList()->RowCount() > 0);
    // A body that is no JSON: the lists are emptied.
    QVERIFY(FSite.SetFault(QStringLiteral("/hs/api/search/data"), QStringLiteral("garbage")));
    Search(QStringLiteral("a"));
    QTRY_VERIFY_WITH_TIMEOUT(!FSearch->SearchPending(), 20000);
    QCOMPARE(FSearch->CardList()->RowCount(), 0);
}

// Pictures for the documentation: set MIRVAHS_SCREENSHOT_DIR to write them. They are taken from
// the screen, so the search window is seen over the panel and the preview beside it.
void TestSearch::screenshots()
{
    const QString dir = qEnvironmentVariable("MIRVAHS_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("MIRVAHS_SCREENSHOT_DIR is not set");
    QDir().mkpath(dir);
    FApp->Session().SetMember(QStringLiteral("demo"), 1024);
    Search(QStringLiteral("法"));
    QTRY_VERIFY_WITH_TIMEOUT(!FSearch->SearchPending(), 20000);
    QTest::qWait(400);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect panel = FMain->frameGeometry();
    QVERIFY(screen->grabWindow(0, panel.x(), panel.y(), panel.width(), panel.height())
                .save(dir + QStringLiteral("/search.png")));

    Tfrm_CardAndInfoPreview* preview = FApp->CardAndInfoPreviewWindow();
    QTest::mouseClick(Row(FSearch->CardList(), 0), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(preview->isVisible(), 20000);
    QTest::qWait(400);
    const QRect both = panel.united(preview->frameGeometry());
    QVERIFY(screen->grabWindow(0, both.x(), both.y(), both.width(), both.height())
                .save(dir + QStringLiteral("/search-card-preview.png")));
    FBox->Clear();
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
