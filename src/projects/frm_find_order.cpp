/*
 * Shows the pricing projects of gPriceDb in a grid and carries out the commands of the buttons
 * beside it. Form_Load connects the data control to the database and runs the first search;
 * showProjects sets the query, and later refreshes run it again. The commands on a project work on
 * the data control's current row, so they first ask listEmpty(). Choosing a row stores its key in
 * gOrderId and marks gDialogResult before the window unloads, because the caller reads the answer
 * from these globals. The handlers that touch the database catch exceptions themselves.
 */
#include "projects/frm_find_order.h"

#include "cart/cart_globals.h"
#include "platform/clock.h"
#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/event_points.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/twips.h"
#include "platform/gui/vb_colors.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"
#include "projects/project_file_commands.h"
#include "projects/project_store.h"
#include "shell/flush_database.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"
#include "shell/project_import.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlRecord>

using namespace platform;

namespace {

// The folder the Import All dialog was last used in: it opens there again.
QString& LastImportFolder()
{
    // Being static, the folder outlives each finder window, which is why it has a reset of its
    // own.
    static QString folder;
    return folder;
}

const platform::ModuleReset kReset("projects/frm_find_order", &ResetFrmFindOrder);

// These measures are in twips, not pixels, and are shared by createControls and Form_Resize:
// convert them before handing them to Qt.
constexpr int kGridLeft = 120;
constexpr int kGridTop = 600;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 350;
constexpr int kFilterHeight = 315;

// True as gDialogResult holds it.
constexpr int16_t kChosen = -1;

QVariant ShortDate(const QVariant& value, int role)
{
    // Only the displayed text is supplied here. A value that gives no valid date, such as a null,
    // shows as blank.
    if (role != Qt::DisplayRole)
        return {};
    const QDateTime moment = value.toDateTime();
    return moment.isValid() ? vb::Format(moment, QStringLiteral("Short Date")) : QString();
}

} // namespace

void ResetFrmFindOrder()
{
    LastImportFolder().clear();
}

void ShowFindOrder(QWidget* owner)
{
    frmFindOrder* form = frmFindOrder::instance();
    // Select, Edit and Cancel unload the window while the modal call is still running. The guarded
    // pointer turns null once the form is destroyed, so unload() is called only on a form that
    // still exists.
    QPointer<frmFindOrder> self(form);
    dialogService().showModal(form->objectName(), [form, owner] { return form->execOwnedBy(owner, true); });
    if (self)
        self->unload();
}

frmFindOrder::frmFindOrder(QWidget* parent)
    : UnloadableDialog(sInstance, parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
{
    createControls();
    connectHandlers();
}

frmFindOrder::~frmFindOrder() = default;

void frmFindOrder::createControls()
{
    setObjectName(QStringLiteral("frmFindOrder"));
    setWindowTitle(QStringLiteral("Find Pricing Project"));
    setModal(true);

    Label1 = named(new QLabel(QStringLiteral("Search:"), this), "Label1", TwipsRect(120, 180, 840, 255));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtSearch = named(new QLineEdit(this), "txtSearch", TwipsRect(1020, 150, 4500, 315));
    cmdSearch = named(
        new QPushButton(QStringLiteral("&Search"), this), "cmdSearch", TwipsRect(5640, 120, 1095, 375));
    // Enter in the search box presses this button.
    cmdSearch->setDefault(true);
    cboFilter = named(new QComboBox(this), "cboFilter", TwipsRect(kGridLeft, 6000, 2000, kFilterHeight));
    cboFilter->setVisible(false);

    datOrders = named(new DataControl(this), "datOrders");
    tgrdOrders
        = named(new DataGrid(datOrders, this), "tgrdOrders", TwipsRect(kGridLeft, kGridTop, 6825, 5300));
    // The order of the columns matters: Form_Load hides column 0, and Form_Resize sets the widths
    // of columns 1 and 2 by number. Date comes last and takes the width left over.
    tgrdOrders->gridModel()->setColumns(
        { DataGridColumn(QStringLiteral("Order Id"), QStringLiteral("Order Id")),
            DataGridColumn(QStringLiteral("Reference/Project Id"), QStringLiteral("Reference")),
            DataGridColumn(QStringLiteral("Company"), QStringLiteral("Company")),
            DataGridColumn(QStringLiteral("Date"), QStringLiteral("date"), false, ShortDate) });
    tgrdOrders->setSelectionBehavior(QAbstractItemView::SelectRows);
    tgrdOrders->setSelectionMode(QAbstractItemView::SingleSelection);
    tgrdOrders->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tgrdOrders->verticalHeader()->setDefaultSectionSize(TwipsToPixelsY(255));
    tgrdOrders->horizontalHeader()->setStretchLastSection(true);
    // The current row shows by its highlight; the grid's width goes to the columns.
    tgrdOrders->verticalHeader()->setVisible(false);
    // The columns are fitted to the grid's width at each resize.
    tgrdOrders->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // One column right of the grid, from the top; Cancel and Select follow the bottom edge.
    struct ButtonPlace {
        // The address of the member pointer, so that the loop below can store the new button in
        // it.
        QPushButton** button;
        const char* name;
        const char* caption;
        int top;
        int height;
    };
    // Tops go up in steps of 430: a height of 350 and a gap of 80. The two-line import button
    // takes two such places, 2 * 350 + 80 = 780, from 3180 to 3960. The tops of Cancel and Select
    // hold only until Form_Resize places them by the grid's bottom edge.
    const ButtonPlace buttons[] = { { &cmdAdd, "cmdAdd", "&Add New", 600, kButtonHeight },
        { &cmdEdit, "cmdEdit", "&Edit", 1030, kButtonHeight },
        { &cmdCopy, "cmdCopy", "&Copy", 1460, kButtonHeight },
        { &cmdDelete, "cmdDelete", "&Delete", 1890, kButtonHeight },
        { &cmdImport, "cmdImport", "&Import", 2320, kButtonHeight },
        { &cmdExport, "cmdExport", "E&xport", 2750, kButtonHeight },
        { &cmdImportFromZephal, "cmdImportFromZephal", "Import All from Another Zephal", 3180,
            2 * kButtonHeight + 80 },
        { &cmdCancel, "cmdCancel", "&Cancel", 5120, kButtonHeight },
        { &cmdClose, "cmdClose", "&Select", 5550, kButtonHeight } };
    for (const ButtonPlace& place : buttons) {
        *place.button = named(new QPushButton(QString::fromLatin1(place.caption), this), place.name,
            TwipsRect(7045, place.top, kButtonWidth, place.height));
    }
    // The two-line caption: a button does not wrap its text by itself.
    cmdImportFromZephal->setText(QStringLiteral("Import All from\nAnother Zephal"));
    cmdImportFromZephal->setAccessibleName(QStringLiteral("Import All from Another Zephal"));
    // Its longer line must fit the width of the column of buttons: a smaller type where needed.
    QFont small = cmdImportFromZephal->font();
    // Shrinks by half a point at a time, keeping 10 pixels free for the button's edges, and stops
    // at about 6 points even if the text is still too wide. A font sized in pixels reports -1
    // points, so the loop leaves it alone.
    while (QFontMetrics(small).horizontalAdvance(QStringLiteral("Import All from"))
            > cmdImportFromZephal->width() - 10
        && small.pointSizeF() > 6)
        small.setPointSizeF(small.pointSizeF() - 0.5);
    cmdImportFromZephal->setFont(small);

    // The design size counts the caption in; the window's own size does not.
    resize(TwipsToPixelsX(8445), TwipsToPixelsY(6660 - gCaptionHeight));
}

void frmFindOrder::connectHandlers()
{
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    // activated is sent for a user's choice only, not for setCurrentIndex, so Form_Load has to
    // call the handler itself.
    connect(cboFilter, qOverload<int>(&QComboBox::activated), this, [this] { cboFilter_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(tgrdOrders, &DataGrid::dblClick, this, [this] { tgrdOrders_DblClick(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdImportFromZephal, &QPushButton::clicked, this, [this] { cmdImportFromZephal_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { cmdImport_Click(); });
}

void frmFindOrder::Form_Load()
{
    // Nothing counts as chosen until cmdEdit_Click or cmdClose_Click sets this. gOrderId is left
    // alone, as it still names the project open in Pricing.
    gDialogResult = 0;
    // Must come before the first search, which the last line of this method starts.
    datOrders->setDatabase(gPriceDb.get());
    tgrdOrders->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; border: 1px solid #808080; }")
            .arg(VbColor(gGridHeadColor).name()));
    // The user does not see the id; the handlers take it from the recordset's key, not from the
    // grid.
    tgrdOrders->setColumnHidden(0, true);
    {
        // Keeps the box silent while its entries and index change, so that the list is filled
        // once, by the call below.
        const QSignalBlocker quiet(cboFilter);
        cboFilter->addItems({ QStringLiteral("All Orders"), QStringLiteral("Active Orders"),
            QStringLiteral("Inactive Orders") });
        cboFilter->setCurrentIndex(1);
    }
    // Choosing the entry clicks the list, which fills the grid.
    cboFilter_Click();
}

void frmFindOrder::resizeEvent(QResizeEvent* event)
{
    UnloadableDialog::resizeEvent(event);
    Form_Resize();
}

void frmFindOrder::Form_Resize()
{
    // A minimized window has no useful size to lay out, so the last layout is kept.
    if (isMinimized())
        return;
    // The layout rule counts the window's outer height, caption included; Qt gives the inside.
    const int width = PixelsToTwipsX(this->width());
    const int height = PixelsToTwipsY(this->height()) + gCaptionHeight;
    // The 1200 is the column of buttons; the 300 is 100 between grid and buttons and 200 at the
    // right edge. At the design width of 8445 this gives 8445 - 120 - 1200 - 300 = 6825, and the
    // buttons start at 120 + 6825 + 100 = 7045, both as createControls places them. A very small
    // window gives 0, not a negative size.
    const int gridWidth = std::max(0, width - kGridLeft - 1200 - 300);
    // The height of the filter box stays reserved below the grid although the box is hidden.
    const int gridHeight = std::max(0, height - kGridTop - gCaptionHeight - kFilterHeight);
    tgrdOrders->setGeometry(TwipsRect(kGridLeft, kGridTop, gridWidth, gridHeight));
    // Company and date keep their width; the reference, the longest text, takes the rest
    // (less the vertical scroll bar).
    tgrdOrders->setColumnWidth(2, TwipsToPixelsX(1900));
    // With a grid 6825 wide the reference gets 6825 - 1900 - 1100 - 330 = 3495. Below a grid width
    // of 4830 it stays at 1500.
    tgrdOrders->setColumnWidth(1, TwipsToPixelsX(std::max(1500, gridWidth - 1900 - 1100 - 330)));
    const int left = kGridLeft + gridWidth + 100;
    // Only the horizontal place changes here; each button keeps its top, and the last two get
    // theirs below.
    for (QPushButton* button : { cmdAdd, cmdEdit, cmdCopy, cmdDelete, cmdCancel, cmdClose, cmdExport,
             cmdImport, cmdImportFromZephal })
        button->move(TwipsToPixelsX(left), button->y());
    // The 350 is the button's height, so the bottom of Select lines up with the bottom of the
    // grid. Cancel goes one button and a gap of 80 higher.
    const int selectTop = kGridTop + gridHeight - 350;
    cmdClose->move(cmdClose->x(), TwipsToPixelsY(selectTop));
    cmdCancel->move(cmdCancel->x(), TwipsToPixelsY(selectTop - 350 - 80));
}

void frmFindOrder::showProjects(const QString& searchText)
{
    const ProjectQuery query = ProjectListQuery(searchText);
    // The query stays with the data control, so a plain refresh() elsewhere repeats the last
    // search that was run, not text typed since.
    datOrders->setRecordSource(query.sql, query.values);
    datOrders->refresh();
}

void frmFindOrder::cmdSearch_Click()
{
    try {
        const QString text = txtSearch->text().trimmed();
        showProjects(text);
        // A search without a match says so and then lists all projects, while the text stays in
        // the box. An empty box gives no message, so opening the finder on a database without
        // projects is quiet.
        if (!text.isEmpty() && listEmpty()) {
            MsgBox(QStringLiteral("No matching projects"));
            showProjects(QString());
        }
    } catch (const std::exception& error) {
        ShowError(ErrorText(error));
    }
}

void frmFindOrder::cboFilter_Click()
{
    // The list is never shown: "Active Orders" stands, and the search applies it.
    cmdSearch_Click();
}

bool frmFindOrder::listEmpty() const
{
    // Means that there is no current row, which is what the handlers need to know before they read
    // its key.
    return !datOrders->hasCurrent();
}

void frmFindOrder::cmdAdd_Click()
{
    try {
        // The values are matched to the members of ProjectDefaults by position, so their order
        // must follow that type.
        const ProjectDefaults defaults { gDefaultMultiplier, gDefaultMarkUp, gDefaultMarkUpMethod,
            gDefaultValidDays, gDefaultTerms, gDefaultFreightTerms };
        datOrders->addNew(NewProjectFields(platform::now(), defaults));
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
        // Going on after a failed insert would choose whichever project was current before.
        return;
    }
    // Chooses the current row, so it relies on addNew having made the new project current.
    cmdEdit_Click();
}

void frmFindOrder::cmdEdit_Click()
{
    if (listEmpty())
        return;
    gDialogResult = kChosen;
    // Read before unload(), because the data control belongs to this window.
    gOrderId = int32_t(datOrders->recordset().key().toLongLong());
    unload();
}

void frmFindOrder::tgrdOrders_DblClick()
{
    cmdEdit_Click();
}

void frmFindOrder::cmdClose_Click()
{
    // With an empty list Select still closes the window, leaving gDialogResult at 0, whereas Edit
    // does nothing.
    if (!listEmpty()) {
        gOrderId = int32_t(datOrders->recordset().key().toLongLong());
        gDialogResult = kChosen;
    }
    unload();
}

void frmFindOrder::cmdCancel_Click()
{
    gDialogResult = 0;
    unload();
}

void frmFindOrder::cmdDelete_Click()
{
    if (listEmpty())
        return;
    try {
        // Pricing keeps showing its project while the finder is open, and would go on storing the
        // lines placed there under a project that is gone.
        if (gOrderId != 0 && int32_t(datOrders->recordset().key().toLongLong()) == gOrderId) {
            // Used in the message only; a project without a reference is called "No Name".
            const QString reference = datOrders->recordset().text(QStringLiteral("Reference"));
            MsgBox(QStringLiteral("The project \"%1\" is open in Pricing and cannot be deleted.  "
                                  "Select another project first, then delete this one.")
                       .arg(reference.isEmpty() ? QStringLiteral("No Name") : reference),
                MsgExclamation);
            return;
        }
        if (AskYesNo(QStringLiteral("Are you sure you want to delete this Project?")) != ResultYes)
            return;
        // The database's triggers take the project's lines and other-maker items with it.
        datOrders->deleteCurrent();
        datOrders->refresh();
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

std::optional<QString> frmFindOrder::askCopyName(const QString& reference, int size)
{
    // The box starts with this suggestion, and the user's answer comes back in the same variable.
    QString name = CopySuggestion(reference, 0, size);
    // Users cancel the box to call the copy off: a cancelled box, the first or a later one,
    // copies nothing.
    auto ask = [&name, size] {
        if (!dialogService().inputBox(QStringLiteral("Enter Name for the copied project:"),
                QStringLiteral("Copy Project File"), name))
            return false;
        // Cut to the field's size before the test for duplicates, so the name tested is the name
        // that will be stored.
        name = name.left(size);
        return true;
    };
    if (!ask())
        return std::nullopt;
    // Repeats until the name is free. Each round raises the number, 1, 2 and so on, and builds the
    // next suggestion from the original reference, not from the name just refused.
    for (int copyNumber = 1; ProjectNameExists(*gPriceDb, name); ++copyNumber) {
        MsgBox(name + QStringLiteral(" already exists."), MsgInformation);
        name = CopySuggestion(reference, copyNumber, size);
        if (!ask())
            return std::nullopt;
    }
    return name;
}

void frmFindOrder::cmdCopy_Click()
{
    if (listEmpty())
        return;
    try {
        if (AskYesNo(QStringLiteral("Are you sure you want to make a copy of this Project?")) != ResultYes)
            return;
        // The copy is read from the database, not from the grid, so changes still pending are
        // written first.
        tgrdOrders->commitPendingEdit();
        datOrders->updateRecord();
        const int32_t sourceId = int32_t(datOrders->recordset().key().toLongLong());
        const QList<QSqlRecord> source
            = gPriceDb->rows(QStringLiteral("Select * from [Orders] where [Order ID]=?"), { sourceId });
        const QString notFound
            = QStringLiteral("Error - Could not locate project to copy.  Project was not Copied");
        // The row may have gone from the table since the list was read.
        if (source.isEmpty()) {
            MsgBox(notFound, MsgCritical);
            return;
        }
        const std::optional<QString> name = askCopyName(
            textOf(source.first().value(QStringLiteral("Reference"))), ReferenceSize(*gPriceDb));
        if (!name)
            return;
        // Returns the new project's id, or 0 when there was no project to copy.
        const int32_t target = CopyProject(*gPriceDb, sourceId, *name, platform::now());
        if (target == 0) {
            MsgBox(notFound, MsgCritical);
            return;
        }
        refreshTo(target);
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

void frmFindOrder::cmdExport_Click()
{
    if (listEmpty())
        return;
    try {
        // As for a copy, pending changes are written before the project is read by its id.
        tgrdOrders->commitPendingEdit();
        datOrders->updateRecord();
        ExportProject(int32_t(datOrders->recordset().key().toLongLong()));
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

void frmFindOrder::cmdImport_Click()
{
    try {
        const int32_t imported = ImportProject();
        if (imported <= 0)
            return;
        // An inactive project is not listed: the list then stays on its first row.
        refreshTo(imported);
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

void frmFindOrder::refreshTo(int32_t orderId)
{
    datOrders->refresh();
    // When the list does not hold the project, a second refresh puts it back on its first row
    // after the failed move.
    if (!datOrders->moveToKey(orderId))
        datOrders->refresh();
}

void frmFindOrder::cmdImportFromZephal_Click()
{
    try {
        // A reference to the remembered folder, so the assignment further down is kept for the
        // next time.
        QString& folder = LastImportFolder();
        // The first time only the bare file name is proposed; after an import from C:/Jobs it is
        // C:/Jobs/zepprice.
        const QString start = folder.isEmpty() ? QStringLiteral("zepprice")
                                               : QDir(folder).filePath(QStringLiteral("zepprice"));
        QString path = dialogService().getOpenFileName(
            QStringLiteral("Export Project Filename"), start, QStringLiteral("Zephal Project Files (*.mdb)"));
        if (path.isEmpty())
            return;
        // The dialog's default extension: a name typed without one means the .mdb file.
        if (QFileInfo(path).suffix().isEmpty() && !QFileInfo(path).isFile())
            path += QStringLiteral(".mdb");
        folder = QFileInfo(path).absolutePath();
        // The folder is already remembered at this point, so a mistyped name still brings the
        // dialog back to the same place.
        if (!QFileInfo(path).isFile()) {
            MsgBox(QStringLiteral("Could not locate that file.  No project was imported."));
            return;
        }
        if (AskYesNo(
                QStringLiteral("Are you sure you want to import all project from ") + path + QLatin1Char('?'))
            != ResultYes)
            return;
        // Declared outside the block because the result is reported after the hourglass has gone.
        ProjectCopyEnd end;
        {
            // A copy of many projects holds the program for a while: the answered question leaves
            // the screen first, and the hourglass shows until the copy's own box.
            const WaitCursor busy;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible())
                    window->repaint();
            // User input is held back, so no click can start another command before the copy
            // begins.
            platform::letEventsRun(QEventLoop::ExcludeUserInputEvents);
            end = CopyProjectsFromDatabase(path);
        }
        SayProjectCopyEnd(end);
        // Flushing and listing again follow however the copy ended, as long as nothing was thrown.
        FlushDatabase();
        datOrders->refresh();
    } catch (const std::exception&) {
        // Its own steps fail silently; the import reports its own failures.
    }
}
