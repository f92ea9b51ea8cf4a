// The list of products sold without a selection on the demo program folder: each family through
// its box handler (caption, grid, rows, column changes), the row shading and the BLQ header rows,
// the hand-over to the cart, what a failing table does, and the product tree that opens it.

#include "support/demo_template.h"
#include "support/test_support.h"

#include "cart/cart_globals.h"
#include "cart/cart_window_seam.h"
#include "engine/engine_globals.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/twips.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "selection/no_selection_products_seam.h"
#include "selection/product_tree.h"
#include "shell/globals.h"
#include "submittals/frm_no_selection_products.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::dialogs;
using testing_support::messages;

namespace {

// The background the model must return for a shaded row, compared as an exact colour.
const QColor kShade(0xE0, 0xE0, 0xE0);

// Each test works on its own copy of the demo data, so it may delete rows or drop tables. The cart
// is replaced by a function that counts its openings and notes what was handed over. Windows,
// seams and the direct drive hook are process-wide and are put back afterwards.
class NoSelectionProductsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(testing_support::OpenDemoCopy(mTemp).isEmpty());
        // No price warnings or preference dialog on the way to the cart.
        gPriceWarningShown = true;
        gDefaultMultiplier = 52;
        // Both seams are copied before anything is replaced, so TearDown can restore them whatever
        // a test installs or clears.
        mCartSeam = CartWindow();
        mProductSeam = NoSelectionProducts();
        CartWindow().showModal = [this] {
            ++mCartShown;
            // Series and model are noted at the moment the cart opens, which is when the cart
            // would read the globals. Checking them only after the click would miss a value set
            // too late.
            mHandedOver << gSelSeries + QLatin1Char('|') + gSelModel;
        };
    }

    void TearDown() override
    {
        // The windows go first, while the demo data and the seams they use are still in place.
        // Each is asked for only if loaded, because instance() would otherwise create it.
        if (frmNoSelectionProducts::isLoaded())
            frmNoSelectionProducts::instance()->unload();
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The installed function holds a pointer to this fixture, so it must not stay in the seam
        // once the test object is destroyed.
        CartWindow() = mCartSeam;
        NoSelectionProducts() = mProductSeam;
        Blowersl::directDriveWindow() = nullptr;
    }

    // The window as the product tree leaves it before showing it: loaded, the key's box ticked.
    frmNoSelectionProducts* open(const QString& treeKey)
    {
        frmNoSelectionProducts* form = frmNoSelectionProducts::instance();
        // The box name is empty for a key without a family, such as "9E". The window then stays
        // loaded with no box ticked.
        const QString box = NoSelectionFamilyBox(treeKey);
        if (!box.isEmpty())
            form->tickFamily(form->findChild<QCheckBox*>(box));
        return form;
    }

    // isVisibleTo(form) tells whether a grid would show if the form were shown. isVisible() would
    // be false for every grid here, since most tests never show the form.
    static QList<DataGrid*> visibleGrids(frmNoSelectionProducts* form)
    {
        QList<DataGrid*> visible;
        for (DataGrid* grid : form->findChildren<DataGrid*>())
            if (grid->isVisibleTo(form))
                visible << grid;
        return visible;
    }

    static QString caption(DataGrid* grid, int column)
    {
        return grid->gridModel()->headerData(column, Qt::Horizontal).toString();
    }

    // Finds a column by the database field it is bound to, not by its caption, because captions
    // change with the family. Returns -1 when no column has the field, so callers that index with
    // the result check it first or rely on the field being there.
    static int columnOf(DataGrid* grid, const QString& field)
    {
        const auto& columns = grid->gridModel()->columns();
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].field == field)
                return i;
        return -1;
    }

    // Reads through the model, so the result is what the grid displays after formatting and
    // blanking, not the raw field value. Tests that need the raw value read the control's
    // recordset.
    static QVariant cell(DataGrid* grid, int row, int column, int role = Qt::DisplayRole)
    {
        return grid->gridModel()->data(grid->gridModel()->index(row, column), role);
    }

    testing_support::TempFolder mTemp;
    CartWindowSeam mCartSeam;
    NoSelectionProductsSeam mProductSeam;
    int mCartShown = 0;
    QStringList mHandedOver;
};

// Opens the window once per family and compares it with rows read straight from the price
// database. The HVLS families share one grid and one table, so for them the test also checks the
// series filter and the column layout that the box handler chooses.
TEST_F(NoSelectionProductsTest, EachFamilyBoxSetsCaptionGridAndRows)
{
    // The column layouts of the shared HVLS grid. DesignColumns keeps the grid as designed,
    // EffectiveDiameter changes column 9 only, and Relabelled also renames further captions and
    // hides the Series column.
    enum Hvls { NotHvls, DesignColumns, EffectiveDiameter, Relabelled };
    const struct {
        const char* key;
        const char* caption;
        const char* grid;
        const char* table;
        const char* series; // HVLS rows of this series only
        Hvls hvls;
    } cases[] {
        { "3J", "MWZJ 3J Fans", "tdbHVLSFans", "HVLS Fans", "3J", EffectiveDiameter },
        { "3JEC", "MWZJ 3JEC Fans", "tdbHVLSFans", "HVLS Fans", "3JEC", EffectiveDiameter },
        { "3JMPEC", "MWZJ 3JMPEC Fans", "tdbHVLSFans", "HVLS Fans", "3JMPEC", Relabelled },
        { "5J", "MWZJ 5J Fans", "tdbHVLSFans", "HVLS Fans", "5J", DesignColumns },
        { "5JEC", "MWZJ 5JEC Fans", "tdbHVLSFans", "HVLS Fans", "5JEC", Relabelled },
        { "6J", "MWZJ 6J Fans", "tdbHVLSFans", "HVLS Fans", "6J", Relabelled },
        { "6JEC", "MWZJ 6JEC Fans", "tdbHVLSFans", "HVLS Fans", "6JEC", Relabelled },
        { "8JEC", "MWZJ 8JEC Fans", "tdbHVLSFans", "HVLS Fans", "8JEC", Relabelled },
        { "8EGZ", "Bucket Fans", "tdbBucketFans", "Bucket Fans", nullptr, NotHvls },
        { "8EZG", "Korvim Fans", "tdbKorvim", "Korvim Fans", nullptr, NotHvls },
        { "BLQ", "BLQ Fans", "tdbBLQFans", "BLQ Fans", nullptr, NotHvls },
        { "BSZ", "BSZ Fans", "tdbBSZ", "BSZ Fans", nullptr, NotHvls },
        { "GQF", "Bathroom Fans", "tdbBathroomFans", "Bathroom Fans", nullptr, NotHvls },
        { "8EBQ", "Industrial Ceiling Fans", "tdbCeilingFans", "Industrial Ceiling Fans", nullptr, NotHvls },
        { "10EFFPRO", "Inline Fans", "tdbInlineFans", "Inline Fans", nullptr, NotHvls },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        frmNoSelectionProducts* form = open(QLatin1String(c.key));
        EXPECT_EQ(form->windowTitle(), QLatin1String(c.caption));
        const QList<DataGrid*> visible = visibleGrids(form);
        // Exactly one grid may show. A second one would mean that ticking a family does not hide
        // the others, which all sit at the same place.
        ASSERT_EQ(visible.size(), 1);
        DataGrid* grid = visible.first();
        EXPECT_EQ(grid->objectName(), QLatin1String(c.grid));
        EXPECT_EQ(grid->geometry(), TwipsRect(120, 216, 11148, 8028));
        const QString table = QLatin1String(c.table);
        // The expected rows come from a query of the test's own, in the same [Order] sequence.
        // Comparing the row count and the last row then catches a wrong filter as well as a wrong
        // sort.
        const QList<QSqlRecord> rows = c.series
            ? gPriceDb->rows(
                QStringLiteral("select * from [%1] where [Series]=? order by [Order]").arg(table),
                { QLatin1String(c.series) })
            : gPriceDb->rows(QStringLiteral("select * from [%1] order by [Order]").arg(table));
        // With a single row the first and last would be the same, and the check of the last row
        // would say nothing about the order.
        ASSERT_GT(rows.size(), 1) << "the demo lists the family";
        ASSERT_EQ(grid->control()->rowCount(), rows.size());
        // In the HVLS grid the model is at a fixed place, column 1 after the series. The other
        // grids are searched by field name.
        const int modelColumn = c.hvls == NotHvls ? columnOf(grid, QStringLiteral("Model")) : 1;
        // BLQ is left out because its grid blanks the model on performance rows, which a test of
        // its own covers.
        if (QLatin1String(c.key) != QLatin1String("BLQ"))
            EXPECT_EQ(
                cell(grid, rows.size() - 1, modelColumn).toString(), rows.last().value("Model").toString());
        if (c.hvls == NotHvls) {
            // The form is a single instance, so it must be unloaded and really destroyed before
            // the next family. Otherwise the captions and widths set for one family would carry
            // over into the next.
            frmNoSelectionProducts::instance()->unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            continue;
        }
        // Column 9 is the noise column of the design; the relabelling renames five more.
        const bool relabelled = c.hvls == Relabelled;
        const bool effective = c.hvls != DesignColumns;
        const auto& columns = grid->gridModel()->columns();
        // The field is checked as well as the caption, since changing only the caption would show
        // noise levels under "Effective Diameter". 5J keeps "Noise Level"; the other HVLS families
        // bind the new field.
        EXPECT_EQ(columns[9].field, effective ? "Effective Diameter" : "Noise Level");
        EXPECT_EQ(caption(grid, 9), effective ? "Effective Diameter" : "Noise Level");
        EXPECT_EQ(cell(grid, 0, 9).toString(),
            rows.first().value(effective ? "Effective Diameter" : "Noise Level").toString());
        EXPECT_EQ(caption(grid, 7), relabelled ? "Motor FLA" : "FLA");
        EXPECT_EQ(caption(grid, 3), relabelled ? "HP" : "Nominal Motor");
        EXPECT_EQ(caption(grid, 8), relabelled ? "Area Covered" : "Area of Influence");
        // The designed width, or more where a word of the caption needs it ("Influence").
        EXPECT_GE(grid->columnWidth(8), TwipsToPixelsX(relabelled ? 1131 : 870));
        // No caption is cut: every word fits its column, every line the header's height.
        const QFontMetrics metrics(grid->horizontalHeader()->font());
        for (int i = 0; i < int(columns.size()); ++i) {
            if (grid->isColumnHidden(i))
                continue;
            SCOPED_TRACE(caption(grid, i).toStdString());
            // The header wraps between words, so the longest single word sets the least width a
            // column can have.
            for (const QString& word : caption(grid, i).split(' ', Qt::SkipEmptyParts))
                EXPECT_LT(metrics.horizontalAdvance(word), grid->columnWidth(i));
            // Lays the caption out as the header would, with 6 pixels kept free at the sides. The
            // height of 10000 is just room enough for any number of lines, so the result is the
            // height really needed.
            const QRect wrapped = metrics.boundingRect(QRect(0, 0, grid->columnWidth(i) - 6, 10000),
                Qt::AlignCenter | Qt::TextWordWrap, caption(grid, i));
            EXPECT_LE(wrapped.height(), grid->horizontalHeader()->height());
            // Nor is a figure of the rows ("208-230/460" volts, not "20...").
            const QFontMetrics cells(grid->font());
            for (int row = 0; row < grid->model()->rowCount(); ++row) {
                const QString text = cell(grid, row, i).toString();
                // Only texts narrower than 2000 twips must fit whole. Longer ones are let off, so
                // a long description does not force a very wide column.
                if (cells.horizontalAdvance(text) < TwipsToPixelsX(2000))
                    EXPECT_LT(cells.horizontalAdvance(text), grid->columnWidth(i)) << text.toStdString();
            }
        }
        EXPECT_EQ(caption(grid, 10), relabelled ? "Installed Weight" : "Weight");
        // Relabelled families hide the series column, but its caption stays as designed, which the
        // next line checks.
        EXPECT_EQ(grid->isColumnHidden(0), relabelled);
        EXPECT_EQ(caption(grid, 0), "Series");
        EXPECT_TRUE(grid->isColumnHidden(11)); // Submittal
        EXPECT_TRUE(grid->isColumnHidden(12)); // Shade
        frmNoSelectionProducts::instance()->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Checked once after the loop, so a message raised by any of the families fails the test.
    EXPECT_TRUE(messages().shown().isEmpty());
}

// "9E" is a valid key that ticks no box. The title is then the designed one, trailing space
// included, and no grid shows.
TEST_F(NoSelectionProductsTest, WithoutAFamilyTheWindowKeepsItsTitleAndHandsNothingOver)
{
    frmNoSelectionProducts* form = open(QStringLiteral("9E"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("frmNoSelectionProducts "));
    EXPECT_TRUE(visibleGrids(form).isEmpty());
    // The selection is filled beforehand so that the checks below can show the click left it
    // alone, not just that it was empty.
    gSelSeries = QStringLiteral("GK");
    gSelModel = QStringLiteral("GK-15");
    form->cmdCart_Click();
    EXPECT_EQ(mCartShown, 0);
    EXPECT_EQ(gSelSeries, QStringLiteral("GK"));
    EXPECT_EQ(gSelModel, QStringLiteral("GK-15"));
}

// Compares the colour of every row with the Shade field of the same row, for each listed grid.
TEST_F(NoSelectionProductsTest, ShadedRowsAreLightGreyAndNullIsNotShaded)
{
    const struct {
        const char* key;
        const char* grid;
    } cases[] { { "3JEC", "tdbHVLSFans" }, { "8EGZ", "tdbBucketFans" }, { "BLQ", "tdbBLQFans" },
        { "BSZ", "tdbBSZ" }, { "10EFFPRO", "tdbInlineFans" } };
    // Counted across all the families, because the check at the end only needs a row without a
    // Shade value somewhere, not one in each table.
    int nullRows = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        frmNoSelectionProducts* form = open(QLatin1String(c.key));
        auto* grid = form->findChild<DataGrid*>(QLatin1String(c.grid));
        ASSERT_TRUE(grid);
        int shaded = 0;
        const RecordSource& rows = grid->control()->recordset();
        for (int row = 0; row < grid->control()->rowCount(); ++row) {
            const QVariant shade = rows.valueAt(row, QStringLiteral("Shade"));
            nullRows += shade.isNull() ? 1 : 0;
            // A null Shade counts as not shaded, the same as 0; any other number shades the row.
            const bool expected = !shade.isNull() && shade.toInt() != 0;
            shaded += expected ? 1 : 0;
            // Column 1 is sampled for the whole row. An unshaded row must return no colour at all,
            // not white, so the grid's own background shows through.
            const QVariant colour = cell(grid, row, 1, Qt::BackgroundRole);
            if (expected)
                EXPECT_EQ(colour.value<QColor>(), kShade) << row;
            else
                EXPECT_FALSE(colour.isValid()) << row;
        }
        // Guards the loop above: without at least one shaded row, a model that never colours
        // anything would pass.
        EXPECT_GT(shaded, 0);
        frmNoSelectionProducts::instance()->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GT(nullRows, 0) << "the demo has rows whose Shade was never set";
}

// The BLQ table mixes header rows, which name a model, with performance rows below them. The grid
// shows two display columns in front and hides the fields behind them, so the series and model
// appear only once per group.
TEST_F(NoSelectionProductsTest, BlqHeaderRowsNameTheirModelAndPerformanceRowsStayEmpty)
{
    frmNoSelectionProducts* form = open(QStringLiteral("BLQ"));
    DataGrid* grid = form->tdbBLQFans;
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_FALSE(grid->isColumnHidden(1));
    // These fields stay in the grid though hidden, and are found by field name because their
    // positions are not fixed here.
    for (const char* hidden : { "Submittal", "Order", "Shade", "Header", "Series", "Model" })
        EXPECT_TRUE(grid->isColumnHidden(columnOf(grid, QLatin1String(hidden)))) << hidden;
    // Hidden or not, the bound field has a caption that tells it apart from the display column 0.
    EXPECT_EQ(caption(grid, columnOf(grid, QStringLiteral("Series"))), QStringLiteral("Hidden Series"));
    EXPECT_EQ(caption(grid, columnOf(grid, QStringLiteral("Sone"))), QStringLiteral("Sones"));
    const RecordSource& rows = grid->control()->recordset();
    int headers = 0;
    for (int row = 0; row < grid->control()->rowCount(); ++row) {
        const bool header = rows.valueAt(row, QStringLiteral("Header")).toInt() != 0;
        headers += header ? 1 : 0;
        // The field holds the model on performance rows too; only the display is blank. The
        // hand-over to the cart depends on that, since a performance row can be chosen.
        EXPECT_EQ(cell(grid, row, 1).toString(),
            header ? rows.valueAt(row, QStringLiteral("Model")).toString() : "");
        EXPECT_EQ(cell(grid, row, 0).toString(), header ? QStringLiteral("BLQ") : "");
    }
    // More than one header, and fewer headers than rows, ensures that both the filled and the
    // blank case were met.
    EXPECT_GT(headers, 1);
    EXPECT_LT(headers, grid->control()->rowCount());
}

// The BSZ fans' power as the product sheet gives it, to the hundredth.
TEST_F(NoSelectionProductsTest, BszPowerShowsAsItsSheetGivesIt)
{
    frmNoSelectionProducts* form = open(QStringLiteral("BSZ"));
    DataGrid* grid = form->tdbBSZ;
    const int hp = columnOf(grid, QStringLiteral("HP"));
    // Stops here if the field is missing, since -1 would read an invalid cell in each row.
    ASSERT_GE(hp, 0);
    QStringList shown;
    for (int row = 0; row < grid->control()->rowCount(); ++row)
        shown << cell(grid, row, 0).toString() + QLatin1Char('=') + cell(grid, row, hp).toString();
    // Comparing the whole list also fixes the number and order of the rows. Figures show at most
    // two decimals here and no trailing zeros: 0.5, 1 and 1.33.
    EXPECT_EQ(shown, QStringList({ "BSZ-24=0.5", "BSZ-36=1", "BSZ-48=1.33" }));
    // Saves a picture of the window only when the helper gives a file name; otherwise the test
    // leaves nothing behind.
    if (const QString file = testing_support::pictureFile(QStringLiteral("bsz-fans.png")); !file.isEmpty())
        form->grab().save(file);
}

// For each family a row is made current, old selection values are planted and the cart is opened
// twice. The checks cover what the cart saw, what was cleared, what was written to the transfer
// table, and that the window is still on the same row.
TEST_F(NoSelectionProductsTest, ConfigureFanHandsTheRowToTheCartAndComesBackOnIt)
{
    const struct {
        const char* key;
        const char* model; // the row chosen: the last one of the model
        const char* series;
    } cases[] {
        { "BLQ", "BLQ-110", "BLQ" }, // a performance row, not the model's header row
        { "10EFFPRO", "FF-10", "FF" }, // the series comes from the row
        { "8EBQ", "ICF-60", "BQ" },
        { "GQF", "CE-110", "GQF" },
        { "3JMPEC", "3JMPEC-08", "3JMPEC" },
        { "8EGZ", "GZ-20", "GZ" },
        { "8EZG", "KOR-36", "ZG" },
        { "BSZ", "BSZ-36", "BSZ" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        mHandedOver.clear();
        mCartShown = 0;
        frmNoSelectionProducts* form = open(QLatin1String(c.key));
        const QList<DataGrid*> visible = visibleGrids(form);
        ASSERT_EQ(visible.size(), 1);
        DataControl* source = visible.first()->control();
        // The loop does not stop at a match, so the last row of the model wins. That row shows a
        // blank model for BLQ-110, yet the hand-over must still name it.
        int chosen = -1;
        for (int row = 0; row < source->rowCount(); ++row)
            if (source->recordset().valueAt(row, QStringLiteral("Model")).toString()
                == QLatin1String(c.model))
                chosen = row;
        ASSERT_GE(chosen, 0);
        // The button works on the control's current row, so moving the control is what choosing a
        // row in the grid amounts to.
        ASSERT_TRUE(source->moveTo(chosen));
        // Values left from an earlier fan selection. Speed, flow, pressure and power must be
        // zeroed on the way to the cart, as a product sold without a selection has none.
        // Efficiency, rotation and the drive model must pass through unchanged.
        gSelRpm = 1200;
        gSelCfm = 3000;
        gSelSp = 0.75f;
        gSelBhp = 1.2f;
        gSelStaticEfficiency = 61;
        gRotationText = QStringLiteral("UB CW");
        gDrive.Model = QStringLiteral("GK-15");
        form->cmdCart_Click();
        // No row is chosen again before this click, so it hands over the same product only if the
        // first one left the current row alone.
        form->cmdCart_Click(); // and once more after the cart closed
        EXPECT_EQ(mCartShown, 2);
        const QString expected = QLatin1String(c.series) + QLatin1Char('|') + QLatin1String(c.model);
        // Two equal entries, such as "FF|FF-10" for the inline fans, where the series is not the
        // key that opened the window.
        EXPECT_EQ(mHandedOver, QStringList({ expected, expected }));
        EXPECT_EQ(gSelRpm, 0);
        EXPECT_EQ(gSelCfm, 0);
        EXPECT_EQ(gSelSp, 0);
        EXPECT_EQ(gSelBhp, 0);
        EXPECT_EQ(gSelStaticEfficiency, 61);
        EXPECT_EQ(gRotationText, QStringLiteral("UB CW"));
        EXPECT_EQ(gDrive.Model, QStringLiteral("GK-15"));
        // value(0) gives an empty record when the table has no rows, so a missing transfer fails
        // the comparisons below instead of reading past the list.
        const QSqlRecord transfer
            = gPriceDb->rows(QStringLiteral("select * from [Zephal Transfer]")).value(0);
        EXPECT_EQ(transfer.value("Series").toString(), QLatin1String(c.series));
        EXPECT_EQ(transfer.value("Model").toString(), QLatin1String(c.model));
        EXPECT_EQ(transfer.value("CFM").toDouble(), 0);
        EXPECT_TRUE(frmNoSelectionProducts::isLoaded());
        // The bookmark is the row number here, so it can be compared with the index found above.
        EXPECT_EQ(source->bookmark(), chosen);
        EXPECT_TRUE(visibleGrids(form).contains(visible.first()));
        frmNoSelectionProducts::instance()->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(messages().shown().isEmpty());
}

// With an empty table there is no current row, and the button has to do nothing, silently.
TEST_F(NoSelectionProductsTest, AFamilyWithoutRowsHandsNothingOver)
{
    // Deleted before the window opens, since the control reads its rows while the window loads.
    gPriceDb->execute(QStringLiteral("delete from [BSZ Fans]"));
    frmNoSelectionProducts* form = open(QStringLiteral("BSZ"));
    EXPECT_EQ(form->tdbBSZ->control()->rowCount(), 0);
    form->cmdCart_Click();
    EXPECT_EQ(mCartShown, 0);
    EXPECT_TRUE(messages().shown().isEmpty());
}

// One missing table must cost only its own family. The window still opens with the right title and
// an empty grid, and the button hands nothing over.
TEST_F(NoSelectionProductsTest, AMissingProductTableIsReportedAndTheOtherFamiliesStillWork)
{
    gPriceDb->execute(QStringLiteral("drop table [Korvim Fans]"));
    // The message comes up while the window is opening, so the answer has to be waiting before
    // open() is called.
    messages().setNextAnswer(ResultOk);
    frmNoSelectionProducts* form = open(QStringLiteral("8EZG"));
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shownTexts().first().contains(QStringLiteral("Korvim Fans")));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Korvim Fans"));
    EXPECT_EQ(form->tdbKorvim->control()->rowCount(), 0);
    form->cmdCart_Click();
    EXPECT_EQ(mCartShown, 0);
    // Neither of these families has its box ticked, so their rows show that the controls are
    // filled with the window and that the failure did not stop the rest.
    EXPECT_GT(form->datBucketFans->rowCount(), 0);
    EXPECT_GT(form->datHVLSFans->rowCount(), 0);
}

// The product tree: the family nodes are live and open the window on their family.
TEST_F(NoSelectionProductsTest, TreeNodesOpenTheWindowOnTheirFamily)
{
    // The seam is filled before the tree is created, because the nodes are live only when there is
    // a window to open. The next test shows the same nodes greyed with an empty seam.
    InstallNoSelectionProducts();
    Blowersl::directDriveWindow() = [] {};
    Blowersl* tree = Blowersl::instance();
    for (const char* key :
        { "8EBQ", "8EZG", "8EGZ", "GQF", "10EFFPRO", "BLQ", "3J", "3JEC", "5J", "6J", "BSZ" }) {
        SCOPED_TRACE(key);
        const int node = tree->pvTree->findKey(QLatin1String(key));
        // findKey gives a negative number for a key that is not in the tree, which must not be
        // passed to nodeItem.
        ASSERT_GE(node, 0);
        EXPECT_TRUE(tree->pvTree->nodeItem(node)->flags() & Qt::ItemIsEnabled);
    }
    QStringList seen;
    // Queues one step per opening. The step notes the title and the visible grid while the window
    // is up, because closing unloads the form and nothing is left to inspect afterwards.
    const auto expectWindow = [&seen] {
        dialogs().nextModalSteps.push_back([&seen] {
            frmNoSelectionProducts* form = frmNoSelectionProducts::instance();
            const QList<DataGrid*> visible = visibleGrids(form);
            seen << form->windowTitle() + QLatin1Char('|')
                    + (visible.isEmpty() ? QString() : visible[0]->objectName());
            return 0;
        });
    };
    // The inline group's own node ("10E") opens the inline fans too.
    for (const char* key : { "8EZG", "10E", "3JEC" }) {
        // Queued before the click, since the click returns only after the modal window has closed.
        expectWindow();
        const int node = tree->pvTree->findKey(QLatin1String(key));
        ASSERT_GE(node, 0) << key;
        tree->pvTree_NodeClick(node);
        // Closing unloads it: the next opening starts afresh.
        EXPECT_FALSE(frmNoSelectionProducts::isLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // "9E" ticks no family.
    expectWindow();
    // Opened through the seam with the key, without a click in the tree. It still closes and
    // unloads like the others.
    NoSelectionProducts().show(QStringLiteral("9E"), tree);
    EXPECT_FALSE(frmNoSelectionProducts::isLoaded());
    // The entries stand in the order of opening. The last has the designed title with its trailing
    // space and nothing after the bar, as no grid is visible.
    EXPECT_EQ(seen,
        QStringList({ "Korvim Fans|tdbKorvim", "Inline Fans|tdbInlineFans", "MWZJ 3JEC Fans|tdbHVLSFans",
            "frmNoSelectionProducts |" }));
}

// Without an installed window the product nodes stay in the tree but are disabled, and a click on
// one is ignored.
TEST_F(NoSelectionProductsTest, TreeNodesAreGreyedWithoutTheWindow)
{
    // An empty seam replaces whatever is installed, before the tree is created. TearDown puts the
    // saved one back.
    NoSelectionProducts() = NoSelectionProductsSeam();
    Blowersl::directDriveWindow() = [] {};
    Blowersl* tree = Blowersl::instance();
    for (const char* key : { "8EBQ", "GQF", "10EFFPRO", "BLQ", "3J" }) {
        const int node = tree->pvTree->findKey(QLatin1String(key));
        ASSERT_GE(node, 0) << key;
        EXPECT_FALSE(tree->pvTree->nodeItem(node)->flags() & Qt::ItemIsEnabled) << key;
        // The handler is called directly, past the disabled state, so it has to refuse by itself.
        // No modal step is queued for it.
        tree->pvTree_NodeClick(node);
    }
    EXPECT_FALSE(frmNoSelectionProducts::isLoaded());
}

// Two questions are asked of each key: whether it opens the product window, and which box it
// ticks. They can differ, as "9E" is a product key without a box. Keys match whole and by case, so
// "3j" and "BLQ-Z" are refused, while "10E" and "10EFFPRO" share one box.
TEST(NoSelectionProductKeys, KeysTickTheirFamilyBox)
{
    const struct {
        const char* key;
        bool product;
        const char* box;
    } cases[] { { "BLQ", true, "chkBLQ" }, { "BSZ", true, "chkBSZ" }, { "8EBQ", true, "chkCeilingFans" },
        { "8EZG", true, "chkZG" }, { "8EGZ", true, "chkGZ" }, { "3JMPEC", true, "chk3JMPEC" },
        { "5JEC", true, "chk5JEC" }, { "6J", true, "chk6J" }, { "6JEC", true, "chk6JEC" },
        { "8JEC", true, "chk8JEC" }, { "GQF", true, "chkBathroomFans" }, { "3J", true, "chk3J" },
        { "3JEC", true, "chk3JEC" }, { "5J", true, "chk5J" }, { "10EFFPRO", true, "chkInlineFans" },
        { "10E", true, "chkInlineFans" }, { "9E", true, "" }, { "8E", false, "" }, { "GK", false, "" },
        { "3j", false, "" }, { "BLQ-Z", false, "" } };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNoSelectionProductKey(QLatin1String(c.key)), c.product) << c.key;
        EXPECT_EQ(NoSelectionFamilyBox(QLatin1String(c.key)), QLatin1String(c.box)) << c.key;
    }
}

} // namespace
