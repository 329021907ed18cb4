// The tooltip window: attachments, the property read at each entry, the show and close delays,
// the size and the placement against the work area, and the order of the control's own handlers.
// Pointer entries are sent to the controls directly; the pointer position is given to the window.
#include "BitmapStateButton.h"
#include "ExpectNothing.h"
#include "FontSubstitutions.h"
#include "VexoToolTips.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

void Enter(QWidget& w)
{
    const QPointF local(1, 1);
    QEnterEvent event(local, local, w.mapToGlobal(local));
    QCoreApplication::sendEvent(&w, &event);
}

void Leave(QWidget& w)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&w, &event);
}

QRect WorkArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class TestToolTips : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void windowNeverTakesTheActivation();
    void attachingTwiceKeepsTheFirst();
    void tipShowsAfterThePauseAndCloses();
    void leavingEarlyShowsNothing();
    void leavingHidesAShownTip();
    void tipText_data();
    void tipText();
    void propertyIsReadAtEachEntry();
    void sizeFollowsTheText_data();
    void sizeFollowsTheText();
    void placement_data();
    void placement();
    void placementOnTheScreen_data();
    void placementOnTheScreen();
    void ownHandlersRunInOrder();
    void removeGivesTheControlBack();
    void destroyedControlLeavesTheList();

private:
    QWidget* FMain = nullptr;
    TVexoToolTips* FTips = nullptr;
    QPoint FPointer{100, 100};
};

void TestToolTips::initTestCase()
{
    InstallFontSubstitutions();
}

void TestToolTips::init()
{
    FMain = new QWidget;
    FMain->resize(300, 200);
    FTips = new TVexoToolTips(FMain);
    FPointer = QPoint(100, 100);
    FTips->SetPointerSource([this] { return FPointer; });
}

void TestToolTips::cleanup()
{
    delete FMain; // takes the tooltip window with it
    FMain = nullptr;
    FTips = nullptr;
}

void TestToolTips::windowNeverTakesTheActivation()
{
    QVERIFY(FTips->isWindow());
    QVERIFY(FTips->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QCOMPARE(FTips->windowType(), Qt::ToolTip);
    QVERIFY(FTips->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(FTips->HintPause(), 550);
    QCOMPARE(FTips->HintHidePause(), 2000);

    FMain->show();
    FMain->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FMain));
    auto* button = new TBitmapStateButton(FMain);
    button->SetHint(QStringLiteral("设置"));
    FTips->AddToolTip(button, true, QStringLiteral("Hint"));
    FTips->SetHintPause(0);
    Enter(*button);
    QTRY_VERIFY_WITH_TIMEOUT(FTips->isVisible(), 20000);
    QVERIFY(ExpectStill([this] { return QApplication::activeWindow() == FMain; }, 100));
    QVERIFY(!FTips->isActiveWindow());
}

void TestToolTips::attachingTwiceKeepsTheFirst()
{
    QLabel label(QStringLiteral("label text"), FMain);
    FTips->AddToolTipText(&label, QStringLiteral("first"));
    FTips->AddToolTip(&label, true, QStringLiteral("Text"));
    FTips->AddToolTipText(nullptr, QStringLiteral("nothing"));
    QCOMPARE(FTips->Count(), 1);
    QCOMPARE(FTips->IndexOfControl(&label), 0);
    Enter(label);
    QCOMPARE(FTips->HintString(), QStringLiteral("first"));

    QLabel other(FMain);
    QCOMPARE(FTips->IndexOfControl(&other), -1);
    FTips->AddToolTipText(&other, QStringLiteral("second"));
    QCOMPARE(FTips->IndexOfControl(&other), 1);
}

void TestToolTips::tipShowsAfterThePauseAndCloses()
{
    auto* button = new TBitmapStateButton(FMain);
    button->SetHint(QStringLiteral("设置"));
    FTips->AddToolTip(button, true, QStringLiteral("Hint"));

    Enter(*button);
    QVERIFY(FTips->IsShowPending());
    QVERIFY(!FTips->isVisible());
    auto* showTimer = FTips->findChild<QTimer*>(QStringLiteral("tmr_ToolTips_Show"));
    auto* closeTimer = FTips->findChild<QTimer*>(QStringLiteral("tmr_ToolTips_Close"));
    QVERIFY(showTimer && closeTimer);
    QCOMPARE(showTimer->interval(), 550);
    QCOMPARE(closeTimer->interval(), 2000);

    QTRY_VERIFY_WITH_TIMEOUT(FTips->isVisible(), 20000);
    QVERIFY(!FTips->IsShowPending());
    QVERIFY(FTips->IsClosePending());
    auto* text = FTips->findChild<QLabel*>(QStringLiteral("txt_ToolTips_Str"));
    QVERIFY(text);
    QCOMPARE(text->text(), QStringLiteral("设置"));
    QCOMPARE(text->geometry(), FTips->rect());

    QTRY_VERIFY_WITH_TIMEOUT(!FTips->isVisible(), 20000);
    // It does not come back while the pointer stays.
    QVERIFY(ExpectStill([this] { return !FTips->isVisible(); }, 800));
    QVERIFY(!FTips->IsShowPending());
}

void TestToolTips::leavingEarlyShowsNothing()
{
    auto* button = new TBitmapStateButton(FMain);
    button->SetHint(QStringLiteral("设置"));
    FTips->AddToolTip(button, true, QStringLiteral("Hint"));
    Enter(*button);
    QVERIFY(FTips->IsShowPending());
    Leave(*button);
    QVERIFY(!FTips->IsShowPending());
    QVERIFY(ExpectStill([this] { return !FTips->isVisible(); }, 800));
}

void TestToolTips::leavingHidesAShownTip()
{
    auto* button = new TBitmapStateButton(FMain);
    button->SetHint(QStringLiteral("关闭"));
    FTips->AddToolTip(button, true, QStringLiteral("Hint"));
    FTips->SetHintPause(0);
    Enter(*button);
    QTRY_VERIFY_WITH_TIMEOUT(FTips->isVisible(), 20000);
    Leave(*button);
    QVERIFY(!FTips->isVisible());
    QVERIFY(!FTips->IsClosePending());
}

void TestToolTips::tipText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("isProperty");
    QTest::addColumn<QString>("tips");
    QTest::addColumn<QString>("expected");

    QTest::newRow("button Hint") << "button" << true << "Hint"
                                 << "返回主页";
    QTest::newRow("button empty Hint: no tip") << "empty button" << true << "Hint"
                                               << "";
    QTest::newRow("label Text") << "label" << true << "Text"
                                << "炉石卡组的标题";
    QTest::newRow("picture TagString") << "picture" << true << "TagString"
                                       << "幻灯片";
    QTest::newRow("missing property: no tip") << "label" << true << "NoSuchProperty"
                                              << "";
    QTest::newRow("property without text: no tip") << "button" << true << "Glyph"
                                                   << "";
    QTest::newRow("fixed text") << "label" << false << "点此去登录咯！"
                                << "点此去登录咯！";
    QTest::newRow("fixed text that looks like markup") << "label" << false << "<b>x</b>"
                                                       << "<b>x</b>";
}

void TestToolTips::tipText()
{
    QFETCH(QString, kind);
    QFETCH(bool, isProperty);
    QFETCH(QString, tips);
    QFETCH(QString, expected);

    QWidget* control = nullptr;
    if (kind == QLatin1String("button") || kind == QLatin1String("empty button")) {
        auto* button = new TBitmapStateButton(FMain);
        if (kind == QLatin1String("button"))
            button->SetHint(QStringLiteral("返回主页"));
        control = button;
    } else if (kind == QLatin1String("label")) {
        control = new QLabel(QStringLiteral("炉石卡组的标题"), FMain);
    } else {
        control = new QLabel(FMain);
        control->setProperty("TagString", QStringLiteral("幻灯片"));
    }
    FTips->AddToolTip(control, isProperty, tips);
    FTips->SetHintPause(0);
    Enter(*control);
    QCOMPARE(FTips->HintString(), expected);
    QCOMPARE(FTips->IsShowPending(), !expected.isEmpty());
    if (expected.isEmpty()) {
        QVERIFY(ExpectStill([this] { return !FTips->isVisible(); }, 100));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(FTips->isVisible(), 20000);
        auto* text = FTips->findChild<QLabel*>(QStringLiteral("txt_ToolTips_Str"));
        QCOMPARE(text->text(), expected);
        QCOMPARE(text->textFormat(), Qt::PlainText);
    }
}

void TestToolTips::propertyIsReadAtEachEntry()
{
    auto* button = new TBitmapStateButton(FMain);
    FTips->AddToolTip(button, true, QStringLiteral("Hint"));
    Enter(*button);
    QVERIFY(!FTips->IsShowPending());
    Leave(*button);
    button->SetHint(QStringLiteral("最小化"));
    Enter(*button);
    QCOMPARE(FTips->HintString(), QStringLiteral("最小化"));
    QVERIFY(FTips->IsShowPending());
    Leave(*button);
    button->SetHint(QString());
    Enter(*button);
    QVERIFY(FTips->HintString().isEmpty());
    QVERIFY(!FTips->IsShowPending());
}

void TestToolTips::sizeFollowsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << QStringLiteral("设置");
    QTest::newRow("long") << QStringLiteral("前往岚鹿炉石专区");
    QTest::newRow("latin") << QStringLiteral("下载iPad版本App");
    QTest::newRow("two lines") << QStringLiteral("第一行\n第二行");
}

void TestToolTips::sizeFollowsTheText()
{
    QFETCH(QString, text);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    const QRectF box =
        QFontMetricsF(font).boundingRect(QRectF(0, 0, 6000, 10000), Qt::AlignCenter | Qt::TextWordWrap, text);
    const QSize expected(int(std::ceil(box.width())) + 15, int(std::ceil(box.height())) + 7);
    QCOMPARE(TVexoToolTips::TipSize(text), expected);

    auto* label = new QLabel(FMain);
    FTips->AddToolTipText(label, text);
    FTips->SetHintPause(0);
    Enter(*label);
    QTRY_VERIFY_WITH_TIMEOUT(FTips->isVisible(), 20000);
    QCOMPARE(FTips->size(), expected);
    QCOMPARE(FTips->frameGeometry().size(), expected); // no border around it
}

void TestToolTips::placement_data()
{
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");

    const QRect full(0, 0, 1366, 738);
    const QSize tip(50, 24);
    QTest::newRow("room below and right") << full << QPoint(100, 100) << tip << QPoint(100, 121);
    QTest::newRow("10 above the bottom: above") << full << QPoint(100, 728) << tip << QPoint(100, 728 - 24 - 21);
    QTest::newRow("bottom just reached: above") << full << QPoint(100, 738 - 45) << tip << QPoint(100, 738 - 45 - 45);
    QTest::newRow("bottom one short: below") << full << QPoint(100, 738 - 46) << tip << QPoint(100, 738 - 46 + 21);
    QTest::newRow("near the right edge") << full << QPoint(1340, 100) << tip << QPoint(1290, 121);
    QTest::newRow("right edge just reached") << full << QPoint(1316, 100) << tip << QPoint(1266, 121);
    QTest::newRow("right edge one short") << full << QPoint(1315, 100) << tip << QPoint(1315, 121);
    QTest::newRow("bottom right corner") << full << QPoint(1360, 735) << tip << QPoint(1310, 690);
    // A panel along the top moves the work area's bottom edge down with it.
    QTest::newRow("offset work area") << QRect(0, 30, 1366, 738) << QPoint(100, 720) << tip << QPoint(100, 741);
    QTest::newRow("offset work area bottom") << QRect(0, 30, 1366, 738) << QPoint(100, 760) << tip << QPoint(100, 715);
    QTest::newRow("panel on the left") << QRect(40, 0, 1326, 768) << QPoint(1300, 10) << tip << QPoint(1300, 31);
}

void TestToolTips::placement()
{
    QFETCH(QRect, workArea);
    QFETCH(QPoint, pointer);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    QCOMPARE(TVexoToolTips::TipPosition(pointer, size, workArea), expected);
}

void TestToolTips::placementOnTheScreen_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("middle") << "middle";
    QTest::newRow("10 above the bottom") << "bottom";
    QTest::newRow("right edge") << "right";
}

void TestToolTips::placementOnTheScreen()
{
    QFETCH(QString, where);
    const QRect work = WorkArea();
    const QString text = QStringLiteral("设置");
    const QSize size = TVexoToolTips::TipSize(text);
    const int bottom = work.y() + work.height();
    const int right = work.x() + work.width();
    QPoint expected;
    if (where == QLatin1String("middle")) {
        FPointer = work.center();
        expected = FPointer + QPoint(0, 21);
    } else if (where == QLatin1String("bottom")) {
        FPointer = QPoint(work.center().x(), bottom - 10);
        expected = QPoint(FPointer.x(), FPointer.y() - size.height() - 21);
    } else {
        FPointer = QPoint(right - 3, work.center().y());
        expected = QPoint(FPointer.x() - size.width(), FPointer.y() + 21);
    }
    auto* label = new QLabel(FMain);
    FTips->AddToolTipText(label, text);
    FTips->SetHintPause(0);
    Enter(*label);
    QTRY_VERIFY_WITH_TIMEOUT(FTips->isVisible(), 20000);
    QCOMPARE(FTips->geometry(), QRect(expected, size));
    if (where == QLatin1String("right"))
        QCOMPARE(FTips->geometry().right() + 1, FPointer.x()); // the tip's right edge at the pointer
}

void TestToolTips::ownHandlersRunInOrder()
{
    auto* button = new TBitmapStateButton(FMain);
    button->SetHint(QStringLiteral("设置"));
    FTips->AddToolTip(button, true, QStringLiteral("Hint"));
    FTips->SetHintPause(0);

    QStringList order;
    connect(button, &TBitmapStateButton::mouseEntered, this, [&] {
        order << (FTips->IsShowPending() ? QStringLiteral("own enter after tip")
                                         : QStringLiteral("own enter before tip"));
    });
    connect(button, &TBitmapStateButton::mouseLeft, this, [&] {
        order << (FTips->isVisible() ? QStringLiteral("own leave before tip") : QStringLiteral("own leave after tip"));
    });
    Enter(*button);
    QCOMPARE(button->State(), TBitmapStateButton::isActive); // the control's own handling ran
    QTRY_VERIFY_WITH_TIMEOUT(FTips->isVisible(), 20000);
    Leave(*button);
    QCOMPARE(button->State(), TBitmapStateButton::isNormal);
    QCOMPARE(order, QStringList({QStringLiteral("own enter after tip"), QStringLiteral("own leave before tip")}));
    QVERIFY(!FTips->isVisible());
}

void TestToolTips::removeGivesTheControlBack()
{
    auto* button = new TBitmapStateButton(FMain);
    button->SetHint(QStringLiteral("设置"));
    auto* label = new QLabel(FMain);
    FTips->AddToolTip(button, true, QStringLiteral("Hint"));
    FTips->AddToolTipText(label, QStringLiteral("标题"));
    QSignalSpy entered(button, &TBitmapStateButton::mouseEntered);

    FTips->RemoveToolTip(button);
    FTips->RemoveToolTip(button); // not attached any more: nothing
    FTips->RemoveToolTip(nullptr);
    QCOMPARE(FTips->IndexOfControl(button), -1);
    QCOMPARE(FTips->IndexOfControl(label), 0);
    Enter(*button);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(button->State(), TBitmapStateButton::isActive);
    QVERIFY(!FTips->IsShowPending());
    Leave(*button);
    QCOMPARE(button->State(), TBitmapStateButton::isNormal);

    // It can be attached again.
    FTips->AddToolTip(button, true, QStringLiteral("Hint"));
    QCOMPARE(FTips->IndexOfControl(button), 1);
    Enter(*button);
    QVERIFY(FTips->IsShowPending());
}

void TestToolTips::destroyedControlLeavesTheList()
{
    auto* first = new QLabel(FMain);
    auto* second = new QLabel(FMain);
    FTips->AddToolTipText(first, QStringLiteral("一"));
    FTips->AddToolTipText(second, QStringLiteral("二"));
    delete first;
    QCOMPARE(FTips->Count(), 1);
    QCOMPARE(FTips->IndexOfControl(second), 0);

    // Destroying the tooltip window leaves the controls working on their own.
    auto* button = new TBitmapStateButton(FMain);
    FTips->AddToolTip(button, true, QStringLiteral("Hint"));
    delete FTips;
    FTips = nullptr;
    Enter(*button);
    QCOMPARE(button->State(), TBitmapStateButton::isActive);
    Leave(*button);
    QCOMPARE(button->State(), TBitmapStateButton::isNormal);
}

QTEST_MAIN(TestToolTips)
#include "tst_tooltips.moc"
