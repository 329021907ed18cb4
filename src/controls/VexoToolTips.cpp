/*
 * Shows one shared tip window for many attached controls. AddToolTip puts an entry in FList and
 * installs this object as the control's event filter. On Enter, ControlEntered picks the text and
 * starts the show timer. When that timer fires, the window is sized by TipSize, placed by
 * TipPosition and shown, and the close timer starts. A Leave stops both timers and hides the
 * window, and a control's destroyed signal removes its entry.
 */
#include "VexoToolTips.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVariant>

#include <cmath>
#include <numbers>

namespace {

QFont TipFont()
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    return font;
}

// The control's text property of that name; a Qt property spelt with a small first letter
// counts too. Empty when there is none or it holds no text.
QString ReadTextProperty(const QObject* control, const QString& name)
{
    if (name.isEmpty())
        return {};
    QVariant value = control->property(name.toUtf8().constData());
    // The lower-case retry runs only when the first name gives no property and starts with a
    // capital.
    if (!value.isValid() && name.at(0).isUpper()) {
        QString lower = name;
        lower[0] = lower.at(0).toLower();
        value = control->property(lower.toUtf8().constData());
    }
    // Only a property of string type counts; numbers or other types give an empty text, and then
    // no tip opens.
    if (value.isValid() && value.metaType().id() == QMetaType::QString)
        return value.toString();
    return {};
}

} // namespace

TVexoToolTips::TVexoToolTips(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint)
{
    // With these attributes the tip neither takes activation nor catches presses meant for the
    // control beneath.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);

    txt_ToolTips_Str = new QLabel(this);
    txt_ToolTips_Str->setObjectName(QStringLiteral("txt_ToolTips_Str"));
    txt_ToolTips_Str->setTextFormat(Qt::PlainText); // tips come from outside: never markup
    txt_ToolTips_Str->setAlignment(Qt::AlignCenter);
    txt_ToolTips_Str->setFont(TipFont());
    txt_ToolTips_Str->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = txt_ToolTips_Str->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(0xFF575757));
    txt_ToolTips_Str->setPalette(palette);

    auto* shadow = new QGraphicsDropShadowEffect(txt_ToolTips_Str);
    shadow->setObjectName(QStringLiteral("txt_ToolTips_ShadowEffect"));
    const qreal distance = 3;
    const qreal direction = 45 * std::numbers::pi / 180;
    // The offset is 3 pixels at 45 degrees, about 2.12 right and 2.12 down.
    shadow->setOffset(distance * std::cos(direction), distance * std::sin(direction));
    shadow->setBlurRadius(1);
    shadow->setColor(QColor(0, 0, 0, qRound(0.2 * 255)));
    txt_ToolTips_Str->setGraphicsEffect(shadow);

    tmr_ToolTips_Show = new QTimer(this);
    tmr_ToolTips_Show->setObjectName(QStringLiteral("tmr_ToolTips_Show"));
    // Both timers are single-shot; each round is started again by ControlEntered or
    // ShowTimerFired.
    tmr_ToolTips_Show->setSingleShot(true);
    tmr_ToolTips_Show->setInterval(FHintPause);
    connect(tmr_ToolTips_Show, &QTimer::timeout, this, &TVexoToolTips::ShowTimerFired);

    tmr_ToolTips_Close = new QTimer(this);
    tmr_ToolTips_Close->setObjectName(QStringLiteral("tmr_ToolTips_Close"));
    tmr_ToolTips_Close->setSingleShot(true);
    tmr_ToolTips_Close->setInterval(FHintHidePause);
    connect(tmr_ToolTips_Close, &QTimer::timeout, this, &TVexoToolTips::CloseTimerFired);

    // The empty text gives the minimum 15 by 7 without measuring any font.
    resize(TipSize(QString()));
}

TVexoToolTips::~TVexoToolTips()
{
    for (const TTipsItem& item : std::as_const(FList)) {
        disconnect(item.m_Destroyed);
        // A control that is already gone has a null pointer and gets no call.
        if (item.m_Control)
            item.m_Control->removeEventFilter(this);
    }
    FList.clear();
}

void TVexoToolTips::AddToolTip(QWidget* control, bool isProperty, const QString& tips)
{
    // Null controls and controls already in the list are ignored, so each control has at most one
    // entry and one filter.
    if (!control || IndexOfControl(control) >= 0)
        return;
    TTipsItem item;
    item.m_Control = control;
    item.m_IsProperty = isProperty;
    item.m_Tips = tips;
    // A control that goes away takes its attachment with it.
    item.m_Destroyed = connect(control, &QObject::destroyed, this, [this](QObject* gone) {
        for (qsizetype i = 0; i < FList.size(); ++i) {
            // The entry is matched by a null pointer or by the object itself. Only the first match
            // is removed.
            if (FList.at(i).m_Control.isNull() || FList.at(i).m_Control.data() == gone) {
                disconnect(FList.at(i).m_Destroyed);
                FList.removeAt(i);
                return;
            }
        }
    });
    control->installEventFilter(this);
    FList.append(item);
}

void TVexoToolTips::AddToolTipText(QWidget* control, const QString& text)
{
    AddToolTip(control, false, text);
}

void TVexoToolTips::RemoveToolTip(QWidget* control)
{
    const int index = IndexOfControl(control);
    if (index < 0)
        return;
    const TTipsItem item = FList.takeAt(index);
    disconnect(item.m_Destroyed);
    // Removing the filter too means the control no longer triggers tips.
    control->removeEventFilter(this);
}

int TVexoToolTips::IndexOfControl(const QWidget* control) const
{
    if (!control)
        return -1;
    for (qsizetype i = 0; i < FList.size(); ++i) {
        if (FList.at(i).m_Control.data() == control)
            return int(i);
    }
    return -1;
}

void TVexoToolTips::SetHintPause(int milliseconds)
{
    // Negative delays are clamped to 0.
    FHintPause = qMax(0, milliseconds);
    tmr_ToolTips_Show->setInterval(FHintPause);
}

void TVexoToolTips::SetHintHidePause(int milliseconds)
{
    FHintHidePause = qMax(0, milliseconds);
    tmr_ToolTips_Close->setInterval(FHintHidePause);
}

bool TVexoToolTips::IsShowPending() const
{
    return tmr_ToolTips_Show->isActive();
}

bool TVexoToolTips::IsClosePending() const
{
    return tmr_ToolTips_Close->isActive();
}

void TVexoToolTips::SetPointerSource(std::function<QPoint()> source)
{
    FPointerSource = std::move(source);
}

QSize TVexoToolTips::TipSize(const QString& text)
{
    // No text, no font: measuring loads the font database, which nothing else at start needs
    // before the first window is on the screen.
    if (text.isEmpty())
        return QSize(15, 7);
    const QFontMetricsF metrics(TipFont());
    // The text wraps only past 6000 pixels, so in practice each line break of the text starts a
    // new line.
    const QRectF box = metrics.boundingRect(QRectF(0, 0, 6000, 10000), Qt::AlignCenter | Qt::TextWordWrap, text);
    const int width = int(std::ceil(box.width()));
    const int height = int(std::ceil(box.height()));
    // Example: a text measured at 40.3 by 16.2 rounds up to 41 by 17 and gives a window of 56 by
    // 24.
    return QSize(width + 15, height + 7);
}

QPoint TVexoToolTips::TipPosition(const QPoint& pointer, const QSize& size, const QRect& workArea)
{
    // The work area's far edges; the work area need not start at the screen's origin.
    const int right = workArea.x() + workArea.width();
    const int bottom = workArea.y() + workArea.height();
    // Example: work area 1920 by 1040 at the origin, pointer at (1900, 1030), tip 56 by 24:
    // 1030+24+21=1075 reaches 1040, so top is 1030-24-21=985; 1900+56=1956 reaches 1920, so left
    // is 1900-56=1844.
    const int top = pointer.y() + size.height() + 21 >= bottom ? pointer.y() - size.height() - 21 : pointer.y() + 21;
    const int left = pointer.x() + size.width() >= right ? pointer.x() - size.width() : pointer.x();
    return QPoint(left, top);
}

bool TVexoToolTips::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Enter && event->type() != QEvent::Leave)
        return QWidget::eventFilter(watched, event);
    // Watched objects that are not attached widgets pass through unchanged.
    const int index = IndexOfControl(qobject_cast<QWidget*>(watched));
    if (index < 0)
        return QWidget::eventFilter(watched, event);

    if (event->type() == QEvent::Enter) {
        // Ours first; the control's own enter handling follows when the event goes on.
        ControlEntered(FList.at(index));
        // False lets the Enter event go on to the control.
        return false;
    }
    // The control's own leave handling first, then ours; the event is done then.
    watched->event(event);
    ControlLeft();
    return true;
}

void TVexoToolTips::ControlEntered(const TTipsItem& item)
{
    // The text is chosen again on each entry, so a property's current value is shown.
    FHintString.clear();
    if (item.m_IsProperty)
        FHintString = ReadTextProperty(item.m_Control.data(), item.m_Tips);
    else
        FHintString = item.m_Tips;
    // An empty text starts no timer, so no tip opens.
    if (!FHintString.isEmpty())
        tmr_ToolTips_Show->start();
}

void TVexoToolTips::ControlLeft()
{
    tmr_ToolTips_Show->stop();
    tmr_ToolTips_Close->stop();
    hide();
}

void TVexoToolTips::ShowTimerFired()
{
    // The pointer is read when the timer fires, not when it entered, so the tip follows where the
    // pointer rests.
    const QPoint pointer = FPointerSource ? FPointerSource() : QCursor::pos();
    const QSize size = TipSize(FHintString);
    txt_ToolTips_Str->setText(FHintString);
    resize(size);
    // Without a primary screen, the work area is just the tip's own size at the origin.
    QRect workArea(QPoint(0, 0), size);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        workArea = screen->availableGeometry();
    move(TipPosition(pointer, size, workArea));

    tmr_ToolTips_Show->stop();
    if (isHidden())
        show();
    raise();
    // Starting the close timer again restarts it, so the tip stays for the full hide delay after
    // each show.
    tmr_ToolTips_Close->start();
}

void TVexoToolTips::CloseTimerFired()
{
    hide();
}

void TVexoToolTips::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(0xFFFFFFFF));
    painter.setPen(QPen(QColor::fromRgba(0xFF767676), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel offset puts the 1-pixel border on pixel centres, so it draws sharp along the
    // window edge.
    painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
}

void TVexoToolTips::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The label covers the whole window, so its centred text sits in the middle of the tip.
    txt_ToolTips_Str->setGeometry(rect());
}
