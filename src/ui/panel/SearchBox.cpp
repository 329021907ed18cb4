#include "SearchBox.h"

#include "BitmapStateButton.h"
#include "LayoutTable.h"
#include "SkinWidgets.h"
#include "TextLabel.h"

#include <QLineEdit>

#include <array>

namespace {

// The strip's controls: the tip under the edit, the two buttons centred in the right-hand 29
// pixels (the clear button, taller than the strip, is anchored to its bottom: y -2).
const std::array<TLayoutEntry, 4> Layout = {{
    {"edt_SearchTips", 5, 2, 244, 28},
    {"edt_Search", 0, 0, 251, 28},
    {"btn_edt_Search", 253, 1, 24, 25},
    {"ClearEditButton1", 251, -30, 28, 32},
}};

const QColor TipColour = QColor::fromRgba(0xFF5C1E10);

} // namespace

const QString TSearchBox::TipText = QStringLiteral("键入你想要搜索的内容，如：法师");

TSearchBox::TSearchBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SearchBox"));

    edt_SearchTips = new TTextLabel(QStringLiteral("edt_SearchTips"), TTextLabel::YaHei(14), TipColour, this);
    edt_SearchTips->SetMarginLeft(5);
    edt_SearchTips->SetText(TipText);

    btn_edt_Search = SkinWidgets::StripButton(this, QStringLiteral("btn_edt_Search"),
                                              QStringLiteral(":/skin/main/btn_search.png"), QStringLiteral("搜索"));
    connect(btn_edt_Search, &TBitmapStateButton::clicked, this, &TSearchBox::btn_edt_SearchClick);
    ClearEditButton1 =
        SkinWidgets::StripButton(this, QStringLiteral("ClearEditButton1"), QStringLiteral(":/skin/main/btn_clear.png"));
    ClearEditButton1->setFocusPolicy(Qt::NoFocus);
    ClearEditButton1->hide();
    connect(ClearEditButton1, &TBitmapStateButton::clicked, this, &TSearchBox::ClearEditButton1Click);

    resize(Width, Height);
    TLayoutTable::Apply(this, Layout);
}

TSearchBox::~TSearchBox() = default;

// The edit is made when the box first shows (or is first asked for): a line edit lays out its
// text as it is made, which loads the font database, and the box sits on the main panel, which
// is not on the screen at start.
QLineEdit* TSearchBox::Edit()
{
    if (edt_Search)
        return edt_Search;
    // The look "edt_SearchStyle1": no background, black text, a translucent blue selection.
    edt_Search = new QLineEdit(this);
    edt_Search->setObjectName(QStringLiteral("edt_Search"));
    edt_Search->setFont(TTextLabel::YaHei(14));
    edt_Search->setFrame(false);
    edt_Search->setAttribute(Qt::WA_MacShowFocusRect, false);
    edt_Search->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: black;"
                                             " selection-background-color: rgba(51, 153, 255, 127);"
                                             " selection-color: black; padding-left: 5px; }"));
    connect(edt_Search, &QLineEdit::textChanged, this, &TSearchBox::edt_SearchChange);
    connect(edt_Search, &QLineEdit::returnPressed, this, &TSearchBox::btn_edt_SearchClick);
    TLayoutTable::Apply(this, Layout);
    // Under the tip, over nothing else: the buttons stay above it.
    edt_Search->stackUnder(btn_edt_Search);
    // The panel's initially focused control: focus given to the box before goes on to the edit.
    const bool focused = window()->focusWidget() == this;
    setFocusProxy(edt_Search);
    if (focused)
        edt_Search->setFocus();
    if (isVisible())
        edt_Search->show();
    return edt_Search;
}

QString TSearchBox::Text() const
{
    return edt_Search ? edt_Search->text() : QString();
}

void TSearchBox::SetText(const QString& text)
{
    Edit()->setText(text);
}

void TSearchBox::showEvent(QShowEvent* event)
{
    Edit();
    QWidget::showEvent(event);
}

QString TSearchBox::TipShown() const
{
    return edt_SearchTips->Text();
}

void TSearchBox::edt_SearchChange(const QString& text)
{
    if (text.isEmpty()) {
        edt_SearchTips->SetText(TipText);
        FSearchOpen = false;
        ClearEditButton1->hide();
        btn_edt_Search->show();
        Q_EMIT emptied();
        return;
    }
    edt_SearchTips->SetText(QString());
    edt_Search->setFocus();
}

void TSearchBox::btn_edt_SearchClick()
{
    const QString word = Text();
    if (word.isEmpty())
        return;
    Q_EMIT searchRequested(word);
    FSearchOpen = true;
    btn_edt_Search->hide();
    ClearEditButton1->show();
}

void TSearchBox::ClearEditButton1Click()
{
    Clear();
}
