/*
 * Keeps two stacks of deck snapshots. Record pushes one, drops the oldest above MaxEdits and
 * clears redo. Undo and Redo each push 'current' onto the other stack and pop their own.
 */
#include "DeckHistory.h"

void TDeckHistory::Record(const TBuilderDeck& before)
{
    FUndo.append(before);
    if (FUndo.size() > MaxEdits)
        FUndo.removeFirst();
    FRedo.clear();
}

TBuilderDeck TDeckHistory::Undo(const TBuilderDeck& current)
{
    if (FUndo.isEmpty())
        return current;
    FRedo.append(current);
    return FUndo.takeLast();
}

TBuilderDeck TDeckHistory::Redo(const TBuilderDeck& current)
{
    if (FRedo.isEmpty())
        return current;
    FUndo.append(current);
    return FRedo.takeLast();
}

void TDeckHistory::Clear()
{
    FUndo.clear();
    FRedo.clear();
}
