// Text a project file cannot carry: characters beyond its Windows-1252 code page, which would come
// back as "?", and the character of code 23, which stands for a double quote inside a text item
// and would come back as one. The check names the field and the characters before anything is
// written.

#include "projects/project_file_text.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// Builds a record in memory, with no database behind it. The fields keep the order of the list,
// and the test below depends on that order to tell which bad field comes first.
QSqlRecord Row(const QList<std::pair<QString, QVariant>>& fields)
{
    QSqlRecord row;
    for (const auto& [name, value] : fields) {
        // The field takes its type from the value, so a default QVariant gives a null field with
        // no type, as Company has in the first row below.
        QSqlField field(name, value.metaType());
        field.setValue(value);
        row.append(field);
    }
    return row;
}

TEST(ProjectFileTextTest, CharactersTheFileCannotCarry)
{
    struct Case {
        const char* name;
        QString text;
        QString refused;
    } cases[] = {
        { "western_text_travels", QStringLiteral("Café \"Nord\" – 5€, 'Öl'"), QString() },
        { "other_control_characters_travel", QStringLiteral("line\r\nnext\tcell"), QString() },
        { "quote_escape", QStringLiteral("12\x17 duct"), QStringLiteral("\x17") },
        { "cyrillic_each_once", QStringLiteral("Жилой Жк"), QStringLiteral("Жилойк") },
        { "escape_in_order_among_others", QStringLiteral("Ж\u0017a\u0017😀Ж"), QStringLiteral("Ж\u0017😀") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CharactersProjectFileCannotCarry(c.text), c.refused);
    }
}

TEST(ProjectFileTextTest, TheFirstFieldThatCannotTravelIsNamed)
{
    // In the second row both Reference and Company are bad, yet the reason speaks of Reference
    // alone. U+0017 is given by its code only, and once though typed twice; the emoji, two UTF-16
    // units, counts as one character.
    struct Case {
        const char* name;
        const char* table;
        QSqlRecord row;
        QString reason; // empty: the row travels
    } cases[] = {
        { "project_row_travels", "Orders",
            Row({ { "Order ID", 12 }, { "Reference", QStringLiteral("Harbor Lofts \"B\"") },
                { "Company", QVariant() }, { "Multiplier", 0.48 } }),
            QString() },
        { "reference_beyond_the_code_page", "Orders",
            Row({ { "Order ID", 12 }, { "Reference", QStringLiteral("Жилой дом") },
                { "Company", QStringLiteral("\x17") } }),
            QStringLiteral("The project's Reference holds \"Ж\" (U+0416), \"и\" (U+0438), \"л\" (U+043B), "
                           "\"о\" (U+043E), \"й\" (U+0439), \"д\" (U+0434), \"м\" (U+043C), which a project "
                           "file cannot carry.  Project was not exported") },
        { "typed_quote_escape_in_a_line", "Order Details",
            Row({ { "Order Detail ID", 5 }, { "Item Name", QStringLiteral("Inlet 12\x17 x 12\x17") } }),
            QStringLiteral("A line's Item Name holds U+0017, which a project file cannot carry.  Project was "
                           "not exported") },
        { "other_maker_item", "Orders - Non Tarno Items",
            Row({ { "Notes ID", 3 }, { "Notes", QStringLiteral("Louvre 😀") } }),
            QStringLiteral(
                "An other-maker item's Notes holds \"😀\" (U+1F600), which a project file cannot carry.  "
                "Project was not exported") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both outcomes are checked: a bad row that passes fails at the emptiness test, and a good
        // row that is refused fails because its expected reason is empty.
        try {
            CheckProjectFileText(QLatin1String(c.table), c.row);
            EXPECT_TRUE(c.reason.isEmpty()) << "not refused";
        } catch (const ProjectTextRefused& refused) {
            EXPECT_EQ(refused.reason(), c.reason);
            // The reason can hold Cyrillic or an emoji, so what() has to be UTF-8 to match.
            EXPECT_EQ(QString::fromUtf8(refused.what()), c.reason);
        }
    }
}

} // namespace
