// The mana curve strip as painted: bar heights and the counts above them read back from the
// rendered pixels of a crafted deck, and the tooltip of the bar under the pointer.
#include "FontSubstitutions.h"
#include "ManaCurveStrip.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

namespace {

TViewCardDetailData card(qint32 cost, qint32 num, const QString& name)
{
    TViewCardDetailData c;
    c.m_cs = cost;
    c.m_cardcount = num;
    c.m_cardname = name;
    return c;
}

// Copies per bucket: 2, 6, 4, 0, 3, 1, 0, 2 (30 cards).
QList<TViewCardDetailData> craftedDeck()
{
    return {card(0, 2, "激活"),   card(1, 2, "一费甲"), card(1, 2, "一费乙"), card(1, 2, "一费丙"),
            card(2, 2, "二费甲"), card(2, 2, "二费乙"), card(4, 2, "四费"),   card(4, 1, "四费传说"),
            card(5, 1, "五费"),   card(7, 1, "七费"),   card(12, 1, "十二费")};
}

QImage render(const TManaCurveStrip& strip)
{
    QImage image(strip.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const_cast<TManaCurveStrip&>(strip).render(&image);
    return image;
}

// The bar's height read upwards from the row above the base line at the bar's middle column.
int barHeightAt(const QImage& image, int bucket)
{
    const int x = TManaCurveStrip::SlotRect(bucket).center().x();
    int height = 0;
    for (int y = TManaCurveStrip::BaseLineY - 1; y >= 0; --y) {
        if (image.pixelColor(x, y) == TManaCurveStrip::PageColour)
            break;
        ++height;
    }
    return height;
}

QImage countPicture(const QRect& rect, const QString& text)
{
    QImage image(rect.size(), QImage::Format_ARGB32);
    image.fill(TManaCurveStrip::PageColour);
    QPainter p(&image);
    p.setFont(TManaCurveStrip::CountFont());
    p.setPen(TManaCurveStrip::TextColour);
    p.drawText(QRect(QPoint(0, 0), rect.size()), Qt::AlignHCenter | Qt::AlignBottom, text);
    return image;
}

// A tooltip's text as the toolkit shows it: markup rendered, plain text as it is.
QString shownText(const QString& tip)
{
    QTextDocument document;
    if (Qt::mightBeRichText(tip))
        document.setHtml(tip);
    else
        document.setPlainText(tip);
    return document.toPlainText();
}

} // namespace

class TestManaCurveStrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void size();
    void barsFromPixels();
    void emptyDeck();
    void toolTips();
};

void TestManaCurveStrip::initTestCase()
{
    InstallFontSubstitutions();
}

void TestManaCurveStrip::size()
{
    TManaCurveStrip strip;
    QCOMPARE(strip.size(), QSize(280, 40));
    QCOMPARE(strip.minimumSize(), strip.maximumSize());
}

void TestManaCurveStrip::barsFromPixels()
{
    TManaCurveStrip strip;
    strip.SetCurve(TManaCurve::FromCards(craftedDeck()));
    const QImage image = render(strip);
    const QByteArray dir = qgetenv("MIRVAHS_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(image.save(QString::fromLocal8Bit(dir) + QStringLiteral("/mana-curve.png")));

    // The tallest bar (6 copies) is 16 high; the others in proportion, rounded, at least 2.
    const QList<int> heights = {5, 16, 11, 0, 8, 3, 0, 5};
    const QList<int> counts = {2, 6, 4, 0, 3, 1, 0, 2};
    for (int b = 0; b < TManaCurve::BucketCount; ++b) {
        QCOMPARE(barHeightAt(image, b), heights.at(b));
        QCOMPARE(strip.BarRect(b).height(), heights.at(b));
        if (heights.at(b) > 0) {
            const QRect bar = strip.BarRect(b);
            QCOMPARE(image.pixelColor(bar.center().x(), bar.bottom()), TManaCurveStrip::BarColour);
            QCOMPARE(image.pixelColor(bar.center().x(), bar.top()), TManaCurveStrip::RimColour);
        }
        QCOMPARE(image.pixelColor(TManaCurveStrip::SlotRect(b).center().x(), TManaCurveStrip::BaseLineY),
                 TManaCurveStrip::RimColour);
        if (counts.at(b) == 0)
            continue;
        // The count above the bar is exactly the number drawn there, and not its neighbour.
        const QRect area = strip.CountRect(b);
        const QImage drawn = image.copy(area);
        QCOMPARE(drawn, countPicture(area, QString::number(counts.at(b))));
        QVERIFY(drawn != countPicture(area, QString::number(counts.at(b) + 1)));
        // One clear row between the count and the bar.
        for (int x = area.left(); x <= area.right(); ++x)
            QCOMPARE(image.pixelColor(x, area.bottom() + 1), TManaCurveStrip::PageColour);
    }
}

void TestManaCurveStrip::emptyDeck()
{
    TManaCurveStrip strip;
    strip.SetCurve(TManaCurve::FromCards({}));
    const QImage image = render(strip);
    for (int b = 0; b < TManaCurve::BucketCount; ++b)
        QCOMPARE(barHeightAt(image, b), 0);
    // Outside the slots the strip is plain page colour.
    for (int y = 0; y < 40; ++y)
        QCOMPARE(image.pixelColor(3, y), TManaCurveStrip::PageColour);
}

void TestManaCurveStrip::toolTips()
{
    TManaCurveStrip strip;
    strip.SetCurve(TManaCurve::FromCards(craftedDeck()));
    const int y = 20;
    QCOMPARE(strip.ToolTipAt(QPoint(TManaCurveStrip::SlotRect(1).center().x(), y)),
             QStringLiteral("一费甲 ×2\n一费乙 ×2\n一费丙 ×2"));
    QCOMPARE(strip.ToolTipAt(QPoint(TManaCurveStrip::SlotRect(4).left(), y)), QStringLiteral("四费 ×2\n四费传说"));
    QCOMPARE(strip.ToolTipAt(QPoint(TManaCurveStrip::SlotRect(7).right(), 39)), QStringLiteral("七费\n十二费"));
    QCOMPARE(strip.ToolTipAt(QPoint(TManaCurveStrip::SlotRect(3).center().x(), y)), QString());
    QCOMPARE(strip.ToolTipAt(QPoint(2, y)), QString());
    QCOMPARE(TManaCurveStrip::BucketAt(QPoint(279, y)), -1);

    // The tooltip event shows the bar's names.
    strip.move(200, 200);
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    const QPoint pos(TManaCurveStrip::SlotRect(2).center().x(), y);
    QHelpEvent help(QEvent::ToolTip, pos, strip.mapToGlobal(pos));
    QApplication::sendEvent(&strip, &help);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(QToolTip::text()), QStringLiteral("二费甲 ×2\n二费乙 ×2"), 20000);

    // Card names come from the card table, which the site serves: shown as text, never as
    // markup (an <img> there would have the toolkit read a local file).
    const QString markup = QStringLiteral("<img src=\"x.png\"><b>火球术</b>");
    QList<TViewCardDetailData> cards = craftedDeck();
    cards.append(card(3, 1, markup));
    strip.SetCurve(TManaCurve::FromCards(cards));
    const QPoint three(TManaCurveStrip::SlotRect(3).center().x(), 39);
    QHelpEvent threeHelp(QEvent::ToolTip, three, strip.mapToGlobal(three));
    QApplication::sendEvent(&strip, &threeHelp);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(QToolTip::text()), markup, 20000);
}

QTEST_MAIN(TestManaCurveStrip)
#include "tst_manacurvestrip.moc"
