#pragma once
// Database failures travel as exceptions inside a procedure and are turned into the Part's own
// message by whoever traps them, the way an error trap of the original did.

#include <QString>
#include <stdexcept>

namespace platform {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& description)
        : std::runtime_error(description.toStdString()), mDescription(description)
    {
    }
    const QString& description() const { return mDescription; }

private:
    QString mDescription;
};

// The text a handler shows for a failure: a database error's description, else the message.
inline QString ErrorText(const std::exception& error)
{
    if (const auto* db = dynamic_cast<const DbError*>(&error))
        return db->description();
    return QString::fromUtf8(error.what());
}

}  // namespace platform
