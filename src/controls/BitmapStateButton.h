#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QDialog;
class QPainter;

// The image button of every window: it draws itself from pictures chosen by its visual state,
// with an optional caption over them, and nothing from the style.
//
// Pictures: in strip mode (UseThreeBitmap off) Bitmap is cut into Glyph cells of equal width,
// left to right normal, hover, pressed; Glyph 1 is a single picture the button decorates itself
// (hover frame, pressed offset). In three-picture mode NormalBitmap, ActiveBitmap and DownBitmap
// are whole pictures. Setting a picture copies it in and does not repaint.
//
// Down holds the button pressed like a tab; Select gives it the selected look while the pointer
// is elsewhere; LinkStyle underlines the caption under the pointer; ModalResult, when not 0,
// ends the modal run of the QDialog that holds the button with that value once the clicked
// handlers have returned (a dialog shown modelessly keeps running). Hint is the tooltip text
// read by TVexoToolTips. The caption, or the hint when there is none, is the accessible name.
//
// Everything is drawn at Opacity, times 0.6 while the button is disabled.
class TBitmapStateButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Select READ Select WRITE SetSelect)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(QPixmap Bitmap READ Bitmap WRITE SetBitmap)
    Q_PROPERTY(int Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
    Q_PROPERTY(bool ShowText READ ShowText WRITE SetShowText)
    Q_PROPERTY(bool UseThreeBitmap READ UseThreeBitmap WRITE SetUseThreeBitmap)
    Q_PROPERTY(QPixmap NormalBitmap READ NormalBitmap WRITE SetNormalBitmap)
    Q_PROPERTY(QPixmap ActiveBitmap READ ActiveBitmap WRITE SetActiveBitmap)
    Q_PROPERTY(QPixmap DownBitmap READ DownBitmap WRITE SetDownBitmap)
    Q_PROPERTY(bool ShowContour READ ShowContour WRITE SetShowContour)
    Q_PROPERTY(QColor ContourColor READ ContourColor WRITE SetContourColor)
    Q_PROPERTY(QColor DownCaptionColor READ DownCaptionColor WRITE SetDownCaptionColor)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_PROPERTY(bool LinkStyle READ LinkStyle WRITE SetLinkStyle)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(TTextAlign TextAlign READ TextAlign WRITE SetTextAlign)
    Q_PROPERTY(qreal Opacity READ Opacity WRITE SetOpacity)

public:
    enum TImageState : quint8 {
        isNormal, // at rest
        isActive, // the pointer is over the button
        isDown,   // a mouse button is pressed on it
        isSelect, // selected, the pointer elsewhere
    };
    Q_ENUM(TImageState)

    // Horizontal caption alignment. The caption runs right to left, so Leading hugs the right
    // edge and Trailing the left edge (except in contour mode, which lays out left to right).
    enum class TTextAlign { Center, Leading, Trailing };
    Q_ENUM(TTextAlign)

    static constexpr qreal DisabledOpacity = 0.6;

    // 39 x 18, centred caption, black font colour, never takes the keyboard focus.
    explicit TBitmapStateButton(QWidget* parent = nullptr);
    ~TBitmapStateButton() override;

    bool Select() const { return FSelect; }
    void SetSelect(bool value);
    QColor FontColor() const { return FFontColor; }
    void SetFontColor(const QColor& value);
    QPixmap Bitmap() const { return Strip(); }
    void SetBitmap(const QPixmap& value);
    int Glyph() const { return FGlyphCount; }
    // Values below 1 count as 1.
    void SetGlyph(int value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    QString Hint() const { return FHint; }
    void SetHint(const QString& value);
    bool Down() const { return FDown; }
    void SetDown(bool value);
    bool ShowText() const { return FShowText; }
    void SetShowText(bool value);
    bool UseThreeBitmap() const { return FUseThreeBitmap; }
    void SetUseThreeBitmap(bool value);
    QPixmap NormalBitmap() const { return FNormalBitmap; }
    void SetNormalBitmap(const QPixmap& value);
    QPixmap ActiveBitmap() const { return FActiveBitmap; }
    void SetActiveBitmap(const QPixmap& value);
    QPixmap DownBitmap() const { return FDownBitmap; }
    void SetDownBitmap(const QPixmap& value);
    bool ShowContour() const { return FShowContour; }
    void SetShowContour(bool value);
    QColor ContourColor() const { return FContourColor; }
    void SetContourColor(const QColor& value);
    QColor DownCaptionColor() const { return FDownCaptionColor; }
    void SetDownCaptionColor(const QColor& value);
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int value);
    bool LinkStyle() const { return FLinkStyle; }
    void SetLinkStyle(bool value);
    QString Text() const { return FText; }
    void SetText(const QString& value);
    TTextAlign TextAlign() const { return FTextAlign; }
    void SetTextAlign(TTextAlign value);
    qreal Opacity() const { return FOpacity; }
    void SetOpacity(qreal value);

    // Conveniences for building windows: pictures loaded from files or resources (":/skin/...").
    // Three whole pictures, UseThreeBitmap on.
    void SetPictureFiles(const QString& normal, const QString& active, const QString& down);
    // One strip of glyph cells, UseThreeBitmap off.
    void SetStripFile(const QString& file, int glyph = 3);

    // The visual state the mouse has left the button in.
    TImageState State() const { return FState; }

    // The click processing of a mouse click: the holding dialog's result is set to ModalResult
    // (when not 0), clicked is emitted, then a modal run of that dialog ends with its result.
    void Click();

Q_SIGNALS:
    void clicked();
    void doubleClicked();
    void mouseEntered();
    void mouseLeft();
    // Raised after the button has drawn itself, with its painter and the whole button's
    // rectangle, so that a window can draw over it.
    void painted(QPainter& painter, const QRectF& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ChangeState(TImageState state);
    TImageState Reconciled(TImageState state) const;
    void SetState(TImageState state);
    void ApplyLinkUnderline();
    void ApplyAutoSize();
    void UpdateAccessibleName();
    QDialog* HoldingDialog() const;
    void DrawHoverFrame(QPainter& painter) const;
    void DrawCaption(QPainter& painter, const QRectF& dest) const;

    const QPixmap& Strip() const;

    mutable QPixmap FBitmap;
    mutable QString FStripFile; // a strip still to be decoded from this file
    QSize FStripSize;
    QPixmap FNormalBitmap;
    QPixmap FActiveBitmap;
    QPixmap FDownBitmap;
    bool FUseThreeBitmap = false;
    TImageState FState = isNormal;
    int FGlyphCount = 3;
    bool FAutoSize = false;
    bool FDown = false;
    QString FHint;
    bool FShowText = false;
    bool FShowContour = false;
    QColor FContourColor = QColor::fromRgba(0xFF000000);
    QColor FDownCaptionColor;
    int FModalResult = 0;
    bool FLinkStyle = false;
    bool FSelect = false;

    QColor FFontColor = QColor::fromRgba(0xFF000000);
    QString FText;
    TTextAlign FTextAlign = TTextAlign::Center;
    qreal FOpacity = 1.0;
    bool FLeftPressed = false; // a left press on the button that a release may turn into a click
};
