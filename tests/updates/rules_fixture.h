#pragma once
// A local price/order database and a downloaded update, both with the program's full layout, in
// a temporary program folder; the update attached as the merge attaches it. Tests fill the few
// rows they need into either side and read the local rows and the log entries afterwards.

#include "platform/sql_database.h"
#include "shell/price_schema.h"
#include "support/test_support.h"
#include "updates/price_merge.h"

#include <QStringList>
#include <QVariantList>
#include <initializer_list>
#include <memory>

namespace rules_fixture {

using Step = void (*)(PriceMergeRun&);

class RulesPair {
public:
    RulesPair()
    {
        // Throw-away files: no need to wait for the disk.
        local = platform::SqlDatabase::createFile(folder.file(QStringLiteral("zepprice.mdb")));
        local->execute(QStringLiteral("PRAGMA synchronous=OFF"));
        CreatePriceDatabaseSchema(*local);
        {
            auto update = platform::SqlDatabase::createFile(folder.file(QStringLiteral("tmpPrice.mdb")));
            update->execute(QStringLiteral("PRAGMA synchronous=OFF"));
            CreatePriceDatabaseSchema(*update);
        }
        local->attach(folder.file(QStringLiteral("tmpPrice.mdb")), QLatin1String(kUpdateSchema));
        local->execute(QStringLiteral("PRAGMA %1.synchronous=OFF").arg(QLatin1String(kUpdateSchema)));
    }

    // Rows into a table of the local ("main") or update ("upd") database, each row's values in
    // the order of the columns given; an invalid QVariant stores Null.
    void insert(const QString& schema, const QString& table, const QStringList& columns,
        const QList<QVariantList>& rows)
    {
        QStringList names;
        QStringList marks;
        for (const QString& column : columns) {
            names << QuotedName(column);
            marks << QStringLiteral("?");
        }
        const QString sql = QStringLiteral("insert into %1.%2 (%3) values (%4)")
                                .arg(schema, QuotedName(table), names.join(QLatin1String(", ")),
                                    marks.join(QLatin1String(", ")));
        for (const QVariantList& row : rows)
            local->execute(sql, row);
    }
    void toLocal(const QString& table, const QStringList& columns, const QList<QVariantList>& rows)
    {
        insert(QStringLiteral("main"), table, columns, rows);
    }
    void toUpdate(const QString& table, const QStringList& columns, const QList<QVariantList>& rows)
    {
        insert(QLatin1String(kUpdateSchema), table, columns, rows);
    }

    // Runs the steps in order on one run; returns the log entries they wrote.
    QStringList run(std::initializer_list<Step> steps)
    {
        PriceMergeRun mergeRun { *local, {} };
        for (Step step : steps)
            step(mergeRun);
        return mergeRun.entries;
    }

    // Rows of a local query, each as its columns' text joined with '|' (Null as <null>).
    QStringList dump(const QString& sql)
    {
        QStringList lines;
        for (const QSqlRecord& row : local->rows(sql)) {
            QStringList fields;
            for (int i = 0; i < row.count(); ++i)
                fields << (row.isNull(i) ? QStringLiteral("<null>") : row.value(i).toString());
            lines << fields.join(QLatin1Char('|'));
        }
        return lines;
    }

    testing_support::TempFolder folder;
    std::unique_ptr<platform::SqlDatabase> local;
};

} // namespace rules_fixture
