/*
 * Checks the three TAtomicFile writers against the same cases, wrapping each in a std::function so
 * one data table drives both tests. A write, including one that replaces a larger file, must leave
 * the new content whole, no temporary file beside it, and, for the private and cache writers, no
 * group or other read and write bits. A failing write must return false with a reason and leave
 * the folder as it was.
 */
#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using TWrite = std::function<bool(const QString&, const QByteArray&, QString*)>;
// Registered so std::function values can go in QTest data columns and come back through QFETCH.
Q_DECLARE_METATYPE(TWrite)

class TestAtomicFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writes_data();
    void writes();
    void failureKeepsTheOldFile_data();
    void failureKeepsTheOldFile();

private:
    static void addWriters();
};

// Shared by both data functions; ownerOnly marks the writers whose result must drop group and
// other read and write bits.
void TestAtomicFile::addWriters()
{
    QTest::addColumn<TWrite>("write");
    QTest::addColumn<bool>("ownerOnly");
    QTest::newRow("shared") << TWrite(&TAtomicFile::Write) << false;
    QTest::newRow("private") << TWrite(&TAtomicFile::WritePrivate) << true;
    QTest::newRow("cache") << TWrite(&TAtomicFile::WriteCache) << true;
}

void TestAtomicFile::writes_data()
{
    addWriters();
}

// A new file and a replaced one: whole, with the right permissions, and no temporary file left.
void TestAtomicFile::writes()
{
    QFETCH(TWrite, write);
    QFETCH(bool, ownerOnly);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("kept.json"));

    // The first write is 100000 bytes, so reading back exactly "{}" after the second shows the old
    // file was replaced rather than overwritten in place with a tail left over.
    QVERIFY(write(name, QByteArray(100000, 'a'), nullptr));
    QVERIFY(write(name, QByteArrayLiteral("{}"), nullptr));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArrayLiteral("{}"));
    if (ownerOnly)
        QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                       QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    // Hidden entries are listed too, so a leftover temporary file would be caught even if its name
    // starts with a dot.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.json")});
}

void TestAtomicFile::failureKeepsTheOldFile_data()
{
    addWriters();
}

// A folder that is not there, and a name taken by a folder: false, a reason, nothing else
// changed and nothing left behind.
void TestAtomicFile::failureKeepsTheOldFile()
{
    QFETCH(TWrite, write);
    QTemporaryDir dir;
    QString error;
    QVERIFY(!write(dir.filePath(QStringLiteral("missing/kept.json")), QByteArrayLiteral("x"), &error));
    QVERIFY(!error.isEmpty());

    const QString taken = dir.filePath(QStringLiteral("taken"));
    // The folder gets a child, so the isDir check below catches a writer that removed the target
    // before failing.
    QVERIFY(QDir().mkpath(taken + QStringLiteral("/inside")));
    error.clear();
    QVERIFY(!write(taken, QByteArrayLiteral("x"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(taken + QStringLiteral("/inside")).isDir());
    // Only "taken" may remain: the missing folder was not created and no temporary file was left
    // in the parent.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("taken")});
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
