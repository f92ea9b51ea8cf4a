// A picture file of the catalogue (bitmap, SVG, WMF or EMF) loaded by its content and drawn.
#include "fuzz_support.h"

#include "platform/gui/picture_loader.h"

#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init();
    const QString path = fuzz::writeFile(fuzz::programFolder(), QStringLiteral("drawing.wmf"), data, size);
    QString error;
    const platform::Picture picture = platform::LoadPicture(path, &error);
    if (!picture.isNull()) {
        QImage canvas(64, 64, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        picture.paint(painter, QRectF(0, 0, 64, 64));
    }
    return 0;
}
