#include "cart/clipboard_text.h"

#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/horsepower_text.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>
#include <vector>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

struct Line {
    qint64 group = 0;
    QString type;
    QVariant quantity;
    QString itemName;
    QString code;
    QVariant price;
};

// Quantities may come back as text from an older project file: read them by Val.
double Number(const QVariant& value)
{
    return platform::numberOf(value);
}

// The rows in the order the fans are listed. The cart stores one group's rows together only by
// habit: sorting by group makes every group one run, so no group is walked twice and the walk
// always ends, whatever order the rows were written in.
std::vector<Line> ReadLines(platform::SqlDatabase& db, int32_t orderId, ClipboardSource source)
{
    const QString sql = source == ClipboardSource::Cart
        ? QStringLiteral(
            "select [Group ID], [Type], [Quantity], [Item Name], [Code], [Price] from [Order Details] "
            "where [Order ID]=? order by [Group ID], [Order Detail ID]")
        : QStringLiteral(
            "select [Group ID], [Type], [Quantity], [Item Name], [Code], [Price] from [Group Cursor] "
            "where [Order Id]=? order by [Order]");
    QSqlQuery query = db.select(sql, { orderId });
    std::vector<Line> lines;
    while (query.next()) {
        Line line;
        line.group = query.value(0).toLongLong();
        line.type = query.value(1).toString();
        line.quantity = query.value(2);
        line.itemName = platform::textOf(query.value(3));
        line.code = platform::textOf(query.value(4));
        line.price = query.value(5);
        lines.push_back(std::move(line));
    }
    return lines;
}

bool IsType(const Line& line, QLatin1String type)
{
    return line.type.compare(type, Qt::CaseInsensitive) == 0;
}

// Catalogue look-ups, each model and part number asked once per text: a project repeats them.
class Catalogue {
public:
    explicit Catalogue(platform::SqlDatabase& db)
        : mDb(db)
    {
    }

    // The [Blowers] description of the model, or the model itself when [Blowers] has none.
    QString description(const QString& model)
    {
        auto found = mDescriptions.constFind(model);
        if (found == mDescriptions.cend()) {
            const QVariant description = mDb.scalar(
                QStringLiteral("select [Description] from [Blowers] where [Model]=? order by rowid limit 1"),
                { model });
            found
                = mDescriptions.insert(model, description.isValid() ? platform::textOf(description) : model);
        }
        return found.value();
    }

    // The motor text built from the [Motors] row of the part number; none without a row.
    std::optional<QString> motorText(const QString& partNumber)
    {
        auto found = mMotors.constFind(partNumber);
        if (found == mMotors.cend())
            found = mMotors.insert(partNumber, readMotor(partNumber));
        return found.value();
    }

private:
    std::optional<QString> readMotor(const QString& partNumber)
    {
        const QList<QSqlRecord> rows = mDb.rows(
            QStringLiteral(
                "select [HP], [ODP], [TEFC], [ODP Two Speed], [Explosion Proof], [1 Phase], [3 Phase], "
                "[115], [200], [208], [230], [460], [575] from [Motors] where [Part Number]=? "
                "order by rowid limit 1"),
            { partNumber });
        if (rows.isEmpty())
            return std::nullopt;
        const QSqlRecord& motor = rows.first();
        // [HP] is a Single in the catalogue: its fractions are recognised from the Single's text.
        QString text = HorsepowerText(float(Number(motor.value(0)))) + QStringLiteral(" HP");
        // Only the phase texts end with a blank, so a motor without a phase runs its volts on
        // ("TEFC115/230 Volts"), as quotations pasted from this text always showed.
        static const char* const kFlags[][2] = { { "ODP", " ODP" }, { "TEFC", " TEFC" },
            { "ODP Two Speed", " ODP Two Speed" }, { "Explosion Proof", " Explosion Proof" },
            { "1 Phase", " 1 Phase " }, { "3 Phase", " 3 Phase " } };
        for (const auto& flag : kFlags)
            if (platform::boolOf(motor.value(QLatin1String(flag[0]))))
                text += QLatin1String(flag[1]);
        QStringList volts;
        for (const char* voltage : { "115", "200", "208", "230", "460", "575" })
            if (platform::boolOf(motor.value(QLatin1String(voltage))))
                volts << QLatin1String(voltage);
        return text + volts.join(QLatin1Char('/')) + QStringLiteral(" Volts");
    }

    platform::SqlDatabase& mDb;
    QHash<QString, QString> mDescriptions;
    QHash<QString, std::optional<QString>> mMotors;
};

// One fan's text; its list price goes to price.
QString FanText(
    const std::vector<Line>& lines, size_t first, size_t end, Catalogue& catalogue, Currency& price)
{
    auto firstOf = [&](QLatin1String type) -> const Line* {
        for (size_t i = first; i < end; ++i)
            if (IsType(lines[i], type))
                return &lines[i];
        return nullptr;
    };

    QString text;
    if (const Line* fan = firstOf(QLatin1String("BLOWERS")))
        text += QStringLiteral("Quantity: ") + vb::CStr(Number(fan->quantity)) + kCrLf
            + catalogue.description(fan->itemName) + kCrLf;
    if (const Line* motor = firstOf(QLatin1String("MOTORS")))
        text += catalogue.motorText(motor->code).value_or(motor->itemName) + kCrLf;
    // The accessories: the options and the accessory parts (an isolator kit, a roof curb), which
    // are ordered with the fan the same way.
    const auto accessory = [](const Line& line) {
        return IsType(line, QLatin1String("OPTION")) || IsType(line, QLatin1String("PART"));
    };
    if (firstOf(QLatin1String("OPTION")) || firstOf(QLatin1String("PART"))) {
        text += QStringLiteral("Options/Accessories") + kCrLf;
        for (size_t i = first; i < end; ++i)
            if (accessory(lines[i]))
                text += QLatin1Char('\t') + lines[i].itemName + kCrLf;
    }
    // Each line rounded to four decimals once and summed exactly, as the cart's own list total
    // is, so that the pasted total matches the one the cart shows.
    price = Currency();
    for (size_t i = first; i < end; ++i)
        if (!lines[i].price.isNull() && !lines[i].quantity.isNull())
            price += Currency::fromDouble(
                Currency::fromVariant(lines[i].price).toDouble() * Number(lines[i].quantity));
    return text + QStringLiteral("List Price: ") + vb::Format(price.toDouble(), QStringLiteral("Currency"))
        + kCrLf;
}

} // namespace

ClipboardFans BuildClipboardFans(platform::SqlDatabase& db, int32_t orderId, ClipboardSource source)
{
    const std::vector<Line> lines = ReadLines(db, orderId, source);
    ClipboardFans result;
    if (lines.empty())
        return result;
    // A cart whose first group is not a real group number is described as one fan, as the
    // workbench is.
    const bool byGroup = source == ClipboardSource::Cart && lines.front().group > 0;
    Catalogue catalogue(db);
    Currency lastPrice;
    size_t first = 0;
    while (first < lines.size()) {
        size_t end = first + 1;
        if (byGroup) {
            while (end < lines.size() && lines[end].group == lines[first].group)
                ++end;
        } else {
            end = lines.size();
        }
        if (!result.text.isEmpty())
            result.text += kCrLf;
        result.text += FanText(lines, first, end, catalogue, lastPrice);
        result.total += lastPrice;
        ++result.fans;
        first = end;
    }
    if (result.total != lastPrice)
        result.text += kCrLf + QStringLiteral("Total List Price: ")
            + vb::Format(result.total.toDouble(), QStringLiteral("Currency")) + kCrLf;
    return result;
}
