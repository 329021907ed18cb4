// The remembered password: sealed with a key from the session's real keyring, the legacy
// scrambled form, damaged values, and a run without any reachable keyring (child process).

#include "DeploySettings.h"
#include "ExpectNothing.h"
#include "HsUserConfig.h"
#include "PasswordProtection.h"
#include "SecretKeyStore.h"

#include <qt6keychain/keychain.h>
#include <sodium.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <thread>

namespace {

const char* ChildVariable = "MIRVAHS_PASSWORD_CHILD";
const char* ServiceVariable = "MIRVAHS_PASSWORD_SERVICE";
const char* SealedVariable = "MIRVAHS_PASSWORD_SEALED";

// The key store of this run (an entry of its own in the session's keyring).
TSecretKeyStore* store = nullptr;

// Asks the keyring (making the key when missing) and waits for the answer: whether a key is held.
bool fetchKey(bool create)
{
    QSignalSpy answered(store, &TSecretKeyStore::answered);
    store->Fetch(create);
    return answered.wait(TSecretKeyStore::TimeoutMs + 5000) && answered.first().first().toBool();
}

// The protection the program uses: its key in the session's keyring, fetched first.
TPasswordProtection keyring()
{
    if (store->Key().isEmpty())
        fetchKey(true);
    return store->PasswordProtection();
}

// A sealed value for the given password under a key of the test's own making.
QString sealWithKey(const QByteArray& password, const QByteArray& key)
{
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + password.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(password.constData()),
                          static_cast<unsigned long long>(password.size()), nonce,
                          reinterpret_cast<const unsigned char*>(key.constData()));
    return QStringLiteral("sbx1:") + QString::fromLatin1(sealed.toBase64());
}

// The same UTF-16 text with one character replaced.
QString replacedAt(const QString& text, qsizetype index)
{
    QString out = text;
    out[index] = out.at(index) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    return out;
}

bool deleteEntry(const QString& service, const QString& name)
{
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setKey(name);
    QSignalSpy done(job, &QKeychain::Job::finished);
    job->start();
    if (!done.wait(10000))
        return false;
    return job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
}

// The child: one process start of the program, against whatever keyring its environment gives.
// Every answer is written as name=base64(UTF-8 text).
int runChild()
{
    store = new TSecretKeyStore(qEnvironmentVariable(ServiceVariable), QStringLiteral("password-key"));
    QTextStream out(stdout);
    auto put = [&out](const char* name, const QString& value) {
        out << name << '=' << value.toUtf8().toBase64() << '\n';
    };
    bool ok = false;
    const QString opened = keyring().Unprotect(qEnvironmentVariable(SealedVariable), &ok);
    put("unprotect-ok", ok ? QStringLiteral("1") : QStringLiteral("0"));
    put("unprotect", opened);
    bool legacyOk = false;
    const QString legacy = keyring().Unprotect(QStringLiteral("]\u00f4r\u00d6h"), &legacyOk);
    put("legacy-ok", legacyOk ? QStringLiteral("1") : QStringLiteral("0"));
    put("legacy", legacy);
    put("protect", keyring().Protect(QStringLiteral("secret")));
    return 0;
}

} // namespace

class TstPassword : public QObject
{
    Q_OBJECT

private:
    QString FService;

    // Runs this program again as a child with the extra environment; its key=value lines.
    QHash<QString, QString> child(const QString& sealed, const QHash<QString, QString>& extra)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildVariable), QStringLiteral("1"));
        env.insert(QString::fromLatin1(ServiceVariable), FService);
        env.insert(QString::fromLatin1(SealedVariable), sealed);
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            env.insert(it.key(), it.value());
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(), QStringList());
        QHash<QString, QString> result;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
        for (const QByteArray& line : lines) {
            const qsizetype eq = line.indexOf('=');
            if (eq > 0)
                result.insert(QString::fromLatin1(line.left(eq)),
                              QString::fromUtf8(QByteArray::fromBase64(line.mid(eq + 1))));
        }
        result.insert(QStringLiteral("exit"), QString::number(process.exitCode()));
        return result;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(sodium_init() >= 0);
        // An entry of this process alone, so that tests running side by side never share a key.
        FService = QStringLiteral("mirvahs-test-%1").arg(QCoreApplication::applicationPid());
        store = new TSecretKeyStore(FService, QStringLiteral("password-key"), this);
        QVERIFY2(!keyring().Protect(QStringLiteral("probe")).isEmpty(), "the test session's keyring is not reachable");
    }

    void cleanupTestCase() { deleteEntry(FService, QStringLiteral("password-key")); }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("ascii") << QStringLiteral("hunter2");
        QTest::newRow("chinese") << QStringLiteral("法师密码123");
        QTest::newRow("outside the BMP") << QStringLiteral("\U0001F0A1卡");
        QTest::newRow("blanks and quotes") << QStringLiteral(" a \"b\" 'c' ;=[x] ");
        QTest::newRow("long") << QString(1000, QLatin1Char('z'));
        QTest::newRow("looks sealed") << QStringLiteral("sbx1:AAAA");
    }

    void roundTrip()
    {
        QFETCH(QString, password);
        const QString stored = keyring().Protect(password);
        QVERIFY(TPasswordProtection::IsProtected(stored));
        QVERIFY(!stored.contains(password));
        // Nothing of the password's bytes in the decoded value either.
        const QByteArray decoded = QByteArray::fromBase64(stored.mid(5).toLatin1());
        QVERIFY(!decoded.contains(password.toUtf8()));

        bool ok = false;
        QCOMPARE(keyring().Unprotect(stored, &ok), password);
        QVERIFY(ok);
        // A fresh nonce each time: the same password never gives the same text.
        QVERIFY(keyring().Protect(password) != stored);
    }

    void emptyPassword()
    {
        QCOMPARE(keyring().Protect(QString()), QString());
        bool ok = false;
        QCOMPARE(keyring().Unprotect(QString(), &ok), QString());
        QVERIFY(ok);
        QVERIFY(!TPasswordProtection::IsProtected(QString()));
    }

    void keyLivesInTheKeyring()
    {
        QVERIFY(fetchKey(false));
        const QByteArray key = store->Key();
        QCOMPARE(key.size(), TSecretKeyStore::KeySize);
        auto* job = new QKeychain::ReadPasswordJob(FService);
        job->setKey(QStringLiteral("password-key"));
        job->setAutoDelete(false);
        QSignalSpy done(job, &QKeychain::Job::finished);
        job->start();
        QVERIFY(done.wait(10000));
        QCOMPARE(job->error(), QKeychain::NoError);
        QCOMPARE(job->binaryData(), key);
        delete job;

        // A later start of the program (a new process, nothing in memory) reads what this one sealed.
        const QString stored = keyring().Protect(QStringLiteral("下次还能登录"));
        const auto answer = child(stored, {});
        QCOMPARE(answer.value(QStringLiteral("unprotect-ok")), QStringLiteral("1"));
        QCOMPARE(answer.value(QStringLiteral("unprotect")), QStringLiteral("下次还能登录"));
    }

    void legacy_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("password");
        const QByteArray defaults = TDeploySettings::Defaults().legacyPasswordKey;
        QTest::newRow("empty") << defaults << QString() << QString();
        // Position 1 takes key byte 1, position 5 key byte 0, position 6 key byte 1 again.
        QTest::newRow("abc12") << defaults << QStringLiteral("]\u00f4r\u00d6h") << QStringLiteral("abc12");
        QTest::newRow("abc123 wraps") << defaults << QStringLiteral("]\u00f4r\u00d6h\u000f")
                                      << QStringLiteral("abc123");
        // Only the low byte of a UTF-16 code unit changes.
        QTest::newRow("chinese") << defaults << QStringLiteral("\u6ce9\u5e9e") << QStringLiteral("法师");
        QTest::newRow("key from the deployment")
            << QByteArray::fromHex("0102030405") << QStringLiteral("CBED@C") << QStringLiteral("AAAAAA");
    }

    void legacy()
    {
        QFETCH(QByteArray, key);
        QFETCH(QString, stored);
        QFETCH(QString, password);
        TPasswordProtection protection = keyring();
        protection.SetLegacyKey(key);
        bool ok = false;
        const QString result = protection.Unprotect(stored, &ok);
        QVERIFY(ok);
        QCOMPARE(result, password);
        QVERIFY(!TPasswordProtection::IsProtected(stored));
    }

    // What a caller does with an account file of an earlier installation: read the scrambled
    // value, and store the password again in the protected form.
    void legacyFileIsWrittenBackProtected()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString accountDir = dir.path() + QLatin1Char('/');
        {
            THsUserConfig config(accountDir);
            QVERIFY(config.WriteString(QStringLiteral("PassWord"), QStringLiteral("]\u00f4r\u00d6h")));
        }
        {
            THsUserConfig config(accountDir);
            const QString stored = config.ReadString(QStringLiteral("PassWord"), QString());
            bool ok = false;
            const QString password = keyring().Unprotect(stored, &ok);
            QVERIFY(ok);
            QCOMPARE(password, QStringLiteral("abc12"));
            QVERIFY(!TPasswordProtection::IsProtected(stored));
            QVERIFY(config.WriteString(QStringLiteral("PassWord"), keyring().Protect(password)));
        }
        QFile file(accountDir + QStringLiteral("Config.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(!text.contains(QStringLiteral("abc12")));
        QVERIFY(!text.contains(QStringLiteral("]\u00f4r\u00d6h")));
        THsUserConfig config(accountDir);
        const QString stored = config.ReadString(QStringLiteral("PassWord"), QString());
        QVERIFY(TPasswordProtection::IsProtected(stored));
        bool ok = false;
        QCOMPARE(keyring().Unprotect(stored, &ok), QStringLiteral("abc12"));
        QVERIFY(ok);
    }

    void damaged_data()
    {
        QTest::addColumn<QString>("stored");
        const QString sealed = keyring().Protect(QStringLiteral("secret"));
        QVERIFY(sealed.size() == 5 + 64);
        // Base64 characters 0-31 carry the nonce, 32-53 the tag, 54-63 the ciphertext.
        QTest::newRow("nonce changed") << replacedAt(sealed, 5 + 10);
        QTest::newRow("tag changed") << replacedAt(sealed, 5 + 40);
        QTest::newRow("ciphertext changed") << replacedAt(sealed, 5 + 56);
        QTest::newRow("cut short") << sealed.left(5 + 40);
        QTest::newRow("one byte short") << sealed.left(5 + 60);
        QTest::newRow("prefix only") << QStringLiteral("sbx1:");
        QTest::newRow("not base64") << sealed.left(20) + QLatin1Char('*') + sealed.mid(21);
        QTest::newRow("wide character") << sealed.left(20) + QStringLiteral("法") + sealed.mid(21);
        QTest::newRow("appended") << sealed + QStringLiteral("QUJD");
        QTest::newRow("sealed with another key")
            << sealWithKey("secret", QByteArray(crypto_secretbox_KEYBYTES, '\x07'));
    }

    void damaged()
    {
        QFETCH(QString, stored);
        QVERIFY(TPasswordProtection::IsProtected(stored));
        bool ok = true;
        QCOMPARE(keyring().Unprotect(stored, &ok), QString());
        QVERIFY(!ok);
    }

    // Worker threads read the key held, without asking the keyring or waiting.
    void fromWorkerThreads()
    {
        const QString stored = keyring().Protect(QStringLiteral("线程"));
        std::atomic<int> right{0};
        QList<QThread*> threads;
        for (int i = 0; i < 4; ++i) {
            threads.append(QThread::create([&]() {
                bool ok = false;
                if (keyring().Unprotect(stored, &ok) == QStringLiteral("线程") && ok)
                    ++right;
            }));
            threads.last()->start();
        }
        for (QThread* thread : threads) {
            thread->wait();
            delete thread;
        }
        QCOMPARE(right.load(), 4);

        // Without the key held a worker gets no password at once; it never waits for one.
        store->ForgetKey();
        const TPasswordProtection protection = store->PasswordProtection();
        bool ok = true;
        QString result = QStringLiteral("unset");
        std::thread worker([&]() { result = protection.Unprotect(stored, &ok); });
        worker.join();
        QVERIFY(!ok);
        QCOMPARE(result, QString());
    }

    // Asked several times while the keyring answers (a click, a queued handler, the key's own
    // preparation): one request, one answer, the key held for everyone.
    void askedOnceWhileAnswering()
    {
        const QString stored = keyring().Protect(QStringLiteral("排队"));
        store->ForgetKey();
        QSignalSpy answered(store, &TSecretKeyStore::answered);
        store->Fetch(false);
        QVERIFY(store->IsFetching());
        QMetaObject::invokeMethod(
            this, [] { store->Fetch(false); }, Qt::QueuedConnection);
        bool ready = false;
        store->PasswordProtection().Prepare(false, this, [&ready] { ready = true; });
        QVERIFY(!ready);
        QTRY_VERIFY_WITH_TIMEOUT(ready, 20000);
        QVERIFY(ExpectStill([&answered] { return answered.size() == 1; }, 100));
        QVERIFY(answered.first().first().toBool());
        bool ok = false;
        QCOMPARE(store->PasswordProtection().Unprotect(stored, &ok), QStringLiteral("排队"));
        QVERIFY(ok);

        // With the key held, a preparation asks nothing and still answers from the event loop.
        ready = false;
        store->PasswordProtection().Prepare(true, this, [&ready] { ready = true; });
        QVERIFY(!ready);
        QVERIFY(!store->IsFetching());
        QTRY_VERIFY_WITH_TIMEOUT(ready, 20000);
        QCOMPARE(answered.size(), 1);
    }

    // The user's keyring lost the key (reset, other machine): what was sealed with it can no
    // longer be read, and the next password is sealed with a new key.
    void keyLost()
    {
        const QString stored = keyring().Protect(QStringLiteral("gone"));
        QVERIFY(deleteEntry(FService, QStringLiteral("password-key")));
        store->ForgetKey();
        QVERIFY(!fetchKey(false));
        bool ok = true;
        QCOMPARE(keyring().Unprotect(stored, &ok), QString());
        QVERIFY(!ok);
        QVERIFY(fetchKey(true));
        const QString fresh = keyring().Protect(QStringLiteral("new"));
        QVERIFY(TPasswordProtection::IsProtected(fresh));
        QCOMPARE(keyring().Unprotect(fresh, &ok), QStringLiteral("new"));
        QVERIFY(ok);
        QCOMPARE(keyring().Unprotect(stored, &ok), QString());
        QVERIFY(!ok);
    }

    // No Secret Service at all: nothing is remembered, a sealed value does not open, the legacy
    // form still reads.
    void noKeyring()
    {
        const QString stored = keyring().Protect(QStringLiteral("secret"));
        const auto answer = child(stored, {{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                                            QStringLiteral("unix:path=/nonexistent/mirvahs-test-bus")}});
        QCOMPARE(answer.value(QStringLiteral("exit")), QStringLiteral("0"));
        QCOMPARE(answer.value(QStringLiteral("protect"), QStringLiteral("missing")), QString());
        QCOMPARE(answer.value(QStringLiteral("unprotect-ok")), QStringLiteral("0"));
        QCOMPARE(answer.value(QStringLiteral("unprotect"), QStringLiteral("missing")), QString());
        QCOMPARE(answer.value(QStringLiteral("legacy-ok")), QStringLiteral("1"));
        QCOMPARE(answer.value(QStringLiteral("legacy")), QStringLiteral("abc12"));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(ChildVariable))
        return runChild();
    TstPassword test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_password.moc"
