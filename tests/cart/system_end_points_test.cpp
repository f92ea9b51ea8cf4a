// The system's end never runs the closing inside a command. Each bench and cart command is run
// once for every point where it lets events run (a box, a clip, a dialog, a progress step), the
// end delivered at that point as the signal delivers it. Every run must end with the project's
// lines those of the command completed, or those of before it where the end's Esc answer
// cancelled it, and then closed by the end: no group holding two fans, no fan missing a line it
// had (but the ones a notice named), and the totals the project stores those of its lines.
// Counted on the demo's Northfield hospital job (XQJ-24 taken onto the workbench first), also with
// a component without a price, and on Bemidji's GK-20 KEF-3, whose ICS-20 the bench leaves out;
// a fan of the selection window and a product of the families window handed to the cart.

#include "cart/cart_totals.h"
#include "cart/cart_window_seam.h"
#include "cart/transfer_to_cart.h"
#include "cart_window_fixture.h"
#include "demodata/quotation_projects.h"
#include "engine/engine_globals.h"
#include "platform/dialog_service.h"
#include "platform/event_points.h"
#include "platform/gui/data_control.h"
#include "platform/gui/program_end.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "selection/blowersl_ranking.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlRecord>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

namespace {

using namespace testing_support;

// The project and what stands on the workbench before the command.
enum class Job {
    // Northfield hospital, XQJ-24 (group 2) on the bench, the GK-20 EF-11 line (group 3) current.
    Hospital,
    // The same with MTG-5 without a price: the catalogue's [US Price] Null, the cart's lines at 0.
    HospitalIncompletePrice,
    // Bemidji, GK-20 KEF-3 (group 6) on the bench, its ICS-20 left out with a notice; group 5
    // current.
    UniversityLeftOut,
    // Bemidji with an empty bench and the GK-20 KEF-3 line current.
    UniversityBenchEmpty,
    // A fan chosen in the selection window, the hospital the project, the cart window not open;
    // the prices out of date and no multiplier on file, so that boxes and the preferences come
    // first.
    HospitalFromSelection,
    // The same with a product of the families window sold without a selection: no duty.
    HospitalFromFamilies,
};

struct Command {
    const char* name;
    Job job;
    std::function<void(frmCart*)> run;
    // The user's answers to the command's boxes, in order; a box past them gets its first button.
    QList<int> answers;
};

void Close(frmCart* form)
{
    // A multiplier typed in: the closing asks whether it becomes the default.
    form->mCartMultiplier = 0.45f;
    form->cmdClose_Click();
}

void SaveAndClose(frmCart* form)
{
    // A pricing never saved: the closing asks for its name.
    gProjectNotSaved = true;
    form->cmdClose_Click();
}

void Recalculate(frmCart* form)
{
    form->txtNewMultiplier->setText(QStringLiteral("0.5"));
    form->cmdApply_Click();
}

void SelectionToCart(frmCart*)
{
    TransferSelectionToCart(true, false, false);
}

constexpr int kYes = platform::ResultYes;

const Command kCommands[] = {
    { "place_on_workbench", Job::Hospital, [](frmCart* f) { f->cmdEdit_Click(); }, { kYes } },
    { "place_on_workbench_incomplete_price", Job::HospitalIncompletePrice,
        [](frmCart* f) { f->cmdEdit_Click(); }, { kYes } },
    { "place_on_workbench_left_out", Job::UniversityBenchEmpty, [](frmCart* f) { f->cmdEdit_Click(); }, {} },
    { "place_on_workbench_over_left_out", Job::UniversityLeftOut, [](frmCart* f) { f->cmdEdit_Click(); },
        { kYes } },
    { "new_fan", Job::Hospital, [](frmCart* f) { f->cmdAddNew_Click(); }, { kYes } },
    { "new_fan_left_out", Job::UniversityLeftOut, [](frmCart* f) { f->cmdAddNew_Click(); }, { kYes } },
    { "place_in_cart", Job::Hospital, [](frmCart* f) { f->cmdSendToCart_Click(); }, {} },
    { "place_in_cart_incomplete_price", Job::HospitalIncompletePrice,
        [](frmCart* f) { f->cmdSendToCart_Click(); }, {} },
    { "place_in_cart_left_out", Job::UniversityLeftOut, [](frmCart* f) { f->cmdSendToCart_Click(); }, {} },
    { "place_and_copy", Job::Hospital, [](frmCart* f) { f->cmdCopy_Click(); }, {} },
    { "place_and_copy_incomplete_price", Job::HospitalIncompletePrice, [](frmCart* f) { f->cmdCopy_Click(); },
        {} },
    { "place_and_copy_left_out", Job::UniversityLeftOut, [](frmCart* f) { f->cmdCopy_Click(); }, {} },
    { "bench_delete", Job::Hospital, [](frmCart* f) { f->cmdDeleteWorkBench_Click(); }, {} },
    { "bench_delete_left_out", Job::UniversityLeftOut, [](frmCart* f) { f->cmdDeleteWorkBench_Click(); },
        {} },
    { "cart_delete", Job::Hospital, [](frmCart* f) { f->cmdDelete_Click(); }, { kYes } },
    { "cart_delete_incomplete_price", Job::HospitalIncompletePrice, [](frmCart* f) { f->cmdDelete_Click(); },
        { kYes } },
    { "close", Job::Hospital, Close, { kYes, kYes } },
    { "close_incomplete_price", Job::HospitalIncompletePrice, Close, { kYes, kYes } },
    { "close_left_out", Job::UniversityLeftOut, Close, { kYes, kYes } },
    { "save_and_close", Job::Hospital, SaveAndClose, { kYes } },
    { "finder", Job::Hospital, [](frmCart* f) { f->OpenProject(); }, {} },
    { "finder_left_out", Job::UniversityLeftOut, [](frmCart* f) { f->OpenProject(); }, {} },
    { "import", Job::Hospital, [](frmCart* f) { f->ImportProjectFile(); }, {} },
    { "selection_to_cart", Job::HospitalFromSelection, SelectionToCart, {} },
    { "families_to_cart", Job::HospitalFromFamilies, SelectionToCart, {} },
    { "other_items_add_new", Job::Hospital, [](frmCart* f) { f->cmdAdd_Click(); }, {} },
    { "recalculate", Job::Hospital, Recalculate, {} },
    { "recalculate_incomplete_price", Job::HospitalIncompletePrice, Recalculate, {} },
};

void PrintTo(const Command& c, std::ostream* out)
{
    *out << c.name;
}

// The user at the boxes: the answers given, then each box's first button.
class User : public platform::MessageService {
public:
    explicit User(QList<int> answers)
        : mAnswers(std::move(answers))
    {
    }
    int show(const platform::MessageRequest& request) override
    {
        mTexts << request.text;
        if (!mAnswers.isEmpty())
            return mAnswers.takeFirst();
        switch (request.buttons()) {
        case platform::MsgYesNo:
        case platform::MsgYesNoCancel:
            return platform::ResultYes;
        case platform::MsgAbortRetryIgnore:
            return platform::ResultAbort;
        case platform::MsgRetryCancel:
            return platform::ResultRetry;
        default:
            return platform::ResultOk;
        }
    }
    const QStringList& texts() const { return mTexts; }

private:
    QList<int> mAnswers;
    QStringList mTexts;
};

// The clips and windows: the finder and the import choose the other project, the rest close at
// once (a clip played, a dialog left as it was filled).
class UserWindows : public platform::RecordingDialogService {
public:
    int showModal(const QString& windowName, const std::function<int()>& show) override
    {
        calls.append(QStringLiteral("modal:") + windowName);
        if (windowName == QLatin1String("finder") || windowName == QLatin1String("import"))
            return show();
        // The cart window opened by the selection's command: the user closes it at once.
        if (windowName == QLatin1String("frmCart") && frmCart::isLoaded())
            frmCart::instance()->cmdClose_Click();
        return 0;
    }
};

// What a run leaves: each group of a project as its fan, lines and list, and what is wrong.
struct Outcome {
    QStringList hospitalGroups;
    QStringList otherGroups;
    // The groups of the projects made during the run (a new pricing the selection opened).
    QStringList newGroups;
    QStringList faults;

    bool operator==(const Outcome& other) const
    {
        return hospitalGroups == other.hospitalGroups && otherGroups == other.otherGroups
            && newGroups == other.newGroups;
    }
    std::string text() const
    {
        return (hospitalGroups.join(QStringLiteral(", ")) + QStringLiteral(" | other: ")
            + otherGroups.join(QStringLiteral(", ")) + QStringLiteral(" | new: ")
            + newGroups.join(QStringLiteral(", ")))
            .toStdString();
    }
};

class TheSystemsEndAtEveryPointOfACommand : public CartWindowTest,
                                            public ::testing::WithParamInterface<Command> {
protected:
    void TearDown() override
    {
        endRun();
        CartWindowTest::TearDown();
    }

    static int32_t orderOf(const char* reference)
    {
        return gPriceDb
            ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                { QString::fromLatin1(reference) })
            .toInt();
    }

    // "group fan lines $list" of each group of the project.
    static QStringList groupsOf(int32_t order)
    {
        QStringList groups;
        for (const QSqlRecord& row : gPriceDb->rows(
                 QStringLiteral("select [Group ID], group_concat(case when [Type]='BLOWERS' then [Item Name] "
                                "end, '+'), count(*), sum([Price]*[Quantity]) from [Order Details] where "
                                "[Order ID]=? group by [Group ID] order by [Group ID]"),
                 { order }))
            groups << QStringLiteral("%1 %2 %3 $%4")
                          .arg(row.value(0).toInt())
                          .arg(row.value(1).toString())
                          .arg(row.value(2).toInt())
                          .arg(row.value(3).toDouble());
        return groups;
    }

    // What is wrong with a project whatever the command: a group without exactly one fan, a
    // stored list that is not its lines'.
    static void checkProject(int32_t order, const char* which, QStringList& faults)
    {
        const int shared
            = gPriceDb
                  ->scalar(QStringLiteral("select count(*) from (select [Group ID] from [Order Details] "
                                          "where [Order ID]=? group by [Group ID] having "
                                          "sum([Type]='BLOWERS')<>1)"),
                      { order })
                  .toInt();
        if (shared > 0)
            faults << QStringLiteral("%1: %2 group(s) without exactly one fan").arg(which).arg(shared);
        const Currency stored = Currency::fromVariant(gPriceDb->scalar(
            QStringLiteral("select [Tarno List] from [Orders] where [Order ID]=?"), { order }));
        const Currency lines = ReadCartTotals(*gPriceDb, order).list;
        if (stored != lines)
            faults << QStringLiteral("%1: [Tarno List] %2 stored, lines %3")
                          .arg(QLatin1String(which), stored.toString(), lines.toString());
    }

    // What the projects hold once the end is over.
    Outcome outcomeNow() const
    {
        Outcome outcome;
        outcome.hospitalGroups = groupsOf(mProject);
        outcome.otherGroups = groupsOf(mOther);
        for (const QSqlRecord& row :
            gPriceDb->rows(QStringLiteral("select [Order ID] from [Orders] where [Order ID]>? order by 1"),
                { mLastOrder })) {
            const int32_t order = row.value(0).toInt();
            outcome.newGroups << groupsOf(order);
            checkProject(order, "new project", outcome.faults);
        }
        if (!mProcessEnded)
            outcome.faults << QStringLiteral("the end did not run");
        checkProject(mProject, "project", outcome.faults);
        checkProject(mOther, "other project", outcome.faults);
        return outcome;
    }

    // The job as the user has it before the command, on a fresh copy of the demo folder; the
    // window the command runs in (none for a command of the selection window).
    bool prepare(Job job, frmCart*& form)
    {
        form = nullptr;
        endRun();
        platform::ResetAllModules();
        mFolder = std::make_unique<TempFolder>();
        if (OpenDemoCopy(*mFolder).isEmpty())
            return false;
        mUser = std::make_shared<User>(QList<int> {});
        platform::setMessageService(mUser);
        platform::setDialogService(std::make_shared<UserWindows>());
        gPriceField = QStringLiteral("US Price");
        gCanadaPricing = false;
        // The demo's clips play (no sound device: level 2).
        gSoundLevel = 2;
        mLastOrder = gPriceDb->scalar(QStringLiteral("select max([Order ID]) from [Orders]")).toInt();
        const bool university = job == Job::UniversityLeftOut || job == Job::UniversityBenchEmpty;
        mProject = orderOf(university ? demodata::kQuoteUniversity : demodata::kQuoteHospital);
        mOther = gPriceDb
                     ->scalar(QStringLiteral("select min([Order ID]) from [Orders] where [Order ID]<>? and "
                                             "not [System]"),
                         { mProject })
                     .toInt();
        if (job == Job::HospitalIncompletePrice) {
            gPriceDb->execute(
                QStringLiteral("update [Mounting] set [US Price]=null where [Part Number]='MTG-5'"));
            gPriceDb->execute(
                QStringLiteral("update [Order Details] set [Price]=0, [Extended]=0 where [Code]='MTG-5'"));
            for (const int32_t order : { mProject, mOther })
                gPriceDb->execute(QStringLiteral("update [Orders] set [Tarno List]=? where [Order ID]=?"),
                    { ReadCartTotals(*gPriceDb, order).list.toDouble(), order });
        }
        ProjectFinder().showModal = [this] {
            gDialogResult = 0;
            if (platform::dialogService().showModal(QStringLiteral("finder"), [] { return 1; }) == 1) {
                gOrderId = mOther;
                gDialogResult = 1;
            }
        };
        ProjectServices().importProject = [this] {
            return platform::dialogService().showModal(QStringLiteral("import"), [] { return 1; }) == 1
                ? mOther
                : 0;
        };
        // The end's closing as the program runs it: a step under way rolled back, then the cart's
        // closing, which asks nothing.
        platform::setSystemEndHandlers({ .endNow =
                                             [] {
                                                 if (gPriceDb->transactionOpen())
                                                     gPriceDb->rollback();
                                                 if (frmCart::isLoaded())
                                                     frmCart::instance()->unload();
                                             },
            .saveForSession = {} });
        platform::setProcessEndForTests([this] { mProcessEnded = true; });
        mProcessEnded = false;

        if (job == Job::HospitalFromSelection || job == Job::HospitalFromFamilies) {
            gLatestDataVersion = gDataVersion + 1;
            gDefaultMultiplier = 100;
            gOrderId = mProject;
            const bool families = job == Job::HospitalFromFamilies;
            gSelSeries = families ? QStringLiteral("GZ") : QStringLiteral("GK");
            gSelModel = families ? QStringLiteral("GZ-20") : QStringLiteral("GK-20");
            gSelCfm = families ? 0 : 4230;
            gSelSp = families ? 0 : 1.49f;
            gSelRpm = families ? 0 : 1128;
            gSelBhp = families ? 0 : 1.29f;
            gSelStaticEfficiency = families ? 0 : 0.7f;
            gRotationText.clear();
            CartWindow().showModal = [] { frmCart::showModal(); };
            return true;
        }
        form = loadCart(mProject);
        form->MarkOrderEmailed();
        const int benchGroup = job == Job::UniversityBenchEmpty ? 0 : university ? 6 : 2;
        if (benchGroup > 0) {
            if (!form->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), benchGroup))
                return false;
            form->cmdEdit_Click();
            if (!form->BenchHasFan())
                return false;
        }
        const int current = job == Job::UniversityBenchEmpty ? 6 : university ? 5 : 3;
        return form->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), current);
    }

    void endRun()
    {
        if (frmCart::isLoaded()) {
            emptyBenchQuietly();
            frmCart::instance()->unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProjectFinder().showModal = nullptr;
        ProjectServices().importProject = nullptr;
        CartWindow() = CartWindowSeam();
    }

    // The command with the end at its point `endAt` (0: no end inside it, delivered once the
    // command has returned); how many points it passed. The end comes again at every later point,
    // the wait's and the closing's (a logout's HUP after its TERM, Ctrl+C twice): the same end,
    // which changes nothing of what the first leaves.
    int runWithEndAt(frmCart* form, const Command& command, int endAt, Outcome& outcome)
    {
        mUser = std::make_shared<User>(command.answers);
        platform::setMessageService(mUser);
        platform::setEventPointHook([endAt](int point) {
            if (endAt > 0 && point >= endAt)
                platform::deliverSystemEnd();
        });
        testing::internal::CaptureStderr();
        {
            const platform::RunningCommand running;
            command.run(form);
        }
        const int points = platform::eventPointsPassed();
        // The end runs from the event loop once the command has returned; one not delivered
        // inside it comes now.
        QCoreApplication::processEvents();
        platform::setEventPointHook(nullptr);
        if (!mProcessEnded && !platform::endWaitsForCommand())
            platform::deliverSystemEnd();
        mSaid = QString::fromStdString(testing::internal::GetCapturedStderr());
        outcome = outcomeNow();
        return points;
    }

    // The end alone, the command never run.
    Outcome endBefore()
    {
        testing::internal::CaptureStderr();
        platform::deliverSystemEnd();
        mSaid = QString::fromStdString(testing::internal::GetCapturedStderr());
        return outcomeNow();
    }

    std::unique_ptr<TempFolder> mFolder;
    std::shared_ptr<User> mUser;
    int32_t mProject = 0;
    int32_t mOther = 0;
    int32_t mLastOrder = 0;
    bool mProcessEnded = false;
    QString mSaid;
};

TEST_P(TheSystemsEndAtEveryPointOfACommand, LeavesTheLinesOfTheCommandDoneOrNotDone)
{
    const Command& command = GetParam();

    // Not done: the end comes before the command.
    frmCart* form = nullptr;
    ASSERT_TRUE(prepare(command.job, form));
    const Outcome before = endBefore();
    EXPECT_TRUE(before.faults.isEmpty()) << before.faults.join(QStringLiteral("; ")).toStdString();

    // Done: the command runs to its end as the user answers it, then the end comes.
    ASSERT_TRUE(prepare(command.job, form));
    Outcome done;
    const int points = runWithEndAt(form, command, 0, done);
    EXPECT_TRUE(done.faults.isEmpty()) << done.faults.join(QStringLiteral("; ")).toStdString();
    const QStringList userSaw = mUser->texts();

    for (int point = 1; point <= points; ++point) {
        SCOPED_TRACE(QStringLiteral("the end at point %1 of %2 (boxes: %3)")
                         .arg(point)
                         .arg(points)
                         .arg(userSaw.join(QStringLiteral(" | ")))
                         .toStdString());
        ASSERT_TRUE(prepare(command.job, form));
        Outcome outcome;
        runWithEndAt(form, command, point, outcome);
        EXPECT_TRUE(outcome.faults.isEmpty())
            << outcome.faults.join(QStringLiteral("; ")).toStdString() << "\n"
            << mSaid.toStdString();
        EXPECT_TRUE(outcome == done || outcome == before)
            << "left: " << outcome.text() << "\ndone: " << done.text() << "\nnot done: " << before.text()
            << "\n"
            << mSaid.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, TheSystemsEndAtEveryPointOfACommand, ::testing::ValuesIn(kCommands),
    [](const ::testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

// What the price database's file holds, as another program (the next start) reads it: the
// workbench's rows, the projects' lines and stored lists. A step the program has begun and not
// committed is not in it.
QStringList OnDisk(const QString& path, const QVariantList& projects)
{
    const std::unique_ptr<platform::SqlDatabase> disk = platform::SqlDatabase::openFile(path, true);
    QStringList held;
    for (const QSqlRecord& row : disk->rows(QStringLiteral("select * from [Group Cursor]"))) {
        QStringList values;
        for (int i = 0; i < row.count(); ++i)
            values << row.value(i).toString();
        held << QStringLiteral("bench: ") + values.join(QLatin1Char('|'));
    }
    for (const QSqlRecord& row :
        disk->rows(QStringLiteral(
                       "select o.[Order ID], o.[Tarno List], count(d.[Order ID]), group_concat(d.[Group ID] "
                       "|| ' ' || d.[Item Name] || ' ' || d.[Quantity], ', ') from [Orders] o left join "
                       "[Order Details] d on d.[Order ID]=o.[Order ID] where o.[Order ID] in (?, ?) group by "
                       "o.[Order ID]"),
            projects)) {
        QStringList values;
        for (int i = 0; i < row.count(); ++i)
            values << row.value(i).toString();
        held << QStringLiteral("project: ") + values.join(QLatin1Char('|'));
    }
    held.sort();
    return held;
}

// The end's bound passing while a bench command hangs at its first point (it lets events run and
// never returns): the process ends without the closing, which would place the half-moved fan from
// the command's half-done state; the database's file stays as the command left it when it hung
// (the next start settles the workbench), and only what the program holds is released.
class TheBoundPassingInACommand : public TheSystemsEndAtEveryPointOfACommand { };

TEST_P(TheBoundPassingInACommand, EndsWithoutTheClosing)
{
    const Command& command = GetParam();
    frmCart* form = nullptr;
    ASSERT_TRUE(prepare(command.job, form));
    int closings = 0;
    int releases = 0;
    QStringList atTheHang;
    QStringList atTheEnd;
    const QString path = gPriceDb->path();
    // The closing as the program runs it (see prepare), counted.
    platform::setSystemEndHandlers({ .endNow =
                                         [&closings] {
                                             ++closings;
                                             if (gPriceDb->transactionOpen())
                                                 gPriceDb->rollback();
                                             if (frmCart::isLoaded())
                                                 frmCart::instance()->unload();
                                         },
        .saveForSession = {},
        .release = [&releases] { ++releases; } });
    platform::setProcessEndForTests([&] {
        mProcessEnded = true;
        atTheEnd = OnDisk(path, { mProject, mOther });
    });
    platform::setCommandWaitBound(std::chrono::milliseconds(50));
    mUser = std::make_shared<User>(command.answers);
    platform::setMessageService(mUser);
    platform::setEventPointHook([&](int point) {
        if (point != 1)
            return;
        atTheHang = OnDisk(path, { mProject, mOther });
        platform::deliverSystemEnd();
        QElapsedTimer hung;
        hung.start();
        while (!mProcessEnded && hung.elapsed() < 20000)
            platform::letEventsRun();
    });
    testing::internal::CaptureStderr();
    {
        const platform::RunningCommand running;
        command.run(form);
    }
    platform::setEventPointHook(nullptr);
    QCoreApplication::processEvents();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(mProcessEnded) << said;
    EXPECT_EQ(closings, 0);
    EXPECT_EQ(releases, 1);
    ASSERT_FALSE(atTheHang.isEmpty());
    EXPECT_EQ(atTheEnd, atTheHang) << said;
    EXPECT_NE(said.find("ended without its closing"), std::string::npos) << said;
}

std::vector<Command> BenchCommands()
{
    std::vector<Command> chosen;
    for (const Command& c : kCommands)
        for (const char* name :
            { "place_on_workbench", "place_in_cart", "place_and_copy", "bench_delete", "cart_delete" })
            if (std::string_view(c.name) == name)
                chosen.push_back(c);
    return chosen;
}

INSTANTIATE_TEST_SUITE_P(BenchCommands, TheBoundPassingInACommand, ::testing::ValuesIn(BenchCommands()),
    [](const ::testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

} // namespace
