/*
 * Draws the demo site's card, slide, thumbnail and member pictures with QPainter and returns them
 * encoded. Each public method builds a cache key from the record's id. cached then either returns
 * the stored bytes or calls the matching static draw function, encodes the image and stores the
 * result; entries are never removed. The free helpers supply the font, the outlined text, the
 * id-derived colours and the encoding that the draw functions share.
 */
#include "PictureRenderer.h"

#include "DemoData.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

QFont uiFont(int pixelSize, bool bold = false)
{
    // Only the family name is requested. If that family is not installed, the font system
    // substitutes another one.
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Text with a dark outline, as printed on cards.
void outlinedText(QPainter& p, const QRectF& box, const QString& text, const QFont& font, Qt::Alignment align,
                  const QColor& fill, const QColor& outline)
{
    // The text is placed by hand from the font's metrics. x follows the requested horizontal
    // alignment, and y is the baseline that centres ascent minus descent on the box's middle.
    const QFontMetricsF fm(font);
    const qreal width = fm.horizontalAdvance(text);
    qreal x = box.left();
    if (align & Qt::AlignHCenter)
        x = box.center().x() - width / 2;
    else if (align & Qt::AlignRight)
        x = box.right() - width;
    const qreal y = box.center().y() + (fm.ascent() - fm.descent()) / 2;
    QPainterPath path;
    path.addText(QPointF(x, y), font, text);
    // The 3-pixel outline is stroked first and the fill is then drawn over the same path, so only
    // the outer half of the stroke stays visible.
    p.setPen(QPen(outline, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

QColor hueColour(int seed, int saturation, int value)
{
    // The hue moves 47 degrees per unit of seed: seed 3 gives hue 141, and seed 8 gives 376 % 360
    // = 16. The unsigned arithmetic keeps negative seeds from giving a negative hue.
    return QColor::fromHsv(static_cast<int>((static_cast<unsigned>(seed) * 47u) % 360u), saturation, value);
}

QColor rarityColour(const QString& rarity)
{
    if (rarity == QStringLiteral("普通"))
        return QColor(0xF2, 0xF2, 0xF2);
    if (rarity == QStringLiteral("稀有"))
        return QColor(0x2F, 0x7B, 0xE0);
    if (rarity == QStringLiteral("史诗"))
        return QColor(0xA3, 0x35, 0xEE);
    if (rarity == QStringLiteral("传说"))
        return QColor(0xFF, 0x8C, 0x1A);
    // Any other rarity text, such as 基本, gives an invalid colour, and drawCard then draws no
    // rarity gem.
    return QColor();
}

QByteArray encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no alpha channel, so the image is converted to RGB32 first and saved at quality 88.
    // Other formats are saved as they are.
    if (qstrcmp(format, "JPG") == 0)
        image.convertToFormat(QImage::Format_RGB32).save(&buffer, format, 88);
    else
        image.save(&buffer, format);
    return bytes;
}

} // namespace

QColor PictureRenderer::classColour(int pfId)
{
    // The table has eleven entries, so class ids outside 0 to 10 use entry 0.
    static const QRgb colours[] = {
        0x9E8A6B, // 0: no class
        0x8B5A2B, 0x2E7D32, 0x2F6FD0, 0xC9A227, 0xB8B8B8, 0x4A4A4A, 0xB71C1C, 0x1E3A8A, 0x6A1B9A, 0x9E8A6B,
    };
    return QColor(colours[pfId >= 0 && pfId <= 10 ? pfId : 0]);
}

QByteArray PictureRenderer::cached(const QString& key, const char* format, const std::function<QImage()>& draw)
{
    // The lock is also held while drawing and encoding. Concurrent misses are therefore drawn one
    // at a time, and no key is drawn twice.
    QMutexLocker locker(&m_lock);
    const auto it = m_cache.constFind(key);
    if (it != m_cache.cend())
        return it.value();
    const QByteArray bytes = encode(draw(), format);
    m_cache.insert(key, bytes);
    return bytes;
}

QByteArray PictureRenderer::cardPng(const DemoCard& card)
{
    // Each key combines the picture kind with the record's id, so each kind has its own namespace
    // in the one cache.
    return cached(QStringLiteral("card/") + QString::number(card.cardId), "PNG", [&] { return drawCard(card); });
}

QByteArray PictureRenderer::slideJpeg(const DemoSlide& slide, int index)
{
    return cached(QStringLiteral("slide/") + slide.slideId, "JPG", [&] { return drawSlide(slide, index); });
}

QByteArray PictureRenderer::thumbJpeg(const DemoVideo& video)
{
    return cached(QStringLiteral("thumb/") + QString::number(video.videoId), "JPG", [&] { return drawThumb(video); });
}

QByteArray PictureRenderer::avatarJpeg(const DemoUser& user)
{
    return cached(QStringLiteral("avatar/") + QString::number(user.uid), "JPG", [&] { return drawAvatar(user); });
}

QImage PictureRenderer::drawCard(const DemoCard& card)
{
    // The image is premultiplied ARGB with a transparent fill, so the corners outside the rounded
    // frame stay transparent in the PNG.
    QImage image(CardWidth, CardHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QColor colour = classColour(card.pfId);

    // Frame in the class colour.
    const QRectF frame(14, 6, 232, 352);
    QLinearGradient frameFill(frame.topLeft(), frame.bottomLeft());
    frameFill.setColorAt(0, colour.lighter(140));
    frameFill.setColorAt(1, colour.darker(160));
    p.setPen(QPen(QColor(0x3B, 0x24, 0x14), 4));
    p.setBrush(frameFill);
    p.drawRoundedRect(frame, 18, 18);

    // Art: an oval of shapes made from the card id.
    const QRectF art(44, 92, 172, 122);
    QPainterPath oval;
    oval.addEllipse(art);
    p.save();
    p.setClipPath(oval);
    // The art is clipped to the oval. save and restore remove the clip again before the border is
    // drawn.
    QRadialGradient sky(art.center(), art.width() / 1.4);
    sky.setColorAt(0, hueColour(card.cardId, 90, 250));
    sky.setColorAt(1, hueColour(card.cardId + 3, 200, 110));
    p.fillRect(art, sky);
    p.setPen(Qt::NoPen);
    // The shapes come from a linear congruential sequence seeded by the card id, so the same card
    // always gets the same art. Each step gives a centre inside the art rectangle (offsets below
    // 172 and 122) and a radius from 10 to 43.
    unsigned state = static_cast<unsigned>(card.cardId) * 2654435761u;
    for (int i = 0; i < 7; ++i) {
        state = state * 1664525u + 1013904223u;
        const qreal x = art.left() + (state >> 8) % 172;
        const qreal y = art.top() + (state >> 16) % 122;
        const qreal r = 10 + (state >> 4) % 34;
        QColor blob = hueColour(card.cardId + i * 5, 160, 230);
        blob.setAlpha(150);
        p.setBrush(blob);
        p.drawEllipse(QPointF(x, y), r, r);
    }
    p.restore();
    p.setPen(QPen(QColor(0x3B, 0x24, 0x14), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(art);

    // Name band, exactly over (56,61)-(228,85); the name sits at its right end so that the
    // deck list's own text at the band's left stays readable over the strip.
    const QRectF band(56, 61, 172, 24);
    QLinearGradient bandFill(band.topLeft(), band.bottomLeft());
    bandFill.setColorAt(0, colour.darker(130));
    bandFill.setColorAt(1, colour.darker(260));
    p.setPen(Qt::NoPen);
    p.setBrush(bandFill);
    p.drawRect(band);
    p.setPen(QPen(QColor(0xE8, 0xC5, 0x6A), 1.5));
    p.drawLine(QPointF(band.left(), band.top() + 0.75), QPointF(band.right(), band.top() + 0.75));
    p.drawLine(QPointF(band.left(), band.bottom() - 0.75), QPointF(band.right(), band.bottom() - 0.75));
    const QFont nameFont = uiFont(14, true);
    // Names wider than 150 pixels are cut with an ellipsis before being right-aligned inside the
    // band.
    const QString name = QFontMetrics(nameFont).elidedText(card.cn, Qt::ElideRight, 150);
    outlinedText(p, band.adjusted(6, 0, -8, 0), name, nameFont, Qt::AlignRight, Qt::white, QColor(0x20, 0x10, 0x08));

    // Mana gem with the cost.
    const QPointF gemCentre(36, 36);
    QRadialGradient gem(gemCentre - QPointF(6, 6), 28);
    gem.setColorAt(0, QColor(0x8F, 0xC4, 0xFF));
    gem.setColorAt(1, QColor(0x1C, 0x3F, 0x8C));
    p.setPen(QPen(QColor(0xE8, 0xE8, 0xF0), 2.5));
    p.setBrush(gem);
    p.drawEllipse(gemCentre, 22, 22);
    // The cost is centred in the 44-pixel square around the gem's centre at (36,36).
    outlinedText(p, QRectF(14, 14, 44, 44), QString::number(card.cs), uiFont(26, true), Qt::AlignHCenter, Qt::white,
                 QColor(0x10, 0x10, 0x20));

    // Card type, top right.
    p.setPen(QColor(0xFF, 0xF4, 0xDC));
    p.setFont(uiFont(12, true));
    p.drawText(QRectF(120, 22, 110, 22), Qt::AlignRight | Qt::AlignVCenter, card.tp);

    // Rarity gem under the art.
    const QColor rarity = rarityColour(card.ryLv);
    if (rarity.isValid()) {
        QPolygonF diamond;
        diamond << QPointF(130, 210) << QPointF(139, 219) << QPointF(130, 228) << QPointF(121, 219);
        p.setPen(QPen(QColor(0x3B, 0x24, 0x14), 1.5));
        p.setBrush(rarity);
        p.drawPolygon(diamond);
    }

    // Text box.
    const QRectF textBox(32, 230, 196, 96);
    p.setPen(QPen(QColor(0x8A, 0x6A, 0x3C), 2));
    p.setBrush(QColor(0xEF, 0xE2, 0xC4));
    p.drawRoundedRect(textBox, 8, 8);
    p.setPen(QColor(0x3A, 0x24, 0x10));
    p.setFont(uiFont(13));
    // When the card has no text, its English name is shown instead.
    p.drawText(textBox.adjusted(8, 6, -8, -6), Qt::AlignCenter | Qt::TextWordWrap,
               card.ds.isEmpty() ? card.en : card.ds);

    // Set and class.
    p.setPen(QColor(0xFF, 0xF4, 0xDC));
    p.setFont(uiFont(11));
    p.drawText(QRectF(30, 330, 200, 20), Qt::AlignCenter,
               card.ryTxt + QStringLiteral(" · ") + DemoData::className(card.pfId));
    p.end();
    return image;
}

QImage PictureRenderer::drawSlide(const DemoSlide& slide, int index)
{
    QImage image(370, 250, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // A slideId that is not a number gives seed 0, so all such slides share the same colours.
    const int seed = slide.slideId.toInt();
    QLinearGradient fill(0, 0, 370, 250);
    fill.setColorAt(0, hueColour(seed, 150, 200));
    fill.setColorAt(1, hueColour(seed + 4, 220, 70));
    p.fillRect(image.rect(), fill);
    p.setPen(QPen(QColor(255, 255, 255, 30), 14));
    // Starting at x = -250 lets the diagonals, each 250 pixels wide, also cover the left part of
    // the picture.
    for (int x = -250; x < 370; x += 46)
        p.drawLine(x, 250, x + 250, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRect(QRectF(0, 150, 370, 100));
    outlinedText(p, QRectF(18, 160, 334, 40), slide.subject, uiFont(22, true), Qt::AlignLeft, Qt::white,
                 QColor(0, 0, 0, 160));
    p.setPen(QColor(0xF6, 0xDC, 0xB5));
    p.setFont(uiFont(13));
    p.drawText(QRectF(18, 205, 334, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("岚鹿卡匣 · 演示第%1张").arg(index + 1));
    p.end();
    return image;
}

QImage PictureRenderer::drawThumb(const DemoVideo& video)
{
    QImage image(120, 80, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QLinearGradient fill(0, 0, 120, 80);
    fill.setColorAt(0, hueColour(video.videoId, 120, 170));
    fill.setColorAt(1, hueColour(video.videoId + 2, 200, 60));
    p.fillRect(image.rect(), fill);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(QPointF(60, 36), 18, 18);
    QPolygonF play;
    play << QPointF(54, 26) << QPointF(54, 46) << QPointF(71, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(play);
    p.setPen(Qt::white);
    p.setFont(uiFont(11));
    // The title is cut to the 112-pixel text width with an ellipsis.
    p.drawText(QRectF(4, 60, 112, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(uiFont(11)).elidedText(video.subject, Qt::ElideRight, 112));
    p.end();
    return image;
}

QImage PictureRenderer::drawAvatar(const DemoUser& user)
{
    QImage image(120, 120, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The background and the circle share the uid's hue and differ only in saturation and value.
    p.fillRect(image.rect(), hueColour(user.uid, 60, 235));
    p.setPen(Qt::NoPen);
    p.setBrush(hueColour(user.uid, 170, 170));
    p.drawEllipse(QPointF(60, 60), 50, 50);
    // Only the first character of the name is drawn, upper-cased. An empty name leaves just the
    // coloured circle.
    outlinedText(p, QRectF(10, 10, 100, 100), user.name.left(1).toUpper(), uiFont(56, true), Qt::AlignHCenter,
                 Qt::white, QColor(0, 0, 0, 120));
    p.end();
    return image;
}
