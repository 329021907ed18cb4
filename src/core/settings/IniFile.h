#pragma once

#include <QString>
#include <QStringList>

#include <memory>

struct TIniFileData;

// An INI file held in memory and written back as a whole. Reading never fails: a missing,
// unreadable, oversized or malformed file reads as empty. Saving replaces the file atomically
// (temporary file, then rename), so a refused or interrupted write leaves the last good file.
// Sections and keys keep the order of the file, new ones are appended in the order written.
class TIniFile
{
public:
    explicit TIniFile(const QString& fileName);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    QString FileName() const { return FFileName; }
    bool Exists() const;

    bool HasKey(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    void SetString(const QString& section, const QString& key, const QString& value);
    QStringList Keys(const QString& section) const;

    // Writes the whole file; false (with ErrorString) when the system refuses it.
    bool Save();
    QString ErrorString() const { return FError; }

    // Files larger than this are not read.
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

private:
    QString FFileName;
    QString FError;
    std::unique_ptr<TIniFileData> FIni;
};
