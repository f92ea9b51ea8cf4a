// Copying every project of another installation's price/order database: the worked cases of
// the copy on small source databases, the source left untouched, and files that are no price
// database.

#include "support/demo_template.h"
#include "support/price_db_refusal.h"
#include "support/read_only_folder.h"
#include "support/source_database.h"
#include "support/test_support.h"

#include "platform/message_service.h"
#include "platform/text_width.h"
#include "shell/globals.h"
#include "shell/price_schema.h"
#include "shell/project_import.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sqlite3.h>

using namespace platform;
using testing_support::messages;
using testing_support::TempFolder;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ProjectCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(testing_support::OpenDemoCopy(mTemp).isEmpty());
        gPriceDb->execute("delete from [Orders]");
        mSourcePath = mTemp.file("other.mdb");
        writeSource();
    }

    // The other installation's database, written afresh.
    void writeSource()
    {
        auto source = SqlDatabase::createFile(mSourcePath);
        CreatePriceDatabaseSchema(*source);
        auto add = [&](const QString& table, const QList<std::pair<QString, QVariant>>& fields) {
            source->insertRow(table, fields);
            return source->lastInsertId();
        };
        // A: two lines in groups 4 and 7 and one other-maker item; B: an other-maker item alone;
        // C: one line in group 2, flagged as a temporary cart order; D: neither; E: a temporary
        // cart of an other-maker item alone.
        const qint64 a
            = add("Orders", { { "Reference", "  Clinic AHU  " }, { "System", 0 }, { "Company", "Acme" } });
        add("Order Details",
            { { "Order ID", a }, { "Group ID", 4 }, { "Type", "BLOWERS" }, { "Code", "BI-240" } });
        add("Order Details",
            { { "Order ID", a }, { "Group ID", 7 }, { "Type", "BLOWERS" }, { "Code", "FC-180" } });
        add("Orders - Non Tarno Items", { { "Order ID", a }, { "Notes", "Damper" }, { "Cost", 40 } });
        const qint64 b = add("Orders", { { "Reference", "Empty" } });
        add("Orders - Non Tarno Items", { { "Order ID", b }, { "Notes", "Orphan" } });
        const qint64 c = add("Orders", { { "Reference", QVariant() }, { "System", -1 } });
        add("Order Details",
            { { "Order ID", c }, { "Group ID", 2 }, { "Type", "BLOWERS" }, { "Code", "AF-300" } });
        add("Orders", { { "Reference", "Neither" }, { "System", 0 } });
        const qint64 e = add("Orders", { { "Reference", "Left in a cart" }, { "System", -1 } });
        add("Orders - Non Tarno Items", { { "Order ID", e }, { "Notes", "Louvre" } });
    }

    // A last project, "Damaged", whose lines the source cannot give: the page that holds one of
    // them is no page of a table any more, while every other project reads as before.
    void damageLastProject()
    {
        const QByteArray marker = "DAMAGED-LINE";
        int pageSize = 0;
        {
            auto source = SqlDatabase::openFile(mSourcePath);
            pageSize = source->scalar("PRAGMA page_size").toInt();
            source->insertRow("Orders", { { "Reference", "Damaged" } });
            const qint64 order = source->lastInsertId();
            // Lines of most of a page each, so that the middle one has a page of its own.
            for (const QByteArray& notes : { QByteArray(), marker, QByteArray() })
                source->insertRow("Order Details",
                    { { "Order ID", order }, { "Group ID", 1 }, { "Type", "BLOWERS" },
                        { "User Notes", QString::fromLatin1(notes + QByteArray(pageSize * 3 / 4, 'x')) } });
        }
        QFile file(mSourcePath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const qsizetype at = file.readAll().indexOf(marker);
        ASSERT_GE(at, 0);
        ASSERT_TRUE(file.seek(at / pageSize * pageSize));
        ASSERT_EQ(file.write(QByteArray(1, '\x7f')), 1);
    }

    int count(const QString& sql, const QVariantList& values = {})
    {
        return gPriceDb->scalar(sql, values).toInt();
    }

    void copy(const QString& path)
    {
        messages().setNextAnswer(ResultOk);
        ImportProjectsFromDatabase(path);
    }

    TempFolder mTemp;
    QString mSourcePath;
};

TEST_F(ProjectCopyTest, ProjectsWithLinesComeAcrossWithGroupsFromOne)
{
    const QByteArray before = fileBytes(mSourcePath);
    copy(mSourcePath);
    EXPECT_EQ(messages().shownTexts(), QStringList { "Import Projects Complete." });
    // The other installation's file is read, never written.
    EXPECT_EQ(fileBytes(mSourcePath), before);

    // Every project our end keeps comes across: lines, other makers' items or both; the temporary
    // cart with lines comes with its flag. Neither the project with neither nor the temporary
    // cart of an other-maker item alone does.
    const QList<QSqlRecord> orders = gPriceDb->rows("Select * from [Orders] order by [Order ID]");
    ASSERT_EQ(orders.size(), 3);
    // The reference keeps its spaces; a null one gives the mark alone.
    EXPECT_EQ(orders[0].value("Reference").toString(), QStringLiteral("  Clinic AHU   [Imported]"));
    EXPECT_EQ(orders[1].value("Reference").toString(), QStringLiteral("Empty [Imported]"));
    EXPECT_EQ(orders[2].value("Reference").toString(), QStringLiteral(" [Imported]"));
    EXPECT_EQ(orders[0].value("Company").toString(), QStringLiteral("Acme"));
    EXPECT_EQ(orders[2].value("System").toInt(), -1);

    const int a = orders[0].value("Order ID").toInt();
    const int b = orders[1].value("Order ID").toInt();
    const int c = orders[2].value("Order ID").toInt();
    struct Line {
        int order;
        QString code;
        int group;
    };
    const Line expected[] = { { a, "BI-240", 1 }, { a, "FC-180", 2 }, { c, "AF-300", 1 } };
    const QList<QSqlRecord> lines
        = gPriceDb->rows("Select * from [Order Details] order by [Order Detail ID]");
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].value("Order ID").toInt(), expected[i].order);
        EXPECT_EQ(lines[i].value("Code").toString(), expected[i].code);
        EXPECT_EQ(lines[i].value("Group ID").toInt(), expected[i].group);
    }
    EXPECT_EQ(count("Select count(*) from [Orders - Non Tarno Items]"), 2);
    EXPECT_EQ(count("Select count(*) from [Orders - Non Tarno Items] where [Order ID]=? and [Notes]='Damper'",
                  { a }),
        1);
    EXPECT_EQ(count("Select count(*) from [Orders - Non Tarno Items] where [Order ID]=? and [Notes]='Orphan'",
                  { b }),
        1);

    // Twice copies twice.
    copy(mSourcePath);
    EXPECT_EQ(count("Select count(*) from [Orders]"), 6);
    EXPECT_EQ(count("Select count(*) from [Order Details]"), 6);
}

// A file that is no database is called one; a database damaged where every project is read is
// named as the source, damaged; none of them gives a project.
TEST_F(ProjectCopyTest, FilesThatAreNoPriceDatabaseAreReportedAndCopyNothing)
{
    const QString text = mTemp.file("notes.mdb");
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Standard Jet DB is what this file claims to be, and is not.\r\n");
    }
    const QString otherDatabase = mTemp.file("empty.mdb");
    SqlDatabase::createFile(otherDatabase)->execute("create table [Customers] ([Name] TEXT)");
    const QString damaged
        = "None of the projects was copied, because the other installation's price database "
        + QDir::toNativeSeparators(mSourcePath)
        + " is damaged (database disk image is malformed). Import the projects from a sound copy of that "
          "file, such as a backup.";

    const struct {
        const char* name;
        QString path;
        std::function<void()> change;
        QString said; // empty: any error
    } cases[] = {
        { "text", text, {}, "Unrecognized database format '" + text + "'." },
        { "other_database", otherDatabase, {}, {} },
        { "missing", mTemp.file("missing.mdb"), {}, {} },
        { "damaged_list_of_tables", mSourcePath,
            [this] { ASSERT_TRUE(testing_support::DamageTable(mSourcePath, "sqlite_master")); }, damaged },
        { "damaged_orders", mSourcePath,
            [this] { ASSERT_TRUE(testing_support::DamageTable(mSourcePath, "Orders")); }, damaged },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        if (c.change) {
            QFile::remove(mSourcePath);
            writeSource();
            c.change();
        }
        copy(c.path);
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown()[0].icon(), MsgCritical);
        EXPECT_NE(messages().shown()[0].text, QStringLiteral("Import Projects Complete."));
        if (!c.said.isEmpty())
            EXPECT_EQ(messages().shown()[0].text, c.said);
        EXPECT_EQ(count("Select count(*) from [Orders]"), 0);
    }
}

TEST_F(ProjectCopyTest, AValueOurColumnRefusesEndsTheCopyKeepingWholeProjects)
{
    // SQLite keeps a text in a number column, and a number of any size: the copy refuses either,
    // naming the project, the field and the value it stops at, keeps the whole projects before it and
    // says that a repeat brings those again. So it does at a project of the source that is damaged.
    const QString keptBefore = "  The projects before it were imported; it and those after it were not.  "
                               "Importing again copies the projects before it once more.";
    const auto update = [this](const char* sql, const QVariant& value) {
        return [this, sql, value] {
            auto source = SqlDatabase::openFile(mSourcePath);
            ASSERT_EQ(source->execute(QLatin1String(sql), { value }), 1);
        };
    };
    const struct {
        const char* name;
        std::function<void()> change;
        int projectsCopied;
        int linesCopied;
        int itemsCopied;
        QString said;
    } cases[] = {
        { "text_in_a_number",
            update("Update [Order Details] set [Quantity]=? where [Code]='AF-300'", "several"), 2, 2, 2,
            "The project without a name (number 3 of that database) could not be imported: Data type "
            "conversion error: 'several' does not fit the field 'Quantity'."
                + keptBefore },
        { "text_in_a_date", update("Update [Orders] set [Date]=? where [Company]='Acme'", "next spring"), 0,
            0, 0,
            "The project '  Clinic AHU  ' could not be imported: Data type conversion error: 'next spring' "
            "does not fit the field 'Date'.  No project was imported." },
        { "number_past_its_field",
            update("Update [Orders] set [Valid Days]=? where [Reference] is null", 99999), 2, 2, 2,
            "The project without a name (number 3 of that database) could not be imported: The value "
            "'99999' does not fit the field 'Valid Days'."
                + keptBefore },
        { "damaged_project", [this] { damageLastProject(); }, 3, 3, 2,
            "The project 'Damaged' could not be imported: its rows could not be read from "
                + QDir::toNativeSeparators(mSourcePath) + " (database disk image is malformed)."
                + keptBefore },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gPriceDb->execute("delete from [Orders]");
        gPriceDb->execute("delete from [Order Details]");
        gPriceDb->execute("delete from [Orders - Non Tarno Items]");
        messages().clear();
        QFile::remove(mSourcePath);
        writeSource();
        c.change();
        copy(mSourcePath);
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown()[0].icon(), MsgCritical);
        EXPECT_EQ(messages().shown()[0].text, c.said);
        EXPECT_EQ(count("Select count(*) from [Orders]"), c.projectsCopied);
        EXPECT_EQ(count("Select count(*) from [Order Details]"), c.linesCopied);
        EXPECT_EQ(count("Select count(*) from [Orders - Non Tarno Items]"), c.itemsCopied);
    }
}

// An earlier release stored texts of any length; the copy brings them whole, as the workbench
// moves them, in every table of the project.
TEST_F(ProjectCopyTest, AnEarlierReleasesLongTextsComeAcrossWhole)
{
    const struct {
        const char* table;
        const char* column;
        const char* where;
    } texts[] = {
        { "Orders", "Company", "[Company]='Acme'" },
        { "Order Details", "Tag", "[Code]='FC-180'" },
        { "Orders - Non Tarno Items", "Notes", "[Notes]='Damper'" },
    };
    QStringList stored;
    {
        auto source = SqlDatabase::openFile(mSourcePath);
        for (const auto& t : texts) {
            const int width = TextColumnWidth(*source, QLatin1String(t.table), QLatin1String(t.column));
            ASSERT_GT(width, 0) << t.column;
            const QString text = QString(QLatin1String(t.column)) + QString(width, QLatin1Char('x'));
            ASSERT_EQ(source->execute(
                          QStringLiteral("Update [%1] set [%2]=? where %3")
                              .arg(QLatin1String(t.table), QLatin1String(t.column), QLatin1String(t.where)),
                          { text }),
                1);
            stored << text;
        }
    }
    copy(mSourcePath);
    EXPECT_EQ(messages().shownTexts(), QStringList { "Import Projects Complete." });
    EXPECT_EQ(count("Select count(*) from [Orders]"), 3);
    for (qsizetype i = 0; i < stored.size(); ++i)
        EXPECT_EQ(count(QStringLiteral("Select count(*) from [%1] where [%2]=?")
                            .arg(QLatin1String(texts[i].table), QLatin1String(texts[i].column)),
                      { stored[i] }),
            1)
            << texts[i].column;
}

// The machine refusing the copy (a full disk, another program using our database, its folder
// read-only, another program holding the source) at any of its projects leaves nothing of it, said
// in the program's words and of the file refused; the copy asked again once the cause is gone brings
// every project once, in this run or the next, and whatever the source's projects are called by
// then.
TEST_F(ProjectCopyTest, ACopyTheMachineStopsLeavesNothingAndTheNextCopiesEveryProjectOnce)
{
    using testing_support::MachineRefusal;
    {
        // Seven projects to copy: A, B, C and four more.
        auto source = SqlDatabase::openFile(mSourcePath);
        for (int i = 1; i <= 4; ++i) {
            source->insertRow("Orders", { { "Reference", QStringLiteral("Plant %1").arg(i) } });
            const qint64 order = source->lastInsertId();
            source->insertRow("Order Details",
                { { "Order ID", order }, { "Group ID", 1 }, { "Type", "BLOWERS" }, { "Code", "GK-20" } });
        }
    }
    const QString database = QDir::toNativeSeparators(gPriceDb->path());
    const QString none = "None of the projects was copied, because ";
    const QString fullDisk = none + "the disk of the price database " + database
        + " is full (database or disk is full). Free space on that disk, then import the projects again.";
    const QString held = none + "another program is using the price database " + database
        + " (database is locked). Close that program, then import the projects again.";
    const QString sourceHeld = none + "another program is using the other installation's price database "
        + QDir::toNativeSeparators(mSourcePath)
        + " (database is locked). Close that program, then import the " + "projects again.";
    const struct {
        std::optional<MachineRefusal> cause; // none: another program holds the source
        int refusedFrom; // the project whose copy the machine refuses
        QString said;
    } cases[] = {
        { MachineRefusal::FullDisk, 2, fullDisk },
        { MachineRefusal::FullDisk, 4, fullDisk },
        { MachineRefusal::FullDisk, 6, fullDisk },
        { MachineRefusal::HeldByAnotherProgram, 3, held },
        { MachineRefusal::ReadOnlyFolder, 1,
            none + "the price database cannot be written (Cannot write " + database
                + ": its folder is read-only). Make it writable, then import the projects again." },
        // From the source's opening on, and from the reading of the fourth project's rows on.
        { std::nullopt, 1, sourceHeld },
        { std::nullopt, 3, sourceHeld },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("cause %1 from project %2")
                         .arg(c.cause ? int(*c.cause) : -1)
                         .arg(c.refusedFrom)
                         .toStdString());
        gPriceDb->execute("delete from [Orders]");
        gPriceDb->execute("delete from [Order Details]");
        gPriceDb->execute("delete from [Orders - Non Tarno Items]");
        messages().clear();
        {
            std::optional<testing_support::PriceDatabaseRefusing> refusing;
            std::unique_ptr<SqlDatabase> sourceHolder;
            std::function<void()> refuse;
            if (c.cause) {
                refusing.emplace(*c.cause, c.refusedFrom == 1);
                if (!refusing->refuses())
                    continue;
                refuse = [&] { refusing->refuse(); };
            } else {
                sourceHolder = SqlDatabase::openFile(mSourcePath);
                refuse = [&] { sourceHolder->execute("BEGIN EXCLUSIVE"); };
                if (c.refusedFrom == 1)
                    refuse();
            }
            // Or from the first row of a later project on.
            struct Hook {
                std::function<void()>* refuse;
                int from;
                int orders = 0;
            } hook { &refuse, c.refusedFrom };
            sqlite3_update_hook(
                gPriceDb->native(),
                [](void* data, int operation, const char*, const char* table, sqlite3_int64) {
                    auto* h = static_cast<Hook*>(data);
                    if (operation == SQLITE_INSERT && QByteArray(table) == "Orders" && ++h->orders == h->from)
                        (*h->refuse)();
                },
                &hook);
            copy(mSourcePath);
            sqlite3_update_hook(gPriceDb->native(), nullptr, nullptr);
        }
        EXPECT_EQ(messages().shownTexts(), QStringList { c.said });
        EXPECT_EQ(count("Select count(*) from [Orders]"), 0);
        EXPECT_EQ(count("Select count(*) from [Order Details]"), 0);
        EXPECT_EQ(count("Select count(*) from [Orders - Non Tarno Items]"), 0);

        // The other installation's user renames its projects, keys kept, before the copy is asked
        // again.
        {
            auto source = SqlDatabase::openFile(mSourcePath);
            source->execute("Update [Orders] set [Reference]='NEWFILE project ' || [Order ID]");
        }
        messages().clear();
        copy(mSourcePath);
        EXPECT_EQ(messages().shownTexts(), QStringList { "Import Projects Complete." });
        EXPECT_EQ(count("Select count(*) from [Orders]"), 7);
        EXPECT_EQ(count("Select count(distinct [Reference]) from [Orders] where [Reference] like "
                        "'NEWFILE project % [Imported]'"),
            7);
        EXPECT_EQ(count("Select count(*) from [Order Details]"), 7);
        EXPECT_EQ(count("Select count(*) from [Orders - Non Tarno Items]"), 2);
    }
}

// The other program of the test below.
TEST(ProjectCopyWriter, EndsHardInTheMiddleOfAChangeForAnotherTest)
{
    testing_support::makeUnfinishedChangeAsked();
}

// The other installation's program ended hard in the middle of a change to every project: more
// changed pages than its cache holds reached the file before the commit, and the journal beside it
// keeps them as they were. The copy reads every project as that program would, as before the
// change, on a disk that can be written and on one that cannot, and leaves both files as they
// are. Its private copy goes with it (the test's end finds any file left behind).
TEST_F(ProjectCopyTest, ASourceLeftInTheMiddleOfAChangeIsCopiedAsBeforeTheChange)
{
    for (const bool readOnlyDisk : { false, true }) {
        SCOPED_TRACE(readOnlyDisk ? "read-only disk" : "writable disk");
        gPriceDb->execute("delete from [Orders]");
        gPriceDb->execute("delete from [Order Details]");
        gPriceDb->execute("delete from [Orders - Non Tarno Items]");
        messages().clear();
        const QString folder = mTemp.file(readOnlyDisk ? "read-only" : "writable");
        ASSERT_TRUE(QDir().mkpath(folder));
        mSourcePath = QDir(folder).filePath("zepprice.mdb");
        writeSource();
        {
            auto source = SqlDatabase::openFile(mSourcePath);
            source->inTransaction([&] {
                for (int i = 1; i <= 200; ++i) {
                    source->insertRow("Orders", { { "Reference", QStringLiteral("Plant %1").arg(i) } });
                    source->insertRow("Order Details",
                        { { "Order ID", source->lastInsertId() }, { "Group ID", 1 }, { "Type", "BLOWERS" },
                            { "Code", QStringLiteral("GK-%1").arg(i) } });
                }
            });
        }
        testing_support::UnfinishedChange left;
        ASSERT_TRUE(left.leave(
            mSourcePath, "ProjectCopyWriter.EndsHardInTheMiddleOfAChangeForAnotherTest", mTemp.path()));
        {
            std::optional<testing_support::ReadOnlyFolder> readOnly;
            if (readOnlyDisk) {
                readOnly.emplace(folder);
                if (!readOnly->refuses())
                    GTEST_SKIP() << "this machine writes into a read-only folder all the same";
            }
            copy(mSourcePath);
        }
        EXPECT_EQ(messages().shownTexts(), QStringList { "Import Projects Complete." });
        EXPECT_TRUE(left.stillAsLeft());
        EXPECT_EQ(count("Select count(*) from [Orders]"), 203);
        EXPECT_EQ(count("Select count(*) from [Orders] where [Reference] like 'Plant % [Imported]'"), 200);
        EXPECT_EQ(count("Select count(*) from [Orders] where [Reference]='  Clinic AHU   [Imported]'"), 1);
        EXPECT_EQ(count("Select count(*) from [Order Details]"), 203);
        EXPECT_EQ(count("Select count(*) from [Order Details] d join [Orders] o on o.[Order ID]=d.[Order ID] "
                        "where o.[Reference]='Plant ' || substr(d.[Code], 4) || ' [Imported]'"),
            200);
        EXPECT_EQ(count("Select count(*) from [Order Details] where [User Notes] is not null"), 0);
    }
}

} // namespace
