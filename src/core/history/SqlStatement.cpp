/*
 * Wraps one sqlite3_stmt: the constructor prepares it, Bind, Step and Reset drive it, Int, Text
 * and Bytes read the current row, and the destructor finalizes it. A statement that failed to
 * prepare is kept as null, so Step answers SQLITE_MISUSE without touching it. Exec and Scalar run
 * one-off SQL without keeping a statement.
 */
#include "SqlStatement.h"

#include <sqlite3.h>

TSqlStatement::TSqlStatement(sqlite3* db, const char* sql)
{
    // With a null db nothing is prepared and FStatement stays null; when preparing fails, any
    // handle it left is finalized before FStatement is nulled.
    if (db && sqlite3_prepare_v2(db, sql, -1, &FStatement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(FStatement);
        FStatement = nullptr;
    }
}

TSqlStatement::~TSqlStatement()
{
    sqlite3_finalize(FStatement);
}

void TSqlStatement::Bind(int index, qint64 value)
{
    sqlite3_bind_int64(FStatement, index, value);
}

void TSqlStatement::Bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because utf8 is destroyed when
    // Bind returns.
    sqlite3_bind_text(FStatement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

int TSqlStatement::Step()
{
    return FStatement ? sqlite3_step(FStatement) : SQLITE_MISUSE;
}

void TSqlStatement::Reset()
{
    // Reset rewinds the statement for another run; clear_bindings sets every parameter back to
    // NULL, so a value bound for one row cannot carry over into the next.
    sqlite3_reset(FStatement);
    sqlite3_clear_bindings(FStatement);
}

qint64 TSqlStatement::Int(int column) const
{
    return sqlite3_column_int64(FStatement, column);
}

QString TSqlStatement::Text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(FStatement, column));
    // Passing the byte count keeps text with embedded NUL bytes whole; a NULL column gives a null
    // QString.
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(FStatement, column)) : QString();
}

bool TSqlStatement::Exec(sqlite3* db, const char* sql, QString* why)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    if (why)
        *why = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return false;
}

qint64 TSqlStatement::Scalar(sqlite3* db, const char* sql, qint64 fallback)
{
    TSqlStatement statement(db, sql);
    // Row steps once, so a statement that failed to prepare, or one that gives no row, yields
    // fallback.
    return statement.Row() ? statement.Int(0) : fallback;
}

QByteArrayView TSqlStatement::Bytes(int column) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_blob(FStatement, column));
    // A null pointer from SQLite gives an empty view.
    return bytes ? QByteArrayView(bytes, sqlite3_column_bytes(FStatement, column)) : QByteArrayView();
}
