// The project file: each kind of value written and read back, the layout against a hand-written
// file, importing (renumbered groups, reference rules, new keys, unset fields, dates), files
// that are refused whole, a byte-mutation loop, the export's dialog cases, and every demo
// project through a file and back.

#include "demodata/price_projects.h"
#include "support/demo_template.h"
#include "support/full_disk.h"
#include "support/price_db_refusal.h"
#include "support/test_support.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "projects/project_file.h"
#include "projects/project_file_commands.h"
#include "shell/globals.h"
#include "shell/project_rows.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

using namespace platform;
using testing_support::dialogs;
using testing_support::messages;
using testing_support::TempFolder;

namespace {

// An unopenable file and an empty one both give an empty array, so a test that compares two files
// first asserts that the expected one is not empty. Otherwise a missing fixture could match a
// missing result.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly cuts an existing file to nothing first, so the same name can be rewritten
// for each case of a loop without remains of a longer content before it.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// ---- values ----

struct ValueCase {
    const char* what;
    // The value as a query would hand it over. An invalid QVariant stands for Null, and the test
    // branches on isValid() to tell a Null from a stored value.
    QVariant stored;
    ColumnKind kind;
    // The item alone, without the line end. The test adds CR LF itself before it reads the item
    // back.
    QString written;
};

// Each case goes round twice: the stored value is written and compared, then read, converted for
// its column and written again. A form that looks right but reads back as something else fails on
// the second writing.
TEST(ProjectFileValues, EachKindIsWrittenInItsFormAndReadBackAsItsKind)
{
    const QString multiLine = QStringLiteral("He said \"6\" fans, 2\r\nlines, \"ok\"");
    // The literals are broken after \x17 where a hex digit follows, because a hex escape takes
    // every hex digit it can: "\x176" would be one character, not the mark and a 6. The numbers
    // are picked to need rounding: 1234.56789 becomes 1234.5679 at four decimals, 0.1 + 0.2 loses
    // its trailing 0.00000000000000004, and the float 0.35, widened to 0.3499999940, is written as
    // 0.35.
    const ValueCase cases[] = {
        { "text with quotes, commas and CR LF", multiLine, ColumnKind::Text,
            QStringLiteral("\"He said \x17"
                           "6\x17 fans, 2\r\nlines, \x17ok\x17\"") },
        { "negative fraction", -12.5, ColumnKind::Double, QStringLiteral("-12.5") },
        { "below one", 0.25, ColumnKind::Double, QStringLiteral("0.25") },
        { "tiny number, no exponent", 1e-7, ColumnKind::Double, QStringLiteral("0.0000001") },
        { "currency to four decimals", 1234.56789, ColumnKind::Currency, QStringLiteral("1234.5679") },
        { "currency of a sum", 0.1 + 0.2, ColumnKind::Currency, QStringLiteral("0.3") },
        { "single by its seven digits", double(0.35f), ColumnKind::Single, QStringLiteral("0.35") },
        { "whole number", qint64(-3), ColumnKind::Integer, QStringLiteral("-3") },
        { "date and time", QStringLiteral("2026-03-05 14:07:09"), ColumnKind::Date,
            QStringLiteral("#2026-03-05 14:07:09#") },
        { "date at midnight", QStringLiteral("2026-03-05"), ColumnKind::Date,
            QStringLiteral("#2026-03-05#") },
        { "time on the zero date", QStringLiteral("1899-12-30 08:30:00"), ColumnKind::Date,
            QStringLiteral("#08:30:00#") },
        { "true", -1, ColumnKind::YesNo, QStringLiteral("#TRUE#") },
        { "false", 0, ColumnKind::YesNo, QStringLiteral("#FALSE#") },
        { "null number", QVariant(), ColumnKind::Double, QStringLiteral("\"\"") },
        { "null date", QVariant(), ColumnKind::Date, QStringLiteral("\"\"") },
        { "empty text", QString(""), ColumnKind::Text, QStringLiteral("\"\"") },
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString written = ProjectFileValue(c.stored, c.kind);
        EXPECT_EQ(written, c.written);

        // The reader works on the bytes of a file, so the text is first turned into code page 1252
        // and closed with a line end.
        const QList<ProjectFileItem> items = ReadProjectFileItems(toCp1252(written + QStringLiteral("\r\n")));
        ASSERT_EQ(items.size(), 1);
        // The full 32-bit limits keep the range check out of the way, so the whole number -3 is
        // judged by its form alone.
        const TableColumn column { QStringLiteral("Field"), c.kind, INT32_MIN, INT32_MAX };
        QVariant back;
        // Only a text needs unescaping. A number is still the text read from the file, and
        // ConvertForColumn below turns it into a figure, while dates and truth values arrive in
        // their own types.
        switch (items[0].kind) {
        case ProjectFileItem::Kind::Text:
            back = UnescapeExportValue(items[0].text);
            break;
        case ProjectFileItem::Kind::Number:
            back = items[0].text;
            break;
        case ProjectFileItem::Kind::Date:
            back = items[0].moment;
            break;
        case ProjectFileItem::Kind::Truth:
            back = items[0].truth;
            break;
        }
        // A Null of any kind is written as an empty text, so it reads back as a Text item and not
        // as one of its column's kind. An invalid QVariant gives an empty string, which lets one
        // comparison serve the Nulls, the empty text and the ordinary texts.
        if (!c.stored.isValid() || c.kind == ColumnKind::Text) {
            EXPECT_EQ(items[0].kind, ProjectFileItem::Kind::Text);
            EXPECT_EQ(back.toString(), c.stored.toString());
        } else {
            // What the column stores from the item equals what it stored before.
            const QVariant again = ConvertForColumn(back, column);
            // The written forms are compared, not the values, because a value may change on the
            // way without its figure changing: 0.30000000000000004 goes out as 0.3 and comes back
            // as 0.3, and both are written alike.
            EXPECT_EQ(ProjectFileValue(again, c.kind), c.written);
        }
    }
}

TEST(ProjectFileValues, EscapingTouchesOnlyTheQuotesOfTexts)
{
    // Each quote becomes exactly one mark, two adjacent quotes becoming two marks, so the text
    // keeps its length: five characters in, five out. The expected literal is split because a and
    // b are hex digits and would join the escape before them.
    EXPECT_EQ(EscapeExportValue(QStringLiteral("\"a\"\"b")).toString(),
        QStringLiteral("\x17"
                       "a\x17\x17"
                       "b"));
    // A number must pass through with its type. If it came back as a string, the writer could no
    // longer tell it from a text that needs quotes.
    EXPECT_EQ(EscapeExportValue(12.5).typeId(), QMetaType::Double);
    EXPECT_EQ(UnescapeExportValue(QStringLiteral("\x17x\x17")), QStringLiteral("\"x\""));
    // A leading zero is optional below one.
    const QList<ProjectFileItem> items = ReadProjectFileItems("-.5\r\n0.5\r\n");
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].text.toDouble(), -0.5);
    EXPECT_EQ(items[1].text.toDouble(), 0.5);
}

TEST(ProjectFileValues, ConversionRefusesWhatJetRefused)
{
    // Four of the five columns leave out trailing members, which then take the defaults of
    // TableColumn. Only the members a check depends on are given: the 16-bit limits for the short
    // integer and the width of 4 for the text.
    const TableColumn number { QStringLiteral("Quantity"), ColumnKind::Double };
    const TableColumn flag { QStringLiteral("Active"), ColumnKind::YesNo };
    const TableColumn shortInt { QStringLiteral("Valid Days"), ColumnKind::Integer, -32768, 32767 };
    const TableColumn date { QStringLiteral("Date"), ColumnKind::Date };
    TableColumn text { QStringLiteral("Code"), ColumnKind::Text };
    text.size = 4;
    // DbError is what stops an import whose file is well formed but holds a value its column
    // cannot take. 40000 is a proper number but lies above 32767, and 12345 is a proper text but
    // has five characters for a width of four.
    EXPECT_THROW(ConvertForColumn(QStringLiteral("two"), number), DbError);
    EXPECT_THROW(ConvertForColumn(QStringLiteral("maybe"), flag), DbError);
    EXPECT_THROW(ConvertForColumn(QStringLiteral("40000"), shortInt), DbError);
    EXPECT_THROW(ConvertForColumn(QStringLiteral("soon"), date), DbError);
    EXPECT_THROW(ConvertForColumn(QStringLiteral("12345"), text), DbError);
    // The accepted forms beside the refused ones: blanks round a number are ignored, and the word
    // true, in lower case, becomes -1, the figure the yes/no columns store.
    EXPECT_EQ(ConvertForColumn(QStringLiteral(" 2.5 "), number).toDouble(), 2.5);
    EXPECT_EQ(ConvertForColumn(QStringLiteral("true"), flag).toInt(), -1);
    EXPECT_EQ(ConvertForColumn(QStringLiteral("2.5"), shortInt).toInt(), 2); // halves to even
}

// A single-precision field stores the figure the file (or the other database) shows, to its
// seven digits: 8.8 lb, not 8.80000019073486, which every later reading would show.
TEST(ProjectFileValues, SingleFiguresAreStoredAsWritten)
{
    const TableColumn weight { QStringLiteral("Unit Weight"), ColumnKind::Single };
    const struct {
        const char* name;
        // Texts stand for values from a project file and doubles for values read from a database.
        // Both have to end at the same stored figure.
        QVariant given;
        // Compared exactly, without a tolerance. The double nearest 8.8 is expected, and the
        // widened float 8.80000019073486 would fail although it differs only in the eighth digit.
        double stored;
        const char* shown;
    } cases[] = {
        { "file_text_8_8", QStringLiteral("8.8"), 8.8, "8.8" },
        { "file_text_35_2", QStringLiteral("35.2"), 35.2, "35.2" },
        { "database_double", 35.2, 35.2, "35.2" },
        { "float_widened", double(8.8f), 8.8, "8.8" },
        { "more_digits_than_a_single", 1.0 / 3, 0.3333333, "0.3333333" },
        { "whole", QStringLiteral("1250"), 1250, "1250" },
        { "negative", QStringLiteral("-0.35"), -0.35, "-0.35" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant stored = ConvertForColumn(c.given, weight);
        EXPECT_EQ(stored.toDouble(), c.stored);
        EXPECT_EQ(vb::CStr(stored.toDouble()), QLatin1String(c.shown));
    }
    // 1e39 would fit a double, but the largest single is about 3.4e38, so the column's own range
    // decides.
    EXPECT_THROW(ConvertForColumn(QStringLiteral("1e39"), weight), DbError);
}

// ---- reading a file as it goes ----

// An item as "kind:value", to compare lists of items.
QStringList describeItems(const QList<ProjectFileItem>& items)
{
    // The letter in front keeps items of different kinds apart: the text "12" gives T:12 and the
    // number 12 gives N:12, which would otherwise compare as equal.
    QStringList described;
    for (const ProjectFileItem& item : items) {
        switch (item.kind) {
        case ProjectFileItem::Kind::Text:
            described << "T:" + item.text;
            break;
        case ProjectFileItem::Kind::Number:
            // A number is shown with the digits of the file, so .25 stays .25 and the comparison
            // also notices a reader that rewrites figures while reading.
            described << "N:" + item.text;
            break;
        case ProjectFileItem::Kind::Date:
            described << "D:" + item.moment.toString(Qt::ISODate);
            break;
        case ProjectFileItem::Kind::Truth:
            described << (item.truth ? "B:TRUE" : "B:FALSE");
            break;
        }
    }
    return described;
}

// The items of content read piece by piece, pieces of the given size; the refusal's reason
// after the items read before it, if there is one.
QStringList readInPieces(const QByteArray& content, qint64 piece)
{
    // QBuffer works on an array it can modify and does not own, so the constant content is copied
    // into a local that outlives the buffer and the reader.
    QByteArray bytes = content;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ProjectFileReader reader(buffer, piece);
    QList<ProjectFileItem> items;
    // next() gives an empty optional at the end of the content and throws when it meets something
    // it refuses. The items gathered before the throw are kept, so the caller sees how far the
    // reading got as well as the reason.
    try {
        while (std::optional<ProjectFileItem> item = reader.next())
            items.append(*item);
    } catch (const ProjectFileRefused& refused) {
        return describeItems(items) << "refused: " + refused.reason();
    }
    return describeItems(items);
}

// With pieces of one byte there is a border between every two characters: between CR and LF,
// inside a text, after the opening # of a date. A reader that decides by what happens to be in its
// buffer would give other items, or another reason, at some of these sizes.
TEST(ProjectFileReading, PiecesOfAnySizeGiveTheSameItemsAndRefusals)
{
    // Every kind of item, texts over lines, the three line ends, and blank lines at the end.
    const QByteArray items("\"<Info>\"\r\n"
                           "\"two\r\nlines, \x17quoted\x17\"\r\n"
                           "\"bare\nLF\"\n"
                           "-12.5\r"
                           "#2026-03-05 14:07:09#\r\n"
                           "#TRUE#\r\n"
                           "\"\"\r\n"
                           ".25\r\n"
                           "#08:30:00#\r\n"
                           "\"d\xe9j\xe0 vu\"\r\n");
    const QStringList expected { "T:<Info>", "T:two\r\nlines, \x17quoted\x17", "T:bare\nLF", "N:-12.5",
        "D:2026-03-05T14:07:09", "B:TRUE", "T:", "N:.25", "D:1899-12-30T08:30:00",
        QStringLiteral("T:d\u00e9j\u00e0 vu") };
    // The refused cases put their bad line after all the good items, so each must give the full
    // expected list and then the reason. chopped(2) removes just the last CR LF, which shows that
    // the end of the file closes an item too. Blank lines are accepted at the very end but refused
    // as soon as another item follows them.
    const struct {
        const char* what;
        QByteArray content;
        QStringList read;
    } cases[] = {
        { "whole items", items + "\r\n\r\n", expected },
        { "no line end after the last item", items.chopped(2), expected },
        { "a text cut by the end", items + "\"cut\r\n",
            expected + QStringList { "refused: a text runs to the end of the file" } },
        { "a date without its closing mark", items + "#2026-03-05\r\n",
            expected + QStringList { "refused: a date or truth value has no closing \"#\"" } },
        { "two items on a line", items + "\"a\" \"b\"\r\n",
            expected + QStringList { "refused: a line holds more than one item" } },
        { "a blank line before more items", items + "\r\n\"b\"\r\n",
            expected + QStringList { "refused: a line holds no item" } },
        { "two numbers on a line", items + "12 13\r\n",
            expected + QStringList { "refused: a line holds no item" } },
    };
    for (const auto& c : cases) {
        // The small sizes place the borders differently against the two-character line ends; the
        // last is the reader's own default size, which the import tests rely on.
        for (qint64 piece : { qint64(1), qint64(2), qint64(3), qint64(7), ProjectFileReader::kPiece }) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
            EXPECT_EQ(readInPieces(c.content, piece), c.read);
        }
    }
}

// ---- on a database ----

class ProjectFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own copy of the demo folder, so it can add, change and lock things
        // without cleaning up. The ASSERT ends the set-up here, since the lines after it already
        // query the price database.
        ASSERT_FALSE(testing_support::OpenDemoCopy(mTemp).isEmpty());
        mDemoOrders = count("Select count(*) from [Orders]");
        mReports = resolvePath(gDataPath, QStringLiteral("Reports"));
        QDir().mkpath(mReports);
        // The export is handed the current time, and one test compares its output byte by byte
        // with a stored file. With a running clock that comparison could not hold.
        setClockOverride(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 3)));
    }
    // The override outlives the fixture object, so it is given a null moment here to keep the
    // fixed time from reaching later tests.
    void TearDown() override { setClockOverride(QDateTime()); }

    int count(const QString& sql, const QVariantList& values = {})
    {
        return gPriceDb->scalar(sql, values).toInt();
    }

    // The returned key is that of the last insert on this connection, so it is read straight after
    // the row is added. Tests that let the database choose the key use it to find their row again.
    qint64 insert(const QString& table, const QList<std::pair<QString, QVariant>>& fields)
    {
        gPriceDb->insertRow(table, fields);
        return gPriceDb->lastInsertId();
    }

    // The project the hand-written file was laid out from.
    void addSmallProject()
    {
        // The keys are fixed because the hand-written file contains them. The values cover the
        // awkward forms: quotes and a line break in texts, a multiplier stored as a widened float,
        // a negative fraction, a date with a time and one without, and 0.0001, the last decimal a
        // currency figure can hold.
        insert("Orders",
            { { "Order ID", 9001 }, { "Reference", "Fan \"A\" Hall" },
                { "Date", QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)) },
                { "Ship By Date", QDate(2026, 4, 1) }, { "Active", -1 }, { "System", 0 },
                { "Multiplier", double(0.35f) }, { "Mark Up", -2.5 }, { "MarkUp Method", 1 },
                { "Valid Days", 30 }, { "Freight", 125.5 }, { "Motor 1725", -1 },
                { "Order From", "Acme Mechanical\r\n12 Lake St., St. Paul" }, { "Tarno List", 0.0001 } });
        // The group is 3, not 1, so that the renumbering on import shows. The code and the group
        // also appear in the export's refusal, which names a line as 'BI-240' (fan group 3).
        insert("Order Details",
            { { "Order Detail ID", 501 }, { "Order ID", 9001 }, { "Group ID", 3 }, { "Type", "BLOWERS" },
                { "Code", "BI-240" }, { "Quantity", 2 }, { "Price", 1234.5 }, { "CFM", 12500 },
                { "SP", 1.75 }, { "Direct Drive", 0 } });
        insert("Orders - Non Tarno Items",
            { { "Notes ID", 77 }, { "Order ID", 9001 }, { "Quantity", 1 }, { "Notes", "Louvre, 24\" x 24\"" },
                { "Cost", 40 }, { "Quote", 52.25 } });
    }

    // Imports a file through the Open dialog; answers the boxes it shows with OK.
    int32_t importFile(const QString& path)
    {
        // The file name and the answer must be queued before the call, because ImportProject takes
        // them while it runs. One OK is enough, as success and refusal each show a single box; a
        // refused file gives 0.
        dialogs().nextFileNames.push_back(path);
        messages().setNextAnswer(ResultOk);
        return ImportProject();
    }

    QString reportsFile(const QString& name) const { return QDir(mReports).filePath(name); }

    TempFolder mTemp;
    QString mReports;
    // The number of projects before a test adds its own, for tests that must end with no project
    // more than the demo had.
    int mDemoOrders = 0;
};

TEST_F(ProjectFileTest, ExportWritesTheHandWrittenLayout)
{
    addSmallProject();
    // The name is given without an extension. The export adds .zpf, as the box's text and the file
    // looked for below show.
    dialogs().nextFileNames.push_back(reportsFile("small"));
    messages().setNextAnswer(ResultOk);
    ExportProject(9001);

    ASSERT_EQ(dialogs().calls, QStringList { "save:Export Project Filename" });
    const QString written = reportsFile("small.zpf");
    ASSERT_EQ(messages().shownTexts(), QStringList { "Zephal Project was Exported to " + written });
    EXPECT_EQ(messages().shown()[0].icon(), MsgInformation);
    const QByteArray expected = fileBytes(testing_support::fixturePath("projects/small_project.zpf"));
    ASSERT_FALSE(expected.isEmpty());
    // Split into lines so that a failure names the first line that differs. The loop stops at the
    // end of the shorter file, so the line counts are compared afterwards to catch missing or
    // additional lines at the end.
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = fileBytes(written).split('\n');
    for (int i = 0; i < std::min(want.size(), got.size()); ++i)
        ASSERT_EQ(got[i], want[i]) << "line " << i + 1;
    EXPECT_EQ(got.size(), want.size());
}

TEST_F(ProjectFileTest, ImportRenumbersGroupsGivesNewKeysAndLeavesEmptyFieldsUnset)
{
    addSmallProject();
    // With the line of group 3 that the small project already has, the groups are 3, 3, 5, 5, 9:
    // repeated numbers that must stay together and gaps that must close.
    for (int group : { 3, 5, 5, 9 })
        insert("Order Details",
            { { "Order ID", 9001 }, { "Group ID", group }, { "Type", "OPTION" }, { "Code", "X" } });
    const QByteArray file = *ProjectFileContent(*gPriceDb, 9001, now());
    // Items between blocks are skipped; the file's [System] is ignored.
    QByteArray stray = file;
    // A text and a number are placed after the project block and before the line block, where no
    // block is open. The second replacement turns the file's [System] to true, so the 0 found
    // later can only come from the import and not from the file.
    stray.replace("\"</Orders>\"\r\n", "\"</Orders>\"\r\n\"stray\"\r\n42\r\n");
    stray.replace("\"<System>\"\r\n#FALSE#", "\"<System>\"\r\n#TRUE#");
    ASSERT_TRUE(writeBytes(reportsFile("p.zpf"), stray));

    const int32_t id = importFile(reportsFile("p.zpf"));
    // 9001 is the highest key so far, so a larger one shows that the import took a new key instead
    // of the one written in the file.
    ASSERT_GT(id, 9001);
    EXPECT_EQ(messages().shownTexts(), QStringList { "Zephal Project was Imported." });
    EXPECT_EQ(dialogs().calls, QStringList { "open:Export Project Filename" });

    const QSqlRecord order = gPriceDb->rows("Select * from [Orders] where [Order ID]=?", { id }).first();
    EXPECT_EQ(order.value("Reference").toString(), QStringLiteral("Fan \"A\" Hall [Imported]"));
    EXPECT_EQ(order.value("System").toInt(), 0);
    // The small project sets neither field, so the file carries them as empty texts. They must
    // arrive as Null, not as an empty text or a zero date.
    EXPECT_TRUE(order.value("Order Created").isNull());
    EXPECT_TRUE(order.value("Terms").isNull());
    // Dates are stored as text, and a date at midnight may leave out its time, so the moments are
    // compared rather than the strings.
    EXPECT_EQ(DateFromText(order.value("Date").toString()), QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    EXPECT_EQ(
        DateFromText(order.value("Ship By Date").toString()), QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
    EXPECT_EQ(
        order.value("Order From").toString(), QStringLiteral("Acme Mechanical\r\n12 Lake St., St. Paul"));
    EXPECT_EQ(order.value("Multiplier").toDouble(), 0.35); // as the file wrote it, not 0.349999994
    EXPECT_EQ(order.value("Tarno List").toDouble(), 0.0001);

    // Groups 3, 3, 5, 5, 9 become 1, 1, 2, 2, 3 under new line keys.
    QList<int> groups;
    for (const QSqlRecord& line : gPriceDb->rows(
             "Select * from [Order Details] where [Order ID]=? order by [Group ID], [Type]", { id })) {
        groups << line.value("Group ID").toInt();
        // The file carries line key 501. A larger key means the copied line did not take the place
        // of the original.
        EXPECT_GT(line.value("Order Detail ID").toInt(), 501);
    }
    EXPECT_EQ(groups, (QList<int> { 1, 1, 2, 2, 3 }));
    const QSqlRecord item
        = gPriceDb->rows("Select * from [Orders - Non Tarno Items] where [Order ID]=?", { id }).first();
    EXPECT_EQ(item.value("Notes").toString(), QStringLiteral("Louvre, 24\" x 24\""));
    EXPECT_NE(item.value("Notes ID").toInt(), 77);
    // [Price] was left unset in the source row, so the Null has to survive the file in this third
    // table as well.
    EXPECT_TRUE(item.value("Price").isNull());
}

TEST_F(ProjectFileTest, TheReferenceTakesTheMarkCutToTheFieldAndTrimmed)
{
    struct Case {
        QString reference;
        QString imported;
    };
    // The import adds a blank and [Imported], 11 characters, cuts the result to the field's 50 and
    // then trims it. 44 letters and two blanks make 46, which leaves room for the joining blank
    // and "[Im" only. A reference of 50 letters keeps no part of the mark, and an empty one keeps
    // the mark without its leading blank.
    const Case cases[] = {
        { QString(), QStringLiteral("[Imported]") },
        { QStringLiteral("Say \"hi\""), QStringLiteral("Say \"hi\" [Imported]") },
        { QString(50, QLatin1Char('r')), QString(50, QLatin1Char('r')) },
        // Cut first, then trimmed: the blanks inside stay.
        { QString(44, QLatin1Char('r')) + "  ", QString(44, QLatin1Char('r')) + "   [Im" },
        { "  Plant 4  ", QStringLiteral("Plant 4   [Imported]") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference.toStdString());
        messages().clear();
        // A project with nothing but a reference, so the other fields go through the file as unset
        // or at their defaults. For an empty reference the import has to build the name from the
        // mark alone.
        const qint64 source = insert("Orders", { { "Reference", c.reference } });
        ASSERT_TRUE(writeBytes(reportsFile("r.zpf"), *ProjectFileContent(*gPriceDb, int32_t(source), now())));
        const int32_t id = importFile(reportsFile("r.zpf"));
        ASSERT_GT(id, 0);
        EXPECT_EQ(gPriceDb->scalar("Select [Reference] from [Orders] where [Order ID]=?", { id }).toString(),
            c.imported);
    }
}

TEST_F(ProjectFileTest, RefusedFilesStoreNothingSayWhyAndReturnZero)
{
    addSmallProject();
    // Every broken file is made from this good one, so each case differs in one respect and its
    // refusal cannot come from something else.
    const QByteArray good = *ProjectFileContent(*gPriceDb, 9001, now());
    // These offsets are places to cut. Six bytes from the reference end just after the escaped
    // quote, inside the text; thirteen bytes from "<Freight>" (eleven characters and CR LF) end
    // between the field's name and its value; cutting at "</Order Details>" leaves the line block
    // without its end.
    const int referenceAt = good.indexOf("\"Fan ");
    const int tripleAt = good.indexOf("\"<Freight>\"");
    const int blockAt = good.indexOf("\"</Order Details>\"");
    const int detailsAt = good.indexOf("\"<Order Details>\"");
    const int ordersAt = good.indexOf("\"<Orders>\"");
    QByteArray secondProject = good;
    secondProject += good.mid(ordersAt);
    QByteArray unknownField = good;
    // replace() changes nothing when the text is not found, so these edits depend on the small
    // project's freight of 125.5. With another figure the file would stay good, import, and fail
    // the check for 0.
    unknownField.replace(
        "\"<Freight>\"\r\n125.5\r\n\"</Freight>\"", "\"<Freight Zone>\"\r\n2\r\n\"</Freight Zone>\"");
    // A ] ends a bracketed name in SQL. A field called Freight] must be refused by name and must
    // not reach a statement.
    QByteArray bracketField = good;
    bracketField.replace(
        "\"<Freight>\"\r\n125.5\r\n\"</Freight>\"", "\"<Freight]>\"\r\n2\r\n\"</Freight]>\"");
    // The file stays well formed here; only the value does not suit its column. It stands in the
    // line block, so it is met after the whole project block, and the counts below show that no
    // project row is left from it.
    QByteArray refusedValue = good;
    refusedValue.replace("\"<SP>\"\r\n1.75\r\n", "\"<SP>\"\r\n\"steep\"\r\n");
    // The length is given because the first byte is zero: without it the constructor would look
    // for the end of the text and take an empty array. The 16 bytes are five control and high
    // bytes, eight of " garbage", CR LF and the literal's closing zero.
    QByteArray binary("\x00\x01\x02\xff\xfe garbage\r\n", 16);
    QByteArray pdf("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n");

    struct Case {
        const char* what;
        QByteArray content;
        // A part of the box's text. A file with a broken structure is only called not a project
        // file, while a field or value the database does not take is named, so the user can find
        // it.
        const char* because;
    };
    // The block of other makers' items is called "Order - Non Tarno Items" in the file, though its
    // table is "Orders - Non Tarno Items". The case without a project block cuts from "<Orders>"
    // up to that block, so it drops the fan lines along with the project.
    const Case cases[] = {
        { "cut inside a text", good.left(referenceAt + 6), "not a project file" },
        { "cut inside a triple", good.left(tripleAt + 13), "not a project file" },
        { "cut inside a block", good.left(blockAt), "not a project file" },
        { "no project block", good.left(ordersAt) + good.mid(good.indexOf("\"<Order - Non Tarno Items>\"")),
            "not a project file" },
        { "two project blocks", secondProject, "not a project file" },
        { "lines first", "\"hello\"\r\n" + good, "not a project file" },
        { "lines before the project", good.left(good.indexOf("\"</Info>\"") + 11) + good.mid(detailsAt),
            "not a project file" },
        { "unknown field", unknownField, "Freight Zone" },
        { "field name holding ]", bracketField, "Freight]" },
        { "refused value", refusedValue, "steep" },
        { "binary", binary, "not a project file" },
        { "empty", QByteArray(), "not a project file" },
        { "a PDF", pdf, "not a project file" },
    };
    // Taken after the small project is added and before any import. Since no case may store
    // anything, the same three figures hold for the whole loop.
    const int orders = count("Select count(*) from [Orders]");
    const int lines = count("Select count(*) from [Order Details]");
    const int items = count("Select count(*) from [Orders - Non Tarno Items]");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages().clear();
        ASSERT_TRUE(writeBytes(reportsFile("bad.zpf"), c.content));
        EXPECT_EQ(importFile(reportsFile("bad.zpf")), 0);
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown()[0].icon(), MsgCritical);
        EXPECT_TRUE(messages().shown()[0].text.contains(QLatin1String(c.because)))
            << messages().shown()[0].text.toStdString();
        EXPECT_EQ(count("Select count(*) from [Orders]"), orders);
        EXPECT_EQ(count("Select count(*) from [Order Details]"), lines);
        EXPECT_EQ(count("Select count(*) from [Orders - Non Tarno Items]"), items);
    }
}

TEST_F(ProjectFileTest, MutatedFilesGiveAWholeProjectOrNothing)
{
    addSmallProject();
    insert(
        "Order Details", { { "Order ID", 9001 }, { "Group ID", 5 }, { "Type", "OPTION" }, { "Code", "X" } });
    const QByteArray good = *ProjectFileContent(*gPriceDb, 9001, now());
    // The fixed seed makes every run produce the same 400 files, so a failing round can be
    // repeated.
    QRandomGenerator random(20261214);
    // Mostly the characters that give the format its structure: text and date marks, line ends,
    // tag brackets, parts of numbers, the escape for a quote and a zero byte. Random letters would
    // seldom change more than the content of a text.
    const char alphabet[]
        = { '"', '#', '\r', '\n', '<', '>', '/', '-', '.', '0', '9', 'A', ' ', '\x17', '\0' };
    int imported = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes = good;
        // One to four edits a round, each replacing one byte, removing one to eight, or inserting
        // one. At most 32 bytes can go, far fewer than the file has, so bytes is never empty when
        // the next position is drawn.
        const int edits = 1 + int(random.bounded(4));
        for (int e = 0; e < edits; ++e) {
            const int at = int(random.bounded(bytes.size()));
            switch (random.bounded(3)) {
            case 0:
                bytes[at] = alphabet[random.bounded(int(sizeof alphabet))];
                break;
            case 1:
                bytes.remove(at, 1 + int(random.bounded(8)));
                break;
            default:
                bytes.insert(at, alphabet[random.bounded(int(sizeof alphabet))]);
                break;
            }
        }
        // Counted anew each round, because the rounds that import successfully leave their project
        // in the database.
        const int before = count("Select count(*) from [Orders]");
        const int linesBefore = count("Select count(*) from [Order Details]");
        try {
            // Parsing and storing are called directly, without the dialogs, so the two kinds of
            // refusal reach the catch blocks as exceptions. Only the storing needs the
            // transaction, which has to take back the rows already written when a later value is
            // refused.
            const QList<ProjectFileItem> items = ReadProjectFileItems(bytes);
            int32_t id = 0;
            gPriceDb->inTransaction([&] { id = StoreProjectFile(*gPriceDb, items); });
            ASSERT_GT(id, 0);
            ++imported;
            EXPECT_EQ(count("Select count(*) from [Orders]"), before + 1);
            // Every stored line belongs to the new project.
            EXPECT_EQ(count("Select count(*) from [Order Details]") - linesBefore,
                count("Select count(*) from [Order Details] where [Order ID]=?", { id }));
        } catch (const ProjectFileRefused&) {
            // The structure was refused, either while reading the items or while storing them. The
            // second catch is for values or fields the database does not take; in both cases the
            // counts must be the same as before the round.
            EXPECT_EQ(count("Select count(*) from [Orders]"), before);
            EXPECT_EQ(count("Select count(*) from [Order Details]"), linesBefore);
        } catch (const DbError&) {
            EXPECT_EQ(count("Select count(*) from [Orders]"), before);
            EXPECT_EQ(count("Select count(*) from [Order Details]"), linesBefore);
        }
    }
    // Some mutations leave a readable project (a changed digit), most do not.
    EXPECT_GT(imported, 0);
    // If all 400 had gone in, neither catch block would have run and the test would have shown
    // nothing about refusals.
    EXPECT_LT(imported, 400);
}

TEST_F(ProjectFileTest, ExportCancelOverwriteAndMissingProject)
{
    addSmallProject();
    const QString target = reportsFile("old.zpf");
    const QByteArray older("\"older\"\r\n");

    // Cancel: nothing asked, nothing written.
    dialogs().nextFileNames.push_back(QString());
    // The empty name queued above is what a cancelled dialog returns. No answer is queued, as no
    // box may appear.
    ExportProject(9001);
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target));

    // No keeps the file.
    ASSERT_TRUE(writeBytes(target, older));
    dialogs().nextFileNames.push_back(target);
    messages().setNextAnswer(ResultNo);
    ExportProject(9001);
    EXPECT_EQ(
        messages().shownTexts(), QStringList { "That file already exists.  Do you want to overwrite it?" });
    EXPECT_EQ(fileBytes(target), older);

    // A missing project keeps the file too, and says so.
    messages().clear();
    dialogs().nextFileNames.push_back(target);
    // Yes agrees to the overwriting and OK closes the box about the missing project. The file must
    // outlast even the Yes: it may be replaced only once there is a project to write.
    messages().setNextAnswer(ResultYes);
    messages().setNextAnswer(ResultOk);
    ExportProject(424242);
    EXPECT_EQ(messages().shownTexts(),
        (QStringList { "That file already exists.  Do you want to overwrite it?",
            "Project Data was not found.  Nothing to Export" }));
    EXPECT_EQ(fileBytes(target), older);

    // Yes replaces it. The export's question is the only one: the dialog asks none.
    messages().clear();
    dialogs().nextFileNames.push_back(target);
    messages().setNextAnswer(ResultYes);
    messages().setNextAnswer(ResultOk);
    ExportProject(9001);
    EXPECT_EQ(messages().shownTexts(),
        (QStringList { "That file already exists.  Do you want to overwrite it?",
            "Zephal Project was Exported to " + target }));
    EXPECT_TRUE(fileBytes(target).startsWith("\"<Info>\"\r\n"));
    // Four exports opened the dialog, the cancelled one included, and each told it that the caller
    // asks about replacing. If the dialog asked as well, the user would get the question twice.
    EXPECT_EQ(dialogs().replaceAsked, QList<ReplaceAsked>(4, ReplaceAsked::ByCaller));
}

// An export that was killed leaves its temporary beside the file ("proj.zpf.~saving-QxYzAb"); the next
// export of the file clears it away, as every save of the program does.
TEST_F(ProjectFileTest, ExportClearsTheLeftoverOfAKilledExport)
{
    addSmallProject();
    const QString target = reportsFile("proj.zpf");
    const QString leftover = target + QStringLiteral(".~saving-QxYzAb");
    // Given the first line of a real project file, as a write cut short would have. One OK
    // suffices below, because proj.zpf itself does not exist yet and there is no overwrite
    // question.
    ASSERT_TRUE(writeBytes(leftover, "\"<Info>\"\r\n"));
    dialogs().nextFileNames.push_back(target);
    messages().setNextAnswer(ResultOk);
    ExportProject(9001);
    EXPECT_EQ(messages().shownTexts(), QStringList { "Zephal Project was Exported to " + target });
    EXPECT_TRUE(fileBytes(target).startsWith("\"<Info>\"\r\n"));
    EXPECT_FALSE(QFileInfo::exists(leftover));
}

TEST_F(ProjectFileTest, TextTheFileCannotCarryOrItsImportRefusesExportsNothingAndSaysWhere)
{
    // A reference beyond the file's code page, and a note holding the character that stands for
    // a quote inside the file's texts: either would come back changed. And a text an earlier
    // release stored past its field's width, which the import of the file would refuse: the box
    // names the project, the row and the field.
    const QString wide(256, QLatin1Char('w'));
    const struct {
        const char* name;
        // Table, field, key and id together point at the one stored value a case changes. They go
        // into SQL as bracketed names, the id and the text as bound values.
        QString table;
        QString field;
        QString key;
        int id;
        QString text;
        QString said; // the box's text, or the part of it that matters
    } cases[] = {
        { "reference_beyond_the_code_page", "Orders", "Reference", "Order ID", 9001,
            QString::fromUtf8("\u0416\u0438\u043b\u043e\u0439"), "cannot carry" },
        { "quote_escape_in_a_note", "Orders - Non Tarno Items", "Notes", "Notes ID", 77,
            QStringLiteral("Louvre") + QChar(0x17) + QStringLiteral("24"), "cannot carry" },
        { "purchase_order_past_its_width", "Orders", "Purchase Order", "Order ID", 9001, wide,
            "The project 'Fan \"A\" Hall' was not exported: the field 'Purchase Order' holds 256 characters "
            "and "
            "takes 255, so the import would refuse the file.  Shorten the text to 255 characters, then "
            "export "
            "the project again." },
        { "tag_of_a_line_past_its_width", "Order Details", "Tag", "Order Detail ID", 501, wide,
            "The project 'Fan \"A\" Hall' was not exported: the field 'Tag' of its line 'BI-240' (fan group "
            "3) "
            "holds 256 characters and takes 255, so the import would refuse the file.  Shorten the text to "
            "255 "
            "characters, then export the project again." },
        { "other_item_past_its_width", "Orders - Non Tarno Items", "Notes", "Notes ID", 77, wide,
            "The project 'Fan \"A\" Hall' was not exported: the field 'Notes' of its other-maker item 1 "
            "holds "
            "256 characters and takes 255, so the import would refuse the file.  Shorten the text to 255 "
            "characters, then export the project again." },
    };
    addSmallProject();
    const QString target = reportsFile("old.zpf");
    const QByteArray older("\"older\"\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        // The former value is put back at the end of the round. If it stayed changed, the next
        // export would be refused for this case's text and not for its own.
        const QVariant original = gPriceDb->scalar(
            QStringLiteral("Select [%1] from [%2] where [%3]=?").arg(c.field, c.table, c.key), { c.id });
        gPriceDb->execute(QStringLiteral("Update [%1] set [%2]=? where [%3]=?").arg(c.table, c.field, c.key),
            { c.text, c.id });
        // Writing the older file again makes every case start with the overwrite question, so the
        // refusal is the second box each time, and the content shows whether the file was touched.
        ASSERT_TRUE(writeBytes(target, older));
        dialogs().nextFileNames.push_back(target);
        messages().setNextAnswer(ResultYes);
        messages().setNextAnswer(ResultOk);
        ExportProject(9001);
        ASSERT_EQ(messages().shown().size(), 2);
        EXPECT_EQ(messages().shown()[1].icon(), MsgCritical);
        EXPECT_TRUE(messages().shown()[1].text.contains(c.said)) << messages().shown()[1].text.toStdString();
        EXPECT_EQ(fileBytes(target), older);
        gPriceDb->execute(QStringLiteral("Update [%1] set [%2]=? where [%3]=?").arg(c.table, c.field, c.key),
            { original, c.id });
    }
}

// Every sized text of a project at its field's width travels through a file and back whole.
TEST_F(ProjectFileTest, TextsAtTheirFieldsWidthTravelWhole)
{
    addSmallProject();
    const QString target = reportsFile("wide.zpf");
    // The keys differ between the three tables, so the key's name is passed in together with its
    // value.
    const auto set
        = [](const QString& table, const QString& field, const QString& key, int id, const QVariant& value) {
              gPriceDb->execute(QStringLiteral("Update [%1] set [%2]=? where [%3]=?").arg(table, field, key),
                  { value, id });
          };
    // Each sized text filled to its width, each with its own letter.
    const QList<std::tuple<QString, QString, int>> rows = { { "Orders", "Order ID", 9001 },
        { "Order Details", "Order Detail ID", 501 }, { "Orders - Non Tarno Items", "Notes ID", 77 } };
    // A letter for each column shows up two fields that change places, which one common letter
    // would hide. After z it starts again at a.
    char letter = 'a';
    for (const auto& [table, key, id] : rows)
        for (const TableColumn& column : TableColumns(*gPriceDb, table))
            if (column.kind == ColumnKind::Text && column.size > 0) {
                set(table, column.name, key, id, QString(column.size, QLatin1Char(letter)));
                letter = letter < 'z' ? char(letter + 1) : 'a';
            }
    messages().clear();
    dialogs().nextFileNames.push_back(target);
    messages().setNextAnswer(ResultOk);
    ExportProject(9001);
    ASSERT_EQ(messages().shownTexts(), QStringList { "Zephal Project was Exported to " + target });
    const int32_t copy = importFile(target);
    ASSERT_GT(copy, 0) << messages().shownTexts().join('|').toStdString();
    for (const auto& [table, key, id] : rows) {
        const QSqlRecord source
            = gPriceDb->rows(QStringLiteral("Select * from [%1] where [%2]=?").arg(table, key), { id })
                  .first();
        // The copy's own keys are new and unknown here, so its rows are found by the new project's
        // number. Each table holds one row for it, which the size check confirms before first() is
        // used.
        const QList<QSqlRecord> copied
            = gPriceDb->rows(QStringLiteral("Select * from [%1] where [Order ID]=?").arg(table), { copy });
        ASSERT_EQ(copied.size(), 1) << table.toStdString();
        for (const TableColumn& column : TableColumns(*gPriceDb, table))
            if (column.kind == ColumnKind::Text && column.size > 0
                && column.name != QLatin1String("Reference")) {
                SCOPED_TRACE(column.name.toStdString());
                // Comparing with the source alone would also pass if both sides had been
                // shortened, so the length is checked against the column's width as well.
                EXPECT_EQ(textOf(copied.first().value(column.name)).size(), column.size);
                EXPECT_EQ(textOf(copied.first().value(column.name)), textOf(source.value(column.name)));
            }
    }
}

TEST_F(ProjectFileTest, AFailedWriteKeepsTheOlderFileAndSaysWhy)
{
    addSmallProject();
    // A folder of its own, so taking away the write permission does not affect Reports or the
    // database.
    const QString folder = mTemp.file("locked");
    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath("old.zpf");
    const QByteArray older("\"older\"\r\n");
    ASSERT_TRUE(writeBytes(target, older));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    bool immutable = false;
    // Root may write regardless of permission bits, so in that case the folder is made immutable
    // with chattr, which not every file system supports. The outcome is remembered, as the flag
    // has to be removed again.
    if (geteuid() == 0)
        immutable = QProcess::execute("chattr", { "+i", folder }) == 0;
    // Whether the folder really refuses writing is found by trying to create a file in it, since
    // neither the permissions nor chattr guarantee it on every system.
    const bool locked = !QFile(QDir(folder).filePath("probe")).open(QIODevice::WriteOnly);
    if (locked) {
        dialogs().nextFileNames.push_back(target);
        messages().setNextAnswer(ResultYes);
        messages().setNextAnswer(ResultOk);
        ExportProject(9001);
    }
    // Both locks are undone before the first check. An ASSERT or the skip leaves the test at once,
    // and a folder still locked could not be deleted with the temporary folder.
    if (immutable)
        QProcess::execute("chattr", { "-i", folder });
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!locked)
        GTEST_SKIP() << "this system lets the test write into a read-only folder";
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown()[1].icon(), MsgCritical);
    EXPECT_TRUE(messages().shown()[1].text.endsWith("Project was not exported"))
        << messages().shown()[1].text.toStdString();
    EXPECT_EQ(fileBytes(target), older);
}

// On a disk that takes only part of the file (the process may write half of it) or none of it, the
// export says why in its box, never "Unknown error", a full disk with what to do, and the older
// file stays whole.
TEST_F(ProjectFileTest, AnExportTheDiskTakesOnlyInPartSaysWhy)
{
    addSmallProject();
    const QString target = reportsFile("small.zpf");
    dialogs().nextFileNames.push_back(target);
    messages().setNextAnswer(ResultOk);
    ExportProject(9001);
    // Neither the project nor the fixed clock changes between the exports, so the next one would
    // write the same bytes. Half this size as a limit therefore stops it in the middle.
    const QByteArray older = fileBytes(target);
    ASSERT_GT(older.size(), 1024);

    const struct {
        const char* name;
        // Runs the given work while the disk refuses part or all of it, and restores the disk
        // before it returns, so the checks after the call work normally.
        std::function<void(const std::function<void()>&)> disk;
        QString said;
    } cases[] = {
        { "file_size_limit",
            [&](const std::function<void()>& work) {
                testing_support::withFileSizeLimit(older.size() / 2, work);
            },
            QStringLiteral("Cannot write %1: %2.  Project was not exported")
                .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(std::strerror(EFBIG))) },
        { "full_disk",
            [&](const std::function<void()>& work) {
                // The guard is local to the lambda: the disk counts as full only while work()
                // runs.
                const testing_support::FullDiskForFiles full(mReports);
                work();
            },
            QStringLiteral(
                "The project could not be exported, because the disk of the project file %1 is full "
                "(%2). Free space on that disk, then export it again.")
                .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(std::strerror(ENOSPC))) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        dialogs().nextFileNames.push_back(target);
        messages().setNextAnswer(ResultYes);
        messages().setNextAnswer(ResultOk);
        c.disk([] { ExportProject(9001); });
        ASSERT_EQ(messages().shown().size(), 2);
        EXPECT_EQ(messages().shown()[1].text, c.said);
        EXPECT_EQ(messages().shown()[1].icon(), MsgCritical);
        EXPECT_EQ(fileBytes(target), older);
        // Hidden files are listed too, so a temporary left behind by the broken write would show.
        // The filter is needed because the demo keeps other files in Reports.
        EXPECT_EQ(QDir(mReports).entryList(QDir::Files | QDir::Hidden).filter("small"),
            QStringList { "small.zpf" });
    }
}

// Another program writing to the price database stops the export's reading: the box says so in the
// program's words, with what to do, as the import's does; the older file stays whole.
TEST_F(ProjectFileTest, AnExportOfADatabaseAnotherProgramHoldsSaysWhyInTheProgramsWords)
{
    addSmallProject();
    const QString target = reportsFile("held.zpf");
    const QByteArray older("\"older\"\r\n");
    ASSERT_TRUE(writeBytes(target, older));
    // With a waiting time of zero SQLite reports the lock at once instead of retrying, so the test
    // does not sit through a timeout.
    gPriceDb->execute(QStringLiteral("PRAGMA busy_timeout = 0"));
    std::unique_ptr<SqlDatabase> holder = SqlDatabase::openFile(gPriceDb->path());
    // A second connection to the same file plays the other program. An exclusive transaction keeps
    // readers out as well as writers, and the export only reads.
    holder->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    dialogs().nextFileNames.push_back(target);
    messages().setNextAnswer(ResultYes);
    messages().setNextAnswer(ResultOk);
    ExportProject(9001);
    // Closing the connection ends its transaction and frees the database. It is done before the
    // checks, so a failing one cannot leave the lock in place.
    holder.reset();
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown()[1].text,
        "The project could not be exported to " + QDir::toNativeSeparators(target)
            + ", because another program is using the price database "
            + QDir::toNativeSeparators(gPriceDb->path())
            + " (database is locked). Close that program, then export it again.");
    EXPECT_EQ(messages().shown()[1].icon(), MsgCritical);
    EXPECT_EQ(fileBytes(target), older);
    EXPECT_EQ(
        QDir(mReports).entryList(QDir::Files | QDir::Hidden).filter("held"), QStringList { "held.zpf" });
}

TEST_F(ProjectFileTest, ImportCancelAndMissingFileImportNothing)
{
    dialogs().nextFileNames.push_back(QString());
    EXPECT_EQ(ImportProject(), 0);
    EXPECT_TRUE(messages().shown().isEmpty());

    dialogs().nextFileNames.push_back(reportsFile("nowhere"));
    // The box about the missing file is a yes-or-no question, as its buttons are checked below.
    // The No ends the import with 0.
    messages().setNextAnswer(ResultNo);
    EXPECT_EQ(ImportProject(), 0);
    EXPECT_EQ(
        messages().shownTexts(), QStringList { "Could not locate that file.  No project was imported." });
    EXPECT_EQ(messages().shown()[0].buttons(), MsgYesNo);
    EXPECT_EQ(count("Select count(*) from [Orders]"), mDemoOrders);
}

TEST_F(ProjectFileTest, ANameWithoutExtensionMeansTheProjectFile)
{
    addSmallProject();
    // The file on disk has the extension and the name given to the dialog has not, so the import
    // succeeds only if it adds .zpf itself.
    ASSERT_TRUE(writeBytes(reportsFile("typed.zpf"), *ProjectFileContent(*gPriceDb, 9001, now())));
    EXPECT_GT(importFile(reportsFile("typed")), 0);
}

// The price database refusing the import's write for a cause of the machine is said in the
// program's words, with what to do; nothing of the project is stored.
TEST_F(ProjectFileTest, AnImportTheMachineRefusesSaysWhyInTheProgramsWords)
{
    using testing_support::MachineRefusal;
    addSmallProject();
    const QString file = reportsFile("small.zpf");
    // The file is made before the database starts to refuse, as its content has to be read from
    // that database.
    ASSERT_TRUE(writeBytes(file, *ProjectFileContent(*gPriceDb, 9001, now())));
    const QString outcome
        = "The project of " + QDir::toNativeSeparators(file) + " could not be imported, because ";
    const QString database = QDir::toNativeSeparators(gPriceDb->path());
    const struct {
        MachineRefusal cause;
        QString said;
    } cases[] = {
        { MachineRefusal::FullDisk,
            outcome + "the disk of the price database " + database
                + " is full (database or disk is full). Free space on that disk, then import it again." },
        { MachineRefusal::HeldByAnotherProgram,
            outcome + "another program is using the price database " + database
                + " (database is locked). Close that program, then import it again." },
        { MachineRefusal::ReadOnlyFolder,
            outcome + "the price database cannot be written (Cannot write " + database
                + ": its folder is read-only). Make it writable, then import it again." },
    };
    const int orders = count("Select count(*) from [Orders]");
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.cause));
        messages().clear();
        {
            // The refusal lasts only for this block. The count after it needs a database that
            // answers again, and so does the next case.
            testing_support::PriceDatabaseRefusing refusing(c.cause);
            // Not every machine can be brought to refuse for each cause. A case that cannot be set
            // up is passed over, since its import would simply succeed.
            if (!refusing.refuses())
                continue;
            EXPECT_EQ(importFile(file), 0);
        }
        EXPECT_EQ(messages().shownTexts(), QStringList { c.said });
        EXPECT_EQ(count("Select count(*) from [Orders]"), orders);
    }
}

TEST_F(ProjectFileTest, TheDemoFilesOfReportsImport)
{
    // The first import's box is cleared before the second one, so the comparison below concerns
    // the second file alone.
    const int32_t ours = importFile(reportsFile("Clinic Project.zpf"));
    ASSERT_GT(ours, 0);
    messages().clear();
    const int32_t other = importFile(reportsFile("Rochester Clinic from Zumbro Valley.zpf"));
    ASSERT_GT(other, 0);
    EXPECT_EQ(messages().shownTexts(), QStringList { "Zephal Project was Imported." });

    const QSqlRecord order = gPriceDb->rows("Select * from [Orders] where [Order ID]=?", { other }).first();
    // Its reference fills the column, so the mark does not fit.
    EXPECT_EQ(order.value("Reference").toString(),
        QStringLiteral("Rochester Clinic Addition - Level 3 Mechanical Rms"));
    const QString notes = order.value("Quotation Notes").toString();
    // The searched text holds both quotes and a line break, which shows that the escape was turned
    // back and that a text over several lines stayed one value.
    EXPECT_TRUE(notes.contains("the \"quiet\" option on both fans, per addendum 2.\r\nMotors"))
        << notes.toStdString();
    QList<int> groups;
    for (const QSqlRecord& line :
        gPriceDb->rows("Select [Group ID] from [Order Details] where [Order ID]=? order by [Order Detail ID]",
            { other }))
        groups << line.value(0).toInt();
    EXPECT_EQ(groups, (QList<int> { 1, 1, 2, 2 }));
}

// A plenum line's answers travel with the project file; a file of an older release, which has
// no such fields, still reads, its lines with no answers.
TEST_F(ProjectFileTest, PlenumAnswersTravelAndAnOlderFileReadsWithoutThem)
{
    addSmallProject();
    // Three different figures, none of them 0 or 1, so a value that is lost, defaulted or put into
    // another column shows.
    gPriceDb->execute("update [Order Details] set [Item Name]='XQJ-24', [Plenum Outlet Loss]=0.25, "
                      "[Plenum RPM Factor]=1.04, [Plenum BHP Factor]=1.07 where [Order Detail ID]=501");
    const QByteArray file = *ProjectFileContent(*gPriceDb, 9001, now());
    // The same file as an older release wrote it: without the four fields.
    QByteArray older = file;
    // Each field is a triple of opening tag, value and closing tag, and all of it goes, from the
    // start of the opening tag to the line end after the closing one. The ASSERT matters, because
    // from is used as a position and -1 would cut elsewhere.
    for (const char* field :
        { "Plenum Outlet Loss", "Plenum RPM Factor", "Plenum BHP Factor", "Emailed Order" }) {
        const QByteArray open = "\"<" + QByteArray(field) + ">\"\r\n";
        const QByteArray close = "\"</" + QByteArray(field) + ">\"\r\n";
        const qsizetype from = older.indexOf(open);
        ASSERT_GE(from, 0) << field;
        older.remove(from, older.indexOf(close, from) + close.size() - from);
    }
    const struct {
        const char* name;
        QByteArray content;
        const char* kept; // the line's three answer columns
    } cases[] = {
        { "this_release", file, "0.25 1.04 1.07" },
        { "older_release", older, "Null Null Null" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t copy = 0;
        gPriceDb->inTransaction([&] { copy = StoreProjectFile(*gPriceDb, ReadProjectFileItems(c.content)); });
        const QSqlRecord line
            = gPriceDb->rows("Select * from [Order Details] where [Order ID]=?", { copy }).first();
        EXPECT_EQ(line.value("Item Name").toString(), "XQJ-24");
        QStringList kept;
        for (const char* column : { "Plenum Outlet Loss", "Plenum RPM Factor", "Plenum BHP Factor" })
            kept << (line.isNull(QLatin1String(column))
                    ? QStringLiteral("Null")
                    : QString::number(line.value(QLatin1String(column)).toDouble()));
        EXPECT_EQ(kept.join(' '), c.kept);
    }
}

TEST_F(ProjectFileTest, EveryDemoProjectComesBackEqualButKeysGroupsAndName)
{
    // The list is read before the first copy is made, so the loop covers the demo's own projects
    // and not the copies it adds.
    const QList<QSqlRecord> projects = gPriceDb->rows("Select [Order ID] from [Orders] order by [Order ID]");
    ASSERT_GE(projects.size(), 3);
    // Compares two rows column by column, in a way that suits each kind. The columns come from the
    // table itself, so a field added later is compared without a change here.
    auto same
        = [](const QString& table, const QSqlRecord& a, const QSqlRecord& b, const QStringList& skipped) {
              const QList<TableColumn> columns = TableColumns(*gPriceDb, table);
              for (const TableColumn& c : columns) {
                  if (skipped.contains(c.name, Qt::CaseInsensitive))
                      continue;
                  const QVariant x = a.value(c.name);
                  const QVariant y = b.value(c.name);
                  SCOPED_TRACE(c.name.toStdString());
                  if (c.kind == ColumnKind::Date)
                      EXPECT_EQ(DateFromText(x.toString()), DateFromText(y.toString()));
                  else if (c.kind == ColumnKind::Single && !x.isNull() && !y.isNull())
                      EXPECT_EQ(vb::CStr(y.toDouble()), vb::CStrSingle(float(x.toDouble()))); // as exported
                  else if (c.kind == ColumnKind::Text || x.isNull() || y.isNull())
                      EXPECT_EQ(textOf(x), textOf(y));
                  else
                      EXPECT_EQ(x.toDouble(), y.toDouble());
              }
          };
    for (const QSqlRecord& project : projects) {
        const int32_t source = project.value(0).toInt();
        SCOPED_TRACE(source);
        const QByteArray file = *ProjectFileContent(*gPriceDb, source, now());
        int32_t copy = 0;
        gPriceDb->inTransaction([&] { copy = StoreProjectFile(*gPriceDb, ReadProjectFileItems(file)); });
        same("Orders", gPriceDb->rows("Select * from [Orders] where [Order ID]=?", { source }).first(),
            gPriceDb->rows("Select * from [Orders] where [Order ID]=?", { copy }).first(),
            { "Order ID", "Reference", "System" });
        // Renumbering keeps the groups in their order, so sorting both projects by group, type and
        // key pairs each line with its copy although all the numbers differ.
        const QString lines = "Select * from [Order Details] where [Order ID]=? order by [Group ID], [Type], "
                              "[Order Detail ID]";
        const QList<QSqlRecord> a = gPriceDb->rows(lines, { source });
        const QList<QSqlRecord> b = gPriceDb->rows(lines, { copy });
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(a.size(), b.size());
        for (int i = 0; i < a.size(); ++i)
            same("Order Details", a[i], b[i], { "Order Detail ID", "Order ID", "Group ID" });
        const QString items
            = "Select * from [Orders - Non Tarno Items] where [Order ID]=? order by [Notes ID]";
        const QList<QSqlRecord> c = gPriceDb->rows(items, { source });
        const QList<QSqlRecord> d = gPriceDb->rows(items, { copy });
        ASSERT_EQ(c.size(), d.size());
        for (int i = 0; i < c.size(); ++i)
            same("Orders - Non Tarno Items", c[i], d[i], { "Notes ID", "Order ID" });
    }
}

// A device that keeps what is written to it and the largest single write.
class WriteRecorder : public QBuffer {
public:
    qint64 largestWrite = 0;

protected:
    qint64 writeData(const char* data, qint64 size) override
    {
        // Notes the size of each block before passing it on, so the test can tell many small
        // writes from one that holds the whole file.
        largestWrite = std::max(largestWrite, size);
        return QBuffer::writeData(data, size);
    }
};

TEST_F(ProjectFileTest, ALongProjectIsWrittenRowByRowInTheHandWrittenLayout)
{
    addSmallProject();
    const QByteArray handWritten = fileBytes(testing_support::fixturePath("projects/small_project.zpf"));
    const qsizetype blockAt = handWritten.indexOf("\"<Order Details>\"\r\n");
    // The 20 is the length of the closing tag with its quotes, 18 characters, and CR LF, so the
    // block ends after its own line end and copies can follow directly.
    const qsizetype blockEnd = handWritten.indexOf("\"</Order Details>\"\r\n") + 20;
    ASSERT_GT(blockAt, 0);
    const QByteArray line = handWritten.mid(blockAt, blockEnd - blockAt);

    // 300 more lines like the hand-written one, each a fan group of its own after it.
    QByteArray expected = handWritten.left(blockEnd);
    // Groups 4 to 303 come after the hand-written line's group 3, so the expected file is the
    // hand-written one with 300 copies of its line block inserted, each changed only in its key
    // and its group.
    for (int group = 4; group < 304; ++group) {
        const qint64 id = insert("Order Details",
            { { "Order ID", 9001 }, { "Group ID", group }, { "Type", "BLOWERS" }, { "Code", "BI-240" },
                { "Quantity", 2 }, { "Price", 1234.5 }, { "CFM", 12500 }, { "SP", 1.75 },
                { "Direct Drive", 0 } });
        QByteArray copy = line;
        copy.replace("\"<Order Detail ID>\"\r\n501\r\n",
            "\"<Order Detail ID>\"\r\n" + QByteArray::number(id) + "\r\n");
        copy.replace("\"<Group ID>\"\r\n3\r\n", "\"<Group ID>\"\r\n" + QByteArray::number(group) + "\r\n");
        expected += copy;
    }
    expected += handWritten.mid(blockEnd);

    WriteRecorder file;
    file.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteProjectFile(*gPriceDb, 9001, now(), file));
    EXPECT_EQ(file.data(), expected);
    // Written as it is read: no piece holds more than a row's block.
    EXPECT_LE(file.largestWrite, handWritten.indexOf("\"</Orders>\"\r\n"));
}

TEST_F(ProjectFileTest, ALongProjectIsReadAsTheFileGoesAndComesBackWhole)
{
    // One transaction: 2,000 single-row commits would spend most of the test syncing journals.
    qint64 source = 0;
    gPriceDb->inTransaction([&] { source = demodata::AddGeneratedProject(*gPriceDb, 2000); });
    const QString path = reportsFile("long.zpf");
    QString error;
    ASSERT_EQ(ExportProjectFile(*gPriceDb, int32_t(source), now(), path, &error), ProjectExport::Written)
        << error.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file has to be much longer than one piece, or the check of the position below would hold
    // even for a reader that takes in the whole file at once.
    ASSERT_GT(file.size(), 10 * ProjectFileReader::kPiece);
    ProjectFileReader reader(file);
    for (int item = 0; item < 1000; ++item)
        ASSERT_TRUE(reader.next().has_value());
    // After 1,000 items the reader has taken no more than one piece from the file, so the memory
    // it needs does not grow with the project.
    EXPECT_LE(file.pos(), ProjectFileReader::kPiece);
    file.close();

    const int32_t copy = importFile(path);
    ASSERT_GT(copy, 0);
    const QString groups
        = "Select [Group ID] from [Order Details] where [Order ID]=? order by [Group ID], [Order Detail ID]";
    QList<int> sourceGroups;
    for (const QSqlRecord& line : gPriceDb->rows(groups, { source }))
        sourceGroups << line.value(0).toInt();
    QList<int> copyGroups;
    for (const QSqlRecord& line : gPriceDb->rows(groups, { copy }))
        copyGroups << line.value(0).toInt();
    // The number of lines is checked on its own first, since two empty lists would also be equal.
    ASSERT_EQ(copyGroups.size(), 2000);
    // The generated groups are 1, 2, 3 ... already, so they come back as they were.
    EXPECT_EQ(copyGroups, sourceGroups);
}

TEST_F(ProjectFileTest, RowsOfDifferentFieldsStoreEachOnlyItsOwn)
{
    // The rows' fields come and go as a file's empty values do; a row stores what it names and
    // the table's defaults for the rest, as a row added on its own does.
    using Row = QList<std::pair<QString, QVariant>>;
    const struct {
        const char* table;
        const char* key;
        QList<Row> rows;
    } cases[] = {
        { "Order Details", "Order Detail ID",
            { { { "Order ID", 9001 }, { "Group ID", 1 }, { "Type", "BLOWERS" }, { "Code", "A" },
                  { "Quantity", 2 }, { "Direct Drive", true } },
                { { "order id", 9001 }, { "GROUP ID", 2 }, { "Code", "B" } },
                { { "Order ID", 9001 }, { "Group ID", 3 }, { "Type", "OPTION" }, { "Code", "C" },
                    { "Quantity", 5 } },
                { { "Order ID", 9001 }, { "Group ID", 2 }, { "Code", "D" } } } },
        // Its [Quantity] has a default of 1.
        { "Orders - Non Tarno Items", "Notes ID",
            { { { "Order ID", 9001 }, { "Quantity", 3 }, { "Notes", "Louvre" } },
                { { "Order ID", 9001 }, { "Notes", "Damper" } } } },
    };
    for (const auto& c : cases) {
        // One writer takes all rows of a table, as in an import. Anything it keeps from one row, a
        // value or a prepared statement, meets a row with other fields next: the second row names
        // neither [Type] nor [Quantity] after a first that had both.
        ProjectRowWriter writer(*gPriceDb, QLatin1String(c.table));
        const QString row = QStringLiteral("Select * from [%1] where [%2]=?")
                                .arg(QLatin1String(c.table), QLatin1String(c.key));
        for (const Row& fields : c.rows) {
            SCOPED_TRACE(testing::Message() << c.table << " row " << &fields - c.rows.constData());
            const qint64 key = writer.insert(fields);
            Row converted;
            // Builds the comparison row by hand: the writer's column() gives the table's own
            // spelling for a name such as "GROUP ID", and the value is converted for that column
            // before a plain insert.
            for (const auto& [name, value] : fields)
                converted.append({ writer.column(name).name, ConvertForColumn(value, writer.column(name)) });
            gPriceDb->insertRow(QLatin1String(c.table), converted);
            const QSqlRecord ours = gPriceDb->rows(row, { key }).first();
            const QSqlRecord alone = gPriceDb->rows(row, { gPriceDb->lastInsertId() }).first();
            // Every column but the key is compared, including those the row does not name. The
            // damper without a quantity must get the default 1, not the 3 of the louvre before it.
            for (int i = 0; i < ours.count(); ++i)
                if (ours.fieldName(i) != QLatin1String(c.key))
                    EXPECT_EQ(ours.value(i), alone.value(i)) << ours.fieldName(i).toStdString();
        }
    }
    ProjectRowWriter details(*gPriceDb, QStringLiteral("Order Details"));
    // Names are matched without regard to case, so Code and CODE are one column given twice. That
    // is refused, as is a name the table does not have, instead of dropping a value unnoticed.
    EXPECT_THROW(details.insert({ { "Code", "E" }, { "CODE", "F" } }), DbError);
    EXPECT_THROW(details.insert({ { "Freight Zone", 2 } }), DbError);
}

} // namespace
