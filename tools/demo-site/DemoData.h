#pragma once

#include "DemoRecords.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

// Everything the demo site knows: cards (from a card data file or the built-in sample), the
// published decks, articles, videos, slides and demo accounts, all made at start from a seed,
// and the members' collections, which change while the server runs (guarded by a lock; all
// other members are read-only after construction and may be read from any thread).
class DemoData
{
public:
    // Reads dataDir + "/cards.json" when it exists and holds usable cards, else uses the
    // built-in sample. 'seed' decides the generated decks and articles.
    DemoData(const QString& dataDir, quint64 seed);

    const QList<DemoCard>& cards() const { return m_cards; }
    const DemoCard* cardById(int cardId) const;
    // Where the cards came from: the file's path or "built-in sample".
    const QString& cardSource() const { return m_cardSource; }

    // Newest first.
    const QList<DemoDeck>& decks() const { return m_decks; }
    const DemoDeck* deckById(int groupId) const;
    // News and guides together, newest first.
    const QList<DemoPost>& posts() const { return m_posts; }
    const DemoPost* postByRemark(int type, const QString& remark) const;
    const QList<DemoVideo>& videos() const { return m_videos; }
    const DemoVideo* videoById(int videoId) const;
    const DemoVideo* videoByRemark(const QString& remark) const;
    const QList<DemoSlide>& slides() const { return m_slides; }
    const DemoSlide* slideById(const QString& slideId) const;
    const QList<DemoUser>& users() const { return m_users; }
    const DemoUser* userByName(const QString& name) const;
    const DemoUser* userById(int uid) const;

    // The site's class names, 1 to 10; empty for other ids.
    static QString className(int pfId);

    // Collect a deck for a member: 1 newly collected, 2 collected before, 0 failure
    // (no such deck, no valid member id).
    int collect(int uid, int groupId);
    // The member's collected deck ids, the latest collected first.
    QList<int> collection(int uid) const;
    // How many members collected the deck (its "c_num").
    int collectCount(int groupId) const;

private:
    void loadCards(const QString& dataDir);
    void makeDecks(quint64 seed);
    void makeArticles(quint64 seed);
    void seedCollections();

    QList<DemoCard> m_cards;
    QHash<int, int> m_cardIndex;
    QString m_cardSource;
    QList<DemoDeck> m_decks;
    QHash<int, int> m_deckIndex;
    QList<DemoPost> m_posts;
    QList<DemoVideo> m_videos;
    QList<DemoSlide> m_slides;
    QList<DemoUser> m_users;

    mutable QMutex m_lock;
    QHash<int, QList<int>> m_collections; // uid -> deck ids, oldest first
    QHash<int, int> m_extraCollects;      // deck id -> collects made during this run
};
