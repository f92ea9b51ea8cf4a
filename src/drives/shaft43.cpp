/*
 * Runs the shaft-size and bearing-life window: it collects the drive's inputs, hands them to
 * CalculateShaft and shows the outcome for ten shaft sizes. Choosing a series fills the wheel
 * sizes, choosing a wheel fills its weight and spans and shows the rows of the sizes offered, and
 * calculate_Click then reads the boxes, runs the calculation and writes texts and colours back.
 * The widgets hold much of the state: a row's visibility tells the calculation whether to include
 * that size, and the hidden txtSeries keeps the series code for the wheel lookup. mState and
 * mLifeMode carry over from one run to the next.
 */
#include "drives/shaft43.h"

#include "drives/frm_behind_the_wizards_curtain.h"
#include "drives/shaft_bearing_table.h"
#include "drives/shaft_print.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/gui/picture_loader.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/gui/window_helpers.h"
#include "shell/main_window_seam.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <stdexcept>

using namespace platform;

namespace {

// Layout, twips.
constexpr int kWidth = 9570 - 120;
constexpr int kHeight = 6840 - 400;
constexpr int kInputsWidth = 3900;
// The results start at 3900 + 120 = 4020 twips, just clear of the input fields, which end at 2370
// + 1620 = 3990.
constexpr int kResultsLeft = kInputsWidth + 120;
constexpr int kLabelWidth = 2250;
constexpr int kFieldLeft = 120 + kLabelWidth;
constexpr int kFieldWidth = 1620;
constexpr int kRowHeight = 285;

// Index i means the same shaft size here, in kSizeTags, in the four result columns, and in the
// offered, shown and rows arrays exchanged with the table and the calculation. The order must
// change in all of them together.
const char* const kSizeTexts[10] = { "3/4         (.75)", "1           (1.00)", "1-3/16   (1.19)",
    "1-7/16   (1.44)", "1-11/16 (1.6875)", "1-15/16 (1.9375)", "2-3/16   (2.1875)", "2-1/4     (2.25)",
    "2-7/16   (2.4375)", "2-11/16 (2.6875)" };
const char* const kSizeTags[10]
    = { ".75", "1", "1.1875", "1.4375", "1.6875", "1.9375", "2.1875", "2.25", "2.4375", "2.6875" };

} // namespace

void ShowShaft43()
{
    ShowToolWindow(QStringLiteral("shaft43"), [] { return shaft43::instance(); });
}

// The order matters: the handlers are connected to existing controls, and Form_Load fills the
// lists and runs series_Click, which needs both the combos and the photo label.
shaft43::shaft43(QWidget* parent)
    : QDialog(parent, kToolWindowFlags)
{
    setObjectName(QStringLiteral("shaft43"));
    // Closing destroys the window, so its inputs and results do not survive to the next opening.
    setAttribute(Qt::WA_DeleteOnClose);
    createControls();
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    connectHandlers();
    Form_Load();
}

// Covers destruction without a close event, for instance by the parent; after a normal close
// Form_Unload returns at once.
shaft43::~shaft43()
{
    Form_Unload();
}

void shaft43::createControls()
{
    QFont bold = font();
    bold.setBold(true);
    Label15 = named(new QLabel(QStringLiteral("Inputs"), this), QStringLiteral("Label15"));
    Label15->setFont(bold);
    Label15->setGeometry(TwipsRect(120, 60, 2000, 280));
    Label16 = named(new QLabel(QStringLiteral("Results"), this), QStringLiteral("Label16"));
    Label16->setFont(bold);
    Label16->setGeometry(TwipsRect(kResultsLeft + 120, 60, 2000, 280));

    // The running top edge of the input column. The label helper leaves it alone and place moves
    // it down by 285 + 30 = 315 twips, so each label must come before the field of its row.
    int top = 380;
    auto label = [this, &top](QLabel*& target, const char* name, const char* caption) {
        target = named(new QLabel(QString::fromLatin1(caption), this), QString::fromLatin1(name));
        target->setGeometry(TwipsRect(120, top, kLabelWidth, kRowHeight));
    };
    auto place = [&top](QWidget* field, int width = kFieldWidth) {
        field->setGeometry(TwipsRect(kFieldLeft, top, width, kRowHeight));
        top += kRowHeight + 30;
    };
    label(Eor585, "Eor585", "Series:");
    series = named(new QComboBox(this), QStringLiteral("series"));
    place(series);
    label(lblSingleOrTwin, "lblSingleOrTwin", "Twin Bearing Type");
    SingleOrTwin = named(new QComboBox(this), QStringLiteral("SingleOrTwin"));
    place(SingleOrTwin);
    label(Label4, "Label4", "RPM:");
    rpm = named(new QLineEdit(this), QStringLiteral("rpm"));
    place(rpm);
    label(Label2, "Label2", "Brake HP: ");
    bhp = named(new QComboBox(this), QStringLiteral("bhp"));
    bhp->setEditable(true);
    // Typed values are allowed but are not added to the list.
    bhp->setInsertPolicy(QComboBox::NoInsert);
    place(bhp);
    label(Label1, "Label1", "Wheelsize, Dia x W:");
    wheelsize = named(new QComboBox(this), QStringLiteral("wheelsize"));
    place(wheelsize);
    label(Label9, "Label9", "Usage");
    hoursperday = named(new QComboBox(this), QStringLiteral("hoursperday"));
    hoursperday->setEditable(true);
    hoursperday->setInsertPolicy(QComboBox::NoInsert);
    // This box is narrower and further left than the others, to leave room for the caption after
    // it, so it bypasses place and the row advance is done by hand below. It covers the right part
    // of Label9, which works because later siblings are stacked on top.
    hoursperday->setGeometry(TwipsRect(kFieldLeft - 1050, top, 700, kRowHeight));
    Label14 = named(new QLabel(QStringLiteral("(Hours per Day)"), this), QStringLiteral("Label14"));
    Label14->setGeometry(TwipsRect(kFieldLeft - 300, top, 1800, kRowHeight));
    top += kRowHeight + 30;

    const char* spanNames[] = { "Label6", "Label7", "Label8" };
    const char* spanCaptions[] = { "L1", "L2", "L3" };
    QLabel** spanLabels[] = { &Label6, &Label7, &Label8 };
    QLineEdit** spans[] = { &l1, &l2, &L3 };
    const char* spanBoxes[] = { "l1", "l2", "L3" };
    // Three pairs side by side, at 400, 1550 and 2700 twips, each a caption with its box one row
    // lower. That is why top then moves down by two row heights.
    for (int i = 0; i < 3; ++i) {
        *spanLabels[i] = named(
            new QLabel(QString::fromLatin1(spanCaptions[i]), this), QString::fromLatin1(spanNames[i]));
        (*spanLabels[i])->setGeometry(TwipsRect(400 + i * 1150, top, 1000, kRowHeight));
        (*spanLabels[i])->setAlignment(Qt::AlignCenter);
        *spans[i] = named(new QLineEdit(this), QString::fromLatin1(spanBoxes[i]));
        (*spans[i])->setGeometry(TwipsRect(400 + i * 1150, top + kRowHeight, 1000, kRowHeight));
        (*spans[i])->setAlignment(Qt::AlignRight);
    }
    top += 2 * kRowHeight + 30;
    label(Label24, "Label24", "Wheel Wt, Lbs");
    wheelweight = named(new QLineEdit(this), QStringLiteral("wheelweight"));
    place(wheelweight);
    label(Label3, "Label3", "Blower Pulley Pitch Dia.");
    bppd = named(new QLineEdit(this), QStringLiteral("bppd"));
    place(bppd);
    label(Label23, "Label23", "Blower Pulley Weight");
    pw = named(new QLineEdit(this), QStringLiteral("pw"));
    place(pw);
    for (QLineEdit* box : { wheelweight, bppd, pw })
        box->setAlignment(Qt::AlignRight);

    // Results: the ten sizes.
    const int cols[] = { kResultsLeft + 60, kResultsLeft + 1760, kResultsLeft + 2980, kResultsLeft + 4200 };
    // The last column ends at 4020 + 4200 + 1150 = 9370 twips, inside the window width of 9450;
    // widening a column means shifting those to its right.
    const int colWidths[] = { 1640, 1150, 1150, 1150 };
    Label10 = named(new QLabel(QStringLiteral("Shaft Size, inches"), this), QStringLiteral("Label10"));
    Label11 = named(new QLabel(QStringLiteral("L10 Bearing Life, Hrs."), this), QStringLiteral("Label11"));
    Label12
        = named(new QLabel(QStringLiteral("75%    of Critical Speed RPM"), this), QStringLiteral("Label12"));
    Label13 = named(new QLabel(QStringLiteral("L10 Bearing Life, Years"), this), QStringLiteral("Label13"));
    QLabel* headings[] = { Label10, Label11, Label12, Label13 };
    for (int c = 0; c < 4; ++c) {
        headings[c]->setGeometry(TwipsRect(cols[c], 330, colWidths[c], 600));
        headings[c]->setWordWrap(true);
        headings[c]->setAlignment(Qt::AlignCenter);
    }
    // The object names count from 1 and the arrays from 0, so shaft[0] is "shaft_1".
    for (int i = 0; i < 10; ++i) {
        const int rowTop = 950 + i * 320;
        shaft[i] = named(
            new QLineEdit(QString::fromLatin1(kSizeTexts[i]), this), QStringLiteral("shaft_%1").arg(i + 1));
        // Keeps the diameter as a plain decimal, since the displayed text mixes a fraction with
        // the number in brackets.
        shaft[i]->setProperty("Tag", QString::fromLatin1(kSizeTags[i]));
        life[i] = named(new QLineEdit(QStringLiteral(" "), this), QStringLiteral("life_%1").arg(i + 1));
        critspeed[i]
            = named(new QLineEdit(QStringLiteral(" "), this), QStringLiteral("critspeed_%1").arg(i + 1));
        years[i] = named(new QLineEdit(QStringLiteral(" "), this), QStringLiteral("years_%1").arg(i + 1));
        QLineEdit* row[] = { shaft[i], life[i], critspeed[i], years[i] };
        for (int c = 0; c < 4; ++c) {
            row[c]->setGeometry(TwipsRect(cols[c], rowTop, colWidths[c], 300));
            row[c]->setReadOnly(true);
            if (c > 0)
                row[c]->setAlignment(Qt::AlignRight);
        }
    }
    // Starts 60 twips below the space of the ten rows: 950 + 3200 + 60 = 4210.
    const int forcesTop = 950 + 10 * 320 + 60;
    force = named(
        new QLabel(QStringLiteral("Force on Drive-Side Bearing, Lbs."), this), QStringLiteral("force"));
    force->setGeometry(TwipsRect(kResultsLeft + 120, forcesTop, 1900, 480));
    bearforcea = named(new QLineEdit(this), QStringLiteral("bearforcea"));
    bearforcea->setGeometry(TwipsRect(kResultsLeft + 2050, forcesTop + 90, 750, 300));
    forceb = named(new QLabel(QStringLiteral("Other Side, Lbs."), this), QStringLiteral("forceb"));
    forceb->setGeometry(TwipsRect(kResultsLeft + 2950, forcesTop, 1100, 480));
    bearforceb = named(new QLineEdit(this), QStringLiteral("bearforceb"));
    bearforceb->setGeometry(TwipsRect(kResultsLeft + 4100, forcesTop + 90, 750, 300));
    stress
        = named(new QLabel(QStringLiteral("ASTM Shaft Design Formula for Min. Diameter due to stress"), this),
            QStringLiteral("stress"));
    stress->setGeometry(TwipsRect(kResultsLeft + 120, forcesTop + 500, 3800, 480));
    shaftstress = named(new QLineEdit(this), QStringLiteral("shaftstress"));
    shaftstress->setGeometry(TwipsRect(kResultsLeft + 4100, forcesTop + 590, 750, 300));
    for (QLabel* caption : { force, forceb, stress })
        caption->setWordWrap(true);
    for (QLineEdit* box : { bearforcea, bearforceb, shaftstress }) {
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
    }

    // The photo of the arrangement, bottom left; it takes the size of the picture.
    Picture1 = named(new QLabel(this), QStringLiteral("Picture1"));
    Picture1->setStyleSheet(QStringLiteral("background: white;"));
    Picture1->setGeometry(TwipsRect(120, top + 120, 3600, kHeight - top - 240));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Places a button on a grid of three columns and two rows, counted from the bottom edge of the
    // window. The order of the calls below is also the tab order, because Qt follows the order of
    // creation.
    auto button = [this](QPushButton*& target, const char* name, const char* caption, int column, int row) {
        target = named(new QPushButton(QString::fromLatin1(caption), this), QString::fromLatin1(name));
        target->setGeometry(
            TwipsRect(kResultsLeft + 400 + column * 1300, kHeight - 900 + row * 420, 1200, 350));
    };
    button(calculate, "calculate", "Calc&ulate", 0, 0);
    button(lten, "lten", "L&10 Life", 1, 0);
    button(lfifty, "lfifty", "L&50 Life", 2, 0);
    button(PrintButton, "PrintButton", "&Print", 1, 1);
    button(ExitButton, "ExitButton", "&Close", 2, 1);
    button(cmdShowBearingWiz, "cmdShowBearingWiz", "&Bearing Wiz", 0, 1);

    // Holds the bare series code, while the series combo shows the longer entry text. series_Click
    // writes it and wheelsize_Click reads it.
    txtSeries = named(new QLineEdit(this), QStringLiteral("txtSeries"));
    txtSeries->setVisible(false);
}

void shaft43::connectHandlers()
{
    // activated is raised by the user's choice and not by setCurrentIndex. Code that changes one
    // of these combos must call the handler itself, as the select methods do; in return,
    // series_Click can adjust SingleOrTwin without setting off its handler.
    connect(series, &QComboBox::activated, this, [this] { series_Click(); });
    connect(SingleOrTwin, &QComboBox::activated, this, [this] { SingleOrTwin_Click(); });
    connect(wheelsize, &QComboBox::activated, this, [this] { wheelsize_Click(); });
    connect(bhp, &QComboBox::activated, this, [this] { bhp_Click(); });
    connect(calculate, &QPushButton::clicked, this, [this] { calculate_Click(); });
    connect(lten, &QPushButton::clicked, this, [this] { lten_Click(); });
    connect(lfifty, &QPushButton::clicked, this, [this] { lfifty_Click(); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButton_Click(); });
    connect(ExitButton, &QPushButton::clicked, this, [this] { ExitButton_Click(); });
    connect(cmdShowBearingWiz, &QPushButton::clicked, this, [this] { cmdShowBearingWiz_Click(); });
    // QLineEdit has no signals for gaining and losing focus, so the window watches the events of
    // these boxes itself.
    for (QWidget* w : { static_cast<QWidget*>(rpm), static_cast<QWidget*>(l2), static_cast<QWidget*>(L3),
             static_cast<QWidget*>(bhp->lineEdit()) })
        w->installEventFilter(this);
}

// Turns focus events into the GotFocus and LostFocus handlers and passes the event on, so the
// boxes keep their normal behaviour. Once mUnloaded is set the handlers stay quiet; otherwise a
// box losing focus while the window closes could still change fields or open a message.
bool shaft43::eventFilter(QObject* watched, QEvent* event)
{
    if (!mUnloaded) {
        if (event->type() == QEvent::FocusIn) {
            if (watched == l2)
                l2_GotFocus();
            else if (watched == L3)
                L3_GotFocus();
        } else if (event->type() == QEvent::FocusOut) {
            if (watched == rpm)
                rpm_LostFocus();
            else if (watched == bhp->lineEdit())
                bhp_LostFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Fills the lists and opens on series 585. An exception ends the loading at that point and is
// shown as a message; what was filled before it stays, so the window opens even without a
// database.
void shaft43::Form_Load()
{
    try {
        setWindowTitle(QStringLiteral("Zephal 13.0") + QStringLiteral(" Shaft Size & Ball Bearing Life"));
        if (const QScreen* screen = QApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            if (area.width() <= 640 || area.height() <= 480)
                setWindowState(Qt::WindowMaximized);
            if (parentWidget())
                move(parentWidget()->frameGeometry().center() - rect().center());
        }
        bhp->addItems({ ".167", ".25", ".333", ".5", ".75", "1", "1.5", "2", "3", "5", "7.5", "10", "15",
            "20", "25", "30", "40", "50" });
        // Qt selects the first item when an empty combo is filled. Going back to -1 makes the
        // window open without a horsepower, and the same step follows for the other lists that
        // must start unselected.
        bhp->setCurrentIndex(-1);
        bhp->setEditText(QString());
        SingleOrTwin->addItems({ QStringLiteral("2 Bearing Twin"), QStringLiteral("3 Bearing Twin") });
        SingleOrTwin->setCurrentIndex(-1);
        for (int h = 1; h <= 24; ++h)
            hoursperday->addItem(QString::number(h));
        hoursperday->setCurrentIndex(-1);
        // Round-the-clock use is the default until the user picks or types another figure.
        hoursperday->setEditText(QStringLiteral("24"));

        if (!gDbfDb)
            throw DbError(QStringLiteral("The catalogue database is not open."));
        // Stays -1 when the table has no series 585, and then nothing is preselected from here.
        int preselect = -1;
        for (const QString& code : ShaftTableSeries(*gDbfDb)) {
            series->addItem(ShaftSeriesEntry(code));
            if (code == QLatin1String("585"))
                preselect = series->count() - 1;
        }
        if (preselect >= 0)
            selectSeries(preselect);
        QApplication::restoreOverrideCursor();
        // Moves the button just outside the left edge instead of hiding it. Qt does not trigger
        // the shortcut of a hidden button, so hide() would take Alt+B away.
        cmdShowBearingWiz->move(-cmdShowBearingWiz->width(), cmdShowBearingWiz->y());
    } catch (const std::exception& e) {
        MsgBox(platform::ErrorText(e));
    }
}

// Runs its work once, although both closeEvent and the destructor call it. Setting the flag first
// also silences the focus handlers while the panel is being unloaded.
void shaft43::Form_Unload()
{
    if (mUnloaded)
        return;
    mUnloaded = true;
    if (frmBehindTheWizardsCurtain::isLoaded())
        frmBehindTheWizardsCurtain::unload();
}

void shaft43::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

void shaft43::ExitButton_Click()
{
    close();
}

// The panel may already exist, either hidden because a calculation loaded it or visible behind
// another window. show covers the first case, raise and activateWindow the second.
void shaft43::cmdShowBearingWiz_Click()
{
    frmBehindTheWizardsCurtain* panel = frmBehindTheWizardsCurtain::instance(this);
    panel->show();
    panel->raise();
    panel->activateWindow();
}

// Switches the mode and both captions before calculating, so that headings and figures agree. The
// mode stays for later runs with the Calculate button.
void shaft43::lten_Click()
{
    mLifeMode = QStringLiteral("lten");
    Label11->setText(QStringLiteral("L10 Bearing Life, Hrs."));
    Label13->setText(QStringLiteral("L10 Bearing Life, Years"));
    calculate_Click();
}

void shaft43::lfifty_Click()
{
    mLifeMode = QStringLiteral("lfifty");
    Label11->setText(QStringLiteral("L50 Bearing Life, Hrs."));
    Label13->setText(QStringLiteral("L50 Bearing Life, Years"));
    calculate_Click();
}

// Keeps the text as it was when the user entered the box. It reaches CalculateShaft through
// mState, as does the text remembered for L3.
void shaft43::l2_GotFocus()
{
    mState.rememberedL2 = l2->text();
}

void shaft43::L3_GotFocus()
{
    mState.rememberedL3 = L3->text();
}

// For selecting from code: changes the combo and then runs the handler that a user's click would
// have run.
void shaft43::selectSeries(int index)
{
    series->setCurrentIndex(index);
    series_Click();
}

void shaft43::selectArrangement(int index)
{
    SingleOrTwin->setCurrentIndex(index);
    SingleOrTwin_Click();
}

void shaft43::selectWheelSize(int index)
{
    wheelsize->setCurrentIndex(index);
    wheelsize_Click();
}

// No selection, index -1, means a single wheel; series_Click sets that index for series that are
// not twins.
Arrangement shaft43::arrangement() const
{
    switch (SingleOrTwin->currentIndex()) {
    case 0:
        return Arrangement::TwoBearingTwin;
    case 1:
        return Arrangement::ThreeBearingTwin;
    default:
        return Arrangement::Single;
    }
}

// Besides clearing the view this takes the sizes out of the calculation, because calculate_Click
// passes on just the rows that are not hidden.
void shaft43::hideRows()
{
    for (int i = 0; i < 10; ++i)
        for (QLineEdit* box : { shaft[i], life[i], critspeed[i], years[i] })
            box->setVisible(false);
}

// Throws when the picture can't be loaded, so callers need a try block. The path and the label
// change after the check, which leaves the previous photo and mPhotoPath in step after a failure.
void shaft43::loadPhoto(const QString& file)
{
    const QString path = resolvePath(gDataPath, QStringLiteral("photo/") + file);
    QString error;
    const Picture picture = LoadPicture(path, &error);
    if (picture.isNull())
        throw std::runtime_error(fileExists(path) ? error.toStdString() : std::string("File not found"));
    mPhotoPath = path;
    const QImage image = picture.image();
    Picture1->setPixmap(QPixmap::fromImage(image));
    Picture1->resize(image.size());
}

// Rebuilds what depends on the series: wheel sizes, arrangement and photo. The result rows are
// hidden at once because they belong to the previous series.
void shaft43::series_Click()
{
    try {
        wheelsize->clear();
        hideRows();
        // Draws the emptied window now, before the table is read, instead of waiting for the event
        // loop.
        repaint();
        const QString entry = series->currentText();
        const QString code = ShaftSeriesCode(entry);
        txtSeries->setText(code);
        const bool twin = IsTwinShaftSeries(code);
        // A twin series keeps the arrangement chosen earlier and starts with two bearings if there
        // is none. For other series the choice is cleared and disabled, so arrangement() gives
        // Single.
        if (twin) {
            if (SingleOrTwin->currentIndex() < 0)
                SingleOrTwin->setCurrentIndex(0);
        } else {
            SingleOrTwin->setCurrentIndex(-1);
        }
        SingleOrTwin->setEnabled(twin);
        lblSingleOrTwin->setEnabled(twin);

        if (!gDbfDb)
            throw DbError(QStringLiteral("The catalogue database is not open."));
        const WheelSizeList list = ShaftTableWheelSizes(*gDbfDb, code);
        wheelsize->addItems(list.sizes);
        // Undoes Qt's automatic choice of the first item, so that the user has to pick a wheel.
        wheelsize->setCurrentIndex(-1);
        if (twin) {
            // If the table offers just one arrangement for the series, it is selected and locked;
            // with both on offer the user's choice stays open.
            if (list.hasTwoBearing && !list.hasThreeBearing) {
                SingleOrTwin->setCurrentIndex(0);
                SingleOrTwin->setEnabled(false);
                lblSingleOrTwin->setEnabled(false);
            } else if (list.hasThreeBearing && !list.hasTwoBearing) {
                SingleOrTwin->setCurrentIndex(1);
                SingleOrTwin->setEnabled(false);
                lblSingleOrTwin->setEnabled(false);
            }
            // The arrangement's photo: the list's own click, as selecting it from code runs it.
            SingleOrTwin_Click();
        } else {
            loadPhoto(entry.left(3) == QLatin1String("XQJ") ? QStringLiteral("XQJ-SBP.bmp")
                                                            : QStringLiteral("singleP.bmp"));
        }
        if (wheelsize->currentIndex() >= 0)
            wheelsize_Click();
    } catch (const std::exception& e) {
        MsgBox(platform::ErrorText(e));
    }
}

// Shows the photo of the arrangement and repeats the wheel lookup, since the table row found
// depends on the arrangement too. Without a chosen wheel there is nothing to look up.
void shaft43::SingleOrTwin_Click()
{
    try {
        switch (arrangement()) {
        case Arrangement::Single:
            loadPhoto(QStringLiteral("singleP.bmp"));
            break;
        case Arrangement::TwoBearingTwin:
            loadPhoto(QStringLiteral("2brtwinP.bmp"));
            break;
        case Arrangement::ThreeBearingTwin:
            loadPhoto(QStringLiteral("3brtwinP.bmp"));
            break;
        }
        if (wheelsize->currentIndex() >= 0)
            wheelsize_Click();
    } catch (const std::exception& e) {
        MsgBox(platform::ErrorText(e));
    }
}

// Takes weight, spans and offered sizes from the table for the current series, wheel and
// arrangement. Spans and weight typed by hand are overwritten, and the results of the previous run
// are cleared.
void shaft43::wheelsize_Click()
{
    try {
        if (!gDbfDb)
            throw DbError(QStringLiteral("The catalogue database is not open."));
        const std::optional<WheelRow> row
            = ShaftTableWheel(*gDbfDb, txtSeries->text(), wheelsize->currentText(), arrangement());
        hideRows();
        if (!row) {
            // With no matching row the weight becomes 0, the spans keep their texts and no size is
            // shown.
            wheelweight->setText(QStringLiteral("0"));
        } else {
            wheelweight->setText(row->weight);
            l1->setText(row->l1);
            l2->setText(row->l2);
            L3->setText(row->l3);
            for (int i = 0; i < 10; ++i) {
                if (!row->offered[i])
                    continue;
                for (QLineEdit* box : { shaft[i], life[i], critspeed[i], years[i] })
                    box->setVisible(true);
                // The verdict colours of the last run must go together with its figures. The years
                // box is left out because it is never given a colour.
                setBack(shaft[i], Verdict::White);
                setBack(life[i], Verdict::White);
                setBack(critspeed[i], Verdict::White);
                life[i]->clear();
                critspeed[i]->clear();
                years[i]->clear();
            }
        }
        repaint();
    } catch (const std::exception& e) {
        MsgBox(platform::ErrorText(e));
    }
}

// Proposes pitch diameter and weight of the blower pulley from speed and horsepower. Leaving the
// box first clears bppd, so a diameter typed by hand does not survive a visit to the RPM box.
void shaft43::rpm_LostFocus()
{
    try {
        bppd->clear();
        const double speed = vb::Val(rpm->text());
        // An empty box reads as 0 and ends the proposal here, with pw left as it was; a missing
        // horsepower below clears pw as well.
        if (speed == 0)
            return;
        const double hp = vb::Val(bhp->currentText());
        if (hp == 0) {
            pw->clear();
            return;
        }
        const PulleyProposal proposal = ProposeBlowerPulley(hp, speed);
        switch (proposal.kind) {
        // No proposal for this combination: bppd stays empty from the start of the method and pw
        // keeps its text.
        case PulleyProposal::NoBand:
            break;
        case PulleyProposal::Values:
            bppd->setText(proposal.pitchDiameter);
            pw->setText(proposal.weight);
            if (proposal.motor3450)
                MsgBox(Pulley3450Message(), MsgOk);
            break;
        case PulleyProposal::Lower:
        case PulleyProposal::Higher:
            bppd->clear();
            pw->clear();
            MsgBox(
                proposal.kind == PulleyProposal::Lower ? PulleyLowerMessage() : PulleyHigherMessage(), MsgOk);
            break;
        }
    } catch (const std::exception& e) {
        MsgBox(platform::ErrorText(e));
    }
}

// Repeats the wheel lookup when a listed horsepower is picked, which blanks results that were
// worked out for the old one.
void shaft43::bhp_Click()
{
    if (bhp->currentIndex() >= 0 && !wheelsize->currentText().isEmpty())
        wheelsize_Click();
}

// The pulley proposal depends on horsepower and speed alike, so this reuses the RPM handler, but
// not while the speed is still empty.
void shaft43::bhp_LostFocus()
{
    if (!rpm->text().isEmpty())
        rpm_LostFocus();
}

// None shares white here just to complete the switch; setBack returns before asking for its
// colour.
QColor shaft43::colourOf(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Red:
        return QColor(255, 0, 0);
    case Verdict::Yellow:
        return QColor(255, 255, 0);
    case Verdict::Green:
        return QColor(0, 255, 0);
    case Verdict::White:
    case Verdict::None:
        break;
    }
    return QColor(255, 255, 255);
}

// Reads back the colour that setBack stored in the box's palette.
QColor shaft43::backColour(const QLineEdit* box)
{
    return box->palette().color(QPalette::Base);
}

void shaft43::setBack(QLineEdit* box, Verdict verdict)
{
    // None means "leave as it is", not "make white": the box keeps the colour of an earlier run.
    if (verdict == Verdict::None)
        return;
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colourOf(verdict));
    box->setPalette(palette);
}

// One run from boxes to boxes: collect the texts, calculate with the panel's settings, show the
// warnings, write the outcome, then report why it stopped. The outcome is applied even after a
// stop, because its own flags say which parts are filled in.
void shaft43::calculate_Click()
{
    ShaftInputs in;
    in.series = series->currentText();
    in.arrangement = arrangement();
    in.wheelSize = wheelsize->currentText();
    in.bhp = bhp->currentText();
    in.rpm = rpm->text();
    in.hoursPerDay = hoursperday->currentText();
    in.l1 = l1->text();
    in.l2 = l2->text();
    in.l3 = L3->text();
    in.wheelWeight = wheelweight->text();
    in.bppd = bppd->text();
    in.pw = pw->text();
    // isHidden asks about the row itself. isVisible would also be false whenever the whole window
    // is not on screen, and would drop every size.
    for (int i = 0; i < 10; ++i)
        in.shown[i] = !shaft[i]->isHidden();
    // Anything other than "lfifty" counts as L10.
    in.l50 = mLifeMode == QLatin1String("lfifty");

    // The panel is read on every run; loaded hidden when it was never opened.
    frmBehindTheWizardsCurtain* panel = frmBehindTheWizardsCurtain::instance(this);
    const ShaftOutcome outcome = CalculateShaft(in, panel->settings(), mState);
    for (const QString& warning : outcome.warnings)
        MsgBox(warning, MsgOk);
    applyOutcome(outcome);
    panel->showLastCalc(outcome);

    switch (outcome.stop) {
    case ShaftStop::MissingInput: {
        // missingInput indexes this array, so the order must match the numbering used by the
        // calculation: 0 is the series, 3 the wheel size, 9 pw. The hours box has no place in it.
        QWidget* fields[] = { series, rpm, bhp, wheelsize, l1, l2, L3, wheelweight, bppd, pw };
        fields[outcome.missingInput]->setFocus();
        break;
    }
    case ShaftStop::L2ExceedsL3:
        MsgBox(QStringLiteral("For 3 Bearing Twins L2 must not exceed l3."), MsgOk);
        // Comes after applyOutcome, which had moved the focus to the Calculate button. Entering
        // the box also makes l2_GotFocus remember the text as it now stands.
        l2->setFocus();
        break;
    case ShaftStop::NeedCenterDistance:
        MsgBox(QStringLiteral("Need Center Distance"), MsgOk);
        break;
    case ShaftStop::Failure:
        MsgBox(outcome.failure, MsgOk);
        break;
    case ShaftStop::None:
        if (!outcome.finalMessage.isEmpty())
            MsgBox(outcome.finalMessage, MsgOk);
        break;
    }
}

// Writes just what the outcome marks as filled in; the other boxes keep their earlier contents.
void shaft43::applyOutcome(const ShaftOutcome& o)
{
    // The focus moves before the texts are written. If it was in the RPM box, leaving runs
    // rpm_LostFocus, which clears bppd, and the normalised text then replaces whatever that
    // handler put there. For a missing input calculate_Click sets the focus itself.
    if (o.stop != ShaftStop::MissingInput)
        calculate->setFocus();
    // Shows the inputs in the form the calculation used. Setting them from code does not run the
    // combo handlers, so the results are not cleared again.
    if (o.normalised) {
        l1->setText(o.l1);
        l2->setText(o.l2);
        L3->setText(o.l3);
        bhp->setEditText(o.bhp);
        rpm->setText(o.rpm);
        bppd->setText(o.bppd);
        hoursperday->setEditText(o.hoursPerDay);
    }
    for (int i = 0; i < 10; ++i) {
        const ShaftRow& row = o.rows[i];
        if (!row.written)
            continue;
        life[i]->setText(row.life);
        // Critical speed and years have flags of their own, so a row can carry a life figure while
        // these two boxes stay unchanged.
        if (row.critWritten)
            critspeed[i]->setText(row.critSpeed);
        if (row.yearsWritten)
            years[i]->setText(row.years);
        setBack(shaft[i], row.shaftColour);
        setBack(life[i], row.lifeColour);
        setBack(critspeed[i], row.critColour);
    }
    // Stands outside the test below because the colour has its own "no change" value, None.
    setBack(shaftstress, o.stressColour);
    if (o.forcesWritten) {
        bearforcea->setText(o.bearForceA);
        bearforceb->setText(o.bearForceB);
        shaftstress->setText(o.shaftStress);
    }
}

// Hands over the window itself and does not calculate first, so changed inputs need a new run
// before printing.
void shaft43::PrintButton_Click()
{
    PrintShaftPage(*this);
}
