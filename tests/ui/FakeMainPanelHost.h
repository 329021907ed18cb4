#pragma once

// A main panel stand-in for testing one page alone: it records what the page asks of it (the
// indicators, page switches, opened decks) and hands out the class pictures.

#include "CardPictureCache.h"
#include "ContentRecords.h"
#include "HsUserLoginManager.h"
#include "HttpThread.h"
#include "MainPanelHost.h"

#include <QList>
#include <QPixmap>
#include <QStringList>

class TFakeMainPanelHost : public TMainPanelHost
{
public:
    void ShowLoadTips(bool visible, const QString& text) override
    {
        loading = visible;
        loadText = text;
        error = false;
    }
    void ShowLoadError() override
    {
        ShowLoadTips(false, QStringLiteral("正在加载中..."));
        error = true;
        ++errors;
    }
    void BindHttpIndicators(THttpThread* worker, std::function<bool()> isCurrent = {}) override
    {
        auto current = [isCurrent] { return !isCurrent || isCurrent(); };
        ShowLoadTips(true, QStringLiteral("正在加载中..."));
        worker->SetOnStart([this, current](THttpThread*) {
            if (current())
                ShowLoadTips(true, QStringLiteral("正在加载中..."));
        });
        worker->SetOnFinish([this, current](THttpThread*) {
            if (current())
                ShowLoadTips(false, QStringLiteral("正在加载中..."));
        });
        worker->SetOnError([this, current](THttpThread*, const QString& message) {
            errorMessages << message;
            if (current())
                ShowLoadError();
        });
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
    THsUserLoginManager& Session() override { return session; }
    TCardPictureCache& CardCache() override { return cardCache; }
    Tfrm_CardPrview* CardPreview() const override { return cardPreview; }

    bool loading = false;
    bool error = false;
    int errors = 0;
    QString loadText;
    QStringList errorMessages;
    TMainPage page = PageDeckBrowser;
    QList<TUserCardGroupData> openedDecks;
    THsUserLoginManager session;
    TCardPictureCache cardCache;
    Tfrm_CardPrview* cardPreview = nullptr;
};
