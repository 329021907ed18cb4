#pragma once
// A small animated GIF encoder: one global palette (median cut over all frames), LZW, endless
// loop. Qt reads GIF but does not write it; the updater plays its progress picture as a GIF.

#include <QByteArray>
#include <QImage>
#include <QList>

namespace skin {

class TGifWriter
{
public:
    // Frames must share one size; alpha is ignored (frames are opaque). `delayCs` in 1/100 s.
    static QByteArray encode(const QList<QImage>& frames, int delayCs);
};

} // namespace skin
