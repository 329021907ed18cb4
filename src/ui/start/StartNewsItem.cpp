/*
 * A clickable news headline row: a bullet label and a subject label, both transparent to the
 * mouse, so every press lands on the row itself. Relayout places both labels inside fixed margins
 * and elides the tag string to the subject's width; it runs at construction and on each resize.
 * Hovering toggles the underline of the subject's font, and a left press followed by a left
 * release inside the row emits clicked with the row.
 */
#include "StartNewsItem.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

namespace {

// The template's inner margins and bullet column.
constexpr int MarginLeft = 10;
constexpr int MarginRight = 10;
constexpr int MarginTop = 2;
constexpr int MarginBottom = 2;
constexpr int BulletWidth = 9;

void SetTextColor(QLabel* label, QRgb color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(color));
    label->setPalette(palette);
}

QFont yaHei(int pixelSize)
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

TStartNewsItem::TStartNewsItem(const QString& text, const QString& tagString, QWidget* parent)
    : QWidget(parent), FText(text), FTagString(tagString), FBullet(new QLabel(QStringLiteral("●"), this)),
      FSubject(new QLabel(this))
{
    setObjectName(QStringLiteral("listboxitemstyle3"));
    setCursor(Qt::PointingHandCursor);
    FBullet->setObjectName(QStringLiteral("bullet"));
    FBullet->setFont(yaHei(9));
    FBullet->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetTextColor(FBullet, 0x000000);
    FBullet->setAttribute(Qt::WA_TransparentForMouseEvents, true);

    FSubject->setObjectName(QStringLiteral("subject"));
    FSubject->setFont(yaHei(12));
    FSubject->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetTextColor(FSubject, 0x340000);
    FSubject->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // Plain text, so any markup in the tag string is shown literally.
    FSubject->setTextFormat(Qt::PlainText);
    Relayout();
}

void TStartNewsItem::Relayout()
{
    // Example: a 300 x 24 row gives an inner rect at (10, 2) of 280 x 20; the bullet takes 9 px of
    // it, a 3 px gap follows, and the subject gets x 22 and width 268.
    const QRect inner = rect().adjusted(MarginLeft, MarginTop, -MarginRight, -MarginBottom);
    FBullet->setGeometry(inner.left(), inner.top(), BulletWidth, inner.height());
    // qMax keeps the width at zero when the row is narrower than the margins, the bullet and the
    // gap together.
    const QRect subject(inner.left() + BulletWidth + 3, inner.top(), qMax(0, inner.width() - BulletWidth - 3),
                        inner.height());
    FSubject->setGeometry(subject);
    FSubject->setText(QFontMetrics(FSubject->font()).elidedText(FTagString, Qt::ElideRight, subject.width()));
}

void TStartNewsItem::SetUnderline(bool underline)
{
    QFont font = FSubject->font();
    font.setUnderline(underline);
    FSubject->setFont(font);
}

void TStartNewsItem::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    SetUnderline(true);
}

void TStartNewsItem::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    SetUnderline(false);
}

void TStartNewsItem::mousePressEvent(QMouseEvent* event)
{
    // Only a left press arms the click; accepting it keeps the press from reaching parent widgets.
    FPressed = event->button() == Qt::LeftButton;
    event->accept();
}

void TStartNewsItem::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the row, or with another button, clears the armed press without a click.
    const bool click = FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FPressed = false;
    if (click)
        Q_EMIT clicked(this);
}

void TStartNewsItem::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}
