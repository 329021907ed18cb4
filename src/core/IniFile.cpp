/*
 * Wraps a SimpleIni document. The constructor reads the file once into memory; the getters and
 * SetString work on that copy as UTF-8. Save writes the whole document back through TAtomicFile
 * and keeps a failure's text in FError. Changes reach the disk only when Save is called.
 */
#include "IniFile.h"

#include "AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION // the template bodies: Debian ships them behind this switch
#include <SimpleIni.h>

#include <string>

namespace {

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

} // namespace

struct TIniFileData : CSimpleIniA
{
};

TIniFile::TIniFile(const QString& fileName) : FFileName(fileName), FIni(std::make_unique<TIniFileData>())
{
    FIni->SetUnicode(true);
    // With single keys, setting a name again replaces its value instead of adding a second line.
    FIni->SetMultiKey(false);
    QFile file(fileName);
    // A missing file, a folder, or a file over MaxFileSize gives an empty document, which Save can
    // still write out.
    if (!QFileInfo(fileName).isFile() || file.size() > MaxFileSize || !file.open(QIODevice::ReadOnly))
        return;
    // Invalid UTF-8 becomes U+FFFD instead of failing the whole file; NULs end no line early.
    QByteArray data = QString::fromUtf8(file.readAll()).toUtf8();
    data.replace('\0', ' ');
    // A parse failure resets the document to empty rather than keeping part of it.
    if (FIni->LoadData(data.constData(), size_t(data.size())) < 0)
        FIni->Reset();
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
    // A missing key gives the default; a key present with an empty value gives an empty string.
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
    // Sorted by load order, so keys come back in file order with keys added since after them.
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
    // fromRawData does not copy, which is fine because text outlives the write call.
    if (!TAtomicFile::Write(FFileName, QByteArray::fromRawData(text.data(), qsizetype(text.size())), &error)) {
        FError = QStringLiteral("Cannot write %1: %2").arg(FFileName, error);
        return false;
    }
    // A successful save clears any earlier error.
    FError.clear();
    return true;
}
