#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The records the demo site serves. Built once at start; only collections change afterwards
// (they live in DemoData behind a lock).

struct DemoCard {
    int cardId = 0;
    QString cn;
    QString en;
    int pfId = 0;
    QString tp;
    QString ryLv;
    QString ryTxt;
    int cs = 0;
    int dp = 0;
    int as = 0;
    QString ds;
    QString st;
};

struct DemoDeck {
    int groupId = 0;
    int pfId = 0;
    QString subject;
    QString author;
    QString time;
    QString comment;
    QString content;
    int collectBase = 0;          // collect count before this run's collects
    int as = 0;                   // sum of the craft dust of its cards
    QList<QPair<int, int>> cards; // index into the card list, copies
    QByteArray groupCardJson;     // the card list as JSON text
};

struct DemoPost {
    int postsId = 0;
    int type = 0; // 1 guide, 2 news
    QString subject;
    QString subjectShort;
    QString author;
    QString addDate;
    QString remark;
    QString description;
    QString keywords;
    QString content;
};

struct DemoVideo {
    int videoId = 0;
    QString subject;
    QString addDate;
    QString remark;
    QString description;
    QString content;
    QString author;
};

struct DemoSlide {
    QString slideId;
    QString subject;
    QString linkPath; // path on this site the slide opens
    QString remark;
    QString description;
    QString content;
};

struct DemoUser {
    QString name;
    QString password;
    int uid = 0;
};
