// Writes the Mandarin readings of Chinese characters as a C++ source, at build time, from the
// Unicode Consortium's Unihan database (Unihan_Readings.txt, bzip2-compressed as Debian's
// unicode-data package installs it). Per character, toneless and lower case ("ü" as "u"), the
// readings in this order, each once:
//   kMandarin   the customary reading(s), the first one being the usual one in the mainland;
//   kXHC1983    every reading of the Xiandai Hanyu Cidian (the modern standard dictionary);
//   kTGHZ2013   every reading of the Tongyong Guifan Hanzi Zidian (2013);
//   kHanyuPinyin only when none of the above has the character, and only its first reading
//               (that dictionary keeps classical readings that no player types).
// Usage: mirvahs-pinyin-readings Unihan_Readings.txt.bz2 OUTPUT.cpp

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <archive.h>

#include <cstdio>

namespace {

QByteArray readCompressed(const char* fileName)
{
    QByteArray text;
    archive* a = archive_read_new();
    archive_read_support_filter_all(a);
    archive_read_support_format_raw(a);
    archive_entry* entry = nullptr;
    if (archive_read_open_filename(a, fileName, 1 << 16) == ARCHIVE_OK &&
        archive_read_next_header(a, &entry) == ARCHIVE_OK) {
        char buffer[1 << 16];
        la_ssize_t n = 0;
        while ((n = archive_read_data(a, buffer, sizeof buffer)) > 0)
            text.append(buffer, qsizetype(n));
    }
    archive_read_free(a);
    return text;
}

// "zhuó" -> "zhuo", "lǜ" -> "lu", "ê̄" -> "e"; empty when anything but a Latin letter is left.
QString toneless(const QString& reading)
{
    QString out;
    for (const QChar c : reading.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const QChar lower = c.toLower();
        if (lower < QLatin1Char('a') || lower > QLatin1Char('z'))
            return QString();
        out += lower;
    }
    return out;
}

// The readings of a field's value: "0121.040:cháng 1456.020:zhǎng", "10420.120:dì,de", "de dì".
QStringList readingsOf(const QString& value)
{
    QStringList readings;
    for (const QString& item : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString list = item.mid(item.indexOf(QLatin1Char(':')) + 1);
        for (const QString& reading : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString plain = toneless(reading);
            if (!plain.isEmpty())
                readings.append(plain);
        }
    }
    return readings;
}

struct TFields {
    QStringList mandarin, xhc, tghz, hanyu;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s Unihan_Readings.txt.bz2 OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    const QByteArray text = readCompressed(argv[1]);
    QMap<char32_t, TFields> fields;
    for (const QByteArray& line : text.split('\n')) {
        if (!line.startsWith("U+"))
            continue;
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() < 3)
            continue;
        bool ok = false;
        const char32_t code = char32_t(parts.at(0).mid(2).toUInt(&ok, 16));
        if (!ok)
            continue;
        const QString value = QString::fromUtf8(parts.at(2));
        TFields& f = fields[code];
        if (parts.at(1) == "kMandarin")
            f.mandarin = readingsOf(value);
        else if (parts.at(1) == "kXHC1983")
            f.xhc = readingsOf(value);
        else if (parts.at(1) == "kTGHZ2013")
            f.tghz = readingsOf(value);
        else if (parts.at(1) == "kHanyuPinyin")
            f.hanyu = readingsOf(value);
    }
    QStringList syllables;
    QMap<QString, int> syllableIds;
    QByteArray codes, starts, readings;
    int count = 0;
    int total = 0;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const TFields& f = it.value();
        QStringList all = f.mandarin + f.xhc + f.tghz;
        if (all.isEmpty() && !f.hanyu.isEmpty())
            all.append(f.hanyu.first());
        all.removeDuplicates();
        if (all.isEmpty())
            continue;
        codes += QByteArray::number(uint(it.key())) + ',';
        starts += QByteArray::number(total) + ',';
        for (const QString& reading : std::as_const(all)) {
            if (!syllableIds.contains(reading)) {
                syllableIds.insert(reading, int(syllables.size()));
                syllables.append(reading);
            }
            readings += QByteArray::number(syllableIds.value(reading)) + ',';
            ++total;
        }
        if (++count % 16 == 0) {
            codes += '\n';
            starts += '\n';
        }
        if (total % 16 == 0)
            readings += '\n';
    }
    if (count < 1000) {
        std::fprintf(stderr, "%s: %s holds no Mandarin readings\n", argv[0], argv[1]);
        return 1;
    }
    QByteArray out = "// Generated at build time from the Unihan database by tools/pinyin-readings: do not edit.\n"
                     "#include \"PinyinReadings.h\"\n\nnamespace PinyinReadings {\n\n";
    out += "const int CharCount = " + QByteArray::number(count) + ";\n";
    out += "const int SyllableCount = " + QByteArray::number(syllables.size()) + ";\n";
    out += "const char* const Syllables[] = {";
    for (const QString& s : std::as_const(syllables))
        out += '"' + s.toLatin1() + "\",";
    out += "};\nconst char32_t Codes[] = {\n" + codes + "};\n";
    out += "const int Starts[] = {\n" + starts + QByteArray::number(total) + "};\n";
    out += "const unsigned short Readings[] = {\n" + readings + "};\n\n} // namespace PinyinReadings\n";
    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
