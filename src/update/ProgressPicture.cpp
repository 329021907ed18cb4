/*
 * Paints a looping progress picture over the whole widget. It uses a QMovie from the given file
 * when that file exists and loads as valid, and otherwise a rounded striped bar that is redrawn on
 * each 40 ms timer tick. The constructor creates exactly one of FMovie and FTimer. Start, Stop,
 * IsRunning and paintEvent all branch on FMovie, so their else paths can use FTimer without a null
 * check.
 */
#include "ProgressPicture.h"

#include <QFile>
#include <QLinearGradient>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

TProgressPicture::TProgressPicture(const QString& animationFile, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!animationFile.isEmpty() && QFile::exists(animationFile)) {
        auto* movie = new QMovie(animationFile, QByteArray(), this);
        if (movie->isValid()) {
            FMovie = movie;
            connect(FMovie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
        } else {
            // An invalid movie is deleted so that FMovie stays null and the timer fallback below
            // is built.
            delete movie;
        }
    }
    if (!FMovie) {
        FTimer = new QTimer(this);
        FTimer->setInterval(40);
        connect(FTimer, &QTimer::timeout, this, [this] {
            // The phase cycles through 0..23, the stripe period used in paintEvent, so the pattern
            // repeats seamlessly.
            FPhase = (FPhase + 1) % 24;
            update();
        });
    }
}

void TProgressPicture::Start()
{
    if (FMovie)
        FMovie->start();
    else
        FTimer->start();
}

void TProgressPicture::Stop()
{
    if (FMovie)
        FMovie->stop();
    else
        FTimer->stop();
}

bool TProgressPicture::IsRunning() const
{
    return FMovie ? FMovie->state() == QMovie::Running : FTimer->isActive();
}

void TProgressPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (FMovie) {
        p.drawPixmap(rect(), FMovie->currentPixmap());
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1-pixel outline on pixel centres, inside the widget.
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(track, height() / 2.0, height() / 2.0);

    QLinearGradient base(0, 0, 0, height());
    base.setColorAt(0, QColor(0x3a, 0x8e, 0xe6));
    base.setColorAt(1, QColor(0x1f, 0x63, 0xb8));
    p.fillPath(shape, base);

    // Light stripes leaning right, moving one step a frame.
    p.save();
    p.setClipPath(shape);
    QColor stripe(255, 255, 255, 70);
    const int period = 24;
    // Starting one height plus one period left of zero also fills the slanted bands that enter at
    // the left edge; with height 20 and phase 5, x runs -39, -15, 9, and so on.
    for (int x = -height() - period + FPhase; x < width() + height(); x += period) {
        QPolygonF band;
        band << QPointF(x, height()) << QPointF(x + height(), 0) << QPointF(x + height() + period / 2.0, 0)
             << QPointF(x + period / 2.0, height());
        p.setBrush(stripe);
        p.setPen(Qt::NoPen);
        p.drawPolygon(band);
    }
    QLinearGradient gloss(0, 0, 0, height());
    gloss.setColorAt(0, QColor(255, 255, 255, 90));
    gloss.setColorAt(0.5, QColor(255, 255, 255, 0));
    p.fillRect(rect(), gloss);
    p.restore();

    p.setPen(QPen(QColor(0x17, 0x4a, 0x8a), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}
