#pragma once

#include "BuilderDeck.h"

#include <QList>

// Undo and redo of the builder's edits: the deck as it was before each of the last MaxEdits
// edits. A new edit after an undo drops what could have been redone.
class TDeckHistory
{
public:
    static constexpr int MaxEdits = 50;

    // Call with the deck as it is before an edit.
    void Record(const TBuilderDeck& before);
    bool CanUndo() const { return !FUndo.isEmpty(); }
    bool CanRedo() const { return !FRedo.isEmpty(); }
    // The deck to show instead of 'current'; 'current' itself when there is nothing to undo/redo.
    TBuilderDeck Undo(const TBuilderDeck& current);
    TBuilderDeck Redo(const TBuilderDeck& current);
    void Clear();
    int UndoCount() const { return int(FUndo.size()); }

private:
    QList<TBuilderDeck> FUndo;
    QList<TBuilderDeck> FRedo;
};
