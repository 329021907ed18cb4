#pragma once

#include <QIcon>

// The program's icon at the sizes the artwork has, for the windows and the tray.
class TProgramIcon
{
public:
    TProgramIcon() = delete;

    // Decoded when first drawn or measured.
    static QIcon Icon();
};
