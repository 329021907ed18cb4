// The tray icon on a StatusNotifier desktop: a real watcher (status-notifier-watcher) and a real
// host (gtk-sni-tray-standalone, a bar at the top-left of the test display) on the test
// session's bus. The program's icon is registered and drawn, a left click shows the main panel,
// and the menu the host reads over com.canonical.dbusmenu carries the five commands.

#include "DesktopIntegration.h"
#include "MainPanelTestEnv.h"
#include "MainPanelTestSite.h"
#include "MirvahsApp.h"
#include "SystemTrayIconBackend.h"
#include "TrayIcons.h"
#include "WindowsPopupMenu.h"
#include "XDoTool.h"
#include "uAbout.h"
#include "uMain.h"
#include "uSetting.h"
#include "uStart.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <set>

namespace {

// The watcher's bus name is also passed as the interface name when RegisteredStatusNotifierItems
// is read in iconRegisteredAndDrawn, so the two must stay the same string.
const QString WatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString WatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString ItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString MenuInterface = QStringLiteral("com.canonical.dbusmenu");
// Passed to the host as its --size. Half of it aims the real click at the middle of the bar's
// first icon square: bar origin plus (12, 12).
constexpr int BarSize = 24;

// A call answered while the event loop runs: the item lives in this process, on a connection of
// its own, and answers only from the event loop.
QDBusMessage Call(const QDBusMessage& call)
{
    // The bus gives up after 10 s, before the 15 s outer wait, so a dead peer normally comes back
    // as an error reply. If the outer wait does run out, an empty QDBusMessage is returned, whose
    // type is not ReplyMessage, and callers read that as failure.
    QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call, 10000);
    QDBusPendingCallWatcher watcher(pending);
    if (!QTest::qWaitFor([&watcher] { return watcher.isFinished(); }, 15000))
        return QDBusMessage();
    return pending.reply();
}

// Reads one property through org.freedesktop.DBus.Properties.Get. On an error or an empty reply it
// logs and returns an invalid QVariant, which converts to an empty string or list, so the polling
// loops that call it simply try again.
QVariant Property(const QString& service, const QString& path, const QString& interface, const QString& name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << interface << name;
    const QDBusMessage reply = Call(get);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qDebug() << "property" << service << path << name << reply.errorMessage();
        return {};
    }
    // Get answers with a single variant argument, which arrives wrapped as a QDBusVariant and is
    // unwrapped here. Callers then cast the result, for example to QDBusObjectPath for Menu.
    return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
}

// One flattened dbusmenu node: separator is set when its "type" property is "separator", and such
// a node has no label to compare.
struct TMenuEntry {
    int id = 0;
    QString label;
    bool separator = false;
};

// One (ia{sv}av) node of a dbusmenu layout and its children, in order.
void ReadLayout(const QDBusArgument& node, QList<TMenuEntry>& entries)
{
    // Depth-first and pre-order: each node is appended before its children and siblings keep their
    // order, so the root is always the first entry. The children array is av, and each variant
    // holds a nested structure that is read recursively as a QDBusArgument.
    int id = 0;
    QVariantMap properties;
    node.beginStructure();
    node >> id >> properties;
    entries.append({id, properties.value(QStringLiteral("label")).toString(),
                    properties.value(QStringLiteral("type")).toString() == QStringLiteral("separator")});
    node.beginArray();
    while (!node.atEnd()) {
        QDBusVariant child;
        node >> child;
        ReadLayout(qvariant_cast<QDBusArgument>(child.variant()), entries);
    }
    node.endArray();
    node.endStructure();
}

} // namespace

// The slots run in declaration order. iconRegisteredAndDrawn fills FItemService, FItemPath and
// FBar, which the later slots use; those slots check that FItemService is not empty so they fail
// cleanly when it was never set.
class TestSniTray : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void iconRegisteredAndDrawn();
    void leftClickShowsPanel();
    void menuCommands();
    void cleanupTestCase();

private:
    // Returns false when the program is not on PATH or does not start within 10 s. initTestCase
    // turns that into a skip.
    bool StartHelper(QProcess& process, const QString& program, const QStringList& arguments);
    QDBusMessage CallItem(const QString& method, const QVariantList& arguments);
    QDBusMessage CallMenu(const QString& method, const QVariantList& arguments);
    bool HostBar();

    TMainPanelTestEnv FEnv;
    TMainPanelTestSite FSite;
    QProcess FWatcher;
    QProcess FHost;
    // Created in initTestCase and reset first in cleanupTestCase, before the helper processes are
    // stopped.
    std::unique_ptr<TMirvahsApp> FApp;
    // Split from the watcher's listing in iconRegisteredAndDrawn; both stay empty until then.
    QString FItemService;
    QString FItemPath;
    // Screen geometry of the host's window after HostBar moves it, used both for screen grabs and
    // for the real click.
    QRect FBar;
};

bool TestSniTray::StartHelper(QProcess& process, const QString& program, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return false;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The helpers' stdout is thrown away, while their stderr is forwarded to the test log.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(path, arguments);
    return process.waitForStarted(10000);
}

void TestSniTray::initTestCase()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("no session bus");
    if (!StartHelper(FWatcher, QStringLiteral("status-notifier-watcher"), {}))
        QSKIP("status-notifier-watcher is not installed");
    // Order matters: the host starts only once the watcher owns its name, and the program starts
    // only once a host is registered (251). So by the time ShowTrayIcon runs, both are on the bus.
    QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(WatcherService), 20000);
    if (!StartHelper(FHost, QStringLiteral("gtk-sni-tray-standalone"),
                     {QStringLiteral("--top"), QStringLiteral("--beginning"), QStringLiteral("--size"),
                      QString::number(BarSize), QStringLiteral("--no-strut")}))
        QSKIP("gtk-sni-tray-standalone is not installed");
    QTRY_VERIFY_WITH_TIMEOUT(TSystemTrayIconBackend::StatusNotifierHostRegistered(), 20000);

    QVERIFY(FEnv.Setup());
    QVERIFY(FSite.Start(FEnv.AppDir()));
    FApp = std::make_unique<TMirvahsApp>(FSite.Paths(), FSite.Deploy());
    FApp->Start();
    QTRY_VERIFY_WITH_TIMEOUT(FApp->StartWindow()->isVisible(), 20000);
    FApp->Desktop()->ShowTrayIcon();
    QVERIFY(FApp->Desktop()->TrayIcon()->Visible());
}

void TestSniTray::cleanupTestCase()
{
    // Host first, then watcher. Each gets 5 s after terminate, then kill and another 5 s wait.
    FApp.reset();
    for (QProcess* helper : {&FHost, &FWatcher}) {
        if (helper->state() == QProcess::NotRunning)
            continue;
        helper->terminate();
        if (!helper->waitForFinished(5000))
            helper->kill();
        helper->waitForFinished(5000);
    }
}

QDBusMessage TestSniTray::CallItem(const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(FItemService, FItemPath, ItemInterface, method);
    call.setArguments(arguments);
    return Call(call);
}

QDBusMessage TestSniTray::CallMenu(const QString& method, const QVariantList& arguments)
{
    // The menu path is read again from the item's Menu property on every call, so each menu call
    // takes two round trips.
    const QString menuPath =
        qvariant_cast<QDBusObjectPath>(Property(FItemService, FItemPath, ItemInterface, QStringLiteral("Menu"))).path();
    QDBusMessage call = QDBusMessage::createMethodCall(FItemService, menuPath, MenuInterface, method);
    call.setArguments(arguments);
    return Call(call);
}

void TestSniTray::iconRegisteredAndDrawn()
{
    // The watcher lists the item as "<service>[/<path>]".
    QStringList items;
    // The assignment inside the condition keeps the last list read, so the count check that
    // follows sees the non-empty result.
    QTRY_VERIFY_WITH_TIMEOUT(
        !(items = Property(WatcherService, WatcherPath, WatcherService, QStringLiteral("RegisteredStatusNotifierItems"))
                      .toStringList())
             .isEmpty(),
        20000);
    QCOMPARE(items.size(), 1);
    const QString item = items.constFirst();
    // Split at the first slash: ":1.42/StatusNotifierItem" gives service ":1.42" and path
    // "/StatusNotifierItem". With no slash, the path defaults to "/StatusNotifierItem".
    const qsizetype slash = item.indexOf(QLatin1Char('/'));
    FItemService = slash < 0 ? item : item.left(slash);
    FItemPath = slash < 0 ? QStringLiteral("/StatusNotifierItem") : item.mid(slash);
    QCOMPARE(Property(FItemService, FItemPath, ItemInterface, QStringLiteral("Status")).toString(),
             QStringLiteral("Active"));
    const QString menuPath =
        qvariant_cast<QDBusObjectPath>(Property(FItemService, FItemPath, ItemInterface, QStringLiteral("Menu"))).path();
    // "/NO_DBUSMENU" means the item offers no menu; an empty path means the property read failed.
    QVERIFY2(menuPath != QStringLiteral("/NO_DBUSMENU") && !menuPath.isEmpty(), qPrintable(menuPath));

    // The host draws it: its bar holds the icon's colours, not only its background.
    QVERIFY(HostBar());
    QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    // Counts distinct pixel values in the grabbed bar. A plain background yields few, so more than
    // 20 means the icon's pixels are on screen; the count is retried for up to 20 s.
    auto colours = [this, screen] {
        const QImage bar = screen->grabWindow(0, FBar.x(), FBar.y(), FBar.width(), FBar.height()).toImage();
        std::set<QRgb> seen;
        for (int y = 0; y < bar.height(); ++y)
            for (int x = 0; x < bar.width(); ++x)
                seen.insert(bar.pixel(x, y));
        return seen.size();
    };
    QTRY_VERIFY_WITH_TIMEOUT(colours() > 20, 20000);
    const QString dir = qEnvironmentVariable("MIRVAHS_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        screen->grabWindow(0, FBar.x(), FBar.y(), FBar.width(), FBar.height())
            .save(dir + QStringLiteral("/sni-bar.png"));
}

bool TestSniTray::HostBar()
{
    // The host's window as the window manager placed it.
    const QString window = TXDoTool::Run({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                          QStringLiteral("--classname"), QStringLiteral("gtk-sni-tray-standalone")})
                               .section(QLatin1Char('\n'), -1);
    if (window.isEmpty())
        return false;
    // Left of the start window, clear of the XEmbed tray in the bottom-left corner.
    TXDoTool::Run({QStringLiteral("windowmove"), window, QStringLiteral("0"), QStringLiteral("300")});
    TXDoTool::Run({QStringLiteral("windowraise"), window});
    // Gives the window manager time to apply the move and raise before the geometry is read.
    QTest::qWait(500);
    QHash<QString, int> values;
    const QStringList lines = TXDoTool::Run({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window})
                                  .split(QLatin1Char('\n'));
    // Each "KEY=value" line becomes an entry, for example "WIDTH=24" gives 24. A missing key reads
    // as 0, which leaves FBar invalid and makes HostBar return false.
    for (const QString& line : lines)
        values.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1).toInt());
    FBar = QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
    return FBar.isValid();
}

void TestSniTray::leftClickShowsPanel()
{
    QVERIFY(!FItemService.isEmpty());
    Tfrm_HsMain* main = FApp->MainPanel();
    // Hidden first, and the hiding confirmed, so that the panel becoming visible afterwards can
    // only come from the click.
    main->hide();
    QTRY_VERIFY(!main->isVisible());
    // A real click on the icon in the host's bar: the host calls Activate.
    QVERIFY(FBar.isValid());
    TXDoTool::Run({QStringLiteral("mousemove"), QString::number(FBar.x() + BarSize / 2),
                   QString::number(FBar.y() + BarSize / 2), QStringLiteral("click"), QStringLiteral("1")});
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), 20000);

    // The same through the item's own method, as every host calls it.
    main->hide();
    QTRY_VERIFY(!main->isVisible());
    // Activate takes x and y; 0, 0 is sent. The reply type is checked so that an error message
    // appears in the failure output.
    const QDBusMessage reply = CallItem(QStringLiteral("Activate"), {0, 0});
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), 20000);
}

void TestSniTray::menuCommands()
{
    QVERIFY(!FItemService.isEmpty());
    // GetLayout(parent 0, depth -1 for every level, no property names for all properties). The
    // reply is (revision, layout), hence two arguments with the layout at index 1.
    const QDBusMessage layout = CallMenu(QStringLiteral("GetLayout"), {0, -1, QStringList()});
    QVERIFY2(layout.type() == QDBusMessage::ReplyMessage && layout.arguments().size() == 2,
             qPrintable(layout.errorMessage()));
    QList<TMenuEntry> entries;
    ReadLayout(qvariant_cast<QDBusArgument>(layout.arguments().at(1)), entries);
    // ReadLayout always puts the root first.
    entries.removeFirst(); // the root
    QStringList labels;
    QHash<QString, int> ids;
    // Separators become "-" in the label list and get no id. If two entries shared a label, the
    // later id would win.
    for (const TMenuEntry& entry : std::as_const(entries)) {
        labels.append(entry.separator ? QStringLiteral("-") : entry.label);
        if (!entry.separator)
            ids.insert(entry.label, entry.id);
    }
    QCOMPARE(labels, (QStringList{QStringLiteral("注销"), QStringLiteral("-"), QStringLiteral("设置"),
                                  QStringLiteral("对战记录"), QStringLiteral("-"), QStringLiteral("更新"),
                                  QStringLiteral("关于"), QStringLiteral("-"), QStringLiteral("退出")}));

    TDesktopIntegration* desktop = FApp->Desktop();
    // command is counted for every click; the logout and quit spies check that those two items
    // also reach their own signals.
    QSignalSpy commands(desktop->TrayPopupMenu(), &TWindowsPopupMenu::command);
    QSignalSpy logout(desktop, &TDesktopIntegration::logoutRequested);
    QSignalSpy quit(desktop, &TDesktopIntegration::quitRequested);
    // Event(id, "clicked", data, timestamp), sent with data 0 and timestamp 0. A label missing
    // from ids maps to id 0, the root.
    auto click = [this, &ids](const QString& label) {
        const QDBusMessage reply = CallMenu(QStringLiteral("Event"), {ids.value(label), QStringLiteral("clicked"),
                                                                      QVariant::fromValue(QDBusVariant(0)), uint(0)});
        return reply.type() == QDBusMessage::ReplyMessage;
    };

    QVERIFY(click(QStringLiteral("设置")));
    QTRY_VERIFY_WITH_TIMEOUT(FApp->SettingWindow()->isVisible(), 20000);
    // Each window is closed after its check, so the next click starts from a closed window.
    FApp->SettingWindow()->close();
    QVERIFY(click(QStringLiteral("关于")));
    QTRY_VERIFY_WITH_TIMEOUT(FApp->AboutWindow()->isVisible(), 20000);
    FApp->AboutWindow()->close();
    QVERIFY(click(QStringLiteral("注销")));
    QTRY_COMPARE_WITH_TIMEOUT(logout.size(), 1, 20000);
    // 更新 shows nothing that is checked here; it is counted only through the command spy.
    QVERIFY(click(QStringLiteral("更新")));
    QVERIFY(click(QStringLiteral("退出")));
    QTRY_COMPARE_WITH_TIMEOUT(quit.size(), 1, 20000);
    // Five commands, in the order clicked, compared one by one against the expected command
    // constants.
    QTRY_COMPARE_WITH_TIMEOUT(commands.size(), 5, 20000);
    QList<int> got;
    for (const QList<QVariant>& c : std::as_const(commands))
        got.append(c.constFirst().toInt());
    QCOMPARE(got,
             (QList<int>{TDesktopIntegration::CmdSetting, TDesktopIntegration::CmdAbout, TDesktopIntegration::CmdLogout,
                         TDesktopIntegration::CmdUpdate, TDesktopIntegration::CmdExit}));
}

QTEST_MAIN(TestSniTray)
#include "tst_snitray.moc"
