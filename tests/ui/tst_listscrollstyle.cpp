// The lists' scroll bars are drawn by hand. They must look and answer the pointer exactly as the
// style sheet below did, which gave the lists their bars before; it stays here as the reference.
#include "ListBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

namespace {

// Builds the reference sheet for one look. arg fills %1, %2 and %3 with the groove, handle and
// hovered-handle colours, taking the first of each pair for Dark and the second for every other
// look. The sheet makes the bar 8 pixels wide, keeps the handle at least 24 pixels high inside a
// 1-pixel margin with 3-pixel rounding, and gives both arrow buttons zero height, so the groove
// runs the whole length of the bar.
QString ReferenceSheet(TListBox::TLook look)
{
    const bool dark = look == TListBox::TLook::Dark;
    return QStringLiteral("QScrollBar:vertical { width: 8px; background: %1; margin: 0; border: none; }"
                          "QScrollBar::handle:vertical { background: %2; border-radius: 3px; min-height: 24px;"
                          " margin: 1px; }"
                          "QScrollBar::handle:vertical:hover { background: %3; }"
                          "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none;"
                          " background: none; }"
                          "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
        .arg(dark ? "#2a2625" : "#e8cda4", dark ? "#6b5a4a" : "#a7825a", dark ? "#8a7560" : "#8c6642");
}

// One bar to draw: its height in pixels, the range's maximum (Option always sets the minimum to
// 0), the page step, the value set before drawing, and whether the pointer is over the handle.
struct TBarCase {
    int height;
    int maximum;
    int pageStep;
    int position;
    bool hover;
};

} // namespace

// Lets the data table hold TBarCase as a column and lets QFETCH read it back. The macro must stand
// outside any namespace, which is why the anonymous namespace is closed around it.
Q_DECLARE_METATYPE(TBarCase)

namespace {

// Sets the case's range, page step and value on the real bar, then builds the option by hand: 8 by
// height pixels, every sub-control, the slider position read back from the bar. Both bars
// therefore get the same geometry, and only what initFrom copies from each widget may differ. A
// hovered case sets both the mouse-over state and the slider as the active sub-control, so the
// style knows the handle itself is under the pointer.
QStyleOptionSlider Option(QScrollBar* bar, const TBarCase& c)
{
    bar->setRange(0, c.maximum);
    bar->setPageStep(c.pageStep);
    bar->setValue(c.position);
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.rect = QRect(0, 0, 8, c.height);
    option.subControls = QStyle::SC_All;
    option.orientation = Qt::Vertical;
    option.minimum = 0;
    option.maximum = c.maximum;
    option.pageStep = c.pageStep;
    option.singleStep = 1;
    option.sliderPosition = option.sliderValue = bar->value();
    if (c.hover) {
        option.state |= QStyle::State_MouseOver;
        option.activeSubControls = QStyle::SC_ScrollBarSlider;
    }
    return option;
}

// Paints the bar through its own style into an image of the option's size. The magenta fill stays
// wherever the style leaves a pixel unpainted, so both bars must leave exactly the same pixels
// untouched.
QImage Draw(QScrollBar* bar, const QStyleOptionSlider& option)
{
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    bar->style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, bar);
    return image;
}

} // namespace

class TestListScrollStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void looksAndAnswersAsTheSheet_data();
    void looksAndAnswersAsTheSheet();
    void pointerPagesAndDrags();
};

// Each of the ten cases runs once per look, named with the look first. The cases cover an empty
// range, a page step larger than the range (287 over a range of 100), a range far above the bar's
// height, and a 20-pixel bar shorter than the least handle.
void TestListScrollStyle::looksAndAnswersAsTheSheet_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<TBarCase>("bar");
    const QList<std::pair<const char*, TBarCase>> cases = {
        {"nothing to scroll", {300, 0, 10, 0, false}},
        {"nothing to scroll, hovered", {300, 0, 10, 0, true}},
        {"one step more than the page", {287, 1, 287, 1, false}},
        {"short handle at the top", {300, 1000, 10, 0, false}},
        {"short handle a third down, hovered", {300, 1000, 10, 333, true}},
        {"short handle at the end", {300, 1000, 10, 1000, false}},
        {"long handle midway", {500, 100, 287, 50, false}},
        {"long handle midway, hovered", {500, 100, 287, 50, true}},
        {"huge range", {100, 100000, 50, 50000, false}},
        {"bar shorter than the least handle", {20, 100, 10, 60, false}},
    };
    // The look goes into the table as an int and is cast back to TListBox::TLook in the test.
    for (const int look : {int(TListBox::TLook::Parchment), int(TListBox::TLook::Dark)})
        for (const auto& [name, bar] : cases)
            QTest::addRow("%s, %s", look == int(TListBox::TLook::Dark) ? "dark" : "parchment", name) << look << bar;
}

// Pixel for pixel, and the part of the bar under every line, as the reference sheet.
void TestListScrollStyle::looksAndAnswersAsTheSheet()
{
    QFETCH(int, look);
    QFETCH(TBarCase, bar);
    QListWidget reference;
    reference.setStyleSheet(ReferenceSheet(TListBox::TLook(look)));
    TListBox list{TListBox::TLook(look)};
    QScrollBar* expectedBar = reference.verticalScrollBar();
    QScrollBar* actualBar = list.verticalScrollBar();
    // Polishing applies each list's style to its scroll bar before any size hint or style is read
    // from it.
    reference.ensurePolished();
    list.ensurePolished();
    QCOMPARE(actualBar->sizeHint().width(), expectedBar->sizeHint().width());

    const QStyleOptionSlider expected = Option(expectedBar, bar);
    const QStyleOptionSlider actual = Option(actualBar, bar);
    // QImage equality compares every pixel, so one pixel of different colour, rounding or handle
    // position fails the row.
    QCOMPARE(Draw(actualBar, actual), Draw(expectedBar, expected));
    for (const auto part : {QStyle::SC_ScrollBarSlider, QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage,
                            QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarGroove}) {
        QCOMPARE(actualBar->style()->subControlRect(QStyle::CC_ScrollBar, &actual, part, actualBar),
                 expectedBar->style()->subControlRect(QStyle::CC_ScrollBar, &expected, part, expectedBar));
    }
    // Every row of pixels down the middle column (x 4 of 8) must hit the same part on both bars,
    // so a press anywhere answers as the sheet did. For the 20-pixel bar the 24-pixel handle
    // cannot fit, and the hit test decides each of the 20 rows.
    for (int y = 0; y < bar.height; ++y) {
        const QPoint at(4, y);
        QCOMPARE(actualBar->style()->hitTestComplexControl(QStyle::CC_ScrollBar, &actual, at, actualBar),
                 expectedBar->style()->hitTestComplexControl(QStyle::CC_ScrollBar, &expected, at, expectedBar));
    }
}

// On a list laid out as shown: a click under the handle turns a page, a drag of the handle scrolls.
void TestListScrollStyle::pointerPagesAndDrags()
{
    TListBox list;
    // Laid out as shown but never mapped: a mapped window would take the keyboard from the
    // window tests that type on the shared display.
    list.setAttribute(Qt::WA_DontShowOnScreen);
    list.resize(200, 300);
    for (int i = 0; i < 100; ++i)
        list.addItem(QString::number(i));
    list.show();
    QScrollBar* bar = list.verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(bar->width(), 8);
    QCOMPARE(bar->value(), 0);

    // Five pixels above the bottom, with the value at 0, the press falls below the handle on the
    // page part, which moves the bar by one page step.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(4, bar->height() - 5));
    QTRY_COMPARE(bar->value(), bar->pageStep());

    bar->setValue(0);
    QStyleOptionSlider option;
    option.initFrom(bar);
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    QVERIFY(handle.height() >= 24);
    QTest::mousePress(bar, Qt::LeftButton, {}, handle.center());
    // The move is built by hand so that it carries the left button as held, which the bar needs in
    // order to treat it as a drag of the handle.
    QMouseEvent move(QEvent::MouseMove, QPointF(handle.center() + QPoint(0, 60)), bar->mapToGlobal(QPointF()),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, handle.center() + QPoint(0, 60));
    // A 60-pixel drag from the top must land strictly between the two ends. The value reached is
    // printed if it does not.
    QVERIFY2(bar->value() > 0 && bar->value() < bar->maximum(), qPrintable(QString::number(bar->value())));
}

QTEST_MAIN(TestListScrollStyle)
#include "tst_listscrollstyle.moc"
