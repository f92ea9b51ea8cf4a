// The pricing preferences dialog through its handlers, on a real price/order database file:
// the bound row loaded and saved, the fraction boxes and their arrows, the warnings, the
// Method B guard, the sound options and the Canada mirror; and the mark-up help window.

#include "support/full_disk.h"
#include "support/test_support.h"

#include "platform/gui/program_end.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "shell/gui/frm_markup_help.h"
#include "shell/gui/frm_settings.h"
#include "shell/gui/terms_lists.h"
#include "shell/price_schema.h"
#include "shell/pricing_settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Lists compare as one readable text, so that a failure shows the items.
std::string joined(const QStringList& items)
{
    return items.join(" | ").toStdString();
}

using testing_support::messages;
using testing_support::TempFolder;

// First entry of both terms lists when they are filled with the "None" choice. The whole text is
// compared, so a change of wording in the lists must be made here too.
const char* const kNone = "None, I will set them for each quote";

// An unloaded dialog stays alive until its deferred deletion runs, which normally waits for the
// event loop. These tests run none of their own, so the pending deletions are carried out here;
// the null receiver means those of every object. Call it before checking that isLoaded() has
// become false.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gives each test its own database file with a single [Settings] row. The dialog is a single
// shared instance and the database a global, so a test arranges the row first, then opens the
// dialog, changes it, closes it and reads the row back.
class FrmSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gPriceDbPath = mFolder.file("zepprice.mdb");
        gPriceDb = platform::SqlDatabase::createFile(gPriceDbPath);
        CreatePriceDatabaseSchema(*gPriceDb);
        // The one row that the dialog binds to. setRow() and stored() name no row, so they rely on
        // there being exactly one.
        gPriceDb->execute("Insert into [Settings] default values");
    }
    void TearDown() override
    {
        // A test that stopped at a failed ASSERT leaves its dialog behind, and the next test's
        // instance() would return it. It is deleted directly because unload() may refuse to close.
        if (frmSettings::isLoaded())
            delete frmSettings::instance();
        flushDeletes();
    }

    // The assignments go into the statement as SQL text, while the values fill its ? places in
    // order. Call it before open(), since the dialog reads the row as it is created.
    void setRow(const QString& assignments, const QVariantList& values = {})
    {
        gPriceDb->execute("Update [Settings] set " + assignments, values);
    }
    // The brackets allow column names with a space, such as Mark Up.
    QVariant stored(const QString& column)
    {
        return gPriceDb->scalar("Select [" + column + "] from [Settings]");
    }

    // The first call after a flush creates the dialog and loads the row; later calls return the
    // same object. A pointer from before closeAndFlush() must therefore not be used after it.
    frmSettings* open() { return frmSettings::instance(); }
    void closeAndFlush(frmSettings* form)
    {
        // unload() stores the row and reloads the program-wide defaults on its way out. It returns
        // false when the closing is refused, and the dialog then stays loaded.
        EXPECT_TRUE(form->unload());
        flushDeletes();
        EXPECT_FALSE(frmSettings::isLoaded());
    }
    // Shows the dialog without its event loop, so that focus can move between its boxes.
    void showActive(frmSettings* form)
    {
        form->show();
        form->activateWindow();
        // Qt moves the keyboard focus only within an active window, so the tests that look at the
        // focus or at leaving a box need this wait. A failed ASSERT here ends only this helper;
        // the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    TempFolder mFolder;
};

// Looks the controls up by object name, as a search from outside the class would, and then checks
// the fixed texts, the hidden controls and the contents of the lists.
TEST_F(FrmSettingsTest, HasEveryControlByItsName)
{
    frmSettings* form = open();
    EXPECT_EQ(form->windowTitle(), "Pricing Preferences");
    struct Expected {
        const char* name;
        const char* className;
        int count;
    };
    // A count above 1 marks a group of buttons that share one object name and are told apart by
    // their Index property, counted from 0.
    const Expected controls[] = {
        { "txtMultiplier", "QLineEdit", 1 },
        { "UpDown1", "UpDownArrows", 1 },
        { "txtMultiplierData", "QLineEdit", 1 },
        { "txtMarkUp", "QLineEdit", 1 },
        { "UpDown2", "UpDownArrows", 1 },
        { "txtMarkUpData", "QLineEdit", 1 },
        { "optMarkUpMethod", "QRadioButton", 2 },
        { "txtMarkUpMethod", "QLineEdit", 1 },
        { "cmdMarkUpHelp", "QToolButton", 1 },
        { "txtValidDays", "QLineEdit", 1 },
        { "UpDown3", "UpDownArrows", 1 },
        { "cboTerms", "QComboBox", 1 },
        { "cboFreight", "QComboBox", 1 },
        { "optSound", "QRadioButton", 4 },
        { "txtSound", "QLineEdit", 1 },
        { "chkCanada", "QCheckBox", 1 },
        { "optCountry", "QRadioButton", 2 },
        { "chkMotor", "QCheckBox", 1 },
        { "cmdClose", "QPushButton", 1 },
        { "datSettings", "SettingsDataControl", 1 },
    };
    for (const Expected& e : controls) {
        SCOPED_TRACE(e.name);
        QList<QObject*> found = form->findChildren<QObject*>(e.name);
        // The count is asserted, so a missing or doubled control ends the test at once, with its
        // name given by the trace.
        ASSERT_EQ(found.size(), e.count);
        for (QObject* control : found)
            EXPECT_STREQ(control->metaObject()->className(), e.className);
    }
    EXPECT_EQ(form->optMarkUpMethod[1]->text(), "Method B");
    EXPECT_EQ(form->optMarkUpMethod[1]->property("Index").toInt(), 1);
    EXPECT_EQ(form->optSound[3]->text(), "No Animations");
    EXPECT_EQ(form->chkMotor->text(), "Automatically include a Motor when selecting a Fan");
    EXPECT_EQ(form->cmdClose->text(), "&Close");
    // Hidden: the data boxes, the freight list, the Canada controls and the motor box.
    for (QWidget* hidden : std::initializer_list<QWidget*> { form->txtMultiplierData, form->txtMarkUpData,
             form->txtMarkUpMethod, form->txtSound, form->cboFreight, form->chkCanada, form->fraPriceList,
             form->chkMotor, form->optSound[0], form->optSound[1] })
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(form->optSound[i]->toolTip(),
            "Controls the the 1 second animated clip depicting movement of Fan to Cart etc");
    // Both lists begin with the "None" entry.
    EXPECT_EQ(form->cboTerms->count(), 7);
    // Seven entries are "None" and the six payment terms. "None" takes position 0, which is why
    // position and terms code agree in the loop below.
    EXPECT_EQ(form->cboTerms->itemText(0), kNone);
    EXPECT_EQ(form->cboTerms->itemText(6), "Cash In Advance");
    EXPECT_EQ(form->cboFreight->count(), 3);
    EXPECT_EQ(form->cboFreight->itemText(2), "Freight Allowed");
    // Each item carries its terms code.
    for (QComboBox* list : { form->cboTerms, form->cboFreight })
        for (int i = 0; i < list->count(); ++i)
            EXPECT_EQ(list->itemData(i), QVariant(i)) << list->objectName().toStdString() << " " << i;
    closeAndFlush(form);
}

TEST_F(FrmSettingsTest, LoadsTheRowIntoTheBoxes)
{
    // The row holds percentages where the boxes show fractions: 55 appears as 0.55 and 30 as 0.3.
    // Yes/no columns hold -1 for yes.
    setRow("[Multiplier]=55, [Mark Up]=30, [MarkUp Method]=1, [Terms]='Upon delivery', [Valid Days]=45, "
           "[Canada Pricing]=-1, [Motor]=-1, [Sound]=3");
    frmSettings* form = open();
    EXPECT_EQ(form->txtMultiplier->text(), "0.55");
    EXPECT_EQ(form->txtMarkUp->text(), "0.3");
    // The hidden data box carries the column's own figure, 55, beside the 0.55 shown to the user.
    EXPECT_EQ(form->txtMultiplierData->text(), "55");
    EXPECT_TRUE(form->optMarkUpMethod[1]->isChecked());
    EXPECT_EQ(form->txtMarkUpMethod->text(), "1");
    EXPECT_EQ(form->txtValidDays->text(), "45");
    EXPECT_EQ(form->cboTerms->currentText(), "Upon delivery");
    EXPECT_TRUE(form->chkCanada->isChecked());
    // Option 0 stands for Canada pricing switched on and option 1 for switched off, the reverse of
    // what the indexes suggest.
    EXPECT_TRUE(form->optCountry[0]->isChecked());
    EXPECT_TRUE(form->chkMotor->isChecked());
    EXPECT_TRUE(form->optSound[3]->isChecked());
    closeAndFlush(form);

    // Any method but 1 shows Method A, and the row then stores 0.
    setRow("[MarkUp Method]=5, [Canada Pricing]=0");
    form = open();
    EXPECT_TRUE(form->optMarkUpMethod[0]->isChecked());
    EXPECT_EQ(form->txtMarkUpMethod->text(), "0");
    EXPECT_TRUE(form->optCountry[1]->isChecked());
    closeAndFlush(form);
    // Nobody touched the method: the load itself turned 5 into 0 in the bound box, and the closing
    // wrote that back.
    EXPECT_EQ(stored("MarkUp Method").toInt(), 0);

    // Percentages an earlier version stored as widened Single products (0.3 x 100 and 0.15 x 100
    // in single precision) show, store and load as typed.
    setRow("[Multiplier]=30.0000019073486, [Mark Up]=15.0000009536743");
    form = open();
    EXPECT_EQ(form->txtMultiplier->text(), "0.3");
    EXPECT_EQ(form->txtMarkUp->text(), "0.15");
    closeAndFlush(form);
    // An exact comparison on purpose: opening and closing without typing must replace
    // 30.0000019073486 by a plain 30, not write the long figure back.
    EXPECT_EQ(stored("Multiplier").toDouble(), 30.0);
    EXPECT_EQ(stored("Mark Up").toDouble(), 15.0);
    EXPECT_EQ(gDefaultMultiplier, 30.0f);
    EXPECT_EQ(gDefaultMarkUp, 15.0f);
}

TEST_F(FrmSettingsTest, TypedFractionsAreStoredHundredfoldAndShownAgain)
{
    frmSettings* form = open();
    form->txtMultiplier->setText("0.55");
    // 0.29 times 100 in double precision is 28.999999999999996, so this figure shows whether the
    // product is rounded before it reaches the data box.
    form->txtMarkUp->setText("0.29");
    form->txtValidDays->setText("60");
    form->cboTerms->setCurrentText("2% 10th, net 30");
    form->chkMotor->setChecked(true);
    // The data boxes follow at each change of text, before the dialog is closed.
    EXPECT_EQ(form->txtMultiplierData->text(), "55");
    EXPECT_EQ(form->txtMarkUpData->text(), "29");
    closeAndFlush(form);

    EXPECT_EQ(stored("Multiplier").toDouble(), 55.0);
    EXPECT_EQ(stored("Mark Up").toDouble(), 29.0);
    EXPECT_EQ(stored("Valid Days").toInt(), 60);
    EXPECT_EQ(stored("Terms").toString(), "2% 10th, net 30");
    EXPECT_EQ(stored("Motor").toInt(), -1);
    // Closing reloads the globals.
    EXPECT_EQ(gDefaultMultiplier, 55.0f);
    EXPECT_EQ(gDefaultMarkUp, 29.0f);
    EXPECT_EQ(gDefaultTerms, "2% 10th, net 30");
    EXPECT_TRUE(gCarryMotor);

    // Opened again to show that the stored 55 and 29 come back as the fractions typed, with no
    // stray digits.
    form = open();
    EXPECT_EQ(form->txtMultiplier->text(), "0.55");
    EXPECT_EQ(form->txtMarkUp->text(), "0.29");
    closeAndFlush(form);
}

// A figure its column cannot hold (the percentages are Singles, the days a 16-bit whole number)
// is refused at the closing in the box's own terms: the figure as typed and what the box takes.
// The row then keeps all it held, the other boxes' changes too, and says so; a figure at the
// edge of the range is stored.
TEST_F(FrmSettingsTest, AFigureItsColumnCannotHoldIsRefusedInTheBoxsTerms)
{
    // The largest Single is about 3.402823E+38. The box's figure is stored a hundredfold, so the
    // box itself can take only a hundredth of that.
    const QString fractions = "this box takes a number from -3.402823E+36 to 3.402823E+36.  The "
                              "pricing preferences were not saved.";
    const QString days = "this box takes a number from -32768 to 32767.  The pricing preferences "
                         "were not saved.";
    // For a refused figure the last field is what setRow() put in the column, for an accepted one
    // the new value. 3.41E+36 becomes 3.41E+38 and is too large; the message quotes it without the
    // blanks around it. 32767.5 rounds to the even 32768, one too many, while 32767.4 rounds to
    // 32767 and fits.
    const struct {
        const char* what;
        // A pointer to the member, not to a box, because every case opens a new dialog.
        QLineEdit* frmSettings::*box;
        const char* typed;
        QString refusal; // empty: stored
        const char* column;
        double stored;
    } cases[] = {
        { "multiplier 1e39", &frmSettings::txtMultiplier, "1e39",
            "The multiplier 1e39 cannot be stored: " + fractions, "Multiplier", 55 },
        { "multiplier just past the range", &frmSettings::txtMultiplier, " 3.41E+36 ",
            "The multiplier 3.41E+36 cannot be stored: " + fractions, "Multiplier", 55 },
        { "mark-up -1e39", &frmSettings::txtMarkUp, "-1e39",
            "The mark-up -1e39 cannot be stored: " + fractions, "Mark Up", 29 },
        { "days 40000", &frmSettings::txtValidDays, "40000",
            "The number of days 40000 cannot be stored: " + days, "Valid Days", 30 },
        { "days 32767.5, halves to even", &frmSettings::txtValidDays, "32767.5",
            "The number of days 32767.5 cannot be stored: " + days, "Valid Days", 30 },
        { "multiplier at the edge", &frmSettings::txtMultiplier, "3.4e36", "", "Multiplier", 3.4e38 },
        { "days at the edge", &frmSettings::txtValidDays, "32767.4", "", "Valid Days", 32767 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setRow("[Multiplier]=55, [Mark Up]=29, [Valid Days]=30, [Terms]='60'");
        frmSettings* form = open();
        (form->*c.box)->setText(c.typed);
        // A second, valid change goes with each figure. Whether the terms end as 90 or stay at 60
        // shows that the row is saved as a whole or not at all.
        form->cboTerms->setCurrentText("90");
        messages().clear();
        if (!c.refusal.isEmpty())
            messages().setNextAnswer(platform::ResultOk);
        // A figure refused for its range does not hold the dialog open: unload() still returns
        // true and the typing is dropped. The Method B guard, by contrast, keeps the dialog open.
        closeAndFlush(form);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(messages().shown().isEmpty());
            EXPECT_EQ(stored("Terms").toString(), "90");
        } else {
            ASSERT_EQ(messages().shown().size(), 1);
            EXPECT_EQ(messages().shown()[0].text, c.refusal);
            EXPECT_EQ(stored("Terms").toString(), "60");
            // The program-wide default the closing loads again is the stored one, not the refused.
            EXPECT_EQ(gDefaultMultiplier, 55.0f);
        }
        // Compared in single precision, because 3.4e38 has no exact Single and need not equal the
        // double after the round trip.
        EXPECT_EQ(stored(c.column).toFloat(), float(c.stored));
    }
}

TEST_F(FrmSettingsTest, ATermsTextTheListDoesNotOfferIsKept)
{
    setRow("[Terms]='Net 45'");
    frmSettings* form = open();
    // With no matching entry nothing is selected. The closing must then leave the column alone and
    // not store the empty selection over "Net 45".
    EXPECT_EQ(form->cboTerms->currentIndex(), -1);
    closeAndFlush(form);
    EXPECT_EQ(stored("Terms").toString(), "Net 45");
}

TEST_F(FrmSettingsTest, TooSmallFractionsWarnOnLeavingAndKeepTheFocus)
{
    const QString markUpWarning
        = "The markup is too small - it is less than under 1%.  Probably the decimal point "
          "should be moved to express as a percentage rather than a fraction.  Please "
          "re-enter the mark-up.";
    const QString multiplierWarning
        = "The multiplier is too small - it is less than under 1%.  Probably the decimal "
          "point should be moved to express as a percentage rather than a fraction.  "
          "Please re-enter the multiplier.";
    frmSettings* form = open();
    showActive(form);

    struct Box {
        QLineEdit* box;
        QString warning;
    };
    struct Case {
        const char* text;
        bool warns;
    };
    // The warning is for figures above 0 and below 0.01. So 0.005 warns, while 0, 0.01 itself and
    // the negative -0.005 pass without a message.
    for (const Box& b :
        { Box { form->txtMarkUp, markUpWarning }, Box { form->txtMultiplier, multiplierWarning } }) {
        for (const Case& c : { Case { "0.005", true }, Case { "0", false }, Case { "0.01", false },
                 Case { "-0.005", false } }) {
            SCOPED_TRACE(b.box->objectName().toStdString() + " " + c.text);
            messages().clear();
            if (c.warns)
                messages().setNextAnswer(platform::ResultOk);
            b.box->setFocus();
            b.box->setText(c.text);
            form->txtValidDays->setFocus(Qt::TabFocusReason); // leaving the box runs LostFocus
            if (c.warns) {
                ASSERT_EQ(messages().shown().size(), 1);
                EXPECT_EQ(messages().shown()[0].text, b.warning);
                EXPECT_EQ(messages().shown()[0].buttons(), platform::MsgOk);
                EXPECT_EQ(messages().shown()[0].caption, "Zephal 13");
                // The handler has sent the focus back, so the user is again in the box that needs
                // correcting.
                EXPECT_EQ(form->focusWidget(), b.box);
            } else {
                EXPECT_TRUE(messages().shown().isEmpty());
                EXPECT_EQ(form->focusWidget(), form->txtValidDays);
            }
        }
    }
    // The warning only warns: the typed value is stored as typed.
    form->txtMarkUp->setText("0.005");
    // The last case left the focus in the days box, so setting the text leaves no box and raises
    // no warning. The closing does not warn either, and 0.005 is stored as 0.5 percent.
    closeAndFlush(form);
    EXPECT_DOUBLE_EQ(stored("Mark Up").toDouble(), 0.5);
}

// Calls the arrow handlers directly on a table of starting texts, then clicks one real button to
// check the wiring.
TEST_F(FrmSettingsTest, ArrowsStepByOneHundredthWithinTheirBounds)
{
    frmSettings* form = open();
    struct Case {
        const char* name;
        QLineEdit* box;
        void (frmSettings::*arrow)();
        const char* before;
        const char* after;
    };
    // A step rewrites the text in its short form, 0.99 going to 1. At a bound the text is not
    // touched at all, so 1.00 stays 1.00. Text that is no number counts as 0 and steps to 0.01.
    // The fractions run from 0.01 to 1, the days from 1 to 365.
    const Case cases[] = {
        { "multiplier down", form->txtMultiplier, &frmSettings::UpDown1_DownClick, "0.55", "0.54" },
        { "multiplier up", form->txtMultiplier, &frmSettings::UpDown1_UpClick, "0.55", "0.56" },
        { "multiplier down at 0.02", form->txtMultiplier, &frmSettings::UpDown1_DownClick, "0.02", "0.01" },
        { "multiplier down at 0.01", form->txtMultiplier, &frmSettings::UpDown1_DownClick, "0.01", "0.01" },
        { "multiplier up at 0.99", form->txtMultiplier, &frmSettings::UpDown1_UpClick, "0.99", "1" },
        { "multiplier up at 1.00", form->txtMultiplier, &frmSettings::UpDown1_UpClick, "1.00", "1.00" },
        { "multiplier up from no number", form->txtMultiplier, &frmSettings::UpDown1_UpClick, "abc", "0.01" },
        { "mark-up down", form->txtMarkUp, &frmSettings::UpDown2_DownClick, "0.3", "0.29" },
        { "mark-up down at 0.01", form->txtMarkUp, &frmSettings::UpDown2_DownClick, "0.01", "0.01" },
        { "mark-up up at 0.99", form->txtMarkUp, &frmSettings::UpDown2_UpClick, "0.99", "1" },
        { "mark-up up at 1.00", form->txtMarkUp, &frmSettings::UpDown2_UpClick, "1", "1" },
        { "valid days up", form->txtValidDays, &frmSettings::UpDown3_UpClick, "30", "31" },
        { "valid days down", form->txtValidDays, &frmSettings::UpDown3_DownClick, "30", "29" },
        { "valid days down at 1", form->txtValidDays, &frmSettings::UpDown3_DownClick, "1", "1" },
        { "valid days up at 365", form->txtValidDays, &frmSettings::UpDown3_UpClick, "365", "365" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.box->setText(c.before);
        (form->*c.arrow)();
        EXPECT_EQ(c.box->text(), c.after);
    }
    // The arrow buttons are wired to the handlers.
    form->txtMultiplier->setText("0.5");
    form->UpDown1->upButton()->click();
    EXPECT_EQ(form->txtMultiplier->text(), "0.51");
    EXPECT_EQ(form->txtMultiplierData->text(), "51");
    // The cases above leave the mark-up at 1, which Method B does not accept. With 0.3 the closing
    // succeeds under either method.
    form->txtMarkUp->setText("0.3");
    closeAndFlush(form);
}

TEST_F(FrmSettingsTest, MethodStoresOneOrZero)
{
    frmSettings* form = open();
    // The mark-up is set below 1 first, since choosing Method B with 1 or more is refused.
    form->txtMarkUp->setText("0.3");
    form->optMarkUpMethod[1]->click();
    EXPECT_EQ(form->txtMarkUpMethod->text(), "1");
    closeAndFlush(form);
    EXPECT_EQ(stored("MarkUp Method").toInt(), 1);
    // The closing also loads the program-wide default again, so new quotes need no restart to see
    // the method.
    EXPECT_EQ(gDefaultMarkUpMethod, 1);

    form = open();
    EXPECT_TRUE(form->optMarkUpMethod[1]->isChecked());
    form->optMarkUpMethod[0]->click();
    EXPECT_EQ(form->txtMarkUpMethod->text(), "0");
    closeAndFlush(form);
    EXPECT_EQ(gDefaultMarkUpMethod, 0);
}

// Method B divides the cost by (1 - mark-up): a mark-up of 100 % or more is refused with it.
TEST_F(FrmSettingsTest, MethodBRefusesAMarkUpOfOneOrMore)
{
    // The text is taken from the dialog and not repeated here; the test only insists that it names
    // both methods.
    const QString refusal = frmSettings::markUpTooLargeForMethodBText();
    EXPECT_TRUE(refusal.contains("Method B"));
    EXPECT_TRUE(refusal.contains("Method A"));

    frmSettings* form = open();
    showActive(form);

    // Choosing Method B with a mark-up of 1.5: refused, Method A stays, focus on the mark-up.
    form->txtMarkUp->setText("1.5");
    // The answer has to be queued before the click, because the message box opens and closes
    // within it.
    messages().setNextAnswer(platform::ResultOk);
    // Qt has already checked the clicked button when its handler runs, so a refusal must set
    // Method A back as well as show the message.
    form->optMarkUpMethod[1]->click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].text, refusal);
    EXPECT_EQ(messages().shown()[0].icon(), platform::MsgExclamation);
    EXPECT_TRUE(form->optMarkUpMethod[0]->isChecked());
    EXPECT_EQ(form->txtMarkUpMethod->text(), "0");
    EXPECT_EQ(form->focusWidget(), form->txtMarkUp);

    // Method B with 0.98: the up arrow stops below 1.00.
    form->txtMarkUp->setText("0.98");
    form->optMarkUpMethod[1]->click();
    EXPECT_EQ(form->txtMarkUpMethod->text(), "1");
    form->UpDown2_UpClick();
    EXPECT_EQ(form->txtMarkUp->text(), "0.99");
    // The next step would give 1.00 and a division by zero in Method B. With Method A the same
    // arrow may go on to 1.
    form->UpDown2_UpClick();
    EXPECT_EQ(form->txtMarkUp->text(), "0.99");

    // Typed after choosing Method B: closing is refused and the row is not saved.
    form->txtMarkUp->setText("1");
    messages().clear();
    messages().setNextAnswer(platform::ResultOk);
    form->cmdClose_Click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].text, refusal);
    EXPECT_TRUE(frmSettings::isLoaded());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->focusWidget(), form->txtMarkUp);
    // The hidden box already says 1, yet the row still holds 0: the guard runs before anything is
    // written.
    EXPECT_EQ(stored("MarkUp Method").toInt(), 0);

    // The window's close box is refused the same way.
    messages().setNextAnswer(platform::ResultOk);
    form->close();
    EXPECT_TRUE(frmSettings::isLoaded());

    // With Method A the same mark-up is fine.
    form->optMarkUpMethod[0]->click();
    closeAndFlush(form);
    EXPECT_EQ(stored("Mark Up").toDouble(), 100.0);
    EXPECT_EQ(stored("MarkUp Method").toInt(), 0);
}

// Levels 0 and 1 need a wave output device. Without one their buttons are disabled and a stored 0
// or 1 is shown, and at the closing saved, as 2. Level 3 is kept either way.
TEST_F(FrmSettingsTest, SoundOptions)
{
    struct Case {
        int storedLevel;
        bool device;
        int shown;
        int saved;
    };
    for (const Case& c : { Case { 0, false, 2, 2 }, Case { 1, false, 2, 2 }, Case { 3, false, 3, 3 },
             Case { 0, true, 0, 0 }, Case { 1, true, 1, 1 } }) {
        SCOPED_TRACE(testing::Message() << "level " << c.storedLevel << " device " << c.device);
        setRow("[Sound]=?", { c.storedLevel });
        // Must be set before the dialog opens, as the buttons are enabled and the level is chosen
        // during the load.
        SetHasWaveOutputDevice(c.device);
        // A value no option has, so that the check below can pass only if opening the dialog set
        // the level.
        gSoundLevel = -1;
        frmSettings* form = open();
        EXPECT_TRUE(form->optSound[c.shown]->isChecked());
        EXPECT_EQ(form->optSound[0]->isEnabled(), c.device);
        EXPECT_EQ(form->optSound[1]->isEnabled(), c.device);
        if (!c.device) {
            EXPECT_EQ(gSoundLevel, c.shown);
        }
        closeAndFlush(form);
        EXPECT_EQ(stored("Sound").toInt(), c.saved);
    }
    frmSettings* form = open();
    form->optSound[3]->click();
    EXPECT_EQ(form->txtSound->text(), "3");
    closeAndFlush(form);
    EXPECT_EQ(gSoundLevel, 3);
}

TEST_F(FrmSettingsTest, CanadaCheckAndCountryOptionsMirrorEachOther)
{
    frmSettings* form = open();
    // The row says no Canada pricing: the load brought the options in line.
    EXPECT_TRUE(form->optCountry[1]->isChecked());
    form->chkCanada->setChecked(true);
    // setChecked() does not emit clicked(), so the handlers are called by hand here and below.
    form->chkCanada_Click();
    EXPECT_TRUE(form->optCountry[0]->isChecked());
    form->optCountry[1]->setChecked(true);
    form->optCountry_Click(1);
    EXPECT_FALSE(form->chkCanada->isChecked());
    form->optCountry[0]->setChecked(true);
    form->optCountry_Click(0);
    EXPECT_TRUE(form->chkCanada->isChecked());
    closeAndFlush(form);
    EXPECT_EQ(stored("Canada Pricing").toInt(), -1);
}

TEST_F(FrmSettingsTest, EscapeAndTheCloseBoxSaveToo)
{
    frmSettings* form = open();
    showActive(form);
    form->txtMultiplier->setText("0.6");
    // The key closes and saves the dialog like its Close button. After the flush the pointer is
    // dead, and the test has to open the dialog anew.
    QTest::keyClick(form, Qt::Key_Escape);
    flushDeletes();
    EXPECT_FALSE(frmSettings::isLoaded());
    EXPECT_EQ(stored("Multiplier").toDouble(), 60.0);

    form = open();
    form->txtMultiplier->setText("0.7");
    form->close();
    flushDeletes();
    EXPECT_FALSE(frmSettings::isLoaded());
    EXPECT_EQ(stored("Multiplier").toDouble(), 70.0);
    EXPECT_EQ(gDefaultMultiplier, 70.0f);
}

// The machine refusing the row at the closing (a full disk, a quota reached, another program
// holding the database) is said once in the program's words, and the dialog stays open with what
// was typed: closed again once the cause is gone, it stores it. At the system's end it goes.
TEST_F(FrmSettingsTest, ARowTheMachineRefusesKeepsTheDialogOpenWithTheTyping)
{
    // The messages give the path with the platform's own separators, so the expected text needs
    // the same form.
    const QString path = QDir::toNativeSeparators(gPriceDbPath);
    const QString full
        = "The pricing preferences could not be stored, because the disk of the price database " + path
        + " is full (%1). Free space on that disk, then close Pricing Preferences again.";
    const QString held = "The pricing preferences could not be stored, because another program is using the "
                         "price database "
        + path + " (database is locked). Close that program, then close Pricing Preferences again.";
    enum class Cause { Full, Quota, Held };
    const struct {
        const char* what;
        Cause cause;
        bool systemEnd;
        QString message;
    } cases[] = {
        { "full disk", Cause::Full, false, full.arg("database or disk is full") },
        { "quota reached", Cause::Quota, false, full.arg("Disk quota exceeded") },
        { "held by another program", Cause::Held, false, held },
        { "full disk at the system's end", Cause::Full, true, full.arg("database or disk is full") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the row back to 40 for each case, so that a save that slipped through would be seen
        // as 55.
        setRow("[Multiplier]=40");
        messages().clear();
        // Created before the dialog opens but still with room, so that the row can be reset and
        // loaded. It is made full only after the typing.
        testing_support::FullDiskForSqlite disk(mFolder.path(), false);
        frmSettings* form = open();
        form->txtMultiplier->setText("0.55");
        std::unique_ptr<platform::SqlDatabase> holder;
        if (c.cause == Cause::Held) {
            holder = platform::SqlDatabase::openFile(gPriceDbPath);
            // A second connection plays the other program. The exclusive transaction locks the
            // file against the dialog's own connection until the rollback.
            holder->execute("BEGIN EXCLUSIVE");
        } else {
            disk.setQuotaReached(c.cause == Cause::Quota);
            disk.setFull(true);
        }
        // At the system's end the box goes to the standard error stream.
        if (c.systemEnd) {
            platform::beginSystemEnd();
            testing::internal::CaptureStderr();
        } else {
            messages().setNextAnswer(platform::ResultOk);
        }
        // False means that the closing was refused and the dialog remains. At the system's end
        // nobody can answer or try again, so it must report true and go.
        EXPECT_EQ(form->unload(), c.systemEnd);
        // value(0) gives an empty text when no message was shown, so the check below fails in an
        // orderly way and does not index an empty list.
        const QString said = c.systemEnd ? QString::fromStdString(testing::internal::GetCapturedStderr())
                                         : messages().shownTexts().value(0);
        EXPECT_TRUE(said.contains(c.message)) << said.toStdString();
        // The lock has to go before stored() is called, because it shuts out reading as well as
        // writing.
        if (holder)
            holder->execute("ROLLBACK");
        disk.setFull(false);
        EXPECT_EQ(stored("Multiplier").toDouble(), 40.0);
        if (c.systemEnd) {
            flushDeletes();
            EXPECT_FALSE(frmSettings::isLoaded());
            // The dialog has been deleted, so the steps below, which use its pointer, must be
            // skipped.
            continue;
        }
        EXPECT_EQ(form->txtMultiplier->text(), "0.55");
        closeAndFlush(form);
        EXPECT_EQ(stored("Multiplier").toDouble(), 55.0);
        EXPECT_EQ(gDefaultMultiplier, 55.0f);
        // Still the one message from the failed attempt: the second closing said nothing.
        EXPECT_EQ(messages().shown().size(), 1);
    }
}

// A database another program holds at the opening is said once in the program's words; the
// dialog does not open on empty boxes, and nothing is stored or loaded at its going.
TEST_F(FrmSettingsTest, ADatabaseHeldAtTheOpeningIsSaidOnceAndTheDialogDoesNotOpen)
{
    setRow("[Multiplier]=40");
    // Loads 40 into the program-wide default while the file is still free, so the last check can
    // tell whether the failed opening changed it.
    LoadSettings();
    auto holder = platform::SqlDatabase::openFile(gPriceDbPath);
    holder->execute("BEGIN EXCLUSIVE");
    messages().setNextAnswer(platform::ResultOk);
    // Returns at once with Rejected, without running the dialog, so the test needs nothing to
    // close it.
    EXPECT_EQ(frmSettings::showModal(nullptr), QDialog::Rejected);
    flushDeletes();
    EXPECT_FALSE(frmSettings::isLoaded());
    // Comparing the whole list also proves that the message came once only.
    EXPECT_EQ(messages().shownTexts(),
        QStringList {
            "The pricing preferences could not be loaded, because another program is using the price "
            "database "
            + QDir::toNativeSeparators(gPriceDbPath)
            + " (database is locked). Close that program, then open Pricing Preferences again." });
    holder->execute("ROLLBACK");
    EXPECT_EQ(stored("Multiplier").toDouble(), 40.0);
    EXPECT_EQ(gDefaultMultiplier, 40.0f);
}

TEST_F(FrmSettingsTest, MarkUpHelpShowsTheWorkedExampleModally)
{
    frmSettings* form = open();
    showActive(form);
    QStringList seen;
    bool wasModal = false;
    // cmdMarkUpHelp_Click() does not return until the help window closes. The timer fires inside
    // that window's own event loop, notes what it shows, and then closes it so that the test can
    // go on.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(frmMarkupHelp::isLoaded());
        frmMarkupHelp* help = frmMarkupHelp::instance();
        wasModal = help->isModal() && help->isVisible();
        seen << help->windowTitle() << help->lblExample->text() << help->fraMethodA->title()
             << help->lblSellPriceA->text() << help->lblFormulaA->text() << help->fraMethodB->title()
             << help->lblSellPriceB->text() << help->lblFormulaB->text() << help->cmdClose->text();
        help->cmdClose_Click();
    });
    form->cmdMarkUpHelp_Click();
    flushDeletes();
    EXPECT_TRUE(wasModal);
    // The same 30 percent gives two prices. Method A adds 30 percent of the cost, 100 x 1.30 =
    // 130. Method B makes it 30 percent of the sell price, 100 / 0.70 = 142.86, of which 42.86 is
    // the mark-up.
    EXPECT_EQ(joined(seen),
        joined({ "Mark-Up Methods Help",
            "Examples with 30 Percent to obtain a Sell Price on an item costing $100", "Method A Mark-Up",
            "Sell Price", "= $100 x 1.30 = $130", "Method B Mark-Up", "Sell Price",
            "= $100 / (1 - 0.30) = $142.86", "&Close" }));
    EXPECT_FALSE(frmMarkupHelp::isLoaded());
    // After the help the focus is on the method buttons, not on the help button that was pressed.
    EXPECT_EQ(form->focusWidget(), form->optMarkUpMethod[0]);
    closeAndFlush(form);
}

// Needs no dialog or database, so it does without the fixture and fills plain lists directly.
TEST(TermsLists, FillWithTheirCodes)
{
    QComboBox freight;
    freight.addItem("left over");
    // The freight filler empties the list first, so "left over" must be gone. The payment filler
    // further down adds to what is there.
    FillFreightTerms(&freight, true);
    ASSERT_EQ(freight.count(), 3);
    EXPECT_EQ(freight.itemText(0), kNone);
    EXPECT_EQ(freight.itemData(0).toInt(), 0);
    EXPECT_EQ(freight.itemText(2), "Freight Allowed");
    EXPECT_EQ(freight.itemData(2).toInt(), 2);
    FillFreightTerms(&freight, false);
    ASSERT_EQ(freight.count(), 2);
    EXPECT_EQ(freight.itemText(0), "Plus Freight");
    // Without the "None" entry the position no longer equals the code: "Plus Freight" stands at 0
    // but keeps code 1. Code that needs the terms must read the item data, not the index.
    EXPECT_EQ(freight.itemData(0).toInt(), 1);

    // Payment terms are added to what the list holds.
    QComboBox terms;
    terms.addItem("kept");
    FillPaymentTerms(&terms, false);
    const QStringList expected = { "kept", "60", "90", "Net 30 days from invoice date", "2% 10th, net 30",
        "Upon delivery", "Cash In Advance" };
    ASSERT_EQ(terms.count(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(terms.itemText(i), expected[i]);
        // "kept" carries no code and is skipped. It takes position 0 as "None" would, so the codes
        // 1 to 6 match the positions here.
        if (i > 0) {
            EXPECT_EQ(terms.itemData(i).toInt(), i);
        }
    }
    // The payment filler does not clear the list, so without this the count would be 14 and not 7.
    terms.clear();
    FillPaymentTerms(&terms, true);
    EXPECT_EQ(terms.count(), 7);
    EXPECT_EQ(terms.itemText(0), kNone);
}

} // namespace
