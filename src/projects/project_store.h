#pragma once
// What the project finder does to the pricing projects of the price/order database, without a
// window: the list it shows, a new empty project, the names a copy is offered and the copy
// itself. Every text that comes from the user reaches the database as a bound value.

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <cstdint>

namespace platform {
class SqlDatabase;
}

// A SELECT on [Orders] and the values of its placeholders, in order.
struct ProjectQuery {
    QString sql;
    QVariantList values;
};

// The finder's list: active saved projects (never a cart's temporary project), newest first.
// A search text (blanks around it removed; blanks only count as none) keeps the projects whose
// [Reference] or [Company] holds it anywhere, letters compared without regard to case as the
// database compares text.
ProjectQuery ProjectListQuery(const QString& searchText);

// The pricing defaults a new project starts from (the user's preferences).
struct ProjectDefaults {
    float multiplier = 0;
    float markUp = 0;
    int32_t markUpMethod = 0;
    int16_t validDays = 0;
    QString terms;
    QString freightTerms;
};

// The columns of a new empty project created at the moment given: named after that moment
// ("Mar 05, 2024 2:07:09 PM"), dated by it, shipping dates on its day, the defaults, both motor
// flags and Active set. Keys are [Orders] column names.
QVariantMap NewProjectFields(const QDateTime& moment, const ProjectDefaults& defaults);

// The number of characters a project's [Reference] holds: the size the database declares for
// the column, else the size the program's schema gives it.
int ReferenceSize(platform::SqlDatabase& db);

// The name a copy of the project named reference is offered: reference + " [Copy]" (copyNumber
// 0) or reference + " [Copy n]", cut to size characters (the tag may be cut off).
QString CopySuggestion(const QString& reference, int copyNumber, int size);

// A project of that [Reference] exists (active or not, temporary or not).
bool ProjectNameExists(platform::SqlDatabase& db, const QString& name);

// Copies the project sourceId under the name, dated at the moment given, with its other-maker
// items and its lines; the lines' fan groups are renumbered to start at 1 keeping their gaps
// (groups 3, 5, 8 become 1, 3, 6). Every other column keeps the source's value where that is
// not Null. All in one transaction: a failure leaves no part of the copy behind and throws
// platform::DbError. Returns the new [Order ID], or 0 when the source project is not there.
int32_t CopyProject(
    platform::SqlDatabase& db, int32_t sourceId, const QString& name, const QDateTime& moment);
