/*
 * Turns rows of the shaft and bearing table into what the window's lists and boxes need. The
 * series functions translate between table codes and list entries; a code then selects the wheel
 * sizes, and code, size and arrangement together select the rows of one wheel. Each query is
 * preceded by requireTable, and in the wheel look-up Field turns a missing column into a DbError
 * instead of an empty value. WheelDiameter and ShaftSizes of the calculation decide which wheels
 * and diameters are passed on.
 */
#include "drives/shaft_bearing_table.h"

#include "platform/catalogue_db.h"
#include "platform/db_error.h"
#include "platform/vb_numbers.h"

#include <QSqlRecord>

namespace {

const QString kTable = QStringLiteral("sftbrgdt");
const QString kDmbEntry = QStringLiteral("Wheel, Housing, & Cut-off");

QVariant Field(const QSqlRecord& row, const char* name)
{
    const int index = row.indexOf(QLatin1String(name));
    if (index < 0)
        throw platform::DbError(QStringLiteral("The shaft and bearing table sftbrgdt.dbf has no field [%1].")
                                    .arg(QLatin1String(name)));
    return row.value(index);
}

QString FieldText(const QSqlRecord& row, const char* name)
{
    const QVariant value = Field(row, name);
    if (value.isNull())
        return QString();
    // Numbers are written in their shortest form: 12.5, 60, no trailing zeros.
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    // Only values stored as numbers are reformatted; a text value that merely looks like one, such
    // as "12.50", stays as stored apart from its outer blanks.
    if (isNumber && value.typeId() != QMetaType::QString)
        return vb::CStr(number);
    return value.toString().trimmed();
}

} // namespace

QString ShaftSeriesEntry(const QString& code)
{
    return code == QLatin1String("DMB") ? kDmbEntry : code + QStringLiteral(" Series");
}

QString ShaftSeriesCode(const QString& entry)
{
    // Must come before the cut at the first blank, which would make "Wheel," of this entry; "585
    // Series" gives "585".
    if (entry == kDmbEntry)
        return QStringLiteral("DMB");
    const int blank = entry.indexOf(QLatin1Char(' '));
    return blank < 0 ? entry : entry.left(blank);
}

bool IsTwinShaftSeries(const QString& code)
{
    return code != QLatin1String("DMB") && code.contains(QLatin1String("-2"));
}

QStringList ShaftTableSeries(platform::CatalogueDb& db)
{
    db.requireTable(kTable);
    QStringList codes;
    for (const QSqlRecord& row :
        db.rows(QStringLiteral("Select distinct [Series] from [sftbrgdt] order by [Series]")))
        codes << row.value(0).toString().trimmed();
    return codes;
}

WheelSizeList ShaftTableWheelSizes(platform::CatalogueDb& db, const QString& code)
{
    db.requireTable(kTable);
    WheelSizeList list;
    const bool twin = IsTwinShaftSeries(code);
    for (const QSqlRecord& row :
        db.rows(QStringLiteral("Select [Bearings], [Size] from [sftbrgdt] where [Series]=? order by [Order]"),
            { code })) {
        const QString size = row.value(1).toString().trimmed();
        // A wheel whose housing has no centre distance in the calculation's diameter table
        // cannot be rated (the belt's arc of contact needs it): it is not offered.
        if (WheelDiameter(size) == 0)
            continue;
        // Reached only for wheels that are kept, so an arrangement found solely on skipped sizes
        // is not reported.
        if (twin) {
            const int bearings = static_cast<int>(vb::Val(row.value(0).toString()));
            list.hasTwoBearing = list.hasTwoBearing || bearings == 2;
            list.hasThreeBearing = list.hasThreeBearing || bearings == 3;
        }
        // Compares with the last size only, so it relies on [Order] keeping a wheel's rows
        // together.
        if (list.sizes.isEmpty() || list.sizes.last() != size)
            list.sizes << size;
    }
    return list;
}

std::optional<WheelRow> ShaftTableWheel(
    platform::CatalogueDb& db, const QString& code, const QString& size, Arrangement arrangement)
{
    db.requireTable(kTable);
    QString sql = QStringLiteral("Select * from [sftbrgdt] where [Series]=? and [Size]=?");
    QVariantList params { code, size };
    // A single wheel is looked up without regard to [Bearings]; a twin takes only the rows of its
    // own bearing count.
    if (arrangement != Arrangement::Single) {
        sql += QStringLiteral(" and [Bearings]=?");
        params << (arrangement == Arrangement::TwoBearingTwin ? 2 : 3);
    }
    const QList<QSqlRecord> rows = db.rows(sql, params);
    if (rows.isEmpty())
        return std::nullopt;
    WheelRow wheel;
    // Weight and spans come from the first row alone, while the diameters of all rows together
    // make up the offered sizes.
    const QSqlRecord& first = rows.first();
    wheel.weight = FieldText(first, "Wheel_wt");
    (void)Field(first, "Wheel_wdth"); // read with the rest: a table without it is refused
    wheel.l1 = FieldText(first, "L1");
    wheel.l2 = FieldText(first, "L2");
    wheel.l3 = FieldText(first, "L3");
    for (const QSqlRecord& row : rows) {
        const float diameter = static_cast<float>(Field(row, "Ndiam").toDouble());
        for (int i = 0; i < 10; ++i)
            if (static_cast<float>(ShaftSizes()[i].d) == diameter)
                wheel.offered[i] = true;
    }
    return wheel;
}
