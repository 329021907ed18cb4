#pragma once

#include <QListWidget>

class TListRow;

// A list of the main panel: rows made from templates (TListRow), a fixed row height, small
// scroll bars, and the design's Tag (the deck and collection lists keep their page number
// there, the deck detail list the id of the deck on show).
class TListBox : public QListWidget
{
    Q_OBJECT

public:
    enum class TLook { Parchment, Dark };

    explicit TListBox(TLook look = TLook::Parchment, QWidget* parent = nullptr);
    ~TListBox() override;

    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    // The height of every row; changing it resizes the rows already there.
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int height);

    // Appends a row (the list takes it) with the list's look for hover and selection.
    void AddRow(TListRow* row);
    // Appends many rows at once: the entries go in first and the rows after, so the list places
    // its row widgets once rather than once for every entry added.
    void AddRows(const QList<TListRow*>& rows);
    int RowCount() const { return count(); }
    TListRow* Row(int index) const;

    // Frees every row with its record and empties the list.
    void ClearListBox();

    // Marks the one selected row (the others lose the mark); null clears the selection.
    void SelectRow(TListRow* row);
    TListRow* SelectedRow() const;

    void ScrollToEnd();

    // Row updates held back while many rows are added.
    void BeginUpdate();
    void EndUpdate();

private:
    void GiveLook(TListRow* row) const;
    QListWidgetItem* NewEntry();

    TLook FLook;
    int FTag = 0;
    int FItemHeight = 20;
    int FUpdateDepth = 0;
};
