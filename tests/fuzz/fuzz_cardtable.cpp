// The card table reader: a refused table is null with a reason, an accepted one holds only good
// cards, each found again by both of its ids.
#include "FuzzInput.h"

#include "CardTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TCardTable::TReport report;
    const auto table = TCardTable::Parse(FuzzBytes(data, size), &report);
    FUZZ_CHECK((table == nullptr) == (report.error != TCardTable::TError::None));
    if (!table)
        return 0;
    FUZZ_CHECK(table->Size() > 0 && table->Size() + report.skipped == report.entries);
    for (const TCardTable::TCard& card : table->Cards()) {
        FUZZ_CHECK(table->ByCardId(card.cardId) == &card);
        FUZZ_CHECK(table->ByDbfId(card.dbfId) == &card);
        FUZZ_CHECK(card.dbfId > 0 && !card.cn.isEmpty() && card.classes != TCardTable::NoClass);
        FUZZ_CHECK(card.cost >= 0 && card.attack >= -1 && card.health >= -1);
    }
    return 0;
}
