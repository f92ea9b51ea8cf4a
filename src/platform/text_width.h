#pragma once
// Text fields of a declared width. The database keeps a text of any length in any column, but a
// project file holding a text longer than its field is refused by its import: so a text typed or
// brought in longer than its column's declared width is never stored, and every store and import
// of a file checks it here. A text an earlier release stored so moves whole (the workbench, the
// copy of another installation's projects): only a change is held to the width.

#include <QString>

namespace platform {

class SqlDatabase;

// The characters a column of this declared type holds: n for TEXT(n), VARCHAR(n) and CHAR(n);
// 0 for a text of no width (a memo, TEXT alone) and for every other type.
int DeclaredTextWidth(const QString& declaredType);

// The declared width of a column of a table of db (0: none, or no such column), read from the
// database itself, as an older file may declare another than a new one.
int TextColumnWidth(SqlDatabase& db, const QString& table, const QString& column);

// Whether a text goes into a field of that width (0: any text does).
bool TextFitsWidth(const QString& text, int width);

// The refusal of a text too long for its field, in the words of the import: "The field 'Tag' is
// too small to accept the amount of data you attempted to add."
QString TextTooLongText(const QString& field);

// Throws DbError when the text does not fit: the refusal above, the text's length and what to do
// ("The text has 300 characters: shorten it to 255."). The field is named without brackets.
void RequireTextFits(const QString& field, const QString& text, int width);

} // namespace platform
