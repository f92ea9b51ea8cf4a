// Genuine Windows metafiles read by the picture loader. The fixtures draw one figure on a sheet of
// 4 x 2 inches at 1440 units per inch: a black border, a red square from 0.5 to 1.5 inches, a
// thick blue line from (2.5, 0.5) to (3.5, 1.5) inches and the bold text "A 12" on the baseline
// at (1.8, 1.8) inches, 0.25 inch high. At 96 pixels per inch the sheet is 384 x 192 pixels.

#include "platform/gui/metafile_reader.h"
#include "platform/gui/picture_loader.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

#include <link.h>

using namespace platform;
using testing_support::fixturePath;

namespace {

QByteArray ReadFixture(const QString& name)
{
    QFile file(fixturePath(QStringLiteral("metafiles/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool IsInk(const QColor& c)
{
    return c.lightness() < 128;
}

int InkIn(const QImage& image, const QRect& box, bool (*ink)(const QColor&) = IsInk)
{
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            count += ink(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// A thin line drawn smooth greys the pixels it crosses.
bool IsGrey(const QColor& c)
{
    return c.lightness() < 230;
}

struct MetafileCase {
    const char* file;
    PictureFormat format;
};

class MetafileFigureTest : public ::testing::TestWithParam<MetafileCase> { };

TEST_P(MetafileFigureTest, DrawnWithItsSizeAndInkWhereTheFigureSays)
{
    const MetafileCase c = GetParam();
    const QString path = fixturePath(QStringLiteral("metafiles/") + QLatin1String(c.file));
    EXPECT_EQ(SniffPictureFormat(ReadFixture(QLatin1String(c.file))), c.format);

    QString error;
    const Picture picture = LoadPicture(path, &error);
    ASSERT_FALSE(picture.isNull()) << error.toStdString();
    EXPECT_TRUE(picture.isVector());
    EXPECT_EQ(picture.size(), QSize(384, 192));

    const QImage image = picture.image();
    ASSERT_EQ(image.size(), QSize(384, 192));
    // The red square fills 48..144 px; the blue line passes (288, 96); the paper is white.
    EXPECT_EQ(image.pixelColor(96, 96), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(60, 130), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(288, 96), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(20, 96), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(330, 60), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(96, 170), QColor(Qt::white));
    // The border runs along the sheet's edges.
    EXPECT_GT(InkIn(image, QRect(0, 90, 4, 10), IsGrey), 0);
    EXPECT_GT(InkIn(image, QRect(380, 90, 4, 10), IsGrey), 0);
    EXPECT_GT(InkIn(image, QRect(300, 188, 10, 4), IsGrey), 0);
    // The text sits above its baseline at y = 173 px, starting at x = 173 px.
    EXPECT_GT(InkIn(image, QRect(170, 152, 70, 22)), 40);
    EXPECT_EQ(InkIn(image, QRect(170, 176, 70, 10)), 0);
    EXPECT_EQ(InkIn(image, QRect(150, 100, 20, 40)), 0);
}

INSTANTIATE_TEST_SUITE_P(Metafiles, MetafileFigureTest,
    ::testing::Values(MetafileCase { "figure_placeable.wmf", PictureFormat::Wmf },
        MetafileCase { "figure_plain.wmf", PictureFormat::Wmf },
        MetafileCase { "figure.emf", PictureFormat::Emf },
        // As CAD programs write them: the background mode "transparent" set first, which leaves
        // a brush's fill solid.
        MetafileCase { "figure_transparent_background.wmf", PictureFormat::Wmf }),
    [](const auto& info) {
        QString name = QLatin1String(info.param.file);
        return name.replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
    });

// A damaged metafile takes the loader's "Invalid picture" path: cut short anywhere, a record
// claiming more than the file holds, garbage after a good header.
TEST(MetafileDamageTest, DamagedMetafilesAreRefused)
{
    testing_support::TempFolder folder;
    for (const char* name : { "figure_placeable.wmf", "figure_plain.wmf", "figure.emf" }) {
        SCOPED_TRACE(name);
        const QByteArray good = ReadFixture(QLatin1String(name));
        ASSERT_FALSE(good.isEmpty());
        QList<QByteArray> damaged;
        for (qsizetype cut : { qsizetype(8), qsizetype(30), good.size() / 2, good.size() - 6 })
            damaged << good.left(cut);
        QByteArray oversized = good;
        const qsizetype first = QByteArray(name).endsWith(".emf") ? 4 : good.size() / 3;
        oversized[first] = char(0xFF);
        oversized[first + 1] = char(0x7F);
        damaged << oversized;
        QByteArray garbage = good.left(QByteArray(name).endsWith(".emf") ? 108 : 40);
        for (int i = 0; i < 200; ++i)
            garbage += char((i * 37) & 0xFF);
        damaged << garbage;

        for (int i = 0; i < damaged.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(MetafileToSvg(damaged[i]).isEmpty());
            const QString path = folder.file(QStringLiteral("bad%1.wmf").arg(i));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(damaged[i]);
            file.close();
            QString error;
            EXPECT_TRUE(LoadPicture(path, &error).isNull());
            EXPECT_TRUE(error.startsWith(QLatin1String("Invalid picture: "))) << error.toStdString();
        }
    }
}

// The file of the loaded library whose name begins with stem ("libuemf"); empty when none is.
QString LoadedLibrary(const char* stem)
{
    struct Search {
        const char* stem;
        QString path;
    } search { stem, {} };
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            const QString path = QFile::decodeName(info->dlpi_name);
            if (path.section(QLatin1Char('/'), -1).startsWith(QLatin1String(s->stem))) {
                s->path = path;
                return 1;
            }
            return 0;
        },
        &search);
    return search.path;
}

// libuemf, which reads our EMF, and libwmf, which plays WMF, both export a function named
// wmf_free; a program whose libuemf came first once ended every WMF drawing in a bus error. The
// figures are drawn again by this same program with libuemf loaded ahead of everything else.
TEST(MetafileLibrariesTest, FiguresDrawWhicheverLibraryLoadsFirst)
{
    const QString uemf = LoadedLibrary("libuemf");
    ASSERT_FALSE(uemf.isEmpty()) << "the program reads EMF with libuemf";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), uemf);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=Metafiles/MetafileFigureTest.*") });
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 4 tests."))) << output.toStdString();
}

} // namespace
