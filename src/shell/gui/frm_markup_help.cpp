/*
 * Shows a fixed worked example of the two mark-up methods; the figures are plain text, and no
 * price is calculated here. The constructor lays everything out once, and closing unloads the
 * window.
 */
#include "shell/gui/frm_markup_help.h"

#include "platform/gui/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using platform::TwipsRect;

namespace {

// Client area of the window, twips.
constexpr int kWidth = 5400;
constexpr int kHeight = 3300;

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QRect box)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(box);
    return label;
}

// The labels of a method take the frame as parent, so their positions count from its corner and
// both methods can use the same coordinates.
QGroupBox* addFrame(QWidget* parent, const char* name, const QString& caption, QRect box)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(box);
    return frame;
}

} // namespace

int frmMarkupHelp::showModal(QWidget* owner)
{
    return instance()->execOwnedBy(owner, false);
}

frmMarkupHelp::frmMarkupHelp(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedBoxFlags)
{
    setObjectName(QStringLiteral("frmMarkupHelp"));
    setWindowTitle(QStringLiteral("Mark-Up Methods Help"));
    setModal(true);
    createControls();
    // Comes from the same twips conversion as the controls, so window and contents scale together.
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
}

frmMarkupHelp::~frmMarkupHelp() = default;

void frmMarkupHelp::createControls()
{
    lblExample = addLabel(this, "lblExample",
        QStringLiteral("Examples with 30 Percent to obtain a Sell Price on an item costing $100"),
        TwipsRect(240, 180, 4920, 480));
    lblExample->setWordWrap(true);
    lblExample->setAlignment(Qt::AlignCenter);
    // Starts from the label's own font, so only the weight changes and family and size stay.
    QFont bold = lblExample->font();
    bold.setBold(true);
    lblExample->setFont(bold);

    fraMethodA
        = addFrame(this, "fraMethodA", QStringLiteral("Method A Mark-Up"), TwipsRect(240, 780, 4920, 780));
    lblSellPriceA
        = addLabel(fraMethodA, "lblSellPriceA", QStringLiteral("Sell Price"), TwipsRect(240, 360, 1080, 285));
    // Method A adds the mark-up to the cost: 100 x (1 + 0.30) = 130.
    lblFormulaA = addLabel(
        fraMethodA, "lblFormulaA", QStringLiteral("= $100 x 1.30 = $130"), TwipsRect(1320, 360, 3360, 285));

    fraMethodB
        = addFrame(this, "fraMethodB", QStringLiteral("Method B Mark-Up"), TwipsRect(240, 1680, 4920, 780));
    lblSellPriceB
        = addLabel(fraMethodB, "lblSellPriceB", QStringLiteral("Sell Price"), TwipsRect(240, 360, 1080, 285));
    // Method B makes the mark-up a share of the sell price: 100 / 0.70 = 142.857, shown as 142.86,
    // and 30 % of that is the 42.86 gained. A change to the example's percentage or cost has to be
    // made in the heading and in both formulas by hand.
    lblFormulaB = addLabel(fraMethodB, "lblFormulaB", QStringLiteral("= $100 / (1 - 0.30) = $142.86"),
        TwipsRect(1320, 360, 3360, 285));

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(TwipsRect(2100, 2700, 1200, 375));
    // Enter presses the button as well.
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmMarkupHelp::cmdClose_Click()
{
    unload();
}
