#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// Pictures of the artwork library and other files read in the format their name gives. Qt's
// reader, left to find the format itself, loads every image plug-in to ask each whether it reads
// the file (the SVG one brings the SVG library with it); named, only the plug-in for that format
// is loaded, and PNG needs none. A name without a known suffix, or whose content is of another
// format, is read as Qt finds it.
class TPictureFile
{
public:
    TPictureFile() = delete;

    static QImage Read(const QString& fileName);
    // Pictures of the artwork library go through the toolkit's pixmap cache, as a QPixmap
    // loaded from a file does: windows showing the same small picture share one copy.
    static QPixmap Pixmap(const QString& fileName);
    // The picture's size from its header (nothing decoded); invalid when it is no picture.
    static QSize Size(const QString& fileName);
};
