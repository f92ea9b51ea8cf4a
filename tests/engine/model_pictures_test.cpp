// Picture and drawing look-up: the naming rules, the order of folders and spellings tried, the
// series pictures, the documents of products sold without a selection, and the demo folder's
// pictures found under every demo model.

#include "demodata/demo_catalogue.h"
#include "demodata/model_pictures.h"
#include "engine/engine_globals.h"
#include "engine/model_pictures.h"
#include "platform/files.h"
#include "platform/gui/metafile_reader.h"
#include "platform/gui/picture_loader.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// One row of the naming table. The series, model, kind, directDrive and rotation fields go in;
// mname and sname are the model and series file names expected back.
struct NamesCase {
    const char* name;
    const char* series;
    const char* model;
    // 1 in the rows for drawings and 2 in those for photos. The same series can give different
    // names for the two: 585AF gives 585BI for a drawing but 585AF for a photo.
    int16_t kind;
    bool directDrive;
    // Reaches the rules through the global gRotationText, not as an argument. With GKRM drawings,
    // "DB CW" leads to GKRMCW and "UB CCW" to GKRMCCW.
    const char* rotation;
    const char* mname;
    const char* sname;
};

// Several rows pin the order of the rules, not just their results. GFV-PG12 is first cut to its
// five leading characters, GFV-P, so the later test for PG no longer hits and the series name is
// GFV; PFVPG12 is not cut and gives PG. Moving a rule can therefore change names that the rule
// itself never mentions.
TEST(ModelPictureNamesTest, RulesInTheirOrder)
{
    // Paired rows sit on both sides of a size limit: KTZ-B500 takes the 400-500 drawing and
    // KTZ-B710 the 560-1250 one. A model that matches two wall suffixes, such as MW-12BGSRJS,
    // shows which of them is tested first.
    const NamesCase cases[] = {
        { "plain_model", "885", "810", 1, false, "", "810", "885" },
        { "erh_d_keeps_size_characters", "ERH-D", "ERH-D12X", 1, false, "", "ERH-D-2X", "ERH-D" },
        { "j_family_small", "J", "J250E", 2, false, "", "BJ100", "J" },
        { "j_family_large_l", "J", "J900L", 2, false, "", "BJ900L", "J" },
        { "rx08_10_share", "RX", "RX10", 1, false, "", "RX08_10", "RX" },
        { "insulated_suffix_dropped", "785INS", "785-10INS", 1, false, "", "785-10", "785" },
        { "ef_model_and_series", "EF", "EF-12", 1, false, "", "E-12", "E" },
        { "gfv_first_five", "GFV", "GFV12-3B", 2, false, "", "GFV12", "GFV" },
        { "restaurant_all_weather", "GKRMAW", "GK-10RMAW", 2, false, "", "GK-10", "GKRM" },
        { "all_weather", "GKAW", "GK-10HAW", 2, false, "", "GK-10H", "GK" },
        { "gk_rm_drawing_cw", "GKRM", "GK-10RM", 1, false, "DB CW", "GK-10", "GKRMCW" },
        { "gk_rm_drawing_ccw", "GKRM", "GK-10RM", 1, false, "UB CCW", "GK-10", "GKRMCCW" },
        { "gk_drawing", "GK", "GK-10", 1, false, "", "GK-10", "GK" },
        { "gkdi_is_no_utility_set", "GKDI", "GKDI-15", 1, false, "", "GKDI-15", "GKDI" },
        { "ec_q_series", "Q-EC", "Q12", 2, false, "", "Q12", "Q" },
        { "vn8_last_hit_wins", "VN8", "PFVPG12", 2, false, "", "PFVPG12", "PG" },
        { "gfv_cut_before_vn8_test", "VN8", "GFV-PG12", 2, false, "", "GFV-P", "GFV" },
        { "kxg_shows_785", "KXG", "RBF-KXG10", 1, false, "", "RBF-KXG10", "785" },
        { "kxg2", "KXG-2", "RBF-KXG10", 1, false, "", "RBF-KXG10", "785-2" },
        { "plenum_ec", "XQJDP", "XQJDP-12", 1, false, "", "XQJDP-12", "XQJDD" },
        { "dd_cuts_model", "785DD-EC", "785-10DD", 1, false, "", "785-10", "785" },
        { "dd_rules_before_no_longer_count", "EDD", "EDD0906LF1INS", 2, false, "", "E", "EDD" },
        { "vjn_dd_pair_drawing", "VJNDDEC", "VJN120-DD", 1, false, "", "VJN120-", "VJN105_120_DD" },
        { "vjn_dd_pair_photo", "VJNDDEC", "VJN120-DD", 2, false, "", "VJN120-", "VJNDD" },
        { "585af_drawing", "585AF", "585-12AF", 1, false, "", "585-12AF", "585BI" },
        { "585af_photo", "585AF", "585-12AF", 2, false, "", "585-12AF", "585AF" },
        { "ktz_small", "KTZ", "KTZ-B500", 1, false, "", "KTZ-B500", "KTZ-B400-500" },
        { "ktz_large", "KTZ", "KTZ-B710", 1, false, "", "KTZ-B710", "KTZ-B560-1250" },
        { "ktz_d_small", "KTZ-D", "KTZD450T", 1, false, "", "KTZD450T", "KTZ-D-400-500" },
        { "ktz_d_large", "KTZ-D", "KTZD630T", 1, false, "", "KTZD630T", "KTZ-D-560-1120" },
        { "rv_series", "RV", "RV12", 2, false, "", "RV12", "R" },
        { "wall_rjs_before_bgs", "MW", "MW-12BGSRJS", 1, false, "", "MW-12BGSRJS", "RJS" },
        { "wall_rjx_drawing", "NG", "NG12RJX", 1, false, "", "NG12RJX", "RJX" },
        { "wall_rjx_photo", "NG", "NG12RJX", 2, false, "", "NG12RJX", "RJS" },
        { "wall_bgx_photo_dd", "VDD", "VDD12BGX", 2, true, "", "V", "BGS_DD" },
        { "wall_none", "MW", "MW-12", 1, false, "", "MW-12", "F" },
        { "wall_none_dd", "DDQ", "DDQ12", 1, true, "", "", "VDD" },
    };
    for (const NamesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every row, empty ones included; otherwise the "UB CCW" of one row would still be
        // in force for the rows after it.
        gRotationText = QLatin1String(c.rotation);
        const ModelPictureNames names
            = DeriveModelPictureNames(QLatin1String(c.series), QLatin1String(c.model), c.kind, c.directDrive);
        EXPECT_EQ(names.mname, QLatin1String(c.mname));
        EXPECT_EQ(names.sname, QLatin1String(c.sname));
    }
}

// Points the data path at a temporary folder, so a look-up finds just the files a test has added.
// Tests build up the folder step by step and ask again after each file.
class ModelPictureFolderTest : public ::testing::Test {
protected:
    void SetUp() override { gDataPath = mFolder.path(); }
    // Creates a small file at a path relative to the folder. The content is no real picture, which
    // is enough because these tests compare paths and never load the file. A failed ASSERT_TRUE
    // leaves this helper but not the test that called it.
    void add(const QString& relative)
    {
        const QString path = mFolder.file(relative);
        // QFile creates the file but not its parent folders, so these must exist before the open.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("picture");
    }
    // Gives the path found relative to the temporary folder, or an empty string when nothing was
    // found. The file name keeps the spelling the look-up reports, so letter case is compared too.
    QString found(const char* series, const char* model, int16_t kind, bool directDrive = false)
    {
        const QString path
            = FindModelPictureFile(QLatin1String(series), QLatin1String(model), kind, directDrive).path;
        return path.isEmpty() ? QString() : QDir(mFolder.path()).relativeFilePath(path);
    }

    testing_support::TempFolder mFolder;
};

// Files are added from the last choice to the first, and each new one must win over those already
// there. The series drawing for 585AF is named 585BI by the naming rules.
TEST_F(ModelPictureFolderTest, DrawingSearchGoesModelThenIconThenSeries)
{
    add("drawing/585BI.WMF"); // stored in capitals, looked up as ".wmf"
    EXPECT_EQ(found("585AF", "585-12AF", kPictureDrawing), "drawing/585BI.WMF");
    add("icons/585-12AF.jpg");
    EXPECT_EQ(found("585AF", "585-12AF", kPictureDrawing), "icons/585-12AF.jpg");
    add("drawing/585-12AF.wmf");
    EXPECT_EQ(found("585AF", "585-12AF", kPictureDrawing), "drawing/585-12AF.wmf");
    // An empty model starts at the series drawing.
    EXPECT_EQ(found("585AF", "", kPictureDrawing), "drawing/585BI.WMF");
    // No file matches this model or its series, and the 585BI drawing must not be taken for it.
    EXPECT_EQ(found("585C", "585-12C", kPictureDrawing), QString());
}

TEST_F(ModelPictureFolderTest, PhotoSearchTriesEverySpellingInOrder)
{
    // Listed from the last choice to the first, so the look-up tries them in reverse. The names
    // come from the rules: GK-10RMAW becomes GK-10 and GKRMAW becomes GKRM, partly with a Q added.
    const char* files[] = { "photo/GKRMQ.BMP", "photo/GKRMQ.JPG", "icons/GKRMQ.JPG", "icons/GKRM.JPG",
        "icons/GK-10.jpg", "photo/GK-10Q.BMP" };
    EXPECT_EQ(found("GKRMAW", "GK-10RMAW", kPicturePhoto), QString());
    for (const char* file : files) {
        SCOPED_TRACE(file);
        // Earlier files stay in place, so a match proves that the new file ranks above all of
        // them.
        add(QLatin1String(file));
        EXPECT_EQ(found("GKRMAW", "GK-10RMAW", kPicturePhoto), QLatin1String(file));
    }
    // Any kind but a drawing is a photo.
    EXPECT_EQ(found("GKRMAW", "GK-10RMAW", 7), "photo/GK-10Q.BMP");
}

TEST_F(ModelPictureFolderTest, ArrangementDrawingOfTheUtilitySetsNamesItsKey)
{
    add("drawing/885.wmf");
    add("drawing/DBCW885.wmf");
    // The key alone changes neither the file nor the caption; it is used once an arrangement
    // drawing has been found.
    gArrangementKey = QStringLiteral("DB CW 810");

    // No arrangement chosen: the model's icon, then the series drawing, captioned by the model.
    ModelPictureFile file
        = FindModelPictureFile(QStringLiteral("885"), QStringLiteral("810"), kPictureDrawing, false);
    EXPECT_TRUE(file.path.endsWith(QLatin1String("drawing/885.wmf")));
    EXPECT_FALSE(file.arrangementCaption);
    EXPECT_EQ(DrawingCaption(QStringLiteral("885"), QStringLiteral("810"), file.arrangementCaption),
        "Drawing for Model 810");

    // Differs from the stored DBCW885.wmf in letter case and must still find it, with the path in
    // the stored spelling.
    gArrangementDrawing = QStringLiteral("dbcw885.WMF");
    file = FindModelPictureFile(QStringLiteral("885"), QStringLiteral("810"), kPictureDrawing, false);
    EXPECT_TRUE(file.path.endsWith(QLatin1String("drawing/DBCW885.wmf")));
    EXPECT_TRUE(file.arrangementCaption);
    // Same arguments as before, but the flag now makes the caption show gArrangementKey in place
    // of the model.
    EXPECT_EQ(DrawingCaption(QStringLiteral("885"), QStringLiteral("810"), file.arrangementCaption),
        "Drawing for Model DB CW 810");

    // A name from the arrangement table never leaves the drawing folder.
    add("secret.wmf");
    // The files these names point to really exist, so a fall back to 885.wmf shows that the name
    // was refused and not merely that its file was absent.
    add("drawing/sub/inner.wmf");
    add("drawing/C:secret.wmf");
    for (const char* name :
        { "../secret.wmf", "..\\secret.wmf", "sub/inner.wmf", "sub\\inner.wmf", "C:secret.wmf", "..", "." }) {
        SCOPED_TRACE(name);
        gArrangementDrawing = QLatin1String(name);
        // A refused name does not end the search: it goes on to the series drawing as if no
        // arrangement were chosen.
        EXPECT_EQ(found("885", "810", kPictureDrawing), "drawing/885.wmf");
    }
}

TEST(ModelPictureTextsTest, CaptionsAndMessagesNameTheArgumentsAsPassed)
{
    EXPECT_EQ(DrawingCaption(QStringLiteral("GK"), QString(), false), "Drawing for Series GK");
    // The look-up shortens 785-10INS to 785-10, but the message must show the model the caller
    // passed. With an empty model the text names the series instead.
    EXPECT_EQ(NoPictureMessage(QStringLiteral("785INS"), QStringLiteral("785-10INS"), kPictureDrawing),
        "No Drawing Available for Model 785-10INS");
    EXPECT_EQ(NoPictureMessage(QStringLiteral("785INS"), QString(), kPictureDrawing),
        "No Drawing Available for Series 785INS");
    EXPECT_EQ(NoPictureMessage(QStringLiteral("RV"), QStringLiteral("RV12"), kPicturePhoto),
        "No Photo Available for Model RV12");
    EXPECT_EQ(NoPictureMessage(QStringLiteral("RV"), QString(), 0), "No Photo Available for Series RV");
}

// The function both returns a path and rewrites its series argument, so each row checks the two
// results. GKRMAW falls back to the GK picture, while GKDI finds nothing although GK files exist:
// it does not belong to that family.
TEST_F(ModelPictureFolderTest, SeriesIconPathPrefersTheThumbnailAndFallsBackToTheFamily)
{
    add("icons/GK.jpg");
    add("icons/GK_sm.jpg");
    add("icons/E.bmp");
    add("icons/785.ico");
    struct Case {
        const char* series;
        // Asks for the "_sm" thumbnail. Without one the full picture is used, as 785INS shows with
        // 785.ico.
        bool small;
        const char* file;
        // What the series variable holds after the call. JL300 becomes BJ100L even though no
        // picture is found for it.
        const char* normalised;
    } cases[] = {
        { "GKRMAW", true, "icons/GK_sm.jpg", "GKRMAW" },
        { "GKRMAW", false, "icons/GK.jpg", "GKRMAW" },
        { "GKDI", true, "", "GKDI" },
        { "EBD12", false, "icons/E.bmp", "EBD12" },
        { "785INS", true, "icons/785.ico", "785" },
        { "785DDI-EC", false, "icons/785.ico", "785" },
        { "GK - Utility", false, "icons/GK.jpg", "GK - Utility" },
        { "JL300", false, "", "BJ100L" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        // A fresh variable for each row, because the call may change it.
        QString series = QLatin1String(c.series);
        const QString path = SeriesIconPath(series, c.small);
        EXPECT_EQ(
            path.isEmpty() ? QString() : QDir(mFolder.path()).relativeFilePath(path), QLatin1String(c.file));
        EXPECT_EQ(series, QLatin1String(c.normalised));
    }
}

// Adds a price database in memory to the temporary folder, with the tables that the product
// families are looked up in.
class ProductDocumentsTest : public ModelPictureFolderTest {
protected:
    void SetUp() override
    {
        // Must run before the data path is set below, since the base version points gDataPath at
        // the folder itself and would undo it.
        ModelPictureFolderTest::SetUp();
        gAppPath = mFolder.path();
        // The data folder lies inside the application folder here, so icons are expected under
        // zephal.dta/icons.
        gDataPath = mFolder.file(QStringLiteral("zephal.dta"));
        gPriceDb = platform::SqlDatabase::openMemory();
        for (const char* table : { "BLQ Fans", "BSZ Fans", "Industrial Ceiling Fans", "Bathroom Fans" })
            gPriceDb->execute(
                QStringLiteral("CREATE TABLE [%1] ([Model] TEXT COLLATE NOCASE, [Submittal] TEXT)")
                    .arg(table));
        // Keyed by series instead of model, and with a page count held as text: "3 pages" must
        // come back as 3.
        gPriceDb->execute(QStringLiteral(
            "CREATE TABLE [Inline Fans] ([Series] TEXT COLLATE NOCASE, [Submittal] TEXT, [Pages] TEXT)"));
        gPriceDb->execute(QStringLiteral("INSERT INTO [BLQ Fans] VALUES ('BLQ-70', 'BLQ-70.jpg')"));
        gPriceDb->execute(
            QStringLiteral("INSERT INTO [Inline Fans] VALUES ('FF', 'FF_Page.jpg', '3 pages')"));
        gPriceDb->execute(QStringLiteral("INSERT INTO [Bathroom Fans] VALUES ('GQF-80', 'GQF-80.Pdf')"));
        // This model has a table row but no icon, unlike GQF-80 whose icon is added below. The
        // pair shows that a row alone gives no result for this family.
        gPriceDb->execute(QStringLiteral("INSERT INTO [Bathroom Fans] VALUES ('GQF-110', 'GQF-110.pdf')"));
        add("zephal.dta/icons/GQF-80.jpg");
    }
};

// The families answer in different ways: a file name from the table, a fixed name such as
// 6JEC_Page, the word "Yes", or nothing. RL with BLQ-70 is answered from the BLQ table, while the
// unlisted BLQ-99 gets "Yes".
TEST_F(ProductDocumentsTest, ResultAndPagesByFamily)
{
    struct Case {
        const char* series;
        const char* model;
        const char* result; // "@" stands for the data folder's icons folder
        // A value of -5 means the call must leave the caller's variable alone. GQF sets it to 0
        // even when nothing is found, whereas 785 does not touch it.
        int16_t pages;
    } cases[] = {
        { "BLQ", "", "Yes", -5 },
        { "RL", "BLQ-70", "BLQ-70.jpg", 1 },
        { "RLX", "BLQ-99", "Yes", -5 },
        { "BSZ", "BSZ-36", "Yes", -5 },
        { "ZG", "ZG-12", "ZG", 1 },
        { "GZ", "", "Yes", -5 },
        { "6JEC", "6J-120", "6JEC_Page", 4 },
        { "FF", "FF-8", "FF_Page.jpg", 3 },
        { "WYT", "WYT-8", "", -5 },
        { "GQF", "GQF-80", "@GQF-80.jpg", 0 },
        { "GQF", "GQF-110", "", 0 },
        { "GQF", "GQF-999", "", 0 },
        { "785", "785-10", "", -5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.series, c.model).toStdString());
        // Set to a number that no family returns, so an untouched variable can be told from one
        // set to 0.
        int16_t pages = -5;
        const QString result = FindProductDocuments(QLatin1String(c.series), QLatin1String(c.model), pages);
        QString expected = QLatin1String(c.result);
        if (expected.startsWith(QLatin1Char('@')))
            expected = platform::resolvePath(gAppPath, QStringLiteral("Zephal.dta/icons/") + expected.mid(1));
        EXPECT_EQ(result, expected);
        EXPECT_EQ(pages, c.pages);
    }
}

// The demo folder's pictures: every demo model finds a drawing (under its metafile name, SVG or a
// genuine metafile, drawn vector by the picture loader) and a photo, and every series a picture
// and a thumbnail.
TEST(DemoModelPicturesTest, EveryDemoModelHasADrawingAndAPhoto)
{
    testing_support::TempFolder folder;
    gDataPath = folder.path();
    demodata::WriteModelPictures(folder.path());

    // Reads the first 64 bytes for the format checks, or gives an empty array if the file does not
    // open.
    auto head = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.read(64) : QByteArray();
    };
    // Collects the formats met over the whole loop; the checks after it need SVG, WMF and EMF to
    // have turned up at least once.
    QSet<int> formats;
    QSet<QString> drawingsRead;
    for (const demodata::DemoModel& m : demodata::DemoModels()) {
        SCOPED_TRACE(m.model.toStdString());
        const ModelPictureFile drawing
            = FindModelPictureFile(m.series->code, m.model, kPictureDrawing, false);
        // Stops the test here, since the lines below would have no file to load.
        ASSERT_FALSE(drawing.path.isEmpty());
        // The drawing search also accepts a picture from the icons folder, so a path alone would
        // not prove that a drawing exists.
        EXPECT_TRUE(drawing.path.contains(QLatin1String("/drawing/")));
        if (!drawingsRead.contains(drawing.path)) { // models of a family share their drawing
            drawingsRead.insert(drawing.path);
            const platform::Picture picture = platform::LoadPicture(drawing.path);
            EXPECT_TRUE(picture.isVector());
            EXPECT_EQ(picture.size(), QSize(960, 600));
            // The format is judged by the content and not by the extension, because an SVG may be
            // stored under a metafile name.
            formats.insert(int(platform::SniffPictureFormat(head(drawing.path))));
        }
        const ModelPictureFile photo = FindModelPictureFile(m.series->code, m.model, kPicturePhoto, false);
        EXPECT_FALSE(photo.path.isEmpty());
    }
    // Drawings as the maker ships them beside the SVG ones.
    EXPECT_TRUE(formats.contains(int(platform::PictureFormat::Svg)));
    EXPECT_TRUE(formats.contains(int(platform::PictureFormat::Wmf)));
    EXPECT_TRUE(formats.contains(int(platform::PictureFormat::Emf)));
    // These two files fix both kinds of WMF by name: GKRMCW.wmf starts without the placeable
    // header and 885.wmf with it.
    EXPECT_EQ(platform::SniffMetafile(
                  head(platform::resolvePath(folder.path(), QStringLiteral("drawing/GKRMCW.wmf")))),
        platform::MetafileKind::Wmf);
    EXPECT_EQ(platform::SniffMetafile(
                  head(platform::resolvePath(folder.path(), QStringLiteral("drawing/885.wmf")))),
        platform::MetafileKind::PlaceableWmf);
    for (const demodata::SeriesInfo& s : demodata::DemoSeries()) {
        SCOPED_TRACE(s.code.toStdString());
        QString series = s.code;
        // The ending matters: without a thumbnail the call would fall back to the full picture and
        // still return a path.
        EXPECT_TRUE(SeriesIconPath(series, true).endsWith(QLatin1String("_sm.jpg")));
        // Restores the code, as the call above may have rewritten it.
        series = s.code;
        EXPECT_FALSE(SeriesIconPath(series, false).isEmpty());
        EXPECT_FALSE(FindModelPictureFile(s.code, QString(), kPictureDrawing, false).path.isEmpty());
    }
    // The KXG supply set borrows the 785 drawing name but is a housed blower: its models have
    // drawings of their own, titled with their series.
    const QString kxg
        = FindModelPictureFile(QStringLiteral("KXG"), QStringLiteral("RBF-KXG10"), kPictureDrawing, false)
              .path;
    // If the model had no drawing of its own, the search would go on to the series drawing, which
    // for KXG is the one named 785, and this title would show the mix-up. Reading the file as text
    // works because the drawing is an SVG.
    EXPECT_TRUE(platform::readTextFile(kxg).contains(QLatin1String("KXG SERIES")));
}

} // namespace
