/*
 * Asks whether a fan gets ball or sleeve bearings and leaves the answer in the global
 * gBallBearingChosen. ShowEbdBearings runs the window modally and unloads it afterwards; loading
 * preselects ball bearings, and each click on an option writes the global at once. There is no
 * cancel: however the window closes, the last choice stands.
 */
#include "selection/frm_ebd_bearings.h"

#include "platform/dialog_service.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "shell/globals.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace platform;

void ShowEbdBearings(QWidget* owner)
{
    frmEBDBearings* form = frmEBDBearings::instance();
    // OK unloads the window while the modal call is still running, so the raw pointer may be dead
    // afterwards. The QPointer turns null when the window is destroyed, and unload() is then
    // skipped.
    QPointer<frmEBDBearings> self(form);
    dialogService().showModal(form->objectName(), [form, owner] { return form->execOwnedBy(owner, true); });
    if (self)
        self->unload();
}

frmEBDBearings::frmEBDBearings(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedDialogFlags)
{
    createControls();
}

frmEBDBearings::~frmEBDBearings() = default;

void frmEBDBearings::createControls()
{
    setObjectName(QStringLiteral("frmEBDBearings"));
    setWindowTitle(QStringLiteral("EBD Series"));
    setModal(true);
    fraBearing = named(
        new QGroupBox(QStringLiteral("Bearing Type"), this), "fraBearing", TwipsRect(120, 120, 4320, 1380));
    optBearing[0] = named(new QRadioButton(QStringLiteral("Ball Bearing (BB Models)"), fraBearing),
        "optBearing_0", TwipsRect(180, 300, 4000, 300));
    optBearing[1] = named(new QRadioButton(QStringLiteral("Sleeve Bearing (SB Models)*"), fraBearing),
        "optBearing_1", TwipsRect(180, 660, 4000, 300));
    lblNote = named(new QLabel(QStringLiteral("* SB have a limit of 3/4 HP and 1000 RPM"), fraBearing),
        "lblNote", TwipsRect(180, 1020, 4000, 270));
    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK", TwipsRect(3225, 1620, 1215, 375));
    cmdOK->setDefault(true);
    // clicked answers the user alone, not setChecked, which is why Form_Load calls the handler
    // itself.
    for (int i = 0; i < 2; ++i)
        connect(optBearing[i], &QRadioButton::clicked, this, [this, i] { optBearing_Click(i); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    setFixedSize(TwipsToPixelsX(4560), TwipsToPixelsY(2115));
}

void frmEBDBearings::Form_Load()
{
    // Setting the option in code runs its click handler too: the window follows the option.
    optBearing[0]->setChecked(true);
    // Without this call the global would keep the answer given for an earlier fan while the window
    // shows ball bearings.
    optBearing_Click(0);
}

void frmEBDBearings::optBearing_Click(int index)
{
    gBallBearingChosen = index == 0;
}

void frmEBDBearings::cmdOK_Click()
{
    unload();
}
