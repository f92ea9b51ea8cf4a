// The direct-drive results grid, filled directly as the search leaves it: the column layout by
// the taps found (with and without the SP and RPM columns, and the scroll bar's room), the rank
// orders, the motor horsepower text, the selection colour and the handlers that hide results the
// inputs no longer match.

#include "support/demo_template.h"
#include "support/test_support.h"

#include "platform/gui/twips.h"
#include "platform/vb_numbers.h"
#include "selection/frm_dd_blowers.h"
#include "shell/globals.h"
#include "shell/startup_core.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the deletions queued with deleteLater() for every object at once, as no event loop runs
// between tests; a closed window still waiting for deletion could otherwise reach into the next
// test.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A result row as the search writes it: model, airflows of the three taps (RPM and SP follow
// from them) and the arrival position.
struct Row {
    const char* model;
    const char* high;
    const char* medium;
    const char* low;
    // Counts from 2 for the first row, so a row's index in its list is position - 2.
    int position;
};

class DdGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHome = testing_support::OpenDemoCopy(mTemp);
        ASSERT_FALSE(mHome.isEmpty());
        // Comes after the folder is open, so the window starts on the demo data; if the assertion
        // above fails, f stays null and the test body is skipped.
        f = frmDDBlowers::instance();
    }
    void TearDown() override
    {
        // TearDown also runs after a SetUp that stopped early, when there is no window to close.
        if (frmDDBlowers::isLoaded())
            frmDDBlowers::instance()->close();
        flushDeletes();
    }

    // Each row's high-speed airflow cell gets a colour of its own, to follow it through sorts.
    static QColor rowColour(int position) { return QColor(position * 20, 100, 200 - position * 10); }

    // Writes 14 columns per row: rank, model, motor, three columns for each tap, curve row and
    // arrival position. RPM and SP get the same text in every row, even beside an "n/a" airflow.
    void fill(const QList<Row>& rows)
    {
        QTableWidget* grid = f->grdModels;
        // Dropping the old rows first lets a test fill the grid more than once.
        grid->setRowCount(0);
        for (const Row& row : rows) {
            // The widget's rows count from 0, while gridText() and gridRows() include the heading
            // as row 0, so data row r here is grid row r + 1.
            const int r = grid->rowCount();
            grid->insertRow(r);
            const QString cells[14] { QString::number(r + 1), QLatin1String(row.model),
                QStringLiteral(" 1/2"), QLatin1String(row.high), QStringLiteral("1050"),
                QStringLiteral("0.500"), QLatin1String(row.medium), QStringLiteral("900"),
                QStringLiteral("0.400"), QLatin1String(row.low), QStringLiteral("700"),
                QStringLiteral("0.300"), QStringLiteral("4"), QString::number(row.position) };
            for (int c = 0; c < 14; ++c)
                grid->setItem(r, c, new QTableWidgetItem(cells[c]));
            // The colour comes from the arrival position, not from r: position 2 gives (40, 100,
            // 180) wherever a sort moves the row.
            grid->item(r, 3)->setBackground(rowColour(row.position));
        }
    }
    QStringList models() const
    {
        QStringList list;
        for (int r = 1; r < f->gridRows(); ++r)
            list << f->gridText(r, 1);
        return list;
    }
    QStringList ranks() const
    {
        QStringList list;
        for (int r = 1; r < f->gridRows(); ++r)
            list << f->gridText(r, 0);
        return list;
    }
    // The results as a search leaves them: grid, tabs and actions shown.
    void showResults()
    {
        // Two rows, so that a sort or a row choice has something to act on.
        fill({ { "A", "1200", "n/a", "n/a", 2 }, { "B", "1100", "950", "n/a", 3 } });
        f->Framegrd->show();
        f->UpdateResultVisibility();
    }
    bool resultsShown() const
    {
        // isHidden() reads each widget's own state; isVisible() would also be false for children
        // of a window that is not on screen.
        bool shown = !f->Framegrd->isHidden() && !f->framespecs->isHidden();
        // Index 4 is left out because that entry of Command7 is null.
        for (int i : { 0, 1, 2, 3, 5, 6, 7, 8 })
            shown = shown && !f->Command7[i]->isHidden();
        return shown;
    }
    // Not the negation of resultsShown(): with only some of the widgets shown, both return false.
    bool resultsHidden() const
    {
        bool hidden = f->Framegrd->isHidden() && f->framespecs->isHidden();
        for (int i : { 0, 1, 2, 3, 5, 6, 7, 8 })
            hidden = hidden && f->Command7[i]->isHidden();
        return hidden;
    }

    // Outlives TearDown, since members are destroyed with the fixture, so the window closes while
    // the folder object still exists.
    testing_support::TempFolder mTemp;
    QString mHome;
    frmDDBlowers* f = nullptr;
};

TEST_F(DdGrid, MotorHorsepowerText)
{
    // Halves, thirds and quarters carry a leading space, eighths and sixteenths only after a whole
    // part. Near values snap to a fraction (0.33 and 0.3333 to 1/3, 0.50004 to 1/2), and 0.2,
    // which fits none, stays decimal.
    const QList<QPair<double, QString>> cases { { 0, "" }, { 0.5, " 1/2" }, { 0.25, " 1/4" },
        { 0.75, " 3/4" }, { 0.33, " 1/3" }, { 0.333, " 1/3" }, { 0.3333, " 1/3" }, { 1.75, "1- 3/4" },
        { 1.5, "1- 1/2" }, { 3, "3" }, { 0.2, "0.2" }, { 0.125, "1/8" }, { 0.1875, "3/16" },
        { 2.125, "2- 1/8" }, { 1.1875, "1- 3/16" }, { 0.50004, " 1/2" } };
    for (const auto& [hp, text] : cases)
        EXPECT_EQ(frmDDBlowers::MotorHpText(hp), text) << hp;
}

TEST_F(DdGrid, ColumnLayoutByTapsFound)
{
    struct Case {
        int taps;
        bool showSp;
        QStringList headings; // columns 3 to 11 as far as shown
        QList<int> shown; // of columns 3 to 13
    };
    const Case cases[] {
        { 1, true, { "CFM", "RPM", "SP (in wg)" }, { 3, 4, 5 } },
        { 2, true, { "High CFM", "High RPM", "High SP (in wg)", "Low CFM", "Low RPM", "Low SP (in wg)" },
            { 3, 4, 5, 6, 7, 8 } },
        { 3, true,
            { "High CFM", "High RPM", "High SP (in wg)", "Med CFM", "Med RPM", "Med SP (in wg)", "Low CFM",
                "Low RPM", "Low SP (in wg)" },
            { 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
        { 1, false, { "CFM" }, { 3 } },
        { 2, false, { "High CFM", "Low CFM" }, { 3, 6 } },
        { 3, false, { "High CFM", "Med CFM", "Low CFM" }, { 3, 6, 9 } },
    };
    // One row keeps the grid below the length at which the scroll bar takes room, so the width
    // sums below need no term for it.
    fill({ { "A", "1200", "n/a", "n/a", 2 } });
    const int w = platform::PixelsToTwipsX(f->grdModels->width());
    const auto round = [](double twips) { return int(vb::Round(twips)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.taps << " taps, SP " << c.showSp);
        gDdTapLayout = int16_t(c.taps);
        // Without the SP columns the motor column keeps the width the full layout gave it.
        f->chkShowSP->setChecked(true);
        // Lays out with the SP columns first. Where the case wants them off, the unchecking that
        // follows must lay out again by its signal; where it wants them on, the box does not
        // change and this layout stands.
        f->SetGridColumns();
        f->chkShowSP->setChecked(c.showSp);
        EXPECT_FALSE(f->grdModels->isHidden());
        QList<int> shown;
        QStringList headings;
        // Columns 0 to 2 are checked by width below. Running to 13 also proves that the curve row
        // and position columns stay at width 0.
        for (int col = 3; col < 14; ++col) {
            if (f->columnTwips(col) > 0) {
                shown << col;
                headings << f->gridText(0, col);
            }
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(headings, c.headings);
        EXPECT_EQ(f->columnTwips(0), round(w / 15.0));
        EXPECT_EQ(f->columnTwips(2), round(w / 15.0));
        // With SP the tap columns share half the grid: two taps give six columns of w / 12.
        // Without it each tap has one column, of w / 2, w / 3 or w / 5.
        const double tap = c.showSp ? w / (6.0 * c.taps) : w / (c.taps == 1 ? 2.0 : c.taps == 2 ? 3.0 : 5.0);
        for (int col : c.shown)
            EXPECT_EQ(f->columnTwips(col), round(tap)) << col;
        // Column 1 takes what is left after the columns and their lines.
        int taken = 0;
        for (int col : c.shown)
            taken += f->columnTwips(col);
        // For w = 15,000 and two taps with SP: 15,000 - 2 x 1,000 - 6 x 1,250 - 7 leaves 5,493
        // twips for column 1.
        const int lines = c.showSp ? c.taps + 5 : 14 + 5;
        EXPECT_EQ(f->columnTwips(1), w - f->columnTwips(0) - f->columnTwips(2) - taken - lines);
        EXPECT_EQ(f->grdModels->columnWidth(3), platform::TwipsToPixelsX(round(tap)));
    }
    // The last case left the SP box unchecked, so the SP heading is expected in the new unit even
    // while its column is not shown.
    gImperialUnits = false;
    gMetricUnits = true;
    gDdTapLayout = 2;
    f->SetGridColumns();
    EXPECT_EQ(f->gridText(0, 3), QStringLiteral("High l/s"));
    EXPECT_EQ(f->gridText(0, 8), QStringLiteral("Low SP (Pa)"));
}

TEST_F(DdGrid, BeforeAnySearchTheCheckBoxChangesNothing)
{
    QList<int> before;
    for (int col = 0; col < 14; ++col)
        before << f->columnTwips(col);
    // Two changes of state, so the box's handler has two chances to lay the grid out.
    f->chkShowSP->setChecked(false);
    f->chkShowSP->setChecked(true);
    QList<int> after;
    for (int col = 0; col < 14; ++col)
        after << f->columnTwips(col);
    EXPECT_EQ(after, before);
    // The heading the window opens with; a layout would have replaced it with "High CFM" or "CFM".
    EXPECT_EQ(f->gridText(0, 3), QStringLiteral("High Speed CFM"));
}

TEST_F(DdGrid, TheModelColumnMakesRoomForTheScrollBarFromFifteenRows)
{
    // A fixed width makes the expected difference exact, whatever the platform's scroll bar
    // measures.
    gScrollBarWidth = 255;
    gDdTapLayout = 3;
    QList<Row> rows;
    // Thirteen data rows and the heading make 14 grid rows, one short of the limit; the row added
    // later makes 15.
    for (int i = 0; i < 13; ++i)
        rows.append({ "M", "1000", "900", "800", i + 2 });
    fill(rows);
    f->SetGridColumns();
    const int fourteenRows = f->columnTwips(1);
    rows.append({ "N", "1000", "900", "800", 15 });
    fill(rows);
    ASSERT_EQ(f->gridRows(), 15);
    f->SetGridColumns();
    EXPECT_EQ(f->columnTwips(1), fourteenRows - 255);
}

// Airflow distance is taken from the tap nearest to 1,000: E 10, C 50 (its 950), F 100, A 200. The
// change between speeds is 1,300 to 900 for F and 1,100 to 950 for C.
TEST_F(DdGrid, RankOrdersSortRowsWithTheirColours)
{
    // In search order; the desired airflow is 1000.
    const QList<Row> rows { { "A", "1200", "n/a", "n/a", 2 }, { "B", "n/a", "n/a", "n/a", 3 },
        { "C", "1100", "950", "n/a", 4 }, { "D", "n/a", "n/a", "n/a", 5 }, { "E", "1010", "n/a", "n/a", 6 },
        { "F", "1300", "1100", "900", 7 } };
    fill(rows);
    f->txtCFM->setText(QStringLiteral("1000"));
    struct Case {
        int order;
        QStringList models;
    };
    const Case cases[] {
        // Closest first; rows without an airflow last, in the order they had.
        { 0, { "E", "C", "F", "A", "B", "D" } },
        // Largest change first (C's low speed from its second tap); one-speed rows keep their order.
        { 1, { "F", "C", "E", "A", "B", "D" } },
        // The search order back.
        { 2, { "A", "B", "C", "D", "E", "F" } },
    };
    // The cases build on each other: each sorts the rows as the last one left them. That is why E
    // stands before A in the second case, although A came first in the search.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        f->cboOrder->setCurrentIndex(c.order);
        f->Reorder();
        EXPECT_EQ(models(), c.models);
        // Ranks are numbered afresh after each sort and do not travel with their rows; the arrival
        // position does.
        EXPECT_EQ(ranks(), QStringList({ "1", "2", "3", "4", "5", "6" }));
        EXPECT_FALSE(f->grdModels->isHidden());
        for (int r = 1; r < f->gridRows(); ++r) {
            // The position identifies the source row after the sort, so colour and model are
            // checked against the same origin.
            const int position = int(vb::Val(f->gridText(r, 13)));
            EXPECT_EQ(f->grdModels->item(r - 1, 3)->background().color(), rowColour(position)) << r;
            EXPECT_EQ(f->gridText(r, 1), QLatin1String(rows[position - 2].model));
        }
    }
}

TEST_F(DdGrid, ChoosingAnOrderSortsOnlyShownResults)
{
    fill({ { "A", "1200", "n/a", "n/a", 2 }, { "B", "1010", "n/a", "n/a", 3 } });
    f->txtCFM->setText(QStringLiteral("1000"));
    f->cboOrder->setCurrentIndex(0);
    // The results frame is still hidden here, so the handler must leave the rows alone, although
    // B, 10 CFM from the duty, would rank before A, 200 away.
    f->cboOrder_Click();
    EXPECT_EQ(models(), QStringList({ "A", "B" }));
    f->Framegrd->show();
    f->UpdateResultVisibility();
    // Starting on row 2 shows that the sort moves the selection to the first row.
    f->setGridRow(2);
    f->cboOrder_Click();
    EXPECT_EQ(models(), QStringList({ "B", "A" }));
    EXPECT_EQ(f->gridRow(), 1);
    EXPECT_EQ(f->grdModels->currentColumn(), 1);
}

TEST_F(DdGrid, ResultsShowOnlyWithRows)
{
    // The grid is still empty, so the update has to hide the frame that was just shown.
    f->Framegrd->show();
    f->UpdateResultVisibility();
    EXPECT_TRUE(resultsHidden());
    showResults();
    EXPECT_TRUE(resultsShown());
    EXPECT_EQ(f->gridRow(), 1);
    EXPECT_EQ(f->Command7[4], nullptr);
}

TEST_F(DdGrid, EditedInputsHideTheResults)
{
    // Each value must differ from what its box already holds, as setText() with the same text
    // signals no change.
    const QList<QPair<const char*, std::function<void()>>> edits {
        { "airflow", [this] { f->txtCFM->setText(QStringLiteral("1500")); } },
        { "pressure", [this] { f->txtSP->setText(QStringLiteral("0.5")); } },
        { "temperature", [this] { f->txtTemp->setText(QStringLiteral("90")); } },
        { "tolerance", [this] { f->txtTolerance->setText(QStringLiteral("12")); } },
        { "phase",
            [this] {
                // Setting the index from code emits no activated(), and no index change if 0 is
                // already current, so the handler is called directly.
                f->cboPhase->setCurrentIndex(0);
                f->cboPhase_Click();
            } },
        { "typed elevation", [this] { f->comboElevation->setEditText(QStringLiteral("4000")); } },
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        // Shown anew for every edit, since the previous one hid the results; the assertion after
        // it ties the hiding to this edit alone.
        showResults();
        ASSERT_TRUE(resultsShown());
        edit();
        EXPECT_TRUE(resultsHidden());
    }
    // Picking an elevation from the list keeps them.
    showResults();
    // The last edit left 4000 typed, so the elevation box holding something else afterwards proves
    // that the pick was taken up.
    f->comboElevation->setCurrentIndex(1);
    f->comboElevation_Click();
    EXPECT_TRUE(resultsShown());
    EXPECT_NE(f->txtElevation->text(), QStringLiteral("4000"));
}

TEST_F(DdGrid, ASelectedAirflowCellKeepsItsColour)
{
    fill({ { "A", "1200", "n/a", "n/a", 2 } });
    // The highlight takes the cell's own background, (40, 100, 180) here; the standard selection
    // colour would cover the airflow's rating colour.
    f->grdModels->setCurrentCell(0, 3);
    EXPECT_EQ(f->grdModels->palette().color(QPalette::Highlight), rowColour(2));
    // Column 1 has no colour of its own, so the highlight must return to the application's default
    // and not keep the last cell's.
    f->grdModels->setCurrentCell(0, 1);
    EXPECT_EQ(f->grdModels->palette().color(QPalette::Highlight),
        QApplication::palette(f->grdModels).color(QPalette::Highlight));
}

} // namespace
