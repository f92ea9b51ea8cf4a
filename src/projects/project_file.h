#pragma once
// The project file (.zpf): one pricing project, its [Orders] row with its [Order Details] lines
// and its other-maker items, as Windows-1252 text with one typed item a line (CR LF). Another
// installation reads it back as a new project. A file is outside input: its field names are
// matched against the tables' columns, and its values are converted and bound like any other
// value; a file that is not one whole project stores nothing, as its import runs in one
// transaction. Both ways go row by row, so a project of thousands of lines never sits whole in
// memory: the export writes each row as it reads it, the import stores each block as it reads it.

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

class QIODevice;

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

// Reads the items of a file as it goes, a piece of the file at a time.
class ProjectFileReader {
public:
    // How many bytes the reader takes of the file at a time.
    static constexpr qint64 kPiece = 64 * 1024;
    // The device is open for reading and outlives the reader; piece is kPiece but in tests.
    explicit ProjectFileReader(QIODevice& file, qint64 piece = kPiece);
    // The next item; none at the end of the file (blank lines at its end hold none). Throws
    // ProjectFileRefused for a text, date or truth value cut by the file's end, a line that holds
    // no item, or characters after an item on its line.
    std::optional<ProjectFileItem> next();

private:
    bool fill();
    bool restIsBlank();
    qsizetype lineEnd();
    ProjectFileItem readItem();
    void endOfLine();

    QIODevice& mFile;
    qint64 mPiece;
    QString mText; // what was read of the file and is not yet taken, from mPos on
    qsizetype mPos = 0;
};

// The items of a file's content, read as ProjectFileReader reads them, and refused alike.
QList<ProjectFileItem> ReadProjectFileItems(const QByteArray& content);

// Writes the file of project orderId of db, exported at moment, to out as it reads the rows;
// false, with nothing written, when db has no such project. Throws platform::DbError.
bool WriteProjectFile(platform::SqlDatabase& db, int32_t orderId, const QDateTime& moment, QIODevice& out);
// The same file as one piece; no value when db has no such project.
std::optional<QByteArray> ProjectFileContent(
    platform::SqlDatabase& db, int32_t orderId, const QDateTime& moment);

// What became of an export to a file.
enum class ProjectExport { Written, NoProject, NotWritten };
// Writes project orderId of db to the file at path (found without regard to letter case),
// through the program's one atomic writer: an older file of the name stays until the whole
// project is written, and leftovers of killed exports of the name are cleared.
// NoProject, with no file touched, when db has no such project; NotWritten, with the reason
// naming the file in *error, when the file cannot be written. Throws platform::DbError, the
// older file kept.
ProjectExport ExportProjectFile(platform::SqlDatabase& db, int32_t orderId, const QDateTime& moment,
    const QString& path, QString* error = nullptr);

// Adds the project of a file's items to db as a new project and returns its [Order ID]: new
// keys, the file's [Order ID] and [System] ignored, " [Imported]" behind the reference, fan
// groups renumbered from 1 in the order they come. Each block is stored once it is read, so the
// caller runs it in one transaction: a file refused on its way leaves nothing of it stored.
// Throws ProjectFileRefused when the items are not one whole project (items before the first
// block, lines or items before the project block, a second project block or none, a block or
// field cut off, and whatever ProjectFileReader refuses) and platform::DbError for a field the
// tables lack or a value they refuse.
int32_t StoreProjectFile(platform::SqlDatabase& db, ProjectFileReader& file);
int32_t StoreProjectFile(platform::SqlDatabase& db, const QList<ProjectFileItem>& items);
