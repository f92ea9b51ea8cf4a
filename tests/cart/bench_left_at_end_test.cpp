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
#include "cart/core/bench_store.h"
#include "cart/workbench_tree.h"
#include "cart_window_fixture.h"
#include "demodata/order_output_projects.h"
#include "demodata/order_projects.h"
#include "demodata/price_projects.h"
#include "demodata/quotation_projects.h"
#include "demodata/submittal_project.h"
#include "platform/clock.h"
#include "platform/dialog_service.h"
#include "platform/event_points.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/product_tree.h"
#include "platform/gui/program_end.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"
#include "selection/frm_arrangement_pickers.h"
#include "shell/cart_project_mark.h"
#include "shell/shutdown.h"
#include "shell/startup_core.h"
#include "support/finder_project.h"
#include "support/full_disk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QSqlRecord>

#include <functional>
#include <memory>
#include <optional>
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

// What the ends must agree on besides each copy's being the closing before or after its command.
enum class Ends {
    BeforeOrAfter,
    // Each command is on disk once it has returned: the disk then places what the closing after it
    // places. The last one is kept: it changes what the closing places.
    EveryCommandOnDisk,
    // The last command changes nothing the closing keeps (a refused text, a move put back).
    LastChangesNothing,
};

// The disk as the closing at the system's end meets it: with room, or full, so that the placing is
// refused while the end's own small writes after it still find room; by a TERM alone, or by a
// TERM and a logout's HUP after it.
enum class EndsOn {
    Room,
    FullDiskAtTerm,
    FullDiskAtTermThenHup,
    // Another program holds the database from the TERM through the closing, and lets it go
    // before the end's own deletes.
    HeldFromTheTermThenHup,
};

struct Case {
    const char* name;
    const char* project;
    QList<Step> steps;
    // The price database is opened on a disk that a step fills.
    bool diskFills = false;
    Ends ends = Ends::BeforeOrAfter;
    // The system's end (TERM, then a logout's HUP) comes while a box whose text starts so is up;
    // the box ends as its Esc ends it, the command goes on as the end lets it, and the closing
    // runs once it has returned.
    const char* endAtBox = nullptr;
    // After an end on a full disk the next start, with room again, places what the end left.
    EndsOn endsOn = EndsOn::Room;
    // The end as the program runs it: after the closing the temporary orders and the projects
    // without a line are deleted and the databases closed; the next start opens them again.
    bool wholeEnd = false;
    // The system's end comes while an arrangement picker is up: a kill at that moment leaves what
    // the end's closing places.
    bool endAtPicker = false;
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

// The disk of the price database filling once a move onto the bench is written: every write after
// that commit is refused for want of room, until this goes. The move's deletion of the cart rows
// tells it; the first statement that writes (or begins a transaction) after its commit finds the
// disk full.
class DiskFillsAfterTheMove {
public:
    DiskFillsAfterTheMove()
        : mDb(gPriceDb->native())
    {
        sqlite3_update_hook(mDb, &DiskFillsAfterTheMove::changed, this);
        sqlite3_set_authorizer(mDb, &DiskFillsAfterTheMove::preparing, this);
    }
    ~DiskFillsAfterTheMove()
    {
        sqlite3_update_hook(mDb, nullptr, nullptr);
        sqlite3_set_authorizer(mDb, nullptr, nullptr);
        FullDiskForSqlite::setFull(false);
    }
    DiskFillsAfterTheMove(const DiskFillsAfterTheMove&) = delete;
    DiskFillsAfterTheMove& operator=(const DiskFillsAfterTheMove&) = delete;

private:
    static void changed(void* self, int operation, const char*, const char* table, sqlite3_int64)
    {
        if (operation == SQLITE_DELETE && qstrcmp(table, "Order Details") == 0)
            static_cast<DiskFillsAfterTheMove*>(self)->mMoved = true;
    }
    static int preparing(void* self, int action, const char*, const char*, const char*, const char*)
    {
        auto* const disk = static_cast<DiskFillsAfterTheMove*>(self);
        const bool writes = action == SQLITE_TRANSACTION || action == SQLITE_INSERT || action == SQLITE_UPDATE
            || action == SQLITE_DELETE;
        if (disk->mMoved && writes && sqlite3_get_autocommit(disk->mDb))
            FullDiskForSqlite::setFull(true);
        return SQLITE_OK;
    }

    sqlite3* mDb;
    bool mMoved = false;
};

// Place on Workbench on the group's row while the disk fills: the move is written, the bench's
// first store after it is refused ("... free space on that disk ..."), and then the disk has room
// again.
Step TakeOntoBenchAsTheDiskFills(int group)
{
    return { [group](frmCart* form) {
                const DiskFillsAfterTheMove filling;
                TakeOntoBench(group).run(form);
            },
        {} };
}

// A step run while the disk of the price database has no room.
Step OnAFullDisk(Step step)
{
    return { [run = step.run](frmCart* form) {
                FullDiskForSqlite::setFull(true);
                run(form);
                FullDiskForSqlite::setFull(false);
            },
        step.answers };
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

// Another motor than the one chosen: a size larger, or where the fan's largest is chosen already
// (Northfield's XQJ-24 at 5 HP), a size smaller, so that the step changes the motor of every fan
// that offers motors (a direct-drive plenum fan offers none).
const Step kLargerMotor {
    [](frmCart* form) {
        const float hp = form->mMotorHp;
        int larger = 0;
        int smaller = 0;
        for (int line = 1; line <= gTreeItemCount; ++line) {
            const TreeItem& item = gTreeItems[size_t(line)];
            if (item.Category != QLatin1String("Motor HP"))
                continue;
            if (item.MotorHp > hp && (larger == 0 || item.MotorHp < gTreeItems[size_t(larger)].MotorHp))
                larger = line;
            if (item.MotorHp < hp && (smaller == 0 || item.MotorHp > gTreeItems[size_t(smaller)].MotorHp))
                smaller = line;
        }
        const int line = larger > 0 ? larger : smaller;
        if (line == 0)
            return;
        Click(form, line);
        EXPECT_NE(form->mMotorHp, hp);
    },
    {}
};

// The motor of this horsepower ticked.
Step MotorOf(float hp)
{
    return { [hp](frmCart* form) {
                Click(form, LineWhere([hp](const TreeItem& item) {
                    return item.Category == QLatin1String("Motor HP") && item.MotorHp == hp;
                }));
            },
        {} };
}

// A figure of the duty typed on the bench, the focus leaving its box: the airflow (cfm) or the
// static pressure (in. wg).
Step CfmTyped(const char* cfm)
{
    return { [cfm](frmCart* form) {
                form->txtWorkBenchCFM->setText(QLatin1String(cfm));
                form->txtWorkBenchCFM_LostFocus();
            },
        {} };
}
Step SpTyped(const char* sp)
{
    return { [sp](frmCart* form) {
                form->txtWorkBenchSP->setText(QLatin1String(sp));
                form->txtWorkBenchSP_LostFocus();
            },
        {} };
}

// New Fan with the model chosen in its series; no motor chosen.
Step NewFanOf(const char* series, const char* model)
{
    return { [series, model](frmCart* form) {
                form->cmdAddNew_Click();
                form->cboSeries->setCurrentIndex(form->cboSeries->findText(QLatin1String(series)));
                form->cboList->setCurrentIndex(form->cboList->findData(gPriceDb->scalar(
                    QStringLiteral("select [Blower ID] from [Blowers] where [Model]=? order by rowid"),
                    { QLatin1String(model) })));
            },
        {} };
}

// A command whose arrangement picker (the GK series' "Select GK Series Discharge and Rotation")
// the user answers as `answer` does, once it is up. An earlier run's system end leaves a service
// that shows no window: the user's answers are scripted anew.
Step AtArrangementPicker(std::function<void(frmGKSeriesUtility*)> answer, Step step)
{
    return { [answer = std::move(answer), run = step.run](frmCart* form) {
                const auto user = std::make_shared<platform::RecordingDialogService>();
                user->nextModalSteps.push_back([answer] {
                    frmGKSeriesUtility* picker = frmGKSeriesUtility::instance();
                    picker->Form_Activate();
                    answer(picker);
                    return 0;
                });
                platform::setDialogService(user);
                run(form);
                EXPECT_TRUE(user->nextModalSteps.empty()) << "no arrangement picker";
            },
        step.answers };
}

// The picker answered with Select on the arrangement at `index` (0: THD CCW, 4: THD CW).
Step WithArrangement(int index, Step step)
{
    return AtArrangementPicker(
        [index](frmGKSeriesUtility* picker) {
            picker->Image1_Click(index);
            picker->cmdSelect_Click();
        },
        std::move(step));
}

// The system's end (TERM, then a logout's HUP) while the picker is up, on the arrangement it
// starts on or, with `index`, on the one the user highlighted: the events run (where a kill may
// come as well), and the end closes the picker as it closes a dialog, by its reject.
Step EndAtArrangementPicker(Step step, int index = -1)
{
    return AtArrangementPicker(
        [index](frmGKSeriesUtility* picker) {
            if (index >= 0)
                picker->Image1_Click(index);
            platform::deliverSystemEnd();
            platform::deliverSystemEnd();
            platform::passEventPoint();
            static_cast<QDialog*>(picker)->reject();
        },
        std::move(step));
}

// The bench fan's own line double-clicked in the tree: its arrangement asked again.
const Step kFanLineDoubleClicked {
    [](frmCart* form) { form->pvTree_NodeDblClick(form->pvTree->findKey(QStringLiteral("1K"))); }, {}
};
const Step kArrangementPickedAgain = WithArrangement(4, kFanLineDoubleClicked);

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
// A tag past its field's width (256 characters) typed and left: refused, it stays in its box.
const Step kTagPastItsWidth { [](frmCart* form) {
                                 form->txtTag->setText(QString(256, QLatin1Char('T')));
                                 form->txtTag_LostFocus();
                             },
    {} };
// Northfield's XQJ-24 (group 2) with the 300-character tag an earlier release stored.
const Step kEarlierReleasesLongTag { [](frmCart* form) {
                                        gPriceDb->execute(
                                            QStringLiteral("update [Order Details] set [Tag]=? "
                                                           "where [Group ID]=2 and [Type]='BLOWERS'"),
                                            { QString(300, QLatin1Char('L')) });
                                        form->datOrderDetails->refresh();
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

// The finder's Add New: a project row as the finder makes it, chosen. Its time is the same in
// every run of a case, which the outcomes compare.
const Step kAddNewInFinder = InFinder([] {
    gOrderId = AddProjectAsTheFinderDoes(
        *gPriceDb, QStringLiteral("Added in the finder"), QDateTime(QDate(2026, 12, 1), QTime(9, 30)));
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

// An item of another maker added on the Other Items tab.
const Step kOtherItemAdded { [](frmCart* form) {
                                InsertPriceRow(QStringLiteral("Orders - Non Tarno Items"),
                                    { { "Order ID", gOrderId }, { "Quantity", 2 }, { "Cost", 120.0 },
                                        { "Quote", 150.0 }, { "Price", 150.0 }, { "Notes", "Louvre" } });
                                form->datOrdersNonTarno->refresh();
                            },
    {} };

// Import All bringing another installation's temporary cart, with a line, as it copies one.
const Step kTemporaryCartImported {
    [](frmCart*) {
        gPriceDb->inTransaction([] {
            gPriceDb->insertRow(QStringLiteral("Orders"),
                { { QStringLiteral("Reference"), QStringLiteral("Cart of elsewhere") },
                    { QStringLiteral("Active"), -1 }, { QStringLiteral("System"), -1 } });
            InsertPriceRow(QStringLiteral("Order Details"),
                { { "Order ID", gPriceDb->lastInsertId() }, { "Group ID", 1 }, { "Type", "BLOWERS" },
                    { "Item Name", "XQJ-24" }, { "Quantity", 1 }, { "Price", 2100.0 } });
        });
    },
    {}
};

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
    { "cart_delete_fan_with_an_empty_bench", demodata::kQuoteHospital, { DeleteFromCart(3) } },
    { "other_items_delete", demodata::kQuoteHospital,
        { { [](frmCart* form) {
               form->datOrdersNonTarno->moveFirst();
               form->cmdDeleteNonTarno_Click();
           },
            { kYes } } } },
    { "other_items_typed_quantity", demodata::kQuoteHospital,
        { { [](frmCart* form) {
               platform::DataGridModel* grid = form->tgrdOrdersNonTarno->gridModel();
               grid->setData(
                   grid->index(0, grid->columnByCaption(QStringLiteral("Qty"))), QStringLiteral("7"));
           },
            {} } } },
    // The mall's GEF-2 is kept without an airflow: the drives are priced once one is typed.
    { "duty_typed_on_a_fan_stored_without_cfm", demodata::kOrderGarageProject,
        { TakeOntoBench(2), CfmTyped("1200") } },
    { "new_fan_with_a_duty_and_no_motor", demodata::kProjectClinic,
        { NewFanOf("XQJ-AF", "XQJ-24"), CfmTyped("6600"), SpTyped("2.5") } },
    // The arrangement answered for the model is part of its fan line ([Notes], and the CW part
    // number for a CW rotation): on disk with the model, and with every change of it.
    { .name = "new_fan_given_a_rotation",
        .project = demodata::kQuoteHospital,
        .steps = { WithArrangement(0, NewFanOf("GK", "GK-20")) },
        .ends = Ends::EveryCommandOnDisk },
    { .name = "cart_fan_whose_rotation_is_changed_on_the_bench",
        .project = demodata::kQuoteHospital,
        .steps = { TakeOntoBench(3), kArrangementPickedAgain },
        .ends = Ends::EveryCommandOnDisk },
    // The picker takes the arrangement it shows however it closes, at the end too: the disk holds
    // the fan with it while it is up.
    { .name = "end_at_the_arrangement_picker_of_a_new_fan",
        .project = demodata::kQuoteHospital,
        .steps = { EndAtArrangementPicker(NewFanOf("GK", "GK-20")) },
        .ends = Ends::EveryCommandOnDisk,
        .endAtPicker = true },
    { .name = "end_at_the_arrangement_picker_of_a_new_fan_in_a_new_project",
        .project = demodata::kQuoteHospital,
        .steps = { kAddNewInFinder, EndAtArrangementPicker(NewFanOf("GK", "GK-20")) },
        .ends = Ends::EveryCommandOnDisk,
        .wholeEnd = true,
        .endAtPicker = true },
    { .name = "end_at_the_arrangement_picker_on_another_arrangement",
        .project = demodata::kQuoteHospital,
        .steps = { TakeOntoBench(3), EndAtArrangementPicker(kFanLineDoubleClicked, 4) },
        .ends = Ends::EveryCommandOnDisk,
        .endAtPicker = true },
    // Bemidji's KEF-3 holds the ICS-20 its model no longer offers: the load says it is left out.
    { "cart_fan_at_its_left_out_notice_then_ticked", demodata::kQuoteUniversity,
        { TakeOntoBench(6), kTick, kPlaceInCart } },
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
    // The bench's first store refused, so the cart rows kept to undo the move stay kept: once the
    // fan is carried, they are the project left's and may not put it back there.
    { "carried_after_the_first_store_was_refused", demodata::kQuoteHospital,
        { TakeOntoBenchAsTheDiskFills(2), OpenProjectNamed(demodata::kQuoteUniversity) }, true },
    { "carried_by_import_after_the_first_store_was_refused", demodata::kQuoteHospital,
        { TakeOntoBenchAsTheDiskFills(2), ImportFileOf(demodata::kQuoteUniversity),
            OpenImported(demodata::kQuoteUniversity) },
        true },
    { "carried_into_a_project_added_after_the_first_store_was_refused", demodata::kQuoteHospital,
        { TakeOntoBenchAsTheDiskFills(2), kAddNewInFinder }, true },
    // The store refused again at the switch: the cart stays on the project left, the fan with it.
    { "not_carried_while_the_disk_stays_full", demodata::kQuoteHospital,
        { TakeOntoBenchAsTheDiskFills(2), OnAFullDisk(OpenProjectNamed(demodata::kQuoteUniversity)) }, true },
    // A refused tag costs nothing else: the fan is placed with its tag last stored, and what is
    // typed or ticked after the refusal is stored all the same.
    { .name = "tag_past_its_width_left_in_its_box",
        .project = demodata::kQuoteHospital,
        .steps = { TakeOntoBench(2), kTagPastItsWidth },
        .ends = Ends::LastChangesNothing },
    { .name = "motor_ticked_and_duty_typed_after_a_refused_tag",
        .project = demodata::kQuoteHospital,
        .steps = { TakeOntoBench(2), kTagPastItsWidth, MotorOf(3), CfmTyped("6600") },
        .ends = Ends::EveryCommandOnDisk },
    // A fan whose first store on the bench is still owed goes back to the cart as its rows stood:
    // refused by a full disk, then room again; a notice of the move still up when the end comes.
    { .name = "first_store_refused_then_room_pinecrest_gef_2",
        .project = demodata::kOrderGarageProject,
        .steps = { TakeOntoBenchAsTheDiskFills(2) },
        .diskFills = true,
        .ends = Ends::LastChangesNothing },
    { .name = "first_store_refused_then_room_westgate_ahu_3_sf",
        .project = demodata::kProjectSchool,
        .steps = { TakeOntoBenchAsTheDiskFills(1) },
        .diskFills = true,
        .ends = Ends::LastChangesNothing },
    { .name = "first_store_refused_then_room_bemidji_kef_3",
        .project = demodata::kQuoteUniversity,
        .steps = { TakeOntoBenchAsTheDiskFills(6) },
        .diskFills = true,
        .ends = Ends::LastChangesNothing },
    // A duty typed while the first store is owed is that store: every end keeps it.
    { .name = "duty_typed_while_the_first_store_is_owed",
        .project = demodata::kOrderGarageProject,
        .steps = { TakeOntoBenchAsTheDiskFills(2), CfmTyped("1200") },
        .diskFills = true,
        .ends = Ends::EveryCommandOnDisk },
    // A cart line whose tag an earlier release stored past its width: the tag it brings is no
    // new store of it.
    { .name = "cart_tag_past_its_width_from_an_earlier_release",
        .project = demodata::kQuoteHospital,
        .steps = { kEarlierReleasesLongTag, TakeOntoBench(2) },
        .ends = Ends::LastChangesNothing },
    { .name = "end_at_the_duty_notice_pinecrest_gef_2",
        .project = demodata::kOrderGarageProject,
        .steps = { TakeOntoBench(2) },
        .ends = Ends::LastChangesNothing,
        .endAtBox = "You must enter a CFM/SP" },
    { .name = "end_at_the_duty_notice_westgate_ahu_3_sf",
        .project = demodata::kProjectSchool,
        .steps = { TakeOntoBench(1) },
        .ends = Ends::LastChangesNothing,
        .endAtBox = "You must enter a CFM/SP" },
    { .name = "end_at_the_left_out_notice_bemidji_kef_3",
        .project = demodata::kQuoteUniversity,
        .steps = { TakeOntoBench(6) },
        .ends = Ends::LastChangesNothing,
        .endAtBox = "These lines of the fan have no place" },
    // The end cannot place the fan: it leaves it on disk as a kill does, for the next start.
    { .name = "ticked_then_a_full_disk_at_term_pinecrest_gef_2",
        .project = demodata::kOrderGarageProject,
        .steps = { TakeOntoBench(2), kTick },
        .ends = Ends::EveryCommandOnDisk,
        .endsOn = EndsOn::FullDiskAtTerm },
    { .name = "ticked_then_a_full_disk_at_term_then_hup_pinecrest_gef_2",
        .project = demodata::kOrderGarageProject,
        .steps = { TakeOntoBench(2), kTick },
        .ends = Ends::EveryCommandOnDisk,
        .endsOn = EndsOn::FullDiskAtTermThenHup },
    // The whole end on a project whose only fan is on the bench: the project is no empty one, and
    // is kept with its fan for the next start.
    { .name = "whole_end_on_a_full_disk_at_term_pinecrest_gef_2_alone",
        .project = demodata::kOrderGarageProject,
        .steps = { DeleteFromCart(1), TakeOntoBench(2), kTick },
        .ends = Ends::EveryCommandOnDisk,
        .endsOn = EndsOn::FullDiskAtTerm,
        .wholeEnd = true },
    { .name = "whole_end_on_a_full_disk_at_term_then_hup_pinecrest_gef_2_alone",
        .project = demodata::kOrderGarageProject,
        .steps = { DeleteFromCart(1), TakeOntoBench(2), kTick },
        .ends = Ends::EveryCommandOnDisk,
        .endsOn = EndsOn::FullDiskAtTermThenHup,
        .wholeEnd = true },
    { .name = "whole_end_held_by_another_program_pinecrest_gef_2_alone",
        .project = demodata::kOrderGarageProject,
        .steps = { DeleteFromCart(1), TakeOntoBench(2), kTick },
        .ends = Ends::EveryCommandOnDisk,
        .endsOn = EndsOn::HeldFromTheTermThenHup,
        .wholeEnd = true },
    // The move whose first store is still owed cannot be put back either.
    { .name = "whole_end_on_a_full_disk_at_term_first_store_owed_pinecrest_gef_2_alone",
        .project = demodata::kOrderGarageProject,
        .steps = { DeleteFromCart(1), TakeOntoBenchAsTheDiskFills(2) },
        .diskFills = true,
        .ends = Ends::LastChangesNothing,
        .endsOn = EndsOn::FullDiskAtTerm,
        .wholeEnd = true },
    { .name = "whole_end_on_a_full_disk_at_term_only_fan_of_an_inactive_project",
        .project = demodata::kProjectKitchen,
        .steps = { TakeOntoBench(1), CfmTyped("3000") },
        .ends = Ends::EveryCommandOnDisk,
        .endsOn = EndsOn::FullDiskAtTerm,
        .wholeEnd = true },
    // A new project named in the finder whose first fan never reached its cart.
    { .name = "whole_end_on_a_full_disk_at_term_first_fan_of_a_new_project",
        .project = demodata::kQuoteHospital,
        .steps = { kAddNewInFinder, kNewFan, kDuty },
        .ends = Ends::EveryCommandOnDisk,
        .endsOn = EndsOn::FullDiskAtTerm,
        .wholeEnd = true },
    { .name = "whole_end_on_a_full_disk_at_term_then_hup_first_fan_of_a_new_project",
        .project = demodata::kQuoteHospital,
        .steps = { kAddNewInFinder, kNewFan, kDuty },
        .ends = Ends::EveryCommandOnDisk,
        .endsOn = EndsOn::FullDiskAtTermThenHup,
        .wholeEnd = true },
    { .name = "whole_end_held_by_another_program_first_fan_of_a_new_project",
        .project = demodata::kQuoteHospital,
        .steps = { kAddNewInFinder, kNewFan, kDuty },
        .ends = Ends::EveryCommandOnDisk,
        .endsOn = EndsOn::HeldFromTheTermThenHup,
        .wholeEnd = true },
    // With room the whole end places the only fan once and keeps its project; a fan the user
    // discarded leaves its project empty, and the end deletes it.
    { .name = "whole_end_with_room_only_fan_of_an_inactive_project",
        .project = demodata::kProjectKitchen,
        .steps = { TakeOntoBench(1) },
        .wholeEnd = true },
    { .name = "whole_end_with_room_first_fan_of_a_new_project",
        .project = demodata::kQuoteHospital,
        .steps = { kAddNewInFinder, kNewFan, kDuty },
        .ends = Ends::EveryCommandOnDisk,
        .wholeEnd = true },
    { .name = "whole_end_on_a_full_disk_at_term_only_fan_discarded",
        .project = demodata::kProjectKitchen,
        .steps = { TakeOntoBench(1), kBenchDelete },
        .endsOn = EndsOn::FullDiskAtTerm,
        .wholeEnd = true },
    // A cart never named (no project: the cart makes a temporary one). The system's end keeps it
    // under its name where it holds lines or a fan on its workbench; so does a start after a kill.
    // One empty, one of other makers' items alone, one left by "No" to saving it before Open, and a
    // temporary cart an import brought from another installation go, at the end and at the start.
    { .name = "cart_never_named_with_lines_only",
        .project = nullptr,
        .steps = { WithArrangement(0, NewFanOf("GK", "GK-20")), kPlaceInCart },
        .wholeEnd = true },
    { .name = "cart_never_named_with_lines_and_a_bench_fan",
        .project = nullptr,
        .steps = { WithArrangement(0, NewFanOf("GK", "GK-20")), kPlaceInCart, kNewFan, kDuty },
        .wholeEnd = true },
    { .name = "cart_never_named_with_a_bench_fan_alone",
        .project = nullptr,
        .steps = { WithArrangement(0, NewFanOf("GK", "GK-20")) },
        .ends = Ends::EveryCommandOnDisk },
    { .name = "cart_never_named_at_the_arrangement_picker_of_its_only_fan",
        .project = nullptr,
        .steps = { EndAtArrangementPicker(NewFanOf("GK", "GK-20")) },
        .wholeEnd = true,
        .endAtPicker = true },
    { .name = "cart_never_named_emptied",
        .project = nullptr,
        .steps = { kNewFan, kBenchDelete },
        .wholeEnd = true },
    { .name = "cart_never_named_with_other_makers_items_alone",
        .project = nullptr,
        .steps = { kOtherItemAdded },
        .wholeEnd = true },
    { .name = "cart_never_named_left_by_no_before_open",
        .project = nullptr,
        .steps = { WithArrangement(0, NewFanOf("GK", "GK-20")), kPlaceInCart,
            { OpenProjectNamed(demodata::kQuoteHospital).run, { kNo } } },
        .ends = Ends::EveryCommandOnDisk,
        .wholeEnd = true },
    { .name = "cart_never_named_beside_a_temporary_cart_imported",
        .project = nullptr,
        .steps = { kTemporaryCartImported, WithArrangement(0, NewFanOf("GK", "GK-20")) },
        .ends = Ends::EveryCommandOnDisk,
        .wholeEnd = true },
};

// The user at the boxes: the answers given, then each box's first button.
class User : public platform::MessageService {
public:
    void answer(QList<int> answers) { mAnswers = std::move(answers); }
    void endAt(const char* box) { mEndAt = QLatin1String(box); }
    int show(const platform::MessageRequest& request) override
    {
        mTexts << request.text;
        if (!mEndAt.isEmpty() && request.text.startsWith(mEndAt)) {
            mEndAt.clear();
            endCame = true;
            // What the bench shows while the box is up, and the prices of the rows on disk.
            if (frmCart::isLoaded())
                pricesAtEnd = { frmCart::instance()->txtExtendedPrice->text() + QLatin1Char('/')
                        + frmCart::instance()->txtUnitPrice->text(),
                    StoredBenchPriceTexts(*gPriceDb, gOrderId).first + QLatin1Char('/')
                        + StoredBenchPriceTexts(*gPriceDb, gOrderId).second };
            platform::deliverSystemEnd();
            platform::deliverSystemEnd();
            return platform::EscapeAnswer(request.style);
        }
        if (!mAnswers.isEmpty())
            return mAnswers.takeFirst();
        return request.buttons() == platform::MsgYesNo || request.buttons() == platform::MsgYesNoCancel
            ? platform::ResultYes
            : platform::ResultOk;
    }
    QStringList mTexts;
    bool endCame = false;
    QPair<QString, QString> pricesAtEnd;

private:
    QList<int> mAnswers;
    QString mEndAt;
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
        if (!copies.isEmpty()) {
            copies.last().atPoint = true;
            copies.last().endAtPicker = frmGKSeriesUtility::isLoaded()
                && (platform::systemEnding() || platform::endWaitsForCommand());
        }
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
        // Taken while a picker was up and the system's end had come: what a kill then leaves.
        bool endAtPicker = false;
        // The project open when the copy was taken.
        int32_t openProject = 0;
    };
    QList<Copy> copies;
    int step = 0;

private:
    QString mDatabase;
    QString mFolder;
};

// What the saved projects hold after an Exit: every project's [Orders] row and its [Order
// Details] rows, one line each, every column but the row's own id. A Null reads as the empty text,
// as the cart reads it: a line placed back writes a Null text as empty. A group's lines are
// compared whatever their order: a group placed back is written in the workbench's order.
QString OutcomeOf(platform::SqlDatabase& db)
{
    // The Exit: the bench lines go, and every project without a line.
    db.execute(QStringLiteral("Delete from [Group Cursor]"));
    db.execute(QStringLiteral(
        "Delete from [Orders] where not exists (select 1 from [Order Details] where [Order "
        "Details].[Order ID] = [Orders].[Order ID]) and not exists (select 1 from [Orders - Non "
        "Tarno Items] where [Orders - Non Tarno Items].[Order ID] = [Orders].[Order ID])"));
    const auto columns = [](const QSqlRecord& row, const char* ownId) {
        QStringList values;
        for (int column = 0; column < row.count(); ++column)
            if (row.fieldName(column).compare(QLatin1String(ownId), Qt::CaseInsensitive) != 0)
                values << row.fieldName(column) + QLatin1Char('=') + row.value(column).toString();
        return values.join(QLatin1Char('|'));
    };
    QStringList lines;
    for (const QSqlRecord& project :
        db.rows(QStringLiteral("select * from [Orders] where not [System] order by [Order ID]"))) {
        lines << columns(project, "Order ID");
        QStringList rows;
        for (const QSqlRecord& row :
            db.rows(QStringLiteral("select * from [Order Details] where [Order ID]=? order by [Group ID]"),
                { project.value(QStringLiteral("Order ID")) }))
            rows << QStringLiteral("  ") + columns(row, "Order Detail ID");
        rows.sort();
        lines << rows;
    }
    return lines.join(QLatin1Char('\n'));
}

// The saved projects whose stored totals are not the sums of their rows, with both figures.
QString TotalsNotAddingUp(platform::SqlDatabase& db)
{
    QStringList wrong;
    for (const QSqlRecord& project : db.rows(QStringLiteral(
             "select [Order ID], [Reference], [Freight], [Tarno List], [Tarno Cost], [Tarno Quote], [Non "
             "Tarno Cost], [Non Tarno Quote], [Total Cost], [Total Quote] from [Orders] where not [System] "
             "order by [Order ID]"))) {
        const CartTotals sums = ReadCartTotals(db, project.value(0).toInt());
        const Currency freight = Currency::fromVariant(project.value(2));
        const Currency expected[] = { sums.list, sums.cost, sums.quote, sums.otherCost, sums.otherQuote,
            sums.cost + sums.otherCost, sums.quote + sums.otherQuote + freight };
        QStringList stored;
        QStringList added;
        bool differ = false;
        for (int i = 0; i < 7; ++i) {
            const Currency value = Currency::fromVariant(project.value(3 + i));
            differ = differ || value != expected[i];
            stored << value.toString();
            added << expected[i].toString();
        }
        if (differ)
            wrong << QStringLiteral("%1: stored %2, rows %3")
                         .arg(project.value(1).toString(), stored.join(QLatin1Char('/')),
                             added.join(QLatin1Char('/')));
    }
    return wrong.join(QStringLiteral("; "));
}

// The lines of one outcome that the other lacks, for a failure's message.
std::string Differences(const QString& left, const QString& other)
{
    const QStringList otherLines = other.split(QLatin1Char('\n'));
    QStringList missing;
    for (const QString& line : left.split(QLatin1Char('\n')))
        if (!otherLines.contains(line))
            missing << line;
    return missing.mid(0, 12).join(QLatin1Char('\n')).toStdString();
}

// Whether two outcomes are the same; where not, the lines each has that the other lacks.
testing::AssertionResult SameOutcome(const QString& left, const QString& closed)
{
    if (left == closed)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "left, not the closing:\n"
                                       << Differences(left, closed) << "\nthe closing, not left:\n"
                                       << Differences(closed, left);
}

class AWorkbenchFanLeftAtAHardEnd : public CartWindowTest, public ::testing::WithParamInterface<Case> {
protected:
    void TearDown() override
    {
        if (frmCart::isLoaded()) {
            emptyBenchQuietly();
            frmCart::instance()->unload();
        }
        CartWindowTest::TearDown();
        closeFillingDisk();
        platform::setClockOverride({});
    }

    // The disk a case fills goes with the connection opened on it.
    void closeFillingDisk()
    {
        if (!mDisk)
            return;
        gPriceDb.reset();
        mDisk.reset();
    }

    // What the saved projects hold after an Exit, in short for figures worked by hand: the case's
    // project as its groups ("group fan lines $list") and stored totals, the others as their number
    // and stored lists.
    static QString outcomeOf(platform::SqlDatabase& db, const QString& reference)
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
            if (row.value(1).toString() != reference) {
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
        closeFillingDisk();
        platform::ResetAllModules();
        mFolder = std::make_unique<TempFolder>();
        const bool heldAtEnd = c.endsOn == EndsOn::HeldFromTheTermThenHup;
        const bool fullAtEnd = c.endsOn != EndsOn::Room && !heldAtEnd;
        if (c.diskFills || fullAtEnd)
            mDisk.emplace(mFolder->path(), false);
        EXPECT_FALSE(OpenDemoCopy(*mFolder).isEmpty());
        mUser = std::make_shared<User>();
        if (c.endAtBox)
            mUser->endAt(c.endAtBox);
        platform::setMessageService(mUser);
        gPriceField = QStringLiteral("US Price");
        gCanadaPricing = false;
        // The demo's clips play (no sound device: level 2).
        gSoundLevel = 2;
        // A cart never named is a project the cart makes, named by the clock: the same in every run.
        platform::setClockOverride(QDateTime(QDate(2026, 12, 18), QTime(11, 48, 44)));
        const int32_t order = c.project
            ? gPriceDb
                  ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                      { QString::fromLatin1(c.project) })
                  .toInt()
            : 0;
        EXPECT_TRUE(order > 0 || !c.project);
        frmCart* form = loadCart(order);
        const QString reference
            = gPriceDb
                  ->scalar(
                      QStringLiteral("select [Reference] from [Orders] where [Order ID]=?"), { gOrderId })
                  .toString();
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
            {
                const platform::RunningCommand running;
                c.steps[i].run(form);
            }
            EXPECT_EQ(TotalsNotAddingUp(*gPriceDb), QString()) << "after command " << i + 1;
        }
        if (copies) {
            copies->take();
            platform::setEventPointHook(nullptr);
            sqlite3_trace_v2(gPriceDb->native(), 0, nullptr, nullptr);
        }
        // The closing as the system's end runs it, once, for its TERM and a logout's HUP after it:
        // nothing asked, the bench fan placed. An end that came inside a command runs now.
        bool closing = false;
        platform::setSystemEndHandlers({ .endNow =
                                             [form, &closing, fullAtEnd] {
                                                 closing = true;
                                                 bool cancel = false;
                                                 FullDiskForSqlite::setFull(fullAtEnd);
                                                 form->Form_QueryUnload(cancel);
                                                 FullDiskForSqlite::setFull(false);
                                                 EmptyWorkbenchesAtEnd();
                                             },
            .saveForSession = {} });
        // The whole end: the disk full or the database held while the window closes (as the
        // program's CloseOtherWindows closes it), room again or the database let go for the
        // end's deletes after it.
        if (c.wholeEnd)
            platform::setSystemEndHandlers(
                { .endNow =
                        [form, &closing, fullAtEnd, heldAtEnd] {
                            closing = true;
                            EndAtSystemEnd([form, fullAtEnd, heldAtEnd] {
                                std::unique_ptr<platform::SqlDatabase> holder;
                                if (heldAtEnd) {
                                    sqlite3_busy_timeout(gPriceDb->native(), 20);
                                    holder = platform::SqlDatabase::openFile(gPriceDb->path());
                                    holder->execute(QStringLiteral("BEGIN EXCLUSIVE"));
                                }
                                FullDiskForSqlite::setFull(fullAtEnd);
                                form->close();
                                FullDiskForSqlite::setFull(false);
                                if (holder)
                                    holder->execute(QStringLiteral("ROLLBACK"));
                            });
                        },
                    .saveForSession = {} });
        platform::setProcessEndForTests([] {});
        if (c.endAtBox && steps == int(c.steps.size())) {
            EXPECT_TRUE(mUser->endCame) << "no box \"" << c.endAtBox << "\"";
            EXPECT_EQ(mUser->pricesAtEnd.first, mUser->pricesAtEnd.second) << "the prices shown at the box";
            EXPECT_NE(mUser->pricesAtEnd.second, QStringLiteral("/"));
        }
        testing::internal::CaptureStderr();
        QCoreApplication::processEvents();
        platform::deliverSystemEnd();
        if (c.endsOn != EndsOn::FullDiskAtTerm)
            platform::deliverSystemEnd();
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(closing);
        if (frmCart::isLoaded()) {
            emptyBenchQuietly();
            frmCart::instance()->unload();
        }
        if (c.wholeEnd)
            OpenDatabases();
        if (c.endsOn != EndsOn::Room || c.wholeEnd)
            for (const LeftBenchFan& fan : PlaceFansLeftOnWorkbench(*gPriceDb))
                EXPECT_TRUE(fan.placed) << fan.error.toStdString();
        EXPECT_EQ(TotalsNotAddingUp(*gPriceDb), QString()) << "after the end";
        const QString outcome = OutcomeOf(*gPriceDb);
        mClosedInShort = outcomeOf(*gPriceDb, reference);
        return outcome;
    }

    std::optional<FullDiskForSqlite> mDisk;
    std::unique_ptr<TempFolder> mFolder;
    std::shared_ptr<User> mUser;
    // The last closing's outcome in short.
    QString mClosedInShort;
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

    if (c.ends == Ends::LastChangesNothing)
        EXPECT_TRUE(SameOutcome(closed[steps], closed[steps - 1])) << "the closing after the last command";
    if (c.ends == Ends::EveryCommandOnDisk)
        EXPECT_NE(closed[steps], closed[steps - 1]) << "the last command kept nothing";

    // Each copy as the next start finds it: its fan placed, then an Exit.
    int lastStep = 0;
    bool after = false;
    // What the start places from the disk as each command left it (its last copy).
    QMap<int, QString> leftAfter;
    int killsAtPicker = 0;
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
            // The start's first change keeps the cart's project never named as the end keeps it.
            KeepCartProjectLeftOpen(*db);
            placed = PlaceFansLeftOnWorkbench(*db);
            EXPECT_EQ(TotalsNotAddingUp(*db), QString()) << "after the start";
            // The box names the project and the group the fan went into.
            for (const LeftBenchFan& fan : placed)
                EXPECT_EQ(
                    db->scalar(QStringLiteral("select [Reference] from [Orders] where [Order ID]=? and "
                                              "exists (select 1 from [Order Details] where [Order ID]=? "
                                              "and [Group ID]=?)"),
                          { fan.orderId, fan.orderId, fan.groupId })
                        .toString(),
                    fan.project)
                    << LeftBenchFansMessage(placed).toStdString();
            left = OutcomeOf(*db);
            // A second start, after that Exit, changes nothing.
            EXPECT_FALSE(KeepCartProjectLeftOpen(*db).has_value());
            const QList<LeftBenchFan> again = PlaceFansLeftOnWorkbench(*db);
            EXPECT_TRUE(again.isEmpty()) << LeftBenchFansMessage(again).toStdString();
            EXPECT_TRUE(SameOutcome(OutcomeOf(*db), left)) << "a second start";
        }
        for (const LeftBenchFan& fan : placed) {
            EXPECT_TRUE(fan.placed) << fan.fan.toStdString() << ": " << fan.error.toStdString();
            // What this release leaves fits: its input is used, its group is free.
            EXPECT_FALSE(fan.keptInputUnfit || fan.withoutDuty || fan.repeatsGroup)
                << LeftBenchFansMessage(placed).toStdString();
        }
        // A kill while the picker is up leaves what the system's end at that moment places.
        if (copy.endAtPicker) {
            ++killsAtPicker;
            EXPECT_TRUE(SameOutcome(left, closed[steps])) << "a kill while the picker is up";
        }
        // A bench emptied (placed, deleted, discarded) is empty on disk before any box or clip.
        if (copy.atPoint && !copy.benchShowsFan)
            EXPECT_TRUE(placed.isEmpty())
                << "placed from a bench that showed no fan: " << LeftBenchFansMessage(placed).toStdString();
        leftAfter.insert(copy.step, left);
        const QString& before = closed[qMax(0, copy.step - 1)];
        const QString& done = closed[copy.step];
        if (left == done && left != before)
            after = true;
        else if (after || left != before)
            ADD_FAILURE() << "left, not before the command:\n"
                          << Differences(left, before) << "\nbefore, not left:\n"
                          << Differences(before, left) << "\nleft, not after the command:\n"
                          << Differences(left, done) << "\nafter, not left:\n"
                          << Differences(done, left);
        QFile::remove(copy.file + QStringLiteral("-journal"));
        QFile::remove(copy.file);
    }
    EXPECT_EQ(killsAtPicker > 0, c.endAtPicker) << "copies while the picker was up at the end";
    // A command that wrote nothing leaves the disk as the one before it did.
    if (c.ends == Ends::EveryCommandOnDisk)
        for (int step = 1; step <= steps; ++step) {
            if (!leftAfter.contains(step))
                leftAfter.insert(step, leftAfter.value(step - 1));
            EXPECT_TRUE(SameOutcome(leftAfter.value(step), closed[step])) << "a kill after command " << step;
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
        QStringLiteral(
            "Zephal13 last ended without placing the workbench fans in the cart; they have been "
            "placed now:\r\n\r\nXQJ-24 (tag EF-7) placed in the cart of \"%1\" (fan group 5). It came "
            "back without its duty and drive, which the earlier release that left it did not keep: take "
            "it onto the workbench and enter its CFM and SP again, then choose its motor and drive.")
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

// What no end of this release leaves, found by a start: an earlier release's end, a damaged or
// hand-edited database, a disk without room. The start places each fan it can, never into a group
// the cart holds, without an input that does not fit its lines, and says in its box what the user
// should check or enter again.
class AStartAfterAnEarlierRelease : public AWorkbenchFanLeftAtAHardEnd {
protected:
    // The disk a hard end leaves after the commands on the project (Northfield unless named), as a
    // file of its own; what the closing from the same state gives goes to `closed`.
    QString diskAfter(QList<Step> steps, QString* closed = nullptr,
        const char* project = demodata::kQuoteHospital, bool diskFills = false)
    {
        const Case c { "disk", project, std::move(steps), diskFills };
        DiskCopies copies(mCopies.path());
        const QString outcome = runThenEnd(c, int(c.steps.size()), &copies);
        if (closed)
            *closed = outcome;
        // The run ended as the system ends it; the start is a run of its own.
        platform::ResetAllModules();
        platform::setMessageService(mUser);
        const QString file = QDir(mCopies.path()).filePath(QStringLiteral("left%1.mdb").arg(++mDisks));
        EXPECT_TRUE(QFile::copy(copies.copies.last().file, file));
        for (const DiskCopies::Copy& copy : copies.copies)
            QFile::remove(copy.file);
        return file;
    }

    // Each statement run on the disk, as the state to be found was left.
    static void leave(const QString& file, const QStringList& statements, const QVariantList& values = {})
    {
        const std::unique_ptr<platform::SqlDatabase> db = platform::SqlDatabase::openFile(file);
        for (const QString& statement : statements)
            db->execute(statement, statement.count(QLatin1Char('?')) > 0 ? values : QVariantList());
    }

    // The start's placing on the disk: the box's text, then what the projects hold after an Exit.
    static QStringList started(const QString& file)
    {
        const std::unique_ptr<platform::SqlDatabase> db = platform::SqlDatabase::openFile(file);
        const QList<LeftBenchFan> fans = PlaceFansLeftOnWorkbench(*db);
        return { LeftBenchFansMessage(fans), outcomeOf(*db, demodata::kQuoteHospital) };
    }

    // The program started as it starts on a folder of its own whose price database is the disk, as
    // far as the start's first change (the temporary carts deleted).
    void startOn(const QString& disk)
    {
        mProgram = std::make_unique<TempFolder>();
        ASSERT_FALSE(OpenDemoCopy(*mProgram).isEmpty());
        const QString database = gPriceDb->path();
        CloseDatabases();
        ASSERT_TRUE(QFile::remove(database));
        ASSERT_TRUE(QFile::copy(disk, database));
        OpenDatabases();
    }

    static QString placedBox(const QString& lines)
    {
        return QStringLiteral("Zephal13 last ended without placing the workbench fans in the cart; they have "
                              "been placed now:\r\n\r\n")
            + lines;
    }

    TempFolder mCopies;
    int mDisks = 0;
    std::unique_ptr<TempFolder> mProgram;
};

const char* const kNorthfield = demodata::kQuoteHospital;
const QString kTags = QStringLiteral("SF-2A, SF-2B");
// Northfield's groups but its fan group 2 (XQJ-24 SF-2A, SF-2B, 6 lines, $14,730), and the other projects.
const QString kGroup1 = QStringLiteral(
    "1 GK-20 EF-10 Boiler room exhaust; interlocked with the combustion air damper. 4 $3705");
const QString kGroups3And4 = QStringLiteral(
    "3 GK-20 EF-11  8 $4160, 4 6J-16 HVLS-1, HVLS-2 Loading dock and ambulance bay; mount at 24 ft to the "
    "blades. 3 $12840");
const QString kOthers = QStringLiteral("25 other projects, $413680");

// An earlier release kept no input beside the bench lines and wrote no duty on them; its Place &
// Copy left the copy with the group it had placed (as a Place in Cart cut between its two writes
// leaves the lines on disk).
TEST_F(AStartAfterAnEarlierRelease, PlacesItsFanNeverIntoAGroupTheCartHoldsAndSaysWhatToEnterAgain)
{
    const QString withoutDuty = QStringLiteral("It came back without its duty and drive, which the earlier "
                                               "release that left it did not keep: take it "
                                               "onto the workbench and enter its CFM and SP again, then "
                                               "choose its motor and drive; enter its Tag Qty "
                                               "in the cart again.");
    struct Left {
        const char* name;
        QList<Step> steps;
        QStringList earlierRelease;
        QString box;
        QString project;
    } const cases[] = {
        { "copy_after_place_and_copy", { TakeOntoBench(2), kPlaceAndCopy },
            { QStringLiteral("update [Group Cursor] set [Group ID]=2"),
                QStringLiteral("Delete from [Bench Placing]") },
            placedBox(QStringLiteral(
                "XQJ-24 placed in the cart of \"%1\" (fan group 5). It may repeat fan group 2 (a "
                "copy Place & Copy left, or a Place in Cart cut short): if so, delete one of "
                "the two. %2")
                          .arg(QLatin1String(kNorthfield), withoutDuty)),
            QStringLiteral("%1, 2 XQJ-24 SF-2A, SF-2B  6 $14730, %2, 5 XQJ-24   6 $14730 | stored "
                           "50165/26085.8/33911.54/55988.26 | %3")
                .arg(kGroup1, kGroups3And4, kOthers) },
        { "cart_fan_taken_onto_the_bench", { TakeOntoBench(2) },
            { QStringLiteral("Delete from [Bench Placing]") },
            placedBox(QStringLiteral("XQJ-24 (tag %1) placed in the cart of \"%2\" (fan group 2). %3")
                          .arg(kTags, QLatin1String(kNorthfield), withoutDuty)),
            QStringLiteral(
                "%1, 2 XQJ-24 SF-2A, SF-2B  6 $14730, %2 | stored 35435/18426.2/23954.06/46030.78 | %3")
                .arg(kGroup1, kGroups3And4, kOthers) },
    };
    for (const Left& c : cases) {
        SCOPED_TRACE(c.name);
        const QString disk = diskAfter(c.steps);
        leave(disk, c.earlierRelease);
        const QStringList start = started(disk);
        EXPECT_EQ(start.value(0), c.box);
        EXPECT_EQ(start.value(1), c.project);
        // Nothing more at the next start.
        EXPECT_EQ(started(disk).value(0), QString());
    }
}

// A kept input that does not fit the lines it was kept with (damaged, edited by hand, another
// fan's) placed the fan blank or as the other fan: the lines are placed with the input their fan
// line and the catalogue give, and the box says the kept input could not be used.
TEST_F(AStartAfterAnEarlierRelease, PlacesItsFanWithoutAKeptInputThatDoesNotFitItsLines)
{
    const QString taken = diskAfter({ TakeOntoBench(2) });
    // A text that cannot be used loses the duty and drive it held: the fan comes back in its group
    // at its prices, and the box says what to enter again.
    const QString closed = mClosedInShort;
    // Rows as the kept text holds them: every column but the row's own id.
    const auto keptRows = [](const QList<QSqlRecord>& rows, const char* ownId) {
        QJsonArray array;
        for (const QSqlRecord& line : rows) {
            QJsonObject fields;
            for (int column = 0; column < line.count(); ++column)
                if (line.fieldName(column).compare(QLatin1String(ownId), Qt::CaseInsensitive) != 0)
                    fields.insert(line.fieldName(column),
                        line.isNull(column) ? QJsonValue(QJsonValue::Null)
                                            : QJsonValue::fromVariant(line.value(column)));
            array.append(fields);
        }
        return array;
    };
    QString kept;
    int32_t north = 0;
    // The bench lines but the fan line, as lines kept from before a change without an input.
    QString linesWithoutFan;
    {
        const std::unique_ptr<platform::SqlDatabase> db = platform::SqlDatabase::openFile(taken);
        kept = db->scalar(QStringLiteral("select [Placing] from [Bench Placing]")).toString();
        north = db->scalar(QStringLiteral("select [Order Id] from [Bench Placing]")).toInt();
        linesWithoutFan = QString::fromUtf8(QJsonDocument(
            QJsonObject { { QStringLiteral("linesBeforeChange"),
                              keptRows(db->rows(QStringLiteral("select * from [Group Cursor] where "
                                                               "[Type]<>'BLOWERS' order by [Order]")),
                                  "Order") },
                { QStringLiteral("inputKept"),
                    false } }).toJson(QJsonDocument::Compact));
    }
    const QJsonObject input = QJsonDocument::fromJson(kept.toUtf8()).object();
    // The model list shows the shaft sizes.
    ASSERT_EQ(input.value(QStringLiteral("model")).toString(), QStringLiteral("XQJ-24:  1-11/16"));
    const auto edited = [&input](const std::function<void(QJsonObject&)>& edit) {
        QJsonObject object = input;
        edit(object);
        return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    };
    const QString notUsed = QStringLiteral(
        "XQJ-24 (tag %1) placed in the cart of \"%2\" (fan group 2). Its kept workbench input could not be "
        "used "
        "(damaged, or another fan's): it was placed as its lines and the catalogue give it, without its duty "
        "and "
        "drive: take it onto the workbench and enter its CFM and SP again, then choose its motor and drive; "
        "enter its Tag Qty in the cart again.")
                                .arg(kTags, QLatin1String(kNorthfield));
    // Rows kept inside the text to put the fan back as it stood: its cart rows before the move, its
    // lines before a change.
    // The flag beside lines kept from before a change, as a hand may leave it: true, false or none.
    enum class Flag { True, False, Missing };
    const auto keeping = [&edited](const char* key, QJsonArray rows, Flag inputKept = Flag::True) {
        return edited([key, &rows, inputKept](QJsonObject& object) {
            object.insert(QLatin1String(key), rows);
            if (QLatin1String(key) == QLatin1String("linesBeforeChange") && inputKept != Flag::Missing)
                object.insert(QStringLiteral("inputKept"), inputKept == Flag::True);
        });
    };
    const QString rowsNotUsed = QStringLiteral(
        "XQJ-24 (tag %1) placed in the cart of \"%2\" (fan group 2). What was kept to put it "
        "back as it stood could not be used (damaged, or another fan's): it was placed as its "
        "workbench lines give it.")
                                    .arg(kTags, QLatin1String(kNorthfield));
    const auto row = [north](QJsonObject fields, const char* project = "Order ID") {
        fields.insert(QLatin1String(project), north);
        return fields;
    };
    // The fan's rows as they stood in the cart before the move (every column but the row's own
    // id), as the move onto the bench keeps them, and what the projects held then.
    QJsonArray cartRows;
    QString asItStood;
    {
        const QString demo = QDir(mCopies.path()).filePath(QStringLiteral("demo.mdb"));
        ASSERT_TRUE(QFile::copy(mTemp.file(QStringLiteral("Zephal/zephal.dta/Database/zepprice.mdb")), demo));
        const std::unique_ptr<platform::SqlDatabase> db = platform::SqlDatabase::openFile(demo);
        cartRows = keptRows(db->rows(QStringLiteral("select * from [Order Details] where [Order ID]=? "
                                                    "and [Group ID]=2 order by [Order Detail ID]"),
                                { north }),
            "Order Detail ID");
        ASSERT_FALSE(cartRows.isEmpty());
        asItStood = outcomeOf(*db, kNorthfield);
    }
    const QString deleteLines = QStringLiteral("delete from [Group Cursor]");
    // The fan on the bench the project's only one: its cart lines and other makers' items gone.
    const QStringList onlyFan
        = { QStringLiteral("delete from [Order Details] where [Order ID]=%1").arg(north),
              QStringLiteral("delete from [Orders - Non Tarno Items] where [Order ID]=%1").arg(north) };
    const QString twoFanLines
        = QStringLiteral("insert into [Group Cursor] ([Order Id], [Group ID], [Type], [Item Name], [Price], "
                         "[Quantity]) select [Order Id], [Group ID], 'BLOWERS', 'GK-20', 2145, 1 from [Group "
                         "Cursor] where [Type]='BLOWERS'");
    const QString backAsItStood = QStringLiteral(
        "XQJ-24 (tag %1) is back in the cart of \"%2\" as it stood before it was taken onto the workbench "
        "(fan group 2)")
                                      .arg(kTags, QLatin1String(kNorthfield));
    const QString linesLost = QStringLiteral(
        "%1 of \"%2\" could not be placed in the cart: Its workbench lines were lost when Zephal13 last "
        "ended, and %3  It is not in the cart, and what was kept of it stays until the project is opened in "
        "Pricing: enter the fan again.");
    const auto noFanLine = [](const char* fan, const char* lines) {
        return QStringLiteral(
            "%1 of \"%2\" could not be placed in the cart: Its workbench lines hold no fan line (%3), and a "
            "fan has one: none of them was placed.  It is not in the cart, and its workbench lines are "
            "deleted as soon as the project is opened in Pricing, or else when Zephal13 ends: enter the fan "
            "again.")
            .arg(QLatin1String(fan), QLatin1String(kNorthfield), QLatin1String(lines));
    };
    // The bench lines of the fan group but its fan line, each named as far as the box quotes a name.
    const char* const withoutFan
        = "5 HP TEFC Premium Efficiency, 1750 RPM, 3 Phase, 2...; Drives; Motor & Drives Mounting; Inlet "
          "Guard; 1 in. Deflection Spring Isolators (set of 4)";
    const char* const withTheFan
        = "XQJ-24; 5 HP TEFC Premium Efficiency, 1750 RPM, 3 Phase, 2...; Drives; Motor & Drives Mounting; "
          "Inlet Guard; 1 in. Deflection Spring Isolators (set of 4)";
    // What the start did with the fan: placed it from its lines, put its cart rows back as they
    // stood, or left it out with its rows kept.
    enum class Start { Placed, PutBack, NotPlaced };
    struct Kept {
        const char* name;
        QString text;
        QString line;
        // The input itself fits: the fan keeps its duty and drive.
        bool inputUsed = false;
        Start start = Start::Placed;
        // Run on the disk as well: the bench lines as an earlier end or a hand left them.
        QStringList statements = {};
        // The text holds lines kept from before a change, put back as the bench: nothing of it is
        // kept then.
        bool linesPutBack = false;
    } const cases[] = {
        { "as_kept", kept, QString() },
        { "cut_short", kept.left(kept.size() / 2), notUsed },
        { "another_fans", edited([](QJsonObject& object) {
             object.insert(QStringLiteral("model"), QStringLiteral("GK-20"));
             object.insert(QStringLiteral("description"), QStringLiteral("Centrifugal inline fan"));
             object.insert(QStringLiteral("cfm"), QStringLiteral("3880"));
             QJsonObject drive = object.value(QStringLiteral("drive")).toObject();
             drive.insert(QStringLiteral("belt"), QStringLiteral("B48"));
             object.insert(QStringLiteral("drive"), drive);
         }),
            notUsed },
        { "a_number_held_as_another_kind",
            edited([](QJsonObject& object) { object.insert(QStringLiteral("cfm"), 5490); }), notUsed },
        { "its_drive_missing", edited([](QJsonObject& object) { object.remove(QStringLiteral("drive")); }),
            notUsed },
        // A name of no column of the table reached the statement: this one wrote a line under every
        // project.
        { "cart_rows_naming_no_column",
            keeping("cartRowsBeforeMove",
                { row({ { "Group ID", 2 },
                    { "Type]) select [Order ID], 'BLOWERS' from [Orders] --",
                        QStringLiteral("BLOWERS") } }) }),
            rowsNotUsed, true },
        { "cart_rows_of_another_project",
            keeping("cartRowsBeforeMove",
                { QJsonObject {
                    { "Order ID", north + 1 }, { "Group ID", 2 }, { "Type", QStringLiteral("BLOWERS") } } }),
            rowsNotUsed, true },
        { "cart_rows_priced_past_an_amount",
            keeping("cartRowsBeforeMove",
                { row({ { "Group ID", 2 }, { "Type", QStringLiteral("BLOWERS") },
                    { "Item Name", QStringLiteral("XQJ-24") }, { "Price", 1e300 } }) }),
            rowsNotUsed, true },
        { "cart_rows_of_another_kind",
            keeping("cartRowsBeforeMove", { row({ { "Group ID", 2 }, { "Type", 5 } }) }), rowsNotUsed, true },
        // Values no window of the cart stores: put back, totals no project holds (the fan placed at no
        // start), a group without its fan line.
        { "cart_rows_of_a_quantity_no_box_takes",
            keeping("cartRowsBeforeMove",
                { row({ { "Group ID", 2 }, { "Type", QStringLiteral("BLOWERS") },
                    { "Item Name", QStringLiteral("XQJ-24") }, { "Price", 9395 }, { "Quantity", 1e308 } }) }),
            rowsNotUsed, true },
        { "cart_rows_of_a_kind_of_line_the_cart_does_not_write",
            keeping("cartRowsBeforeMove",
                { row({ { "Group ID", 2 }, { "Type", QStringLiteral("FAN") },
                    { "Item Name", QStringLiteral("XQJ-24") }, { "Quantity", 2 } }) }),
            rowsNotUsed, true },
        { "cart_rows_without_their_fan_line",
            keeping("cartRowsBeforeMove",
                { row({ { "Group ID", 2 }, { "Type", QStringLiteral("OPTION") },
                    { "Item Name", QStringLiteral("Inlet Guard") }, { "Quantity", 2 } }) }),
            rowsNotUsed, true },
        { "lines_of_a_quantity_no_box_takes",
            keeping("linesBeforeChange",
                { row({ { "Group ID", 2 }, { "Type", QStringLiteral("OPTION") }, { "Price", 110 },
                          { "Quantity", 1e20 } },
                    "Order Id") }),
            rowsNotUsed, true },
        { "lines_of_a_kind_of_line_the_cart_does_not_write",
            keeping("linesBeforeChange",
                { row({ { "Group ID", 2 }, { "Type", QStringLiteral("GUARD") }, { "Quantity", 2 } },
                    "Order Id") }),
            rowsNotUsed, true },
        // The bench ticks the direct-drive box for a fixed-performance series only: set on this belt-drive
        // fan, the placing rated it in the direct-drive tables and said so in a box of its own.
        { "direct_drive_set_on_a_belt_drive_fan",
            edited([](QJsonObject& object) { object.insert(QStringLiteral("directDrive"), true); }),
            notUsed },
        { "cart_rows_of_another_group",
            keeping(
                "cartRowsBeforeMove", { row({ { "Group ID", 3 }, { "Type", QStringLiteral("BLOWERS") } }) }),
            rowsNotUsed, true },
        { "lines_naming_no_column",
            keeping("linesBeforeChange", { row({ { "Group ID", 2 }, { "Fan Size", 20 } }, "Order Id") }),
            rowsNotUsed, true },
        { "lines_of_another_group",
            keeping("linesBeforeChange",
                { row({ { "Group ID", 4 }, { "Type", QStringLiteral("PART") } }, "Order Id") }),
            rowsNotUsed, true },
        // Two spellings of one column: the first value was written, a line into another project.
        { "cart_rows_naming_a_column_twice",
            keeping("cartRowsBeforeMove",
                { row({ { "ORDER ID", north + 1 }, { "Group ID", 2 },
                    { "Type", QStringLiteral("BLOWERS") } }) }),
            rowsNotUsed, true },
        { "lines_naming_a_column_twice",
            keeping("linesBeforeChange",
                { row({ { "ORDER ID", north + 1 }, { "Group ID", 2 }, { "Type", QStringLiteral("BLOWERS") } },
                    "Order Id") }),
            rowsNotUsed, true },
        // The fan's rows given twice were put back twice.
        { "cart_rows_given_twice",
            keeping("cartRowsBeforeMove",
                { row({ { "Group ID", 2 }, { "Type", QStringLiteral("BLOWERS") } }),
                    row({ { "Group ID", 2 }, { "Type", QStringLiteral("MOTORS") } }),
                    row({ { "Group ID", 2 }, { "Type", QStringLiteral("blowers") } }),
                    row({ { "Group ID", 2 }, { "Type", QStringLiteral("MOTORS") } }) }),
            rowsNotUsed, true },
        { "lines_with_a_second_drives_line",
            keeping("linesBeforeChange",
                { row({ { "Group ID", 2 }, { "Type", QStringLiteral("BLOWERS") } }, "Order Id"),
                    row({ { "Group ID", QJsonValue() }, { "Type", QStringLiteral("DRIVES") } }, "Order Id"),
                    row({ { "Group ID", QJsonValue() }, { "Type", QStringLiteral("DRIVES") } },
                        "Order Id") }),
            rowsNotUsed, true },
        // A catalogue text no box edits, past its column's width: the export would refuse the project.
        { "its_description_past_its_width", edited([](QJsonObject& object) {
             object.insert(QStringLiteral("description"), QString(256, 'D'));
         }),
            notUsed },
        { "its_series_past_its_width",
            edited([](QJsonObject& object) { object.insert(QStringLiteral("series"), QString(51, 'S')); }),
            notUsed },
        { "its_shaft_past_its_width",
            edited([](QJsonObject& object) { object.insert(QStringLiteral("shaft"), QString(51, '1')); }),
            notUsed },
        // The money of a fan line is checked as every other line's: put back, its amount is more
        // than the totals hold.
        { "cart_rows_of_a_fan_line_past_an_amount",
            keeping("cartRowsBeforeMove",
                { row({ { "Group ID", 2 }, { "Type", QStringLiteral("BLOWERS") },
                    { "Item Name", QStringLiteral("XQJ-24") }, { "Price", 922337203685477.0 },
                    { "Quantity", -32768 } }) }),
            rowsNotUsed, true },
        { "lines_of_a_fan_line_past_an_amount",
            keeping("linesBeforeChange",
                { row({ { "Group ID", 2 }, { "Type", QStringLiteral("BLOWERS") },
                          { "Item Name", QStringLiteral("XQJ-24") }, { "Price", 922337203685477.0 },
                          { "Quantity", -32768 } },
                    "Order Id") }),
            rowsNotUsed, true },
        // An input is kept only beside a fan's lines: none kept from before a change beside one
        // would drop the fan the bench holds.
        { "no_lines_before_a_change_beside_an_input", keeping("linesBeforeChange", {}), rowsNotUsed, true },
        // The text holds the input whatever its flag says: the lines were kept beside it.
        { "no_lines_before_a_change_beside_an_input_flagged_as_none",
            keeping("linesBeforeChange", {}, Flag::False), rowsNotUsed, true },
        { "no_lines_before_a_change_beside_an_input_without_its_flag",
            keeping("linesBeforeChange", {}, Flag::Missing), rowsNotUsed, true },
        { "no_lines_before_a_change_beside_its_cart_rows", edited([&cartRows](QJsonObject& object) {
             object.insert(QStringLiteral("linesBeforeChange"), QJsonArray());
             object.insert(QStringLiteral("inputKept"), true);
             object.insert(QStringLiteral("cartRowsBeforeMove"), cartRows);
         }),
            backAsItStood, true, Start::PutBack },
        // An earlier end deleted the bench lines and kept the input beside them: the cart rows
        // kept still make the fan; the boxes alone do not, and nothing is deleted.
        { "its_cart_rows_without_its_lines", keeping("cartRowsBeforeMove", cartRows), backAsItStood, true,
            Start::PutBack, { deleteLines } },
        { "its_input_without_its_lines", kept,
            linesLost.arg(QStringLiteral("XQJ-24"), QLatin1String(kNorthfield),
                QStringLiteral("only what was typed for it on the workbench was kept (Qty 2, CFM 5490, SP "
                               "2.56 in. wg, RPM 1219, a 5 HP motor).")),
            false, Start::NotPlaced, { deleteLines } },
        { "a_damaged_input_without_its_lines", kept.left(kept.size() / 2),
            linesLost.arg(QStringLiteral("A workbench fan"), QLatin1String(kNorthfield),
                QStringLiteral("what was kept beside them could not be used (damaged, or another fan's).")),
            false, Start::NotPlaced, { deleteLines } },
        // Two fan lines are no one fan: placed, they made one group of both.
        { "lines_holding_two_fan_lines", kept,
            QStringLiteral(
                "XQJ-24 (tag %1) of \"%2\" could not be placed in the cart: Its workbench lines hold 2 "
                "fan lines (XQJ-24, GK-20), and a fan has one: none of them was placed.  It is not in "
                "the cart, and its workbench lines are deleted as soon as the project is opened in "
                "Pricing, or else when Zephal13 ends: enter the fan again.")
                .arg(kTags, QLatin1String(kNorthfield)),
            false, Start::NotPlaced, { twoFanLines } },
        // The same where the fan is its project's only one: the end keeps the project, with what is
        // kept of the fan, until the project is opened in Pricing, as the box says.
        { "its_input_without_its_lines_its_projects_only_fan", kept,
            linesLost.arg(QStringLiteral("XQJ-24"), QLatin1String(kNorthfield),
                QStringLiteral("only what was typed for it on the workbench was kept (Qty 2, CFM 5490, SP "
                               "2.56 in. wg, RPM 1219, a 5 HP motor).")),
            false, Start::NotPlaced, QStringList { deleteLines } + onlyFan },
        { "lines_holding_two_fan_lines_its_projects_only_fan", kept,
            QStringLiteral(
                "XQJ-24 (tag %1) of \"%2\" could not be placed in the cart: Its workbench lines hold 2 "
                "fan lines (XQJ-24, GK-20), and a fan has one: none of them was placed.  It is not in "
                "the cart, and its workbench lines stay with the project, which holds nothing else, until "
                "the project is opened in Pricing, which deletes them: enter the fan again.")
                .arg(kTags, QLatin1String(kNorthfield)),
            false, Start::NotPlaced, QStringList { twoFanLines } + onlyFan },
        // A fan line lost to damage left its motor, drives and options: placed, they made a fan
        // group without a fan, and the box said the fan was placed.
        { "lines_whose_fan_line_is_of_no_project", kept, noFanLine("XQJ-24", withoutFan), false,
            Start::NotPlaced,
            { QStringLiteral("update [Group Cursor] set [Order Id]=null where [Type]='BLOWERS'") } },
        { "lines_whose_fan_line_is_of_kind_0", kept, noFanLine("XQJ-24", withTheFan), false, Start::NotPlaced,
            { QStringLiteral("update [Group Cursor] set [Type]=0 where [Type]='BLOWERS'") } },
        { "lines_whose_fan_line_is_of_no_kind", kept, noFanLine("XQJ-24", withTheFan), false,
            Start::NotPlaced,
            { QStringLiteral("update [Group Cursor] set [Type]=null where [Type]='BLOWERS'") } },
        { "lines_before_a_change_without_a_fan_line", linesWithoutFan,
            noFanLine("A workbench fan", withoutFan), false, Start::NotPlaced, {}, true },
    };
    const QString notAllPlaced
        = QStringLiteral("Zephal13 last ended without placing the workbench fans in the cart:\r\n\r\n");
    QString asKept;
    int lines = 0;
    for (const Kept& c : cases) {
        SCOPED_TRACE(c.name);
        const QString disk
            = QDir(mCopies.path()).filePath(QStringLiteral("%1.mdb").arg(QLatin1String(c.name)));
        ASSERT_TRUE(QFile::copy(taken, disk));
        leave(disk, { QStringLiteral("update [Bench Placing] set [Placing]=?") }, { c.text });
        leave(disk, c.statements);
        QString before;
        if (c.start == Start::NotPlaced) {
            const QString copy = disk + QStringLiteral(".before");
            ASSERT_TRUE(QFile::copy(disk, copy));
            before = outcomeOf(*platform::SqlDatabase::openFile(copy), kNorthfield);
        }
        const std::unique_ptr<platform::SqlDatabase> db = platform::SqlDatabase::openFile(disk);
        mUser->mTexts.clear();
        const QList<LeftBenchFan> fans = PlaceFansLeftOnWorkbench(*db);
        // The start's one box says it all.
        EXPECT_EQ(mUser->mTexts, QStringList());
        if (c.start == Start::PutBack) {
            EXPECT_EQ(LeftBenchFansMessage(fans), notAllPlaced + c.line);
            EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from [Bench Placing]")).toInt(), 0);
            EXPECT_EQ(outcomeOf(*db, kNorthfield), asItStood);
            continue;
        }
        if (c.start == Start::NotPlaced) {
            // Nothing of it placed, nothing of what was kept deleted.
            EXPECT_EQ(LeftBenchFansMessage(fans), notAllPlaced + c.line);
            EXPECT_EQ(db->scalar(QStringLiteral("select [Placing] from [Bench Placing]")).toString(),
                c.linesPutBack ? QString() : c.text);
            // What the box says happens, once: the Exit after that start deletes the lines it says
            // are deleted, and the input kept beside them, so later starts say nothing; what it
            // says stays until the project is opened stays, with the project, through Exit and the
            // system's end, and each start says so.
            const bool said = db->scalar(QStringLiteral("select count(*) from [Group Cursor]")).toInt() == 0
                || db->scalar(
                         QStringLiteral("select count(*) from [Order Details] where [Order ID]=?"), { north })
                        .toInt()
                    == 0;
            const QString afterStart = disk + QStringLiteral(".started");
            ASSERT_TRUE(QFile::copy(disk, afterStart));
            startOn(afterStart);
            const QString project = platform::textOf(
                gPriceDb->rows(QStringLiteral("select * from [Orders] where [Order ID]=?"), { north })
                    .value(0)
                    .value(QStringLiteral("Project Name")));
            DeleteTemporaryOrders();
            FinishShutdown();
            for (const char* start : { "second start, after Exit", "third start, after the system's end" }) {
                SCOPED_TRACE(start);
                OpenDatabases();
                EXPECT_EQ(LeftBenchFansMessage(PlaceFansLeftOnWorkbench(*gPriceDb)),
                    said ? notAllPlaced + c.line : QString());
                EXPECT_EQ(
                    gPriceDb->scalar(QStringLiteral("select group_concat([Placing]) from [Bench Placing]"))
                        .toString(),
                    said ? c.text : QString());
                // The project with its customer fields.
                EXPECT_EQ(
                    platform::textOf(gPriceDb->scalar(
                        QStringLiteral("select [Project Name] from [Orders] where [Order ID]=?"), { north })),
                    project);
                EXPECT_FALSE(project.isEmpty());
                EndAtSystemEnd([] {});
            }
            EXPECT_EQ(outcomeOf(*db, kNorthfield), before);
            continue;
        }
        // The fan line as the catalogue describes its model, never blank nor another fan's.
        const QSqlRecord fan
            = db->rows(
                    QStringLiteral("select [Item Name], [Series], [Notes], [CFM] from [Order Details] where "
                                   "[Group ID]=2 and [Type]='BLOWERS' and [Order ID]=(select [Order ID] "
                                   "from [Orders] where [Reference]=?)"),
                    { QString::fromLatin1(kNorthfield) })
                  .value(0);
        const QString line
            = QStringLiteral("%1 %2 %3")
                  .arg(fan.value(0).toString(), fan.value(1).toString(), fan.value(2).toString());
        // No line of any other project, nor another of this one.
        const int linesNow = db->scalar(QStringLiteral("select count(*) from [Order Details]")).toInt();
        if (asKept.isEmpty()) {
            asKept = line;
            lines = linesNow;
            EXPECT_EQ(LeftBenchFansMessage(fans),
                placedBox(QStringLiteral("XQJ-24 (tag %1) placed in the cart of \"%2\" (fan group 2)")
                              .arg(kTags, QLatin1String(kNorthfield))));
        } else {
            EXPECT_EQ(line, asKept);
            EXPECT_EQ(fan.value(3).toDouble() == 0, !c.inputUsed);
            EXPECT_EQ(LeftBenchFansMessage(fans), placedBox(c.line));
            EXPECT_EQ(linesNow, lines);
        }
        EXPECT_EQ(outcomeOf(*db, kNorthfield), closed);
    }
}

// The last release kept the placing's input without the drive basis (what the drive pricing reads
// besides the boxes): the start priced no Drives line and placed the fan short without a word. The
// input is used as it stands, the basis worked out as the window works it out for the bench; where
// a figure of it cannot be known, the box says what to choose again.
TEST_F(AStartAfterAnEarlierRelease, UsesTheLastReleasesInputWithTheDriveBasisWorkedOut)
{
    const char* const pinecrest = demodata::kOrderGarageProject;
    const QString driveNotWorkedOut = placedBox(
        QStringLiteral("XQJ-24 (tag %1) placed in the cart of \"%2\" (fan group 2). Its drive could "
                       "not be worked out from what the earlier release kept: take it onto the "
                       "workbench and choose its motor and drive again.")
            .arg(kTags, QLatin1String(kNorthfield)));
    struct Earlier {
        const char* name;
        const char* project;
        QList<Step> steps;
        QStringList alsoLeft;
        QString box;
        // The project's stored list price and its Drives lines' prices; none: as the closing.
        QString figures;
    } const cases[] = {
        { "gef_2_with_its_airflow_typed", pinecrest, { TakeOntoBench(2), CfmTyped("1200") }, {},
            placedBox(QStringLiteral("GK-15 (tag GEF-2) placed in the cart of \"%1\" (fan group 2)")
                          .arg(QLatin1String(pinecrest))),
            QStringLiteral("5930 320") },
        { "a_new_fan_with_its_duty_and_no_motor", demodata::kProjectClinic,
            { NewFanOf("XQJ-AF", "XQJ-24"), CfmTyped("6600"), SpTyped("2.5") }, {}, QString(), QString() },
        { "a_cart_fan_with_a_larger_motor", demodata::kQuoteHospital,
            { TakeOntoBench(2), kTick, kLargerMotor }, {}, QString(), QString() },
        // The catalogue no longer lists the motor of the bench's motor line: its frame is unknown.
        { "its_motor_gone_from_the_catalogue", demodata::kQuoteHospital, { TakeOntoBench(2) },
            { QStringLiteral(
                "delete from [Motors] where [Part Number] in (select [Code] from [Group Cursor] where "
                "[Type]='MOTORS')") },
            driveNotWorkedOut, QString() },
        // A drive frame that is no whole number a frame field holds is a frame that cannot be known.
        { "its_drive_frame_past_the_whole_numbers", demodata::kQuoteHospital, { TakeOntoBench(2) },
            { QStringLiteral("update [Bench Placing] set [Placing]=json_set([Placing], '$.drive.frame', "
                             "'99999')") },
            driveNotWorkedOut, QString() },
        { "its_drive_frame_past_every_number", demodata::kQuoteHospital, { TakeOntoBench(2) },
            { QStringLiteral("update [Bench Placing] set [Placing]=json_set([Placing], '$.drive.frame', "
                             "'1e39')") },
            driveNotWorkedOut, QString() },
    };
    for (const Earlier& c : cases) {
        SCOPED_TRACE(c.name);
        QString closed;
        const QString disk = diskAfter(c.steps, &closed, c.project);
        leave(disk,
            QStringList { QStringLiteral(
                "update [Bench Placing] set [Placing]=json_remove([Placing], '$.driveBasis')") }
                + c.alsoLeft);
        // The start's program folder: the drive selection reads its catalogue.
        TempFolder home;
        ASSERT_FALSE(OpenDemoCopy(home).isEmpty());
        const std::unique_ptr<platform::SqlDatabase> db = platform::SqlDatabase::openFile(disk);
        const QList<LeftBenchFan> fans = PlaceFansLeftOnWorkbench(*db);
        ASSERT_EQ(fans.size(), 1);
        if (!c.box.isEmpty())
            EXPECT_EQ(LeftBenchFansMessage(fans), c.box);
        else
            EXPECT_TRUE(fans[0].placed && !fans[0].keptInputUnfit && !fans[0].keptRowsUnfit
                && !fans[0].driveUnknown && !fans[0].withoutDuty)
                << LeftBenchFansMessage(fans).toStdString();
        if (!c.figures.isEmpty()) {
            const QString drives
                = db->scalar(QStringLiteral("select group_concat([Price], ' ') from [Order Details] "
                                            "where [Type]='DRIVES' and [Order ID]=? and [Group ID]=?"),
                        { fans[0].orderId, fans[0].groupId })
                      .toString();
            const Currency list = Currency::fromVariant(db->scalar(
                QStringLiteral("select [Tarno List] from [Orders] where [Order ID]=?"), { fans[0].orderId }));
            EXPECT_EQ(list.toString() + QLatin1Char(' ') + drives, c.figures);
        }
        // Every column as the closing from the same state, the motor gone from both alike.
        if (c.alsoLeft.isEmpty())
            EXPECT_TRUE(SameOutcome(OutcomeOf(*db), closed));
    }
}

// The last release stored a Tag of any length, and this one's start refused its bench fan with a
// 300-character Tag, the fan lost once its project was opened. Moving a stored row is no new store
// of its texts: the start places the Tag whole, every other column as with a Tag that fits; taken
// onto the workbench and placed unchanged, it stays whole; only a change still too long is refused.
TEST_F(AStartAfterAnEarlierRelease, CarriesAStoredTagPastItsFieldWholeAndRefusesOnlyAChange)
{
    const QString fits(255, QLatin1Char('F'));
    const QString past(300, QLatin1Char('P'));
    const QString taken = diskAfter({ TakeOntoBench(2) });
    // An earlier release's cart line of group 2 holding the tag.
    const auto storedInCart = [](const QString& tag) {
        return Step { [tag](frmCart* form) {
                         gPriceDb->execute(QStringLiteral("update [Order Details] set [Tag]=? where [Order "
                                                          "ID]=? and [Group ID]=2 and [Type]='BLOWERS'"),
                             { tag, gOrderId });
                         form->datOrderDetails->refresh();
                     },
            {} };
    };
    QStringList started;
    QStringList placedAgain;
    for (const QString& tag : { fits, past }) {
        SCOPED_TRACE(tag.size());
        const QString disk = QDir(mCopies.path()).filePath(QStringLiteral("tag%1.mdb").arg(tag.size()));
        ASSERT_TRUE(QFile::copy(taken, disk));
        leave(disk, { QStringLiteral("update [Group Cursor] set [Tag]=? where [Type]='BLOWERS'") }, { tag });
        {
            const std::unique_ptr<platform::SqlDatabase> db = platform::SqlDatabase::openFile(disk);
            // The box quotes the tag by its start.
            EXPECT_EQ(LeftBenchFansMessage(PlaceFansLeftOnWorkbench(*db)),
                placedBox(QStringLiteral("XQJ-24 (tag %1...) placed in the cart of \"%2\" (fan group 2)")
                              .arg(tag.left(50), QLatin1String(kNorthfield))));
            started << OutcomeOf(*db);
        }
        QFile::remove(disk);
        placedAgain << runThenEnd(
            { "placed_again", kNorthfield, { storedInCart(tag), TakeOntoBench(2), kPlaceInCart } }, 3,
            nullptr);
        EXPECT_EQ(mUser->mTexts.filter(QStringLiteral("too small")), QStringList());
        for (const QString* outcome : { &started.last(), &placedAgain.last() })
            EXPECT_TRUE(outcome->contains(QStringLiteral("|Tag=") + tag + QLatin1Char('|')));
    }
    EXPECT_TRUE(SameOutcome(started[1].replace(past, fits), started[0]));
    EXPECT_TRUE(SameOutcome(placedAgain[1].replace(past, fits), placedAgain[0]));

    // A change typed that is still too long is refused; the fan line keeps the stored tag whole.
    QString shown;
    QString kept;
    QStringList said;
    const Step changed {
        [this, &shown, &kept, &said](frmCart* form) {
            shown = form->txtTag->text();
            mUser->mTexts.clear();
            form->txtTag->setText(QString(300, QLatin1Char('C')));
            form->txtTag_LostFocus();
            said = mUser->mTexts;
            kept = gPriceDb->scalar(QStringLiteral("select [Tag] from [Group Cursor] where [Type]='BLOWERS'"))
                       .toString();
        },
        {}
    };
    runThenEnd({ "changed", kNorthfield, { storedInCart(past), TakeOntoBench(2), changed } }, 3, nullptr);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(
        said[0].contains(QStringLiteral("The field 'Tag' is too small to accept the amount of data you "
                                        "attempted to add.  The text has 300 characters: shorten it "
                                        "to 255.")))
        << said[0].toStdString();
    EXPECT_EQ(shown, past);
    EXPECT_EQ(kept, past);
}

// The start's box said "placed in the cart" of a fan whose cart rows it had put back as they stood,
// and quoted names whole: a 300-character tag ran past the box's edge, a 100,000-character one made
// a box taller than the screen. It says what was done, and quotes a long name by its start.
TEST_F(AStartAfterAnEarlierRelease, SaysWhatWasDoneWithTheFanAndQuotesALongNameByItsStart)
{
    const char* const pinecrest = demodata::kOrderGarageProject;
    const QString heading
        = QStringLiteral("Zephal13 last ended without placing the workbench fans in the cart:\r\n\r\n");
    struct Left {
        const char* name;
        const char* project;
        QList<Step> steps;
        bool diskFills = false;
        QString tag;
        QString reference;
        QString box;
    } const cases[] = {
        { "first_store_owed", pinecrest, { TakeOntoBenchAsTheDiskFills(2) }, true, QString(), QString(),
            heading
                + QStringLiteral("GK-15 (tag GEF-2) is back in the cart of \"%1\" as it stood before it was "
                                 "taken onto the workbench (fan group 2)")
                      .arg(QLatin1String(pinecrest)) },
        { "first_store_owed_tag_of_300", pinecrest, { TakeOntoBenchAsTheDiskFills(2) }, true,
            QString(300, QLatin1Char('T')), QString(),
            heading
                + QStringLiteral("GK-15 (tag %1...) is back in the cart of \"%2\" as it stood before it was "
                                 "taken onto the workbench (fan group 2)")
                      .arg(QString(50, QLatin1Char('T')), QLatin1String(pinecrest)) },
        { "tag_of_50", kNorthfield, { TakeOntoBench(2) }, false, QString(50, QLatin1Char('T')), QString(),
            placedBox(QStringLiteral("XQJ-24 (tag %1) placed in the cart of \"%2\" (fan group 2)")
                          .arg(QString(50, QLatin1Char('T')), QLatin1String(kNorthfield))) },
        { "tag_of_100000_and_a_project_of_300", kNorthfield, { TakeOntoBench(2) }, false,
            QStringLiteral("SF-2A ") + QString(100000, QLatin1Char('T')), QString(300, QLatin1Char('P')),
            placedBox(QStringLiteral("XQJ-24 (tag SF-2A %1...) placed in the cart of \"%2...\" (fan group 2)")
                          .arg(QString(44, QLatin1Char('T')), QString(50, QLatin1Char('P')))) },
    };
    for (const Left& c : cases) {
        SCOPED_TRACE(c.name);
        const QString disk = diskAfter(c.steps, nullptr, c.project, c.diskFills);
        if (!c.tag.isEmpty())
            leave(disk, { QStringLiteral("update [Group Cursor] set [Tag]=? where [Type]='BLOWERS'") },
                { c.tag });
        if (!c.reference.isEmpty())
            leave(disk,
                { QStringLiteral("update [Orders] set [Reference]=? where [Order ID]=(select [Order Id] from "
                                 "[Group Cursor])") },
                { c.reference });
        EXPECT_EQ(started(disk).value(0), c.box);
    }
}

// Lines put back as the bench stood before a change may be none: options copied onto an empty
// bench keep that. Nothing is then placed, and the box names no fan and no group never made.
TEST_F(AStartAfterAnEarlierRelease, NamesNoFanWhenTheLinesPutBackAreNone)
{
    const QString disk = diskAfter({ kNewFan });
    leave(disk,
        { QStringLiteral("update [Bench Placing] set [Placing]='{\"linesBeforeChange\": [], \"inputKept\": "
                         "false}'") });
    const std::unique_ptr<platform::SqlDatabase> db = platform::SqlDatabase::openFile(disk);
    const QString list = db->scalar(QStringLiteral("select sum([Tarno List]) from [Orders]")).toString();
    EXPECT_EQ(LeftBenchFansMessage(PlaceFansLeftOnWorkbench(*db)), QString());
    EXPECT_EQ(
        db->scalar(QStringLiteral("select (select count(*) from [Group Cursor]) + (select count(*) from "
                                  "[Bench Placing])"))
            .toInt(),
        0);
    EXPECT_EQ(db->scalar(QStringLiteral("select sum([Tarno List]) from [Orders]")).toString(), list);
}

// One project whose kept lines cannot be put back kept every other project's fan from its cart,
// and the next Exit deleted them; rows of no project were never deleted and named no fan.
TEST_F(AStartAfterAnEarlierRelease, PlacesEachProjectOnItsOwnAndDropsRowsOfNoProject)
{
    QString closed;
    const QString disk = diskAfter({ TakeOntoBench(2) }, &closed);
    int32_t earlier = 0;
    {
        const std::unique_ptr<platform::SqlDatabase> db = platform::SqlDatabase::openFile(disk);
        earlier = db->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                        { QString::fromLatin1(demodata::kQuoteUniversity) })
                      .toInt();
    }
    leave(disk,
        { QStringLiteral(
              "insert into [Group Cursor] ([Order Id], [Group ID], [Type], [Item Name], [Quantity]) "
              "values (?, 0, 'BLOWERS', 'GK-20', 1)"),
            QStringLiteral("insert into [Bench Placing] ([Order Id], [Placing]) values (?, "
                           "'{\"linesBeforeChange\": [{\"Fan Size\": 20}], \"inputKept\": false}')") },
        { earlier });
    // A fan whose amount no project can hold is named with the cause too, and is not said to stay.
    leave(disk,
        { QStringLiteral("insert into [Group Cursor] ([Order Id], [Group ID], [Type], [Item Name], [Price], "
                         "[Quantity]) select [Order ID], 0, 'BLOWERS', 'XQJ-24', 900000000000000, 1000 from "
                         "[Orders] where [Reference]=?") },
        { QString::fromLatin1(demodata::kQuoteConvention) });
    leave(disk,
        { QStringLiteral(
              "insert into [Group Cursor] ([Order Id], [Type], [Item Name], [Quantity]) values (null, "
              "'BLOWERS', 'XQJ-24', 1)"),
            QStringLiteral("insert into [Bench Placing] ([Order Id], [Placing]) values (null, '{}')") });

    const std::unique_ptr<platform::SqlDatabase> db = platform::SqlDatabase::openFile(disk);
    const QList<LeftBenchFan> fans = PlaceFansLeftOnWorkbench(*db);
    // Not every fan was placed: the heading does not say they were, and the line of the one not
    // placed says what becomes of it. The lines that could not be put back are not used: the fan
    // is placed as its lines stand.
    EXPECT_EQ(LeftBenchFansMessage(fans),
        QStringLiteral("Zephal13 last ended without placing the workbench fans in the cart:\r\n\r\n")
            + QStringLiteral(
                "XQJ-24 (tag %1) placed in the cart of \"%2\" (fan group 2)\r\nXQJ-24 of \"%3\" "
                "could not be placed in the cart: The amount is too large: an amount holds at most "
                "922,337,203,685,477.5807.  It is not in the cart, and its workbench lines are deleted as "
                "soon as the project is opened in Pricing, or else when Zephal13 ends: enter the fan "
                "again.\r\nGK-20 placed in the cart of \"%4\" (fan group 7). "
                "What was kept to put it back as it stood could not be used (damaged, or another fan's): it "
                "was placed as its workbench lines give it. It came back without its duty, which the earlier "
                "release that left it did not keep: take it onto the workbench and enter its CFM and SP "
                "again.")
                  .arg(kTags, QLatin1String(kNorthfield), QLatin1String(demodata::kQuoteConvention),
                      QLatin1String(demodata::kQuoteUniversity)));
    // The GK-20 went into its own group, at no price; the rest is as the closing left it.
    EXPECT_EQ(db->execute(QStringLiteral("delete from [Order Details] where [Order ID]=? and [Group ID]=7"),
                  { earlier }),
        1);
    EXPECT_EQ(
        db->scalar(QStringLiteral("select count(*) from [Group Cursor] where [Order Id] is null")).toInt(),
        0);
    EXPECT_EQ(
        db->scalar(QStringLiteral("select count(*) from [Bench Placing] where [Order Id] is null")).toInt(),
        0);
    EXPECT_TRUE(SameOutcome(OutcomeOf(*db), closed));
}

// A start that cannot write what it must place placed nothing, said that the fan stays on the
// workbench, and the next Exit deleted it: the start stops as it stops when it cannot write the
// price database, the rows kept; the next start with room places the fan once.
TEST_F(AStartAfterAnEarlierRelease, StopsWhenTheDiskHasNoRoomForTheFanAndPlacesItAtTheNextStart)
{
    QString closed;
    const QString disk = diskAfter({ TakeOntoBench(2) }, &closed);
    const auto benchRows = [&disk] {
        const std::unique_ptr<platform::SqlDatabase> db = platform::SqlDatabase::openFile(disk);
        return db
            ->scalar(QStringLiteral("select (select count(*) from [Group Cursor]) || '/' || "
                                    "(select count(*) from [Bench Placing])"))
            .toString();
    };
    const QString left = benchRows();
    InstallWorkbenchRecovery();
    mUser->mTexts.clear();
    {
        const FullDiskForSqlite full(mCopies.path());
        gPriceDb = platform::SqlDatabase::openFile(disk);
        try {
            startupHooks().workbenchLeftAtEnd();
            ADD_FAILURE() << "the start went on";
        } catch (const platform::DbError& error) {
            EXPECT_EQ(error.description(),
                QStringLiteral(
                    "Zephal13 cannot start, because the disk of the price database %1 is full (database "
                    "or disk is full). Free space on that disk, then start Zephal13 again.")
                    .arg(QDir::toNativeSeparators(disk)));
        }
        gPriceDb.reset();
    }
    EXPECT_TRUE(mUser->mTexts.isEmpty()) << mUser->mTexts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(benchRows(), left);

    gPriceDb = platform::SqlDatabase::openFile(disk);
    startupHooks().workbenchLeftAtEnd();
    EXPECT_EQ(mUser->mTexts,
        QStringList { placedBox(QStringLiteral("XQJ-24 (tag %1) placed in the cart of \"%2\" (fan group 2)")
                                    .arg(kTags, QLatin1String(kNorthfield))) });
    EXPECT_TRUE(SameOutcome(OutcomeOf(*gPriceDb), closed));
    gPriceDb.reset();
    startupHooks().workbenchLeftAtEnd = nullptr;
}

// Another program taking the price database at a point of the start's placing (a write
// transaction of its own; at a commit, a read that holds the commit back) and holding it past the
// busy wait, until it lets it go.
class AnotherProgramHolds {
public:
    enum class At {
        BeforeTheFirstFan,
        InsideAFansPlacing,
        BetweenTwoFans,
        AtACommit,
        // A write of a moment, begun as each transaction of the start begins, that ends within the
        // busy wait: the program lets the database go once the start waits for it.
        AsEachTransactionBegins,
    };

    explicit AnotherProgramHolds(At at)
        : mAt(at)
        , mDb(gPriceDb->native())
        , mHolder(platform::SqlDatabase::openFile(gPriceDb->path()))
    {
        sqlite3_busy_timeout(mDb, 20);
        if (at == At::AsEachTransactionBegins)
            sqlite3_busy_handler(mDb, &AnotherProgramHolds::waited, this);
        if (at == At::BeforeTheFirstFan)
            take();
        else
            sqlite3_trace_v2(mDb, SQLITE_TRACE_STMT, &AnotherProgramHolds::traced, this);
    }
    ~AnotherProgramHolds()
    {
        if (mDb) {
            sqlite3_trace_v2(mDb, 0, nullptr, nullptr);
            sqlite3_busy_timeout(mDb, 20);
        }
        letGo();
    }
    AnotherProgramHolds(const AnotherProgramHolds&) = delete;
    AnotherProgramHolds& operator=(const AnotherProgramHolds&) = delete;

    void letGo()
    {
        if (mHolding)
            mHolder->execute(QStringLiteral("ROLLBACK"));
        mHolding = false;
    }
    bool took() const { return mTook; }

private:
    void take()
    {
        // Taken inside the start's statements: a refusal fails this test here, and is thrown
        // through none of the engine's frames into the start.
        try {
            if (mAt == At::AtACommit) {
                mHolder->execute(QStringLiteral("BEGIN"));
                mHolder->scalar(QStringLiteral("select count(*) from [Orders]"));
            } else {
                mHolder->execute(QStringLiteral("BEGIN IMMEDIATE"));
            }
            mHolding = mTook = true;
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the other program could not take the database: " << error.what();
        }
    }

    // A fan's placing writes its rows into the cart in a transaction of its own, begun once it
    // has read the fan's lines: inside the fan's placing, as that transaction begins; at a
    // commit, as it writes; or once its commit is done.
    static int traced(unsigned type, void* self, void* statement, void*)
    {
        auto* const holds = static_cast<AnotherProgramHolds*>(self);
        if (type != SQLITE_TRACE_STMT)
            return 0;
        const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))).trimmed();
        const bool begins = sql.startsWith(QLatin1String("BEGIN"), Qt::CaseInsensitive);
        if (holds->mAt == At::AsEachTransactionBegins) {
            if (!holds->mHolding && begins)
                holds->take();
            return 0;
        }
        if (holds->mTook)
            return 0;
        if (holds->mAt == At::InsideAFansPlacing) {
            // The driver names the placeholders.
            if (sql.startsWith(
                    QLatin1String("select * from [Group Cursor] where [Order Id]="), Qt::CaseInsensitive)
                && sql.contains(QLatin1String("and ([Code] is null or"), Qt::CaseInsensitive))
                holds->mLinesRead = true;
            else if (holds->mLinesRead && begins)
                holds->take();
            return 0;
        }
        const bool placing
            = sql.startsWith(QLatin1String("insert into [Order Details]"), Qt::CaseInsensitive);
        if (holds->mAt == At::AtACommit) {
            if (placing)
                holds->take();
        } else if (placing) {
            holds->mPlaced = true;
        } else if (holds->mPlaced && sqlite3_get_autocommit(holds->mDb)) {
            holds->take();
        }
        return 0;
    }

    // The start waits for the database: the write of a moment ends, and the start tries again.
    // Nothing held, the start's wait ends refused.
    static int waited(void* self, int)
    {
        auto* const holds = static_cast<AnotherProgramHolds*>(self);
        if (!holds->mHolding)
            return 0;
        holds->letGo();
        return 1;
    }

    At mAt;
    sqlite3* mDb;
    std::unique_ptr<platform::SqlDatabase> mHolder;
    bool mHolding = false;
    bool mTook = false;
    bool mPlaced = false;
    bool mLinesRead = false;
};

// A start that met the price database held by another program said it could not place the fans
// left on the workbench and went on; the next Exit, with the lock long gone, deleted them (and a
// project whose only fan that was). Held before the first fan, inside a fan's placing, between two
// fans or at a commit, the start stops in its words as on a full disk: the fans placed before stay
// placed, the rest stays, and whatever end follows, the next start places each fan once, every
// column as the start after the kill without a lock places it. A write of a moment that ends
// within the busy wait stopped the start as well (its transactions, begun as readers', were
// refused at their first write without the wait): the start waits it out and places every fan.
TEST_F(
    AStartAfterAnEarlierRelease, StopsWhereAnotherProgramHoldsTheDatabaseAndPlacesEachFanOnceAtTheNextStart)
{
    using At = AnotherProgramHolds::At;
    struct Held {
        const char* name;
        At at;
        const char* project;
        QList<Step> steps;
        // Run on the disk as well: another project's bench lines as an earlier release left them.
        QStringList statements = {};
        // Fans the held start placed before it stopped.
        int placedBefore = 0;
        // The start waits the other program out and places every fan.
        bool goesOn = false;
    };
    const QString bemidjiFan
        = QStringLiteral("insert into [Group Cursor] ([Order Id], [Group ID], [Type], [Code], [Item Name], "
                         "[Price], [Quantity], [Tag]) select o.[Order ID], 0, 'BLOWERS', b.[Part Number], "
                         "b.[Model], b.[US Price], 1, 'KEF-9' from [Orders] as o, [Blowers] as b where "
                         "o.[Reference]='%1' and b.[Model]='GK-20'")
              .arg(QLatin1String(demodata::kQuoteUniversity));
    const Held cases[] = {
        { "before_the_first_fan_lakewalk_only_fan", At::BeforeTheFirstFan, demodata::kProjectKitchen,
            { TakeOntoBench(1) } },
        { "inside_the_fans_placing_pinecrest_gef_2", At::InsideAFansPlacing, demodata::kOrderGarageProject,
            { TakeOntoBench(2), kTick } },
        { "between_two_fans_northfield_and_bemidji", At::BetweenTwoFans, kNorthfield, { TakeOntoBench(2) },
            { bemidjiFan }, 1 },
        { "at_a_commit_northfield", At::AtACommit, kNorthfield, { TakeOntoBench(2) } },
        { "a_moment_as_each_transaction_begins_northfield_and_bemidji", At::AsEachTransactionBegins,
            kNorthfield, { TakeOntoBench(2) }, { bemidjiFan }, 0, true },
    };
    enum class End { Exit, SystemEnd };
    InstallWorkbenchRecovery();
    for (const Held& c : cases) {
        SCOPED_TRACE(c.name);
        const QString disk = diskAfter(c.steps, nullptr, c.project);
        leave(disk, c.statements);
        for (const End end : { End::Exit, End::SystemEnd }) {
            SCOPED_TRACE(end == End::Exit ? "exit" : "the system's end");
            // The kill's side: the next start without a lock.
            startOn(disk);
            mUser->mTexts.clear();
            const QList<LeftBenchFan> killed = PlaceFansLeftOnWorkbench(*gPriceDb);
            ASSERT_GT(killed.size(), c.placedBefore);
            const QString placedByTheKillsStart = OutcomeOf(*gPriceDb);
            CloseDatabases();

            startOn(disk);
            const QString path = QDir::toNativeSeparators(gPriceDb->path());
            mUser->mTexts.clear();
            QString stopped;
            {
                AnotherProgramHolds held(c.at);
                try {
                    PlaceWorkbenchFansLeftAtEnd();
                } catch (const std::exception& error) {
                    stopped = platform::ErrorText(error);
                }
                EXPECT_TRUE(held.took());
            }
            EXPECT_EQ(stopped,
                c.goesOn ? QString()
                         : QStringLiteral(
                             "Zephal13 cannot start, because another program is using the price database %1 "
                             "(database is locked). Close that program, then start Zephal13 again.")
                               .arg(path));
            const int placed = c.goesOn ? int(killed.size()) : c.placedBefore;
            EXPECT_EQ(mUser->mTexts,
                placed ? QStringList { LeftBenchFansMessage(killed.mid(0, placed)) } : QStringList());
            // A start that stopped ends there; one that went on is ended later, the lock gone.
            if (stopped.isEmpty() && end == End::Exit) {
                DeleteTemporaryOrders();
                FinishShutdown();
            } else if (stopped.isEmpty()) {
                EndAtSystemEnd([] {});
            }
            CloseDatabases();

            OpenDatabases();
            mUser->mTexts.clear();
            PlaceWorkbenchFansLeftAtEnd();
            EXPECT_EQ(mUser->mTexts,
                c.goesOn ? QStringList() : QStringList { LeftBenchFansMessage(killed.mid(placed)) });
            EXPECT_TRUE(SameOutcome(OutcomeOf(*gPriceDb), placedByTheKillsStart));
            CloseDatabases();
        }
    }
    startupHooks().workbenchLeftAtEnd = nullptr;
}

// Every fan line of the demo projects on the workbench (the products sold without a selection do
// not go there), and the disk a kill leaves there: the next start places the fan as the closing
// places it from the same state, in every column of every saved project's rows. Each fan is taken
// onto the bench and left unchanged, ticked with a larger motor, with its duty typed again and
// past its range, after Place & Copy (the copy on the bench), and as a new fan of its model with
// its duty and no motor chosen; each state is placed by the closing's placing, and the project
// goes on from there.
struct DemoFan {
    int group = 0;
    QString series;
    QString model;
    double cfm = 0;
    double sp = 0;
};

struct BenchState {
    const char* name;
    std::function<void(frmCart*, const DemoFan&)> make;
};

void TakeFan(frmCart* form, const DemoFan& fan)
{
    if (form->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), fan.group))
        form->cmdEdit_Click();
}

// The fan's own duty, a tenth more air; a fan kept without one gets 1200 cfm at 1 in. wg.
void TypeDuty(frmCart* form, const DemoFan& fan, double share)
{
    form->txtWorkBenchCFM->setText(vb::CStr(fan.cfm > 0 ? vb::Int(fan.cfm * share) : 1200));
    form->txtWorkBenchCFM_LostFocus();
    form->txtWorkBenchSP->setText(vb::CStr(fan.sp > 0 ? fan.sp : 1));
    form->txtWorkBenchSP_LostFocus();
}

const BenchState kBenchStates[] = {
    { "unchanged", TakeFan },
    { "ticked_with_a_larger_motor",
        [](frmCart* form, const DemoFan& fan) {
            TakeFan(form, fan);
            kTick.run(form);
            kLargerMotor.run(form);
        } },
    { "duty_typed",
        [](frmCart* form, const DemoFan& fan) {
            TakeFan(form, fan);
            TypeDuty(form, fan, 1.1);
        } },
    // Four times its air: past the fan's range, the fan has no speed and its drives no price.
    { "duty_past_its_range",
        [](frmCart* form, const DemoFan& fan) {
            TakeFan(form, fan);
            TypeDuty(form, fan, 4);
        } },
    { "copy_of_place_and_copy",
        [](frmCart* form, const DemoFan& fan) {
            TakeFan(form, fan);
            form->cmdCopy_Click();
        } },
    { "new_fan_with_a_duty_and_no_motor",
        [](frmCart* form, const DemoFan& fan) {
            form->cmdAddNew_Click();
            form->cboSeries->setCurrentIndex(form->cboSeries->findText(fan.series));
            form->cboList->setCurrentIndex(form->cboList->findData(gPriceDb->scalar(
                QStringLiteral("select [Blower ID] from [Blowers] where [Model]=? order by rowid"),
                { fan.model })));
            TypeDuty(form, fan, 1);
        } },
};

class TheStartAfterAnEndOnADemoFan : public CartWindowTest,
                                     public ::testing::WithParamInterface<const char*> { };

TEST_P(TheStartAfterAnEndOnADemoFan, PlacesItAsTheClosingDoes)
{
    auto user = std::make_shared<User>();
    platform::setMessageService(user);
    gPriceField = QStringLiteral("US Price");
    gCanadaPricing = false;
    gSoundLevel = 3;
    const int32_t order
        = gPriceDb
              ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"), { GetParam() })
              .toInt();
    QList<DemoFan> fans;
    for (const QSqlRecord& row :
        gPriceDb->rows(
            QStringLiteral("select [Group ID], [Series], [Item Name], [CFM], [SP] from [Order Details] where "
                           "[Order ID]=? and [Type]='BLOWERS' and [Item Name] in (select [Model] from "
                           "[Blowers]) order by "
                           "[Group ID]"),
            { order }))
        fans.append({ row.value(0).toInt(), row.value(1).toString(), row.value(2).toString(),
            row.value(3).toDouble(), row.value(4).toDouble() });
    ASSERT_FALSE(fans.isEmpty());
    frmCart* form = loadCart(order);
    form->MarkOrderEmailed();
    TempFolder disks;
    const QString disk = QDir(disks.path()).filePath(QStringLiteral("left.mdb"));
    for (const DemoFan& fan : fans) {
        for (const BenchState& state : kBenchStates) {
            SCOPED_TRACE(QStringLiteral("%1 %2 (group %3)")
                             .arg(QLatin1String(state.name), fan.model)
                             .arg(fan.group)
                             .toStdString());
            state.make(form, fan);
            if (!form->BenchHasFan()) {
                ADD_FAILURE() << "no fan on the bench";
                continue;
            }
            // The disk as a kill leaves it.
            QFile::remove(disk);
            QFile::remove(disk + QStringLiteral("-journal"));
            ASSERT_TRUE(QFile::copy(gPriceDb->path(), disk));
            if (QFile::exists(gPriceDb->path() + QStringLiteral("-journal")))
                QFile::copy(gPriceDb->path() + QStringLiteral("-journal"), disk + QStringLiteral("-journal"));

            // The closing's placing, as the system's end runs it.
            gBenchGroupId = -1;
            ASSERT_TRUE(form->PlaceBenchInCart(frmCart::BenchAfterPlacing::Empty));
            const QString closed = OutcomeOf(*gPriceDb);

            QString started;
            {
                const std::unique_ptr<platform::SqlDatabase> db = platform::SqlDatabase::openFile(disk);
                const QList<LeftBenchFan> placed = PlaceFansLeftOnWorkbench(*db);
                ASSERT_EQ(placed.size(), 1);
                EXPECT_TRUE(placed[0].placed) << placed[0].error.toStdString();
                EXPECT_EQ(TotalsNotAddingUp(*db), QString());
                started = OutcomeOf(*db);
            }
            if (started != closed)
                ADD_FAILURE() << "the start, not the closing:\n"
                              << Differences(started, closed) << "\nthe closing, not the start:\n"
                              << Differences(closed, started);
        }
    }
    emptyBenchQuietly();
    form->unload();
}

INSTANTIATE_TEST_SUITE_P(Projects, TheStartAfterAnEndOnADemoFan,
    ::testing::Values(demodata::kProjectClinic, demodata::kProjectSchool, demodata::kProjectKitchen,
        demodata::kProjectSubmittals, demodata::kOrderExportProject, demodata::kOrderGarageProject,
        demodata::kOrderQuoteProject, demodata::kOrderFormsProject, demodata::kQuoteHospital,
        demodata::kQuoteConvention, demodata::kQuoteUniversity, demodata::kQuoteArena),
    [](const ::testing::TestParamInfo<const char*>& info) {
        QString name;
        for (const QChar c : QString::fromLatin1(info.param))
            if (c.isLetterOrNumber())
                name += c;
        return name.toStdString();
    });

} // namespace
