/*
 * Lets the user edit the company record and the program's preferences in one modal dialog. The
 * constructor builds the controls, binds the company fields to datSubmit and ends with Form_Load,
 * which fills everything from the record and the globals. The mode and wizard choices reach their
 * globals at once, the selection limit when Close accepts it, and the dBA distance when the dialog
 * unloads. A distance out of range keeps the dialog open. Form_Unload writes the preferences to
 * the setup file and saves company edits still pending.
 */
#include "shell/gui/config_form.h"

#include "platform/db_error.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "shell/company_record.h"
#include "shell/globals.h"
#include "shell/gui/frm_initial_welcome.h"
#include "shell/messages.h"
#include "shell/price_region.h"
#include "shell/setup_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>

using namespace platform;

namespace {

// Client area of the dialog, twips.
constexpr int kWidth = 8400;
constexpr int kHeight = 6300;
// A box of 315 in a step of 390 leaves 75 twips between rows.
constexpr int kRowHeight = 315;
constexpr int kRowStep = 390;
constexpr int kFirstRow = 330;
// The two columns of the company block, twips.
constexpr int kLeftLabel = 120;
// A label ends 120 twips before its field: 120 + 1080 = 1200 against 1320 here, and 4680 + 1080 =
// 5760 against 5880 on the right.
constexpr int kLeftField = 1320;
constexpr int kRightLabel = 4680;
constexpr int kRightField = 5880;
constexpr int kLabelWidth = 1080;

// The most models a search may list.
constexpr int kMostModels = 50;
// The dBA distance's upper bound: 100 ft, or 31 m with SI units.
constexpr double kMostFeet = 100;
// 100 ft is 30.48 m, rounded up to a whole metre. Form_Load's unit label and the texts in
// distanceRefusal state the same bounds and must change with them.
constexpr double kMostMetres = 31;

int rowTop(int row)
{
    // Measured from the top of the enclosing frame: row 0 is at 330, row 2 at 1110.
    return kFirstRow + row * kRowStep;
}

QLabel* addLabel(QWidget* parent, const QString& text, int left, int row)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(TwipsRect(left, rowTop(row), kLabelWidth, kRowHeight));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* addTextBox(QWidget* parent, const char* name, int maxLength, int left, int row, int width)
{
    // A maxLength of 0 sets no limit and leaves Qt's own in force.
    auto* text = named(new QLineEdit(parent), name);
    if (maxLength > 0)
        text->setMaxLength(maxLength);
    text->setGeometry(TwipsRect(left, rowTop(row), width, kRowHeight));
    return text;
}

} // namespace

int ConfigForm::showModal(QWidget* owner)
{
    return instance()->execOwnedBy(owner, true);
}

ConfigForm::ConfigForm(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedBoxFlags)
{
    setObjectName(QStringLiteral("ConfigForm"));
    setModal(true);
    // The order matters: binding and connecting use the controls made here, and Form_Load fills
    // them and calls their handlers.
    createControls();
    bindControls();
    connectHandlers();
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    Form_Load();
}

ConfigForm::~ConfigForm() = default;

void ConfigForm::createControls()
{
    createUserFrame();
    createModeFrame();
    createPreferencesFrame();
    command1 = named(new QPushButton(QStringLiteral("&Close"), this), "command1");
    command1->setGeometry(TwipsRect(7080, 5760, 1200, 375));
    // Pressing Enter in a text field works as Close, with the same checks.
    command1->setDefault(true);
    // Has to exist before bindControls, which ties the text fields to it.
    datSubmit = named(new CompanyDataControl(this), "datSubmit");
}

void ConfigForm::createUserFrame()
{
    fraUserSettings = named(new QGroupBox(QStringLiteral("User Settings"), this), "fraUserSettings");
    fraUserSettings->setGeometry(TwipsRect(120, 120, 8160, 2700));
    QWidget* f = fraUserSettings;
    addLabel(f, QStringLiteral("Company:"), kLeftLabel, 0);
    txtName = addTextBox(f, "txtName", kCompanyNameLength, kLeftField, 0, 6600);
    addLabel(f, QStringLiteral("Street:"), kLeftLabel, 1);
    Text3 = addTextBox(f, "Text3", kCompanyStreetLength, kLeftField, 1, 6600);
    addLabel(f, QStringLiteral("City:"), kLeftLabel, 2);
    Text4 = addTextBox(f, "Text4", kCompanyCityLength, kLeftField, 2, 3240);
    addLabel(f, QStringLiteral("Prov/State:"), kRightLabel, 2);
    Text5 = addTextBox(f, "Text5", kCompanyProvLength, kRightField, 2, 1200);
    addLabel(f, QStringLiteral("Postal/Zip:"), kLeftLabel, 3);
    Text7 = addTextBox(f, "Text7", kCompanyPostalLength, kLeftField, 3, 1500);
    addLabel(f, QStringLiteral("Country:"), kRightLabel, 3);
    Text6 = addTextBox(f, "Text6", kCompanyCountryLength, kRightField, 3, 2040);
    addLabel(f, QStringLiteral("Contact:"), kLeftLabel, 4);
    Text8 = addTextBox(f, "Text8", kCompanyContactLength, kLeftField, 4, 6600);
    addLabel(f, QStringLiteral("Telephone:"), kLeftLabel, 5);
    MaskEdBox1 = CreatePhoneBox(f, "MaskEdBox1");
    MaskEdBox1->setGeometry(TwipsRect(kLeftField, rowTop(5), 1800, kRowHeight));
    addLabel(f, QStringLiteral("Fax:"), kRightLabel, 5);
    MaskEdBox2 = CreatePhoneBox(f, "MaskEdBox2");
    MaskEdBox2->setGeometry(TwipsRect(kRightField, rowTop(5), 1800, kRowHeight));
}

void ConfigForm::createModeFrame()
{
    fraProductSelection
        = named(new QGroupBox(QStringLiteral("Product Selection"), this), "fraProductSelection");
    fraProductSelection->setGeometry(TwipsRect(120, 2940, 8160, 1020));
    // The position is the option's meaning: optMode_Click and Form_Load take 0 for the
    // manufacturer and 1 for the other user. Swapping the captions would swap the modes.
    const QString captions[] = {
        QStringLiteral("I am a manufacturer needing fans/blowers for my product"),
        QStringLiteral("I am a rep/distributor/consultant needing fans/blowers for construction projects"),
    };
    for (int i = 0; i < 2; ++i) {
        // Members of an option array share their name and differ by their "Index" property.
        optMode[i] = named(new QRadioButton(captions[i], fraProductSelection), "optMode");
        optMode[i]->setProperty("Index", i);
        optMode[i]->setGeometry(TwipsRect(240, 330 + i * 330, 7680, 300));
    }
}

void ConfigForm::createPreferencesFrame()
{
    fraSoftwarePreferences
        = named(new QGroupBox(QStringLiteral("Software Preferences"), this), "fraSoftwarePreferences");
    fraSoftwarePreferences->setGeometry(TwipsRect(120, 4080, 8160, 1500));
    QWidget* f = fraSoftwarePreferences;
    lblSelectionLimit = named(new QLabel(QStringLiteral("Model Selection Limit"), f), "lblSelectionLimit");
    // The positions 330, 720 and 1110 in this frame are rowTop of rows 0 to 2, so labels and boxes
    // line up; a change of the row step has to be carried over here.
    lblSelectionLimit->setGeometry(TwipsRect(240, 330, 3480, kRowHeight));
    Text1 = addTextBox(f, "Text1", 0, 3840, 0, 720);
    lblDBADistance
        = named(new QLabel(QStringLiteral("Distance to use for dBA calculations"), f), "lblDBADistance");
    lblDBADistance->setGeometry(TwipsRect(240, 720, 3480, kRowHeight));
    txtDBADistance = addTextBox(f, "txtDBADistance", 0, 3840, 1, 720);
    // Left empty here, as the text depends on the units and is written by Form_Load.
    lblUnits = named(new QLabel(f), "lblUnits");
    lblUnits->setGeometry(TwipsRect(4680, 720, 1800, kRowHeight));
    chkDoNotUseXQJWizard
        = named(new QCheckBox(QStringLiteral("Do NOT use XQJ Wizard when doing Selections"), f),
            "chkDoNotUseXQJWizard");
    chkDoNotUseXQJWizard->setGeometry(TwipsRect(240, 1110, 6000, 300));
}

void ConfigForm::bindControls()
{
    // The numbers in the box names do not follow the screen: Text7 is the postal code and stands
    // before Text6, the country. A wrong pair here would save a value in another field of the
    // record.
    datSubmit->bind(CompanyDataControl::Name, txtName);
    datSubmit->bind(CompanyDataControl::Street, Text3);
    datSubmit->bind(CompanyDataControl::City, Text4);
    datSubmit->bind(CompanyDataControl::Prov, Text5);
    datSubmit->bind(CompanyDataControl::Country, Text6);
    datSubmit->bind(CompanyDataControl::Postal, Text7);
    datSubmit->bind(CompanyDataControl::Contact, Text8);
    datSubmit->bind(CompanyDataControl::Phone, MaskEdBox1);
    datSubmit->bind(CompanyDataControl::Fax, MaskEdBox2);
}

void ConfigForm::connectHandlers()
{
    // Clicks by the user; code that sets an option calls the handler itself.
    for (int i = 0; i < 2; ++i)
        connect(optMode[i], &QRadioButton::clicked, this, [this, i] { optMode_Click(i); });
    connect(chkDoNotUseXQJWizard, &QCheckBox::clicked, this, [this] { chkDoNotUseXQJWizard_Click(); });
    connect(command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Lets eventFilter see the box lose the focus, which is what starts the range check.
    txtDBADistance->installEventFilter(this);
}

void ConfigForm::showPlainMessage(const QString& text)
{
    MsgBox(text, MsgOk, QString::fromLatin1(kAppTitle));
}

// --- loading and preferences -----------------------------------------------------------

void ConfigForm::Form_Load()
{
    setWindowTitle(QStringLiteral("Zephal 13.0") + QStringLiteral(" System Configuration"));
    try {
        // A record that cannot be read is reported, and loading goes on, so the preferences can
        // still be changed.
        datSubmit->Refresh();
    } catch (const std::exception& error) {
        showPlainMessage(platform::ErrorText(error));
    }
    lblUnits->setText(gMetricUnits ? QStringLiteral("(0-31 m)") : QStringLiteral("(0-100 ft)"));
    // A signed number text: " 10".
    Text1->setText(vb::Str(gSelectionLimit));
    const int mode = gManufacturerMode ? 0 : 1;
    optMode[mode]->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand; it writes back the value
    // just read.
    optMode_Click(mode);
    chkDoNotUseXQJWizard->setChecked(gPlenumNoWizard);
    chkDoNotUseXQJWizard_Click();
    txtDBADistance->setText(vb::CStrSingle(gDbaDistance));
    // Override cursors form a stack and each call removes one, so the loop runs until none is
    // left. Otherwise a wait cursor set before the dialog opened would stay over it.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void ConfigForm::optMode_Click(int index)
{
    // Takes effect at once and is not undone by closing the dialog with its close box.
    if (index == 0)
        gManufacturerMode = true;
    else if (index == 1)
        gManufacturerMode = false;
}

void ConfigForm::chkDoNotUseXQJWizard_Click()
{
    gPlenumNoWizard = chkDoNotUseXQJWizard->isChecked();
}

QString ConfigForm::distanceRefusal() const
{
    // A text that does not start with a number reads as 0 and passes.
    const double distance = vb::Val(txtDBADistance->text());
    if (gMetricUnits)
        return distance < 0 || distance > kMostMetres
            ? QStringLiteral("Valid distances are from 0 to 31 metres")
            : QString();
    return distance < 0 || distance > kMostFeet ? QStringLiteral("Valid distances are from 0 to 100 feet")
                                                : QString();
}

void ConfigForm::txtDBADistance_LostFocus()
{
    const QString refusal = distanceRefusal();
    if (refusal.isEmpty())
        return;
    showPlainMessage(refusal);
    // The refused text stays in the box, so the user can correct it.
    txtDBADistance->setFocus();
}

bool ConfigForm::eventFilter(QObject* watched, QEvent* event)
{
    // Focus that leaves for another window (a message box, another program) is no lost focus.
    if (watched == txtDBADistance && event->type() == QEvent::FocusOut && !mInLostFocus && !isUnloading()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // The message box and the setFocus after it move the focus again while the check is
            // still running. The flag keeps those moves from starting a second check and a second
            // message.
            mInLostFocus = true;
            txtDBADistance_LostFocus();
            mInLostFocus = false;
        }
    }
    // The event is passed on after the check, so the box still does its own work on losing the
    // focus.
    return QDialog::eventFilter(watched, event);
}

// --- closing ---------------------------------------------------------------------------

void ConfigForm::Command1_Click()
{
    // Stays 0 when the conversion throws, so tooLarge has to be tested first; otherwise an
    // enormous number would be reported as too small.
    int16_t limit = 0;
    bool tooLarge = false;
    try {
        // Halves go to the even neighbour: 50.5 is 50.
        limit = vb::CInt(vb::Val(Text1->text()));
    } catch (const std::overflow_error&) {
        // Past the range of a whole number is past the largest limit as well.
        tooLarge = true;
    }
    // 50 itself is allowed. 50.5 is rounded to 50 and passes, while 51 is refused.
    if (tooLarge || limit > kMostModels) {
        showPlainMessage(QStringLiteral("Model Selection Limit is Too Large"));
        return;
    }
    // A limit below one ("abc" reads as 0) would leave every blower search empty.
    if (limit < 1) {
        showPlainMessage(QStringLiteral("Model Selection Limit is Too Small"));
        Text1->setFocus();
        return;
    }
    // The one place where the typed limit is taken: closing by the close box leaves the old limit.
    // It is already set when the save below fails.
    gSelectionLimit = limit;
    try {
        datSubmit->UpdateRecord();
    } catch (const std::exception& error) {
        showPlainMessage(platform::ErrorText(error));
        // The dialog stays open after a failed save, so the edits are still there for another try.
        return;
    }
    // Reached only once the company record is saved; after a failure the price region is left
    // alone.
    SelectPriceList();
    unload();
}

void ConfigForm::Form_QueryUnload(bool& cancel)
{
    cancel = false;
    // Checks again because the close box in the title bar does not take the focus from the
    // distance, so a wrong value may not have been seen by the lost-focus check.
    const QString refusal = distanceRefusal();
    if (refusal.isEmpty())
        return;
    showPlainMessage(refusal);
    txtDBADistance->setFocus();
    cancel = true;
}

void ConfigForm::Form_Unload()
{
    // Comes before ProcessSetupFile so that the new distance is in place when the preferences are
    // written. A text without a leading number is kept as 0.
    gDbaDistance = vb::Sng(vb::Val(txtDBADistance->text()));
    // The preferences set here go to Setup.Dta at once, not only when the main window closes: a
    // program that the system ends (a logout) keeps them too.
    ProcessSetupFile(false);
    // Company edits of a dialog closed by its close box are kept too, as the bound record
    // saved them when the dialog unloaded.
    if (!datSubmit->dataChanged())
        return;
    try {
        datSubmit->UpdateRecord();
    } catch (const std::exception& error) {
        // The close can no longer be cancelled at this point, so a failed save is only reported,
        // unlike in Command1_Click.
        showPlainMessage(platform::ErrorText(error));
    }
}
