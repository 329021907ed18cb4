// Only an archive signed with the deployment's key, for exactly the version announced, passes.
#include "UpdateSignature.h"
#include "UpdateVersionAnswer.h"

#include <QTest>

#include <sodium.h>

using R = TUpdateSignature::Result;

// Each construction makes a fresh random libsodium signing pair in buffers sized by
// TUpdateSignature's constants.
struct TKeyPair {
    QByteArray publicKey{TUpdateSignature::PublicKeySize, '\0'};
    QByteArray secretKey{TUpdateSignature::SecretKeySize, '\0'};
    TKeyPair()
    {
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey.data()));
    }
};

class TestUpdateSignature : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void verify_data();
    void verify();
    void answerTextIsWhatIsSigned();

private:
    TKeyPair FKeys;
    TKeyPair FOtherKeys;
};

void TestUpdateSignature::initTestCase()
{
    QVERIFY(sodium_init() >= 0);
    // The keys are made again here because the members were first built with the test object,
    // before sodium_init ran.
    FKeys = TKeyPair();
    FOtherKeys = TKeyPair();
}

void TestUpdateSignature::verify_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QByteArray>("versionText");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QByteArray>("publicKey");
    QTest::addColumn<R>("result");

    // The archive starts with the ZIP local header signature but is not a real archive; only its
    // bytes are signed. The trailing "tail" is what the truncated row cuts off.
    const QByteArray archive = QByteArray("PK\x03\x04", 4) + QByteArray(5000, 'x') + "tail";
    const QByteArray oldArchive = QByteArray("PK\x03\x04", 4) + QByteArray(4000, 'o');
    // The signature binds the archive bytes and the version text together; each row below changes
    // one of the inputs.
    const QString good = TUpdateSignature::Sign(archive, "1.14", FKeys.secretKey);
    const QString oldSigned = TUpdateSignature::Sign(oldArchive, "1.12", FKeys.secretKey);
    QByteArray flipped = archive;
    flipped[100] = char(flipped[100] ^ 0x01);
    // Flipping a bit in the decoded signature and re-encoding it keeps it well-formed base64 of
    // the right length. That row must therefore give Mismatch, not Malformed.
    QByteArray badSig = QByteArray::fromBase64(good.toLatin1());
    badSig[10] = char(badSig[10] ^ 0x80);

    QTest::newRow("good") << archive << QByteArray("1.14") << good << FKeys.publicKey << R::Ok;
    QTest::newRow("no key") << archive << QByteArray("1.14") << good << QByteArray() << R::NoKey;
    // One byte short of the key counts as no key rather than a mismatch.
    QTest::newRow("short key") << archive << QByteArray("1.14") << good << FKeys.publicKey.left(31) << R::NoKey;
    QTest::newRow("no signature") << archive << QByteArray("1.14") << QString() << FKeys.publicKey << R::NoSignature;
    QTest::newRow("not base64") << archive << QByteArray("1.14") << QStringLiteral("%%%%") << FKeys.publicKey
                                << R::Malformed;
    // 63 decoded bytes is one short of an Ed25519 signature, so the signature is Malformed.
    QTest::newRow("short signature") << archive << QByteArray("1.14")
                                     << QString::fromLatin1(QByteArray(63, 's').toBase64()) << FKeys.publicKey
                                     << R::Malformed;
    QTest::newRow("signature bit flipped")
        << archive << QByteArray("1.14") << QString::fromLatin1(badSig.toBase64()) << FKeys.publicKey << R::Mismatch;
    QTest::newRow("wrong key") << archive << QByteArray("1.14") << good << FOtherKeys.publicKey << R::Mismatch;
    QTest::newRow("one byte flipped") << flipped << QByteArray("1.14") << good << FKeys.publicKey << R::Mismatch;
    QTest::newRow("truncated download") << archive.left(archive.size() - 4) << QByteArray("1.14") << good
                                        << FKeys.publicKey << R::Mismatch;
    QTest::newRow("empty download") << QByteArray() << QByteArray("1.14") << good << FKeys.publicKey << R::Mismatch;
    QTest::newRow("old archive, higher version")
        << oldArchive << QByteArray("1.14") << oldSigned << FKeys.publicKey << R::Mismatch;
    // A correctly signed older archive passes when paired with its own version; the row above
    // fails only because the version differs.
    QTest::newRow("old archive, its own version")
        << oldArchive << QByteArray("1.12") << oldSigned << FKeys.publicKey << R::Ok;
    const QByteArray otherArchive = QByteArray("PK\x03\x04", 4) + QByteArray(5000, 'y') + "tail";
    QTest::newRow("signature of another archive")
        << archive << QByteArray("1.14") << TUpdateSignature::Sign(otherArchive, "1.14", FKeys.secretKey)
        << FKeys.publicKey << R::Mismatch;
    QTest::newRow("replayed under a newer version")
        << archive << QByteArray("1.15") << good << FKeys.publicKey << R::Mismatch;
    // "1.140" and "1.14" are equal as numbers but not as text, so the version is checked as text.
    QTest::newRow("same number, other text")
        << archive << QByteArray("1.140") << good << FKeys.publicKey << R::Mismatch;
}

void TestUpdateSignature::verify()
{
    QFETCH(QByteArray, archive);
    QFETCH(QByteArray, versionText);
    QFETCH(QString, signature);
    QFETCH(QByteArray, publicKey);
    QTEST(TUpdateSignature::Verify(archive, versionText, signature, publicKey), "result");
}

void TestUpdateSignature::answerTextIsWhatIsSigned()
{
    // The signing side writes the version as a JSON number or a string; the reader hands the
    // same text to the check.
    const QByteArray archive("zip bytes");
    for (const QByteArray& ver : {QByteArray("1.14"), QByteArray("\"1.14\"")}) {
        const QString sig = TUpdateSignature::Sign(archive, "1.14", FKeys.secretKey);
        // The version goes into the JSON body bare in one pass and quoted in the other.
        const QByteArray body = "{\"ver\":" + ver + ",\"sig\":\"" + sig.toLatin1() + "\"}";
        const TUpdateVersionAnswer answer = TUpdateVersionAnswer::Parse(body);
        QCOMPARE(answer.status, TUpdateVersionAnswer::Status::Ok);
        // Both forms must yield exactly "1.14" as versionText, so a quoted version must lose its
        // quotes for the signature to verify.
        QCOMPARE(TUpdateSignature::Verify(archive, answer.versionText, answer.signature, FKeys.publicKey), R::Ok);
    }
}

QTEST_GUILESS_MAIN(TestUpdateSignature)
#include "tst_updatesignature.moc"
