// The finder remembers the folder its Import All dialog was last used in; a fresh run (or the
// next test) starts without that memory, with every other module's state.

#include "finder_fixture.h"

#include "platform/module_state.h"

namespace {

using testing_support::messages;

// Records where each file picker starts.
class StartRecorder : public platform::RecordingDialogService {
public:
    QString getOpenFileName(const QString& caption, const QString& dir, const QString& filter) override
    {
        starts.append(dir);
        return RecordingDialogService::getOpenFileName(caption, dir, filter);
    }
    QStringList starts;
};

class ProjectsState : public testing_support::FinderTest {
protected:
    void SetUp() override
    {
        FinderTest::SetUp();
        platform::setDialogService(mPicker);
    }
    std::shared_ptr<StartRecorder> mPicker = std::make_shared<StartRecorder>();
};

TEST_F(ProjectsState, TheImportFolderIsForgottenByTheReset)
{
    const QString elsewhere = mTemp.file(QStringLiteral("elsewhere"));
    // A file that is not there: no import, but the folder is remembered for the next pick.
    mPicker->nextFileNames = { elsewhere + QStringLiteral("/zepprice.mdb") };
    messages().setNextAnswer(platform::ResultOk);
    frmFindOrder::instance()->cmdImportFromZephal_Click();
    frmFindOrder::instance()->cmdImportFromZephal_Click();
    frmFindOrder::instance()->unload();

    // The program started afresh on another program folder.
    platform::ResetAllModules();
    testing_support::TempFolder again;
    ASSERT_FALSE(testing_support::OpenDemoCopy(again).isEmpty());
    frmFindOrder::instance()->cmdImportFromZephal_Click();

    EXPECT_EQ(mPicker->starts,
        (QStringList { QStringLiteral("zepprice"), elsewhere + QStringLiteral("/zepprice"),
            QStringLiteral("zepprice") }));
    EXPECT_EQ(platform::RegisteredModules().count(QStringLiteral("projects/frm_find_order")), 1);
}

} // namespace
