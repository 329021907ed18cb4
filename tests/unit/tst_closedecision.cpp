#include "CloseDecision.h"

#include <QTest>

// The close button's result from the prompt and the settings, and what "to the tray" becomes
// on a desktop without a notification area.
class TestCloseDecision : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void action_data();
    void action();
    void toTray_data();
    void toTray();
};

void TestCloseDecision::action_data()
{
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("promptResult");
    QTest::addColumn<bool>("miniTray");
    QTest::addColumn<int>("expected");

    // Remembered: no prompt, the setting decides.
    QTest::newRow("remembered tray") << false << 0 << true << int(TCloseDecision::ToTray);
    QTest::newRow("remembered exit") << false << 0 << false << int(TCloseDecision::Exit);
    // Asked and confirmed: the (stored) choice.
    QTest::newRow("ok tray") << true << 1 << true << int(TCloseDecision::ToTray);
    QTest::newRow("ok exit") << true << 1 << false << int(TCloseDecision::Exit);
    // "取消", the close mark, a close by the desktop: nothing.
    QTest::newRow("cancel") << true << 2 << true << int(TCloseDecision::Nothing);
    QTest::newRow("cancel exit") << true << 2 << false << int(TCloseDecision::Nothing);
    QTest::newRow("closed") << true << 0 << false << int(TCloseDecision::Nothing);
}

void TestCloseDecision::action()
{
    QFETCH(bool, asked);
    QFETCH(int, promptResult);
    QFETCH(bool, miniTray);
    QFETCH(int, expected);
    QCOMPARE(int(TCloseDecision::Action(asked, promptResult, miniTray)), expected);
}

void TestCloseDecision::toTray_data()
{
    QTest::addColumn<bool>("trayHost");
    QTest::addColumn<bool>("hotKey");
    QTest::addColumn<int>("expected");
    QTest::newRow("tray") << true << false << int(TCloseDecision::HideToTray);
    QTest::newRow("tray and hotkey") << true << true << int(TCloseDecision::HideToTray);
    QTest::newRow("hotkey only") << false << true << int(TCloseDecision::HideToHotKey);
    QTest::newRow("neither") << false << false << int(TCloseDecision::ExitInstead);
}

void TestCloseDecision::toTray()
{
    QFETCH(bool, trayHost);
    QFETCH(bool, hotKey);
    QFETCH(int, expected);
    QCOMPARE(int(TCloseDecision::ToTrayOutcome(trayHost, hotKey)), expected);
}

QTEST_APPLESS_MAIN(TestCloseDecision)
#include "tst_closedecision.moc"
