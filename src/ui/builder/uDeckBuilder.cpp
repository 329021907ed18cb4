/*
 * A frameless deck-editor window: a searchable card pool on the left and the deck being edited on
 * the right, with undo history, saved decks, code import and export, and a hover preview of card
 * pictures. Build creates the widgets lazily on first show; the refresh methods return early until
 * FBuilt is set, and the pool ones also wait for a card search. Each card, class or format change
 * goes through Edit, which records the old deck in FHistory and calls RefreshDeck. RefreshDeck
 * redraws rows, totals and status, then SyncPool refilters the pool if class or format moved.
 * TableReady wires in a newly read table and imports any code pasted before it arrived.
 */
#include "uDeckBuilder.h"

#include "BitmapStateButton.h"
#include "BuilderCardDelegate.h"
#include "BuilderDeckRows.h"
#include "BuilderLook.h"
#include "BuilderPoolModel.h"
#include "CardPictureCache.h"
#include "CardTableSource.h"
#include "DeckExport.h"
#include "DeckRules.h"
#include "ManaCurve.h"
#include "ManaCurveStrip.h"
#include "SkinWidgets.h"
#include "TextLabel.h"
#include "WindowDragger.h"
#include "WindowFuncs.h"
#include "uCardPreview.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSizeGrip>
#include <QVBoxLayout>

namespace {

constexpr QSize DefaultSize(900, 620);
constexpr QSize MinimumSize(760, 480);
constexpr int TitleHeight = 39;

} // namespace

Tfrm_DeckBuilder::Tfrm_DeckBuilder(TCardTableSource& cards, TCardPictureCache& pictures, const QString& deckDir,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), FCards(cards), FPictures(pictures), FStore(deckDir)
{
    setObjectName(QStringLiteral("frm_DeckBuilder"));
    setWindowTitle(QStringLiteral("卡组编辑器"));
    resize(DefaultSize);
    setMinimumSize(MinimumSize);
    new TWindowDragger(this);
    connect(&FCards, &TCardTableSource::tableReady, this, &Tfrm_DeckBuilder::TableReady);
    // lbl_Missing is still null until Build runs, hence the check; the label is shown only while
    // no search exists.
    connect(&FCards, &TCardTableSource::tableMissing, this, [this] {
        if (lbl_Missing)
            lbl_Missing->setVisible(!FCards.Search());
    });
    // A downloaded picture is applied only while the preview is visible and still shows that card,
    // so a late download for an earlier hover is ignored.
    connect(&FPictures, &TCardPictureCache::pictureReady, this, [this](int cardId, const QImage& image) {
        if (FPreview && FPreview->isVisible() && cardId == FPreviewCard)
            FPreview->SetFillPicture(image);
    });
}

Tfrm_DeckBuilder::~Tfrm_DeckBuilder() = default;

void Tfrm_DeckBuilder::Build()
{
    // showEvent calls Build on every show; this guard makes the construction happen once.
    if (FBuilt)
        return;
    FBuilt = true;
    setStyleSheet(TBuilderLook::StyleSheet());
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(10, 6, 10, 6);
    auto* bar = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("卡组编辑器"), this);
    title->setFont(TTextLabel::YaHei(14, true));
    title->setStyleSheet(QStringLiteral("color: white;"));
    auto* web = new QLabel(QStringLiteral("<a href=\"web\" style=\"color:#f0c674\">在网页中搭建</a>"), this);
    web->setObjectName(QStringLiteral("lbl_WebBuilder"));
    // The link's target text is not used; activating it only emits webBuilderRequested.
    connect(web, &QLabel::linkActivated, this, &Tfrm_DeckBuilder::webBuilderRequested);
    btn_Close = SkinWidgets::ToolWindowClose(this);
    bar->addWidget(title);
    bar->addStretch();
    bar->addWidget(web);
    bar->addSpacing(12);
    bar->addWidget(btn_Close);
    top->addLayout(bar);
    top->addSpacing(8);
    auto* body = new QHBoxLayout;
    body->addWidget(BuildPool(), 3);
    body->addWidget(BuildDeck(), 2);
    top->addLayout(body, 1);
    auto* grip = new QHBoxLayout;
    grip->addStretch();
    grip->addWidget(new QSizeGrip(this));
    top->addLayout(grip);

    // QShortcut's default window context makes these keys work anywhere inside this window.
    const auto shortcut = [this](const QKeySequence& keys, std::function<void()> slot) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, std::move(slot));
    };
    shortcut(QKeySequence::Undo, [this] { Undo(); });
    shortcut(QKeySequence::Redo, [this] { Redo(); });
    shortcut(QKeySequence::Save, [this] { Save(); });
    // Pasting goes through ShowCode, which starts a new deck and clears the undo history before
    // importing.
    shortcut(QKeySequence::Paste, [this] { Import(); });
}

QWidget* Tfrm_DeckBuilder::BuildPool()
{
    auto* pane = new QWidget(this);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 6, 0);
    edt_Search = new QLineEdit(pane);
    edt_Search->setObjectName(QStringLiteral("edt_Search"));
    edt_Search->setPlaceholderText(QStringLiteral("搜索：名称、拼音（如 hqs）、英文名或描述"));
    edt_Search->setClearButtonEnabled(true);
    connect(edt_Search, &QLineEdit::textChanged, this, &Tfrm_DeckBuilder::Refilter);
    // Enter in the search field adds the card in the pool's first row, if there is one.
    connect(edt_Search, &QLineEdit::returnPressed, this, [this] {
        if (const TCardTable::TCard* card = FPool->CardAt(0))
            AddCard(card->dbfId);
    });
    column->addWidget(edt_Search);
    column->addWidget(BuildFilters());
    FPool = new TBuilderPoolModel(this);
    lst_Pool = new QListView(pane);
    lst_Pool->setObjectName(QStringLiteral("lst_Pool"));
    lst_Pool->setModel(FPool);
    lst_Pool->setItemDelegate(new TBuilderCardDelegate(lst_Pool));
    lst_Pool->setUniformItemSizes(true);
    lst_Pool->setMouseTracking(true);
    // Key presses reach the view itself while mouse leave events arrive on its viewport, so both
    // are filtered.
    lst_Pool->installEventFilter(this);
    lst_Pool->viewport()->installEventFilter(this);
    connect(lst_Pool, &QListView::entered, this, &Tfrm_DeckBuilder::ShowPreview);
    connect(lst_Pool, &QListView::activated, this, [this](const QModelIndex& index) {
        if (const TCardTable::TCard* card = FPool->CardAt(index.row()))
            AddCard(card->dbfId);
    });
    column->addWidget(lst_Pool, 1);
    // As a child of the list view, the label sits over the list rather than in the column layout.
    lbl_Missing = new QLabel(QStringLiteral("卡牌表尚未就绪：连接网络后会自动下载。"), lst_Pool);
    lbl_Missing->setObjectName(QStringLiteral("lbl_Missing"));
    lbl_Missing->setStyleSheet(QStringLiteral("color: #f4e3c0; padding: 12px;"));
    lbl_Missing->adjustSize();
    lbl_Missing->hide();
    return pane;
}

QWidget* Tfrm_DeckBuilder::BuildFilters()
{
    auto* pane = new QWidget(this);
    auto* rows = new QVBoxLayout(pane);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* costs = new QHBoxLayout;
    // This makes nine buttons, for costs -1 (all), 0..6 and 7 ("7+"). Button i stands for cost
    // i-1, which SetCostFilter relies on.
    for (int cost = -1; cost <= 7; ++cost) {
        const QString text = cost < 0    ? QStringLiteral("全部")
                             : cost == 7 ? QStringLiteral("7+")
                                         : QString::number(cost);
        QPushButton* b = TBuilderLook::Button(pane, "btn_Cost", text);
        b->setCheckable(true);
        b->setChecked(cost < 0);
        connect(b, &QPushButton::clicked, this, [this, cost] { SetCostFilter(cost); });
        FCostButtons.append(b);
        costs->addWidget(b);
    }
    rows->addLayout(costs);
    auto* boxes = new QHBoxLayout;
    // The set box starts with only the "all" entry, whose value is an empty string; FillSets adds
    // the real sets once a table exists.
    QList<std::pair<QString, QVariant>> sets = {{QStringLiteral("全部系列"), QString()}};
    cb_Set = TBuilderLook::Combo(pane, "cb_Set", sets);
    cb_Rarity = TBuilderLook::Combo(pane, "cb_Rarity", {{QStringLiteral("全部稀有度"), -1}});
    for (int r = 0; r <= int(TCardTable::TRarity::Legendary); ++r)
        cb_Rarity->addItem(TCardTable::RarityNameCn(TCardTable::TRarity(r)), r);
    cb_Type = TBuilderLook::Combo(pane, "cb_Type", {{QStringLiteral("全部类型"), -1}});
    for (int t = 0; t <= int(TCardTable::TType::Location); ++t)
        cb_Type->addItem(TCardTable::TypeNameCn(TCardTable::TType(t)), t);
    for (QComboBox* box : {cb_Set, cb_Rarity, cb_Type}) {
        connect(box, &QComboBox::currentIndexChanged, this, &Tfrm_DeckBuilder::Refilter);
        boxes->addWidget(box);
    }
    rows->addLayout(boxes);
    return pane;
}

QWidget* Tfrm_DeckBuilder::BuildDeck()
{
    auto* pane = new QWidget(this);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(6, 0, 0, 0);
    auto* head = new QHBoxLayout;
    edt_Name = new QLineEdit(pane);
    edt_Name->setObjectName(QStringLiteral("edt_Name"));
    edt_Name->setPlaceholderText(QStringLiteral("卡组名称"));
    // textEdited fires only on typing, not on RefreshDeck's setText. The name therefore changes
    // outside Edit and the history, cut to 100 characters.
    connect(edt_Name, &QLineEdit::textEdited, this, [this](const QString& name) { FDeck.name = name.left(100); });
    cb_Class = TBuilderLook::Combo(pane, "cb_Class", {});
    for (const TCardTable::TClass c : TCardTable::DeckClasses())
        cb_Class->addItem(TCardTable::ClassNameCn(c), int(c));
    cb_Format = TBuilderLook::Combo(pane, "cb_Format", {});
    for (const qint64 f : {TDeckCode::Standard, TDeckCode::Wild, TDeckCode::Classic})
        cb_Format->addItem(TDeckRules::FormatName(f), f);
    // activated fires only on a user choice, so RefreshDeck's setCurrentIndex does not loop back
    // into Edit. A class change also resets the hero to 0.
    connect(cb_Class, &QComboBox::activated, this, [this] {
        Edit([this](TBuilderDeck& d) {
            d.heroClass = TCardTable::TClass(cb_Class->currentData().toInt());
            d.hero = 0;
            return true;
        });
    });
    connect(cb_Format, &QComboBox::activated, this, [this] {
        Edit([this](TBuilderDeck& d) {
            d.format = cb_Format->currentData().toLongLong();
            return true;
        });
    });
    head->addWidget(edt_Name, 1);
    head->addWidget(cb_Class);
    head->addWidget(cb_Format);
    column->addLayout(head);
    auto* saved = new QHBoxLayout;
    cb_Saved = TBuilderLook::Combo(pane, "cb_Saved", {});
    connect(cb_Saved, &QComboBox::activated, this, &Tfrm_DeckBuilder::OpenSaved);
    QPushButton* remove = TBuilderLook::Button(pane, "btn_Delete", QStringLiteral("删除"));
    connect(remove, &QPushButton::clicked, this, &Tfrm_DeckBuilder::DeleteSaved);
    saved->addWidget(cb_Saved, 1);
    saved->addWidget(remove);
    column->addLayout(saved);

    lst_Deck = new QListWidget(pane);
    lst_Deck->setObjectName(QStringLiteral("lst_Deck"));
    lst_Deck->setItemDelegate(new TBuilderCardDelegate(lst_Deck));
    lst_Deck->setMouseTracking(true);
    // Activating a deck row passes that row's dbfId to RemoveCard.
    connect(lst_Deck, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { RemoveCard(item->data(TBuilderCardDelegate::DbfRole).toInt()); });
    column->addWidget(lst_Deck, 1);
    FCurve = new TManaCurveStrip(pane);
    column->addWidget(FCurve, 0, Qt::AlignHCenter);
    auto* totals = new QHBoxLayout;
    lbl_Count = new QLabel(pane);
    lbl_Count->setObjectName(QStringLiteral("lbl_Count"));
    lbl_Dust = new QLabel(pane);
    lbl_Dust->setObjectName(QStringLiteral("lbl_Dust"));
    totals->addWidget(lbl_Count);
    totals->addStretch();
    totals->addWidget(lbl_Dust);
    column->addLayout(totals);
    lbl_Status = new QLabel(pane);
    lbl_Status->setObjectName(QStringLiteral("lbl_Status"));
    lbl_Status->setWordWrap(true);
    column->addWidget(lbl_Status);

    auto* actions = new QHBoxLayout;
    // Some buttons run the same handlers as the keyboard shortcuts set up in Build.
    const QList<std::pair<QString, std::function<void()>>> buttons = {
        {QStringLiteral("撤销"), [this] { Undo(); }},
        {QStringLiteral("重做"), [this] { Redo(); }},
        {QStringLiteral("粘贴代码"), [this] { Import(); }},
        {QStringLiteral("复制代码"), [this] { Export(true); }},
        {QStringLiteral("复制文本"), [this] { Export(false); }},
        {QStringLiteral("保存"), [this] { Save(); }},
    };
    for (const auto& [text, action] : buttons) {
        QPushButton* b = TBuilderLook::Button(pane, "btn_Action", text);
        connect(b, &QPushButton::clicked, this, action);
        actions->addWidget(b);
    }
    column->addLayout(actions);
    return pane;
}

void Tfrm_DeckBuilder::showEvent(QShowEvent* event)
{
    Build();
    // Centred when first shown, unless placed before; later where it was left.
    if (!std::exchange(FPlaced, true) && !testAttribute(Qt::WA_Moved))
        TWindowFuncs::CenterOnWorkArea(this);
    QWidget::showEvent(event);
    // While there is no search, the missing-table label follows whether the source reports
    // Missing.
    if (!FCards.Search())
        lbl_Missing->setVisible(FCards.State() == TCardTableSource::TState::Missing);
    FCards.Request();
    LoadSavedList();
    RefreshDeck();
}

void Tfrm_DeckBuilder::hideEvent(QHideEvent* event)
{
    HidePreview();
    QWidget::hideEvent(event);
}

void Tfrm_DeckBuilder::changeEvent(QEvent* event)
{
    // Another window of the program (the panel) taken up: the preview would stand over it.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        HidePreview();
    QWidget::changeEvent(event);
}

void Tfrm_DeckBuilder::HidePreview()
{
    if (FPreview)
        FPreview->hide();
}

void Tfrm_DeckBuilder::paintEvent(QPaintEvent*)
{
    SkinWidgets::PaintToolWindow(this, TitleHeight);
}

bool Tfrm_DeckBuilder::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == lst_Pool->viewport() || watched == lst_Pool) && event->type() == QEvent::Leave)
        HidePreview();
    // A number typed in the pool sets the cost filter ("7" for 7 and more, "0" for 0).
    if (watched == lst_Pool && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9 && key->modifiers() == Qt::NoModifier) {
            const int digit = key->key() - Qt::Key_0;
            // Digits 7 to 9 all mean 7. Pressing the digit of the active filter returns to all:
            // with filter 7, pressing 9 gives qMin = 7, equal, so -1. The key is consumed, so the
            // list does not use it for its own keyboard search.
            SetCostFilter(FFilter.cost == qMin(digit, 7) ? -1 : qMin(digit, 7));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrm_DeckBuilder::ShowNewDeck()
{
    // The history is emptied together with the deck, so undo cannot bring back the deck shown
    // before.
    FHistory.Clear();
    FDeck = TBuilderDeck();
    show();
    raise();
    activateWindow();
}

bool Tfrm_DeckBuilder::ShowCode(const QString& text)
{
    ShowNewDeck();
    const std::shared_ptr<const TCardTable> table = FCards.Table();
    if (!table) {
        // Imported once the table is read.
        FPendingCode = text.left(TDeckExport::MaxPasteChars);
        Say(QStringLiteral("正在读取卡牌表……"));
        return true;
    }
    const TDeckExport::TImport imported = TDeckExport::FromText(text, *table);
    // On a decode error, the status shows the reason and the deck stays the empty one set by
    // ShowNewDeck.
    if (imported.error != TDeckCode::TDecodeError::None) {
        Say(TDeckExport::ErrorText(imported.error), true);
        return false;
    }
    FDeck = imported.deck;
    RefreshDeck();
    // Cards the table lacks stay in the deck and are listed in the status, replacing the rule
    // texts RefreshDeck just wrote.
    if (!imported.unknownIds.isEmpty()) {
        QStringList ids;
        for (const qint64 id : imported.unknownIds)
            ids.append(QString::number(id));
        Say(QStringLiteral("卡牌表中没有这些卡牌（已保留）：") + ids.join(QStringLiteral("、")), true);
    }
    return true;
}

void Tfrm_DeckBuilder::TableReady()
{
    const std::shared_ptr<const TCardSearch> search = FCards.Search();
    // Nothing is filled before Build has created the widgets.
    if (!search || !FBuilt)
        return;
    lbl_Missing->hide();
    FPool->SetSearch(search);
    // Twist is offered when the table names its sets.
    const int twist = cb_Format->findData(qint64(TDeckCode::Twist));
    if (search->Table().FormatSets(TCardTable::Twist) && twist < 0)
        cb_Format->addItem(TDeckRules::FormatName(TDeckCode::Twist), qint64(TDeckCode::Twist));
    else if (!search->Table().FormatSets(TCardTable::Twist) && twist >= 0)
        cb_Format->removeItem(twist);
    // The format is set before FillSets so the set list matches the deck's format.
    FFilter.format = FDeck.format;
    FillSets();
    Refilter();
    RefreshDeck();
    if (!FPendingCode.isEmpty())
        ShowCode(std::exchange(FPendingCode, QString()));
}

void Tfrm_DeckBuilder::FillSets()
{
    const std::shared_ptr<const TCardSearch> search = FCards.Search();
    if (!search || !FBuilt)
        return;
    const TCardTable& table = search->Table();
    const QString current = cb_Set->currentData().toString();
    // Signals are blocked so removing and adding items does not start Refilter at each
    // intermediate index change.
    cb_Set->blockSignals(true);
    while (cb_Set->count() > 1)
        cb_Set->removeItem(1);
    for (const QString& set : TBuilderFilter::Sets(table, FFilter.format))
        cb_Set->addItem(table.SetNameCn(set), set);
    // The previous set stays selected if the format still offers it; otherwise findData gives -1
    // and qMax falls back to index 0, "all".
    cb_Set->setCurrentIndex(qMax(0, cb_Set->findData(current)));
    cb_Set->blockSignals(false);
}

void Tfrm_DeckBuilder::Refilter()
{
    const std::shared_ptr<const TCardSearch> search = FCards.Search();
    if (!search || !FBuilt)
        return;
    // Class and format always come from the deck; the other criteria come from the controls.
    FFilter.heroClass = FDeck.heroClass;
    FFilter.format = FDeck.format;
    FFilter.set = cb_Set->currentData().toString();
    FFilter.rarity = cb_Rarity->currentData().toInt();
    FFilter.type = cb_Type->currentData().toInt();
    FFilter.text = edt_Search->text();
    // The rows are about to change under the hovered index, so the preview is hidden first.
    HidePreview();
    FPool->SetResults(FFilter.Find(*search));
    // Selecting the first result lets keyboard activation act on it at once.
    if (FPool->rowCount() > 0)
        lst_Pool->setCurrentIndex(FPool->index(0));
}

// The pool follows the deck's class and format however they changed (a pasted code, a saved
// deck, undo), the set list the format.
void Tfrm_DeckBuilder::SyncPool()
{
    // When only cards changed, returning here keeps RefreshDeck from refiltering the pool and
    // resetting its current row.
    if (FFilter.heroClass == FDeck.heroClass && FFilter.format == FDeck.format)
        return;
    const bool format = FFilter.format != FDeck.format;
    FFilter.heroClass = FDeck.heroClass;
    FFilter.format = FDeck.format;
    // Sets depend on the format, so the set list is rebuilt only when the format changed.
    if (format)
        FillSets();
    Refilter();
}

void Tfrm_DeckBuilder::SetCostFilter(int cost)
{
    // The cost is clamped to -1..MaxCost. Button i is checked when i-1 equals it, so cost 3 checks
    // button 4.
    FFilter.cost = qBound(-1, cost, TBuilderFilter::MaxCost);
    for (int i = 0; i < FCostButtons.size(); ++i)
        FCostButtons.at(i)->setChecked(i - 1 == FFilter.cost);
    Refilter();
}

void Tfrm_DeckBuilder::Edit(const std::function<bool(TBuilderDeck&)>& edit)
{
    // Edit works on a copy. An edit that returns false, or leaves the deck equal to before,
    // records no undo step.
    TBuilderDeck changed = FDeck;
    if (!edit(changed) || changed == FDeck)
        return;
    FHistory.Record(FDeck);
    FDeck = changed;
    RefreshDeck();
}

void Tfrm_DeckBuilder::AddCard(int dbfId)
{
    const std::shared_ptr<const TCardTable> table = FCards.Table();
    // When there is no table or the id is unknown, the rules are given a null card along with the
    // raw id.
    const QString refused = TDeckRules::AddRefusal(FDeck, table ? table->ByDbfId(dbfId) : nullptr, dbfId);
    if (!refused.isEmpty())
        Say(refused, true);
    else
        Edit([dbfId](TBuilderDeck& d) { return d.Add(dbfId); });
}

void Tfrm_DeckBuilder::RemoveCard(int dbfId)
{
    Edit([dbfId](TBuilderDeck& d) { return d.Remove(dbfId); });
}

void Tfrm_DeckBuilder::Undo()
{
    FDeck = FHistory.Undo(FDeck);
    RefreshDeck();
}

void Tfrm_DeckBuilder::Redo()
{
    FDeck = FHistory.Redo(FDeck);
    RefreshDeck();
}

void Tfrm_DeckBuilder::RefreshDeck()
{
    if (!FBuilt)
        return;
    edt_Name->setText(FDeck.name);
    // A class missing from the box gives findData -1, and qMax falls back to the first entry; the
    // format box below works the same way.
    cb_Class->setCurrentIndex(qMax(0, cb_Class->findData(int(FDeck.heroClass))));
    cb_Format->setCurrentIndex(qMax(0, cb_Format->findData(FDeck.format)));
    const std::shared_ptr<const TCardTable> table = FCards.Table();
    // Without a table, only the total is checked, and the status is cleared instead of listing
    // rule texts.
    TDeckRules::TCheck check;
    check.total = FDeck.Total();
    if (table)
        check = TDeckRules::Check(FDeck, *table);
    const TBuilderDeckRows::TTotals totals = TBuilderDeckRows::Fill(lst_Deck, FDeck, table.get(), check);
    FCurve->SetCurve(TManaCurve::FromCards(totals.curveCards));
    lbl_Count->setText(QStringLiteral("%1/%2").arg(check.total).arg(TDeckCode::DeckSize));
    // The count shows in the problem colour unless it is exactly DeckSize.
    lbl_Count->setStyleSheet(check.total == TDeckCode::DeckSize ? QString() : TBuilderLook::ProblemColour());
    lbl_Dust->setText(QStringLiteral("合成需 %1 奥术之尘").arg(totals.dust));
    Say(table ? check.Texts().join(QStringLiteral("；")) : QString(), true);
    // SyncPool runs last so the pool follows a class or format brought in by undo, opening or
    // import.
    SyncPool();
}

void Tfrm_DeckBuilder::Say(const QString& text, bool problem)
{
    lbl_Status->setStyleSheet(problem ? TBuilderLook::ProblemColour() : TBuilderLook::NewsColour());
    lbl_Status->setText(text);
}

bool Tfrm_DeckBuilder::Save()
{
    // The name is taken from the field, trimmed and capped at 100 characters; an empty name
    // becomes the class name plus a suffix.
    FDeck.name = edt_Name->text().trimmed().left(100);
    if (FDeck.name.isEmpty())
        FDeck.name = QStringLiteral("%1卡组").arg(TCardTable::ClassNameCn(FDeck.heroClass));
    QString error;
    const bool saved = FStore.Save(FDeck, &error);
    Say(saved ? QStringLiteral("已保存") : QStringLiteral("保存失败：") + error, !saved);
    // The saved list is reloaded after every attempt, including a failed one.
    LoadSavedList();
    return saved;
}

void Tfrm_DeckBuilder::LoadSavedList()
{
    const TDeckStore::TLoaded loaded = FStore.LoadAll();
    FSaved = loaded.decks;
    cb_Saved->clear();
    // Item 0 is a header with the count, so saved deck i sits at item i+1; OpenSaved subtracts
    // one.
    cb_Saved->addItem(QStringLiteral("已保存的卡组（%1）").arg(FSaved.size()));
    for (const TBuilderDeck& deck : std::as_const(FSaved))
        cb_Saved->addItem(deck.name);
    // Skipped files are reported in the status, replacing any message written before.
    if (!loaded.skipped.isEmpty())
        Say(QStringLiteral("有%1个卡组文件已损坏，未读取").arg(loaded.skipped.size()), true);
}

void Tfrm_DeckBuilder::OpenSaved(int item)
{
    // The header item and indexes outside the list are ignored.
    if (item < 1 || item > FSaved.size())
        return;
    // Opening a saved deck starts a fresh undo history.
    FHistory.Clear();
    FDeck = FSaved.at(item - 1);
    RefreshDeck();
}

void Tfrm_DeckBuilder::DeleteSaved()
{
    // Only a deck with an id can be removed; the deck stays open with its id cleared.
    if (FDeck.id.isEmpty() || !FStore.Remove(FDeck.id))
        return;
    FDeck.id.clear();
    Say(QStringLiteral("已删除"));
    LoadSavedList();
}

void Tfrm_DeckBuilder::Import()
{
    ShowCode(QApplication::clipboard()->text());
}

QString Tfrm_DeckBuilder::ExportCode() const
{
    return TDeckExport::ToCode(FDeck);
}

QString Tfrm_DeckBuilder::ExportText() const
{
    const std::shared_ptr<const TCardTable> table = FCards.Table();
    // Text export needs the table; without one the text is empty and Export does nothing.
    return table ? TDeckExport::ToText(FDeck, *table) : QString();
}

void Tfrm_DeckBuilder::Export(bool asCode)
{
    const QString text = asCode ? ExportCode() : ExportText();
    // An empty text copies nothing, writes no status and emits no signal.
    if (text.isEmpty())
        return;
    QApplication::clipboard()->setText(text);
    Say(asCode ? QStringLiteral("卡组代码已复制") : QStringLiteral("卡组文本已复制"));
    Q_EMIT exported(text);
}

void Tfrm_DeckBuilder::ShowPreview(const QModelIndex& index)
{
    const TCardTable::TCard* card = FPool->CardAt(index.row());
    if (!card)
        return;
    // The preview is created on the first hover and owned by this window through unique_ptr.
    if (!FPreview)
        FPreview = std::make_unique<Tfrm_CardPrview>();
    // Recording the card lets the pictureReady handler apply only the latest hovered card's
    // picture.
    FPreviewCard = card->dbfId;
    bool exists = false;
    const QImage picture = FPictures.Cached(card->dbfId, &exists);
    FPreview->SetFillPicture(picture); // the card back until the picture is here
    // A download starts only when the cache lacks the picture; its arrival is handled by the
    // pictureReady connection made in the constructor.
    if (!exists)
        FPictures.Download(card->dbfId);
    FPreview->PlaceBeside(frameGeometry());
    FPreview->show();
}
