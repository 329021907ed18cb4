#pragma once

// The demo site for the card list and card preview tests: a program directory of the test's
// own pointed at the site (deploy.ini there, card cache under Data/card), the requests for card
// pictures counted from the site's log, and the card ids the site knows read from its own deck
// list.

#include "AppPaths.h"
#include "ContentParser.h"
#include "DemoSite.h"
#include "DeploySettings.h"
#include "PfNames.h"
#include "SiteUrls.h"

#include <QDir>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class TCardTestSite
{
public:
    // The folders are known at once (a card cache may be made over them before Start).
    TCardTestSite() : FAppDir(FDir.path() + QStringLiteral("/app/")), FPaths(TAppPaths::Portable(FAppDir)) {}

    bool Start()
    {
        if (!FDir.isValid())
            return false;
        FSite = std::make_unique<DemoSite>();
        if (!FSite->isRunning()) {
            qWarning("%s", qPrintable(FSite->errorText()));
            return false;
        }
        QDir().mkpath(FAppDir);
        const QString deploy = FSite->writeDeploy(FAppDir);
        if (deploy.isEmpty())
            return false;
        FUrls = TSiteUrls(TDeploySettings::LoadFile(deploy));
        FPaths.ForceDataDirs();
        return true;
    }

    // The program's folders in the test's program directory, and the site's addresses.
    const TAppPaths& Paths() const { return FPaths; }
    const TSiteUrls& Urls() const { return FUrls; }

    DemoSite& Site() { return *FSite; }
    QString BaseUrl() const { return FSite->baseUrl(); }
    QString AppDir() const { return FAppDir; }

    // The request targets the site received that start with the prefix, in order.
    QStringList RequestsTo(const QString& prefix) const
    {
        QStringList found;
        const QStringList lines = FSite->logLines();
        for (const QString& line : lines)
            if (line.startsWith(prefix))
                found << line;
        return found;
    }
    static QString CardPicturePath(int cardId) { return QStringLiteral("/assets/hs/img/card/%1.png").arg(cardId); }
    int CardPictureRequests() const { return int(RequestsTo(QStringLiteral("/assets/hs/img/card/")).size()); }

    bool SetFault(const QString& path, const QString& settings) { return FSite->setFault(path, settings); }
    bool ClearFaults() { return FSite->reset(); }

    // Empties the card cache of the program directory.
    void ClearCardCache() const
    {
        QDir dir(FPaths.DataDir() + QStringLiteral("/card"));
        for (const QString& name : dir.entryList(QDir::Files))
            dir.remove(name);
    }

    // The decks of the site's first deck-list page.
    QList<TUserCardGroupData> Decks()
    {
        const TPfNames names;
        return TContentParser::ParseDeckList(QString::fromUtf8(Get(FUrls.DeckListURL(0, 1))), names).records;
    }

    // Distinct card ids the site knows, in the order its decks list them.
    QList<int> CardIds()
    {
        QList<int> ids;
        QSet<int> seen;
        for (const TUserCardGroupData& deck : Decks()) {
            const TDeckCards cards = TContentParser::ParseDeckCards(deck.m_Group_Cardid, deck.m_Groupid);
            for (const TViewCardDetailData& card : cards.cards)
                if (!seen.contains(card.m_cardid)) {
                    seen.insert(card.m_cardid);
                    ids << card.m_cardid;
                }
        }
        return ids;
    }

    // A card picture as the site serves it.
    QByteArray CardPictureBytes(int cardId) { return FSite->get(CardPicturePath(cardId)); }

    // A GET of a whole URL of the site (as the content API builds them).
    QByteArray Get(const QString& url)
    {
        const QString base = FSite->baseUrl();
        return url.startsWith(base) ? FSite->get(url.mid(base.size())) : QByteArray();
    }

private:
    QTemporaryDir FDir;
    std::unique_ptr<DemoSite> FSite;
    QString FAppDir;
    TAppPaths FPaths;
    TSiteUrls FUrls;
};
