/*
 * Shows a panel of bearing and belt-drive settings and hands them out as one BearingPanelSettings.
 * Form_Load puts in the starting values, the buttons overwrite groups of them, and settings()
 * reads the controls at the moment it is called. showLastCalc works in the other direction and
 * shows figures from a ShaftOutcome. The controls themselves hold the settings, so hiding the
 * panel with Command1_Click keeps them, while unload() deletes them with the window. Two slider
 * arrays sit beside the controls, one for the defaults and one for the positions before zeroing.
 */
#include "drives/frm_behind_the_wizards_curtain.h"

#include "platform/gui/twips.h"
#include "platform/vb_numbers.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>

using namespace platform;

namespace {

// Layout, twips.
constexpr int kRatingsLeft = 120, kRatingsTop = 120, kRatingsWidth = 3300, kRatingsHeight = 4600;
// Each group starts 120 twips after its neighbour, so the left edges run 120, 3540 and 9860, and a
// change to one width moves the groups to its right and the window's own width.
constexpr int kTensionLeft = kRatingsLeft + kRatingsWidth + 120, kTensionWidth = 6200, kTensionHeight = 1000;
// The slider group runs from 1240 to 4720, which is also where the ratings group ends. The heights
// are separate constants, so changing one means adjusting the other to keep the edges level.
constexpr int kSlidersTop = kRatingsTop + kTensionHeight + 120, kSlidersHeight = 3480;
constexpr int kPositionLeft = kTensionLeft + kTensionWidth + 120, kPositionWidth = 3000,
              kPositionHeight = 2900;
constexpr int kCdTop = kRatingsTop + kPositionHeight + 120, kCdHeight = 1000;
constexpr int kLastTop = kRatingsTop + kRatingsHeight + 120, kLastHeight = 900;
constexpr int kWidth = kPositionLeft + kPositionWidth + 120;
constexpr int kHeight = kLastTop + kLastHeight + 120;

// The order is fixed: caption i labels rating box i, which takes entry i of the rating tables and
// becomes ratings[i] in settings().
const char* const kSizeCaptions[10]
    = { "3/4 (.75)", "1 (1.00)", "1-3/16 (1.1875)", "1-7/16 (1.4375)", "1-11/16 (1.6875)", "1-15/16 (1.9375)",
          "2-3/16 (2.1875)", "2-1/4 (2.25)", "2-7/16 (2.4375)", "2-11/16 (2.6875)" };

// The nine motor positions on a ring around the fan shaft, in degrees counter-clockwise from the
// right: 0..2 below (left to right), 3..5 on the right (below, level, above), 6..8 above (right
// to left); none on the left, where the fan's housing is.
const int kPositionAngles[9] = { 225, 270, 315, 340, 0, 20, 45, 90, 135 };

// Either side is enough, so 800 by 480 counts as small and 1024 by 768 does not. With no screen to
// ask, the answer is false.
bool SmallScreen()
{
    const QScreen* screen = QApplication::primaryScreen();
    return screen && (screen->geometry().width() <= 640 || screen->geometry().height() <= 480);
}

} // namespace

// The values entered on the panel are lost here. Deleting a null pointer does nothing, so a call
// with no panel open is harmless.
void frmBehindTheWizardsCurtain::unload()
{
    delete sInstance.data();
}

// Form_Load must come after createControls because it writes into the controls. Its setText,
// setChecked and setValue calls do not emit clicked, so the connected handlers do not run during
// loading.
frmBehindTheWizardsCurtain::frmBehindTheWizardsCurtain(QWidget* parent)
    : QDialog(parent, kToolWindowFlags)
{
    setObjectName(QStringLiteral("frmBehindTheWizardsCurtain"));
    setWindowTitle(QStringLiteral("Behind the Wizard's Curtain"));
    createControls();
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    connectHandlers();
    Form_Load();
}

frmBehindTheWizardsCurtain::~frmBehindTheWizardsCurtain() = default;

// Each group box is the parent of its controls, and their positions count from the group's corner.
// The parent also matters for radio buttons: Qt makes those with one parent exclusive, so the belt
// pull choice and the motor position stay independent of each other.
void frmBehindTheWizardsCurtain::createControls()
{
    auto* ratings = new QGroupBox(QStringLiteral("Bearing Load Rating"), this);
    ratings->setGeometry(TwipsRect(kRatingsLeft, kRatingsTop, kRatingsWidth, kRatingsHeight));
    for (int i = 0; i < 10; ++i) {
        shaft[i] = new QLabel(QString::fromLatin1(kSizeCaptions[i]), ratings);
        // The object names count from 1 while the arrays count from 0, so shaft_1 is shaft[0].
        shaft[i]->setObjectName(QStringLiteral("shaft_%1").arg(i + 1));
        shaft[i]->setStyleSheet(QStringLiteral("color: grey;"));
        shaft[i]->setGeometry(TwipsRect(120, 300 + i * 350, 1800, 300));
        txtbearingcapacity[i] = new QLineEdit(ratings);
        txtbearingcapacity[i]->setObjectName(QStringLiteral("txtbearingcapacity_%1").arg(i + 1));
        txtbearingcapacity[i]->setGeometry(TwipsRect(1950, 300 + i * 340, 1200, 300));
        txtbearingcapacity[i]->setAlignment(Qt::AlignRight);
    }
    cmdOtherBearingCapacities = new QPushButton(QStringLiteral("Other..."), ratings);
    cmdOtherBearingCapacities->setObjectName(QStringLiteral("cmdOtherBearingCapacities"));
    cmdOtherBearingCapacities->setGeometry(TwipsRect(120, 3900, 1400, 350));
    cmdTarnoBearingCapacities = new QPushButton(QStringLiteral("Tarno "), ratings);
    cmdTarnoBearingCapacities->setObjectName(QStringLiteral("cmdTarnoBearingCapacities"));
    cmdTarnoBearingCapacities->setGeometry(TwipsRect(1700, 3900, 1400, 350));

    auto* tension = new QGroupBox(QStringLiteral("Tension Algorithym"), this);
    tension->setGeometry(TwipsRect(kTensionLeft, kRatingsTop, kTensionWidth, kTensionHeight));
    OptBeltPullMethod[0] = new QRadioButton(
        QStringLiteral("Use Belt Pull based on arc of contact (Woods P.95M-14 to 20)"), tension);
    OptBeltPullMethod[1] = new QRadioButton(
        QStringLiteral("Use HP Belt pull x 2 (Like old program did.) Note: Set sliders to zero."), tension);
    for (int i = 0; i < 2; ++i) {
        OptBeltPullMethod[i]->setObjectName(QStringLiteral("OptBeltPullMethod_%1").arg(i));
        OptBeltPullMethod[i]->setGeometry(TwipsRect(120, 280 + i * 330, kTensionWidth - 240, 300));
    }

    auto* sliders = new QGroupBox(QStringLiteral("Over Tightening"), this);
    sliders->setGeometry(TwipsRect(kTensionLeft, kSlidersTop, kTensionWidth, kSlidersHeight));
    // Eleven marks of 220 twips fill 2420, the same height as the sliders, and both start at 300.
    // Changing one without the other would put the marks out of step with the handles.
    for (int mark = 0; mark <= 10; ++mark) {
        auto* label = new QLabel(QString::number(mark * 10), sliders);
        label->setGeometry(TwipsRect(120, 300 + mark * 220, 400, 220));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    auto* lbs = new QLabel(QStringLiteral("Lbs"), sliders);
    lbs->setGeometry(TwipsRect(120, 2780, 400, 250));
    const char* classes[] = { "0 to 3", "5", "7.5", "10", "15", "20", "30", ">30" };
    for (int i = 0; i < 8; ++i) {
        Sliders[i] = new QSlider(Qt::Vertical, sliders);
        Sliders[i]->setObjectName(QStringLiteral("Slider%1").arg(i + 1));
        // settings() passes these positions on unscaled, as whole numbers from 0 to 100, the span
        // of the marks at the left.
        Sliders[i]->setRange(0, 100);
        Sliders[i]->setInvertedAppearance(true); // 0 at the top
        Sliders[i]->setGeometry(TwipsRect(650 + i * 620, 300, 400, 2420));
        auto* label = new QLabel(QString::fromLatin1(classes[i]), sliders);
        // The caption is wider than the slider but shares its centre: for the first one 550 + 300
        // and 650 + 200 both give 850.
        label->setGeometry(TwipsRect(550 + i * 620, 2780, 600, 250));
        label->setAlignment(Qt::AlignCenter);
    }
    auto* hp = new QLabel(QStringLiteral("HP "), sliders);
    hp->setGeometry(TwipsRect(5600, 2780, 500, 250));
    cmdSlidersToZero = new QPushButton(QStringLiteral("Set all to Zero"), sliders);
    cmdSlidersToZero->setObjectName(QStringLiteral("cmdSlidersToZero"));
    cmdResettoBeforeZero = new QPushButton(QStringLiteral("Reset to Before Zeroed"), sliders);
    cmdResettoBeforeZero->setObjectName(QStringLiteral("cmdResettoBeforeZero"));
    cmdResetToDefault = new QPushButton(QStringLiteral("Reset to Default"), sliders);
    cmdResetToDefault->setObjectName(QStringLiteral("cmdResetToDefault"));
    cmdSlidersToZero->setGeometry(TwipsRect(120, 3060, 1800, 350));
    cmdResettoBeforeZero->setGeometry(TwipsRect(2040, 3060, 2200, 350));
    cmdResetToDefault->setGeometry(TwipsRect(4360, 3060, 1700, 350));

    auto* position = new QGroupBox(QStringLiteral("Motor Position"), this);
    position->setGeometry(TwipsRect(kPositionLeft, kRatingsTop, kPositionWidth, kPositionHeight));
    Picture1 = new QLabel(position);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    const QRect pictureRect = TwipsRect(120, 280, kPositionWidth - 240, kPositionHeight - 400);
    Picture1->setGeometry(pictureRect);
    {
        // The fan shaft in its housing, seen from the drive side.
        QPixmap drawing(pictureRect.size());
        // A new QPixmap has undefined contents, so it is filled before anything is drawn on it.
        drawing.fill(Qt::white);
        QPainter painter(&drawing);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre(drawing.width() / 2.0, drawing.height() / 2.0);
        painter.setPen(QPen(Qt::darkGray, 2));
        painter.drawEllipse(centre, drawing.width() * 0.18, drawing.width() * 0.18);
        painter.setBrush(Qt::black);
        painter.drawEllipse(centre, 4, 4);
        // Without this the black brush of the shaft would fill the large dashed ellipse and cover
        // the housing.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
        // The factors 0.38 are the same as for rx and ry below, which is what puts the radio
        // buttons on this dashed line. Change them together.
        painter.drawEllipse(centre, drawing.width() * 0.38, drawing.height() * 0.38);
        Picture1->setPixmap(drawing);
    }
    // The buttons are created after Picture1 under the same parent, so they lie above the picture
    // and can be clicked. Index k is the motor position number that settings() reports.
    for (int k = 0; k < 9; ++k) {
        OptMotorPosition[k] = new QRadioButton(position);
        OptMotorPosition[k]->setObjectName(QStringLiteral("OptMotorPosition_%1").arg(k));
        const double angle = kPositionAngles[k] * 3.14159265358979 / 180;
        const QPoint centre = pictureRect.center();
        const int rx = int(pictureRect.width() * 0.38), ry = int(pictureRect.height() * 0.38);
        // The sine is subtracted because y grows downwards on the screen. Position 3 at 340
        // degrees has a sine of about -0.34, so it lands right of the shaft and a little below it.
        // Taking off 8 pixels brings the 18-pixel button roughly central on the point.
        OptMotorPosition[k]->setGeometry(
            int(centre.x() + rx * std::cos(angle)) - 8, int(centre.y() - ry * std::sin(angle)) - 8, 18, 18);
    }

    auto* cd = new QGroupBox(QStringLiteral("Long CD might add 20% to life.."), this);
    cd->setGeometry(TwipsRect(kPositionLeft, kCdTop, kPositionWidth, kCdHeight));
    CheckUserDefinedCenterDistance = new QCheckBox(QStringLiteral("Use Center Distance below"), cd);
    CheckUserDefinedCenterDistance->setObjectName(QStringLiteral("CheckUserDefinedCenterDistance"));
    CheckUserDefinedCenterDistance->setGeometry(TwipsRect(120, 280, kPositionWidth - 240, 300));
    txtUserCenterDistance = new QLineEdit(cd);
    txtUserCenterDistance->setObjectName(QStringLiteral("txtUserCenterDistance"));
    txtUserCenterDistance->setGeometry(TwipsRect(120, 620, 1200, 300));

    auto* last = new QGroupBox(QStringLiteral("From Last Calc....."), this);
    last->setGeometry(TwipsRect(kRatingsLeft, kLastTop, kWidth - 240, kLastHeight));
    // Holds the address of the member pointer, so that one loop can create the three boxes and
    // store each in its own member.
    struct Out {
        QLineEdit** box;
        const char* name;
        const char* caption;
    };
    const Out outs[] = { { &txtPullFromMotor, "txtPullFromMotor", "Pull from Motor" },
        { &txtMultiplierToPreventSlip, "txtMultiplierToPreventSlip", "Multiplier to prevent slip" },
        { &txtDefaultCenterDistance, "txtDefaultCenterDistance", "Center Distance" } };
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(outs[i].caption), last);
        // The label and its box move by the same step of 3600; the third box ends at 10650, inside
        // the group's width of 12740.
        label->setGeometry(TwipsRect(120 + i * 3600, 300, 2200, 300));
        *outs[i].box = new QLineEdit(last);
        (*outs[i].box)->setObjectName(QLatin1String(outs[i].name));
        (*outs[i].box)->setGeometry(TwipsRect(2350 + i * 3600, 280, 1100, 300));
        (*outs[i].box)->setAlignment(Qt::AlignRight);
    }

    Command1 = new QPushButton(QStringLiteral("Done"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Stands right-aligned under the centre distance group, from 4340 to 4690, which leaves it
    // clear of the bottom group at 4840.
    Command1->setGeometry(
        TwipsRect(kPositionLeft + kPositionWidth - 1200, kCdTop + kCdHeight + 200, 1200, 350));
}

void frmBehindTheWizardsCurtain::connectHandlers()
{
    connect(cmdTarnoBearingCapacities, &QPushButton::clicked, this,
        [this] { cmdTarnoBearingCapacities_Click(); });
    connect(cmdOtherBearingCapacities, &QPushButton::clicked, this,
        [this] { cmdOtherBearingCapacities_Click(); });
    connect(cmdSlidersToZero, &QPushButton::clicked, this, [this] { cmdSlidersToZero_Click(); });
    connect(cmdResettoBeforeZero, &QPushButton::clicked, this, [this] { cmdResettoBeforeZero_Click(); });
    connect(cmdResetToDefault, &QPushButton::clicked, this, [this] { cmdResetToDefault_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

// Only the ratings are taken from BearingPanelSettings::defaults(); the slider defaults come from
// DefaultSliderPulls(). The centre distance check box and its text are left as created, unticked
// and empty.
void frmBehindTheWizardsCurtain::Form_Load()
{
    if (SmallScreen())
        setWindowState(Qt::WindowMaximized);
    const BearingPanelSettings defaults = BearingPanelSettings::defaults();
    for (int i = 0; i < 10; ++i)
        txtbearingcapacity[i]->setText(defaults.ratings[i]);
    OptBeltPullMethod[0]->setChecked(true);
    // Kept in a member because cmdResetToDefault_Click needs the same values later.
    mDefaults = DefaultSliderPulls();
    for (int i = 0; i < 8; ++i)
        Sliders[i]->setValue(mDefaults[i]);
    // There are no saved positions to return to until cmdSlidersToZero_Click has run, and that
    // handler enables the button.
    cmdResettoBeforeZero->setEnabled(false);
    OptMotorPosition[3]->setChecked(true);
}

void frmBehindTheWizardsCurtain::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres the panel over its owner on the first show only, so a panel that was moved, hidden
    // and shown again stays where the user put it. Without a parent the flag stays false and the
    // position is left to the system.
    if (!mCentred && parentWidget()) {
        mCentred = true;
        const QRect owner = parentWidget()->frameGeometry();
        // Subtracting half the panel's size turns a centre into a top left corner: an owner
        // centred at 800, 500 and a panel of 600 by 400 give 501, 301.
        move(owner.center() - rect().center());
    }
}

void frmBehindTheWizardsCurtain::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Qt sends this event both when the window gains and when it loses activation, so
    // isActiveWindow() picks out the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmBehindTheWizardsCurtain::Form_Activate()
{
    // Acts only on a minimized panel, so activating a visible one does not change its state. A
    // small screen gets the maximized state again, as in Form_Load.
    if (isMinimized())
        setWindowState(SmallScreen() ? Qt::WindowMaximized : Qt::WindowNoState);
}

// Replaces the ten ratings, including any the user typed, and leaves the rest of the panel as it
// is. The numbers become text because the boxes and settings() carry text.
void frmBehindTheWizardsCurtain::cmdTarnoBearingCapacities_Click()
{
    for (int i = 0; i < 10; ++i)
        txtbearingcapacity[i]->setText(QString::number(MakerBearingRatings()[i]));
}

void frmBehindTheWizardsCurtain::cmdOtherBearingCapacities_Click()
{
    for (int i = 0; i < 10; ++i)
        txtbearingcapacity[i]->setText(QString::number(OtherBearingRatings()[i]));
}

void frmBehindTheWizardsCurtain::cmdSlidersToZero_Click()
{
    cmdResettoBeforeZero->setEnabled(true);
    for (int i = 0; i < 8; ++i) {
        // The position must be saved before setValue(0), or the zero itself would be stored for
        // cmdResettoBeforeZero_Click.
        mBeforeZero[i] = Sliders[i]->value();
        Sliders[i]->setValue(0);
    }
}

// The saved positions are not used up, so the button can be pressed again after the sliders have
// been moved.
void frmBehindTheWizardsCurtain::cmdResettoBeforeZero_Click()
{
    for (int i = 0; i < 8; ++i)
        Sliders[i]->setValue(mBeforeZero[i]);
}

// Returns to the values noted at loading and leaves mBeforeZero alone, so the positions saved
// before zeroing can still be brought back afterwards.
void frmBehindTheWizardsCurtain::cmdResetToDefault_Click()
{
    for (int i = 0; i < 8; ++i)
        Sliders[i]->setValue(mDefaults[i]);
}

void frmBehindTheWizardsCurtain::Command1_Click()
{
    // Hiding instead of deleting keeps the controls, so settings() still gives the user's choices
    // after Done.
    hide();
}

// Builds a fresh copy on each call, so later changes on the panel do not reach a copy already
// handed out. Ratings and centre distance are passed as typed, with no check or conversion, so an
// empty or non-numeric text goes through to the user of the settings.
BearingPanelSettings frmBehindTheWizardsCurtain::settings() const
{
    BearingPanelSettings s;
    for (int i = 0; i < 10; ++i)
        s.ratings[i] = txtbearingcapacity[i]->text();
    s.doubleHpBeltPull = OptBeltPullMethod[1]->isChecked();
    for (int i = 0; i < 8; ++i)
        s.sliders[i] = Sliders[i]->value();
    // Position 3 is the fallback if no button is checked, the same one Form_Load selects.
    s.motorPosition = 3;
    for (int k = 0; k < 9; ++k)
        if (OptMotorPosition[k]->isChecked())
            s.motorPosition = k;
    s.useCenterDistance = CheckUserDefinedCenterDistance->isChecked();
    // The text is passed on even when the box is not ticked, so a reader must look at
    // useCenterDistance first.
    s.centerDistance = txtUserCenterDistance->text();
    return s;
}

// Each flag guards its own boxes, so a calculation that produced only the centre distance leaves
// the pull and the multiplier from an earlier one on show. These boxes are display only as far as
// settings() goes: it does not read them.
void frmBehindTheWizardsCurtain::showLastCalc(const ShaftOutcome& outcome)
{
    if (outcome.centerDistanceWritten)
        txtDefaultCenterDistance->setText(outcome.centerDistance);
    if (outcome.panelOutputsWritten) {
        txtPullFromMotor->setText(outcome.pullFromMotor);
        txtMultiplierToPreventSlip->setText(outcome.multiplier);
    }
}
