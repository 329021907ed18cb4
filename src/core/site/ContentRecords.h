#pragma once

#include <QString>
#include <QtGlobal>

// The records of the content host's lists. Plain data with public fields, read from the JSON
// answers by TContentParser. The core is toolkit-free, so no record holds a picture: the list
// row of a window keeps the picture beside its record (the class picture of a deck, a card's
// picture, a video thumbnail, a slide picture), and frees both together.

// A published or collected deck.
class TUserCardGroupData
{
public:
    qint32 m_Groupid = 0;   // "group_id"
    qint32 m_pfid = 0;      // "pf_id", hero class id
    QString m_pfname;       // the class name of m_pfid at the time the record was read
    QString m_subject;      // "subject", the deck's title
    QString m_author;       // "author"
    qint32 m_collect = 0;   // "c_num" (deck list only)
    QString m_date;         // "time", as the server sends it
    qint32 m_as = 0;        // "as", the deck's total arcane dust
    QString m_comment;      // "comment", the editor's review (deck list only)
    QString m_Group_Cardid; // "group_card_id", the deck's card list as JSON text
};

// One card row of a deck, read from the deck's "group_card_id".
class TViewCardDetailData
{
public:
    qint32 m_cs = 0;        // "cs", mana cost
    qint32 m_as = 0;        // "as", dust to craft one copy
    qint32 m_cardid = 0;    // "card_id"
    QString m_cardname;     // "cn"
    qint32 m_cardcount = 0; // "num", copies in the deck
    qint32 m_Groupid = 0;   // the deck's id
};

// One news, guide or video item (and an article of the search results).
class TVGIData
{
public:
    QString m_Caption;      // "subject"
    QString m_date;         // "add_date" (main window lists)
    QString m_UrlLink;      // not filled
    QString m_description;  // videos: "description"
    QString m_remark;       // "remark", the page name on the zone site (the row's text)
    QString m_thumbUrl;     // videos: "thumb", the thumbnail's absolute URL
    QString m_shortCaption; // start window headlines: "subject_s" trimmed, else "subject" trimmed
    qint32 m_type = 0;      // search results: "type", 1 guide, 2 news
};

// One slide of the start window.
class TSlideData
{
public:
    QString m_subject;  // "subject"
    QString m_URL;      // "link", opened on a click
    QString m_slideId;  // "slide_id", names the local picture file
    QString m_imageUrl; // "img" of a fresh answer (the picture's URL), or of the cached
                        // list (the local picture file name)
};

// One card of the search results and the card preview.
class TCardInfoRec
{
public:
    qint32 m_id = 0;   // "card_id"
    QString m_cn;      // "cn"
    QString m_en;      // "en"
    qint32 m_pfid = 0; // "pf_id"
    QString m_tp;      // "tp", card type
    QString m_ry_lv;   // "ry_lv", rarity
    QString m_ry_txt;  // "ry_txt", rarity text
    qint32 m_cs = 0;   // "cs", cost
    qint32 m_dp = 0;   // "dp", dust from disenchanting
    qint32 m_as = 0;   // "as", dust to craft
    QString m_ds;      // "ds", card text
    QString m_st;      // "st", second text
};
