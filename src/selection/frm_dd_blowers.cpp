// frmDDBlowers: the window as a whole - its controls, loading, the input handlers, the settings
// kept between sessions, the inputs remembered across Back, and the two ways of leaving.
#include "selection/frm_dd_blowers.h"

#include "platform/app_settings.h"
#include "platform/files.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl.h"
#include "selection/cart_transfer_seam.h"
#include "selection/duty_units.h"
#include "selection/frm_edd_graph.h"
#include "selection/quick_submittal_seam.h"
#include "shell/globals.h"
#include "shell/main_window_seam.h"
#include "shell/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <exception>

using namespace platform;

namespace {

// Section name shared by the two settings below. Form_Load reads them and Form_Unload writes them,
// whichever way the window is left.
const char* const kSection = "frmDDBlowers";
const SettingKey kShowSpSetting { kSection, "chkShowSP", "1" };
// The rank order is stored as its position in kOrderEntries, so "2" stands for the third entry, by
// model size. Moving entries would change the meaning of orders already stored, and adding or
// removing one also needs the range check in Form_Load changed.
const SettingKey kOrderSetting { kSection, "cboOrder", "2" };

// Layout, twips. The inputs run along the top; the results grid with its colour legend and the
// detail tabs fill the left below them; the actions stand in a column at the right, Back and
// Close at its foot.
constexpr int kMargin = 120;
constexpr int kGap = 128;
constexpr int kWindowWidth = 15120;
// "Quick Submittal" and "Configure Fan &" filled 1455 twips from edge to edge: the column gives
// its captions the margin of 150 twips on either side that every caption keeps.
constexpr int kButtonWidth = 1740;
constexpr int kButtonHeight = 350;
// The column keeps clear of the search frame's right edge, in which Search lines up with it.
constexpr int kButtonLeft = kWindowWidth - 2 * kMargin - kButtonWidth;
constexpr int kSearchTop = kMargin;
constexpr int kSearchHeight = 1300;
constexpr int kResultsLeft = kMargin;
// 13140 - 120 - 120 = 12900 twips: the grid and the detail tabs end one margin short of the button
// column.
constexpr int kResultsWidth = kButtonLeft - kMargin - kResultsLeft;
constexpr int kGridTop = kSearchTop + kSearchHeight + kMargin;
constexpr int kRowHeight = 285;
// Thirteen result rows below the heading (room for three lines) show without scrolling: the
// column layout takes the scroll bar's width from column 1 from the fourteenth on.
constexpr int kGridHeight = 3 * kRowHeight + 13 * kRowHeight + 60;
constexpr int kLegendHeight = 420;
// 120 + 4620 + 80 + 420 + 100 = 5340 twips: top margin, grid, gap, legend and the space under it.
// The legend is placed in createControls with the same margin and gap of 80, so the figures have
// to change together.
constexpr int kFramegrdHeight = kMargin + kGridHeight + 80 + kLegendHeight + 100;
constexpr int kSpecsTop = kGridTop + kFramegrdHeight + 100;
constexpr int kSpecsHeight = 3500;
// 6980 + 3500 + 120 = 10600 twips. The constructor fixes the window at this size, so anything
// added above has to fit in or raise the sum.
constexpr int kWindowHeight = kSpecsTop + kSpecsHeight + kMargin;

// index is the button's place in Command7 and the number handed to Command7_Click, not its place
// in the column; "Quick Submittal" is 5 although it stands seventh. In a caption a single & marks
// the access key and && shows one ampersand.
struct ActionCaption {
    int index;
    const char* caption;
};
// In the order they stand in the column.
const ActionCaption kActions[] { { 0, "&Series Info" }, { 1, "&Image" }, { 2, "Dra&wing" },
    { 3, "Curve &Zoom" }, { 6, "&Print List" }, { 7, "&AMCA Rating" }, { 5, "Quick Submittal" },
    { 8, "Configure Fan && Submittal" } };
// Quick Submittal stays greyed while the submittals have not registered, and Configure Fan while
// the cart cannot take the fan onto its workbench.

const QStringList kOrderEntries { QStringLiteral("Closest to desired CFM"),
    QStringLiteral("Most CFM change from Low to High Speed"),
    QStringLiteral("Smallest to largest Model Size") };
// Form_Load chooses from this list by position, so "Single Phase" has to stay at index 1 unless
// the number there changes too.
const QStringList kPhaseEntries { QStringLiteral("All"), QStringLiteral("Single Phase"),
    QStringLiteral("230/460V 3-Phase"), QStringLiteral("575V 3-Phase") };

// Column 1 (the model) reads from the left, every other column centred, whoever writes the cells.
class ColumnAlignment : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base class fills the option first, taking over any alignment the item carries; setting
    // displayAlignment afterwards is what lets the column rule win. It reaches the body cells,
    // while Form_Load aligns the headings by the same rule.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment
            = Qt::AlignVCenter | (index.column() == 1 ? Qt::AlignLeft : Qt::AlignHCenter);
    }
};

QLabel* label(const char* name, const QString& text, QWidget* parent, QRect box)
{
    return named(new QLabel(text, parent), name, box);
}

// The elevation list's entries: sea level first, then one per record of altfile.dta (a name
// and an elevation in feet). A file that cannot be read leaves sea level alone and says why.
QStringList elevationEntries(bool metric, QString* error)
{
    // The unit is part of the entry text, and the figure always follows an '@', because
    // setElevationNumber later reads the number back out of the chosen text.
    const QString unit = metric ? QStringLiteral(" Meters") : QStringLiteral(" Feet");
    QStringList entries { QStringLiteral("Sea Level - @ 0") + unit };
    const QString path = resolvePath(gDataPath, QStringLiteral("altfile.dta"));
    QString text;
    try {
        text = readTextFile(path);
    } catch (const std::exception&) {
        *error = QStringLiteral("The elevation list %1 cannot be read; only sea level is listed.")
                     .arg(QDir::toNativeSeparators(path));
        // The caller still gets a usable list with one entry; a filled error string is the sign
        // that reading failed.
        return entries;
    }
    // Names and figures alternate in the text. A last name without a figure is listed with 0
    // instead of reading past the end.
    vb::InputReader in(text);
    while (!in.atEnd()) {
        const QString name = in.readText();
        const double feet = in.atEnd() ? 0.0 : in.readNumber();
        // The metres pass through single precision before they become text, which keeps stray
        // double digits out of the list: 5280 feet gives 5280 * 0.3048 = 1609.344.
        const QString figure = metric ? vb::CStrSingle(vb::Sng(feet * 0.3048)) : vb::CStr(feet);
        entries << name + QStringLiteral("  @") + figure + unit;
    }
    return entries;
}

} // namespace

// Shows the one instance, making it if needed. A window just made is centred on the visible main
// window, or else on its screen; one already loaded stays where the user moved it and merely comes
// to the front.
void frmDDBlowers::showWindow()
{
    // Asked before instance(), which loads the window and would make the answer true in every
    // case.
    const bool fresh = !isLoaded();
    frmDDBlowers* form = instance();
    if (fresh) {
        const QWidget* owner = form->parentWidget();
        const QScreen* display = form->screen();
        const QRect area = owner && owner->isVisible() ? owner->frameGeometry()
                                                       : (display ? display->availableGeometry() : QRect());
        // With neither a visible owner nor a screen the area is a null rectangle, which is not
        // valid, and the window keeps its default place.
        if (area.isValid())
            form->move(area.center() - form->rect().center());
    }
    form->show();
    form->raise();
    form->activateWindow();
}

// The controls are made before the handlers are connected: connectHandlers needs the filled
// Command7 array, and the starting values set in createControls then run no handler. Filling the
// lists and restoring the inputs is left to Form_Load.
frmDDBlowers::frmDDBlowers(QWidget* owner)
    : UnloadableDialog(sInstance, owner,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmDDBlowers"));
    setModal(false);
    setFixedSize(TwipsRect(0, 0, kWindowWidth, kWindowHeight).size());
    createControls();
    connectHandlers();
}

frmDDBlowers::~frmDDBlowers() = default;

// Builds the window from top to bottom: search frame, results grid with legend, detail tabs,
// action column. Results, tabs and actions start hidden, as there is nothing to show before a
// search.
void frmDDBlowers::createControls()
{
    SearchParameters = named(new QGroupBox(QStringLiteral("Search Parameters"), this), "SearchParameters",
        TwipsRect(kMargin, kSearchTop, kWindowWidth - 2 * kMargin, kSearchHeight));
    QGroupBox* p = SearchParameters;
    lblCFMTitle = label("lblCFMTitle", QStringLiteral("CFM"), p, TwipsRect(240, 330, 1300, 300));
    txtCFM = named(new QLineEdit(p), "txtCFM", TwipsRect(240, 640, 1300, 360));
    lblSPTitle = label("lblSPTitle", QStringLiteral("in. wg"), p, TwipsRect(1740, 330, 1300, 300));
    txtSP = named(new QLineEdit(p), "txtSP", TwipsRect(1740, 640, 1300, 360));
    Label2 = label("Label2", QStringLiteral("Motor Phase"), p, TwipsRect(3240, 330, 2400, 300));
    cboPhase = named(new QComboBox(p), "cboPhase", TwipsRect(3240, 640, 2400, 360));
    Label1 = label("Label1", QStringLiteral("Rank by"), p, TwipsRect(5840, 330, 4000, 300));
    cboOrder = named(new QComboBox(p), "cboOrder", TwipsRect(5840, 640, 4000, 360));
    chkShowSP = named(new QCheckBox(QStringLiteral("Show SP && RPM Values"), p), "chkShowSP",
        TwipsRect(10040, 640, 2800, 360));
    chkShowSP->setChecked(true);
    // The button is a child of the search frame, which itself starts one margin from the window's
    // edge. Taking that margin off gives 13020, and 120 + 13020 = 13140 puts Search exactly above
    // the action column.
    const int searchLeft = kButtonLeft - kMargin;
    cmdSearch = named(new QPushButton(QStringLiteral("&Search"), p), "cmdSearch",
        TwipsRect(searchLeft, 640, kButtonWidth, kButtonHeight));
    // As the default button of a dialog it is pressed by Enter, so a duty can be typed and
    // searched without the mouse.
    cmdSearch->setDefault(true);

    // The entries that never enter the search: tolerance, temperature and elevation (printed
    // with the selection list).
    Label6 = label("Label6", QStringLiteral("Tolerance %"), p, TwipsRect(240, 1000, 1000, 250));
    txtTolerance
        = named(new QLineEdit(QStringLiteral("10"), p), "txtTolerance", TwipsRect(1240, 1000, 500, 250));
    UpDown1 = named(new QSpinBox(p), "UpDown1", TwipsRect(1740, 1000, 300, 250));
    lblTempTitle = label("lblTempTitle", QStringLiteral("Temp. °F"), p, TwipsRect(2240, 1000, 1000, 250));
    txtTemp = named(new QLineEdit(p), "txtTemp", TwipsRect(3240, 1000, 800, 250));
    lblAltitudeTitle
        = label("lblAltitudeTitle", QStringLiteral("Altitude ft."), p, TwipsRect(4240, 1000, 1000, 250));
    comboElevation = named(new QComboBox(p), "comboElevation", TwipsRect(5240, 1000, 3000, 250));
    comboElevation->setEditable(true);
    comboElevation->setInsertPolicy(QComboBox::NoInsert);
    txtElevation
        = named(new QLineEdit(QStringLiteral("0"), p), "txtElevation", TwipsRect(8240, 1000, 800, 250));
    // Hidden, yet still in use: their values are set, carried between units and, for temperature
    // and elevation, remembered across Back. The code can therefore rely on these pointers.
    for (QWidget* hidden : std::initializer_list<QWidget*> { Label6, txtTolerance, UpDown1, lblTempTitle,
             txtTemp, lblAltitudeTitle, comboElevation, txtElevation })
        hidden->hide();

    Framegrd = named(
        new QGroupBox(this), "Framegrd", TwipsRect(kResultsLeft, kGridTop, kResultsWidth, kFramegrdHeight));
    grdModels = named(new QTableWidget(Framegrd), "grdModels",
        TwipsRect(kMargin, kMargin, kResultsWidth - 2 * kMargin, kGridHeight));
    grdModels->setColumnCount(14);
    grdModels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdModels->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdModels->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grdModels->setSortingEnabled(false);
    grdModels->verticalHeader()->hide();
    grdModels->verticalHeader()->setDefaultSectionSize(TwipsToPixelsY(kRowHeight));
    // The columns are sized to the grid's width, the scroll bar's room included.
    grdModels->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdModels->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdModels->horizontalHeader()->setHighlightSections(false);
    grdModels->horizontalHeader()->setSectionsClickable(false);
    grdModels->setItemDelegate(new ColumnAlignment(grdModels));
    // A column without a heading item shows its own number; an empty item leaves the heading
    // blank.
    for (int c = 0; c < 14; ++c)
        grdModels->setHorizontalHeaderItem(c, new QTableWidgetItem());

    // The airflow colours explained, below the grid they colour.
    frameLegend = named(new QGroupBox(Framegrd), "frameLegend",
        TwipsRect(kMargin, kMargin + kGridHeight + 80, kResultsWidth - 2 * kMargin, kLegendHeight));
    const struct {
        const int* rgb;
        const char* text;
    } legend[] { { kDdWithin5Percent, "Within 5% of desired CFM" },
        { kDdWithin10Percent, "Between 5 and 10% of desired CFM" },
        { kDdBeyond10Percent, "Not within 10% of desired CFM" } };
    // The three pairs start at 240, 4440 and 8640 twips. The last text ends at 8640 + 520 + 3400 =
    // 12560, just inside the legend's width of 12660, so a fourth pair would need a smaller step.
    int left = 240;
    for (const auto& entry : legend) {
        auto* swatch = new QLabel(frameLegend);
        swatch->setGeometry(TwipsRect(left, 110, 400, 200));
        swatch->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3); border: 1px solid black;")
                                  .arg(entry.rgb[0])
                                  .arg(entry.rgb[1])
                                  .arg(entry.rgb[2]));
        auto* text = new QLabel(QString::fromUtf8(entry.text), frameLegend);
        text->setGeometry(TwipsRect(left + 520, 60, 3400, 300));
        left += 4200;
    }
    // Hidden explicitly, so that showing the window does not show it as well. Its isHidden() is
    // also the test by which cboOrder_Click and FollowUnits know whether there are results on
    // view.
    Framegrd->hide();

    // Has to exist before createDetailControls() below, which fills it.
    framespecs = named(
        new QTabWidget(this), "framespecs", TwipsRect(kResultsLeft, kSpecsTop, kResultsWidth, kSpecsHeight));
    framespecs->hide();
    createDetailControls();

    int top = kGridTop;
    for (const ActionCaption& action : kActions) {
        const QString caption = QString::fromUtf8(action.caption);
        auto* button = named(new QPushButton(caption, this), QStringLiteral("Command7_%1").arg(action.index));
        int height = kButtonHeight;
        if (action.index == 8) {
            // Too long for one line of the column: it breaks before "Submittal", and assistive
            // technology still reads the caption whole.
            button->setText(QStringLiteral("Configure Fan &&\nSubmittal"));
            button->setAccessibleName(QStringLiteral("Configure Fan & Submittal"));
            height = 2 * kButtonHeight;
        }
        button->setGeometry(TwipsRect(kButtonLeft, top, kButtonWidth, height));
        button->hide();
        // Availability is asked here, while the button is made, so what counts is what has
        // registered by the time the window is created.
        if ((action.index == 5 && !QuickSubmittal().available())
            || (action.index == 8 && !CartTransfer().available())) {
            button->setEnabled(false);
            button->setToolTip(QStringLiteral("Not available in this version."));
        }
        Command7[action.index] = button;
        // Moves on by the button's real height, since the two-line button is 700 twips high and
        // the others 350.
        top += height + kGap;
    }
    // Close and Back are measured up from the foot of the detail tabs: Close starts at 10130 twips
    // and Back at 9652, well below the last action, which ends at 5586.
    const int bottom = kSpecsTop + kSpecsHeight;
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose",
        TwipsRect(kButtonLeft, bottom - kButtonHeight, kButtonWidth, kButtonHeight));
    cmdContinue = named(new QPushButton(QStringLiteral("&Back"), this), "cmdContinue",
        TwipsRect(kButtonLeft, bottom - 2 * kButtonHeight - kGap, kButtonWidth, kButtonHeight));
}

// The kind of signal matters. activated comes from a pick by the user, even of the same entry, and
// not from setCurrentIndex; textChanged and toggled also fire when code changes the value, so code
// that must keep the results has to block them.
void frmDDBlowers::connectHandlers()
{
    connect(cboOrder, &QComboBox::activated, this, [this] { cboOrder_Click(); });
    connect(cboPhase, &QComboBox::activated, this, [this] { cboPhase_Click(); });
    connect(txtCFM, &QLineEdit::textChanged, this, [this] { txtCFM_Change(); });
    connect(txtSP, &QLineEdit::textChanged, this, [this] { txtSP_Change(); });
    connect(txtTemp, &QLineEdit::textChanged, this, [this] { txtTemp_Change(); });
    connect(txtTolerance, &QLineEdit::textChanged, this, [this] { txtTolerance_Change(); });
    connect(comboElevation, &QComboBox::activated, this, [this] { comboElevation_Click(); });
    connect(comboElevation, &QComboBox::editTextChanged, this, [this] {
        // Picking an entry also rewrites the text; only typing is a change.
        const int index = comboElevation->currentIndex();
        // After a pick the text equals the current entry and activated does the work. Typed text
        // differs from the entry still current, or there is no current entry, and so counts as a
        // change that hides the results.
        if (index < 0 || comboElevation->currentText() != comboElevation->itemText(index))
            comboElevation_Change();
    });
    connect(chkShowSP, &QCheckBox::toggled, this, [this] { chkShowSP_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdContinue, &QPushButton::clicked, this, [this] { cmdContinue_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // The array has a gap at element 4, hence the null test. Each button passes on its own index,
    // caught by value.
    for (int i = 0; i < int(Command7.size()); ++i) {
        if (Command7[i])
            connect(Command7[i], &QPushButton::clicked, this, [this, i] { Command7_Click(i); });
    }
    connect(grdModels, &QTableWidget::cellClicked, this, [this] { grdModels_Click(); });
    connect(grdModels, &QTableWidget::currentCellChanged, this, [this] { grdModels_RowColChange(); });
}

// Fills the lists and defaults first, then lays the remembered duty and the stored settings over
// them. The order matters: the defaults would otherwise wipe out what Back had kept.
void frmDDBlowers::Form_Load()
{
    // Several handlers do run during the load, because setText on the boxes fires textChanged and
    // ends in hideResults. The flag stays set until the last step.
    mLoading = true;
    // Leaving counts as Close until cmdContinue_Click says otherwise.
    mLeftByBack = false;
    {
        const QSignalBlocker block(cboOrder);
        cboOrder->clear();
        cboOrder->addItems(kOrderEntries);
        cboOrder->setCurrentIndex(-1);
    }
    // Notes the units the captions and boxes are about to be written in; FollowUnits compares this
    // with the units in force to see whether there is anything to do.
    mUnitsMetric = gMetricUnits;
    ShowDutyCaptions(lblCFMTitle, lblSPTitle, lblTempTitle, lblAltitudeTitle, gMetricUnits);
    cboPhase->clear();
    cboPhase->addItems(kPhaseEntries);
    // The phase is not among the inputs kept in gDdLast, so a load starts on "Single Phase", also
    // after Back.
    cboPhase->setCurrentIndex(1);
    setWindowTitle(Blowersl::isLoaded() ? Blowersl::instance()->windowTitle()
                                        : QStringLiteral("Zephal 13.0 Blower Selection"));
    txtCFM->clear();
    txtSP->clear();
    // The same room temperature in either unit: (70 - 32) / 1.8 = 21.1.
    txtTemp->setText(gImperialUnits ? QStringLiteral("70") : QStringLiteral("21.1"));
    txtElevation->setText(QStringLiteral("0"));
    loadElevationList();

    grdModels->setRowCount(0);
    grdModels->setColumnCount(14);
    // Two rows high, or three lines of the heading font where the SP headings need them.
    const int headingLines = 3 * grdModels->horizontalHeader()->fontMetrics().lineSpacing() + 6;
    grdModels->horizontalHeader()->setFixedHeight(std::max(2 * TwipsToPixelsY(kRowHeight) + 4, headingLines));
    grdModels->setWordWrap(true);
    grdModels->setStyleSheet(QStringLiteral("QTableWidget { background-color: %1; gridline-color: black; }")
                                 .arg(txtCFM->palette().color(QPalette::Base).name()));
    static const char* const headings[14] { "Rank", "Model", "Motor HP", "High Speed CFM", "High Speed RPM",
        "High Speed SP", "Med Speed CFM", "", "Med Speed SP", "Low Speed CFM", "", "Low Speed SP", "", "" };
    for (int c = 0; c < 14; ++c) {
        QTableWidgetItem* heading = grdModels->horizontalHeaderItem(c);
        if (!heading)
            grdModels->setHorizontalHeaderItem(c, heading = new QTableWidgetItem());
        // Columns 7, 10, 12 and 13 have no text here, and their headings are left as they are.
        if (*headings[c])
            heading->setText(QString::fromUtf8(headings[c]));
        heading->setTextAlignment(Qt::Alignment(
            int(Qt::AlignVCenter | (c == 1 ? Qt::AlignLeft : Qt::AlignHCenter)) | Qt::TextWordWrap));
    }
    grdModels->setColumnHidden(11, true);
    grdModels->horizontalHeaderItem(11)->setData(Qt::UserRole, 0);
    SetGridColumns();

    // Zero means nothing was remembered: the duty boxes then stay empty and the temperature keeps
    // its default.
    if (gDdLast.Sp != 0)
        txtSP->setText(vb::CStr(gDdLast.Sp));
    if (gDdLast.Cfm != 0)
        txtCFM->setText(vb::CStr(gDdLast.Cfm));
    if (gDdLast.Temperature != 0)
        txtTemp->setText(vb::CStr(gDdLast.Temperature));
    if (!gDdLast.Elevation.isEmpty()) {
        {
            // The signal is held back and the handler called directly, so it runs exactly once.
            // Left to the signal, a remembered text equal to the current entry would not count as
            // a change.
            const QSignalBlocker block(comboElevation);
            comboElevation->setEditText(gDdLast.Elevation);
        }
        comboElevation_Change();
    }

    // Anything but "0" ticks the box, including the default "1" when nothing is stored.
    chkShowSP->setChecked(kShowSpSetting.read().trimmed() != QLatin1String("0"));
    // A stored order outside the list reads as the default, so that Search always has an order.
    bool whole = false;
    // Text that is not a whole number, such as an empty string, leaves whole false, and a figure
    // such as 7 fails the range test; both end as 2.
    int order = kOrderSetting.read().trimmed().toInt(&whole);
    if (!whole || order < 0 || order > 2)
        order = 2;
    // Setting the index from code does not send activated, so no reordering starts here.
    cboOrder->setCurrentIndex(order);
    mLoading = false;
}

void frmDDBlowers::loadElevationList()
{
    // A missing elevation list is reported once and leaves sea level; the window goes on.
    QString error;
    QStringList entries = elevationEntries(gMetricUnits, &error);
    // Taken before the sort, while sea level is still the first entry; afterwards it can stand
    // anywhere and is found again by its text.
    const QString seaLevel = entries.first();
    std::stable_sort(entries.begin(), entries.end(),
        [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    {
        // Clearing and refilling change the edit text, which would run comboElevation_Change and
        // hide the results that FollowUnits means to keep. txtElevation is therefore not touched
        // here and remains the caller's task.
        const QSignalBlocker block(comboElevation);
        comboElevation->clear();
        comboElevation->addItems(entries);
        comboElevation->setCurrentIndex(comboElevation->findText(seaLevel));
    }
    if (!error.isEmpty())
        MsgBox(error, MsgOk | MsgExclamation);
}

void frmDDBlowers::FollowUnits()
{
    if (mUnitsMetric == gMetricUnits)
        return;
    const bool toMetric = gMetricUnits;
    // Set before the work below. A message from loadElevationList can take the activation away and
    // give it back, which calls this method again; that call then returns at the test above.
    mUnitsMetric = gMetricUnits;
    // The same duty in the other units, not a change of entry: the results stay shown.
    CarryDutyBoxes(txtCFM, txtSP, txtTemp, toMetric);
    ShowDutyCaptions(lblCFMTitle, lblSPTitle, lblTempTitle, lblAltitudeTitle, gMetricUnits);
    const double elevation = vb::Val(txtElevation->text());
    loadElevationList();
    // At sea level nothing is left to carry: the fresh list already has that entry chosen and the
    // number is 0 in both units.
    if (elevation != 0) {
        const double carried = CarriedAltitude(elevation, toMetric);
        {
            // A bare figure matches no list entry, so without the blocker it would pass for typing
            // and hide the results.
            const QSignalBlocker quiet(comboElevation);
            comboElevation->setEditText(vb::CStr(carried));
        }
        const QSignalBlocker quiet(txtElevation);
        txtElevation->setText(vb::CStr(carried));
    }
    // The cells are rewritten first, then the columns laid out, and last the chosen row's details
    // drawn again.
    if (!Framegrd->isHidden()) {
        showDutyCellsInUnits();
        SetGridColumns();
        grdModels_Click();
    }
    if (frmEDDGraph::isLoaded())
        frmEDDGraph::instance()->ShowInUnits();
}

// ActivationChange arrives on losing the focus as well as on gaining it; isActiveWindow() picks
// out the gain, the moment the user returns after switching units elsewhere.
void frmDDBlowers::changeEvent(QEvent* event)
{
    UnloadableDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FollowUnits();
}

// Called when an input changes, since the rows listed no longer answer what the boxes say. The
// grid's contents are not cleared here, just taken out of view.
void frmDDBlowers::hideResults()
{
    Framegrd->hide();
    framespecs->hide();
    UpdateResultVisibility();
}

// Reads the number after the '@' of an entry, so "Town  @5280 Feet" gives 5280. Typed text without
// an '@' is read from its start: "1200" gives 1200, and text that does not begin with a number
// gives 0.
void frmDDBlowers::setElevationNumber()
{
    const QString text = comboElevation->currentText();
    const int at = text.indexOf(QLatin1Char('@'));
    txtElevation->setText(vb::CStr(vb::Val(at >= 0 ? text.mid(at + 1) : text)));
}

void frmDDBlowers::cboOrder_Click()
{
    // With no results on view there is nothing to sort; the choice simply stays in the box.
    if (Framegrd->isHidden())
        return;
    Reorder();
    setGridRow(1);
    grdModels->scrollToTop();
    // Called directly, because a current cell that keeps its place sends no change signal although
    // another model may now stand in it.
    grdModels_Click();
}

void frmDDBlowers::cboPhase_Click()
{
    hideResults();
}

void frmDDBlowers::txtCFM_Change()
{
    hideResults();
}

void frmDDBlowers::txtSP_Change()
{
    hideResults();
}

void frmDDBlowers::txtTemp_Change()
{
    hideResults();
}

void frmDDBlowers::txtTolerance_Change()
{
    hideResults();
}

void frmDDBlowers::comboElevation_Change()
{
    setElevationNumber();
    hideResults();
}

void frmDDBlowers::comboElevation_Click()
{
    // Unlike typing, a pick from the list leaves the results on view; the elevation takes no part
    // in the search.
    setElevationNumber();
}

void frmDDBlowers::chkShowSP_Click()
{
    // Showing or hiding these columns is a matter of layout, so the rated results stay and no
    // search runs.
    SetGridColumns();
}

void frmDDBlowers::cmdContinue_Click()
{
    // Set before unload(), because Form_Unload reads it to tell Back from Close. If the unload is
    // refused the flag is taken back, or a later Close would be treated as Back.
    mLeftByBack = true;
    if (!unload())
        mLeftByBack = false;
}

void frmDDBlowers::cmdClose_Click()
{
    unload();
}

void frmDDBlowers::keyPressEvent(QKeyEvent* event)
{
    // QDialog would close on Escape. Accepting the key and returning keeps it from the base class;
    // other keys go on as usual.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    UnloadableDialog::keyPressEvent(event);
}

void frmDDBlowers::Form_Unload()
{
    // Both settings are saved on either way out; the duty below is kept on Back alone.
    kOrderSetting.write(QString::number(cboOrder->currentIndex()));
    kShowSpSetting.write(chkShowSP->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    if (mLeftByBack) {
        gDdLast.Sp = vb::Val(txtSP->text());
        gDdLast.Cfm = vb::Val(txtCFM->text());
        gDdLast.Temperature = vb::Val(txtTemp->text());
        gDdLast.Elevation = comboElevation->currentText();
        Blowersl::showSelection();
    } else {
        // Close ends the whole selection: the blower selection goes too, and the remembered inputs
        // return to zero and empty, the values Form_Load takes as nothing to restore.
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        gDdLast.Sp = 0;
        gDdLast.Cfm = 0;
        gDdLast.Temperature = 0;
        gDdLast.Elevation.clear();
    }
}

float frmDDBlowers::typedCfmInchPound() const
{
    const double cfm = vb::Val(txtCFM->text());
    // One CFM is 0.4719474 l/s, so 500 l/s gives about 1059.4 CFM. An empty box reads as 0, and
    // the result is rounded to single precision.
    return vb::Sng(gMetricUnits ? cfm / 0.4719474439326437 : cfm);
}

float frmDDBlowers::typedSpInchPound() const
{
    const double sp = vb::Val(txtSP->text());
    // One in. wg is about 249.08 Pa, so 500 Pa gives about 2.007 in. wg.
    return vb::Sng(gMetricUnits ? sp / 249.0800018310547 : sp);
}
