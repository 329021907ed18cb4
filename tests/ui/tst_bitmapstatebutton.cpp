// The image button, checked on the pixels it renders. Pictures are made here in known colours;
// mouse input is sent to the button directly, so the real pointer plays no part.
#include "BitmapStateButton.h"
#include "ExpectNothing.h"
#include "FontSubstitutions.h"

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using TState = TBitmapStateButton::TImageState;

// Fully opaque primaries and a mid grey, so rendered pixels compare exactly unless blending or
// scaling mixes them.
const QColor Red = QColor::fromRgba(0xFFFF0000);
const QColor Green = QColor::fromRgba(0xFF00FF00);
const QColor Blue = QColor::fromRgba(0xFF0000FF);
const QColor Grey = QColor::fromRgba(0xFF808080);

QPixmap Solid(QSize size, const QColor& color)
{
    // Every pixel is filled with the one opaque colour, so the picture has no transparent parts.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return QPixmap::fromImage(image);
}

// Cells of one solid colour each, side by side.
QPixmap Strip(const QList<QColor>& cells, QSize cellSize)
{
    // The width is the cell count times the cell width, and the filled rectangles cover every
    // pixel. An empty list gives an image of zero width.
    QImage image(cellSize.width() * int(cells.size()), cellSize.height(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (int k = 0; k < cells.size(); ++k)
        painter.fillRect(k * cellSize.width(), 0, cellSize.width(), cellSize.height(), cells.at(k));
    return QPixmap::fromImage(image);
}

// A strip in which every pixel is distinct, so that a misplaced cell shows.
QImage PatternStrip(int cells, QSize cellSize)
{
    QImage image(cellSize.width() * cells, cellSize.height(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 7 % 256, y * 23 % 256, (x / cellSize.width()) * 100 + 10));
    return image;
}

// The widget alone over transparency (a window's own background left out).
QImage Render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Only DrawChildren is passed, without DrawWindowBackground, so whatever the widget itself
    // leaves unpainted stays transparent.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Converted to straight alpha so that pixelColor and image comparisons see unpremultiplied
    // values.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The widget with its background and children, as a window shows it.
QImage RenderWindow(QWidget& widget)
{
    // grab() includes the window background, which the frame tests need so that blending over a
    // known grey can be checked.
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QColor Centre(QWidget& widget)
{
    const QImage image = Render(widget);
    // For a 20 by 12 button this reads pixel (10, 6).
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

void Enter(QWidget& w)
{
    const QPointF local(w.width() / 2.0, w.height() / 2.0);
    // Sent straight to the widget, so the real pointer position plays no part.
    QEnterEvent event(local, local, w.mapToGlobal(local));
    QCoreApplication::sendEvent(&w, &event);
}

void Leave(QWidget& w)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&w, &event);
}

void Mouse(QWidget& w, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton, QPointF local = {-1, -1})
{
    // The default point (-1, -1) means the widget's centre.
    if (local.x() < 0)
        local = QPointF(w.width() / 2.0, w.height() / 2.0);
    // A release reports no buttons held; a press or double click reports the button as held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, local, w.mapToGlobal(local), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

void Press(QWidget& w, Qt::MouseButton button = Qt::LeftButton)
{
    Mouse(w, QEvent::MouseButtonPress, button);
}

void Release(QWidget& w, Qt::MouseButton button = Qt::LeftButton)
{
    Mouse(w, QEvent::MouseButtonRelease, button);
}

void ClickOn(QWidget& w)
{
    Press(w);
    Release(w);
}

bool Near(const QColor& a, const QColor& b, int tolerance = 3)
{
    // Each channel, alpha included, may differ by the tolerance; the default is 3.
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

QString Describe(const QColor& c)
{
    // The ARGB value as eight hex digits, for example "#ffff0000" for opaque red.
    return QStringLiteral("#%1").arg(c.rgba(), 8, 16, QLatin1Char('0'));
}

// Columns holding ink (any pixel not fully transparent).
QPair<int, int> InkColumns(const QImage& image)
{
    // Both values stay -1 when the image has no ink.
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
    return {first, last};
}

bool HasPixel(const QImage& image, const std::function<bool(const QColor&)>& match)
{
    // Stops at the first pixel that matches.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(image.pixelColor(x, y)))
                return true;
    return false;
}

} // namespace

class TestBitmapStateButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void constructorDefaults();
    void stripFollowsTheMouse();
    void stripCellsAreCutExactly_data();
    void stripCellsAreCutExactly();
    void threePicturesFollowTheMouse();
    void downIgnoresTheMouse_data();
    void downIgnoresTheMouse();
    void disabledDownDrawsNothingAndKeepsItsState();
    void disabledButtonIsDimmed();
    void selectIsReconciledWhenSet();
    void autoSize_data();
    void autoSize();
    void glyphOneHoverFrame();
    void glyphOnePressedShrinksThePicture();
    void captionRunsRightToLeft();
    void captionAlignment_data();
    void captionAlignment();
    void captionColours_data();
    void captionColours();
    void linkStyleUnderlinesUnderThePointer();
    void modalResultEndsAModalRun_data();
    void modalResultEndsAModalRun();
    void modelessDialogKeepsRunning();
    void doubleClickCountsTwoClicks();
    void releaseOutsideIsNoClick();
    void paintedComesAfterTheButton();
    void picturesFromFiles();
    void accessibleNameFollowsCaptionOrHint();
};

void TestBitmapStateButton::initTestCase()
{
    InstallFontSubstitutions();
}

void TestBitmapStateButton::constructorDefaults()
{
    TBitmapStateButton button;
    // Without any picture the button starts 39 by 18 and takes three cells per strip.
    QCOMPARE(button.size(), QSize(39, 18));
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
    QCOMPARE(button.Glyph(), 3);
    QCOMPARE(button.State(), TBitmapStateButton::isNormal);
    QCOMPARE(button.FontColor(), QColor::fromRgba(0xFF000000));
    QCOMPARE(button.DownCaptionColor(), QColor::fromRgba(0xFF000000));
    QCOMPARE(button.ContourColor(), QColor::fromRgba(0xFF000000));
    QCOMPARE(button.TextAlign(), TBitmapStateButton::TTextAlign::Center);
    QVERIFY(!button.UseThreeBitmap() && !button.Down() && !button.Select() && !button.ShowText());
    QVERIFY(!button.AutoSize() && !button.ShowContour() && !button.LinkStyle());
    QCOMPARE(button.ModalResult(), 0);
    QVERIFY(button.Bitmap().isNull());

    // The caller keeps its own picture: the button holds a copy.
    QPixmap picture = Strip({Red, Green, Blue}, {4, 4});
    button.SetBitmap(picture);
    // Filling the original after SetBitmap must not change the button's copy.
    picture.fill(Qt::black);
    QCOMPARE(button.Bitmap().toImage().pixelColor(0, 0), Red);

    button.SetGlyph(0);
    // A glyph count of 0 reads back as 1.
    QCOMPARE(button.Glyph(), 1);
}

void TestBitmapStateButton::stripFollowsTheMouse()
{
    TBitmapStateButton button;
    button.resize(20, 12); // cells are 10 x 6: scaled up
    button.SetBitmap(Strip({Red, Green, Blue}, {10, 6}));

    // The centre lies well inside each cell's scaled area, so the exact comparison is not
    // disturbed by scaling at cell borders.
    QCOMPARE(Centre(button), Red);
    Enter(button);
    QCOMPARE(Centre(button), Green);
    Press(button);
    QCOMPARE(button.State(), TBitmapStateButton::isDown);
    QCOMPARE(Centre(button), Blue);
    Release(button);
    QCOMPARE(button.State(), TBitmapStateButton::isActive);
    QCOMPARE(Centre(button), Green);
    Leave(button);
    QCOMPARE(Centre(button), Red);

    // With Select on, leaving shows the hover cell.
    button.SetSelect(true);
    Enter(button);
    Leave(button);
    // The state reads isSelect once the pointer has left.
    QCOMPARE(button.State(), TBitmapStateButton::isSelect);
    QCOMPARE(Centre(button), Green);

    // Any mouse button presses; a release after leaving the normal state hovers.
    button.SetSelect(false);
    // Brings the button back to rest before the right-button press.
    Leave(button);
    Press(button, Qt::RightButton);
    QCOMPARE(Centre(button), Blue);
    Release(button, Qt::RightButton);
    QCOMPARE(button.State(), TBitmapStateButton::isActive);
}

void TestBitmapStateButton::stripCellsAreCutExactly_data()
{
    QTest::addColumn<int>("cell");
    QTest::newRow("normal") << 0;
    QTest::newRow("hover") << 1;
    QTest::newRow("pressed") << 2;
}

void TestBitmapStateButton::stripCellsAreCutExactly()
{
    QFETCH(int, cell);
    // The button is exactly one cell in size, so no scaling happens and the whole render must
    // equal the cut cell pixel for pixel.
    const QSize cellSize(13, 7);
    const QImage strip = PatternStrip(3, cellSize);
    TBitmapStateButton button;
    button.resize(cellSize);
    button.SetBitmap(QPixmap::fromImage(strip));
    if (cell >= 1)
        Enter(button);
    if (cell == 2)
        Press(button);
    // Cell 0 is shown at rest, cell 1 after Enter and cell 2 after a press.
    const QImage expected = strip.copy(cell * cellSize.width(), 0, cellSize.width(), cellSize.height())
                                .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(Render(button), expected);
}

void TestBitmapStateButton::threePicturesFollowTheMouse()
{
    TBitmapStateButton button;
    button.resize(8, 8);
    // Three-picture mode is turned on before the pictures are set.
    button.SetUseThreeBitmap(true);
    button.SetNormalBitmap(Solid({8, 8}, Red));
    button.SetActiveBitmap(Solid({8, 8}, Green));
    button.SetDownBitmap(Solid({8, 8}, Blue));

    QCOMPARE(Centre(button), Red);
    Enter(button);
    QCOMPARE(Centre(button), Green);
    Press(button);
    QCOMPARE(Centre(button), Blue);
    Release(button);
    QCOMPARE(Centre(button), Green);
    Leave(button);
    QCOMPARE(Centre(button), Red);
    button.SetSelect(true);
    // Selected without hover, it shows the active picture.
    QCOMPARE(Centre(button), Green);
}

void TestBitmapStateButton::downIgnoresTheMouse_data()
{
    QTest::addColumn<bool>("threePictures");
    QTest::newRow("strip") << false;
    QTest::newRow("three pictures") << true;
}

void TestBitmapStateButton::downIgnoresTheMouse()
{
    QFETCH(bool, threePictures);
    TBitmapStateButton button;
    button.resize(10, 10);
    if (threePictures) {
        // Held down, the button shows the part of ActiveBitmap that NormalBitmap's size covers.
        QImage active(20, 20, QImage::Format_ARGB32_Premultiplied);
        active.fill(Red);
        // Only the top-left 10 by 10 is blue, and the rest of the 20 by 20 picture is red. Scaling
        // the whole picture into the button would therefore show red at (9, 9), while drawing just
        // the covered part shows blue there.
        QPainter(&active).fillRect(0, 0, 10, 10, Blue);
        button.SetUseThreeBitmap(true);
        button.SetNormalBitmap(Solid({10, 10}, Red));
        button.SetActiveBitmap(QPixmap::fromImage(active));
        button.SetDownBitmap(Solid({10, 10}, Green));
    } else {
        button.SetBitmap(Strip({Red, Green, Blue}, {10, 10}));
    }
    // SetDown sets isDown directly, without any mouse input.
    button.SetDown(true);
    QCOMPARE(button.State(), TBitmapStateButton::isDown);
    const QImage down = Render(button);
    // In strip mode the down look is the third, blue cell.
    QCOMPARE(down.pixelColor(0, 0), Blue);
    QCOMPARE(down.pixelColor(9, 9), Blue);

    // Each mouse step is compared with the render captured while down; none may change it.
    Enter(button);
    QCOMPARE(Render(button), down);
    Press(button);
    QCOMPARE(Render(button), down);
    Release(button);
    QCOMPARE(Render(button), down);
    Leave(button);
    QCOMPARE(Render(button), down);

    // Clearing Down returns to rest.
    button.SetDown(false);
    QCOMPARE(button.State(), TBitmapStateButton::isNormal);
    QCOMPARE(Centre(button), Red);
}

void TestBitmapStateButton::disabledDownDrawsNothingAndKeepsItsState()
{
    TBitmapStateButton button;
    button.resize(10, 10);
    button.SetBitmap(Strip({Red, Green, Blue}, {10, 10}));
    button.SetDown(true);
    button.setEnabled(false);
    const QImage image = Render(button);
    // Every pixel must be fully transparent.
    QVERIFY(!HasPixel(image, [](const QColor& c) { return c.alpha() != 0; }));

    Enter(button);
    // Disabled and down, mouse events leave the state alone.
    QCOMPARE(button.State(), TBitmapStateButton::isDown);
    Leave(button);
    QCOMPARE(button.State(), TBitmapStateButton::isDown);

    // Clearing Down is not mouse input: it still applies.
    button.SetDown(false);
    QCOMPARE(button.State(), TBitmapStateButton::isNormal);
    Enter(button);
    QCOMPARE(button.State(), TBitmapStateButton::isActive);
}

void TestBitmapStateButton::disabledButtonIsDimmed()
{
    TBitmapStateButton button;
    button.resize(10, 10);
    button.SetBitmap(Strip({Red, Green, Blue}, {10, 10}));
    button.setEnabled(false);
    const QColor c = Centre(button);
    // 153 is 60% of 255; after conversion to straight alpha the colour itself stays full red.
    QCOMPARE(c.red(), 255); // unpremultiplied
    QVERIFY2(qAbs(c.alpha() - 153) <= 1, qPrintable(Describe(c)));
}

void TestBitmapStateButton::selectIsReconciledWhenSet()
{
    TBitmapStateButton button;
    button.resize(10, 10);
    button.SetBitmap(Strip({Red, Green, Blue}, {10, 10}));

    button.SetSelect(true);
    // SetSelect applies the state at once, before any paint.
    QCOMPARE(button.State(), TBitmapStateButton::isSelect);
    QCOMPARE(Centre(button), Green);
    button.SetSelect(false);
    QCOMPARE(button.State(), TBitmapStateButton::isNormal); // no paint needed
    QCOMPARE(Centre(button), Red);
    QCOMPARE(button.State(), TBitmapStateButton::isNormal);

    // A hovered button keeps its hover look when selected.
    Enter(button);
    button.SetSelect(true);
    QCOMPARE(Centre(button), Green);
    // When hovered, the state stays isActive rather than turning into isSelect.
    QCOMPARE(button.State(), TBitmapStateButton::isActive);
}

void TestBitmapStateButton::autoSize_data()
{
    QTest::addColumn<QString>(
        "source"); // "bitmap", "file" (a strip file), "garbage" (a file that is no picture), "three"
    QTest::addColumn<int>("glyph");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("expected");

    // 309 wide in three cells gives 103 per cell. With one glyph the whole picture is the size. A
    // file that holds no picture leaves the default 39 by 18.
    QTest::newRow("strip of three") << "bitmap" << 3 << QSize(309, 20) << QSize(103, 20);
    QTest::newRow("single picture") << "bitmap" << 1 << QSize(26, 26) << QSize(26, 26);
    QTest::newRow("strip file") << "file" << 3 << QSize(309, 20) << QSize(103, 20);
    QTest::newRow("file that is no picture") << "garbage" << 3 << QSize(309, 20) << QSize(39, 18);
    QTest::newRow("three pictures") << "three" << 3 << QSize(94, 87) << QSize(94, 87);
}

void TestBitmapStateButton::autoSize()
{
    QFETCH(QString, source);
    QFETCH(int, glyph);
    QFETCH(QSize, picture);
    QFETCH(QSize, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("strip.png"));
    TBitmapStateButton button;
    button.SetGlyph(glyph);
    if (source == QLatin1String("three")) {
        button.SetUseThreeBitmap(true);
        button.SetNormalBitmap(Solid(picture, Red));
        button.SetActiveBitmap(Solid(picture, Green));
    } else if (source == QLatin1String("bitmap")) {
        button.SetBitmap(Solid(picture, Red));
    } else {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        if (source == QLatin1String("file"))
            QVERIFY(Solid(picture, Red).save(&out, "PNG"));
        else
            out.write("\x89PNG but no picture");
        out.close();
        // Here AutoSize is switched on before the file is loaded; the line after the branches
        // switches it on for every source.
        button.SetAutoSize(true);
        button.SetStripFile(file, glyph);
    }
    button.SetAutoSize(true);
    QCOMPARE(button.size(), expected); // applied at once, no paint needed
    // A size given afterwards does not outlast AutoSize.
    button.resize(5, 5);
    // The paint reapplies AutoSize over the 5 by 5 given just before.
    Render(button);
    if (source == QLatin1String("garbage")) {
        QVERIFY(button.Bitmap().isNull());
        return;
    }
    QCOMPARE(button.size(), expected);
    const QImage image = Render(button);
    QCOMPARE(image.size(), expected);
    // The bottom-right pixel of the expected size is red, so the picture reaches the button's
    // edge.
    QCOMPARE(image.pixelColor(expected.width() - 1, expected.height() - 1), Red);
    if (source == QLatin1String("file"))
        QCOMPARE(button.Bitmap().size(), picture);
}

// A single picture decorated by the button: a frame of three rounded outlines under the picture.
// The picture here is transparent but for one dot in the middle, so the frame shows around it.
void TestBitmapStateButton::glyphOneHoverFrame()
{
    const int w = 30, h = 20;
    QWidget host;
    // A 10-pixel grey margin on every side shows whether anything is drawn outside the button.
    host.resize(w + 20, h + 20);
    host.setAutoFillBackground(true);
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, Grey);
    host.setPalette(palette);
    TBitmapStateButton button(&host);
    button.setGeometry(10, 10, w, h);
    button.SetGlyph(1);
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setPixelColor(w / 2, h / 2, Red);
    button.SetBitmap(QPixmap::fromImage(picture));

    // Renders the whole host again on every call, so each check sees the current state.
    const auto at = [&](int x, int y) { return RenderWindow(host).pixelColor(10 + x, 10 + y); };
    // At rest: no frame.
    QCOMPARE(at(0, h / 2), Grey);
    QCOMPARE(at(5, 5), Grey);
    QCOMPARE(at(w - 1, h / 2), Grey);
    QCOMPARE(at(w / 2, h / 2), Red);

    Enter(button);
    const QImage image = RenderWindow(host);
    const auto px = [&](int x, int y) { return image.pixelColor(10 + x, 10 + y); };
    // Expected values over the grey 128: the inner fill 0x32FFFFFF inside; the outer (0x0F000000)
    // and middle (0x28000000) strokes fall half on the last column and row; the inner stroke
    // 0x5AFFFFFF half on the first and on the next-to-last ones.
    const auto over = [](double base, int value, int alpha, double coverage) {
        // The light's alpha, scaled by the share of the pixel it covers, blends the value over the
        // base. For the fill: 128 + (255 − 128) × 50 / 255 ≈ 152.9, which rounds to 153.
        const double a = alpha / 255.0 * coverage;
        return base + (value - base) * a;
    };
    const double fill = over(128, 255, 0x32, 1);
    const double firstEdge = over(fill, 255, 0x5A, 0.5);
    const double lastEdge = over(over(128, 0, 0x0F, 0.5), 0, 0x28, 0.5);
    const double nextToLast = over(over(128, 0, 0x28, 0.5), 255, 0x5A, 0.5);
    // With w = 30 and h = 20, the inside point is (10, 6) and the far edges are column 29 and row
    // 19.
    const struct {
        int x, y;
        double grey;
        const char* where;
    } expected[] = {
        {w / 3, h / 3, fill, "inside"},
        {0, h / 2, firstEdge, "left edge"},
        {w / 3, 0, firstEdge, "top edge"},
        {w - 1, h / 2, lastEdge, "right edge"},
        {w / 3, h - 1, lastEdge, "bottom edge"},
        {w - 2, h / 2, nextToLast, "right inner edge"},
        {w / 3, h - 2, nextToLast, "bottom inner edge"},
    };
    for (const auto& e : expected) {
        const QColor c = px(e.x, e.y);
        // Near also checks alpha, so each checked pixel must be fully opaque, as the grey host
        // beneath makes it.
        const int g = qRound(e.grey);
        QVERIFY2(
            Near(c, QColor(g, g, g), 3),
            qPrintable(QStringLiteral("%1: %2, expected grey %3").arg(QLatin1String(e.where), Describe(c)).arg(g)));
    }
    // The picture lies over the frame; outside the button nothing is drawn.
    QCOMPARE(px(w / 2, h / 2), Red);
    // One pixel beyond the left, right and top sides must still show the host's grey.
    QCOMPARE(px(-1, h / 2), Grey);
    QCOMPARE(px(w, h / 2), Grey);
    QCOMPARE(px(w / 2, -1), Grey);

    // Leaving removes the frame again.
    Leave(button);
    QCOMPARE(at(0, h / 2), Grey);
    QCOMPARE(at(w - 1, h / 2), Grey);
}

void TestBitmapStateButton::glyphOnePressedShrinksThePicture()
{
    const int w = 30, h = 20;
    TBitmapStateButton button;
    button.resize(w, h);
    button.SetGlyph(1);
    // An opaque picture the size of the button.
    button.SetBitmap(Solid({w, h}, Blue));

    // Hovered: the opaque picture covers its own frame.
    Enter(button);
    QImage image = Render(button);
    QCOMPARE(image.pixelColor(0, 0), Blue);
    QCOMPARE(image.pixelColor(w - 1, h - 1), Blue);

    // Pressed: the picture is drawn 2 pixels in from every side, the frame shows around it.
    Press(button);
    image = Render(button);
    // With w = 30 and h = 20 the picture covers x from 2 to 27 and y from 2 to 17; columns 1 and
    // 28 and row 18 fall outside it.
    QCOMPARE(image.pixelColor(2, 2), Blue);
    QCOMPARE(image.pixelColor(w - 3, h - 3), Blue);
    QCOMPARE(image.pixelColor(w / 2, h / 2), Blue);
    QVERIFY(image.pixelColor(1, h / 2) != Blue);
    QVERIFY(image.pixelColor(w - 2, h / 2) != Blue);
    QVERIFY(image.pixelColor(w / 2, h - 2) != Blue);
    QVERIFY(image.pixelColor(w - 2, h / 2).alpha() > 0); // the frame

    // Held down: the plain picture, no frame, whatever the mouse does.
    Release(button);
    // SetDown after the release; the press that follows must change nothing.
    button.SetDown(true);
    Press(button);
    image = Render(button);
    QCOMPARE(image.pixelColor(0, 0), Blue);
    QCOMPARE(image.pixelColor(w - 1, h - 1), Blue);
}

void TestBitmapStateButton::captionRunsRightToLeft()
{
    // "<<更多" shows the word first and the brackets, mirrored to point right, after it: the
    // same pixels as "更多>>" laid out left to right.
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    TBitmapStateButton button;
    button.resize(80, 20);
    button.setFont(font);
    button.SetShowText(true);
    button.SetText(QStringLiteral("<<更多"));
    const QImage caption = Render(button);

    // The same font and black pen, centred, without wrapping and forced left to right. Equality
    // means the button draws its caption with exactly these settings.
    const auto reference = [&](const QString& text) {
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(Qt::black);
        QTextOption option(Qt::AlignHCenter | Qt::AlignVCenter);
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(Qt::LeftToRight);
        painter.drawText(QRectF(0, 0, 80, 20), text, option);
        painter.end();
        return image.convertToFormat(QImage::Format_ARGB32);
    };
    // The caption must have ink, so the comparison is never between two blank images.
    QVERIFY(InkColumns(caption).first >= 0);
    QCOMPARE(caption, reference(QStringLiteral("更多>>")));
    // The two texts really do render differently, so the equality above proves the reordering.
    QVERIFY(caption != reference(QStringLiteral("<<更多")));
}

void TestBitmapStateButton::captionAlignment_data()
{
    QTest::addColumn<TBitmapStateButton::TTextAlign>("align");
    QTest::addColumn<bool>("contour");
    QTest::addColumn<QString>("side");

    // Without contour, Leading puts the text on the right and Trailing on the left. With contour
    // the sides swap back, so Leading puts it on the left.
    QTest::newRow("leading hugs the right") << TBitmapStateButton::TTextAlign::Leading << false << "right";
    QTest::newRow("trailing hugs the left") << TBitmapStateButton::TTextAlign::Trailing << false << "left";
    QTest::newRow("centre") << TBitmapStateButton::TTextAlign::Center << false << "centre";
    QTest::newRow("contour leading, left to right") << TBitmapStateButton::TTextAlign::Leading << true << "left";
    QTest::newRow("contour trailing") << TBitmapStateButton::TTextAlign::Trailing << true << "right";
    QTest::newRow("contour centre") << TBitmapStateButton::TTextAlign::Center << true << "centre";
}

void TestBitmapStateButton::captionAlignment()
{
    QFETCH(TBitmapStateButton::TTextAlign, align);
    QFETCH(bool, contour);
    QFETCH(QString, side);

    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(14);
    TBitmapStateButton button;
    button.resize(120, 24);
    button.setFont(font);
    button.SetShowText(true);
    button.SetShowContour(contour);
    button.SetTextAlign(align);
    button.SetText(QStringLiteral("设置"));
    const QImage image = Render(button);
    const auto [first, last] = InkColumns(image);
    QVERIFY(first >= 0);
    // The button is 120 wide. The left side means ink starts within 2 pixels and ends before the
    // middle at 60; the right side means ink ends at column 117 or later and starts after 60.
    if (side == QLatin1String("left")) {
        QVERIFY2(first <= 2 && last < 60, qPrintable(QStringLiteral("%1..%2").arg(first).arg(last)));
    } else if (side == QLatin1String("right")) {
        QVERIFY2(last >= 117 && first > 60, qPrintable(QStringLiteral("%1..%2").arg(first).arg(last)));
    } else {
        // Centred means first + last lies within 3 of 119, the width minus one.
        QVERIFY2(qAbs((first + last) - 119) <= 3, qPrintable(QStringLiteral("%1..%2").arg(first).arg(last)));
    }
    // Vertically centred.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    // Centred vertically means top + bottom lies within 4 of 23, the height minus one.
    QVERIFY2(qAbs((top + bottom) - 23) <= 4, qPrintable(QStringLiteral("%1..%2").arg(top).arg(bottom)));
}

void TestBitmapStateButton::captionColours_data()
{
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("contour");
    // Each flag says whether pixels of that colour must appear in the render.
    QTest::addColumn<bool>("red");   // FontColor
    QTest::addColumn<bool>("blue");  // DownCaptionColor
    QTest::addColumn<bool>("green"); // ContourColor

    QTest::newRow("plain") << false << false << true << false << false;
    QTest::newRow("down uses DownCaptionColor") << true << false << false << true << false;
    QTest::newRow("contour") << false << true << true << false << true;
    QTest::newRow("contour ignores DownCaptionColor") << true << true << true << false << true;
}

void TestBitmapStateButton::captionColours()
{
    QFETCH(bool, down);
    QFETCH(bool, contour);
    QFETCH(bool, red);
    QFETCH(bool, blue);
    QFETCH(bool, green);

    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(24);
    font.setBold(true);
    TBitmapStateButton button;
    button.resize(80, 30);
    button.setFont(font);
    button.SetShowText(true);
    // Bold 24-pixel glyphs with dense strokes give many fully opaque pixels in each colour used.
    button.SetText(QStringLiteral("田田"));
    button.SetFontColor(Red);
    button.SetDownCaptionColor(Blue);
    button.SetContourColor(Green);
    button.SetShowContour(contour);
    button.SetDown(down);
    const QImage image = Render(button);

    // One channel above 200 and the others below 60, with alpha above 200. Antialiased edges and
    // mixes of two colours therefore count as none of them.
    const auto strong = [](int main, int a, int b) { return main > 200 && a < 60 && b < 60; };
    QCOMPARE(HasPixel(image, [&](const QColor& c) { return c.alpha() > 200 && strong(c.red(), c.green(), c.blue()); }),
             red);
    QCOMPARE(HasPixel(image, [&](const QColor& c) { return c.alpha() > 200 && strong(c.blue(), c.red(), c.green()); }),
             blue);
    QCOMPARE(HasPixel(image, [&](const QColor& c) { return c.alpha() > 200 && strong(c.green(), c.red(), c.blue()); }),
             green);

    // Without ShowText nothing is written.
    button.SetShowText(false);
    QVERIFY(!HasPixel(Render(button), [](const QColor& c) { return c.alpha() != 0; }));
}

void TestBitmapStateButton::linkStyleUnderlinesUnderThePointer()
{
    TBitmapStateButton button;
    button.resize(60, 20);
    QFont underlined = button.font();
    underlined.setUnderline(true);
    button.setFont(underlined);
    button.SetShowText(true);
    button.SetText(QStringLiteral("更多"));
    button.SetLinkStyle(true);
    // SetLinkStyle takes the underline off at once.
    QVERIFY(!button.font().underline()); // switching the style on takes the underline away

    // The underline is switched during painting, so the font is read only after a render.
    const auto underlinedAfterPaint = [&] {
        Render(button);
        return button.font().underline();
    };
    QVERIFY(!underlinedAfterPaint());
    Enter(button);
    QVERIFY(underlinedAfterPaint());
    Press(button);
    QVERIFY(underlinedAfterPaint()); // pressed: kept
    Release(button);
    QVERIFY(underlinedAfterPaint());
    Leave(button);
    QVERIFY(!underlinedAfterPaint());

    // The underline is drawn: hovering adds ink below the glyphs.
    const int inkAtRest = [&] {
        const QImage image = Render(button);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qAlpha(image.pixel(x, y)) > 0;
        return n;
    }();
    Enter(button);
    // Rendered twice: the counted image is drawn after the paint that switches the underline on.
    Render(button);
    const QImage hovered = Render(button);
    int inkHovered = 0;
    for (int y = 0; y < hovered.height(); ++y)
        for (int x = 0; x < hovered.width(); ++x)
            inkHovered += qAlpha(hovered.pixel(x, y)) > 0;
    QVERIFY2(inkHovered > inkAtRest, qPrintable(QStringLiteral("%1 vs %2").arg(inkHovered).arg(inkAtRest)));

    // Without LinkStyle the font is left as it is.
    TBitmapStateButton plain;
    plain.setFont(underlined);
    plain.SetShowText(true);
    plain.SetText(QStringLiteral("更多"));
    Render(plain);
    QVERIFY(plain.font().underline());
}

void TestBitmapStateButton::modalResultEndsAModalRun_data()
{
    QTest::addColumn<int>("modalResult");
    QTest::addColumn<int>("expected");
    QTest::newRow("cancel") << 2 << 2;
    QTest::newRow("ok") << 1 << 1;
    // With a result of 0 the button does not end the run; the later done(7) does, so exec returns
    // 7.
    QTest::newRow("none: the dialog decides") << 0 << 7;
}

void TestBitmapStateButton::modalResultEndsAModalRun()
{
    QFETCH(int, modalResult);
    QFETCH(int, expected);

    QDialog dialog;
    dialog.resize(100, 60);
    auto* panel = new QWidget(&dialog); // the button may sit deeper than the dialog's own children
    auto* button = new TBitmapStateButton(panel);
    button->SetModalResult(modalResult);
    int handlerRuns = 0;
    bool runningDuringHandler = false;
    int resultDuringHandler = -1;
    // The dialog serves as the context object, so the handler is dropped along with it.
    connect(button, &TBitmapStateButton::clicked, &dialog, [&] {
        ++handlerRuns;
        runningDuringHandler = dialog.isVisible();
        resultDuringHandler = dialog.result();
    });
    // A zero timer runs inside exec's own event loop, once the modal run has begun.
    QTimer::singleShot(0, &dialog, [&] {
        ClickOn(*button);
        // A button without a result leaves the dialog running; something else ends it.
        if (dialog.isVisible())
            QTimer::singleShot(0, &dialog, [&] { dialog.done(7); });
    });
    QCOMPARE(dialog.exec(), expected);
    QCOMPARE(handlerRuns, 1);
    QVERIFY(runningDuringHandler); // the handler ran before the modal run ended
    // The dialog's result already holds the button's value while the handler runs, and the dialog
    // is still visible at that point.
    QCOMPARE(resultDuringHandler, modalResult);
}

void TestBitmapStateButton::modelessDialogKeepsRunning()
{
    QDialog dialog;
    auto* button = new TBitmapStateButton(&dialog);
    button->SetModalResult(2);
    // show() opens the dialog without a modal run.
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);
    ClickOn(*button);
    // For 50 ms the dialog must stay visible without emitting finished.
    QVERIFY(ExpectStill([&] { return dialog.isVisible() && finished.isEmpty(); }, 50));

    // And a button in a plain window does nothing to it.
    QWidget window;
    auto* other = new TBitmapStateButton(&window);
    other->SetModalResult(2);
    QSignalSpy clicked(other, &TBitmapStateButton::clicked);
    ClickOn(*other);
    // The click is still reported even though no dialog is involved.
    QCOMPARE(clicked.count(), 1);
}

void TestBitmapStateButton::doubleClickCountsTwoClicks()
{
    TBitmapStateButton button;
    QSignalSpy clicked(&button, &TBitmapStateButton::clicked);
    QSignalSpy doubled(&button, &TBitmapStateButton::doubleClicked);
    Enter(button);
    Press(button);
    Release(button);
    QCOMPARE(clicked.count(), 1);
    Mouse(button, QEvent::MouseButtonDblClick);
    QCOMPARE(doubled.count(), 1);
    // The double-click event acts as a press and emits clicked itself.
    QCOMPARE(clicked.count(), 2); // on the second press already
    QCOMPARE(button.State(), TBitmapStateButton::isDown);
    Release(button);
    QCOMPARE(clicked.count(), 2); // its release adds none
    QCOMPARE(button.State(), TBitmapStateButton::isActive);

    // Right-button presses click nothing.
    Mouse(button, QEvent::MouseButtonPress, Qt::RightButton);
    Mouse(button, QEvent::MouseButtonRelease, Qt::RightButton);
    Mouse(button, QEvent::MouseButtonDblClick, Qt::RightButton);
    Mouse(button, QEvent::MouseButtonRelease, Qt::RightButton);
    QCOMPARE(clicked.count(), 2);
}

void TestBitmapStateButton::releaseOutsideIsNoClick()
{
    TBitmapStateButton button;
    QSignalSpy clicked(&button, &TBitmapStateButton::clicked);
    Press(button);
    // The release lands 5 pixels beyond the right edge.
    Mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(button.width() + 5, 2));
    QCOMPARE(clicked.count(), 0);
    // A disabled button takes no clicks.
    button.setEnabled(false);
    ClickOn(button);
    QCOMPARE(clicked.count(), 0);
}

void TestBitmapStateButton::paintedComesAfterTheButton()
{
    TBitmapStateButton button;
    button.resize(10, 10);
    button.SetBitmap(Strip({Red, Green, Blue}, {10, 10}));
    QRectF seenRect;
    // painted hands over the painter and the button's rect once the button has drawn, so what is
    // filled here lies on top.
    connect(&button, &TBitmapStateButton::painted, &button, [&](QPainter& painter, const QRectF& rect) {
        seenRect = rect;
        painter.fillRect(QRectF(0, 0, 3, 3), Green); // a window's mark over the button
    });
    const QImage image = Render(button);
    // The rect covers the whole widget.
    QCOMPARE(seenRect, QRectF(0, 0, 10, 10));
    QCOMPARE(image.pixelColor(1, 1), Green);
    // Beyond the green mark, the first cell's red still shows.
    QCOMPARE(image.pixelColor(6, 6), Red);
}

void TestBitmapStateButton::picturesFromFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strip = dir.filePath(QStringLiteral("strip.png"));
    const QString n = dir.filePath(QStringLiteral("n.png"));
    const QString a = dir.filePath(QStringLiteral("a.png"));
    const QString d = dir.filePath(QStringLiteral("d.png"));
    QVERIFY(Strip({Red, Green, Blue}, {6, 6}).save(strip));
    QVERIFY(Solid({6, 6}, Blue).save(n));
    QVERIFY(Solid({6, 6}, Red).save(a));
    QVERIFY(Solid({6, 6}, Green).save(d));

    TBitmapStateButton button;
    button.resize(6, 6);
    // No glyph count is passed, and the hover cell appears, so the strip is cut into three cells.
    button.SetStripFile(strip);
    QVERIFY(!button.UseThreeBitmap());
    Enter(button);
    QCOMPARE(Centre(button), Green);

    button.SetPictureFiles(n, a, d);
    // Loading picture files switches to three-picture mode; the button is still hovered, so the
    // active picture shows.
    QVERIFY(button.UseThreeBitmap());
    QCOMPARE(Centre(button), Red);
    Leave(button);
    QCOMPARE(Centre(button), Blue);

    // A missing file is an empty picture: nothing drawn.
    button.SetPictureFiles(dir.filePath(QStringLiteral("none.png")), a, d);
    // With the normal picture missing and the pointer gone, every pixel stays transparent.
    QVERIFY(!HasPixel(Render(button), [](const QColor& c) { return c.alpha() != 0; }));
}

// A screen reader says what a picture button does: its caption, else its hint.
void TestBitmapStateButton::accessibleNameFollowsCaptionOrHint()
{
    TBitmapStateButton button;
    // Neither caption nor hint is set yet.
    QCOMPARE(button.accessibleName(), QString());
    button.SetHint(QStringLiteral("设置"));
    QCOMPARE(button.accessibleName(), QStringLiteral("设置"));
    button.SetText(QStringLiteral("登录"));
    QCOMPARE(button.accessibleName(), QStringLiteral("登录"));
    button.SetHint(QStringLiteral("关闭"));
    // While a caption exists, it wins over a newer hint.
    QCOMPARE(button.accessibleName(), QStringLiteral("登录"));
    button.SetText(QString());
    QCOMPARE(button.accessibleName(), QStringLiteral("关闭"));
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
}

QTEST_MAIN(TestBitmapStateButton)
#include "tst_bitmapstatebutton.moc"
