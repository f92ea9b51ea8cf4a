/*
 * Edits the pricing preferences, which live in the first row of the price database's Settings
 * table. SettingsDataControl copies that row into the bound widgets and writes all bound columns
 * back on closing. Multiplier and mark-up are stored as percentages but typed as fractions, so the
 * visible boxes feed unseen bound boxes through their change handlers; option buttons feed bound
 * boxes in the same way. Signals must therefore be connected before the row is loaded.
 * Form_QueryUnload decides whether the row is stored and whether the dialog may go, and
 * Form_Unload then lets go of the database.
 */
#include "shell/gui/frm_settings.h"

#include "platform/db_error.h"
#include "platform/db_write_refusal.h"
#include "platform/gui/program_end.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/gui/frm_markup_help.h"
#include "shell/gui/terms_lists.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"
#include "shell/pricing_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

// Client area of the dialog, twips.
constexpr int kWidth = 7800;
constexpr int kHeight = 4740;
// Column of the entry controls inside the frames, twips.
constexpr int kEntryLeft = 3600;
constexpr int kLabelLeft = 240;
// Labels end at 240 + 3300 = 3540, just short of the entry column at 3600.
constexpr int kLabelWidth = 3300;
constexpr int kRowHeight = 315;

// The arrows keep the fractions they produce within 0.01 to 1.00.
constexpr double kFractionStep = 0.01;
// The lowest value that may still step down: 0.02 becomes 0.01, while 0.015 stays, as it would
// fall below 0.01.
constexpr double kLowestBeforeDown = 0.02;
// The highest value that may still step up: 0.99 becomes 1.00, while 0.995 stays.
constexpr double kHighestBeforeUp = 0.99;
// Method B divides by (1 - mark-up): the arrows stop one step below 1.00.
constexpr double kHighestMethodBBeforeUp = 0.98;
// Quotation validity, days.
constexpr int kFewestValidDays = 1;
// Limits for the arrows; the days typed by hand are judged by DaysBoxRefusal on closing.
constexpr int kMostValidDays = 365;

// Set on the first sound option, from which Form_Load copies it to the other three.
const QString kSoundTip
    = QStringLiteral("Controls the the 1 second animated clip depicting movement of Fan to Cart etc");

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QRect box)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setGeometry(box);
    return label;
}

QLineEdit* addTextBox(QWidget* parent, const char* name, QRect box)
{
    auto* box_ = named(new QLineEdit(parent), name);
    box_->setGeometry(box);
    return box_;
}

// Buttons exclude each other per parent, so each option array needs a frame of its own; mark-up
// method, sound and country would otherwise clear one another.
QRadioButton* addOption(QWidget* parent, const char* name, int index, const QString& caption, QRect box)
{
    // Members of an option array share their name and differ by their "Index" property.
    auto* option = named(new QRadioButton(caption, parent), name);
    option->setProperty("Index", index);
    option->setGeometry(box);
    return option;
}

QString numberText(double value)
{
    return vb::CStr(value);
}

} // namespace

// --- UpDownArrows ----------------------------------------------------------------------

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent)
    , mUp(new QToolButton(this))
    , mDown(new QToolButton(this))
{
    mUp->setArrowType(Qt::UpArrow);
    mDown->setArrowType(Qt::DownArrow);
    for (QToolButton* button : { mUp, mDown }) {
        // A held arrow repeats its click, so the value keeps stepping until the button is
        // released.
        button->setAutoRepeat(true);
        // Clicking an arrow leaves the focus in the text box, so stepping does not set off that
        // box's check on losing focus.
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(mUp, &QToolButton::clicked, this, &UpDownArrows::UpClick);
    connect(mDown, &QToolButton::clicked, this, &UpDownArrows::DownClick);
}

void UpDownArrows::resizeEvent(QResizeEvent*)
{
    int half = height() / 2;
    mUp->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 21 gives 10 above and 11 below, with no gap
    // at the bottom.
    mDown->setGeometry(0, half, width(), height() - half);
}

// --- SettingsDataControl ---------------------------------------------------------------

SettingsDataControl::SettingsDataControl(QObject* parent)
    : QObject(parent)
{
}

SettingsDataControl::~SettingsDataControl() = default;

// Accepts a line edit, a combo box or a check box; controlValue treats whatever is neither of the
// last two as a line edit. The control is not owned. The kind matters for line edits alone, since
// the other two imply their type.
void SettingsDataControl::bind(QWidget* control, const QString& column, Kind kind)
{
    mBindings.append({ control, column, kind, QVariant() });
}

void SettingsDataControl::Refresh()
{
    // Opened on the first call and kept for UpdateRecord until close(). DatabaseName and
    // RecordSource must be set by then.
    if (!mDb)
        mDb = SqlDatabase::openFile(DatabaseName);
    const QString table = QLatin1Char('[') + RecordSource + QLatin1Char(']');
    // Takes the row with the lowest rowid, the only one this dialog edits. The rowid stands first
    // in the list, so value(0) finds it whatever columns the table has.
    QList<QSqlRecord> rows = mDb->rows(
        QStringLiteral("Select rowid as [DataControlRowId], * from %1 order by rowid limit 1").arg(table));
    // An empty table is no error: the row id becomes null, the column test below is skipped and
    // the controls are shown empty.
    mRow = rows.isEmpty() ? QSqlRecord() : rows.first();
    mRowId = rows.isEmpty() ? QVariant() : mRow.value(0);
    for (Binding& binding : mBindings) {
        if (!rows.isEmpty() && mRow.indexOf(binding.column) < 0)
            throw DbError(QStringLiteral("The [Settings] table has no field [%1].").arg(binding.column));
        // Columns are shown one by one, so when a later column is missing, the controls before it
        // have been filled already.
        showValue(binding, value(binding.column));
    }
}

// Gives a null value for an unknown column and for an empty row alike, so callers need no test of
// their own.
QVariant SettingsDataControl::value(const QString& column) const
{
    int index = mRow.indexOf(column);
    return index < 0 ? QVariant() : mRow.value(index);
}

void SettingsDataControl::showValue(Binding& binding, const QVariant& value)
{
    // Remembered for controlValue, which hands it back when a list cannot show the stored text.
    binding.loaded = value;
    if (auto* text = qobject_cast<QLineEdit*>(binding.control)) {
        text->setText(textOf(value));
    } else if (auto* list = qobject_cast<QComboBox*>(binding.control)) {
        // A text the list does not contain gives index -1, which leaves nothing selected.
        list->setCurrentIndex(list->findText(textOf(value), Qt::MatchExactly));
    } else if (auto* check = qobject_cast<QCheckBox*>(binding.control)) {
        // This emits no clicked signal, so handlers tied to the user's clicks do not run;
        // datSettings_Reposition calls the one for chkCanada itself.
        check->setChecked(boolOf(value));
    }
}

// Turns what a control shows into the value for its column: lists and check boxes by their type,
// line edits by the bound kind.
QVariant SettingsDataControl::controlValue(const Binding& binding) const
{
    if (auto* list = qobject_cast<QComboBox*>(binding.control))
        // A stored text that the list does not offer stays as it was.
        return list->currentIndex() < 0 ? binding.loaded : QVariant(list->currentText());
    if (auto* check = qobject_cast<QCheckBox*>(binding.control))
        return jetBool(check->isChecked());
    QString text = qobject_cast<QLineEdit*>(binding.control)->text();
    switch (binding.kind) {
    case Kind::Text:
        return text;
    case Kind::YesNo:
        return jetBool(vb::Val(text) != 0);
    default:
        break;
    }
    // An emptied figure becomes a null value and not 0, so a blank stays distinguishable from a
    // typed zero.
    if (text.trimmed().isEmpty())
        return QVariant();
    // With halves going to the even number, 30.5 days is stored as 30 and 31.5 as 32. A Number
    // column takes the figure unrounded.
    double number = vb::Val(text);
    // Whole-number columns take the value halves to even, as the engine stored them.
    if (binding.kind == Kind::Integer)
        return int(vb::CInt(number));
    if (binding.kind == Kind::Long)
        return int(vb::CLng(number));
    return number;
}

void SettingsDataControl::UpdateRecord()
{
    // Without an open database or a loaded row there is nothing to update: the call returns
    // without an error and does not insert a row.
    if (!mDb || !hasRow())
        return;
    // The two lists grow in step, since each question mark is matched by position. All bound
    // columns are written, changed or not, as in "[Multiplier]=?,[Mark Up]=?".
    QStringList assignments;
    QVariantList params;
    for (const Binding& binding : mBindings) {
        assignments << QStringLiteral("[%1]=?").arg(binding.column);
        try {
            // The multiplier and the mark-up are Single columns: a figure a Single cannot hold
            // is refused as every other writer of such a column refuses it.
            params << ValueForColumn(
                mDb->columnDeclaredType(RecordSource, binding.column), controlValue(binding), binding.column);
        } catch (const std::overflow_error&) {
            // Covers both the conversion in controlValue and the one in ValueForColumn. As it is
            // thrown before the statement runs, one figure out of range leaves the whole row as it
            // was.
            throw DbError(
                QStringLiteral("The number in the field '%1' is too large for it.").arg(binding.column));
        }
    }
    // Goes last because its question mark stands in the where clause, after all the assignments.
    params << mRowId;
    mDb->execute(QStringLiteral("Update [%1] set %2 where rowid=?")
                     .arg(RecordSource, assignments.join(QLatin1Char(','))),
        params);
}

// After this UpdateRecord does nothing, and another Refresh would open the file again.
void SettingsDataControl::close()
{
    mDb.reset();
}

// --- frmSettings -----------------------------------------------------------------------

int frmSettings::showModal(QWidget* owner)
{
    // The load has already run when instance() returns, so its failure is known before anything is
    // shown.
    frmSettings* form = instance();
    // Preferences that could not be loaded are not offered: empty boxes would read as lost ones.
    if (form->mLoadFailed) {
        // The closing code returns at once when the load failed, so this unload is not held up by
        // its checks and stores nothing.
        form->unload(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return form->execOwnedBy(owner, false);
}

frmSettings::frmSettings(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedBoxFlags)
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Pricing Preferences"));
    setModal(true);
    createControls();
    bindControls();
    // Must come before Form_Load: the loaded fractions reach the unseen percentage boxes through
    // the change signals connected here.
    connectHandlers();
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    Form_Load();
}

frmSettings::~frmSettings() = default;

QString frmSettings::markUpTooLargeForMethodBText()
{
    return QStringLiteral(
        "A mark-up of 1.00 (100%) or more cannot be used with Method B, as the sell price would "
        "be the cost divided by zero or by a negative number.  Please enter a mark-up below 1.00 "
        "or choose Method A.");
}

void frmSettings::createControls()
{
    createQuotationFrame();
    createAnimationFrame();
    // Also creates datSettings, which bindControls needs next.
    createHiddenControls();
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    cmdClose->setGeometry(TwipsRect(6480, 4200, 1200, 375));
    cmdClose->setDefault(true);
}

void frmSettings::createQuotationFrame()
{
    fraQuotation = named(new QGroupBox(QStringLiteral("Quotation Preferences"), this), "fraQuotation");
    fraQuotation->setGeometry(TwipsRect(120, 120, 7560, 2940));
    QWidget* f = fraQuotation;
    // A label starts 30 lower than its box and is 30 less high, so both end level: for 360 they
    // end at 675.
    auto labelBox = [](int top) { return TwipsRect(kLabelLeft, top + 30, kLabelWidth, 285); };

    lblMultiplier
        = addLabel(f, "lblMultiplier", QStringLiteral("Rep Multiplier on Tarno List Price"), labelBox(360));
    txtMultiplier = addTextBox(f, "txtMultiplier", TwipsRect(kEntryLeft, 360, 960, kRowHeight));
    UpDown1 = named(new UpDownArrows(f), "UpDown1");
    UpDown1->setGeometry(TwipsRect(kEntryLeft + 960, 360, 255, kRowHeight));

    lblMarkUp = addLabel(f, "lblMarkUp", QStringLiteral("Mark Up"), labelBox(780));
    txtMarkUp = addTextBox(f, "txtMarkUp", TwipsRect(kEntryLeft, 780, 960, kRowHeight));
    UpDown2 = named(new UpDownArrows(f), "UpDown2");
    UpDown2->setGeometry(TwipsRect(kEntryLeft + 960, 780, 255, kRowHeight));

    lblMarkUpMethod
        = addLabel(f, "lblMarkUpMethod", QStringLiteral("Mark-Up Calculation Method"), labelBox(1200));
    optMarkUpMethod[0] = addOption(
        f, "optMarkUpMethod", 0, QStringLiteral("Method A"), TwipsRect(kEntryLeft, 1200, 1260, kRowHeight));
    optMarkUpMethod[1] = addOption(f, "optMarkUpMethod", 1, QStringLiteral("Method B"),
        TwipsRect(kEntryLeft + 1320, 1200, 1260, kRowHeight));
    // Makes sure one method is checked even when the table has no row; a loaded row then sets its
    // own choice.
    optMarkUpMethod[0]->setChecked(true);

    cmdMarkUpHelp = named(new QToolButton(f), "cmdMarkUpHelp");
    cmdMarkUpHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    cmdMarkUpHelp->setGeometry(TwipsRect(kEntryLeft, 1590, 375, 375));
    cmdMarkUpHelp->setIconSize(TwipsRect(0, 0, 270, 270).size());
    cmdMarkUpHelp->setToolTip(QStringLiteral("Mark-Up Methods Explained"));
    lblMarkUpHelp = addLabel(f, "lblMarkUpHelp", QStringLiteral("Mark-Up Methods Explained"),
        TwipsRect(kEntryLeft + 480, 1635, 3240, 285));

    lblValidFor = addLabel(f, "lblValidFor", QStringLiteral("Quotation valid for"), labelBox(2040));
    txtValidDays = addTextBox(f, "txtValidDays", TwipsRect(kEntryLeft, 2040, 600, kRowHeight));
    UpDown3 = named(new UpDownArrows(f), "UpDown3");
    UpDown3->setGeometry(TwipsRect(kEntryLeft + 600, 2040, 255, kRowHeight));
    lblDays = addLabel(f, "lblDays", QStringLiteral("days"), TwipsRect(kEntryLeft + 960, 2070, 720, 285));

    lblTerms = addLabel(f, "lblTerms", QStringLiteral("Terms"), labelBox(2460));
    cboTerms = named(new QComboBox(f), "cboTerms");
    cboTerms->setGeometry(TwipsRect(kEntryLeft, 2460, 3720, kRowHeight));

    // Freight terms are kept in the row but not offered here.
    lblFreight = addLabel(f, "lblFreight", QStringLiteral("Freight Terms"), labelBox(2460));
    cboFreight = named(new QComboBox(f), "cboFreight");
    cboFreight->setGeometry(TwipsRect(kEntryLeft, 2460, 3720, kRowHeight));
    // These stay bound although they are not seen, so the row's freight terms are loaded and
    // written back with the rest.
    lblFreight->hide();
    cboFreight->hide();
}

void frmSettings::createAnimationFrame()
{
    fraAnimation = named(new QGroupBox(QStringLiteral("Animation Preferences"), this), "fraAnimation");
    fraAnimation->setGeometry(TwipsRect(120, 3180, 7560, 840));
    QWidget* f = fraAnimation;
    lblAnimations
        = addLabel(f, "lblAnimations", QStringLiteral("Animations:"), TwipsRect(kLabelLeft, 390, 1500, 285));
    const QString captions[] = { QStringLiteral("Animations with Standard Sounds"),
        QStringLiteral("Animations with Enhanced Sounds"), QStringLiteral("Animations"),
        QStringLiteral("No Animations") };
    // The program plays no sound: the two sound levels stay hidden, in the visible options' place.
    const int lefts[] = { kEntryLeft, kEntryLeft, kEntryLeft, kEntryLeft + 1560 };
    // The index is the level stored in the Sound column, so the order of the captions must not
    // change. The last option gets 1800 of width, the others 1500.
    for (int i = 0; i < 4; ++i)
        optSound[i] = addOption(
            f, "optSound", i, captions[i], TwipsRect(lefts[i], 360, 1500 + (i == 3 ? 300 : 0), kRowHeight));
    optSound[0]->setToolTip(kSoundTip);
    optSound[0]->hide();
    optSound[1]->hide();
}

// Creates the controls that hold the row in its stored form. They share one spot because none of
// them is shown; the visible controls keep them up to date and datSettings reads them.
void frmSettings::createHiddenControls()
{
    txtMultiplierData = addTextBox(this, "txtMultiplierData", TwipsRect(120, 4200, 600, kRowHeight));
    txtMarkUpData = addTextBox(this, "txtMarkUpData", TwipsRect(120, 4200, 600, kRowHeight));
    txtMarkUpMethod = addTextBox(this, "txtMarkUpMethod", TwipsRect(120, 4200, 600, kRowHeight));
    txtSound = addTextBox(this, "txtSound", TwipsRect(120, 4200, 600, kRowHeight));
    chkCanada = named(new QCheckBox(QStringLiteral("Canada Pricing"), this), "chkCanada");
    chkCanada->setGeometry(TwipsRect(120, 4200, 1800, kRowHeight));
    chkMotor
        = named(new QCheckBox(QStringLiteral("Automatically include a Motor when selecting a Fan"), this),
            "chkMotor");
    chkMotor->setGeometry(TwipsRect(120, 4200, 4800, kRowHeight));

    fraPriceList = named(new QGroupBox(QStringLiteral("Price List (Testing)"), this), "fraPriceList");
    fraPriceList->setGeometry(TwipsRect(120, 4080, 3000, 600));
    optCountry[0] = addOption(
        fraPriceList, "optCountry", 0, QStringLiteral("Canada"), TwipsRect(120, 240, 1200, kRowHeight));
    optCountry[1] = addOption(
        fraPriceList, "optCountry", 1, QStringLiteral("US"), TwipsRect(1440, 240, 1200, kRowHeight));
    optCountry[0]->setChecked(true);

    // Hiding the frame hides its two country options with it, so they need no entry here.
    for (QWidget* hidden : std::initializer_list<QWidget*> {
             txtMultiplierData, txtMarkUpData, txtMarkUpMethod, txtSound, chkCanada, chkMotor, fraPriceList })
        hidden->hide();

    datSettings = new SettingsDataControl(this);
    datSettings->setObjectName(QStringLiteral("datSettings"));
    datSettings->RecordSource = QStringLiteral("Settings");
}

void frmSettings::bindControls()
{
    using Kind = SettingsDataControl::Kind;
    // Multiplier and mark-up are bound through their percentage boxes; binding the visible boxes
    // would store 0.42 where the row keeps 42. Valid days and terms are stored as shown and bound
    // directly.
    datSettings->bind(txtMultiplierData, QStringLiteral("Multiplier"), Kind::Number);
    datSettings->bind(txtMarkUpData, QStringLiteral("Mark Up"), Kind::Number);
    datSettings->bind(txtMarkUpMethod, QStringLiteral("Markup Method"), Kind::Long);
    datSettings->bind(txtValidDays, QStringLiteral("Valid Days"), Kind::Integer);
    datSettings->bind(cboTerms, QStringLiteral("Terms"), Kind::Text);
    datSettings->bind(cboFreight, QStringLiteral("Freight Terms"), Kind::Text);
    datSettings->bind(txtSound, QStringLiteral("Sound"), Kind::Integer);
    datSettings->bind(chkCanada, QStringLiteral("Canada Pricing"), Kind::YesNo);
    datSettings->bind(chkMotor, QStringLiteral("Motor"), Kind::YesNo);
}

void frmSettings::connectHandlers()
{
    // Change fires whenever the text changes, by typing or by code; the handlers rely on both.
    connect(txtMultiplier, &QLineEdit::textChanged, this, [this] { txtMultiplier_Change(); });
    connect(txtMarkUp, &QLineEdit::textChanged, this, [this] { txtMarkUp_Change(); });
    // The filter sees these two boxes lose the focus, from which eventFilter starts the check for
    // fractions that are too small.
    txtMultiplier->installEventFilter(this);
    txtMarkUp->installEventFilter(this);
    connect(UpDown1, &UpDownArrows::DownClick, this, [this] { UpDown1_DownClick(); });
    connect(UpDown1, &UpDownArrows::UpClick, this, [this] { UpDown1_UpClick(); });
    connect(UpDown2, &UpDownArrows::DownClick, this, [this] { UpDown2_DownClick(); });
    connect(UpDown2, &UpDownArrows::UpClick, this, [this] { UpDown2_UpClick(); });
    connect(UpDown3, &UpDownArrows::DownClick, this, [this] { UpDown3_DownClick(); });
    connect(UpDown3, &UpDownArrows::UpClick, this, [this] { UpDown3_UpClick(); });
    // Clicks by the user; code that selects an option calls the handler itself.
    for (int i = 0; i < 2; ++i)
        connect(optMarkUpMethod[i], &QRadioButton::clicked, this, [this, i] { optMarkUpMethod_Click(i); });
    for (int i = 0; i < 4; ++i)
        connect(optSound[i], &QRadioButton::clicked, this, [this, i] { optSound_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(optCountry[i], &QRadioButton::clicked, this, [this, i] { optCountry_Click(i); });
    connect(chkCanada, &QCheckBox::clicked, this, [this] { chkCanada_Click(); });
    connect(cmdMarkUpHelp, &QToolButton::clicked, this, [this] { cmdMarkUpHelp_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

// --- loading ---------------------------------------------------------------------------

void frmSettings::Form_Load()
{
    datSettings->DatabaseName = gPriceDbPath;
    // The items carry their terms codes (0 for none).
    FillFreightTerms(cboFreight, true);
    // Both lists are filled before Refresh, because a stored text can only be selected once the
    // list offers it.
    cboTerms->clear();
    FillPaymentTerms(cboTerms, true);
    try {
        datSettings->Refresh();
        if (datSettings->hasRow())
            datSettings_Reposition();
        // Read from the row and not from txtSound, then passed on to selectSound, which checks the
        // matching option and writes the level back into the bound box.
        int16_t level = vb::CInt(vb::Val(textOf(datSettings->value(QStringLiteral("Sound")))));
        selectSound(level);
        if (!HasWaveOutputDevice()) {
            // Without a sound device the two sound levels fall back to 2, plain animations, and 2
            // and 3 stay. The selectSound call below puts the result into the bound box, so it is
            // stored on closing.
            gSoundLevel = (level == 0 || level == 1) ? int16_t(2) : level;
            optSound[1]->setEnabled(false);
            optSound[0]->setEnabled(false);
            selectSound(gSoundLevel);
        }
    } catch (const std::exception& error) {
        // Read by showModal, which then does not show the dialog, and by Form_QueryUnload, which
        // then stores nothing. Without it, half-filled boxes could overwrite the row.
        mLoadFailed = true;
        ShowError(PriceWriteFailureText(error, QStringLiteral("The pricing preferences could not be loaded"),
            QStringLiteral("open Pricing Preferences again")));
    }
    for (int i = 1; i < 4; ++i)
        optSound[i]->setToolTip(optSound[0]->toolTip());
}

void frmSettings::datSettings_Reposition()
{
    // Brings the country options in line with the loaded check box, which has changed without a
    // click.
    chkCanada_Click();
    // Any stored method other than 1 counts as Method A, and the handler then corrects the bound
    // box to 0.
    selectMarkUpMethod(vb::Val(txtMarkUpMethod->text()) == 1 ? 1 : 0);
    // Single columns: a percentage stored with a widened Single product's tail shows as typed.
    const auto fraction = [this](const char* field) {
        // The row holds percentages and the box shows fractions: 42 becomes 0.42.
        return numberText(
            vb::SingleValue(vb::Val(textOf(datSettings->value(QString::fromLatin1(field))))) / 100);
    };
    // Setting the text runs the change handler, which puts the percentage back into the bound box.
    // Typing and loading thus take the same path.
    txtMarkUp->setText(fraction("Mark Up"));
    txtMultiplier->setText(fraction("Multiplier"));
}

void frmSettings::selectMarkUpMethod(int index)
{
    optMarkUpMethod[index]->setChecked(true);
    // Selecting by code is not the user's choice: the Method B test applies to clicks only.
    bool outer = mSelectingByCode;
    // The previous value is put back afterwards, not simply false, so a call made while the flag
    // is set does not clear it for its caller.
    mSelectingByCode = true;
    optMarkUpMethod_Click(index);
    mSelectingByCode = outer;
}

void frmSettings::selectSound(int index)
{
    // A stored level outside the four options selects none of them.
    if (index < 0 || index > 3)
        return;
    // Checking by code emits no click, so the handler is called to carry the level into the bound
    // box.
    optSound[index]->setChecked(true);
    optSound_Click(index);
}

// --- handlers --------------------------------------------------------------------------

void frmSettings::txtMultiplier_Change()
{
    // The bound box takes the percentage, so 0.42 typed is stored as 42. This runs at each
    // keystroke, which keeps the box ready for a closing at any moment.
    txtMultiplierData->setText(numberText(vb::Val(txtMultiplier->text()) * 100));
}

void frmSettings::txtMarkUp_Change()
{
    txtMarkUpData->setText(numberText(vb::Val(txtMarkUp->text()) * 100));
}

void frmSettings::warnTooSmall(QLineEdit* box, const QString& text)
{
    double value = vb::Val(box->text());
    // 0.005 is warned about; 0.01 passes, and so does 0, which may be meant. The text stays as
    // typed and only the focus goes back, so this is a warning and not a refusal.
    if (value > 0 && value < 0.01) {
        MsgBox(text, MsgOk);
        box->setFocus();
    }
}

void frmSettings::txtMultiplier_LostFocus()
{
    warnTooSmall(txtMultiplier,
        QStringLiteral("The multiplier is too small - it is less than under 1%.  Probably the decimal point "
                       "should be moved to express as a percentage rather than a fraction.  Please re-enter "
                       "the multiplier."));
}

void frmSettings::txtMarkUp_LostFocus()
{
    warnTooSmall(txtMarkUp,
        QStringLiteral("The markup is too small - it is less than under 1%.  Probably the decimal point "
                       "should be moved to express as a percentage rather than a fraction.  Please re-enter "
                       "the mark-up."));
}

// Steps only while the result stays at 0.01 or more. A typed value above 1.00 can still be brought
// down, as no upper limit is tested here.
void frmSettings::stepDown(QLineEdit* box)
{
    double value = vb::Val(box->text());
    if (value >= kLowestBeforeDown)
        box->setText(numberText(value - kFractionStep));
}

// The caller gives the highest value that may still grow. From 0 the first step gives 0.01, and a
// typed value above the limit stays as it is.
void frmSettings::stepUp(QLineEdit* box, double highest)
{
    double value = vb::Val(box->text());
    if (value <= highest)
        box->setText(numberText(value + kFractionStep));
}

void frmSettings::UpDown1_DownClick()
{
    stepDown(txtMultiplier);
}

void frmSettings::UpDown1_UpClick()
{
    stepUp(txtMultiplier, kHighestBeforeUp);
}

void frmSettings::UpDown2_DownClick()
{
    stepDown(txtMarkUp);
}

void frmSettings::UpDown2_UpClick()
{
    // The limit follows the method chosen at this moment: Method A may reach 1.00, while Method B
    // ends at 0.99, where dividing by 1 - 0.99 is still possible.
    stepUp(txtMarkUp, optMarkUpMethod[1]->isChecked() ? kHighestMethodBBeforeUp : kHighestBeforeUp);
}

void frmSettings::UpDown3_DownClick()
{
    // A fraction goes to the next whole day below: 30.5 gives 31 - 1 = 30, and 30 gives 29. A
    // typed 1000 drops straight to 365, and 1 stays.
    double days = vb::Val(txtValidDays->text());
    if (days > kFewestValidDays)
        txtValidDays->setText(QString::number(std::min(int(std::ceil(days)) - 1, kMostValidDays)));
}

void frmSettings::UpDown3_UpClick()
{
    // A fraction goes to the next whole day above: 30.5 gives 30 + 1 = 31. A negative number such
    // as -5 is raised to 1, and 365 or more stays.
    double days = vb::Val(txtValidDays->text());
    if (days < kMostValidDays)
        txtValidDays->setText(QString::number(std::max(int(std::floor(days)) + 1, kFewestValidDays)));
}

// True from 1.00 upwards, where 1 - mark-up is zero or negative. The click on Method B and the
// closing both ask here, so the limit is the same at both.
bool frmSettings::markUpRefusedForMethodB()
{
    return vb::Val(txtMarkUp->text()) >= 1;
}

void frmSettings::optMarkUpMethod_Click(int index)
{
    if (index == 1 && !mSelectingByCode && markUpRefusedForMethodB()) {
        MsgBox(markUpTooLargeForMethodBText(), MsgOk | MsgExclamation);
        // The click has already checked Method B, so the choice is set back to A before the user
        // is sent to the mark-up box to correct it.
        selectMarkUpMethod(0);
        txtMarkUp->setFocus();
        txtMarkUp->selectAll();
        return;
    }
    // The bound box is rewritten only when it disagrees with the option. A stored value other than
    // 0 and 1 agrees with neither and is replaced.
    double stored = vb::Val(txtMarkUpMethod->text());
    bool agree = (index == 1 && stored == 1) || (index == 0 && stored == 0);
    if (!agree)
        txtMarkUpMethod->setText(index == 1 ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmSettings::optSound_Click(int index)
{
    txtSound->setText(QString::number(index));
}

// Carries the bound check box over to the country options; optCountry_Click goes the other way.
// Each changes the other side only when they disagree, and checking by code emits no click, so the
// two do not call each other in turn.
void frmSettings::chkCanada_Click()
{
    bool checked = chkCanada->isChecked();
    bool agree = (checked && optCountry[0]->isChecked()) || (!checked && optCountry[1]->isChecked());
    if (!agree)
        optCountry[checked ? 0 : 1]->setChecked(true);
}

void frmSettings::optCountry_Click(int)
{
    bool checked = chkCanada->isChecked();
    bool agree = (checked && optCountry[0]->isChecked()) || (!checked && optCountry[1]->isChecked());
    // Only the check box is bound, so a country choice has to arrive here to be stored.
    if (!agree)
        chkCanada->setChecked(optCountry[0]->isChecked());
}

void frmSettings::cmdMarkUpHelp_Click()
{
    frmMarkupHelp::showModal(this);
    // Puts the cursor among the method options after the help; taking the focus does not change
    // which one is checked.
    optMarkUpMethod[0]->setFocus();
}

void frmSettings::cmdClose_Click()
{
    unload();
}

// --- closing ---------------------------------------------------------------------------

void frmSettings::Form_QueryUnload(bool& cancel)
{
    // Nothing was loaded, so nothing is stored, and the program keeps the preferences it has.
    if (mLoadFailed)
        return;
    // Method B divides the cost by (1 - mark-up): 100 % or more would give no price or a
    // negative one on every quotation, so the row is not saved that way.
    if (optMarkUpMethod[1]->isChecked() && markUpRefusedForMethodB()) {
        MsgBox(markUpTooLargeForMethodBText(), MsgOk | MsgExclamation);
        // The mark-up is selected so that typing replaces it. Cancelling keeps the dialog open,
        // and neither the row nor the program's settings have been touched.
        txtMarkUp->setFocus();
        txtMarkUp->selectAll();
        cancel = true;
        return;
    }
    // A figure its column cannot hold is refused in the box's own terms; the row is then stored
    // not at all, as when it cannot be written.
    const QString refused = typedFigureRefusal();
    if (!refused.isEmpty()) {
        // Unlike the Method B test this does not cancel: the dialog closes, and the other entries
        // typed along with the refused figure are dropped too.
        MsgBox(refused + QStringLiteral("  The pricing preferences were not saved."), MsgOk | MsgExclamation);
    } else {
        try {
            datSettings->UpdateRecord();
        } catch (const std::exception& error) {
            // The machine refused the row (a full disk, another program holding the database): the
            // dialog stays open with what was typed, to close again once the cause is mended. At
            // the system's end nobody can, and the dialog goes as any other failure lets it go.
            const QString refusal = platform::DatabaseWriteRefusalText(error,
                QStringLiteral("The pricing preferences could not be stored"),
                QStringLiteral("the price database"), gPriceDbPath,
                QStringLiteral("close Pricing Preferences again"));
            // An empty refusal means the error was no refused write; its own text is shown and the
            // dialog is let go.
            ShowError(refusal.isEmpty() ? platform::ErrorText(error) : refusal);
            if (!refusal.isEmpty() && !platform::systemEnding()) {
                cancel = true;
                return;
            }
        }
    }
    // Reached after a successful store, after a refused figure and after an error that lets the
    // dialog go. A failed load and a dialog that stays open have returned before it.
    LoadSettings();
}

// Tests the visible boxes, so a message speaks of the figures as they were typed and not of the
// stored percentages. The first refusal in the order multiplier, mark-up, days is returned; an
// empty text means that all three are accepted.
QString frmSettings::typedFigureRefusal() const
{
    for (const QString& refused : { FractionBoxRefusal(QStringLiteral("multiplier"), txtMultiplier->text()),
             FractionBoxRefusal(QStringLiteral("mark-up"), txtMarkUp->text()),
             DaysBoxRefusal(txtValidDays->text()) })
        if (!refused.isEmpty())
            return refused;
    return {};
}

void frmSettings::Form_Unload()
{
    // Comes after the closing checks, since UpdateRecord needs the database open until then.
    datSettings->close();
}

bool frmSettings::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !mInLostFocus && !isUnloading()) {
        // Losing focus to a box or another window is not leaving the field.
        auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // The warning takes the focus itself and its handler sets it back to the box. The flag
            // keeps those focus changes from starting the check again while it runs.
            mInLostFocus = true;
            if (watched == txtMultiplier)
                txtMultiplier_LostFocus();
            else if (watched == txtMarkUp)
                txtMarkUp_LostFocus();
            mInLostFocus = false;
        }
    }
    // The event is passed on in every case, so the box still does its own work on losing the
    // focus.
    return QDialog::eventFilter(watched, event);
}
