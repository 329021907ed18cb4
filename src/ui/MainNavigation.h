#pragma once

#include <QList>
#include <QWidget>

class QPushButton;
class TBitmapStateButton;

// The main panel's navigation bar ("lyt_Navigation"): back to the start window, the zone site,
// the deck builder's link, the app page and, once the program has a match page, "对局". It
// says what was clicked by its signals; the panel decides what that means.
class TMainNavigation : public QWidget
{
    Q_OBJECT

public:
    explicit TMainNavigation(QWidget* parent);

    // "对局" shown while there is a match page.
    void SetMatchShown(bool shown);
    // The buttons that show a hint in the tooltip window, in the bar's order.
    QList<QWidget*> HintedControls() const;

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
    QPushButton* btn_Match = nullptr;
};
