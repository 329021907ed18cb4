#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>

// A text of a window or row template: one font, one colour, an alignment, and how a text that
// does not fit is cut (at a character with an ellipsis, at a word over several lines, or not
// at all). It takes no mouse input unless told, so presses reach the window beneath (drag).
class TTextLabel : public QWidget
{
    Q_OBJECT
    // The text as a property, so that the tooltip window can show a cut-off text in full.
    Q_PROPERTY(QString Text READ Text WRITE SetText)

public:
    enum class TTrimming { None, Character, Word };

    explicit TTextLabel(QWidget* parent = nullptr);
    TTextLabel(const QString& name, const QFont& font, const QColor& colour, QWidget* parent);

    QString Text() const { return FText; }
    void SetText(const QString& text);
    QColor Colour() const { return FColour; }
    void SetColour(const QColor& colour);
    void SetAlignment(Qt::Alignment alignment);
    void SetTrimming(TTrimming trimming);
    // Several lines, wrapped at words (the trimming then cuts the last line).
    void SetWordWrap(bool wrap);
    void SetOpacity(qreal opacity);
    // Left inner margin of the text.
    void SetMarginLeft(int margin);
    // A picture stretched behind the text (a badge).
    void SetBackground(const QPixmap& picture);

    // The text as drawn at the current width (cut as the trimming says).
    QString ShownText() const;

    // "微软雅黑" or "宋体" at a pixel size.
    static QFont Font(const QString& family, int pixelSize, bool bold = false);
    static QFont YaHei(int pixelSize, bool bold = false);
    static QFont Song(int pixelSize, bool bold = false);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FText;
    QColor FColour = Qt::black;
    Qt::Alignment FAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    TTrimming FTrimming = TTrimming::None;
    bool FWordWrap = false;
    qreal FOpacity = 1.0;
    int FMarginLeft = 0;
    QPixmap FBackground;
};
