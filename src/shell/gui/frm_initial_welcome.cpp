/*
 * Runs the first start's company dialog and carries an earlier installation's data into it. The
 * constructor builds the controls, ties the text boxes to the company record through
 * CompanyDataControl and loads the region list and the record; the first showing then queues the
 * migration, which may overwrite those boxes. Nothing typed reaches the disk until the dialog
 * closes: Form_QueryUnload checks the entries, stores the record, sets the price region and calls
 * saveAndFinish. That last step writes the preferences file and then the marker, and the order
 * matters because the marker alone says that the first run is done.
 */
#include "shell/gui/frm_initial_welcome.h"

#include "platform/catalogue_db.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/gui/modal_runs.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/project_import.h"
#include "shell/setup_file.h"
#include "shell/startup_core.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <functional>

using namespace platform;

namespace {

// Client area of the dialog, twips.
constexpr int kWidth = 8400;
// The note is the lowest control and ends at 4980 + 480 = 5460, which leaves the same 120 margin
// below it as above the first frame.
constexpr int kHeight = 5580;
// Rows of the company block inside their frame, twips.
constexpr int kLabelLeft = 240;
// Labels end at 240 + 1320 = 1560, 120 short of kFieldLeft; a longer caption needs both values
// moved.
constexpr int kLabelWidth = 1320;
constexpr int kFieldLeft = 1680;
constexpr int kFirstRow = 330;
// A step of 390 leaves 75 between boxes 315 high. Row 7, the last, ends at 330 + 7 * 390 + 315 =
// 3375, inside the frame's 3540; a further row needs a taller frame.
constexpr int kRowStep = 390;
constexpr int kRowHeight = 315;

// Shared by the check for an empty selection and by the refusal after SetPriceRegion, so both read
// the same to the user.
const QString kMustSelectRegion = QStringLiteral("You must select your Province/State.");

// A write of the closing that the machine refused (a full disk, a file that may not be written) is
// said with its file and what to do: without Configed.Cfg the dialog comes again at the next
// start, once the user has made room.
void writeFirstRunFile(const QString& file, const QString& path, const std::function<void()>& write)
{
    try {
        // Only a DbError is turned into CannotWriteAtStart with the file and its path; any other
        // exception passes through as it is.
        write();
    } catch (const DbError& error) {
        throw CannotWriteAtStart(error, QStringLiteral("Zephal13 could not finish setting up"), file, path);
    }
}

// Adapts writers that answer false and fill in an error text: the false becomes a DbError, which
// writeFirstRunFile then wraps like any other refused write. A caller therefore has just
// exceptions to handle.
void writeFirstRunLines(const QString& file, const QString& path, const std::function<bool(QString*)>& write)
{
    writeFirstRunFile(file, path, [&write] {
        QString error;
        if (!write(&error))
            throw DbError(error);
    });
}

// Row numbers start at 0, so row 3, the province, lies at 330 + 3 * 390 = 1500. Label and box of a
// row both take their top from here and stay level.
int rowTop(int row)
{
    return kFirstRow + row * kRowStep;
}

QLabel* addRowLabel(QWidget* parent, const char* name, const QString& text, int row)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setGeometry(TwipsRect(kLabelLeft, rowTop(row), kLabelWidth, kRowHeight));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* addTextBox(QWidget* parent, const char* name, int maxLength, QRect box)
{
    auto* text = named(new QLineEdit(parent), name);
    // The limit also cuts text set by code, so a longer value from an earlier installation is
    // shortened to what the record's field takes.
    text->setMaxLength(maxLength);
    text->setGeometry(box);
    return text;
}

// Turns a region's kind into the country text of the company record. Kinds other than 1 and 2 give
// an empty string, which clears the country.
QString regionKindCountry(int16_t kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("Canada");
    case 2:
        return QStringLiteral("USA");
    default:
        return QString();
    }
}

} // namespace

// --- CompanyDataControl ----------------------------------------------------------------

CompanyDataControl::CompanyDataControl(QObject* parent)
    : QObject(parent)
{
}

// The box is neither owned nor checked, so it must outlive its use here. Binding a field a second
// time replaces the first box.
void CompanyDataControl::bind(Field field, QLineEdit* control)
{
    mControls[field] = control;
}

CompanyRecord CompanyDataControl::recordFromControls() const
{
    // A field without a box reads as empty and goes into the record that way, so a dialog binds
    // all the fields it means to keep before it calls UpdateRecord.
    auto text = [this](Field f) { return mControls[f] ? mControls[f]->text() : QString(); };
    CompanyRecord r;
    r.Name = text(Name);
    r.Street = text(Street);
    r.City = text(City);
    r.Prov = text(Prov);
    r.Country = text(Country);
    r.Postal = text(Postal);
    r.Contact = text(Contact);
    // The text of a masked box includes the mask's fixed characters; PhoneDigits is applied here
    // so that record and comparison work on the same form of the number.
    r.Phone = PhoneDigits(text(Phone));
    r.Fax = PhoneDigits(text(Fax));
    return r;
}

void CompanyDataControl::Refresh()
{
    if (!gDbfDb)
        throw DbError(QStringLiteral("The catalogue database is not open."));
    CompanyRecord r = ReadCompanyRecord(*gDbfDb);
    // The order must match enum Field, because the loop uses one index for both the value and its
    // box.
    const QString values[FieldCount]
        = { r.Name, r.Street, r.City, r.Prov, r.Country, r.Postal, r.Contact, r.Phone, r.Fax };
    for (int f = 0; f < FieldCount; ++f)
        if (mControls[f])
            mControls[f]->setText(values[f]);
    // Taken back from the boxes and not from r: a value shortened by a box's length limit or
    // reshaped by its mask would otherwise count as a change before the user has typed anything.
    mSaved = recordFromControls();
}

void CompanyDataControl::UpdateRecord()
{
    if (!gDbfDb)
        throw DbError(QStringLiteral("The catalogue database is not open."));
    CompanyRecord r = recordFromControls();
    SaveCompanyRecord(*gDbfDb, r);
    // Reached only when the write did not throw, so after a refused write dataChanged() still
    // reports the unsaved entries.
    mSaved = r;
}

// Compares field by field with the last record shown or written. Telephone and fax have passed
// through PhoneDigits on both sides. Before the first Refresh the comparison is with an empty
// record.
bool CompanyDataControl::dataChanged() const
{
    CompanyRecord now = recordFromControls();
    return now.Name != mSaved.Name || now.Street != mSaved.Street || now.City != mSaved.City
        || now.Prov != mSaved.Prov || now.Country != mSaved.Country || now.Postal != mSaved.Postal
        || now.Contact != mSaved.Contact || now.Phone != mSaved.Phone || now.Fax != mSaved.Fax;
}

QLineEdit* CreatePhoneBox(QWidget* parent, const char* name)
{
    auto* box = named(new QLineEdit(parent), name);
    box->setInputMask(QLatin1String(kPhoneInputMask));
    return box;
}

// --- frmInitialWelcome -----------------------------------------------------------------

int frmInitialWelcome::showFirstRun(int preselect)
{
    // instance() has already run Form_Load when it returns, so the preselection lands on a
    // finished dialog. With -1, or any value but 0 and 1, neither option is checked and the dialog
    // refuses to close until the user picks one.
    frmInitialWelcome* form = instance();
    if (preselect == 0 || preselect == 1)
        form->optType[preselect]->setChecked(true);
    // No main window exists yet: the dialog stands alone, centred on the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        form->move(screen->availableGeometry().center() - form->rect().center());
    return platform::runModal(*form);
}

frmInitialWelcome::frmInitialWelcome(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedBoxFlags)
{
    setObjectName(QStringLiteral("frmInitialWelcome"));
    setModal(true);
    // The order is fixed: bindControls needs the boxes and datSubmit made here, and Form_Load at
    // the end writes the company record through those bindings.
    createControls();
    bindControls();
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    Form_Load();
}

frmInitialWelcome::~frmInitialWelcome() = default;

void frmInitialWelcome::createControls()
{
    createBusinessFrame();
    createUserFrame();
    lblNote = named(new QLabel(QStringLiteral("Note:  You can change this selection later if desired, under "
                                              "Files/Settings-Preferences"),
                        this),
        "lblNote");
    lblNote->setWordWrap(true);
    lblNote->setGeometry(TwipsRect(120, 4980, 6480, 480));
    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdOK->setGeometry(TwipsRect(6960, 5040, 1320, 375));
    cmdOK->setDefault(true);
    datSubmit = named(new CompanyDataControl(this), "datSubmit");
}

void frmInitialWelcome::createBusinessFrame()
{
    fraBusinessType = named(
        new QGroupBox(QStringLiteral("Select which of the following best describes your business"), this),
        "fraBusinessType");
    fraBusinessType->setGeometry(TwipsRect(120, 120, 8160, 1080));
    // The heading is bold; the options keep the dialog's own type.
    QFont normal = font();
    normal.setBold(false); // set, not inherited from the bold frame
    QFont bold = normal;
    bold.setBold(true);
    fraBusinessType->setFont(bold);
    const QString captions[] = {
        QStringLiteral("I am a rep/distributor/consultant needing fans/blowers for construction projects"),
        QStringLiteral("I am a manufacturer needing fans/blowers for my product"),
    };
    // The index carries meaning: saveAndFinish takes option 1 as manufacturer mode. Both buttons
    // share the frame as parent, which makes them exclude each other.
    for (int i = 0; i < 2; ++i) {
        // Members of an option array share their name and differ by their "Index" property.
        optType[i] = named(new QRadioButton(captions[i], fraBusinessType), "optType");
        optType[i]->setProperty("Index", i);
        optType[i]->setFont(normal);
        optType[i]->setGeometry(TwipsRect(360, 330 + i * 330, 7680, 300));
    }
}

void frmInitialWelcome::createUserFrame()
{
    fraUserSettings = named(new QGroupBox(QStringLiteral("User Settings"), this), "fraUserSettings");
    fraUserSettings->setGeometry(TwipsRect(120, 1320, 8160, 3540));
    QWidget* f = fraUserSettings;
    // Gives a box the top of its row number, so label and box line up when both calls name the
    // same row.
    auto field = [](int row, int width) { return TwipsRect(kFieldLeft, rowTop(row), width, kRowHeight); };

    lblCompany = addRowLabel(f, "lblCompany", QStringLiteral("* Company:"), 0);
    txtCompany = addTextBox(f, "txtCompany", kCompanyNameLength, field(0, 5520));
    lblStreet = addRowLabel(f, "lblStreet", QStringLiteral("Street:"), 1);
    txtStreet = addTextBox(f, "txtStreet", kCompanyStreetLength, field(1, 5520));
    lblCity = addRowLabel(f, "lblCity", QStringLiteral("* City:"), 2);
    txtCity = addTextBox(f, "txtCity", kCompanyCityLength, field(2, 5520));
    lblProv = addRowLabel(f, "lblProv", QStringLiteral("* Prov/State:"), 3);
    // The list shows code and name together and is not bound to the record; the bare code travels
    // through txtProv instead.
    cboProv = named(new QComboBox(f), "cboProv");
    cboProv->setGeometry(field(3, 3600));
    cboProv->setMaxVisibleItems(20);
    lblPostal = addRowLabel(f, "lblPostal", QStringLiteral("Postal/Zip:"), 4);
    txtPostal = addTextBox(f, "txtPostal", kCompanyPostalLength, field(4, 1500));
    lblContact = addRowLabel(f, "lblContact", QStringLiteral("Contact:"), 5);
    txtcontact = addTextBox(f, "txtcontact", kCompanyContactLength, field(5, 5520));
    lblPhone = addRowLabel(f, "lblPhone", QStringLiteral("Telephone:"), 6);
    mskPhone = CreatePhoneBox(f, "mskPhone");
    mskPhone->setGeometry(field(6, 1800));
    lblFax = addRowLabel(f, "lblFax", QStringLiteral("Fax:"), 7);
    mskFax = CreatePhoneBox(f, "mskFax");
    mskFax->setGeometry(field(7, 1800));
    lblRequired = named(new QLabel(QStringLiteral("* denotes a required field"), f), "lblRequired");
    lblRequired->setGeometry(TwipsRect(4800, rowTop(7), 3000, kRowHeight));
    lblRequired->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The province/state code and the country are kept for the record, not shown.
    txtProv = addTextBox(f, "txtProv", kCompanyProvLength, field(3, 600));
    txtCountry = addTextBox(f, "txtCountry", kCompanyCountryLength, field(3, 600));
    // The record is read from line edits only, so these two carry the region choice into it:
    // Form_QueryUnload puts the code into txtProv, and saveAndFinish puts the country into
    // txtCountry.
    txtProv->hide();
    txtCountry->hide();
}

void frmInitialWelcome::bindControls()
{
    datSubmit->bind(CompanyDataControl::Name, txtCompany);
    datSubmit->bind(CompanyDataControl::Street, txtStreet);
    datSubmit->bind(CompanyDataControl::City, txtCity);
    datSubmit->bind(CompanyDataControl::Prov, txtProv);
    datSubmit->bind(CompanyDataControl::Country, txtCountry);
    datSubmit->bind(CompanyDataControl::Postal, txtPostal);
    datSubmit->bind(CompanyDataControl::Contact, txtcontact);
    datSubmit->bind(CompanyDataControl::Phone, mskPhone);
    datSubmit->bind(CompanyDataControl::Fax, mskFax);
}

// The list position doubles as the index into mRegions, because Form_Load adds one item per entry
// in table order. Sorting or filtering the list would break that.
int frmInitialWelcome::selectedRegion() const
{
    return cboProv->currentIndex();
}

// --- loading and migration -------------------------------------------------------------

void frmInitialWelcome::Form_Load()
{
    // Override cursors form a stack, so the loop removes them all; a single restore could leave an
    // hourglass over the dialog.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // The list comes first: every way of closing needs a province or state, so a company record
    // that cannot be read must not leave the dialog without one to choose.
    FillRegionTable(mRegions);
    cboProv->clear();
    for (const RegionEntry& entry : mRegions)
        cboProv->addItem(entry.Code + QStringLiteral("  ") + entry.Name);
    // Adding the first item to an empty list makes it current. Taking the selection away again
    // forces a deliberate choice, since closing refuses an index below 0.
    cboProv->setCurrentIndex(-1);
    setWindowTitle(QStringLiteral("Welcome to ") + QStringLiteral("Zephal 13.0"));
    try {
        // Fills text boxes only: a stored province code goes to the unseen txtProv and selects
        // nothing in cboProv. If the read fails, the error is shown and the dialog carries on with
        // what the boxes hold.
        datSubmit->Refresh();
    } catch (const DbError& error) {
        ShowError(error.description());
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

void frmInitialWelcome::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The questions of the migration come once the dialog stands on the screen.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmInitialWelcome::Form_Activate()
{
    if (mActivated)
        return;
    // Set before migrate(), whose questions let further events in; another showing in the meantime
    // returns at the test above and does not start a second migration.
    mActivated = true;
    migrate();
}

void frmInitialWelcome::fillFromEarlierRecord(const QString& earlierCatalogueFolder)
{
    // The exception ends up in migrate(), which shows the text and leaves the user to fill in the
    // boxes.
    if (!folderExists(earlierCatalogueFolder))
        throw DbError(
            QStringLiteral("'%1' is not a valid path.  Make sure that the path name is spelled correctly "
                           "and that you are connected to the server on which the file resides.")
                .arg(earlierCatalogueFolder));
    CompanyRecord earlier;
    // An earlier record that yields nothing is no error: the boxes keep what Refresh put there and
    // the migration goes on.
    if (!ReadCompanyRecordFile(resolvePath(earlierCatalogueFolder, QStringLiteral("Submit.DBF")), earlier))
        return;
    txtCompany->setText(earlier.Name);
    txtStreet->setText(earlier.Street);
    txtCity->setText(earlier.City);
    txtProv->setText(earlier.Prov);
    // Codes compare with their letter case: "on" selects nothing.
    int selected = -1;
    for (int i = 0; i < kRegionCount && selected < 0; ++i)
        if (mRegions[i].Code == earlier.Prov)
            selected = i;
    // With no matching code this is -1, which clears the list, so the user has to choose before
    // closing. The country is not taken over, as saveAndFinish derives it from the chosen region.
    cboProv->setCurrentIndex(selected);
    txtPostal->setText(earlier.Postal);
    txtcontact->setText(earlier.Contact);
    mskPhone->setText(earlier.Phone);
    mskFax->setText(earlier.Fax);
}

void frmInitialWelcome::migrate()
{
    // Declared outside the try block because the copying after it still needs the paths.
    EarlierInstallation earlier;
    try {
        earlier = FindEarlierInstallation();
        if (!MigrationDue(earlier))
            return;
        const QString question = MigrationQuestion(earlier);
        // Company boxes and pricing settings are taken over before the question is put. Answering
        // No therefore skips just the customer files and projects, and the filled boxes stay.
        fillFromEarlierRecord(EarlierCatalogueFolder(earlier));
        CopyEarlierPricingSettings(EarlierPriceDatabasePath(earlier));
        if (AskYesNo(question) != ResultYes)
            return;
    } catch (const std::exception& error) {
        const QString description = platform::ErrorText(error);
        MsgBox(QStringLiteral("There was a problem [") + description
                + QStringLiteral(
                    "] migrating some settings from a previous Zephal Version .  Please check over "
                    "the following information."),
            MsgOk | MsgInformation, QString::fromLatin1(kAppTitle));
        // A failure at any step above ends the whole migration, without the question if it had not
        // been asked yet. Boxes filled by then keep their values, which is why the message asks
        // the user to check them.
        return;
    }
    CopyEarlierCustomerFiles(
        EarlierCatalogueFolder(earlier), resolvePath(gDataPath, QStringLiteral("Database")));
    if (MigrationImportsProjects(earlier))
        ImportProjectsFromDatabase(EarlierPriceDatabasePath(earlier), ProjectCopyCaller::FirstRun);
}

// --- closing ---------------------------------------------------------------------------

void frmInitialWelcome::cmdOK_Click()
{
    unload();
}

bool frmInitialWelcome::refuse(const QString& text, QWidget* focus)
{
    // The message comes before the focus change, so the cursor stands in the field at fault once
    // the message is closed. The result is always true, which lets a caller refuse and set cancel
    // in one assignment.
    ShowError(text);
    if (focus)
        focus->setFocus();
    return true;
}

void frmInitialWelcome::Form_QueryUnload(bool& cancel)
{
    // The checks run in the order of the controls on the dialog and stop at the first failure, so
    // the user sees one message at a time.
    cancel = false;
    // A field counts as empty only when it holds nothing at all: one blank passes.
    if (!optType[0]->isChecked() && !optType[1]->isChecked())
        cancel = refuse(QStringLiteral("You must select one of the Business Types."), optType[0]);
    else if (txtCompany->text().isEmpty())
        cancel = refuse(QStringLiteral("You must enter your company name."), txtCompany);
    else if (txtCity->text().isEmpty())
        cancel = refuse(QStringLiteral("You must enter your city."), txtCity);
    else if (selectedRegion() < 0)
        cancel = refuse(kMustSelectRegion, cboProv);
    if (cancel)
        return;

    try {
        const RegionEntry& region = mRegions[selectedRegion()];
        // The code must be in the bound box before the save, because SetPriceRegion works from the
        // stored record. The index is at least 0 here, as the checks above have returned
        // otherwise.
        txtProv->setText(region.Code);
        saveCompanyRecord();
        // The region files follow the record just saved.
        if (SetPriceRegion() == -1) {
            cancel = refuse(kMustSelectRegion, cboProv);
            return;
        }
        // An entry of kind 0 has no country to derive, so it is refused. Its code has been stored
        // by now, but the dialog stays open and the next accepted closing overwrites it.
        if (region.Kind == 0) {
            cancel = refuse(QStringLiteral("You must select your Province/State"), cboProv);
            return;
        }
        saveAndFinish();
    } catch (const std::exception& error) {
        // The dialog closes all the same; without Configed.Cfg it comes again at the next start.
        MsgBox(platform::ErrorText(error), MsgOk, QString::fromLatin1(kAppTitle));
    }
}

void frmInitialWelcome::saveCompanyRecord()
{
    // The path serves the error message only. Without an open database it is empty, and
    // UpdateRecord throws, so that case is reported as a refused write too.
    writeFirstRunFile(QStringLiteral("the company card"),
        gDbfDb ? gDbfDb->tablePath(QStringLiteral("submit")) : QString(),
        [this] { datSubmit->UpdateRecord(); });
}

void frmInitialWelcome::saveAndFinish()
{
    // The country is filled in first and the record written a second time; the save before
    // SetPriceRegion held the province code but not yet this country.
    txtCountry->setText(regionKindCountry(mRegions[selectedRegion()].Kind));
    saveCompanyRecord();
    // Must be set before WriteSetupFile runs, since that file keeps the business type.
    gManufacturerMode = optType[1]->isChecked();
    // The business type is kept in Setup.Dta alone: without it the first run is not done, so
    // Configed.Cfg waits for it and the dialog asks again at the next start.
    writeFirstRunLines(QStringLiteral("the preferences file"), SetupFilePath(), WriteSetupFile);
    // Written last, and only when both writes before it succeeded. Its single line is True for a
    // manufacturer and False otherwise.
    const QString configed = resolvePath(gAppPath, QStringLiteral("Configed.Cfg"));
    const QString marker = gManufacturerMode ? QStringLiteral("True") : QStringLiteral("False");
    writeFirstRunLines(QStringLiteral("the first-run marker"), configed,
        [&](QString* error) { return writeTextLines(configed, { marker }, error); });
}

void frmInitialWelcome::reject()
{
    // Escape presses "&OK": the same checks run.
    cmdOK_Click();
}
