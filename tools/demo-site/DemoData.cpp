/*
 * Builds the whole demo data set once, at construction. Cards come from a JSON file that passes
 * the checks in loadCards, or else from the built-in sample. Seeded random draws then make the
 * decks, posts, videos and slides, and fixed collections are given to two accounts. The order of
 * these steps matters: decks are built from the cards, slides link to posts made before them, and
 * collections read deck ids. After construction only the collections and the extra collect counts
 * change, and only under m_lock.
 */
#include "DemoData.h"

#include "DemoRandom.h"
#include "JsonText.h"
#include "SampleCards.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// Indexed directly by class id 1 to 10. Entry 0 is empty so pfId needs no offset. The nickname
// table below uses the same layout.
const char* const kClassNames[] = {"",     "德鲁伊", "猎人", "法师", "圣骑士", "牧师",
                                   "盗贼", "战士",   "萨满", "术士", "中立"};
// How players call the classes in deck titles.
const char* const kClassNicks[] = {"", "小德", "猎人", "法师", "骑士", "牧师", "贼", "战士", "萨满", "术士", ""};

const char* const kArchetypes[] = {"快攻", "控制", "中速", "节奏", "铺场", "奥秘", "武器", "疲劳",
                                   "嘲讽", "冰冻", "过牌", "爆牌", "斩杀", "低费", "亡语"};
// %1 is the class nickname, %2 the archetype, %3 a number from 3 to 12 and %4 a number from 0 to
// 5, filled in that order by makeDecks.
const char* const kTitleForms[] = {
    "天梯冲分%2%1", "%2%1上传说",       "新手向%2%1卡组",   "低成本%2%1", "%2%1：%3胜%4负实测",
    "【分享】%2%1", "第%3赛季传说%2%1", "竞技场思路的%2%1", "%2%1进阶版", "纯手工%2%1",
};
const char* const kAuthors[] = {
    "冰霜旅人", "夜半听雨", "卡组研究所", "橙卡收藏家", "酒馆老板娘", "北风吹雪", "不朽的石头", "咕噜咕噜",
    "追风少年", "青衫客",   "白开水",     "老猫不吃鱼", "一杯清茶",   "山间小路", "墨染",       "南城以南",
    "拾光者",   "小鹿乱撞", "夜猫子",     "慢半拍",     "月下独酌",   "半糖去冰", "石头剪刀布", "阿尔法狗蛋",
};
// The two empty entries give some decks an empty comment.
const char* const kComments[] = {
    "这套%1前期压制力很强，注意留好解场手段。",
    "卡组曲线平滑，适合新手练习%1的基本思路。",
    "对阵快攻时优先保命，后期靠高费随从取胜。",
    "核心卡较少，缺一两张可以用同费用随从替换。",
    "编辑推荐：本周天梯表现最稳定的%1之一。",
    "过牌充足，但要注意不要把自己抽疲劳。",
    "打控制对手时不要急着交解牌，耐心是关键。",
    "这套牌的斩杀线计算比较复杂，建议多练习。",
    "作者用这套%1从五级打到了传说，值得一试。",
    "成本很低，零氪玩家也能轻松组出来。",
    "",
    "",
};
// %1 is the full class name. makeDecks chooses one of the two forms with rng.below(2).
const char* const kContentForms[] = {
    "卡组思路：前期用低费随从抢场，中期用%1的职业卡建立优势，后期找机会斩杀。",
    "换牌建议：留低费随从和关键解牌，高费卡全部换掉。",
};

// %1 is a number and %2 a class name. kNewsShort is read with the same index 'form', so both
// arrays must keep the same length and order.
const char* const kNewsForms[] = {
    "版本更新说明：第%1轮平衡性调整一览", "周末乱斗第%1期：%2大作战",       "天梯第%1赛季奖励公布，卡背抢先看",
    "官方锦标赛第%1周战报：%2卡组称霸",   "冒险模式第%1区开放时间公布",     "开发者访谈：谈谈%2的设计思路",
    "玩家投稿：我的%2上分之路（第%1篇）", "社区活动：晒出你的%2卡组赢周边", "第%1届酒馆杯线下赛报名开启",
    "新卡爆料：%2职业再添新成员",
};
// Also becomes the post's keywords, even when the short title is blanked.
const char* const kNewsShort[] = {"平衡调整",   "周末乱斗", "赛季奖励", "锦标赛战报", "冒险开放",
                                  "开发者访谈", "玩家投稿", "社区活动", "酒馆杯",     "新卡爆料"};
// %1 is a number, %2 a class name and %3 an archetype, matching the argument order in
// makeArticles.
const char* const kGuideForms[] = {
    "%2入门指南：从零开始的第%1课",   "%3%2卡组思路详解",     "竞技场%2选牌技巧（%1）",
    "新手必看：卡牌合成优先级第%1弹", "%2对阵%3的换牌与打法", "冒险模式第%1关通关攻略",
    "天梯环境分析：%3卡组为何流行",
};
// Each post's author is drawn from this list.
const char* const kEditors[] = {"小编阿月", "编辑部", "石头君", "阿卡", "老白"};
// %1 is a number, %2 a class, %3 an archetype and %4 the video's author.
const char* const kVideoForms[] = {
    "【%4】%2实战解说第%1期",   "%3%2天梯实况：一局翻盘",         "竞技场十二胜之路：%2篇（%1）",
    "卡组速评：%3%2值不值得玩", "搞笑集锦第%1期：那些离谱的随机", "新手课堂第%1讲：怎样计算斩杀",
};
const char* const kVideoAuthors[] = {"解说小鱼", "老王带你飞", "桃子酱", "冷面主播", "阿飞"};
// Read by position n for the six slides, so the list needs at least six entries.
const char* const kSlideSubjects[] = {
    "卡组分享大赛火热进行中", "第七赛季天梯奖励一览",   "新冒险模式开放攻略合集",
    "周末乱斗：双倍金币活动", "竞技场大师课：选牌思路", "卡匣新版功能介绍",
};

// Replaces %1, %2 and so on with the arguments in turn, using plain text replacement. For example,
// fmt("%2%1", {"a", "b"}) gives "ba". A placeholder with no matching argument stays literal, and
// extra arguments are ignored.
QString fmt(const char* form, const QStringList& args)
{
    QString text = QString::fromUtf8(form);
    for (int i = 0; i < args.size(); ++i)
        text.replace(QStringLiteral("%") + QString::number(i + 1), args.at(i));
    return text;
}

// The array size N is deduced from the array itself, so adding entries needs no count change
// elsewhere.
template <typename T, size_t N> const T& pick(DemoRandom& rng, const T (&items)[N])
{
    return items[rng.below(static_cast<int>(N))];
}

// All the text tables above are UTF-8 literals, so they are decoded as UTF-8 and not as Latin-1.
QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Card loading comes first, because the decks are built from m_cards and the index holds positions
// in that list.
DemoData::DemoData(const QString& dataDir, quint64 seed)
{
    loadCards(dataDir);
    for (int i = 0; i < m_cards.size(); ++i)
        m_cardIndex.insert(m_cards.at(i).cardId, i);
    // The deck index is filled only after makeDecks, so the positions it stores are final.
    makeDecks(seed);
    for (int i = 0; i < m_decks.size(); ++i)
        m_deckIndex.insert(m_decks.at(i).groupId, i);
    // Articles use the seed XORed with a constant, so they draw their own random sequence instead
    // of repeating the deck draws.
    makeArticles(seed ^ 0x5A17ULL);
    // 1024 and 123456789 are the keys seedCollections gives collections to. The account with 7
    // gets none.
    m_users = {
        {QStringLiteral("demo"), QStringLiteral("demo123"), 1024},
        {QStringLiteral("玩家小明"), QStringLiteral("xiaoming"), 123456789},
        {QStringLiteral("tester"), QStringLiteral("test"), 7},
    };
    // Must run after makeDecks, since it reads deck group ids and class ids.
    seedCollections();
}

// The file is read only when dataDir is non-empty and the file opens. Invalid JSON gives an empty
// array and so no cards, which then fails the check below and falls back to the sample.
void DemoData::loadCards(const QString& dataDir)
{
    const QString fileName = dataDir + QStringLiteral("/cards.json");
    QFile file(fileName);
    if (!dataDir.isEmpty() && file.open(QIODevice::ReadOnly)) {
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
        QSet<int> seen;
        for (const QJsonValue& value : doc.array()) {
            const QJsonObject o = value.toObject();
            DemoCard card;
            card.cardId = o.value(QLatin1String("card_id")).toInt();
            card.cn = o.value(QLatin1String("cn")).toString();
            card.en = o.value(QLatin1String("en")).toString();
            card.pfId = o.value(QLatin1String("pf_id")).toInt();
            card.tp = o.value(QLatin1String("tp")).toString();
            card.ryLv = o.value(QLatin1String("ry_lv")).toString();
            card.ryTxt = o.value(QLatin1String("ry_txt")).toString();
            card.cs = o.value(QLatin1String("cs")).toInt();
            card.dp = o.value(QLatin1String("dp")).toInt();
            card.as = o.value(QLatin1String("as")).toInt();
            card.ds = o.value(QLatin1String("ds")).toString();
            card.st = o.value(QLatin1String("st")).toString();
            // Skips cards with an id of 0 or less, an empty name, a class outside 1 to 10, or a
            // repeated id (the first one is kept). The class range keeps copies[] and the deck
            // pools in bounds.
            if (card.cardId <= 0 || card.cn.isEmpty() || card.pfId < 1 || card.pfId > 10 || seen.contains(card.cardId))
                continue;
            seen.insert(card.cardId);
            m_cards.append(card);
        }
        // Every class needs enough cards of its own and neutral ones for a deck of 30 (two
        // copies of a card, one of a legendary).
        int copies[11] = {};
        // Counts the most copies a deck may hold: 1 for a legendary, 2 for any other card.
        for (const DemoCard& card : std::as_const(m_cards))
            copies[card.pfId] += card.ryLv == QStringLiteral("传说") ? 1 : 2;
        bool enough = true;
        // Each of classes 1 to 9 needs at least one own card, and 30 copies counting neutrals
        // (class 10). For example, 4 class cards (8 copies) plus 11 neutrals including one
        // legendary (21 copies) gives 29, which fails.
        for (int pf = 1; pf <= 9; ++pf)
            enough = enough && copies[pf] > 0 && copies[pf] + copies[10] >= 30;
        if (enough) {
            m_cardSource = fileName;
            return;
        }
        // The partial list is cleared before the sample replaces it.
        std::fprintf(stderr, "mirvahs-demo-site: %s holds no usable card list, using the built-in sample\n",
                     qPrintable(fileName));
        m_cards.clear();
    }
    m_cards = SampleCards::make();
    m_cardSource = QStringLiteral("built-in sample");
}

// Goes through the card-id index. Returns null for an unknown id.
const DemoCard* DemoData::cardById(int cardId) const
{
    const auto it = m_cardIndex.constFind(cardId);
    return it == m_cardIndex.cend() ? nullptr : &m_cards.at(it.value());
}

void DemoData::makeDecks(quint64 seed)
{
    // Pools hold positions in m_cards, grouped by class id, with neutrals at 10.
    DemoRandom rng(seed);
    QList<int> pools[11];
    for (int i = 0; i < m_cards.size(); ++i)
        pools[m_cards.at(i).pfId].append(i);

    // 36 decks for each of 9 classes gives 324 decks. The shuffle below interleaves the classes.
    const int perClass = 36;
    QList<int> order;
    for (int pf = 1; pf <= 9; ++pf)
        for (int n = 0; n < perClass; ++n)
            order.append(pf);
    for (qsizetype i = order.size() - 1; i > 0; --i)
        std::swap(order[i], order[rng.below(static_cast<int>(i + 1))]);

    // Timestamps walk back from a fixed start, 17 to 400 minutes per deck, so the list runs newest
    // first.
    QDateTime when(QDate(2015, 7, 1), QTime(22, 30), Qt::UTC);
    const int firstId = 20001;
    for (qsizetype k = 0; k < order.size(); ++k) {
        DemoDeck deck;
        deck.pfId = order.at(k);
        // The first deck gets 20001 + 323 = 20324 and the last gets 20001, so ids fall as decks
        // get older.
        deck.groupId = firstId + static_cast<int>(order.size() - 1 - k);
        when = when.addSecs(-60LL * rng.between(17, 400));
        deck.time = when.toString(QStringLiteral("yyyy-MM-dd HH:mm"));

        // 30 cards: 2 copies at most, 1 of a legendary, only the class's own and neutral cards.
        QHash<int, int> counts;
        int total = 0;
        // Class cards are filled up to 10–20 copies first, then neutrals up to 30, then class
        // cards again if the neutrals ran short.
        const int classShare = rng.between(10, 20);
        auto add = [&](const QList<int>& pool, int upTo) {
            // Up to 400 random tries, each adding cards the per-card limit still allows.
            for (int attempt = 0; attempt < 400 && total < upTo; ++attempt) {
                const int index = pool.at(rng.below(static_cast<int>(pool.size())));
                const int limit = m_cards.at(index).ryLv == QStringLiteral("传说") ? 1 : 2;
                const int have = counts.value(index);
                if (have >= limit)
                    continue;
                // Two copies are taken only when both the card's limit and the room left allow it.
                // For example, at total 19 with upTo 20, one copy is taken.
                const int copies = (limit - have >= 2 && upTo - total >= 2 && rng.chance(65)) ? 2 : 1;
                counts[index] = have + copies;
                total += copies;
            }
            // A pool too small for random picks: fill in order.
            for (int index : pool) {
                if (total >= upTo)
                    break;
                const int limit = m_cards.at(index).ryLv == QStringLiteral("传说") ? 1 : 2;
                while (counts.value(index) < limit && total < upTo) {
                    counts[index] += 1;
                    ++total;
                }
            }
        };
        add(pools[deck.pfId], classShare);
        add(pools[10], 30);
        // Tops up from the class pool when the neutrals could not reach 30.
        add(pools[deck.pfId], 30);

        // Keys are positions in m_cards, not card ids. deck.cards keeps these positions, sorted by
        // cost and then by card id.
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            deck.cards.append({it.key(), it.value()});
        std::sort(deck.cards.begin(), deck.cards.end(), [this](const auto& a, const auto& b) {
            const DemoCard& x = m_cards.at(a.first);
            const DemoCard& y = m_cards.at(b.first);
            return x.cs != y.cs ? x.cs < y.cs : x.cardId < y.cardId;
        });
        QList<QByteArray> entries;
        for (const auto& entry : std::as_const(deck.cards)) {
            const DemoCard& card = m_cards.at(entry.first);
            // The deck's total is each card's "as" value times its copy count.
            deck.as += card.as * entry.second;
            entries.append(JsonText()
                               .add(QStringLiteral("cs"), card.cs)
                               .add(QStringLiteral("as"), card.as)
                               .add(QStringLiteral("card_id"), card.cardId)
                               .add(QStringLiteral("cn"), card.cn)
                               .add(QStringLiteral("num"), entry.second)
                               .toJson());
        }
        // The card list is turned into JSON once, here, instead of on every request.
        deck.groupCardJson = JsonText::array(entries);

        const QString nick = u8(kClassNicks[deck.pfId]);
        const QString arch = u8(pick(rng, kArchetypes));
        deck.subject = fmt(pick(rng, kTitleForms),
                           {nick, arch, QString::number(rng.between(3, 12)), QString::number(rng.between(0, 5))});
        deck.author = u8(pick(rng, kAuthors));
        deck.comment = fmt(pick(rng, kComments), {nick});
        deck.content = fmt(kContentForms[rng.below(2)], {u8(kClassNames[deck.pfId])});
        const int roll = rng.below(100);
        // Of the 100 roll values, 0–9 give a base of 0, 10–69 give 1–300, and 70–99 give 300–4800.
        deck.collectBase = roll < 10 ? 0 : roll < 70 ? rng.between(1, 300) : rng.between(300, 4800);
        m_decks.append(deck);
    }
}

void DemoData::makeArticles(quint64 seed)
{
    DemoRandom rng(seed);
    // Both lambdas draw from the same rng, so the order of calls below fixes every generated text.
    auto className = [&] { return u8(kClassNames[rng.between(1, 9)]); };
    auto arch = [&] { return u8(pick(rng, kArchetypes)); };

    // News (type 2) and guides (type 1) interleaved in time, newest first.
    QDate day(2015, 6, 30);
    int postsId = 5200;
    int news = 0;
    int guides = 0;
    // Makes 40 news posts and 36 guides, 76 in all. Once one kind reaches its count, only the
    // other kind is made.
    while (news < 40 || guides < 36) {
        const bool isNews = guides >= 36 || (news < 40 && rng.chance(55));
        DemoPost post;
        // Ids count down from 5200, matching the newest-first order.
        post.postsId = postsId--;
        post.type = isNews ? 2 : 1;
        // The date can step back before the remark is formed. For example, an addDate of
        // 2015-06-01 can carry the remark "201505/…".
        post.addDate = day.toString(QStringLiteral("yyyy-MM-dd"));
        if (rng.chance(60))
            day = day.addDays(-1);
        // Makes keys like "201506/5200". postByRemark matches on these, and slide links are built
        // from them.
        post.remark = day.toString(QStringLiteral("yyyyMM")) + QLatin1Char('/') + QString::number(post.postsId);
        post.author = u8(pick(rng, kEditors));
        if (isNews) {
            const int form = rng.below(static_cast<int>(std::size(kNewsForms)));
            post.subject = fmt(kNewsForms[form], {QString::number(rng.between(2, 30)), className()});
            // Some short titles are left blank: the start window then shows the full title.
            post.subjectShort = news % 7 == 3    ? QString()
                                : news % 11 == 5 ? QStringLiteral("   ")
                                                 : u8(kNewsShort[form]);
            post.keywords = u8(kNewsShort[form]);
            ++news;
        } else {
            // The class is drawn once so the title, short title and keywords all name the same
            // class.
            const QString cls = className();
            post.subject = fmt(pick(rng, kGuideForms), {QString::number(rng.between(1, 20)), cls, arch()});
            post.subjectShort = cls + QStringLiteral("攻略");
            post.keywords = cls + QStringLiteral(",攻略");
            ++guides;
        }
        post.description = post.subject + QStringLiteral("。本文为演示站点生成的示例文章。");
        post.content = QStringLiteral("这是一篇演示文章。") + post.subject +
                       QStringLiteral("——正文内容由演示站点自动生成，仅用于测试卡匣的资讯与攻略页面。");
        m_posts.append(post);
    }

    // Ids run 7024 down to 7001. Each video's date steps back 0 to 3 days.
    day = QDate(2015, 6, 29);
    for (int n = 0; n < 24; ++n) {
        DemoVideo video;
        video.videoId = 7024 - n;
        video.addDate = day.toString(QStringLiteral("yyyy-MM-dd"));
        day = day.addDays(-rng.between(0, 3));
        // The "v" keeps video remarks apart from post remarks, which videoByRemark relies on.
        video.remark = day.toString(QStringLiteral("yyyyMM")) + QStringLiteral("/v") + QString::number(video.videoId);
        video.author = u8(pick(rng, kVideoAuthors));
        video.subject =
            fmt(pick(rng, kVideoForms), {QString::number(rng.between(1, 60)), className(), arch(), video.author});
        video.description = QStringLiteral("本期视频由") + video.author + QStringLiteral("带来，") +
                            QStringLiteral("讲解思路与关键回合的选择，欢迎在评论区交流。");
        video.content = video.description;
        m_videos.append(video);
    }

    // Six slides with ids 3006 down to 3001.
    for (int n = 0; n < 6; ++n) {
        DemoSlide slide;
        slide.slideId = QString::number(3006 - n);
        slide.subject = u8(kSlideSubjects[n]);
        // The first slide opens the deck sharing page, the others the latest news.
        slide.linkPath = QStringLiteral("/special/fx/");
        // For n > 0, finds the n-th news post in newest-first order. If there are fewer news
        // posts, the slide keeps the deck sharing link.
        for (int i = 0, seen = 0; n > 0 && i < m_posts.size(); ++i) {
            if (m_posts.at(i).type == 2 && ++seen == n) {
                slide.linkPath = QStringLiteral("/news/") + m_posts.at(i).remark + QStringLiteral(".shtml");
                break;
            }
        }
        // Makes remarks like "slide3006".
        slide.remark = QStringLiteral("slide") + slide.slideId;
        slide.description = slide.subject + QStringLiteral("（演示）");
        slide.content = slide.description;
        m_slides.append(slide);
    }
}

void DemoData::seedCollections()
{
    // demo: 20 decks, 3 of them Mage decks; 玩家小明: 31 decks (three pages of 15);
    // tester: none.
    QList<int> mage;
    QList<int> other;
    for (const DemoDeck& deck : std::as_const(m_decks))
        (deck.pfId == 3 ? mage : other).append(deck.groupId);
    QList<int> demo;
    // Takes the Mage decks at positions 0, 2 and 4, then the other decks at positions 1, 4, 7 and
    // so on.
    for (int i = 0; i < 3 && i < mage.size(); ++i)
        demo.append(mage.at(i * 2));
    for (int i = 0; i < 17 && i < other.size(); ++i)
        demo.append(other.at(i * 3 + 1));
    // Sorted ascending, so the oldest decks (the lowest ids) come first. collection() reverses
    // this order.
    std::sort(demo.begin(), demo.end());
    m_collections.insert(1024, demo);

    QList<int> ming;
    // Takes every ninth deck from position 4: 4, 13, and so on up to 274.
    for (int i = 0; i < 31 && i * 9 < m_decks.size(); ++i)
        ming.append(m_decks.at(i * 9 + 4).groupId);
    std::sort(ming.begin(), ming.end());
    m_collections.insert(123456789, ming);
}

const DemoDeck* DemoData::deckById(int groupId) const
{
    const auto it = m_deckIndex.constFind(groupId);
    return it == m_deckIndex.cend() ? nullptr : &m_decks.at(it.value());
}

const DemoPost* DemoData::postByRemark(int type, const QString& remark) const
{
    // Linear scans that return the first match or null.
    for (const DemoPost& post : m_posts)
        if (post.type == type && post.remark == remark)
            return &post;
    return nullptr;
}

const DemoVideo* DemoData::videoById(int videoId) const
{
    for (const DemoVideo& video : m_videos)
        if (video.videoId == videoId)
            return &video;
    return nullptr;
}

const DemoVideo* DemoData::videoByRemark(const QString& remark) const
{
    for (const DemoVideo& video : m_videos)
        if (video.remark == remark)
            return &video;
    return nullptr;
}

const DemoSlide* DemoData::slideById(const QString& slideId) const
{
    for (const DemoSlide& slide : m_slides)
        if (slide.slideId == slideId)
            return &slide;
    return nullptr;
}

const DemoUser* DemoData::userByName(const QString& name) const
{
    for (const DemoUser& user : m_users)
        if (user.name == name)
            return &user;
    return nullptr;
}

const DemoUser* DemoData::userById(int uid) const
{
    for (const DemoUser& user : m_users)
        if (user.uid == uid)
            return &user;
    return nullptr;
}

QString DemoData::className(int pfId)
{
    // Returns an empty string for any id outside 1 to 10.
    return pfId >= 1 && pfId <= 10 ? u8(kClassNames[pfId]) : QString();
}

int DemoData::collect(int uid, int groupId)
{
    // Any positive uid is accepted, not only the demo accounts. The deck check runs before
    // locking, because deck data never changes.
    if (uid <= 0 || !deckById(groupId))
        return 0;
    QMutexLocker locker(&m_lock);
    QList<int>& list = m_collections[uid];
    // A repeat collect changes nothing and reports 2.
    if (list.contains(groupId))
        return 2;
    list.append(groupId);
    // New ids go at the end, which keeps the list oldest first.
    m_extraCollects[groupId] += 1;
    return 1;
}

QList<int> DemoData::collection(int uid) const
{
    // Copies the list under the lock, then reverses the copy. An unknown uid gives an empty list.
    QMutexLocker locker(&m_lock);
    QList<int> ids = m_collections.value(uid);
    std::reverse(ids.begin(), ids.end());
    return ids;
}

int DemoData::collectCount(int groupId) const
{
    const DemoDeck* deck = deckById(groupId);
    if (!deck)
        return 0;
    QMutexLocker locker(&m_lock);
    // The generated base plus the collects made during this run.
    return deck->collectBase + m_extraCollects.value(groupId);
}
