/*
 * Lists fans that are picked from a table, one family at a time, and passes the chosen row on to
 * the cart or to a picture submittal. ShowForTreeKey creates the window, ticks the hidden check
 * box of the family and runs the window modally; the tick's handler sets the title and shows the
 * grid. From then on the ticked box is the record of which family is open, and the cart and
 * picture code look it up there. Column layouts are kept in mGrids, and a change to them shows
 * only after applyColumns. Form_Load has to come before the tick, because it points the HVLS
 * source at the whole table again.
 */
#include "submittals/frm_no_selection_products.h"

#include "cart/transfer_to_cart.h"
#include "engine/engine_globals.h"
#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_ranking.h"
#include "selection/no_selection_products_seam.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "submittals/no_selection_pictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <exception>
#include <functional>

using namespace platform;

namespace {

// Stands as the title until a family's handler replaces it, so it stays when no box is ticked.
const char* const kDesignTitle = "frmNoSelectionProducts ";
// The rectangle every grid takes (that of the ceiling fans grid), twips.
constexpr int kGridLeft = 120;
constexpr int kGridTop = 216;
constexpr int kGridWidth = 11148;
// The widest a column grows to show a caption's word or a figure whole, twips.
constexpr int kWidestColumn = 2400;
constexpr int kGridHeight = 8028;
const QColor kShade(0xE0, 0xE0, 0xE0);

// Runs a handler; what fails is reported and the window stays as it is.
void Guarded(const std::function<void()>& handler)
{
    // DbError has its own handler ahead of the general one so that its description is what the
    // user reads. Exceptions not derived from std::exception and not a DbError still pass through.
    // Handlers run inside Qt's event loop, which an exception must not cross.
    try {
        handler();
    } catch (const DbError& error) {
        ShowError(error.description());
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

bool IsTrue(const QVariant& value)
{
    return value.isValid() && !value.isNull() && value.toDouble() != 0;
}

// A field of the current row as text; empty without a current row.
QString CurrentText(const DataControl* source, const QString& field)
{
    // The pointer is tested first because the other two tests go through it. A field the table
    // lacks gives the same empty text as a blank one, so callers cannot tell the two apart.
    if (!source || !source->hasCurrent() || !source->recordset().hasField(field))
        return QString();
    return source->recordset().text(field);
}

// The placeholder takes the series from showHvlsFamily, which narrows the full table loaded by
// Form_Load to one family.
QString HvlsQuery()
{
    return QStringLiteral("Select * from [HVLS Fans] where [Series]=? order by [Order]");
}

} // namespace

void InstallNoSelectionProducts()
{
    // Fills the seam's show entry, so code that knows only the seam can open this window. It has
    // to run before the first such call.
    NoSelectionProducts().show = [](const QString& treeKey, QWidget* owner) {
        frmNoSelectionProducts::ShowForTreeKey(treeKey, owner);
    };
}

void frmNoSelectionProducts::ShowForTreeKey(const QString& treeKey, QWidget* owner)
{
    // Every opening starts from a fresh load with no family ticked.
    if (sInstance)
        sInstance->unload();
    frmNoSelectionProducts* form = instance(owner);
    // The name is looked up among the object names given in createControls, so renaming a box
    // there breaks its tree key. An empty name ticks nothing, and the window then opens with its
    // grids hidden.
    const QString boxName = NoSelectionFamilyBox(treeKey);
    if (!boxName.isEmpty())
        form->tickFamily(form->findChild<QCheckBox*>(boxName));
    // Becomes null if the window is destroyed while the modal call runs; the check below depends
    // on that.
    QPointer<frmNoSelectionProducts> self(form);
    dialogService().showModal(form->objectName(), [form, owner] { return form->execOwnedBy(owner, true); });
    // A window closed by the step of a test or left open by a failure is unloaded all the same.
    if (self)
        self->unload();
}

frmNoSelectionProducts::frmNoSelectionProducts(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedDialogFlags)
{
    setObjectName(QStringLiteral("frmNoSelectionProducts"));
    setWindowTitle(QString::fromLatin1(kDesignTitle));
    setModal(true);
    // Has to come before createControls, where Frame1 takes its size from rect().
    setFixedSize(TwipsRect(0, 0, 12720, 8340).size());
    createControls();
}

frmNoSelectionProducts::~frmNoSelectionProducts() = default;

// Makes a data control and the hidden grid that shows it, and records the layout in mGrids. The
// source comes in as a reference to the member pointer, so the member is set here and the caller
// stores only the returned grid.
DataGrid* frmNoSelectionProducts::createGrid(DataControl*& source, const char* gridName,
    const char* sourceName, QVector<Column> columns, int headerLines)
{
    source = new DataControl(this);
    source->setObjectName(QLatin1String(sourceName));
    auto* grid = named(new DataGrid(source, Frame1), gridName);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Header captions wrap onto the lines of their row.
    grid->horizontalHeader()->setDefaultAlignment(Qt::Alignment(QFlag(Qt::AlignCenter | Qt::TextWordWrap)));
    grid->hide();
    // The entry has to exist before applyColumns, which finds the columns through mGrids. The move
    // empties the parameter, so columns must not be read after this line.
    mGrids.append({ grid, std::move(columns), headerLines });
    applyColumns(grid);
    return grid;
}

void frmNoSelectionProducts::createControls()
{
    // Made first because the grids, the check boxes and the buttons take it as their parent.
    Frame1 = named(new QFrame(this), "Frame1", rect());
    Frame1->setFrameShape(QFrame::StyledPanel);

    using C = Column;
    // Each column gives its caption, the field it is bound to, its width in twips and, optionally,
    // true to hide it. Submittal and Shade are hidden here but are still read from the row by
    // code.
    tdbHVLSFans = createGrid(datHVLSFans, "tdbHVLSFans", "datHVLSFans",
        { C { "Series", "Series", 690 }, C { "Model", "Model", 1350 }, C { "Diameter", "Diameter", 825 },
            C { "Nominal Motor", "Nominal Motor", 2085 }, C { "Volts", "Volts", 585 },
            C { "Phase", "Phase", 630 }, C { "Max RPM", "Max RPM", 690 }, C { "FLA", "FLA", 1080 },
            C { "Area of Influence", "Area of Influence", 870 }, C { "Noise Level", "Noise Level", 795 },
            C { "Weight", "Weight", 1020 }, C { "Submittal", "Submittal", 1000, true },
            C { "Shade", "Shade", 600, true } },
        2);
    QVector<Column> bucket { C { "Model", "Model", 810 }, C { "Description", "Description", 1575 },
        C { "RPM", "RPM", 525 }, C { "Sones", "Sones", 555 }, C { "Max Watts", "Max Watts", 630 },
        C { "Max Amps", "Max Amps", 690 }, C { "Airflow", "Airflow", 1560 },
        C { "Ceiling Height", "Ceiling Height", 960 }, C { "Motor", "Motor", 1515 } };
    // Adds one column per mounting height: 3 gives the caption "Airflow @3 ft" bound to the field
    // "Airflow 3". With the nine columns above, the grid has twenty.
    for (int feet : { 3, 6, 10, 13, 15, 20, 23, 25, 30, 33, 35 })
        bucket.append(
            C { QStringLiteral("Airflow @%1 ft").arg(feet), QStringLiteral("Airflow %1").arg(feet), 630 });
    tdbBucketFans = createGrid(datBucketFans, "tdbBucketFans", "datBucketFans", bucket, 2);
    // The first two columns have no field and are filled by tdbBLQFans_UnboundColumnFetch, which
    // goes by their positions 0 and 1. Moving them, or putting a column before them, needs the
    // same change there. The last two are bound to Series and Model, and Form_Load hides them.
    tdbBLQFans = createGrid(datBLQFans, "tdbBLQFans", "datBLQFans",
        { C { "Series", QString(), 900, true }, C { "Model", QString(), 1350 }, C { "SP", "SP", 990 },
            C { "CFM", "CFM", 1155 }, C { "Watts", "Watts", 1095 }, C { "Sones", "Sone", 840 },
            C { "Submittal", "Submittal", 1000 }, C { "Order", "Order", 600, true },
            C { "Power", "Power", 1725 }, C { "Duct Diameter", "Duct Diameter", 1470 },
            C { "Bathroom Size", "Bathroom Size", 2250 }, C { "Shade", "Shade", 600, true },
            C { "Header", "Header", 600, true }, C { "Hidden Series", "Series", 900 },
            C { "Hidden Model", "Model", 1350 } },
        2);
    tdbBSZ = createGrid(datBSZ, "tdbBSZ", "datBSZ",
        { C { "Model", "Model", 2010 }, C { "Number of Speeds", "Number of Speeds", 1350 },
            C { "Voltage", "Voltage", 840 }, C { "Frequency (Hz)", "Frequency", 840 },
            C { "Max Air Capacity (CFM)", "CFM", 1500 }, C { "Power (HP)", "HP", 1080 },
            C { "Thrust (N)", "Thrust", 810 }, C { "RPM", "RPM", 885 },
            C { "Operating Temperature (C)", "Operating Temperature", 1470 }, C { "", "Submittal", 1000 } },
        2);
    tdbKorvim = createGrid(datKorvim, "tdbKorvim", "datKorvim",
        { C { "Model", "Model", 1230 }, C { "RPM", "RPM", 2010 }, C { "CFM", "CFM", 1875 },
            C { "CFM/Watt", "CFM/Watt", 1845 }, C { "Watts", "Watts", 1770 }, C { "Amps", "Amps", 1440 },
            C { "Efficiency", "Efficiency", 840 } },
        2);
    tdbBathroomFans = createGrid(datBathroomFans, "tdbBathroomFans", "datBathroomFans",
        { C { "Model", "Model", 4215 }, C { "CFM @ 0\" SP", "CFM_0", 1710 },
            C { "CFM @ 0.2\" SP", "CFM_02", 1815 }, C { "Watts", "Watts", 975 }, C { "Sone", "Sone", 1230 },
            C { "Submittal", "Submittal", 1000 } },
        1);
    // Four captions name other fields than the ones shown; the columns are bound as the maker's
    // list has them.
    tdbCeilingFans = createGrid(datCeilingFans, "tdbCeilingFans", "datCeilingFans",
        { C { "Model", "Model", 1560 }, C { "Notes", "Notes", 2370 }, C { "Colour", "Colour", 810 },
            C { "Fan Size", "Fan Size", 615 }, C { "CFM", "Max RPM", 615 }, C { "CFM/W", "High Watts", 975 },
            C { "Forward/ Reverse", "Airflow", 795 }, C { "Downrod Length (ft)", "Downrod Length", 960 },
            C { "Shipping Weight (lbs)", "High Amps", 900 }, C { "Submittal", "Submittal", 1000 } },
        3);
    tdbInlineFans = createGrid(datInlineFans, "tdbInlineFans", "datInlineFans",
        { C { "Model", "Model", 1050 }, C { "Type", "Type", 1725 },
            C { "Duct Diameter", "Duct Diameter", 765 }, C { "CFM @ 0\" SP", "CFM_0", 840 },
            C { "CFM @ 0.2\" SP", "CFM_02", 840 }, C { "CFM @ 0.5\" SP", "CFM_05", 825 },
            C { "CFM @ 1\" SP", "CFM_1", 810 }, C { "CFM @ 1.5\" SP", "CFM_15", 885 },
            C { "Watts @0.2\"SP", "Watts", 975 }, C { "Amps @0.2\"SP", "Amps", 1050 },
            C { "RPM @0.2\"SP", "RPM", 1170 }, C { "Sones", "Sones", 735 },
            C { "Weight (lbs)", "Weight", 720 }, C { "Submittal", "Submittal", 1000 },
            C { "Series", "Series", 800 } },
        2);

    // Holds a reference to the member pointer, so one loop can create the boxes, assign the
    // members and connect each to its own handler.
    struct Box {
        QCheckBox*& box;
        const char* name;
        void (frmNoSelectionProducts::*handler)();
    };
    const Box boxes[] { { chk3J, "chk3J", &frmNoSelectionProducts::chk3J_Click },
        { chk3JEC, "chk3JEC", &frmNoSelectionProducts::chk3JEC_Click },
        { chk3JMPEC, "chk3JMPEC", &frmNoSelectionProducts::chk3JMPEC_Click },
        { chk5J, "chk5J", &frmNoSelectionProducts::chk5J_Click },
        { chk5JEC, "chk5JEC", &frmNoSelectionProducts::chk5JEC_Click },
        { chk6J, "chk6J", &frmNoSelectionProducts::chk6J_Click },
        { chk6JEC, "chk6JEC", &frmNoSelectionProducts::chk6JEC_Click },
        { chk8JEC, "chk8JEC", &frmNoSelectionProducts::chk8JEC_Click },
        { chkGZ, "chkGZ", &frmNoSelectionProducts::chkGZ_Click },
        { chkZG, "chkZG", &frmNoSelectionProducts::chkZG_Click },
        { chkBLQ, "chkBLQ", &frmNoSelectionProducts::chkBLQ_Click },
        { chkBSZ, "chkBSZ", &frmNoSelectionProducts::chkBSZ_Click },
        { chkBathroomFans, "chkBathroomFans", &frmNoSelectionProducts::chkBathroomFans_Click },
        { chkCeilingFans, "chkCeilingFans", &frmNoSelectionProducts::chkCeilingFans_Click },
        { chkInlineFans, "chkInlineFans", &frmNoSelectionProducts::chkInlineFans_Click } };
    for (const Box& entry : boxes) {
        entry.box = named(new QCheckBox(Frame1), entry.name);
        // The user cannot reach these boxes; they only hold which family is open. The signal comes
        // when the state changes, so ticking a box that is already ticked runs nothing.
        entry.box->hide();
        // A box set from code runs its click handler, as the tree's ticking relies on.
        connect(
            entry.box, &QCheckBox::toggled, this, [this, handler = entry.handler] { (this->*handler)(); });
    }

    cmdPreview = named(
        new QPushButton(QStringLiteral("Pre&view"), Frame1), "cmdPreview", TwipsRect(11352, 168, 1200, 350));
    cmdPrint = named(
        new QPushButton(QStringLiteral("&Print"), Frame1), "cmdPrint", TwipsRect(11352, 576, 1200, 350));
    // The doubled ampersand shows as a single one; alone it would mark a shortcut letter instead.
    cmdCart = named(new QPushButton(QStringLiteral("Configure Fan &&\nSubmittal"), Frame1), "cmdCart",
        TwipsRect(11352, 960, 1200, 765));
    // Two lines of the small type of the maker's windows in a narrow button.
    QFont small = cmdCart->font();
    small.setPointSizeF(7.5);
    cmdCart->setFont(small);
    cmdClose = named(
        new QPushButton(QStringLiteral("&Close"), Frame1), "cmdClose", TwipsRect(11352, 7848, 1200, 350));
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdCart, &QPushButton::clicked, this, [this] { cmdCart_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

// Returns a reference into mGrids, valid while that list is not changed. A grid that is not
// registered gets an empty list, which has to be static because the reference outlives the call.
const QVector<frmNoSelectionProducts::Column>& frmNoSelectionProducts::columnsOf(const DataGrid* grid) const
{
    for (const GridState& state : mGrids)
        if (state.grid == grid)
            return state.columns;
    static const QVector<Column> none;
    return none;
}

// Brings a grid in line with its entry in mGrids: columns, widths, hidden flags and header height.
// It measures the rows the grid holds at that moment, so it is called again after a refresh or
// after a change to a column.
void frmNoSelectionProducts::applyColumns(DataGrid* grid)
{
    const QVector<Column>& columns = columnsOf(grid);
    int headerLines = 1;
    for (const GridState& state : mGrids)
        if (state.grid == grid)
            headerLines = state.headerLines;
    QVector<DataGridColumn> model;
    for (const Column& column : columns)
        model.append(DataGridColumn(column.caption, column.field));
    // The widths and hidden flags below address columns by index, so the columns have to be in
    // place first.
    grid->gridModel()->setColumns(model);
    // A column is at least as wide as the longest word of its caption, and the header row as
    // high as the caption that wraps onto the most lines: no caption is cut ("Diamete").
    QHeaderView* header = grid->horizontalHeader();
    const QFontMetrics metrics(header->font());
    // Room kept around a text, in pixels. It is added when a width is chosen and taken off again
    // when wrapping is measured, so both calculations see the same space for the text.
    const int padding = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 6;
    int lines = headerLines;
    for (int i = 0; i < columns.size(); ++i) {
        int width = TwipsToPixelsX(columns[i].width);
        // Captions wrap at blanks, so only the longest word sets the minimum: "Area of Influence"
        // needs room for "Influence", while "CFM/Watt" has to fit whole.
        for (const QString& word : columns[i].caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            width = std::max(width, metrics.horizontalAdvance(word) + padding);
        // Nor is a figure of the rows listed ("20..." for a voltage, "11..." for an airflow), up to
        // a width that still leaves the list its other columns.
        if (!columns[i].hidden && grid->model()) {
            const QFontMetrics cells(grid->font());
            // The limit is never below the width reached so far, so the rows can widen a column
            // but not narrow it. The Model column of the bathroom fans starts at 4215 twips, above
            // the 2400 allowed for growth, and therefore keeps its width whatever the rows hold.
            const int widest = std::max(width, TwipsToPixelsX(kWidestColumn));
            for (int row = 0; row < grid->model()->rowCount(); ++row) {
                const QString text = grid->model()->index(row, i).data().toString();
                width = std::min(widest, std::max(width, cells.horizontalAdvance(text) + padding));
            }
        }
        grid->setColumnWidth(i, width);
        grid->setColumnHidden(i, columns[i].hidden);
        if (!columns[i].hidden && !columns[i].caption.isEmpty()) {
            // Lays the caption out in the final width with ample height, to learn how tall it
            // becomes once wrapped. Hidden columns and empty captions are left out, as they need
            // no header room.
            const QRect wrapped = metrics.boundingRect(
                QRect(0, 0, width - padding, 10000), Qt::AlignCenter | Qt::TextWordWrap, columns[i].caption);
            // Division rounded up, so a part of a line counts as a full one: a height of 31 with a
            // spacing of 15 gives (31 + 14) / 15 = 3 lines. The grid's own headerLines stays the
            // minimum.
            lines = std::max(lines, (wrapped.height() + metrics.lineSpacing() - 1) / metrics.lineSpacing());
        }
    }
    header->setFixedHeight(metrics.lineSpacing() * lines + 8);
}

// Searches by field, not by caption, and returns the first match, or null if the grid has none.
// The pointer leads into mGrids, so writing through it changes the stored layout. Once a column is
// bound to another field, its old name no longer finds it.
frmNoSelectionProducts::Column* frmNoSelectionProducts::columnBound(DataGrid* grid, const QString& field)
{
    for (GridState& state : mGrids)
        if (state.grid == grid)
            for (Column& column : state.columns)
                if (column.field == field)
                    return &column;
    return nullptr;
}

// Sets only the stored flag; the column disappears at the next applyColumns. A field that is not
// bound is ignored.
void frmNoSelectionProducts::hideBound(DataGrid* grid, const QString& field)
{
    if (Column* column = columnBound(grid, field))
        column->hidden = true;
}

void frmNoSelectionProducts::Form_Load()
{
    // The eight grids lie on top of each other in one rectangle, so what the user sees depends on
    // which are shown.
    for (const GridState& state : std::as_const(mGrids))
        state.grid->setGeometry(TwipsRect(kGridLeft, kGridTop, kGridWidth, kGridHeight));
    // The other three grids get no row shading.
    for (DataGrid* grid : { tdbHVLSFans, tdbInlineFans, tdbBucketFans, tdbBLQFans, tdbBSZ })
        grid->gridModel()->setRowStyle([](const RecordSource& row) { return FetchRowStyle(row); });
    tdbBLQFans->gridModel()->setUnboundFetch(
        [](const RecordSource& row, int column) { return tdbBLQFans_UnboundColumnFetch(row, column); });

    const struct {
        DataControl* source;
        const char* sql;
    } sources[] { { datBSZ, "Select * from [BSZ Fans] order by [Order]" },
        { datBucketFans, "Select * from [Bucket Fans] order by [Order]" },
        { datKorvim, "Select * from [Korvim Fans] order by [Order]" },
        { datHVLSFans, "Select * from [HVLS Fans] order by [Order]" },
        { datBathroomFans, "Select * from [Bathroom Fans] order by [Order]" },
        { datCeilingFans, "Select * from [Industrial Ceiling Fans] order by [Order]" },
        { datInlineFans, "Select * from [Inline Fans] order by [Order]" },
        { datBLQFans, "Select * from [BLQ Fans] order by [Order]" } };
    // Each table is loaded under its own guard, so one that fails is reported and the others still
    // load. A price database that is not open is raised as a DbError to take the same route.
    for (const auto& entry : sources) {
        entry.source->setDatabase(gPriceDb.get());
        entry.source->setRecordSource(QLatin1String(entry.sql));
        Guarded([&entry] {
            if (!gPriceDb)
                throw DbError(QStringLiteral("The price database is not open."));
            entry.source->refresh();
        });
    }

    // Hiding a column does not remove its field from the recordset: the cart still reads the
    // inline row's Series, and the picture submittal still reads Submittal.
    for (const char* field : { "Submittal", "Series" })
        hideBound(tdbInlineFans, QLatin1String(field));
    for (DataGrid* grid : { tdbBathroomFans, tdbCeilingFans, tdbBSZ })
        hideBound(grid, QStringLiteral("Submittal"));
    // In this grid the match is on the two bound columns at the end. The unbound Model column has
    // the same caption but no field, so it stays visible.
    for (const char* field : { "Submittal", "Series", "Model" })
        hideBound(tdbBLQFans, QLatin1String(field));
    // Comes after the loading and the hiding: the widths can now take the rows into account, and
    // the new hidden flags take effect.
    for (const GridState& state : std::as_const(mGrids))
        applyColumns(state.grid);
}

// Ticking runs the family's handler before this returns, so the title and the grid are ready when
// the window is shown. A null box, from a name that was not found, is ignored.
void frmNoSelectionProducts::tickFamily(QCheckBox* box)
{
    if (box)
        box->setChecked(true);
}

// An invalid colour, as returned at the end, means that the row gets no shade of its own. The
// field test lets tables without a Shade column use the same function.
QColor frmNoSelectionProducts::FetchRowStyle(const RecordSource& row)
{
    if (row.hasCurrent() && row.hasField(QStringLiteral("Shade"))
        && IsTrue(row.value(QStringLiteral("Shade"))))
        return kShade;
    return QColor();
}

// Supplies the text of the two fieldless columns. Only a row whose Header is true names its model;
// the rows below it stay blank there, so a model with several rows is named once.
QVariant frmNoSelectionProducts::tdbBLQFans_UnboundColumnFetch(const RecordSource& row, int column)
{
    if (!row.hasCurrent() || !row.hasField(QStringLiteral("Header"))
        || !IsTrue(row.value(QStringLiteral("Header"))))
        return QString();
    if (column == 1 && row.hasField(QStringLiteral("Model")))
        return row.text(QStringLiteral("Model"));
    if (column == 0 && row.hasField(QStringLiteral("Series")))
        return row.text(QStringLiteral("Series"));
    return QString();
}

// Adapts the shared HVLS grid to families that use other captions. It edits the stored columns
// first and applies them once at the end. Each lookup is guarded because a field may no longer be
// bound under its first name.
void frmNoSelectionProducts::RelabelEcColumns()
{
    if (Column* fla = columnBound(tdbHVLSFans, QStringLiteral("FLA")))
        fla->caption = QStringLiteral("Motor FLA");
    if (Column* motor = columnBound(tdbHVLSFans, QStringLiteral("Nominal Motor")))
        motor->caption = QStringLiteral("HP");
    if (Column* noise = columnBound(tdbHVLSFans, QStringLiteral("Noise Level"))) {
        // Changes the field as well as the caption, so the column shows other data. A later search
        // for "Noise Level" finds nothing and leaves this column alone.
        noise->field = QStringLiteral("Effective Diameter");
        noise->caption = QStringLiteral("Effective Diameter");
    }
    if (Column* area = columnBound(tdbHVLSFans, QStringLiteral("Area of Influence"))) {
        area->caption = QStringLiteral("Area Covered");
        // Widens the column from 870 to 1131 twips; the cast drops any fraction.
        area->width = int(area->width * 1.3);
    }
    if (Column* weight = columnBound(tdbHVLSFans, QStringLiteral("Weight")))
        weight->caption = QStringLiteral("Installed Weight");
    if (Column* series = columnBound(tdbHVLSFans, QStringLiteral("Series")))
        series->hidden = true;
    applyColumns(tdbHVLSFans);
}

// Shows one series of the shared HVLS table: it adapts the columns, then replaces the query and
// reloads. A failure at any of these steps is reported by Guarded and ends the rest.
void frmNoSelectionProducts::showHvlsFamily(const QString& caption, const QString& series)
{
    Guarded([&] {
        setWindowTitle(caption);
        // The lists are compared by whole names, so "3J" does not match "3JMPEC". The first group
        // changes one column, the second goes through RelabelEcColumns, and 5J, in neither, keeps
        // the captions from createControls.
        static const QStringList effectiveDiameter { "3J", "3JEC" };
        static const QStringList relabelled { "3JMPEC", "5JEC", "6J", "6JEC", "8JEC" };
        if (effectiveDiameter.contains(series)) {
            if (Column* noise = columnBound(tdbHVLSFans, QStringLiteral("Noise Level"))) {
                noise->field = QStringLiteral("Effective Diameter");
                noise->caption = QStringLiteral("Effective Diameter");
            }
            applyColumns(tdbHVLSFans);
        } else if (relabelled.contains(series)) {
            RelabelEcColumns();
        }
        tdbHVLSFans->show();
        datHVLSFans->setRecordSource(HvlsQuery(), { series });
        datHVLSFans->refresh();
        // Repeated after the refresh because the column widths depend on the rows, which are now
        // those of one series.
        applyColumns(tdbHVLSFans);
    });
}

// Runs no query: these tables were loaded whole by Form_Load and only need their grid shown.
void frmNoSelectionProducts::showFamily(const QString& caption, DataGrid* grid)
{
    setWindowTitle(caption);
    grid->show();
    // The bathroom, ceiling and inline grids take turns in one place.
    const QList<DataGrid*> trio { tdbBathroomFans, tdbCeilingFans, tdbInlineFans };
    if (trio.contains(grid))
        for (DataGrid* other : trio)
            if (other != grid)
                other->hide();
}

// The eight HVLS handlers differ in the title and in the series, which is also the value the query
// compares with [Series].
void frmNoSelectionProducts::chk3J_Click()
{
    showHvlsFamily(QStringLiteral("MWZJ 3J Fans"), QStringLiteral("3J"));
}
void frmNoSelectionProducts::chk3JEC_Click()
{
    showHvlsFamily(QStringLiteral("MWZJ 3JEC Fans"), QStringLiteral("3JEC"));
}
void frmNoSelectionProducts::chk3JMPEC_Click()
{
    showHvlsFamily(QStringLiteral("MWZJ 3JMPEC Fans"), QStringLiteral("3JMPEC"));
}
void frmNoSelectionProducts::chk5J_Click()
{
    showHvlsFamily(QStringLiteral("MWZJ 5J Fans"), QStringLiteral("5J"));
}
void frmNoSelectionProducts::chk5JEC_Click()
{
    showHvlsFamily(QStringLiteral("MWZJ 5JEC Fans"), QStringLiteral("5JEC"));
}
void frmNoSelectionProducts::chk6J_Click()
{
    showHvlsFamily(QStringLiteral("MWZJ 6J Fans"), QStringLiteral("6J"));
}
void frmNoSelectionProducts::chk6JEC_Click()
{
    showHvlsFamily(QStringLiteral("MWZJ 6JEC Fans"), QStringLiteral("6JEC"));
}
void frmNoSelectionProducts::chk8JEC_Click()
{
    showHvlsFamily(QStringLiteral("MWZJ 8JEC Fans"), QStringLiteral("8JEC"));
}
// The remaining handlers each name a fixed grid. The box names do not follow the grid names: chkGZ
// belongs to the bucket fans and chkZG to the Korvim fans.
void frmNoSelectionProducts::chkGZ_Click()
{
    showFamily(QStringLiteral("Bucket Fans"), tdbBucketFans);
}
void frmNoSelectionProducts::chkZG_Click()
{
    showFamily(QStringLiteral("Korvim Fans"), tdbKorvim);
}
void frmNoSelectionProducts::chkBLQ_Click()
{
    showFamily(QStringLiteral("BLQ Fans"), tdbBLQFans);
}
void frmNoSelectionProducts::chkBSZ_Click()
{
    showFamily(QStringLiteral("BSZ Fans"), tdbBSZ);
}
void frmNoSelectionProducts::chkBathroomFans_Click()
{
    showFamily(QStringLiteral("Bathroom Fans"), tdbBathroomFans);
}
void frmNoSelectionProducts::chkCeilingFans_Click()
{
    showFamily(QStringLiteral("Industrial Ceiling Fans"), tdbCeilingFans);
}
void frmNoSelectionProducts::chkInlineFans_Click()
{
    showFamily(QStringLiteral("Inline Fans"), tdbInlineFans);
}

// Finds the ticked family, takes series and model from its current row and hands them to the cart
// through the gSel globals. With no family, no current row or no series, it returns without
// calling the cart.
void frmNoSelectionProducts::cmdCart_Click()
{
    // A product taken from a list has no selected operating point, so figures from an earlier
    // selection must not remain.
    gSelRpm = 0;
    gSelCfm = 0;
    gSelSp = 0;
    gSelBhp = 0;
    const struct {
        QCheckBox* box;
        const char* series; // empty: the row's own
        DataControl* source;
    } families[] { { chkBSZ, "BSZ", datBSZ }, { chkBLQ, "BLQ", datBLQFans }, { chk3J, "3J", datHVLSFans },
        { chk3JEC, "3JEC", datHVLSFans }, { chk3JMPEC, "3JMPEC", datHVLSFans }, { chk5J, "5J", datHVLSFans },
        { chk5JEC, "5JEC", datHVLSFans }, { chk6J, "6J", datHVLSFans }, { chk6JEC, "6JEC", datHVLSFans },
        { chk8JEC, "8JEC", datHVLSFans }, { chkZG, "ZG", datKorvim }, { chkGZ, "GZ", datBucketFans },
        { chkBathroomFans, "GQF", datBathroomFans }, { chkCeilingFans, "BQ", datCeilingFans },
        { chkInlineFans, "", datInlineFans } };
    QString series;
    QString model;
    DataControl* source = nullptr;
    Guarded([&] {
        // The loop has no break, so if several boxes were ticked the last one in the table would
        // decide.
        for (const auto& family : families) {
            if (!family.box->isChecked())
                continue;
            source = family.source;
            // The inline fans have an empty name in the table because one grid holds several
            // series; theirs is read from the row.
            series = *family.series ? QString::fromLatin1(family.series)
                                    : CurrentText(source, QStringLiteral("Series"));
            model = CurrentText(source, QStringLiteral("Model"));
        }
    });
    // No product without a family, or in a family without rows.
    if (!source || !source->hasCurrent() || series.isEmpty())
        return;
    gSelSeries = series;
    gSelModel = model;
    // Override cursors are stacked and each call removes one, so the loop runs until the normal
    // pointer is back for the cart.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // Kept because the current row may have changed by the time the cart returns; the row is then
    // set again only if it differs.
    const RecordSource::Bookmark row = source->bookmark();
    TransferSelectionToCart(true, false, false);
    // Back from the cart on the same row, in front.
    if (source->bookmark() != row)
        source->moveTo(row);
    raise();
    activateWindow();
}

// Keeps the error reporting apart from the work, so ShowPictureSubmittal can throw or return early
// at any step.
void frmNoSelectionProducts::runPictureSubmittal(bool preview)
{
    Guarded([this, preview] { ShowPictureSubmittal(preview); });
}

// Works out a picture name and a page count from the ticked family, then passes both to the free
// function of the same name. The tests run one after another without leaving at the first match,
// so a later ticked box overrides an earlier one.
void frmNoSelectionProducts::ShowPictureSubmittal(bool preview)
{
    QString source;
    int pageCount = 0;
    const QString numbered = QStringLiteral("_Page");
    if (chkBLQ->isChecked()) {
        source = CurrentText(datBLQFans, QStringLiteral("Submittal"));
        pageCount = 1;
    }
    const struct {
        QCheckBox* box;
        const char* name;
        int pages;
    } families[] { { chkZG, "ZG", 1 }, { chkGZ, "GZ", 1 }, { chk3JMPEC, "3JMPEC", 4 }, { chk5JEC, "5JEC", 4 },
        { chk6JEC, "6JEC", 4 }, { chk6J, "6J", 4 }, { chk8JEC, "8JEC", 4 } };
    for (const auto& family : families) {
        if (family.box->isChecked()) {
            // Families with several pages get a name to be numbered: 6J gives "6J_Page" with 4
            // pages, while ZG gives plain "ZG" with 1.
            source = QString::fromLatin1(family.name) + (family.pages > 1 ? numbered : QString());
            pageCount = family.pages;
        }
    }
    if (chkBathroomFans->isChecked()) {
        source = CurrentText(datBathroomFans, QStringLiteral("Submittal"));
        pageCount = 1;
    }
    const struct {
        QCheckBox* box;
        const char* name;
    } later[] { { chk5J, "5J" }, { chk3J, "3J" }, { chk3JEC, "3JEC" } };
    for (const auto& family : later) {
        if (family.box->isChecked()) {
            source = QString::fromLatin1(family.name) + numbered;
            pageCount = 4;
        }
    }
    if (chkCeilingFans->isChecked()) {
        source = CurrentText(datCeilingFans, QStringLiteral("Submittal"));
        pageCount = 1;
    }
    if (chkInlineFans->isChecked()) {
        source = CurrentText(datInlineFans, QStringLiteral("Submittal"));
        // The count comes from the row itself: "3" gives 3 pages, while a blank or "0" ends the
        // call before anything is shown.
        const QString pages = CurrentText(datInlineFans, QStringLiteral("Pages"));
        // A product without page pictures has no picture submittal.
        if (pages.trimmed().isEmpty())
            return;
        pageCount = vb::CInt(vb::Val(pages));
        if (pageCount == 0)
            return;
    }
    if (chkBSZ->isChecked())
        source = CurrentText(datBSZ, QStringLiteral("Submittal"));
    // Lives until the function ends, also when an exception leaves it. It comes after the early
    // returns, so they never show a busy pointer. The leading colons in the call below are needed,
    // since the member of the same name would otherwise hide the free function.
    const WaitCursor busy;
    ::ShowPictureSubmittal(source, pageCount, windowTitle(), preview, this);
}

void frmNoSelectionProducts::cmdClose_Click()
{
    unload();
}
