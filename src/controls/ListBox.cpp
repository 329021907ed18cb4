#include "ListBox.h"

#include "ListRow.h"
#include "ListScrollStyle.h"
#include "PictureFile.h"

#include <QPixmap>
#include <QScrollBar>

namespace {

// The lists' small scroll bars: 8 pixels, a rounded handle, no arrows.
TListScrollStyle* scrollBarStyle(TListBox::TLook look, QObject* owner)
{
    if (look == TListBox::TLook::Dark)
        return new TListScrollStyle(QColor(0x2a2625), QColor(0x6b5a4a), QColor(0x8a7560), owner);
    return new TListScrollStyle(QColor(0xe8cda4), QColor(0xa7825a), QColor(0x8c6642), owner);
}

} // namespace

TListBox::TListBox(TLook look, QWidget* parent) : QListWidget(parent), FLook(look)
{
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setUniformItemSizes(true);
    // The bar's container is an older child of the list than the bar's style, so the bar goes
    // first when the list is destroyed.
    verticalScrollBar()->setStyle(scrollBarStyle(look, this));
    verticalScrollBar()->setSingleStep(20);
    viewport()->setAutoFillBackground(false);
}

TListBox::~TListBox()
{
    ClearListBox();
}

void TListBox::SetItemHeight(int height)
{
    if (height == FItemHeight)
        return;
    FItemHeight = height;
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(QSize(0, height));
    doItemsLayout();
}

void TListBox::GiveLook(TListRow* row) const
{
    if (FLook == TLook::Dark) {
        row->SetHoverLook(QPixmap(), QColor::fromRgba(0xFF191616));
        row->SetSelectedColour(QColor::fromRgba(0xFF131111));
    } else {
        const QPixmap hover = TPictureFile::Pixmap(QStringLiteral(":/skin/list/row_hover.png"));
        row->SetHoverLook(hover, QColor::fromRgba(0x30FFFFFF));
        row->SetSelectedColour(QColor::fromRgba(0x40A7825A));
    }
}

QListWidgetItem* TListBox::NewEntry()
{
    auto* entry = new QListWidgetItem(this);
    entry->setSizeHint(QSize(0, FItemHeight));
    entry->setFlags(Qt::ItemIsEnabled);
    return entry;
}

void TListBox::AddRow(TListRow* row)
{
    GiveLook(row);
    setItemWidget(NewEntry(), row);
    // Rows take their places at once, not at the next delayed layout.
    if (FUpdateDepth == 0)
        doItemsLayout();
}

void TListBox::AddRows(const QList<TListRow*>& rows)
{
    // Each entry added while row widgets are in the list makes the list place all of them
    // again; adding every entry before any widget keeps that to one pass.
    const int first = count();
    for (qsizetype i = 0; i < rows.size(); ++i)
        NewEntry();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        GiveLook(rows.at(i));
        setItemWidget(item(first + int(i)), rows.at(i));
    }
    if (FUpdateDepth == 0)
        doItemsLayout();
}

TListRow* TListBox::Row(int index) const
{
    QListWidgetItem* entry = item(index);
    return entry ? qobject_cast<TListRow*>(itemWidget(entry)) : nullptr;
}

void TListBox::ClearListBox()
{
    // The rows go with their records; a row that is still referenced elsewhere (a thumbnail on
    // its way) sees that it has left the list.
    for (int i = 0; i < count(); ++i) {
        if (TListRow* row = Row(i)) {
            row->Detach();
            row->hide();
            row->deleteLater();
        }
    }
    clear();
}

void TListBox::SelectRow(TListRow* row)
{
    for (int i = 0; i < count(); ++i)
        if (TListRow* each = Row(i))
            each->SetSelected(each == row);
}

TListRow* TListBox::SelectedRow() const
{
    for (int i = 0; i < count(); ++i)
        if (TListRow* each = Row(i); each && each->IsSelected())
            return each;
    return nullptr;
}

void TListBox::ScrollToEnd()
{
    scrollToBottom();
}

void TListBox::BeginUpdate()
{
    if (FUpdateDepth++ == 0)
        setUpdatesEnabled(false);
}

void TListBox::EndUpdate()
{
    if (FUpdateDepth > 0 && --FUpdateDepth == 0) {
        doItemsLayout();
        setUpdatesEnabled(true);
    }
}
