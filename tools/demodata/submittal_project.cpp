#include "demodata/submittal_project.h"

#include "demodata/catalogue_tables.h"
#include "demodata/demo_catalogue.h"
#include "demodata/demo_project_rows.h"
#include "demodata/fan_curves.h"
#include "demodata/option_pages.h"
#include "demodata/price_rows.h"
#include "demodata/product_sheet.h"
#include "demodata/rotation_option.h"
#include "engine/series_rules.h"

#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/money.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace demodata {
namespace {

const QString kProjects = QStringLiteral("Submittal demo project");

[[noreturn]] void Missing(const QString& what)
{
    MissingFromCatalogue(kProjects, what);
}

QSqlRecord First(
    platform::SqlDatabase& db, const QString& sql, const QVariantList& values, const QString& what)
{
    return FirstCatalogueRow(kProjects, db, sql, values, what);
}

Duty OnCurve(const QString& modelName, double x, double rpm)
{
    return demodata::OnCurve(kProjects, modelName, x, rpm);
}

QSqlRecord BlowerOf(platform::SqlDatabase& db, const QString& series, double wheel)
{
    return First(db,
        QStringLiteral(
            "Select * from [Blowers] where [Series]=? order by abs([Wheel Size]-?), length([Model]), "
            "[Model] limit 1"),
        { series, wheel }, QStringLiteral("blower of series %1").arg(series));
}

QSqlRecord BlowerNamed(platform::SqlDatabase& db, const QString& model)
{
    return First(db, QStringLiteral("Select * from [Blowers] where [Model]=?"), { model },
        QStringLiteral("blower %1").arg(model));
}

// A three-phase 460 V motor of the size with the speed flag asked for: "" for four-pole (1725
// RPM), or one of the catalogue's flag columns.
QSqlRecord MotorOf(platform::SqlDatabase& db, double hp, const QString& speedFlag)
{
    const QString speed = speedFlag.isEmpty() ? QStringLiteral("not [3450 RPM] and not [1200 RPM]")
                                              : QStringLiteral("[%1]").arg(speedFlag);
    return First(db,
        QStringLiteral("Select * from [Motors] where [HP]>=? and [TEFC] and [3 Phase] and [460] and not "
                       "[Trivoltage] and %1 order by [HP], [US Price], [Premium Efficiency] DESC limit 1")
            .arg(speed),
        { hp - 0.001 }, QStringLiteral("%1 HP motor %2").arg(hp).arg(speedFlag));
}

class Lines {
public:
    Lines(platform::SqlDatabase& db, qint64 orderId)
        : mDb(db)
        , mOrderId(orderId)
        , mRows(db, 0.5f, 0.25f, 0)
    {
        mRows.setOrder(orderId);
    }

    void group(int id) { mGroup = id; }

    // A line at list price on the project's basis (multiplier 50, mark-up 25 by Method A), priced
    // as Recalculate prices it.
    void line(const QString& type, const QString& code, const QString& name, double price, double quantity,
        const PriceRow& more = {})
    {
        mRows.add(mGroup, type, code, name, price, quantity, more);
    }

    struct Fan {
        QSqlRecord blower;
        QString tag;
        int quantity = 1;
        Duty duty;
        bool directDrive = false;
        QString speedFlag {}; // the motor's speed flag column; "" four-pole
        bool hideDrives = false;
        bool hideMotor = false;
        QString userNotes {};
        QString rotation {}; // the arrangement caption, "UBD CCW"; empty for none
        bool withRotation = true; // false: the rotation option is written with the fan's other options
    };

    // The fan line with its motor and, on belt drive, its drives line.
    void fan(const Fan& f)
    {
        const QSqlRecord& b = f.blower;
        const QString model = Text(b, "Model");
        const double hp = std::clamp(MotorHpCovering(std::max(f.duty.bhp, 0.25) * 1.15),
            Number(b, "Minimum HP"), std::max(Number(b, "Minimum HP"), Number(b, "Maximum HP")));
        const QSqlRecord motor = MotorOf(mDb, hp, f.speedFlag);
        // A belt-drive fan's line holds its motor's nominal speed, as placing the fan writes it.
        // An EC plenum fan's motor is part of the fan: the workbench rates it on its curve, as it
        // does a belt-drive fan, and places it with no motor chosen (motor speed 0, no frame, not
        // flagged direct drive) and its power as the motor the drives were sized for.
        const double motorRpm = f.directDrive          ? 0
            : f.speedFlag == QLatin1String("3450 RPM") ? 3450
            : f.speedFlag == QLatin1String("1200 RPM") ? 1200
                                                       : 1750;
        PriceRow more { { "Group Name", model }, { "Series", Text(b, "Series") },
            { "Notes",
                f.rotation.isEmpty() ? Text(b, "Description").trimmed()
                                     : Text(b, "Description").trimmed() + QStringLiteral(" [") + f.rotation
                        + QLatin1Char(']') },
            { "Tag", f.tag }, { "Tag Quantity", f.quantity > 1 ? f.quantity : 0 }, { "CFM", f.duty.cfm },
            { "SP", f.duty.sp }, { "RPM", f.duty.rpm }, { "SE", f.duty.se }, { "HP", f.duty.bhp },
            { "BHP", f.duty.bhp }, { "Altitude", 0 }, { "Temperature", 70 }, { "Motor RPM", motorRpm },
            { "Motor Position", f.directDrive ? 0 : 1 },
            { "Shaft Diameter", DecimalText(Number(b, "Shaft Diameter")) }, { "Direct Drive", YesNo(false) },
            { "Hide Drives", YesNo(f.hideDrives) }, { "Hide Motor", YesNo(f.hideMotor) },
            { "User Notes", f.userNotes }, { "Unit Weight", Number(b, "Net Weight") },
            { "Ship Weight", Number(b, "Ship Weight") } };
        if (f.duty.cfm == 0)
            more.append({ "Calculated Motor HP", hp });
        if (f.directDrive) // the workbench keeps that power as a Single, stored as its figure
            more.append({ "Calculated Motor HP", vb::SingleValue(float(f.duty.bhp)) });
        else
            more.append({ "Frame", Text(motor, "Frame") });
        // No drive is chosen for these fans yet: placing such a fan prices its drives line as the
        // motor's platform alone, turns open 0, and its submittal prints no drive until one is
        // chosen with the submittal window's Change.
        const QSqlRecord platform = f.directDrive
            ? QSqlRecord()
            : First(mDb,
                QStringLiteral("Select * from [Platforms] where [Series]=? "
                               "and (ifnull([Model],'')='' or [Model]=?) "
                               "and ? between [Min HP] and [Max HP] order "
                               "by ifnull([Model],'')='' limit 1"),
                { Text(b, "Series"), model, Number(motor, "HP") },
                QStringLiteral("platform of %1").arg(model));
        if (!f.directDrive)
            more += { { "Platform", Text(platform, "Platform Part Number") }, { "Turns Open", 0 } };
        line(QStringLiteral("BLOWERS"), Text(b, "Part Number"), model, Number(b, "US Price"), f.quantity,
            more);
        // An EC direct drive's motor is part of the fan: no motor or drives line.
        if (f.directDrive)
            return;
        line(QStringLiteral("MOTORS"), Text(motor, "Part Number"), Text(motor, "Description"),
            Number(motor, "US Price"), f.quantity,
            { { "Volts", 460 }, { "RPM", motorRpm }, { "Unit Weight", Number(motor, "Net Weight") },
                { "Ship Weight", Number(motor, "Ship Weight") } });
        line(QStringLiteral("DRIVES"), QStringLiteral("DRIVES"), QStringLiteral("Drives"),
            Number(platform, "US Price"), f.quantity);
        // The workbench stores the rotation option with every fan whose series offers it, unless
        // the fan's options below carry it already.
        if (f.withRotation)
            if (const std::optional<QSqlRecord> rotation = RotationOption(mDb, b))
                line(QStringLiteral("OPTION"), Text(*rotation, "Part Number"), Text(*rotation, "Description"),
                    Number(*rotation, "US Price"), f.quantity);
    }

    void storeTotals() { mRows.storeTotals(); }

private:
    platform::SqlDatabase& mDb;
    qint64 mOrderId;
    ProjectLines mRows;
    int mGroup = 0;
};

// The options of a series that have an option page in the icons folder, most of them.
QList<QSqlRecord> OptionsWithPages(platform::SqlDatabase& db, const QSqlRecord& blower)
{
    QList<QSqlRecord> found;
    const QStringList pages = OptionPageReferences();
    for (const QSqlRecord& row :
        db.rows(QStringLiteral("Select x.[Reference], x.[US Price], x.[Net Weight], x.[Ship Weight], "
                               "o.[Description] from [Option Index] x join "
                               "[Options] o on o.[Part Number]=x.[Part Number] where x.[Series]=? or "
                               "x.[Model]=? order by x.[Reference]"),
            { Text(blower, "Series"), ModelSizeStem(Text(blower, "Model")) })) {
        const QString reference = Text(row, "Reference");
        if (pages.contains(reference, Qt::CaseInsensitive)
            && std::none_of(found.begin(), found.end(),
                [&](const QSqlRecord& r) { return Text(r, "Reference") == reference; }))
            found << row;
    }
    return found;
}

// A product page of the demo: the side view with its width and the facts' table.
struct PageFacts {
    QString width; // the side view's dimension
    QList<QPair<QString, QString>> rows;
};

QImage ProductPage(const QString& title, const QString& subtitle, int page, int pages, const PageFacts& facts)
{
    ProductSheet sheet;
    sheet.width = 1020;
    sheet.banner = QColor(24, 64, 112);
    sheet.title = title;
    sheet.subtitle = subtitle;
    sheet.page = page;
    sheet.pages = pages;
    sheet.drawing = [&facts, page](QPainter& p, const QRect& box) {
        p.setPen(QPen(Qt::black, 3));
        const QRect body(
            box.left() - 30, box.top() - 4, box.width() + 60, box.height() * 3 / 4 - 40 * (page % 3));
        p.drawRect(body);
        p.drawEllipse(body.center(), body.height() / 3, body.height() / 3);
        p.setPen(QPen(Qt::darkGray, 2));
        p.drawLine(body.left(), body.bottom() + 40, body.right(), body.bottom() + 40);
        p.drawText(QRect(body.left(), body.bottom() + 44, body.width(), 36), Qt::AlignHCenter, facts.width);
    };
    sheet.facts = facts.rows;
    return PaintProductSheet(sheet);
}

void SavePage(const QImage& image, const QString& path)
{
    if (!image.save(path, "JPG", 85))
        throw std::runtime_error(QStringLiteral("Cannot write %1").arg(path).toStdString());
}

} // namespace

qint64 WriteSubmittalProject(platform::SqlDatabase& db)
{
    const CompanyCard& own = DemoCompany();
    const QDateTime created(QDate(2026, 11, 24), QTime(14, 20));
    PriceRowWriter orders(db, QStringLiteral("Orders"));
    orders.insert({ { "Reference", QString::fromLatin1(kProjectSubmittals) }, { "Date", created },
        { "Order Created", created }, { "Active", YesNo(true) }, { "System", YesNo(false) },
        { "Multiplier", 50 }, { "Mark Up", 25 }, { "MarkUp Method", 0 }, { "Valid Days", 30 },
        { "Terms", QStringLiteral("Net 30 days from invoice date") },
        { "Freight Notes", QStringLiteral("Plus Freight") }, { "Freight", 0 }, { "Motor 1725", YesNo(false) },
        { "Motor 60 Cycle", YesNo(true) }, { "Company", QStringLiteral("Great Lakes Mechanical") },
        { "Project Name", QStringLiteral("Westbrook Research Labs") },
        { "Project Number", QStringLiteral("Q24-0152") }, { "Location", QStringLiteral("Minneapolis, MN") },
        { "Engineer", QStringLiteral("Barr & Lund Engineers") },
        { "Architect", QStringLiteral("Lindqvist Architects") },
        { "Contractor",
            QStringLiteral("Great Lakes Mechanical\r\n1850 Industrial Parkway\r\nSt. Paul, MN 55108") },
        { "Submitted By",
            QStringLiteral("%1\r\n%2\r\n%3, %4 %5\r\nDana Whitfield")
                .arg(own.name, own.street, own.city, own.prov, own.postal) } });
    const qint64 id = db.lastInsertId();
    Lines w(db, id);

    // 1: the utility sets on two-pole motors, with every option that has a page and a user line.
    w.group(1);
    const QSqlRecord utility = BlowerOf(db, QStringLiteral("GK"), 15);
    const QString arrangement = QStringLiteral("UBD CCW");
    Lines::Fan utilitySet { utility, QStringLiteral("EF-10, EF-11"), 2,
        OnCurve(Text(utility, "Model"), 0.55, 1100) };
    utilitySet.rotation = arrangement;
    utilitySet.speedFlag = QStringLiteral("3450 RPM");
    utilitySet.withRotation = false;
    w.fan(utilitySet);
    const QList<QSqlRecord> options = OptionsWithPages(db, utility);
    if (options.size() < 6)
        Missing(QStringLiteral("six options with pages for GK"));
    const std::optional<QSqlRecord> rotation = RotationOption(db, utility);
    for (const QSqlRecord& option : options) {
        // Under the price list's description (the clean-out door's runs past what the option
        // block prints in 9-point type) and weights, as the workbench stores an option.
        const QString name = Text(option, "Description");
        PriceRow more;
        if (Text(option, "Reference") == QLatin1String("DP"))
            more.append({ "Frame", arrangement });
        // The rotation option as the workbench stores it: under the part number of the fan's wheel
        // size, at that size's price.
        QString code = Text(option, "Reference");
        double price = Number(option, "US Price");
        if (rotation && code == Text(*rotation, "Reference")) {
            code = Text(*rotation, "Part Number");
            price = Number(*rotation, "US Price");
        } else {
            more += { { "Unit Weight", Number(option, "Net Weight") },
                { "Ship Weight", Number(option, "Ship Weight") } };
        }
        w.line(QStringLiteral("OPTION"), code, name, price, 2, more);
    }
    w.line(QStringLiteral("USER"), QStringLiteral("SEIS-CERT"),
        QStringLiteral("Seismic restraint certification, stamped calculations"), 275, 2);

    // 2: a belt-drive roof exhauster, drive data hidden, with notes of the user.
    w.group(2);
    const QSqlRecord roof = BlowerOf(db, QStringLiteral("RG"), 18);
    w.fan({ roof, QStringLiteral("EF-1"), 1, OnCurve(Text(roof, "Model"), 0.5, 1500), false, QString(), true,
        false,
        QStringLiteral("Curb by others. Provide bird screen and disconnect mounted on the curb cap.") });

    // 3: a plenum fan of an "XQJ-" size on a six-pole motor, motor data hidden.
    w.group(3);
    const QSqlRecord slow = BlowerOf(db, QStringLiteral("XQJ-AF"), 20);
    w.fan({ slow, QStringLiteral("RF-1"), 1, OnCurve(Text(slow, "Model"), 0.6, 1100), false,
        QStringLiteral("1200 RPM"), false, true });

    // 4 and 5: the direct-drive EC plenum fans, turned down by their controllers.
    w.group(4);
    const QSqlRecord ec = BlowerOf(db, QStringLiteral("XQJDP"), 18);
    w.fan({ ec, QStringLiteral("EF-2"), 1, OnCurve(Text(ec, "Model"), 0.5, 1550), true });
    w.group(5);
    const QSqlRecord metric = BlowerOf(db, QStringLiteral("KTZ-D"), 16);
    w.fan({ metric, QStringLiteral("EF-3"), 1, OnCurve(Text(metric, "Model"), 0.5, 1500), true });

    // 6: the model whose catalogue row names no drives.
    w.group(6);
    const QSqlRecord noDrives = BlowerNamed(db, QStringLiteral("385-22"));
    w.fan({ noDrives, QStringLiteral("SF-3"), 1, OnCurve(QStringLiteral("385-22"), 0.55, 0) });

    // 7: priced, no duty yet.
    w.group(7);
    const QSqlRecord unrated = BlowerOf(db, QStringLiteral("XQJ-AF"), 15);
    w.fan({ unrated, QStringLiteral("EF-4 (future)"), 1, Duty {} });

    // 8 and 9: products sold without a selection.
    w.group(8);
    First(db, QStringLiteral("Select * from [Bathroom Fans] where [Model]=?"),
        { QString::fromLatin1(kSubmittalSingleGraphicModel) }, QStringLiteral("ceiling exhaust product"));
    // As placing it from the workbench writes it: the price list's row, no duty.
    const QSqlRecord ceiling = BlowerNamed(db, QString::fromLatin1(kSubmittalSingleGraphicModel));
    w.line(QStringLiteral("BLOWERS"), Text(ceiling, "Part Number"), Text(ceiling, "Model"),
        Number(ceiling, "US Price"), 12,
        { { "Group Name", Text(ceiling, "Model") }, { "Series", Text(ceiling, "Series") },
            { "Notes", Text(ceiling, "Description").trimmed() }, { "Tag", QStringLiteral("CEF-1 to CEF-12") },
            { "Tag Quantity", 12 }, { "Unit Weight", Number(ceiling, "Net Weight") },
            { "Ship Weight", Number(ceiling, "Ship Weight") }, { "CFM", 0 }, { "SP", 0 }, { "RPM", 0 },
            { "SE", 0 }, { "HP", 0 }, { "BHP", 0 }, { "Altitude", 0 }, { "Temperature", 0 },
            { "Calculated Motor HP", 0 }, { "Motor Position", 0 }, { "Motor RPM", 0 },
            { "Shaft Diameter", QStringLiteral("0") }, { "Direct Drive", YesNo(false) },
            { "Hide Drives", YesNo(false) }, { "Hide Motor", YesNo(false) } });
    w.group(9);
    w.line(QStringLiteral("BLOWERS"), QStringLiteral("6J-72"), QStringLiteral("6J-72"), 2890, 2,
        { { "Group Name", QStringLiteral("6J-72") },
            { "Series", QString::fromLatin1(kSubmittalNumberedSeries) },
            { "Tag", QStringLiteral("HVLS-1, HVLS-2") }, { "Tag Quantity", 2 }, { "Unit Weight", 210 },
            { "Ship Weight", 265 } });

    w.storeTotals();
    return id;
}

void WriteSubmittalProductPages(const QString& iconsFolder)
{
    const QDir dir(iconsFolder);
    const PageFacts exhauster { QStringLiteral("10-1/4 in. housing"),
        { { QStringLiteral("Airflow"), QStringLiteral("80 CFM at 0.1 in. wg") },
            { QStringLiteral("Sound"), QStringLiteral("0.5 sone") },
            { QStringLiteral("Power"), QStringLiteral("8.5 W, 120 V") },
            { QStringLiteral("Weight"), QStringLiteral("9 lb") },
            { QStringLiteral("Mounting"), QStringLiteral("Between joists, 4 in. duct") } } };
    SavePage(ProductPage(QString::fromLatin1(kSubmittalSingleGraphicModel),
                 QStringLiteral("Ceiling exhaust fan, 80 CFM, 0.5 sone"), 1, 1, exhauster),
        dir.filePath(QString::fromLatin1(kSubmittalSingleGraphicModel) + QStringLiteral(".jpg")));
    const QString series = QString::fromLatin1(kSubmittalNumberedSeries);
    for (int page = 1; page <= 4; ++page) {
        // Each sheet of the set shows what its page is about.
        const PageFacts sheets[] {
            { QStringLiteral("20 ft or 24 ft blade span"),
                { { QStringLiteral("Airflow"), QStringLiteral("150,000 to 212,000 CFM") },
                    { QStringLiteral("Speed"), QStringLiteral("63 to 75 RPM") },
                    { QStringLiteral("Motor"), QStringLiteral("1-1/2 or 2 HP, 460 V, 3 phase") },
                    { QStringLiteral("Sound"), QStringLiteral("45 dBA") },
                    { QStringLiteral("Weight"), QStringLiteral("220 to 252 lb") } } },
            { QStringLiteral("20 ft or 24 ft blade span"),
                { { QStringLiteral("Blade span"), QStringLiteral("20 ft or 24 ft") },
                    { QStringLiteral("Drop"), QStringLiteral("36 in. to 60 in.") },
                    { QStringLiteral("Floor clearance"), QStringLiteral("10 ft minimum") },
                    { QStringLiteral("Obstruction clearance"), QStringLiteral("2 ft around the blades") },
                    { QStringLiteral("Area covered"), QStringLiteral("6,400 to 9,200 sq ft") } } },
            { QStringLiteral("I-beam clamp, 12 in."),
                { { QStringLiteral("Mount"), QStringLiteral("I-beam or purlin clamp") },
                    { QStringLiteral("Safety"), QStringLiteral("Two guy wires and a safety cable") },
                    { QStringLiteral("Structure load"), QStringLiteral("420 lb") } } },
            { QStringLiteral("Controller, 9 in. x 6 in."),
                { { QStringLiteral("Supply"), QStringLiteral("460 V, 3 phase, 60 Hz") },
                    { QStringLiteral("Full load amps"), QStringLiteral("2.1 A") },
                    { QStringLiteral("Control"), QStringLiteral("0-10 V or wall keypad") },
                    { QStringLiteral("Interlock"), QStringLiteral("Fire alarm contact, normally closed") },
                    { QStringLiteral("Enclosure"), QStringLiteral("NEMA 4X") } } }
        };
        SavePage(ProductPage(series + QStringLiteral(" Destratification Fan"),
                     QStringLiteral("Large diameter, low speed"), page, 4, sheets[page - 1]),
            dir.filePath(series + QStringLiteral("_Page%1.jpg").arg(page)));
    }
}

} // namespace demodata
