/*
 * Converts a number between an inch-pound and a metric unit, in either direction. The position of
 * the checked radio button in options() is the index into kConversions, which settles both the
 * unit labels and the conversion made. Entering one text box clears the other, so a fresh entry
 * stands alone when Calculate passes both texts to ConvertUnits; the answer goes to the side the
 * result names. The constructor creates the controls, connects them and then runs Form_Load, which
 * needs them in place.
 */
#include "drives/calcform.h"

#include "drives/unit_conversions.h"
#include "platform/db_error.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "shell/gui/window_helpers.h"
#include "shell/main_window_seam.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

using namespace platform;

namespace {

// Layout, twips.
constexpr int kFrameLeft = 120;
constexpr int kFrameWidth = 5200;
constexpr int kFrame1Top = 120;
constexpr int kFrame1Height = 1000;
constexpr int kOptionsTop = kFrame1Top + kFrame1Height + 120;
// Six rows of 340 plus 400 for the title and margins give 2440. Another option also means changing
// the array size in options(), kConversions and the loops that count to 6.
constexpr int kOptionsHeight = 6 * 340 + 400;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 350;
// The button column starts at 5420, which makes the window 6770 wide; Form_Load places the buttons
// themselves from the real frame geometry.
constexpr int kButtonLeft = kFrameLeft + kFrameWidth + 100;
constexpr int kWidth = kButtonLeft + kButtonWidth + 150;
constexpr int kHeight = kOptionsTop + kOptionsHeight + 150;

// The superscript three is given by its code point, which keeps the source text plain ASCII.
const QString kCubed = QString(QChar(0x00B3));

// The options in their order on screen, and the conversion each stands for.
const Conversion kConversions[] = { Conversion::CfmCubicMetres, Conversion::CfmLitres, Conversion::Pressure,
    Conversion::Power, Conversion::Temperature, Conversion::Density };

} // namespace

void ShowCalcform()
{
    ShowToolWindow(QStringLiteral("Calcform"), [] { return Calcform::instance(); });
}

Calcform::Calcform(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kToolWindowFlags)
{
    setObjectName(QStringLiteral("Calcform"));
    createControls();
    // Form_Load centres the window from this size, so it has to be set first.
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    connectHandlers();
    Form_Load();
}

Calcform::~Calcform() = default;

// The order must match kConversions, because both are read with the same index. It does not follow
// the numbers in the names: Option3D6 comes second, so index 1 is CfmLitres.
std::array<QRadioButton*, 6> Calcform::options() const
{
    return { Option3D1, Option3D6, Option3D2, Option3D3, Option3D4, Option3D5 };
}

void Calcform::createControls()
{
    QFont bold = font();
    bold.setBold(true);
    Frame1 = named(new QGroupBox(this), "Frame1");
    Frame1->setGeometry(TwipsRect(kFrameLeft, kFrame1Top, kFrameWidth, kFrame1Height));
    // Two equal columns with 120 at the left, between them and at the right: each is 2420 wide,
    // the second starts at 2660 and ends at 5080 of 5200.
    const int half = (kFrameWidth - 360) / 2;
    Label1 = named(new QLabel(QStringLiteral("Inch-Pound"), Frame1), "Label1");
    Label2 = named(new QLabel(QStringLiteral("Metric"), Frame1), "Label2");
    Text1 = named(new QLineEdit(Frame1), "Text1");
    Text2 = named(new QLineEdit(Frame1), "Text2");
    for (QLabel* label : { Label1, Label2 }) {
        label->setFont(bold);
        label->setAlignment(Qt::AlignCenter);
    }
    Label1->setGeometry(TwipsRect(120, 120, half, 300));
    Label2->setGeometry(TwipsRect(240 + half, 120, half, 300));
    Text1->setGeometry(TwipsRect(120, 480, half, 360));
    Text2->setGeometry(TwipsRect(240 + half, 480, half, 360));
    // The filter is how the window learns that a box has gained the focus; without it neither box
    // would clear the other.
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);

    Frame3D1 = named(new QGroupBox(QStringLiteral("Formula Selection"), this), "Frame3D1");
    Frame3D1->setGeometry(TwipsRect(kFrameLeft, kOptionsTop, kFrameWidth, kOptionsHeight));
    struct OptionEntry {
        QRadioButton** option;
        const char* name;
        const char* caption; // design caption
    };
    // The captions of Option3D1 and Option3D5 are replaced in Form_Load, where kCubed is added to
    // the text.
    const OptionEntry entries[] = {
        { &Option3D1, "Option3D1", "" },
        { &Option3D6, "Option3D6", "Conver CFM <-> litres/s" },
        { &Option3D2, "Option3D2", "Convert &Static (in wg.) <-> Pascals (Pa)" },
        { &Option3D3, "Option3D3", "Convert &Horsepower (HP) <-> Watts (W)" },
        { &Option3D4, "Option3D4", "Convert Degrees &Fehrenheit <-> Celcius" },
        { &Option3D5, "Option3D5", "Option1" },
    };
    // Rows start at 330 and step by 340, so the sixth starts at 2030 and ends at 2330, inside the
    // frame's 2440.
    int top = 330;
    for (const OptionEntry& entry : entries) {
        *entry.option = named(new QRadioButton(QString::fromLatin1(entry.caption), Frame3D1), entry.name);
        (*entry.option)->setGeometry(TwipsRect(200, top, kFrameWidth - 400, 300));
        top += 340;
    }

    Command2 = named(new QPushButton(QStringLiteral("Calc&ulate"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("C&lear"), this), "Command3");
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    // As the default button, Calculate also answers to Enter pressed in a text box.
    Command2->setDefault(true);
    Command2->setAutoDefault(true);
}

void Calcform::connectHandlers()
{
    // clicked reports the user's action and not a setChecked call. The lambda copies the option
    // pointer, since the loop variable is gone by the time it runs.
    for (QRadioButton* option : options())
        connect(option, &QRadioButton::clicked, this, [this, option] { Option3D_Click(option); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

bool Calcform::eventFilter(QObject* watched, QEvent* event)
{
    // The reason for the focus change is not tested, so arriving by Tab or by mouse clears the
    // opposite box alike.
    if (event->type() == QEvent::FocusIn) {
        if (watched == Text1)
            Text1_GotFocus();
        else if (watched == Text2)
            Text2_GotFocus();
    }
    return UnloadableDialog::eventFilter(watched, event);
}

void Calcform::Form_Load()
{
    try {
        setWindowTitle(QStringLiteral("Zephal 13.0 Calculator"));
        // The buttons stand in a column right of the frames, the last one level with the bottom
        // of the option frame.
        const QSize button = TwipsRect(0, 0, kButtonWidth, kButtonHeight).size();
        // The sizes must be set before the moves below, which use the bottom edge of Command2 and
        // the height of cmdClose.
        for (QPushButton* b : { Command2, Command3, cmdClose })
            b->resize(button);
        // QRect::right() and bottom() give the last pixel inside the rectangle (left + width - 1),
        // hence the + 1 to reach the true edge here and below.
        const int left = Frame1->geometry().right() + 1 + TwipsToPixelsX(100);
        Command2->move(left, Frame1->y() + TwipsToPixelsY(80));
        Command3->move(left, Command2->geometry().bottom() + 1 + TwipsToPixelsY(160));
        cmdClose->move(left, Frame3D1->geometry().bottom() + 1 - cmdClose->height());
        if (QScreen* screen = QApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
        }
        Option3D1->setText(QStringLiteral("Convert &CFM <-> m") + kCubed + QStringLiteral("/s"));
        Option3D5->setText(QStringLiteral("Convert &lbm/ft") + kCubed + QStringLiteral(" <-> kg/m") + kCubed);
        // setChecked does not emit clicked, so Option3D_Click is called directly to set the unit
        // labels for the first option.
        Option3D1->setChecked(true);
        Option3D_Click(Option3D1);
        Text1->clear();
        Text2->clear();
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        MsgBox(platform::ErrorText(e));
    }
}

// Falls back to 0, the first option, when no button is checked, so the result is a valid index
// into kConversions.
int Calcform::chosenConversion() const
{
    const auto list = options();
    for (int i = 0; i < 6; ++i)
        if (list[i]->isChecked())
            return i;
    return 0;
}

// Finds the option's index by comparing pointers and changes the two labels. The text boxes are
// left alone, so a number already typed is then read in the new unit; an option outside the list
// changes nothing.
void Calcform::Option3D_Click(QRadioButton* option)
{
    const auto list = options();
    for (int i = 0; i < 6; ++i) {
        if (list[i] != option)
            continue;
        const ConversionUnits units = UnitsOf(kConversions[i]);
        Label1->setText(units.inchPound);
        Label2->setText(units.metric);
    }
}

// Clears the opposite box, so that an old answer there is not taken for input beside the number
// about to be typed.
void Calcform::Text1_GotFocus()
{
    Text2->clear();
}

void Calcform::Text2_GotFocus()
{
    Text1->clear();
}

// Both texts are passed on, and ConvertUnits reports the direction through toInchPound: true
// writes the answer to Text1, the inch-pound side, false to Text2.
void Calcform::Command2_Click()
{
    const ConversionResult result
        = ConvertUnits(kConversions[chosenConversion()], Text1->text(), Text2->text());
    // On an error both boxes stay as they are, so the user can correct the entry.
    if (!result.error.isEmpty()) {
        MsgBox(result.error, MsgOk);
        return;
    }
    (result.toInchPound ? Text1 : Text2)->setText(result.text);
}

// Empties the numbers but keeps the chosen conversion and its unit labels.
void Calcform::Command3_Click()
{
    Text1->clear();
    Text2->clear();
}

void Calcform::cmdClose_Click()
{
    unload();
}
