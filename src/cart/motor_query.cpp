/*
 * Builds the SQL that looks up motors in [Motors] and runs the existence check on it. Names pass
 * through fixed lists before they become bracketed columns, and an unlisted one throws before any
 * query text exists; horsepower and frames travel as bound values. The candidate builders each
 * produce a condition that HasMotor completes with an optional criterion, while MotorSelectionSql
 * writes a whole ordered query. Placeholders are positional, so text and values have to be
 * appended in the same order throughout.
 */
#include "cart/motor_query.h"

#include "platform/sql_database.h"
#include "platform/vb_numbers.h"

#include <QStringList>
#include <stdexcept>

namespace {

// The match is exact and case-sensitive. Brackets go only around a listed name, so a non-empty
// result can be placed in query text.
QString listedColumn(const QString& name, const QStringList& listed)
{
    return listed.contains(name) ? QLatin1Char('[') + name + QLatin1Char(']') : QString();
}

// Turns the empty text of an unlisted name into an exception; otherwise the query would be left
// with a gap between two "and"s.
QString requireColumn(const QString& column, const char* what, const QString& name)
{
    if (column.isEmpty())
        throw std::invalid_argument(QStringLiteral("No motor %1 \"%2\" in the price list")
                                        .arg(QLatin1String(what), name)
                                        .toStdString());
    return column;
}

QString typeColumn(const QString& type)
{
    return requireColumn(MotorTypeColumn(type), "type", type);
}

QString phaseColumn(const QString& phase)
{
    return requireColumn(MotorPhaseColumn(phase), "phase", phase);
}

} // namespace

SqlCondition FrameFilterSql(int16_t frame)
{
    switch (frame) {
    case 48:
    case 56:
        return { QStringLiteral("[Frame]=?"), { QString::number(frame) } };
    case 143:
    case 182:
    case 213:
    case 254:
    case 284:
    case 324:
        // The parentheses keep the "or" together when the condition is joined to others by "and",
        // which binds tighter. Frame 143 binds "143" and "145"; 145 itself falls to the default
        // and gets no filter unless FrameOfPair has first brought it to 143.
        return { QStringLiteral("([Frame]=? or [Frame]=?)"),
            { QString::number(frame), QString::number(frame + 2) } };
    default:
        return {};
    }
}

int16_t FrameOfPair(int16_t frame)
{
    switch (frame) {
    case 145:
    case 184:
    case 215:
    case 256:
    case 286:
    case 326:
        return int16_t(frame - 2);
    default:
        return frame;
    }
}

double MotorHpParameter(float hp)
{
    // Widening the float directly would give about 0.1669999957 for 0.167, which does not equal a
    // stored 0.167; going through the text "0.167" does.
    return vb::CStrSingle(hp).toDouble();
}

QString MotorTypeColumn(const QString& type)
{
    static const QStringList types { QStringLiteral("ODP"), QStringLiteral("TEFC"),
        QStringLiteral("ODP Two Speed"), QStringLiteral("Explosion Proof"),
        QStringLiteral("Premium Efficiency") };
    return listedColumn(type, types);
}

QString MotorPhaseColumn(const QString& phase)
{
    static const QStringList phases { QStringLiteral("1 Phase"), QStringLiteral("3 Phase") };
    return listedColumn(phase, phases);
}

QString MotorVoltsColumn(int volts)
{
    switch (volts) {
    case 115:
    case 200:
    case 208:
    case 230:
    case 460:
    case 575:
        return QStringLiteral("[%1]").arg(volts);
    default:
        return {};
    }
}

QString PriceColumn(const QString& priceField)
{
    static const QStringList columns { QStringLiteral("US Price"), QStringLiteral("Canada Price") };
    return listedColumn(priceField, columns);
}

SqlCondition MotorSelectionSql(const ChosenMotor& motor, const QString& priceField,
    const SqlCondition& include, const SqlCondition& exclude)
{
    // All four names are resolved first, so a bad one throws before the query is started.
    const QString type = typeColumn(motor.type);
    const QString phase = phaseColumn(motor.phase);
    const QString volts
        = requireColumn(MotorVoltsColumn(motor.volts), "voltage", QString::number(motor.volts));
    const QString price = requireColumn(PriceColumn(priceField), "price column", priceField);

    SqlCondition sql { QStringLiteral(
                           "select * from [Motors] where [HP]=? and %1 and %2 and %3 and not [Trivoltage]")
                           .arg(type, phase, volts),
        { MotorHpParameter(motor.hp) } };
    const SqlCondition frame = FrameFilterSql(motor.frame);
    // An empty frame condition must not get its " and ", or the query would hold a dangling
    // joiner.
    if (!frame.isEmpty()) {
        sql.text += QStringLiteral(" and ");
        sql += frame;
    }
    // The two speed flags split the motors three ways: a choice of 1725, for example, asks for
    // rows with neither flag set.
    if (motor.rpm == 3450)
        sql.text += QStringLiteral(" and [3450 RPM]");
    else if (motor.rpm == 1200)
        sql.text += QStringLiteral(" and [1200 RPM]");
    else
        sql.text += QStringLiteral(" and not [1200 RPM] and not [3450 RPM]");
    // No joiner is written here, unlike for the frame, so a non-empty series filter has to open
    // with its own " and ".
    sql += include;
    sql += exclude;
    // Yes is stored as -1: descending puts the standard motor before the premium one.
    sql.text += QStringLiteral(" order by %1 ASC, [Premium Efficiency] DESC, rowid").arg(price);
    // There is no limit, so the motor to pick is the first row; rowid settles the remaining ties
    // the same way on each run.
    return sql;
}

MotorCandidates TypeCandidates(const QString& type, const SqlCondition& include, const SqlCondition& exclude)
{
    // none has to be set to false explicitly, because a default MotorCandidates stands for no
    // motor.
    MotorCandidates set { false, { typeColumn(type), {} } };
    set.where += include;
    set.where += exclude;
    return set;
}

MotorCandidates TypePhaseCandidates(
    const QString& type, const QString& phase, const SqlCondition& include, const SqlCondition& exclude)
{
    MotorCandidates set { false, { typeColumn(type) + QStringLiteral(" and ") + phaseColumn(phase), {} } };
    set.where += include;
    set.where += exclude;
    return set;
}

MotorCandidates HpCandidates(const QString& type, const QString& phase, float hp,
    const SqlCondition& frameFilter, const SqlCondition& include, const SqlCondition& exclude)
{
    MotorCandidates set { false,
        { typeColumn(type) + QStringLiteral(" and ") + phaseColumn(phase) + QStringLiteral(" and [HP]=?"),
            { MotorHpParameter(hp) } } };
    // frameFilter comes without a leading " and ", as FrameFilterSql returns it, while include and
    // exclude bring theirs. Its values follow the horsepower, matching the order of the
    // placeholders.
    if (!frameFilter.isEmpty()) {
        set.where.text += QStringLiteral(" and ");
        set.where += frameFilter;
    }
    set.where += include;
    set.where += exclude;
    return set;
}

bool HasMotor(platform::SqlDatabase& db, const MotorCandidates& set, const SqlCondition& criterion)
{
    // A set without motors has no condition either, and "where ()" would not be valid SQL.
    if (set.none)
        return false;
    // Each part gets its own parentheses so that an "or" inside one cannot reach across the "and"
    // between them.
    QString sql = QStringLiteral("select 1 from [Motors] where (") + set.where.text + QLatin1Char(')');
    QVariantList values = set.where.values;
    if (!criterion.isEmpty()) {
        sql += QStringLiteral(" and (") + criterion.text + QLatin1Char(')');
        values += criterion.values;
    }
    return db.scalar(sql + QStringLiteral(" limit 1"), values).isValid();
}
