/*
 * Writes two independent sets of demo data: the program folder of an earlier installation, and
 * marker files for the series switches. WriteEarlierInstallation fills one facts structure first,
 * then hands it to the helpers for the company record and the settings row, so what it returns
 * matches what they wrote. The database gets its schema before its settings and projects. Failures
 * leave as exceptions, and nothing here removes files written before one.
 */
#include "demodata/first_run_data.h"

#include "demodata/catalogue_tables.h"

#include "platform/dbf_file.h"
#include "platform/files.h"
#include "platform/sql_database.h"
#include "shell/price_schema.h"

#include <QDir>
#include <stdexcept>

namespace demodata {
namespace {

using platform::DbfTable;
using platform::SqlDatabase;

// mkpath also creates missing parents and succeeds when the folder is already there, so only a
// real failure throws.
void requireFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw std::runtime_error(QStringLiteral("Cannot create the folder %1").arg(path).toStdString());
}

// The user's company block as the earlier version held it: the same company before its move,
// its telephone typed with the mask's characters, as version 12 stored it.
DbfTable earlierCompanyTable(const EarlierInstallationFacts& facts)
{
    DbfTable table = CompanyTable(false);
    // A reference, so the assignments below change the table itself, which must come with at least
    // one row. Fields not named here keep the values of CompanyTable.
    QVariantList& row = table.rows.first();
    row[table.fieldIndex(QStringLiteral("NAME"))] = facts.company;
    row[table.fieldIndex(QStringLiteral("STREET"))] = QStringLiteral("1120 Washington Avenue North");
    row[table.fieldIndex(QStringLiteral("PROV"))] = facts.prov;
    row[table.fieldIndex(QStringLiteral("PHONE"))] = QStringLiteral("(612) 555-0110");
    row[table.fieldIndex(QStringLiteral("FAX"))] = QStringLiteral("(612) 555-0111");
    return table;
}

void writeSettings(SqlDatabase& db, const EarlierInstallationFacts& f)
{
    // The values bind by position, so their order must follow the column list. Multiplier and
    // mark-up go in hundredfold: 48 stands for 0.48.
    db.execute(QStringLiteral("Insert into [Settings] ([Multiplier], [Mark Up], [MarkUp Method], [Terms], "
                              "[Freight Terms], [Valid Days], [Web User Name], [Web Password]) "
                              "values (?, ?, ?, ?, ?, ?, ?, ?)"),
        { f.multiplier, f.markUp, f.markUpMethod, f.terms, f.freightTerms, f.validDays, f.webUserName,
            QStringLiteral("north7") });
}

// Adds one order and returns its key, which addLine needs. The multiplier of 52 and mark-up of 30
// are fixed here and differ from the 48 and 25 of the settings row. The reference doubles as the
// project name.
qint64 addProject(SqlDatabase& db, const QString& reference, const QString& company)
{
    db.execute(QStringLiteral("Insert into [Orders] ([Reference], [Date], [Active], [System], [Multiplier], "
                              "[Mark Up], [Company], [Project Name]) values (?, ?, -1, 0, 52, 30, ?, ?)"),
        { reference, QStringLiteral("2023-03-14"), company, reference });
    // Must be read before another insert replaces it.
    return db.lastInsertId();
}

// The code also serves as the item name, and the quantity is fixed at 1.
void addLine(SqlDatabase& db, qint64 order, int group, const char* type, const QString& code, double price)
{
    db.execute(
        QStringLiteral("Insert into [Order Details] ([Order ID], [Group ID], [Type], [Code], [Item Name], "
                       "[Quantity], [Price]) values (?, ?, ?, ?, ?, 1, ?)"),
        { order, group, QLatin1String(type), code, code, price });
}

void writeProjects(SqlDatabase& db)
{
    const qint64 clinic
        = addProject(db, QStringLiteral("Riverside Clinic AHU-1"), QStringLiteral("Great Lakes Mechanical"));
    addLine(db, clinic, 4, "BLOWERS", QStringLiteral("785-18"), 2480);
    addLine(db, clinic, 4, "MOTORS", QStringLiteral("ODP-3-1725"), 612);
    addLine(db, clinic, 7, "BLOWERS", QStringLiteral("GK-20"), 3115);
    // The quote of 182 is the cost of 140 with the order's mark-up of 30 percent: 140 * 1.30.
    db.execute(
        QStringLiteral("Insert into [Orders - Non Tarno Items] ([Order ID], [Quantity], [Notes], [Cost], "
                       "[Quote], [Price]) values (?, 2, ?, 140, 182, 182)"),
        { clinic, QStringLiteral("Vibration isolators, spring type") });

    // This project stays without lines, so its key is not kept.
    addProject(db, QStringLiteral("Budget price, no fans yet"), QStringLiteral("Prairie Sheet Metal Inc."));

    const qint64 school
        = addProject(db, QStringLiteral("Westgate School RTU"), QStringLiteral("Prairie Sheet Metal Inc."));
    addLine(db, school, 2, "BLOWERS", QStringLiteral("485-12"), 1390);
}

} // namespace

EarlierInstallationFacts WriteEarlierInstallation(const QString& programFolder)
{
    EarlierInstallationFacts facts;
    facts.company = QStringLiteral("Northstar Air Systems");
    facts.prov = QStringLiteral("MN");
    facts.multiplier = 48;
    facts.markUp = 25;
    facts.markUpMethod = 1;
    facts.validDays = 45;
    facts.terms = QStringLiteral("2% 10th, net 30");
    facts.freightTerms = QStringLiteral("Freight Allowed");
    facts.webUserName = QStringLiteral("northstar");
    // Counted by hand from writeProjects: the clinic and the school have lines, the budget price
    // has none. Change these two numbers together with the projects there.
    facts.projectsWithLines = 2;
    facts.projectsWithoutLines = 1;

    const QString database = QDir(programFolder).filePath(QStringLiteral("zephal.dta/Database"));
    requireFolder(database);
    const QDir dir(database);
    platform::writeDbf(dir.filePath(QStringLiteral("Submit.DBF")), earlierCompanyTable(facts));
    platform::writeDbf(dir.filePath(QStringLiteral("persons.dbf")), PersonsTable(false));
    platform::writeDbf(dir.filePath(QStringLiteral("contract.dbf")), ContractTable(false));

    auto db = SqlDatabase::createFile(dir.filePath(QStringLiteral("ZepPrice.mdb")));
    CreatePriceDatabaseSchema(*db);
    writeSettings(*db, facts);
    writeProjects(*db);
    return facts;
}

QStringList SeriesAccessMarkerNames()
{
    return { QStringLiteral("585C.dat"), QStringLiteral("V2N105.dat"), QStringLiteral("BJL.dat"),
        QStringLiteral("BGZ.dat"), QStringLiteral("GKDI.dat"), QStringLiteral("VN8.dat"),
        QStringLiteral("Vostrel.dat"), QStringLiteral("UserAddedItems.dat") };
}

// The first marker that fails throws, so later ones are not written; an empty list writes nothing.
void WriteSeriesAccessMarkers(const QString& dataFolder, const QStringList& markers)
{
    for (const QString& name : markers) {
        QString error;
        // Only the presence counts; the line is what the switch writes: date and time.
        if (!platform::writeTextLines(
                QDir(dataFolder).filePath(name), { QStringLiteral("3/14/2023 9:41:07 AM") }, &error))
            throw std::runtime_error(error.toStdString());
    }
}

} // namespace demodata
