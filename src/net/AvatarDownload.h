#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

// The member's picture from the forum ("/uc_server/data/avatar/<path>_avatar_middle.jpg"):
// a picture is stored unchanged as "<id>_big.jpg" in the account folder; an empty body means
// "no picture"; a failed request or bytes that are no picture mean "use the default". The
// object frees itself after finished().
class TAvatarDownload : public QObject
{
    Q_OBJECT

public:
    enum class Outcome { Picture, Empty, Failed };

    explicit TAvatarDownload(qint32 userId, QObject* parent = nullptr);

    static QString AvatarURL(qint64 userId);

    void Start();

Q_SIGNALS:
    // image is set for Outcome::Picture only.
    void finished(qint32 userId, TAvatarDownload::Outcome outcome, const QImage& image);

private:
    qint32 FUserId;
    bool FStarted = false;
};
