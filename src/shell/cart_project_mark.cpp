#include "shell/cart_project_mark.h"

#include "platform/sql_database.h"

#include <QSqlRecord>
#include <QVariant>

void MarkCartProject(platform::SqlDatabase& db, int32_t orderId)
{
    ForgetCartProject(db);
    db.execute(QStringLiteral("insert into [Cart Project] ([Order Id]) values (?)"), { orderId });
}

void ForgetCartProject(platform::SqlDatabase& db)
{
    db.execute(QStringLiteral("Delete from [Cart Project]"));
}

std::optional<QString> KeepCartProjectLeftOpen(platform::SqlDatabase& db)
{
    std::optional<QString> kept;
    // Begun as a writer: it reads first, and another program's short write is waited for as at every write.
    db.inWriteTransaction([&db, &kept] {
        // What the cart's closing keeps at the system's end: a project with lines, or with a fan on
        // its workbench (placed, it gives the project lines). One of other makers' items alone, or
        // an empty one, goes as the closing lets it go.
        const QList<QSqlRecord> marked = db.rows(QStringLiteral(
            "select [Order ID], [Reference] from [Orders] where [System] <> 0 and [Order ID] in "
            "(select [Order Id] from [Cart Project]) and ("
            "exists (select 1 from [Order Details] where [Order Details].[Order ID] = [Orders].[Order ID]) "
            "or "
            "exists (select 1 from [Group Cursor] where [Group Cursor].[Order Id] = [Orders].[Order ID]) or "
            "exists (select 1 from [Bench Placing] where [Bench Placing].[Order Id] = [Orders].[Order "
            "ID]))"));
        if (!marked.isEmpty()) {
            db.execute(QStringLiteral("update [Orders] set [System] = 0 where [Order ID] = ?"),
                { marked.first().value(0) });
            kept = platform::textOf(marked.first().value(1));
        }
        db.execute(QStringLiteral("Delete from [Orders] where [System] <> 0"));
        ForgetCartProject(db);
    });
    return kept;
}

QString CartProjectKeptText(const QString& reference)
{
    return QStringLiteral("Zephal13 last ended while the project \"%1\", never saved under a name, was open "
                          "in Pricing: it has been kept under that name.")
        .arg(reference.isEmpty() ? QStringLiteral("No Name") : reference);
}
