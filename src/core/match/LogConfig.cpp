/*
 * Rewrites the game's log settings text so that the three sections the tracker needs hold its five
 * keys, then writes the result back through a checked read and an atomic write. Merge splits the
 * text into lines, each keeping its own end, and copies every line it does not own. The body of
 * the first copy of each of our sections goes through mergeSection, and sections that are missing
 * entirely are appended at the end. Apply reads the file with TOutsideFile, lets Refusal decide
 * whether it may be touched, and writes only when the merge changed something.
 */
#include "LogConfig.h"

#include "AtomicFile.h"
#include "OutsideFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringDecoder>

#include <array>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using TKey = std::pair<QByteArrayView, QByteArrayView>;
// Section and key names are matched without regard to case; the values are written exactly as
// given here.
constexpr std::array Sections{QByteArrayView("Power"), QByteArrayView("LoadingScreen"), QByteArrayView("Decks")};
constexpr std::array Keys{TKey{"LogLevel", "1"}, TKey{"FilePrinting", "true"}, TKey{"ConsolePrinting", "false"},
                          TKey{"ScreenPrinting", "false"}, TKey{"Verbose", "true"}};

struct TLine {
    QByteArray text; // without its end
    // Keeping each line's own end lets unchanged lines come back byte for byte.
    QByteArray end;  // "\r\n", "\n" or "" on a last line without one
};

QList<TLine> splitLines(const QByteArray& text)
{
    QList<TLine> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype lf = text.indexOf('\n', start);
        if (lf < 0) {
            // Text after the last newline becomes a line with an empty end; text that ends in a
            // newline yields no empty last line.
            lines.append({text.sliced(start), QByteArray()});
            break;
        }
        // lf > start keeps text[lf - 1] inside this line, so an empty line is never read as ending
        // in CR.
        const bool crlf = lf > start && text[lf - 1] == '\r';
        lines.append({text.sliced(start, lf - start - (crlf ? 1 : 0)), crlf ? "\r\n" : "\n"});
        start = lf + 1;
    }
    return lines;
}

// The section a line opens ("[Power]" gives "Power"), or empty when it opens none.
QByteArray sectionOf(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    // A size above 2 rejects "[]"; blanks inside the brackets are trimmed, so "[ Power ]" gives
    // "Power".
    return t.size() > 2 && t.startsWith('[') && t.endsWith(']') ? t.sliced(1, t.size() - 2).trimmed() : QByteArray();
}

// The key of a "key=value" line; empty for comments and other lines.
QByteArray keyOf(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    // Comment lines are skipped even when they hold "key=value", so a commented-out key never
    // counts as set.
    if (t.startsWith(';') || t.startsWith('#'))
        return QByteArray();
    const qsizetype eq = t.indexOf('=');
    // eq > 0 rejects a line that starts with '=', since it has no key.
    return eq > 0 ? t.first(eq).trimmed() : QByteArray();
}

int ourSection(const QByteArray& name)
{
    for (size_t i = 0; i < Sections.size(); ++i)
        if (name.compare(Sections[i], Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int ourKey(const QByteArray& name)
{
    for (size_t i = 0; i < Keys.size(); ++i)
        if (name.compare(Keys[i].first, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QByteArray keyLine(size_t key)
{
    return Keys[key].first.toByteArray() + '=' + Keys[key].second.toByteArray();
}

// The lines of one of our sections (from its header to the next header) with our keys set.
void mergeSection(QList<TLine>* out, const QList<TLine>& body, const QByteArray& eol)
{
    // seen marks which of our keys the section already holds, indexed as in Keys.
    std::array<bool, Keys.size()> seen{};
    // lastKey starts just after the header, which is where missing keys go when the section has no
    // key line at all.
    qsizetype lastKey = out->size(); // where missing keys go: after the last key line
    for (const TLine& line : body) {
        const int key = ourKey(keyOf(line.text));
        TLine kept = line;
        if (key >= 0) {
            if (seen[size_t(key)])
                continue; // a second copy would override ours
            seen[size_t(key)] = true;
            const QByteArray wanted = keyLine(size_t(key));
            // A line that already equals the wanted text after trimming keeps its spacing; any
            // other value or spacing is replaced, so "loglevel = 3" becomes "LogLevel=1" while the
            // line keeps its end.
            if (line.text.trimmed() != wanted)
                kept.text = wanted;
        }
        out->append(kept);
        // lastKey follows any key line, ours or not, so missing keys land after the section's last
        // setting instead of after trailing blanks or comments.
        if (!keyOf(line.text).isEmpty())
            lastKey = out->size();
    }
    QList<TLine> missing;
    for (size_t key = 0; key < Keys.size(); ++key)
        if (!seen[key])
            missing.append({keyLine(key), eol});
    // When that last key line has no end, as the file's final line would not, it gets one so the
    // inserted keys start on lines of their own.
    if (!missing.isEmpty() && lastKey > 0 && (*out)[lastKey - 1].end.isEmpty())
        (*out)[lastKey - 1].end = eol;
    // Inserting at lastKey + i keeps the missing keys in the order of Keys.
    for (qsizetype i = 0; i < missing.size(); ++i)
        out->insert(lastKey + i, missing[i]);
}

} // namespace

QByteArray TLogConfig::Merge(const QByteArray& text)
{
    // A single CRLF anywhere makes every added line CRLF.
    const QByteArray eol = text.contains("\r\n") ? "\r\n" : "\n";
    const QList<TLine> lines = splitLines(text);
    QList<TLine> out;
    std::array<bool, Sections.size()> present{};
    for (qsizetype i = 0; i < lines.size();) {
        const int section = ourSection(sectionOf(lines[i].text));
        if (section < 0) {
            out.append(lines[i++]);
            continue;
        }
        // The header line is copied unchanged; the body runs up to the next line that opens any
        // section, ours or not.
        out.append(lines[i++]);
        qsizetype end = i;
        while (end < lines.size() && sectionOf(lines[end].text).isEmpty())
            ++end;
        if (present[size_t(section)]) {
            out.append(lines.mid(i, end - i)); // a repeated section: the first one holds our keys
        } else {
            present[size_t(section)] = true;
            // A header that was the file's last line gets an end, so the first added key does not
            // join the header's line.
            if (out.last().end.isEmpty())
                out.last().end = eol;
            mergeSection(&out, lines.mid(i, end - i), eol);
        }
        i = end;
    }
    for (size_t s = 0; s < Sections.size(); ++s) {
        if (present[s])
            continue;
        // The same holds for a file that does not end in a newline before a section is appended.
        if (!out.isEmpty() && out.last().end.isEmpty())
            out.last().end = eol;
        // Example: empty text gives all three sections, each a header followed by all five keys,
        // with LF ends.
        out.append({'[' + Sections[s].toByteArray() + ']', eol});
        for (size_t key = 0; key < Keys.size(); ++key)
            out.append({keyLine(key), eol});
    }
    QByteArray merged;
    // The extra 512 bytes leave room for added lines; the array still grows if more are needed.
    merged.reserve(text.size() + 512);
    for (const TLine& line : out)
        merged += line.text + line.end;
    return merged;
}

TLogConfig::TOutcome TLogConfig::Apply(const QString& path)
{
    const QFileInfo info(path);
    // The folder is checked first, since a missing file may be created but its folder never is.
    if (!info.dir().exists())
        return {TResult::Refused, QStringLiteral("找不到游戏的设置文件夹")};
    // The read limit is one byte above MaxFileSize, the most Refusal accepts.
    const TOutsideFile::TRead file = TOutsideFile::Read(path, MaxFileSize + 1);
    const QString refused = Refusal(file, info);
    if (!refused.isEmpty())
        return {TResult::Refused, refused};
    // A missing file reads as no bytes; it is never reported as AlreadySet, so it is created.
    const bool exists = file.status == TOutsideFile::TStatus::Read;
    const QByteArray merged = Merge(file.bytes);
    // Equal bytes mean every key is already set, so nothing is written.
    if (exists && merged == file.bytes)
        return {TResult::AlreadySet, QString()};
    QString error;
    // The writer's error text is passed on in the reason shown to the player.
    if (!TAtomicFile::Write(path, merged, &error))
        return {TResult::Refused, QStringLiteral("log.config 无法写入：%1").arg(error)};
    return {TResult::Written, QString()};
}

QString TLogConfig::Refusal(const TOutsideFile::TRead& file, const QFileInfo& info)
{
    switch (file.status) {
    case TOutsideFile::TStatus::Missing:
        // A missing file may be created, so there is nothing to refuse.
        return QString();
    case TOutsideFile::TStatus::Link:
        return QStringLiteral("log.config 是一个链接，已拒绝使用");
    case TOutsideFile::TStatus::NotRegular:
        // A folder gets its own message; any other file that is not regular gets the general one.
        return info.isDir() ? QStringLiteral("log.config 是一个文件夹")
                            : QStringLiteral("log.config 不是普通文件，已拒绝使用");
    case TOutsideFile::TStatus::Unreadable:
        return QStringLiteral("log.config 无法读取");
    case TOutsideFile::TStatus::Read:
        break;
    }
    // The owner must be the real user id of this process.
    if (file.owner != ::getuid())
        return QStringLiteral("log.config 属于其他用户，已拒绝使用");
    if (file.size > MaxFileSize)
        return QStringLiteral("log.config 超过 1 MB，已拒绝使用");
    // The whole buffer is decoded in one call, so hasError reflects every byte.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(file.bytes);
    if (utf8.hasError())
        return QStringLiteral("log.config 不是 UTF-8 文本");
    // By its permissions: the owner's write bit, whoever runs the program (root too).
    if (!info.isWritable() || !(file.mode & S_IWUSR))
        return QStringLiteral("log.config 是只读的");
    return QString();
}
