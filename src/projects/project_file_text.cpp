/*
 * Finds the characters of a project's text that would not survive the file and turns the first
 * offending field into an exception. The row check asks the character check about each value that
 * is not Null, and that one joins the platform's code page test with a search for the quote
 * escape.
 */
#include "projects/project_file_text.h"

#include "platform/files.h"
#include "platform/sql_database.h"

#include <QVariant>

namespace {

// The quote escape of a text item.
constexpr char16_t kEscapedQuote = 23;

// Whose field it is, in the user's words.
QString OwnerOf(const QString& table)
{
    if (table.compare(QLatin1String("Orders"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("The project's");
    if (table.compare(QLatin1String("Order Details"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("A line's");
    // Any table name other than the two above gets this wording.
    return QStringLiteral("An other-maker item's");
}

} // namespace

QString CharactersProjectFileCannotCarry(const QString& text)
{
    // Without the escape in the text this answer is already complete; the scan below only serves
    // to merge the escape in at its place.
    const QString beyond = platform::charactersBeyondCp1252(text);
    if (!text.contains(QChar(kEscapedQuote)))
        return beyond;
    // The escape among the others, in the order of the text.
    QString refused;
    for (int i = 0; i < text.size(); ++i) {
        // A character above U+FFFF takes two QChars, so U+1F600 is taken as one character and i
        // moves one further.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
        // Each character is reported once: "Ж", escape, "Ж" gives "Ж" and the escape.
        if ((character == QChar(kEscapedQuote) || beyond.contains(character)) && !refused.contains(character))
            refused += character;
    }
    return refused;
}

void CheckProjectFileText(const QString& table, const QSqlRecord& row)
{
    for (int i = 0; i < row.count(); ++i) {
        const QVariant value = row.value(i);
        if (value.isNull())
            continue;
        const QString refused = CharactersProjectFileCannotCarry(platform::textOf(value));
        if (!refused.isEmpty())
            throw ProjectTextRefused(
                QStringLiteral("%1 %2 holds %3, which a project file cannot carry.  "
                               "Project was not exported")
                    .arg(OwnerOf(table), row.fieldName(i), platform::describeCharacters(refused)));
    }
}
