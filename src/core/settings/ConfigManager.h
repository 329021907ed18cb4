#pragma once

#include "IniFile.h"

#include <QDateTime>
#include <QString>

#include <memory>

// An INI file with a current section. Every write reaches the disk at once, replacing the file
// atomically, unless a batch is open (then the batch's end writes once).
class TConfigManager
{
public:
    explicit TConfigManager(const QString& fileName);
    virtual ~TConfigManager();
    TConfigManager(const TConfigManager&) = delete;
    TConfigManager& operator=(const TConfigManager&) = delete;

    void SetSection(const QString& section) { FSection = section; }
    QString Section() const { return FSection; }
    QString FileName() const { return FFileName; }

    bool ReadBool(const QString& key, bool defaultValue) const;
    qint32 ReadInteger(const QString& key, qint32 defaultValue) const;
    QString ReadString(const QString& key, const QString& defaultValue) const;
    QDateTime ReadDateTime(const QString& key, const QDateTime& defaultValue) const;

    // False when the file could not be written; ErrorString names the file.
    bool WriteBool(const QString& key, bool value);
    bool WriteInteger(const QString& key, qint32 value);
    bool WriteString(const QString& key, const QString& value);
    bool WriteDateTime(const QString& key, const QDateTime& value);
    QString ErrorString() const { return FConfigFile->ErrorString(); }

    static QString DateTimeToText(const QDateTime& value);
    static QDateTime TextToDateTime(const QString& text, bool* ok);
    // The "zero" date-time of the settings: 1899-12-30 00:00.
    static QDateTime ZeroDateTime();

protected:
    void BeginBatch() { FBatch = true; }
    bool EndBatch();
    bool FileExists() const { return FConfigFile->Exists(); }

    std::unique_ptr<TIniFile> FConfigFile;
    QString FSection;
    QString FFileName;

private:
    bool Commit();
    bool FBatch = false;
};
