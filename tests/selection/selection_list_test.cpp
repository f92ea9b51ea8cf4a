// The printed selection list: Print List writes the grid's rows over the old records of TenList,
// the print dialog offers its counts and the list report prints the lines the dialog chose, with
// the ducted levels of the same grid rows; preview and print show the same lines.

#include "support/demo_template.h"
#include "support/pdf_pages.h"
#include "support/test_support.h"

#include "engine/engine_globals.h"
#include "platform/catalogue_db.h"
#include "platform/dbf_file.h"
#include "platform/files.h"
#include "platform/gui/report_output.h"
#include "platform/gui/report_page.h"
#include "platform/gui/report_preview.h"
#include "selection/blowersl.h"
#include "selection/frm_selection_report.h"
#include "selection/frm_xqj_wizard.h"
#include "selection/rpt_ten_list.h"
#include "shell/globals.h"
#include "shell/startup_core.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::messages;

namespace {

// A null receiver makes Qt deliver the pending deferred deletes of all objects at once. A window
// closed through deleteLater would otherwise live on until an event loop runs, and isLoaded()
// could still see it.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs `step` on the print dialog once it shows modally; the timer is the helper's, so a dialog
// that never shows leaves nothing behind.
class WhileDialogShown {
public:
    // Create the helper before the call that opens the dialog, because that call blocks. The timer
    // set here can fire only when an event loop turns, which is the dialog's own modal loop. The
    // step has to close the dialog, or the blocked call does not return.
    explicit WhileDialogShown(std::function<void(frmSelectionReport*)> step)
    {
        // Single shot keeps the step to one run at most, so runs() answers 0 or 1.
        mTimer.setSingleShot(true);
        mTimer.setInterval(0);
        QObject::connect(&mTimer, &QTimer::timeout, [this, step] {
            // Some other event loop may fire the timer first. Asking isLoaded() keeps instance()
            // from making a dialog just to run the step on it, and the run is then not counted.
            if (!frmSelectionReport::isLoaded())
                return;
            frmSelectionReport* dialog = frmSelectionReport::instance();
            // Read before the step runs, since the step usually closes the dialog and its visible
            // state is lost.
            mSeenModal = dialog->isVisible() && dialog->isModal();
            ++mRuns;
            step(dialog);
        });
        mTimer.start();
    }
    int runs() const { return mRuns; }
    bool seenModal() const { return mSeenModal; }

private:
    QTimer mTimer;
    int mRuns = 0;
    bool mSeenModal = false;
};

// The order here is the column order of the table that writeOldList builds. The last six names are
// columns Print List leaves alone, so their old texts show whether a record was overwritten or
// added. Tests read them in lower case, which QSqlRecord accepts.
const char* const kTenListFields[]
    = { "NAME", "ULCERT", "SNDCERT", "AIRCERT", "RPM", "BHP", "SE", "LWA", "SONE", "S_CFM", "S_SP", "S_TEMP",
          "S_ELEVATE", "CFM_LOW", "SP_LOW", "CFM_MEDIUM", "SP_MEDIUM", "CFM_HIGH", "SP_HIGH" };

// One grid row: columns 0 (rank) to 10 (ranked position).
struct GridLine {
    // Kept as text, spaces included, so that a test can put untrimmed cells in the grid and look
    // for trimmed values in the table.
    QString rank, model, ul, snd, air, rpm, bhp, se, lwa, sone;
    // Counted from 1. It fills the last grid column and is also the index of the row's model in
    // mRankModel, so it need not equal the row number once the grid is sorted.
    int position;
};

// Each test starts from its own demo copy and 30 old records. The usual order is setGrid, then
// printListAndCancel to get the rows into TenList, then runReport to read them back as a report.
// The form, the dialog and the catalogue are shared program state, which is why TearDown closes
// the windows.
class SelectionList : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHome = testing_support::OpenDemoCopy(mTemp);
        ASSERT_FALSE(mHome.isEmpty());
        // Empty functions stand in both hooks, so that working on the selection form cannot open a
        // second window in the middle of a test.
        Blowersl::directDriveWindow() = [] {};
        Blowersl::plenumWizard() = [] {};
        writeOldList(30);
    }
    void TearDown() override
    {
        // Ask isLoaded() first here and for the form below, because instance() makes a window when
        // there is none.
        if (frmSelectionReport::isLoaded())
            frmSelectionReport::instance()->unload();
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        // The windows must be gone before the next test asks for them, or it could be handed one
        // that is waiting to be deleted.
        flushDeletes();
        // The hooks are static and outlive the fixture, so the empty functions from SetUp would
        // stay in force for later tests.
        Blowersl::directDriveWindow() = nullptr;
        Blowersl::plenumWizard() = [] { frmXQJWizard::showWizard(); };
    }

    // The shipped table with an earlier list of `rows` records, both column sets filled.
    void writeOldList(int rows)
    {
        DbfTable table;
        // Every column is 20 characters wide, numbers included. The failure test relies on this
        // width to make a name that does not fit.
        for (const char* name : kTenListFields)
            table.fields << DbfField { QLatin1String(name), 'C', 20, 0 };
        for (int r = 1; r <= rows; ++r) {
            QVariantList row;
            // The text names both its column and its record, such as "old NAME 13", so a check can
            // tell that a record was kept and also that it stayed in its place.
            for (const char* name : kTenListFields)
                row << QStringLiteral("old %1 %2").arg(QLatin1String(name)).arg(r);
            table.rows << row;
        }
        mTablePath = resolvePath(gDbfDb->folder(), QStringLiteral("TenList.DBF"));
        writeDbf(mTablePath, table);
        // The file was written directly, past the open catalogue. Without the reload, queries
        // would go on answering from the rows read earlier.
        gDbfDb->reloadTable(QStringLiteral("TenList"));
    }

    Blowersl* form() { return Blowersl::instance(); }

    // Fills the results grid as the user sees it (any order) and makes `current` the current row.
    void setGrid(const QList<GridLine>& lines, int current = 1)
    {
        QTableWidget* grid = form()->grdModels;
        // Only the list is under test: the details of the rows are not shown on the way.
        const QSignalBlocker quiet(grid);
        // Setting the count first also drops rows left by a longer grid, which matters to tests
        // that fill the grid several times. An empty list leaves no rows.
        grid->setRowCount(int(lines.size()));
        for (int r = 0; r < lines.size(); ++r) {
            const GridLine& l = lines[r];
            // The array order is the grid's column order, so the index in the loop below is the
            // column number.
            const QString cells[11] = { l.rank, l.model, l.ul, l.snd, l.air, l.rpm, l.bhp, l.se, l.lwa,
                l.sone, QString::number(l.position) };
            // The table widget takes ownership of the new item and deletes the one it replaces.
            for (int c = 0; c < 11; ++c)
                grid->setItem(r, c, new QTableWidgetItem(cells[c]));
            // Only the first word is kept as the ranked model. SectionSkipEmpty passes over a
            // leading space, so " BI-212 x 1-3/16 " gives "BI-212". The entry is filed under the
            // ranked position, not under the row.
            form()->mRankModel[l.position]
                = l.model.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        }
        // `current` counts from 1 and the widget from 0. A value below 1 leaves the current cell
        // as it was. Signals are still blocked here, so the form does not react to the change.
        if (current >= 1)
            grid->setCurrentCell(current - 1, 1);
    }
    // `count` plain lines, position p in row p.
    QList<GridLine> plainLines(int count)
    {
        QList<GridLine> lines;
        for (int p = 1; p <= count; ++p)
            lines << GridLine { QString::number(p), QStringLiteral("BI-%1").arg(100 + p), QString(),
                QString(), QString(), QString::number(1000 + p), QStringLiteral("2.5"), QStringLiteral("60"),
                QString::number(70 + p % 10), QStringLiteral("9.1"), p };
        return lines;
    }

    QList<QSqlRecord> records()
    {
        // Ordering by rowid gives the records in table order, so rows[r - 1] can be compared with
        // grid row r.
        return gDbfDb->rows(QStringLiteral("SELECT * FROM [TenList] ORDER BY rowid"));
    }
    // Print List with the dialog closed by Cancel at once; returns the option's caption.
    QString printListAndCancel()
    {
        QString caption;
        // The captures by reference are sound because the step runs inside PrintSelectionList,
        // before this method returns. The caption is read ahead of the click that closes the
        // dialog.
        WhileDialogShown cancel([&](frmSelectionReport* dialog) {
            caption = dialog->optReport[1]->text();
            dialog->cmdCancel->click();
        });
        // Returns only after Cancel. The grid rows are in TenList by then, which is why tests also
        // use this method just to fill the table.
        form()->PrintSelectionList();
        // EXPECT is needed because the ASSERT macros return without a value and this method
        // returns a string. The count catches a dialog that did not come up.
        EXPECT_EQ(cancel.runs(), 1);
        EXPECT_TRUE(cancel.seenModal());
        return caption;
    }
    // The lines of the list report: the model column of every printed detail, all pages.
    static QStringList printedModels(const Report& report)
    {
        QStringList names;
        for (const Page& page : report.pages())
            for (const PageItem& item : page.items)
                if (item.name == QLatin1String("txtName"))
                    names << item.text;
        return names;
    }
    static QStringList printedTexts(const Report& report, const QString& control)
    {
        QStringList texts;
        for (const Page& page : report.pages())
            for (const PageItem& item : page.items)
                if (item.name == control)
                    texts << item.text;
        return texts;
    }
    rptTenList* runReport(const TenListChoices& choices)
    {
        QSqlQuery query = gDbfDb->select(QStringLiteral("select * from [TenList]"));
        // The fixture owns the report. The pointer handed back, and any page taken from it, holds
        // only until the next runReport call replaces it.
        mReport = std::make_unique<rptTenList>(ReportRecords::fromQuery(query), choices);
        // The report has to run before its pages, texts or record count are read.
        EXPECT_TRUE(mReport->run());
        return mReport.get();
    }

    // Declared ahead of mReport and so destroyed after it: the folder outlasts the report built on
    // its table.
    testing_support::TempFolder mTemp;
    QString mHome;
    QString mTablePath;
    std::unique_ptr<rptTenList> mReport;
};

// ---- the table ----

TEST_F(SelectionList, SortedGridOverwritesTheFirstRecordsTrimmedAndKeepsTheOldRest)
{
    struct Case {
        bool metric;
        const char *cfm, *sp, *temperature, *altitude, *bhp;
    };
    // The second case is nearly the same duty in SI units: 5000 CFM is about 2360 l/s, 1.5 inches
    // of water about 373.6 Pa and 2.75 hp about 2051 W. The stray spaces sit on different sides to
    // test trimming at both ends.
    const Case cases[] = {
        { false, " 5000 ", "1.5 ", " 70", "0", " 2.75 " },
        { true, " 2360", " 373.6", "21 ", " 305 ", "  2051 " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metric ? "SI" : "inch-pound");
        // The first case has overwritten twelve records, so the old list is laid down again for
        // the second.
        writeOldList(30);
        gMetricUnits = c.metric;
        form()->txtCFM->setText(QLatin1String(c.cfm));
        form()->txtSP->setText(QLatin1String(c.sp));
        form()->txtTemperature->setText(QLatin1String(c.temperature));
        form()->txtAltitude->setText(QLatin1String(c.altitude));
        // Twelve rows as sorted by BHP: the ranked positions no longer follow the rows.
        QList<GridLine> lines;
        for (int r = 1; r <= 12; ++r) {
            // Row 1 gets position 12 and row 12 gets position 1. Record r must therefore hold
            // BI-(213 - r): writing in ranked order would put BI-201 in the first record instead
            // of BI-212.
            const int position = 13 - r;
            lines << GridLine { QStringLiteral(" %1").arg(position),
                QStringLiteral(" BI-%1 x 1-3/16 ").arg(200 + position),
                r == 2 ? QStringLiteral(" BI20") : QString(), r == 1 ? QStringLiteral("\u00AE") : QString(),
                r == 1 ? QStringLiteral("?") : QString(), QStringLiteral(" %1").arg(900 + r),
                QLatin1String(c.bhp), QStringLiteral(" 61.5"), QStringLiteral(" 82"),
                QStringLiteral(" 11.3 "), position };
        }
        setGrid(lines, 4);
        printListAndCancel();

        // Read back from the file itself, not only from memory.
        gDbfDb->reloadTable(QStringLiteral("TenList"));
        const QList<QSqlRecord> rows = records();
        // Twelve rows over thirty records change the first twelve and neither add nor remove any.
        ASSERT_EQ(rows.size(), 30);
        for (int r = 1; r <= 12; ++r) {
            const QSqlRecord& row = rows[r - 1];
            SCOPED_TRACE(r);
            // Only the outer spaces go. The ones around the "x" belong to the text and stay.
            EXPECT_EQ(row.value("name").toString(), QStringLiteral("BI-%1 x 1-3/16").arg(213 - r));
            EXPECT_EQ(row.value("ulcert").toString(), r == 2 ? QStringLiteral("BI20") : QString());
            EXPECT_EQ(row.value("sndcert").toString(), r == 1 ? QStringLiteral("\u00AE") : QString());
            EXPECT_EQ(row.value("aircert").toString(), r == 1 ? QStringLiteral("?") : QString());
            EXPECT_EQ(row.value("rpm").toString(), QString::number(900 + r));
            EXPECT_EQ(row.value("bhp").toString(), QString::fromLatin1(c.bhp).trimmed());
            EXPECT_EQ(row.value("se").toString(), QStringLiteral("61.5"));
            EXPECT_EQ(row.value("lwa").toString(), QStringLiteral("82"));
            EXPECT_EQ(row.value("sone").toString(), QStringLiteral("11.3"));
            // The four search inputs do not come from the grid. They are read from the form's
            // boxes and repeated in each of the twelve written records.
            EXPECT_EQ(row.value("s_cfm").toString(), QString::fromLatin1(c.cfm).trimmed());
            EXPECT_EQ(row.value("s_sp").toString(), QString::fromLatin1(c.sp).trimmed());
            EXPECT_EQ(row.value("s_temp").toString(), QString::fromLatin1(c.temperature).trimmed());
            EXPECT_EQ(row.value("s_elevate").toString(), QString::fromLatin1(c.altitude).trimmed());
            // The direct-drive columns keep what that window wrote last.
            EXPECT_EQ(row.value("cfm_low").toString(), QStringLiteral("old CFM_LOW %1").arg(r));
        }
        for (int r = 13; r <= 30; ++r) {
            EXPECT_EQ(rows[r - 1].value("name").toString(), QStringLiteral("old NAME %1").arg(r));
            EXPECT_EQ(rows[r - 1].value("s_cfm").toString(), QStringLiteral("old S_CFM %1").arg(r));
        }
        // The row the user had stays current, whole, and its ranked model is the selection.
        EXPECT_EQ(form()->gridRow(), 4);
        // Grid row 4 holds position 13 - 4 = 9, and the model ranked there is BI-209. Taking the
        // row number as the position would give BI-204. The shaft size is not part of the selected
        // model.
        EXPECT_EQ(gSelModel, QStringLiteral("BI-209"));
        EXPECT_TRUE(messages().shown().isEmpty());
    }
}

TEST_F(SelectionList, LongerListAddsRecordsAtTheEnd)
{
    // Only three old records, so rows 1 to 3 overwrite and rows 4 to 7 have to be appended.
    writeOldList(3);
    setGrid(plainLines(7));
    printListAndCancel();
    gDbfDb->reloadTable(QStringLiteral("TenList"));
    const QList<QSqlRecord> rows = records();
    ASSERT_EQ(rows.size(), 7);
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(rows[r - 1].value("name").toString(), QStringLiteral("BI-%1").arg(100 + r));
    // Fields the blower selection does not write start empty in an added record.
    EXPECT_EQ(rows[6].value("cfm_low").toString(), QString());
}

TEST_F(SelectionList, FailuresShowTheirTextAndKeepTheRecordsWrittenBefore)
{
    // A name wider than its field (20) on the fourth line: lines 1 to 3 stay written.
    QList<GridLine> lines = plainLines(6);
    // This text has 26 characters. The lines after it are valid, so the test also shows that
    // writing ends at the first failure.
    lines[3].model = QStringLiteral("BI-104 x 1-15/16 long name");
    setGrid(lines);
    // The answer is set ahead of the call because the message comes up inside it.
    messages().setNextAnswer(ResultOk);
    // The step is a way out: if the dialog did open, it would be cancelled and counted, and the
    // test would fail rather than hang.
    WhileDialogShown never([](frmSelectionReport* dialog) { dialog->cmdCancel->click(); });
    form()->PrintSelectionList();
    EXPECT_EQ(never.runs(), 0);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.contains(QLatin1String("field is too small")));
    gDbfDb->reloadTable(QStringLiteral("TenList"));
    const QList<QSqlRecord> rows = records();
    ASSERT_EQ(rows.size(), 30);
    EXPECT_EQ(rows[2].value("name").toString(), QStringLiteral("BI-103"));
    EXPECT_EQ(rows[3].value("name").toString(), QStringLiteral("old NAME 4"));

    // No table in the catalogue folder: its own text, and no dialog.
    messages().clear();
    ASSERT_TRUE(QFile::remove(mTablePath));
    // Opening the folder again after the file is removed gives a catalogue without the table. The
    // old one could still hold the rows in memory. The folder name is read before the old
    // catalogue is replaced.
    gDbfDb = CatalogueDb::openFolder(gDbfDb->folder());
    messages().setNextAnswer(ResultOk);
    form()->PrintSelectionList();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.contains(QLatin1String("TenList"), Qt::CaseInsensitive));
    EXPECT_FALSE(frmSelectionReport::isLoaded());
    // The failed print must not leave a newly made table file behind.
    EXPECT_FALSE(QFile::exists(mTablePath));
}

// ---- the print dialog ----

TEST_F(SelectionList, CountListOffersEveryRowAndPreselectsAtMostTwentyFive)
{
    struct Case {
        int rows;
        int entries;
        QString chosen;
    };
    // The entries follow the row count, and the choice is the smaller of that count and 25. The
    // cases of 26 and 25 rows stand on both sides of that limit. With no rows the list is empty
    // and so is its text.
    const Case cases[] = { { 40, 40, QStringLiteral("25") }, { 26, 26, QStringLiteral("25") },
        { 25, 25, QStringLiteral("25") }, { 7, 7, QStringLiteral("7") }, { 0, 0, QString() } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        setGrid(plainLines(c.rows));
        // Asked for directly, without Print List, so the dialog takes its counts from the grid
        // alone and no modal loop runs.
        frmSelectionReport* dialog = frmSelectionReport::instance();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Selection List"));
        EXPECT_EQ(dialog->cboTotal->count(), c.entries);
        if (c.entries > 0) {
            EXPECT_EQ(dialog->cboTotal->itemText(0), QStringLiteral("1"));
            EXPECT_EQ(dialog->cboTotal->itemText(c.entries - 1), QString::number(c.entries));
        }
        EXPECT_EQ(dialog->cboTotal->currentText(), c.chosen);
        // The first option, the whole list, is the default. The second one limits the print to the
        // selected model.
        EXPECT_TRUE(dialog->optReport[0]->isChecked());
        dialog->cmdCancel_Click();
        // The next pass needs a new dialog, filled from the new grid. Without this the old one and
        // its counts could still be there.
        flushDeletes();
        EXPECT_FALSE(frmSelectionReport::isLoaded());
    }
}

TEST_F(SelectionList, PrintListCaptionsTheSelectedModelAndEmptiesTheSourceAfterwards)
{
    setGrid(plainLines(9), 3);
    const QString caption = printListAndCancel();
    EXPECT_EQ(caption, QStringLiteral("Only Print the selected model: BI-103"));
    EXPECT_EQ(gSelModel, QStringLiteral("BI-103"));
    // The record source is set only while the dialog is in use, and Cancel must clear it as well.
    // The preview test looks at its value in between.
    EXPECT_TRUE(form()->datReportRecordSource.isEmpty());
    flushDeletes();
    EXPECT_FALSE(frmSelectionReport::isLoaded());
}

TEST_F(SelectionList, PreviewThenPrintShowTheSameLinesFromTheTable)
{
    setGrid(plainLines(12), 2);
    QString sourceDuringPreview;
    QStringList previewed;
    QString previewTitle;
    WhileDialogShown drive([&](frmSelectionReport* dialog) {
        dialog->optReport[1]->setChecked(true);
        // Queued before the Preview click, because that click blocks in the preview's own modal
        // loop. The timer then fires inside that loop, while the variables captured by reference
        // are still alive.
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
            // The cast gives null when no window is modal or when it is of another kind. The
            // failure is recorded instead of a null pointer being used.
            if (!preview) {
                ADD_FAILURE() << "no preview open";
                return;
            }
            sourceDuringPreview = form()->datReportRecordSource;
            previewTitle = preview->windowTitle();
            // The names are copied out now, since the preview and its report need not exist after
            // Close.
            previewed = printedModels(*preview->report());
            // Closing ends the preview's loop and lets the Preview click return. Only then do the
            // Print and Cancel clicks below take place.
            preview->clickTool(QStringLiteral("&Close"));
        });
        dialog->cmdPreview->click();
        dialog->cmdPrint->click();
        dialog->cmdCancel->click();
    });
    form()->PrintSelectionList();
    ASSERT_EQ(drive.runs(), 1);
    EXPECT_EQ(sourceDuringPreview, QStringLiteral("select * from [TenList]"));
    EXPECT_EQ(previewTitle, QStringLiteral("Top Ten Drive List"));
    EXPECT_EQ(previewed, QStringList { QStringLiteral("BI-102") });
    // Preview must not send a job, so exactly one is expected from the two clicks. ASSERT guards
    // the index 0 used next.
    ASSERT_EQ(testing_support::printer().jobFiles.size(), 1);
    // The dash makes pdftotext write to standard output, so the text comes back without another
    // file.
    const QString printed = testing_support::runTool(
        QStringLiteral("pdftotext"), { testing_support::printer().jobFiles[0], QStringLiteral("-") });
    EXPECT_TRUE(printed.contains(QLatin1String("BI-102")));
    // The rows on both sides of the selected one are in the table too. Finding either would mean
    // the option was ignored in print although the preview had obeyed it.
    EXPECT_FALSE(printed.contains(QLatin1String("BI-101")));
    EXPECT_FALSE(printed.contains(QLatin1String("BI-103")));
    EXPECT_TRUE(form()->datReportRecordSource.isEmpty());
}

// ---- the report ----

TEST_F(SelectionList, ReportPrintsTheChosenLines)
{
    // 30 rows, as sorted; the stored model texts carry a shaft size on row 5.
    QList<GridLine> lines = plainLines(30);
    // A text of 15 characters, which still fits the field of 20.
    lines[4].model = QStringLiteral("BI-105 x 1-3/16");
    setGrid(lines);
    // The thirty rows replace exactly the thirty old records, so no old name can appear among the
    // printed lines.
    printListAndCancel();
    const QStringList all = [&] {
        QStringList names;
        for (const GridLine& l : lines)
            names << l.model;
        return names;
    }();
    struct Case {
        const char* what;
        bool selectedOnly;
        int total;
        QString model;
        QStringList expected;
    };
    // The count and the model both have to let a line through. BI-126 stands in record 26, so with
    // a count of 25 nothing prints, and with 30 it does. A count of 0 means no lines, not all of
    // them.
    const Case cases[] = {
        { "the default count of a long list", false, 25, QString(), all.mid(0, 25) },
        { "all rows", false, 30, QString(), all },
        { "three rows", false, 3, QString(), all.mid(0, 3) },
        { "no count chosen", false, 0, QString(), {} },
        { "the selected model", true, 25, QStringLiteral("BI-103"), { QStringLiteral("BI-103") } },
        { "the selected model beyond the count", true, 25, QStringLiteral("BI-126"), {} },
        { "the same once the count is raised", true, 30, QStringLiteral("BI-126"),
            { QStringLiteral("BI-126") } },
        // A row shown with its shaft is the model's row.
        { "a model stored with its shaft", true, 30, QStringLiteral("BI-105"),
            { QStringLiteral("BI-105 x 1-3/16") } },
        { "the stored text, letter case and all", true, 30, QStringLiteral("bi-103"), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TenListChoices choices;
        choices.selectedModelOnly = c.selectedOnly;
        choices.total = c.total;
        choices.selectedModel = c.model;
        rptTenList* report = runReport(choices);
        EXPECT_EQ(printedModels(*report), c.expected);
        // All thirty records are counted even when one line or none prints. Lines that are not
        // chosen are held back from the page, but the report still goes through their records.
        EXPECT_EQ(report->recordCounter(), 30);
        // The header stands on every page whatever prints.
        ASSERT_GE(report->pageCount(), 1);
        EXPECT_TRUE(report->pages()[0].findText(QStringLiteral("Search Results")));
    }
}

// The headings over the search and the results name the units the values were written in: the
// list holds the screen's texts, l/s, Pa and watts when SI units are shown.
TEST_F(SelectionList, ReportLayoutShowsTheSearchAndTheHeadings)
{
    struct Case {
        const char* name;
        bool metric;
        const char *cfm, *sp, *temperature, *altitude;
        QStringList headings; // airflow, pressure, power
        QStringList otherUnits; // the other system's, which must not show
    };
    const Case cases[] {
        { "inch-pound", false, "5000", "1.5", "70", "1000", { "CFM", "SP:", "BHP" },
            { "l/s", "Pa:", "Watts" } },
        { "SI", true, "2360", "373.6", "21", "305", { "l/s", "Pa:", "Watts" }, { "CFM", "SP:", "BHP" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form()->txtCFM->setText(QLatin1String(c.cfm));
        form()->txtSP->setText(QLatin1String(c.sp));
        form()->txtTemperature->setText(QLatin1String(c.temperature));
        form()->txtAltitude->setText(QLatin1String(c.altitude));
        QList<GridLine> lines = plainLines(3);
        // Put in the table so that its absence from the page can be checked further down. With an
        // empty UL cell that check would prove nothing.
        lines[0].ul = QStringLiteral("BI20");
        setGrid(lines);
        printListAndCancel();
        TenListChoices choices;
        choices.total = 3;
        // The headings follow this choice. The global unit setting is not touched in this test.
        choices.metricUnits = c.metric;
        rptTenList* report = runReport(choices);
        EXPECT_EQ(report->caption, QStringLiteral("Top Ten Drive List"));
        EXPECT_FALSE(report->landscape());
        const QStringList texts = report->pages()[0].texts();
        for (const char* text : { "Tarno Fan Company Ltd.", "Search Parameters",
                 "Temperature:", "Elevation:", c.cfm, c.sp, c.temperature, c.altitude, "Search Results",
                 "Model", "UL", "RPM", "SE", "LWA", "SONE", "dBa Ducted Inlet", "or Outlet", "and Outlet" })
            EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
        for (const QString& heading : c.headings)
            EXPECT_TRUE(texts.contains(heading)) << heading.toStdString();
        for (const QString& heading : c.otherUnits)
            EXPECT_FALSE(texts.contains(heading)) << heading.toStdString();
        // The maker's name whole, on one line in one size, clear of the date.
        const Page& page = report->pages()[0];
        // A copy of the page is saved only when pictureFile gives a path. An empty path skips the
        // writing and changes nothing in the checks.
        if (const QString keep = testing_support::pictureFile(QStringLiteral("ten-list-%1.pdf").arg(c.name));
            !keep.isEmpty())
            WritePdf({ page }, keep, report->caption, nullptr);
        const PageItem* name = page.findText(QStringLiteral("Tarno Fan Company Ltd."));
        ASSERT_NE(name, nullptr);
        const double nameWidth = MeasureTwipsText(name->twipsFont(), name->text, 0).width();
        // Text no wider than its control needs no second line, and the height check below makes
        // sure that it is not cut off either.
        EXPECT_LE(nameWidth, name->rect.width());
        EXPECT_LE(MeasureTwipsText(name->twipsFont(), name->text, 0).height(), name->rect.height());
        for (const PageItem& it : page.items)
            if (it.name == QLatin1String("lblDate"))
                EXPECT_LT(name->rect.left() + nameWidth,
                    it.rect.right() - MeasureTwipsText(it.twipsFont(), it.text, 0).width());
        // The UL column never shows the stored part-number name or any mark.
        EXPECT_FALSE(texts.contains(QStringLiteral("BI20")));
        EXPECT_EQ(printedTexts(*report, QStringLiteral("txtRpm")),
            (QStringList { QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003") }));
    }
}

// The stored model texts of the grid against the selected model: the name, or the name shown with
// its shaft size, whole or cut to 18 characters; never another model that begins alike.
TEST(SelectionListNames, TheStoredTextIsTheModelsWithOrWithoutItsShaft)
{
    // Eighteen characters is the cut. "BIGMODEL-1234567" has 16, so " x" fills it exactly.
    // "BIGMODEL-12345678" has 17, which leaves room only for a space. A stored text with "X" in
    // that place is therefore another model. An empty text on either side does not match.
    struct Case {
        const char* stored;
        const char* model;
        bool match;
    } cases[] = {
        { "BI-105", "BI-105", true },
        { "BI-105 x 1-3/16", "BI-105", true },
        { "BI-105 x", "BI-105", true }, // shaft size unknown
        { "BI-1050 x 1-3/16", "BI-105", false },
        { "BI-1050", "BI-105", false },
        { "BI-105 x 1-3/16", "BI-10", false },
        { "bi-105 x 1-3/16", "BI-105", false },
        { "BIGMODEL-1234567 x", "BIGMODEL-1234567", true }, // 16 characters: " x" fits, the size not
        { "BIGMODEL-12345678", "BIGMODEL-12345678", true }, // 17: nothing of the shaft fits
        { "BIGMODEL-12345678X", "BIGMODEL-12345678", false }, // another model, one letter longer
        { "BIGGEST-MODEL-NAME", "BIGGEST-MODEL-NAME-20", true }, // cut to 18
        { "", "BI-105", false },
        { "BI-105", "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.model);
        EXPECT_EQ(TenListNameIsModel(QLatin1String(c.stored), QLatin1String(c.model)), c.match);
    }
}

// The ratio r is the distance in feet over 3.28. At r = 1 the first level is LwA - 7.8, and it
// drops by 20 log10(r). For 85 at 5 ft that is 85 - 7.8 - 3.66 = 73.54, printed as 74. The second
// level is 20 lower: 53.54, printed as 54.
TEST(SelectionListDucted, LevelsFromTheLwaAndTheDistance)
{
    struct Case {
        const char* lwa;
        float distance;
        bool metric;
        const char* orOutlet;
        const char* andOutlet;
    };
    // Three results are kept apart: dashes for an LwA that is zero, empty or not a number, an
    // empty text for a distance of zero or less, and an empty text for a level that rounds to 0.
    // For 8.1 the first level is 0.3 and prints nothing, while the second is -19.7 and prints -20.
    const Case cases[] = {
        { "85", 5, false, "74", "54" }, // r = 1.524
        { " 80", 3.28f, false, "72", "52" }, // r = 1: LwA - 7.8
        { "80", 1, true, "72", "52" }, // 1 m is r = 1.000256
        { "8.1", 3.28f, false, "", "-20" }, // a level that rounds to 0 prints nothing
        { "0", 5, false, "----", "----" }, // no sound data
        { "", 5, false, "----", "----" },
        { "n/a", 5, false, "----", "----" },
        { "85", 0, false, "", "" }, // no distance: no level, like the details tab
        { "85", -3, true, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lwa) + " at " + std::to_string(c.distance));
        const TenListDucted ducted = TenListDuctedTexts(QLatin1String(c.lwa), c.distance, c.metric);
        EXPECT_EQ(ducted.orOutlet, QLatin1String(c.orOutlet));
        EXPECT_EQ(ducted.andOutlet, QLatin1String(c.andOutlet));
    }
}

TEST_F(SelectionList, DuctedColumnsComeFromTheSameGridRows)
{
    // The distance and units are set before choices() is asked for, since the expected levels hold
    // only for 5 ft.
    gDbaDistance = 5;
    gMetricUnits = false;
    QList<GridLine> lines = plainLines(4);
    lines[0].lwa = QStringLiteral("85");
    lines[1].lwa = QStringLiteral("0");
    lines[2].lwa = QStringLiteral(" 95");
    lines[3].lwa = QString();
    setGrid(lines);
    printListAndCancel();
    frmSelectionReport* dialog = frmSelectionReport::instance();
    // Taken from the dialog rather than filled in by hand, so the test covers the way from the
    // grid and the settings to the report. Four grid rows give a total of 4.
    const TenListChoices choices = dialog->choices();
    EXPECT_EQ(choices.total, 4);
    rptTenList* report = runReport(choices);
    // 85 gives 74 as in the table of levels above, and " 95" is 10 higher, so 84. The zero and the
    // empty LwA print dashes in their own rows, which shows that the levels keep step with the
    // lines.
    EXPECT_EQ(printedTexts(*report, QStringLiteral("txtdBAOR")),
        (QStringList {
            QStringLiteral("74"), QStringLiteral("----"), QStringLiteral("84"), QStringLiteral("----") }));
    EXPECT_EQ(printedTexts(*report, QStringLiteral("txtdBAAND")),
        (QStringList {
            QStringLiteral("54"), QStringLiteral("----"), QStringLiteral("64"), QStringLiteral("----") }));
}

} // namespace
