#pragma once
// Saves the pictures of the skin below the resources folder and keeps the catalogue that becomes
// resources/skin/README.md.

#include <QImage>
#include <QList>
#include <QString>

namespace skin {

class TSkinWriter
{
public:
    explicit TSkinWriter(const QString& resourcesDir);

    // `path` relative to the resources folder ("skin/main/bg.png"); `layout` says how the picture
    // is laid out ("picture", "strip 3 cells: normal, hover, down", "tile", ...); `use` names the
    // window and controls that use it.
    void save(const QString& path, const QImage& img, const QString& layout, const QString& use);
    // Any other file (an SVG, a GIF) with its own size text.
    void saveFile(const QString& path, const QByteArray& data, const QString& size, const QString& layout,
                  const QString& use);
    // A heading in the catalogue: the entries that follow are listed under it.
    void section(const QString& title, const QString& note = QString());

    bool writeReadme(const QString& intro) const;
    int count() const { return m_count; }
    bool failed() const { return m_failed; }

private:
    struct Entry {
        bool heading = false;
        QString path, size, layout, use;
    };
    QString m_dir;
    QList<Entry> m_entries;
    int m_count = 0;
    bool m_failed = false;
};

} // namespace skin
