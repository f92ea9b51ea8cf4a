// The arrangement pickers and the EBD bearing choice, driven through their handlers while the
// dialog seam stands in for their modal loop: the preselection from the memory of the last
// choice and the GK size rule, the keys and drawings stored from Rotation.Dbf, Cancel and the
// close box with Cancel shown or hidden, and one real modal run.

#include "support/test_support.h"

#include "engine/engine_globals.h"
#include "platform/catalogue_db.h"
#include "platform/db_error.h"
#include "platform/dbf_file.h"
#include "selection/frm_arrangement_pickers.h"
#include "selection/frm_ebd_bearings.h"
#include "shell/globals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using testing_support::dialogs;

namespace {

// Windows released with deleteLater() normally go when control returns to an event loop, and these
// tests mostly run without one. Delivering the pending DeferredDelete events by hand, for all
// receivers, is what makes the isLoaded() checks after a close meaningful.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Stands for the three picker windows in the case tables; picker() maps a value to its window and
// seriesOf() to a series that opens it.
enum class Kind { Utility, Series885, Restaurant };

// Returns the single live window of that kind through the common base class; instance() builds it
// when there is none. The switch has no default, so a compiler can warn about a kind that was
// added but not handled, and the final return is reached only for a value outside the enum.
ArrangementPicker* picker(Kind kind)
{
    switch (kind) {
    case Kind::Utility:
        return frmGKSeriesUtility::instance();
    case Kind::Series885:
        return frm885Series::instance();
    case Kind::Restaurant:
        return frmGKSeriesRM::instance();
    }
    return nullptr;
}

// The restaurant window also opens for "GKRM", which other tests use; here it is reached through
// "GKRMAW".
const char* seriesOf(Kind kind)
{
    switch (kind) {
    case Kind::Utility:
        return "GK";
    case Kind::Series885:
        return "885";
    case Kind::Restaurant:
        return "GKRMAW";
    }
    return "";
}

// Counts the highlighted cells. isHidden() tells whether a frame itself was hidden, which also
// works while the window has not been shown; isVisible() would be false for every frame in that
// state.
int visibleFrames(const ArrangementPicker* p)
{
    int count = 0;
    for (const QFrame* frame : p->Shape1)
        count += frame->isHidden() ? 0 : 1;
    return count;
}

// Gives each test its own data folder with a rotation table and an icons folder, and opens the
// catalogue on it. SetUp does not reset the selection globals such as gSelModel or
// gArrangementFamily, so a new test that depends on one should set it first.
class ArrangementPickers : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDataPath = mTemp.path();
        QDir(mTemp.path()).mkpath(QStringLiteral("Database"));
        QDir(mTemp.path()).mkpath(QStringLiteral("icons"));
        // Keys are rotation, model and, for some models, " AW". The last two rows have drawing
        // names that lead out of the folder; the select test expects them to be refused.
        writeRotation({
            { "BHD CCW GK-30 AW", "GK30BHDCCW.wmf" },
            { "THD CCW GK-30", "wrong-key.wmf" },
            { "DB CW 810", "885DBCW.wmf" },
            { "RM CW GK-36 AW", "GKRMCW36.wmf" },
            { "UB CW GK-20", "../../Setup.Dta" },
            { "DB CW GK-20", "..\\drawing.wmf" },
        });
        gDbfDb = platform::CatalogueDb::openFolder(QDir(mTemp.path()).filePath(QStringLiteral("Database")));
    }
    void TearDown() override
    {
        // isLoaded() is asked first because instance() would otherwise build a window just to
        // delete it. A window can still be alive here when a test stopped early or, like the
        // caption test, never closed the ones it made.
        if (frmGKSeriesUtility::isLoaded())
            delete frmGKSeriesUtility::instance();
        if (frm885Series::isLoaded())
            delete frm885Series::instance();
        if (frmGKSeriesRM::isLoaded())
            delete frmGKSeriesRM::instance();
        if (frmEBDBearings::isLoaded())
            delete frmEBDBearings::instance();
        flushDeletes();
        // Releases the catalogue while its folder still exists: mTemp is a member and is removed
        // only after TearDown.
        gDbfDb.reset();
    }

    // Writes the table with two character columns, 30 wide for the key and 40 for the drawing;
    // test rows have to fit those widths.
    void writeRotation(const QList<std::pair<const char*, const char*>>& rows)
    {
        platform::DbfTable table;
        table.fields = { { QStringLiteral("MODEL"), 'C', 30, 0 }, { QStringLiteral("DRAWING"), 'C', 40, 0 } };
        for (const auto& [key, drawing] : rows)
            table.rows.append({ QString::fromLatin1(key), QString::fromLatin1(drawing) });
        platform::writeDbf(QDir(mTemp.path()).filePath(QStringLiteral("Database/Rotation.DBF")), table);
    }

    // The user's part in the next modal picker: it activates, `act` does the clicks.
    void whenShown(Kind kind, std::function<void(ArrangementPicker*)> act)
    {
        // Queues a step that the dialog seam runs in place of the modal loop. The captures are
        // copies because the step runs after whenShown() has returned. Its 0 is not the picker's
        // answer: ShowArrangementPicker still returns 1 or 2, depending on how the window was
        // closed.
        dialogs().nextModalSteps.push_back([kind, act] {
            ArrangementPicker* p = picker(kind);
            // The window is not really activated under the seam, so the handler that makes the
            // preselection is called by hand, before the test clicks.
            p->Form_Activate();
            act(p);
            return 0;
        });
    }

    testing_support::TempFolder mTemp;
};

TEST_F(ArrangementPickers, PreselectsFromTheMemoryOrTheSizeRule)
{
    struct Case {
        const char* name;
        Kind kind;
        const char* model;
        const char* family; // the memory of the last choice
        // The remembered index counts from 1, with 0 for none, while the chosen cell counts from
        // 0: a memory of 6 preselects cell 5.
        int index;
        int chosen;
        int frames; // highlighted cells
    };
    // Without a memory for the family, GK-30, GK-33 and GK-36 start on cell 1 and GK-20 on cell 0.
    // A memory counts only for its own family, and the utility and restaurant windows share "GK".
    // A family without an index gives cell 0 even for GK-36. Index 3 is beyond the restaurant
    // window's two cells, so nothing is highlighted and the choice stays 0.
    const Case cases[] = {
        { "first_use_gk33_bottom_discharge", Kind::Utility, "GK-33", "", 0, 1, 1 },
        { "first_use_gk20_top", Kind::Utility, "GK-20", "", 0, 0, 1 },
        { "gk_memory_whatever_model", Kind::Utility, "GK-33", "GK", 6, 5, 1 },
        { "gk_family_without_index_top", Kind::Utility, "GK-36", "GK", 0, 0, 1 },
        { "after_885_size_rule_again", Kind::Utility, "GK-30", "885", 4, 1, 1 },
        { "restaurant_size_rule", Kind::Restaurant, "GK-36", "", 0, 1, 1 },
        { "restaurant_shares_gk_memory", Kind::Restaurant, "GK-20", "GK", 2, 1, 1 },
        { "restaurant_index_beyond_its_cells", Kind::Restaurant, "GK-20", "GK", 3, 0, 0 },
        { "885_after_gk_first_cell", Kind::Series885, "810", "GK", 2, 0, 1 },
        { "885_memory", Kind::Series885, "810", "885", 8, 7, 1 },
        { "885_ignores_size_rule", Kind::Series885, "GK-30", "", 0, 0, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gSelModel = QLatin1String(c.model);
        gArrangementFamily = QLatin1String(c.family);
        gArrangementIndex = int16_t(c.index);
        // Starts from the answer for a selection, so that the 2 checked below shows that opening
        // the window sets it back to the cancelled answer.
        gDialogResult = 1;
        ArrangementPicker* p = picker(c.kind);
        p->Form_Activate();
        EXPECT_EQ(p->chosenIndex(), c.chosen);
        EXPECT_EQ(visibleFrames(p), c.frames);
        if (c.frames == 1)
            EXPECT_FALSE(p->Shape1[c.chosen]->isHidden());
        EXPECT_EQ(gDialogResult, 2);
        // The next case needs a newly built window; a surviving one would bring along its earlier
        // choice and frames.
        delete p;
        flushDeletes();
    }
}

TEST_F(ArrangementPickers, SelectStoresTheArrangementItsKeyAndDrawing)
{
    struct Case {
        const char* name;
        Kind kind;
        const char* model;
        int click;
        const char* rotation;
        const char* key;
        const char* drawing;
        const char* family;
    };
    // The key ends in " AW" for GK-30 and GK-36 but not for GK-20, GK-24 or model 810. A key
    // without a row, or with a refused drawing name, is still stored and only the drawing stays
    // empty.
    const Case cases[] = {
        { "gk30_all_weather_key", Kind::Utility, "GK-30", 1, "BHD CCW", "BHD CCW GK-30 AW", "GK30BHDCCW.wmf",
            "GK" },
        { "885_never_aw", Kind::Series885, "810", 7, "DB CW", "DB CW 810", "885DBCW.wmf", "885" },
        { "restaurant_gk36", Kind::Restaurant, "GK-36", 1, "RM CW", "RM CW GK-36 AW", "GKRMCW36.wmf", "GK" },
        { "no_row_no_drawing", Kind::Utility, "GK-24", 4, "THD CW", "THD CW GK-24", "", "GK" },
        { "path_out_of_folder_refused", Kind::Utility, "GK-20", 6, "UB CW", "UB CW GK-20", "", "GK" },
        { "backslash_path_refused", Kind::Utility, "GK-20", 7, "DB CW", "DB CW GK-20", "", "GK" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gSelModel = QLatin1String(c.model);
        // A leftover value shows that a lookup without a usable drawing clears the old one instead
        // of keeping it.
        gArrangementDrawing = QStringLiteral("previous.wmf");
        const int click = c.click;
        whenShown(c.kind, [click](ArrangementPicker* p) {
            p->Image1_Click(click);
            p->cmdSelect_Click();
        });
        EXPECT_EQ(ShowArrangementPicker(QLatin1String(seriesOf(c.kind)), nullptr), 1);
        flushDeletes();
        EXPECT_EQ(gDialogResult, 1);
        EXPECT_EQ(gRotationText, QLatin1String(c.rotation));
        EXPECT_EQ(gArrangementKey, QLatin1String(c.key));
        EXPECT_EQ(gArrangementDrawing, QLatin1String(c.drawing));
        EXPECT_EQ(gArrangementFamily, QLatin1String(c.family));
        // Stored counting from 1, so a click on cell 7 is remembered as 8 and 0 stays free for no
        // choice.
        EXPECT_EQ(gArrangementIndex, c.click + 1);
        EXPECT_EQ(gArrangementModel, QLatin1String(c.model));
    }
    // One modal opening per case, in the order of the table, which also shows that each series led
    // to its own window.
    EXPECT_EQ(dialogs().calls,
        QStringList({ "modal:frmGKSeriesUtility", "modal:frm885Series", "modal:frmGKSeriesRM",
            "modal:frmGKSeriesUtility", "modal:frmGKSeriesUtility", "modal:frmGKSeriesUtility" }));
}

TEST_F(ArrangementPickers, CancelAndTheCloseBoxStoreNothingWhileCancelShows)
{
    // Three ways to leave without selecting. The first two change the highlighted cell beforehand,
    // so a choice written on the click rather than on selection would show up in the globals.
    const std::function<void(ArrangementPicker*)> closings[] = {
        [](ArrangementPicker* p) {
            p->Image1_Click(3);
            p->cmdCancel_Click();
        },
        [](ArrangementPicker* p) {
            p->lblModel_Click(2);
            p->close();
        },
        // Escape answers nothing; the window stays until closed.
        [](ArrangementPicker* p) {
            // Sent straight to the window, so the test does not depend on keyboard focus.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(p, &escape);
            EXPECT_TRUE(frmGKSeriesUtility::isLoaded());
            p->close();
        },
    };
    for (const auto& closing : closings) {
        gSelModel = QStringLiteral("GK-20");
        // The earlier choice belongs to another family and model than the window being opened, so
        // anything the GK picker stored would differ from the values checked below.
        gArrangementFamily = QStringLiteral("885");
        gArrangementIndex = 4;
        gArrangementModel = QStringLiteral("810");
        gRotationText = QStringLiteral("UB CCW");
        gArrangementKey = QStringLiteral("UB CCW 810");
        gArrangementDrawing = QStringLiteral("885UBCCW.wmf");
        whenShown(Kind::Utility, closing);
        EXPECT_EQ(ShowArrangementPicker(QStringLiteral("GK"), nullptr), 2);
        flushDeletes();
        // A closed window is destroyed, not kept hidden, so the next opening starts from a new
        // one.
        EXPECT_FALSE(frmGKSeriesUtility::isLoaded());
        EXPECT_EQ(gDialogResult, 2);
        EXPECT_EQ(gArrangementFamily, QStringLiteral("885"));
        EXPECT_EQ(gArrangementIndex, 4);
        EXPECT_EQ(gArrangementModel, QStringLiteral("810"));
        EXPECT_EQ(gRotationText, QStringLiteral("UB CCW"));
        EXPECT_EQ(gArrangementKey, QStringLiteral("UB CCW 810"));
        EXPECT_EQ(gArrangementDrawing, QStringLiteral("885UBCCW.wmf"));
    }
}

TEST_F(ArrangementPickers, HiddenCancelStoresTheHighlightedChoiceOnTheCloseBox)
{
    gSelModel = QStringLiteral("GK-33");
    // GK-33 preselects cell 1 by the size rule, and the step closes the window without touching a
    // cell. What gets stored is therefore the preselection.
    whenShown(Kind::Utility, [](ArrangementPicker* p) {
        EXPECT_TRUE(p->cmdCancel->isHidden());
        p->close();
    });
    // The third argument hides Cancel. The result is still 2 although the choice was stored, so
    // with Cancel hidden a caller cannot tell from the result that nothing changed.
    EXPECT_EQ(ShowArrangementPicker(QStringLiteral("GK"), nullptr, false), 2);
    EXPECT_EQ(gRotationText, QStringLiteral("BHD CCW"));
    EXPECT_EQ(gArrangementKey, QStringLiteral("BHD CCW GK-33 AW"));
    EXPECT_EQ(gArrangementIndex, 2);

    // A double click on a note label picks its cell and selects.
    gSelModel = QStringLiteral("GK-20");
    // lblNotes has a slot for each cell, null where the cell has no note, so code that walks it
    // must test the pointer.
    whenShown(Kind::Restaurant, [](ArrangementPicker* p) {
        ASSERT_NE(p->lblNotes[0], nullptr);
        EXPECT_EQ(p->lblNotes[1], nullptr);
        // Moves the choice to the other cell first; "RM CCW" can then only come from the double
        // click on the note of cell 0.
        p->SelectArrangement(1);
        p->lblNotes_DblClick(0);
    });
    EXPECT_EQ(ShowArrangementPicker(QStringLiteral("GKRM"), nullptr), 1);
    EXPECT_EQ(gRotationText, QStringLiteral("RM CCW"));
    EXPECT_EQ(gArrangementKey, QStringLiteral("RM CCW GK-20"));
}

TEST_F(ArrangementPickers, NoStepLeftClosesTheWindowWithoutAChoiceStored)
{
    // Nothing scripted: the seam does not show the window, which is closed as any other close.
    gRotationText = QStringLiteral("THD CW");
    // Cancel shows by default, so this close counts as a cancel: the result is 2 and the rotation
    // keeps its earlier value.
    EXPECT_EQ(ShowArrangementPicker(QStringLiteral("885"), nullptr), 2);
    flushDeletes();
    EXPECT_FALSE(frm885Series::isLoaded());
    EXPECT_EQ(gRotationText, QStringLiteral("THD CW"));
}

TEST_F(ArrangementPickers, AMissingRotationTableIsReportedAfterTheWindowClosed)
{
    // The catalogue is released before the file is removed, so that it holds no open handle on the
    // table, and is then opened again on the folder without it. Opening does not fail; the missing
    // table only matters when a drawing is looked up.
    gDbfDb.reset();
    QFile::remove(QDir(mTemp.path()).filePath(QStringLiteral("Database/Rotation.DBF")));
    gDbfDb = platform::CatalogueDb::openFolder(QDir(mTemp.path()).filePath(QStringLiteral("Database")));
    gSelModel = QStringLiteral("810");
    gArrangementDrawing = QStringLiteral("old.wmf");
    whenShown(Kind::Series885, [](ArrangementPicker* p) { p->cmdSelect_Click(); });
    // The error reaches the caller of ShowArrangementPicker, and the window must be gone by then.
    // The new key is already stored at that point and the old drawing cleared, so "old.wmf" cannot
    // be taken for the drawing of "THD CCW 810".
    EXPECT_THROW(ShowArrangementPicker(QStringLiteral("885"), nullptr), platform::DbError);
    flushDeletes();
    EXPECT_FALSE(frm885Series::isLoaded());
    EXPECT_EQ(gArrangementKey, QStringLiteral("THD CCW 810"));
    EXPECT_EQ(gArrangementDrawing, QString());
}

TEST_F(ArrangementPickers, WindowsShowTheirCaptionsColoursNotesAndPictures)
{
    // One picture in the data folder: its cell shows it, the others only their captions.
    QImage art(64, 64, QImage::Format_RGB32);
    art.fill(Qt::blue);
    // The file has PNG content under a .jpg name. Qt recognises the format by the content, so the
    // picture still loads.
    ASSERT_TRUE(art.save(QDir(mTemp.path()).filePath(QStringLiteral("icons/arr_GK_BHD_CCW.jpg")), "PNG"));

    struct Case {
        Kind kind;
        const char* caption;
        QStringList captions;
        // The number of leading cells with a green caption; the cells after them are red. With 2
        // for the utility window, cells 0 and 1 are green and 2 to 7 red.
        int green;
        QStringList notes;
        // Null for a window that has no title label.
        const char* title;
    };
    const Case cases[] = {
        { Kind::Utility, "Select GK Series Discharge and Rotation",
            { "THD CCW", "BHD CCW", "UB CCW", "DB CCW", "THD CW", "BHD CW", "UB CW", "DB CW" }, 2,
            { "Standard 10\" to 27\"", "Standard 30\" to 36\"" }, "Utility Blower" },
        { Kind::Series885, "Select 885 Series Discharge and Rotation",
            { "THD CCW", "BHD CCW", "UB CCW", "DB CCW", "THD CW", "BHD CW", "UB CW", "DB CW" }, 1, {},
            nullptr },
        { Kind::Restaurant, "Select GK-RM GK-RMAW Series Discharge and Rotation", { "RM CCW", "RM CW" }, 1,
            { "Standard 10\" to 36\"" }, "Restaurant Utility Blower" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The windows are built but not shown, and they stay alive after the loop for TearDown to
        // delete.
        ArrangementPicker* p = picker(c.kind);
        EXPECT_EQ(p->windowTitle(), QLatin1String(c.caption));
        ASSERT_EQ(int(p->lblModel.size()), c.captions.size());
        QStringList notes;
        for (int i = 0; i < c.captions.size(); ++i) {
            EXPECT_EQ(p->lblModel[i]->text(), c.captions[i]);
            EXPECT_TRUE(
                p->lblModel[i]->styleSheet().contains(i < c.green ? "rgb(0, 128, 0)" : "rgb(255, 0, 0)"));
            if (p->lblNotes[i])
                notes << p->lblNotes[i]->text();
        }
        EXPECT_EQ(notes, c.notes);
        // A null title turns into an empty string on both sides, so a window without a title label
        // passes only if the case expects none.
        EXPECT_EQ(p->lblTitle ? p->lblTitle->text() : QString(), QLatin1String(c.title));
        EXPECT_EQ(p->lblStandard->text(), QStringLiteral("  Green:  Standard"));
        EXPECT_EQ(p->lblBuiltToOrder->text(), QStringLiteral("     Red:  Built to Order"));
        EXPECT_TRUE(p->cmdSelect->isDefault());
        EXPECT_EQ(p->cmdCancel->text(), QStringLiteral("&Cancel"));
        // Counter-clockwise cells on the top row, clockwise below, in index order.
        if (c.captions.size() == 8) {
            EXPECT_EQ(p->Image1[3]->y(), p->Image1[0]->y());
            EXPECT_GT(p->Image1[4]->y(), p->Image1[0]->y());
            EXPECT_EQ(p->Image1[4]->x(), p->Image1[0]->x());
            EXPECT_GT(p->Image1[1]->x(), p->Image1[0]->x());
        }
    }
    // The same window the loop built, which loaded its pictures after the file above was saved.
    // Cell 1 is "BHD CCW", the rotation named in that file; cell 0 has no file and so no pixmap.
    const ArrangementPicker* utility = frmGKSeriesUtility::instance();
    EXPECT_FALSE(utility->Image1[1]->pixmap().isNull());
    EXPECT_TRUE(utility->Image1[0]->pixmap().isNull());
    // The name is built from the series and the rotation, with the blank in "RM CW" turned into an
    // underscore.
    EXPECT_EQ(ArrangementPictureName(QStringLiteral("GKRM"), QStringLiteral("RM CW")),
        QStringLiteral("arr_GKRM_RM_CW.jpg"));
}

TEST_F(ArrangementPickers, ShownModallyTheWindowPreselectsAndAnswersTheUser)
{
    gSelModel = QStringLiteral("GK-36");
    bool sawModal = false;
    int chosenOnShow = -1;
    bool* modal = &sawModal;
    int* chosen = &chosenOnShow;
    // This step runs the window's own modal loop instead of replacing it. It is the one test here
    // in which the window is really shown and preselects without a call to Form_Activate().
    dialogs().nextModalSteps.push_back([modal, chosen] {
        // execOwnedBy() blocks until the window closes, so the user's part has to be queued
        // beforehand; the timer fires once the modal loop is running. The double click at its end
        // selects cell 0 and lets the loop finish. The captured pointers refer to locals of the
        // test, which outlive the loop.
        QTimer::singleShot(0, [modal, chosen] {
            frmGKSeriesRM* p = frmGKSeriesRM::instance();
            *modal = p->isVisible() && p->isModal();
            *chosen = p->chosenIndex();
            p->lblModel_DblClick(0);
        });
        return frmGKSeriesRM::instance()->execOwnedBy(nullptr, false);
    });
    EXPECT_EQ(ShowArrangementPicker(QStringLiteral("GKRMAW"), nullptr), 1);
    EXPECT_TRUE(sawModal);
    EXPECT_EQ(chosenOnShow, 1); // GK-36 starts on "RM CW"
    EXPECT_EQ(gRotationText, QStringLiteral("RM CCW"));
    EXPECT_EQ(gArrangementKey, QStringLiteral("RM CCW GK-36 AW"));
    // No override cursor may be left behind, or the application would keep showing it after the
    // dialog.
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(ArrangementPickers, MouseOnACellPicksItAndADoubleClickSelects)
{
    gSelModel = QStringLiteral("810");
    whenShown(Kind::Series885, [](ArrangementPicker* p) {
        // Real mouse events go to the widgets here, so this also covers the way from a click to
        // its handler, which the other tests skip by calling the handlers directly.
        QTest::mouseClick(p->Image1[6], Qt::LeftButton);
        EXPECT_EQ(p->chosenIndex(), 6);
        EXPECT_FALSE(p->Shape1[6]->isHidden());
        EXPECT_TRUE(p->Shape1[0]->isHidden());
        // Cell 5 is not the cell picked before, so the "BHD CW" checked below shows that the
        // double click picks its own cell and does not just confirm cell 6.
        QTest::mouseDClick(p->lblModel[5], Qt::LeftButton);
    });
    EXPECT_EQ(ShowArrangementPicker(QStringLiteral("885"), nullptr), 1);
    EXPECT_EQ(gRotationText, QStringLiteral("BHD CW"));
}

TEST(ArrangementRules, SeriesThatNeedAnArrangement)
{
    struct Case {
        const char* series;
        bool needs;
    };
    // The match is on the whole name and on its case: "885AF" does not pass for "885", nor "gk"
    // for "GK", and "GKDI" needs no arrangement although it begins with GK.
    const Case cases[] = { { "885", true }, { "GK", true }, { "GKRM", true }, { "GKRMAW", true },
        { "GKAW", true }, { "GKDI", false }, { "885AF", false }, { "gk", false }, { "BIQ", false } };
    for (const Case& c : cases)
        EXPECT_EQ(SeriesNeedsArrangement(QLatin1String(c.series)), c.needs) << c.series;
}

TEST_F(ArrangementPickers, EbdBearingsKeepTheChosenBearing)
{
    // Starts from false, so the true checked after the close shows that opening the window sets
    // ball bearings by itself.
    gBallBearingChosen = false;
    dialogs().nextModalSteps.push_back([] {
        frmEBDBearings::instance()->close();
        return 0;
    });
    ShowEbdBearings(nullptr);
    flushDeletes();
    EXPECT_TRUE(gBallBearingChosen); // closed at once: ball bearings
    EXPECT_FALSE(frmEBDBearings::isLoaded());

    dialogs().nextModalSteps.push_back([] {
        frmEBDBearings* form = frmEBDBearings::instance();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("EBD Series"));
        EXPECT_EQ(form->optBearing[1]->text(), QStringLiteral("Sleeve Bearing (SB Models)*"));
        // Button 1 is the sleeve bearing and button 0 the ball bearing. The global follows the
        // click at once, before OK is pressed, so closing the window later does not bring back an
        // earlier choice.
        form->optBearing[1]->click();
        EXPECT_FALSE(gBallBearingChosen);
        // Going to ball bearings and back shows that the last click counts, and OK leaves that
        // choice as it is.
        form->optBearing[0]->click();
        form->optBearing[1]->click();
        form->cmdOK->click();
        return 0;
    });
    ShowEbdBearings(nullptr);
    flushDeletes();
    EXPECT_FALSE(gBallBearingChosen);
    EXPECT_FALSE(frmEBDBearings::isLoaded());
}

} // namespace
