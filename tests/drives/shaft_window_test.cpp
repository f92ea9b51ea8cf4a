// The shaft window over a small shaft and bearing table: the lists, the wheel and span look-ups,
// the pulley proposal's messages, Calculate's colours, the tuning panel, and the printed page
// through the print sink (Cancel, no customer card, a failing page, L50 headings, only the
// offered sizes).

#include "demodata/catalogue_tables.h"
#include "demodata/shaft_bearings.h"
#include "drives/amphp.h"
#include "drives/calcform.h"
#include "drives/drive_commands.h"
#include "drives/fanlaw.h"
#include "drives/frm_behind_the_wizards_curtain.h"
#include "drives/shaft43.h"
#include "drives/shaft_print.h"
#include "platform/catalogue_db.h"
#include "platform/dbf_file.h"
#include "platform/files.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/report_output.h"
#include "platform/gui/report_preview.h"
#include "shell/globals.h"
#include "shell/gui/menu_form.h"
#include "support/pdf_pages.h"
#include "support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::messages;
using testing_support::printer;

namespace {

// Series, bearings, size, order, weight, width, shaft, L1, L2, L3.
QVariantList Row(const char* series, int bearings, const char* size, int order, double weight, double shaft,
    double l1, double l2, double l3)
{
    // The list must follow the field order of the bearing table, since values are matched to
    // fields by position. The width has no parameter: 18.0 stands between weight and shaft in
    // every row.
    return { QString::fromLatin1(series), bearings, QString::fromLatin1(size), order, weight, 18.0, shaft, l1,
        l2, l3 };
}

// Keeps the field layout of the demo table and replaces its rows with a few whose results can be
// worked out by hand. Several expectations depend on the row order and on the repeats: 585 lists
// 12-9, 18-18, then 12-9 again, and 585-2 has one row for two bearings and one for three.
DbfTable FixtureTable()
{
    DbfTable t = demodata::ShaftBearingTable(); // the field layout
    t.rows = {
        Row("585", 0, "12-9", 1, 12, 1, 3.5, 7.5, 7.5),
        Row("585", 0, "12-9", 1, 12, 1.1875, 3.5, 7.5, 7.5),
        Row("585", 0, "18-18", 2, 60, 1.4375, 4, 10, 10),
        Row("585", 0, "18-18", 2, 60, 1.6875, 4, 10, 10),
        Row("585", 0, "18-18", 2, 60, 1.3, 4, 10, 10), // a diameter that is no standard size
        Row("585", 0, "12-9", 3, 12, 1, 3.5, 7.5, 7.5), // comes back later in the order
        Row("585", 0, "14-14", 4, 21, 1.1875, 3.5, 10, 10), // no centre distance: cannot be rated
        Row("585-2", 2, "15-15", 1, 45, 1.4375, 5, 9, 9),
        Row("585-2", 3, "15-15", 1, 45, 1.6875, 5, 9, 27),
        Row("785-2", 3, "18-18", 1, 44, 1.9375, 4, 11, 33),
        Row("DMB", 0, "9-7", 1, 7, 0.75, 3, 6.5, 6.5),
        Row("XQJ", 0, "20-20", 1, 64, 1.9375, 4.5, 13, 13),
    };
    return t;
}

// Gives each test its own folder, database and shaft window. The tests call the window's handlers
// directly and read its boxes. Message boxes and print jobs go to the recorders behind messages()
// and printer().
class ShaftWindow : public ::testing::Test {
protected:
    // The order matters. The paths are set first because later steps build on them, the tables are
    // written before the folder is opened as a database, and the window comes last because its
    // lists are expected to be filled as soon as instance() returns.
    void SetUp() override
    {
        gAppPath = mFolder.path();
        gDataPath = QDir(mFolder.path()).filePath(QStringLiteral("zephal.dta"));
        const QString database = QDir(gDataPath).filePath(QStringLiteral("Database"));
        QDir().mkpath(database);
        demodata::WriteShaftBearingData(database, gDataPath);
        // Written after the demo data, so that the small table is the one left under this name
        // when the database is opened.
        writeDbf(QDir(database).filePath(QStringLiteral("sftbrgdt.dbf")), FixtureTable());
        writeDbf(QDir(database).filePath(QStringLiteral("contract.dbf")), demodata::ContractTable(false));
        gDbfDb = CatalogueDb::openFolder(database);
        mWindow = shaft43::instance();
    }
    // The window goes before the database it reads from. The folder is a member of the fixture, so
    // it is destroyed only after this has run and the files outlast both.
    void TearDown() override
    {
        delete mWindow;
        gDbfDb.reset();
    }

    // The match is exact and case-sensitive, and the first hit wins: "12-9", listed twice for 585,
    // gives 0. A text that is not in the list gives -1, which the callers pass straight on to the
    // window.
    int indexOf(QComboBox* list, const char* text) { return list->findText(QString::fromLatin1(text)); }

    // The published example on the 18-18 wheel of series 585.
    void enterExample()
    {
        // The wheel comes first because choosing it fills in the weight and the spans. The drive
        // figures are then typed in directly; rpm_LostFocus is not called, so no pulley proposal
        // replaces the 10 and the 15.
        mWindow->selectWheelSize(indexOf(mWindow->wheelsize, "18-18"));
        mWindow->bhp->setEditText(QStringLiteral("10"));
        mWindow->rpm->setText(QStringLiteral("1200"));
        mWindow->bppd->setText(QStringLiteral("10"));
        mWindow->pw->setText(QStringLiteral("15"));
    }

    // Turns a box's background into a word, so that a failed comparison is readable. A colour
    // outside the four known ones comes back as its hex name, which shows in the failure what was
    // really there.
    static QString colour(const QLineEdit* box)
    {
        const QColor c = shaft43::backColour(box);
        if (c == QColor(255, 0, 0))
            return QStringLiteral("red");
        if (c == QColor(255, 255, 0))
            return QStringLiteral("yellow");
        if (c == QColor(0, 255, 0))
            return QStringLiteral("green");
        return c == QColor(255, 255, 255) ? QStringLiteral("white") : c.name();
    }

    // The text of a printed job, read back from its PDF, runs of blanks made one.
    static QString pdfText(const QString& file)
    {
        // The final "-" sends the text to standard output instead of a file, and -layout keeps
        // label and value on the same line. If the tool cannot be started the text is empty, and
        // the checks for expected words fail.
        QProcess p;
        p.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), file, QStringLiteral("-") });
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }

    testing_support::TempFolder mFolder;
    // Owned by the fixture: TearDown deletes it, so a test must not.
    shaft43* mWindow = nullptr;
};

TEST_F(ShaftWindow, LoadsTheSeriesWith585Preselected)
{
    EXPECT_EQ(mWindow->windowTitle(), QStringLiteral("Zephal 13.0 Shaft Size & Ball Bearing Life"));
    QStringList entries;
    for (int i = 0; i < mWindow->series->count(); ++i)
        entries << mWindow->series->itemText(i);
    // There is one entry for each series code, however many rows it has. DMB appears under its
    // descriptive name, while txtSeries holds the bare code.
    EXPECT_EQ(entries,
        QStringList(
            { "585 Series", "585-2 Series", "785-2 Series", "Wheel, Housing, & Cut-off", "XQJ Series" }));
    EXPECT_EQ(mWindow->series->currentText(), QStringLiteral("585 Series"));
    EXPECT_EQ(mWindow->txtSeries->text(), QStringLiteral("585"));
    EXPECT_FALSE(mWindow->SingleOrTwin->isEnabled());
    EXPECT_EQ(mWindow->hoursperday->currentText(), QStringLiteral("24"));
    EXPECT_TRUE(mWindow->photoPath().endsWith(QLatin1String("photo/singleP.bmp")));
    // No wheel is chosen yet, so no shaft size is offered. isHidden() reads the box's own state,
    // whereas isVisible() would also be false merely because the window has not been shown.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(mWindow->shaft[i]->isHidden());
    // Only consecutive repeats are dropped: 12-9 comes back after 18-18. The 14-14, whose
    // housing has no centre distance, is not offered.
    QStringList sizes;
    for (int i = 0; i < mWindow->wheelsize->count(); ++i)
        sizes << mWindow->wheelsize->itemText(i);
    EXPECT_EQ(sizes, QStringList({ "12-9", "18-18", "12-9" }));
    EXPECT_EQ(mWindow->wheelsize->currentIndex(), -1);
    // Bearing Wiz lies just outside the window, reached by Alt+B only.
    EXPECT_EQ(mWindow->cmdShowBearingWiz->x(), -mWindow->cmdShowBearingWiz->width());
}

TEST_F(ShaftWindow, TwinSeriesArrangementsAndPhotos)
{
    // The arrangement is the list index: 0 for two bearings, 1 for three, -1 for none. 585-2 has
    // rows for both, so the user may choose. 785-2 has only a three-bearing row, so 1 is set and
    // the list is disabled. Series with 0 bearings select nothing.
    struct Case {
        const char* entry;
        int arrangement;
        bool enabled;
        const char* photo;
    } cases[] = {
        { "585-2 Series", 0, true, "2brtwinP.bmp" },
        { "785-2 Series", 1, false, "3brtwinP.bmp" },
        { "XQJ Series", -1, false, "XQJ-SBP.bmp" },
        { "Wheel, Housing, & Cut-off", -1, false, "singleP.bmp" },
    };
    // One window goes through the cases in turn, so each also checks that the previous series
    // leaves nothing behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        mWindow->selectSeries(indexOf(mWindow->series, c.entry));
        EXPECT_EQ(mWindow->SingleOrTwin->currentIndex(), c.arrangement);
        EXPECT_EQ(mWindow->SingleOrTwin->isEnabled(), c.enabled);
        EXPECT_TRUE(mWindow->photoPath().endsWith(QLatin1String(c.photo)));
    }
    // Depends on the last case in the table, the one whose rows carry the code DMB.
    EXPECT_EQ(mWindow->txtSeries->text(), QStringLiteral("DMB"));
}

TEST_F(ShaftWindow, WheelLookUpFillsWeightSpansAndOfferedSizes)
{
    // A leftover result, put there to show that choosing a wheel clears the old figures.
    mWindow->life[3]->setText(QStringLiteral("old"));
    mWindow->selectWheelSize(indexOf(mWindow->wheelsize, "18-18"));
    EXPECT_EQ(mWindow->wheelweight->text(), QStringLiteral("60"));
    EXPECT_EQ(mWindow->l1->text(), QStringLiteral("4"));
    EXPECT_EQ(mWindow->l2->text(), QStringLiteral("10"));
    EXPECT_EQ(mWindow->L3->text(), QStringLiteral("10"));
    // Box 3 is the 1.4375 size and box 4 the 1.6875 size. The 1.3 row of the same wheel matches no
    // standard size and so shows no box.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(!mWindow->shaft[i]->isHidden(), i == 3 || i == 4) << i;
    EXPECT_EQ(mWindow->life[3]->text(), QString());
    EXPECT_EQ(colour(mWindow->life[3]), QStringLiteral("white"));

    // The arrangement decides the rows of a twin.
    mWindow->selectSeries(indexOf(mWindow->series, "585-2 Series"));
    // Both 585-2 rows are for 15-15, so the list has a single entry at index 0. With the
    // arrangement at two bearings, the row with an L3 of 9 is used.
    mWindow->selectWheelSize(0);
    EXPECT_EQ(mWindow->L3->text(), QStringLiteral("9"));
    // The wheel is not chosen again: changing the arrangement must repeat the look-up by itself.
    // The three-bearing row has an L3 of 27 and a shaft of 1.6875, which leaves only box 4
    // showing.
    mWindow->selectArrangement(1);
    EXPECT_EQ(mWindow->L3->text(), QStringLiteral("27"));
    EXPECT_TRUE(mWindow->photoPath().endsWith(QLatin1String("3brtwinP.bmp")));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(!mWindow->shaft[i]->isHidden(), i == 4) << i;
}

TEST_F(ShaftWindow, PulleyProposalAndItsMessages)
{
    // bppd and pw are the texts expected afterwards: "" means the box was emptied and "kept" means
    // the starting text was left alone. A null message means that no box may appear. The last case
    // uses 40000, beyond the 32767 that a signed 16-bit number can hold.
    struct Case {
        const char* hp;
        const char* rpm;
        const char* bppd;
        const char* pw;
        const char* message;
    } cases[] = {
        { ".5", "1600", "5", "3.2", nullptr },
        { ".5", "2100", "5", "3.2", "The drives selected presume a 3450 RPM motor" },
        { ".5", "252", "", "", "The rpm value is lower than any included in the built in tables." },
        { "20", "2770", "", "", "The rpm value is higher than any included in the built in tables." },
        { "60", "1000", "", "kept", nullptr },
        { "", "1000", "", "", nullptr },
        { "5", "", "", "kept", nullptr },
        { "1", "40000", "", "kept", "The fan RPM 40000 is too large: enter a speed up to 32767." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hp) + " hp " + c.rpm + " rpm");
        // Messages add up in the recorder, so it is emptied to make the count below belong to this
        // case alone.
        messages().clear();
        mWindow->bhp->setEditText(QString::fromLatin1(c.hp));
        mWindow->rpm->setText(QString::fromLatin1(c.rpm));
        // Both boxes start with a marker text, so that a box left alone can be told from one that
        // was emptied or filled.
        mWindow->bppd->setText(QStringLiteral("old"));
        mWindow->pw->setText(QStringLiteral("kept"));
        if (c.message)
            messages().setNextAnswer(ResultOk);
        // Setting the text moves no focus, so the handler that makes the proposal has to be called
        // by hand.
        mWindow->rpm_LostFocus();
        EXPECT_EQ(mWindow->bppd->text(), QString::fromLatin1(c.bppd));
        EXPECT_EQ(mWindow->pw->text(), QString::fromLatin1(c.pw));
        // An ASSERT, because the next check takes the first message and there must be one to take.
        ASSERT_EQ(messages().shown().size(), c.message ? 1 : 0);
        if (c.message)
            EXPECT_TRUE(messages().shownTexts().first().startsWith(QLatin1String(c.message)));
    }
}

// Runs the example at the default 24 hours a day, then switches to L50 without pressing Calculate
// again.
TEST_F(ShaftWindow, CalculateColoursTheOfferedRowsAndFillsThePanel)
{
    enterExample();
    mWindow->calculate_Click();
    EXPECT_EQ(mWindow->life[3]->text(), QStringLiteral("116,137"));
    EXPECT_EQ(mWindow->critspeed[3]->text(), QStringLiteral("3,372"));
    // 116,137 hours at 24 hours a day and 365 days a year is 116,137 / 8,760 = 13.26, shown as
    // 13.3.
    EXPECT_EQ(mWindow->years[3]->text(), QStringLiteral("13.3"));
    EXPECT_EQ(colour(mWindow->shaft[3]), QStringLiteral("green"));
    EXPECT_EQ(mWindow->bearforcea->text(), QStringLiteral("282"));
    EXPECT_EQ(mWindow->bearforceb->text(), QStringLiteral("-28"));
    EXPECT_EQ(mWindow->shaftstress->text(), QStringLiteral(".99"));
    // Only a shown size below the minimum turns the stress box red; size 3 turned it white.
    EXPECT_EQ(colour(mWindow->shaftstress), QStringLiteral("white"));
    frmBehindTheWizardsCurtain* panel = frmBehindTheWizardsCurtain::instance();
    EXPECT_FALSE(panel->isVisible()); // loaded hidden by the run
    // 105 agrees with the usual torque formula: 63,025 x 10 hp / 1200 rpm is about 525, and
    // dividing by half of the 10 in bppd gives 105.
    EXPECT_EQ(panel->txtPullFromMotor->text(), QStringLiteral("105"));
    EXPECT_EQ(panel->txtMultiplierToPreventSlip->text(), QStringLiteral("1.56"));
    EXPECT_EQ(panel->txtDefaultCenterDistance->text(), QStringLiteral("20.7"));

    // L50 multiplies the hours and years; the headings follow.
    mWindow->lfifty_Click();
    // The factor is applied before rounding: 580,683 / 5 is 116,136.6, which L10 shows as 116,137.
    // Multiplying the rounded figure would have given 580,685.
    EXPECT_EQ(mWindow->life[3]->text(), QStringLiteral("580,683"));
    EXPECT_EQ(mWindow->Label11->text(), QStringLiteral("L50 Bearing Life, Hrs."));
    EXPECT_EQ(mWindow->lifeMode(), QStringLiteral("lfifty"));
}

// Each block first puts right what stopped the run before it, so that the run gets as far as the
// next check. The order of the blocks therefore matters.
TEST_F(ShaftWindow, RunMessages)
{
    enterExample();
    // Three-bearing twin with L2 beyond L3.
    mWindow->selectSeries(indexOf(mWindow->series, "785-2 Series"));
    mWindow->selectWheelSize(0);
    mWindow->bppd->setText(QStringLiteral("10"));
    mWindow->pw->setText(QStringLiteral("15"));
    // Typed after the wheel is chosen, since the look-up fills L2 with 11 and L3 with 33. 40
    // exceeds 33 and triggers the message.
    mWindow->l2->setText(QStringLiteral("40"));
    messages().setNextAnswer(ResultOk);
    mWindow->calculate_Click();
    EXPECT_EQ(messages().shownTexts(), QStringList { "For 3 Bearing Twins L2 must not exceed l3." });

    // The user's centre distance ticked but empty.
    messages().clear();
    // Back to the wheel's own L2, so that the span check passes and the run reaches the centre
    // distance.
    mWindow->l2->setText(QStringLiteral("11"));
    frmBehindTheWizardsCurtain* panel = frmBehindTheWizardsCurtain::instance();
    panel->CheckUserDefinedCenterDistance->setChecked(true);
    messages().setNextAnswer(ResultOk);
    mWindow->calculate_Click();
    EXPECT_EQ(messages().shownTexts(), QStringList { "Need Center Distance" });

    // A division by zero ends the run, saying which figure is 0; no box shows inf or NaN.
    messages().clear();
    // With a distance given, the run gets as far as the years, where the hours per day are a
    // divisor.
    panel->txtUserCenterDistance->setText(QStringLiteral("24"));
    mWindow->hoursperday->setEditText(QStringLiteral("0"));
    messages().setNextAnswer(ResultOk);
    mWindow->calculate_Click();
    EXPECT_EQ(messages().shownTexts(),
        QStringList { "The usage is 0 hours per day: the life in years cannot be worked out." });
    // Looks at all ten boxes, hidden ones included, and ignores letter case so that INF is caught
    // as well.
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(mWindow->years[i]->text().contains(QLatin1String("inf"), Qt::CaseInsensitive));
}

TEST_F(ShaftWindow, TuningPanelSliders)
{
    mWindow->cmdShowBearingWiz_Click();
    frmBehindTheWizardsCurtain* panel = frmBehindTheWizardsCurtain::instance();
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Behind the Wizard's Curtain"));
    // The leading space belongs to the text the panel loads with. The capacity button further down
    // writes the same figure without it, so the two expectations differ on purpose.
    EXPECT_EQ(panel->txtbearingcapacity[0]->text(), QStringLiteral(" 2890"));
    // Nothing has been zeroed yet, so there are no earlier positions to go back to.
    EXPECT_FALSE(panel->cmdResettoBeforeZero->isEnabled());
    // Reads the sliders afresh at each call, so the same helper serves before and after every
    // button.
    auto values = [panel] {
        std::vector<int> v;
        for (QSlider* s : panel->Sliders)
            v.push_back(s->value());
        return v;
    };
    EXPECT_EQ(values(), (std::vector<int> { 30, 40, 50, 50, 50, 50, 50, 50 }));
    // Moved away from its default of 30, so that going back to the remembered positions (70) can
    // be told from a reset to the defaults (30).
    panel->Sliders[0]->setValue(70);
    panel->cmdSlidersToZero_Click();
    EXPECT_EQ(values(), std::vector<int>(8, 0));
    panel->cmdResettoBeforeZero_Click();
    EXPECT_EQ(values()[0], 70);
    // Zeroed twice: the second press remembers the zeros.
    panel->cmdSlidersToZero_Click();
    panel->cmdSlidersToZero_Click();
    panel->cmdResettoBeforeZero_Click();
    EXPECT_EQ(values(), std::vector<int>(8, 0));
    panel->cmdResetToDefault_Click();
    EXPECT_EQ(values(), (std::vector<int> { 30, 40, 50, 50, 50, 50, 50, 50 }));
    panel->cmdOtherBearingCapacities_Click();
    EXPECT_EQ(panel->txtbearingcapacity[9]->text(), QStringLiteral("10500"));
    panel->cmdTarnoBearingCapacities_Click();
    EXPECT_EQ(panel->txtbearingcapacity[0]->text(), QStringLiteral("2890"));
    panel->Command1_Click();
    // Closing the panel only hides it; the instance stays loaded.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(frmBehindTheWizardsCurtain::isLoaded());
}

// "&Print" opens the page in the report preview; its Print asks the print dialog, whose Cancel
// prints nothing, and the page also saves as PDF where no printer is installed.
TEST_F(ShaftWindow, PrintOpensThePreviewWhosePrintAsksTheDialog)
{
    enterExample();
    mWindow->calculate_Click();
    printer().printerInstalled = false;
    // The false stands for Cancel in the print dialog.
    printer().nextDialogAnswers = { false };
    int previews = 0;
    QTimer whenShown; // the test's own: a timer left behind would outlive its captures
    whenShown.setSingleShot(true);
    // PrintButton_Click does not return while the modal preview is open, so the checks inside the
    // preview run from a timer. It is started before the click and fires once the preview's event
    // loop runs. Failed checks in here are recorded as usual.
    whenShown.callOnTimeout([&] {
        auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        ++previews;
        EXPECT_EQ(preview->report()->tag, QStringLiteral("Shaft Size & Ball Bearing Life"));
        EXPECT_TRUE(preview->tool(QStringLiteral("Save as &PDF")));
        EXPECT_TRUE(preview->clickTool(QStringLiteral("&Print...")));
        // Ends the modal loop, which lets PrintButton_Click return to the test.
        preview->close();
    });
    whenShown.start(0);
    mWindow->PrintButton_Click();
    // Shows that the timer really met a preview; without this count, the checks inside it could be
    // skipped unnoticed.
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(printer().calls.contains(QStringLiteral("dialog:Print")));
    EXPECT_TRUE(printer().jobFiles.isEmpty());
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
}

TEST_F(ShaftWindow, NoActiveCustomerCardPrintsNothing)
{
    DbfTable contracts = demodata::ContractTable(false);
    // A 0 in the second column of every contract leaves no card active.
    for (QVariantList& row : contracts.rows)
        row[1] = 0;
    writeDbf(QDir(gDataPath).filePath(QStringLiteral("Database/contract.dbf")), contracts);
    // The table is opened again so that the changed rows are read. The window from SetUp stays, so
    // the card has to be looked up through the new database when Print is pressed.
    gDbfDb = CatalogueDb::openFolder(QDir(gDataPath).filePath(QStringLiteral("Database")));
    enterExample();
    mWindow->calculate_Click();
    messages().setNextAnswer(ResultOk);
    mWindow->PrintButton_Click();
    EXPECT_EQ(messages().shownTexts(), QStringList { "No Default Contractor was found!" });
    EXPECT_TRUE(printer().jobFiles.isEmpty());
}

// The page is laid out within the printer's margins, so that nothing is cut off or pushed onto a
// second sheet: a quarter inch as on an office laser printer, and a printer whose margins are
// wider than the quarter inch the layout keeps at the least (3/8 inch, as wide as the page's
// 11,000 twips of rules and columns leave room for on Letter paper).
TEST_F(ShaftWindow, PrintsOnePageWithTheOfferedSizes)
{
    enterExample();
    // Calculate is not pressed: choosing L50 must work out the results itself, as the 580,683
    // expected on the page shows.
    mWindow->lfifty_Click();
    const double margins[] = { 0.25, 0.375 }; // inches
    for (const double inches : margins) {
        SCOPED_TRACE(inches);
        // Set before the report is made, because the layout takes its margins from the printer at
        // that point.
        printer().printer().setPageMargins(QMarginsF(inches, inches, inches, inches), QPageLayout::Inch);
        std::unique_ptr<Report> report = CreateShaftResultsReport(*mWindow);
        ASSERT_TRUE(report);
        ASSERT_EQ(report->pageCount(), 1);
        const Page& page = report->pages().first();
        // 0.25 inch is 360 twips and 0.375 inch is 540. Letter paper is 12,240 twips wide, so the
        // wider margin leaves 12,240 - 2 x 540 = 11,160, just enough for the 11,000 the page
        // needs.
        const double margin = inches * 1440; // twips
        const QRectF printable
            = QRectF(QPointF(0, 0), page.paperSize).adjusted(margin, margin, -margin, -margin);
        // The arrangement's photo is a picture of the page, below the texts.
        const PageItem* photo = nullptr;
        double lowestText = 0;
        for (const PageItem& item : page.items) {
            const QRectF box = item.rect.normalized(); // a rule has no height
            EXPECT_TRUE(box.left() >= printable.left() && box.right() <= printable.right()
                && box.top() >= printable.top() && box.bottom() <= printable.bottom())
                << item.text.toStdString() << " at " << item.rect.left() << "," << item.rect.top() << " to "
                << item.rect.right() << "," << item.rect.bottom();
            // The pointer refers to an item inside the report, so it is good only as long as this
            // pass's report lives.
            if (item.kind == PageItem::Picture)
                photo = &item;
            else if (item.kind == PageItem::Text)
                lowestText = std::max(lowestText, item.rect.bottom());
        }
        ASSERT_NE(photo, nullptr);
        // The one twip of slack allows for rounding in the layout.
        EXPECT_GE(photo->rect.top(), lowestText - 1);
        EXPECT_GT(photo->rect.width(), 0);

        // Printing must leave the user's chosen printer as it was.
        const QString before = printer().printer().printerName();
        QString error;
        ASSERT_TRUE(PrintReport(*report, true, &error)) << error.toStdString();
        ASSERT_FALSE(printer().jobFiles.isEmpty());
        EXPECT_EQ(printer().printer().printerName(), before);
        EXPECT_EQ(testing_support::pdfPageCount(printer().jobFiles.last()), 1);
        const QString text = pdfText(printer().jobFiles.last());
        // The expected texts go through simplified() just like the PDF text, so the spacing used
        // to line up columns does not count.
        for (const char* expected : { "Great Lakes Mechanical", "Attn: Mike Kowalski",
                 "Phone: (651) 555-0187", "Shaft Size & Ball Bearing Life", "Series:", "585 Series",
                 "L1: 4  L2: 10   L3: 10", "L 50 Bearing", "1-7/16   (1.44)", "1-11/16 (1.6875)", "580,683",
                 "Force on Drive-Side Bearing, Lbs.", "-28" }) {
            EXPECT_TRUE(text.contains(QString::fromLatin1(expected).simplified())) << expected;
        }
        // Hidden sizes take no line.
        EXPECT_FALSE(text.contains(QLatin1String("(.75)")));
        // In L50 mode the heading must replace the L10 one, not join it.
        EXPECT_FALSE(text.contains(QLatin1String("L 10 Bearing")));
    }
    // One job for each of the two margins.
    EXPECT_EQ(printer().jobFiles.size(), 2);
    // The page is kept only when pictureFile gives a name. QFile::copy does not overwrite, so a
    // file already there stays as it is.
    if (const QString kept = testing_support::pictureFile(QStringLiteral("shaft.pdf")); !kept.isEmpty())
        QFile::copy(printer().jobFiles.last(), kept);
}

TEST_F(ShaftWindow, APageThatCannotBeMadeOpensNoPreview)
{
    enterExample();
    mWindow->calculate_Click();
    // Without the arrangement's photo the page cannot be made, and one message must take the place
    // of the preview.
    QFile::remove(mWindow->photoPath());
    messages().setNextAnswer(ResultOk);
    int previews = 0;
    QTimer whenShown; // the test's own: a timer left behind would outlive its captures
    whenShown.setSingleShot(true);
    // Counts and closes whatever modal window appears, not only a preview, so that an unexpected
    // one fails the test instead of blocking it.
    whenShown.callOnTimeout([&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++previews;
            modal->close();
        }
    });
    whenShown.start(0);
    mWindow->PrintButton_Click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(printer().jobFiles.isEmpty());
}

TEST_F(ShaftWindow, MainWindowCommandsOpenTheFourCalculators)
{
    MenuForm form;
    RegisterDriveCommands(form.seam());
    for (int id : { 32, 33, 34, 35 }) {
        SCOPED_TRACE(id);
        // An ASSERT, so that an id without a handler stops the test before it is executed.
        ASSERT_TRUE(form.hasCommandHandler(id));
        form.CommandBarsFrame1_Execute(id);
    }
    EXPECT_EQ(AMPHP::instance()->windowTitle(), QStringLiteral("Zephal 13.0 AMPS vs. HP"));
    EXPECT_EQ(Fanlaw::instance()->windowTitle(), QStringLiteral("Zephal 13.0 Fan Laws"));
    EXPECT_EQ(Calcform::instance()->windowTitle(), QStringLiteral("Zephal 13.0 Calculator"));
    // The command must show the very window that SetUp already holds, not a second one.
    EXPECT_TRUE(mWindow->isVisible());
    // TearDown deletes only the shaft window, so the other three calculators are deleted here.
    delete AMPHP::instance();
    delete Fanlaw::instance();
    delete Calcform::instance();
}

} // namespace
