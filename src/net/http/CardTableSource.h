#pragma once

#include "CardSearch.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QThread;
class THttpDownload;

// The program's card table: the copy kept in the data folder, and the download host's
// "/cards/cards.json". Nothing is read at start: the first Request() reads the kept copy on a
// thread of its own (with the search index and the pinyin of every name), then, at most once a
// day, asks the host whether the table changed (If-None-Match with the kept copy's ETag). A new
// table is read the same way and kept only when it is good: written whole (owner-only) beside
// the old one, which it then replaces. A kept copy that is unreadable, too large, not ours or
// not a card table counts as none. Lives on the UI thread; every signal comes from its loop.
class TCardTableSource : public QObject
{
    Q_OBJECT

public:
    // 'keptDir': the folder of the kept copy (made 0700 when missing); 'url': the host's table.
    TCardTableSource(const QString& keptDir, const QString& url, QObject* parent = nullptr);
    ~TCardTableSource() override;

    enum class TState { NotLoaded, Loading, Ready, Missing };

    // Loads the table when nothing is at hand and asks the host when a day has passed since the
    // last question. tableReady (or tableMissing) follows, never from inside this call.
    void Request();
    TState State() const { return FState; }
    // Null until a table is there.
    std::shared_ptr<const TCardSearch> Search() const { return FSearch; }
    std::shared_ptr<const TCardTable> Table() const { return FSearch ? FSearch->SharedTable() : nullptr; }

    QString KeptFile() const { return FKeptDir + QStringLiteral("cards.json"); }
    QString StateFile() const { return FKeptDir + QStringLiteral("cards.state"); }
    // The clock of the daily question (tests move it).
    void SetClock(std::function<QDateTime()> clock) { FClock = std::move(clock); }

    static constexpr qint64 CheckIntervalSecs = 24 * 60 * 60;

    // The kept copy of a file, read and checked: null when missing, not a plain file of this
    // user, over the size cap or no card table. Any thread.
    static std::shared_ptr<const TCardTable> ReadKept(const QString& fileName, QString* why = nullptr);

Q_SIGNALS:
    // A table is in Search(): the kept one, or a new one from the host.
    void tableReady();
    // No kept table and the host gave none.
    void tableMissing();
    // The host was asked: 'changed' when it sent a new good table.
    void checked(bool changed);

private:
    struct TLoad;
    void LoadKept();
    void Loaded(std::shared_ptr<TLoad> load, bool fromHost);
    bool CheckDue() const;
    void Fetch();
    void Fetched(THttpDownload* download);
    void RunWorker(std::function<void()> work, std::function<void()> done);
    void ReadState();
    void WriteState();
    void Settle();

    QString FKeptDir;
    QString FUrl;
    TState FState = TState::NotLoaded;
    std::shared_ptr<const TCardSearch> FSearch;
    QPointer<QThread> FWorker;
    bool FFetching = false;
    QByteArray FEtag;
    QDateTime FLastCheck;
    std::function<QDateTime()> FClock;
};
