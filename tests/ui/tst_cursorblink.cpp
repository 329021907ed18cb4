// Text cursors stop blinking after a while without input and blink again at the next key or
// click; the toolkit's own blink period comes back unchanged.
#include "CursorBlinkLimit.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>

class TestCursorBlink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stopsAfterIdleAndBlinksAgainOnInput_data();
    void stopsAfterIdleAndBlinksAgainOnInput();
    void givesBackThePeriodWhenGone();
};

void TestCursorBlink::stopsAfterIdleAndBlinksAgainOnInput_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("key") << true;
    QTest::newRow("click") << false;
}

void TestCursorBlink::stopsAfterIdleAndBlinksAgainOnInput()
{
    QFETCH(bool, byKey);
    QStyleHints* hints = QGuiApplication::styleHints();
    const int period = hints->cursorFlashTime();
    QVERIFY(period > 0);
    // Not shown: the keys and clicks go to it directly, and no window takes the shared display's
    // focus from tests that type into theirs.
    QLineEdit edit;

    TCursorBlinkLimit limit(300);
    QVERIFY(limit.Blinking());
    QCOMPARE(hints->cursorFlashTime(), period);
    QTRY_VERIFY_WITH_TIMEOUT(!limit.Blinking(), 5000);
    QCOMPARE(hints->cursorFlashTime(), 0);

    if (byKey)
        QTest::keyClick(&edit, Qt::Key_A);
    else
        QTest::mouseClick(&edit, Qt::LeftButton);
    QVERIFY(limit.Blinking());
    QCOMPARE(hints->cursorFlashTime(), period);
    // Input keeps it blinking: the time counts again from the last key.
    QTest::qWait(200);
    QTest::keyClick(&edit, Qt::Key_B);
    QTest::qWait(200);
    QVERIFY(limit.Blinking());
    QTRY_VERIFY_WITH_TIMEOUT(!limit.Blinking(), 5000);
}

void TestCursorBlink::givesBackThePeriodWhenGone()
{
    QStyleHints* hints = QGuiApplication::styleHints();
    const int period = hints->cursorFlashTime();
    {
        TCursorBlinkLimit limit(50);
        QTRY_VERIFY_WITH_TIMEOUT(!limit.Blinking(), 5000);
        QCOMPARE(hints->cursorFlashTime(), 0);
    }
    QCOMPARE(hints->cursorFlashTime(), period);
}

QTEST_MAIN(TestCursorBlink)
#include "tst_cursorblink.moc"
