// The genuine metafiles the generator writes draw again in the program: this program links the
// writer's libuemf ahead of the reader's libwmf, and both export a function named wmf_free, which
// once sent every WMF drawing of such a program into a bus error.

#include "demodata/metafile_drawing.h"
#include "platform/gui/picture_loader.h"
#include "support/test_support.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(DemoMetafileDrawingTest, EachKindDrawsItsFigure)
{
    // 192 x 96 px (2 x 1 in.): white paper, a red square from 48 to 96 px, a blue bar lower right.
    const QByteArray svg
        = "<svg xmlns='http://www.w3.org/2000/svg' width='192' height='96' viewBox='0 0 192 96'>"
          "<rect x='0' y='0' width='192' height='96' fill='#ffffff'/>"
          "<rect x='48' y='24' width='48' height='48' fill='#ff0000'/>"
          "<rect x='130' y='60' width='50' height='20' fill='#0000ff'/></svg>";
    const struct {
        const char* name;
        demodata::MetafileKind kind;
        platform::PictureFormat format;
    } cases[] = {
        { "placeable_wmf", demodata::MetafileKind::PlaceableWmf, platform::PictureFormat::Wmf },
        { "plain_wmf", demodata::MetafileKind::PlainWmf, platform::PictureFormat::Wmf },
        { "emf", demodata::MetafileKind::Emf, platform::PictureFormat::Emf },
    };
    testing_support::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray metafile = demodata::SvgToMetafile(svg, c.kind);
        EXPECT_EQ(platform::SniffPictureFormat(metafile), c.format);
        const QString path = folder.file(QLatin1String(c.name) + QStringLiteral(".wmf"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(metafile);
        file.close();

        QString error;
        const platform::Picture picture = platform::LoadPicture(path, &error);
        ASSERT_FALSE(picture.isNull()) << error.toStdString();
        EXPECT_TRUE(picture.isVector());
        EXPECT_EQ(picture.size(), QSize(192, 96));
        const QImage image = picture.image();
        EXPECT_EQ(image.pixelColor(72, 48), QColor(Qt::red));
        EXPECT_EQ(image.pixelColor(155, 70), QColor(Qt::blue));
        EXPECT_EQ(image.pixelColor(20, 48), QColor(Qt::white));
    }
}

} // namespace
