#pragma once

#include "GameRecord.h"
#include "HistoryStats.h"

#include <QObject>
#include <QString>

#include <memory>

class QThread;

// Writes the games the tracking announces into the history, on a thread of its own so that a
// slow disk never holds up the window. The store is opened with the first game (nothing at
// start). A game the store cannot take now (a full disk, a read-only folder) stays in memory
// and is written with the next one, or at the next retry; the program is told so once.
// It also answers the match page's figures: the deck's record this season and today's.
class THistoryRecorder : public QObject
{
    Q_OBJECT

public:
    static constexpr int RetryMs = 30000;

    struct TFigures {
        QString deckCode;
        THistoryStats::TCounts deckSeason;
        THistoryStats::TCounts today;
    };

    explicit THistoryRecorder(QString storeFile, QObject* parent = nullptr);
    // Waits for the game being written.
    ~THistoryRecorder() override;

    void Record(const TGameRecord& record);
    // Asks for the figures of a deck (its code; empty: no deck); figuresReady follows.
    void AskFigures(const QString& deckCode);

Q_SIGNALS:
    // A game reached the file (added or already there).
    void recorded();
    // The store could not take a game: why (once until a game is written again).
    void keptInMemory(const QString& why);
    // The store was not SQLite or failed its check and was moved aside to this file.
    void brokenMovedAside(const QString& file);
    void figuresReady(const THistoryRecorder::TFigures& figures);

private:
    class TWorker;
    QThread* FThread;
    TWorker* FWorker;
};

Q_DECLARE_METATYPE(THistoryRecorder::TFigures)
