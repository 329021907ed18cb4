// Every content endpoint's answer through its reader.
#include "FuzzInput.h"

#include "ContentApi.h"
#include "ContentParser.h"
#include "PfNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzText(data, size);
    const TPfNames names;

    const auto decks = TContentParser::ParseDeckList(text, names);
    // A refused deck list must carry no records; the records it does keep are read again below.
    FUZZ_CHECK(decks.ok || decks.records.isEmpty());
    const auto collection = TContentParser::ParseCollectionList(text, names);
    FUZZ_CHECK(collection.ok || collection.records.isEmpty());
    // Each article list is read both as articles and as videos, checked only for running through.
    for (const bool video : {false, true})
        TContentParser::ParseArticleList(text, video);
    const THeadlines headlines = TContentParser::ParseHeadlines(text);
    FUZZ_CHECK(!headlines.hasRows || headlines.ok);
    const TSlideList slides = TContentParser::ParseSlideList(text);
    // Every slide slot has a validity flag of its own, and at most five slots come back.
    FUZZ_CHECK(slides.slots.size() == slides.valid.size() && slides.slots.size() <= 5);
    TContentParser::ParseSearch(text, names);

    const TDeckCards cards = TContentParser::ParseDeckCards(text, 1);
    FUZZ_CHECK(cards.ok || cards.cards.isEmpty());
    // Card fields from decks that this same input produced are fed to the deck card reader in
    // turn.
    for (const TUserCardGroupData& deck : decks.records)
        TContentParser::ParseDeckCards(deck.m_Group_Cardid, deck.m_Groupid);

    qint32 status = 0;
    if (TContentParser::ParseCollectStatus(text, &status))
        TContentApi::CollectStatusText(status);
    TContentParser::ParseClassList(text, TPfNames::Map());

    qint32 total = 0;
    // The total stays zero for a refused list, so the page count is tried on zero and on any
    // parsed total.
    if (decks.ok)
        total = decks.totalRows;
    FUZZ_CHECK(TContentApi::GetPageCount(total, TContentApi::DeckPageSize) >= 0);
    return 0;
}
