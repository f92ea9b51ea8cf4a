// The price-list rows the cart workbench's rules single out: the motorised and price-list-only
// series, the odd [Blowers] rows, the [Series] settings, the options and switches, and the files
// of the data folder.

#include "demodata/price_bench_models.h"
#include "platform/sql_database.h"
#include "support/demo_template.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// Queries the price database of the demo data folder and asserts that the rows, flags and counts
// the workbench's rules depend on are there. SetUp opens the database before each test body, and
// the tests reach it through the small query helpers; the picture test also looks at files beside
// it. The tests issue selects only and hand nothing to one another, so they can run in any order.
// Checks with an exact count break when matching rows are added to the data, while the
// greater-than ones leave room for more.
class WorkbenchDataTest : public ::testing::Test {
protected:
    // Takes a path relative to zephal.dta: "UserAddedItems.dat" becomes
    // zephal.dta/UserAddedItems.dat inside the template folder.
    static QString data(const QString& relative)
    {
        return QDir(testing_support::demoFolderTemplate()).filePath(QStringLiteral("zephal.dta/") + relative);
    }
    void SetUp() override
    {
        // GoogleTest builds a new fixture object for each test, so each one opens its own handle.
        db = platform::SqlDatabase::openFile(data(QStringLiteral("Database/zepprice.mdb")));
    }

    // Values for the ? placeholders travel in params, in the order the marks stand in the text.
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db->scalar(sql, params); }
    // A null result reads as 0 through toInt, so it fails the greater-than checks.
    int count(const QString& sql, const QVariantList& params = {}) { return value(sql, params).toInt(); }
    QSqlRecord blower(const char* model)
    {
        // The query has no order, so for a model listed in several rows it is open which one comes
        // back. A model that is not found gives an empty record, which the existence checks test
        // with isEmpty().
        const QList<QSqlRecord> rows = db->rows(
            QStringLiteral("select * from [Blowers] where [Model]=?"), { QString::fromLatin1(model) });
        return rows.isEmpty() ? QSqlRecord() : rows.first();
    }

    // Owned by the fixture and set in SetUp; the helpers dereference it, so they must not be
    // called earlier, for instance from a constructor.
    std::unique_ptr<platform::SqlDatabase> db;
};

TEST_F(WorkbenchDataTest, MotorisedSeriesCarryEachCodeFormAndSomeDrives)
{
    for (const QString& series : demodata::MotorisedBenchSeries()) {
        SCOPED_TRACE(series.toStdString());
        EXPECT_EQ(count(QStringLiteral("select count(*) from [Series] where [Series]=?"), { series }), 1);
        EXPECT_GE(count(QStringLiteral("select count(*) from [Blowers] where [Series]=?"), { series }), 2);
    }
    // Spliced in right behind "where", so whatever follows must begin with " and". The counts
    // below run over the six series together: a code form has to occur in one of them, not in
    // each.
    const QString six = QStringLiteral("[Series] in ('NG','GFV','MW','MWV','RNG','KTZ-D')");
    // "M" (multi-voltage), "P" (575 V), no suffix, and the five-digit thousandths form.
    EXPECT_GT(
        count(QStringLiteral("select count(*) from [Blowers] where ") + six + " and [Model] like '%M'"), 0);
    EXPECT_GT(
        count(QStringLiteral("select count(*) from [Blowers] where ") + six + " and [Model] like '%P'"), 0);
    // A negative start makes substr count from the end, so this looks at the last character: a
    // code ending in 7 matches, one ending in M or P does not.
    EXPECT_GT(count(QStringLiteral("select count(*) from [Blowers] where ") + six
                  + " and substr([Model], -1) between '0' and '9'"),
        0);
    EXPECT_GT(
        count(QStringLiteral("select count(*) from [Blowers] where ") + six + " and [Model] like '%-1003%'"),
        0);
    // A null [VFD] satisfies neither this condition nor its negation below, so the two checks need
    // rows with a definite value on both sides.
    EXPECT_GT(count(QStringLiteral("select count(*) from [Blowers] where ") + six + " and [VFD]"), 0);
    EXPECT_GT(count(QStringLiteral("select count(*) from [Blowers] where ") + six + " and not [VFD]"), 0);
}

TEST_F(WorkbenchDataTest, OddBlowerRowsAreThere)
{
    const QSqlRecord noMotor = blower(demodata::kModelWithoutMotor);
    // Flags are stored as 0 for no and -1 for yes, as Access does; a yes written as 1 would fail
    // the comparisons with -1.
    EXPECT_EQ(noMotor.value("Motor").toInt(), 0);
    EXPECT_EQ(noMotor.value("Drives").toInt(), -1);
    const QSqlRecord noMounting = blower(demodata::kModelWithoutMounting);
    EXPECT_EQ(noMounting.value("Motor").toInt(), -1);
    EXPECT_EQ(noMounting.value("Mounting").toInt(), 0);
    // Null and an empty text both pass here, since either becomes an empty string.
    EXPECT_TRUE(blower(demodata::kModelWithoutDescription).value("Description").toString().isEmpty());
    const QSqlRecord noMinimum = blower(demodata::kModelWithoutMinimumHp);
    EXPECT_TRUE(noMinimum.value("Minimum HP").isNull());
    EXPECT_DOUBLE_EQ(noMinimum.value("Maximum HP").toDouble(), 25);
    // One null in the whole table, and the named model has it: the two checks together pin down
    // the row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [Blowers] where [VFD] is null")), 1);
    EXPECT_TRUE(blower(demodata::kModelWithNullVfd).value("VFD").isNull());
    for (const char* model : { "VJN090-UD008V", "Q12-1V", "Q14-1VHE", "RNGB15" })
        EXPECT_FALSE(blower(model).isEmpty()) << model;
    for (const char* series : { "VJNUB", "VJNDB", "XQJDL", "XQJDC" })
        EXPECT_GT(count(QStringLiteral("select count(*) from [Blowers] where [Series]=?"), { series }), 0)
            << series;

    // Rows of one price list only.
    EXPECT_EQ(blower(demodata::kUsOnlyModel).value("Canada").toInt(), 0);
    // As for the US-only row, the flag read is that of the list the model is absent from.
    EXPECT_EQ(blower(demodata::kCanadaOnlyModel).value("US").toInt(), 0);
}

TEST_F(WorkbenchDataTest, SeriesSettingsCoverTheFiltersAndBans)
{
    // Families without a [Series] row: one belt drive, one fixed-performance direct drive.
    for (const QString& series : demodata::SeriesWithoutSeriesRow()) {
        // An inner join with [Series] returns nothing for these fans although [Blowers] has them,
        // so code that looks up their settings meets a missing row.
        EXPECT_EQ(count(QStringLiteral("select count(*) from [Series] where [Series]=?"), { series }), 0);
        EXPECT_GT(count(QStringLiteral("select count(*) from [Blowers] where [Series]=?"), { series }), 0);
    }
    EXPECT_EQ(
        count(QStringLiteral("select count(*) from [Blowers] where [Series]=? and [Drives]"), { "RNGB" }), 2);
    EXPECT_EQ(
        count(QStringLiteral("select count(*) from [Blowers] where [Series]=? and [Drives]"), { "Q" }), 0);
    // The wall fans' configurations 0 to 3; the phase filter's three columns all used.
    EXPECT_EQ(count(QStringLiteral("select count(distinct [SubModel]) from [Blowers] where [Series]=?"),
                  { demodata::kWallSeries }),
        4);
    // Both flags have to stand on the same row for the count to reach 1.
    EXPECT_EQ(count(QStringLiteral(
                        "select count(*) from [Series] where [Series]=? and [ShowPhase] and [Subgroups]"),
                  { demodata::kWallSeries }),
        1);
    EXPECT_GT(count(QStringLiteral("select count(*) from [Series] where [Show Shaft]")), 0);
    EXPECT_GT(count(QStringLiteral("select count(*) from [Series] where [No Disconnect Switch]")), 0);
    EXPECT_GT(
        count(QStringLiteral("select count(*) from [Series] where [No DS Box] and [No DS Cover] and not [No "
                             "DS Enclosure]")),
        0);
    // The row found above has this flag off, so a different row must satisfy this check.
    EXPECT_GT(count(QStringLiteral("select count(*) from [Series] where [No DS Enclosure]")), 0);
    EXPECT_GT(count(QStringLiteral("select count(*) from [Series] where [Include] is null")), 0);
    // The escape makes the underscores literal; unescaped, each would match any character. Two are
    // required: "A_B_C" matches and "A_B" does not.
    EXPECT_GT(
        count(QStringLiteral("select count(*) from [Series] where [Include] like '%\\_%\\_%' escape '\\'")),
        0);
    EXPECT_GT(
        count(QStringLiteral("select count(*) from [Series] where [Exclude] like '%\\_%\\_%' escape '\\'")),
        0);

    // A belt-drive model listed in two shaft diameters, and its heavy build in "Not Mounted"
    // under the text the list shows.
    const QString model = demodata::TwoShaftModel();
    // Fatal, because the queries below all search by this model.
    ASSERT_FALSE(model.isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(distinct [Shaft Diameter]) from [Blowers] where [Model]=?"),
                  { model }),
        2);
    // The join yields one line per pair: two fan rows times one settings row is 2. A second
    // settings row with the flag set would make it 4.
    EXPECT_EQ(
        count(QStringLiteral("select count(*) from [Series] s join [Blowers] b on b.[Series]=s.[Series] "
                             "where b.[Model]=? and s.[Show Shaft]"),
            { model }),
        2);
    // The colon and two blanks end the model code, so a longer code that merely starts the same
    // does not match.
    EXPECT_EQ(
        count(QStringLiteral("select count(*) from [Not Mounted] where [Model] like ?"), { model + ":  %" }),
        1);
}

TEST_F(WorkbenchDataTest, OptionsHoldWhatTheTreeRulesWorkOn)
{
    // The discharge position can be ticked; an included option stands without a box.
    EXPECT_EQ(
        count(QStringLiteral("select count(*) from [Options] where [Description] like '%Discharge Position%' "
                             "and [Description] like '%Included with fan%'")),
        0);
    // Counts index lines, not options: one option indexed for both series already gives the two
    // lines needed.
    EXPECT_GT(count(QStringLiteral(
                  "select count(*) from [Options] o join [Option Index] x on x.[Part Number]=o.[Part "
                  "Number] where o.[Description] like '%Included with fan%' and x.[Series] in "
                  "('885','GK')")),
        1);
    EXPECT_GT(count(QStringLiteral(
                  "select count(*) from [Option Index] x join [Options] o on o.[Part Number]=x.[Part "
                  "Number] where o.[Description] like '%Discharge Position%' and x.[Series] in "
                  "('885','GK')")),
        1);
    EXPECT_GT(count(QStringLiteral("select count(*) from [Option Index] where [Multiplier]=2")), 0);
    EXPECT_GT(count(QStringLiteral("select count(*) from [Option Index] where [Reference]='MDX'")), 0);
    // The comparison with '' drops null models as well as empty ones. The part must also be
    // indexed for RNG, on this line or another.
    EXPECT_GT(
        count(QStringLiteral("select count(*) from [Option Index] where [Model]<>'' and [Part Number] in "
                             "(select [Part Number] from [Option Index] where [Series]='RNG')")),
        0);
    EXPECT_GT(count(QStringLiteral("select count(*) from [Option Index] where [Series]='Q-V'")), 0);
    EXPECT_GT(count(QStringLiteral("select count(*) from [Options] where [Notes]<>''")), 5);
    // A wheel that meets an option's band at its end.
    EXPECT_GT(count(QStringLiteral("select count(*) from [Blowers] b join [Option Index] x on "
                                   "x.[Series]=b.[Series] join [Options] o "
                                   "on o.[Part Number]=x.[Part Number] where o.[By Wheel Size] and (b.[Wheel "
                                   "Size]=o.[Min Wheel Size] "
                                   "or b.[Wheel Size]=o.[Max Wheel Size])")),
        0);

    // Switches: BRG115 and BRG120 among them, box, cover and enclosure flagged; every fan gets
    // every indexed switch, so the index stays short enough for a 100-line tree.
    EXPECT_EQ(
        count(QStringLiteral("select count(*) from [Options] where [Disconnect Switch] and [Part Number] in "
                             "('BRG115','BRG120')")),
        2);
    // A column name cannot be bound as a parameter, so it is put into the text by arg.
    for (const char* flag : { "DS Box", "DS Cover", "DS Enclosure" })
        EXPECT_EQ(count(QStringLiteral("select count(*) from [Options] where [Disconnect Switch] and [%1]")
                            .arg(QLatin1String(flag))),
            1)
            << flag;
    // An option indexed on several lines is counted once for each of them.
    const int switchLines
        = count(QStringLiteral("select count(*) from [Option Index] x join [Options] o on "
                               "o.[Part Number]=x.[Part Number] where o.[Disconnect Switch]"));
    EXPECT_GE(switchLines, 13);
    EXPECT_LE(switchLines, 16);
}

TEST_F(WorkbenchDataTest, OptionPicturesAndTheUserItemsMarker)
{
    EXPECT_TRUE(QFileInfo::exists(data(QStringLiteral("UserAddedItems.dat"))));
    int drawn = 0;
    int missing = 0;
    int empty = 0;
    // Distinct, so a picture shared by several options is counted once.
    for (const QSqlRecord& r :
        db->rows(QStringLiteral("select distinct [Graphic File] from [Options] where [Graphic File]<>''"))) {
        const QFileInfo file(data(QStringLiteral("icons/") + r.value(0).toString()));
        SCOPED_TRACE(file.fileName().toStdString());
        // Existence is tested first because QFileInfo reports size 0 for a missing file, which
        // would otherwise be counted as empty.
        if (!file.exists())
            ++missing;
        else if (file.size() == 0)
            ++empty;
        else {
            EXPECT_FALSE(QImage(file.filePath()).isNull());
            ++drawn;
        }
    }
    EXPECT_GE(drawn, 2);
    // Exactly one missing and one empty file, so both cases of a picture that cannot be shown
    // occur in the data.
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(empty, 1);
    // The roof curbs and the wall fans have theirs.
    for (const char* table : { "Parts", "Blowers" }) {
        // Empty names and nulls sort below any other text, so max gives an empty result only if no
        // row names a picture.
        const QString file
            = value(QStringLiteral("select max([Graphic File]) from [%1]").arg(QLatin1String(table)))
                  .toString();
        ASSERT_FALSE(file.isEmpty()) << table;
        EXPECT_FALSE(QImage(data(QStringLiteral("icons/") + file)).isNull()) << table;
    }
}

} // namespace
