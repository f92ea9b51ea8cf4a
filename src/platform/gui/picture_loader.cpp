/*
 * Recognises a picture file by its bytes, decodes it into a Picture that holds either a raster
 * image or an SVG renderer, and shows it in a label. Metafiles are turned into SVG first, so they
 * stay vector like SVG files. LoadPictureFitted ties the steps together: a scratch label keeps the
 * loaded picture and its file name as properties, PictureInBox reads the picture back, and
 * FitPictureBox gives the target its shape before the picture is rendered at the target's size.
 */
#include "platform/gui/picture_loader.h"

#include "platform/files.h"
#include "platform/gui/metafile_reader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <cmath>

namespace platform {
namespace {

// Properties of a scratch box: the picture it holds and the file it came from.
constexpr const char* kPictureProperty = "zephalPicture";
// Holds the name as the caller passed it, before resolveExisting, because LoadPictureFitted
// compares it with the next name passed in.
constexpr const char* kFileProperty = "zephalPictureFile";

// How far into a file the SVG root element is looked for (XML declaration, comments, DOCTYPE).
constexpr int kSvgSniffBytes = 4096;

// A head shorter than the signature is no match, which also keeps at(i) within bounds.
bool StartsWith(const QByteArray& head, std::initializer_list<unsigned char> bytes)
{
    if (head.size() < static_cast<qsizetype>(bytes.size()))
        return false;
    int i = 0;
    for (unsigned char b : bytes)
        if (static_cast<unsigned char>(head.at(i++)) != b)
            return false;
    return true;
}

// The byte order mark goes first, since trimmed() strips only white space and the text must then
// begin with '<'. The root element may come later, after an XML declaration for instance, and its
// case is ignored.
bool LooksLikeSvg(const QByteArray& head)
{
    QByteArray text = head.left(kSvgSniffBytes);
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    text = text.trimmed();
    return text.startsWith('<') && text.toLower().contains("<svg");
}

const char* ReaderFormat(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Jpeg:
        return "jpeg";
    case PictureFormat::Bmp:
        return "bmp";
    case PictureFormat::Gif:
        return "gif";
    case PictureFormat::Icon:
        return "ico";
    default:
        return "";
    }
}

QString InvalidPicture(const QString& path)
{
    return QStringLiteral("Invalid picture: %1").arg(QDir::toNativeSeparators(path));
}

} // namespace

// Fixed signatures are tried before the text search for SVG, which is the loosest test. An EMF
// needs at least 44 bytes of head to be recognised, so a caller must not pass just the first few.
PictureFormat SniffPictureFormat(const QByteArray& head)
{
    if (StartsWith(head, { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A }))
        return PictureFormat::Png;
    if (StartsWith(head, { 0xFF, 0xD8, 0xFF }))
        return PictureFormat::Jpeg;
    if (StartsWith(head, { 'B', 'M' }))
        return PictureFormat::Bmp;
    if (StartsWith(head, { 'G', 'I', 'F', '8' }))
        return PictureFormat::Gif;
    if (StartsWith(head, { 0x00, 0x00, 0x01, 0x00 }))
        return PictureFormat::Icon;
    switch (SniffMetafile(head)) {
    case MetafileKind::Wmf:
    case MetafileKind::PlaceableWmf:
        return PictureFormat::Wmf;
    case MetafileKind::Emf:
        return PictureFormat::Emf;
    case MetafileKind::None:
        break;
    }
    if (LooksLikeSvg(head))
        return PictureFormat::Svg;
    return PictureFormat::Unknown;
}

QSize Picture::size() const
{
    if (mSvg)
        return mSvg->defaultSize();
    return mImage.size();
}

QImage Picture::image() const
{
    if (mSvg)
        return scaled(size());
    return mImage;
}

// The size is in logical units: 100 x 50 at a ratio of 1.5 gives 150 x 75 pixels. The proportions
// are not kept here; a caller that wants them passes a size already fitted.
QImage Picture::scaled(const QSize& size, qreal devicePixelRatio) const
{
    const QSize pixels(qRound(size.width() * devicePixelRatio), qRound(size.height() * devicePixelRatio));
    if (isNull() || pixels.isEmpty())
        return {};
    QImage result;
    if (mSvg) {
        result = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has uninitialised pixels, so it must be filled before painting. Transparent
        // parts of a drawing therefore come out white, while a raster image keeps its alpha.
        result.fill(Qt::white);
        QPainter painter(&result);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        mSvg->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    } else {
        result = mImage.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Set after painting, because a painter on an image that already has a ratio would scale the
    // pixel rectangle a second time.
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

void Picture::paint(QPainter& painter, const QRectF& target) const
{
    if (mSvg) {
        mSvg->render(&painter, target);
        return;
    }
    if (!mImage.isNull()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, mImage);
        painter.restore();
    }
}

Picture Picture::fromImage(const QImage& image)
{
    Picture picture;
    picture.mImage = image;
    return picture;
}

// Gives a null Picture when the SVG cannot be parsed or has no usable default size, since size()
// and the fitting depend on that size.
Picture Picture::fromSvg(const QByteArray& svg)
{
    Picture picture;
    auto renderer = std::make_shared<QSvgRenderer>(svg);
    if (!renderer->isValid() || renderer->defaultSize().isEmpty())
        return picture;
    picture.mSvg = std::move(renderer);
    picture.mSvgData = svg;
    return picture;
}

// *error is written only on failure. Whatever goes wrong after the file has opened ends in a null
// picture and the one "Invalid picture" message.
Picture LoadPicture(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("File not found: %1").arg(QDir::toNativeSeparators(path));
        return {};
    }
    const QByteArray bytes = file.readAll();
    const PictureFormat format = SniffPictureFormat(bytes);
    Picture picture;
    if (format == PictureFormat::Svg) {
        picture = Picture::fromSvg(bytes);
    } else if (format == PictureFormat::Wmf || format == PictureFormat::Emf) {
        const QByteArray svg = MetafileToSvg(bytes);
        if (!svg.isEmpty())
            picture = Picture::fromSvg(svg);
    } else if (format != PictureFormat::Unknown) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, ReaderFormat(format));
        // Applies the orientation stored in the file, as in JPEG photos, so width and height are
        // those of the upright picture.
        reader.setAutoTransform(true);
        picture = Picture::fromImage(reader.read());
    }
    if (picture.isNull() && error)
        *error = InvalidPicture(path);
    return picture;
}

// The property comes before the pixmap because the pixmap is only a raster copy; scaling from the
// property keeps an SVG sharp.
Picture PictureInBox(const QLabel* scratch)
{
    if (!scratch)
        return {};
    const QVariant held = scratch->property(kPictureProperty);
    if (held.canConvert<Picture>())
        return held.value<Picture>();
    // A box filled by other code: its pixmap is the picture.
    const QPixmap pixmap = scratch->pixmap();
    return pixmap.isNull() ? Picture() : Picture::fromImage(pixmap.toImage());
}

QString PictureFileInBox(const QLabel* scratch)
{
    return scratch ? scratch->property(kFileProperty).toString() : QString();
}

// The largest box with the picture's proportions inside the target. A 200 x 100 picture in a 100 x
// 100 target has rs 2 and rd 1, so it keeps the width and gets height 50; centred, it moves down
// by 25. Equal ratios take the second branch and leave no room to shift.
QRect FitPictureBox(const QSize& picture, const QRect& target, int hAlign, int vAlign)
{
    if (picture.isEmpty() || target.isEmpty())
        return target;
    // Single precision, as the ratios were computed.
    const float rs = static_cast<float>(picture.width()) / static_cast<float>(picture.height());
    const float rd = static_cast<float>(target.width()) / static_cast<float>(target.height());
    QRect box = target;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    if (rs < rd) {
        const int w = static_cast<int>(std::nearbyint(static_cast<float>(target.width()) * rs / rd));
        const int room = target.width() - w;
        // Halves go to the even number: a room of 5 shifts by 2, a room of 7 by 4.
        const int shift = hAlign == kAlignCentreH ? static_cast<int>(std::nearbyint(room / 2.0))
            : hAlign == kAlignRight               ? room
                                                  : 0;
        box.setRect(target.left() + shift, target.top(), w, target.height());
    } else {
        const int h = static_cast<int>(std::nearbyint(static_cast<float>(target.height()) * rd / rs));
        const int room = target.height() - h;
        const int shift = vAlign == kAlignCentreV ? static_cast<int>(std::nearbyint(room / 2.0))
            : vAlign == kAlignBottom              ? room
                                                  : 0;
        box.setRect(target.left(), target.top() + shift, target.width(), h);
    }
    return box;
}

// False means that a load failed. A missing label or file counts as success and leaves the target
// as it was.
bool LoadPictureFitted(const QString& file, QLabel* scratch, QLabel* target, bool fit, int hAlign, int vAlign,
    bool keepLoaded, QString* error)
{
    if (!scratch || !target || !fileExists(file))
        return true;
    // The same name again reuses the picture in the scratch box without reading the file;
    // keepLoaded uses what the box holds whatever the name.
    if (!keepLoaded && file != PictureFileInBox(scratch)) {
        const Picture picture = LoadPicture(resolveExisting(file), error);
        // Leaving before the properties are set keeps the previous picture and its file name
        // together in the scratch box.
        if (picture.isNull())
            return false;
        scratch->setProperty(kPictureProperty, QVariant::fromValue(picture));
        scratch->setProperty(kFileProperty, file);
        scratch->setPixmap(QPixmap::fromImage(picture.image()));
        scratch->adjustSize();
    }
    const Picture picture = PictureInBox(scratch);
    // Fitting starts from the target's current geometry and overwrites it, so a later call fits
    // within the box this one left.
    if (fit)
        target->setGeometry(FitPictureBox(picture.size(), target->geometry(), hAlign, vAlign));
    // Read after the fit, since setGeometry changes it; the contents rectangle leaves out the
    // label's frame and margins.
    const QSize inner = target->contentsRect().size();
    if (picture.isNull() || inner.isEmpty()) {
        target->clear();
        return true;
    }
    target->setPixmap(QPixmap::fromImage(picture.scaled(inner, target->devicePixelRatioF())));
    return true;
}

} // namespace platform
