/*
 * Turns the content host's JSON answers into records. ParseEnvelope and ReadEnvelope read the
 * shared "total_rows"/"data" envelope. readList and readSection walk its data, while the record
 * readers chain TMemberReader calls so that one bad member fails the whole record. List parsers
 * count broken records and either skip them or stop at the first one. Headlines, slides, search,
 * deck cards, collect status and the class list each define their own failure result, and
 * ParseClassList builds a dictionary update that FillPfNames applies to a TPfNames.
 */
#include "ContentParser.h"

#include "JsonReader.h"

#include <limits>

namespace {

// Reads named members into fields; the first unreadable member makes the whole read fail.
class TMemberReader
{
public:
    // Only a reference is held, so the reader must not outlive the object; every use here is a
    // temporary or a local within the object's scope.
    explicit TMemberReader(const QJsonObject& object) : FObject(object) {}

    TMemberReader& Int(const char* key, qint32* field)
    {
        // Once FOk is false, the && skips every later read, and their fields are left untouched.
        FOk = FOk && TJsonReader::ReadInt(FObject, QLatin1String(key), field);
        return *this;
    }
    TMemberReader& Text(const char* key, QString* field)
    {
        FOk = FOk && TJsonReader::ReadText(FObject, QLatin1String(key), field);
        return *this;
    }
    bool Ok() const { return FOk; }

private:
    const QJsonObject& FObject;
    bool FOk = true;
};

// The elements of "data" when the envelope says there are rows.
template <typename T, typename ReadFn> TParsedList<T> readList(const QString& text, ReadFn read, bool stopAtBroken)
{
    TParsedList<T> list;
    const TEnvelope env = TContentParser::ParseEnvelope(text);
    list.ok = env.ok;
    list.totalRows = env.totalRows;
    // With no rows, data is ignored even when present: total_rows 0 with two elements gives no
    // records and broken 0.
    if (!env.ok || env.totalRows <= 0)
        return list;
    for (const QJsonValue& element : env.data) {
        // Each element gets a fresh record, so fields written by a failed read never carry over
        // into the next one.
        T record;
        if (element.isObject() && read(element.toObject(), &record)) {
            list.records.append(record);
        } else {
            ++list.broken;
            // Stopping keeps the records already read: elements good, broken, good give one record
            // and broken 1.
            if (stopAtBroken)
                break;
        }
    }
    return list;
}

bool readPost(const QJsonObject& object, TVGIData* item)
{
    return TMemberReader(object)
        .Text("subject", &item->m_Caption)
        .Text("add_date", &item->m_date)
        .Text("remark", &item->m_remark)
        .Ok();
}

bool readVideo(const QJsonObject& object, TVGIData* item)
{
    // A video needs every post member plus "thumb" and "description"; a missing post member fails
    // before the second reader runs.
    return readPost(object, item) &&
           TMemberReader(object).Text("thumb", &item->m_thumbUrl).Text("description", &item->m_description).Ok();
}

// A headline: "subject" and "remark"; the short title falls back to the title.
bool readHeadline(const QJsonObject& object, TVGIData* item)
{
    if (!TMemberReader(object).Text("subject", &item->m_Caption).Text("remark", &item->m_remark).Ok())
        return false;
    QString shortTitle;
    // "subject_s" is optional and its read result is ignored; a blank short title takes the
    // trimmed subject instead.
    TJsonReader::ReadText(object, QStringLiteral("subject_s"), &shortTitle);
    item->m_shortCaption = shortTitle.trimmed();
    if (item->m_shortCaption.isEmpty())
        item->m_shortCaption = item->m_Caption.trimmed();
    return true;
}

bool readSearchPost(const QJsonObject& object, TVGIData* item)
{
    return TMemberReader(object)
        .Text("subject", &item->m_Caption)
        .Int("type", &item->m_type)
        .Text("remark", &item->m_remark)
        .Ok();
}

bool readSlide(const QJsonObject& object, TSlideData* slide)
{
    return TMemberReader(object)
        .Text("subject", &slide->m_subject)
        .Text("slide_id", &slide->m_slideId)
        .Text("img", &slide->m_imageUrl)
        .Text("link", &slide->m_URL)
        .Ok();
}

bool readDeckCard(const QJsonObject& object, qint32 groupId, TViewCardDetailData* card)
{
    card->m_Groupid = groupId;
    return TMemberReader(object)
        .Int("card_id", &card->m_cardid)
        .Int("num", &card->m_cardcount)
        .Text("cn", &card->m_cardname)
        .Int("cs", &card->m_cs)
        .Int("as", &card->m_as)
        .Ok();
}

// One section of the search answer: its records when it is there and has rows.
template <typename T, typename ReadFn> QList<T> readSection(const QJsonObject& answer, const char* name, ReadFn read)
{
    QList<T> records;
    const QJsonValue section = answer.value(QLatin1String(name));
    // A missing or non-object section gives an empty list without failing the search. Broken
    // records are dropped silently here, unlike readList, which counts them.
    if (!section.isObject())
        return records;
    const TEnvelope env = TContentParser::ReadEnvelope(section.toObject());
    if (!env.ok || env.totalRows <= 0)
        return records;
    for (const QJsonValue& element : env.data) {
        T record;
        if (element.isObject() && read(element.toObject(), &record))
            records.append(record);
    }
    return records;
}

} // namespace

TEnvelope TContentParser::ParseEnvelope(const QString& text)
{
    QJsonObject object;
    if (!TJsonReader::ParseObject(text, &object))
        return TEnvelope();
    return ReadEnvelope(object);
}

TEnvelope TContentParser::ReadEnvelope(const QJsonObject& object)
{
    TEnvelope env;
    // "total_rows" alone decides ok, and totalRows is reset to 0 after a failed read so no count
    // is reported.
    env.ok = TJsonReader::ReadInt(object, QStringLiteral("total_rows"), &env.totalRows);
    if (!env.ok)
        env.totalRows = 0;
    const QJsonValue data = object.value(QStringLiteral("data"));
    // data is taken only from an ok envelope whose "data" is an array; otherwise it stays empty.
    if (env.ok && data.isArray())
        env.data = data.toArray();
    return env;
}

bool TContentParser::ReadDeck(const QJsonObject& object, bool withCollectAndComment, const TPfNames& names,
                              TUserCardGroupData* deck)
{
    TMemberReader r(object);
    // Members are read in this order, and "c_num" and "comment" are needed only when
    // withCollectAndComment is true, which ParseDeckList passes and the collection and search
    // readers do not.
    r.Int("group_id", &deck->m_Groupid).Int("pf_id", &deck->m_pfid).Text("subject", &deck->m_subject);
    r.Text("author", &deck->m_author);
    if (withCollectAndComment)
        r.Int("c_num", &deck->m_collect);
    r.Text("time", &deck->m_date).Int("as", &deck->m_as);
    if (withCollectAndComment)
        r.Text("comment", &deck->m_comment);
    r.Text("group_card_id", &deck->m_Group_Cardid);
    if (!r.Ok())
        return false;
    // The class name comes from the dictionary as it is when the deck is read, not from the
    // answer.
    deck->m_pfname = names.GetPfName(deck->m_pfid);
    return true;
}

bool TContentParser::ReadCard(const QJsonObject& object, TCardInfoRec* card)
{
    return TMemberReader(object)
        .Int("card_id", &card->m_id)
        .Text("cn", &card->m_cn)
        .Text("en", &card->m_en)
        .Int("pf_id", &card->m_pfid)
        .Text("tp", &card->m_tp)
        .Text("ry_lv", &card->m_ry_lv)
        .Text("ry_txt", &card->m_ry_txt)
        .Int("cs", &card->m_cs)
        .Int("dp", &card->m_dp)
        .Int("as", &card->m_as)
        .Text("ds", &card->m_ds)
        .Text("st", &card->m_st)
        .Ok();
}

TParsedList<TUserCardGroupData> TContentParser::ParseDeckList(const QString& text, const TPfNames& names)
{
    return readList<TUserCardGroupData>(
        text, [&names](const QJsonObject& o, TUserCardGroupData* d) { return ReadDeck(o, true, names, d); }, false);
}

TParsedList<TUserCardGroupData> TContentParser::ParseCollectionList(const QString& text, const TPfNames& names)
{
    return readList<TUserCardGroupData>(
        text, [&names](const QJsonObject& o, TUserCardGroupData* d) { return ReadDeck(o, false, names, d); }, false);
}

TParsedList<TVGIData> TContentParser::ParseArticleList(const QString& text, bool video)
{
    // Articles stop at the first broken element, while deck and collection lists skip broken ones
    // and go on.
    return readList<TVGIData>(text, video ? readVideo : readPost, true);
}

THeadlines TContentParser::ParseHeadlines(const QString& text)
{
    THeadlines result;
    const TEnvelope env = ParseEnvelope(text);
    result.totalRows = env.totalRows;
    if (!env.ok)
        return result;
    // No rows counts as a success with nothing to show; hasRows stays false.
    if (env.totalRows <= 0) {
        result.ok = true;
        return result;
    }
    // An unreadable first record fails the whole answer, while unreadable later records are simply
    // dropped.
    if (env.data.isEmpty() || !env.data.at(0).isObject() || !readHeadline(env.data.at(0).toObject(), &result.big))
        return result;
    result.ok = true;
    result.hasRows = true;
    for (qsizetype i = 1; i < env.data.size(); ++i) {
        TVGIData item;
        if (env.data.at(i).isObject() && readHeadline(env.data.at(i).toObject(), &item))
            result.items.append(item);
    }
    return result;
}

TSlideList TContentParser::ParseSlideList(const QString& text)
{
    TSlideList result;
    if (!TJsonReader::ParseObject(text, &result.answer))
        return result;
    const TEnvelope env = ReadEnvelope(result.answer);
    result.ok = env.ok;
    result.totalRows = env.totalRows;
    // More than SlideThreshold means at least 5 rows: total_rows 4 is ok but not usable.
    result.usable = env.ok && env.totalRows > SlideThreshold;
    if (!result.usable)
        return result;
    // Each of the first five elements gets a slot with its valid flag even when unreadable, so
    // slot positions match the answer's elements; fewer elements give fewer slots.
    for (qsizetype i = 0; i < 5 && i < env.data.size(); ++i) {
        TSlideData slide;
        const bool ok = env.data.at(i).isObject() && readSlide(env.data.at(i).toObject(), &slide);
        result.slots.append(slide);
        result.valid.append(ok);
    }
    return result;
}

TSearchResult TContentParser::ParseSearch(const QString& text, const TPfNames& names)
{
    TSearchResult result;
    QJsonObject answer;
    if (!TJsonReader::ParseObject(text, &answer))
        return result;
    // ok here means only that the answer is a JSON object; each section then succeeds or comes
    // back empty on its own.
    result.ok = true;
    result.cards = readSection<TCardInfoRec>(answer, "card", ReadCard);
    result.posts = readSection<TVGIData>(answer, "posts", readSearchPost);
    result.groups =
        readSection<TUserCardGroupData>(answer, "group", [&names](const QJsonObject& o, TUserCardGroupData* d) {
            return ReadDeck(o, false, names, d);
        });
    return result;
}

TDeckCards TContentParser::ParseDeckCards(const QString& groupCardId, qint32 groupId)
{
    TDeckCards result;
    QJsonArray entries;
    // The card list is JSON text of its own, carried inside the deck's "group_card_id".
    if (!TJsonReader::ParseArray(groupCardId, &entries) || entries.isEmpty())
        return result;
    result.ok = true;
    for (const QJsonValue& element : entries) {
        TViewCardDetailData card;
        if (element.isObject() && readDeckCard(element.toObject(), groupId, &card)) {
            result.cards.append(card);
            // A sum beyond any real deck is still defined: it stops at the 32-bit maximum.
            const qint64 sum = qint64(result.cardCount) + card.m_cardcount;
            result.cardCount = qint32(
                qBound(qint64(std::numeric_limits<qint32>::min()), sum, qint64(std::numeric_limits<qint32>::max())));
        } else {
            // Broken cards add nothing to cardCount.
            ++result.broken;
        }
    }
    return result;
}

bool TContentParser::ParseCollectStatus(const QString& text, qint32* status)
{
    QJsonObject answer;
    // An empty body fails before any parse is tried.
    return !text.isEmpty() && TJsonReader::ParseObject(text, &answer) &&
           TJsonReader::ReadInt(answer, QStringLiteral("status"), status);
}

TClassListUpdate TContentParser::ParseClassList(const QString& text, const TPfNames::Map& current)
{
    TClassListUpdate update;
    QJsonObject object;
    if (!TJsonReader::ParseObject(text, &object))
        return update;
    const TEnvelope env = ReadEnvelope(object);
    if (!env.ok)
        return update;
    // A short list, for example 9 rows, leaves the current dictionary as it is rather than
    // clearing it.
    if (env.totalRows < ClassThreshold) {
        update.action = TClassListUpdate::Action::Keep;
        return update;
    }
    // ReadEnvelope treats a missing "data" as empty, but here a non-array "data" returns the
    // default Clear.
    if (!object.value(QStringLiteral("data")).isArray())
        return update;
    // Starting from the current names means ids the answer omits stay, and an id already present
    // keeps its old name.
    TPfNames::Map names = current;
    for (const QJsonValue& element : env.data) {
        qint32 pfId = 0;
        QString name;
        // One unreadable element returns the default Clear and throws away the names gathered so
        // far.
        if (!element.isObject() || !TMemberReader(element.toObject()).Int("pf_id", &pfId).Text("cn", &name).Ok())
            return update;
        if (!names.contains(pfId))
            names.insert(pfId, name);
    }
    update.action = TClassListUpdate::Action::Replace;
    update.names = names;
    return update;
}

void TContentParser::FillPfNames(const QString& text, TPfNames* names)
{
    const TClassListUpdate update = ParseClassList(text, names->Snapshot());
    switch (update.action) {
    case TClassListUpdate::Action::Keep:
        break;
    case TClassListUpdate::Action::Clear:
        names->Clear();
        break;
    case TClassListUpdate::Action::Replace:
        names->Publish(update.names);
        break;
    }
}
