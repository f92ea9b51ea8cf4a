// The cart lines grid: its columns, unbound prices, edits of cost and quote, sorting, and the
// record source of "Hide Options and Accessories".
#include "cart/frm_cart.h"

#include "cart/bench_duty_boxes.h"
#include "cart/cart_globals.h"
#include "cart/cart_totals.h"
#include "cart/frm_cart_controls.h"
#include "platform/db_error.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"

#include <QCheckBox>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <exception>
#include <iterator>
#include <memory>

namespace {

// The captions double as keys: the unbound fetch and the edit handlers recognise a column by
// comparing its heading with these strings. Changing a heading here changes both at once; writing
// it out a second time elsewhere would let the two drift apart and leave cells empty.
const QString kDescription = QStringLiteral("Description");
const QString kUnitList = QStringLiteral("Unit List Price");
const QString kUnitCost = QStringLiteral("Your Unit Cost");
const QString kQuote = QStringLiteral("Your Marked Up Quote");
const QString kExtended = QStringLiteral("Extended List Price");

// A 32 x 32 badge per line type: a colour the eye picks out down the grid and a short word.
QPixmap TypeBadge(const QColor& colour, const QString& word)
{
    QPixmap picture(32, 32);
    // A new QPixmap starts with undefined pixels, so without this fill the area around the rounded
    // badge could show garbage.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(150));
    painter.setBrush(colour);
    // The half-pixel inset puts the one-pixel outline on whole pixels: the left edge at 1.5 is
    // painted from 1 to 2, the right edge at 1.5 + 29 = 30.5 from 30 to 31.
    painter.drawRoundedRect(QRectF(1.5, 5.5, 29, 21), 4, 4);
    QFont font = painter.font();
    // Sized in pixels, not points, so that the three-letter word keeps its proportion to the fixed
    // 32-pixel picture at every screen resolution.
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(1, 5, 30, 22), Qt::AlignCenter, word);
    return picture;
}

// The value items of the Type column; the other types show their text.
const QHash<QString, QPixmap>& TypePictures()
{
    // Built on the first call and not at program start, because a QPixmap needs the running GUI
    // application. The keys are upper case to match the lookup in PresentType.
    static const QHash<QString, QPixmap> pictures {
        { QStringLiteral("BLOWERS"), TypeBadge(QColor(0x1f, 0x5f, 0xa8), QStringLiteral("FAN")) },
        { QStringLiteral("PARTS"), TypeBadge(QColor(0x6b, 0x6b, 0x6b), QStringLiteral("PRT")) },
        { QStringLiteral("MOTORS"), TypeBadge(QColor(0x2e, 0x8b, 0x57), QStringLiteral("MTR")) },
        { QStringLiteral("DRIVES"), TypeBadge(QColor(0xb8, 0x6e, 0x1e), QStringLiteral("DRV")) },
        { QStringLiteral("OPTION"), TypeBadge(QColor(0x7b, 0x4f, 0x9d), QStringLiteral("OPT")) },
    };
    return pictures;
}

QVariant PresentType(const QVariant& value, int role)
{
    // Trimmed and upper-cased for the lookup alone, so "Blowers " still finds BLOWERS; the tooltip
    // below gives the value as stored.
    const QString type = value.toString().trimmed().toUpper();
    const auto it = TypePictures().constFind(type);
    if (it == TypePictures().constEnd())
        return {};
    if (role == Qt::DecorationRole)
        return *it;
    if (role == Qt::DisplayRole)
        return QString(); // the picture stands for the word
    if (role == Qt::ToolTipRole)
        return value.toString();
    return {};
}

// Gives only alignment and display text. A null or invalid value gets no text, so a line without a
// quantity shows an empty extended price and not a zero amount.
QVariant PresentMoney(const QVariant& value, int role)
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::DisplayRole && value.isValid() && !value.isNull())
        return vb::Format(value.toDouble(), QStringLiteral("Currency"));
    return {};
}

QVariant PresentNumber(const QVariant&, int role)
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// The summary-mode sort for a column's bound field.
QString SortOrderFor(const QString& field)
{
    // The result is joined into the SQL text, so it comes from this fixed table and never from the
    // field name itself. The field "Group Name" is looked up as GROUP NAME and sorts by group
    // name, then item, then tag. Fields not listed, such as Type or the empty field of the price
    // columns, fall back to item name and tag.
    static const QHash<QString, QString> orders {
        { QStringLiteral("GROUP ID"), QStringLiteral("[GROUP ID]") },
        { QStringLiteral("TAG"), QStringLiteral("[Tag]") },
        { QStringLiteral("CFM"), QStringLiteral("[CFM],[Item Name],[Tag]") },
        { QStringLiteral("SP"), QStringLiteral("[SP],[Item Name],[Tag]") },
        { QStringLiteral("RPM"), QStringLiteral("[RPM],[Item Name],[Tag]") },
        { QStringLiteral("BHP"), QStringLiteral("[BHP],[Item Name],[Tag]") },
        { QStringLiteral("GROUP NAME"), QStringLiteral("[GROUP NAME],[Item Name],[Tag]") },
        { QStringLiteral("QUANTITY"), QStringLiteral("[QUANTITY],[Item Name],[Tag]") },
    };
    return orders.value(platform::bareFieldName(field).toUpper(), QStringLiteral("[Item Name],[Tag]"));
}

} // namespace

void ReportStoreFailures(platform::DataGrid* grid)
{
    // The text is set here because the storeFailed signal carries only a finished description, no
    // longer the exception that PriceWriteFailureText needs to tell the causes apart.
    grid->gridModel()->setFailureText(
        [](const std::exception& error) { return PriceWriteFailureText(error); });
    QObject::connect(grid->gridModel(), &platform::DataGridModel::storeFailed, grid,
        [](const QString& description) { ShowError(description); });
}

// Columns come first, then the callbacks that fill and store cells, then the widths, which go by
// column position. The callbacks look columns up by caption each time they run, so moving a column
// does not break them.
void frmCart::setUpCartGrid()
{
    using platform::DataGridColumn;
    platform::DataGridModel* model = tgrdOrderDetails->gridModel();
    // Description and the four price columns name no field; the unbound fetch below supplies their
    // values. Only the unit cost and the quote pass true as third argument, and they are the two
    // columns that the update handler stores.
    model->setColumns({
        DataGridColumn(QStringLiteral("Entry"), QStringLiteral("Group ID"), false, PresentNumber),
        DataGridColumn(QStringLiteral("Qty"), QStringLiteral("Quantity"), false, PresentNumber),
        DataGridColumn(QStringLiteral("Fan"), QStringLiteral("Group Name")),
        DataGridColumn(QStringLiteral("Type"), QStringLiteral("Type"), false, PresentType),
        DataGridColumn(kDescription),
        // The duty in the program's units, rounded once: 500 Pa kept as 2.007387 in. wg reads 500.
        DutyColumn(DutyFigure::Airflow, "CFM", QStringLiteral("CFM")),
        DutyColumn(DutyFigure::Pressure, "SP", QStringLiteral("SP")),
        DataGridColumn(QStringLiteral("RPM"), QStringLiteral("RPM"), false, PresentNumber),
        DutyColumn(DutyFigure::Power, "BHP", QStringLiteral("BHP")),
        DataGridColumn(QStringLiteral("Tag"), QStringLiteral("Tag")),
        DataGridColumn(QStringLiteral("Tag Qty"), QStringLiteral("Tag Quantity"), false, PresentNumber),
        DataGridColumn(kUnitList, QString(), false, PresentMoney),
        DataGridColumn(kUnitCost, QString(), true, PresentMoney),
        DataGridColumn(kQuote, QString(), true, PresentMoney),
        DataGridColumn(kExtended, QString(), false, PresentMoney),
    });

    // Unbound cells: the description in both modes, the prices per line or per fan.
    // A fan row sums its whole group. The groups of the project are read together, once, when
    // the first fan row asks after the grid was refreshed or changed: a query per fan row would
    // scan the project's lines once per fan.
    struct GroupMemo {
        bool read = false;
        bool failed = false; // the groups could not be read: one box, empty cells until then
        int32_t orderId = 0;
        QHash<qint64, GroupTotals> groups;
    };
    // Shared ownership keeps the memo alive after this function returns, as the lambdas that
    // forget and fill it go on using it.
    auto memo = std::make_shared<GroupMemo>();
    // Clearing this one flag is enough: the next fan row then reads the groups again, which also
    // gives an earlier failed read another try.
    const auto forget = [memo] { memo->read = false; };
    connect(model, &QAbstractItemModel::modelReset, this, forget);
    connect(model, &QAbstractItemModel::dataChanged, this, forget);
    model->setUnboundFetch([this, memo](const platform::RecordSource& row, int column) -> QVariant {
        const QString caption = tgrdOrderDetails->gridModel()->columns().value(column).caption;
        try {
            if (caption == kDescription) {
                const QString notes = row.text(QStringLiteral("[Notes]"));
                return notes.isEmpty() ? row.text(QStringLiteral("[Item Name]")) : notes;
            }
            if (caption != kUnitList && caption != kUnitCost && caption != kQuote && caption != kExtended)
                return {};
            if (chkBlowerSummary->isChecked()) {
                // The order number is compared too, so totals remembered for one project are not
                // shown for another.
                if (!memo->read || memo->orderId != gOrderId) {
                    memo->read = true;
                    memo->orderId = gOrderId;
                    memo->groups.clear();
                    // Marked failed before the read and cleared after it. If ReadGroupTotals
                    // throws, both flags stay set, and the later price cells return empty at once
                    // without repeating the query and its box.
                    memo->failed = true;
                    memo->groups = ReadGroupTotals(*gPriceDb, gOrderId);
                    memo->failed = false;
                } else if (memo->failed) {
                    return {};
                }
                const QVariant groupId = row.value(QStringLiteral("[Group ID]"));
                // A fan row without a group number, or whose group is not among those read, is
                // summarised from default totals.
                const GroupSummary group = SummaryPerFan(
                    groupId.isNull() ? GroupTotals() : memo->groups.value(groupId.toLongLong()),
                    row.number(QStringLiteral("[Quantity]")));
                if (caption == kUnitList)
                    return group.unitList.toDouble();
                if (caption == kExtended)
                    return group.extended.toDouble();
                if (caption == kUnitCost)
                    return group.cost.toDouble();
                return group.quote.toDouble();
            }
            if (caption == kUnitList)
                return Currency::fromVariant(row.value(QStringLiteral("[Price]"))).toDouble();
            if (caption == kExtended) {
                const QVariant quantity = row.value(QStringLiteral("[Quantity]"));
                if (quantity.isNull() || quantity.toString().isEmpty())
                    return {};
                // The product goes through Currency so that it is rounded like the other amounts:
                // quantity 3 at 12.50 gives 37.50.
                return Currency::fromDouble(row.number(QStringLiteral("[Quantity]"))
                    * Currency::fromVariant(row.value(QStringLiteral("[Price]"))).toDouble())
                    .toDouble();
            }
            if (caption == kUnitCost)
                return Currency::fromVariant(row.value(QStringLiteral("[Cost]"))).toDouble();
            return Currency::fromVariant(row.value(QStringLiteral("[Quote]"))).toDouble();
        } catch (const std::exception& error) {
            // Caught here because Qt does not support exceptions passing through its event
            // handling, from which a view asks for its cells.
            ShowError(platform::ErrorText(error));
            return {};
        }
    });

    // A fan row sums its whole group: its cost and quote cannot be typed over.
    model->setBeforeColUpdate([this](int column, const QVariant&, const QVariant&) {
        if ((column == cartColumn(kUnitCost) || column == cartColumn(kQuote))
            && chkBlowerSummary->isChecked()) {
            platform::MsgBox(
                QStringLiteral(
                    "You must uncheck 'Hide Options and Accessories' in order to change this amount"),
                platform::MsgOk | platform::MsgInformation);
            return false;
        }
        // The grid still lists the lines of a project removed behind the window.
        return ProjectTakesWrites();
    });

    // A typed cost or quote is stored as it stands; the other prices and the basis stay.
    model->setAfterColUpdate([this](int column, const QVariant& newValue) {
        if (chkBlowerSummary->isChecked() || !datOrderDetails->hasCurrent())
            return;
        const double typed = vb::Val(newValue.toString());
        const auto store = [&](const QString& field, const QString& heading) {
            // Compared as numbers, so typing 12.50 over a stored 12.5 writes nothing to the
            // database.
            if (typed == vb::Val(datOrderDetails->recordset().text(field)))
                return;
            // Only the one edited field is handed over, which is how the row's other amounts stay
            // untouched.
            datOrderDetails->updateFields(
                { { field, datOrderDetails->fieldValueFromText(field, vb::CStr(typed), heading) } });
        };
        if (column == cartColumn(kUnitCost))
            store(QStringLiteral("[Cost]"), kUnitCost);
        if (column == cartColumn(kQuote))
            store(QStringLiteral("[Quote]"), kQuote);
    });

    // Design widths in twips; the tab's layout scales them to the frame's width. SP holds a
    // pressure with its decimals ("373.62" Pa, "2.007" in. wg) on one line.
    const int widths[] = { 550, 450, 1000, 550, 1550, 600, 700, 550, 550, 700, 650, 1000, 1000, 1000, 1050 };
    // Widths and columns are matched by position alone, fifteen of each; a column added or moved
    // above needs the same change in the list of widths.
    for (int column = 0; column < int(std::size(widths)); ++column)
        tgrdOrderDetails->setColumnWidth(column, platform::TwipsToPixelsX(widths[column]));
    tgrdOrderDetails->horizontalHeader()->setDefaultAlignment(
        Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    // Room for a heading wrapped onto three lines, plus 6 pixels: a 16-pixel line height gives 54.
    tgrdOrderDetails->horizontalHeader()->setMinimumHeight(3 * tgrdOrderDetails->fontMetrics().height() + 6);

    ReportStoreFailures(tgrdOrderDetails);
    // The 32-pixel badge plus 2 pixels of space; the icon size set below lets the badge show at
    // its full size.
    tgrdOrderDetails->verticalHeader()->setDefaultSectionSize(34);
    tgrdOrderDetails->verticalHeader()->hide();
    tgrdOrderDetails->setIconSize(QSize(32, 32));
}

// Answers -1 while the grid does not exist yet. Captions have to stay unique for the lookup to be
// clear.
int frmCart::cartColumn(const QString& caption) const
{
    return tgrdOrderDetails ? tgrdOrderDetails->gridModel()->columnByCaption(caption) : -1;
}

// Also run by a click on a heading, to apply the new sort. The sort order is joined into the
// statement because SQL cannot bind column names as parameters; the project number is bound.
void frmCart::chkBlowerSummary_Click()
{
    try {
        // Lives only inside the try block, so the normal cursor is back before an error box opens.
        platform::WaitCursor hourglass;
        if (chkBlowerSummary->isChecked()) {
            // Empty until a heading has been clicked; without a default the statement would end in
            // a bare "order by".
            if (mCartSortOrder.isEmpty())
                mCartSortOrder = QStringLiteral("[Item Name],[Tag]");
            datOrderDetails->setRecordSource(
                QStringLiteral(
                    "Select * from [Order Details] where [Order Id]=? and [Type]='BLOWERS' order by ")
                    + mCartSortOrder,
                { gOrderId });
        } else {
            // The full list ignores the chosen sort: ordering by group keeps each fan together
            // with its parts and options.
            datOrderDetails->setRecordSource(
                QStringLiteral(
                    "Select * from [Order Details] where [Order Id]=? order by [Group Id], [Type]"),
                { gOrderId });
        }
        // A new record source starts on its first row.
        datOrderDetails->refresh();
        datOrderDetails->moveFirst();
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

void frmCart::tgrdOrderDetails_HeadClick(int column)
{
    const auto& columns = tgrdOrderDetails->gridModel()->columns();
    if (column < 0 || column >= columns.size())
        return;
    // Remembered in both modes, but it shows only in the summary. With the full list on screen,
    // the click reloads the same order and the choice takes effect once the box is ticked.
    mCartSortOrder = SortOrderFor(columns.at(column).field);
    mCartSortColumn = int16_t(column);
    chkBlowerSummary_Click();
}

void frmCart::tgrdOrderDetails_DblClick()
{
    cmdEdit_Click();
}

void frmCart::tgrdOrderDetails_LostFocus()
{
    if (datOrderDetails->hasCurrent()) {
        try {
            // The cell still being edited is committed before the record is updated, so that its
            // text is part of what is saved.
            tgrdOrderDetails->commitPendingEdit();
            datOrderDetails->updateRecord();
        } catch (const std::exception& error) {
            ShowError(PriceWriteFailureText(error));
        }
    }
    // Outside the try block, so the totals are worked out again even when there is no current row
    // or the write has failed.
    RecalculateTotals();
}
