/*
 * Builds the demo price and order database: its catalogue tables, projects and settings.
 * WritePriceDatabase creates the file and schema, then hands over to FillPriceDatabase, which runs
 * the table writers in one transaction and gathers their row counts. The writers here assemble a
 * PriceRow as a list of column and value pairs and pass it to PriceRowWriter, which checks the
 * names against the schema and does the insert. ProjectLines sits on the same writer for order
 * lines and keeps running list, cost and quote sums, so storeTotals belongs after the last line of
 * an order.
 */
#include "demodata/price_database.h"

#include "demodata/demo_catalogue.h"
#include "demodata/no_selection_products.h"
#include "demodata/order_output_projects.h"
#include "demodata/order_projects.h"
#include "demodata/price_bench_models.h"
#include "demodata/price_drive_parts.h"
#include "demodata/price_projects.h"
#include "demodata/price_rows.h"
#include "demodata/quick_submittal_data.h"
#include "demodata/quotation_projects.h"
#include "demodata/submittal_project.h"

#include "platform/db_error.h"
#include "shell/money.h"
#include "shell/price_schema.h"

#include <algorithm>
#include <cmath>

namespace demodata {

// ---- row writing ----

PriceRowWriter::PriceRowWriter(platform::SqlDatabase& db, const QString& table)
    : mDb(db)
    , mTable(table)
{
    // Checking the name here makes a misspelled table fail before the first row, and lets insert
    // use the looked-up table without a null test.
    if (!PriceDatabaseTable(table))
        throw platform::DbError(QStringLiteral("The price database has no table [%1].").arg(table));
}

// Builds three parallel lists from the row, so the nth mark stands for the nth column and value.
// An unknown column throws before anything is sent to the database. Columns the row leaves out are
// not named in the statement and get whatever the table gives by default. A column listed twice is
// not merged, so callers must add each one once.
void PriceRowWriter::insert(const PriceRow& row)
{
    const PriceTable* table = PriceDatabaseTable(mTable);
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (const auto& [column, value] : row) {
        const PriceColumn* declared = table->column(column);
        if (!declared)
            throw platform::DbError(QStringLiteral("The table [%1] has no column [%2].").arg(mTable, column));
        columns << QLatin1Char('[') + column + QLatin1Char(']');
        marks << QStringLiteral("?");
        // A Single column holds the figure its Single names, as the program's own writers store
        // it: a catalogue weight of 9.600000000000001 goes onto a line as 9.6.
        values << (declared->type == platform::FieldType::Single
                ? platform::SingleColumnValueToStore(value, column)
                : value);
    }
    // Table and column names cannot be bound as parameters, so they go into the text, in brackets
    // because many contain spaces. The values are bound, so quotes in a description need no
    // escaping.
    mDb.execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                    .arg(mTable, columns.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
        values);
    // Reached only when execute has not thrown, so the count is of rows actually inserted.
    ++mCount;
}

// The multiplier is used as a plain factor on the list price, unlike the hundredfold figure in
// SettingsRow: 0.52 here, 52 there.
ProjectLines::ProjectLines(platform::SqlDatabase& db, float multiplier, float markUp, int method)
    : mDb(db)
    , mMultiplier(multiplier)
    , mMarkUp(markUp)
    , mMethod(method)
    , mRows(db, QStringLiteral("Order Details"))
{
}

// Price, Cost and Quote are per unit; only Extended includes the quantity. The cost is rounded to
// cents before the mark-up, so the quote builds on the figure the line shows: a list price of
// 99.99 at 0.52 gives 51.9948, stored as 51.99, and the mark-up starts from 51.99.
void ProjectLines::add(int group, const QString& type, const QString& code, const QString& name, double price,
    double quantity, const PriceRow& more)
{
    const Currency list = Currency::fromDouble(price);
    const Currency cost = RoundToCents(Currency::fromDouble(list.toDouble() * double(mMultiplier)));
    const Currency quote = ApplyMarkUp(cost, mMarkUp, mMethod);
    PriceRow row { { "Order ID", mOrderId }, { "Group ID", group }, { "Type", type }, { "Code", code },
        { "Item Name", name }, { "Quantity", quantity }, { "Price", Money(list) }, { "Cost", Money(cost) },
        { "Quote", Money(quote) }, { "Extended", Money(Currency::fromDouble(list.toDouble() * quantity)) } };
    // Volts gets a 0 only when the caller's extra columns do not bring their own, since appending
    // both would name the column twice in the INSERT. The other columns set above have no such
    // test, so they must not be repeated in the extra ones.
    if (std::none_of(
            more.begin(), more.end(), [](const auto& c) { return c.first == QLatin1String("Volts"); }))
        row.append({ QStringLiteral("Volts"), 0 });
    row += more;
    mRows.insert(row);
    // The sums grow after the insert, so a line that failed to go in leaves them unchanged. They
    // use the same rounded unit cost as the line, which keeps the order totals in step with its
    // rows.
    mList += Currency::fromDouble(quantity * list.toDouble());
    mCost += Currency::fromDouble(quantity * cost.toDouble());
    mQuote += Currency::fromDouble(quantity * quote.toDouble());
}

// Writes the lines through add, all with the same group and quantity, so they are priced and
// totalled like any other line.
void ProjectLines::addMotorAndDrives(int group, const QSqlRecord& motor, double drivePrice,
    const std::optional<QSqlRecord>& rotation, double quantity)
{
    const auto text = [](const QSqlRecord& row, const char* column) {
        return row.value(QLatin1String(column)).toString();
    };
    const auto number = [](const QSqlRecord& row, const char* column) {
        return row.value(QLatin1String(column)).toDouble();
    };
    // Voltage and speed are fixed here rather than read from the motor's record, so the caller has
    // to pass a motor that fits 460 V and 1750 rpm.
    add(group, QStringLiteral("MOTORS"), text(motor, "Part Number"), text(motor, "Description"),
        number(motor, "US Price"), quantity,
        { { "Volts", 460 }, { "RPM", 1750 }, { "Unit Weight", number(motor, "Net Weight") },
            { "Ship Weight", number(motor, "Ship Weight") } });
    add(group, QStringLiteral("DRIVES"), QStringLiteral("DRIVES"), QStringLiteral("Drives"), drivePrice,
        quantity);
    // Without a rotation record no option line is written and the totals hold the motor and drives
    // alone.
    if (rotation)
        add(group, QStringLiteral("OPTION"), text(*rotation, "Part Number"), text(*rotation, "Description"),
            number(*rotation, "US Price"), quantity);
}

// Stores the sums collected so far, so a line added later is missing from the order until this is
// called again. Freight raises the total quote but not the total cost: a quote of 500, other items
// of 100 and freight of 50 give a Total Quote of 650. The order row must already exist, because an
// Update that matches nothing changes nothing.
void ProjectLines::storeTotals(Currency otherCost, Currency otherQuote, Currency freight)
{
    mDb.execute(QStringLiteral("Update [Orders] set [Tarno List]=?, [Tarno Cost]=?, [Tarno Quote]=?, "
                               "[Non Tarno Cost]=?, [Non Tarno Quote]=?, [Total Cost]=?, [Total Quote]=? "
                               "where [Order ID]=?"),
        { Money(mList), Money(mCost), Money(mQuote), Money(otherCost), Money(otherQuote),
            Money(mCost + otherCost), Money(mQuote + otherQuote + freight), mOrderId });
}

// Appends both price columns from the US figure, so the row passed in must not hold either one
// yet.
void AddPrices(PriceRow& row, Currency usPrice)
{
    row.append({ QStringLiteral("US Price"), Money(usPrice) });
    row.append({ QStringLiteral("Canada Price"), Money(CanadianPrice(usPrice)) });
}

QString HpText(double hp)
{
    if (std::abs(hp - 0.33) < 1e-6)
        return QStringLiteral("1/3");
    if (std::abs(hp - 0.167) < 1e-6)
        return QStringLiteral("1/6");
    if (std::abs(hp - 0.1) < 1e-6)
        return QStringLiteral("1/10");
    return ShaftFractionText(hp);
}

const QStringList& CatalogueOnlySeries()
{
    static const QStringList codes { QStringLiteral("385"), QStringLiteral("585C"), QStringLiteral("EF") };
    return codes;
}

namespace {

// ---- series ----

QString SiteAddress(const DemoOptions& options, const QString& path)
{
    // Trailing slashes are cut first, so a host written with or without them leads to the same
    // address, with a single slash before HVAC.
    QString host = options.webHost;
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host + QStringLiteral("/HVAC/") + path;
}

int WriteSeries(platform::SqlDatabase& db, const DemoOptions& options)
{
    PriceRowWriter rows(db, QStringLiteral("Series"));
    for (const SeriesInfo& s : DemoSeries()) {
        // The document names use underscores where the code has hyphens: "E-2" becomes
        // "E_2_Drawings.zip". The Series column keeps the code as it is.
        const QString file = QString(s.code).replace(QLatin1Char('-'), QLatin1Char('_'));
        // Roof units come with a switch cover, inline units with an enclosure; others take the
        // plain switch only.
        const bool noBox = !s.roofMounted;
        const bool noEnclosure = !s.inline_;
        // The older economy lines have only their printed catalogue on line.
        const bool catalogueOnly = CatalogueOnlySeries().contains(s.code);
        QString cad = SiteAddress(options, QStringLiteral("Documents/CAD/%1_Drawings.zip").arg(file));
        // One address was typed into the table without its scheme, as a web page shows it.
        if (s.code == QLatin1String(kSeriesWithBareCadAddress))
            cad = cad.mid(cad.indexOf(QLatin1String("www.")));
        rows.insert({
            { "Series", s.code },
            { "Notes", s.notes },
            { "Drives", YesNo(s.beltDrive) },
            { "Show Shaft", YesNo(s.showShaft) },
            { "ShowPhase", YesNo(s.showPhase) },
            { "Subgroups", YesNo(false) },
            { "Include", s.include },
            { "Exclude", s.exclude },
            { "SeriesURL", catalogueOnly ? QString() : SiteAddress(options, s.webPage) },
            { "CurvesURL",
                catalogueOnly
                    ? QString()
                    : SiteAddress(options, QStringLiteral("Documents/Curves/%1_Curves.pdf").arg(file)) },
            { "CADURL", catalogueOnly ? QString() : cad },
            { "CatalogueURL",
                SiteAddress(options, QStringLiteral("Documents/Catalogues/%1_Catalogue.pdf").arg(file)) },
            { "InstallationGuideURL",
                catalogueOnly ? QString()
                              : SiteAddress(options, QStringLiteral("Documents/IOM/%1_IOM.pdf").arg(file)) },
            { "Carbon Filters", YesNo(s.carbonFilters) },
            { "No DS Box", YesNo(noBox) },
            { "No DS Cover", YesNo(noBox) },
            { "No DS Enclosure", YesNo(noEnclosure) },
            { "No Disconnect Switch", YesNo(false) },
            { "Obsolete", YesNo(false) },
        });
    }
    return rows.count();
}

// ---- blowers ----

// The insulated build of a duct blower or ventilating set is the same size of its insulated
// series ("785" and "785INS").
QString InsulatedPartNumber(const DemoModel& m)
{
    // Returns an empty part number when there is no such series or the series lacks this size. The
    // series are compared by address, which relies on FindSeries returning the same object the
    // models point to.
    const SeriesInfo* insulated = FindSeries(m.series->code + QStringLiteral("INS"));
    if (!insulated)
        return {};
    for (const DemoModel& other : DemoModels()) {
        if (other.series == insulated && other.sizeText == m.sizeText)
            return other.partNumber;
    }
    return {};
}

// The motor phase of a direct-drive model's name: 1 single phase, 2 208-230/460 V ("...M"),
// 3 575 V ("...P"). A direct drive rated from the curve takes any of them: 1.
int PhaseOf(const DemoModel& m)
{
    // The result must stay within 1 to 3, because AddDirectDriveMotor uses it, less one, as an
    // index into its voltages. A named variant that does not end in "P" counts as phase 2.
    if (m.baseModel.isEmpty())
        return 1;
    return m.model.endsWith(QLatin1Char('P')) ? 3 : 2;
}

// Single-phase motors go up to 5 HP on a belt drive, to 3 HP with a direct drive's speed
// control; a fixed-speed direct drive is offered single phase as its table row says.
bool Phase1(const DemoModel& m)
{
    // A belt-drive fan is judged by its smallest motor: a range of 3 to 10 HP still qualifies, one
    // starting at 7.5 HP does not. A curve-rated direct drive is judged by its largest.
    if (m.series->beltDrive)
        return m.minHp <= 5;
    if (m.series->curveRated)
        return m.maxHp <= 3;
    return PhaseOf(m) == 1 && m.taps.phase1;
}

// Three-phase motors (phase 2: 208-230/460 V, 3: 575 V) from 1 HP on; a fixed-speed direct
// drive under its three-phase names only.
bool Phase3(const DemoModel& m, int phase)
{
    // The phase argument matters only for fixed-speed direct drives, where a "...P" name answers
    // yes to 3 and no to 2. A curve-rated fan of 1 to 3 HP passes both this test and Phase1, so it
    // is offered either way.
    if (m.series->beltDrive)
        return true;
    if (m.series->curveRated)
        return m.maxHp >= 1;
    return PhaseOf(m) == phase;
}

// The watts are rounded to the nearest ten: 0.5 HP gives 0.5 x 746 / 0.6 = 621.7, written as 620.
void AddDirectDriveMotor(PriceRow& row, const DemoModel& m)
{
    // PSC motors run at about 60 % efficiency at full load: watts = HP x 746 / 0.6.
    const int watts = static_cast<int>(std::lround(m.maxHp * 746 / 0.6 / 10) * 10);
    row.append({ "Submittal Motor Info", YesNo(true) });
    row.append({ "Submittal Motor Watts", QString::number(watts) });
    static const QStringList voltages { "115/208-230", "208-230/460", "575" };
    row.append({ "Submittal Motor Voltage", voltages[PhaseOf(m) - 1] });
    // The order of the tests decides: an EC motor is named as such whatever its taps, and three
    // taps win over a curve rating.
    const QString type = m.series->ecMotor ? QStringLiteral("EC, variable speed")
        : m.taps.tapCount == 3             ? QStringLiteral("PSC, 3 speed")
        : m.series->curveRated             ? QStringLiteral("PSC, with speed controller")
                                           : QStringLiteral("Single speed");
    row.append({ "Submittal Motor Type", type });
    row.append({ "Submittal Motor HP", HpText(m.maxHp) });
    row.append({ "Submittal Motor Frame", m.maxHp <= 0.75 ? QStringLiteral("48") : QStringLiteral("56") });
    // For example, 0.33 HP at 1550 rpm gives "PSC-1550-1/3".
    row.append(
        { "Submittal Motor Part Number", QStringLiteral("PSC-%1-%2").arg(m.maxRpm).arg(HpText(m.maxHp)) });
    row.append({ "Submittal Motor RPM", QString::number(m.maxRpm) });
}

int WriteBlowers(platform::SqlDatabase& db)
{
    PriceRowWriter blowers(db, QStringLiteral("Blowers"));
    PriceRowWriter models(db, QStringLiteral("Models"));
    // IDs follow the order of DemoModels(), starting at 1, so reordering or inserting models
    // renumbers the rows after them.
    int id = 0;
    for (const DemoModel& m : DemoModels()) {
        const SeriesInfo& s = *m.series;
        const bool belt = s.beltDrive;
        PriceRow row {
            { "Blower ID", ++id },
            { "Series", s.code },
            { "Model", m.model },
            { "Description", m.description },
            { "Part Number", m.partNumber },
            { "CW Part Number", belt ? m.partNumber + QStringLiteral("-CW") : QString() },
            { "Insulated Part Number", InsulatedPartNumber(m) },
            { "US", YesNo(true) },
            { "Canada", YesNo(true) },
            { "Minimum HP", m.minHp },
            { "Maximum HP", m.maxHp },
            { "Motor", YesNo(belt) },
            // One row's flag was never set (Null): the selection then takes the model as belt driven.
            { "Drives", m.model == QLatin1String(kModelWithoutDrivesFlag) ? QVariant() : YesNo(belt) },
            { "Mounting", YesNo(belt) },
            { "VFD", YesNo(belt) },
            { "Shaft Diameter", m.shaftDiameter },
            { "Wheel Size", Money(Currency::fromDouble(m.wheelDiameter)) },
            { "SubModel", 0 },
            // Single-phase motors go up to 5 HP; a direct drive comes with the motor its name says.
            { "Phase1", YesNo(Phase1(m)) },
            { "Phase3_208", YesNo(Phase3(m, 2)) },
            { "Phase3_575", YesNo(Phase3(m, 3)) },
            { "Net Weight", m.unitWeight },
            { "Ship Weight", m.shipWeight },
            { "Graphic File", QString() },
            { "Obsolete", YesNo(false) },
        };
        AddPrices(row, m.usPrice);
        // Belt-drive rows leave the submittal motor columns out, since their motor is chosen
        // separately.
        if (!belt)
            AddDirectDriveMotor(row, m);
        blowers.insert(row);
        // Each model is listed in both tables under the same series and model name. The returned
        // count is that of the Blowers rows alone.
        models.insert({ { "Series", s.code }, { "Model", m.model } });
    }
    return blowers.count();
}

// ---- settings ----

void WriteSettings(platform::SqlDatabase& db, bool newInstallation)
{
    PriceRowWriter rows(db, QStringLiteral("Settings"));
    if (newInstallation) {
        // The schema's defaults are a new installation's preferences.
        db.execute(QStringLiteral("INSERT INTO [Settings] DEFAULT VALUES"));
        return;
    }
    // The member initialisers of SettingsRow are the demo user's preferences, so changing one
    // there changes the row written here.
    const SettingsRow s;
    rows.insert({
        { "Multiplier", s.multiplier },
        { "Mark Up", s.markUp },
        { "MarkUp Method", s.markUpMethod },
        { "Terms", s.terms },
        { "Freight Terms", s.freightTerms },
        { "Valid Days", s.validDays },
        { "Sound", s.sound },
        { "Motor", YesNo(s.motor) },
        { "MDB Data Version", s.dataVersion },
        { "Canada Pricing", YesNo(false) },
        { "Web User Name", QString() },
        { "Web Password", QString() },
    });
}

} // namespace

// Everything from the first series to the settings row is one transaction: an exception from any
// writer undoes all the rows and reaches the caller unchanged.
PriceDatabaseCounts FillPriceDatabase(platform::SqlDatabase& db, const DemoOptions& options)
{
    // Has to be a named object: it lives until the function returns and so covers all the writers
    // below, where a temporary would end with its own statement.
    const ScopedCatalogueScale scale(options.catalogue);
    PriceDatabaseCounts counts;
    db.beginTransaction();
    try {
        counts.series = WriteSeries(db, options) + WriteBenchSeries(db);
        counts.blowers = WriteBlowers(db) + WriteBenchBlowers(db);
        counts.motors = WriteMotors(db);
        WriteMounting(db);
        WritePlatforms(db);
        WriteVfds(db);
        WriteNotMounted(db);
        counts.options = WriteOptions(db);
        WriteBenchOptions(db);
        counts.parts = WriteParts(db);
        counts.parts += WriteDriveParts(db);
        WriteVolumePricing(db);
        WriteCrossReference(db);
        WriteNoSelectionProducts(db);
        WriteQuickSubmittalData(db);
        WritePriceProjects(db, options);
        // A first-run database gets the projects of WritePriceProjects but none of those below,
        // and WriteSettings then leaves its preferences to the schema.
        if (!options.firstRun) {
            WriteSubmittalProject(db);
            WriteOrderOutputProjects(db);
            WriteOrderProjects(db);
            // Their drives are those of the fans quoted above.
            WriteQuotationProjects(db);
            for (int lines : options.projectLines)
                AddGeneratedProject(db, lines);
        }
        WriteSettings(db, options.firstRun);
        // Inside the try block, so a failing commit is rolled back and reported like a failing
        // insert.
        db.commit();
    } catch (...) {
        // An exception from the rollback is swallowed here, so the throw below still passes on the
        // original one.
        try {
            db.rollback();
        } catch (...) {
            // The failure that stopped the filling is the one to report.
        }
        throw;
    }
    return counts;
}

// The file and schema are made before the transaction begins, so a failed filling undoes the rows
// only; the file is not removed here.
PriceDatabaseCounts WritePriceDatabase(const QString& path, const DemoOptions& options)
{
    auto db = platform::SqlDatabase::createFile(path);
    CreatePriceDatabaseSchema(*db);
    return FillPriceDatabase(*db, options);
}

} // namespace demodata
