#pragma once
// The selection list table [TenList] as the selection windows' Print List writes it: a list
// overwrites the table from its first record and adds records past the last one; records beyond
// the list keep what an earlier, longer list wrote, and each window leaves the columns of the
// other as they were. Every column is text.

#include <QList>
#include <QStringList>
#include <QVariantList>

// What stays in the table when a line cannot be written (a text wider than its field, a file
// that cannot be replaced).
enum class TenListFailure {
    KeepLinesBefore, // the lines before the failing one stay written, as saving one by one leaves them
    KeepTableAsItWas, // nothing of the list is written
};

// Writes `lines` (the values of `fields`, in that order) over [TenList] of the catalogue
// database. The table's file is replaced once, whole. Throws platform::DbError with the text of
// the first failure once the table is left as `onFailure` says.
void WriteTenList(const QStringList& fields, const QList<QVariantList>& lines, TenListFailure onFailure);
