#pragma once
// The project the cart has open while it was never named (a temporary project), marked on disk
// for as long as the cart has it open. The system's end keeps such a project with what it holds;
// a start after a hard end finds it by this mark and keeps it the same way, while every other
// temporary project goes as before.

#include <QString>

#include <cstdint>
#include <optional>

namespace platform {
class SqlDatabase;
}

// Marks `orderId` as the temporary project the cart has open, in place of any earlier mark. Run it
// in the transaction that makes the project, so that no project is ever on disk unmarked while the
// cart shows it. Throws platform::DbError.
void MarkCartProject(platform::SqlDatabase& db, int32_t orderId);

// The cart no longer has a temporary project open (it opened another, or it closed).
// Throws platform::DbError.
void ForgetCartProject(platform::SqlDatabase& db);

// The start's first change, in one transaction: the marked project, where it is still temporary
// and holds lines or rows on its workbench, is kept under its name as the system's end keeps it;
// every other temporary project is deleted; the mark goes. Returns the name of the project kept,
// or nothing. Throws platform::DbError.
std::optional<QString> KeepCartProjectLeftOpen(platform::SqlDatabase& db);

// What the start says of the project it kept.
QString CartProjectKeptText(const QString& reference);
