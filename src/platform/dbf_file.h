#pragma once
// FoxPro 2.5 tables (.DBF) read and written with shapelib. Text is Windows-1252 and comes back
// trimmed of the blanks that pad it to its field width. Writing goes to a temporary file that is
// renamed over the old one, so a failed write never leaves half a table.

#include "platform/db_error.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace platform {

struct DbfField {
    QString name;
    char type = 'C'; // C text, N or F number, L logical, D date
    int width = 10; // a text may be wider than 255 when its table was read so
    int decimals = 0;
};

struct DbfTable {
    QList<DbfField> fields;
    QList<QVariantList> rows; // one value per field: QString, double, bool or QDate; Null is invalid
    // The records as the file held them (without the deletion flag), one per row as read; may be
    // empty, or empty for a row. Another program may have stored a number its own way ("1E5",
    // "1234" in a field declared with three decimals): such a value, unchanged, is written back
    // as it was read, where it would otherwise not fit its field.
    QList<QByteArray> sourceRecords;
    // The header as the file held it, from its first byte to its first record; may be empty. A
    // table written with the fields this header lists keeps it whole but for the date of the
    // change and the number of records: the version byte by which other programs know of a memo
    // file, each field's descriptor, the block a Visual FoxPro table keeps after its fields.
    QByteArray header;

    int fieldIndex(const QString& name) const; // without regard to case; -1 when missing
};

// Throws DbError naming the file when it is missing or not a table.
DbfTable readDbf(const QString& path);
// Throws DbError when the file cannot be written, a text that does not fit its field or holds a
// character beyond Windows-1252 among the reasons; the old file is then left as it was. A text
// field wider than 255 can be written only with the header it was read with.
void writeDbf(const QString& path, const DbfTable& table);

} // namespace platform
