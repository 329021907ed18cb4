#pragma once

// A main panel stand-in for testing one page alone: it records what the page asks of it (the
// indicators, page switches, opened decks), hands out the class pictures, and holds the
// services a page is made with (Use, then Services).

#include "AnsweredPrompts.h"
#include "AppPaths.h"
#include "CardPictureCache.h"
#include "ContentRecords.h"
#include "HsUserLoginManager.h"
#include "HttpThread.h"
#include "LoadIndicator.h"
#include "MainPanelHost.h"
#include "PageServices.h"
#include "SiteUrls.h"

#include <QList>
#include <QPixmap>
#include <QStringList>

class TFakeMainPanelHost : public TMainPanelHost
{
public:
    TFakeMainPanelHost()
    {
        // The program's own indicator object; the host records what it shows.
        QObject::connect(&indicator, &TLoadIndicator::changed, [this] {
            loading = indicator.Loading();
            loadText = indicator.Text();
            error = indicator.Error();
        });
        QObject::connect(&indicator, &TLoadIndicator::errorShown, [this] { ++errors; });
        QObject::connect(&indicator, &TLoadIndicator::errorReported,
                         [this](const QString& message) { errorMessages << message; });
    }

    void GotoPage(TMainPage p) override { page = p; }
    TMainPage CurrentPage() const override { return page; }
    QPixmap PfImage(int pfId) const override
    {
        if (pfId < 1 || pfId > 9)
            return QPixmap();
        return QPixmap(QStringLiteral(":/skin/pf/pf_%1.png").arg(pfId));
    }
    QImage BgTitImage() const override { return QImage(QStringLiteral(":/skin/detail/bg_tit.png")); }
    TVexoToolTips* ToolTips() const override { return nullptr; }
    QWidget* PanelWindow() override { return nullptr; }
    bool OpenDeck(const TUserCardGroupData& deck) override
    {
        openedDecks << deck;
        return true;
    }

    // The program's folders and the site's addresses the pages use; a new card cache over them.
    void Use(const TAppPaths& usedPaths, const TSiteUrls& usedUrls)
    {
        paths = usedPaths;
        urls = usedUrls;
    }
    TPageServices Services() { return TPageServices{session, cardCache, paths, urls, indicator, prompts}; }
    TCardPictureCache& Cache() { return cardCache; }

    TLoadIndicator indicator;
    // The member's answers to the pages' questions (none given: "忽略").
    TAnsweredPrompts prompts;
    bool loading = false;
    bool error = false;
    int errors = 0;
    QString loadText;
    QStringList errorMessages;
    TMainPage page = PageDeckBrowser;
    QList<TUserCardGroupData> openedDecks;
    THsUserLoginManager session;
    TAppPaths paths;
    TSiteUrls urls;
    TCardPictureCache cardCache{paths, urls};
};
