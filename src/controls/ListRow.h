#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

// A row of one of the main panel's lists: a small widget made from a row template whose child
// widgets carry the template's part names as object names. A row owns the record it shows;
// ApplyStyle copies the record's fields into the parts. The row draws its own hover and
// selection look, as the list gives it.
class TListRow : public QWidget
{
    Q_OBJECT

public:
    explicit TListRow(const QString& templateName, QWidget* parent = nullptr);
    ~TListRow() override;

    // The template the row was made from ("listboxitemstyle3", ...).
    QString TemplateName() const { return FTemplateName; }

    // A part of the template by name, whatever the case of the letters; null when the template
    // has no such part.
    QWidget* FindPart(const QString& name) const;
    template <typename T> T* Part(const QString& name) const { return qobject_cast<T*>(FindPart(name)); }

    // Copies the record into the template's parts; a row without a record is left as made.
    virtual void ApplyStyle() = 0;
    virtual bool HasRecord() const = 0;

    // The row's own text and tag, as a list row of the design carries them.
    QString Text() const { return FText; }
    void SetText(const QString& text) { FText = text; }
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    // Looks: the picture stretched over the row under the mouse (or a colour when no picture),
    // and the colour of a selected row. Empty values draw nothing.
    void SetHoverLook(const QPixmap& picture, const QColor& colour = QColor());
    void SetSelectedColour(const QColor& colour);
    bool IsSelected() const { return FSelected; }
    void SetSelected(bool selected);
    bool IsHovered() const { return FHovered; }

    // Whether the row takes the mouse: false makes it ignore clicks and show no hover.
    void SetHitTest(bool hitTest);

    // A row stays in its list until the list is cleared; a late result (a thumbnail) checks
    // this before it touches the row.
    bool IsDetached() const { return FDetached; }
    void Detach() { FDetached = true; }

Q_SIGNALS:
    // A left click on the row (not on a button of its template).
    void clicked(TListRow* row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString FTemplateName;
    QString FText;
    int FTag = 0;
    QPixmap FHoverPicture;
    QColor FHoverColour;
    QColor FSelectedColour;
    bool FSelected = false;
    bool FHovered = false;
    bool FPressed = false;
    bool FDetached = false;
};
