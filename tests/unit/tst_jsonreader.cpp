/*
 * Tests TJsonReader's static helpers on objects parsed from literal JSON. ReadInt and ReadText
 * take a key and an output pointer, return whether the value could be read, and accept some values
 * given in the other JSON type; ParseObject accepts only text that parses to an object;
 * ToAsciiJson writes an object as compact JSON made only of ASCII bytes.
 */
#include "JsonReader.h"

#include <QJsonDocument>
#include <QtTest>

// The lenient reader: numbers given as strings, strings given as numbers, and what counts as
// unreadable.

// JSON written with single quotes, so the test data reads without escapes.
static QByteArray J(const char* text)
{
    // Every single quote becomes a double quote, including any inside values, so the test data
    // cannot hold a literal apostrophe.
    return QByteArray(text).replace('\'', '"');
}

class TestJsonReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readInt_data();
    void readInt();
    void readText_data();
    void readText();
    void parseObject_data();
    void parseObject();
    void asciiJson();
};

static QJsonObject objectOf(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

void TestJsonReader::readInt_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");

    // Numbers and numeric strings both read; strings are trimmed, fractions are cut toward zero
    // (-2.9 gives -2, '3.5' gives 3), and anything outside int32 fails.
    QTest::newRow("number") << QByteArray(J("{'v': 1024}")) << true << 1024;
    QTest::newRow("negative") << QByteArray(J("{'v': -3}")) << true << -3;
    QTest::newRow("string holding a number") << QByteArray(J("{'v': '1024'}")) << true << 1024;
    QTest::newRow("string with blanks") << QByteArray(J("{'v': ' 7 '}")) << true << 7;
    QTest::newRow("fraction cut toward zero") << QByteArray(J("{'v': -2.9}")) << true << -2;
    QTest::newRow("string fraction") << QByteArray(J("{'v': '3.5'}")) << true << 3;
    QTest::newRow("int32 max") << QByteArray(J("{'v': 2147483647}")) << true << 2147483647;
    // The minimum is given as a string, so the string path is checked at the lower bound.
    QTest::newRow("int32 min") << QByteArray(J("{'v': '-2147483648'}")) << true << int(-2147483648LL);
    QTest::newRow("beyond 32 bits") << QByteArray(J("{'v': 2147483648}")) << false << 0;
    QTest::newRow("string beyond 32 bits") << QByteArray(J("{'v': '99999999999'}")) << false << 0;
    QTest::newRow("huge") << QByteArray(J("{'v': 1e300}")) << false << 0;
    QTest::newRow("text") << QByteArray(J("{'v': 'abc'}")) << false << 0;
    // Trailing text after the digits fails the whole read rather than giving 12.
    QTest::newRow("number then text") << QByteArray(J("{'v': '12abc'}")) << false << 0;
    QTest::newRow("empty string") << QByteArray(J("{'v': ''}")) << false << 0;
    QTest::newRow("null") << QByteArray(J("{'v': null}")) << false << 0;
    QTest::newRow("bool") << QByteArray(J("{'v': true}")) << false << 0;
    QTest::newRow("array") << QByteArray(J("{'v': [1]}")) << false << 0;
    QTest::newRow("missing") << QByteArray(J("{'w': 1}")) << false << 0;
}

void TestJsonReader::readInt()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QFETCH(int, value);
    qint32 out = 0;
    // out is only compared on success; its value after a failed read is not checked.
    QCOMPARE(TJsonReader::ReadInt(QJsonDocument::fromJson(json).object(), QStringLiteral("v"), &out), ok);
    if (ok)
        QCOMPARE(out, value);
}

void TestJsonReader::readText_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("value");

    QTest::newRow("string") << QByteArray(J("{'v': '法师'}")) << true << QStringLiteral("法师");
    // An empty string reads successfully, unlike null or a missing key.
    QTest::newRow("empty string") << QByteArray(J("{'v': ''}")) << true << QString();
    QTest::newRow("integer number") << QByteArray(J("{'v': 12}")) << true << QStringLiteral("12");
    // A large integer comes back in full digits, not in exponent form.
    QTest::newRow("big integer") << QByteArray(J("{'v': 2014031100132}")) << true << QStringLiteral("2014031100132");
    QTest::newRow("fraction") << QByteArray(J("{'v': 1.14}")) << true << QStringLiteral("1.14");
    QTest::newRow("bool") << QByteArray(J("{'v': false}")) << true << QStringLiteral("false");
    // Arrays and objects come back as compact JSON text without spaces.
    QTest::newRow("array as JSON text") << QByteArray(J("{'v': [{'card_id': 1, 'num': 2}]}")) << true
                                        << QString::fromUtf8(J("[{'card_id':1,'num':2}]"));
    QTest::newRow("object as JSON text") << QByteArray(J("{'v': {'a': 'b'}}")) << true
                                         << QString::fromUtf8(J("{'a':'b'}"));
    QTest::newRow("null") << QByteArray(J("{'v': null}")) << false << QString();
    QTest::newRow("missing") << QByteArray(J("{}")) << false << QString();
}

void TestJsonReader::readText()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QFETCH(QString, value);
    QString out;
    QCOMPARE(TJsonReader::ReadText(QJsonDocument::fromJson(json).object(), QStringLiteral("v"), &out), ok);
    if (ok)
        QCOMPARE(out, value);
}

void TestJsonReader::parseObject_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");

    // Only a complete top-level object is accepted; arrays, scalars, HTML error pages, truncated
    // text and empty text all fail.
    QTest::newRow("object") << QString::fromUtf8(J("{'total_rows': 1}")) << true;
    QTest::newRow("empty object") << QStringLiteral("{}") << true;
    QTest::newRow("array") << QStringLiteral("[1, 2]") << false;
    QTest::newRow("number") << QStringLiteral("12") << false;
    QTest::newRow("html") << QStringLiteral("<html>502 Bad Gateway</html>") << false;
    QTest::newRow("truncated") << QString::fromUtf8(J("{'total_rows': 3, 'data': [{'a'")) << false;
    QTest::newRow("empty") << QString() << false;
}

void TestJsonReader::parseObject()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QJsonObject object;
    // Only the result is checked, not the filled object.
    QCOMPARE(TJsonReader::ParseObject(text, &object), ok);
}

void TestJsonReader::asciiJson()
{
    // Every character outside ASCII becomes a \u escape (two for one beyond the BMP); the text
    // reads back to the same object.
    const QJsonObject object = objectOf(J("{'subject': '新卡组 ★ 😀', 'n': 5, 'img': '1.jpg'}"));
    const QByteArray text = TJsonReader::ToAsciiJson(object);
    for (const char c : text)
        QVERIFY(static_cast<unsigned char>(c) < 0x80);
    // Escapes use lowercase hex, and the one character beyond the BMP is written as a surrogate
    // pair of two escapes.
    QVERIFY(text.contains("\\u65b0\\u5361\\u7ec4 \\u2605 \\ud83d\\ude00"));
    // The output is compact, with no line breaks.
    QVERIFY(!text.contains('\n'));
    // Parsing the ASCII text gives back an equal object.
    QCOMPARE(QJsonDocument::fromJson(text).object(), object);
}

QTEST_GUILESS_MAIN(TestJsonReader)
#include "tst_jsonreader.moc"
