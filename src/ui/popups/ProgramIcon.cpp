#include "ProgramIcon.h"

#include "DeferredIconEngine.h"
#include "PictureFetch.h"

#include <QPixmap>

QIcon TProgramIcon::Icon()
{
    // The sizes are decoded when the icon is first drawn or measured.
    return QIcon(new TDeferredIconEngine([] {
        QIcon icon;
        // Decoded by name as PNGs: QIcon::addFile would load every image plug-in to ask each
        // whether it reads the file.
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const QImage image = TPictureFetch::LoadFile(QStringLiteral(":/icons/mirvahs_%1.png").arg(size));
            if (!image.isNull())
                icon.addPixmap(QPixmap::fromImage(image));
        }
        return icon;
    }));
}
