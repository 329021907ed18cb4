/*
 * Supplies the card table and its search index, loading the kept copy from disk first and checking
 * the host at most once per interval. Request drives the states: NotLoaded starts LoadKept, Ready
 * re-announces tableReady, and a due check or Missing starts Fetch. Reading the kept file, or
 * parsing the host's answer and writing it as the kept copy, runs on a worker thread; the
 * completion handler runs on this object's thread and feeds Loaded. The ETag and last check time
 * are kept in a small state file, so the host can answer a later request with 304.
 */
#include "CardTableSource.h"

#include "AtomicFile.h"
#include "HttpDownload.h"
#include "LogCategories.h"
#include "MemoryTrim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <unistd.h>

// Shared by a worker and its completion handler; the handler reads it only after the thread has
// finished.
struct TCardTableSource::TLoad {
    QByteArray bytes; // a host's answer to read; empty: the kept copy
    QString keptFile;
    std::shared_ptr<const TCardSearch> search;
    bool kept = false; // the host's table was written as the kept copy
    QString why;
};

namespace {

// The search of a table, with the pinyin of its names.
std::shared_ptr<const TCardSearch> buildSearch(const std::shared_ptr<const TCardTable>& table)
{
    return std::make_shared<const TCardSearch>(table);
}

} // namespace

// A trailing slash is added so file names can be appended directly.
TCardTableSource::TCardTableSource(const QString& keptDir, const QString& url, QObject* parent)
    : QObject(parent), FKeptDir(keptDir.endsWith(QLatin1Char('/')) ? keptDir : keptDir + QLatin1Char('/')), FUrl(url),
      FClock([] { return QDateTime::currentDateTimeUtc(); })
{
}

TCardTableSource::~TCardTableSource()
{
    // A read in progress finishes first: it touches only its own data, never this object.
    if (FWorker)
        FWorker->wait();
}

std::shared_ptr<const TCardTable> TCardTableSource::ReadKept(const QString& fileName, QString* why)
{
    const QFileInfo info(fileName);
    QString reason;
    // Links, non-files, other users' files and oversized files are refused before reading; the
    // reason stays empty only on success.
    if (!info.exists())
        reason = QStringLiteral("none kept");
    else if (info.isSymLink() || !info.isFile() || info.ownerId() != ::getuid())
        reason = QStringLiteral("not a plain file of this user");
    else if (info.size() > TCardTable::MaxBytes)
        reason = QStringLiteral("too large");
    std::shared_ptr<const TCardTable> table;
    if (reason.isEmpty())
        table = TCardTable::ReadFile(fileName, &reason);
    if (why)
        *why = reason;
    return table;
}

void TCardTableSource::Request()
{
    // Calls during a load are ignored; the load emits when it ends.
    if (FState == TState::Loading)
        return;
    if (FState == TState::NotLoaded) {
        LoadKept();
        return;
    }
    if (FState == TState::Ready)
        QMetaObject::invokeMethod(this, &TCardTableSource::tableReady, Qt::QueuedConnection);
    if (CheckDue() || FState == TState::Missing)
        Fetch();
}

void TCardTableSource::LoadKept()
{
    FState = TState::Loading;
    ReadState();
    auto load = std::make_shared<TLoad>();
    load->keptFile = KeptFile();
    RunWorker(
        [load] {
            if (const auto table = ReadKept(load->keptFile, &load->why))
                load->search = buildSearch(table);
        },
        [this, load] { Loaded(load, false); });
}

void TCardTableSource::RunWorker(std::function<void()> work, std::function<void()> done)
{
    // The work runs on the new thread; parenting to this object frees the thread object with it.
    QThread* worker = QThread::create(std::move(work));
    worker->setParent(this);
    FWorker = worker;
    // Delivered on this object's thread; FWorker is cleared before done, so Settle sees no worker
    // running.
    connect(worker, &QThread::finished, this, [this, worker, done = std::move(done)] {
        worker->deleteLater();
        FWorker.clear();
        done();
    });
    worker->start(QThread::LowPriority);
}

void TCardTableSource::Loaded(std::shared_ptr<TLoad> load, bool fromHost)
{
    // Reading the JSON took several times the table's size; handed back to the system.
    load->bytes.clear();
    TMemoryTrim::ReturnFreed();
    if (load->search) {
        FSearch = load->search;
        FState = TState::Ready;
        // A host table that could not be written as the kept copy is used but not logged here.
        if (!fromHost || load->kept)
            qCInfo(lcNet) << "card table:" << FSearch->Table().Size() << "cards"
                          << (fromHost ? "from the host" : "kept");
        Q_EMIT tableReady();
    } else {
        qCWarning(lcNet).noquote() << "card table" << (fromHost ? "from the host refused:" : "not kept:") << load->why;
    }
    // A host load ends here: checked says whether a new table came, and Settle declares Missing if
    // there is still none. A kept load instead goes on to fetch when due or when nothing was kept.
    if (fromHost) {
        Q_EMIT checked(bool(load->search));
        Settle();
        return;
    }
    if (!FSearch) {
        FEtag.clear(); // the host's tag names a table we no longer have
        FState = TState::Missing;
    }
    if (CheckDue() || !FSearch)
        Fetch();
}

bool TCardTableSource::CheckDue() const
{
    // Due when never checked, when CheckIntervalSecs have passed, or when the last check lies in
    // the future (clock set back): last check 12:00, now 11:00 is due.
    return !FLastCheck.isValid() || FLastCheck.secsTo(FClock()) >= CheckIntervalSecs || FLastCheck > FClock();
}

void TCardTableSource::Fetch()
{
    // With no URL nothing can come, so Settle decides at once; a fetch already running settles
    // itself when it ends.
    if (FFetching || FUrl.isEmpty()) {
        if (!FFetching)
            Settle();
        return;
    }
    FFetching = true;
    auto* download = new THttpDownload(FUrl, this);
    download->SetMaxBytes(TCardTable::MaxBytes);
    // Conditional only while a table is loaded, since a 304 without one leaves nothing to use.
    if (FSearch && !FEtag.isEmpty())
        download->SetRawHeader("If-None-Match", FEtag);
    connect(download, &THttpDownload::finished, this, [this, download] { Fetched(download); });
    download->Start();
}

void TCardTableSource::Fetched(THttpDownload* download)
{
    FLastCheck = FClock();
    // A 304 keeps the current table; the check time is saved, so the next interval starts now.
    if (download->StatusCode() == 304 && FSearch) {
        FFetching = false;
        WriteState();
        Q_EMIT checked(false);
        return;
    }
    if (!download->Ok()) {
        FFetching = false;
        qCWarning(lcNet).noquote() << "card table not fetched:" << download->ErrorText();
        WriteState();
        Q_EMIT checked(false);
        Settle();
        return;
    }
    auto load = std::make_shared<TLoad>();
    load->bytes = download->Body();
    load->keptFile = KeptFile();
    // Capped at 200 bytes, as ReadState caps it.
    const QByteArray etag = download->ETag().left(200);
    const QString keptDir = FKeptDir;
    RunWorker(
        [load, keptDir] {
            TCardTable::TReport report;
            const auto table = TCardTable::Parse(load->bytes, &report);
            if (!table) {
                load->why = TCardTable::ErrorText(report.error);
                return;
            }
            load->search = buildSearch(table);
            QDir().mkpath(keptDir);
            // The folder is limited to its owner before the kept copy is written.
            QFile::setPermissions(keptDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            load->kept = TAtomicFile::WritePrivate(load->keptFile, load->bytes, &load->why);
        },
        [this, load, etag] {
            FFetching = false;
            // The ETag is kept only when the copy on disk matches it; otherwise it is cleared, so
            // a later 304 never refers to a table that was not kept.
            if (load->search)
                FEtag = load->kept ? etag : QByteArray();
            WriteState();
            Loaded(load, true);
        });
}

void TCardTableSource::Settle()
{
    // Missing only when nothing is loaded, fetched or being read; ongoing work ends in a path that
    // calls this again.
    if (!FSearch && !FFetching && !FWorker) {
        FState = TState::Missing;
        Q_EMIT tableMissing();
    }
}

void TCardTableSource::ReadState()
{
    QFile file(StateFile());
    if (!file.open(QIODevice::ReadOnly))
        return;
    // At most 4096 bytes are read; unreadable or non-object text empties the ETag and leaves the
    // check time unset, so a check is due.
    const QJsonObject state = QJsonDocument::fromJson(file.read(4096)).object();
    FEtag = state.value(QLatin1String("etag")).toString().toLatin1().left(200);
    const qint64 checked = qint64(state.value(QLatin1String("checked")).toDouble());
    // Zero or absent leaves FLastCheck invalid, which CheckDue treats as never checked.
    if (checked > 0)
        FLastCheck = QDateTime::fromSecsSinceEpoch(checked, Qt::UTC);
}

void TCardTableSource::WriteState()
{
    QJsonObject state;
    state.insert(QStringLiteral("etag"), QString::fromLatin1(FEtag));
    state.insert(QStringLiteral("checked"), double(FLastCheck.toSecsSinceEpoch()));
    QDir().mkpath(FKeptDir);
    QFile::setPermissions(FKeptDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TAtomicFile::WriteCache(StateFile(), QJsonDocument(state).toJson(QJsonDocument::Compact));
}
