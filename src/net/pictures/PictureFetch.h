#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

// One small picture from the network (a card picture, a slide, a video thumbnail, a member's
// picture): GET with the
// time-out and the picture size cap, decode, and, when a file is given and the bytes are a
// picture, store the bytes unchanged in that file (replaced in one step, so a broken download
// never leaves half a file, and bytes that are no picture are never cached). The object frees
// itself after finished().
class TPictureFetch : public QObject
{
    Q_OBJECT

public:
    // saveFile may be empty (nothing is stored).
    TPictureFetch(const QString& url, const QString& saveFile, QObject* parent = nullptr);

    // The UI thread's connection pool the download runs in (before Start).
    void SetPool(int pool) { FPool = pool; }
    void Start();
    // The request was answered with success (its body may still be empty or no picture). Valid
    // once finished() has been emitted.
    bool RequestOk() const { return FRequestOk; }

    // A picture from bytes (format from the content: PNG, JPEG or GIF only); null when they are
    // no such picture.
    static QImage Decode(const QByteArray& bytes);
    // The format the bytes begin with (png, jpeg, gif); empty when not one of them.
    static QByteArray KnownFormat(const QByteArray& bytes);
    // A picture from a file; null when missing, too large or no picture.
    static QImage LoadFile(const QString& fileName);
    // The bytes of a picture file when LoadFile would find a picture in them (warned as LoadFile
    // warns); empty otherwise.
    static QByteArray ReadPicture(const QString& fileName);
    // Stores bytes in the file in one step; false when it cannot be written.
    static bool SaveFile(const QString& fileName, const QByteArray& bytes);

Q_SIGNALS:
    // image is null when the download or the decoding failed; bytes are the body (empty on a
    // failed request); saved tells whether the file was written.
    void finished(const QImage& image, const QByteArray& bytes, bool saved);

private:
    // The picture in a file, and the bytes read.
    static QImage ReadAndDecode(const QString& fileName, QByteArray& bytes);

    QString FUrl;
    QString FSaveFile;
    int FPool = 0;
    bool FStarted = false;
    bool FRequestOk = false;
};
