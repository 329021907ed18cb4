/*
 * Reads and writes typed values in the current section of a TIniFile, keeping everything as text.
 * A read falls back to the caller's default when the text is missing or does not parse; a write
 * sets the string and saves the whole file at once, unless a batch is open, in which case EndBatch
 * saves once. Date-times are stored as local time in one fixed format.
 */
#include "ConfigManager.h"

namespace {

// Millisecond text; TextToDateTime also reads the older form without milliseconds.
const char* const DateTimeFormat = "yyyy-MM-dd HH:mm:ss.zzz";

} // namespace

TConfigManager::TConfigManager(const QString& fileName)
    : FConfigFile(std::make_unique<TIniFile>(fileName)), FSection(QStringLiteral("Config"))
{
}

TConfigManager::~TConfigManager() = default;

bool TConfigManager::ReadBool(const QString& key, bool defaultValue) const
{
    // Stored as an integer, so any non-zero number such as "2" or "-1" reads as true, and
    // non-numeric text gives the default.
    return ReadInteger(key, defaultValue ? 1 : 0) != 0;
}

qint32 TConfigManager::ReadInteger(const QString& key, qint32 defaultValue) const
{
    bool ok = false;
    const qint64 value = FConfigFile->ReadString(FSection, key, QString()).trimmed().toLongLong(&ok, 10);
    // Signed and unsigned 32-bit text both come back as the same 32 bits.
    if (!ok || value < -2147483648LL || value > 4294967295LL)
        return defaultValue;
    return qint32(quint32(value));
}

QString TConfigManager::ReadString(const QString& key, const QString& defaultValue) const
{
    return FConfigFile->ReadString(FSection, key, defaultValue);
}

QDateTime TConfigManager::ReadDateTime(const QString& key, const QDateTime& defaultValue) const
{
    bool ok = false;
    const QDateTime value = TextToDateTime(FConfigFile->ReadString(FSection, key, QString()), &ok);
    return ok ? value : defaultValue;
}

bool TConfigManager::WriteBool(const QString& key, bool value)
{
    return WriteString(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TConfigManager::WriteInteger(const QString& key, qint32 value)
{
    return WriteString(key, QString::number(value));
}

bool TConfigManager::WriteString(const QString& key, const QString& value)
{
    FConfigFile->SetString(FSection, key, value);
    // Inside a batch this reports success without saving; a write error only shows at EndBatch.
    return FBatch || Commit();
}

bool TConfigManager::WriteDateTime(const QString& key, const QDateTime& value)
{
    return WriteString(key, DateTimeToText(value));
}

bool TConfigManager::EndBatch()
{
    // The flag is cleared before saving, so a failed save still ends the batch.
    FBatch = false;
    return Commit();
}

bool TConfigManager::Commit()
{
    return FConfigFile->Save();
}

QString TConfigManager::DateTimeToText(const QDateTime& value)
{
    // Converted to local time first; the offset is not written, so reading back yields local time.
    return value.toLocalTime().toString(QLatin1String(DateTimeFormat));
}

QDateTime TConfigManager::TextToDateTime(const QString& text, bool* ok)
{
    QDateTime value = QDateTime::fromString(text.trimmed(), QLatin1String(DateTimeFormat));
    if (!value.isValid())
        value = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    *ok = value.isValid();
    return value;
}

QDateTime TConfigManager::ZeroDateTime()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}
