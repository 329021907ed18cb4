/*
 * Writes each picture as a PNG, or given bytes as they are, below the resources folder, creating
 * subfolders as needed. Every written file is logged as a catalogue entry, in call order,
 * alongside the section headings. A failed write prints to stderr, sets the failure flag and adds
 * no entry, so the count and the catalogue list only files that were written. writeReadme turns
 * the entries into skin/README.md, so it belongs after the last save.
 */
#include "SkinWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTextStream>

#include <cstdio>

namespace skin {

// The folder is resolved to an absolute path once, here, so later changes of the working directory
// do not move the output.
TSkinWriter::TSkinWriter(const QString& resourcesDir) : m_dir(QDir(resourcesDir).absolutePath()) {}

void TSkinWriter::section(const QString& title, const QString& note)
{
    // A heading reuses the path field for its title and the layout field for its note; writeReadme
    // reads them back from those fields.
    m_entries.append({true, title, QString(), note, QString()});
}

void TSkinWriter::save(const QString& path, const QImage& img, const QString& layout, const QString& use)
{
    const QString full = m_dir + QLatin1Char('/') + path;
    QDir().mkpath(QFileInfo(full).absolutePath());
    QImageWriter w(full, "png");
    w.setQuality(0); // for PNG: the strongest zlib compression
    // Straight alpha in the file: premultiplied pixels are converted back by the writer.
    if (!w.write(img.convertToFormat(QImage::Format_ARGB32))) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(full), qPrintable(w.errorString()));
        m_failed = true;
        return;
    }
    ++m_count;
    m_entries.append({false, path, QStringLiteral("%1 × %2").arg(img.width()).arg(img.height()), layout, use});
}

void TSkinWriter::saveFile(const QString& path, const QByteArray& data, const QString& size, const QString& layout,
                           const QString& use)
{
    const QString full = m_dir + QLatin1Char('/') + path;
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    // A short write counts as a failure, the same as a failed open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(full));
        m_failed = true;
        return;
    }
    ++m_count;
    m_entries.append({false, path, size, layout, use});
}

bool TSkinWriter::writeReadme(const QString& intro) const
{
    QFile f(m_dir + QStringLiteral("/skin/README.md"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&f);
    out << intro << '\n';
    // A new table header is written after every heading, and before the first file if no heading
    // came first.
    bool inTable = false;
    for (const Entry& e : m_entries) {
        if (e.heading) {
            out << "\n## " << e.path << "\n\n";
            if (!e.layout.isEmpty())
                out << e.layout << "\n\n";
            inTable = false;
            continue;
        }
        if (!inTable) {
            out << "| file | size | layout | used by |\n|---|---|---|---|\n";
            inTable = true;
        }
        // Files below skin/ are served as :/skin/..., below icons/ as :/icons/...
        out << "| `:/" << e.path << "` | " << e.size << " | " << e.layout << " | " << e.use << " |\n";
    }
    return true;
}

} // namespace skin
