#include "IniFile.h"

#include "AtomicFile.h"
#include "LogCategories.h"
#include "LogUrl.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION // the template bodies: Debian ships them behind this switch
#include <SimpleIni.h>

#include <string>

namespace {

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// Lines the INI parser would misread: a section header without its closing bracket swallows
// the following lines into the section's name (and each save then grows the file), and a line
// without a key name has nothing to set. Both are dropped; returns how many.
int dropUnreadableLines(QByteArray* data)
{
    QList<QByteArray> lines = data->split('\n');
    int dropped = 0;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QByteArray line = lines.at(i).trimmed();
        const bool badSection = line.startsWith('[') && !line.contains(']');
        const bool noKey = line.startsWith('=');
        if (badSection || noKey) {
            lines.removeAt(i);
            ++dropped;
        }
    }
    if (dropped > 0)
        *data = lines.join('\n');
    return dropped;
}

} // namespace

struct TIniFileData : CSimpleIniA {
};

TIniFile::TIniFile(const QString& fileName) : FFileName(fileName), FIni(std::make_unique<TIniFileData>())
{
    FIni->SetUnicode(true);
    FIni->SetMultiKey(false);
    const QFileInfo info(fileName);
    if (!info.exists())
        return;
    QFile file(fileName);
    if (!info.isFile() || info.size() > MaxFileSize || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCore) << "Ignoring settings file" << TLogUrl::SafePath(fileName)
                          << "(not a readable file of at most" << MaxFileSize << "bytes)";
        return;
    }
    const QByteArray raw = file.readAll();
    // Invalid UTF-8 becomes U+FFFD instead of failing the whole file; NULs end no line early.
    QByteArray data = QString::fromUtf8(raw).toUtf8();
    if (data != raw)
        qCWarning(lcCore) << "Settings file" << TLogUrl::SafePath(fileName)
                          << "is not UTF-8 text: unreadable bytes replaced";
    data.replace('\0', ' ');
    // The parser ends a line at a lone carriage return too: so must the check below.
    data.replace("\r\n", "\n").replace('\r', '\n');
    if (const int dropped = dropUnreadableLines(&data))
        qCWarning(lcCore) << "Ignoring" << dropped << "malformed lines of settings file" << TLogUrl::SafePath(fileName);
    if (FIni->LoadData(data.constData(), size_t(data.size())) < 0) {
        qCWarning(lcCore) << "Ignoring unreadable settings file" << TLogUrl::SafePath(fileName);
        FIni->Reset();
    }
}

TIniFile::~TIniFile() = default;

bool TIniFile::Exists() const
{
    return QFileInfo(FFileName).isFile();
}

bool TIniFile::HasKey(const QString& section, const QString& key) const
{
    return FIni->GetValue(utf8(section).c_str(), utf8(key).c_str(), nullptr) != nullptr;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const char* value = FIni->GetValue(utf8(section).c_str(), utf8(key).c_str(), nullptr);
    return value ? QString::fromUtf8(value) : defaultValue;
}

void TIniFile::SetString(const QString& section, const QString& key, const QString& value)
{
    // A value is one line of the file: line breaks would split it into other keys.
    QString clean = value;
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    clean.remove(QChar(0));
    FIni->SetValue(utf8(section).c_str(), utf8(key).c_str(), utf8(clean).c_str());
}

QStringList TIniFile::Keys(const QString& section) const
{
    CSimpleIniA::TNamesDepend keys;
    FIni->GetAllKeys(utf8(section).c_str(), keys);
    keys.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList result;
    for (const auto& entry : keys)
        result << QString::fromUtf8(entry.pItem);
    return result;
}

bool TIniFile::Save()
{
    std::string text;
    if (FIni->Save(text, false) < 0) {
        FError = QStringLiteral("Cannot format %1").arg(FFileName);
        return false;
    }
    QString error;
    if (!TAtomicFile::WritePrivate(FFileName, QByteArray::fromRawData(text.data(), qsizetype(text.size())), &error)) {
        FError = QStringLiteral("Cannot write %1: %2").arg(FFileName, error);
        return false;
    }
    FError.clear();
    return true;
}
