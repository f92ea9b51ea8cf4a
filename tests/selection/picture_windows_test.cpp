// Pictures painted fitted into picture boxes, and the drawing and picture windows that
// ShowModelPicture fills: content recognised whatever the extension, one cache per scratch box,
// the fit and alignment, labels from the dimension record, clipboard and printed page.

#include "demodata/demo_catalogue.h"
#include "demodata/model_pictures.h"
#include "engine/engine_globals.h"
#include "engine/model_pictures.h"
#include "platform/files.h"
#include "platform/gui/picture_loader.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/report_output.h"
#include "platform/gui/twips.h"
#include "selection/picture_windows.h"
#include "selection/rpt_drawing.h"
#include "shell/globals.h"
#include "shell/gui/window_helpers.h"
#include "support/pdf_pages.h"
#include "support/test_support.h"
#include "support/units_switch.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A square SVG of one colour, width x height px.
QByteArray SvgOf(const char* colour, int width = 40, int height = 40)
{
    // Each arg() call replaces all places with the lowest remaining number, so width and height go
    // into both the svg and the rect. Equal arguments give equal bytes, which the clipboard and
    // print tests rely on when they compare with a second call.
    return QStringLiteral("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                          "height=\"%2\"><rect width=\"%1\" height=\"%2\" fill=\"%3\"/></svg>\n")
        .arg(width)
        .arg(height)
        .arg(QLatin1String(colour))
        .toUtf8();
}

// The encoder is chosen by `format` alone, so a test can store, say, PNG bytes under a .jpg name.
// QBuffer writes straight into `bytes`, and QImage::save() needs it open for writing.
QByteArray RasterOf(const QColor& colour, const char* format, QSize size = QSize(40, 20))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The middle is taken because scaling can blend colours at the edges. A label without a picture
// gives an invalid QColor, so the comparison fails cleanly and no pixel of a null image is read.
QColor CentreOf(const QLabel* box)
{
    const QImage image = box->pixmap().toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override { gDataPath = mFolder.path(); }
    void TearDown() override
    {
        // Both windows are single instances that ShowModelPicture uses again. Left loaded, they
        // would bring their picture, caption and geometry into the next test.
        if (frmDrawing::isLoaded())
            delete frmDrawing::instance();
        if (frmPicture::isLoaded())
            delete frmPicture::instance();
    }
    // Makes the parent folders first, since QFile creates none, and replaces a file of the same
    // name. The QFile closes when it goes out of scope, so the bytes are on disk by the time the
    // caller has the path.
    QString write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = mFolder.file(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The label has no parent, so the caller owns it and keeps it in a unique_ptr.
    static QLabel* box(QRect geometry = QRect(0, 0, 100, 100))
    {
        auto* label = new QLabel;
        label->setGeometry(geometry);
        return label;
    }

    testing_support::TempFolder mFolder;
};

TEST_F(PictureTest, ContentDecidesTheFormatWhateverTheExtension)
{
    // Each extension disagrees with the content: SVG under .wmf and .jpg, JPEG under .BMP, PNG
    // under .jpg and BMP under .ico. Only the SVG files may come back as vector pictures, and the
    // size must be the one the content declares.
    struct Case {
        const char* file;
        QByteArray bytes;
        bool vector;
        QSize size;
    } cases[] = {
        { "drawing/785.wmf", SvgOf("red", 60, 30), true, QSize(60, 30) },
        { "icons/785.jpg", SvgOf("red"), true, QSize(40, 40) },
        { "photo/RV12Q.BMP", RasterOf(Qt::blue, "JPG"), false, QSize(40, 20) },
        { "icons/GK.jpg", RasterOf(Qt::green, "PNG"), false, QSize(40, 20) },
        { "icons/E.ico", RasterOf(Qt::green, "BMP"), false, QSize(40, 20) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QString error;
        const Picture picture = LoadPicture(write(QLatin1String(c.file), c.bytes), &error);
        ASSERT_FALSE(picture.isNull()) << error.toStdString();
        EXPECT_EQ(picture.isVector(), c.vector);
        EXPECT_EQ(picture.size(), c.size);
    }
    // A real metafile or any other content is no picture: the reason names the file.
    QString error;
    // The length is passed because the content holds zero bytes, at which a plain C string would
    // end.
    const QString metafile
        = write(QStringLiteral("drawing/old.wmf"), QByteArray("\xD7\xCD\xC6\x9A\x00\x00", 6));
    EXPECT_TRUE(LoadPicture(metafile, &error).isNull());
    EXPECT_TRUE(error.startsWith(QLatin1String("Invalid picture"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("old.wmf")));
}

TEST(FitPictureBoxTest, ShrinksTheLongSideAndAligns)
{
    struct Case {
        const char* name;
        QSize picture;
        QRect target;
        // 0 keeps the left edge, 1 the right edge, and 2 centres. A 100 x 200 picture in the box
        // at x = 10 becomes 50 wide and leaves 50 over, so x is 10, 60 or 35.
        int hAlign;
        // 0 is top, 1 centre, 2 bottom. A 200 x 100 picture becomes 100 x 50 and leaves 50 of the
        // height over, so y is 10, 35 or 60.
        int vAlign;
        QRect expected;
    } cases[] = {
        { "wide_top", { 200, 100 }, { 10, 10, 100, 100 }, 2, 0, { 10, 10, 100, 50 } },
        { "wide_centre", { 200, 100 }, { 10, 10, 100, 100 }, 2, 1, { 10, 35, 100, 50 } },
        { "wide_bottom", { 200, 100 }, { 10, 10, 100, 100 }, 2, 2, { 10, 60, 100, 50 } },
        { "tall_left", { 100, 200 }, { 10, 10, 100, 100 }, 0, 1, { 10, 10, 50, 100 } },
        { "tall_right", { 100, 200 }, { 10, 10, 100, 100 }, 1, 1, { 60, 10, 50, 100 } },
        { "tall_centre", { 100, 200 }, { 10, 10, 100, 100 }, 2, 1, { 35, 10, 50, 100 } },
        { "half_goes_to_even", { 1, 4 }, { 0, 0, 10, 10 }, 0, 0, { 0, 0, 2, 10 } },
        { "same_ratio_keeps_box", { 50, 50 }, { 5, 5, 80, 80 }, 2, 1, { 5, 5, 80, 80 } },
        { "empty_picture_keeps_box", { 0, 0 }, { 5, 5, 80, 80 }, 2, 1, { 5, 5, 80, 80 } },
        { "box_without_area_kept", { 10, 20 }, { 5, 5, 80, 0 }, 2, 1, { 5, 5, 80, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Small pictures grow as well: 50 x 50 fills the 80 x 80 box. A 1 x 4 picture in 10 x 10
        // takes the full height and a width of 10 / 4 = 2.5, which rounds to the even 2. A picture
        // or box without area gives the box back unchanged, so nothing is divided by zero.
        EXPECT_EQ(FitPictureBox(c.picture, c.target, c.hAlign, c.vAlign), c.expected);
    }
}

TEST_F(PictureTest, EachScratchBoxKeepsItsOwnPicture)
{
    const QString red = write(QStringLiteral("icons/red.jpg"), SvgOf("#ff0000"));
    const QString blue = write(QStringLiteral("icons/blue.jpg"), RasterOf(Qt::blue, "PNG", QSize(40, 40)));
    std::unique_ptr<QLabel> scratchA(box()), scratchB(box()), targetA(box()), targetB(box());

    // The order is the point of this test. Were the last file name kept once for all boxes, the
    // third call would take red as already loaded and paint the blue picture that scratch box B
    // still holds.
    ASSERT_TRUE(LoadPictureFitted(blue, scratchB.get(), targetB.get(), true, 2, 1, false));
    ASSERT_TRUE(LoadPictureFitted(red, scratchA.get(), targetA.get(), true, 2, 1, false));
    // The red file was loaded last, but into the other box: this one must read it too.
    ASSERT_TRUE(LoadPictureFitted(red, scratchB.get(), targetB.get(), true, 2, 1, false));
    EXPECT_EQ(CentreOf(targetA.get()), QColor(Qt::red));
    EXPECT_EQ(CentreOf(targetB.get()), QColor(Qt::red));
    EXPECT_EQ(PictureFileInBox(scratchB.get()), red);
}

TEST_F(PictureTest, UnchangedFileIsNotReadAgainAndKeepLoadedReadsNothing)
{
    const QString file = write(QStringLiteral("icons/one.jpg"), SvgOf("#ff0000"));
    const QString other = write(QStringLiteral("icons/two.jpg"), SvgOf("#0000ff"));
    std::unique_ptr<QLabel> scratch(box()), target(box());
    // The first call reads the red picture into the scratch box; the steps below tell by colour
    // whether a later call painted from that box or went back to disk.
    ASSERT_TRUE(LoadPictureFitted(file, scratch.get(), target.get(), false, 0, 0, false));

    // The file changes on disk; the box still holds what it read.
    write(QStringLiteral("icons/one.jpg"), SvgOf("#00ff00"));
    ASSERT_TRUE(LoadPictureFitted(file, scratch.get(), target.get(), false, 0, 0, false));
    // Red although the file is now green: for the same path the picture is painted from the
    // scratch box.
    EXPECT_EQ(CentreOf(target.get()), QColor(Qt::red));
    // keepLoaded paints what the box holds, whatever file is named (as long as it exists).
    ASSERT_TRUE(LoadPictureFitted(other, scratch.get(), target.get(), false, 0, 0, true));
    EXPECT_EQ(CentreOf(target.get()), QColor(Qt::red));
    // The same call as before with keepLoaded false. The path differs from the one in the box, so
    // the file is read this time and the target turns blue.
    ASSERT_TRUE(LoadPictureFitted(other, scratch.get(), target.get(), false, 0, 0, false));
    EXPECT_EQ(CentreOf(target.get()), QColor(Qt::blue));
}

TEST_F(PictureTest, FittedTargetChangesItsBoxAndMissingFileLeavesItAlone)
{
    const QString wide = write(QStringLiteral("drawing/wide.wmf"), SvgOf("#ff0000", 200, 100));
    std::unique_ptr<QLabel> scratch(box()), target(box(QRect(10, 10, 100, 100)));
    // The 200 x 100 picture shrinks to 100 x 50, and bottom alignment puts the 50 px left over
    // above it, which moves y from 10 to 60. The target's own geometry is both the area to fit
    // into and the result, so a second fit starts from the smaller box.
    ASSERT_TRUE(LoadPictureFitted(wide, scratch.get(), target.get(), true, 2, 2, false));
    EXPECT_EQ(target->geometry(), QRect(10, 60, 100, 50));
    EXPECT_EQ(target->pixmap().size(), QSize(100, 50));
    EXPECT_EQ(scratch->size(), QSize(200, 100)); // the scratch box takes the picture's size

    const QPixmap before = target->pixmap();
    // A missing file counts as success, with nothing painted and no error, in contrast to a file
    // that exists but cannot be decoded.
    ASSERT_TRUE(LoadPictureFitted(
        mFolder.file(QStringLiteral("drawing/none.wmf")), scratch.get(), target.get(), true, 2, 1, false));
    EXPECT_EQ(target->geometry(), QRect(10, 60, 100, 50));
    // Equal cache keys mean that it is still the same pixmap, not merely one painted again with
    // the same look.
    EXPECT_EQ(target->pixmap().cacheKey(), before.cacheKey());

    // Not fitted: stretched over the box as it is.
    std::unique_ptr<QLabel> stretched(box(QRect(0, 0, 30, 90)));
    ASSERT_TRUE(LoadPictureFitted(wide, scratch.get(), stretched.get(), false, 2, 1, false));
    // Without fitting the proportions are given up: the 2:1 picture fills the 30 x 90 box and the
    // box keeps its size.
    EXPECT_EQ(stretched->pixmap().size(), QSize(30, 90));
}

TEST_F(PictureTest, UndecodableFileLeavesBothBoxesAsTheyWere)
{
    const QString bad = write(QStringLiteral("icons/bad.jpg"), QByteArray("not a picture"));
    std::unique_ptr<QLabel> scratch(box()), target(box());
    QString error;
    EXPECT_FALSE(LoadPictureFitted(bad, scratch.get(), target.get(), true, 2, 1, false, &error));
    EXPECT_TRUE(error.startsWith(QLatin1String("Invalid picture")));
    // The failed file is not noted as the box's content, so a later call with the same path cannot
    // mistake it for a picture already read.
    EXPECT_TRUE(PictureFileInBox(scratch.get()).isEmpty());
    EXPECT_EQ(target->geometry(), QRect(0, 0, 100, 100));
}

// ShowModelPicture with a small data folder: a drawing and photo of the 885 utility set and a
// dimension record of model 810.
class ShowModelPictureTest : public PictureTest {
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        // Set anew for each test, because some tests here switch to SI units and the globals
        // outlive the fixture.
        gImperialUnits = true;
        // The header line is followed by one record: series, model, the number of dimensions, then
        // that many name and value pairs. Here the 2 stands for A = 12 and B = 1.5.
        write(QStringLiteral("SIZES.DTA"),
            QByteArray("\"header\"\r\n\"885\",\"810\",2,\"A\",12,\"B\",1.5\r\n"));
        // The two shapes are opposite, 300 x 100 and 100 x 300, and differ in colour, so geometry
        // and centre pixel both tell which drawing is in the window.
        mWide = write(QStringLiteral("drawing/885.wmf"), SvgOf("#ff0000", 300, 100));
        mTall = write(QStringLiteral("drawing/RBI.wmf"), SvgOf("#0000ff", 100, 300));
        mPhoto = write(QStringLiteral("icons/885.jpg"), RasterOf(Qt::green, "JPG", QSize(80, 60)));
        gSelSeries = QStringLiteral("885");
        gSelModel = QStringLiteral("810");
    }
    QString mWide;
    QString mTall;
    QString mPhoto;
};

TEST_F(ShowModelPictureTest, DrawingWindowShowsTheDrawingAndTheDimensionLines)
{
    ShowModelPicture(QStringLiteral("885"), QStringLiteral("810"), kPictureDrawing, kShowTrue, false);
    ASSERT_TRUE(frmDrawing::isLoaded());
    frmDrawing* form = frmDrawing::instance();
    EXPECT_TRUE(form->isVisible());
    // There is no main window in this test, so the drawing window stands on its own without a
    // parent.
    EXPECT_EQ(form->parentWidget(), nullptr);
    EXPECT_EQ(form->windowTitle(), "Drawing for Model 810");
    EXPECT_EQ(form->lblDimensionTitle->text(), "  A    B   ");
    // Both lines are 11 characters long, and each name stands over the decimal point of its value:
    // A over the point of 12.0, B over the point of 1.5. The blanks are therefore part of what is
    // checked.
    EXPECT_EQ(form->lblDimensions->text(), "12.0  1.5  ");
    EXPECT_TRUE(form->lblRTFDimensionTitle->text().startsWith(QLatin1String("{\\rtf1")));
    EXPECT_TRUE(form->lblRTFDimensions->text().contains(QLatin1String("12.0  1.5  \\par }")));
    EXPECT_FALSE(form->lblRTFDimensions->isVisibleTo(form));
    EXPECT_EQ(form->lblDimMeasure->text(), "[in inches]");
    EXPECT_EQ(CentreOf(form->picPicture), QColor(Qt::red));
    EXPECT_TRUE(form->shownPicture().isVector());
    // A drawing that is shown is not stored for the submittal; that happens only when the show
    // argument is something other than kShowTrue.
    EXPECT_EQ(gSubmittalPicture, QString());

    // The series alone, with SI units: captioned by the series; an empty record gives empty lines.
    gImperialUnits = false;
    // SIZES.DTA has no record for 899, so the values line must be emptied and not keep the figures
    // of model 810.
    gSelModel = QStringLiteral("899");
    ShowModelPicture(QStringLiteral("885"), QString(), kPictureDrawing, kShowTrue, false);
    // The open window is filled again and no second one is made, so `form` stays valid.
    EXPECT_EQ(frmDrawing::instance(), form);
    EXPECT_EQ(form->windowTitle(), "Drawing for Series 885");
    EXPECT_EQ(form->lblDimensions->text(), QString());
    EXPECT_EQ(form->lblDimMeasure->text(), "[in cm]");
}

// A drawing left open while the units are switched on the main window names the units in force
// when the user comes back to it, both ways.
TEST_F(ShowModelPictureTest, DrawingLeftOpenFollowsASwitchOfUnits)
{
    ShowModelPicture(QStringLiteral("885"), QStringLiteral("810"), kPictureDrawing, kShowTrue, false);
    ASSERT_TRUE(frmDrawing::isLoaded());
    frmDrawing* form = frmDrawing::instance();
    ASSERT_EQ(form->lblDimMeasure->text(), "[in inches]");
    QWidget mainWindow; // where the units are switched
    mainWindow.show();
    // The test starts in inches, so going to SI first and then back makes each step a real change.
    const struct {
        bool imperial;
        const char* measure;
    } steps[] { { false, "[in cm]" }, { true, "[in inches]" } };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.measure);
        // The helper's flag is true for a switch to SI, hence the negation of `imperial`.
        ASSERT_TRUE(testing_support::SwitchUnitsAndReturn(mainWindow, !s.imperial, form));
        EXPECT_EQ(form->lblDimMeasure->text(), QLatin1String(s.measure));
        EXPECT_EQ(form->lblDimensions->text(), "12.0  1.5  "); // the table is kept in inches
    }
}

TEST_F(ShowModelPictureTest, SecondDrawingIsFittedIntoTheWholePictureArea)
{
    ShowModelPicture(QStringLiteral("885"), QStringLiteral("810"), kPictureDrawing, kShowTrue, false);
    frmDrawing* form = frmDrawing::instance();
    // The 300 x 100 drawing is limited by the width of the area and leaves a low strip. Fitting
    // the next drawing into that strip would make it tiny, so the full area must be the starting
    // point each time.
    const QRect afterWide = form->picPicture->geometry();
    ShowModelPicture(QStringLiteral("RBI"), QStringLiteral("RBI-10"), kPictureDrawing, kShowTrue, false);
    const QRect afterTall = form->picPicture->geometry();
    // The tall drawing takes the whole height of the area, not the strip the wide one left.
    EXPECT_GT(afterTall.height(), afterWide.height());
    EXPECT_EQ(CentreOf(form->picPicture), QColor(Qt::blue));
    ShowModelPicture(QStringLiteral("885"), QStringLiteral("810"), kPictureDrawing, kShowTrue, false);
    // Back to the first drawing, exactly the same rectangle: nothing of the tall drawing's narrow
    // box is carried over.
    EXPECT_EQ(form->picPicture->geometry(), afterWide);
}

TEST_F(ShowModelPictureTest, ArrangementDrawingIsCaptionedWithItsKey)
{
    write(QStringLiteral("drawing/DBCW.wmf"), SvgOf("#ff0000", 200, 100));
    gArrangementDrawing = QStringLiteral("DBCW.wmf");
    gArrangementKey = QStringLiteral("DB CW 810");
    ShowModelPicture(QStringLiteral("885"), QStringLiteral("810"), kPictureDrawing, kShowTrue, false);
    // Series and model are the ones captioned "Drawing for Model 810" elsewhere, so the changed
    // caption can only come from gArrangementKey.
    EXPECT_EQ(frmDrawing::instance()->windowTitle(), "Drawing for Model DB CW 810");
}

TEST_F(ShowModelPictureTest, RememberOnlyStoresTheDrawingForTheSubmittal)
{
    // With show = 0 the drawing is still looked up, but only its path is kept and no window is
    // created.
    ShowModelPicture(QStringLiteral("885"), QStringLiteral("810"), kPictureDrawing, 0, false);
    EXPECT_EQ(gSubmittalPicture, mWide);
    EXPECT_FALSE(frmDrawing::isLoaded());
    // show = 1 is not True (-1) either.
    gSubmittalPicture.clear();
    // The global was cleared just before, so the path found in it afterwards was stored by this
    // second call.
    ShowModelPicture(QStringLiteral("885"), QStringLiteral("810"), kPictureDrawing, 1, false);
    EXPECT_EQ(gSubmittalPicture, mWide);
    EXPECT_FALSE(frmDrawing::isLoaded());
}

TEST_F(ShowModelPictureTest, NothingFoundIsAnInformationBoxWhateverShowSays)
{
    // A marker value: a search that finds nothing must leave the stored submittal drawing as it
    // was.
    gSubmittalPicture = QStringLiteral("kept");
    // Each message box uses up one queued answer, so one is set before each call.
    testing_support::messages().setNextAnswer(ResultOk);
    ShowModelPicture(QStringLiteral("785INS"), QStringLiteral("785-10INS"), kPictureDrawing, 0, false);
    testing_support::messages().setNextAnswer(ResultOk);
    ShowModelPicture(QStringLiteral("RV"), QString(), kPicturePhoto, 0, false);

    const auto& shown = testing_support::messages().shown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].text, "No Drawing Available for Model 785-10INS");
    EXPECT_EQ(shown[0].style, MsgOk | MsgInformation);
    EXPECT_EQ(shown[0].caption, "Zephal 13");
    // With an empty model the text falls back to the series, and the photo kind changes "Drawing"
    // to "Photo". gMessageText keeps the wording of the latest box.
    EXPECT_EQ(shown[1].text, "No Photo Available for Series RV");
    EXPECT_EQ(gMessageText, "No Photo Available for Series RV");
    EXPECT_EQ(gSubmittalPicture, "kept");
    EXPECT_FALSE(frmDrawing::isLoaded());
    EXPECT_FALSE(frmPicture::isLoaded());
}

TEST_F(ShowModelPictureTest, UnreadablePictureIsReportedInAPlainBox)
{
    // Replaces the readable RBI drawing from SetUp. The file exists and is found, so it is
    // decoding that fails and not the search. The length is explicit because the content holds
    // zero bytes.
    write(QStringLiteral("drawing/RBI.wmf"), QByteArray("\x01\x00\x09\x00 metafile", 14));
    testing_support::messages().setNextAnswer(ResultOk);
    ShowModelPicture(QStringLiteral("RBI"), QStringLiteral("RBI-10"), kPictureDrawing, kShowTrue, false);
    const auto& shown = testing_support::messages().shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.startsWith(QLatin1String("Invalid picture")));
    EXPECT_EQ(shown[0].style, MsgOk);
    // No override cursor may be left behind on the failure path, or the program would go on
    // showing it after the box is closed.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ShowModelPictureTest, PhotoWindowKeepsItsCaptionAndCopiesThePicture)
{
    // The photo window opens although show is 0; for a drawing the same value would only store the
    // path.
    ShowModelPicture(QStringLiteral("885"), QStringLiteral("810"), kPicturePhoto, 0, false);
    ASSERT_TRUE(frmPicture::isLoaded());
    frmPicture* form = frmPicture::instance();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Picture Display Screen");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Another picture loaded through the same scratch box afterwards (the main window's splash)
    // does not change what the window copies.
    const QString other = write(QStringLiteral("icons/ZephalSplashScreen.jpg"), SvgOf("#0000ff"));
    std::unique_ptr<QLabel> splash(box());
    QLabel* scratch = form->findChild<QLabel*>(QStringLiteral("picSource"));
    ASSERT_NE(scratch, nullptr); // without a main window, the window's own scratch box
    LoadPictureFitted(other, scratch, splash.get(), true, 2, 1, false);

    form->cmdClipboard_Click();
    const QImage copied = QGuiApplication::clipboard()->image();
    // The copy has the photo's own 80 x 60 pixels, not the size at which the box shows it. The
    // picture put into the scratch box is 40 x 40, so the size alone would already give a mix-up
    // away.
    ASSERT_EQ(copied.size(), QSize(80, 60));
    const QColor centre = copied.pixelColor(40, 30);
    // JPEG is lossy, so pure green does not come back exactly; limits on the channels replace a
    // comparison for equality.
    EXPECT_LT(centre.red(), 40);
    EXPECT_GT(centre.green(), 200);
    EXPECT_LT(centre.blue(), 40);
}

TEST_F(ShowModelPictureTest, DrawingCopiesAsSvgWithABitmapBeside)
{
    ShowModelPicture(QStringLiteral("885"), QStringLiteral("810"), kPictureDrawing, kShowTrue, false);
    frmDrawing::instance()->cmdClipboard_Click();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // Byte for byte the file that was written: the SVG source itself goes on the clipboard, not a
    // new rendering of it. Programs that cannot take SVG find the bitmap at the drawing's natural
    // size.
    EXPECT_EQ(data->data(QStringLiteral("image/svg+xml")), SvgOf("#ff0000", 300, 100));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(300, 100));

    frmDrawing::instance()->cmdClose_Click();
    EXPECT_FALSE(frmDrawing::isLoaded());
}

// The printed page: rptDrawing run over the window, read back from its one page.
TEST_F(ShowModelPictureTest, PrintedPageHoldsCaptionDrawingAndDimensionLines)
{
    ShowModelPicture(QStringLiteral("885"), QStringLiteral("810"), kPictureDrawing, kShowTrue, false);
    frmDrawing* form = frmDrawing::instance();

    // The report takes its caption, drawing and dimension lines from the open window, so the
    // window must be filled before this call and stay loaded for it. The pages exist only after
    // run().
    std::unique_ptr<Report> report = CreateDrawingReport(form);
    ASSERT_TRUE(report->run());
    ASSERT_EQ(report->pageCount(), 1);
    const Page& page = report->pages()[0];
    EXPECT_FALSE(page.landscape());
    EXPECT_EQ(page.texts(), QStringList({ "Drawing for Model 810", "Dimensions (in inches)" }));
    // Finds an item by its name, or gives nullptr; callers assert the result before using it. The
    // rich text lines need this because texts() lists only the plain ones.
    const auto itemNamed = [&page](const char* name) -> const PageItem* {
        for (const PageItem& item : page.items)
            if (item.name == QLatin1String(name))
                return &item;
        return nullptr;
    };
    for (const char* line : { "rtfDimTitleLine", "rtfDimensions" }) {
        SCOPED_TRACE(line);
        ASSERT_NE(itemNamed(line), nullptr);
        EXPECT_EQ(itemNamed(line)->kind, PageItem::RichText);
    }
    EXPECT_TRUE(itemNamed("rtfDimensions")->text.contains(QLatin1String("12.0")));

    // At 72 dpi a twip is 1/20 px, the half-inch margin 36 px: the drawing box (84, 1080,
    // 9240 x 7128 twips) holds the red drawing at its centre; caption and lines are text on white.
    const QImage image = renderPageImage(page, 72);
    // The centre of the drawing box, by 720 twips of margin, the box's offset and half its size: x
    // = 5424 / 20 = 271 and y = 5364 / 20 = 268.
    EXPECT_EQ(image.pixelColor((720 + 84 + 4620) / 20, (720 + 1080 + 3564) / 20), QColor(Qt::red));
    // Counts pixels darker than mid grey. Red has a grey value of 87 and would count too, so the
    // bands stay clear of the drawing, which lies between about y = 90 and y = 446: the caption
    // band ends at 74 and the dimension bands start at 486.
    auto darkPixels = [&image](QRect band) {
        int dark = 0;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    };
    EXPECT_GT(darkPixels(QRect(44, 47, 300, 28)), 50); // caption
    EXPECT_GT(darkPixels(QRect(40, 486, 300, 11)), 10); // dimension heading
    EXPECT_GT(darkPixels(QRect(40, 499, 300, 11)), 10); // dimension values

    // In SI units the figures are still the record's inches, and the units line says so.
    gImperialUnits = false;
    // The two unit globals are separate variables and must be changed together.
    gMetricUnits = true;
    std::unique_ptr<Report> si = CreateDrawingReport(form);
    ASSERT_TRUE(si->run());
    // Unlike the window, which switches its label to cm, the page names the unit of the record.
    // Looking for both headings makes sure that one replaced the other and was not merely added.
    EXPECT_NE(si->pages()[0].findText(QStringLiteral("Dimensions (in inches)")), nullptr);
    EXPECT_EQ(si->pages()[0].findText(QStringLiteral("Dimensions (in cm)")), nullptr);

    testing_support::TempFolder out;
    QString error;
    EXPECT_TRUE(WritePdf(report->pages(), out.file(QStringLiteral("drawing.pdf")), report->tag, &error))
        << error.toStdString();
    // An existing file is not enough; the size shows that the page has content.
    EXPECT_GT(QFileInfo(out.file(QStringLiteral("drawing.pdf"))).size(), 1000);
}

// Another picture loaded through the shared scratch box afterwards changes neither what the
// drawing window copies nor what it prints.
TEST_F(ShowModelPictureTest, CopyAndPrintTakeTheDrawingShown)
{
    ShowModelPicture(QStringLiteral("885"), QStringLiteral("810"), kPictureDrawing, kShowTrue, false);
    frmDrawing* form = frmDrawing::instance();
    const QString other = write(QStringLiteral("icons/ZephalSplashScreen.jpg"), SvgOf("#0000ff"));
    std::unique_ptr<QLabel> splash(box());
    QLabel* scratch = form->findChild<QLabel*>(QStringLiteral("picSource"));
    ASSERT_NE(scratch, nullptr); // without a main window, the window's own scratch box
    // From here on the scratch box holds the blue picture while the window still shows the red
    // one. Code that copied or printed from the scratch box would deliver blue.
    ASSERT_TRUE(LoadPictureFitted(other, scratch, splash.get(), true, 2, 1, false));

    form->cmdClipboard_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/svg+xml")),
        SvgOf("#ff0000", 300, 100));

    std::unique_ptr<Report> report = CreateDrawingReport(form);
    ASSERT_TRUE(report->run());
    const PageItem* drawing = nullptr;
    for (const PageItem& item : report->pages()[0].items)
        if (item.name == QLatin1String("imgDrawing"))
            drawing = &item;
    ASSERT_NE(drawing, nullptr);
    // The page item carries the SVG source and not a bitmap of the window.
    EXPECT_EQ(drawing->data, SvgOf("#ff0000", 300, 100));

    // The printed job holds the same page.
    form->cmdPrint_Click();
    // The recording print service writes each job to a PDF file. Count and page number are
    // asserted before the text of page 1 is read.
    ASSERT_EQ(testing_support::printer().jobFiles.size(), 1);
    ASSERT_EQ(testing_support::pdfPageCount(testing_support::printer().jobFiles[0]), 1);
    const QString printed = testing_support::pdfPageText(testing_support::printer().jobFiles[0], 1);
    EXPECT_TRUE(printed.contains(QLatin1String("Drawing for Model 810"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QLatin1String("Dimensions (in inches)")));
}

TEST_F(PictureTest, WindowsHaveTheirNamedControls)
{
    struct Control {
        QWidget* window;
        const char* name;
        const char* className;
        const char* text;
        bool visible;
    };
    // Both windows are created directly and not through ShowModelPicture, so captions, texts and
    // visibility are those of the empty windows.
    frmDrawing* drawing = frmDrawing::instance();
    frmPicture* picture = frmPicture::instance();
    const Control controls[] = {
        { drawing, "picPicture", "QLabel", "", true },
        { drawing, "lblDimensionTitle", "QLabel", "", true },
        { drawing, "lblDimensions", "QLabel", "", true },
        { drawing, "lblRTFDimensionTitle", "QLabel", "", false },
        { drawing, "lblRTFDimensions", "QLabel", "", false },
        { drawing, "lblDimMeasure", "QLabel", "", false },
        { drawing, "cmdClipboard", "QPushButton", "&Copy to Clipboard", true },
        { drawing, "cmdPrint", "QPushButton", "&Print", true },
        { drawing, "cmdClose", "QPushButton", "&Close", true },
        { picture, "picPicture", "QLabel", "", true },
        { picture, "cmdClipboard", "QPushButton", "&Copy to Clipboard", true },
        { picture, "cmdClose", "QPushButton", "&Close", true },
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(
            QStringLiteral("%1.%2").arg(c.window->objectName(), QLatin1String(c.name)).toStdString());
        QWidget* control = c.window->findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->inherits(c.className));
        // Only buttons have their text compared; for labels the empty text in the table is a
        // placeholder and is not checked.
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            EXPECT_EQ(button->text(), QLatin1String(c.text));
        }
        // Neither window is shown, so visibility has to be asked relative to the window.
        EXPECT_EQ(control->isVisibleTo(c.window), c.visible);
    }
    EXPECT_EQ(drawing->windowTitle(), "Drawing Display Screen");
    EXPECT_EQ(picture->windowTitle(), "Picture Display Screen");
    const QFont dimensions = drawing->lblDimensionTitle->font();
    EXPECT_EQ(dimensions.pointSizeF(), 7.5);
    EXPECT_TRUE(dimensions.underline());
    EXPECT_FALSE(drawing->lblDimensions->font().underline());
    // The expected size goes through the same twips conversion as the layout, so the check does
    // not depend on how a fraction of a pixel is rounded.
    EXPECT_EQ(drawing->cmdClose->size(), TwipsRect(0, 0, 1200, 350).size());
}

// The program's printer, whose page cannot begin (its output goes nowhere).
class BrokenPrinter : public RecordingPrintService {
public:
    using RecordingPrintService::RecordingPrintService;
    // The base goes first, so that the job is recorded in `calls` and the output path set here is
    // the last one to apply. The folder does not exist, so painting on the printer cannot begin.
    void beginJob(QPrinter& printer, const QString& documentName) override
    {
        RecordingPrintService::beginJob(printer, documentName);
        printer.setOutputFileName(QStringLiteral("/no such folder/drawing.pdf"));
    }
};

TEST_F(ShowModelPictureTest, PrintingOnAPrinterThatCannotPrintIsReported)
{
    ShowModelPicture(QStringLiteral("885"), QStringLiteral("810"), kPictureDrawing, kShowTrue, false);
    // The test keeps its own shared pointer, because it reads the recorded calls after the service
    // has been handed over.
    auto broken = std::make_shared<BrokenPrinter>(mFolder.file(QStringLiteral("jobs")));
    setPrintService(broken);
    testing_support::messages().setNextAnswer(ResultOk);
    frmDrawing::instance()->cmdPrint_Click();
    EXPECT_EQ(testing_support::messages().shownTexts(),
        QStringList { QStringLiteral("The printer could not be started.") });
    // Both entries are there, so the failure comes after the dialog was accepted and the job
    // begun, not through a cancelled dialog, which would stay silent.
    EXPECT_EQ(
        broken->calls, QStringList({ QStringLiteral("dialog:Print"), QStringLiteral("job:Zephal Drawing") }));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A failed print leaves the drawing open, so the user can try again.
    EXPECT_TRUE(frmDrawing::isLoaded());
}

TEST_F(ShowModelPictureTest, TheDrawingPrintsThroughThePrintDialog)
{
    ShowModelPicture(QStringLiteral("885"), QStringLiteral("810"), kPictureDrawing, kShowTrue, false);
    // Cancelling the dialog prints nothing and says nothing.
    testing_support::printer().nextDialogAnswers.push_back(false);
    // This click uses up the queued refusal: the dialog is recorded, but no job follows it.
    frmDrawing::instance()->cmdPrint_Click();
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
    EXPECT_EQ(testing_support::printer().calls, QStringList { QStringLiteral("dialog:Print") });
    EXPECT_TRUE(testing_support::printer().jobFiles.isEmpty());
    // Emptied so that the list checked below holds only the calls of the second click.
    testing_support::printer().calls.clear();

    // No answer is queued this time, and the recording printer then accepts the dialog.
    frmDrawing::instance()->cmdPrint_Click();
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
    // One job after the dialog, on US Letter as the program's printer has it.
    EXPECT_EQ(testing_support::printer().calls,
        QStringList({ QStringLiteral("dialog:Print"), QStringLiteral("job:Zephal Drawing") }));
    ASSERT_EQ(testing_support::printer().jobFiles.size(), 1);
    EXPECT_GT(QFileInfo(testing_support::printer().jobFiles[0]).size(), 0);
    EXPECT_EQ(testing_support::printer().printer().pageLayout().pageSize().id(), QPageSize::Letter);
}

// A demo drawing in the window as the user sees it; set ZEPHAL_TEST_PICTURES to a folder to keep
// the picture, its printed page and the print job.
TEST_F(PictureTest, DemoDrawingInTheWindow)
{
    demodata::WriteModelPictures(mFolder.path());
    // The record announces 12 dimensions and lists 12 pairs, from A to Wt. A name such as "M
    // 56-184" holds a range of frame sizes, which the title line shows as "(56-184 Fr)".
    const QStringList sizes = {
        QStringLiteral("\"header\""),
        QStringLiteral("\"885\",\"810\",12,\"A\",18.0625,\"B\",17.5,\"C\",18.0625,\"D\",8.125,\"E\",9.25,"
                       "\"F\",7,\"G\",10.5,\"H\",13,\"K\",1,\"M 56-184\",14,\"M 213-215\",17,\"Wt\",96"),
    };
    ASSERT_TRUE(writeTextLines(mFolder.file(QStringLiteral("SIZES.DTA")), sizes));
    // This test uses the plain picture fixture, which sets neither the units nor the selection, so
    // it must set them itself.
    gImperialUnits = true;
    gSelSeries = QStringLiteral("885");
    gSelModel = QStringLiteral("810");
    ShowModelPicture(QStringLiteral("885"), QStringLiteral("810"), kPictureDrawing, kShowTrue, false);
    frmDrawing* form = frmDrawing::instance();
    ASSERT_TRUE(form->shownPicture().isVector());
    EXPECT_TRUE(form->lblDimensionTitle->text().contains(QLatin1String("(56-184 Fr)")));
    const QImage shot = form->grab().toImage();
    // The grabbed image is measured in device pixels, so the two sizes agree at a device pixel
    // ratio of 1.
    EXPECT_EQ(shot.size(), form->size());
    // pictureFile() gives an empty path unless a folder has been set, so an ordinary run skips the
    // report and the print job.
    if (const QString kept = testing_support::pictureFile(QStringLiteral("drawing-window.png"));
        !kept.isEmpty()) {
        shot.save(kept);
        // The printed page at 96 dpi beside it.
        std::unique_ptr<Report> report = CreateDrawingReport(form);
        ASSERT_TRUE(report->run());
        renderPageImage(report->pages()[0], 96)
            .save(testing_support::pictureFile(QStringLiteral("drawing-page.png")));
        // And as the printer gets it, to look at through a PDF viewer.
        form->cmdPrint_Click();
        ASSERT_EQ(testing_support::printer().jobFiles.size(), 1);
        QFile::copy(testing_support::printer().jobFiles[0],
            testing_support::pictureFile(QStringLiteral("drawing-job.pdf")));
    }
}

} // namespace
