// The layout of a new price/order database: the columns the windows, reports and the price
// update read, the join queries that must find each name in one table only, the case-blind text compare,
// the keys, the defaults of a new [Settings] row and the removal of a project's lines.

#include "shell/price_schema.h"

#include "support/test_support.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using platform::SqlDatabase;

namespace {

// Each test gets a new fixture object and so its own empty database file with the full schema.
// Rows and numbers from one test cannot reach another, and the numbering of projects starts
// afresh.
class PriceSchemaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mDb = SqlDatabase::createFile(mFolder.file(QStringLiteral("zepprice.mdb")));
        CreatePriceDatabaseSchema(*mDb);
    }

    QString declared(const QString& table, const QString& column)
    {
        return mDb->columnDeclaredType(table, column);
    }
    // The value comes back as a number whether the query counts or selects a column. A Null or a
    // missing row converts to 0, so a check for more than 0 also fails when nothing was found.
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return mDb->scalar(sql, params).toLongLong();
    }

    // Declared before mDb on purpose: members are destroyed in reverse order, so the database is
    // closed before the folder that holds its file goes away.
    testing_support::TempFolder mFolder;
    std::unique_ptr<SqlDatabase> mDb;
};

// Columns that other parts of the program read or write by name, with the kind of value they
// must hold: a mistyped name or a text column where a number is compared shows here.
TEST_F(PriceSchemaTest, ColumnsThatTheProgramNamesExistWithTheirKind)
{
    struct Case {
        const char* table;
        const char* column;
        const char* type; // declared type word
    };
    // The type must match to the letter, width included. The row numbers such as [Order ID] are
    // INTEGER while references to other rows such as [Group ID] are LONG, because SQLite lets a
    // key column number itself only when it is declared as exactly INTEGER.
    const Case cases[] = {
        { "Series", "Series", "TEXT(50)" },
        { "Series", "Include", "TEXT(50)" },
        { "Series", "SeriesURL", "TEXT(254)" },
        { "Series", "InstallationGuideURL", "TEXT(254)" },
        { "Series", "No Disconnect Switch", "YESNO" },
        { "Blowers", "Blower ID", "INTEGER" },
        { "Blowers", "CW Part Number", "TEXT(50)" },
        { "Blowers", "Submittal Motor Info", "YESNO" },
        { "Blowers", "Wheel Size", "CURRENCY" },
        { "Blowers", "SubModel", "SHORT" },
        { "Blowers", "Phase3_575", "YESNO" },
        { "Blowers", "US Price", "CURRENCY" },
        { "Blowers", "Canada Price", "CURRENCY" },
        { "Motors", "380", "YESNO" },
        { "Motors", "ODP Two Speed", "YESNO" },
        { "Motors", "3450 RPM", "YESNO" },
        { "Motors", "Exclude", "TEXT(50)" },
        { "Options", "Multiple Quantity", "LONG" },
        { "Options", "List Order", "SHORT" },
        { "Options", "Min Wheel Size", "CURRENCY" },
        { "Option Index", "Option Index ID", "INTEGER" },
        { "Option Index", "Reference", "TEXT(50)" },
        { "Platforms", "Not Assembled", "YESNO" },
        { "VFDs", "Voltage Out", "DOUBLE" },
        { "Volume Pricing", "Canada Pricing", "YESNO" },
        { "Cross Reference", "Manufacturer Series", "TEXT(255)" },
        { "Not Mounted", "HP", "DOUBLE" },
        { "Models", "Series", "TEXT(50)" },
        { "HVLS Fans", "Area of Influence", "TEXT(50)" },
        { "HVLS Fans", "Effective Diameter", "TEXT(50)" },
        { "Inline Fans", "Shade", "YESNO" },
        { "Inline Fans", "Pages", "SHORT" },
        { "Korvim Fans", "CFM/Watt", "DOUBLE" },
        { "BLQ Fans", "Header", "YESNO" },
        { "Bucket Fans", "Airflow 35", "DOUBLE" },
        { "Industrial Ceiling Fans", "Downrod Length", "TEXT(50)" },
        { "Orders", "Order ID", "INTEGER" },
        { "Orders", "Reference", "TEXT(50)" },
        { "Orders", "Date", "DATETIME" },
        { "Orders", "Multiplier", "SINGLE" },
        { "Orders", "MarkUp Method", "LONG" },
        { "Orders", "Valid Days", "SHORT" },
        { "Orders", "Order From", "LONGTEXT" },
        { "Orders", "Total Cost", "CURRENCY" },
        { "Order Details", "Order Detail ID", "INTEGER" },
        { "Order Details", "Group ID", "LONG" },
        { "Order Details", "User Notes", "LONGTEXT" },
        { "Order Details", "Extended", "CURRENCY" },
        { "Order Details", "Unit Weight", "SINGLE" },
        { "Order Details", "Calculated Motor HP", "DOUBLE" },
        { "Order Details", "Hide Motor", "YESNO" },
        { "Order Details", "Report Order", "SHORT" },
        { "Order Details", "Plenum Outlet Loss", "DOUBLE" },
        { "Order Details", "Plenum BHP Factor", "DOUBLE" },
        { "Orders", "Emailed Order", "TEXT(255)" },
        { "Orders - Non Tarno Items", "Notes ID", "INTEGER" },
        { "Group Cursor", "Order", "INTEGER" },
        { "Group Cursor", "Group ID", "LONG" },
        { "Group Cursor", "Volts", "SHORT" },
        { "Zephal Transfer", "Trans Id", "INTEGER" },
        { "Zephal Transfer", "Rotation", "TEXT(3)" },
        { "Zephal Transfer", "Frame", "SHORT" },
        { "Settings", "MDB Data Version", "LONG" },
        { "Settings", "Web Password", "TEXT(50)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        EXPECT_EQ(declared(c.table, c.column), QLatin1String(c.type));
    }
}

TEST_F(PriceSchemaTest, EveryListedTableAndColumnIsCreatedAndTextComparesWithoutCase)
{
    // The list that the schema is built from is compared with what the file really holds, so a
    // table or column that was skipped shows up as a differing number of columns.
    for (const PriceTable& table : PriceDatabaseTables()) {
        SCOPED_TRACE(table.name.toStdString());
        EXPECT_EQ(mDb->columnNames(table.name).size(), table.columns.size());
        // SQLite keeps the text of the create statement in sqlite_master, which lets the test look
        // at the declaration as it was written.
        const QString sql
            = mDb->scalar(QStringLiteral("select sql from sqlite_master where name=?"), { table.name })
                  .toString();
        for (const PriceColumn& column : table.columns) {
            if (column.type == platform::FieldType::Text || column.type == platform::FieldType::Memo) {
                // The brackets and the blank are part of the text looked for, so that [Series] is
                // not found inside [SeriesURL] or another longer name.
                EXPECT_TRUE(sql.contains(QLatin1Char('[') + column.name + QLatin1String("] ")
                    + platform::declaredType(column.type, column.size)))
                    << column.name.toStdString();
            }
        }
    }
    // SQLite compares text byte by byte unless the column carries a case-blind collation. Stored
    // as bjl and sought as BJL, the row is found only if [Series] was created with one.
    mDb->execute(QStringLiteral("insert into [Series] ([Series]) values ('bjl')"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from [Series] where [Series]='BJL'")), 1);
}

// The workbench, the quick submittal and the cart read options and parts joined with their
// index tables and name most columns without their table: each such name may lie in one of the
// two tables only, or SQLite refuses the query as ambiguous.
TEST_F(PriceSchemaTest, JoinedCatalogueQueriesFindEveryNameInOneTable)
{
    // The tables are empty, and that is enough: SQLite resolves names when it prepares a query, so
    // a missing or ambiguous column fails without any rows. [Part Number] and [Obsolete] lie in
    // both option tables and are therefore written with their table. A new column in one table of
    // a pair must not repeat a name that these queries use bare.
    const char* const queries[] = {
        "Select * from [Option Index] inner join [Options] "
        "on [Options].[Part Number]=[Option Index].[Part Number] "
        "where (([Option Index].[Series]='A' and not [By Wheel Size]) "
        "or ([Option Index].[Series]='A' and [By Wheel Size] and [Min Wheel Size]<=12 "
        "and [Max Wheel Size]>=12) or [Model]='A-12') "
        "and [US] and not [Disconnect Switch] and not [Carbon Filter] "
        "and not [Options].[Obsolete] and not [Option Index].[Obsolete] "
        "order by [List Order], [Description]",
        "Select [Reference], [Description], [Multiplier], [Exclusive], [Canada Price], [Notes], "
        "[Graphic File], [DS Box], [DS Cover], [DS Enclosure], [Multiple Quantity], [Net Weight], "
        "[Ship Weight], [Options].[Part Number], [Option Index].[Part Number] "
        "from [Option Index] inner join [Options] on [Options].[Part Number]=[Option Index].[Part Number] "
        "where [Canada] and [Disconnect Switch] order by [List Order], [Canada Price], [Description]",
        "Select * from [Part Index] inner join [Parts] on [Parts].[Part Number]=[Part Index].[Part Number] "
        "where ([Part Index].[Series]='A' or [Model]='A-12') and [US] order by [Description]",
        "Select [Description], [Notes], [Graphic File], [Multiplier], [Exclusive], [US Price], "
        "[Net Weight], [Parts].[Part Number] "
        "from [Part Index] inner join [Parts] on [Parts].[Part Number]=[Part Index].[Part Number] "
        "where [Canada]",
    };
    for (const char* query : queries) {
        SCOPED_TRACE(query);
        // rows reports a refused query by throwing, so no result needs to be looked at.
        EXPECT_NO_THROW(mDb->rows(QLatin1String(query)));
    }
}

TEST_F(PriceSchemaTest, NamedIndexesExist)
{
    // Each pair is the index name followed by its table. "Order ID" is also a column name, so the
    // query asks for type 'index' and for the table as well.
    const char* const indexes[][2] = { { "Order ID", "Order Details" }, { "ModelHP", "Not Mounted" },
        { "TarnoManufacturer", "Cross Reference" } };
    for (const auto& index : indexes) {
        SCOPED_TRACE(index[0]);
        EXPECT_EQ(count(QStringLiteral("select count(*) from sqlite_master where type='index' and name=? and "
                                       "tbl_name=?"),
                      { QLatin1String(index[0]), QLatin1String(index[1]) }),
            1);
    }
    // The order of the columns matters as much as their presence: with Model first, the index
    // serves a search by model alone as well as one by model and horsepower.
    const QList<QSqlRecord> modelHp
        = mDb->rows(QStringLiteral("select name from pragma_index_info('ModelHP')"));
    ASSERT_EQ(modelHp.size(), 2);
    EXPECT_EQ(modelHp[0].value(0).toString(), QStringLiteral("Model"));
    EXPECT_EQ(modelHp[1].value(0).toString(), QStringLiteral("HP"));
}

// The option index holds a row per option and model: every look-up of it finds its rows through an
// index, never by reading the whole table. One that asks for given columns has an index of exactly
// those columns, so that its rows come in stored order, as a reading of the whole table gave them
// (a window that takes "the first row" takes the same one); the text compares of the merge
// (COLLATE NOCASE, as the columns are declared) use them as well.
TEST_F(PriceSchemaTest, EveryLookUpOfTheOptionIndexReadsOnlyItsOwnRows)
{
    struct Case {
        const char* where;
        QStringList exactly; // the index's columns; empty for a look-up of either of two keys
    };
    // The order of the conditions in the query does not matter, but that of the columns in the
    // index does: part number and model together must use the index that starts with Model. The
    // last case can use only the part number index; the choice between series and model is then
    // made on the rows found.
    const Case cases[] = {
        { "[Part Number]=?", { "Part Number" } },
        { "[Reference]=?", { "Reference" } },
        { "[Part Number]=? and [Model]=?", { "Model", "Part Number" } },
        { "[Part Number]=? and [Series]=?", { "Series", "Part Number" } },
        { "[Reference]=? and [Model]=?", { "Model", "Reference" } },
        { "[Reference]=? and [Series]=?", { "Series", "Reference" } },
        { "[Model]=? collate nocase and [Reference]=? collate nocase", { "Model", "Reference" } },
        { "[Series]=? or [Model]=?", {} },
        { "[Reference]=? or [Part Number]=?", {} },
        { "[Part Number]=? and ([Series]=? or [Model]=?)", { "Part Number" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const QString where = QLatin1String(c.where);
        // "explain query plan" describes how the query would run without running it. Each question
        // mark is bound to the same dummy text, so the list needs as many values as the condition
        // has marks.
        const QList<QSqlRecord> plan
            = mDb->rows(QStringLiteral("explain query plan select * from [Option Index] where ") + where,
                QVariantList(where.count(QLatin1Char('?')), QStringLiteral("A")));
        QStringList steps;
        for (const QSqlRecord& step : plan)
            steps << step.value(QStringLiteral("detail")).toString();
        // SQLite words a step as SEARCH when it goes through a key and as SCAN when it walks
        // through a whole table or index; a single SCAN anywhere in the plan is a failure.
        EXPECT_FALSE(steps.join(QLatin1Char(';')).contains(QLatin1String("SCAN")))
            << steps.join(';').toStdString();
        // A look-up by either of two keys combines two indexes, so there is no single index whose
        // columns could be compared.
        if (c.exactly.isEmpty())
            continue;
        // An index entry ends with the row number. When equality fixes all columns of the index,
        // the rows come in row number order; a further column in the index would sort them by that
        // column first.
        ASSERT_EQ(steps.size(), 1);
        // The plan names the index between "USING INDEX" and the bracket with its conditions. The
        // capture takes all characters up to that bracket because index names here may contain
        // blanks.
        static const QRegularExpression usedIndex(QStringLiteral("USING INDEX (.+) \\("));
        const QString index = usedIndex.match(steps.first()).captured(1);
        QStringList columns;
        // Ordered by seqno, the position within the index, so the comparison checks the sequence
        // of the columns and not just the set.
        for (const QSqlRecord& column :
            mDb->rows(QStringLiteral("select name from pragma_index_info(?) order by seqno"), { index }))
            columns << column.value(0).toString();
        EXPECT_EQ(columns, c.exactly) << steps.first().toStdString();
    }
}

TEST_F(PriceSchemaTest, ProjectNumbersAreNeverReusedAndBenchLinesKeepTheirWrittenOrder)
{
    mDb->execute(QStringLiteral("insert into [Orders] ([Reference]) values ('a')"));
    mDb->execute(QStringLiteral("insert into [Orders] ([Reference]) values ('b')"));
    const qint64 last = mDb->lastInsertId();
    // The newest project is the one that matters: a plain SQLite key hands out the highest
    // existing number plus one. With a = 1 and b = 2, deleting b would give 2 again to c, whereas
    // c must get 3.
    mDb->execute(QStringLiteral("delete from [Orders] where [Order ID]=?"), { last });
    mDb->execute(QStringLiteral("insert into [Orders] ([Reference]) values ('c')"));
    EXPECT_EQ(mDb->lastInsertId(), last + 1);

    // The codes are deliberately not in alphabetical order: sorted by code they would read B1, D1,
    // M1. Only the self-numbered [Order] column can bring them back as written.
    for (const char* code : { "B1", "M1", "D1" })
        mDb->execute(QStringLiteral("insert into [Group Cursor] ([Order Id],[Code]) values (1,?)"),
            { QLatin1String(code) });
    QStringList codes;
    for (const QSqlRecord& row :
        mDb->rows(QStringLiteral("select [Code] from [Group Cursor] order by [Order]")))
        codes += row.value(0).toString();
    EXPECT_EQ(codes, (QStringList { "B1", "M1", "D1" }));

    mDb->execute(QStringLiteral("insert into [Blowers] ([Model]) values ('A-12')"));
    // The query selects the number itself and not a count. An insert that left [Blower ID] Null
    // would read as 0 and fail.
    EXPECT_GT(count(QStringLiteral("select [Blower ID] from [Blowers] where [Model]='A-12'")), 0);
}

TEST_F(PriceSchemaTest, ANewRowTakesTheDefaults)
{
    // No column is given a value, so what is read back comes from the declared defaults alone.
    mDb->execute(QStringLiteral("insert into [Settings] default values"));
    const QSqlRecord row = mDb->rows(QStringLiteral("select * from [Settings]")).value(0);
    EXPECT_EQ(platform::numberOf(row.value("Multiplier")), 100.0);
    EXPECT_EQ(platform::numberOf(row.value("Mark Up")), 0.0);
    EXPECT_EQ(platform::numberOf(row.value("MarkUp Method")), 0.0);
    EXPECT_EQ(platform::numberOf(row.value("Valid Days")), 30.0);
    EXPECT_EQ(platform::numberOf(row.value("Sound")), 2.0);
    EXPECT_EQ(platform::numberOf(row.value("MDB Data Version")), 1202.0);
    // LoadSettings turns this exact sentence into empty terms, so the default here and the text it
    // compares with have to stay the same to the letter.
    EXPECT_EQ(row.value("Terms").toString(), QStringLiteral("None, I will set them for each quote"));
    EXPECT_EQ(row.value("Freight Terms").toString(), QStringLiteral("None, I will set them for each quote"));
    // Both checks are needed, since a Null would also read as No; the column has to hold a real
    // value.
    EXPECT_FALSE(row.value("Motor").isNull());
    EXPECT_FALSE(platform::boolOf(row.value("Motor")));

    // The project finder relies on a new project being neither active nor temporary unless set.
    mDb->execute(QStringLiteral("insert into [Orders] ([Reference]) values ('x')"));
    // In SQL a Null is not equal to 0, so the row is counted only if both columns were filled with
    // 0 by default.
    EXPECT_EQ(count(QStringLiteral("select count(*) from [Orders] where [Active]=0 and [System]=0")), 1);
    mDb->execute(QStringLiteral("insert into [Orders - Non Tarno Items] ([Order ID]) values (1)"));
    EXPECT_EQ(
        platform::numberOf(mDb->scalar(QStringLiteral("select [Quantity] from [Orders - Non Tarno Items]"))),
        1.0);
}

// Deleting a project deletes its cart lines, other items and bench lines, whichever way the
// project goes (the finder's delete, the clean-up of temporary projects); other projects and
// the hand-over row keep theirs. Lines may still be written under a number without a project.
TEST_F(PriceSchemaTest, DeletingAProjectDeletesItsLines)
{
    // The finder's flags are stored as -1 for yes and 0 for no; the two projects differ only in
    // [System], which decides what the clean-up below takes.
    mDb->execute(QStringLiteral("insert into [Orders] ([Reference],[System]) values ('temp',-1)"));
    const qint64 temp = mDb->lastInsertId();
    mDb->execute(QStringLiteral("insert into [Orders] ([Reference],[System]) values ('kept',0)"));
    const qint64 kept = mDb->lastInsertId();
    // Both projects get the same set: two cart lines, one other item, one bench line and one
    // hand-over row. The row counts expected further down follow from this.
    for (qint64 order : { temp, kept }) {
        mDb->execute(QStringLiteral(
                         "insert into [Order Details] ([Order ID],[Group ID],[Type]) values (?,1,'BLOWERS')"),
            { order });
        mDb->execute(QStringLiteral(
                         "insert into [Order Details] ([Order ID],[Group ID],[Type]) values (?,1,'MOTORS')"),
            { order });
        mDb->execute(
            QStringLiteral("insert into [Orders - Non Tarno Items] ([Order ID]) values (?)"), { order });
        mDb->execute(QStringLiteral("insert into [Group Cursor] ([Order Id]) values (?)"), { order });
        mDb->execute(QStringLiteral("insert into [Zephal Transfer] ([Order Id]) values (?)"), { order });
    }
    // Project numbers start at 1, so 0 belongs to no project. A foreign key that is enforced on
    // insert would refuse this line, and the tables must not have one.
    EXPECT_NO_THROW(mDb->execute(QStringLiteral("insert into [Order Details] ([Order ID]) values (0)")));

    // A bare column counts as true when it is not 0, so this takes the project with -1 and leaves
    // the one with 0.
    mDb->execute(QStringLiteral("Delete from [Orders] where [System]"));

    struct Case {
        const char* table;
        const char* column;
        qint64 order;
        qint64 rows;
    };
    // The temporary project loses its lines but keeps its hand-over row, the other project keeps
    // its two cart lines, and the line under number 0 outlives the deletion because no deleted
    // project had that number.
    const Case cases[] = {
        { "Order Details", "Order ID", temp, 0 },
        { "Order Details", "Order ID", kept, 2 },
        { "Orders - Non Tarno Items", "Order ID", temp, 0 },
        { "Orders - Non Tarno Items", "Order ID", kept, 1 },
        { "Group Cursor", "Order Id", temp, 0 },
        { "Group Cursor", "Order Id", kept, 1 },
        { "Zephal Transfer", "Order Id", temp, 1 },
        { "Order Details", "Order ID", 0, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " of order " + std::to_string(c.order));
        // Table and column names cannot be bound as parameters, so they are put into the text, and
        // only the project number is bound.
        EXPECT_EQ(count(QStringLiteral("select count(*) from [%1] where [%2]=?").arg(c.table, c.column),
                      { c.order }),
            c.rows);
    }

    // The second way a project goes: one project by its number, instead of several by a condition.
    mDb->execute(QStringLiteral("delete from [Orders] where [Order ID]=?"), { kept });
    EXPECT_EQ(count(QStringLiteral("select count(*) from [Order Details] where [Order ID]=?"), { kept }), 0);
}

} // namespace
