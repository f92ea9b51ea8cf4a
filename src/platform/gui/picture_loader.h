#pragma once
// Picture files as the program finds them: the maker's drawings were metafiles and its photos
// bitmaps and JPEGs, and the files keep their old names (".wmf", "Q.BMP", ".jpg") whatever they
// hold now. The loader therefore goes by the content - SVG, PNG, JPEG, BMP, GIF, icon, or a
// genuine Windows metafile (WMF, placeable WMF, EMF; played into SVG) - and never by the
// extension. A vector picture stays vector, so that it is painted sharp at any size.
//
// Picture boxes are QLabels. A hidden scratch box holds a picture at its natural size; the
// fitted copy is painted into a visible box. Each scratch box remembers the file it holds, so
// that an unchanged file is not read again and one box never stands in for another.

#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QRect>
#include <QString>
#include <memory>

class QLabel;
class QPainter;
class QSvgRenderer;

namespace platform {

enum class PictureFormat { Unknown, Svg, Png, Jpeg, Bmp, Gif, Icon, Wmf, Emf };

// The format of a file's first bytes (a few hundred are enough); Unknown when none fits.
PictureFormat SniffPictureFormat(const QByteArray& head);

// A decoded picture: vector (SVG) or raster. Copies share the decoded data.
class Picture {
public:
    bool isNull() const { return !mSvg && mImage.isNull(); }
    bool isVector() const { return mSvg != nullptr; }
    // Natural size in pixels: the image's, or the SVG's own width and height.
    QSize size() const;
    // The SVG document as read (empty for a raster picture).
    QByteArray svgData() const { return mSvgData; }
    // The picture at its natural size.
    QImage image() const;
    // The whole picture stretched to the size, smoothly filtered (an SVG is drawn at that size).
    QImage scaled(const QSize& size, qreal devicePixelRatio = 1.0) const;
    // Paints the whole picture stretched into the rectangle.
    void paint(QPainter& painter, const QRectF& target) const;

    static Picture fromImage(const QImage& image);
    static Picture fromSvg(const QByteArray& svg);

private:
    QImage mImage;
    std::shared_ptr<QSvgRenderer> mSvg;
    QByteArray mSvgData;
};

// Reads a picture file by its content. A missing file, an unknown or damaged content gives a null
// picture and the reason, naming the file, in *error.
Picture LoadPicture(const QString& path, QString* error = nullptr);

// The picture a scratch box holds (null when none), and the file it was read from.
Picture PictureInBox(const QLabel* scratch);
QString PictureFileInBox(const QLabel* scratch);

// Horizontal alignment: 0 left, 1 right, 2 centre. Vertical alignment: 0 top, 1 centre, 2 bottom.
inline constexpr int kAlignLeft = 0;
inline constexpr int kAlignRight = 1;
inline constexpr int kAlignCentreH = 2;
inline constexpr int kAlignTop = 0;
inline constexpr int kAlignCentreV = 1;
inline constexpr int kAlignBottom = 2;

// The box a target takes to show a picture of that size with its aspect ratio kept: the side
// that is too long shrinks (rounded, halves to even), the other stays, and the box moves by the
// alignment within the room it had. Ratios are single precision. A box or picture without area
// keeps the target as it is.
QRect FitPictureBox(const QSize& picture, const QRect& target, int hAlign, int vAlign);

// Loads the file into the scratch box (unless keepLoaded is true, or the box holds that file
// already) and paints it, stretched over the whole target box. With fit true the target first
// takes the picture's aspect ratio (FitPictureBox), changing its own size and place, so a later
// call measures it as it was left. A missing file does nothing at all. A file that cannot be
// decoded leaves both boxes as they were and returns false with the reason in *error.
bool LoadPictureFitted(const QString& file, QLabel* scratch, QLabel* target, bool fit, int hAlign, int vAlign,
    bool keepLoaded, QString* error = nullptr);

} // namespace platform

Q_DECLARE_METATYPE(platform::Picture)
