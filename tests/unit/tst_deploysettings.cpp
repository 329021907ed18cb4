/*
 * Checks how TDeploySettings::LoadFile treats five deploy.ini keys, one data row at a time.
 * valueChecked_data gives a key, the raw bytes of its value and whether the value should be taken.
 * valueChecked writes that one key into a [Deploy] section of a fresh file and loads it. It then
 * compares the matching field either with the trimmed value or with the same field of
 * TDeploySettings::Defaults(). Most rejected rows differ from an accepted one in a single
 * property, so a failing row names the rule it breaks.
 */
#include "DeploySettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// deploy.ini's credentials and names: a value of the expected form is used, anything else keeps
// the built-in one.
class TestDeploySettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valueChecked_data();
    void valueChecked();
};

void TestDeploySettings::valueChecked_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("used");

    // Serial takes exactly thirteen ASCII digits once surrounding spaces are trimmed; twelve,
    // fourteen, a letter or a non-ASCII digit falls back to the default.
    QTest::newRow("serial") << "Serial" << QByteArray("1234567890123") << true;
    QTest::newRow("serial, spaces around") << "Serial" << QByteArray("  1234567890123 ") << true;
    QTest::newRow("serial, 12 digits") << "Serial" << QByteArray("123456789012") << false;
    QTest::newRow("serial, 14 digits") << "Serial" << QByteArray("12345678901234") << false;
    QTest::newRow("serial, a letter") << "Serial" << QByteArray("123456789012a") << false;
    QTest::newRow("serial, full-width digit") << "Serial" << QByteArray("123456789012\xef\xbc\x91") << false;
    // Sign takes 32 lower-case hex digits; any upper-case letter or only 16 digits keeps the
    // default.
    QTest::newRow("sign") << "Sign" << QByteArray("0123456789abcdef0123456789abcdef") << true;
    QTest::newRow("sign, upper case") << "Sign" << QByteArray("0123456789ABCDEF0123456789abcdef") << false;
    QTest::newRow("sign, short") << "Sign" << QByteArray("0123456789abcdef") << false;
    // The accepted salt is 24 printable ASCII characters, punctuation included; an inner space or
    // a non-ASCII character rejects it.
    QTest::newRow("salt") << "LoginSalt" << QByteArray("!~Abc123xyz#$%&'()*+,-./") << true;
    QTest::newRow("salt, inner space") << "LoginSalt" << QByteArray("Abc123xyz Abc123xyz Abcd") << false;
    QTest::newRow("salt, non-ASCII") << "LoginSalt" << QByteArray("Abc123xyzAbc123xyzAbc\xc3\xa9") << false;
    // Hex digits of either case are accepted, and the field holds the decoded bytes; "eg" is not a
    // hex pair.
    QTest::newRow("legacy key") << "LegacyPasswordKey" << QByteArray("0aFf9911e7") << true;
    QTest::newRow("legacy key, odd") << "LegacyPasswordKey" << QByteArray("0aFf9911eg") << false;
    QTest::newRow("maker") << "Maker" << QByteArray("某某制作组 v2") << true;
    QTest::newRow("maker, tab") << "Maker" << QByteArray("a\tb") << false;
    // Split into two literals because "\x7fb" would be read as a single hex escape that swallows
    // the b.
    QTest::newRow("maker, DEL") << "Maker"
                                << QByteArray("a\x7f"
                                              "b")
                                << false;
    QTest::newRow("maker, 41 characters") << "Maker" << QByteArray(41, 'm') << false;
}

void TestDeploySettings::valueChecked()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    QFETCH(bool, used);

    // A new directory per row means the file holds only the key under test, and every other field
    // keeps its built-in value.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("deploy.ini"));
    QFile ini(file);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Deploy]\n" + key.toLatin1() + '=' + value + '\n');
    ini.close();

    const TDeploySettings loaded = TDeploySettings::LoadFile(file);
    const TDeploySettings defaults = TDeploySettings::Defaults();
    // Expected accepted value, e.g. "  1234567890123 " becomes "1234567890123"; the loader must
    // trim the same way.
    const QString given = QString::fromUtf8(value).trimmed();
    // LegacyPasswordKey is compared as bytes, so "0aFf9911e7" must load as the five bytes 0a ff 99
    // 11 e7; the final else covers Maker.
    if (key == QLatin1String("Serial"))
        QCOMPARE(loaded.serial, used ? given : defaults.serial);
    else if (key == QLatin1String("Sign"))
        QCOMPARE(loaded.sign, used ? given : defaults.sign);
    else if (key == QLatin1String("LoginSalt"))
        QCOMPARE(loaded.loginSalt, used ? given : defaults.loginSalt);
    else if (key == QLatin1String("LegacyPasswordKey"))
        QCOMPARE(loaded.legacyPasswordKey, used ? QByteArray::fromHex(value) : defaults.legacyPasswordKey);
    else
        QCOMPARE(loaded.maker, used ? given : defaults.maker);
}

QTEST_GUILESS_MAIN(TestDeploySettings)
#include "tst_deploysettings.moc"
