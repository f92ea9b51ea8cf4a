/*
 * Reads a width out of a declared column type and holds texts against it. The width travels as a
 * plain int from the schema lookup to the check, with 0 meaning no limit all the way, and a text
 * that fails the check ends in a DbError.
 */
#include "platform/text_width.h"

#include "platform/db_error.h"
#include "platform/sql_database.h"

#include <QRegularExpression>

namespace platform {

int DeclaredTextWidth(const QString& declaredType)
{
    // Anchored at the start only: "VARCHAR(50) NOT NULL" gives 50, while "NVARCHAR(50)" does not
    // match and counts as having no width.
    static const QRegularExpression sized(
        QStringLiteral("^\\s*(?:TEXT|VARCHAR|CHAR)\\s*\\(\\s*(\\d+)\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = sized.match(declaredType);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

int TextColumnWidth(SqlDatabase& db, const QString& table, const QString& column)
{
    // A column that is not found yields an empty type text, which DeclaredTextWidth turns into 0.
    const QVariant declared
        = db.scalar(QStringLiteral("select type from pragma_table_info(?) where name = ? collate nocase"),
            { table, column });
    return DeclaredTextWidth(declared.toString());
}

bool TextFitsWidth(const QString& text, int width)
{
    return width <= 0 || text.size() <= width;
}

QString TextTooLongText(const QString& field)
{
    return QStringLiteral("The field '%1' is too small to accept the amount of data you attempted to add.")
        .arg(field);
}

void RequireTextFits(const QString& field, const QString& text, int width)
{
    if (TextFitsWidth(text, width))
        return;
    QString name = field;
    name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    throw DbError(QStringLiteral("%1  The text has %2 characters: shorten it to %3.")
                      .arg(TextTooLongText(name))
                      .arg(text.size())
                      .arg(width));
}

} // namespace platform
