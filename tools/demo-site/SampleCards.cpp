/*
 * Generates a fixed, repeatable list of invented cards. For each class id from 1 to 10, make picks
 * a rarity by position and derives cost, type and text from the class and the position. Names come
 * from nextName, which walks the word tables with a running serial and skips any Chinese name
 * already used. Class 10 gets forty cards and every other class ten, with ids counting up from
 * 90001.
 */
#include "SampleCards.h"

#include <QSet>

namespace {

struct Word {
    const char* cn;
    const char* en;
};

// Invented name parts; any pairing of one of each gives a card name.
const Word kFirst[] = {
    {"霜岭", "Frostridge"},  {"琥珀", "Amber"},     {"暮色", "Dusk"},     {"铁木", "Ironwood"},
    {"灰烬", "Ember"},       {"潮汐", "Tide"},      {"星辉", "Starglow"}, {"荒原", "Wildland"},
    {"青铜", "Bronze"},      {"雾隐", "Mistveil"},  {"赤焰", "Redflame"}, {"银羽", "Silverwing"},
    {"深渊", "Abyssal"},     {"晨曦", "Dawnlight"}, {"碎石", "Rubble"},   {"幽影", "Shade"},
    {"狂风", "Gale"},        {"古树", "Eldertree"}, {"雷鸣", "Thunder"},  {"沙丘", "Dune"},
    {"寒鸦", "Coldcrow"},    {"熔岩", "Magma"},     {"月泉", "Moonwell"}, {"锈蚀", "Rusted"},
    {"翠羽", "Jadefeather"}, {"黑曜", "Obsidian"},
};
const Word kSecond[] = {
    {"守卫", "Warden"},   {"术士学徒", "Apprentice"}, {"游侠", "Ranger"},    {"巨像", "Colossus"}, {"信使", "Courier"},
    {"织法者", "Weaver"}, {"猎犬", "Hound"},          {"哨兵", "Sentry"},    {"先知", "Seer"},     {"工匠", "Artisan"},
    {"狂徒", "Brawler"},  {"隐士", "Hermit"},         {"巡逻兵", "Patrol"},  {"飞龙", "Wyvern"},   {"傀儡", "Golem"},
    {"歌者", "Singer"},   {"斥候", "Scout"},          {"元素", "Elemental"}, {"领主", "Lord"},     {"学者", "Scholar"},
    {"剑客", "Blade"},    {"药剂师", "Alchemist"},    {"幼龙", "Whelp"},     {"守护者", "Keeper"}, {"骑手", "Rider"},
    {"狂热者", "Zealot"},
};
const char* const kSpellWords[][2] = {
    {"之怒", " Wrath"}, {"新星", " Nova"}, {"祝福", " Blessing"}, {"风暴", " Storm"}, {"诅咒", " Curse"},
};
const char* const kWeaponWords[][2] = {
    {"战斧", " Axe"},
    {"长弓", " Longbow"},
    {"短刃", " Dagger"},
    {"战锤", " Hammer"},
};

// A template may contain %1, which make replaces with the card's power. An empty entry gives a
// card without text.
const char* const kMinionTexts[] = {
    "嘲讽",
    "冲锋",
    "战吼：造成%1点伤害。",
    "亡语：抽一张牌。",
    "战吼：使一个友方随从获得+%1攻击力。",
    "在你的回合结束时，恢复%1点生命值。",
    "圣盾",
    "风怒",
    "",
    "法术伤害+%1",
};
const char* const kSpellTexts[] = {
    "造成%1点伤害。", "抽%1张牌。", "恢复%1点生命值。", "使一个随从获得+%1/+%1。", "对所有敌方随从造成%1点伤害。",
};
const char* const kWeaponTexts[] = {
    "",
    "战吼：获得%1点护甲值。",
    "在你的英雄攻击后，抽一张牌。",
};
const char* const kFlavour[] = {
    "这张牌只在演示站点里出现过。",     "据说它的画师画到一半就去吃午饭了。", "别问它从哪里来，它自己也不知道。",
    "测试员最喜欢的一张牌，原因不明。", "它的卡面故事还在编辑部的抽屉里。",
};

struct Rarity {
    const char* lv;
    int dp;
    int as;
};
// Indexed by the rarity number, 0 to 4, that make chooses for each card.
const Rarity kRarities[] = {
    {"基本", 0, 0}, {"普通", 5, 40}, {"稀有", 20, 100}, {"史诗", 100, 400}, {"传说", 400, 1600},
};

} // namespace

QList<DemoCard> SampleCards::make()
{
    // Rarity of the n-th card of a class (ten cards) and of the neutral pool (forty cards).
    static const int classRarity[10] = {0, 0, 1, 1, 1, 2, 2, 3, 3, 4};
    QList<DemoCard> cards;
    QSet<QString> names;
    int serial = 0;
    auto nextName = [&](const char* suffixCn, const char* suffixEn) {
        for (;;) {
            // Both tables have 26 entries. The serial*7 and serial*11 + serial/26 steps pair the
            // words differently on each pass; for example, serial 1 pairs the eighth first word
            // with the twelfth second word.
            const Word& a = kFirst[(serial * 7) % std::size(kFirst)];
            const Word& b = kSecond[(serial * 11 + serial / 26) % std::size(kSecond)];
            ++serial;
            QString cn = QString::fromUtf8(a.cn);
            QString en = QString::fromUtf8(a.en);
            // With a suffix the second word is not used, but the serial still advances.
            if (suffixCn) {
                cn += QString::fromUtf8(suffixCn);
                en += QString::fromUtf8(suffixEn);
            } else {
                cn += QString::fromUtf8(b.cn);
                en += QLatin1Char(' ') + QString::fromUtf8(b.en);
            }
            // A Chinese name that is already taken is skipped and the next serial is tried. Only
            // the Chinese name is checked for repeats.
            if (!names.contains(cn)) {
                names.insert(cn);
                return std::make_pair(cn, en);
            }
        }
    };

    int cardId = 90001;
    for (int pf = 1; pf <= 10; ++pf) {
        const int count = pf == 10 ? 40 : 10;
        for (int n = 0; n < count; ++n) {
            DemoCard card;
            card.cardId = cardId++;
            card.pfId = pf;
            // Class 10's forty cards split by rarity as 8 of rarity 0, 14 of 1, 9 of 2, 5 of 3 and
            // 4 of 4.
            const int rarity = pf == 10 ? (n < 8 ? 0 : n < 22 ? 1 : n < 31 ? 2 : n < 36 ? 3 : 4) : classRarity[n];
            card.ryLv = QString::fromUtf8(kRarities[rarity].lv);
            // ryTxt is 基本 for rarity 0 and 经典 for every other rarity.
            card.ryTxt = rarity == 0 ? QStringLiteral("基本") : QStringLiteral("经典");
            card.dp = kRarities[rarity].dp;
            card.as = kRarities[rarity].as;
            // Cost cycles through 0 to 8, plus 2 for rarity 4. For example, class 1 with n 9 gives
            // (27 + 1) % 9 = 1, plus 2 = 3, and then power is 3 / 2 + 1 = 2.
            card.cs = (n * 3 + pf) % 9 + (rarity == 4 ? 2 : 0);
            const int power = card.cs / 2 + 1;
            // Only classes 2, 4, 6, 7 and 8 get a weapon, always as their fifth card. Spells are
            // the class cards with n % 3 == 1 that are not weapons, and class 10 has neither, so
            // all its cards are minions.
            const bool weapon = pf != 10 && pf != 1 && pf != 3 && pf != 5 && pf != 9 && n == 4;
            const bool spell = !weapon && pf != 10 && (n % 3 == 1);
            const char* text;
            if (weapon) {
                card.tp = QStringLiteral("武器");
                const auto* w = kWeaponWords[(pf + n) % std::size(kWeaponWords)];
                const auto name = nextName(w[0], w[1]);
                card.cn = name.first;
                card.en = name.second;
                text = kWeaponTexts[(pf + n) % std::size(kWeaponTexts)];
            } else if (spell) {
                card.tp = QStringLiteral("法术");
                const auto* s = kSpellWords[(pf + n) % std::size(kSpellWords)];
                const auto name = nextName(s[0], s[1]);
                card.cn = name.first;
                card.en = name.second;
                text = kSpellTexts[(pf * 3 + n) % std::size(kSpellTexts)];
            } else {
                card.tp = QStringLiteral("随从");
                const auto name = nextName(nullptr, nullptr);
                card.cn = name.first;
                card.en = name.second;
                text = kMinionTexts[(pf * 5 + n) % std::size(kMinionTexts)];
            }
            QString ds = QString::fromUtf8(text);
            // arg replaces every %1, so "+%1/+%1" becomes, for example, "+2/+2".
            if (ds.contains(QLatin1String("%1")))
                ds = ds.arg(power);
            card.ds = ds;
            // The flavour text cycles through the five lines by card id.
            card.st = QString::fromUtf8(kFlavour[(card.cardId) % std::size(kFlavour)]);
            cards.append(card);
        }
    }
    return cards;
}
