#pragma once
// Helpers of the contact sheets: fonts, labels, backdrops and a simple flow layout.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>

namespace gallery {

QFont font(const QString& family, qreal px, bool bold = false); // "微软雅黑" or "宋体", resolved by substitution
QFont yahei(qreal px, bool bold = false);
QFont song(qreal px, bool bold = false);

QImage picture(const QString& resource); // a picture of the resource library (null when missing)

void checkerboard(QPainter& p, const QRect& r, int cell = 6);
void text(QPainter& p, const QRectF& r, const QString& s, const QFont& f, const QColor& c,
          int align = Qt::AlignLeft | Qt::AlignVCenter);

// One item of a sheet: an image with a caption under it.
struct TTile {
    QImage image;
    QString caption;
    QString note;
    bool desktop = false; // a window: shown on a desktop backdrop instead of a checkerboard
    int zoom = 1;         // shown enlarged (nearest neighbour), for tiny pictures
};

// Lays out tiles in rows of at most `width` pixels under headings and paints them.
class TSheet
{
public:
    TSheet(int width, const QString& title, const QString& subtitle);
    void setCentred(bool centred) { m_centred = centred; }
    void heading(const QString& title);
    void add(const TTile& tile);
    void addWide(const QImage& image, const QString& caption); // on a row of its own
    QImage render() const;

private:
    struct Item {
        bool heading = false;
        bool wide = false;
        TTile tile;
    };
    int m_width;
    bool m_centred = false;
    QString m_title, m_subtitle;
    QList<Item> m_items;
};

} // namespace gallery
