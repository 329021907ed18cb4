#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQLite statement, finalized when it goes. Binds count from 1, columns from 0.
class TSqlStatement
{
public:
    TSqlStatement(sqlite3* db, const char* sql);
    TSqlStatement(sqlite3* db, const QByteArray& sql) : TSqlStatement(db, sql.constData()) {}
    ~TSqlStatement();
    TSqlStatement(const TSqlStatement&) = delete;
    TSqlStatement& operator=(const TSqlStatement&) = delete;

    bool IsValid() const { return FStatement != nullptr; }
    void Bind(int index, qint64 value);
    void Bind(int index, const QString& text);
    // SQLITE_ROW while there are rows, SQLITE_DONE at the end, an error code otherwise.
    int Step();
    bool Row() { return Step() == 100; } // SQLITE_ROW
    void Reset();
    qint64 Int(int column) const;
    QString Text(int column) const;
    // The column's bytes, valid until the next Step.
    QByteArrayView Bytes(int column) const;

    // Runs statements without results; false (why set) on the first error.
    static bool Exec(sqlite3* db, const char* sql, QString* why = nullptr);
    // The first column of the first row as a number; fallback when there is none.
    static qint64 Scalar(sqlite3* db, const char* sql, qint64 fallback = -1);

private:
    sqlite3_stmt* FStatement = nullptr;
};
