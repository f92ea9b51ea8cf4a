// The controls of the Other Items, Order and Quotation tabs, their grids and the connections of
// the pricing, tab and project-field handlers.
#include "cart/frm_cart.h"

#include "cart/frm_cart_controls.h"

#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/vb_numbers.h"
#include "shell/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>

using platform::named;
using platform::tabMovesOn;
using platform::TwipsRect;

namespace {

// The tabs' captions stand right-aligned against their boxes.
QLabel* Caption(QWidget* parent, const char* name, const QString& text, QRect box,
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter)
{
    return MakeCartLabel(parent, name, text, box, alignment);
}

// The parent owns the button, so the pointer handed back is for use, not for deleting. An
// ampersand in the text marks the letter that works with Alt, as in "Pre&view".
QPushButton* Button(QWidget* parent, const QString& text, const char* name, QRect box)
{
    auto* button = named(new QPushButton(text, parent), name, box);
    // In a dialog, an auto-default button can take the Enter key pressed in an entry box. Switched
    // off, Enter in a field does not set off one of these commands.
    button->setAutoDefault(false);
    return button;
}

QToolButton* StepButton(QWidget* parent, const char* name, Qt::ArrowType arrow, QRect box)
{
    auto* button = named(new QToolButton(parent), name, box);
    button->setArrowType(arrow);
    // Held down, the button sends clicked again and again, so the step handlers joined to it in
    // connectQuoteTabs run once for each repeat and must be ready for quick successive calls.
    button->setAutoRepeat(true);
    return button;
}

// Sets the box's type to the largest size, the box's own at most and 6 points at least, in
// half points, that shows its whole text, as often as the text or the box's width changes.
class WholeFigures : public QObject {
public:
    // The box is also the QObject parent, so Qt deletes the helper with the box and mBox stays
    // valid for as long as the helper lives. Nothing is measured here: the first fit comes with
    // the first change of text or width.
    explicit WholeFigures(QLineEdit* box)
        : QObject(box)
        , mBox(box)
    {
        box->installEventFilter(this);
        // textChanged comes for typed text and for text set by the program alike, so computed
        // figures are fitted as well.
        connect(box, &QLineEdit::textChanged, this, &WholeFigures::fit);
    }

protected:
    // Sees the box's events before the box does and returns false for each, so the box still
    // handles them itself. By the time a resize event arrives the box already has its new width,
    // which is what fit measures.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            fit();
        else if (event->type() == QEvent::FontChange && !mFitting)
            mOwnPoints = 0; // the window gave the box another type (bold): that is its own now
        return false;
    }

private:
    // Works out the size from the box's own size each time, not from the size now shown, so that a
    // long figure shrinks the type and a shorter one lets it grow back.
    void fit()
    {
        QFont font = mBox->font();
        // Zero means that the own size is not known yet, so it is read from the font the box has
        // now. A font sized in pixels reports -1 points; the check below then leaves the box as it
        // is.
        if (mOwnPoints <= 0)
            mOwnPoints = font.pointSizeF();
        if (mOwnPoints <= 0)
            return;
        // The room for text is the width less both frames, the text margins and the five pixels
        // explained below. A box 100 pixels wide with a frame of 2 and no margins has 100 - 4 - 5
        // = 91 pixels.
        const int frame = mBox->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, mBox);
        const QMargins margins = mBox->textMargins();
        // A line edit keeps two pixels on each side of its text, and one for the cursor.
        const int room = mBox->width() - 2 * frame - margins.left() - margins.right() - 5;
        double points = mOwnPoints;
        font.setPointSizeF(points);
        // From an own size of 9 the tries are 9, 8.5, 8 and so on. At 6 the loop ends even if the
        // text is still too wide, and an own size of 6 or less is never reduced.
        while (points > 6 && QFontMetrics(font).horizontalAdvance(mBox->text()) > room) {
            points -= 0.5;
            font.setPointSizeF(points);
        }
        // Most changes of text need no other size. Leaving here spares the box a font change and
        // the new layout that goes with it.
        if (font.pointSizeF() == mBox->font().pointSizeF())
            return;
        // setFont delivers the FontChange event to eventFilter before it returns. Without the flag
        // the reduced size would be taken for the box's own, and the type could not grow back.
        mFitting = true;
        mBox->setFont(font);
        mFitting = false;
    }

    QLineEdit* mBox;
    // In points; zero until fit first reads it, and zero again after a font change from outside,
    // so that the next fit reads the new font.
    double mOwnPoints = 0;
    bool mFitting = false;
};

// A QDateEdit has no empty state, so the picker holds today's date until something sets another.
// Code that reads it cannot tell an untouched picker from one set to today.
QDateEdit* DatePicker(QWidget* parent, const char* name, QRect box)
{
    auto* picker = named(new QDateEdit(QDate::currentDate(), parent), name, box);
    picker->setCalendarPopup(true);
    // The format shows a short month name, a two-digit day and the full year, as in "Jan 05,
    // 2026".
    picker->setDisplayFormat(QStringLiteral("MMM dd, yyyy"));
    return picker;
}

// Money columns of the grids, as the system's currency format shows them.
QVariant CurrencyCell(const QVariant& value, int role)
{
    // Only the displayed text is formatted; the value passed in is left unchanged.
    if (role == Qt::DisplayRole)
        return vb::FormatVariant(value, QStringLiteral("Currency"));
    // The alignment flags go into the variant as a plain int, a form that item views read for this
    // role.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

} // namespace

void ShowFiguresWhole(QLineEdit* box)
{
    // The pointer need not be kept, as the box owns the helper. Call this once for a box: a second
    // helper would take the first one's reduced font for a change from outside and lose the real
    // own size.
    new WholeFigures(box);
}

// Needs the tab page and datOrdersNonTarno to exist already. The grid made here gets its columns
// later, in setUpOtherItemsGrid, which must therefore run after this.
void frmCart::createOtherItemsTab()
{
    QWidget* tab = tabOtherItems;
    frameNonTarno = named(new QGroupBox(QStringLiteral("Other Items for the Project"), tab), "frameNonTarno",
        TwipsRect(120, 120, 11500, 6000));
    // Positions count from the group box, not from the tab. The grid ends at 300 + 4890 = 5190
    // twips, which leaves 300 above the row of buttons at 5490.
    tgrdOrdersNonTarno = named(new platform::DataGrid(datOrdersNonTarno, frameNonTarno), "tgrdOrdersNonTarno",
        TwipsRect(120, 300, 11260, 4890));
    cmdAdd = Button(frameNonTarno, QStringLiteral("&Add New"), "cmdAdd", TwipsRect(120, 5490, 1500, 350));
    cmdAdd->setToolTip(QStringLiteral("Opens a blank row for entry of Non-Tarno items"));
    cmdDeleteNonTarno = Button(
        frameNonTarno, QStringLiteral("&Delete"), "cmdDeleteNonTarno", TwipsRect(1740, 5490, 1500, 350));
    cmdDeleteNonTarno->setToolTip(QStringLiteral("Deletes currently selected Non-Tarno item"));
}

void frmCart::createOrderTab()
{
    QWidget* tab = tabOrder;
    // Sender and receiver side by side; the Ship To label sits between the two boxes.
    lblFrom = Caption(tab, "lblFrom", QStringLiteral("From:"), TwipsRect(120, 120, 1800, 285));
    txtFrom = tabMovesOn(named(new QPlainTextEdit(tab), "txtFrom", TwipsRect(2040, 120, 4300, 1200)));
    lblShipTo = Caption(tab, "lblShipTo", QStringLiteral("Ship To:"), TwipsRect(6340, 120, 900, 285));
    txtShipTo = tabMovesOn(named(new QPlainTextEdit(tab), "txtShipTo", TwipsRect(7260, 120, 4300, 1200)));

    // Captions in the left column end at 120 + 1800 = 1920 twips and their boxes start at 2040, a
    // gap of 120 twips or a twelfth of an inch. A wider caption has to keep clear of that edge.
    Caption(tab, "lblProjectIDOrder", QStringLiteral("Project ID:"), TwipsRect(120, 1440, 1800, 315));
    txtProjectIDOrder = named(new QLineEdit(tab), "txtProjectIDOrder", TwipsRect(2040, 1440, 2500, 315));
    Caption(tab, "lblPurchaseOrder", QStringLiteral("Purchase Order:"), TwipsRect(4600, 1440, 1700, 315));
    txtPurchaseOrder = named(new QLineEdit(tab), "txtPurchaseOrder", TwipsRect(6360, 1440, 1700, 315));
    Caption(tab, "lblShipVia", QStringLiteral("Ship Via:"), TwipsRect(8120, 1440, 1000, 315));
    txtShipVia = named(new QLineEdit(tab), "txtShipVia", TwipsRect(9180, 1440, 2300, 315));

    Caption(tab, "lblOrderCreated", QStringLiteral("Order Created:"), TwipsRect(120, 1860, 1800, 315));
    dtOrderCreated = DatePicker(tab, "dtOrderCreated", TwipsRect(2040, 1860, 1800, 315));
    Caption(
        tab, "lblShipByDate", QStringLiteral("Requested Ship By Date:"), TwipsRect(3900, 1860, 2400, 315));
    dtStartDateTime = DatePicker(tab, "dtStartDateTime", TwipsRect(6360, 1860, 1700, 315));
    Caption(
        tab, "lblDoNotShipBefore", QStringLiteral("Do NOT Ship Before:"), TwipsRect(3900, 2280, 2400, 315));
    dtDoNotShipBefore = DatePicker(tab, "dtDoNotShipBefore", TwipsRect(6360, 2280, 1700, 315));

    chkMotor1725 = named(new QCheckBox(QStringLiteral("All Motors Approx 1725 RPM"), tab), "chkMotor1725",
        TwipsRect(2040, 2700, 3400, 315));
    chkMotor60Cycle = named(
        new QCheckBox(QStringLiteral("60 Cycle"), tab), "chkMotor60Cycle", TwipsRect(5500, 2700, 1500, 315));

    lblOtherInstructions = Caption(
        tab, "lblOtherInstructions", QStringLiteral("Other Instructions:"), TwipsRect(120, 3120, 1800, 315));
    txtOtherInstructions
        = named(new QLineEdit(tab), "txtOtherInstructions", TwipsRect(2040, 3120, 9600, 315));

    // A label shows "&&" as one ampersand only where the text is no mnemonic: say it plainly.
    lblCfmSpRpm = Caption(tab, "lblCfmSpRpm", QStringLiteral("CFM & SP or RPM Info:"),
        TwipsRect(2040, 3540, 3000, 285), Qt::AlignLeft | Qt::AlignVCenter);
    // This grid is bound to datOrderDetails, the same control whose repositioned signal runs
    // datOrderDetails_Reposition, so it shows the project's lines and not a list of its own.
    tgrdCFM_SP_RPM = named(
        new platform::DataGrid(datOrderDetails, tab), "tgrdCFM_SP_RPM", TwipsRect(2040, 3825, 9600, 2515));
    // The two buttons stand in the caption column, left of the grid that starts at 2040. They are
    // made enabled here, and connectQuoteTabs greys them.
    cmdPreviewOrder
        = Button(tab, QStringLiteral("Pre&view"), "cmdPreviewOrder", TwipsRect(120, 6070, 1800, 350));
    cmdPrintOrder = Button(tab, QStringLiteral("&Print"), "cmdPrintOrder", TwipsRect(120, 6500, 1800, 350));
}

// Builds the widgets only and connects nothing, so the values set here run no handlers.
// connectQuoteTabs uses these pointers and must come afterwards.
void frmCart::createQuotationTab()
{
    QWidget* tab = tabQuotation;
    frameQuoteInfo = named(
        new QGroupBox(QStringLiteral("Quote Info"), tab), "frameQuoteInfo", TwipsRect(120, 120, 11560, 1200));
    // The project ID holds a new project's date and time ("Dec 15, 2026 12:05:24 AM") whole.
    Caption(frameQuoteInfo, "lblCompany", QStringLiteral("Company"), TwipsRect(120, 300, 900, 315));
    txtCompany = named(new QLineEdit(frameQuoteInfo), "txtCompany", TwipsRect(1080, 300, 3000, 315));
    Caption(frameQuoteInfo, "lblPerson", QStringLiteral("Person"), TwipsRect(4160, 300, 800, 315));
    txtPerson = named(new QLineEdit(frameQuoteInfo), "txtPerson", TwipsRect(5020, 300, 2400, 315));
    Caption(frameQuoteInfo, "lblProjectIDQuotation", QStringLiteral("Project ID:"),
        TwipsRect(7500, 300, 1000, 315));
    txtProjectIDQuotation
        = named(new QLineEdit(frameQuoteInfo), "txtProjectIDQuotation", TwipsRect(8560, 300, 2880, 315));
    Caption(frameQuoteInfo, "lblTerms", QStringLiteral("Terms"), TwipsRect(120, 720, 900, 315));
    cboTerms = named(new QComboBox(frameQuoteInfo), "cboTerms", TwipsRect(1080, 720, 3600, 315));
    // Editable, so terms that are not in the list can be typed in.
    cboTerms->setEditable(true);
    Caption(frameQuoteInfo, "lblValidDays", QStringLiteral("Valid Days"), TwipsRect(4760, 720, 1100, 315));
    txtValidDays = named(new QLineEdit(frameQuoteInfo), "txtValidDays", TwipsRect(5920, 720, 800, 315));
    lblFreightTerms = Caption(
        frameQuoteInfo, "lblFreightTerms", QStringLiteral("Freight Terms"), TwipsRect(6500, 720, 1100, 315));
    cboFreight = named(new QComboBox(frameQuoteInfo), "cboFreight", TwipsRect(7660, 720, 2600, 315));
    // Besides allowing free text, this is what makes the box send editTextChanged, on which
    // cboFreight_Change depends.
    cboFreight->setEditable(true);
    // The freight terms are hidden in this window's design; the quotation prints them.
    lblFreightTerms->hide();
    // A hidden box keeps its text and still sends its signals, so the freight handlers run when
    // the program changes it.
    cboFreight->hide();

    // The pricing basis at the left, the values it gives at the right.
    framePriceSettings = named(new QGroupBox(QStringLiteral("Cost and Quote Basis"), tab),
        "framePriceSettings", TwipsRect(120, 1440, 5238, 2700));
    // The controls of the basis sit on this inner widget, and their positions count from its
    // corner, so moving the group box moves them all together.
    frameInsidePriceSettings
        = named(new QWidget(framePriceSettings), "frameInsidePriceSettings", TwipsRect(138, 280, 5000, 2350));
    QWidget* basis = frameInsidePriceSettings;
    lblTarnoItemsListTitle = Caption(
        basis, "lblTarnoItemsListTitle", QStringLiteral("Brulex Items, List"), TwipsRect(0, 0, 3500, 315));
    txtTarnoPriceUnbound = MakeCartValueBox(basis, "txtTarnoPriceUnbound", TwipsRect(3560, 0, 1440, 315));
    Caption(basis, "lblNewMultiplier", QStringLiteral("Rep Multiplier on Tarno List Price %"),
        TwipsRect(0, 420, 3500, 315));
    txtNewMultiplier = MakeCartValueBox(basis, "txtNewMultiplier", TwipsRect(3560, 420, 1100, 315), false);
    // The two arrows share the height of the entry beside them: 158 + 157 = 315 twips, the lower
    // one starting at 420 + 158 = 578.
    UpDown1Up = StepButton(basis, "UpDown1Up", Qt::UpArrow, TwipsRect(4680, 420, 300, 158));
    UpDown1Down = StepButton(basis, "UpDown1Down", Qt::DownArrow, TwipsRect(4680, 578, 300, 157));
    Caption(basis, "lblNewMarkUp", QStringLiteral("Percent Used to Obtain Mark-Up"),
        TwipsRect(0, 840, 3500, 315));
    txtNewMarkUp = MakeCartValueBox(basis, "txtNewMarkUp", TwipsRect(3560, 840, 1100, 315), false);
    UpDown4Up = StepButton(basis, "UpDown4Up", Qt::UpArrow, TwipsRect(4680, 840, 300, 158));
    UpDown4Down = StepButton(basis, "UpDown4Down", Qt::DownArrow, TwipsRect(4680, 998, 300, 157));
    Caption(basis, "lblMarkUpMethod", QStringLiteral("Mark-Up Method"), TwipsRect(0, 1260, 3000, 315));
    cmdMarkUpHelp = Button(basis, QString(), "cmdMarkUpHelp", TwipsRect(3120, 1245, 345, 345));
    cmdMarkUpHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    cmdMarkUpHelp->setToolTip(QStringLiteral("Mark-Up Methods"));
    // Takes three quarters of the button's size, so it must follow the call that gives the button
    // its geometry. A button of 23 pixels gets an icon of 17.
    cmdMarkUpHelp->setIconSize(cmdMarkUpHelp->size() * 3 / 4);
    cboMarkUpMethod = named(new QComboBox(basis), "cboMarkUpMethod", TwipsRect(3560, 1260, 1440, 315));
    cmdApply = Button(basis, QStringLiteral("Recalc&ulate"), "cmdApply", TwipsRect(3560, 1800, 1440, 350));
    // Starts greyed, so cmdApply_Click cannot be reached by a click until other code enables the
    // button.
    cmdApply->setEnabled(false);

    // Starts 80 twips after the basis box, which ends at 120 + 5238 = 5358, and ends at 5438 +
    // 6242 = 11680, level with the Quote Info box above.
    FrameRightPriceSettings = named(new QGroupBox(QStringLiteral("Cost and Quote Values"), tab),
        "FrameRightPriceSettings", TwipsRect(5438, 1440, 6242, 2700));
    FrameInsideRightPriceSettings = named(new QWidget(FrameRightPriceSettings),
        "FrameInsideRightPriceSettings", TwipsRect(142, 280, 6000, 2350));
    QWidget* values = FrameInsideRightPriceSettings;
    // The headings fix two columns, cost at 3360 and quote at 4700, each 1280 wide. The rows below
    // repeat these positions and step by 400 twips from 300 to 1900, so a column has to be moved
    // in every row.
    Caption(values, "lblRepCostHeading", QStringLiteral("Rep Cost"), TwipsRect(3360, 0, 1280, 285),
        Qt::AlignCenter);
    Caption(
        values, "lblQuoteHeading", QStringLiteral("Quote"), TwipsRect(4700, 0, 1280, 285), Qt::AlignCenter);
    Caption(values, "lblTarnoItems", QStringLiteral("Tarno Items"), TwipsRect(0, 300, 3300, 315));
    txtTarnoCostUnbound = MakeCartValueBox(values, "txtTarnoCostUnbound", TwipsRect(3360, 300, 1280, 315));
    txtTarnoQuoteUnbound = MakeCartValueBox(values, "txtTarnoQuoteUnbound", TwipsRect(4700, 300, 1280, 315));
    Caption(values, "lblNonTarnoItems", QStringLiteral("Non Tarno Items"), TwipsRect(0, 700, 3300, 315));
    txtNonTarnoCostUnbound
        = MakeCartValueBox(values, "txtNonTarnoCostUnbound", TwipsRect(3360, 700, 1280, 315));
    txtNonTarnoQuoteUnbound
        = MakeCartValueBox(values, "txtNonTarnoQuoteUnbound", TwipsRect(4700, 700, 1280, 315));
    Caption(values, "lblTotalItems", QStringLiteral("Total Tarno and Non Tarno Items"),
        TwipsRect(0, 1100, 3300, 315));
    txtTotalCostUnbound = MakeCartValueBox(values, "txtTotalCostUnbound", TwipsRect(3360, 1100, 1280, 315));
    txtTotalQuoteBeforeFreightUnbound
        = MakeCartValueBox(values, "txtTotalQuoteBeforeFreightUnbound", TwipsRect(4700, 1100, 1280, 315));
    lblFreightWeightCaption = Caption(values, "lblFreightWeightCaption",
        QStringLiteral("Add Freight if applicable (0 lbs, class 85)"), TwipsRect(0, 1500, 4640, 315));
    txtFreight = MakeCartValueBox(values, "txtFreight", TwipsRect(4700, 1500, 1280, 315), false);
    QLabel* contractor = Caption(
        values, "lblQuoteToContractor", QStringLiteral("Quote to Contractor"), TwipsRect(0, 1900, 4640, 315));
    txtTotalQuoteUnbound = MakeCartValueBox(values, "txtTotalQuoteUnbound", TwipsRect(4700, 1900, 1280, 315));
    QFont bold = contractor->font();
    bold.setBold(true);
    contractor->setFont(bold);
    // A WholeFigures helper on this box would take the bold type as the box's own, since this font
    // change does not come from its fit.
    txtTotalQuoteUnbound->setFont(bold);

    // The price style and the output at the left, the quotation's notes beside them.
    frameQuotation = named(new QGroupBox(QStringLiteral("View/Print Quotation"), tab), "frameQuotation",
        TwipsRect(120, 4260, 4200, 2200));
    // The order matters: a caption's place here becomes its index in optPricing, the number in its
    // object name and its position in the column. Moving an entry also changes which style is
    // checked at the start.
    const char* styles[] = { "Marked-up for Contractor", "Rep Cost", "No Pricing", "Tarno/Brulex Use Only",
        "Brulex Quotation" };
    for (int i = 0; i < 5; ++i) {
        // The buttons share one parent, so Qt lets only one of them be checked at a time without a
        // button group.
        optPricing[size_t(i)] = named(new QRadioButton(QString::fromLatin1(styles[i]), frameQuotation),
            QStringLiteral("optPricing_%1").arg(i));
        // The rows are 260 twips apart: the first stands at 300, the last at 300 + 4 * 260 = 1340.
        // The right edge, 150 + 2880 = 3030, stays just short of the output buttons at 3060.
        optPricing[size_t(i)]->setGeometry(TwipsRect(150, 300 + i * 260, 2880, 255));
    }
    // Checked before connectQuoteTabs joins the toggled handlers, so this choice does not call
    // UpdateQuotationOutput.
    optPricing[4]->setChecked(true);
    // Uses the same Alt letters as the Order tab's buttons. They do not clash, because Qt ignores
    // the shortcuts of widgets on a page that is not showing.
    cmdPreviewQuotation = Button(
        frameQuotation, QStringLiteral("Pre&view"), "cmdPreviewQuotation", TwipsRect(3060, 1340, 1050, 350));
    cmdPrintQuotation = Button(
        frameQuotation, QStringLiteral("&Print"), "cmdPrintQuotation", TwipsRect(3060, 1770, 1050, 350));
    frameExceptionsNotes = named(new QGroupBox(QStringLiteral("Exceptions and Notes"), tab),
        "frameExceptionsNotes", TwipsRect(4370, 4260, 7310, 2200));
    txtExceptionNotes = tabMovesOn(named(
        new QPlainTextEdit(frameExceptionsNotes), "txtExceptionNotes", TwipsRect(120, 300, 7070, 1660)));
}

void frmCart::setUpOtherItemsGrid()
{
    // Each entry ties a caption to a field of the row, and the order here is the order of the
    // widths below. Only the description goes without a cell formatter.
    tgrdOrdersNonTarno->gridModel()->setColumns(
        { { QStringLiteral("Qty"), QStringLiteral("[Quantity]"), true, platform::RightAlignedCell },
            { QStringLiteral("Description"), QStringLiteral("[Notes]"), true },
            { QStringLiteral("Unit List Price"), QStringLiteral("[Price]"), true, CurrencyCell },
            { QStringLiteral("Your Unit Cost"), QStringLiteral("[Cost]"), true, CurrencyCell },
            { QStringLiteral("Your Marked Up Quote"), QStringLiteral("[Quote]"), true, CurrencyCell } });
    // A typed value the row cannot take (text in the quantity) is said, and the old value stays.
    ReportStoreFailures(tgrdOrdersNonTarno);
    // The grid still lists the items of a project removed behind the window.
    tgrdOrdersNonTarno->gridModel()->setBeforeColUpdate(
        [this](int, const QVariant&, const QVariant&) { return ProjectTakesWrites(); });
    // Widths in twips that fill the grid of the window's design; the layout scales them.
    const int widths[] = { 700, 4500, 1700, 1900, 2100 };
    // Comes after setColumns, as a view ignores a width for a column its model does not have. The
    // widths add up to 10900 of the grid's 11260 twips, and the rest is left for the frame and a
    // scroll bar. A new column needs a width and a higher count here.
    for (int column = 0; column < 5; ++column)
        tgrdOrdersNonTarno->setColumnWidth(column, platform::TwipsToPixelsX(widths[column]));
    tgrdOrdersNonTarno->verticalHeader()->hide();
}

void frmCart::connectQuoteTabs()
{
    // The project row drives the whole window: every (re)load of it loads the pricing basis, the
    // other items and the lines. The current cart line decides the per-fan buttons.
    connect(datOrders, &platform::DataControl::repositioned, this, &frmCart::datOrders_Reposition);
    // The receiver is the window itself, so Qt drops the connection when either side is destroyed.
    connect(
        datOrderDetails, &platform::DataControl::repositioned, this, &frmCart::datOrderDetails_Reposition);

    // currentChanged reports only the new tab, while ssTab_Click wants the one just left, so that
    // index is remembered here, starting from the tab now open.
    mPreviousTab = ssTab->currentIndex();
    connect(ssTab, &QTabWidget::currentChanged, this, [this](int tab) {
        // The stored index moves on before the handler is called. Going from tab 2 to tab 4 passes
        // 2 and stores 4, so if the handler itself switches tabs, the nested call rightly gets 4
        // as the tab left.
        const int previous = mPreviousTab;
        mPreviousTab = tab;
        ssTab_Click(previous);
    });

    // Project fields.
    connect(txtReference, &QLineEdit::textChanged, this, [this] { txtReference_Change(); });
    // textChanged also comes when the program fills a box, so these handlers run while a project
    // is being loaded and not just when the user types. Setting the text a box already holds sends
    // nothing.
    connect(txtCompany, &QLineEdit::textChanged, this, [this] { txtCompany_Change(); });
    connect(txtPerson, &QLineEdit::textChanged, this, [this] { txtPerson_Change(); });
    connect(txtTag, &QLineEdit::textChanged, this, [this] { txtTag_Change(); });
    connect(txtProjectIDOrder, &QLineEdit::textChanged, this, [this] { txtProjectIDOrder_Change(); });
    connect(txtProjectIDQuotation, &QLineEdit::textChanged, this, [this] { txtProjectIDQuotation_Change(); });
    connect(chkActive, &QCheckBox::toggled, this, [this] { chkActive_Click(); });
    // Picking another entry changes both the index and the edited text, so one pick can run both
    // freight handlers; typing runs only this one.
    connect(cboFreight, &QComboBox::editTextChanged, this, [this] { cboFreight_Change(); });
    connect(cboFreight, &QComboBox::currentIndexChanged, this, [this] { cboFreight_Click(); });

    // The pricing entries.
    connect(txtNewMultiplier, &QLineEdit::textChanged, this, [this] { txtNewMultiplier_Change(); });
    connect(txtNewMarkUp, &QLineEdit::textChanged, this, [this] { txtNewMarkUp_Change(); });
    // Each pricing entry has two handlers: the change handler runs at every edit, even on a
    // half-typed number, while this one waits until the focus leaves the box.
    new LostFocusWatcher(txtNewMultiplier, [this] { return txtNewMultiplier_LostFocus(); });
    new LostFocusWatcher(txtNewMarkUp, [this] { return txtNewMarkUp_LostFocus(); });
    connect(UpDown1Up, &QToolButton::clicked, this, [this] { UpDown1_UpClick(); });
    connect(UpDown1Down, &QToolButton::clicked, this, [this] { UpDown1_DownClick(); });
    connect(UpDown4Up, &QToolButton::clicked, this, [this] { UpDown4_UpClick(); });
    connect(UpDown4Down, &QToolButton::clicked, this, [this] { UpDown4_DownClick(); });
    // Comes for changes by the program too, but not when the entry already chosen is picked again.
    connect(cboMarkUpMethod, &QComboBox::currentIndexChanged, this, [this] { cboMarkUpMethod_Click(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });

    // Greyed until their layouts exist; connectOutput enables the order's, and the quotation's
    // follow the price style, whose document may lack a layout that another style has.
    for (QPushButton* output : { cmdPreviewOrder, cmdPrintOrder, cmdPreviewQuotation, cmdPrintQuotation }) {
        output->setEnabled(false);
        output->setToolTip(QString::fromLatin1(kNotAvailableTip));
    }
    for (QRadioButton* style : optPricing)
        connect(style, &QRadioButton::toggled, this, [this](bool checked) {
            // A change of style toggles two buttons, the one switched off and the one switched on.
            // Acting only on the checked one gives a single update for each change.
            if (checked)
                UpdateQuotationOutput();
        });
}

void frmCart::UpdateQuotationOutput()
{
    // The answer holds for the style chosen at this moment, so this has to be called again
    // whenever the style changes.
    const bool available = QuotationLayoutsExist(PriceStyle());
    for (QPushButton* output : { cmdPreviewQuotation, cmdPrintQuotation }) {
        output->setEnabled(available);
        // An empty text removes the tip, so an enabled button no longer says that its output is
        // unavailable.
        output->setToolTip(available ? QString() : QString::fromLatin1(kNotAvailableTip));
    }
}
