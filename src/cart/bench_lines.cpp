/*
 * Cuts model keys, part numbers, rotations and belts out of display texts, turns motor and drive
 * choices into selects, and builds the priced lines and total texts of a fan's workbench. The
 * query builders only return text with its bound values for a caller to run; an empty condition
 * means a needed column name was not found. Only the project functions at the end are handed a
 * database, and they throw one shared error when the project's row is gone. The basis read there
 * holds fractions, the form in which line pricing multiplies by it.
 */
#include "cart/bench_lines.h"

#include "cart/motor_query.h"
#include "platform/db_error.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/money.h"

#include <QSqlRecord>

QString DriveModelOfListText(const QString& listText)
{
    const int colon = listText.indexOf(QLatin1Char(':'));
    return (colon < 0 ? listText : listText.left(colon)).trimmed();
}

QString PartNumberAfterBackslashText(const QString& text)
{
    // The first backslash cuts, so "A\B\C" gives "B\C"; text without one is taken whole.
    const int slash = text.indexOf(QLatin1Char('\\'));
    return (slash < 0 ? text : text.mid(slash + 1)).trimmed();
}

QString RotationOfBlowerNotes(const QString& notes)
{
    const QString text = notes.trimmed();
    if (text.endsWith(QLatin1Char(']'))) {
        // The "[" that the closing bracket at the end belongs to.
        int depth = 0;
        // Counts brackets backwards so that a nested pair stays inside the result: "Note [CW
        // [TH]]" gives "CW [TH]", where a search for the last "[" would give "TH]]".
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            if (text[i] == QLatin1Char(']'))
                ++depth;
            else if (text[i] == QLatin1Char('[') && --depth == 0)
                return text.mid(i + 1, text.size() - i - 2);
        }
    }
    // Reached when the text does not end in "]" or that bracket has no partner: "Note [CW" still
    // gives "CW".
    const qsizetype open = text.lastIndexOf(QLatin1Char('['));
    return open < 0 ? QString() : text.mid(open + 1);
}

QString DroppedBenchLineText(const QString& itemName, const QString& code)
{
    if (itemName.trimmed().isEmpty())
        return code.trimmed();
    if (code.trimmed().isEmpty())
        return itemName.trimmed();
    return itemName.trimmed() + QStringLiteral(" [") + code.trimmed() + QLatin1Char(']');
}

QString DroppedBenchLinesMessage(const QStringList& lines)
{
    return QStringLiteral("These lines of the fan have no place on the workbench for its model and "
                          "were left out:\n\n")
        + lines.join(QLatin1Char('\n'))
        + QStringLiteral("\n\nAdd them again on the workbench if the fan needs them.");
}

DriveBelt BeltOfDriveText(const QString& text)
{
    DriveBelt belt;
    QString rest = text.trimmed();
    // The count the drive marks at the end, one belt a groove of the blower sheave: "(2)", "(3)".
    if (rest.endsWith(QLatin1Char(')'))) {
        // The mark is cut off only when it holds a number of 2 or more; otherwise it stays in the
        // text and the belt keeps its default count. Cutting it before the backslash search keeps
        // it out of the code when there is no backslash: "B50 (2)" gives code "B50" and count 2.
        const qsizetype open = rest.lastIndexOf(QLatin1Char('('));
        bool number = false;
        const int count = open < 0 ? 0 : rest.mid(open + 1, rest.size() - open - 2).toInt(&number);
        if (number && count >= 2) {
            belt.count = count;
            rest.truncate(open);
        }
    }
    const int slash = rest.indexOf(QLatin1Char('\\'));
    belt.code = (slash < 0 ? rest : rest.left(slash)).trimmed();
    return belt;
}

QString BenchModelKey(const QString& listText, const QString& seriesText, bool directDriveChecked)
{
    QString key = listText;
    if (directDriveChecked && seriesText != QLatin1String("VJNDDEC")
        && seriesText != QLatin1String("VJNUDEC")) {
        // Keeps the series and the two characters after it. With series "ABC", "ABC12-7: x" gives
        // "ABC12"; "ABC9-7: x" would give "ABC9-", so the whole text is taken again and the colon
        // cut below leaves "ABC9-7".
        key = listText.left(seriesText.size() + 2);
        if (key.endsWith(QLatin1Char('-')))
            key = listText;
    }
    const int colon = key.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        key = key.left(colon);
    return key;
}

int16_t BenchQuantity(const QString& quantityText)
{
    return vb::CInt(vb::Val(quantityText));
}

QString BlowerLineCode(const QString& rotationText, const QString& partNumber, const QString& cwPartNumber)
{
    // "CCW" contains "CW", so the second test is what keeps counterclockwise blowers on the plain
    // part number.
    if (rotationText.contains(QLatin1String("CW")) && !rotationText.contains(QLatin1String("CCW"))
        && !cwPartNumber.isEmpty())
        return cwPartNumber;
    return partNumber;
}

SqlCondition BenchMotorQuery(const BenchMotor& motor, const QString& priceField)
{
    // From 3000 volts up the motor is matched by the [Trivoltage] flag instead of a volts column,
    // so an empty volts name is no failure there.
    const bool triVoltage = motor.volts >= 3000;
    const QString type = MotorTypeColumn(motor.type);
    const QString phase = MotorPhaseColumn(motor.phase);
    const QString volts = triVoltage ? QString() : MotorVoltsColumn(motor.volts);
    const QString price = PriceColumn(priceField);
    // Column names cannot be bound as values and go into the text itself, so a missing one must
    // stop here or the select would be malformed.
    if (type.isEmpty() || phase.isEmpty() || price.isEmpty() || (!triVoltage && volts.isEmpty()))
        return {};
    SqlCondition query;
    query.text = QStringLiteral("select * from [Motors] where [HP]=? and %1 and %2").arg(type, phase);
    query.values << MotorHpParameter(motor.hp);
    const SqlCondition frame = FrameFilterSql(motor.frame);
    if (!frame.isEmpty()) {
        query.text += QStringLiteral(" and ");
        query += frame;
    }
    // Speeds other than 3450 and 1200 share the last branch: 1800 and 1750 both find the motors
    // with neither flag.
    if (motor.rpm == 3450)
        query.text += QStringLiteral(" and [3450 RPM]");
    else if (motor.rpm == 1200)
        query.text += QStringLiteral(" and [1200 RPM]");
    else
        query.text += QStringLiteral(" and not [3450 RPM] and not [1200 RPM]");
    if (triVoltage)
        query.text += QStringLiteral(" and [Trivoltage]");
    else
        query.text += QStringLiteral(" and %1 and not [Trivoltage]").arg(volts);
    // The rowid settles remaining ties, so the same choice lists its motors in the same order.
    query.text += QStringLiteral(" order by %1 ASC, [Premium Efficiency] DESC, rowid").arg(price);
    return query;
}

SqlCondition BenchVfdQuery(const BenchVfd& vfd, const QString& priceField)
{
    const QString price = PriceColumn(priceField);
    if (price.isEmpty())
        return {};
    SqlCondition query;
    // Larger drives match too, and price sorts before horsepower, so a cheaper larger drive comes
    // ahead of a dearer exact one. Values are bound by position: make, horsepower, volts unless
    // either of 208 and 230 will do, then phase.
    query.text = QStringLiteral("Select * from [VFDs] where [Make]=? and [HP]>=?");
    query.values << vfd.make << MotorHpParameter(vfd.hp);
    if (vfd.anyOf208Or230) {
        query.text += QStringLiteral(" and ([Voltage Out]=208 or [Voltage Out]=230)");
    } else {
        query.text += QStringLiteral(" and [Voltage Out]=?");
        query.values << vfd.volts;
    }
    query.text += QStringLiteral(" and [Phase Out]=? order by %1 ASC, [HP] ASC, rowid").arg(price);
    query.values << vfd.phase;
    return query;
}

QVariant BenchLine::value(const QString& column) const
{
    for (const auto& [name, value] : fields)
        if (name == column)
            return value;
    // A column the line never set gives an invalid QVariant, as Cost and Quote do on an unpriced
    // line.
    return {};
}

BenchLine MakeBenchLine(const QString& type, const QString& code, const QString& itemName, Currency price,
    double quantity, bool priced, const BenchBasis& basis)
{
    BenchLine line;
    line.set(QStringLiteral("Type"), type);
    line.set(QStringLiteral("Code"), code);
    line.set(QStringLiteral("Item Name"), itemName);
    line.set(QStringLiteral("Price"), price.toDouble());
    if (priced) {
        // The markup is applied to the cost, while Extended below uses the list price: price 100,
        // multiplier 0.5 and quantity 2 give cost 50 and extended 200.
        const Currency cost = price * double(basis.multiplier);
        line.set(QStringLiteral("Cost"), cost.toDouble());
        line.set(QStringLiteral("Quote"), ApplyMarkUp(cost, basis.markUp, basis.method).toDouble());
    }
    line.set(QStringLiteral("Quantity"), quantity);
    line.set(QStringLiteral("Extended"), price.toDouble() * quantity);
    return line;
}

Currency BenchTotal(const QList<QPair<Currency, double>>& pricesAndQuantities)
{
    Currency total;
    // Each line's amount becomes Currency before it is added, so the total is a sum of currency
    // amounts, not of raw doubles.
    for (const auto& [price, quantity] : pricesAndQuantities)
        total += Currency::fromDouble(price.toDouble() * quantity);
    return total;
}

QPair<QString, QString> BenchPriceTexts(bool hasLines, Currency total, int16_t quantity)
{
    const QString zero = QStringLiteral("0.00");
    if (!hasLines)
        return { zero, zero };
    const QString extended = vb::Format(total.toDouble(), QStringLiteral("Currency"));
    // Also keeps the division below from a zero quantity. A total of 250 with quantity 2 gives 125
    // as the second text.
    if (total <= Currency() || quantity == 0)
        return { extended, zero };
    return { extended, vb::Format((total / double(quantity)).toDouble(), QStringLiteral("Currency")) };
}

namespace {

[[noreturn]] void ThrowProjectGone()
{
    throw platform::DbError(QStringLiteral(
        "This pricing project is no longer in the price database, so nothing can be stored in it.  "
        "Open another pricing file or start a new one."));
}

} // namespace

bool ProjectStored(platform::SqlDatabase& db, int32_t orderId)
{
    return db.scalar(QStringLiteral("select count(*) from [Orders] where [Order ID]=?"), { orderId })
               .toLongLong()
        > 0;
}

void RequireStoredProject(platform::SqlDatabase& db, int32_t orderId)
{
    if (!ProjectStored(db, orderId))
        ThrowProjectGone();
}

BenchBasis StoredProjectBasis(platform::SqlDatabase& db, int32_t orderId)
{
    const QList<QSqlRecord> rows = db.rows(
        QStringLiteral("Select [Multiplier], [Mark Up], [MarkUp Method] from [Orders] where [Order ID]=?"),
        { orderId });
    // The throwing function never returns, so first() below is reached only with a row.
    if (rows.isEmpty())
        ThrowProjectGone();
    const QSqlRecord& project = rows.first();
    const auto number = [&project](int column) { return vb::Val(platform::textOf(project.value(column))); };
    // Multiplier and markup are stored as percents, so 45 becomes 0.45; the method is a code and
    // is not divided.
    return { vb::Sng(number(0) / 100), vb::Sng(number(1) / 100), vb::CLng(number(2)) };
}
