#pragma once

#include "UserLoginManager.h"

// The program's session holder: the base session with the default member picture of the
// program's artwork (118 x 97).
class THsUserLoginManager : public TUserLoginManager
{
    Q_OBJECT

public:
    explicit THsUserLoginManager(QObject* parent = nullptr);

    static constexpr int DefaultPictureWidth = 118;
    static constexpr int DefaultPictureHeight = 97;
    static constexpr const char* DefaultPictureResource = ":/skin/avatar_default.png";

    // The artwork's default picture, or a drawn stand-in of the same size when the artwork is
    // missing.
    static QImage DefaultPicture();
};
