/*
 * Builds the queries and column values for projects and copies a project with its child rows. The
 * list query and the new project's fields are only put together here and left for the caller to
 * run or insert; the other functions work on the database they are handed. ReferenceSize gives the
 * limit that CopySuggestion cuts to, and ProjectNameExists tells whether a name is taken.
 * CopyProject itself checks neither length nor duplicates, so the name has to be settled before it
 * is called.
 */
#include "projects/project_store.h"

#include "cart/cart_services.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/price_schema.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>

using platform::SqlDatabase;

namespace {

using Fields = QList<std::pair<QString, QVariant>>;

// The columns of a source row that a copy takes over: not Null and not one of the skipped
// columns (names compared without regard to case, as the database names them).
Fields CopiedColumns(const QSqlRecord& source, const QStringList& skipped)
{
    Fields fields;
    for (int i = 0; i < source.count(); ++i) {
        const QString name = source.fieldName(i);
        // A Null column is left out of the insert altogether, so the new row gets whatever default
        // the table declares for it.
        if (skipped.contains(name, Qt::CaseInsensitive) || source.isNull(i))
            continue;
        fields.append({ name, source.value(i) });
    }
    return fields;
}

} // namespace

ProjectQuery ProjectListQuery(const QString& searchText)
{
    ProjectQuery query;
    query.sql = QStringLiteral("Select * from [Orders] where [Active] and not [System]");
    const QString text = searchText.trimmed();
    if (!text.isEmpty()) {
        // instr compares exactly; lower() on both sides gives the NOCASE comparison of the
        // text columns (ASCII letters, as NOCASE folds them).
        query.sql += QStringLiteral(
            " and (instr(lower([Reference]), lower(?))>0 or instr(lower([Company]), lower(?))>0)");
        // The text is bound twice because the condition has two placeholders, one for each column
        // searched.
        query.values = { text, text };
    }
    // Projects saved in the same second keep the order they were made in, newest first.
    query.sql += QStringLiteral(" order by [Date] Desc, [Order ID] Desc");
    return query;
}

QVariantMap NewProjectFields(const QDateTime& moment, const ProjectDefaults& defaults)
{
    const QString reference = vb::Format(moment, QStringLiteral("mmm dd, yyyy")) + QLatin1Char(' ')
        + vb::Format(moment, QStringLiteral("Long Time"));
    return { { QStringLiteral("Date"), moment }, { QStringLiteral("Reference"), reference },
        { QStringLiteral("Order Created"), moment }, { QStringLiteral("Ship By Date"), moment.date() },
        { QStringLiteral("Ship After Date"), moment.date() },
        { QStringLiteral("Multiplier"), double(defaults.multiplier) },
        { QStringLiteral("Mark Up"), double(defaults.markUp) },
        { QStringLiteral("MarkUp Method"), defaults.markUpMethod },
        { QStringLiteral("Valid Days"), int(defaults.validDays) },
        { QStringLiteral("Terms"), defaults.terms },
        { QStringLiteral("Freight Notes"), defaults.freightTerms },
        { QStringLiteral("Motor 1725"), platform::jetBool(true) },
        { QStringLiteral("Motor 60 Cycle"), platform::jetBool(true) },
        { QStringLiteral("Active"), platform::jetBool(true) } };
}

int ReferenceSize(SqlDatabase& db)
{
    // "TEXT(50) COLLATE NOCASE" as the schema declares it; an older file may declare another size.
    static const QRegularExpression size(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    const QRegularExpressionMatch match
        = size.match(db.columnDeclaredType(QStringLiteral("Orders"), QStringLiteral("Reference")));
    // "TEXT(50) COLLATE NOCASE" gives 50. A type without a number in brackets, a zero, or a number
    // too large for an int (toInt then yields 0) falls through to the program's schema.
    if (match.hasMatch() && match.captured(1).toInt() > 0)
        return match.captured(1).toInt();
    const PriceTable* orders = PriceDatabaseTable(QStringLiteral("Orders"));
    const PriceColumn* reference = orders ? orders->column(QStringLiteral("Reference")) : nullptr;
    // 255 is the last resort, when the schema does not list the table or the column.
    return reference ? reference->size : 255;
}

QString CopySuggestion(const QString& reference, int copyNumber, int size)
{
    const QString tag
        = copyNumber == 0 ? QStringLiteral(" [Copy]") : QStringLiteral(" [Copy %1]").arg(copyNumber);
    // "Roof fans" with copy number 2 gives "Roof fans [Copy 2]" at size 50 but "Roof fans [C" at
    // size 12. A reference that already fills the size comes back unchanged whatever the number,
    // so counting up does not always lead to a new name.
    return (reference + tag).left(size);
}

bool ProjectNameExists(SqlDatabase& db, const QString& name)
{
    return db.scalar(QStringLiteral("Select count(*) from [Orders] where [Reference]=?"), { name }).toInt()
        > 0;
}

int32_t CopyProject(SqlDatabase& db, int32_t sourceId, const QString& name, const QDateTime& moment)
{
    int32_t target = 0;
    db.inTransaction([&] {
        const QList<QSqlRecord> source
            = db.rows(QStringLiteral("Select * from [Orders] where [Order ID]=?"), { sourceId });
        // This leaves only the lambda: nothing has been written, and target is still 0 for the
        // caller.
        if (source.isEmpty())
            return;

        Fields project { { QStringLiteral("Reference"), name }, { QStringLiteral("Date"), moment },
            { QStringLiteral("Order Created"), moment } };
        // The three columns set above are skipped here, or the insert would name them twice.
        // [Order ID] is skipped so that the database numbers the new project itself.
        project += CopiedColumns(source.first(),
            { QStringLiteral("Reference"), QStringLiteral("Date"), QStringLiteral("Order Created"),
                QStringLiteral("Order ID") });
        db.insertRow(QStringLiteral("Orders"), project);
        // Read before any child row is inserted, because every further insert changes the last id.
        target = int32_t(db.lastInsertId());

        for (const QSqlRecord& item :
            db.rows(QStringLiteral(
                        "Select * from [Orders - Non Tarno Items] where [Order ID]=? order by [Notes ID]"),
                { sourceId })) {
            Fields fields { { QStringLiteral("Order ID"), target } };
            // [Notes ID] is left out so that each copied item gets its own; reading the items in
            // that order keeps their sequence in the copy.
            fields += CopiedColumns(item, { QStringLiteral("Order ID"), QStringLiteral("Notes ID") });
            db.insertRow(QStringLiteral("Orders - Non Tarno Items"), fields);
        }

        // Without any lines the minimum is Null, but then the loop below has nothing to renumber.
        // The shift has to be worked out before the first line is inserted, since NextGroupId
        // looks at the target project's lines.
        const int32_t lowest = int32_t(platform::numberOf(db.scalar(
            QStringLiteral("select Min([Group ID]) as [MinGroupID] from [Order Details] where [Order ID]=?"),
            { sourceId })));
        // The copy has no line yet, so its first free group number is where the groups start.
        const int32_t shift = NextGroupId(db, target) - lowest;
        for (const QSqlRecord& line :
            db.rows(
                QStringLiteral("Select * from [Order Details] where [Order ID]=? order by [Order Detail ID]"),
                { sourceId })) {
            // One shift serves all lines, so lines that shared a group still share one. With a
            // lowest group of 3 and a first free number of 1 the shift is -2, and group 8 becomes
            // 6.
            Fields fields { { QStringLiteral("Order ID"), target },
                { QStringLiteral("Group ID"),
                    int32_t(platform::numberOf(line.value(QStringLiteral("Group ID")))) + shift } };
            fields += CopiedColumns(line,
                { QStringLiteral("Order ID"), QStringLiteral("Order Detail ID"),
                    QStringLiteral("Group ID") });
            db.insertRow(QStringLiteral("Order Details"), fields);
        }
    });
    return target;
}
