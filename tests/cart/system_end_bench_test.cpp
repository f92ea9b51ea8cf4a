// The system's end (TERM, HUP, INT) arriving while a workbench command lets events run: in a clip,
// a message box, the project finder, an import or the messages a bench load lets run. The end's
// closing keeps just what the user left: a fan placed, deleted or discarded is never placed again,
// a fan still on the bench is placed once, and Place & Copy Fan's identical fan counts as a fan on
// the bench, placed into the project then shown as a fan of its own. Counted on the demo's
// Northfield hospital job (4 fans, 21 lines) with XQJ-24 (SF-2A, SF-2B) taken onto the workbench
// first, as the user does it, clips playing.

#include "cart/cart_window_seam.h"
#include "cart_window_fixture.h"
#include "demodata/quotation_projects.h"
#include "platform/gui/data_control.h"
#include "platform/gui/program_end.h"
#include "platform/message_service.h"

#include <QComboBox>
#include <QMap>
#include <QSqlRecord>
#include <QTimer>

#include <functional>
#include <memory>
#include <ostream>

namespace {

using namespace testing_support;

// The demo hospital's fans by their cart groups: the GK-20 of the boiler room (EF-10), the two
// XQJ-24 (SF-2A, SF-2B), the GK-20 of the generator room (EF-11) and the large ceiling fans.
constexpr int kBoilerFan = 1;
constexpr int kBenchFan = 2;
constexpr int kGeneratorFan = 3;
constexpr int kCeilingFan = 4;

// Where the end comes: the clip or modal window of that name, the box whose text starts so, or
// the first messages the command lets run.
enum class EndAt { Window, Box, Messages };

// Thrown where the program would end on the spot: nothing of the command runs after the end.
struct ProgramEnded { };

struct Case {
    const char* name;
    // Quiet (sound level 3) instead of the demo's clips.
    bool quiet;
    // The command, run on the window with XQJ-24 on the bench and the EF-11 line current.
    std::function<void(frmCart*)> command;
    QList<int> answers;
    EndAt at;
    const char* where;
    // What the project holds once the end is over: the cart groups kept as they were, how many
    // more fans identical to the bench fan, and whether the bench fan went to the other project.
    QList<int> groups;
    int copies;
    bool benchFanElsewhere;
    // Made before the fan goes onto the bench.
    std::function<void()> prepare {};
};

// The fan's spring isolators sold in pairs: placing the two fans asks for their order quantity.
void OptionsInPairs()
{
    gPriceDb->execute(QStringLiteral(
        "insert into [Options] ([Part Number], [Description], [Multiple Quantity]) values ('ISOS', "
        "'1 in. Deflection Spring Isolators (set of 4)', 2)"));
}

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

void Close(frmCart* form)
{
    // A multiplier typed in: the closing asks whether it becomes the default, after the bench
    // fan is placed.
    form->mCartMultiplier = 0.45f;
    form->cmdClose_Click();
}

const Case kCases[] = {
    { "place_on_workbench_yes_clip", false, [](frmCart* f) { f->cmdEdit_Click(); }, { 6 }, EndAt::Window,
        "frmAVI", { kBoilerFan, kBenchFan, kGeneratorFan, kCeilingFan }, 0, false },
    { "place_on_workbench_no_clip", false, [](frmCart* f) { f->cmdEdit_Click(); }, { 7 }, EndAt::Window,
        "frmAVI", { kBoilerFan, kGeneratorFan, kCeilingFan }, 0, false },
    { "place_on_workbench_question", false, [](frmCart* f) { f->cmdEdit_Click(); }, {}, EndAt::Box,
        "There already is a fan", { kBoilerFan, kBenchFan, kGeneratorFan, kCeilingFan }, 0, false },
    { "place_on_workbench_yes_load", false, [](frmCart* f) { f->cmdEdit_Click(); }, { 6 }, EndAt::Messages,
        "", { kBoilerFan, kBenchFan, kGeneratorFan, kCeilingFan }, 0, false },
    { "new_fan_yes_load", false, [](frmCart* f) { f->cmdAddNew_Click(); }, { 6 }, EndAt::Messages, "",
        { kBoilerFan, kBenchFan, kGeneratorFan, kCeilingFan }, 0, false },
    { "new_fan_no_load", false, [](frmCart* f) { f->cmdAddNew_Click(); }, { 7 }, EndAt::Messages, "",
        { kBoilerFan, kGeneratorFan, kCeilingFan }, 0, false },
    { "new_fan_question", false, [](frmCart* f) { f->cmdAddNew_Click(); }, {}, EndAt::Box,
        "A fan already exists", { kBoilerFan, kBenchFan, kGeneratorFan, kCeilingFan }, 0, false },
    { "place_in_cart_clip", false, [](frmCart* f) { f->cmdSendToCart_Click(); }, {}, EndAt::Window, "frmAVI",
        { kBoilerFan, kBenchFan, kGeneratorFan, kCeilingFan }, 0, false },
    { "place_in_cart_option_quantity", false, [](frmCart* f) { f->cmdSendToCart_Click(); }, {}, EndAt::Window,
        "frmAdjustQuantity", { kBoilerFan, kBenchFan, kGeneratorFan, kCeilingFan }, 0, false,
        OptionsInPairs },
    { "place_in_cart_load", false, [](frmCart* f) { f->cmdSendToCart_Click(); }, {}, EndAt::Messages, "",
        { kBoilerFan, kBenchFan, kGeneratorFan, kCeilingFan }, 0, false },
    { "place_and_copy_clip", false, [](frmCart* f) { f->cmdCopy_Click(); }, {}, EndAt::Window, "frmAVI",
        { kBoilerFan, kBenchFan, kGeneratorFan, kCeilingFan }, 0, false },
    { "place_and_copy_box", true, [](frmCart* f) { f->cmdCopy_Click(); }, {}, EndAt::Box,
        "Fan was placed in cart", { kBoilerFan, kBenchFan, kGeneratorFan, kCeilingFan }, 1, false },
    { "bench_delete_clip", false, [](frmCart* f) { f->cmdDeleteWorkBench_Click(); }, {}, EndAt::Window,
        "frmAVI", { kBoilerFan, kGeneratorFan, kCeilingFan }, 0, false },
    { "bench_delete_load", false, [](frmCart* f) { f->cmdDeleteWorkBench_Click(); }, {}, EndAt::Messages, "",
        { kBoilerFan, kGeneratorFan, kCeilingFan }, 0, false },
    { "cart_delete_question", false, [](frmCart* f) { f->cmdDelete_Click(); }, {}, EndAt::Box, "Are you sure",
        { kBoilerFan, kBenchFan, kGeneratorFan, kCeilingFan }, 0, false },
    { "cart_delete_clip", false, [](frmCart* f) { f->cmdDelete_Click(); }, { 6 }, EndAt::Window, "frmAVI",
        { kBoilerFan, kBenchFan, kCeilingFan }, 0, false },
    { "close_question", false, Close, {}, EndAt::Box, "You left a fan",
        { kBoilerFan, kBenchFan, kGeneratorFan, kCeilingFan }, 0, false },
    { "close_after_placing", false, Close, { 6 }, EndAt::Box, "Do you want to use",
        { kBoilerFan, kBenchFan, kGeneratorFan, kCeilingFan }, 0, false },
    { "close_no_then_question", false, Close, { 7 }, EndAt::Box, "Do you want to use",
        { kBoilerFan, kGeneratorFan, kCeilingFan }, 0, false },
    { "finder", false, [](frmCart* f) { f->OpenProject(); }, {}, EndAt::Window, "finder",
        { kBoilerFan, kBenchFan, kGeneratorFan, kCeilingFan }, 0, false },
    { "another_project_opened", false, [](frmCart* f) { f->OpenProject(); }, {}, EndAt::Messages, "",
        { kBoilerFan, kGeneratorFan, kCeilingFan }, 0, true },
    { "import", false, [](frmCart* f) { f->ImportProjectFile(); }, {}, EndAt::Window, "import",
        { kBoilerFan, kBenchFan, kGeneratorFan, kCeilingFan }, 0, false },
    { "imported_project_opened", false, [](frmCart* f) { f->ImportProjectFile(); }, {}, EndAt::Messages, "",
        { kBoilerFan, kGeneratorFan, kCeilingFan }, 0, true },
};

class TheSystemsEndDuringABenchCommand : public CartWindowTest, public ::testing::WithParamInterface<Case> {
protected:
    void TearDown() override
    {
        ProjectFinder().showModal = nullptr;
        ProjectServices().importProject = nullptr;
        CartWindowTest::TearDown();
    }

    int32_t orderOf(const char* reference) const
    {
        return gPriceDb
            ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                { QString::fromLatin1(reference) })
            .toInt();
    }
    // The lines of each cart group of the project.
    static QMap<int, int> linesByGroup(int32_t order)
    {
        QMap<int, int> lines;
        for (const QSqlRecord& row : gPriceDb->rows(
                 QStringLiteral("select [Group ID], count(*) from [Order Details] where [Order ID]=? "
                                "group by [Group ID]"),
                 { order }))
            lines.insert(row.value(0).toInt(), row.value(1).toInt());
        return lines;
    }
    // "group:lines" of each group, for a failure's message.
    static QString groupsText(const QMap<int, int>& lines)
    {
        QStringList groups;
        for (auto it = lines.cbegin(); it != lines.cend(); ++it)
            groups << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
        return groups.join(QLatin1Char(' '));
    }
    // Groups of the project that hold other than one fan: a fan placed into another's group.
    static int groupsWithoutOneFan(int32_t order)
    {
        return gPriceDb
            ->scalar(QStringLiteral("select count(*) from (select [Group ID] from [Order Details] where "
                                    "[Order ID]=? group by [Group ID] having sum([Type]='BLOWERS')<>1)"),
                { order })
            .toInt();
    }
    static int fansOf(int32_t order)
    {
        return gPriceDb
            ->scalar(QStringLiteral(
                         "select count(*) from [Order Details] where [Order ID]=? and [Type]='BLOWERS'"),
                { order })
            .toInt();
    }

    // The program's end as the signal runs it: a step under way is rolled back, the cart closes
    // without a question, and what the databases hold then is what is left.
    void endTheProgram()
    {
        ASSERT_FALSE(mEnded);
        mEnded = true;
        platform::beginSystemEnd();
        if (gPriceDb->transactionOpen())
            gPriceDb->rollback();
        bool cancel = false;
        testing::internal::CaptureStderr();
        frmCart::instance()->Form_QueryUnload(cancel);
        mSaid = QString::fromStdString(testing::internal::GetCapturedStderr());
        mLeft = linesByGroup(mHospital);
        mSharedGroups = groupsWithoutOneFan(mHospital) + groupsWithoutOneFan(mOther);
        mHospitalFans = fansOf(mHospital);
        mOtherFans = fansOf(mOther);
    }

    int32_t mHospital = 0;
    int32_t mOther = 0;
    bool mEnded = false;
    QString mSaid;
    QMap<int, int> mLeft;
    int mSharedGroups = 0;
    int mHospitalFans = 0;
    int mOtherFans = 0;
};

// The boxes of the command as the user answers them, and the end at the box the case names.
class EndingMessages : public platform::MessageService {
public:
    EndingMessages(QString where, std::function<void()> end)
        : mWhere(std::move(where))
        , mEnd(std::move(end))
    {
    }
    int show(const platform::MessageRequest& request) override
    {
        if (!mWhere.isEmpty() && request.text.startsWith(mWhere)) {
            mWhere.clear();
            mEnd();
            throw ProgramEnded {};
        }
        return messages().show(request);
    }

private:
    QString mWhere;
    std::function<void()> mEnd;
};

// The clips and windows of the command, and the end in the window the case names.
class EndingWindows : public platform::RecordingDialogService {
public:
    EndingWindows(QString where, std::function<void()> end)
        : mWhere(std::move(where))
        , mEnd(std::move(end))
    {
    }
    int showModal(const QString& windowName, const std::function<int()>& show) override
    {
        if (windowName == mWhere) {
            mWhere.clear();
            mEnd();
            throw ProgramEnded {};
        }
        return dialogs().showModal(windowName, show);
    }

private:
    QString mWhere;
    std::function<void()> mEnd;
};

TEST_P(TheSystemsEndDuringABenchCommand, KeepsJustWhatTheUserLeft)
{
    const Case& c = GetParam();
    gPriceField = QStringLiteral("US Price");
    gCanadaPricing = false;
    // The demo's clips play (no sound device: level 2).
    gSoundLevel = c.quiet ? 3 : 2;
    mHospital = orderOf(demodata::kQuoteHospital);
    ASSERT_GT(mHospital, 0);
    mOther = gPriceDb
                 ->scalar(QStringLiteral("select min([Order ID]) from [Orders] where [Order ID]<>? and "
                                         "not [System]"),
                     { mHospital })
                 .toInt();
    ASSERT_GT(mOther, 0);
    const QMap<int, int> before = linesByGroup(mHospital);
    ASSERT_EQ(before.keys(), (QList<int> { kBoilerFan, kBenchFan, kGeneratorFan, kCeilingFan }));
    ASSERT_EQ(fansOf(mHospital), 4);
    int lines = 0;
    for (const int count : before)
        lines += count;
    ASSERT_EQ(lines, 21);
    const int otherFans = fansOf(mOther);

    // XQJ-24 onto the workbench, then the EF-11 line current in the cart.
    if (c.prepare)
        c.prepare();
    frmCart* form = loadCart(mHospital);
    form->MarkOrderEmailed();
    ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), kBenchFan));
    form->cmdEdit_Click();
    ASSERT_TRUE(form->BenchHasFan());
    ASSERT_TRUE(form->cboList->currentText().startsWith(QStringLiteral("XQJ-24")));
    ASSERT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), kGeneratorFan));

    // The finder and the import choose the other project.
    ProjectFinder().showModal = [this] {
        if (QLatin1String(GetParam().where) == QLatin1String("finder"))
            platform::dialogService().showModal(QStringLiteral("finder"), [] { return 0; });
        gOrderId = mOther;
        gDialogResult = 1;
    };
    ProjectServices().importProject = [this] {
        platform::dialogService().showModal(QStringLiteral("import"), [] { return 0; });
        return mOther;
    };

    const auto end = [this] { endTheProgram(); };
    for (const int answer : c.answers)
        messages().setNextAnswer(answer);
    platform::setMessageService(
        std::make_shared<EndingMessages>(c.at == EndAt::Box ? QString::fromLatin1(c.where) : QString(), end));
    platform::setDialogService(std::make_shared<EndingWindows>(
        c.at == EndAt::Window ? QString::fromLatin1(c.where) : QString(), end));
    if (c.at == EndAt::Messages)
        QTimer::singleShot(0, form, end);
    try {
        c.command(form);
    } catch (const ProgramEnded&) {
    }
    ASSERT_TRUE(mEnded);

    // The groups kept are as they were; every other group is the bench fan again.
    QMap<int, int> expected;
    for (const int group : c.groups)
        expected.insert(group, before.value(group));
    QMap<int, int> kept = mLeft;
    int copies = 0;
    for (auto it = mLeft.cbegin(); it != mLeft.cend(); ++it)
        if (!before.contains(it.key())) {
            EXPECT_EQ(it.value(), before.value(kBenchFan)) << "group " << it.key();
            kept.remove(it.key());
            ++copies;
        }
    EXPECT_EQ(groupsText(kept), groupsText(expected)) << mSaid.toStdString();
    EXPECT_EQ(copies, c.copies) << mSaid.toStdString();
    EXPECT_EQ(mHospitalFans, c.groups.size() + c.copies) << mSaid.toStdString();
    EXPECT_EQ(mOtherFans, otherFans + (c.benchFanElsewhere ? 1 : 0)) << mSaid.toStdString();
    EXPECT_EQ(mSharedGroups, 0) << mSaid.toStdString();

    messages().clear();
    if (frmCart::isLoaded()) {
        const QSignalBlocker quiet(form->cboList);
        form->cboList->setCurrentIndex(-1);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, TheSystemsEndDuringABenchCommand, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
