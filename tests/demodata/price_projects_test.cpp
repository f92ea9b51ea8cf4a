// The demo's saved pricing projects, the maker's contact placeholders and the cart's help clips:
// the projects hold what the cart window shows (bases, terms, every line kind, the special
// lines), every line names a catalogue row at its catalogue price, costs, quotes and stored
// totals follow the money rules exactly, and the clips play as animations.

#include "demodata/gif_writer.h"
#include "demodata/help_animations.h"
#include "demodata/help_documents.h"
#include "demodata/order_projects.h"
#include "demodata/price_database.h"
#include "demodata/price_projects.h"
#include "demodata/quotation_projects.h"
#include "demodata/submittal_project.h"
#include "stored_totals.h"

#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/maker_contact.h"
#include "shell/money.h"
#include "support/test_support.h"

#include <QFile>
#include <QImageReader>
#include <QMap>
#include <QMovie>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

using testing_support::TempFolder;

Currency Money(const QSqlRecord& row, const char* column)
{
    return Currency::fromVariant(row.value(QLatin1String(column)));
}

double Number(const QSqlRecord& row, const char* column)
{
    return row.value(QLatin1String(column)).toDouble();
}

QString Text(const QSqlRecord& row, const char* column)
{
    return row.value(QLatin1String(column)).toString();
}

class PriceProjectsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sFolder = new TempFolder;
        demodata::WritePriceDatabase(sFolder->file(QStringLiteral("zepprice.mdb")), demodata::DemoOptions());
    }
    static void TearDownTestSuite()
    {
        delete sFolder;
        sFolder = nullptr;
    }
    void SetUp() override
    {
        mDb = platform::SqlDatabase::openFile(sFolder->file(QStringLiteral("zepprice.mdb")));
    }

    QList<QSqlRecord> projects()
    {
        return mDb->rows(QStringLiteral("Select * from [Orders] order by [Order ID]"));
    }
    QSqlRecord project(const char* reference)
    {
        const QList<QSqlRecord> rows = mDb->rows(
            QStringLiteral("Select * from [Orders] where [Reference]=?"), { QLatin1String(reference) });
        return rows.isEmpty() ? QSqlRecord() : rows.first();
    }
    QList<QSqlRecord> lines(const QVariant& orderId)
    {
        return mDb->rows(
            QStringLiteral("Select * from [Order Details] where [Order ID]=? order by [Group ID], "
                           "[Order Detail ID]"),
            { orderId });
    }
    QList<QSqlRecord> allLines()
    {
        return mDb->rows(
            QStringLiteral("Select d.*, o.[Multiplier] as [Basis Multiplier], o.[Mark Up] as "
                           "[Basis Mark Up], o.[MarkUp Method] as [Basis Method], o.[Reference] as [Project] "
                           "from [Order Details] d "
                           "join [Orders] o on o.[Order ID]=d.[Order ID] where o.[Reference]<>?"),
            // The submittal project holds products sold without a selection, which are no
            // catalogue blowers; its own tests are the submittals'.
            { QString::fromLatin1(demodata::kProjectSubmittals) });
    }

    static TempFolder* sFolder;
    std::unique_ptr<platform::SqlDatabase> mDb;
};

TempFolder* PriceProjectsTest::sFolder = nullptr;

// The quotation projects' lines that are odd on purpose, by project and code: a product no
// longer on the price list, an option the catalogue no longer has and a credit.
bool DeliberatelyOdd(const QSqlRecord& line)
{
    const QString project = line.value(QStringLiteral("Project")).toString();
    const QString code = line.value(QStringLiteral("Code")).toString();
    const std::pair<const char*, const char*> odd[] { { demodata::kQuoteHospital,
                                                          demodata::kHospitalProductModel },
        { demodata::kQuoteUniversity, demodata::kObsoleteOptionCode },
        { demodata::kQuoteArena, demodata::kArenaCreditCode } };
    return std::any_of(std::begin(odd), std::end(odd), [&](const auto& entry) {
        return project == QLatin1String(entry.first) && code == QLatin1String(entry.second);
    });
}

// The cart's pricing of a list price on a project's basis: the multiplier fraction in single
// precision, RoundToCents, then ApplyMarkUp with the mark-up fraction and method.
Currency CostOf(Currency price, const QVariant& multiplierPercent)
{
    const float m = float(multiplierPercent.toDouble()) / 100.0f;
    return RoundToCents(Currency::fromDouble(price.toDouble() * double(m)));
}

Currency QuoteOf(Currency cost, const QVariant& markUpPercent, const QVariant& method)
{
    return ApplyMarkUp(cost, float(markUpPercent.toDouble()) / 100.0f, method.toInt());
}

TEST_F(PriceProjectsTest, FourSavedProjectsOnDifferentBasesAndTerms)
{
    QList<QSqlRecord> rows;
    for (const QString& name : demodata::DemoProjectNames())
        rows += mDb->rows(QStringLiteral("Select * from [Orders] where [Reference]=?"), { name });
    ASSERT_EQ(rows.size(), 4);
    const QStringList paymentTerms { "60", "90", "Net 30 days from invoice date", "2% 10th, net 30",
        "Upon delivery", "Cash In Advance" };
    QSet<QString> bases;
    QSet<QString> terms;
    QSet<int> methods;
    int inactive = 0;
    for (const QSqlRecord& row : rows) {
        SCOPED_TRACE(Text(row, "Reference").toStdString());
        EXPECT_TRUE(demodata::DemoProjectNames().contains(Text(row, "Reference")));
        EXPECT_LE(Text(row, "Reference").size(), 50);
        EXPECT_EQ(row.value(QStringLiteral("System")).toInt(), 0) << "a saved project is not temporary";
        EXPECT_TRUE(paymentTerms.contains(Text(row, "Terms")));
        EXPECT_TRUE(Text(row, "Freight Notes") == QLatin1String("Plus Freight")
            || Text(row, "Freight Notes") == QLatin1String("Freight Allowed"));
        bases.insert(QStringLiteral("%1/%2/%3")
                         .arg(Text(row, "Multiplier"), Text(row, "Mark Up"), Text(row, "MarkUp Method")));
        terms.insert(Text(row, "Terms"));
        methods.insert(row.value(QStringLiteral("MarkUp Method")).toInt());
        inactive += row.value(QStringLiteral("Active")).toInt() == 0;
        // Invented customers: reserved telephone numbers and example.com mailboxes.
        EXPECT_FALSE(Text(row, "Company").isEmpty());
        EXPECT_TRUE(Text(row, "Contact").endsWith(QLatin1String(".example.com")))
            << Text(row, "Contact").toStdString();
        EXPECT_TRUE(Text(row, "Contractor").contains(QLatin1String(") 555-")));
        EXPECT_TRUE(
            Text(row, "Order From").startsWith(QLatin1String("Dana Whitfield\r\nNorthstar Air Systems\r\n")));
        EXPECT_TRUE(row.value(QStringLiteral("Date")).toDateTime().isValid());
    }
    EXPECT_EQ(bases.size(), 4);
    EXPECT_EQ(terms.size(), 4);
    EXPECT_EQ(methods, (QSet<int> { 0, kMarkUpMethodB }));
    EXPECT_EQ(inactive, 1);
    EXPECT_EQ(project(demodata::kProjectKitchen).value(QStringLiteral("Active")).toInt(), 0);

    // The one of other vendors' items only: no cart line, so the exit clean-up must keep it by name.
    const QSqlRecord offices = project(demodata::kProjectOffices);
    const QVariant id = offices.value(QStringLiteral("Order ID"));
    EXPECT_TRUE(lines(id).isEmpty());
    EXPECT_GE(
        mDb->scalar(
               QStringLiteral("Select count(*) from [Orders - Non Tarno Items] where [Order ID]=?"), { id })
            .toInt(),
        3);
    EXPECT_NE(offices.value(QStringLiteral("Active")).toInt(), 0);
}

TEST_F(PriceProjectsTest, FinderListsADozenActiveProjectsOverSeveralMonths)
{
    const QList<QSqlRecord> listed = mDb->rows(
        QStringLiteral("Select * from [Orders] where [Active] and not [System] order by [Date] desc"));
    EXPECT_GE(listed.size(), 12);
    QSet<int> months;
    QMap<QString, int> words;
    for (const QSqlRecord& row : listed) {
        months.insert(row.value(QStringLiteral("Date")).toDate().month());
        for (const QString& word : Text(row, "Reference").split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (word.size() > 4)
                ++words[word];
    }
    EXPECT_GE(months.size(), 5);
    EXPECT_GE(*std::max_element(words.cbegin(), words.cend()), 2) << "references sharing a word";

    // Every project of the list is a saved one of its own name, none of the four twice.
    for (const QString& name : demodata::DemoListedProjectNames()) {
        SCOPED_TRACE(name.toStdString());
        const QSqlRecord row = project(name.toLatin1().constData());
        ASSERT_FALSE(row.isEmpty());
        EXPECT_LE(Text(row, "Reference").size(), 50);
        EXPECT_FALSE(demodata::DemoProjectNames().contains(name));
        EXPECT_FALSE(Text(row, "Company").isEmpty());
        EXPECT_TRUE(Text(row, "Contact").endsWith(QLatin1String(".example.com")));
    }
    const QString roomless = QLatin1String(demodata::kProjectNoRoomForCopy);
    EXPECT_LE(roomless.size(), 50);
    EXPECT_GT(roomless.size() + 7, 50) << "reference plus \" [Copy]\" passes the column";
    EXPECT_TRUE(QString::fromLatin1(demodata::kProjectWithQuote).contains(QLatin1Char('\'')));
    EXPECT_EQ(project(demodata::kProjectLost).value(QStringLiteral("Active")).toInt(), 0);
    EXPECT_NE(project(demodata::kProjectUnsaved).value(QStringLiteral("System")).toInt(), 0);
}

TEST_F(PriceProjectsTest, ClinicHoldsEveryLineKind)
{
    QSet<QString> kinds;
    for (const QSqlRecord& line : lines(project(demodata::kProjectClinic).value(QStringLiteral("Order ID"))))
        kinds.insert(Text(line, "Type"));
    EXPECT_EQ(kinds,
        (QSet<QString> { "BLOWERS", "MOTORS", "DRIVES", "MOUNTING", "OPTION", "PART", "VFD", "USER" }));
}

// Every Single column the demo fills (the lines' weights, the projects' and the settings'
// multiplier and mark-up) holds the figure its Single names, as the program's own writers store
// it, not a Double's tail such as 9.600000000000001.
TEST_F(PriceProjectsTest, SingleColumnsHoldTheFiguresTheirSinglesName)
{
    int numbers = 0;
    for (const QString& table : mDb->tableNames()) {
        for (const QString& column : mDb->columnNames(table)) {
            if (!platform::IsSingleColumnType(mDb->columnDeclaredType(table, column)))
                continue;
            for (const QSqlRecord& row :
                mDb->rows(QStringLiteral("select [%1] from [%2] where typeof([%1]) in ('real', 'integer')")
                              .arg(column, table))) {
                const double stored = row.value(0).toDouble();
                EXPECT_EQ(stored, vb::SingleValue(stored))
                    << qPrintable(table) << " " << qPrintable(column) << " "
                    << qPrintable(QString::number(stored, 'g', 17));
                ++numbers;
            }
        }
    }
    EXPECT_GT(numbers, 100);
}

TEST_F(PriceProjectsTest, LinesNameCatalogueRowsAtTheirListPrices)
{
    QSet<qint64> orderProjects;
    for (const QString& name : demodata::OrderProjectNames())
        orderProjects.insert(
            project(name.toLatin1().constData()).value(QStringLiteral("Order ID")).toLongLong());
    ASSERT_FALSE(orderProjects.isEmpty());
    for (const QSqlRecord& line : allLines()) {
        const QString type = Text(line, "Type");
        const QString code = Text(line, "Code");
        SCOPED_TRACE((type + QLatin1Char(' ') + code).toStdString());
        const Currency price = Money(line, "Price");
        if (DeliberatelyOdd(line))
            continue;
        QList<QSqlRecord> found;
        if (type == QLatin1String("BLOWERS")) {
            found
                = mDb->rows(QStringLiteral("Select * from [Blowers] where [Model]=? and ([Part Number]=? or "
                                           "[CW Part Number]=?)"),
                    { Text(line, "Item Name"), code, code });
            ASSERT_EQ(found.size(), 1);
            EXPECT_EQ(Text(found.first(), "Series"), Text(line, "Series"));
            // The line holds the weight as the Single placing a fan reads it: 9.6 for a catalogue
            // weight of 9.600000000000001.
            EXPECT_EQ(vb::SingleValue(Number(found.first(), "Net Weight")), Number(line, "Unit Weight"));
            EXPECT_EQ(vb::SingleValue(Number(found.first(), "Ship Weight")), Number(line, "Ship Weight"));
        } else if (type == QLatin1String("MOTORS")) {
            found = mDb->rows(
                QStringLiteral("Select * from [Motors] where [Part Number]=? and [Description]=?"),
                { code, Text(line, "Item Name") });
        } else if (type == QLatin1String("MOUNTING")) {
            found = mDb->rows(QStringLiteral("Select * from [Mounting] where [Part Number]=?"), { code });
        } else if (type == QLatin1String("PART")) {
            found
                = mDb->rows(QStringLiteral("Select * from [Parts] where [Part Number]=? and [Description]=?"),
                    { code, Text(line, "Item Name") });
        } else if (type == QLatin1String("VFD")) {
            found = mDb->rows(QStringLiteral("Select * from [VFDs] where [Part Number]=? and [Make]=?"),
                { code, Text(line, "Item Name") });
        } else if (type == QLatin1String("OPTION")) {
            // Offered for the fan's series, or for its model when sized by the wheel, under the
            // line's reference (the rotation option under its sized part number, as the
            // workbench's rotation line stores it); a disconnect switch is offered to every fan.
            found = mDb->rows(
                QStringLiteral("Select x.* from [Option Index] x join [Options] o on "
                               "o.[Part Number]=x.[Part Number] join [Order Details] b on "
                               "b.[Order ID]=? and b.[Group ID]=? and b.[Type]='BLOWERS' "
                               "where (x.[Series]=b.[Series] or x.[Model]=b.[Item Name] or "
                               "o.[Disconnect Switch]) and (x.[Reference]=? "
                               "or (x.[Part Number]=? and instr(o.[Description], 'Orientation')>0)) "
                               "and o.[Description]=? "
                               "and x.[US Price]=?"),
                { line.value(QStringLiteral("Order ID")), line.value(QStringLiteral("Group ID")), code, code,
                    Text(line, "Item Name"), price.toDouble() });
        } else if (type == QLatin1String("DRIVES")) {
            // The order project keeps drive lines as a rep may have typed them (one per part, at
            // no price, parts "not used"), which the order report must print as they stand.
            if (orderProjects.contains(line.value(QStringLiteral("Order ID")).toLongLong()))
                continue;
            // The drive parts and platform named on the fan line, priced together.
            const QSqlRecord fan
                = mDb->rows(QStringLiteral("Select * from [Order Details] where [Order ID]=? and "
                                           "[Group ID]=? and [Type]='BLOWERS'"),
                         { line.value(QStringLiteral("Order ID")), line.value(QStringLiteral("Group ID")) })
                      .first();
            Currency sum;
            // As the drive selection hands them over: the cart prices a pulley or the bushing by
            // the part number after its " \\ " and the belt by its code before it, and the maker's
            // quotation prints what follows the backslash.
            const struct {
                const char* column;
                bool codeFirst;
            } columns[] = { { "Motor Pulley", false }, { "Blower Pulley", false }, { "Bushing", false },
                { "Belt", true } };
            for (const auto& c : columns) {
                const QString text = Text(fan, c.column);
                ASSERT_TRUE(text.contains(QStringLiteral(" \\ "))) << c.column << ": " << text.toStdString();
                const QString part = (c.codeFirst ? text.section(QLatin1Char('\\'), 0, 0)
                                                  : text.section(QLatin1Char('\\'), 1))
                                         .trimmed();
                const QVariant price = mDb->scalar(
                    QStringLiteral("Select [US Price] from [Parts] where [Part Number]=?"), { part });
                ASSERT_TRUE(price.isValid()) << c.column << ": " << part.toStdString();
                sum += Currency::fromVariant(price);
            }
            sum += Currency::fromVariant(mDb->scalar(
                QStringLiteral("Select [US Price] from [Platforms] where [Platform Part Number]=?"),
                { Text(fan, "Platform") }));
            EXPECT_EQ(price, sum);
            continue;
        } else {
            ASSERT_EQ(type, QLatin1String("USER"));
            EXPECT_GT(price, Currency());
            continue;
        }
        ASSERT_FALSE(found.isEmpty());
        // The order project holds a motor given away (price 0), which its report prints so.
        if (orderProjects.contains(line.value(QStringLiteral("Order ID")).toLongLong())
            && price == Currency())
            continue;
        EXPECT_EQ(Money(found.first(), "US Price"), price);
    }
}

TEST_F(PriceProjectsTest, CostsQuotesAndExtendedFollowTheMoneyRules)
{
    int typedCosts = 0;
    for (const QSqlRecord& line : allLines()) {
        SCOPED_TRACE(Text(line, "Code").toStdString());
        const Currency price = Money(line, "Price");
        const Currency cost = CostOf(price, line.value(QStringLiteral("Basis Multiplier")));
        // A typed cost leaves the quote of the computed cost, as the cart grid stores it.
        EXPECT_EQ(Money(line, "Quote"),
            QuoteOf(cost, line.value(QStringLiteral("Basis Mark Up")),
                line.value(QStringLiteral("Basis Method"))));
        if (Money(line, "Cost") != cost) {
            ++typedCosts;
            EXPECT_EQ(Text(line, "Type"), QLatin1String("BLOWERS"));
            EXPECT_LT(Money(line, "Cost"), cost);
        }
        EXPECT_EQ(Money(line, "Extended"), Currency::fromDouble(price.toDouble() * Number(line, "Quantity")));
    }
    EXPECT_EQ(typedCosts, 1);
    for (const QSqlRecord& item : mDb->rows(QStringLiteral(
             "Select i.*, o.[Mark Up] as [Basis Mark Up], o.[MarkUp Method] as [Basis Method] from "
             "[Orders - Non Tarno Items] i join [Orders] o on o.[Order ID]=i.[Order ID]"))) {
        EXPECT_EQ(Money(item, "Quote"),
            QuoteOf(Money(item, "Cost"), item.value(QStringLiteral("Basis Mark Up")),
                item.value(QStringLiteral("Basis Method"))));
    }
}

TEST_F(PriceProjectsTest, StoredTotalsAreTheExactSumsOfTheLines)
{
    for (const QSqlRecord& row : projects()) {
        demodata_testing::ExpectStoredTotalsOfItsRows(*mDb, row);
        EXPECT_GT(Money(row, "Total Quote"), Currency());
    }
}

TEST_F(PriceProjectsTest, LinesCarryWhatTheCartShows)
{
    const QList<QSqlRecord> all = allLines();
    bool optionInOtherQuantity = false;
    bool userLine = false;
    bool fanWithoutDuty = false;
    bool rotation = false;
    QMap<qint64, QList<int>> groups;
    for (const QSqlRecord& line : all) {
        const qint64 order = line.value(QStringLiteral("Order ID")).toLongLong();
        const int group = line.value(QStringLiteral("Group ID")).toInt();
        if (!groups[order].contains(group))
            groups[order].append(group);
        const QSqlRecord fan
            = mDb->rows(QStringLiteral("Select * from [Order Details] where [Order ID]=? and "
                                       "[Group ID]=? and [Type]='BLOWERS'"),
                     { order, group })
                  .first();
        const QString type = Text(line, "Type");
        userLine = userLine || type == QLatin1String("USER");
        if (type == QLatin1String("OPTION") && Number(line, "Quantity") != Number(fan, "Quantity"))
            optionInOtherQuantity = true;
        if (type != QLatin1String("BLOWERS"))
            continue;
        SCOPED_TRACE(Text(line, "Item Name").toStdString());
        EXPECT_FALSE(Text(line, "Tag").isEmpty());
        EXPECT_GT(Number(line, "Unit Weight"), 0);
        EXPECT_GT(Number(line, "Ship Weight"), Number(line, "Unit Weight"));
        EXPECT_EQ(Text(line, "Group Name"), Text(line, "Item Name"));
        EXPECT_EQ(Number(line, "Tag Quantity"), Number(line, "Quantity") > 1 ? Number(line, "Quantity") : 0);
        const QString notes = Text(line, "Notes");
        if (notes.endsWith(QLatin1Char(']'))) {
            rotation = true;
            const QString text = notes.mid(notes.indexOf(QLatin1Char('[')) + 1).chopped(1);
            const bool clockwise = text.contains(QLatin1String("CW")) && !text.contains(QLatin1String("CCW"));
            EXPECT_EQ(Text(line, "Code").endsWith(QLatin1String("-CW")), clockwise) << text.toStdString();
        }
        const int driveLines
            = mDb->scalar(QStringLiteral("Select count(*) from [Order Details] where [Order ID]=? and "
                                         "[Group ID]=? and ([Type]='MOTORS' or [Type]='DRIVES')"),
                     { order, group })
                  .toInt();
        // The Order tab's required colour: motor and drives priced, no speed and no airflow or pressure.
        if (driveLines > 1 && Number(line, "RPM") == 0
            && (Number(line, "CFM") == 0 || Number(line, "SP") == 0))
            fanWithoutDuty = true;
    }
    EXPECT_TRUE(optionInOtherQuantity);
    EXPECT_TRUE(userLine);
    EXPECT_TRUE(fanWithoutDuty);
    EXPECT_TRUE(rotation);
    // A discharge-position option carries the arrangement of its fan.
    const QList<QSqlRecord> positions = mDb->rows(QStringLiteral(
        "Select d.[Frame], b.[Notes] from [Order Details] d join [Order Details] b on b.[Order ID]=d.[Order "
        "ID] and "
        "b.[Group ID]=d.[Group ID] and b.[Type]='BLOWERS' where d.[Type]='OPTION' and d.[Item Name] like "
        "'%Discharge Position%'"));
    ASSERT_FALSE(positions.isEmpty());
    for (const QSqlRecord& p : positions)
        EXPECT_TRUE(Text(p, "Notes").endsWith(QLatin1Char('[') + Text(p, "Frame") + QLatin1Char(']')));
    // A fan group was deleted from the clinic: its number stays unused below a higher one.
    const QList<int> clinic
        = groups.value(project(demodata::kProjectClinic).value(QStringLiteral("Order ID")).toLongLong());
    ASSERT_FALSE(clinic.isEmpty());
    EXPECT_GT(*std::max_element(clinic.begin(), clinic.end()), clinic.size());
}

// The workbench stores the rotation option with every fan whose series offers it at its wheel
// size, ticked or not: a demo fan without it would gain it, and a higher price, by merely being
// taken onto the workbench and placed back. The price list offers it to the housed and utility
// sets of the demo's projects (385, 585, E, GK) and to none of their roof, inline, plenum or
// direct-drive fans, priced by the wheel: ROT-12 $25 up to 12.99 in., ROT-20 $35 up to 20.99 in.,
// ROT-30 $45 up to 30.99 in., ROT-40 $60 up to 40.99 in.
TEST_F(PriceProjectsTest, EveryFanWhoseSeriesOffersTheRotationOptionHoldsIt)
{
    const QStringList offeredTo { "385", "585", "E", "GK" };
    const struct {
        double maxWheel;
        const char* code;
        double price;
    } bands[] = { { 12.99, "ROT-12", 25 }, { 20.99, "ROT-20", 35 }, { 30.99, "ROT-30", 45 },
        { 40.99, "ROT-40", 60 } };
    int offered = 0;
    for (const QSqlRecord& fan : mDb->rows(QStringLiteral(
             "Select d.*, o.[Reference] as [Project], b.[Wheel Size] as [Wheel] from [Order Details] d "
             "join [Orders] o on o.[Order ID]=d.[Order ID] join [Blowers] b on b.[Model]=d.[Item Name] "
             "where d.[Type]='BLOWERS' order by d.[Order ID], d.[Group ID]"))) {
        SCOPED_TRACE((Text(fan, "Project") + QStringLiteral(" group ") + Text(fan, "Group ID")
            + QStringLiteral(": ") + Text(fan, "Item Name"))
                         .toStdString());
        const QList<QSqlRecord> held = mDb->rows(
            QStringLiteral("Select * from [Order Details] where [Order ID]=? and [Group ID]=? and "
                           "[Type]='OPTION' and [Code] like 'ROT%'"),
            { fan.value(QStringLiteral("Order ID")), fan.value(QStringLiteral("Group ID")) });
        if (!offeredTo.contains(Text(fan, "Series"))) {
            EXPECT_TRUE(held.isEmpty());
            continue;
        }
        ++offered;
        const double wheel = Number(fan, "Wheel");
        const auto band = std::find_if(
            std::begin(bands), std::end(bands), [wheel](const auto& b) { return wheel <= b.maxWheel; });
        ASSERT_NE(band, std::end(bands)) << wheel;
        ASSERT_EQ(held.size(), 1);
        const QSqlRecord& row = held.first();
        EXPECT_EQ(Text(row, "Code"), QLatin1String(band->code));
        EXPECT_EQ(
            Text(row, "Item Name"), QStringLiteral("Rotation and Orientation as viewed from the drive side"));
        EXPECT_EQ(Money(row, "Price"), Currency::fromDouble(band->price));
        EXPECT_EQ(Number(row, "Quantity"), Number(fan, "Quantity"));
    }
    // The utility sets and housed blowers of the clinic, school, quotations, orders and submittal.
    EXPECT_GE(offered, 19);
}

TEST_F(PriceProjectsTest, PricesAndDutiesAreRealistic)
{
    for (const QSqlRecord& row : projects()) {
        SCOPED_TRACE(Text(row, "Reference").toStdString());
        const QVariant id = row.value(QStringLiteral("Order ID"));
        const QList<QSqlRecord> cart = lines(id);
        if (cart.isEmpty())
            continue;
        // Representatives buy at 0.40 to 0.55 of list and sell at 0.55 to 0.75 of it.
        const double multiplier = Number(row, "Multiplier");
        EXPECT_GE(multiplier, 40);
        EXPECT_LE(multiplier, 55);
        const double sell = Money(row, "Tarno Quote").toDouble() / Money(row, "Tarno List").toDouble();
        EXPECT_GT(sell, 0.55);
        EXPECT_LT(sell, 0.75);
        for (const QSqlRecord& fan : cart) {
            if (Text(fan, "Type") != QLatin1String("BLOWERS") || Number(fan, "CFM") == 0)
                continue;
            SCOPED_TRACE(Text(fan, "Item Name").toStdString());
            EXPECT_GE(Money(fan, "Price"), Currency::fromDouble(300));
            EXPECT_LE(Money(fan, "Price"), Currency::fromDouble(20000));
            EXPECT_GT(Number(fan, "SE"), 30);
            EXPECT_LT(Number(fan, "SE"), 85);
            // A direct-drive fan at its top speed is stored with its motor's power as [BHP] (the
            // model's factor 1), as placing it writes; its efficiency is the duty's.
            if (!fan.value(QStringLiteral("Direct Drive")).toBool())
                EXPECT_NEAR(Number(fan, "CFM") * Number(fan, "SP") / (6356 * Number(fan, "BHP")) * 100,
                    Number(fan, "SE"), 1.5);
            // The motor covers the power the fan draws.
            const QVariant motorHp
                = mDb->scalar(QStringLiteral("Select m.[HP] from [Order Details] d join [Motors] m on "
                                             "m.[Part Number]=d.[Code] where d.[Order ID]=? and "
                                             "d.[Group ID]=? and d.[Type]='MOTORS'"),
                    { id, fan.value(QStringLiteral("Group ID")) });
            const double hp = motorHp.isValid() ? motorHp.toDouble() : Number(fan, "HP");
            EXPECT_GE(hp, Number(fan, "BHP"));
        }
    }
}

TEST_F(PriceProjectsTest, NewInstallationHasNoProjects)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("new.mdb"));
    demodata::DemoOptions options;
    options.firstRun = true;
    demodata::WritePriceDatabase(path, options);
    auto db = platform::SqlDatabase::openFile(path);
    EXPECT_EQ(db->scalar(QStringLiteral("Select count(*) from [Orders]")).toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("Select count(*) from [Order Details]")).toInt(), 0);
}

TEST(MakerContactTest, PlaceholdersAreReservedNumbersAndAnExampleMailbox)
{
    for (const platform::SettingKey& key : { kMakerTelephone, kMakerOrderFax, kMakerPlantTelephone }) {
        SCOPED_TRACE(key.name);
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral(R"(^\(\d{3}\) 555-01\d\d$)")).match(key.read()).hasMatch())
            << key.read().toStdString();
    }
    EXPECT_TRUE(kMakerSalesDesk.read().endsWith(QLatin1String(".example.com")));
    EXPECT_TRUE(kMakerSalesDesk.read().contains(QLatin1Char('@')));
    // A distributor's own number replaces the placeholder.
    kMakerPlantTelephone.write(QStringLiteral("(306) 555-0177"));
    EXPECT_EQ(kMakerPlantTelephone.read(), QStringLiteral("(306) 555-0177"));
}

// ---- the help clips ----

TEST(HelpAnimationsTest, ClipsPlayAsShortAnimations)
{
    TempFolder folder;
    demodata::WriteHelpDocuments(folder.path());
    for (const QString& name : demodata::HelpAnimationFileNames()) {
        SCOPED_TRACE(name.toStdString());
        const QString path = folder.file(name);
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray("gif"));
        EXPECT_GE(reader.imageCount(), 8);
        int duration = 0;
        QImage first;
        QImage last;
        while (reader.canRead()) {
            const QImage frame = reader.read();
            ASSERT_FALSE(frame.isNull());
            if (first.isNull())
                first = frame;
            last = frame;
            duration += reader.nextImageDelay();
        }
        EXPECT_NE(first, last);
        // Within the animation window's three-second limit, long enough to follow.
        EXPECT_GE(duration, 1000);
        EXPECT_LT(duration, 3000);
        QMovie movie(path);
        EXPECT_TRUE(movie.isValid());
        EXPECT_EQ(movie.loopCount(), 0) << "plays once";
    }
}

// The clips play over the user's own cart: they draw the window's own words only, no fans, no
// quantities and no fan count of some other cart.
TEST(HelpAnimationsTest, ClipsShowNoOtherCartsFansOrCount)
{
    const QStringList generic { "Cart", "Workbench", "Entry", "Qty", "Fan", "Description", "Motor", "Drives",
        "Mounting", "Options", "Place in Cart", "Delete Fan" };
    const QStringList drawn = demodata::HelpAnimationTexts();
    EXPECT_TRUE(drawn.contains(QStringLiteral("Cart")));
    for (const QString& text : drawn)
        EXPECT_TRUE(generic.contains(text)) << text.toStdString();
}

TEST(GifWriterTest, FramesComeBackPixelForPixel)
{
    // Noise in the palette's own colours: nothing is mapped, and the code table fills and
    // starts again several times.
    QList<demodata::GifFrame> frames;
    QRandomGenerator random(19);
    for (int f = 0; f < 3; ++f) {
        QImage image(173, 97, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y,
                    qRgb(int(random.bounded(6)) * 51, int(random.bounded(6)) * 51,
                        int(random.bounded(6)) * 51));
        frames.append({ image, 5 + f });
    }
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("noise.gif"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(demodata::EncodeAnimatedGif(frames));
    file.close();
    QImageReader reader(path);
    for (int f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE(f);
        const QImage back = reader.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(back.size(), frames[f].image.size());
        EXPECT_EQ(back, frames[f].image);
        EXPECT_EQ(reader.nextImageDelay(), (5 + f) * 10);
    }
    EXPECT_THROW(demodata::EncodeAnimatedGif({}), std::invalid_argument);
    EXPECT_THROW(demodata::EncodeAnimatedGif({ { QImage(4, 4, QImage::Format_RGB32), 5 },
                     { QImage(5, 4, QImage::Format_RGB32), 5 } }),
        std::invalid_argument);
}

} // namespace
