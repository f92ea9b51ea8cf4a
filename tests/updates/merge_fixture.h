#pragma once
// A local price database and an update database in a temporary program folder, the update
// attached as the merge attaches it, built from a few statements per test.

#include "platform/sql_database.h"
#include "support/test_support.h"
#include "updates/price_merge.h"

#include <QStringList>
#include <memory>

namespace merge_fixture {

class MergePair {
public:
    MergePair()
    {
        local = platform::SqlDatabase::createFile(folder.file(QStringLiteral("zepprice.mdb")));
        auto update = platform::SqlDatabase::createFile(updatePath());
        update.reset();
    }
    QString updatePath() const { return folder.file(QStringLiteral("tmpPrice.mdb")); }

    // Statements run on the local database.
    void onLocal(const QStringList& statements)
    {
        for (const QString& sql : statements)
            local->execute(sql);
    }
    // Statements run on the update database (before attach()).
    void onUpdate(const QStringList& statements)
    {
        auto update = platform::SqlDatabase::openFile(updatePath());
        for (const QString& sql : statements)
            update->execute(sql);
    }
    void attach() { local->attach(updatePath(), QLatin1String(kUpdateSchema)); }

    // Rows of a local query, each as its columns' text joined with '|'.
    QStringList dump(const QString& sql)
    {
        QStringList lines;
        for (const QSqlRecord& row : local->rows(sql)) {
            QStringList fields;
            for (int i = 0; i < row.count(); ++i)
                fields << (row.value(i).isNull() ? QStringLiteral("<null>") : row.value(i).toString());
            lines << fields.join(QLatin1Char('|'));
        }
        return lines;
    }

    testing_support::TempFolder folder;
    std::unique_ptr<platform::SqlDatabase> local;
};

} // namespace merge_fixture
