/*
 * Encodes a list of images as one animated GIF89a byte stream. `encode` first counts every colour
 * across all frames, reduces that histogram to a 256-entry global palette with `medianCut`, and
 * then, frame by frame, maps each pixel to its nearest palette entry. It compresses the index
 * stream with `lzw`, which packs variable-width codes through `BitSink`, and splits the result
 * into 255-byte sub-blocks. All frames share that palette and are written full-size at 0,0 with
 * the same delay, after a loop extension that makes the animation repeat.
 */
#include "GifWriter.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace skin {

namespace {

// One distinct 24-bit colour and the number of pixels, over all frames, that have it; `channel`
// reads the 0xRRGGBB layout, so 0 is red, 1 green and 2 blue.
struct Colour {
    quint32 rgb;
    quint32 count;
    int channel(int c) const { return int((rgb >> (16 - 8 * c)) & 0xFF); }
};

// Median cut: splits the box with the widest channel range (weighted by population) until
// there are `target` boxes; each box becomes its population-weighted mean colour.
std::vector<quint32> medianCut(std::vector<Colour> colours, int target)
{
    // With no more distinct colours than `target` the palette is exact and no averaging happens;
    // `encode` pads a short palette with zero entries up to 256.
    if (int(colours.size()) <= target) {
        std::vector<quint32> out;
        for (const Colour& c : colours)
            out.push_back(c.rgb);
        return out;
    }
    // A box is an index range into `colours`; a split sorts only that range and cuts it in two, so
    // boxes stay contiguous and never overlap.
    struct Box {
        size_t begin, end;
    };
    std::vector<Box> boxes{{0, colours.size()}};
    // Returns the widest spread of any channel in the box and writes that channel to `channel`; on
    // a tie the lower channel is kept, because only a strictly larger range replaces `best`.
    const auto rangeOf = [&](const Box& b, int& channel) {
        int best = -1;
        for (int c = 0; c < 3; ++c) {
            int lo = 255, hi = 0;
            for (size_t i = b.begin; i < b.end; ++i)
                lo = std::min(lo, colours[i].channel(c)), hi = std::max(hi, colours[i].channel(c));
            if (hi - lo > best)
                best = hi - lo, channel = c;
        }
        return best;
    };
    while (int(boxes.size()) < target) {
        // Pick the box to split: widest range times log of its population.
        int bestBox = -1, bestChannel = 0;
        double bestScore = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            // A box of a single colour cannot be split.
            if (boxes[i].end - boxes[i].begin < 2)
                continue;
            int ch = 0;
            const int range = rangeOf(boxes[i], ch);
            quint64 pop = 0;
            for (size_t k = boxes[i].begin; k < boxes[i].end; ++k)
                pop += colours[k].count;
            // The score is range times the square root of the population, so crowded boxes win
            // over sparse ones of similar spread: range 100 with 400 pixels scores 2000, beating
            // range 150 with 100 pixels at 1500.
            const double score = double(range) * std::sqrt(double(pop));
            if (score > bestScore)
                bestScore = score, bestBox = int(i), bestChannel = ch;
        }
        // Reached only when every box holds a single colour; fewer than `target` boxes then come
        // out.
        if (bestBox < 0)
            break;
        Box b = boxes[size_t(bestBox)];
        std::sort(colours.begin() + long(b.begin), colours.begin() + long(b.end),
                  [bestChannel](const Colour& x, const Colour& y) {
                      return x.channel(bestChannel) < y.channel(bestChannel);
                  });
        // Split at the population median.
        quint64 total = 0, run = 0;
        for (size_t k = b.begin; k < b.end; ++k)
            total += colours[k].count;
        // The cut goes after the first colour where the running count reaches half of the total.
        // The loop stops one short of the end, so both halves keep at least one colour. For counts
        // 1, 1, 10 it never reaches half and cuts before the 10, giving {1, 1} and {10}.
        size_t mid = b.begin + 1;
        for (size_t k = b.begin; k < b.end - 1; ++k) {
            run += colours[k].count;
            mid = k + 1;
            if (run * 2 >= total)
                break;
        }
        boxes[size_t(bestBox)] = {b.begin, mid};
        boxes.push_back({mid, b.end});
    }
    std::vector<quint32> out;
    for (const Box& b : boxes) {
        quint64 r = 0, g = 0, bl = 0, n = 0;
        for (size_t k = b.begin; k < b.end; ++k) {
            r += quint64(colours[k].channel(0)) * colours[k].count;
            g += quint64(colours[k].channel(1)) * colours[k].count;
            bl += quint64(colours[k].channel(2)) * colours[k].count;
            n += colours[k].count;
        }
        // `n` is never zero here, because every box is non-empty and every count is at least 1.
        out.push_back(quint32((r / n) << 16 | (g / n) << 8 | (bl / n)));
    }
    return out;
}

// Packs codes least-significant bit first into bytes, the order GIF's LZW data uses; between calls
// `m_acc` holds fewer than 8 pending bits.
class BitSink
{
public:
    void put(int code, int size)
    {
        m_acc |= quint32(code) << m_bits;
        m_bits += size;
        while (m_bits >= 8) {
            m_bytes.append(char(m_acc & 0xFF));
            m_acc >>= 8;
            m_bits -= 8;
        }
    }
    QByteArray finish()
    {
        // A partial last byte goes out with its unused high bits set to zero.
        if (m_bits > 0)
            m_bytes.append(char(m_acc & 0xFF));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_acc = 0;
    int m_bits = 0;
};

// The dictionary is stored as `next[code][byte]`, the code for the string `code` followed by
// `byte`. A value of 0 means no entry: new codes start at 258, so 0 is never assigned.
QByteArray lzw(const std::vector<quint8>& indices)
{
    const int minCode = 8, clear = 256, eoi = 257;
    BitSink sink;
    std::vector<std::array<quint16, 256>> next(4096);
    const auto reset = [&] {
        for (auto& n : next)
            n.fill(0);
    };
    reset();
    int codeSize = minCode + 1;
    int maxCode = eoi;
    sink.put(clear, codeSize);
    // `cur` is the code of the longest dictionary string matched so far; a single index is its own
    // code.
    int cur = indices.empty() ? -1 : indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        const quint8 k = indices[i];
        const quint16 n = next[size_t(cur)][k];
        if (n) {
            cur = n;
            continue;
        }
        sink.put(cur, codeSize);
        next[size_t(cur)][k] = quint16(++maxCode);
        // The code width grows once the newest code no longer fits it: code 512 at width 9 moves
        // the width to 10.
        if (maxCode >= (1 << codeSize))
            ++codeSize;
        // At 4095, the largest 12-bit code, a clear code is emitted and the dictionary and width
        // start again from 9 bits.
        if (maxCode == 4095) {
            sink.put(clear, codeSize);
            reset();
            codeSize = minCode + 1;
            maxCode = eoi;
        }
        cur = k;
    }
    if (cur >= 0)
        sink.put(cur, codeSize);
    // After the clear the decoder's width is back to 9 bits, so end-of-information is written at
    // `minCode + 1`.
    sink.put(clear, codeSize);
    sink.put(eoi, minCode + 1);
    return sink.finish();
}

// GIF stores 16-bit fields little-endian.
void put16(QByteArray& out, int v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

} // namespace

QByteArray TGifWriter::encode(const QList<QImage>& frames, int delayCs)
{
    // An empty frame list gives an empty array. Size comes from the first frame, and every frame
    // is read with that width and height.
    if (frames.isEmpty())
        return {};
    const int w = frames.first().width(), h = frames.first().height();
    QHash<quint32, quint32> histogram;
    QList<QImage> rgb;
    for (const QImage& f : frames) {
        QImage img = f.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < w; ++x)
                ++histogram[line[x] & 0xFFFFFF];
        }
        rgb.append(img);
    }
    std::vector<Colour> colours;
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        colours.push_back({it.key(), it.value()});
    // Sorting by value makes the median-cut input independent of hash iteration order.
    std::sort(colours.begin(), colours.end(), [](const Colour& a, const Colour& b) { return a.rgb < b.rgb; });
    std::vector<quint32> palette = medianCut(colours, 256);
    palette.resize(256, 0);

    QHash<quint32, quint8> nearest;
    // Results are cached per colour. The distance weights squared differences by 3 for red, 4 for
    // green and 2 for blue; on equal distances the lowest palette index wins.
    const auto lookup = [&](quint32 c) -> quint8 {
        auto it = nearest.constFind(c);
        if (it != nearest.cend())
            return it.value();
        int best = 0;
        long bestD = -1;
        for (int i = 0; i < 256; ++i) {
            const long dr = long((c >> 16) & 0xFF) - long((palette[size_t(i)] >> 16) & 0xFF);
            const long dg = long((c >> 8) & 0xFF) - long((palette[size_t(i)] >> 8) & 0xFF);
            const long db = long(c & 0xFF) - long(palette[size_t(i)] & 0xFF);
            const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (bestD < 0 || d < bestD)
                bestD = d, best = i;
        }
        nearest.insert(c, quint8(best));
        return quint8(best);
    };

    // Logical screen descriptor: width, height, the flags byte, background index 0 and aspect
    // ratio 0.
    QByteArray out("GIF89a");
    put16(out, w);
    put16(out, h);
    out.append(char(0xF7)); // global colour table of 256 entries, 8 bits per primary
    out.append(char(0));
    out.append(char(0));
    for (quint32 c : palette) {
        out.append(char((c >> 16) & 0xFF));
        out.append(char((c >> 8) & 0xFF));
        out.append(char(c & 0xFF));
    }
    // Loop forever.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
    put16(out, 0);
    out.append(char(0));
    for (const QImage& img : rgb) {
        // Graphic control extension per frame: block size 4, the flags, `delayCs` little-endian,
        // transparent index 0 and a terminator.
        out.append("\x21\xF9\x04", 3);
        out.append(char(0x04)); // disposal: leave in place; no transparency
        put16(out, delayCs);
        out.append(char(0));
        out.append(char(0));
        // Image descriptor covering the whole screen from 0,0, with no local colour table and no
        // interlace.
        out.append(char(0x2C));
        put16(out, 0);
        put16(out, 0);
        put16(out, w);
        put16(out, h);
        out.append(char(0));
        std::vector<quint8> indices;
        indices.reserve(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < w; ++x)
                indices.push_back(lookup(line[x] & 0xFFFFFF));
        }
        // LZW minimum code size 8, matching `minCode` in `lzw`.
        out.append(char(8));
        const QByteArray data = lzw(indices);
        // The data goes out in sub-blocks of at most 255 bytes, each preceded by its length; the
        // zero byte after the loop ends the image.
        for (qsizetype pos = 0; pos < data.size(); pos += 255) {
            const qsizetype n = std::min<qsizetype>(255, data.size() - pos);
            out.append(char(n));
            out.append(data.mid(pos, n));
        }
        out.append(char(0));
    }
    // GIF trailer.
    out.append(char(0x3B));
    return out;
}

} // namespace skin
