/*
 * A dimmed, right-aligned label hidden until ShowKeptAt fills it with TAnswerStore::OfflineMark's
 * text for the time and raises it above its siblings; Clear hides and empties it.
 */
#include "OfflineMark.h"

#include "AnswerStore.h"

TOfflineMark::TOfflineMark(const QRect& geometry, const QColor& colour, int pixelSize, QWidget* parent)
    : TTextLabel(QStringLiteral("lbl_OfflineMark"), TTextLabel::YaHei(pixelSize), colour, parent)
{
    setGeometry(geometry);
    SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetOpacity(DimOpacity);
    hide();
}

void TOfflineMark::ShowKeptAt(const QDateTime& keptAt)
{
    SetText(TAnswerStore::OfflineMark(keptAt));
    show();
    raise();
}

void TOfflineMark::Clear()
{
    hide();
    SetText(QString());
}
