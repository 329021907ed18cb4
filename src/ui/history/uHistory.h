#pragma once

#include "HistoryFilter.h"
#include "HistoryImport.h"
#include "HistoryQuery.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TBitmapStateButton;
class TCardTable;
class TCardTableSource;
class THistoryClassBars;
class THistoryImportJob;
class THistoryStore;
class THistoryTrendLine;

// "对战记录": the games of the match history. Above, the filters (period, mode, format, deck,
// game account) and the summary (games, wins, losses, win rate, going first and second); then
// the win rate per opponent class as bars in the class colours and over time as a line; below,
// the decks (games, win rate, last played), the game list newest first (loaded a page at a time
// as it scrolls; a game opens to both sides' cards by turn) and, for a deck, each card's win
// rate when kept, drawn and played. "导入旧对局" imports the game's session folders off the UI
// thread, with a progress bar and a cancel; "导出CSV" writes what the filters show.
//
// The store opens when the window is first shown. Names from the logs are shown as plain text.
class Tfrm_History : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PageSize = 100;

    Tfrm_History(const QString& storeFile, TCardTableSource& cards, QWidget* parent = nullptr);
    ~Tfrm_History() override;

    // The game's "Logs" folder (its session folders): what "导入旧对局" imports; empty: unknown.
    void SetLogsFolder(const QString& folder);
    // Reads the figures again (a game was recorded).
    void Refresh();
    // Imports the logs of these files and folders; false while an import runs.
    bool StartImport(const QStringList& paths);
    void CancelImport();

    // The parts, for tests.
    QLabel* SummaryLabel() const { return lbl_Summary; }
    QLabel* NoticeLabel() const { return lbl_Notice; }
    QTreeWidget* GameList() const { return lst_Games; }
    QTreeWidget* GameCards() const { return lst_GameCards; }
    QTreeWidget* DeckList() const { return lst_Decks; }
    QTreeWidget* CardRateList() const { return lst_CardRates; }
    QComboBox* PeriodBox() const { return cb_Period; }
    QComboBox* ModeBox() const { return cb_Mode; }
    QComboBox* DeckBox() const { return cb_Deck; }
    THistoryClassBars* ClassBars() const { return FClassBars; }
    THistoryTrendLine* TrendLine() const { return FTrend; }
    QProgressBar* ImportProgress() const { return bar_Import; }
    QPushButton* ImportButton() const { return btn_Import; }
    THistoryFilter Filter() const;

Q_SIGNALS:
    void importFinished(int added, int known);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Build();
    QWidget* BuildFilters();
    QWidget* BuildTabs();
    bool OpenStore();
    void FillChoices();
    void ShowOverview(const THistoryQuery::TOverview& overview);
    void ShowCardRates();
    void LoadMoreGames();
    void ShowGame(QTreeWidgetItem* item);
    void ImportDone(const THistoryImport::TResult& result);
    void ExportCsv();
    QString CardName(const QString& cardId) const;
    QString ClassOf(const QString& heroCardId) const;

    QString FStoreFile;
    TCardTableSource& FCards;
    std::unique_ptr<THistoryStore> FStore;
    std::unique_ptr<THistoryImportJob> FImport;
    QString FLogsFolder;
    int FLoaded = 0;   // games in the list
    bool FMore = true; // the list may go on
    bool FBuilt = false;
    bool FFilling = false; // the filters' choices are being filled: no refresh

    QLabel* lbl_Summary = nullptr;
    QLabel* lbl_FirstSecond = nullptr;
    QLabel* lbl_Notice = nullptr;
    QComboBox* cb_Period = nullptr;
    QComboBox* cb_Mode = nullptr;
    QComboBox* cb_Format = nullptr;
    QComboBox* cb_Deck = nullptr;
    QComboBox* cb_Account = nullptr;
    QComboBox* cb_Span = nullptr;
    THistoryClassBars* FClassBars = nullptr;
    THistoryTrendLine* FTrend = nullptr;
    QTabWidget* tab_Lists = nullptr;
    QTreeWidget* lst_Decks = nullptr;
    QTreeWidget* lst_Games = nullptr;
    QTreeWidget* lst_GameCards = nullptr;
    QTreeWidget* lst_CardRates = nullptr;
    QProgressBar* bar_Import = nullptr;
    QPushButton* btn_Import = nullptr;
    QPushButton* btn_Cancel = nullptr;
    QPushButton* btn_Export = nullptr;
    TBitmapStateButton* btn_Close = nullptr;
};
