#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// Pictures of the artwork library and other files, read by the program's one picture-file
// reader (TPictureFetch::LoadFile: PNG, JPEG or GIF by their first bytes, only that format's
// plug-in loaded, nothing else decoded).
class TPictureFile
{
public:
    TPictureFile() = delete;

    // Pictures of the artwork library go through the toolkit's pixmap cache, as a QPixmap
    // loaded from a file does: windows showing the same small picture share one copy.
    static QPixmap Pixmap(const QString& fileName);
    // The picture's size from its header (nothing decoded); invalid when it is no picture of
    // those formats.
    static QSize Size(const QString& fileName);
};
