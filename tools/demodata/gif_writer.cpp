/*
 * Encodes a list of images as one GIF89a byte array. EncodeAnimatedGif writes the header and the
 * shared colour table from Palette, then for each frame a control block, an image descriptor and
 * the pixels, reduced to palette indexes and run through Compress. Compress turns the indexes into
 * LZW codes, and its CodeStream packs them into bytes and sub-blocks. The size of the first frame
 * holds for the whole file.
 */
#include "demodata/gif_writer.h"

#include <QColor>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace demodata {
namespace {

QList<QRgb> Palette()
{
    QList<QRgb> colours;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                colours << qRgb(r * 51, g * 51, b * 51);
    // Greys between the cube's own, for the shading of text and frames.
    for (int i = 1; colours.size() < 256; ++i) {
        // Yields 6, 12, 18 and so on. i = 1 to 40 misses the cube's greys (i = 8 gives 49, i = 9
        // gives 55), so exactly 40 are added to the 216 colours.
        const int level = i * 255 / 41;
        if (level % 51 != 0)
            colours << qRgb(level, level, level);
    }
    while (colours.size() < 256)
        colours << qRgb(0, 0, 0);
    return colours;
}

// Low byte first, as GIF stores its words: 300 becomes 2C 01. The value must fit 16 bits.
void PutWord(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Codes packed least significant bit first, cut into data sub-blocks of at most 255 bytes.
class CodeStream {
public:
    void put(int code, int bits)
    {
        // At most 7 bits wait here between calls, so a code of 12 bits makes 19 and fits the
        // buffer.
        mBuffer |= uint32_t(code) << mBits;
        mBits += bits;
        while (mBits >= 8) {
            mBytes.append(char(mBuffer & 0xFF));
            mBuffer >>= 8;
            mBits -= 8;
        }
    }
    QByteArray finish()
    {
        if (mBits > 0)
            mBytes.append(char(mBuffer & 0xFF));
        QByteArray blocks;
        // 600 bytes become blocks of 255, 255 and 90; the empty block after them ends the data.
        for (qsizetype i = 0; i < mBytes.size(); i += 255) {
            const QByteArray block = mBytes.mid(i, 255);
            blocks.append(char(block.size()));
            blocks.append(block);
        }
        blocks.append('\0');
        return blocks;
    }

private:
    uint32_t mBuffer = 0;
    int mBits = 0;
    QByteArray mBytes;
};

// LZW with 8-bit pixels: clear code 256, end code 257, codes of 9 to 12 bits; the table starts
// again (with a clear code) when it is full.
QByteArray Compress(const QImage& indexed)
{
    constexpr int kClear = 256;
    constexpr int kEnd = 257;
    constexpr int kMaxCode = 4095;
    // next[code][pixel] is the code for that run extended by the pixel. 0 can mean none, because
    // new codes start at 258.
    std::vector<std::array<uint16_t, 256>> next(kMaxCode + 1);
    auto reset = [&next] {
        for (auto& row : next)
            row.fill(0);
    };
    reset();
    CodeStream out;
    int codeSize = 9;
    int lastCode = kEnd;
    out.put(kClear, codeSize);
    int current = -1;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            const int pixel = line[x];
            if (current < 0) {
                current = pixel;
                continue;
            }
            if (next[current][pixel] != 0) {
                current = next[current][pixel];
                continue;
            }
            out.put(current, codeSize);
            // Pixels 5, 5, 5: the second writes code 5 and stores 258 for the pair, the third
            // finds 258, and the end writes it.
            next[current][pixel] = uint16_t(++lastCode);
            // The decoder adds each entry one code later, so the width grows when 512 itself is
            // assigned, not at 511.
            if (lastCode >= (1 << codeSize) && codeSize < 12)
                ++codeSize;
            if (lastCode == kMaxCode) {
                out.put(kClear, codeSize);
                reset();
                codeSize = 9;
                lastCode = kEnd;
            }
            current = pixel;
        }
    }
    // The last run is still pending when the pixels end.
    if (current >= 0)
        out.put(current, codeSize);
    out.put(kEnd, codeSize);
    return out.finish();
}

} // namespace

QByteArray EncodeAnimatedGif(const QList<GifFrame>& frames)
{
    if (frames.isEmpty())
        throw std::invalid_argument("An animation needs at least one frame");
    const QSize size = frames.first().image.size();
    const QList<QRgb> palette = Palette();
    QByteArray gif("GIF89a");
    PutWord(gif, size.width());
    PutWord(gif, size.height());
    gif.append(char(0xF7)); // global table of 256 colours, 8 bits per primary
    gif.append('\0'); // background colour
    gif.append('\0'); // square pixels
    for (QRgb c : palette) {
        gif.append(char(qRed(c)));
        gif.append(char(qGreen(c)));
        gif.append(char(qBlue(c)));
    }
    for (const GifFrame& frame : frames) {
        if (frame.image.size() != size)
            throw std::invalid_argument("The frames of an animation must have one size");
        // Graphic control: leave the frame in place, the delay, no transparent colour.
        gif.append(QByteArray::fromHex("21f904"));
        gif.append(char(0x04));
        PutWord(gif, frame.delayCs);
        gif.append('\0');
        gif.append('\0');
        gif.append(char(0x2C));
        PutWord(gif, 0);
        PutWord(gif, 0);
        PutWord(gif, size.width());
        PutWord(gif, size.height());
        gif.append('\0'); // no local table, not interlaced
        gif.append(char(8)); // LZW minimum code size
        // Passing the palette makes the pixel values indexes into the global table written above.
        // Going through RGB32 first drops any alpha.
        const QImage indexed = frame.image.convertToFormat(QImage::Format_RGB32)
                                   .convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
        gif.append(Compress(indexed));
    }
    gif.append(char(0x3B));
    return gif;
}

} // namespace demodata
