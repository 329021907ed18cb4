#pragma once

#include <QIcon>

// The program's icon at the sizes the artwork has, for the windows and the tray.
class TProgramIcon
{
public:
    TProgramIcon() = delete;

    static QIcon Icon();
};
