#pragma once

#include "BuilderDeck.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The builder's decks, one small JSON file per deck ("<id>.deck") in a folder of the data
// folder, written whole or not at all and readable by the player only. A file that is cut,
// garbled, too large or not a deck is skipped with a warning and left where it is; the other
// decks load.
class TDeckStore
{
public:
    explicit TDeckStore(const QString& dir);

    struct TLoaded {
        QList<TBuilderDeck> decks; // by name
        QStringList skipped;       // files that are no deck
    };

    TLoaded LoadAll() const;
    // Gives the deck an id when it has none. False when the file could not be written.
    bool Save(TBuilderDeck& deck, QString* error = nullptr) const;
    bool Remove(const QString& id) const;
    QString FileOf(const QString& id) const;

    // The file's bytes and back; FromJson false for anything that is no deck.
    static QByteArray ToJson(const TBuilderDeck& deck);
    static bool FromJson(const QByteArray& json, TBuilderDeck* deck);
    // An id is 32 lower-case hex digits: nothing else becomes a file name.
    static bool ValidId(const QString& id);

    static constexpr qint64 MaxFileBytes = 64 * 1024;
    static constexpr int MaxDecks = 1000;

private:
    QString FDir;
};
