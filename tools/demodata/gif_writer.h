#pragma once
// Animated GIF files (GIF89a, LZW-compressed), written by hand because Qt reads GIF but does not
// write it. Every frame covers the whole picture and shares one 256-colour table: a 6 x 6 x 6
// colour cube and 40 greys, each pixel taking the nearest colour.

#include <QByteArray>
#include <QImage>
#include <QList>

namespace demodata {

struct GifFrame {
    QImage image; // any format; all frames of one file the same size
    int delayCs = 10; // hundredths of a second before the next frame
};

// The file's bytes; the animation plays once (no loop extension). Throws std::invalid_argument
// for no frames or frames of different sizes.
QByteArray EncodeAnimatedGif(const QList<GifFrame>& frames);

} // namespace demodata
