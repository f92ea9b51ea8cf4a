// The action buttons of the direct-drive window on the demo program folder, the grid filled as a
// search leaves it: every action first makes the chosen row the current selection in inch-pound
// units (series and motor from DDModels by [Order]), Series Info, Image, Drawing and AMCA Rating
// reach their windows, the unbuilt actions stay greyed, and Print List writes TenList all at once
// and opens the print dialog, which previews the direct-drive list.

#include "support/demo_template.h"
#include "support/test_support.h"

#include "engine/engine_globals.h"
#include "platform/catalogue_db.h"
#include "platform/dbf_file.h"
#include "platform/gui/report_preview.h"
#include "platform/message_service.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "selection/cart_transfer_seam.h"
#include "selection/frm_amca_rating_info.h"
#include "selection/frm_dd_blowers.h"
#include "selection/frm_selection_report.h"
#include "selection/picture_windows.h"
#include "selection/quick_submittal_seam.h"
#include "selection/rpt_dd_ten_list.h"
#include "shell/globals.h"
#include "shell/startup_core.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace platform;
using testing_support::messages;
using testing_support::shell;

namespace {

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs `step` on the modal window that shows while the action runs; the timer is the helper's,
// so a window that never shows leaves nothing behind.
class WhenModalShows {
public:
    explicit WhenModalShows(std::function<void(QWidget*)> step)
    {
        mTimer.setSingleShot(true);
        mTimer.setInterval(0);
        QObject::connect(&mTimer, &QTimer::timeout, [this, step] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            ++mRuns;
            step(modal);
        });
        mTimer.start();
    }
    int runs() const { return mRuns; }

private:
    QTimer mTimer;
    int mRuns = 0;
};

// One grid row as the search writes it: taps High, second, third; "n/a" where a tap has no duty.
struct Row {
    QString model, hp;
    QString tap[3][3]; // CFM, RPM, SP per tap
    int order;
};

// What the hand-over leaves in the selection globals.
struct Selection {
    bool fromDirectDrive = false;
    float cfm = 0, sp = 0, rpm = 0, bhp = 0;
    QString series, model;
    static Selection now()
    {
        return { gFromDirectDriveScreen, gSelCfm, gSelSp, gSelRpm, gSelBhp, gSelSeries, gSelModel };
    }
};

class DdActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHome = testing_support::OpenDemoCopy(mTemp);
        ASSERT_FALSE(mHome.isEmpty());
        // Three catalogue rows: a series of its own, one whose series the name gives, and none
        // for [Order] 999.
        DbfTable models;
        models.fields = { { "MODEL", 'C', 20, 0 }, { "SERIES", 'C', 10, 0 }, { "ORDER", 'N', 5, 0 },
            { "MOTOR_HP", 'N', 7, 3 } };
        models.rows = { { "X985-10AF1", "X985", 18, 0.333 }, { "VJNDD12F1", "", 7, 0.5 } };
        writeDbf(gDbfDb->tablePath(QStringLiteral("DDModels")), models);
        gDbfDb->reloadTable(QStringLiteral("DDModels"));
        mTenListPath = gDbfDb->tablePath(QStringLiteral("TenList"));
    }
    void TearDown() override
    {
        if (frmSelectionReport::isLoaded())
            frmSelectionReport::instance()->unload();
        if (frmAMCARatingInfo::isLoaded())
            frmAMCARatingInfo::instance()->close();
        if (frmPicture::isLoaded())
            delete frmPicture::instance();
        if (frmDrawing::isLoaded())
            delete frmDrawing::instance();
        if (frmDDBlowers::isLoaded())
            frmDDBlowers::instance()->unload();
        flushDeletes();
        // The selection list's origin is the selection windows' own state, not a shell global.
        gFromDirectDriveScreen = false;
    }

    frmDDBlowers* form() { return frmDDBlowers::instance(); }

    // The grid as a search leaves it (results shown), with `current` the current row; no detail
    // is drawn on the way, only the actions are under test.
    void setGrid(const QList<Row>& rows, int current = 1)
    {
        frmDDBlowers* f = form();
        QTableWidget* grid = f->grdModels;
        const QSignalBlocker quiet(grid);
        grid->setRowCount(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            const Row& row = rows[r];
            QStringList cells { QString::number(r + 1), row.model, row.hp };
            for (const auto& tap : row.tap)
                cells << tap[0] << tap[1] << tap[2];
            cells << QString::number(row.order) << QString::number(r + 1);
            for (int c = 0; c < cells.size(); ++c)
                grid->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
        if (current >= 1)
            f->setGridRow(current);
        f->Framegrd->show();
        for (QPushButton* button : f->Command7)
            if (button)
                button->show();
    }
    static Row threeSpeed(const QString& model, int order)
    {
        return { model, QStringLiteral("1/3"),
            { { QStringLiteral("1250"), QStringLiteral("1075"), QStringLiteral("0.5") },
                { QStringLiteral("1010"), QStringLiteral("900"), QStringLiteral("0.33") },
                { QStringLiteral("820"), QStringLiteral("750"), QStringLiteral("0.22") } },
            order };
    }
    // `count` rows named DD-1.. in grid order.
    static QList<Row> rowsNamed(int count, const QString& stem)
    {
        QList<Row> rows;
        for (int r = 1; r <= count; ++r)
            rows << threeSpeed(QStringLiteral("%1-%2").arg(stem).arg(r), 3);
        return rows;
    }
    void typeDuty(bool si)
    {
        gMetricUnits = si;
        gImperialUnits = !si;
        form()->txtCFM->setText(si ? QStringLiteral("500") : QStringLiteral("1200"));
        form()->txtSP->setText(si ? QStringLiteral("250") : QStringLiteral("0.75"));
    }
    QList<QSqlRecord> tenList()
    {
        gDbfDb->reloadTable(QStringLiteral("TenList")); // from the file itself
        return gDbfDb->rows(QStringLiteral("SELECT * FROM [TenList] ORDER BY rowid"));
    }
    // Print List with the dialog cancelled as soon as it shows; returns the second option's
    // caption and the dialog's count list.
    QString printListAndCancel(QStringList* counts = nullptr)
    {
        QString caption;
        WhenModalShows cancel([&](QWidget*) {
            frmSelectionReport* dialog = frmSelectionReport::instance();
            caption = dialog->optReport[1]->text();
            if (counts) {
                counts->clear();
                for (int i = 0; i < dialog->cboTotal->count(); ++i)
                    *counts << dialog->cboTotal->itemText(i);
                *counts << dialog->cboTotal->currentText();
            }
            dialog->cmdCancel->click();
        });
        form()->Command7_Click(6);
        EXPECT_EQ(cancel.runs(), 1);
        flushDeletes();
        return caption;
    }

    testing_support::TempFolder mTemp;
    QString mHome;
    QString mTenListPath;
};

// ---- the current selection ----

TEST_F(DdActions, EveryActionHandsOverTheRowInInchPoundUnitsFirst)
{
    struct Case {
        int index;
        bool si;
    };
    const Case cases[] = { { 0, true }, { 1, true }, { 2, true }, { 6, true }, { 7, true }, { 0, false },
        { 6, false }, { 7, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + (c.si ? " SI" : " inch-pound"));
        gFromDirectDriveScreen = false;
        gSelCfm = gSelSp = gSelRpm = gSelBhp = 0;
        gSelSeries.clear();
        messages().clear();
        // Image and Drawing may say that the model has no picture.
        messages().setNextAnswer(ResultOk);
        typeDuty(c.si);
        setGrid({ threeSpeed(QStringLiteral("DD-1"), 7), threeSpeed(QStringLiteral("X985-10AF1"), 18) }, 2);
        shell().calls.clear();
        // The modal windows read the selection while they show: that is what they take over.
        Selection seen;
        WhenModalShows take([&](QWidget* modal) {
            seen = Selection::now();
            modal->close();
        });
        form()->Command7_Click(c.index);
        flushDeletes();
        if (c.index == 6 || c.index == 7)
            ASSERT_EQ(take.runs(), 1);
        else
            seen = Selection::now();
        EXPECT_TRUE(seen.fromDirectDrive);
        // 500 l/s and 250 Pa are 1059.44 CFM and 1.0037 in. wg.
        EXPECT_NEAR(seen.cfm, c.si ? 1059.44 : 1200, 0.005);
        EXPECT_NEAR(seen.sp, c.si ? 1.00369 : 0.75, 0.00001);
        EXPECT_FLOAT_EQ(seen.rpm, 1075);
        EXPECT_FLOAT_EQ(seen.bhp, 0.333f); // the catalogue's motor, not the grid's "1/3"
        EXPECT_EQ(seen.series, QStringLiteral("X985"));
        EXPECT_LE(messages().shown().size(), c.index == 1 || c.index == 2 ? 1 : 0)
            << messages().shownTexts().join('|').toStdString();
        EXPECT_FALSE(QApplication::overrideCursor());
        messages().clear();
    }
}

TEST_F(DdActions, SeriesAndMotorComeFromTheCatalogueRowByOrder)
{
    struct Case {
        const char* model;
        const char* hp;
        int order;
        const char* series;
        float bhp;
    };
    const Case cases[] = {
        { "X985-10AF1", "1/3", 18, "X985", 0.333f },
        // No series in the row: the family of the name.
        { "VJNDD12F1", "1/2", 7, "VJNDD", 0.5f },
        // No row and no family in the name: "EDD", and the leading number of the grid's text.
        { "ZQ-100", "2- 1/8", 999, "EDD", 2.0f },
    };
    typeDuty(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Row row = threeSpeed(QLatin1String(c.model), c.order);
        row.hp = QLatin1String(c.hp);
        setGrid({ row });
        gSelModel = QStringLiteral("earlier");
        form()->Command7_Click(0);
        EXPECT_EQ(gSelSeries, QLatin1String(c.series));
        EXPECT_FLOAT_EQ(gSelBhp, c.bhp);
        // Series Info hands over no model.
        EXPECT_EQ(gSelModel, QStringLiteral("earlier"));
    }
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(DdActions, SeriesInfoImageDrawingAndAmcaReachTheirWindows)
{
    typeDuty(false);
    setGrid({ threeSpeed(QStringLiteral("X985-10AF1"), 18) });
    form()->Command7_Click(0);
    ASSERT_EQ(shell().calls.size(), 1);
    EXPECT_EQ(shell().calls[0].verb, QStringLiteral("url"));

    // Image and Drawing show a picture or say that there is none; either way a window of the
    // picture part answers, and the drawing is the model's (the dimension table's selection).
    messages().setNextAnswer(ResultOk);
    form()->Command7_Click(1);
    EXPECT_TRUE(frmPicture::isLoaded() || messages().shown().size() == 1);
    messages().clear();
    messages().setNextAnswer(ResultOk);
    form()->Command7_Click(2);
    EXPECT_EQ(gSelModel, QStringLiteral("X985-10AF1"));
    EXPECT_TRUE(frmDrawing::isLoaded() || messages().shown().size() == 1);
    messages().clear();

    WhenModalShows close([](QWidget* modal) { modal->close(); });
    form()->Command7_Click(7);
    flushDeletes();
    EXPECT_EQ(close.runs(), 1);
    EXPECT_EQ(gAmcaSeries, QStringLiteral("X985"));
}

TEST_F(DdActions, UnbuiltActionsStayGreyedAndDoNothing)
{
    typeDuty(false);
    setGrid({ threeSpeed(QStringLiteral("X985-10AF1"), 18) });
    for (int index : { 5, 8 }) {
        SCOPED_TRACE(index);
        ASSERT_NE(form()->Command7[index], nullptr);
        EXPECT_FALSE(form()->Command7[index]->isEnabled());
    }
    EXPECT_EQ(form()->Command7[4], nullptr);
    for (int index : { 4, 5, 8 }) {
        form()->Command7_Click(index);
        EXPECT_FALSE(gFromDirectDriveScreen);
    }
    EXPECT_TRUE(shell().calls.isEmpty());
    EXPECT_TRUE(messages().shown().isEmpty());
}

// A fan rated on its speed taps has no static efficiency and no belt drive: Configure Fan and
// Quick Submittal hand it over without what the belt fan chosen before left in those globals.
TEST_F(DdActions, ConfigureFanHandsOverNoEfficiencyOrDriveOfTheFanBefore)
{
    typeDuty(false);
    setGrid({ threeSpeed(QStringLiteral("X985-10AF1"), 18) });
    struct Seen {
        float efficiency = -1;
        QString driveModel, motorHp, blowerPulley, belt, motorRpm;
        int16_t frame = -1;
    };
    for (int index : { 8, 5 }) {
        SCOPED_TRACE(index);
        // What a belt fan's selection and its drive left.
        gSelStaticEfficiency = 61;
        gDrive.Model = gDrive.FormModel = QStringLiteral("GK-20");
        gDrive.MotorHp = QStringLiteral("5");
        gDrive.BlowerPulley = QStringLiteral("2BK110H");
        gDrive.Belt = QStringLiteral("BX48");
        gDrive.MotorRpm = QStringLiteral("1750");
        gDrive.MotorFrame = 184;
        std::optional<Seen> seen;
        const auto take = [&] {
            seen = Seen { gSelStaticEfficiency, gDrive.Model, gDrive.MotorHp, gDrive.BlowerPulley,
                gDrive.Belt, gDrive.MotorRpm, gDrive.MotorFrame };
        };
        CartTransfer().transferSelection = take;
        QuickSubmittal().show = [&](QWidget*) { take(); };
        form()->Command7[size_t(index)]->setEnabled(true);
        form()->Command7_Click(index);
        CartTransfer() = CartTransferSeam();
        QuickSubmittal() = QuickSubmittalSeam();
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(seen->efficiency, 0.0f);
        EXPECT_TRUE(seen->driveModel.isEmpty());
        EXPECT_TRUE(seen->motorHp.isEmpty());
        EXPECT_TRUE(seen->blowerPulley.isEmpty());
        EXPECT_TRUE(seen->belt.isEmpty());
        EXPECT_TRUE(seen->motorRpm.isEmpty());
        EXPECT_EQ(seen->frame, 0);
        EXPECT_EQ(gSelModel, QStringLiteral("X985-10AF1"));
    }
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
}

TEST_F(DdActions, AMissingCatalogueTableEndsTheActionWithItsText)
{
    typeDuty(true);
    setGrid({ threeSpeed(QStringLiteral("X985-10AF1"), 18) });
    ASSERT_TRUE(QFile::remove(gDbfDb->tablePath(QStringLiteral("DDModels"))));
    gDbfDb = CatalogueDb::openFolder(gDbfDb->folder());
    messages().setNextAnswer(ResultOk);
    form()->Command7_Click(0);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.contains(QLatin1String("DDModels"), Qt::CaseInsensitive))
        << messages().shown()[0].text.toStdString();
    EXPECT_TRUE(shell().calls.isEmpty());
    // What was written before the failure stays.
    EXPECT_TRUE(gFromDirectDriveScreen);
    EXPECT_NEAR(gSelCfm, 1059.44, 0.005);
}

// ---- Print List ----

TEST_F(DdActions, ShorterListOverwritesTheFirstRecordsAndKeepsTheRest)
{
    typeDuty(true);
    form()->txtTemp->setText(QStringLiteral("21.1"));
    form()->txtElevation->setText(QStringLiteral("305 m"));
    const int shipped = int(tenList().size());
    ASSERT_GE(shipped, 20);
    const QString oldRpm = tenList()[0].value("rpm").toString();

    setGrid(rowsNamed(20, QStringLiteral("LONG")), 20);
    QStringList counts;
    EXPECT_EQ(printListAndCancel(&counts), QStringLiteral("Only Print the selected model: LONG-20"));
    EXPECT_EQ(counts.size(), 21);
    EXPECT_EQ(counts.last(), QStringLiteral("20"));

    // Five rows after twenty, with a two-speed and a one-speed model among them.
    QList<Row> five = rowsNamed(5, QStringLiteral("SHORT"));
    five[1].tap[1][0] = QStringLiteral("990");
    five[1].tap[2][0] = five[1].tap[2][2] = QStringLiteral("n/a");
    five[2].tap[1][0] = five[2].tap[1][2] = five[2].tap[2][0] = five[2].tap[2][2] = QStringLiteral("n/a");
    setGrid(five, 3);
    EXPECT_EQ(printListAndCancel(&counts), QStringLiteral("Only Print the selected model: SHORT-3"));
    EXPECT_EQ(gSelModel, QStringLiteral("SHORT-3"));
    EXPECT_EQ(counts, (QStringList { "1", "2", "3", "4", "5", "5" }));

    const QList<QSqlRecord> rows = tenList();
    ASSERT_EQ(rows.size(), shipped);
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r + 1);
        const QSqlRecord& row = rows[r];
        EXPECT_EQ(row.value("name").toString(), QStringLiteral("SHORT-%1").arg(r + 1));
        // The conditions handed over in inch-pound units, as text.
        EXPECT_EQ(row.value("s_cfm").toString(), QStringLiteral("1059.44"));
        EXPECT_EQ(row.value("s_sp").toString(), QStringLiteral("1.003694"));
        EXPECT_EQ(row.value("s_temp").toString(), QStringLiteral("21.1"));
        EXPECT_EQ(row.value("s_elevate").toString(), QStringLiteral("305"));
        EXPECT_EQ(row.value("cfm_high").toString(), five[r].tap[0][0]);
        EXPECT_EQ(row.value("sp_high").toString(), five[r].tap[0][2]);
        EXPECT_EQ(row.value("cfm_medium").toString(), five[r].tap[1][0]);
        EXPECT_EQ(row.value("sp_medium").toString(), five[r].tap[1][2]);
        EXPECT_EQ(row.value("cfm_low").toString(), five[r].tap[2][0]);
        EXPECT_EQ(row.value("sp_low").toString(), five[r].tap[2][2]);
    }
    for (int r = 5; r < 20; ++r)
        EXPECT_EQ(rows[r].value("name").toString(), QStringLiteral("LONG-%1").arg(r + 1));
    // The blower list's columns keep what that window wrote.
    EXPECT_EQ(rows[0].value("rpm").toString(), oldRpm);
    // The grid is back, on the row the user had.
    EXPECT_FALSE(form()->Framegrd->isHidden());
    EXPECT_EQ(form()->gridRow(), 3);
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(DdActions, AFailingListLeavesTheTableAsItWasAndTheGridShown)
{
    typeDuty(false);
    QFile shipped(mTenListPath);
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray before = shipped.readAll();
    shipped.close();

    // A model text wider than its field on the fourth line.
    QList<Row> rows = rowsNamed(6, QStringLiteral("FAIL"));
    rows[3].model = QStringLiteral("FAIL-4 with a far too long model text");
    setGrid(rows, 2);
    messages().setNextAnswer(ResultOk);
    WhenModalShows never([](QWidget* modal) { modal->close(); });
    form()->Command7_Click(6);
    EXPECT_EQ(never.runs(), 0);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.contains(QLatin1String("field is too small")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    EXPECT_EQ(shipped.readAll(), before);
    shipped.close();
    EXPECT_NE(tenList()[0].value("name").toString(), QStringLiteral("FAIL-1"));
    EXPECT_FALSE(form()->Framegrd->isHidden());
    EXPECT_EQ(form()->gridRow(), 2);

    // No table at all: its own text, the grid shown, no dialog.
    messages().clear();
    ASSERT_TRUE(QFile::remove(mTenListPath));
    gDbfDb = CatalogueDb::openFolder(gDbfDb->folder());
    setGrid(rowsNamed(3, QStringLiteral("OK")));
    messages().setNextAnswer(ResultOk);
    form()->Command7_Click(6);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.contains(QLatin1String("TenList"), Qt::CaseInsensitive));
    EXPECT_FALSE(frmSelectionReport::isLoaded());
    EXPECT_FALSE(form()->Framegrd->isHidden());
}

TEST_F(DdActions, TheDialogPreviewsTheDirectDriveListInTheRankOrder)
{
    typeDuty(false);
    form()->cboOrder->setCurrentIndex(0);
    setGrid(rowsNamed(12, QStringLiteral("DD")), 4);
    QString title;
    QStringList printed;
    QString rankNote;
    WhenModalShows drive([&](QWidget*) {
        frmSelectionReport* dialog = frmSelectionReport::instance();
        dialog->cboTotal->setCurrentText(QStringLiteral("10"));
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
            if (!preview) {
                ADD_FAILURE() << "no preview open";
                return;
            }
            title = preview->windowTitle();
            EXPECT_NE(dynamic_cast<rptDDTenList*>(preview->report()), nullptr);
            for (const Page& page : preview->report()->pages())
                for (const PageItem& item : page.items) {
                    if (item.name == QLatin1String("Field5"))
                        printed << item.text;
                    if (item.name == QLatin1String("lblRankNotes"))
                        rankNote = item.text;
                }
            preview->clickTool(QStringLiteral("&Close"));
        });
        dialog->cmdPreview->click();
        dialog->cmdCancel->click();
    });
    form()->Command7_Click(6);
    ASSERT_EQ(drive.runs(), 1);
    EXPECT_EQ(title, QStringLiteral("Top Ten Drive List"));
    QStringList first10;
    for (int r = 1; r <= 10; ++r)
        first10 << QStringLiteral("DD-%1").arg(r);
    EXPECT_EQ(printed, first10);
    EXPECT_EQ(rankNote, QStringLiteral("Ordered by ") + form()->cboOrder->itemText(0));
}

} // namespace
