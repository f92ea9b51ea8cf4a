#pragma once
// The project file (.zpf): one pricing project, its [Orders] row with its [Order Details] lines
// and its other-maker items, as Windows-1252 text with one typed item a line (CR LF). Another
// installation reads it back as a new project. A file is outside input: it is read whole and
// checked before anything is stored, its field names are matched against the tables' columns,
// and its values are converted and bound like any other value.

#include "platform/sql_database.h"
#include "shell/project_rows.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <stdexcept>

// One item of a project file.
struct ProjectFileItem {
    enum class Kind { Text, Number, Date, Truth };
    Kind kind = Kind::Text;
    // Text: the characters between the quotes, as the file holds them (quotes escaped);
    // Number: the number as written.
    QString text;
    // Date: the date-time; a date alone is at midnight, a time alone on 30 Dec 1899.
    QDateTime moment;
    bool truth = false;

    bool isText(const QString& value) const { return kind == Kind::Text && text == value; }
};

// A file that is no project file, or not a whole one; what() says why.
class ProjectFileRefused : public std::runtime_error {
public:
    explicit ProjectFileRefused(const QString& reason)
        : std::runtime_error(reason.toStdString())
        , mReason(reason)
    {
    }
    const QString& reason() const { return mReason; }

private:
    QString mReason;
};

// The fixed user name of every file's info block.
inline constexpr const char* kProjectFileUser = "Zephal13";

// A text value with each double quote replaced by the character of code 23, which the file
// cannot confuse with the end of a text item; every other value comes back as it is.
QVariant EscapeExportValue(const QVariant& value);
// The character of code 23 back to double quotes.
QString UnescapeExportValue(const QString& text);

// The written form of a value of a column of this kind: a text item (quotes escaped), a bare
// number ("." as decimal point, no exponent; Currency to four decimals, a Single by its 7-digit
// text), a date between "#" marks (the date alone at midnight, the time alone on the zero
// date), #TRUE# or #FALSE#. Null and an empty text give the empty text item.
QString ProjectFileValue(const QVariant& value, ColumnKind kind);

// The items of a file's content. Throws ProjectFileRefused for a text, date or truth value cut
// by the file's end, a line that holds no item, or characters after an item on its line.
QList<ProjectFileItem> ReadProjectFileItems(const QByteArray& content);

// The file for project orderId of db, exported at moment; no value when db has no such project.
// Throws platform::DbError.
std::optional<QByteArray> ProjectFileContent(platform::SqlDatabase& db, int32_t orderId, const QDateTime& moment);

// Adds the project of a file's items to db as a new project and returns its [Order ID]: new
// keys, the file's [Order ID] and [System] ignored, " [Imported]" behind the reference, fan
// groups renumbered from 1 in the order they come. The caller runs it in one transaction.
// Throws ProjectFileRefused when the items are not one whole project (items before the first
// block, lines or items before the project block, a second project block or none, a block or
// field cut off) and platform::DbError for a field the tables lack or a value they refuse.
int32_t StoreProjectFile(platform::SqlDatabase& db, const QList<ProjectFileItem>& items);
