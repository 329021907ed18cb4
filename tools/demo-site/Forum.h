#pragma once

#include "DemoReply.h"
#include "DemoRequest.h"

#include <QByteArray>
#include <QString>

#include <optional>

class DemoData;
class PictureRenderer;

// The forum host: the signed login "/plugin.php", member pictures under
// "/uc_server/data/avatar/" and the registration and lost-password pages "/member.php".
class Forum
{
public:
    Forum(DemoData& data, PictureRenderer& pictures, const QString& loginSalt);

    std::optional<DemoReply> handle(const DemoRequest& request);

    // MD5 of the bytes as 32 lower-case hexadecimal digits.
    static QByteArray md5Hex(const QByteArray& bytes);
    // The login signature over the user name and password bytes (code page 936) and the
    // timestamp's digits.
    static QByteArray loginSign(const QByteArray& userName, const QByteArray& password, const QByteArray& timestamp,
                                const QByteArray& salt);

private:
    DemoReply login(const DemoRequest& request) const;
    DemoReply avatar(const QString& path);
    DemoReply memberPage(const DemoRequest& request) const;

    DemoData& m_data;
    PictureRenderer& m_pictures;
    QByteArray m_salt;
};
