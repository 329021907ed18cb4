/*
 * Holds the SQL of each schema step and applies the missing ones in one transaction, keyed on
 * SQLite's user_version. Version1 makes the first tables; Version1To2 adds format and concede,
 * moves the deck fields into a decks table, turns plays into cards and adds the covering index.
 */
#include "HistorySchema.h"

#include "SqlStatement.h"

const char* const THistorySchema::Version1 = R"(
CREATE TABLE games(
  id INTEGER PRIMARY KEY,
  start_ms INTEGER NOT NULL,
  day INTEGER NOT NULL,
  duration INTEGER NOT NULL,
  game_type TEXT NOT NULL,
  f_name TEXT NOT NULL, f_hi INTEGER NOT NULL, f_lo INTEGER NOT NULL, f_hero TEXT NOT NULL,
  o_name TEXT NOT NULL, o_hi INTEGER NOT NULL, o_lo INTEGER NOT NULL, o_hero TEXT NOT NULL,
  deck_name TEXT NOT NULL, deck_code TEXT NOT NULL, deck_id INTEGER NOT NULL,
  turns INTEGER NOT NULL, first INTEGER NOT NULL, result INTEGER NOT NULL,
  UNIQUE(start_ms, f_hi, f_lo, o_hi, o_lo));
CREATE TABLE plays(
  game INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,
  turn INTEGER NOT NULL, friendly INTEGER NOT NULL, card TEXT NOT NULL);
CREATE INDEX plays_game ON plays(game);
PRAGMA user_version = 1;
)";

namespace {

// Decks are filled in game id order, so a deck's id follows its first game; games with empty deck
// fields get deck 0. Old plays become cards of kind 0, with seq taken from their rowid so their
// order within a game stays.
const char* const Version1To2 = R"(
ALTER TABLE games ADD COLUMN format TEXT NOT NULL DEFAULT '';
ALTER TABLE games ADD COLUMN conceded INTEGER NOT NULL DEFAULT 0;
CREATE TABLE decks(
  id INTEGER PRIMARY KEY, code TEXT NOT NULL, name TEXT NOT NULL, deck_id INTEGER NOT NULL,
  UNIQUE(code, name, deck_id));
INSERT OR IGNORE INTO decks(code, name, deck_id)
  SELECT deck_code, deck_name, deck_id FROM games WHERE deck_code != '' OR deck_name != '' ORDER BY id;
ALTER TABLE games ADD COLUMN deck INTEGER NOT NULL DEFAULT 0;
UPDATE games SET deck = coalesce((SELECT id FROM decks d
  WHERE d.code = games.deck_code AND d.name = games.deck_name AND d.deck_id = games.deck_id), 0);
ALTER TABLE games DROP COLUMN deck_name;
ALTER TABLE games DROP COLUMN deck_code;
ALTER TABLE games DROP COLUMN deck_id;
CREATE TABLE cards(
  game INTEGER NOT NULL, seq INTEGER NOT NULL, kind INTEGER NOT NULL, turn INTEGER NOT NULL,
  friendly INTEGER NOT NULL, card TEXT NOT NULL,
  PRIMARY KEY(game, seq)) WITHOUT ROWID;
INSERT INTO cards(game, seq, kind, turn, friendly, card)
  SELECT game, rowid, 0, turn, friendly, card FROM plays;
DROP TABLE plays;
CREATE INDEX games_overview ON games(day, game_type, o_hero, first, result, deck, start_ms, format, f_hi, f_lo);
PRAGMA user_version = 2;
)";

} // namespace

bool THistorySchema::Update(sqlite3* db, QString* why)
{
    if (TSqlStatement::Scalar(db, "PRAGMA user_version") == Version)
        return true;
    // Another process may be at it too: the version is read again inside the transaction.
    if (!TSqlStatement::Exec(db, "BEGIN IMMEDIATE", why))
        return false;
    // Read again under the write lock: if another process finished the migration meanwhile, its
    // steps are skipped here.
    const qint64 version = TSqlStatement::Scalar(db, "PRAGMA user_version");
    bool done = false;
    // Version 0 runs both steps, version 1 only the second; a negative or later version is
    // refused.
    if (version < 0 || version > Version)
        *why = QStringLiteral("the history was written by a newer version (%1)").arg(version);
    else
        done = (version >= 1 || TSqlStatement::Exec(db, Version1, why)) &&
               (version >= 2 || TSqlStatement::Exec(db, Version1To2, why));
    // Any failure, or a refused version, rolls back, leaving the file as it was.
    done = done && TSqlStatement::Exec(db, "COMMIT", why);
    if (!done)
        TSqlStatement::Exec(db, "ROLLBACK");
    return done;
}
