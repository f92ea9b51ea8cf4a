#include "demodata/catalogue_tables.h"

#include "demodata/arrangements.h"
#include "demodata/dd_models.h"
#include "demodata/fan_curves.h"
#include "demodata/models_file.h"
#include "demodata/selection_list.h"

#include <QDir>
#include <algorithm>
#include <cmath>

namespace demodata {
namespace {

using platform::DbfField;
using platform::DbfTable;

DbfField Text(const char* name, int width)
{
    return { QString::fromLatin1(name), 'C', width, 0 };
}
DbfField Number(const char* name, int width, int decimals = 0)
{
    return { QString::fromLatin1(name), 'N', width, decimals };
}

// The grid layout of a model's configurations: FC housings stand on base feet, BI utility and
// inline sets on a frame, plenum fans list their bearings.
int GridTypeOf(const SeriesInfo& series)
{
    switch (series.type) {
    case FanType::Plenum:
        return 3;
    case FanType::Radial:
        return 4; // pillow-block bearings on a frame support, motor on a platform
    case FanType::MixedFlow:
        return 5; // the propeller-style inline: fan and motor pulley limits, motor base
    case FanType::BackwardInclined:
    case FanType::Airfoil:
        return 2;
    case FanType::ForwardCurved:
    case FanType::DirectDrive:
    case FanType::Propeller:
        break;
    }
    return 1;
}

int RoundRpm(double rpm)
{
    return static_cast<int>(std::lround(rpm / 10) * 10);
}

// Motor pulley minimum pitch diameter of the largest motor a shaft takes (NEMA sheave minimums).
double MotorPulleyMinimum(double hp)
{
    if (hp <= 1)
        return 2.2;
    if (hp <= 3)
        return 2.4;
    if (hp <= 7.5)
        return 3.0;
    if (hp <= 15)
        return 3.8;
    if (hp <= 25)
        return 4.4;
    return 5.2;
}

// A configuration of a model beyond its plain arrangement: arrangement 9 hangs the motor on the
// bearing side of an extended shaft, whose first critical speed limits the shaft's speed;
// arrangement 10 puts the motor under the bearing pedestal on a lighter bracket.
enum class Configuration { Standard, Arrangement9, Arrangement10 };

QVariantList ComponentRow(
    const DemoModel& m, double shaft, bool heavy, Configuration configuration = Configuration::Standard)
{
    const SeriesInfo& s = *m.series;
    const double d = m.wheelDiameter;
    const int grid = GridTypeOf(s);
    const double shaftHp = s.beltDrive ? ShaftMaxHp(shaft) : m.maxHp;
    // On the heavier shaft the wheel may run to its class II limit.
    const int classTwo = static_cast<int>(std::floor(3.8197 * TipSpeedLimit(s.type, 2) / d));
    const int wheelRpm = heavy ? std::max(m.maxRpm, classTwo) : m.maxRpm;
    // The heavier shaft's first critical speed limits it a little below the class II wheel; the
    // overhung arrangement 9 shaft well below the wheel's limit.
    int shaftRpm = heavy ? RoundRpm(wheelRpm * 0.95) : 0;
    if (configuration == Configuration::Arrangement9)
        shaftRpm = RoundRpm(wheelRpm * (heavy ? 0.78 : 0.62));
    const int minRpm = d >= 30 && s.beltDrive ? RoundRpm(0.25 * m.maxRpm) : 0;
    double pulleyPd = d < 20 ? 4.0 : (d < 30 ? 4.5 : 5.0);
    double pulleyMax = std::round((s.type == FanType::ForwardCurved ? d + 1 : 0.45 * d + 2) * 10) / 10;
    // From this motor HP on the bearing load asks for the minimum blower pulley.
    double bearingHp = shaftHp <= 5 ? shaftHp : MotorHpCovering(shaftHp / 2);
    if (s.beltDrive && m.heavyShaftDiameter > m.shaftDiameter) {
        // A model offered on a heavier shaft has lighter bearings on its standard one: they carry
        // a quarter more than the wheel draws at its catalogue speed, the heavier ones twice that,
        // so that the weaker and the stronger bearings both fall inside the model's usual range.
        const double peak = PeakBhp(m, m.refRpm);
        const double lightHp = ShaftMaxHp(m.shaftDiameter);
        const double light
            = std::min(lightHp <= 5 ? lightHp : MotorHpCovering(lightHp / 2), MotorHpCovering(1.25 * peak));
        // The heavier bearings carry at least the next motor up, within their shaft's rating.
        const double next = MotorHpCovering(light * 1.01);
        bearingHp = heavy ? std::min(shaftHp, std::max(MotorHpCovering(2.0 * peak), next)) : light;
    }
    double motorBracketHp = std::min(5.0, shaftHp);
    double platformHp = shaftHp;
    if (configuration == Configuration::Arrangement9)
        motorBracketHp = std::min(motorBracketHp, MotorHpWithin(shaftHp / 2));
    if (configuration == Configuration::Arrangement10)
        platformHp = std::min(shaftHp, MotorHpWithin(0.75 * shaftHp));
    if (grid == 5) {
        // The mixed-flow rows give the motor pulley's minimum and the fan pulley's largest size.
        pulleyPd = MotorPulleyMinimum(shaftHp);
        pulleyMax = std::round((0.55 * d + 2) * 10) / 10;
    }
    const QVariant none;
    return {
        m.model,
        grid,
        ShaftFractionText(shaft) + QLatin1Char('"'),
        wheelRpm,
        shaftRpm,
        minRpm,
        pulleyPd,
        pulleyMax,
        bearingHp,
        grid <= 2 ? QVariant(MotorHpCovering(shaftHp / 2)) : none,
        grid <= 2 ? QVariant(shaftHp) : none,
        grid == 1 ? QVariant(shaftHp) : none,
        grid == 2 ? QVariant(shaftHp) : none,
        grid == 3 || grid == 4 ? QVariant(shaftHp) : none,
        grid <= 3 ? QVariant(motorBracketHp) : none,
        grid <= 3 ? QVariant(shaftHp) : none,
        grid <= 4 ? QVariant(platformHp) : none,
        grid == 5 ? QVariant(shaftHp) : none,
        2,
    };
}

// The shaft of a model as the shaft table lists it: the key is the model cut to the table's
// 10 characters, as the rating and the drive screen look it up.
QVariantList ShaftRow(const DemoModel& m, double shaft, double maxHp, bool heavy)
{
    const double length
        = std::round((1.6 * m.wheelDiameter + 10) * 2) / 2; // in, bearing to bearing + drive end
    return { m.model.left(kShaftModelWidth), maxHp, shaft, DecimalText(length, 1), heavy };
}

QVariantList CompanyRow(const CompanyCard& c)
{
    return { c.name, c.street, c.city, c.prov, c.country, c.postal, c.contact, c.phone, c.fax };
}

struct Card {
    CompanyCard contractor;
    QString projNum, projName, projLoc, projEng, projArc, projRef, prepared;
    int code = 0; // 0: the one after the card before
};

QList<Card> DemoCards()
{
    return {
        { { "Great Lakes Mechanical", "1850 Industrial Parkway", "St. Paul", "MN", "USA", "55108",
              "Mike Kowalski", "6515550187", "6515550188" },
            "Q24-0117", "Riverside Medical Clinic", "Rochester, MN", "Barr & Lund Engineers",
            "Lindqvist Architects", "Addendum 2", "Dana Whitfield" },
        { { "Prairie Sheet Metal Inc.", "77 Commerce Street", "Fargo", "ND", "USA", "58102", "Sandra Olsen",
              "7015550123", "7015550124" },
            "Q24-0123", "Westgate Middle School", "West Fargo, ND", "Dakota Building Engineers",
            "Halvorsen Design Group", "Bid date 5/14", "Chris Nakamura" },
        { { "Twin Ports HVAC", "410 Harbor Road", "Duluth", "MN", "USA", "55802", "Tom Reilly", "2185550166",
              "" },
            "Q24-0131", "Lakewalk Hotel Kitchen", "Duluth, MN", "North Shore MEP", "", "Section 23 34 00",
            "Dana Whitfield" },
        { { "Badger State Air Balance", "3120 University Avenue", "Madison", "WI", "USA", "53705",
              "Angela Brandt", "6085550199", "6085550198" },
            "Q24-0140", "Capitol Square Offices", "Madison, WI", "Four Lakes Engineering",
            "Studio Meyer Architects", "Alternate 3", "Jordan Ellis" },
        // A card typed in a hurry: the street but no city, so its block has no city line.
        { { "Red River Controls", "Unit 4, 220 Main Avenue", "", "ND", "USA", "58078", "Luis Ortega",
              "7015550142", "7015550143" },
            "Q24-0152", "Moorhead Ice Arena", "Moorhead, MN", "Valley Engineering Group", "", "",
            "Pat O'Reilly" },
        // A shop reached by fax only, prepared by someone not yet among the preparers.
        { { "Iron Range Sheet Metal", "18 Industrial Drive", "Hibbing", "MN", "USA", "55746", "Ray Lindgren",
              "", "2185550177" },
            "Q24-0158", "Mesabi Range College Shop", "Virginia, MN", "Arrowhead Engineers",
            "Northland Architects", "Quote by fax", "Morgan Tate" },
        // A project card before the contractor is known; cards 7 and 8 were deleted long ago.
        { { "", "", "", "", "", "", "", "", "" }, "Q24-0163", "Crow Wing County Garage", "Brainerd, MN",
            "Lakes Area Engineering", "", "Budget price", "Chris Nakamura", 9 },
    };
}

} // namespace

const CompanyCard& DemoCompany()
{
    static const CompanyCard card { "Northstar Air Systems", "2400 Lakeshore Drive, Suite 210", "Minneapolis",
        "MN", "USA", "55416", "Dana Whitfield", "6125550142", "6125550143" };
    return card;
}

QList<ModelShaft> ModelShafts(const DemoModel& m)
{
    QList<ModelShaft> shafts;
    const QString text = CatalogueShaftText(m);
    if (text == QLatin1String(".75 or 1") || text == QLatin1String("1 or 1.1875")) {
        // Built on either shaft: the lighter one up to its rating, both standard.
        const double light = text.startsWith(QLatin1Char('.')) ? 0.75 : 1.0;
        const double other = NextShaftSize(light);
        shafts.append({ light, std::min(m.maxHp, ShaftMaxHp(light)), false });
        shafts.append({ other, m.maxHp, false });
        return shafts;
    }
    const bool heavy = m.heavyShaftDiameter > m.shaftDiameter;
    shafts.append(
        { m.shaftDiameter, heavy ? std::min(m.maxHp, ShaftMaxHp(m.shaftDiameter)) : m.maxHp, false });
    if (heavy) {
        shafts.append({ m.heavyShaftDiameter, m.maxHp, true });
        // The large class I BI housings also take an extra-heavy shaft to order.
        if (m.fanClass == 1 && m.wheelDiameter >= 24 && m.series->code == QLatin1String("585BI"))
            shafts.append({ NextShaftSize(m.heavyShaftDiameter), m.maxHp, true });
    }
    return shafts;
}

DbfTable ComponentTable(const QList<DemoModel>& models)
{
    DbfTable t;
    t.fields = { Text("MODEL", 15), Number("GRIDTYPE", 1), Text("SHAFTDIA", 10), Number("WHEELRPM", 6),
        Number("SHAFTRPM", 6), Number("MINRPM", 6), Number("PULLEYPD", 5, 1), Number("PULLEYMAX", 5, 1),
        Number("BEARINGHP", 6, 2), Number("STDBRGHP", 6, 2), Number("OPTBRGHP", 6, 2), Number("BASEFT", 6, 2),
        Number("FRAMEHP", 6, 2), Number("FRAMEBRG", 6, 2), Number("STDMTRHP", 6, 2), Number("OPTMTRHP", 6, 2),
        Number("OPTPLTHP", 6, 2), Number("MOTBASEHP", 6, 2), Number("BEARINGS", 1) };
    for (const DemoModel& m : models) {
        const bool arrangements = m.model == QLatin1String(kArrangementRowsModel);
        for (const ModelShaft& shaft : ModelShafts(m)) {
            const bool heavy = shaft.diameter > m.shaftDiameter;
            t.rows.append(ComponentRow(m, shaft.diameter, heavy));
            // The model whose catalogue page lists its arrangements 9 and 10 row by row.
            if (arrangements) {
                t.rows.append(ComponentRow(m, shaft.diameter, heavy, Configuration::Arrangement9));
                if (!heavy)
                    t.rows.append(ComponentRow(m, shaft.diameter, heavy, Configuration::Arrangement10));
            }
        }
    }
    return t;
}

DbfTable ShaftTable(const QList<DemoModel>& models)
{
    DbfTable t;
    t.fields = { Text("MODEL", kShaftModelWidth), Number("MAXHP", 6, 2), Number("SHAFTDIAM", 7, 4),
        Text("SHAFTLEN", 10), { QStringLiteral("NONSTD"), 'L', 1, 0 } };
    for (const DemoModel& m : models) {
        for (const ModelShaft& shaft : ModelShafts(m))
            t.rows.append(ShaftRow(m, shaft.diameter, shaft.maxHp, shaft.nonStandard));
    }
    return t;
}

DbfTable TorqueTable(const QList<DemoModel>& models)
{
    DbfTable t;
    t.fields = { Text("MODEL", 15), Number("MIN_HP", 6, 2) };
    for (const DemoModel& m : models) {
        if (!m.series->beltDrive || m.wheelDiameter < 27)
            continue;
        // Starting a large wheel's inertia within the motor's accelerating time takes one motor
        // size above the smallest the fan's power allows.
        double startHp = 0;
        for (double hp : StandardMotorHps()) {
            if (hp > m.minHp + 1e-9) {
                startHp = hp;
                break;
            }
        }
        if (startHp > 0 && startHp <= m.maxHp)
            t.rows.append({ m.model, startHp });
    }
    return t;
}

DbfTable AvailabilityTable(const QList<DemoModel>& models)
{
    DbfTable t;
    t.fields = { Text("AVAILNUM", 20), Number("STOCK", 6), Text("STOCKLINE", 40), Number("NSTOCK", 6),
        Text("NSTOCKLIN1", 40), Text("NSTOCKLIN2", 40) };
    int i = 0;
    for (const DemoModel& m : models) {
        // A fixed pattern, so that two runs give the same table: most sizes stocked, some on order.
        const int stock = (i * 7 + 3) % 11;
        const int coming = (i % 3 == 0) ? 4 + i % 5 : 0;
        t.rows.append({ m.partNumber, stock,
            stock > 0 ? QStringLiteral("%1 in stock, Minneapolis warehouse").arg(stock)
                      : QStringLiteral("Built to order"),
            coming, coming > 0 ? QStringLiteral("%1 on the next production run").arg(coming) : QString(),
            coming > 0 ? QStringLiteral("Ships 3 weeks after order") : QString() });
        ++i;
    }
    std::sort(t.rows.begin(), t.rows.end(),
        [](const QVariantList& a, const QVariantList& b) { return a[0].toString() < b[0].toString(); });
    return t;
}

DbfTable FavoriteTable(bool newInstallation)
{
    DbfTable t;
    t.fields = { Text("SERIES", 10) };
    if (!newInstallation) {
        for (const char* series : { "785" })
            t.rows.append({ QString::fromLatin1(series) });
    }
    return t;
}

DbfTable CompanyTable(bool newInstallation)
{
    DbfTable t;
    t.fields = { Text("NAME", 40), Text("STREET", 40), Text("CITY", 40), Text("PROV", 10),
        Text("COUNTRY", 15), Text("POSTAL", 10), Text("CONTACT", 40), Text("PHONE", 14), Text("FAX", 14) };
    t.rows.append(CompanyRow(newInstallation ? CompanyCard {} : DemoCompany()));
    return t;
}

DbfTable ContractTable(bool newInstallation)
{
    DbfTable t;
    t.fields = { Number("CODE", 6), Number("ACTIVE", 1), Text("NAME", 25), Text("STREET", 40),
        Text("CITY", 40), Text("PROV", 10), Text("COUNTRY", 15), Text("POSTAL", 10), Text("CONTACT", 40),
        Text("PHONE", 14), Text("FAX", 14), Text("PROJNUM", 15), Text("PROJNAME", 25), Text("PROJLOC", 40),
        Text("PROJENG", 25), Text("PROJARC", 25), Text("PROJREF", 40), Text("S_NAME", 40),
        Text("S_STREET", 40), Text("S_CITY", 40), Text("S_PROV", 10), Text("S_COUNTRY", 15),
        Text("S_POSTAL", 10), Text("S_CONTACT", 40), Text("S_PHONE", 14), Text("S_FAX", 14),
        Text("PREPARED", 40) };
    if (newInstallation)
        return t;
    const CompanyCard& own = DemoCompany();
    int code = 0;
    for (const Card& card : DemoCards()) {
        code = card.code > 0 ? card.code : code + 1;
        QVariantList row { code, code == 1 ? 1 : 0 };
        row << CompanyRow(card.contractor);
        row << card.projNum << card.projName << card.projLoc << card.projEng << card.projArc << card.projRef;
        row << own.name << own.street << own.city << own.prov << own.country << own.postal << own.contact
            << own.phone << own.fax << card.prepared;
        t.rows.append(row);
    }
    return t;
}

DbfTable PersonsTable(bool newInstallation)
{
    DbfTable t;
    t.fields = { Text("NAME", 40) };
    if (!newInstallation) {
        for (const char* name : { "Chris Nakamura", "Dana Whitfield", "Jordan Ellis", "Pat O'Reilly" })
            t.rows.append({ QString::fromLatin1(name) });
    }
    return t;
}

void WriteCatalogueTables(const QString& databaseFolder, bool newInstallation)
{
    const QDir dir(databaseFolder);
    auto write = [&dir](const char* file, const DbfTable& table) {
        const QString path = dir.filePath(QString::fromLatin1(file));
        try {
            platform::writeDbf(path, table);
        } catch (const platform::DbError& e) {
            throw platform::DbError(QStringLiteral("%1: %2").arg(path, e.description()));
        }
    };
    write("COMPON.DBF", ComponentTable(CurveRatedModels()));
    write("Shafts.DBF", ShaftTable(CurveRatedModels()));
    write("DDModels.dbf", DirectDriveTable(DirectDriveModels()));
    write("Torque.Dbf", TorqueTable(CurveRatedModels()));
    write("Rotation.Dbf", RotationTable());
    write("TenList.DBF", SelectionListTable());
    write("Avail.DBF", AvailabilityTable(DemoModels()));
    write("Favorite.DBF", FavoriteTable(newInstallation));
    write("submit.Dbf", CompanyTable(newInstallation));
    write("contract.dbf", ContractTable(newInstallation));
    write("persons.dbf", PersonsTable(newInstallation));
}

} // namespace demodata
