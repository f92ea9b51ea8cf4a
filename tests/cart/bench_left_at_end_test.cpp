// A workbench fan when the program ends without the cart window's closing (a kill, a crash, a
// power cut): the next start places it from what the disk holds, as that closing would have.
// Each case brings a bench state about through the user's commands on a demo project, the disk
// copied (with its journal) after every committed write and at every point where a command lets
// events run. On each copy the start's placing runs, then an Exit's emptying of the bench lines
// and of projects without lines; what the projects hold must be what the closing at the system's
// end gives from the same state: before the command the copy was taken in, or after it, and never
// "before" once a copy of that command gave "after". So a fan is never lost, never doubled, and a
// fan the user discarded is never brought back.

#include "cart/bench_left.h"
#include "cart/cart_totals.h"
#include "cart/cart_window_seam.h"
#include "cart/workbench_tree.h"
#include "cart_window_fixture.h"
#include "demodata/order_output_projects.h"
#include "demodata/price_projects.h"
#include "demodata/quotation_projects.h"
#include "platform/event_points.h"
#include "platform/gui/data_control.h"
#include "platform/gui/product_tree.h"
#include "platform/gui/program_end.h"
#include "platform/message_service.h"
#include "platform/module_state.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlRecord>

#include <functional>
#include <memory>
#include <ostream>
#include <sqlite3.h>

namespace {

using namespace testing_support;

// One command of the user's, with the answers to its boxes (a box past them gets its first
// button).
struct Step {
    std::function<void(frmCart*)> run;
    QList<int> answers;
};

struct Case {
    const char* name;
    const char* project;
    QList<Step> steps;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

constexpr int kYes = platform::ResultYes;
constexpr int kNo = platform::ResultNo;

// Place on Workbench on the group's row of the cart grid.
Step TakeOntoBench(int group, QList<int> answers = {})
{
    return { [group](frmCart* form) {
                if (form->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), group))
                    form->cmdEdit_Click();
            },
        std::move(answers) };
}

// The cart's Delete Fan on the group's row.
Step DeleteFromCart(int group)
{
    return { [group](frmCart* form) {
                if (form->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), group))
                    form->cmdDelete_Click();
            },
        { kYes } };
}

const Step kPlaceInCart { [](frmCart* form) { form->cmdSendToCart_Click(); }, {} };
const Step kPlaceAndCopy { [](frmCart* form) { form->cmdCopy_Click(); }, {} };
const Step kBenchDelete { [](frmCart* form) { form->cmdDeleteWorkBench_Click(); }, {} };

// The user's click on a tree line's box.
void Click(frmCart* form, int line)
{
    const int node = line > 0 ? form->pvTree->findKey(TreeNodeKey(line)) : -1;
    if (node < 0)
        return;
    form->pvTree->setCheckState(node, 1);
    form->pvTree_NodeCheck(node);
}

int LineWhere(const std::function<bool(const TreeItem&)>& match)
{
    for (int line = 1; line <= gTreeItemCount; ++line)
        if (match(gTreeItems[size_t(line)]))
            return line;
    return 0;
}

// Belt Guard, enclosed ticked.
const Step kTick { [](frmCart* form) {
                      Click(form, LineWhere([](const TreeItem& item) {
                          return item.Caption.startsWith(QLatin1String("Belt Guard"));
                      }));
                  },
    {} };

// The motor a size larger.
const Step kLargerMotor { [](frmCart* form) {
                             const float hp = form->mMotorHp;
                             Click(form, LineWhere([hp](const TreeItem& item) {
                                 return item.Category == QLatin1String("Motor HP") && item.MotorHp > hp;
                             }));
                         },
    {} };

// A series that does not list the bench's model: the bench then shows no fan.
const Step kSeriesWithoutModel {
    [](frmCart* form) { form->cboSeries->setCurrentIndex(form->cboSeries->findText(QStringLiteral("385"))); },
    {}
};

// New Fan with the 385-12 chosen.
const Step kNewFan { [](frmCart* form) {
                        form->cmdAddNew_Click();
                        form->cboSeries->setCurrentIndex(form->cboSeries->findText(QStringLiteral("385")));
                        form->cboList->setCurrentIndex(form->cboList->findData(gPriceDb->scalar(
                            QStringLiteral("select [Blower ID] from [Blowers] where [Model]='385-12'"))));
                    },
    {} };

// A duty typed in: 1200 cfm at 0.75 in. wg.
const Step kDuty { [](frmCart* form) {
                      form->txtWorkBenchCFM->setText(QStringLiteral("1200"));
                      form->txtWorkBenchSP->setText(QStringLiteral("0.75"));
                      form->txtWorkBenchSP_LostFocus();
                  },
    {} };

// A tag typed on the bench, then notes, the focus leaving each box.
const Step kTagTyped { [](frmCart* form) {
                          form->txtTag->setText(QStringLiteral("EF-2R"));
                          form->txtTag_LostFocus();
                      },
    {} };
const Step kNotesTyped { [](frmCart* form) {
                            form->txtUserNotes->setPlainText(QStringLiteral("Relocated to the roof"));
                            form->txtUserNotes_LostFocus();
                        },
    {} };

// Copy Blower Options from the fan of another group, answered Yes.
Step CopyOptionsFrom(int group)
{
    return { [group](frmCart* form) {
                const int entry = form->cboCopyFrom->findData(group);
                if (entry < 0)
                    return;
                form->cboCopyFrom->setCurrentIndex(entry);
                form->cboCopyFrom_Click();
            },
        { kYes } };
}

int32_t ProjectNamed(const QString& reference)
{
    return gPriceDb
        ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"), { reference })
        .toInt();
}

// Open an Existing Pricing File, the finder doing `work` (it answers in gOrderId and gDialogResult).
Step InFinder(std::function<void()> work)
{
    return { [work](frmCart* form) {
                ProjectFinder().showModal = work;
                form->OpenProject();
                ProjectFinder().showModal = nullptr;
            },
        {} };
}

// The finder's Select on the project.
Step OpenProjectNamed(const char* reference)
{
    return InFinder([reference] {
        gOrderId = ProjectNamed(QString::fromLatin1(reference));
        gDialogResult = 1;
    });
}

// The finder's Add New: a project row as the finder makes it, chosen.
const Step kAddNewInFinder = InFinder([] {
    const QDateTime now = QDateTime::currentDateTime();
    gPriceDb->insertRow(QStringLiteral("Orders"),
        { { QStringLiteral("Date"), now },
            { QStringLiteral("Reference"), QStringLiteral("Added in the finder") },
            { QStringLiteral("Order Created"), now }, { QStringLiteral("Multiplier"), 55.0 },
            { QStringLiteral("Mark Up"), 30.0 }, { QStringLiteral("MarkUp Method"), 0 },
            { QStringLiteral("Motor 1725"), -1 }, { QStringLiteral("Motor 60 Cycle"), -1 },
            { QStringLiteral("Active"), -1 } });
    gOrderId = int32_t(gPriceDb->lastInsertId());
    gDialogResult = 1;
});

// The finder's Delete of the project (Yes), then its Cancel.
Step DeleteInFinder(const char* reference)
{
    return InFinder([reference] {
        gPriceDb->execute(QStringLiteral("Delete from [Orders] where [Order ID]=?"),
            { ProjectNamed(QString::fromLatin1(reference)) });
        gDialogResult = 0;
    });
}

// Import Project of a file holding the project, in its two committed parts: the file read into a
// new project (a copy of the project, named so) with the import's box, then the window opening it.
QString ImportedName(const char* reference)
{
    return QString::fromLatin1(reference) + QStringLiteral(" (imported)");
}

Step ImportFileOf(const char* reference)
{
    return { [reference](frmCart*) {
                gPriceDb->inTransaction([reference] {
                    const int32_t source = ProjectNamed(QString::fromLatin1(reference));
                    const auto copied = [](const QSqlRecord& row, const char* key) {
                        QList<std::pair<QString, QVariant>> fields;
                        for (int column = 0; column < row.count(); ++column)
                            if (row.fieldName(column).compare(QLatin1String(key), Qt::CaseInsensitive))
                                fields.append({ row.fieldName(column), row.value(column) });
                        return fields;
                    };
                    auto project = copied(
                        gPriceDb->rows(
                                    QStringLiteral("select * from [Orders] where [Order ID]=?"), { source })
                            .first(),
                        "Order ID");
                    for (auto& [column, value] : project)
                        if (column == QLatin1String("Reference"))
                            value = ImportedName(reference);
                    gPriceDb->insertRow(QStringLiteral("Orders"), project);
                    const int32_t imported = int32_t(gPriceDb->lastInsertId());
                    for (const QSqlRecord& line :
                        gPriceDb->rows(QStringLiteral("select * from [Order Details] where [Order ID]=? "
                                                      "order by [Order Detail ID]"),
                            { source })) {
                        auto fields = copied(line, "Order Detail ID");
                        for (auto& [column, value] : fields)
                            if (column.compare(QLatin1String("Order ID"), Qt::CaseInsensitive) == 0)
                                value = imported;
                        gPriceDb->insertRow(QStringLiteral("Order Details"), fields);
                    }
                });
                platform::MsgBox(QStringLiteral("Zephal Project was Imported."),
                    platform::MsgOk | platform::MsgInformation);
            },
        {} };
}

Step OpenImported(const char* reference)
{
    return { [reference](frmCart* form) {
                ProjectServices().importProject
                    = [reference] { return ProjectNamed(ImportedName(reference)); };
                form->ImportProjectFile();
                ProjectServices().importProject = nullptr;
            },
        {} };
}

const Case kCases[] = {
    { "cart_fan_taken_unchanged", demodata::kQuoteHospital, { TakeOntoBench(2), kPlaceInCart } },
    { "cart_fan_ticked_and_motor_changed", demodata::kQuoteHospital,
        { TakeOntoBench(2), kTick, kLargerMotor, kPlaceInCart } },
    { "new_fan", demodata::kQuoteHospital, { kNewFan, kDuty, kTick, kPlaceAndCopy, kBenchDelete } },
    { "copy_after_place_and_copy", demodata::kQuoteHospital,
        { TakeOntoBench(2), kPlaceAndCopy, kPlaceInCart } },
    { "only_fan_of_an_inactive_project", demodata::kProjectKitchen, { TakeOntoBench(1) } },
    { "left_out_notice_answered", demodata::kQuoteUniversity, { TakeOntoBench(6), DeleteFromCart(5) } },
    { "emptied_by_delete_fan", demodata::kQuoteHospital, { TakeOntoBench(2), kBenchDelete } },
    { "emptied_by_no", demodata::kQuoteHospital, { TakeOntoBench(2), TakeOntoBench(3, { kNo }) } },
    { "emptied_by_series_without_model", demodata::kQuoteHospital,
        { TakeOntoBench(2), kSeriesWithoutModel } },
    { "tag_and_notes_typed", demodata::kQuoteHospital,
        { TakeOntoBench(2), kTagTyped, kNotesTyped, kPlaceInCart } },
    { "options_copied_from_another_fan", demodata::kQuoteHospital,
        { TakeOntoBench(1), CopyOptionsFrom(2), kPlaceInCart } },
    // The bench fan carried into another project: a new fan of it, there alone.
    { "carried_by_open", demodata::kQuoteHospital,
        { TakeOntoBench(2), OpenProjectNamed(demodata::kQuoteUniversity) } },
    { "carried_by_open_then_ticked", demodata::kQuoteHospital,
        { TakeOntoBench(2), OpenProjectNamed(demodata::kQuoteUniversity), kTick } },
    { "carried_by_open_then_placed", demodata::kQuoteHospital,
        { TakeOntoBench(2), OpenProjectNamed(demodata::kQuoteUniversity), kPlaceInCart } },
    { "carried_by_open_then_deleted", demodata::kQuoteHospital,
        { TakeOntoBench(2), OpenProjectNamed(demodata::kQuoteUniversity), kBenchDelete } },
    { "carried_by_import", demodata::kQuoteHospital,
        { TakeOntoBench(2), ImportFileOf(demodata::kQuoteUniversity),
            OpenImported(demodata::kQuoteUniversity) } },
    { "carried_by_import_then_ticked", demodata::kQuoteHospital,
        { TakeOntoBench(2), ImportFileOf(demodata::kQuoteUniversity),
            OpenImported(demodata::kQuoteUniversity), kTick } },
    { "carried_by_import_then_placed", demodata::kQuoteHospital,
        { TakeOntoBench(2), ImportFileOf(demodata::kQuoteUniversity),
            OpenImported(demodata::kQuoteUniversity), kPlaceInCart } },
    { "carried_by_import_then_deleted", demodata::kQuoteHospital,
        { TakeOntoBench(2), ImportFileOf(demodata::kQuoteUniversity),
            OpenImported(demodata::kQuoteUniversity), kBenchDelete } },
    { "carried_twice", demodata::kQuoteHospital,
        { TakeOntoBench(2), OpenProjectNamed(demodata::kQuoteUniversity),
            OpenProjectNamed(demodata::kOrderQuoteProject) } },
    { "carried_into_a_project_added_in_the_finder", demodata::kQuoteHospital,
        { TakeOntoBench(2), kAddNewInFinder } },
    { "carried_then_the_project_left_deleted", demodata::kQuoteHospital,
        { TakeOntoBench(2), OpenProjectNamed(demodata::kQuoteUniversity),
            DeleteInFinder(demodata::kQuoteHospital) } },
    { "new_fan_carried_by_open_then_placed", demodata::kQuoteHospital,
        { kNewFan, kDuty, OpenProjectNamed(demodata::kQuoteUniversity), kPlaceInCart } },
};

// The user at the boxes: the answers given, then each box's first button.
class User : public platform::MessageService {
public:
    void answer(QList<int> answers) { mAnswers = std::move(answers); }
    int show(const platform::MessageRequest& request) override
    {
        mTexts << request.text;
        if (!mAnswers.isEmpty())
            return mAnswers.takeFirst();
        return request.buttons() == platform::MsgYesNo || request.buttons() == platform::MsgYesNoCancel
            ? platform::ResultYes
            : platform::ResultOk;
    }
    QStringList mTexts;

private:
    QList<int> mAnswers;
};

// Copies of the price database as it stands on disk, each with the command it was taken in.
class DiskCopies {
public:
    explicit DiskCopies(const QString& folder)
        : mFolder(folder)
    {
    }
    void watch(const QString& database) { mDatabase = database; }

    // A copy at a point where the command lets events run, and whether the bench then shows a fan:
    // one that shows none has nothing on disk for a start to place either.
    void takeAtPoint()
    {
        take();
        if (!copies.isEmpty())
            copies.last().atPoint = true;
        if (!copies.isEmpty() && frmCart::isLoaded())
            copies.last().benchShowsFan = frmCart::instance()->BenchHasFan();
    }

    void take()
    {
        const QString file = QDir(mFolder).filePath(QStringLiteral("%1.mdb").arg(copies.size()));
        if (!QFile::copy(mDatabase, file))
            return;
        const QString journal = mDatabase + QStringLiteral("-journal");
        if (QFile::exists(journal))
            QFile::copy(journal, file + QStringLiteral("-journal"));
        copies.append({ file, step });
        copies.last().openProject = gOrderId;
    }

    // Every write committed: the trace's end of a statement run outside any transaction (its own
    // commit) or of the COMMIT itself.
    static int traced(unsigned type, void* self, void* statement, void*)
    {
        if (type != SQLITE_TRACE_PROFILE)
            return 0;
        auto* const stmt = static_cast<sqlite3_stmt*>(statement);
        sqlite3* const connection = sqlite3_db_handle(stmt);
        if (!sqlite3_get_autocommit(connection))
            return 0;
        const QString sql = QString::fromUtf8(sqlite3_sql(stmt)).trimmed();
        if (!sqlite3_stmt_readonly(stmt) || sql.startsWith(QLatin1String("COMMIT"), Qt::CaseInsensitive)
            || sql.startsWith(QLatin1String("END"), Qt::CaseInsensitive))
            static_cast<DiskCopies*>(self)->take();
        return 0;
    }

    struct Copy {
        QString file;
        int step = 0;
        bool atPoint = false;
        bool benchShowsFan = true;
        // The project open when the copy was taken.
        int32_t openProject = 0;
    };
    QList<Copy> copies;
    int step = 0;

private:
    QString mDatabase;
    QString mFolder;
};

class AWorkbenchFanLeftAtAHardEnd : public CartWindowTest, public ::testing::WithParamInterface<Case> {
protected:
    void TearDown() override
    {
        if (frmCart::isLoaded()) {
            emptyBenchQuietly();
            frmCart::instance()->unload();
        }
        CartWindowTest::TearDown();
    }

    // What the saved projects hold after an Exit: the case's project as its groups ("group fan
    // lines $list") and stored totals, the others as their number and stored lists.
    static QString outcomeOf(platform::SqlDatabase& db, const char* reference)
    {
        // The Exit: the bench lines go, and every project without a line.
        db.execute(QStringLiteral("Delete from [Group Cursor]"));
        db.execute(QStringLiteral(
            "Delete from [Orders] where not exists (select 1 from [Order Details] where [Order "
            "Details].[Order ID] = [Orders].[Order ID]) and not exists (select 1 from [Orders - Non "
            "Tarno Items] where [Orders - Non Tarno Items].[Order ID] = [Orders].[Order ID])"));
        QString project = QStringLiteral("(gone)");
        Currency others;
        int otherCount = 0;
        for (const QSqlRecord& row : db.rows(QStringLiteral(
                 "select [Order ID], [Reference], [Tarno List], [Tarno Cost], [Tarno Quote], [Total Quote] "
                 "from [Orders] where not [System] order by [Order ID]"))) {
            const int32_t order = row.value(0).toInt();
            if (row.value(1).toString() != QLatin1String(reference)) {
                ++otherCount;
                others = others + Currency::fromVariant(row.value(2)) + ReadCartTotals(db, order).list;
                continue;
            }
            const QHash<qint64, GroupTotals> totals = ReadGroupTotals(db, order);
            QStringList groups;
            for (const QSqlRecord& group :
                db.rows(QStringLiteral(
                            "select [Group ID], group_concat(case when [Type]='BLOWERS' then [Item "
                            "Name] || ' ' || ifnull([Tag], '') || ' ' || ifnull([User Notes], '') end, "
                            "'+'), count(*) from [Order Details] where [Order ID]=? group "
                            "by [Group ID] order by [Group ID]"),
                    { order }))
                groups << QStringLiteral("%1 %2 %3 $%4")
                              .arg(group.value(0).toInt())
                              .arg(group.value(1).toString())
                              .arg(group.value(2).toInt())
                              .arg(totals.value(group.value(0).toLongLong()).list.toString());
            QStringList stored;
            for (int column = 2; column <= 5; ++column)
                stored << Currency::fromVariant(row.value(column)).toString();
            project = groups.join(QStringLiteral(", ")) + QStringLiteral(" | stored ")
                + stored.join(QLatin1Char('/'));
        }
        return project + QStringLiteral(" | %1 other projects, $%2").arg(otherCount).arg(others.toString());
    }

    // The case's first `steps` commands run on a fresh copy of the demo folder, then the closing as
    // the system's end runs it; what the projects then hold. With copies, the disk is copied
    // throughout.
    QString runThenEnd(const Case& c, int steps, DiskCopies* copies)
    {
        if (frmCart::isLoaded()) {
            emptyBenchQuietly();
            frmCart::instance()->unload();
        }
        platform::ResetAllModules();
        mFolder = std::make_unique<TempFolder>();
        EXPECT_FALSE(OpenDemoCopy(*mFolder).isEmpty());
        mUser = std::make_shared<User>();
        platform::setMessageService(mUser);
        gPriceField = QStringLiteral("US Price");
        gCanadaPricing = false;
        // The demo's clips play (no sound device: level 2).
        gSoundLevel = 2;
        const int32_t order
            = gPriceDb
                  ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                      { QString::fromLatin1(c.project) })
                  .toInt();
        EXPECT_GT(order, 0);
        frmCart* form = loadCart(order);
        form->MarkOrderEmailed();
        if (copies) {
            copies->watch(gPriceDb->path());
            copies->step = 0;
            copies->take();
            sqlite3_trace_v2(gPriceDb->native(), SQLITE_TRACE_PROFILE, &DiskCopies::traced, copies);
            platform::setEventPointHook([copies](int) { copies->takeAtPoint(); });
        }
        for (int i = 0; i < steps; ++i) {
            if (copies)
                copies->step = i + 1;
            mUser->answer(c.steps[i].answers);
            const platform::RunningCommand running;
            c.steps[i].run(form);
        }
        if (copies) {
            copies->take();
            platform::setEventPointHook(nullptr);
            sqlite3_trace_v2(gPriceDb->native(), 0, nullptr, nullptr);
        }
        // The closing as the system's end runs it: nothing asked, the bench fan placed.
        platform::beginSystemEnd();
        testing::internal::CaptureStderr();
        bool cancel = false;
        form->Form_QueryUnload(cancel);
        testing::internal::GetCapturedStderr();
        emptyBenchQuietly();
        form->unload();
        return outcomeOf(*gPriceDb, c.project);
    }

    std::unique_ptr<TempFolder> mFolder;
    std::shared_ptr<User> mUser;
};

TEST_P(AWorkbenchFanLeftAtAHardEnd, IsPlacedByTheNextStartAsTheEndsClosingPlacesIt)
{
    const Case& c = GetParam();
    const int steps = int(c.steps.size());
    // What the closing at the end gives after each command (0: before the first); the last run
    // copies the disk throughout.
    TempFolder copiesFolder;
    DiskCopies copies(copiesFolder.path());
    QStringList closed;
    for (int done = 0; done <= steps; ++done)
        closed << runThenEnd(c, done, done == steps ? &copies : nullptr);
    const QString said = mUser->mTexts.join(QStringLiteral(" | "));
    ASSERT_GT(copies.copies.size(), steps + 1);

    // Each copy as the next start finds it: its fan placed, then an Exit.
    int lastStep = 0;
    bool after = false;
    for (int i = 0; i < copies.copies.size(); ++i) {
        const DiskCopies::Copy& copy = copies.copies[i];
        SCOPED_TRACE(QStringLiteral("copy %1 of %2, in command %3 (boxes: %4)")
                         .arg(i)
                         .arg(copies.copies.size())
                         .arg(copy.step)
                         .arg(said)
                         .toStdString());
        if (copy.step != lastStep) {
            lastStep = copy.step;
            after = false;
        }
        QString left;
        QList<LeftBenchFan> placed;
        {
            const std::unique_ptr<platform::SqlDatabase> db = platform::SqlDatabase::openFile(copy.file);
            // The bench on disk is the open project's alone, and its fan never of a group the cart
            // holds (a placing takes the group from the fan line).
            EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from (select [Order Id] from [Group Cursor] "
                                                "union all select [Order Id] from [Bench Placing]) where "
                                                "[Order Id] is not ?"),
                            { copy.openProject })
                          .toInt(),
                0)
                << "bench rows of a project not open";
            EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from [Group Cursor] as c where "
                                                "[Type]='BLOWERS' and [Group ID]>0 and "
                                                "exists (select 1 from [Order Details] as d where d.[Order "
                                                "ID]=c.[Order Id] and d.[Group ID]=c.[Group ID])"))
                          .toInt(),
                0)
                << "bench rows of a group the cart holds";
            placed = PlaceFansLeftOnWorkbench(*db);
            left = outcomeOf(*db, c.project);
        }
        for (const LeftBenchFan& fan : placed)
            EXPECT_TRUE(fan.placed) << fan.fan.toStdString() << ": " << fan.error.toStdString();
        // A bench emptied (placed, deleted, discarded) is empty on disk before any box or clip.
        if (copy.atPoint && !copy.benchShowsFan)
            EXPECT_TRUE(placed.isEmpty())
                << "placed from a bench that showed no fan: " << LeftBenchFansMessage(placed).toStdString();
        const QString& before = closed[qMax(0, copy.step - 1)];
        const QString& done = closed[copy.step];
        if (left == done && left != before)
            after = true;
        else if (after || left != before)
            ADD_FAILURE() << "left:\n"
                          << left.toStdString() << "\nbefore the command:\n"
                          << before.toStdString() << "\nafter it:\n"
                          << done.toStdString();
        QFile::remove(copy.file + QStringLiteral("-journal"));
        QFile::remove(copy.file);
    }
}

// Bench lines without the window's input (a hand-over from a selection ended before the bench
// first stored it, or lines an earlier release left) are placed from what the lines and the
// catalogue say; the rows of a project that is gone are deleted; the box names each fan and its
// project.
TEST_F(CartWindowTest, TheStartPlacesBenchLinesWithoutTheirInputAndDropsThoseOfNoProject)
{
    const int32_t hospital
        = gPriceDb
              ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                  { QString::fromLatin1(demodata::kQuoteHospital) })
              .toInt();
    const QSqlRecord model
        = gPriceDb->rows(QStringLiteral("select * from [Blowers] where [Model]='XQJ-24'")).first();
    const Currency price = Currency::fromVariant(model.value(QStringLiteral("US Price")));
    insert(QStringLiteral("Group Cursor"),
        { { "Order Id", hospital }, { "Group ID", 0 }, { "Type", "BLOWERS" },
            { "Code", model.value("Part Number") }, { "Item Name", "XQJ-24" }, { "Price", price.toDouble() },
            { "Quantity", 2 }, { "Tag", "EF-7" } });
    const int32_t gone = 999999;
    insert(QStringLiteral("Group Cursor"),
        { { "Order Id", gone }, { "Type", "BLOWERS" }, { "Item Name", "GK-20" }, { "Quantity", 1 } });
    insert(QStringLiteral("Bench Placing"), { { "Order Id", gone }, { "Placing", "{}" } });
    const Currency listBefore = ReadCartTotals(*gPriceDb, hospital).list;

    const QList<LeftBenchFan> fans = PlaceFansLeftOnWorkbench(*gPriceDb);
    ASSERT_EQ(fans.size(), 1);
    EXPECT_TRUE(fans[0].placed) << fans[0].error.toStdString();
    EXPECT_EQ(fans[0].fan, QStringLiteral("XQJ-24"));
    EXPECT_EQ(fans[0].groupId, 5);
    EXPECT_EQ(LeftBenchFansMessage(fans),
        QStringLiteral("Zephal13 last ended without placing the workbench fans in the cart; they have been "
                       "placed now:\r\n\r\nXQJ-24 (tag EF-7) placed in the cart of \"%1\" (fan group 5)")
            .arg(QLatin1String(demodata::kQuoteHospital)));
    const QSqlRecord fan
        = gPriceDb
              ->rows(QStringLiteral("select * from [Order Details] where [Order ID]=? and [Group "
                                    "ID]=5"),
                  { hospital })
              .value(0);
    EXPECT_EQ(fan.value("Series").toString(), model.value("Series").toString());
    EXPECT_EQ(fan.value("Quantity").toInt(), 2);
    EXPECT_EQ(Currency::fromVariant(gPriceDb->scalar(
                  QStringLiteral("select [Tarno List] from [Orders] where [Order ID]=?"), { hospital })),
        listBefore + price * 2);
    EXPECT_EQ(gPriceDb->scalar(QStringLiteral("select count(*) from [Group Cursor]")).toInt(), 0);
    EXPECT_EQ(gPriceDb->scalar(QStringLiteral("select count(*) from [Bench Placing]")).toInt(), 0);
    // Nothing more at the next start.
    EXPECT_TRUE(LeftBenchFansMessage(PlaceFansLeftOnWorkbench(*gPriceDb)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(States, AWorkbenchFanLeftAtAHardEnd, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
