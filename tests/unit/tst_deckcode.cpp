// The game's deck code: published codes and their decks both ways, the decks of the deck detail,
// codes the decoder must refuse, and our codes read back by a decoder we did not write.
#include "DeckCode.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <initializer_list>
#include <utility>

using TDeck = TDeckCode::TDeck;
using TCard = TDeckCode::TCard;
using E = TDeckCode::TDecodeError;

// These types are registered so QTest columns can hold decks, decode errors and rows of the deck
// detail.
Q_DECLARE_METATYPE(TDeckCode::TDeck)
Q_DECLARE_METATYPE(TDeckCode::TDecodeError)
Q_DECLARE_METATYPE(TViewCardDetailData)

namespace {

// Cards get owner 0. Sideboard tuples give id, copies and the id of the card that owns them.
TDeck deckOf(qint64 format, QList<qint64> heroes, std::initializer_list<std::pair<qint64, qint64>> cards,
             std::initializer_list<std::tuple<qint64, qint64, qint64>> sideboard = {})
{
    TDeck deck;
    deck.format = format;
    deck.heroes = heroes;
    for (const auto& [id, copies] : cards)
        deck.cards.append(TCard{id, copies, 0});
    for (const auto& [id, copies, owner] : sideboard)
        deck.sideboard.append(TCard{id, copies, owner});
    return deck;
}

// Builds one row of the deck detail: id, copy count, cost (1 by default), and a name derived from
// the id when none is given.
TViewCardDetailData row(qint32 id, qint32 num, qint32 cost = 1, const QString& name = QString())
{
    TViewCardDetailData card;
    card.m_cardid = id;
    card.m_cardcount = num;
    card.m_cs = cost;
    card.m_cardname = name.isEmpty() ? QStringLiteral("卡牌%1").arg(id) : name;
    return card;
}

// Fifteen cards of two copies each, ids 100, 110, ..., 240.
QList<TViewCardDetailData> wholeDeckRows()
{
    QList<TViewCardDetailData> rows;
    for (int i = 0; i < 15; ++i)
        rows.append(row(100 + 10 * i, 2));
    return rows;
}

// Turns raw byte values into a base64 code so refused_data can build codes byte by byte. Each int
// is cut to a char.
QString codeOfBytes(std::initializer_list<int> bytes)
{
    QByteArray raw;
    for (const int b : bytes)
        raw.append(char(b));
    return QString::fromLatin1(raw.toBase64());
}

// Renders a deck on one line for readable QCOMPARE output. Cards are listed in their stored order,
// and the sideboard appears only as a count, so its contents need a separate == comparison.
QString deckText(const TDeck& deck)
{
    QStringList cards;
    for (const TCard& c : deck.cards)
        cards.append(QStringLiteral("%1x%2").arg(c.id).arg(c.copies));
    QStringList heroes;
    for (const qint64 h : deck.heroes)
        heroes.append(QString::number(h));
    // The two-argument arg() fills %2 and %3 in one pass.
    return QStringLiteral("format %1 heroes [%2] cards [%3] sideboard %4")
        .arg(deck.format)
        .arg(heroes.join(','), cards.join(','))
        .arg(deck.sideboard.size());
}

} // namespace

class TestDeckCode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void publishedCodes_data();
    void publishedCodes();
    void roundTrip_data();
    void roundTrip();
    void refused_data();
    void refused();
    void encodeRefuses_data();
    void encodeRefuses();
    void heroForPf();
    void fromDeckCards_data();
    void fromDeckCards();
    void independentDecoder();
};

// encodesBack is false for the two codes that Encode is not expected to reproduce: one ends with
// the sideboard marker, and one has a sideboard, which Encode refuses.
void TestDeckCode::publishedCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<TDeck>("deck");
    QTest::addColumn<bool>("encodesBack");

    // The example of the format's public documentation: a standard deck of class 2's hero.
    QTest::newRow("documented example") << "AAECAR8GxwPJBLsFmQfZB/gIDI0B2AGoArUDhwSSBe0G6wfbCe0JgQr+DAA="
                                        << deckOf(2, {31},
                                                  {{141, 2},
                                                   {216, 2},
                                                   {296, 2},
                                                   {437, 2},
                                                   {455, 1},
                                                   {519, 2},
                                                   {585, 1},
                                                   {658, 2},
                                                   {699, 1},
                                                   {877, 2},
                                                   {921, 1},
                                                   {985, 1},
                                                   {1003, 2},
                                                   {1144, 1},
                                                   {1243, 2},
                                                   {1261, 2},
                                                   {1281, 2},
                                                   {1662, 2}})
                                        << true;
    // Hero 637 is also HeroForPf(3), which fromDeckCards uses for its class 3 rows.
    QTest::newRow("class 3 standard deck") << "AAECAf0EBMABobcC3s0Cps4CDXHDAbsClQOrBJYF7AWjtgLXtgLpugKHvQLBwQKYxAIA"
                                           << deckOf(2, {637},
                                                     {{113, 2},
                                                      {192, 1},
                                                      {195, 2},
                                                      {315, 2},
                                                      {405, 2},
                                                      {555, 2},
                                                      {662, 2},
                                                      {748, 2},
                                                      {39715, 2},
                                                      {39767, 2},
                                                      {39841, 1},
                                                      {40297, 2},
                                                      {40583, 2},
                                                      {41153, 2},
                                                      {41496, 2},
                                                      {42718, 1},
                                                      {42790, 1}})
                                           << true;
    // Newer codes end with an empty sideboard marker; the game reads both forms.
    QTest::newRow("wild deck with sideboard marker")
        << "AAEBAR8GhwS7BfixAqHCAtnCAubCAgyoArUD6wftCf4Mzq4CubQC6rsC7LsCicMCjsMCk8MCAAA="
        << deckOf(1, {31},
                  {{296, 2},
                   {437, 2},
                   {519, 1},
                   {699, 1},
                   {1003, 2},
                   {1261, 2},
                   {1662, 2},
                   {38734, 2},
                   {39160, 1},
                   {39481, 2},
                   {40426, 2},
                   {40428, 2},
                   {41249, 1},
                   {41305, 1},
                   {41318, 1},
                   {41353, 2},
                   {41358, 2},
                   {41363, 2}})
        << false;
    // deckText shows only a sideboard of one, so the == comparison in publishedCodes is what
    // checks card 5 and its owner 90749.
    QTest::newRow("sideboard example of the npm package")
        << "AAEBAQcBBAMBAgMAAQEF/cQFAAA=" << deckOf(1, {7}, {{1, 2}, {2, 2}, {3, 2}, {4, 1}}, {{5, 1, 90749}}) << false;
}

void TestDeckCode::publishedCodes()
{
    QFETCH(QString, code);
    QFETCH(TDeck, deck);
    QFETCH(bool, encodesBack);
    const TDeckCode::TDecoded decoded = TDeckCode::Decode(code);
    QCOMPARE(decoded.error, E::None);
    QCOMPARE(deckText(decoded.deck), deckText(deck));
    // This full comparison covers what deckText leaves out, such as the sideboard's cards.
    QVERIFY(decoded.deck == deck);
    if (encodesBack)
        QCOMPARE(TDeckCode::Encode(deck), code);
}

void TestDeckCode::roundTrip_data()
{
    QTest::addColumn<TDeck>("deck");

    // Even an empty deck with no hero must encode to a non-empty code that decodes back.
    QTest::newRow("empty wild deck without hero") << deckOf(1, {}, {});
    QTest::newRow("single copies only") << deckOf(1, {274}, {{1, 1}, {5, 1}, {9, 1}});
    // Counts of 3 and 30 exceed the one-copy and two-copy groups, so the encoder must write each
    // card with its own count.
    QTest::newRow("more than two copies") << deckOf(1, {7}, {{3, 3}, {4, 30}, {8, 2}, {12, 1}});
    // 127 is the largest value that fits in one 7-bit varint byte and 128 needs two, and likewise
    // 16383 needs two bytes and 16384 three. The largest allowed id ends the list.
    QTest::newRow("ids at the varint edges")
        << deckOf(4, {1066}, {{127, 1}, {128, 2}, {16383, 1}, {16384, 2}, {TDeckCode::MaxId, 1}});
    QTest::newRow("most copies and entries") << deckOf(3, {893}, {{77, TDeckCode::MaxCopies}});
}

void TestDeckCode::roundTrip()
{
    QFETCH(TDeck, deck);
    const QString code = TDeckCode::Encode(deck);
    QVERIFY(!code.isEmpty());
    const TDeckCode::TDecoded decoded = TDeckCode::Decode(code);
    QCOMPARE(decoded.error, E::None);
    // Only deckText is compared, so the sideboard and the exact bytes of the code are not checked
    // here.
    QCOMPARE(deckText(decoded.deck), deckText(deck));
}

void TestDeckCode::refused_data()
{
    // Each row pairs a code with the single error Decode must report. The byte-built rows are
    // intended to break only the rule named by the row, so a change in the order of Decode's
    // checks shows up as a different error.
    QTest::addColumn<QString>("code");
    QTest::addColumn<E>("error");

    QTest::newRow("empty") << "" << E::BadBase64;
    QTest::newRow("blank") << "   " << E::BadBase64;
    QTest::newRow("not base64") << "AAEC$AR8=" << E::BadBase64;
    // Text outside ASCII fails as base64 rather than having its letters dropped.
    QTest::newRow("not ascii") << QStringLiteral("AAECAR8G卡组") << E::BadBase64;
    QTest::newRow("cut inside a varint") << codeOfBytes({0, 1, 1, 1, 0x9F}) << E::BadVarint;
    QTest::newRow("cut before the sections") << codeOfBytes({0, 1, 1, 1, 7}) << E::BadVarint;
    QTest::newRow("varint above 2^31") << codeOfBytes({0, 1, 1, 1, 0x80, 0x80, 0x80, 0x80, 0x08, 0, 0, 0})
                                       << E::BadVarint;
    QTest::newRow("endless varint") << codeOfBytes({0, 1, 1, 1, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
                                                    0x80, 0x80, 0x01, 0, 0, 0})
                                    << E::BadVarint;
    QTest::newRow("header not 0") << codeOfBytes({1, 1, 1, 1, 7, 0, 0, 0}) << E::BadHeader;
    QTest::newRow("version 2") << codeOfBytes({0, 2, 1, 1, 7, 0, 0, 0}) << E::BadVersion;
    QTest::newRow("version 0") << codeOfBytes({0, 0, 1, 1, 7, 0, 0, 0}) << E::BadVersion;
    QTest::newRow("unknown format") << codeOfBytes({0, 1, 9, 1, 7, 0, 0, 0}) << E::BadFormat;
    // A byte after the marker and a marker other than 0 or 1 both report TrailingBytes.
    QTest::newRow("trailing byte after the marker") << codeOfBytes({0, 1, 1, 1, 7, 0, 0, 0, 0, 5}) << E::TrailingBytes;
    QTest::newRow("marker neither 0 nor 1") << codeOfBytes({0, 1, 1, 1, 7, 0, 0, 0, 2}) << E::TrailingBytes;
    QTest::newRow("absurd hero count") << codeOfBytes({0, 1, 1, 5, 7, 7, 7, 7, 7, 0, 0, 0}) << E::AbsurdCount;
    QTest::newRow("absurd section size") << codeOfBytes({0, 1, 1, 1, 7, 0xFB, 0x01}) << E::AbsurdCount;
    QTest::newRow("absurd copies") << codeOfBytes({0, 1, 1, 1, 7, 0, 0, 1, 5, 0xFB, 0x01}) << E::AbsurdCount;
    QTest::newRow("sideboard cut short") << codeOfBytes({0, 1, 1, 1, 7, 0, 0, 0, 1, 1, 5}) << E::BadVarint;
}

void TestDeckCode::refused()
{
    QFETCH(QString, code);
    QFETCH(E, error);
    const TDeckCode::TDecoded decoded = TDeckCode::Decode(code);
    QCOMPARE(decoded.error, error);
    // On any error the decoded deck is left with no cards and no heroes.
    QVERIFY(decoded.deck.cards.isEmpty());
    QVERIFY(decoded.deck.heroes.isEmpty());
}

void TestDeckCode::encodeRefuses_data()
{
    QTest::addColumn<TDeck>("deck");

    // Encode returns an empty string for every row here rather than producing a partial code.
    QTest::newRow("card id 0") << deckOf(1, {7}, {{0, 1}});
    QTest::newRow("negative card id") << deckOf(1, {7}, {{-3, 1}});
    QTest::newRow("card id above 2^31-1") << deckOf(1, {7}, {{TDeckCode::MaxId + 1, 1}});
    QTest::newRow("no copies") << deckOf(1, {7}, {{5, 0}});
    QTest::newRow("too many copies") << deckOf(1, {7}, {{5, TDeckCode::MaxCopies + 1}});
    // Two entries with the same id are refused, not merged, even with different copy counts.
    QTest::newRow("card twice") << deckOf(1, {7}, {{5, 1}, {5, 2}});
    QTest::newRow("unknown format") << deckOf(0, {7}, {{5, 1}});
    QTest::newRow("bad hero") << deckOf(1, {-7}, {{5, 1}});
    // A sideboard alone is enough for Encode to refuse; such decks need EncodeWithSideboard.
    QTest::newRow("with sideboard") << deckOf(1, {7}, {{5, 1}}, {{6, 1, 5}});
}

void TestDeckCode::encodeRefuses()
{
    QFETCH(TDeck, deck);
    QVERIFY(TDeckCode::Encode(deck).isEmpty());
}

void TestDeckCode::heroForPf()
{
    // HeroForPf gives 0, meaning no hero, for pf 0, for pf 10 and for a negative pf. Each of the
    // other values maps to one hero.
    const QList<qint64> heroes = {0, 274, 31, 637, 671, 813, 930, 7, 1066, 893, 0};
    for (int pf = 0; pf <= 10; ++pf)
        QCOMPARE(TDeckCode::HeroForPf(pf), heroes.at(pf));
    QCOMPARE(TDeckCode::HeroForPf(-1), 0);
}

void TestDeckCode::fromDeckCards_data()
{
    // oddities is the expected bitmask, copies the sum of the kept rows' counts, tip the message
    // shown, and decoded the expected deckText, or empty to skip that check. A code is still made
    // for every oddity except UncodableId.
    QTest::addColumn<int>("pfId");
    QTest::addColumn<QList<TViewCardDetailData>>("rows");
    QTest::addColumn<unsigned>("oddities");
    QTest::addColumn<qint64>("copies");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("decoded"); // deckText of the decoded code; empty when none

    const QList<TViewCardDetailData> whole = wholeDeckRows();
    const QString wholeCards = "100x2,110x2,120x2,130x2,140x2,150x2,160x2,170x2,180x2,190x2,200x2,210x2,220x2,"
                               "230x2,240x2";
    QTest::newRow("whole deck") << 3 << whole << unsigned(TDeckCode::Whole) << qint64(30)
                                << QStringLiteral("卡组代码已复制")
                                << "format 1 heroes [637] cards [" + wholeCards + "] sideboard 0";

    QList<TViewCardDetailData> shuffled = whole;
    std::reverse(shuffled.begin(), shuffled.end());
    // The rows are reversed, yet the decoded cards come back in ascending id order, so
    // FromDeckCards orders the cards itself.
    QTest::newRow("rows in any order") << 9 << shuffled << unsigned(TDeckCode::Whole) << qint64(30)
                                       << QStringLiteral("卡组代码已复制")
                                       << "format 1 heroes [893] cards [" + wholeCards + "] sideboard 0";

    QList<TViewCardDetailData> short29 = whole;
    // Lowering the last row to one copy gives 29.
    short29.last().m_cardcount = 1;
    QTest::newRow("29 cards") << 1 << short29 << unsigned(TDeckCode::NotThirty) << qint64(29)
                              << QStringLiteral("卡组不足30张，代码已复制") << QString();

    QList<TViewCardDetailData> over = whole;
    // An extra row with card 5 gives 31.
    over.append(row(5, 1));
    QTest::newRow("31 cards") << 1 << over << unsigned(TDeckCode::NotThirty) << qint64(31)
                              << QStringLiteral("卡组超过30张，代码已复制") << QString();

    QList<TViewCardDetailData> three = whole;
    // 3 + 1 keeps the total at 30 while one card exceeds two copies.
    three[0].m_cardcount = 3;
    three[1].m_cardcount = 1;
    QTest::newRow("count above 2") << 7 << three << unsigned(TDeckCode::CountAboveTwo) << qint64(30)
                                   << QStringLiteral("有卡牌超过2张，代码已复制") << QString();

    QList<TViewCardDetailData> merged = whole;
    // The added row for card 100 gives it 2 + 1 = 3 copies, while card 110 drops to 1 so the total
    // stays 30. Rows of the same id are therefore summed before the limit check.
    merged.append(row(100, 1));
    merged[1].m_cardcount = 1;
    QTest::newRow("same card in two rows") << 7 << merged << unsigned(TDeckCode::CountAboveTwo) << qint64(30)
                                           << QStringLiteral("有卡牌超过2张，代码已复制") << QString();

    // Class 0 maps to no hero, and the code is still made with an empty hero list.
    QTest::newRow("class 0") << 0 << whole << unsigned(TDeckCode::UnknownClass) << qint64(30)
                             << QStringLiteral("职业未知，代码已复制")
                             << "format 1 heroes [] cards [" + wholeCards + "] sideboard 0";
    QTest::newRow("class 10") << 10 << whole << unsigned(TDeckCode::UnknownClass) << qint64(30)
                              << QStringLiteral("职业未知，代码已复制") << QString();

    QList<TViewCardDetailData> empties = whole;
    // Rows with 0 or negative copies are left out and do not lower the total of 30.
    empties.append(row(7, 0));
    empties.append(row(8, -2));
    QTest::newRow("rows without copies left out")
        << 2 << empties << unsigned(TDeckCode::Whole) << qint64(30) << QStringLiteral("卡组代码已复制") << QString();

    // An empty list raises both flags, and the tip joins both messages.
    QTest::newRow("empty deck of no class")
        << 0 << QList<TViewCardDetailData>() << unsigned(TDeckCode::NotThirty | TDeckCode::UnknownClass) << qint64(0)
        << QStringLiteral("卡组不足30张，职业未知，代码已复制") << "format 1 heroes [] cards [] sideboard 0";

    QList<TViewCardDetailData> negative = whole;
    // One negative id is enough to leave the code empty, while copies still count 30.
    negative[4].m_cardid = -5;
    QTest::newRow("negative card id") << 3 << negative << unsigned(TDeckCode::UncodableId) << qint64(30)
                                      << QStringLiteral("卡组含无效卡牌编号，未复制代码") << QString();
    QList<TViewCardDetailData> zero = whole;
    zero[4].m_cardid = 0;
    QTest::newRow("card id 0") << 3 << zero << unsigned(TDeckCode::UncodableId) << qint64(30)
                               << QStringLiteral("卡组含无效卡牌编号，未复制代码") << QString();
    QList<TViewCardDetailData> huge = whole;
    // 2147483647 plus the 28 copies of the other fourteen rows is summed in qint64 without
    // wrapping. The expected flags include UncodableId although every id is valid, so no code is
    // made.
    huge[0].m_cardcount = 2147483647;
    QTest::newRow("absurd count") << 3 << huge
                                  << unsigned(TDeckCode::UncodableId | TDeckCode::CountAboveTwo | TDeckCode::NotThirty)
                                  << qint64(2147483647) + 28 << QStringLiteral("卡组含无效卡牌编号，未复制代码")
                                  << QString();
}

void TestDeckCode::fromDeckCards()
{
    QFETCH(int, pfId);
    QFETCH(QList<TViewCardDetailData>, rows);
    QFETCH(unsigned, oddities);
    QFETCH(qint64, copies);
    QFETCH(QString, tip);
    QFETCH(QString, decoded);

    const TDeckCode::TDeckResult result = TDeckCode::FromDeckCards(pfId, rows);
    QCOMPARE(result.oddities, oddities);
    QCOMPARE(result.copies, copies);
    QCOMPARE(TDeckCode::TipText(result), tip);
    // The code is empty exactly when UncodableId is set, whatever the other oddities.
    QCOMPARE(result.code.isEmpty(), bool(oddities & TDeckCode::UncodableId));
    if (result.code.isEmpty())
        return;
    const TDeckCode::TDecoded back = TDeckCode::Decode(result.code);
    QCOMPARE(back.error, E::None);
    qint64 sum = 0;
    for (const TCard& card : back.deck.cards)
        sum += card.copies;
    // The decoded copies must add up to the same total that FromDeckCards reports.
    QCOMPARE(sum, copies);
    // A class with no hero must decode to an empty hero list, not to hero 0.
    QCOMPARE(back.deck.heroes,
             TDeckCode::HeroForPf(pfId) ? QList<qint64>{TDeckCode::HeroForPf(pfId)} : QList<qint64>{});
    if (!decoded.isEmpty())
        QCOMPARE(deckText(back.deck), decoded);
}

// Our codes and the published ones read by the deckstrings package of the npm registry.
void TestDeckCode::independentDecoder()
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    // Both skips keep the suite passing on machines without node or the installed package.
    if (node.isEmpty())
        QSKIP("node is not installed: the codes were not checked by the independent decoder");
    if (!QFile::exists(QStringLiteral(MIRVAHS_DECKSTRINGS_DIR "/node_modules/deckstrings/package.json")))
        QSKIP("the deckstrings package is not installed in " MIRVAHS_DECKSTRINGS_DIR
              " (the unit_deckstrings_install step needs npm and the registry)");

    QList<TDeck> decks = {
        deckOf(1, {7}, {{3, 3}, {4, 30}, {8, 2}, {12, 1}}),
        deckOf(4, {1066}, {{127, 1}, {128, 2}, {16383, 1}, {16384, 2}, {TDeckCode::MaxId, 1}}),
        deckOf(2, {31},
               {{141, 2},
                {216, 2},
                {296, 2},
                {437, 2},
                {455, 1},
                {519, 2},
                {585, 1},
                {658, 2},
                {699, 1},
                {877, 2},
                {921, 1},
                {985, 1},
                {1003, 2},
                {1144, 1},
                {1243, 2},
                {1261, 2},
                {1281, 2},
                {1662, 2}}),
    };
    QStringList codes;
    for (const TDeck& deck : decks)
        codes.append(TDeckCode::Encode(deck));
    // Codes for classes 1 to 9 come from FromDeckCards. Their expected decks come from our own
    // decoder, which the other tests check.
    for (int pf = 1; pf <= 9; ++pf) {
        const TDeckCode::TDeckResult result = TDeckCode::FromDeckCards(pf, wholeDeckRows());
        codes.append(result.code);
        decks.append(TDeckCode::Decode(result.code).deck);
    }

    QProcess process;
    // The script gets the package directory, then every code, and is expected to print one JSON
    // line per code in the same order.
    process.start(
        node, QStringList{QStringLiteral(MIRVAHS_DECKSTRINGS_SCRIPT), QStringLiteral(MIRVAHS_DECKSTRINGS_DIR)} + codes);
    // The wait allows at most 30 seconds.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(lines.size(), codes.size());
    for (int i = 0; i < codes.size(); ++i) {
        const QJsonObject theirs = QJsonDocument::fromJson(lines.at(i)).object();
        QVERIFY2(!theirs.contains("error"), qPrintable(codes.at(i) + ": " + theirs.value("error").toString()));
        TDeck read;
        read.format = theirs.value("format").toInteger();
        for (const QJsonValue hero : theirs.value("heroes").toArray())
            read.heroes.append(hero.toInteger());
        for (const QJsonValue card : theirs.value("cards").toArray())
            read.cards.append(TCard{card.toArray().at(0).toInteger(), card.toArray().at(1).toInteger(), 0});
        TDeck expected = decks.at(i);
        // deckText compares in order, so the expected cards are sorted by id to match the order
        // the script's output is expected in.
        std::sort(expected.cards.begin(), expected.cards.end(),
                  [](const TCard& a, const TCard& b) { return a.id < b.id; });
        QCOMPARE(deckText(read), deckText(expected));
    }
}

// QTEST_APPLESS_MAIN creates no application object, and these tests are written to run without
// one.
QTEST_APPLESS_MAIN(TestDeckCode)
#include "tst_deckcode.moc"
