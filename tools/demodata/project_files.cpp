/*
 * Produces two exported project files and writes them into one folder. The first comes from an
 * order found by its reference in the price database on disk, the second from a database built in
 * memory that holds one hand-written order with its rows. Both pass through ProjectFileContent
 * with the same export time and then through writeFileAtomic. The lookup on disk runs first, and
 * when it finds no order neither file is written.
 */
#include "demodata/project_files.h"

#include "demodata/price_projects.h"
#include "platform/files.h"
#include "platform/sql_database.h"
#include "projects/project_file.h"
#include "shell/price_schema.h"

#include <QDir>

namespace demodata {
namespace {

// Fixed rather than read from the clock, so both files are given the same export time on each run.
const QDateTime kExported(QDate(2026, 12, 9), QTime(16, 42, 10));

// A project of a representative in another office, typed into that installation: its only
// fans were groups 12 and 15 after earlier fans had been deleted.
QByteArray OtherInstallationFile()
{
    // A scratch database: the fixed keys below (3187, 40711 onwards, 912) cannot collide with
    // orders of the real price database.
    auto db = platform::SqlDatabase::openMemory();
    CreatePriceDatabaseSchema(*db);
    // Exactly 50 characters, so left(50) below keeps it whole; anything longer would be cut there.
    const QString reference = QStringLiteral("Rochester Clinic Addition - Level 3 Mechanical Rms");
    db->insertRow(QStringLiteral("Orders"),
        { { QStringLiteral("Order ID"), 3187 }, { QStringLiteral("Reference"), reference.left(50) },
            { QStringLiteral("Date"), QDateTime(QDate(2026, 11, 30), QTime(10, 24, 36)) },
            { QStringLiteral("Order Created"), QDateTime(QDate(2026, 11, 30), QTime(10, 24, 36)) },
            { QStringLiteral("Ship By Date"), QDate(2027, 2, 15) },
            { QStringLiteral("Ship After Date"), QDate(2027, 1, 18) }, { QStringLiteral("Active"), -1 },
            { QStringLiteral("System"), 0 }, { QStringLiteral("Multiplier"), double(0.52f) },
            { QStringLiteral("Mark Up"), double(30.0f) }, { QStringLiteral("MarkUp Method"), 0 },
            { QStringLiteral("Valid Days"), 30 },
            { QStringLiteral("Terms"), QStringLiteral("Net 30 days from invoice date") },
            { QStringLiteral("Freight Notes"), QStringLiteral("Plus Freight") },
            { QStringLiteral("Freight"), 285.0 }, { QStringLiteral("Motor 1725"), -1 },
            { QStringLiteral("Motor 60 Cycle"), -1 },
            { QStringLiteral("Company"), QStringLiteral("Zumbro Valley Mechanical") },
            { QStringLiteral("Contact"), QStringLiteral("Dana Kowalczyk") },
            { QStringLiteral("Project Name"), QStringLiteral("Rochester Clinic Addition") },
            { QStringLiteral("Location"), QStringLiteral("Rochester, MN") },
            { QStringLiteral("Engineer"), QStringLiteral("Kasson & Byron Engineering") },
            { QStringLiteral("Quotation Notes"),
                QStringLiteral("Price includes the \"quiet\" option on both fans, per addendum 2.\r\n"
                               "Motors by others, 460 V, 3 phase, 60 Hz.\r\n"
                               "Start-up, if needed, quoted separately.") } });
    struct Line {
        int group;
        const char* type;
        const char* code;
        const char* name;
        double price;
        double cost;
        double quote;
    };
    // Cost is the price times 0.52, and quote is that cost plus 30 %: 412 x 0.52 = 214.24, and x
    // 1.30 = 278.512, kept as 278.51. Nothing computes these here, so a changed price needs the
    // other two reworked by hand.
    const Line lines[] = {
        { 12, "BLOWERS", "BI-200", "Backward inclined blower, size 200, Arr. 9", 6480, 3369.6, 4380.48 },
        { 12, "DRIVES", "DRV-5-200", "Drive package, 5 HP", 412, 214.24, 278.51 },
        { 15, "BLOWERS", "FC-150", "Forward curved blower, size 150, Arr. 10", 3925, 2041, 2653.3 },
        { 15, "OPTION", "OPT-ISO", "Spring isolators, 1 in. deflection", 388, 201.76, 262.29 },
    };
    qint64 key = 40711;
    // Extended can repeat the price only because each quantity is 1.
    for (const Line& line : lines) {
        db->insertRow(QStringLiteral("Order Details"),
            { { QStringLiteral("Order Detail ID"), key++ }, { QStringLiteral("Order ID"), 3187 },
                { QStringLiteral("Group ID"), line.group },
                { QStringLiteral("Type"), QLatin1String(line.type) },
                { QStringLiteral("Code"), QLatin1String(line.code) },
                { QStringLiteral("Item Name"), QLatin1String(line.name) }, { QStringLiteral("Quantity"), 1 },
                { QStringLiteral("Price"), line.price }, { QStringLiteral("Cost"), line.cost },
                { QStringLiteral("Quote"), line.quote }, { QStringLiteral("Extended"), line.price },
                { QStringLiteral("Direct Drive"), 0 }, { QStringLiteral("Hide Drives"), 0 },
                { QStringLiteral("Hide Motor"), 0 } });
    }
    // Tied to the order, not to a group. Its quote has the same 30 % on cost: 318 x 1.30 = 413.40.
    db->insertRow(QStringLiteral("Orders - Non Tarno Items"),
        { { QStringLiteral("Notes ID"), 912 }, { QStringLiteral("Order ID"), 3187 },
            { QStringLiteral("Quantity"), 2 },
            { QStringLiteral("Notes"), QStringLiteral("Backdraft damper, 24\" x 24\", by others") },
            { QStringLiteral("Cost"), 318.0 }, { QStringLiteral("Quote"), 413.4 },
            { QStringLiteral("Price"), 461.0 } });
    // The id must be the one inserted above: the result is dereferenced directly, which relies on
    // the writer finding that order.
    return *ProjectFileContent(*db, 3187, kExported);
}

} // namespace

void WriteProjectFiles(const QString& reportsFolder, const QString& priceDbPath)
{
    QDir().mkpath(reportsFolder);
    {
        // The inner block limits the use of the price database to the lookup and the first export.
        auto db = platform::SqlDatabase::openFile(priceDbPath);
        const QVariant id = db->scalar(QStringLiteral("Select [Order ID] from [Orders] where [Reference]=?"),
            { DemoProjectNames().first() });
        // Leaves the whole function, so the second file is skipped too, although it takes nothing
        // from this database.
        if (!id.isValid())
            return;
        // An empty result skips this file only; the second one is still written.
        const std::optional<QByteArray> ours = ProjectFileContent(*db, id.toInt(), kExported);
        if (ours)
            platform::writeFileAtomic(
                QDir(reportsFolder).filePath(QStringLiteral("Clinic Project.zpf")), *ours);
    }
    platform::writeFileAtomic(
        QDir(reportsFolder).filePath(QStringLiteral("Rochester Clinic from Zumbro Valley.zpf")),
        OtherInstallationFile());
}

} // namespace demodata
