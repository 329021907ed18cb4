/*
 * A frameless window over the game history store: a row of filters, a summary line, the class bars
 * and the trend chart, and tabs of games, decks and per-card win rates, plus importing old logs
 * and exporting CSV. Its parts are built on the first show. After that, every show, filter change,
 * card table arrival and finished import calls Refresh, which reopens the store, refills the deck
 * and account choices, and reruns queries built from Filter(). Games load PageSize rows at a time
 * as the list nears its end, and picking a game lists its cards. An import runs as a
 * THistoryImportJob, one at a time, and reports progress back here.
 */
#include "uHistory.h"

#include "BitmapStateButton.h"
#include "CardTable.h"
#include "CardTableSource.h"
#include "HistoryClassBars.h"
#include "HistoryExport.h"
#include "HistoryImportJob.h"
#include "HistoryStats.h"
#include "HistoryStore.h"
#include "HistoryTrendLine.h"
#include "ManaCurveStrip.h"
#include "SkinWidgets.h"
#include "TextLabel.h"
#include "WindowDragger.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSizeGrip>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr QSize DefaultSize(900, 620); // the deck builder's
constexpr QSize MinimumSize(760, 480);
constexpr int TitleHeight = 39;

const char* const PanelStyle =
    "QTreeWidget { background: #fffaf0; border: 1px solid #b08d4a; outline: none; }"
    "QComboBox { background: white; color: #3e1c10; border: 1px solid #b08d4a; padding: 2px 4px; min-height: 20px; }"
    "QComboBox QAbstractItemView { background: white; color: #3e1c10; selection-background-color: #c8892e; }"
    "QPushButton { background: #f4e3c0; border: 1px solid #b08d4a; padding: 3px 8px; min-height: 20px; }"
    "QPushButton:hover { background: #ffefd0; }"
    "QProgressBar { border: 1px solid #b08d4a; background: white; text-align: center; max-height: 14px; }"
    "QProgressBar::chunk { background: #c8892e; }";

// One decimal place: 7 won of 9 gives "77.8%"; "-" when there are no games.
QString rate(const THistoryStats::TCounts& c)
{
    return c.games > 0 ? QStringLiteral("%1%").arg(100.0 * c.won / c.games, 0, 'f', 1) : QStringLiteral("-");
}

// Only a loss is split by concession; an unknown result shows "-".
QString resultText(TGameRecord::TResult result, bool conceded)
{
    switch (result) {
    case TGameRecord::TResult::Won:
        return QStringLiteral("胜");
    case TGameRecord::TResult::Lost:
        return conceded ? QStringLiteral("负(投降)") : QStringLiteral("负");
    case TGameRecord::TResult::Tied:
        return QStringLiteral("平");
    default:
        return QStringLiteral("-");
    }
}

// The first entry's empty type stands for every mode: modeText never matches it, and Filter leaves
// the modes unset for it.
const QList<std::pair<QString, QString>> Modes = {
    {QStringLiteral("全部模式"), QString()},
    {QStringLiteral("天梯"), QStringLiteral("GT_RANKED")},
    {QStringLiteral("休闲"), QStringLiteral("GT_CASUAL")},
    {QStringLiteral("竞技场"), QStringLiteral("GT_ARENA")},
    {QStringLiteral("好友对战"), QStringLiteral("GT_VS_FRIEND")},
};

QString modeText(const QString& gameType)
{
    for (const auto& [text, type] : Modes)
        if (!type.isEmpty() && type == gameType)
            return text;
    // A game type not in the table is shown as stored; an empty one shows "-".
    return gameType.isEmpty() ? QStringLiteral("-") : gameType;
}

// Each item's value is what Filter later reads back through currentData.
QComboBox* combo(QWidget* parent, const char* name, const QList<std::pair<QString, QVariant>>& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    for (const auto& [text, value] : items)
        box->addItem(text, value);
    return box;
}

QTreeWidget* list(QWidget* parent, const char* name, const QStringList& columns)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QLatin1String(name));
    tree->setHeaderLabels(columns);
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setAlternatingRowColors(true);
    tree->header()->setStretchLastSection(true);
    return tree;
}

} // namespace

// TWindowDragger lets the frameless window be dragged. A card table arriving later refreshes the
// window only once it is built and visible, so names and classes fill in.
Tfrm_History::Tfrm_History(const QString& storeFile, TCardTableSource& cards, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), FStoreFile(storeFile), FCards(cards)
{
    setObjectName(QStringLiteral("frm_History"));
    setWindowTitle(QStringLiteral("对战记录"));
    resize(DefaultSize);
    setMinimumSize(MinimumSize);
    new TWindowDragger(this);
    connect(&FCards, &TCardTableSource::tableReady, this, [this] {
        if (FBuilt && isVisible())
            Refresh();
    });
}

Tfrm_History::~Tfrm_History()
{
    // The parts go after this window's own members: what they say while going (a list's scroll
    // bar moving as the list empties) must not reach a window half taken down.
    for (QObject* part : findChildren<QObject*>())
        part->disconnect(this);
}

// Before Build only the folder is stored; Build reads it when it creates the button. Afterwards
// the button stays off while an import runs.
void Tfrm_History::SetLogsFolder(const QString& folder)
{
    FLogsFolder = folder;
    if (btn_Import)
        btn_Import->setEnabled(!folder.isEmpty() && !(FImport && FImport->IsRunning()));
}

void Tfrm_History::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The parts and the card table request happen once; every show still refreshes, so games
    // recorded while hidden appear.
    if (!FBuilt) {
        Build();
        FCards.Request();
    }
    Refresh();
}

void Tfrm_History::Build()
{
    FBuilt = true;
    setStyleSheet(QLatin1String(PanelStyle));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(10, 6, 10, 6);
    auto* bar = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("对战记录"), this);
    title->setFont(TTextLabel::YaHei(14, true));
    title->setStyleSheet(QStringLiteral("color: white;"));
    btn_Close = SkinWidgets::ToolWindowClose(this);
    bar->addWidget(title);
    bar->addStretch();
    bar->addWidget(btn_Close);
    top->addLayout(bar);
    top->addSpacing(8);
    top->addWidget(BuildFilters());
    lbl_Notice = new QLabel(this);
    lbl_Notice->setObjectName(QStringLiteral("lbl_Notice"));
    lbl_Notice->setTextFormat(Qt::PlainText);
    lbl_Notice->setWordWrap(true);
    lbl_Notice->setStyleSheet(QStringLiteral("color: #a01010;"));
    lbl_Notice->hide();
    top->addWidget(lbl_Notice);
    auto* summary = new QHBoxLayout;
    lbl_Summary = new QLabel(this);
    lbl_Summary->setObjectName(QStringLiteral("lbl_Summary"));
    lbl_Summary->setFont(TTextLabel::YaHei(13, true));
    lbl_FirstSecond = new QLabel(this);
    lbl_FirstSecond->setObjectName(QStringLiteral("lbl_FirstSecond"));
    summary->addWidget(lbl_Summary);
    summary->addStretch();
    summary->addWidget(lbl_FirstSecond);
    top->addLayout(summary);
    auto* charts = new QHBoxLayout;
    FClassBars = new THistoryClassBars(this);
    FTrend = new THistoryTrendLine(this);
    charts->addWidget(FClassBars, 1);
    charts->addWidget(FTrend, 1);
    top->addLayout(charts);
    top->addWidget(BuildTabs(), 1);
    auto* bottom = new QHBoxLayout;
    btn_Import = new QPushButton(QStringLiteral("导入旧对局"), this);
    btn_Import->setObjectName(QStringLiteral("btn_Import"));
    btn_Import->setEnabled(!FLogsFolder.isEmpty());
    // The import button always reads the one logs folder.
    connect(btn_Import, &QPushButton::clicked, this, [this] { StartImport({FLogsFolder}); });
    bar_Import = new QProgressBar(this);
    bar_Import->setObjectName(QStringLiteral("bar_Import"));
    // Per-mille, to match the progress handler's done × 1000 / total.
    bar_Import->setRange(0, 1000);
    bar_Import->hide();
    btn_Cancel = new QPushButton(QStringLiteral("取消"), this);
    btn_Cancel->hide();
    connect(btn_Cancel, &QPushButton::clicked, this, &Tfrm_History::CancelImport);
    btn_Export = new QPushButton(QStringLiteral("导出CSV"), this);
    btn_Export->setObjectName(QStringLiteral("btn_Export"));
    connect(btn_Export, &QPushButton::clicked, this, &Tfrm_History::ExportCsv);
    bottom->addWidget(btn_Import);
    bottom->addWidget(bar_Import, 1);
    bottom->addWidget(btn_Cancel);
    bottom->addStretch();
    bottom->addWidget(btn_Export);
    bottom->addWidget(new QSizeGrip(this));
    top->addLayout(bottom);
}

QWidget* Tfrm_History::BuildFilters()
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    using TPeriod = THistoryFilter::TPeriod;
    cb_Period = combo(box, "cb_Period",
                      {{QStringLiteral("全部时间"), int(TPeriod::All)},
                       {QStringLiteral("今天"), int(TPeriod::Today)},
                       {QStringLiteral("最近7天"), int(TPeriod::Days7)},
                       {QStringLiteral("最近30天"), int(TPeriod::Days30)},
                       {QStringLiteral("本月赛季"), int(TPeriod::Season)}});
    QList<std::pair<QString, QVariant>> modes;
    for (const auto& [text, type] : Modes)
        modes.append({text, type});
    cb_Mode = combo(box, "cb_Mode", modes);
    cb_Format = combo(box, "cb_Format",
                      {{QStringLiteral("全部赛制"), QString()},
                       {QStringLiteral("标准"), QStringLiteral("FT_STANDARD")},
                       {QStringLiteral("狂野"), QStringLiteral("FT_WILD")},
                       {QStringLiteral("经典"), QStringLiteral("FT_CLASSIC")}});
    cb_Deck = combo(box, "cb_Deck", {{QStringLiteral("全部卡组"), QString()}});
    cb_Account = combo(box, "cb_Account", {{QStringLiteral("全部账号"), QVariant()}});
    // The value false means per day and true means per week; Refresh passes it to Overview.
    cb_Span = combo(box, "cb_Span", {{QStringLiteral("按天"), false}, {QStringLiteral("按周"), true}});
    for (QComboBox* filter : {cb_Period, cb_Mode, cb_Format, cb_Deck, cb_Account, cb_Span}) {
        row->addWidget(filter);
        // FFilling is set while FillChoices clears and refills the deck and account boxes; without
        // this check each index change there would start a Refresh inside Refresh.
        connect(filter, &QComboBox::currentIndexChanged, this, [this] {
            if (!FFilling)
                Refresh();
        });
    }
    row->addStretch();
    return box;
}

QWidget* Tfrm_History::BuildTabs()
{
    tab_Lists = new QTabWidget(this);
    lst_Decks =
        list(tab_Lists, "lst_Decks",
             {QStringLiteral("卡组"), QStringLiteral("场次"), QStringLiteral("胜率"), QStringLiteral("最近一局")});
    auto* games = new QWidget(tab_Lists);
    auto* split = new QHBoxLayout(games);
    split->setContentsMargins(0, 0, 0, 0);
    lst_Games =
        list(games, "lst_Games",
             {QStringLiteral("时间"), QStringLiteral("模式"), QStringLiteral("结果"), QStringLiteral("对手职业"),
              QStringLiteral("对手"), QStringLiteral("卡组"), QStringLiteral("回合"), QStringLiteral("时长")});
    lst_GameCards =
        list(games, "lst_GameCards", {QStringLiteral("回合"), QStringLiteral("一方"), QStringLiteral("卡牌")});
    int column = 0;
    // Seven widths for eight columns: the last column stretches.
    for (const int width : {118, 64, 64, 64, 150, 100, 40})
        lst_Games->setColumnWidth(column++, width);
    lst_GameCards->setColumnWidth(0, 40);
    lst_GameCards->setColumnWidth(1, 70);
    lst_Decks->setColumnWidth(0, 260);
    split->addWidget(lst_Games, 3);
    split->addWidget(lst_GameCards, 1);
    // Within 5 steps of the bottom the next page loads. LoadMoreGames stops by itself once FMore
    // is false, so repeated scroll signals are harmless.
    connect(lst_Games->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= lst_Games->verticalScrollBar()->maximum() - 5)
            LoadMoreGames();
    });
    // A null item (the list being cleared) only empties the cards list.
    connect(lst_Games, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { ShowGame(item); });
    lst_CardRates = list(
        tab_Lists, "lst_CardRates",
        {QStringLiteral("卡牌"), QStringLiteral("留牌胜率"), QStringLiteral("抽到胜率"), QStringLiteral("打出胜率")});
    tab_Lists->addTab(games, QStringLiteral("对局"));
    tab_Lists->addTab(lst_Decks, QStringLiteral("卡组"));
    tab_Lists->addTab(lst_CardRates, QStringLiteral("卡牌胜率"));
    return tab_Lists;
}

bool Tfrm_History::OpenStore()
{
    // One store object is kept for the window's life; Open is called on every use.
    if (!FStore)
        FStore = std::make_unique<THistoryStore>(FStoreFile);
    // wasOpen makes the moved-file notice appear only on the open that moved the file, and clears
    // an earlier notice only on a first open.
    const bool wasOpen = FStore->IsOpen();
    if (!FStore->Open()) {
        lbl_Notice->setText(QStringLiteral("对战记录无法打开：%1").arg(FStore->LastError()));
        lbl_Notice->show();
        return false;
    }
    if (!wasOpen && !FStore->BrokenMovedTo().isEmpty()) {
        // Said once: this store object moved it.
        lbl_Notice->setText(
            QStringLiteral("对战记录文件已损坏，已移到 %1，并新建了记录。").arg(FStore->BrokenMovedTo()));
        lbl_Notice->show();
    } else if (!wasOpen) {
        lbl_Notice->hide();
    }
    return true;
}

THistoryFilter Tfrm_History::Filter() const
{
    THistoryFilter filter;
    // Before Build the boxes do not exist, so the default filter is returned.
    if (!cb_Period)
        return filter;
    filter.period = THistoryFilter::TPeriod(cb_Period->currentData().toInt());
    if (!cb_Mode->currentData().toString().isEmpty())
        filter.modes = QStringList{cb_Mode->currentData().toString()};
    filter.format = cb_Format->currentData().toString();
    filter.deckCode = cb_Deck->currentData().toString();
    // An account item holds {hi, lo}. The "all accounts" item holds an empty QVariant, whose list
    // is empty, so no account is set.
    const QVariantList account = cb_Account->currentData().toList();
    if (account.size() == 2) {
        filter.accountHi = account.at(0).toLongLong();
        filter.accountLo = account.at(1).toLongLong();
    }
    return filter;
}

void Tfrm_History::Refresh()
{
    if (!FBuilt || !OpenStore())
        return;
    FillChoices();
    // A single query built from the current filter feeds the summary, the charts and the deck tab.
    const THistoryQuery query(FStore->Db(), Filter());
    ShowOverview(query.Overview(cb_Span->currentData().toBool()));
    ShowCardRates();
    lst_Games->clear();
    lst_GameCards->clear();
    // Paging restarts at offset 0 with the first page requested right away.
    FLoaded = 0;
    FMore = true;
    LoadMoreGames();
}

// The decks and accounts to choose from, the choice kept.
void Tfrm_History::FillChoices()
{
    FFilling = true;
    // The chosen deck is kept by code; if that deck is gone, findData gives -1 and qMax falls back
    // to "all decks".
    const QString deck = cb_Deck->currentData().toString();
    cb_Deck->clear();
    cb_Deck->addItem(QStringLiteral("全部卡组"), QString());
    // An unfiltered query, so choosing a filter does not remove decks from the list. Decks without
    // a code are skipped, and an unnamed deck shows the first 16 characters of its code.
    for (const THistoryQuery::TDeckRow& row : THistoryQuery(FStore->Db(), {}).Decks())
        if (!row.code.isEmpty())
            cb_Deck->addItem(row.name.isEmpty() ? row.code.left(16) : row.name, row.code);
    cb_Deck->setCurrentIndex(qMax(0, cb_Deck->findData(deck)));
    const QVariant account = cb_Account->currentData();
    cb_Account->clear();
    cb_Account->addItem(QStringLiteral("全部账号"), QVariant());
    for (const THistoryQuery::TAccount& a : THistoryQuery::Accounts(FStore->Db()))
        cb_Account->addItem(a.name.isEmpty() ? QString::number(a.lo) : a.name, QVariantList{a.hi, a.lo});
    cb_Account->setCurrentIndex(qMax(0, cb_Account->findData(account)));
    FFilling = false;
}

void Tfrm_History::ShowOverview(const THistoryQuery::TOverview& overview)
{
    const THistoryStats::TCounts& all = overview.summary;
    lbl_Summary->setText(QStringLiteral("%1 局 · %2 胜 %3 负%4 · 胜率 %5")
                             .arg(all.games)
                             .arg(all.won)
                             .arg(all.lost)
                             .arg(all.tied > 0 ? QStringLiteral(" %1 平").arg(all.tied) : QString())
                             .arg(rate(all)));
    lbl_FirstSecond->setText(QStringLiteral("先手 %1（%2 局） · 后手 %3（%4 局）")
                                 .arg(rate(overview.first))
                                 .arg(overview.first.games)
                                 .arg(rate(overview.second))
                                 .arg(overview.second.games));
    // Several hero cards can map to one class key, so their counts are summed per key. QMap
    // returns the bars sorted by class code, which sets the bar order.
    QMap<QString, THistoryClassBars::TBar> classes;
    for (const THistoryQuery::TKeyed& hero : overview.byOpponentHero) {
        THistoryClassBars::TBar& bar = classes[ClassOf(hero.key)];
        bar.classCode = ClassOf(hero.key);
        bar.games += hero.counts.games;
        bar.won += hero.counts.won;
    }
    FClassBars->SetBars(classes.values());
    QList<THistoryTrendLine::TPoint> points;
    for (const THistoryQuery::TKeyed& period : overview.timeline)
        points.append({period.key, period.counts.games, period.counts.won});
    FTrend->SetPoints(points);
    lst_Decks->clear();
    for (const THistoryQuery::TDeckRow& deck : overview.decks) {
        // Only a row with neither name nor code gets the placeholder; a code without a name shows
        // an empty name.
        const QString name = deck.name.isEmpty() && deck.code.isEmpty() ? QStringLiteral("（无卡组）") : deck.name;
        new QTreeWidgetItem(lst_Decks, {name, QString::number(deck.counts.games), rate(deck.counts),
                                        deck.lastPlayed.toString(QStringLiteral("yyyy-MM-dd HH:mm"))});
    }
}

// A deck's cards' win rates: only when one deck is chosen.
void Tfrm_History::ShowCardRates()
{
    lst_CardRates->clear();
    const THistoryFilter filter = Filter();
    if (filter.deckCode.isEmpty()) {
        new QTreeWidgetItem(lst_CardRates, {QStringLiteral("选择一个卡组后显示其每张卡的胜率")});
        return;
    }
    const auto cell = [](const THistoryStats::TCounts& c) {
        return QStringLiteral("%1（%2 局）").arg(rate(c)).arg(c.games);
    };
    // Each cell reads as rate then games, e.g. "50.0%（4 局）".
    for (const THistoryQuery::TCardRates& card : THistoryQuery(FStore->Db(), filter).CardRates())
        new QTreeWidgetItem(lst_CardRates,
                            {CardName(card.cardId), cell(card.kept), cell(card.drawn), cell(card.played)});
}

void Tfrm_History::LoadMoreGames()
{
    if (!FMore || !FStore || !FStore->IsOpen())
        return;
    const QList<THistoryQuery::TGameRow> rows = THistoryQuery(FStore->Db(), Filter()).Games(FLoaded, PageSize);
    // A short page means the end. A final page of exactly PageSize rows leaves FMore true, so one
    // more query comes back empty.
    FMore = rows.size() == PageSize;
    FLoaded += int(rows.size());
    for (const THistoryQuery::TGameRow& game : rows) {
        const TCardTable::TClass cls = TCardTable::ClassFromName(ClassOf(game.opponentHero));
        auto* item = new QTreeWidgetItem(
            lst_Games,
            {game.start.toString(QStringLiteral("yyyy-MM-dd HH:mm")), modeText(game.gameType),
             resultText(game.result, game.conceded),
             cls == TCardTable::NoClass ? QStringLiteral("其他") : TCardTable::ClassNameCn(cls), game.opponentName,
             game.deckName, QString::number(game.turns),
             QStringLiteral("%1:%2").arg(game.durationSec / 60).arg(game.durationSec % 60, 2, 10, QLatin1Char('0'))});
        // The game id is kept on column 0 so ShowGame can fetch its cards.
        item->setData(0, Qt::UserRole, game.id);
    }
}

void Tfrm_History::ShowGame(QTreeWidgetItem* item)
{
    lst_GameCards->clear();
    if (!item || !FStore || !FStore->IsOpen())
        return;
    using TKind = TGameRecord::TCard::TKind;
    for (const TGameRecord::TCard& card :
         THistoryQuery::Cards(FStore->Db(), item->data(0, Qt::UserRole).toLongLong())) {
        QString side = card.friendly ? QStringLiteral("我方") : QStringLiteral("对手");
        // Cards of any other kind show only the side.
        if (card.kind == TKind::Draw)
            side += QStringLiteral("抽到");
        else if (card.kind == TKind::Kept)
            side += QStringLiteral("留牌");
        else if (card.kind == TKind::SentBack)
            side += QStringLiteral("换掉");
        new QTreeWidgetItem(lst_GameCards, {QString::number(card.turn), side, CardName(card.cardId)});
    }
}

bool Tfrm_History::StartImport(const QStringList& paths)
{
    // A second import while one runs is refused with false.
    if (FImport && FImport->IsRunning())
        return false;
    // Replacing the pointer destroys the previous, finished job.
    FImport = std::make_unique<THistoryImportJob>(FStoreFile, paths);
    connect(FImport.get(), &THistoryImportJob::progress, this, [this](qint64 done, qint64 total) {
        if (bar_Import)
            bar_Import->setValue(total > 0 ? int(done * 1000 / total) : 0);
    });
    connect(FImport.get(), &THistoryImportJob::finished, this, &Tfrm_History::ImportDone);
    // Before Build there are no widgets; the job still runs, and ImportDone's Refresh then returns
    // early.
    if (btn_Import) {
        btn_Import->setEnabled(false);
        bar_Import->setValue(0);
        bar_Import->show();
        btn_Cancel->show();
    }
    FImport->Start();
    return true;
}

void Tfrm_History::CancelImport()
{
    if (FImport)
        FImport->Cancel();
}

void Tfrm_History::ImportDone(const THistoryImport::TResult& result)
{
    // The same guard: an import started before Build has no widgets to reset.
    if (btn_Import) {
        bar_Import->hide();
        btn_Cancel->hide();
        btn_Import->setEnabled(!FLogsFolder.isEmpty());
        lbl_Notice->setText(QStringLiteral("导入%1：新增 %2 局，已有 %3 局%4")
                                .arg(result.cancelled ? QStringLiteral("已取消") : QStringLiteral("完成"))
                                .arg(result.added)
                                .arg(result.known)
                                .arg(result.unreadable.isEmpty() ? QString()
                                                                 : QStringLiteral("；无法读取：") +
                                                                       result.unreadable.join(QStringLiteral("；"))));
        lbl_Notice->show();
    }
    Refresh();
    // Emitted whether or not the window was built.
    Q_EMIT importFinished(result.added, result.known);
}

void Tfrm_History::ExportCsv()
{
    // Not the static dialog: no nested event loop.
    auto* dialog = new QFileDialog(this, QStringLiteral("导出CSV"), QString(), QStringLiteral("CSV (*.csv)"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& fileName) {
        // QSaveFile replaces the target only on commit, so a failed step leaves any existing file
        // as it was. The writer's reason is shown if it gave one, otherwise the file's error.
        QSaveFile file(fileName);
        QString why;
        const bool ok = OpenStore() && file.open(QIODevice::WriteOnly) &&
                        THistoryExport::WriteCsv(FStore->Db(), &file, &why, Filter()) && file.commit();
        lbl_Notice->setText(ok ? QStringLiteral("已导出到 %1").arg(fileName)
                               : QStringLiteral("导出失败：%1").arg(why.isEmpty() ? file.errorString() : why));
        lbl_Notice->show();
    });
    dialog->open();
}

QString Tfrm_History::CardName(const QString& cardId) const
{
    const std::shared_ptr<const TCardTable> table = FCards.Table();
    const QString name = table ? table->NameOf(cardId) : QString();
    // Tries the table's name, then the raw id, then 未知 when even the id is empty; before the table
    // is read, ids are shown.
    return name.isEmpty() ? (cardId.isEmpty() ? QStringLiteral("（未知）") : cardId) : name;
}

QString Tfrm_History::ClassOf(const QString& heroCardId) const
{
    // The table pointer is null until the table is read, and is passed on as it is.
    return THistoryStats::ClassKey(heroCardId, FCards.Table().get());
}

void Tfrm_History::paintEvent(QPaintEvent*)
{
    // The skin paints the whole background, with a title band TitleHeight tall that the title row
    // sits on.
    SkinWidgets::PaintToolWindow(this, TitleHeight);
}
