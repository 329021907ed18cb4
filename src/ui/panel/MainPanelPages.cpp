#include "MainPanelPages.h"

#include "ListBox.h"
#include "TextLabel.h"
#include "VexoToolTips.h"
#include "uArticles.h"
#include "uCollection.h"
#include "uDeckBrowser.h"
#include "uDeckDetail.h"

#include <QStackedWidget>

TMainPanelPages::TMainPanelPages(TMainPanelHost* host, const TPageServices& services, QStackedWidget* pageControl,
                                 const THeader& header)
    : FHost(host), FServices(services), FPageControl(pageControl), FHeader(header)
{
}

void TMainPanelPages::Build(TMainPage shown, QWidget* matchPage)
{
    if (Built())
        return;
    // In the order of TMainPage.
    FDeckBrowser = new TDeckBrowserPage(FHost, FServices, FPageControl);
    FPageControl->addWidget(FDeckBrowser);
    FArticles = new TArticlesPage(FHost, FServices, FPageControl);
    FPageControl->addWidget(FArticles);
    FDeckDetail = new TDeckDetailPage(FHost, FServices, FPageControl);
    FDeckDetail->setObjectName(QStringLiteral("tbtm3"));
    FPageControl->addWidget(FDeckDetail);
    FCollection = new TCollectionPage(FHost, FServices, FPageControl);
    FPageControl->addWidget(FCollection);
    ConnectHeader();

    FCollection->SetDeckDetail(FDeckDetail);
    if (matchPage)
        FPageControl->addWidget(matchPage);
    FPageControl->setCurrentIndex(shown);
}

void TMainPanelPages::ConnectHeader()
{
    // The collection tells what the panel's header shows; the header is the panel's own.
    TTextLabel* badge = FHeader.collectCount;
    TTextLabel* userName = FHeader.userName;
    if (badge) {
        QObject::connect(FCollection, &TCollectionPage::collectCountShown, badge, [badge](int count) {
            badge->SetText(QString::number(count));
            badge->show();
        });
        QObject::connect(FCollection, &TCollectionPage::collectCountChanged, badge,
                         [badge](int count) { badge->SetText(QString::number(count)); });
    }
    if (userName)
        QObject::connect(FCollection, &TCollectionPage::memberNameShown, userName, &TTextLabel::SetText);
}

void TMainPanelPages::RegisterToolTips(TVexoToolTips* tips) const
{
    if (!Built() || !tips)
        return;
    const QList<QWidget*> controls = FDeckBrowser->HintedControls() + FCollection->HintedControls();
    for (QWidget* control : controls)
        if (control)
            tips->AddToolTip(control, true, QStringLiteral("Hint"));
    // The deck title, so that a cut-off title can be read in full.
    tips->AddToolTip(FDeckDetail->SubjectText(), true, QStringLiteral("Text"));
}

void TMainPanelPages::ClearLists()
{
    if (!Built())
        return;
    FDeckDetail->List()->ClearListBox();
    FArticles->List()->ClearListBox();
    FDeckBrowser->List()->ClearListBox();
}

void TMainPanelPages::PanelShown()
{
    if (!Built())
        return;
    FDeckBrowser->ShowFirstPageIfEmpty();
    if (FCollection->List()->RowCount() == 0)
        FCollection->ShowMyCollection(false);
}
