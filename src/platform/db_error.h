#pragma once
// Database failures travel as exceptions inside a procedure and are turned into the procedure's
// own message by whoever traps them.

#include <QString>
#include <stdexcept>

namespace platform {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& description, int engineCode = 0, const QString& cause = {})
        : std::runtime_error(description.toStdString())
        , mDescription(description)
        , mEngineCode(engineCode)
        , mCause(cause)
    {
    }
    const QString& description() const { return mDescription; }
    // SQLite's primary result code (SQLITE_BUSY, SQLITE_FULL ...) when the engine refused the
    // statement; 0 when the failure was found by the program itself.
    int engineCode() const { return mEngineCode; }
    // The refusal in the engine's own words ("disk I/O error"), for a caller that names the file
    // itself: the description may say them in a sentence of its own that names the file too.
    const QString& cause() const { return mCause.isEmpty() ? mDescription : mCause; }

private:
    QString mDescription;
    int mEngineCode = 0;
    QString mCause;
};

// The text a handler shows for a failure: a database error's description, else the message.
inline QString ErrorText(const std::exception& error)
{
    if (const auto* db = dynamic_cast<const DbError*>(&error))
        return db->description();
    return QString::fromUtf8(error.what());
}

} // namespace platform
