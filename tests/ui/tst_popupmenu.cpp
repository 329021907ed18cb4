// The tray icon's popup menu: command ids, separators, the tray menu's order, where it pops up
// and how the chosen command reaches the owner.

#include "WindowsPopupMenu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The menu as "caption=id" entries, separators as "-".
QStringList entries(const TWindowsPopupMenu& menu)
{
    QStringList out;
    const QList<QAction*> actions = menu.Menu()->actions();
    for (const QAction* action : actions)
        out << (action->isSeparator()
                    ? QStringLiteral("-")
                    : action->text() + QLatin1Char('=') + QString::number(TWindowsPopupMenu::CommandId(action)));
    return out;
}

QAction* actionWithId(const TWindowsPopupMenu& menu, int id)
{
    const QList<QAction*> actions = menu.Menu()->actions();
    for (QAction* action : actions) {
        if (TWindowsPopupMenu::CommandId(action) == id)
            return action;
    }
    return nullptr;
}

} // namespace

class TstPopupMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A fresh menu's counter reads 20000 and each AddMenuItem takes the next value, a separator
    // included: 20001, 20002, 20003 here, while the separator itself shows no id in the entries.
    void separatorUsesUpAnId()
    {
        QWidget window;
        TWindowsPopupMenu menu(&window);
        QCOMPARE(menu.MenuId(), 20000);
        QCOMPARE(menu.Window(), &window);
        QCOMPARE(menu.AddMenuItem(QStringLiteral("设置")), 20001);
        QCOMPARE(menu.AddMenuItem(QStringLiteral("-")), 20002);
        QCOMPARE(menu.AddMenuItem(QStringLiteral("关于")), 20003);
        QCOMPARE(entries(menu),
                 (QStringList{QStringLiteral("设置=20001"), QStringLiteral("-"), QStringLiteral("关于=20003")}));
    }

    // Surrounding blanks, tab and newline included, still make a lone dash a separator; a second
    // dash, other text or an empty caption makes a normal item.
    void whatIsASeparator_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("separator");
        QTest::newRow("dash") << QStringLiteral("-") << true;
        QTest::newRow("dash with blanks") << QStringLiteral("  -  ") << true;
        QTest::newRow("dash with tab and newline") << QStringLiteral("\t-\n") << true;
        QTest::newRow("two dashes") << QStringLiteral("--") << false;
        QTest::newRow("text with a dash") << QStringLiteral("a-") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void whatIsASeparator()
    {
        QFETCH(QString, caption);
        QFETCH(bool, separator);
        // A menu without an owner window is allowed; these rows only inspect the single action
        // added.
        TWindowsPopupMenu menu(nullptr);
        QCOMPARE(menu.AddMenuItem(caption), 20001);
        QCOMPARE(menu.Menu()->actions().size(), 1);
        QCOMPARE(menu.Menu()->actions().first()->isSeparator(), separator);
        // The counter still advanced to 20001 for a separator, yet the separator action's
        // CommandId reads 0.
        QCOMPARE(TWindowsPopupMenu::CommandId(menu.Menu()->actions().first()), separator ? 0 : 20001);
    }

    // Built as the main window builds its tray menu.
    void trayMenu()
    {
        TWindowsPopupMenu menu(nullptr);
        menu.AddMenuItemWithId(QStringLiteral("注销"), 10005);
        menu.AddMenuItem(QStringLiteral("-"));
        menu.AddMenuItemWithId(QStringLiteral("设置"), 10001);
        menu.AddMenuItem(QStringLiteral("-"));
        menu.AddMenuItemWithId(QStringLiteral("更新"), 10002);
        menu.AddMenuItemWithId(QStringLiteral("关于"), 10003);
        menu.AddMenuItem(QStringLiteral("-"));
        menu.AddMenuItemWithId(QStringLiteral("退出"), 10004);
        QCOMPARE(entries(menu),
                 (QStringList{QStringLiteral("注销=10005"), QStringLiteral("-"), QStringLiteral("设置=10001"),
                              QStringLiteral("-"), QStringLiteral("更新=10002"), QStringLiteral("关于=10003"),
                              QStringLiteral("-"), QStringLiteral("退出=10004")}));
        // Only the separators took ids from the counter.
        QCOMPARE(menu.MenuId(), 20003);
        // The three separators took 20001 to 20003 and the fixed ids left the counter alone, so
        // the next counter item gets 20004.
        QCOMPARE(menu.AddMenuItem(QStringLiteral("x")), 20004);
    }

    void popupPlace_data()
    {
        QTest::addColumn<QPoint>("requested");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("screen point") << QPoint(50, 60) << QPoint(50, 60);
        // A requested point of (-1, -1) means "at the cursor", which popupPlace moves to (300,
        // 200) before showing the menu.
        QTest::newRow("at the cursor") << QPoint(-1, -1) << QPoint(300, 200);
    }

    void popupPlace()
    {
        QFETCH(QPoint, requested);
        QFETCH(QPoint, expected);
        QCursor::setPos(300, 200);
        // The window system can apply a cursor move later, so the position is read back before the
        // menu depends on it.
        QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), QPoint(300, 200), 20000);
        TWindowsPopupMenu menu(nullptr);
        menu.AddMenuItemWithId(QStringLiteral("退出"), 10004);
        menu.Popup(requested.x(), requested.y());
        // Showing the menu may finish only after events are processed, so visibility is polled
        // before its position is compared.
        QTRY_VERIFY_WITH_TIMEOUT(menu.Menu()->isVisible(), 20000);
        QCOMPARE(menu.Menu()->pos(), expected);
        // Hiding it leaves no open menu for the next data row.
        menu.Menu()->hide();
    }

    // The user clicks an entry: the owner gets its id once, and the menu closes.
    void chosenCommandReachesTheOwner()
    {
        TWindowsPopupMenu menu(nullptr);
        menu.AddMenuItemWithId(QStringLiteral("设置"), 10001);
        menu.AddMenuItem(QStringLiteral("-"));
        menu.AddMenuItemWithId(QStringLiteral("退出"), 10004);
        QSignalSpy commands(&menu, &TWindowsPopupMenu::command);
        menu.Popup(100, 100);
        // The click is sent only once the menu is on screen, so it reaches a mapped window.
        QVERIFY(QTest::qWaitForWindowExposed(menu.Menu()));
        QAction* quit = actionWithId(menu, 10004);
        QVERIFY(quit);
        // Clicking the centre of the quit action's own geometry picks that entry, not the
        // separator or "设置" above it.
        QTest::mouseClick(menu.Menu(), Qt::LeftButton, Qt::NoModifier, menu.Menu()->actionGeometry(quit).center());
        QTRY_COMPARE_WITH_TIMEOUT(commands.size(), 1, 20000);
        // The id arrives as the signal's first argument of its first emission.
        QCOMPARE(commands.first().first().toInt(), 10004);
        QTRY_VERIFY_WITH_TIMEOUT(!menu.Menu()->isVisible(), 20000);
    }

    void destroyedWithItsOwner()
    {
        // The wrapper is created on the heap so that deleting it can be watched.
        auto* menu = new TWindowsPopupMenu(nullptr);
        QPointer<QMenu> native = menu->Menu();
        delete menu;
        // QPointer turns null once the QMenu is destroyed, so this proves the wrapper's deletion
        // took its menu with it.
        QVERIFY(native.isNull());
    }
};

QTEST_MAIN(TstPopupMenu)
#include "tst_popupmenu.moc"
