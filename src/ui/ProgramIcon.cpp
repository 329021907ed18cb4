#include "ProgramIcon.h"

#include "DeferredIconEngine.h"

QIcon TProgramIcon::Icon()
{
    // The sizes are decoded when the icon is first drawn or measured.
    return QIcon(new TDeferredIconEngine([] {
        QIcon icon;
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
            icon.addFile(QStringLiteral(":/icons/mirvahs_%1.png").arg(size), QSize(size, size));
        return icon;
    }));
}
