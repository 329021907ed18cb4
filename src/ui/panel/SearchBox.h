#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class TBitmapStateButton;
class TTextLabel;

// The main panel's one-line search box: the edit over its tip text, the magnifier that starts a
// search and the clear button that empties the box. Two states, told by the button that shows:
// no search open (magnifier) and search open (clear button). Every emptying of the box, typed or
// set by code, says so, which closes the search window.
class TSearchBox : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Width = 280;
    static constexpr int Height = 28;
    static const QString TipText;

    explicit TSearchBox(QWidget* parent = nullptr);
    ~TSearchBox() override;

    QString Text() const;
    void SetText(const QString& text);
    // Empties the box (what the header buttons and the clear button do).
    void Clear() { SetText(QString()); }
    bool SearchOpen() const { return FSearchOpen; }

    // The search start (the magnifier's click, Enter in the edit): nothing for an empty box;
    // otherwise the search is asked for with the text as typed, and the clear button replaces
    // the magnifier.
    void btn_edt_SearchClick();
    void ClearEditButton1Click();

    // The edit, made when first asked for or shown.
    QLineEdit* Edit();
    TBitmapStateButton* SearchButton() const { return btn_edt_Search; }
    TBitmapStateButton* ClearButton() const { return ClearEditButton1; }
    // The tip as shown ("" while the box holds text).
    QString TipShown() const;

Q_SIGNALS:
    // A search for the word, not trimmed.
    void searchRequested(const QString& word);
    // The box became empty.
    void emptied();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void edt_SearchChange(const QString& text);

    bool FSearchOpen = false;
    TTextLabel* edt_SearchTips = nullptr;
    QLineEdit* edt_Search = nullptr;
    TBitmapStateButton* btn_edt_Search = nullptr;
    TBitmapStateButton* ClearEditButton1 = nullptr;
};
