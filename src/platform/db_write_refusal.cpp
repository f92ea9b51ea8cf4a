/*
 * Chooses the message for a refused database write from the engine code that the DbError carries.
 * An empty result tells the caller to use the error's own words.
 */
#include "platform/db_write_refusal.h"

#include "platform/db_error.h"
#include "platform/files.h"

#include <QDir>
#include <sqlite3.h>

namespace platform {

QString DatabaseWriteRefusalText(const std::exception& error, const QString& outcome, const QString& file,
    const QString& path, const QString& then)
{
    // Other exceptions carry no engine code to judge by.
    const auto* refusal = dynamic_cast<const DbError*>(&error);
    if (!refusal)
        return {};
    // The low byte is the primary code, so an extended one counts as its family: 1032 gives 8,
    // SQLITE_READONLY. A failure found by the program itself has code 0 and ends in the default.
    switch (refusal->engineCode() & 0xff) {
    case SQLITE_FULL:
        return cannotWriteText(outcome, file, path, false, refusal->description(), then);
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN: {
        // The system says best what stops the write (the file, its folder, a read-only disk);
        // where it sees nothing, the engine's words.
        QString reason;
        if (canSave(path, &reason))
            reason = refusal->description();
        return cannotWriteText(outcome, file, path, true, reason, then);
    }
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        if (then.isEmpty())
            return QStringLiteral("%1, because another program is using %2 %3 (%4)")
                .arg(outcome, file, QDir::toNativeSeparators(path), refusal->description());
        return QStringLiteral("%1, because another program is using %2 %3 (%4). Close that program, then %5.")
            .arg(outcome, file, QDir::toNativeSeparators(path), refusal->description(), then);
    default:
        return {};
    }
}

} // namespace platform
