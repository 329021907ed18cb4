#pragma once

#include <QList>
#include <QString>

class QWidget;
class TBitmapStateButton;

// The ten class buttons of a class filter (the deck page has one set, the collection page
// another): 44 x 44 image buttons in two rows of five, each carrying its class id in the
// property "Tag", with the class's hint, and the selection mark drawn over the one whose
// Select is on.
class TPfButtons
{
public:
    TPfButtons() = delete;

    struct TEntry {
        int pfId;
        const char* hint;
        const char* name; // object name on the deck page; the collection page appends "2"
        int x;
        int y;
    };

    static const QList<TEntry>& Table();

    // Creates the ten buttons in `parent`, named after the table plus `nameSuffix`, placed,
    // pictured and hinted; none is selected and their Tag is not written yet.
    static QList<TBitmapStateButton*> Create(QWidget* parent, const QString& nameSuffix);

    // Writes the class ids of the table into the buttons' Tag (matched by object name).
    static void InitTags(const QList<TBitmapStateButton*>& buttons, const QString& nameSuffix);

    // The class id a button carries; -1 when it carries none.
    static int Tag(const QWidget* button);

    // Draws the selection mark over a selected button (connected to its painted signal).
    static void ConnectSelectionMark(TBitmapStateButton* button);
};
