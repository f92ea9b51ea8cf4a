// frmQuickSubmittal: the window, its scratch project and its closing.
#include "submittals/frm_quick_submittal.h"

#include "cart/cart_globals.h"
#include "cart/cart_services.h"
#include "cart/cart_window_seam.h"
#include "cart/motor_query.h"
#include "engine/direct_drive.h"
#include "engine/engine_globals.h"
#include "engine/plenum_answers.h"
#include "engine/series_rules.h"
#include "platform/app_settings.h"
#include "platform/clock.h"
#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "selection/drive_seam.h"
#include "selection/frm_dd_blowers.h"
#include "shell/duty_text.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "submittals/submittal_preparation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

using namespace platform;

// Takes the fan of the current selection through a one-off submittal that is backed by a temporary
// order in the price database. ShowQuickSubmittal opens a fresh window, and Form_Load turns the
// selection and drive globals into an order and a fan line, to which data controls tie the boxes.
// Unloading deletes the scratch orders by their marker. The motor lists choose again when they
// change, while mLoading holds the belt-drive choice back during the load. The kind of fan decides
// which tabs show, and the belt-drive tab's visibility in turn decides whether a list change may
// choose a motor.
QuickMotorChoice gQuickMotor;

// Assigning a default-made value clears the whole choice at once, so a field added to
// QuickMotorChoice later is reset here without a further line. The registration below ties this
// function to the module-state reset.
void ResetQuickSubmittal()
{
    gQuickMotor = QuickMotorChoice();
}

namespace {

const platform::ModuleReset kReset("submittals/frm_quick_submittal", &ResetQuickSubmittal);

// The remembered choice of the option picture pages, shared with the other submittal dialogs.
const QString kSubmittalsSection = QStringLiteral("Submittals");
const QString kExtraPagesValue = QStringLiteral("ExtraPages");

// Form_Unload compares the motor part number box with this exact text to decide whether the drive
// must be chosen again, so code that reports a failed search has to write this constant and not a
// wording of its own.
const char* const kNoMatchingMotor = "No Matching Brulex Motor";
const char* const kNotesText
    = "Quick Submittals are not saved and is simply a quick way to generate a submittal.  If you want to "
      "save the submittal information or price the fan you need to use the Configure Fan && Submittal from "
      "the Selection Screen.  This will create a project file that can be opened again.";

// Both roles lie above Qt::UserRole and differ from each other, so the hidden keys collide neither
// with Qt's own item data nor with one another. Items are written and read through these roles,
// never by their visible text.
constexpr int kOptionKeyRole = Qt::UserRole + 1;
constexpr int kPartNumberRole = Qt::UserRole + 2;

// A registry text read as a truth value: a number is true unless 0, "True" is true.
bool SettingIsTrue(const QString& text)
{
    // The text is trimmed first, so " TRUE " passes the comparison. Other texts go by their
    // number: "1" and "-1" are true, "0" is false.
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    return vb::Val(trimmed) != 0;
}

// The flag column of the price list an option must carry: "[US]" or "[Canada]".
QString CountryColumn()
{
    // The name becomes part of the SQL text, because a column name cannot be passed as a bound ?
    // value. That is why just these two spellings are accepted, case included, and anything else
    // stops the load with an error.
    if (gPriceCountry == QLatin1String("US") || gPriceCountry == QLatin1String("Canada"))
        return QLatin1Char('[') + gPriceCountry + QLatin1Char(']');
    throw DbError(QStringLiteral("Unknown price list: ") + gPriceCountry);
}

// Turns the chosen price field into a column name for an order by clause. An empty answer from
// PriceColumn would leave a gap in the SQL, so it is raised here as an error that names the field.
QString PriceColumnOrThrow()
{
    const QString column = PriceColumn(gPriceField);
    if (column.isEmpty())
        throw DbError(QStringLiteral("Unknown price column: ") + gPriceField);
    return column;
}

void RestorePointer()
{
    // Override cursors belong to QApplication. Under a plain QCoreApplication, or with no
    // application at all, the cast gives null and there is nothing to restore.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Qt keeps override cursors on a stack, and one restore takes off one entry. The loop empties
    // the stack, so the pointer is normal again however many were pushed before a failure,
    // including those pushed by a caller.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// The rotation texts of a clockwise fan: "CW" in any case, but not "CCW".
bool IsClockwise(const QString& rotation)
{
    // "CCW" itself contains "CW", so the first test alone would take a counterclockwise fan for a
    // clockwise one. A text holding both counts as not clockwise.
    return rotation.contains(QLatin1String("CW"), Qt::CaseInsensitive)
        && !rotation.contains(QLatin1String("CCW"), Qt::CaseInsensitive);
}

QLabel* Caption(QWidget* parent, const QString& text, QRect box)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(box);
    return label;
}

QLabel* GreenLabel(QWidget* parent, const char* name, const QString& text, QRect box)
{
    // Colours the text through the label's own palette copy, so other labels keep their colour.
    // Parent ownership applies as usual: the label is deleted with the widget it sits on.
    QLabel* label = named(new QLabel(text, parent), name, box);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    label->setPalette(palette);
    return label;
}

} // namespace

// The comparison is exact and case-sensitive. A true answer moves the motor choice to the
// direct-drive tab and hides the belt-drive tab, so a series added here also needs motors that
// FillDirectDriveMotors can list.
bool IsQuickPlenumSeries(const QString& series)
{
    return series == QLatin1String("XQJDC") || series == QLatin1String("XQJDP")
        || series == QLatin1String("XQJDL");
}

// Runs the window from load to removal and blocks while it is open. The steps depend on their
// order: drop an old window, load, restore the pointer, show modally, unload. A failed load is
// reported and the window is never shown.
void ShowQuickSubmittal(QWidget* owner)
{
    // Form_Load appends to the lists without clearing them and adds a new scratch order, so it
    // must run on a new window. One left open is therefore unloaded before instance() is asked
    // again.
    if (frmQuickSubmittal::isLoaded())
        frmQuickSubmittal::instance()->unload();
    frmQuickSubmittal* form = frmQuickSubmittal::instance();
    // The window may be gone by the time control returns from the load or the modal run. The
    // QPointer turns null when the object is deleted, so the later unload calls test it and not
    // the raw pointer.
    QPointer<frmQuickSubmittal> self(form);
    try {
        form->Form_Load();
    } catch (const std::exception& error) {
        RestorePointer();
        ShowError(ErrorText(error));
        // Unloading removes whatever scratch rows the load got to write.
        if (self)
            self->unload();
        return;
    }
    // Form_Load restores the pointer at its end as well; repeating it costs nothing, as the loop
    // in RestorePointer finds an empty stack.
    RestorePointer();
    dialogService().showModal(form->objectName(), [form, owner] { return form->execOwnedBy(owner, true); });
    // A window left open by a test's step still removes its scratch project.
    if (self)
        self->unload();
}

// Answers null when no window is loaded and creates none, unlike instance(), so a caller has to
// test the result.
frmQuickSubmittal* frmQuickSubmittal::loadedInstance()
{
    return sInstance.data();
}

// The controls must exist before the handlers are connected, since connect needs the real widgets.
// This order also means that nothing done while the controls are built can run a handler.
frmQuickSubmittal::frmQuickSubmittal(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedDialogFlags)
{
    createControls();
    connectHandlers();
}

frmQuickSubmittal::~frmQuickSubmittal() = default;

// Builds the whole window in code, with positions given in twips and converted to pixels. The tabs
// are addressed by number elsewhere, so the order of the addTab calls is fixed: 0 project, 1
// options and notes, 2 belt-drive motor, 3 direct-drive motor.
void frmQuickSubmittal::createControls()
{
    setObjectName(QStringLiteral("frmQuickSubmittal"));
    setWindowTitle(QStringLiteral("Quick Submittal"));
    setModal(true);
    setFixedSize(TwipsToPixelsX(12300), TwipsToPixelsY(8715));

    cmdPreview = named(
        new QPushButton(QStringLiteral("Pre&view"), this), "cmdPreview", TwipsRect(10920, 180, 1215, 420));
    cmdPrint = named(
        new QPushButton(QStringLiteral("&Print"), this), "cmdPrint", TwipsRect(10920, 690, 1215, 420));
    cmdClose = named(
        new QPushButton(QStringLiteral("&Close"), this), "cmdClose", TwipsRect(10920, 1200, 1215, 420));

    frameProject = named(new QGroupBox(QStringLiteral("Submittal Summary Information"), this), "frameProject",
        TwipsRect(120, 60, 10650, 2790));
    Caption(frameProject, QStringLiteral("Model"), TwipsRect(240, 300, 700, 255));
    lblModel = GreenLabel(frameProject, "lblModel", QString(), TwipsRect(960, 300, 2400, 255));
    lblMotorDriveSelection = named(new QLabel(QStringLiteral("Motor/Drive Selection"), frameProject),
        "lblMotorDriveSelection", TwipsRect(3450, 300, 2150, 255));
    lblDrive = GreenLabel(
        frameProject, "lblDrive", QStringLiteral("Auto Select"), TwipsRect(5650, 300, 4900, 255));
    chkDoNotPrintMotorInformation
        = named(new QCheckBox(QStringLiteral("Do Not Print Motor Information on Submittal"), frameProject),
            "chkDoNotPrintMotorInformation", TwipsRect(240, 650, 5000, 285));
    chkDoNotPrintDriveInformation
        = named(new QCheckBox(QStringLiteral("Do Not Print Drive Information on Submittal"), frameProject),
            "chkDoNotPrintDriveInformation", TwipsRect(5400, 650, 5100, 285));
    lblSubmittalNotes
        = GreenLabel(frameProject, "lblSubmittalNotes", QString(), TwipsRect(240, 1020, 10200, 1060));
    lblSubmittalNotes->setWordWrap(true);
    lblSubmittalNotes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    chkExtraPages
        = named(new QCheckBox(QStringLiteral("Include additional submittal pages for selected options.  "
                                             "Not all options have additional information."),
                    frameProject),
            "chkExtraPages", TwipsRect(240, 2220, 10200, 315));

    sstabOptions = named(new QTabWidget(this), "sstabOptions", TwipsRect(120, 2970, 12060, 5640));

    // Tab 0: the project fields, two columns of labelled boxes.
    auto* projectTab = new QWidget;
    cmdProjectLookUp = named(new QPushButton(QStringLiteral("Project Name"), projectTab), "cmdProjectLookUp",
        TwipsRect(120, 180, 1500, 330));
    // Greyed while no customer cards are installed to fill the boxes from.
    cmdProjectLookUp->setEnabled(bool(ProjectServices().showCustomerCards));
    txtProjectName = named(new QLineEdit(projectTab), "txtProjectName", TwipsRect(1740, 180, 3900, 315));
    // Exactly one of line and plain is set in a row: a single-line box or a multi-line one. Both
    // point at the window's member pointers, so the loop below fills the members themselves. The
    // loop dereferences plain whenever line is null, so a row with neither would crash.
    struct Box {
        const char* caption;
        QLineEdit** line;
        QPlainTextEdit** plain;
        const char* name;
        int left, top, height;
    };
    const Box boxes[] = {
        { "Engineer", &txtEngineer, nullptr, "txtEngineer", 0, 660, 315 },
        { "Location", &txtLocation, nullptr, "txtLocation", 0, 1140, 315 },
        { "Submitted By", nullptr, &txtSubmittedBy, "txtSubmittedBy", 0, 1620, 1500 },
        { "Project #", &txtProjectNumber, nullptr, "txtProjectNumber", 5880, 180, 315 },
        { "Architect", &txtArchitect, nullptr, "txtArchitect", 5880, 660, 315 },
        { "Reference", &txtReference, nullptr, "txtReference", 5880, 1140, 315 },
        { "Contractor", nullptr, &txtContractor, "txtContractor", 5880, 1620, 1500 },
        { "Equipment Tag:", &Text1, nullptr, "Text1", 0, 3360, 315 },
    };
    // A box is spoken of by its label (a text too long for its field), not by the field it stores.
    for (const Box& b : boxes) {
        QLabel* label = Caption(
            projectTab, QString::fromLatin1(b.caption), TwipsRect(b.left + 120, b.top + 30, 1500, 255));
        // The field starts 1740 twips right of the column's left edge. The second column at 5880
        // therefore has its fields at 7620, and with a width of 3900 they end at 11520, inside the
        // 12060 of the tab widget.
        const QRect at = TwipsRect(b.left + 1740, b.top, 3900, b.height);
        if (b.line) {
            *b.line = named(new QLineEdit(projectTab), b.name, at);
            label->setBuddy(*b.line);
        } else {
            *b.plain = tabMovesOn(named(new QPlainTextEdit(projectTab), b.name, at));
            (*b.plain)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            label->setBuddy(*b.plain);
        }
    }
    // Its label is the button that looks the project up.
    txtProjectName->setAccessibleName(cmdProjectLookUp->text());
    sstabOptions->addTab(projectTab, QStringLiteral("Project Info"));

    // Tab 1: options and notes.
    auto* optionsTab = new QWidget;
    Caption(optionsTab, QStringLiteral("Options"), TwipsRect(120, 120, 3000, 255));
    lstOptions = named(new QListWidget(optionsTab), "lstOptions", TwipsRect(120, 400, 6600, 4620));
    QLabel* notes = Caption(optionsTab, QStringLiteral("Notes"), TwipsRect(6900, 120, 3000, 255));
    Text2 = tabMovesOn(named(new QPlainTextEdit(optionsTab), "Text2", TwipsRect(6900, 400, 4920, 4620)));
    notes->setBuddy(Text2);
    sstabOptions->addTab(optionsTab, QStringLiteral("Options/Notes"));

    // Tab 2: the motor and the drive; every "..." starts the drive change.
    auto* motorTab = new QWidget;
    // Makes a caption and a read-only box 2400 twips to its right, so a left of 120 puts the box
    // at 2520. Read-only stops typing alone; the data controls and the code can still set the
    // text.
    auto readOnly = [motorTab](const char* caption, const char* name, int left, int top, int width) {
        QLabel* label = Caption(motorTab, QString::fromLatin1(caption), TwipsRect(left, top + 30, 2350, 255));
        auto* box = named(new QLineEdit(motorTab), name, TwipsRect(left + 2400, top, width, 315));
        box->setReadOnly(true);
        label->setBuddy(box);
        return box;
    };
    txtMotorHP = readOnly("Motor HP", "txtMotorHP", 120, 180, 1500);
    txtMotorFrame = readOnly("Frame", "txtMotorFrame", 120, 600, 1500);
    txtMotorPosition = readOnly("Motor Position", "txtMotorPosition", 120, 1020, 1500);
    txtMotorRPM = readOnly("Motor RPM", "txtMotorRPM", 120, 1440, 1500);
    txtMotorPosition->setMaxLength(10);
    txtMotorRPM->setMaxLength(10);
    txtMotorPartNumber = readOnly("Brulex Motor Part Number", "txtMotorPartNumber", 120, 1860, 2700);
    // Wide enough for a sheave, bushing or belt named with its maker's part number.
    constexpr int kDriveBoxWidth = 3000;
    txtMotorPulley = readOnly("Motor Pulley:", "txtMotorPulley", 5700, 180, kDriveBoxWidth);
    txtTurnsOpen = readOnly("Turns Open:", "txtTurnsOpen", 5700, 600, kDriveBoxWidth);
    txtBlowerPulley = readOnly("Blower Pulley:", "txtBlowerPulley", 5700, 1020, kDriveBoxWidth);
    txtBushing = readOnly("Bushing:", "txtBushing", 5700, 1440, kDriveBoxWidth);
    txtBelt = readOnly("Belt:", "txtBelt", 5700, 1860, kDriveBoxWidth);
    auto list = [motorTab](const char* caption, const char* name, int top) {
        Caption(motorTab, QString::fromLatin1(caption), TwipsRect(120, top + 30, 2100, 255));
        return named(new QComboBox(motorTab), name, TwipsRect(2280, top, 2700, 315));
    };
    cboMotorType = list("Motor Type", "cboMotorType", 2520);
    cboMotorPhase = list("Motor Phase", "cboMotorPhase", 2940);
    cboMotorVolts = list("Motor Volts", "cboMotorVolts", 3360);
    cmdDrives = named(
        new QPushButton(QStringLiteral("&Change"), motorTab), "cmdDrives", TwipsRect(8160, 2400, 1215, 420));
    // Beside the motor boxes (0 to 3) and the drive boxes (4 to 8).
    const int dotsTops[] = { 180, 600, 1020, 1440, 180, 600, 1020, 1440, 1860 };
    // The first four buttons stand right of the motor boxes, which end at 120 + 2400 + 1500 =
    // 4020, so 4080 leaves a small gap. The other five stand right of the drive boxes at 5700 +
    // 2400 + 3000 + 120 = 11220 and follow kDriveBoxWidth if it changes.
    for (int i = 0; i < 9; ++i) {
        const int left = i < 4 ? 4080 : 5700 + 2400 + kDriveBoxWidth + 120;
        cmdChangeMotorDrives[i] = named(new QPushButton(QStringLiteral("..."), motorTab),
            QStringLiteral("cmdChangeMotorDrives_%1").arg(i));
        cmdChangeMotorDrives[i]->setGeometry(TwipsRect(left, dotsTops[i], 360, 315));
    }
    sstabOptions->addTab(motorTab, QStringLiteral("Motor && Drive Information"));

    // Tab 3: the direct-drive motors of the plenum series.
    auto* ddTab = new QWidget;
    Caption(ddTab, QStringLiteral("Direct Drive Motor Options:"), TwipsRect(120, 180, 2600, 255));
    Caption(ddTab, QStringLiteral("RPM"), TwipsRect(2880, 210, 500, 255));
    cboDDRPM = named(new QComboBox(ddTab), "cboDDRPM", TwipsRect(3420, 180, 1200, 315));
    Caption(ddTab, QStringLiteral("Voltage"), TwipsRect(4860, 210, 800, 255));
    cboDDVoltage = named(new QComboBox(ddTab), "cboDDVoltage", TwipsRect(5700, 180, 1200, 315));
    lstDDMotors = named(new QListWidget(ddTab), "lstDDMotors", TwipsRect(120, 600, 11700, 4500));
    // Each motor is one line of text, and a fixed-pitch font keeps characters at the same position
    // under each other from line to line. The style hint makes Qt look for another monospaced font
    // where the named one is not installed.
    QFont fixed(QStringLiteral("Liberation Mono"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(7.5);
    lstDDMotors->setFont(fixed);
    chkDDMotor = named(new QCheckBox(ddTab), "chkDDMotor", TwipsRect(7200, 180, 300, 255));
    chkDDMotor->hide();
    sstabOptions->addTab(ddTab, QStringLiteral("Direct Drive Motor Selection"));

    // Three data controls stand for three records: the scratch order, its fan line and its motor
    // line. Binding here only ties boxes to field names; the database and the queries are set in
    // Form_Load, once the order's key is known.
    datOrders = new DataControl(this);
    datOrderDetails = new DataControl(this);
    datOrderDetailsMotor = new DataControl(this);
    datOrders->bind(txtProjectName, QStringLiteral("Project Name"));
    datOrders->bind(txtEngineer, QStringLiteral("Engineer"));
    datOrders->bind(txtLocation, QStringLiteral("Location"));
    datOrders->bind(txtSubmittedBy, QStringLiteral("Submitted By"));
    datOrders->bind(txtProjectNumber, QStringLiteral("Project Number"));
    datOrders->bind(txtArchitect, QStringLiteral("Architect"));
    datOrders->bind(txtReference, QStringLiteral("Reference"));
    datOrders->bind(txtContractor, QStringLiteral("Contractor"));
    datOrderDetails->bind(chkDoNotPrintDriveInformation, QStringLiteral("Hide Drives"));
    datOrderDetails->bind(chkDoNotPrintMotorInformation, QStringLiteral("Hide Motor"));
    datOrderDetails->bind(Text2, QStringLiteral("User Notes"));
    datOrderDetails->bind(Text1, QStringLiteral("Tag"));
    datOrderDetails->bind(txtMotorRPM, QStringLiteral("Motor RPM"));
    datOrderDetails->bind(txtMotorPulley, QStringLiteral("Motor Pulley"));
    datOrderDetails->bind(txtTurnsOpen, QStringLiteral("Turns Open"));
    datOrderDetails->bind(txtBlowerPulley, QStringLiteral("Blower Pulley"));
    datOrderDetails->bind(txtBushing, QStringLiteral("Bushing"));
    datOrderDetails->bind(txtBelt, QStringLiteral("Belt"));
    datOrderDetails->bind(txtMotorPosition, QStringLiteral("Motor Position"));
    // Horsepower and frame come from the motor line, while the motor's RPM and position are bound
    // to the fan line above. Moving a box from one control to the other would make it show a
    // different record.
    datOrderDetailsMotor->bind(txtMotorHP, QStringLiteral("HP"));
    datOrderDetailsMotor->bind(txtMotorFrame, QStringLiteral("Frame"));
}

// Each connection uses the window as its context object, so Qt drops it when the window is
// destroyed. The lambdas also swallow the signal arguments, which the handlers do not take.
void frmQuickSubmittal::connectHandlers()
{
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdProjectLookUp, &QPushButton::clicked, this, [this] { cmdProjectLookUp_Click(); });
    connect(cmdDrives, &QPushButton::clicked, this, [this] { cmdDrives_Click(); });
    for (int i = 0; i < 9; ++i)
        connect(cmdChangeMotorDrives[i], &QPushButton::clicked, this,
            [this, i] { cmdChangeMotorDrives_Click(i); });
    // A choice made by the code runs the handler as the user's does.
    connect(cboMotorPhase, &QComboBox::currentIndexChanged, this, [this] { cboMotorPhase_Click(); });
    // currentIndexChanged fires for choices made in code too, and also when the first entries are
    // added to an empty list, because Qt then makes entry 0 current. Form_Load has to allow for
    // both.
    connect(cboMotorType, &QComboBox::currentIndexChanged, this, [this] { cboMotorType_Click(); });
    connect(cboMotorVolts, &QComboBox::currentIndexChanged, this, [this] { cboMotorVolts_Click(); });
    connect(cboDDVoltage, &QComboBox::currentIndexChanged, this, [this] { cboDDVoltage_Click(); });
    connect(cboDDRPM, &QComboBox::currentIndexChanged, this, [this] { cboDDRPM_Click(); });
    // itemChanged reports any change of an item, unticking included. Only an item that is now
    // ticked is passed on, so a user may untick the chosen motor and leave none chosen.
    connect(lstDDMotors, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (item->checkState() == Qt::Checked)
            lstDDMotors_ItemCheck(lstDDMotors->row(item));
    });
}

// ---- The entries and their keys --------------------------------------------------------------

QString frmQuickSubmittal::optionKey(const QListWidgetItem* item)
{
    // A null item, such as the current item of an empty list, gives an empty key instead of a
    // crash. The key is whichever column Form_Load named for that group of options: the reference
    // for series and model options, the part number for the rest.
    return item ? item->data(kOptionKeyRole).toString() : QString();
}

QString frmQuickSubmittal::directDrivePartNumber(const QListWidgetItem* item)
{
    return item ? item->data(kPartNumberRole).toString() : QString();
}

// Adds one unticked motor and returns its item, which the list owns from addItem on. The part
// number travels as hidden data, so directDrivePartNumber can find the motor again without parsing
// the displayed text.
QListWidgetItem* frmQuickSubmittal::addDirectDriveMotor(const QString& text, const QString& partNumber)
{
    auto* item = new QListWidgetItem(text);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setData(kPartNumberRole, partNumber);
    // Signals of the list are held back until the function returns, so adding a motor cannot be
    // taken for a choice by the user.
    const QSignalBlocker quiet(lstDDMotors);
    item->setCheckState(Qt::Unchecked);
    lstDDMotors->addItem(item);
    return item;
}

// ---- Load ------------------------------------------------------------------------------------

void frmQuickSubmittal::Form_Load()
{
    // The wait cursor stays up if anything below throws. ShowQuickSubmittal catches the error and
    // clears the cursor, so a new caller of Form_Load would have to do the same.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!gPriceDb)
        throw DbError(QStringLiteral("The price database is not open."));

    // 1. The lists at their defaults; each choice runs its handler, the belt-drive motor waiting
    //    for the end of the load.
    mLoading = true;
    // The direct-drive handlers do not look at mLoading, so adding entries and choosing 460 each
    // run the motor fill. That fill reports its own errors and does not end the load.
    cboDDVoltage->addItems({ "115", "200", "208", "230", "380", "460", "575" });
    cboDDVoltage->setCurrentIndex(cboDDVoltage->findText(QStringLiteral("460")));
    cboDDRPM->addItems({ "All", "1725", "3600", "1200" });
    // Entry 1 is "1725"; entry 0, "All", was current as soon as the entries were added. A change
    // in the order of this list would change the default speed.
    cboDDRPM->setCurrentIndex(1);
    sstabOptions->setCurrentIndex(0);
    cboMotorPhase->addItems({ "1 Phase", "3 Phase" });
    // Entry 0 became current when the entries were added, so this line normally changes nothing.
    // The handler ran at that moment and stored "1 Phase" in gQuickMotor even though mLoading kept
    // the motor choice waiting.
    cboMotorPhase->setCurrentIndex(0);
    cboMotorType->addItems({ "ODP", "TEFC", "ODP Two Speed", "Explosion Proof", "Premium Efficiency" });
    cboMotorType->setCurrentIndex(0);
    cboMotorVolts->addItems(
        { "115", "200", "208", "230", "460", "575", "115/208/230", "208/230", "208/230/460", "230/460" });
    // Fans above 3 BHP start at 230 volts, the others at 115: exactly 3 gives 115, 3.1 gives 230.
    // findText matches whole entries by default, so "230" does not find "208/230".
    cboMotorVolts->setCurrentIndex(
        cboMotorVolts->findText(gSelBhp > 3 ? QStringLiteral("230") : QStringLiteral("115")));
    // From here on a change in the belt-drive lists chooses a motor at once. The first choice
    // itself is made in step 13, after the order and the fan line exist.
    mLoading = false;

    // 2, 3.
    chkExtraPages->setChecked(
        SettingIsTrue(GetSetting(kSubmittalsSection, kExtraPagesValue, QStringLiteral("1"))));
    // A QLabel without a buddy does not treat & as a shortcut mark and would show both characters,
    // so the doubled sign is reduced to one.
    lblSubmittalNotes->setText(
        QString::fromLatin1(kNotesText).replace(QStringLiteral("&&"), QStringLiteral("&")));

    // 4. The window the fan comes from; the direct-drive window wins when both are open.
    mDirectDrive = false;
    mDrivesAvailable = false;
    Blowersl* blowers = Blowersl::isLoaded() ? Blowersl::instance() : nullptr;
    if (frmDDBlowers::isLoaded()) {
        mDirectDrive = true;
    } else if (blowers) {
        // isEnabledTo ignores whether the selection window itself is disabled, as it can be while
        // a dialog is over it. It asks only about the button and the parents between it and the
        // window.
        QPushButton* drives = blowers->Command7[4];
        mDrivesAvailable = drives && drives->isEnabledTo(blowers);
    }

    // 5. The plenum series choose their motor on the direct-drive tab.
    mPlenumSeries = IsQuickPlenumSeries(gSelSeries);
    // The filters are first set from empty lists and then replaced if the series has a row, so a
    // series without one does not inherit the filters of an earlier selection. Both must be in
    // place before the motors are filled.
    if (mPlenumSeries) {
        gIncludeSql = OptionFilterSql(QStringLiteral("Include"), QString());
        gExcludeSql = OptionFilterSql(QStringLiteral("Exclude"), QString());
        const QList<QSqlRecord> series
            = gPriceDb->rows(QStringLiteral("Select * from [Series] where [Series]=?"), { gSelSeries });
        if (!series.isEmpty()) {
            gIncludeSql = OptionFilterSql(
                QStringLiteral("Include"), series.first().value(QStringLiteral("Include")).toString());
            gExcludeSql = OptionFilterSql(
                QStringLiteral("Exclude"), series.first().value(QStringLiteral("Exclude")).toString());
        }
        // Called directly and not through the wrapper with its own error box, so a failure here
        // ends the load and the window is not shown half filled.
        FillDirectDriveMotors();
        chkDDMotor->setChecked(true);
        lblMotorDriveSelection->setText(QStringLiteral("Motor Selection"));
        lblDrive->setText(QStringLiteral("Select motor using the 'Direct Drive Motor Selection' tab"));
        // The advice is longer than the box made for "Auto Select" and was cut at the frame: it
        // starts after the shorter caption and runs to the frame's edge.
        const int adviceLeft = lblMotorDriveSelection->x()
            + lblMotorDriveSelection->fontMetrics().horizontalAdvance(lblMotorDriveSelection->text())
            + TwipsToPixelsX(120);
        // The width is the larger of the old one and the space left to the frame's edge, so the
        // label may grow but never shrinks.
        lblDrive->setGeometry(adviceLeft, lblDrive->y(),
            std::max(lblDrive->width(), frameProject->contentsRect().right() - adviceLeft),
            lblDrive->height());
        chkDoNotPrintDriveInformation->hide();
    }
    // Tab 2 and tab 3 exclude each other: a plenum series gets the direct-drive list, any other
    // series the belt-drive tab. Step 13 may still hide tab 2 when no drive is available.
    sstabOptions->setTabVisible(2, !mPlenumSeries);
    sstabOptions->setTabVisible(3, mPlenumSeries);

    // 6. The scratch order.
    datOrders->setDatabase(gPriceDb.get());
    datOrders->setRecordSource(QStringLiteral("Select * from [Orders] where [Order ID]=-1"));
    datOrders->refresh();
    // The time is read once, so the date and the time in the reference belong to the same moment
    // even when the load runs across midnight.
    const QDateTime now = platform::now();
    // The marker in [Total Cost] together with [Active] = 0 is what identifies a scratch order.
    // Form_Unload deletes by the same two conditions, so changing either here without the other
    // would leave rows behind.
    const QVariant orderKey = datOrders->addNew(
        { { QStringLiteral("Total Cost"), kQuickSubmittalMarker }, { QStringLiteral("Active"), 0 },
            { QStringLiteral("Reference"),
                vb::Format(now, QStringLiteral("Short Date")) + QLatin1Char(' ')
                    + vb::Format(now, QStringLiteral("Short Time")) } });
    mOrderId = int32_t(orderKey.toLongLong());

    // 7.
    datOrderDetailsMotor->setDatabase(gPriceDb.get());
    datOrderDetailsMotor->setRecordSource(
        QStringLiteral("Select * from [Order Details] where [Order ID]=? and [Type]='MOTORS'"), { mOrderId });
    datOrderDetailsMotor->refresh();

    // 8 to 12. The fan line.
    datOrderDetails->setDatabase(gPriceDb.get());
    datOrderDetails->setRecordSource(
        QStringLiteral("Select * from [Order Details] where [Order ID]=? and [Type]='BLOWERS'"),
        { mOrderId });
    datOrderDetails->refresh();
    // The line is collected in a map and written by a single addNew in step 12. Later inserts
    // under the same key replace earlier values, as step 11 does with the BHP of a direct-drive
    // fan. -1 is the database's way of writing true.
    QVariantMap line {
        { QStringLiteral("Order ID"), mOrderId },
        // Every line of the scratch order shares one group, as the report reads them by group.
        { QStringLiteral("Group ID"), 0 },
        { QStringLiteral("Type"), QStringLiteral("BLOWERS") },
        { QStringLiteral("Item Name"), gSelModel + QLatin1Char(' ') + gRotationText },
        { QStringLiteral("Series"), gSelSeries },
        { QStringLiteral("Direct Drive"), mDirectDrive ? -1 : 0 },
        { QStringLiteral("SP"), vb::SingleValue(gSelSp) },
        { QStringLiteral("HP"), vb::SingleValue(gSelBhp) },
        { QStringLiteral("BHP"), vb::SingleValue(gSelBhp) },
        { QStringLiteral("SE"), vb::SingleValue(gSelStaticEfficiency) },
        { QStringLiteral("RPM"), vb::SingleValue(gSelRpm) },
        { QStringLiteral("CFM"), vb::SingleValue(gSelCfm) },
    };
    // The selection shows the air in the units on screen; the line keeps degrees F and feet, as
    // every fan line does. Without the selection window the line holds no air figures.
    if (blowers && blowers->txtTemperature)
        line.insert(QStringLiteral("Temperature"),
            KeptDutyFigure(DutyFigure::Temperature, vb::Val(blowers->txtTemperature->text()), gMetricUnits));
    if (blowers && blowers->txtAltitude)
        line.insert(QStringLiteral("Altitude"),
            KeptDutyFigure(DutyFigure::Elevation, vb::Val(blowers->txtAltitude->text()), gMetricUnits));

    // The plenum answers of the search the fan was chosen in stay with its line.
    for (const auto& [column, value] :
        PlenumAnswerColumns(SessionPlenumAnswers(gSelModel, gSelCfm), gSelModel, gSelCfm))
        line.insert(column, value);

    // 9. The shaft diameter the drive was chosen for, in inches.
    double shaft = 0;
    // The diameter of the chosen drive comes first; if it reads as 0, the selection window's own
    // shaft is used. For a direct-drive fan, or one without a drive, it stays 0 and step 10 looks
    // the model up without a shaft.
    if (!mDirectDrive && mDrivesAvailable) {
        shaft = vb::Val(gDrive.ShaftDiameter);
        if (shaft == 0 && blowers)
            shaft = blowers->mShaftInches;
    }

    // 10. The model's [Blowers] row: of that shaft when there is one, else the first.
    QList<QSqlRecord> blowerRows;
    if (shaft != 0)
        blowerRows
            = gPriceDb->rows(QStringLiteral("Select * from [Blowers] where [Model]=? and [Shaft Diameter]=?"),
                { gSelModel, shaft });
    // This catches both cases, no shaft known and no row for that shaft. In the second case the
    // code and weights come from the first row of the model, which may be listed for another
    // shaft.
    if (blowerRows.isEmpty())
        blowerRows = gPriceDb->rows(QStringLiteral("Select * from [Blowers] where [Model]=?"), { gSelModel });
    // The weights stay 0 when the model has no row or the row gives none. Step 11 reads 0 as
    // unknown and then takes the rated direct-drive weights instead.
    double unitWeight = 0;
    double shipWeight = 0;
    if (!blowerRows.isEmpty()) {
        const QSqlRecord& row = blowerRows.first();
        unitWeight = vb::Val(row.value(QStringLiteral("Net Weight")).toString());
        shipWeight = vb::Val(row.value(QStringLiteral("Ship Weight")).toString());
        QString code = row.value(QStringLiteral("Part Number")).toString();
        const QString cwCode = row.value(QStringLiteral("CW Part Number")).toString();
        // The separate clockwise number is used only if the row has one; otherwise a clockwise fan
        // keeps the ordinary part number and does not end up with an empty code.
        if (IsClockwise(gRotationText) && !cwCode.isEmpty())
            code = cwCode;
        line.insert(QStringLiteral("Code"), code);
        line.insert(QStringLiteral("Unit Weight"), unitWeight);
        line.insert(QStringLiteral("Ship Weight"), shipWeight);
    }

    // 11. The drive, or the direct-drive motor's values.
    if (!mDirectDrive && mDrivesAvailable) {
        // The drive is copied out of the global gDrive, so the line holds what was selected when
        // the window opened. Names stay text, while position, turns and RPM are turned from text
        // into numbers.
        line.insert(QStringLiteral("Belt"), gDrive.Belt);
        line.insert(QStringLiteral("Blower Pulley"), gDrive.BlowerPulley);
        line.insert(QStringLiteral("Motor Pulley"), gDrive.MotorPulley);
        line.insert(QStringLiteral("Bushing"), gDrive.Bushing);
        line.insert(QStringLiteral("Frame"), QString::number(gDrive.MotorFrame));
        line.insert(QStringLiteral("Motor Position"), vb::Val(gDrive.MotorPosition));
        line.insert(QStringLiteral("Turns Open"), vb::Val(gDrive.TurnsOpen));
        line.insert(QStringLiteral("Motor RPM"), vb::Val(gDrive.MotorRpm));
        line.insert(QStringLiteral("Shaft Diameter"), vb::CStr(float(shaft)));
    } else if (mDirectDrive) {
        DirectDrivePoint point;
        point.Series = gSelSeries;
        point.Model = gSelModel;
        point.BuildCurves = false;
        // A model the rating cannot find has told the user so; its values stay 0 or empty.
        RateDirectDriveFan(point);
        // Replaces the BHP put into the map above: a selected 2.0 with a factor of 1.05 is stored
        // as 2.1. [HP] keeps the unmultiplied figure.
        line.insert(QStringLiteral("BHP"), vb::Round(vb::SingleValue(gSelBhp * point.BhpFactor), 2));
        line.insert(QStringLiteral("DD Motor Phase"), point.PhaseText);
        // Builds one text from distance and level: 5 feet and 72 give "dB(A)@5 ft = 72".
        line.insert(QStringLiteral("DD Sound"),
            QStringLiteral("dB(A)@") + QString::number(point.DbaFeet) + QStringLiteral(" ft = ")
                + QString::number(point.Dba));
        line.insert(QStringLiteral("Motor RPM"), vb::SingleValue(gSelRpm));
        if (unitWeight == 0)
            line.insert(QStringLiteral("Unit Weight"), vb::SingleValue(point.UnitWeight));
        if (shipWeight == 0)
            line.insert(QStringLiteral("Ship Weight"), vb::SingleValue(point.ShipWeight));
    }

    // 12.
    const QVariant lineKey = datOrderDetails->addNew(line);
    // The key of the new line goes into the shared submittal state, which tells the code that
    // works on gSubmittal which fan line is meant. It can be set only after addNew, as the key
    // comes from there.
    gSubmittal.DetailId = int32_t(lineKey.toLongLong());

    // 13. The tabs of the case.
    if (!mDirectDrive && mDrivesAvailable) {
        if (!mPlenumSeries)
            SelectBeltDriveMotor();
    } else if (!mPlenumSeries) {
        sstabOptions->setTabVisible(2, false);
        chkDoNotPrintDriveInformation->hide();
        // Neither a motor nor a belt drive is chosen for this fan: none is said to be selected.
        lblMotorDriveSelection->hide();
        lblDrive->hide();
    }

    // 14.
    lblModel->setText(gSelModel);

    // 15 to 17. The options: the series' and the model's, the carbon filters, the disconnects.
    const QString country = CountryColumn();
    const QString join = QStringLiteral("Select * from [Option Index] inner join [Options] on "
                                        "[Options].[Part Number]=[Option Index].[Part Number] ");
    // Appends one unticked entry per row and stores the row's key under kOptionKeyRole. The key
    // column is a parameter because the groups differ in it. Calls add to the end, so the order of
    // the three calls is the order in the list.
    auto addOptions = [this](const QList<QSqlRecord>& rows, const QString& keyField) {
        for (const QSqlRecord& row : rows) {
            auto* item = new QListWidgetItem(row.value(QStringLiteral("Description")).toString());
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            item->setData(kOptionKeyRole, row.value(keyField).toString());
            lstOptions->addItem(item);
        }
    };
    // The joined rows carry both tables' [Part Number]; the index's and the option's are equal.
    addOptions(gPriceDb->rows(join
                       + QStringLiteral(
                           "where ([Option Index].[Series]=? or [Model]=?) and %1 order by [Description]")
                             .arg(country),
                   { gSelSeries, ModelSizeStem(gSelModel) }),
        QStringLiteral("Reference"));

    // Models whose name begins with these six characters get no disconnect switches whatever their
    // series says. For all others the series flags below can still switch them off; a series
    // without a row leaves them offered with no exclusions.
    bool offerDisconnects = gSelModel.left(6) != QLatin1String("VJN090");
    QString exclusions;
    const QList<QSqlRecord> seriesRows
        = gPriceDb->rows(QStringLiteral("Select * from [Series] where [Series]=?"), { gSelSeries });
    if (!seriesRows.isEmpty()) {
        const QSqlRecord& series = seriesRows.first();
        auto flag = [&series](const char* field) {
            return vb::Val(series.value(QLatin1String(field)).toString()) != 0;
        };
        if (flag("Carbon Filters"))
            addOptions(gPriceDb->rows(join
                           + QStringLiteral("where [Options].[Carbon Filter] and %1 order by [Description]")
                                 .arg(country)),
                QStringLiteral("Part Number"));
        // This flag outranks the three finer ones: when it is set, no switch is offered and the
        // exclusions are not built. Otherwise each set flag adds one condition, so two set flags
        // exclude both kinds.
        if (flag("No Disconnect Switch")) {
            offerDisconnects = false;
        } else {
            if (flag("No DS Box"))
                exclusions += QStringLiteral(" and not [DS Box]");
            if (flag("No DS Cover"))
                exclusions += QStringLiteral(" and not [DS Cover]");
            if (flag("No DS Enclosure"))
                exclusions += QStringLiteral(" and not [DS Enclosure]");
        }
    }
    // The texts go in as SQL because they are column names and conditions, not values. With no
    // exclusions %2 vanishes and the clause stays whole, which is why each exclusion brings its
    // own leading " and ".
    if (offerDisconnects)
        addOptions(gPriceDb->rows(join
                       + QStringLiteral(
                           "where %1 and [Disconnect Switch]%2 order by [List Order], %3, [Description]")
                             .arg(country, exclusions, PriceColumnOrThrow())),
            QStringLiteral("Part Number"));
    RestorePointer();
}

// ---- Closing ---------------------------------------------------------------------------------

void frmQuickSubmittal::Form_Unload()
{
    // Without a motor found, the next submittal preparation chooses the drive again.
    if (txtMotorPartNumber->text() == QLatin1String(kNoMatchingMotor))
        gDrive.Model.clear();
    // A failed delete is shown but does not stop the closing, and the setting below is still
    // saved. Since the delete goes by marker and not by mOrderId, rows left by such a failure are
    // taken at the next closing.
    try {
        // Every scratch project goes, this window's and any left behind, with its lines (the
        // order's delete triggers take them in the same transaction).
        if (gPriceDb)
            gPriceDb->inTransaction([] {
                // The second condition protects an active order whose total happens to equal the
                // marker.
                gPriceDb->execute(
                    QStringLiteral("Delete from [Orders] where [Total Cost]=? and not [Active]"),
                    { kQuickSubmittalMarker });
            });
    } catch (const std::exception& error) {
        ShowError(ErrorText(error));
    }
    // Written as "1" or "0", both of which SettingIsTrue reads back at the next load.
    SaveSetting(kSubmittalsSection, kExtraPagesValue,
        chkExtraPages->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmQuickSubmittal::cmdClose_Click()
{
    unload();
}

void frmQuickSubmittal::cmdProjectLookUp_Click()
{
    // The button is greyed without this service, but the handler can also be called from code, and
    // calling an empty function object would throw.
    if (!ProjectServices().showCustomerCards)
        return;
    try {
        ProjectServices().showCustomerCards();
    } catch (const std::exception& error) {
        ShowError(ErrorText(error));
    }
}

// ---- The motor lists ---------------------------------------------------------------------------

void frmQuickSubmittal::cboMotorPhase_Click()
{
    // The choice is stored even during the load, so gQuickMotor already agrees with the list when
    // step 13 chooses the first motor.
    gQuickMotor.Phase = cboMotorPhase->currentText();
    if (!mLoading)
        SelectBeltDriveMotorSafely();
}

void frmQuickSubmittal::cboMotorType_Click()
{
    gQuickMotor.Type = cboMotorType->currentText();
    if (!mLoading)
        SelectBeltDriveMotorSafely();
}

void frmQuickSubmittal::cboMotorVolts_Click()
{
    // Unlike phase and type, the voltage is not copied into gQuickMotor here; the change only
    // starts a new motor choice.
    if (!mLoading)
        SelectBeltDriveMotorSafely();
}

void frmQuickSubmittal::cboDDVoltage_Click()
{
    FillDirectDriveMotorsSafely();
}

void frmQuickSubmittal::cboDDRPM_Click()
{
    FillDirectDriveMotorsSafely();
}

// Makes the tick boxes act as a single choice. With row 2 ticked and row 5 newly ticked, the loop
// unticks row 2 and leaves row 5 alone. Signals are blocked so that the unticking does not run the
// itemChanged handler again.
void frmQuickSubmittal::lstDDMotors_ItemCheck(int index)
{
    const QSignalBlocker quiet(lstDDMotors);
    for (int i = 0; i < lstDDMotors->count(); ++i) {
        if (i != index && lstDDMotors->item(i)->checkState() == Qt::Checked)
            lstDDMotors->item(i)->setCheckState(Qt::Unchecked);
    }
}

// The entry for the list handlers: a failure clears the wait cursor and is shown, and the window
// stays open. Form_Load calls SelectBeltDriveMotor directly instead, because there an error has to
// end the load.
void frmQuickSubmittal::SelectBeltDriveMotorSafely()
{
    // Only a belt-drive fan with its drive has this tab's motor to choose.
    if (!isVisibleTab(2))
        return;
    try {
        SelectBeltDriveMotor();
    } catch (const std::exception& error) {
        RestorePointer();
        ShowError(ErrorText(error));
    }
}

// Keeps exceptions from leaving a signal handler, which Qt does not support. There is no test of
// the tab here, so a change of voltage or speed refills the list even while the direct-drive tab
// is hidden.
void frmQuickSubmittal::FillDirectDriveMotorsSafely()
{
    try {
        FillDirectDriveMotors();
    } catch (const std::exception& error) {
        RestorePointer();
        ShowError(ErrorText(error));
    }
}

bool frmQuickSubmittal::isVisibleTab(int index) const
{
    // Tells whether the tab is offered at all, not whether it is in front: a tab behind another
    // one still answers true.
    return sstabOptions->isTabVisible(index);
}
