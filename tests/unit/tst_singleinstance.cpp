/*
 * Checks TSingleInstance::Acquire across processes: the test binary starts itself again with
 * --hold NAME, the child acquires the name, prints held or refused on one line and sleeps until
 * killed, and the parent reads that line. FName gets a fresh UUID per test object, so separate
 * runs never share a name. Each test kills and waits for its children before returning, so no
 * holder outlives the test that started it.
 */
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <QUuid>

#include <csignal>
#include <cstdio>
#include <thread>

// Run as "--hold NAME": take the name, say so, and keep it until killed.
static int holdMain(const QString& name)
{
    // startHolder reads this single line. stdout to a pipe is fully buffered, so without the flush
    // the parent's waitForReadyRead would time out and report no answer.
    std::printf("%s\n", TSingleInstance::Acquire(name) ? "held" : "refused");
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

class TestSingleInstance : public QObject
{
    Q_OBJECT

    QString FName = QStringLiteral("MirvaHsTest_%1").arg(QUuid::createUuid().toString(QUuid::Id128));

    // Starts a holder child and returns its first output line, trimmed. It returns "no answer" if
    // the child fails to start or prints nothing within five seconds. The caller still has to kill
    // and wait for p.
    QString startHolder(QProcess& p)
    {
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), FName});
        if (!p.waitForStarted(5000) || !p.waitForReadyRead(5000))
            return QStringLiteral("no answer");
        return QString::fromLatin1(p.readLine()).trimmed();
    }

private Q_SLOTS:
    void secondProcessIsRefused()
    {
        QProcess first;
        QCOMPARE(startHolder(first), QStringLiteral("held"));
        QProcess second;
        QCOMPARE(startHolder(second), QStringLiteral("refused"));
        // While the first child holds the name, this process is refused as well, not only the
        // second child.
        QVERIFY(!TSingleInstance::Acquire(FName));
        second.kill();
        second.waitForFinished();
        first.kill();
        first.waitForFinished();
    }

    void lockOfAKilledProcessDoesNotBlock()
    {
        QProcess first;
        QCOMPARE(startHolder(first), QStringLiteral("held"));
        ::kill(pid_t(first.processId()), SIGKILL);
        // SIGKILL lets the child release nothing itself, so the next start shows that the lock
        // goes away with the dead process.
        first.waitForFinished();
        QProcess next;
        QCOMPARE(startHolder(next), QStringLiteral("held"));
        next.kill();
        next.waitForFinished();
    }

    void namesAreIndependent()
    {
        const QString other = FName + QStringLiteral("_update");
        QVERIFY(TSingleInstance::Acquire(other));
        QVERIFY(TSingleInstance::Acquire(other)); // holding it already
        QProcess p;
        // The child asks for FName, not other, so this process holding other must not block it.
        QCOMPARE(startHolder(p), QStringLiteral("held"));
        p.kill();
        p.waitForFinished();
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // This dispatch runs before QTest, so a holder child never runs the test slots. Any other
    // argument count runs the tests.
    if (argc == 3 && QByteArray(argv[1]) == "--hold")
        return holdMain(QString::fromLocal8Bit(argv[2]));
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_singleinstance.moc"
