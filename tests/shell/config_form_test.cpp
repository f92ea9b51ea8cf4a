// The system configuration dialog on the demo program folder: what it shows, the preferences
// that take effect at once, the distance and selection-limit checks with their messages, and
// the company record it keeps without touching the price region.

#include "support/demo_template.h"
#include "support/test_support.h"

#include "platform/dbf_file.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "shell/company_record.h"
#include "shell/globals.h"
#include "shell/gui/config_form.h"
#include "shell/setup_file.h"
#include "shell/startup_core.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::messages;
using testing_support::TempFolder;

namespace {

// Delivers the pending DeferredDelete events for any receiver at once. A test runs no event loop,
// so an object handed to deleteLater() would otherwise stay alive and isLoaded() could still
// answer true after a dialog has closed.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The dialog reads and writes process-wide globals that outlive a test, so each test sets the ones
// it depends on before it opens the form.
class ConfigFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty path means that the demo copy could not be opened. The fatal assertion then
        // skips the test body, while TearDown still runs.
        mHome = testing_support::OpenDemoCopy(mTemp);
        ASSERT_FALSE(mHome.isEmpty());
    }
    void TearDown() override
    {
        // This also runs after a failed ASSERT, when a dialog may still be open. isLoaded() is
        // asked first because instance() would otherwise build a new form just to delete it.
        if (ConfigForm::isLoaded())
            delete ConfigForm::instance();
        flushDeletes();
    }

    // Reads the table file itself and not the open gDbfDb, so a value held in memory alone does
    // not pass for a saved one. The check is an EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    CompanyRecord recordOnDisk() const
    {
        CompanyRecord record;
        EXPECT_TRUE(ReadCompanyRecordFile(resolvePath(gDataPath, "Database/submit.Dbf"), record));
        return record;
    }

    TempFolder mTemp;
    QString mHome;
};

// Opens the dialog twice with opposite settings, as the form takes the globals when it is built
// and not later.
TEST_F(ConfigFormTest, ShowsTheCompanyRecordAndThePreferencesInUse)
{
    gSelectionLimit = 10;
    gManufacturerMode = true;
    gPlenumNoWizard = true;
    // 1.524 has no exact single-precision value. The box must still show 1.524, without the binary
    // tail that widening to double brings out.
    gDbaDistance = 1.524f;
    // The two unit flags are separate globals, so a test sets them as an opposite pair.
    gMetricUnits = true;
    gImperialUnits = false;
    ConfigForm* form = ConfigForm::instance();

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zephal 13.0 System Configuration"));
    EXPECT_EQ(form->txtName->text(), QStringLiteral("Northstar Air Systems"));
    EXPECT_EQ(form->Text4->text(), QStringLiteral("Minneapolis"));
    EXPECT_EQ(form->Text5->text(), QStringLiteral("MN"));
    EXPECT_EQ(form->Text6->text(), QStringLiteral("USA"));
    EXPECT_EQ(form->MaskEdBox1->text(), QStringLiteral("(612) 555-0142"));
    // The blank before the 10 belongs to the text, as VB's Str writes a number that is not
    // negative.
    EXPECT_EQ(form->Text1->text(), QStringLiteral(" 10"));
    EXPECT_EQ(form->txtDBADistance->text(), QStringLiteral("1.524"));
    EXPECT_EQ(form->lblUnits->text(), QStringLiteral("(0-31 m)"));
    EXPECT_TRUE(form->optMode[0]->isChecked());
    EXPECT_TRUE(form->chkDoNotUseXQJWizard->isChecked());
    EXPECT_EQ(form->optMode[1]->text(),
        QStringLiteral("I am a rep/distributor/consultant needing fans/blowers for construction projects"));
    EXPECT_EQ(form->Text5->maxLength(), 10);
    EXPECT_EQ(form->Text6->maxLength(), 15);

    // Looks the fields up by object name, which is set apart from the member pointers used above;
    // a renamed object fails here though the members still compile.
    const char* names[] = { "txtName", "Text3", "Text4", "Text5", "Text7", "Text6", "Text8", "MaskEdBox1",
        "MaskEdBox2", "Text1", "txtDBADistance" };
    for (const char* name : names)
        EXPECT_NE(form->findChild<QLineEdit*>(QLatin1String(name)), nullptr) << name;
    EXPECT_NE(form->findChild<QCheckBox*>("chkDoNotUseXQJWizard"), nullptr);
    EXPECT_NE(form->findChild<QPushButton*>("command1"), nullptr);
    // Both radio buttons carry the same object name, so findChildren must return two.
    EXPECT_EQ(form->findChildren<QRadioButton*>("optMode").size(), 2);
    EXPECT_EQ(form->command1->text(), QStringLiteral("&Close"));
    // Without this, instance() would return the same form, still filled from the metric settings.
    delete form;

    gMetricUnits = false;
    gImperialUnits = true;
    gDbaDistance = 5;
    gManufacturerMode = false;
    form = ConfigForm::instance();
    EXPECT_EQ(form->lblUnits->text(), QStringLiteral("(0-100 ft)"));
    EXPECT_EQ(form->txtDBADistance->text(), QStringLiteral("5"));
    EXPECT_TRUE(form->optMode[1]->isChecked());
}

// Takes each text through both places of the check: the handler for leaving the box, called
// directly because setText moves no focus, and the closing of the dialog.
TEST_F(ConfigFormTest, DistancesAreCheckedOnLeavingTheBoxAndOnClosing)
{
    struct Case {
        const char* name;
        bool metric;
        const char* text;
        const char* refusal; // nullptr: accepted
        // Read for accepted rows only. A refused row expects the 3 that was stored before.
        float stored;
    };
    // The limits themselves pass: 100 ft and 31 m are accepted, 101 ft and 40 m refused. Text that
    // is no number, or none, counts as 0, which lies in range and is stored.
    const Case cases[] = {
        { "100 ft", false, "100", nullptr, 100 },
        { "101 ft", false, "101", "Valid distances are from 0 to 100 feet", 0 },
        { "-1 ft", false, "-1", "Valid distances are from 0 to 100 feet", 0 },
        { "31 m", true, "31", nullptr, 31 },
        { "40 m", true, "40", "Valid distances are from 0 to 31 metres", 0 },
        { "-1 m", true, "-1", "Valid distances are from 0 to 31 metres", 0 },
        { "not a number", false, "abc", nullptr, 0 },
        { "empty", true, "", nullptr, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gMetricUnits = c.metric;
        gImperialUnits = !c.metric;
        // 3 is valid in both units and no row stores it, so a value left alone can be told from
        // one written.
        gDbaDistance = 3;
        messages().clear();
        ConfigForm* form = ConfigForm::instance();
        form->txtDBADistance->setText(QLatin1String(c.text));
        if (c.refusal) {
            messages().setNextAnswer(ResultOk);
            form->txtDBADistance_LostFocus();
            // The first answer was used up by leaving the box; closing asks again and needs its
            // own.
            messages().setNextAnswer(ResultOk);
            EXPECT_FALSE(form->close());
            ASSERT_EQ(messages().shown().size(), 2);
            for (const MessageRequest& shown : messages().shown()) {
                EXPECT_EQ(shown.text, QLatin1String(c.refusal));
                EXPECT_EQ(shown.buttons(), MsgOk);
                EXPECT_EQ(shown.icon(), 0);
            }
            EXPECT_TRUE(ConfigForm::isLoaded());
            EXPECT_FLOAT_EQ(gDbaDistance, 3);
            // The refused text still blocks close(), so the form is deleted directly and the next
            // row starts with a new one.
            delete form;
        } else {
            form->txtDBADistance_LostFocus();
            form->Command1_Click();
            EXPECT_TRUE(messages().shown().isEmpty());
            EXPECT_FLOAT_EQ(gDbaDistance, c.stored);
            flushDeletes();
            EXPECT_FALSE(ConfigForm::isLoaded());
        }
    }
}

// The limit is rounded first and checked afterwards: 50.5 becomes 50 and passes, while 0.5 becomes
// 0 and is too small.
TEST_F(ConfigFormTest, SelectionLimitIsRoundedAndRefusedAboveFifty)
{
    struct Case {
        const char* text;
        const char* message; // nullptr: accepted and the dialog closes
        int limit;
    };
    const Case cases[] = {
        { "50", nullptr, 50 },
        { "50.5", nullptr, 50 }, // halves to even
        { "12.5", nullptr, 12 },
        { "51", "Model Selection Limit is Too Large", 7 },
        { "99999", "Model Selection Limit is Too Large", 7 },
        // Below one every search would list nothing.
        { "0", "Model Selection Limit is Too Small", 7 },
        { "abc", "Model Selection Limit is Too Small", 7 },
        { "-3", "Model Selection Limit is Too Small", 7 },
        { "0.5", "Model Selection Limit is Too Small", 7 },
        { "1", nullptr, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // 7 is a valid limit that no accepted row produces, so the refused rows, which expect 7,
        // show that nothing was stored.
        gSelectionLimit = 7;
        messages().clear();
        ConfigForm* form = ConfigForm::instance();
        form->Text1->setText(QLatin1String(c.text));
        if (c.message)
            messages().setNextAnswer(ResultOk);
        form->Command1_Click();
        // Runs for refused rows too, so that isLoaded() below proves the dialog stayed and was not
        // just waiting for its deletion.
        flushDeletes();
        EXPECT_EQ(gSelectionLimit, c.limit);
        if (c.message) {
            ASSERT_EQ(messages().shown().size(), 1);
            EXPECT_EQ(messages().shown()[0].text, QLatin1String(c.message));
            EXPECT_EQ(messages().shown()[0].buttons(), MsgOk);
            EXPECT_TRUE(ConfigForm::isLoaded());
            delete form;
        } else {
            EXPECT_TRUE(messages().shown().isEmpty());
            EXPECT_FALSE(ConfigForm::isLoaded());
        }
    }
}

TEST_F(ConfigFormTest, ALimitBelowOneKeepsTheFocusInItsField)
{
    gSelectionLimit = 12;
    ConfigForm* form = ConfigForm::instance();
    form->show();
    form->Text1->setText("abc");
    // Puts the focus on the button, as a real click would. The check below then passes only if the
    // refusal moves it back to the limit field.
    form->command1->setFocus();
    messages().setNextAnswer(ResultOk);
    form->Command1_Click();
    EXPECT_EQ(messages().shownTexts(), QStringList { QStringLiteral("Model Selection Limit is Too Small") });
    EXPECT_EQ(messages().shown()[0].caption, QStringLiteral("Zephal 13"));
    // focusWidget() gives the child that this window remembers as focused, so the test does not
    // need the window to be active on the desktop.
    EXPECT_EQ(form->focusWidget(), form->Text1);
    EXPECT_TRUE(ConfigForm::isLoaded());
    EXPECT_EQ(gSelectionLimit, 12);
    delete form;
}

TEST_F(ConfigFormTest, OptionsTakeEffectAtOnceAndSurviveTheCloseBox)
{
    gManufacturerMode = false;
    gPlenumNoWizard = false;
    gSelectionLimit = 10;
    ConfigForm* form = ConfigForm::instance();
    // Both options start false, so one click has to turn them on, and the globals are checked
    // before the dialog closes.
    form->optMode[0]->click();
    EXPECT_TRUE(gManufacturerMode);
    form->chkDoNotUseXQJWizard->click();
    EXPECT_TRUE(gPlenumNoWizard);
    form->Text1->setText("30"); // not read when the close box closes
    form->txtDBADistance->setText("12.5");
    // The close box still takes over the distance, 12.5, but leaves the limit of 10 although the
    // box says 30.
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(gManufacturerMode);
    EXPECT_TRUE(gPlenumNoWizard);
    EXPECT_EQ(gSelectionLimit, 10);
    EXPECT_FLOAT_EQ(gDbaDistance, 12.5f);
}

TEST_F(ConfigFormTest, CompanyRecordIsKeptAndThePriceListStaysAsItWas)
{
    ASSERT_TRUE(fileExists(resolvePath(gAppPath, "prcusa.dat")));
    ConfigForm* form = ConfigForm::instance();
    form->txtName->setText("Northstar Air Canada");
    form->Text5->setText("ON");
    form->Text6->setText("Canada");
    form->MaskEdBox2->setText("4165550100");
    form->Command1_Click();
    flushDeletes();
    EXPECT_FALSE(ConfigForm::isLoaded());

    CompanyRecord saved = recordOnDisk();
    EXPECT_EQ(saved.Name, QStringLiteral("Northstar Air Canada"));
    EXPECT_EQ(saved.Prov, QStringLiteral("ON"));
    EXPECT_EQ(saved.Country, QStringLiteral("Canada"));
    EXPECT_EQ(saved.Fax, QStringLiteral("4165550100"));
    // The phone was not edited. It is shown as (612) 555-0142 but must go back to the table as
    // bare digits.
    EXPECT_EQ(saved.Phone, QStringLiteral("6125550142"));
    EXPECT_TRUE(fileExists(resolvePath(gAppPath, "prcusa.dat")));
    // A Canadian address does not switch the price region: no Canadian marker appears and the US
    // one stays.
    EXPECT_FALSE(fileExists(resolvePath(gAppPath, "prccan.dat")));
    EXPECT_FALSE(gCanadaPricing);
    EXPECT_EQ(gPriceField, QStringLiteral("US Price"));

    // Edits made before the close box are kept as well.
    form = ConfigForm::instance();
    form->Text8->setText("Robin Ames");
    EXPECT_TRUE(form->close());
    // Read right after close() with no flushDeletes(), so the save has to happen during the
    // closing, not when the form is destroyed.
    EXPECT_EQ(recordOnDisk().Contact, QStringLiteral("Robin Ames"));
}

TEST_F(ConfigFormTest, ARecordThatCannotBeSavedKeepsTheDialogOpen)
{
    ConfigForm* form = ConfigForm::instance();
    form->txtName->setText("Changed");
    // Swapped after the dialog has read its record, so that the save is the step that fails and
    // its message names the table.
    gDbfDb = CatalogueDb::openFolder(mTemp.path());
    messages().setNextAnswer(ResultOk);
    form->Command1_Click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.contains("submit", Qt::CaseInsensitive));
    EXPECT_EQ(messages().shown()[0].buttons(), MsgOk);
    EXPECT_TRUE(ConfigForm::isLoaded());
}

} // namespace

// The preferences reach Setup.Dta as the dialog closes, by "&Close" or by its close box: a program
// the system ends later (a logout) starts with them again.
TEST_F(ConfigFormTest, PreferencesReachSetupDtaWhenTheDialogCloses)
{
    const QString setup = resolvePath(gAppPath, "Setup.Dta");
    gSelectionLimit = 17;
    gManufacturerMode = false;
    gPlenumNoWizard = false;
    ConfigForm* form = ConfigForm::instance();
    form->Text1->setText("23");
    form->txtDBADistance->setText("8");
    form->Command1_Click();
    flushDeletes();
    ASSERT_FALSE(ConfigForm::isLoaded());
    QStringList lines = readTextLines(setup);
    // value() returns an empty string past the end, so a file that is too short fails the
    // comparison instead of stopping the program. Line numbers count from 0.
    EXPECT_EQ(lines.value(2), QStringLiteral("[Selection Limit]=23"));
    EXPECT_EQ(lines.value(6), QStringLiteral("[dBADistance]=8"));

    form = ConfigForm::instance();
    form->optMode[0]->click();
    form->chkDoNotUseXQJWizard->click();
    EXPECT_TRUE(form->close());
    flushDeletes();
    lines = readTextLines(setup);
    EXPECT_EQ(lines.value(0), QStringLiteral("[OEM Version]=Yes"));
    EXPECT_EQ(lines.value(9), QStringLiteral("[XQJDoNotUseWizard]=Yes"));
    // Set away from 23 so that the limit checked below can only have come from the file. It also
    // shows that closing by the close box wrote the 23 again.
    gSelectionLimit = 50;
    ProcessSetupFile(true);
    EXPECT_EQ(gSelectionLimit, 23);
    EXPECT_TRUE(gManufacturerMode);
    EXPECT_TRUE(gPlenumNoWizard);
}
