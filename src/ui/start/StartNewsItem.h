#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// One headline of the start window's news list (template "listboxitemstyle3"): a small black
// bullet and the part "subject" showing the item's TagString on one line, cut with an ellipsis
// when it is too long. Text holds the article's page name (not shown). The pointer over the
// item underlines the title; a click is reported.
class TStartNewsItem : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text)
    Q_PROPERTY(QString TagString READ TagString)

public:
    TStartNewsItem(const QString& text, const QString& tagString, QWidget* parent = nullptr);

    QString Text() const { return FText; }
    QString TagString() const { return FTagString; }
    QLabel* SubjectPart() const { return FSubject; }

    static constexpr QRgb SubjectColor = 0xFF340000;

Q_SIGNALS:
    void clicked(TStartNewsItem* item);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetUnderline(bool underline);
    void Relayout();

    QString FText;
    QString FTagString;
    QLabel* FBullet;
    QLabel* FSubject;
    bool FPressed = false;
};
