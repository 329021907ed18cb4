// The overlay over the game's window, as a player meets it: a stand-in for the game's window
// (a process named as the game's, of the game's window class) on the test display with its
// window manager. It shows over the stand-in once a game is followed, lets clicks through to
// it, follows its moves and sizes, goes when it is minimised, closed or the game ends, and
// comes back. Bad input: another program's window of that class, a window closed under it, a
// screen smaller than the game's window, a window too small for it, a display without SHAPE.
#include "HsConfig.h"
#include "MatchOverlayControl.h"
#include "MatchOverlaySettings.h"
#include "X11Link.h"
#include "XDoTool.h"
#include "uMatchOverlay.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <xcb/xcb.h>

#include <memory>

namespace {

const QString StandIn = QStringLiteral(MIRVAHS_STANDIN);

// The stand-in game: its process and its window.
class TStandIn
{
public:
    explicit TStandIn(const QStringList& arguments = {}, const QString& program = StandIn)
    {
        FProcess.start(program, arguments);
        if (FProcess.waitForStarted(5000) && FProcess.waitForReadyRead(5000))
            FWindow = FProcess.readLine().trimmed().mid(7).toUInt();
    }
    ~TStandIn() { Close(); }

    void Close()
    {
        FProcess.closeWriteChannel();
        if (!FProcess.waitForFinished(3000))
            FProcess.kill();
        FProcess.waitForFinished(3000);
    }
    quint32 Window() const { return FWindow; }
    QString Id() const { return QString::number(FWindow); }
    // The clicks it got, as "click X Y" lines.
    QStringList Clicks()
    {
        FClicks += QString::fromLatin1(FProcess.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return FClicks;
    }

private:
    QProcess FProcess;
    quint32 FWindow = 0;
    QStringList FClicks;
};

TMatchView gameView()
{
    TMatchView view;
    view.hasGame = true;
    view.dealt = true;
    view.turn = 3;
    view.deckName = QStringLiteral("奥秘法");
    for (int i = 0; i < 12; ++i)
        view.rows.append(
            {QStringLiteral("CS2_%1").arg(i), QStringLiteral("卡牌 %1").arg(i), i % 8, 2, i % 3, 0.04, i == 4});
    view.left = 22;
    view.opponentHand = {{0, false, false}, {0, false, true}, {2, false, false}, {3, true, false}};
    view.opponentPlayed = {{QStringLiteral("CS2_029"), QStringLiteral("火球术"), 2}};
    return view;
}

TMatchOverlayOptions onOptions()
{
    TMatchOverlayOptions options;
    options.enabled = true;
    return options;
}

QRect deviceGeometry(const QWidget* window)
{
    const qreal ratio = window->devicePixelRatioF();
    const QRect g = window->geometry();
    return QRect(qRound(g.x() * ratio), qRound(g.y() * ratio), qRound(g.width() * ratio), qRound(g.height() * ratio));
}

// Equal, but for the rounding of the toolkit's scale (QT_SCALE_FACTOR) at odd display pixels.
bool sameRect(const QRect& a, const QRect& b)
{
    const int slack = qCeil(qGuiApp->devicePixelRatio()) - 1;
    return qAbs(a.left() - b.left()) <= slack && qAbs(a.top() - b.top()) <= slack &&
           qAbs(a.right() - b.right()) <= slack && qAbs(a.bottom() - b.bottom()) <= slack;
}

// The strip's window where its strip goes over that part of the game's window.
bool overGame(const Tfrm_MatchOverlay* strip, const QRect& game)
{
    return strip->Layout().window == game && sameRect(deviceGeometry(strip), strip->ScreenRect());
}

QRect standInRect(TX11Link& link, const TStandIn& game)
{
    return link.RootRect(game.Window()).value_or(QRect());
}

} // namespace

class TestMatchOverlay : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TX11Link> FLink;
    QString FShots;

    void shoot(const QString& name)
    {
        if (FShots.isEmpty())
            return;
        QDir().mkpath(FShots);
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        QGuiApplication::primaryScreen()->grabWindow(0).save(FShots + QStringLiteral("/%1-%2x.png").arg(name, scale));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display");
        FLink = std::make_unique<TX11Link>();
        QVERIFY(FLink->Connected());
        QVERIFY(QFile::exists(StandIn));
        FShots = qEnvironmentVariable("MIRVAHS_SHOTS_DIR");
    }

    // Shown over the game once the view has a game (the time it took is printed); clicks reach the game;
    // moved and resized with it; gone while minimised, back when restored; gone at the end.
    void followsTheGame()
    {
        TStandIn game({QStringLiteral("120"), QStringLiteral("60"), QStringLiteral("900"), QStringLiteral("620")});
        QVERIFY(game.Window() != 0);
        TMatchOverlayControl control;
        control.SetOptions(onOptions());
        QVERIFY(control.Windows().isEmpty()); // nothing made before a game
        QElapsedTimer shown;
        shown.start();
        control.ShowView(gameView());
        QTRY_VERIFY2_WITH_TIMEOUT(control.Shown(), qPrintable(control.Why()), 5000);
        qInfo() << "shown over the game" << shown.elapsed() << "ms after the game's first view";
        Tfrm_MatchOverlay* overlay = control.DeckWindow();
        QVERIFY(QTest::qWaitForWindowExposed(overlay));
        QVERIFY(control.OpponentWindow()->isVisible());
        QTRY_VERIFY(overGame(overlay, standInRect(*FLink, game)));
        QCOMPARE(overlay->windowTitle(), QStringLiteral("对局浮窗"));
        shoot(QStringLiteral("overlay-opaque"));

        // A click on the deck's strip goes to the game under it.
        const QPoint spot = overlay->ScreenRect().center();
        TXDoTool::Run({QStringLiteral("mousemove"), QString::number(spot.x()), QString::number(spot.y()),
                       QStringLiteral("click"), QStringLiteral("1")});
        const QRect at = standInRect(*FLink, game);
        const QString expected = QStringLiteral("click %1 %2").arg(spot.x() - at.x()).arg(spot.y() - at.y());
        QTRY_VERIFY_WITH_TIMEOUT(game.Clicks().contains(expected), 3000);

        // Moved, then resized.
        QElapsedTimer moved;
        moved.start();
        TXDoTool::Run({QStringLiteral("windowmove"), game.Id(), QStringLiteral("200"), QStringLiteral("90")});
        QTRY_VERIFY_WITH_TIMEOUT(standInRect(*FLink, game) != at, 2000);
        QTRY_VERIFY_WITH_TIMEOUT(overGame(overlay, standInRect(*FLink, game)), 2000);
        qInfo() << "moved with the game after" << moved.elapsed() << "ms";
        TXDoTool::Run({QStringLiteral("windowsize"), game.Id(), QStringLiteral("700"), QStringLiteral("500")});
        QTRY_COMPARE_WITH_TIMEOUT(standInRect(*FLink, game).size(), QSize(700, 500), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(overGame(overlay, standInRect(*FLink, game)), 2000);

        // Minimised, restored.
        TXDoTool::Run({QStringLiteral("windowminimize"), game.Id()});
        QTRY_VERIFY_WITH_TIMEOUT(!overlay->isVisible(), 2000);
        TXDoTool::Run({QStringLiteral("windowactivate"), game.Id()});
        QTRY_VERIFY_WITH_TIMEOUT(overlay->isVisible(), 2000);

        // The hotkey's hide, then the game's end.
        control.SetHiddenByHotKey(true);
        QVERIFY(!overlay->isVisible());
        control.SetHiddenByHotKey(false);
        QVERIFY(overlay->isVisible());
        TMatchView ended = gameView();
        ended.complete = true;
        control.ShowView(ended);
        QVERIFY(!overlay->isVisible());
    }

    // The same view again paints nothing; a changed one paints.
    void repaintsOnlyWhenChanged()
    {
        TStandIn game;
        TMatchOverlayControl control;
        control.SetOptions(onOptions());
        control.ShowView(gameView());
        QTRY_VERIFY_WITH_TIMEOUT(control.Shown(), 2000);
        QVERIFY(QTest::qWaitForWindowExposed(control.DeckWindow()));
        QTest::qWait(200);
        const int paints = control.DeckWindow()->PaintCount();
        control.ShowView(gameView());
        QTest::qWait(100);
        QCOMPARE(control.DeckWindow()->PaintCount(), paints);
        TMatchView next = gameView();
        next.rows[1].left = 0;
        control.ShowView(next);
        QTRY_VERIFY(control.DeckWindow()->PaintCount() > paints);
    }

    // A compositing manager appearing (a test owns its selection) makes the strips see-through;
    // gone, they are opaque again. Neither is black.
    void followsCompositing()
    {
        TStandIn game;
        TMatchOverlayControl control;
        control.SetOptions(onOptions());
        control.ShowView(gameView());
        QTRY_VERIFY_WITH_TIMEOUT(control.Shown(), 2000);
        Tfrm_MatchOverlay* overlay = control.DeckWindow();
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(FLink->ScreenNumber());
        if (FLink->SelectionOwner(FLink->Atom(name.constData())) != 0) {
            // A compositing manager runs here (kwin): its own, not ours, to take away.
            QTRY_VERIFY(overlay->Composited());
            return;
        }
        QVERIFY(!overlay->Composited());
        xcb_connection_t* c = FLink->Connection();
        const xcb_window_t owner = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, owner, FLink->Root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(c, owner, FLink->Atom(name.constData()), XCB_CURRENT_TIME);
        FLink->Flush();
        QTRY_VERIFY_WITH_TIMEOUT(overlay->Composited(), 2000);
        QTest::qWait(200);
        shoot(QStringLiteral("overlay-composited"));
        // Without a compositing manager really blending, the strip is still the skin's colour,
        // never black.
        const QRect foot = overlay->ScreenRect();
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const QColor pixel = screen.pixelColor(foot.left() + 3, foot.bottom() - 3);
        QVERIFY2(pixel.red() + pixel.green() + pixel.blue() > 40, qPrintable(pixel.name()));
        xcb_destroy_window(c, owner);
        FLink->Flush();
        QTRY_VERIFY_WITH_TIMEOUT(!overlay->Composited(), 2000);
    }

    // Full screen under the window manager: the overlay stays above the game's window.
    void fullScreen()
    {
        TStandIn game({QStringLiteral("--fullscreen")});
        TMatchOverlayControl control;
        control.SetOptions(onOptions());
        control.ShowView(gameView());
        QTRY_VERIFY_WITH_TIMEOUT(control.Shown(), 2000);
        QVERIFY(QTest::qWaitForWindowExposed(control.DeckWindow()));
        QTRY_COMPARE(standInRect(*FLink, game).size(), QGuiApplication::primaryScreen()->geometry().size() *
                                                           QGuiApplication::primaryScreen()->devicePixelRatio());
        // Stacked above: the root's children run from the bottom up.
        QList<quint32> stack;
        QVERIFY(FLink->Tree(FLink->Root(), nullptr, &stack));
        const auto frameOf = [this](quint32 window) {
            quint32 parent = 0;
            while (FLink->Tree(window, &parent, nullptr) && parent != FLink->Root())
                window = parent;
            return window;
        };
        const qsizetype gameAt = stack.indexOf(frameOf(game.Window()));
        for (Tfrm_MatchOverlay* overlay : control.Windows()) {
            const qsizetype overlayAt = stack.indexOf(frameOf(quint32(overlay->winId())));
            QVERIFY(gameAt >= 0 && overlayAt >= 0);
            QVERIFY2(overlayAt > gameAt, "the overlay is under the full-screen game");
        }
        shoot(QStringLiteral("overlay-fullscreen"));
    }

    // Another program's window of the game's class is passed over; the game's own, started
    // after it, is found.
    void anotherProgramsWindow()
    {
        QTemporaryDir dir;
        const QString other = dir.filePath(QStringLiteral("notthegame"));
        QVERIFY(QFile::link(StandIn, other));
        TStandIn impostor({}, other);
        QVERIFY(impostor.Window() != 0);
        TMatchOverlayControl control;
        control.SetOptions(onOptions());
        control.ShowView(gameView());
        QTest::qWait(300);
        QCOMPARE(control.Why(), QStringLiteral("no game window"));
        QVERIFY(!control.Shown());
        TStandIn game({QStringLiteral("300"), QStringLiteral("100"), QStringLiteral("640"), QStringLiteral("480")});
        QTRY_VERIFY_WITH_TIMEOUT(control.Shown(), 2000);
        QTRY_VERIFY(overGame(control.DeckWindow(), standInRect(*FLink, game)));
    }

    // The game's window closed (the game ended or crashed) goes with the overlay; a game
    // started again is found again.
    void windowClosedAndAgain()
    {
        TMatchOverlayControl control;
        control.SetOptions(onOptions());
        control.ShowView(gameView());
        {
            TStandIn game;
            QTRY_VERIFY_WITH_TIMEOUT(control.Shown(), 2000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!control.Shown(), 2000);
        TStandIn again({QStringLiteral("50"), QStringLiteral("50"), QStringLiteral("700"), QStringLiteral("500")});
        QTRY_VERIFY_WITH_TIMEOUT(control.Shown(), 2000);
    }

    // A game window larger than the screen: the overlay covers the part on the screen. One too
    // small for a strip: no overlay.
    void sizes_data()
    {
        QTest::addColumn<QStringList>("geometry");
        QTest::addColumn<bool>("shown");
        QTest::newRow("larger than the screen") << QStringList{QStringLiteral("-200"), QStringLiteral("-100"),
                                                               QStringLiteral("3000"), QStringLiteral("2000")}
                                                << true;
        QTest::newRow("too small") << QStringList{QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("120"),
                                                  QStringLiteral("90")}
                                   << false;
    }

    void sizes()
    {
        QFETCH(QStringList, geometry);
        QFETCH(bool, shown);
        TStandIn game(geometry);
        TMatchOverlayControl control;
        control.SetOptions(onOptions());
        control.ShowView(gameView());
        QTRY_VERIFY_WITH_TIMEOUT(control.Why() != QStringLiteral("no game window"), 2000);
        QTest::qWait(200);
        QCOMPARE(control.Shown(), shown);
        if (!shown) {
            QCOMPARE(control.Why(), QStringLiteral("the game window is too small"));
            return;
        }
        const QRect screen = FLink->RootGeometry();
        QVERIFY(overGame(control.DeckWindow(), standInRect(*FLink, game).intersected(screen)));
        QVERIFY(screen.contains(deviceGeometry(control.OpponentWindow())));
    }

    // The settings section: filled from the settings (an out-of-range value shows the default),
    // the sides and sizes usable only with the overlay on, each change stored and announced.
    void settingsSection()
    {
        QTemporaryDir dir;
        THsConfig config(dir.filePath(QStringLiteral("mirvahs.ini")));
        config.Set(&THSConfigVar::HS_MatchOverlayOpacity, 5);
        config.Set(&THSConfigVar::HS_MatchOverlayScale, 130);
        QWidget section;
        TMatchOverlaySettings settings(config, &section);
        QSignalSpy changed(&settings, &TMatchOverlaySettings::changed);
        settings.Fill();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(settings.OpacityBox()->value(), TMatchOverlayOptions::DefaultOpacity);
        QCOMPARE(settings.ScaleBox()->value(), 130);
        QVERIFY(settings.DeckBox()->isChecked() && settings.OpponentBox()->isChecked());
        QVERIFY(!settings.DeckBox()->isEnabled());
        settings.OverlayBox()->setChecked(true);
        QVERIFY(config.Config.HS_MatchOverlay);
        QVERIFY(settings.DeckBox()->isEnabled());
        settings.DeckBox()->setChecked(false);
        settings.ScaleBox()->setValue(1000); // the box's range holds it to the largest
        QCOMPARE(changed.count(), 3);
        const TMatchOverlayOptions options = TMatchOverlayOptions::FromConfig(config.Config);
        QVERIFY(options.enabled && !options.deck && options.opponent);
        QCOMPARE(options.scale, TMatchOverlayOptions::MaxScale);
        QCOMPARE(options.opacity, TMatchOverlayOptions::DefaultOpacity);
    }

    // A display without Composite and DAMAGE (no visual with alpha): the player's path again, in
    // a test program of its own on such a display with its window manager. (Xvfb cannot leave
    // SHAPE out, without which the overlay is never shown; without XFIXES it aborts when a
    // client leaves.)
    void displayWithoutExtensions()
    {
        if (qEnvironmentVariableIsSet("MIRVAHS_OVERLAY_BARE_DISPLAY"))
            QSKIP("runs on the bare display itself");
        int n = 140;
        while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
               QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            ++n;
        const QString display = QStringLiteral(":%1").arg(n);
        QProcess server;
        server.start(QStringLiteral("Xvfb"),
                     {display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1366x768x24"),
                      QStringLiteral("-extension"), QStringLiteral("COMPOSITE"), QStringLiteral("-extension"),
                      QStringLiteral("DAMAGE"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server.waitForStarted(5000))
            QSKIP("no Xvfb");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)), 5000);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("MIRVAHS_OVERLAY_BARE_DISPLAY"), QStringLiteral("1"));
        environment.remove(QStringLiteral("MIRVAHS_SHOTS_DIR"));
        QProcess windowManager;
        windowManager.setProcessEnvironment(environment);
        windowManager.start(QStringLiteral("openbox"), {});
        QProcess test;
        test.setProcessEnvironment(environment);
        test.setProcessChannelMode(QProcess::MergedChannels);
        QTest::qWait(500);
        test.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("followsTheGame"), QStringLiteral("followsCompositing")});
        QVERIFY(test.waitForFinished(60000));
        const QByteArray output = test.readAll();
        windowManager.terminate();
        windowManager.waitForFinished(3000);
        server.terminate();
        server.waitForFinished(3000);
        QVERIFY2(test.exitCode() == 0, output.constData());
        QVERIFY(output.contains("PASS   : TestMatchOverlay::followsTheGame()"));
    }
};

QTEST_MAIN(TestMatchOverlay)
#include "tst_matchoverlay.moc"
