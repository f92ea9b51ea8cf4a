// The demo projects the quotations print from: every case the maker's quotation, the grouped
// quotation, its covers and the workbench's fan pricing sheet must show is found in the
// generated price database, and the option index names each option of a model once.

#include "demodata/price_database.h"
#include "demodata/quotation_projects.h"

#include "platform/sql_database.h"
#include "support/test_support.h"

#include <QMap>
#include <QSet>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <memory>

namespace {

using testing_support::TempFolder;

// A Null value, like a column name the record doesn't have, comes out as an empty string, so a
// check for empty text fails on either.
QString Text(const QSqlRecord& row, const char* column)
{
    return row.value(QLatin1String(column)).toString();
}

// The price database is written once for the suite and opened anew for each test. The tests only
// read it: a test that changed a row would change what the later ones find. The helpers turn rows
// into numbers or into maps by fan group, which the tests compare.
class QuotationProjectsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sFolder = new TempFolder;
        // This has to be done before the first SetUp, which opens the file under the same name.
        demodata::WritePriceDatabase(sFolder->file(QStringLiteral("zepprice.mdb")), demodata::DemoOptions());
    }
    static void TearDownTestSuite()
    {
        // Each test's connection went with its fixture object, so none of them still has the file
        // open here.
        delete sFolder;
        sFolder = nullptr;
    }
    void SetUp() override
    {
        mDb = platform::SqlDatabase::openFile(sFolder->file(QStringLiteral("zepprice.mdb")));
    }

    // Serves two kinds of query. A plain count gives its number, and a comparison such as
    // "count(*) >= 40" gives 1 or 0, so one check for more than 0 suits both. A Null result reads
    // as 0.
    int count(const QString& sql, const QVariantList& values = {})
    {
        return mDb->scalar(sql, values).toInt();
    }
    // The tests know a project by its reference, while the detail rows hang on the order's number,
    // so each test starts with this look-up.
    qint64 orderId(const char* reference)
    {
        return mDb
            ->scalar(QStringLiteral("Select [Order ID] from [Orders] where [Reference]=?"),
                { QLatin1String(reference) })
            .toLongLong();
    }
    // What numbers a fan's group on the grouped quotation: the codes of its lines other than the
    // fan and the motor, in order, a mounting line counting by its kind.
    QMap<int, QStringList> accessorySets(qint64 order, bool mountingByKind)
    {
        QMap<int, QStringList> sets;
        // Sorting by group and then by detail number gives each list the stored order of its
        // lines. The lists are compared element by element, so the same codes in another order
        // count as a different set.
        for (const QSqlRecord& line :
            mDb->rows(QStringLiteral("Select * from [Order Details] where [Order ID]=? "
                                     "order by [Group ID], [Order Detail ID]"),
                { order })) {
            const int group = line.value(QStringLiteral("Group ID")).toInt();
            // The entry is made before the fan and motor lines are skipped. A group with nothing
            // else therefore stays in the map with an empty list, which the count of fans without
            // accessories needs.
            QStringList& set = sets[group];
            const QString type = Text(line, "Type");
            if (type == QLatin1String("BLOWERS") || type == QLatin1String("MOTORS"))
                continue;
            // With mountingByKind, lines coded A and M1, the second a mounting, give "A,
            // MOUNTING"; without it they give "A, M1". Two groups that differ only in the
            // mounting's code are thus equal in the first form and unequal in the second.
            set << (type == QLatin1String("MOUNTING") && mountingByKind ? type : Text(line, "Code"));
        }
        return sets;
    }
    // The motor code of each group. A group without a motor line has no entry, and QMap::value
    // then gives an empty code; of two motor lines in a group the one read last stays.
    QMap<int, QString> motors(qint64 order)
    {
        QMap<int, QString> found;
        for (const QSqlRecord& line :
            mDb->rows(QStringLiteral("Select * from [Order Details] where [Order ID]=? and [Type]='MOTORS'"),
                { order }))
            found[line.value(QStringLiteral("Group ID")).toInt()] = Text(line, "Code");
        return found;
    }

    // Static because the suite's set-up and tear-down run without a fixture object.
    static TempFolder* sFolder;
    std::unique_ptr<platform::SqlDatabase> mDb;
};

TempFolder* QuotationProjectsTest::sFolder = nullptr;

TEST_F(QuotationProjectsTest, EveryProjectHasItsCoverFieldsFilled)
{
    // Gathered over the projects, since the freight check after the loop is about their variety
    // and not about one project.
    QSet<double> freights;
    for (const QString& name : demodata::QuotationProjectNames()) {
        SCOPED_TRACE(name.toStdString());
        const QList<QSqlRecord> rows
            = mDb->rows(QStringLiteral("Select * from [Orders] where [Reference]=?"), { name });
        // An assertion that ends the test, because first() must not be called on an empty list. It
        // also refuses two orders under one reference.
        ASSERT_EQ(rows.size(), 1);
        const QSqlRecord& p = rows.first();
        for (const char* column : { "Contact", "Company", "Order From", "Ship To", "Terms", "Freight Notes" })
            EXPECT_FALSE(Text(p, column).trimmed().isEmpty()) << column;
        EXPECT_GT(p.value(QStringLiteral("Valid Days")).toInt(), 0);
        // Two line breaks make three lines, the fewest that pass.
        EXPECT_GE(Text(p, "Quotation Notes").count(QStringLiteral("\r\n")), 2) << "notes of several lines";
        EXPECT_TRUE(Text(p, "Contact").endsWith(QLatin1String(".example.com")));
        freights.insert(p.value(QStringLiteral("Freight")).toDouble());
    }
    // A Null freight would read as 0 here too.
    EXPECT_TRUE(freights.contains(0));
    EXPECT_GT(freights.size(), 1) << "freight 0 and not 0";
}

TEST_F(QuotationProjectsTest, TheMakersQuotationCasesExist)
{
    // Held as QVariant so that the numbers can go straight into the value lists bound to the
    // queries.
    const QVariant hospital = orderId(demodata::kQuoteHospital);
    const QVariant convention = orderId(demodata::kQuoteConvention);
    const QVariant university = orderId(demodata::kQuoteUniversity);
    // The values fill the question marks in order. The group of fan, motor and drives is found by
    // joining its line types into one text, so a further line of any type rules the group out, and
    // the sum of 1 makes its single option the rotation line. The series-only option needs an
    // index row for the fan's series and none for its model.
    const struct {
        const char* what;
        QString sql;
        QVariantList values;
    } cases[] = {
        { "other items in several quantities",
            "Select count(distinct [Quantity]) >= 3 from [Orders - Non Tarno Items] where [Order ID]=?",
            { hospital } },
        { "more other items than the cover's first page holds",
            "Select count(*) >= 40 from [Orders - Non Tarno Items] where [Order ID]=?", { convention } },
        { "a project without other items",
            "Select count(*) = 0 from [Orders - Non Tarno Items] where [Order ID]=?", { university } },
        // Nothing ticked on the workbench: besides the fan, motor and drives only the rotation line,
        // which the workbench stores with every fan whose series offers it.
        { "a group of fan, motor and drives only",
            "Select count(*) from (Select [Group ID] from [Order Details] where [Order ID]=? group by [Group "
            "ID] "
            "having group_concat([Type]) = 'BLOWERS,MOTORS,DRIVES,OPTION' and "
            "sum([Type]='OPTION' and [Item Name] like '%Rotation and Orientation%')=1)",
            { hospital } },
        { "an option line with a frame text",
            "Select count(*) from [Order Details] where [Order ID]=? and [Type]='OPTION' and [Frame]<>''",
            { hospital } },
        { "an option indexed for its fan's series only",
            "Select count(*) from [Order Details] d join [Order Details] f on f.[Order ID]=d.[Order ID] and "
            "f.[Group ID]=d.[Group ID] and f.[Type]='BLOWERS' where d.[Order ID]=? and d.[Type]='OPTION' and "
            "exists (select 1 from [Option Index] x where x.[Reference]=d.[Code] and x.[Series]=f.[Series]) "
            "and "
            "not exists (select 1 from [Option Index] x where x.[Reference]=d.[Code] and x.[Model]=f.[Item "
            "Name])",
            { hospital } },
        // Sold without a selection, after a catalogue fan: its options are the product series'.
        { "a product without a [Blowers] row, with its own series, after a catalogue fan",
            "Select count(*) from [Order Details] p where p.[Order ID]=? and p.[Type]='BLOWERS' and p.[Item "
            "Name]=? "
            "and p.[Series]=? and not exists (select 1 from [Blowers] b where b.[Model]=p.[Item Name]) and "
            "exists "
            "(select 1 from [Order Details] c join [Blowers] b on b.[Model]=c.[Item Name] where c.[Order "
            "ID]=p.[Order "
            "ID] and c.[Type]='BLOWERS' and c.[Group ID]<p.[Group ID] and b.[Series]<>p.[Series]) and exists "
            "(select 1 from [Order Details] o join [Option Index] x on x.[Reference]=o.[Code] and "
            "x.[Series]=p.[Series] "
            "where o.[Order ID]=p.[Order ID] and o.[Group ID]=p.[Group ID] and o.[Type]='OPTION')",
            { hospital, QLatin1String(demodata::kHospitalProductModel),
                QLatin1String(demodata::kHospitalProductSeries) } },
    };
    // The expectation doesn't stop the loop, so one run names each case that is absent.
    for (const auto& c : cases)
        EXPECT_GT(count(c.sql, c.values), 0) << c.what;
}

TEST_F(QuotationProjectsTest, TheGroupedQuotationCasesExist)
{
    const QVariant university = orderId(demodata::kQuoteUniversity);
    // The type flags are counted by adding comparisons, each 1 or 0: a motor with [ODP] and [TEFC]
    // set but not [Premium Efficiency] gives 2 and qualifies. "More than 16" needs a group of at
    // least 17 lines. The credit must share its group with a fan that has a [Blowers] row, and
    // both its price and its extended price must be below zero.
    const struct {
        const char* what;
        QString sql;
        QVariantList values;
    } cases[] = {
        { "a group of more than sixteen option and mounting lines",
            "Select count(*) from (Select [Group ID] from [Order Details] where [Order ID]=? and [Type] in "
            "('OPTION','MOUNTING') group by [Group ID] having count(*) > 16)",
            { university } },
        { "an option whose reference the catalogue no longer has",
            "Select count(*) from [Order Details] d where [Order ID]=? and [Type]='OPTION' and not exists "
            "(select 1 "
            "from [Option Index] x where x.[Reference]=d.[Code]) and not exists (select 1 from [Options] o "
            "where "
            "o.[Part Number]=d.[Code])",
            { university } },
        { "a user line whose code is longer than 25 characters",
            "Select count(*) from [Order Details] where [Order ID]=? and [Type]='USER' and length([Code]) > "
            "25",
            { university } },
        { "fans with the engineer's notes",
            "Select count(*) >= 3 from [Order Details] where [Order ID]=? and [Type]='BLOWERS' and [User "
            "Notes]<>''",
            { university } },
        // The workbench rates an EC plenum fan on its curve and places it with no motor chosen: the
        // duty's power in [HP] and [BHP], no motor speed, not flagged direct drive.
        { "EC plenum fans as the workbench places them",
            "Select count(*) >= 2 from [Order Details] where [Order ID]=? and [Type]='BLOWERS' and "
            "[Series]='XQJDP' and not [Direct Drive] and [HP]=[BHP] and [Motor RPM]=0",
            { university } },
        { "motors carrying several type flags",
            "Select count(*) from [Order Details] d join [Motors] m on m.[Part Number]=d.[Code] where "
            "d.[Order ID]=? "
            "and d.[Type]='MOTORS' and (m.[ODP]<>0) + (m.[TEFC]<>0) + (m.[Premium Efficiency]<>0) >= 2",
            { university } },
        // Placed on the workbench, the credit becomes a bench line at a negative price.
        { "a credit in a fan's group that the workbench can take",
            "Select count(*) from [Order Details] u join [Order Details] f on f.[Order ID]=u.[Order ID] and "
            "f.[Group ID]=u.[Group ID] and f.[Type]='BLOWERS' join [Blowers] b on b.[Model]=f.[Item Name] "
            "where "
            "u.[Order ID]=? and u.[Type]='USER' and u.[Price] < 0 and u.[Extended] < 0",
            { orderId(demodata::kQuoteArena) } },
    };
    for (const auto& c : cases)
        EXPECT_GT(count(c.sql, c.values), 0) << c.what;
}

// The same lines are read twice, with mountings by kind and by code, so both maps have the same
// groups as keys. Comparing the two readings for a pair of groups shows whether the mounting is
// what sets them apart.
TEST_F(QuotationProjectsTest, GroupsShareSetsAcrossMotorsAndMountings)
{
    const qint64 university = orderId(demodata::kQuoteUniversity);
    const QMap<int, QStringList> sets = accessorySets(university, true);
    const QMap<int, QStringList> byCode = accessorySets(university, false);
    const QMap<int, QString> motor = motors(university);
    bool sameSetOtherMotor = false;
    bool onlyMountingDiffers = false;
    for (auto a = sets.cbegin(); a != sets.cend(); ++a) {
        // Starting after a visits each pair of groups once and never compares a group with itself.
        for (auto b = std::next(a); b != sets.cend(); ++b) {
            // Two bare fans have equal empty sets, which would prove nothing about shared
            // accessories, so they are left out.
            if (a.value() != b.value() || a.value().isEmpty())
                continue;
            // Equal by code means that the mountings agree as well, leaving the motor as the
            // difference.
            if (motor.value(a.key()) != motor.value(b.key()) && byCode[a.key()] == byCode[b.key()])
                sameSetOtherMotor = true;
            // The pair is already equal with mountings taken by kind, so codes that differ here
            // can only be mounting codes.
            if (byCode[a.key()] != byCode[b.key()])
                onlyMountingDiffers = true;
        }
    }
    EXPECT_TRUE(sameSetOtherMotor);
    EXPECT_TRUE(onlyMountingDiffers);
    EXPECT_GE(
        std::count_if(sets.cbegin(), sets.cend(), [](const QStringList& set) { return set.isEmpty(); }), 2)
        << "fans without accessories";
}

TEST_F(QuotationProjectsTest, NoModelIsOfferedTwoOptionsUnderOneReference)
{
    // The option box finds an option by its reference for the fan's model or series: two options
    // of one reference offered to a model would make it guess. Switches are offered to every fan.
    const QList<QSqlRecord> shared = mDb->rows(QStringLiteral(
        "Select b.[Model], x.[Reference], group_concat(distinct x.[Part Number]) as [Parts] from [Blowers] b "
        "join "
        "[Option Index] x on (x.[Series]=b.[Series] or x.[Model]=b.[Model]) join [Options] o on "
        "o.[Part Number]=x.[Part Number] where not o.[Disconnect Switch] and (not o.[By Wheel Size] or "
        "b.[Wheel Size] "
        "between o.[Min Wheel Size] and o.[Max Wheel Size]) group by b.[Model], x.[Reference] having "
        "count(distinct x.[Part Number]) > 1 limit 5"));
    // A row here is a model with one reference for several parts; no rows is a pass, and the query
    // stops at five. Parts sold by wheel size may share a reference if their ranges keep them
    // apart: with ranges 10 to 18 and 20 to 30, a 24 wheel meets just the second.
    for (const QSqlRecord& row : shared)
        ADD_FAILURE() << Text(row, "Model").toStdString() << " " << Text(row, "Reference").toStdString()
                      << ": " << Text(row, "Parts").toStdString();
    // Switches were left out of the query above. As they go with every fan, their references are
    // compared without regard to model or series.
    EXPECT_EQ(count(QStringLiteral(
                  "Select count(*) from (Select x.[Reference] from [Option Index] x join [Options] o on "
                  "o.[Part Number]=x.[Part Number] where o.[Disconnect Switch] group by x.[Reference] "
                  "having count(distinct x.[Part Number]) > 1)")),
        0);
    // The two isolators, as the rep picks one of them.
    EXPECT_EQ(count(QStringLiteral(
                  "Select count(distinct [Reference]) from [Option Index] where [Part Number] like "
                  "'ISOR-%' or [Part Number] like 'ISOS-%'")),
        2);
}

} // namespace
