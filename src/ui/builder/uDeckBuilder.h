#pragma once

#include "BuilderDeck.h"
#include "BuilderFilter.h"
#include "DeckHistory.h"
#include "DeckStore.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QModelIndex;
class QPushButton;
class TBitmapStateButton;
class TBuilderPoolModel;
class TCardPictureCache;
class TCardTableSource;
class Tfrm_CardPrview;
class TManaCurveStrip;

// "卡组编辑器": builds a deck from the card table. Left the card pool (search as Chinese players
// type, and the filters: the deck's class and neutral, cost 0-6 and 7+ (a number key typed in the
// pool sets it), set, rarity, type, the deck's format, twist only when the table names its
// sets); right the deck (rows in the deck detail's colours, the mana curve, the dust to craft
// it, the count out of 30, the broken rules), its name, the saved decks, undo and redo, import
// from a pasted code and export as code or text. The table comes from the card table source,
// asked for when the window is first shown. A card of the pool under the pointer shows its
// picture beside the window, as the deck detail does, until the pointer leaves the pool. The
// window opens centred on the work area, later where it was left.
//
// A card is added only as the game allows (two copies, one of a legendary); a refused card is
// said in the status line, as every outcome of an action is (broken rules in red).
class Tfrm_DeckBuilder : public QWidget
{
    Q_OBJECT

public:
    Tfrm_DeckBuilder(TCardTableSource& cards, TCardPictureCache& pictures, const QString& deckDir,
                     QWidget* parent = nullptr);
    ~Tfrm_DeckBuilder() override;

    // Shows the window with a new deck, or with the deck of a pasted code (a copy: saving makes a
    // new deck file). False when the text is no deck code (the window is shown all the same).
    void ShowNewDeck();
    bool ShowCode(const QString& text);

    const TBuilderDeck& Deck() const { return FDeck; }
    QString ExportCode() const;
    QString ExportText() const;
    void AddCard(int dbfId);
    void RemoveCard(int dbfId);
    void Undo();
    void Redo();
    bool Save();
    // The cost filter: 0-6, 7 for 7 and more, -1 for any.
    void SetCostFilter(int cost);

    // The parts, for tests.
    QLineEdit* SearchEdit() const { return edt_Search; }
    QListView* PoolView() const { return lst_Pool; }
    TBuilderPoolModel* PoolModel() const { return FPool; }
    QListWidget* DeckList() const { return lst_Deck; }
    QLabel* CountLabel() const { return lbl_Count; }
    QLabel* StatusLabel() const { return lbl_Status; }
    int CostFilter() const { return FFilter.cost; }
    const TBuilderFilter& Filter() const { return FFilter; }
    Tfrm_CardPrview* Preview() const { return FPreview.get(); }

Q_SIGNALS:
    // "在网页中搭建" was clicked.
    void webBuilderRequested();
    // The export put this text on the clipboard.
    void exported(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    QWidget* BuildPool();
    QWidget* BuildDeck();
    QWidget* BuildFilters();
    void TableReady();
    void FillSets();
    void Refilter();
    void SyncPool();
    void Say(const QString& text, bool problem = false);
    void HidePreview();
    void RefreshDeck();
    void Edit(const std::function<bool(TBuilderDeck&)>& edit);
    void LoadSavedList();
    void Import();
    void Export(bool asCode);
    void DeleteSaved();
    void OpenSaved(int item);
    void ShowPreview(const QModelIndex& index);

    TCardTableSource& FCards;
    TCardPictureCache& FPictures;
    std::unique_ptr<Tfrm_CardPrview> FPreview;
    int FPreviewCard = 0;
    TDeckStore FStore;
    TBuilderDeck FDeck;
    TDeckHistory FHistory;
    QList<TBuilderDeck> FSaved;
    QString FPendingCode; // pasted before the table was read
    TBuilderFilter FFilter;
    bool FBuilt = false;
    bool FPlaced = false;

    QLineEdit* edt_Search = nullptr;
    QListView* lst_Pool = nullptr;
    TBuilderPoolModel* FPool = nullptr;
    QList<QPushButton*> FCostButtons;
    QComboBox* cb_Class = nullptr;
    QComboBox* cb_Format = nullptr;
    QComboBox* cb_Set = nullptr;
    QComboBox* cb_Rarity = nullptr;
    QComboBox* cb_Type = nullptr;
    QComboBox* cb_Saved = nullptr;
    QLineEdit* edt_Name = nullptr;
    QListWidget* lst_Deck = nullptr;
    TManaCurveStrip* FCurve = nullptr;
    QLabel* lbl_Count = nullptr;
    QLabel* lbl_Dust = nullptr;
    QLabel* lbl_Status = nullptr;
    QLabel* lbl_Missing = nullptr;
    TBitmapStateButton* btn_Close = nullptr;
};
