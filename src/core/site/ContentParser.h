#pragma once

#include "ContentRecords.h"
#include "PfNames.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The list envelope of the content host: "total_rows" (rows the server holds for the query)
// and "data" (this page's records). ok is false when the answer is no JSON object or its
// "total_rows" cannot be read; a missing or non-array "data" reads as empty.
struct TEnvelope {
    bool ok = false;
    qint32 totalRows = 0;
    QJsonArray data;
};

// A parsed list: the records that could be read, in the answer's order, and how many elements
// were broken (a member missing or unreadable) and left out.
template <typename T> struct TParsedList {
    bool ok = false;
    qint32 totalRows = 0;
    QList<T> records;
    int broken = 0;
};

// The start window's headlines: the first record is the big headline, the others the list.
// ok is false for an answer the window reports as failed (no JSON object, no "total_rows", or
// rows but no readable first record).
struct THeadlines {
    bool ok = false;
    qint32 totalRows = 0;
    bool hasRows = false; // total_rows > 0 and a readable first record
    TVGIData big;
    QList<TVGIData> items; // records 1 to the end; unreadable ones left out
};

// The slide answer: the first five elements, each on its own (valid false for one that cannot
// be read). usable is true when "total_rows" is at least 5 (the start window's threshold).
struct TSlideList {
    bool ok = false;
    qint32 totalRows = 0;
    bool usable = false;
    QJsonObject answer; // the whole answer, for the slide cache
    QList<TSlideData> slots;
    QList<bool> valid;
};

// The search answer: three lists, each empty when its section is missing or has no rows.
struct TSearchResult {
    bool ok = false;
    QList<TCardInfoRec> cards;
    QList<TVGIData> posts;
    QList<TUserCardGroupData> groups;
};

// A deck's card list ("group_card_id"). ok is false when it is no array or an empty one.
struct TDeckCards {
    bool ok = false;
    QList<TViewCardDetailData> cards;
    qint32 cardCount = 0; // sum of "num" over the cards read
    int broken = 0;
};

// The class list's effect on the class-name dictionary.
struct TClassListUpdate {
    enum class Action { Keep, Clear, Replace };
    Action action = Action::Clear;
    TPfNames::Map names;
};

// Readers of the content host's answers. Nothing here throws: bad input gives the defined
// failure result of each reader.
class TContentParser
{
public:
    TContentParser() = delete;

    static TEnvelope ParseEnvelope(const QString& text);
    static TEnvelope ReadEnvelope(const QJsonObject& object);

    // Deck list: every member the deck browser shows is needed ("group_id", "pf_id",
    // "subject", "author", "c_num", "time", "as", "comment", "group_card_id"). Records are read
    // only when "total_rows" > 0.
    static TParsedList<TUserCardGroupData> ParseDeckList(const QString& text, const TPfNames& names);
    // Collection list: "group_id", "pf_id", "subject", "author", "time", "as", "group_card_id".
    static TParsedList<TUserCardGroupData> ParseCollectionList(const QString& text, const TPfNames& names);
    // News, guides ("subject", "add_date", "remark") and videos (also "thumb" and
    // "description"). Reading stops at the first broken element; those before it stay.
    static TParsedList<TVGIData> ParseArticleList(const QString& text, bool video);
    static THeadlines ParseHeadlines(const QString& text);
    static TSlideList ParseSlideList(const QString& text);
    static TSearchResult ParseSearch(const QString& text, const TPfNames& names);
    static TDeckCards ParseDeckCards(const QString& groupCardId, qint32 groupId);

    // The collect answer's "status"; false (show nothing) for an empty, unreadable or
    // status-less answer.
    static bool ParseCollectStatus(const QString& text, qint32* status);

    // The class list applied to the current dictionary: Clear when the answer is no JSON object
    // or anything in it cannot be read; Keep when "total_rows" is below 10; otherwise Replace
    // with the current names plus every listed id not yet present (the first name of an id
    // wins).
    static TClassListUpdate ParseClassList(const QString& text, const TPfNames::Map& current);
    // The same, applied to the dictionary in one step. A failed request empties it.
    static void FillPfNames(const QString& text, TPfNames* names);

    static bool ReadDeck(const QJsonObject& object, bool withCollectAndComment, const TPfNames& names,
                         TUserCardGroupData* deck);
    static bool ReadCard(const QJsonObject& object, TCardInfoRec* card);

    static constexpr int SlideThreshold = 4;  // slides need more than 4 rows
    static constexpr int ClassThreshold = 10; // the class list needs at least 10
};
