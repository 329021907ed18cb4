/*
 * The card picture popup: a frameless tool window that paints its fill picture, or a placeholder
 * card back while the fill is null. ShowBeside sets the picture, moves the window beside the
 * panel, shows it and raises it. ShowArrived changes the picture only while the window is up, and
 * HideShown hides it. A mouse press calls close(), which only hides the window because
 * WA_DeleteOnClose is off, so the same object is shown again later.
 */
#include "uCardPreview.h"

#include "PictureFile.h"
#include "PopupPlacement.h"

#include <QMouseEvent>
#include <QPainter>

Tfrm_CardPrview::Tfrm_CardPrview(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frm_CardPrview"));
    setWindowTitle(QStringLiteral("frm_CardPrview"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Showing the popup leaves the active window active.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(ClientWidth, ClientHeight);
}

Tfrm_CardPrview::~Tfrm_CardPrview() = default;

void Tfrm_CardPrview::SetFillPicture(const QImage& picture)
{
    FFill = picture;
    update();
}

void Tfrm_CardPrview::PlaceBeside(const QRect& panel)
{
    move(TPopupPlacement::Place(panel, size()));
}

void Tfrm_CardPrview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source mode clears the translucent backing to fully transparent, then SourceOver lets the
    // picture's own alpha blend over that.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!FFill.isNull()) {
        painter.drawImage(QPoint(0, 0), FFill);
        return;
    }
    const QPixmap back = TPictureFile::Pixmap(QStringLiteral(":/skin/preview/card_placeholder.png"));
    painter.drawPixmap(0, 0, back);
}

void Tfrm_CardPrview::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    close();
}

void Tfrm_CardPrview::ShowBeside(const QImage& picture, const QRect& panel)
{
    SetFillPicture(picture);
    // A null panel rectangle keeps the window where it already is.
    if (!panel.isNull())
        PlaceBeside(panel);
    if (!isVisible())
        show();
    raise();
}

void Tfrm_CardPrview::ShowArrived(const QImage& picture)
{
    if (isVisible())
        SetFillPicture(picture);
}

void Tfrm_CardPrview::HideShown()
{
    if (isVisible())
        hide();
}
