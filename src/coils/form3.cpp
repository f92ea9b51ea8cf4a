#include "coils/form3.h"

#include "coils/coil_controls.h"
#include "coils/form1.h"
#include "coils/kelvane_main.h"
#include "platform/gui/twips.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>

using platform::TwipsRect;

namespace {

Form3* gForm3 = nullptr;

// Client area of the window, twips (615 x 456 pixels at 96 DPI).
constexpr int kClientWidth = 9225;
constexpr int kClientHeight = 6840;

} // namespace

Form3::Form3(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(KelvaneVersionCaption());
    setFont(QFont(QStringLiteral("Arial"), 8));
    resize(platform::TwipsToPixelsX(kClientWidth), platform::TwipsToPixelsY(kClientHeight));
    createControls();
    coils::InstallKeyPreview(this, [this](int keyCode, int shift) {
        int key = keyCode;
        Form_KeyDown(key, shift);
        return key == 0;
    });
}

Form3::~Form3()
{
    if (gForm3 == this)
        gForm3 = nullptr;
}

void Form3::createControls()
{
    SSFrameCalculationCriteria = new QGroupBox(QStringLiteral("Calculation Criteria"), this);
    SSFrameCalculationCriteria->setObjectName(QStringLiteral("SSFrameCalculationCriteria"));
    SSFrameCalculationCriteria->setGeometry(TwipsRect(120, 2520, 4455, 1455));
    const QStringList captions = { QStringLiteral("CFM"), QStringLiteral("Leaving Air Dry Bulb"),
        QStringLiteral("Total Capacity"), QStringLiteral("Sensible Capacity") };
    for (int i = 0; i < 4; ++i) {
        OptSelectBasedOn[i] = new QRadioButton(captions[i], SSFrameCalculationCriteria);
        OptSelectBasedOn[i]->setObjectName(QStringLiteral("OptSelectBasedOn_%1").arg(i));
        OptSelectBasedOn[i]->setGeometry(TwipsRect(180, 300 + 270 * i, 2400, 255));
    }
    SSFrameCalculationCriteria->hide();

    SSFrame3 = new QGroupBox(QStringLiteral("Progress Report"), this);
    SSFrame3->setObjectName(QStringLiteral("SSFrame3"));
    SSFrame3->setGeometry(TwipsRect(6240, 5760, 2865, 855));
    SSPanelPleaseWait = new QProgressBar(SSFrame3);
    SSPanelPleaseWait->setObjectName(QStringLiteral("SSPanelPleaseWait"));
    SSPanelPleaseWait->setRange(0, 100);
    SSPanelPleaseWait->setValue(0);
    SSPanelPleaseWait->setGeometry(TwipsRect(120, 360, 2625, 315));
    SSFrame3->hide();
}

bool Form3::Form_Load()
{
    show();
    Form1* design = createForm1();
    if (!design->Form_Load())
        return false;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) {
        QRect area = screen->geometry();
        move(area.left() + (area.width() - frameGeometry().width()) / 2, area.top());
    }
    show();
    setWindowTitle(KelvaneVersionCaption());
    return true;
}

void Form3::Form_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode != coils::kWindowSwapKey || Shift != coils::kShiftMask)
        return;
    KeyCode = 0;
    hide();
    if (Form1* design = form1())
        design->show();
}

int Form3::SelectedCriterion() const
{
    for (int i = 0; i < int(OptSelectBasedOn.size()); ++i)
        if (OptSelectBasedOn[i]->isChecked())
            return i;
    return -1;
}

Form3* form3()
{
    return gForm3;
}

Form3* createForm3()
{
    if (!gForm3)
        gForm3 = new Form3;
    return gForm3;
}

void destroyForm3()
{
    destroyForm1();
    delete gForm3;
    gForm3 = nullptr;
}
