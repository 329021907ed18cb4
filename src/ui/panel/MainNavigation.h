#pragma once

#include <QList>
#include <QWidget>

class TBitmapStateButton;

// The main panel's navigation bar ("lyt_Navigation"): back to the start window, the zone site,
// the app page and, in the same medallions, the program's own entries: the deck builder and,
// once the program has a match page, the match page. It says what was clicked by its signals;
// the panel decides what that means.
class TMainNavigation : public QWidget
{
    Q_OBJECT

public:
    explicit TMainNavigation(QWidget* parent);

    // The match page's entry shown while there is a match page.
    void SetMatchShown(bool shown);
    // The buttons that show a hint in the tooltip window: the site's, then the program's own
    // entries (the tooltip window keeps the design's order, the program's entries last).
    QList<QWidget*> HintedControls() const;
    QList<QWidget*> EntryControls() const;

Q_SIGNALS:
    void backHomeClicked();
    void siteClicked();
    void appClicked();
    void deckBuilderRequested();
    void matchClicked();

private:
    TBitmapStateButton* btn_backHome = nullptr;
    TBitmapStateButton* btn_GotoMirvahsPage = nullptr;
    TBitmapStateButton* btn_DownloadiPadApp = nullptr;
    TBitmapStateButton* btn_DeckBuilder = nullptr;
    TBitmapStateButton* btn_Match = nullptr;
};
