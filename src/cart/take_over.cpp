/*
 * Works out the frame and the motor searches for a fan being taken over, without running a query
 * itself. FrameForRequiredHp maps horsepower to a frame number. TransferMotorQueries calls
 * MotorQuery four times, its flags saying which conditions each query keeps.
 */
#include "cart/take_over.h"

#include "cart/motor_query.h"

// The limits 3 and 7.5 belong to the next frame up, the others to their own: 2.5 HP gives 143, 3
// HP gives 182.
int16_t FrameForRequiredHp(float hp)
{
    if (hp <= 0.75f)
        return 48;
    if (hp <= 2.0f)
        return 56;
    if (hp < 3.0f)
        return 143;
    if (hp < 7.5f)
        return 182;
    if (hp <= 10.0f)
        return 213;
    if (hp <= 20.0f)
        return 254;
    if (hp <= 30.0f)
        return 284;
    return 324;
}

namespace {

QString RpmCondition(int16_t rpm)
{
    if (rpm == 3450)
        return QStringLiteral(" and [3450 RPM]");
    if (rpm == 1200)
        return QStringLiteral(" and [1200 RPM]");
    // Any other speed, such as 1750, takes motors with neither flag.
    return QStringLiteral(" and not [1200 RPM] and not [3450 RPM]");
}

// One query of the search: the flag columns named, then the frame when asked for. Empty when a
// name is not one of the fixed lists.
SqlCondition MotorQuery(const TransferMotorSearch& search, bool phase, bool volts, bool frame)
{
    QStringList columns { MotorTypeColumn(search.type) };
    if (phase)
        columns << MotorPhaseColumn(search.phase);
    if (volts)
        columns << MotorVoltsColumn(search.volts);
    // An empty column name would leave a gap between two "and"s in the SQL.
    if (columns.contains(QString()))
        return {};
    SqlCondition sql { QStringLiteral("select * from [Motors] where [HP]>=? and ")
            + columns.join(QLatin1String(" and ")),
        { MotorHpParameter(search.hp) } };
    if (frame && !search.frame.isEmpty()) {
        sql.text += QStringLiteral(" and ");
        sql += search.frame;
    }
    // The rowid settles the order of motors with equal HP.
    sql.text += RpmCondition(search.rpm) + QStringLiteral(" order by [HP], rowid");
    return sql;
}

} // namespace

QList<SqlCondition> TransferMotorQueries(const TransferMotorSearch& search)
{
    return { MotorQuery(search, true, true, true), MotorQuery(search, true, true, false),
        MotorQuery(search, true, false, true), MotorQuery(search, false, false, true) };
}
