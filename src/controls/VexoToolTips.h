#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

// The program's own tooltip window: one small borderless window that any control can be
// attached to. When the pointer rests on an attached control the tip opens beside the pointer
// after HintPause (550 ms) and closes after HintHidePause (2000 ms) or when the pointer leaves.
//
// A control is attached with a fixed text or with the name of one of its text properties
// ("Hint" of an image button, "Text" of a label, "TagString" of a picture), read anew at every
// entry; a Qt property spelt with a small first letter ("text") is found as well. The window
// watches the control's enter and leave events: on entry it does its work before the control's
// own enter handling, on leaving after the control's own leave handling.
//
// The window never takes the activation or the focus and has no task-bar entry.
class TVexoToolTips : public QWidget
{
    Q_OBJECT
public:
    // One attached control.
    struct TTipsItem {
        QPointer<QWidget> m_Control;
        bool m_IsProperty = false; // m_Tips names a text property of the control
        QString m_Tips;            // property name or the tip itself
        QMetaObject::Connection m_Destroyed;
    };

    // A top-level window owned by parent (destroyed with it).
    explicit TVexoToolTips(QWidget* parent = nullptr);
    ~TVexoToolTips() override;

    // Attaches the control; a control already attached keeps its first attachment.
    void AddToolTip(QWidget* control, bool isProperty, const QString& tips);
    void AddToolTipText(QWidget* control, const QString& text);
    // Detaches the control, which then handles its pointer events alone again.
    void RemoveToolTip(QWidget* control);
    // Position of the control's attachment in the order they were made, or -1.
    int IndexOfControl(const QWidget* control) const;
    int Count() const { return int(FList.size()); }

    // The text of the tip being shown or about to be shown.
    QString HintString() const { return FHintString; }
    int HintPause() const { return FHintPause; }
    void SetHintPause(int milliseconds);
    int HintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(int milliseconds);
    // Whether a tip waits for its show delay / a shown tip waits to close.
    bool IsShowPending() const;
    bool IsClosePending() const;

    // The outer size of the window for a tip text: the text measured in "微软雅黑" 12, plus 15
    // across and 7 down.
    static QSize TipSize(const QString& text);
    // Top-left of a tip of the given size for the pointer at the given screen point: 21 pixels
    // below the pointer, or above it when it would reach the bottom of the work area; starting
    // at the pointer, or ending there when it would reach the right edge.
    static QPoint TipPosition(const QPoint& pointer, const QSize& size, const QRect& workArea);

    // Where the pointer is when a tip opens; the screen's cursor unless replaced (for tests).
    void SetPointerSource(std::function<QPoint()> source);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ControlEntered(const TTipsItem& item);
    void ControlLeft();
    void ShowTimerFired();
    void CloseTimerFired();

    QList<TTipsItem> FList;
    QString FHintString;
    int FHintPause = 550;
    int FHintHidePause = 2000;
    std::function<QPoint()> FPointerSource;

    QLabel* txt_ToolTips_Str = nullptr;
    QTimer* tmr_ToolTips_Show = nullptr;
    QTimer* tmr_ToolTips_Close = nullptr;
};
