// The demo data the blower selection's details, actions and documentation windows read: the
// component and shaft tables, the arrangement look-up and its drawings, the torque minimums,
// the certification fields, the price rows, the help topics and the shipped selection list,
// each with the gaps the windows must cope with (no sound record, a Null flag, an empty
// address, a curve too long to draw).

#include "demodata/arrangements.h"
#include "demodata/catalogue_tables.h"
#include "demodata/demo_catalogue.h"
#include "demodata/demo_folder.h"
#include "demodata/help_documents.h"
#include "demodata/models_file.h"
#include "demodata/price_database.h"
#include "demodata/selection_list.h"
#include "demodata/series_features.h"
#include "demodata/sound_file.h"
#include "support/demo_template.h"

#include "platform/dbf_file.h"
#include "platform/files.h"
#include "platform/sql_database.h"
#include "shell/help_files.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each test reads files of one demo folder, shared through demoFolderTemplate(), and compares them
// with the catalogue functions in demodata. The helpers go from a path to a table to a field's
// value and keep no state. Since the folder is shared, a test must not write to it.
class SelectionDataTest : public ::testing::Test {
protected:
    static QString data(const QString& relative)
    {
        return QDir(testing_support::demoFolderTemplate()).filePath(QStringLiteral("zephal.dta/") + relative);
    }
    static platform::DbfTable table(const char* file)
    {
        return platform::readDbf(data(QStringLiteral("Database/") + QLatin1String(file)));
    }
    // QList::value gives an invalid QVariant for an index outside the row, where operator[] would
    // not be allowed. An invalid value then reads as 0 or as empty text.
    static QVariant value(const platform::DbfTable& t, const QVariantList& row, const char* field)
    {
        return row.value(t.fieldIndex(QLatin1String(field)));
    }
};

// Reads COMPON.DBF twice: first for what the whole table must cover, then for one model, following
// the steps from a duty to a shaft and from the shaft to its speed limit.
TEST_F(SelectionDataTest, ComponentRowsCoverEveryGridAndTheSpeedWarning)
{
    const platform::DbfTable compon = table("COMPON.DBF");
    QSet<int> grids;
    QHash<QString, int> rowsOf;
    int noShaftSpeed = 0;
    for (const QVariantList& row : compon.rows) {
        grids << value(compon, row, "GRIDTYPE").toInt();
        ++rowsOf[value(compon, row, "MODEL").toString()];
        // A speed of 0 stands for no shaft limit, and an empty field counts the same.
        noShaftSpeed += value(compon, row, "SHAFTRPM").toInt() == 0 ? 1 : 0;
        // The inch mark is part of the stored text; the look-up by shaft further down appends it
        // for that reason.
        EXPECT_TRUE(value(compon, row, "SHAFTDIA").toString().endsWith(QLatin1Char('"')));
    }
    // Set equality also refuses a grid type outside 1 to 5.
    EXPECT_EQ(grids, (QSet<int> { 1, 2, 3, 4, 5 }));
    EXPECT_GT(noShaftSpeed, 0);
    const QString model = QLatin1String(demodata::kArrangementRowsModel);
    EXPECT_GE(rowsOf.value(model), 7);

    // A usual duty of the model: its standard shaft carries it, its curve turns it faster than
    // the overhung arrangement 9 shaft allows but within the wheel's limit.
    const demodata::DemoModel* m = demodata::FindModel(model);
    // Ends the test here, as the model is dereferenced in the next step.
    ASSERT_NE(m, nullptr);
    const demodata::DutyRating duty = demodata::RateAtDuty(*m, 7000, 2.0);
    ASSERT_TRUE(duty.valid);
    const platform::DbfTable shafts = table("Shafts.DBF");
    // The start value lies above the ratings, so the first shaft that can carry the duty is taken
    // and later ones must be weaker to replace it.
    double chosen = 0, chosenHp = 1e9;
    int shaftRows = 0;
    for (const QVariantList& row : shafts.rows) {
        if (value(shafts, row, "MODEL").toString() != model)
            continue;
        ++shaftRows;
        const double hp = value(shafts, row, "MAXHP").toDouble();
        // Picks the weakest shaft that still carries the duty. For a duty of 4 bhp and shafts
        // rated 3, 5 and 10, the first is too weak, 5 is taken and 10 doesn't replace it.
        if (hp >= duty.bhp && hp < chosenHp) {
            chosenHp = hp;
            chosen = value(shafts, row, "SHAFTDIAM").toDouble();
        }
    }
    EXPECT_EQ(shaftRows, 3);
    EXPECT_DOUBLE_EQ(chosen, m->shaftDiameter);
    // If no component row matched the shaft, the limit would stay this high and the check that the
    // duty's speed exceeds it would fail, so a missing row can't pass unnoticed.
    double limit = 99999;
    const QString shaftText = demodata::ShaftFractionText(chosen) + QLatin1Char('"');
    for (const QVariantList& row : compon.rows) {
        if (value(compon, row, "MODEL").toString() != model
            || value(compon, row, "SHAFTDIA").toString() != shaftText)
            continue;
        for (const char* field : { "WHEELRPM", "SHAFTRPM" }) {
            const double rpm = value(compon, row, field).toDouble();
            // Zero means no limit and has to be skipped; taken into the minimum it would make the
            // limit 0, and any speed would seem too fast.
            if (rpm > 0)
                limit = std::min(limit, rpm);
        }
    }
    // Both bounds matter: the duty must be too fast for the lowest listed limit and yet allowed by
    // the model's own maximum, otherwise the model would not be a valid choice at all.
    EXPECT_GT(duty.rpm, limit);
    EXPECT_LE(duty.rpm, m->maxRpm);
}

// Works on the catalogue in memory and needs no demo folder, hence no fixture.
TEST(SelectionDuties, UsualSearchesListTheModelsTheWindowsTreatApart)
{
    // The models other windows single out (no sound record, a curve too long to draw, the VFD
    // note, part numbers, the speed warning) are within their limits at everyday duties.
    const struct {
        const char* model;
        double cfm, sp;
    } cases[] = {
        { "785-15", 4000, 1.0 },
        { "485-18", 6500, 1.0 },
        { "585-24BI", 7000, 2.0 },
        { "KTZD400", 3000, 1.5 },
        { "V2N105-UD033EC", 700, 0.4 },
        { "VJN090-UD008V", 700, 0.4 },
    };
    for (const auto& c : cases) {
        const demodata::DemoModel* m = demodata::FindModel(QLatin1String(c.model));
        ASSERT_NE(m, nullptr) << c.model;
        EXPECT_TRUE(demodata::RateAtDuty(*m, c.cfm, c.sp).valid) << c.model;
    }
    // Ties the constant to the name written out in the table above. Whoever changes the constant
    // has to change that row and see that its duty is still valid.
    EXPECT_EQ(QLatin1String(demodata::kModelWithoutSound), QLatin1String("785-15"));
}

TEST_F(SelectionDataTest, ShaftTableListsOneToThreeShaftsPerModel)
{
    const platform::DbfTable shafts = table("Shafts.DBF");
    QHash<QString, int> count;
    int nonStandard = 0;
    for (const QVariantList& row : shafts.rows) {
        // QHash starts a new key at 0, so the first row of a model makes 1.
        ++count[value(shafts, row, "MODEL").toString()];
        nonStandard += value(shafts, row, "NONSTD").toBool() ? 1 : 0;
    }
    for (auto it = count.cbegin(); it != count.cend(); ++it) {
        EXPECT_GE(it.value(), 1) << it.key().toStdString();
        EXPECT_LE(it.value(), 3) << it.key().toStdString();
    }
    EXPECT_GT(nonStandard, 0);
    // The division drops the remainder: of 21 rows, at most 9 may be non-standard.
    EXPECT_LT(nonStandard, shafts.rows.size() / 2);
    // The pages that print a choice of shafts list both.
    EXPECT_EQ(count.value(QStringLiteral("385-10")), 2);
    QSet<QString> printed;
    // The texts come from the catalogue and not from the table; a set is enough, as the checks ask
    // only whether a wording occurs.
    for (const demodata::DemoModel& m : demodata::CurveRatedModels())
        printed << demodata::CatalogueShaftText(m);
    EXPECT_TRUE(printed.contains(QStringLiteral("See Notes")));
    EXPECT_TRUE(printed.contains(QStringLiteral(".75 or 1")));
}

TEST_F(SelectionDataTest, ArrangementKeysFindTheirDrawingsAndPictures)
{
    const platform::DbfTable rotation = table("Rotation.Dbf");
    QHash<QString, QString> drawingOf;
    // The key is one text of arrangement, rotation and model, as in "THD CCW 809-II". Should a key
    // occur twice, the later row's drawing replaces the earlier one.
    for (const QVariantList& row : rotation.rows)
        drawingOf.insert(
            value(rotation, row, "MODEL").toString(), value(rotation, row, "DRAWING").toString());
    // The spacing of the key matters. "GK-36 AW" leads to a drawing with AW in its name, while
    // "GK-20AW", written together, leads to the plain one, and the RM models share one drawing per
    // rotation.
    const struct {
        const char* key;
        const char* drawing;
    } cases[] = {
        { "DB CW 810", "885_DB_CW.wmf" },
        { "THD CCW 809-II", "885_THD_CCW.wmf" },
        { "THD CCW GK-24", "GK_THD_CCW.wmf" },
        { "BHD CCW GK-30 AW", "GK_BHD_CCW_AW.wmf" },
        { "UB CW GK-36 AW", "GK_UB_CW_AW.wmf" },
        { "DB CCW GK-20AW", "GK_DB_CCW.wmf" },
        { "RM CCW GK-24RM", "GKRMCCW.wmf" },
        { "RM CW GK-30HRMAW", "GKRMCW.wmf" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawingOf.value(QLatin1String(c.key)), QLatin1String(c.drawing)) << c.key;
    // The large sizes are keyed with " AW" only.
    EXPECT_FALSE(drawingOf.contains(QStringLiteral("BHD CCW GK-30")));
    // Many keys share a drawing, so the names go through a set and each file is looked for once.
    for (const QString& drawing : QSet<QString>(drawingOf.cbegin(), drawingOf.cend()))
        EXPECT_TRUE(platform::fileExists(data(QStringLiteral("drawing/") + drawing)))
            << drawing.toStdString();

    for (const QString& caption : demodata::UtilityArrangements()) {
        for (const char* family : { "885", "GK" }) {
            // QImage is null both when the file is missing and when it can't be decoded, so one
            // check covers the two.
            const QImage picture(data(
                QStringLiteral("icons/") + demodata::ArrangementPictureName(QLatin1String(family), caption)));
            EXPECT_FALSE(picture.isNull()) << family << caption.toStdString();
        }
    }
    for (const QString& caption : demodata::RestaurantArrangements())
        EXPECT_FALSE(QImage(data(QStringLiteral("icons/")
                                + demodata::ArrangementPictureName(QStringLiteral("GKRM"), caption)))
                         .isNull());
}

TEST_F(SelectionDataTest, TorqueMinimumsStayWithinTheMotorRange)
{
    const platform::DbfTable torque = table("Torque.Dbf");
    // Without this a nearly empty table would pass, as the loop would have little or nothing to
    // check.
    ASSERT_GT(torque.rows.size(), 10);
    for (const QVariantList& row : torque.rows) {
        const demodata::DemoModel* m = demodata::FindModel(value(torque, row, "MODEL").toString());
        ASSERT_NE(m, nullptr);
        const double minHp = value(torque, row, "MIN_HP").toDouble();
        // Strictly greater: a row that merely repeated the model's own minimum would add no
        // restriction. The upper bound may be met exactly.
        EXPECT_GT(minHp, m->minHp);
        EXPECT_LE(minHp, m->maxHp);
    }
}

TEST_F(SelectionDataTest, CertificationFieldsHoldTheirStatementsAndOneEmptyFlag)
{
    const platform::DbfTable features = table("SerFeatr.Dbf");
    int nullAir = 0, multiLine = 0;
    for (const QVariantList& row : features.rows) {
        const QString series = value(features, row, "SERIES").toString();
        const demodata::SeriesInfo* info = demodata::FindSeries(series);
        // An invalid value is an empty flag, which is not the same as false. Converting it to bool
        // first would lose the difference.
        if (!value(features, row, "AMCA_AIR").isValid()) {
            ++nullAir;
            EXPECT_EQ(series, QLatin1String(demodata::kSeriesWithoutAirFlag));
        }
        const QString seal = value(features, row, "AMCA_SEAL").toString();
        multiLine += seal.contains(QLatin1Char('\n')) ? 1 : 0;
        // Rows whose series the catalogue doesn't know have no info and skip these checks, though
        // they still count for the flag and the multi-line seals. An uncertified series has the
        // TARNO_SEAL text in place of the two AMCA ones.
        if (info && info->certification == demodata::Certification::None) {
            EXPECT_TRUE(seal.isEmpty());
            EXPECT_FALSE(value(features, row, "TARNO_SEAL").toString().isEmpty());
            EXPECT_TRUE(value(features, row, "AMCA_PRI").toString().isEmpty());
        } else if (info) {
            EXPECT_FALSE(value(features, row, "AMCA_PRI").toString().isEmpty());
        }
    }
    // Together with the name check in the loop, this makes the flag empty in exactly one row, that
    // of the named series.
    EXPECT_EQ(nullAir, 1);
    EXPECT_GT(multiLine, 0);
}

TEST_F(SelectionDataTest, PriceRowsHoldTheDetailsFieldsAndDocumentAddresses)
{
    auto price = platform::SqlDatabase::openFile(data(QStringLiteral("Database/zepprice.mdb")));
    // Null and 0 are separate cases: "[Drives]=0" doesn't match a Null, so the single unknown flag
    // and the fans without drives are counted apart.
    EXPECT_EQ(
        price->scalar(QStringLiteral("select count(*) from [Blowers] where [Drives] is null")).toInt(), 1);
    EXPECT_TRUE(price
                    ->scalar(QStringLiteral("select [Drives] from [Blowers] where [Model]=?"),
                        { QString::fromLatin1(demodata::kModelWithoutDrivesFlag) })
                    .isNull());
    EXPECT_GT(price->scalar(QStringLiteral("select count(*) from [Blowers] where [Drives]=0")).toInt(), 0);
    // Counts the rows that break the rule, so 0 is the pass. The shipping weight must be greater
    // than the net weight, not equal to it.
    EXPECT_EQ(price
                  ->scalar(QStringLiteral("select count(*) from [Blowers] where not ([Net Weight] > 0 and "
                                          "[Ship Weight] > [Net Weight])"))
                  .toInt(),
        0);

    int catalogueOnly = 0;
    for (const QSqlRecord& r : price->rows(QStringLiteral("select * from [Series] order by [Series]"))) {
        const QString series = platform::textOf(r.value("Series"));
        SCOPED_TRACE(series.toStdString());
        const bool only = demodata::CatalogueOnlySeries().contains(series);
        catalogueOnly += only ? 1 : 0;
        EXPECT_FALSE(platform::textOf(r.value("CatalogueURL")).isEmpty());
        for (const char* column : { "SeriesURL", "CurvesURL", "CADURL", "InstallationGuideURL" }) {
            const QString address = platform::textOf(r.value(QLatin1String(column)));
            // One comparison for both kinds of series: a catalogue-only series must have the four
            // addresses empty, the others must have them filled.
            EXPECT_EQ(address.isEmpty(), only) << column;
            if (!address.isEmpty() && series != QLatin1String(demodata::kSeriesWithBareCadAddress))
                EXPECT_TRUE(address.startsWith(QLatin1String("https://www.tarno.example/"))) << column;
        }
    }
    // Catches a series that is on the catalogue-only list but has no row in [Series], which the
    // loop alone would never meet.
    EXPECT_EQ(catalogueOnly, demodata::CatalogueOnlySeries().size());
    EXPECT_TRUE(price
                    ->scalar(QStringLiteral("select [CADURL] from [Series] where [Series]=?"),
                        { QString::fromLatin1(demodata::kSeriesWithBareCadAddress) })
                    .toString()
                    .startsWith(QLatin1String("www.")));
}

TEST_F(SelectionDataTest, HelpTopicsCarryThePlaceholderAndLinks)
{
    for (const QString& name : demodata::HelpTopicFileNames()) {
        SCOPED_TRACE(name.toStdString());
        const QString text = platform::readTextFile(data(QStringLiteral("help/") + name));
        EXPECT_TRUE(text.startsWith(QLatin1String("{\\rtf1")));
        EXPECT_TRUE(text.contains(QLatin1String("http")));
        EXPECT_TRUE(text.contains(QLatin1String("www.")));
        // An exact count: twice in the one topic and nowhere in the others, so a placeholder that
        // strays into another topic fails as well.
        EXPECT_EQ(text.count(QLatin1String("<Zephal Installation Folder>")),
            name == QLatin1String("TheFanCurve.rtf") ? 2 : 0);
    }
    // Some links stand between angle brackets.
    EXPECT_TRUE(platform::readTextFile(data(QStringLiteral("help/") + HelpSeriesTextsFile()))
                    .contains(QLatin1String("<https://")));
    EXPECT_TRUE(platform::readTextFile(data(QStringLiteral("help/TheFanCurve.rtf")))
                    .contains(QLatin1String("<www.")));
}

TEST_F(SelectionDataTest, SelectionListShipsThirtyOldRowsOfBothWriters)
{
    const platform::DbfTable list = table("TenList.DBF");
    // These fields are asked for in mixed case here and in capitals further down, so the look-up
    // by name must not depend on case.
    for (const char* field :
        { "name", "ulcert", "sndcert", "aircert", "rpm", "bhp", "se", "lwa", "sone", "s_cfm", "s_sp",
            "s_temp", "s_elevate", "CFM_Low", "SP_Low", "CFM_Medium", "SP_Medium", "CFM_high", "SP_high" }) {
        const int i = list.fieldIndex(QLatin1String(field));
        // The index is used on the field list right after, so a missing field has to end the test.
        ASSERT_GE(i, 0) << field;
        // Figures are kept as characters too, which is why the rows below are read as text and
        // converted to numbers only where they are compared.
        EXPECT_EQ(list.fields[i].type, 'C') << field;
        EXPECT_GE(list.fields[i].width, 8) << field; // a watts figure or "12345.5" fits
    }
    EXPECT_GE(list.fields[list.fieldIndex(QStringLiteral("name"))].width, 18);
    ASSERT_EQ(list.rows.size(), demodata::kSelectionListRows);
    double previousBhp = 0;
    for (int r = 0; r < list.rows.size(); ++r) {
        const QVariantList& row = list.rows[r];
        EXPECT_FALSE(value(list, row, "NAME").toString().isEmpty());
        const double bhp = value(list, row, "BHP").toString().toDouble();
        // Equal power is allowed between neighbours. A blank figure converts to 0 and would fail
        // after any row with a positive one.
        EXPECT_GE(bhp, previousBhp); // ranked by power
        previousBhp = bhp;
        // Compared as text, so the stored form counts: "3000.0" would not match.
        EXPECT_EQ(value(list, row, "S_CFM").toString(), QStringLiteral("3000"));
        // Rows count from 0, so the first kSelectionListTapRows rows have a low tap figure and the
        // row with that very index is the first without one. The equality checks both sides of the
        // border.
        EXPECT_EQ(value(list, row, "CFM_LOW").toString().isEmpty(), r >= demodata::kSelectionListTapRows)
            << r;
    }
}

} // namespace
