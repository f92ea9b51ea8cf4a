/*
 * Lists the blower series and shows the on-line stock figures of the one the user clicks. The
 * constructor builds the controls, then Form_Load sets up the grid headings and fills the list
 * from the series file. A click leads to ShowSeriesStock, which puts the code in gStockSeries,
 * calls RefreshOnlineAvailability and reads the outcome from gStock and gAvailabilityLoaded.
 * Depending on that outcome it fills the grid, shows a contact note, hides the frame or closes the
 * window. These globals outlive the window, so Form_Unload clears the series.
 */
#include "updates/frm_stock.h"

#include "engine/series_file.h"
#include "platform/db_error.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/shell_service.h"
#include "platform/vb_numbers.h"
#include "shell/gui/window_helpers.h"
#include "shell/main_window_seam.h"
#include "shell/maker_contact.h"
#include "shell/messages.h"
#include "updates/online_availability.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <optional>

using namespace platform;

namespace {

// Client area, twips.
constexpr int kWidth = 9810;
constexpr int kHeight = 7110;
// The grid's box, twips, inside the frame.
constexpr int kGridLeft = 4104;
constexpr int kGridTop = 216;
constexpr int kGridWidth = 5460;
constexpr int kGridHeight = 6204;
// Width of the quantity column, twips.
constexpr int kQuantityWidth = 1000;

const char* const kFrameCaption = "Online Inventory Status";

QLabel* addLabel(QWidget* parent, const char* name, QRect box)
{
    // Plain text makes the label show its text literally, including text read from settings,
    // instead of treating it as markup.
    auto* label = named(new QLabel(parent), name, box);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

StockGridHeight StockGridHeightFor(int gridRows, int rowHeight, int lineWidth)
{
    // gridRows includes the heading row, and n rows are bounded by n + 1 lines. With rows of 15
    // pixels and lines of 1, 3 rows need 4 + 45 = 49 pixels. Beyond the visible limit the height
    // stops growing and the second member asks for a scroll bar: at a limit of 25, both 25 and 26
    // rows give 26 + 375 = 401, but 26 rows scroll.
    if (gridRows > kStockGridVisibleRows)
        return { kStockGridVisibleRows * rowHeight + (kStockGridVisibleRows + 1) * lineWidth, true };
    return { (gridRows + 1) * lineWidth + gridRows * rowHeight, false };
}

QString NotStockedNote(const QString& series, const QString& plantTelephone)
{
    return QStringLiteral("The selected blower series (") + series
        + QStringLiteral(
            ") is not a member of our \"A list\" stocking program, their status is not linked to this "
            "system .")
        + QStringLiteral("\n\n") + QStringLiteral("To check stock/availability please contact our plant at ")
        + plantTelephone + QStringLiteral(" or use the link below.");
}

void ShowStockWindow()
{
    ShowToolWindow(QStringLiteral("frmStock"), [] { return frmStock::instance(); });
}

frmStock::frmStock(QWidget* parent)
    // A fixed dialog border without minimise and maximise boxes; as a tool window it stays off
    // the task bar.
    : UnloadableDialog(sInstance, parent,
        Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmStock"));
    setWindowTitle(QStringLiteral("Web Stock Quick Look-up"));
    setModal(false);
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    createControls();
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    // Runs last because it writes to the grid and the list made by createControls. Filling the
    // list does not set off a look-up, since itemClicked comes from a mouse click on an item.
    Form_Load();
}

frmStock::~frmStock() = default;

void frmStock::createControls()
{
    cmdOk = named(new QPushButton(QStringLiteral("&Close"), this), "cmdOk", TwipsRect(8520, 6672, 1200, 350));
    cmdOk->setDefault(true);

    frameWebAvailability = named(new QGroupBox(QLatin1String(kFrameCaption), this), "frameWebAvailability",
        TwipsRect(24, 24, 9684, 6540));
    List1 = named(new QListWidget(frameWebAvailability), "List1", TwipsRect(96, 216, 3924, 6105));
    // Keeps the series in the order in which the series file gives them.
    List1->setSortingEnabled(false);
    List1->setStyleSheet(QStringLiteral("QListWidget { background: white; color: black; }"));
    // A series whose description is wider than the list goes on over a second line instead of
    // running out of sight behind a sideways scroll bar.
    List1->setWordWrap(true);
    List1->setResizeMode(QListView::Adjust);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    flxAvailability = named(new QTableWidget(0, 2, frameWebAvailability), "flxAvailability",
        TwipsRect(kGridLeft, kGridTop, kGridWidth, kGridHeight));
    flxAvailability->verticalHeader()->setVisible(false);
    flxAvailability->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxAvailability->setSelectionMode(QAbstractItemView::NoSelection);
    flxAvailability->setFocusPolicy(Qt::NoFocus);
    flxAvailability->setWordWrap(false);
    // The font has to be set before the heading and row sizes below, because gridRowHeight
    // measures the grid's current font.
    QFont gridFont = flxAvailability->font();
    gridFont.setPointSize(8);
    flxAvailability->setFont(gridFont);
    flxAvailability->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flxAvailability->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt draws a row's bottom line inside the row; the one line above the first row is the
    // grid's top border.
    flxAvailability->setFrameShape(QFrame::NoFrame);
    flxAvailability->setStyleSheet(QStringLiteral("QTableWidget { border-top: 1px solid #a0a0a0; }"));
    QHeaderView* heading = flxAvailability->horizontalHeader();
    heading->setSectionResizeMode(QHeaderView::Fixed);
    heading->setHighlightSections(false);
    heading->setFixedHeight(gridRowHeight() + gridLineWidth());
    flxAvailability->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lowers the smallest row size Qt allows, so that the style's own minimum does not make rows
    // taller than the height StockGridHeightFor reckons with.
    flxAvailability->verticalHeader()->setMinimumSectionSize(1);
    flxAvailability->verticalHeader()->setDefaultSectionSize(gridRowHeight() + gridLineWidth());
    flxAvailability->setVisible(false);

    // This frame covers much the same area as the grid. Both start hidden, and ShowSeriesStock
    // shows one or the other according to the result.
    frameNonWebAvailability = named(
        new QGroupBox(frameWebAvailability), "frameNonWebAvailability", TwipsRect(4272, 216, 5316, 1860));
    frameNonWebAvailability->setVisible(false);
    lblOnlineNotes = addLabel(frameNonWebAvailability, "lblOnlineNotes", TwipsRect(96, 192, 5172, 1356));
    lblOnlineNotes->setWordWrap(true);
    lblOnlineNotes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSalesEmail = addLabel(frameNonWebAvailability, "lblSalesEmail", TwipsRect(120, 1560, 5076, 228));
    lblSalesEmail->setText(kMakerSalesDesk.read());
    QFont underlined = lblSalesEmail->font();
    underlined.setUnderline(true);
    lblSalesEmail->setFont(underlined);
    QPalette blue = lblSalesEmail->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    lblSalesEmail->setPalette(blue);
    lblSalesEmail->setVisible(false);

    lblDownloadLink = addLabel(this, "lblDownloadLink", TwipsRect(96, 6672, 7116, 204));
    lblDownloadLink->setText(QStringLiteral("Download the Weekly BrulexTarnoClassAAvailability.pdf"));
    QFont link = lblDownloadLink->font();
    link.setBold(true);
    link.setUnderline(true);
    lblDownloadLink->setFont(link);
    QPalette highlight = lblDownloadLink->palette();
    highlight.setColor(QPalette::WindowText, highlight.color(QPalette::Highlight));
    lblDownloadLink->setPalette(highlight);
    lblDownloadLink->setCursor(Qt::PointingHandCursor);
    // A QLabel with plain text has no click signal, so the mouse release is picked up in
    // eventFilter.
    lblDownloadLink->installEventFilter(this);
}

int frmStock::gridRowHeight() const
{
    // A text line with a little air, but never so tall that 25 rows outgrow the grid's box.
    const int fitting = (TwipsToPixelsY(kGridHeight) - (kStockGridVisibleRows + 1) * gridLineWidth())
        / kStockGridVisibleRows;
    // At 15 twips to the pixel the box is about 413 pixels high: less 26 lines that leaves 387,
    // and divided by 25 rows it gives 15 pixels. A larger font is held to that limit and a smaller
    // one gets its own height plus 2.
    return std::min(flxAvailability->fontMetrics().height() + 2, fitting);
}

int frmStock::gridLineWidth() const
{
    // Must agree with the 1px top border in the grid's style sheet and with the one-pixel grid
    // lines Qt draws, as the row and grid heights are computed from it.
    return 1;
}

bool frmStock::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblDownloadLink && event->type() == QEvent::MouseButtonRelease) {
        lblDownloadLink_Click();
        // Returning true consumes the release; other events go on to the base class.
        return true;
    }
    return UnloadableDialog::eventFilter(watched, event);
}

void frmStock::showEvent(QShowEvent* event)
{
    UnloadableDialog::showEvent(event);
    // Centres on the first show alone, so a window the user has moved keeps its place when it is
    // hidden and shown again.
    if (mCentred)
        return;
    mCentred = true;
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        QRect frame = frameGeometry();
        frame.moveCenter(owner->frameGeometry().center());
        move(frame.topLeft());
    }
}

void frmStock::Form_Load()
{
    const int width = PixelsToTwipsX(flxAvailability->width());
    flxAvailability->setColumnWidth(0, TwipsToPixelsX(kQuantityWidth));
    // A starting width of 80 percent: about 4368 of 5460 twips, which fits beside the 1000 of the
    // quantity column. ShowSeriesStock works it out again when it fills the grid.
    flxAvailability->setColumnWidth(1, TwipsToPixelsX(vb::CLng(width * 0.8)));
    auto* quantity = new QTableWidgetItem(QStringLiteral("Quantity"));
    quantity->setTextAlignment(Qt::AlignCenter);
    auto* description = new QTableWidgetItem(QStringLiteral("Description"));
    description->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    flxAvailability->setHorizontalHeaderItem(0, quantity);
    flxAvailability->setHorizontalHeaderItem(1, description);
    FillSeriesList();
}

void frmStock::FillSeriesList()
{
    // The list and the codes are cleared together, because each item stores an index into
    // mSeriesCodes.
    List1->clear();
    mSeriesCodes.clear();
    try {
        vb::InputReader file = OpenSeriesFile();
        while (!AtSeriesFileEnd(file)) {
            SeriesRecord record;
            ReadSeriesRecord(file, record);
            // A code with capital "VIB" anywhere in it is left out of both the list and
            // mSeriesCodes, so skipping leaves no gap in the indexes.
            if (record.Code.contains(QLatin1String("VIB"), Qt::CaseSensitive))
                continue;
            auto* item = new QListWidgetItem(record.Code + QStringLiteral(" - ") + record.Description);
            // The size is taken before the code is appended, so it is the index the code is about
            // to get: the third series kept stores 2 and its code lands at position 2.
            item->setData(Qt::UserRole, int(mSeriesCodes.size()));
            List1->addItem(item);
            mSeriesCodes << record.Code;
        }
    } catch (const std::exception& error) {
        // The series read so far stay listed.
        ShowError(ErrorText(error));
    }
}

void frmStock::List1_Click()
{
    // The look-up shows the hourglass itself, for as long as it works.
    ShowSeriesStock();
}

void frmStock::ShowSeriesStock()
{
    // Held in an optional so that the hourglass can be ended early, before a message box opens; on
    // the other ways out it ends with the scope.
    std::optional<WaitCursor> wait;
    wait.emplace();
    lblSalesEmail->setVisible(false);
    QListWidgetItem* item = List1->currentItem();
    if (!item)
        return;
    const int index = item->data(Qt::UserRole).toInt();
    if (index < 0 || index >= mSeriesCodes.size())
        return;
    const QString code = mSeriesCodes.at(index);
    // Clicking the series already loaded keeps what is displayed and makes no new request.
    if (code == gStockSeries && gAvailabilityLoaded)
        return;

    try {
        // Set before the refresh, whose argument does not name the series. The same global is what
        // the test above compares with on the next click.
        gStockSeries = code;
        RefreshOnlineAvailability(true);
        // The failure flags are checked before any rows are used. A failed connection or missing
        // information ends the look-up for good: the hourglass goes, the user is told, and the
        // window unloads. The return follows at once so that no control is touched after unload().
        if (gStock.ConnectFailed) {
            wait.reset();
            MsgBox(QStringLiteral(
                       "Could not connect to the Tarno Web Server.  Your internet/firewall settings may be "
                       "incorrect or the Tarno server may be undergoing maintenance."),
                MsgCritical, QLatin1String(kAppTitle));
            unload();
            return;
        }
        if (gStock.NotFound) {
            wait.reset();
            MsgBox(QStringLiteral(
                       "The availability information was not found on the Tarno Web Server.  The Tarno "
                       "server may be undergoing maintenance - please try again later."),
                MsgCritical, QLatin1String(kAppTitle));
            unload();
            return;
        }
        if (gStock.QueryFailed) {
            // The failure was shown; the figures in the table are not this series'. Nothing is
            // shown for it, and a click on it asks again.
            gStockSeries.clear();
            flxAvailability->setVisible(false);
            frameNonWebAvailability->setVisible(false);
            frameWebAvailability->setTitle(QLatin1String(kFrameCaption));
            return;
        }

        // Starts from the grid being visible and the note hidden, which also undoes an earlier
        // series' note; the branch for no rows swaps them.
        frameNonWebAvailability->setVisible(false);
        flxAvailability->setVisible(true);
        // Loaded data without a single row means the series is not among the stocked ones, so the
        // user gets the plant's telephone number and the sales contact instead of an empty grid.
        if (gAvailabilityLoaded && gStock.RowCount < 1) {
            lblOnlineNotes->setText(NotStockedNote(code, kMakerPlantTelephone.read()));
            lblSalesEmail->setText(kMakerSalesDesk.read());
            lblSalesEmail->setVisible(true);
            flxAvailability->setVisible(false);
            frameNonWebAvailability->setVisible(true);
        } else if (gAvailabilityLoaded) {
            frameWebAvailability->setVisible(true);
            const int line = gridLineWidth();
            // The description column gets what the quantity column leaves, less four line widths:
            // roughly 5460 - 1000 - 60 = 4400 twips at 15 twips to the pixel.
            flxAvailability->setColumnWidth(1,
                TwipsToPixelsX(vb::CLng(PixelsToTwipsX(flxAvailability->width())
                    - PixelsToTwipsX(flxAvailability->columnWidth(0)) - 4 * PixelsToTwipsX(line))));
            const int rows = std::min<int>(gStock.RowCount, kMaxStockRows);
            // Also drops surplus rows left by a longer earlier result; setItem below replaces the
            // remaining cells, and the table owns and deletes its items.
            flxAvailability->setRowCount(rows);
            for (int i = 1; i <= rows; ++i) {
                // The stock rows are read from index 1 and the table counts from 0, so entry i
                // goes into table row i - 1.
                const WebStockEntry& entry = gStock.Rows[size_t(i)];
                auto* quantity = new QTableWidgetItem(QString::number(entry.Quantity));
                quantity->setTextAlignment(Qt::AlignCenter);
                auto* description = new QTableWidgetItem(entry.Description);
                description->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                flxAvailability->setItem(i - 1, 0, quantity);
                flxAvailability->setItem(i - 1, 1, description);
            }
            // The extra row is the heading. With 25 visible rows, 24 stock entries still fit,
            // while 25 make 26 rows and turn the scroll bar on.
            const StockGridHeight size = StockGridHeightFor(rows + 1, gridRowHeight(), line);
            flxAvailability->setVerticalScrollBarPolicy(
                size.verticalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            flxAvailability->setFixedHeight(size.height);
            frameWebAvailability->setTitle(QLatin1String(kFrameCaption) + QStringLiteral(" as of ")
                + vb::Format(gStock.Date, QStringLiteral("MMM dd yyyy")));
        } else {
            // The internet could not be opened: no list any more, the user closes the window.
            frameWebAvailability->setVisible(false);
        }
    } catch (const std::exception& error) {
        // Ends the hourglass before the error box waits for the user.
        wait.reset();
        ShowError(ErrorText(error));
    }
}

void frmStock::cmdOk_Click()
{
    unload();
}

void frmStock::Form_Unload()
{
    // With the series cleared, the first click in a newly opened window asks for the figures
    // again, even for the series shown last.
    gStockSeries.clear();
}

void frmStock::lblDownloadLink_Click()
{
    // The address comes from a setting, so blanks around it are removed before it is opened.
    openUrlOrSay(kAvailabilityDocumentUrl.read().trimmed());
}
