/*
 * Shows a series note in a modal box and lets the user silence it for later calls. The caller's
 * flag is copied into a global before the dialog is obtained, the check box reads and writes that
 * global, and the result is copied back to the caller once the dialog returns.
 */
#include "selection/frm_model_notes.h"

#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/module_state.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace platform;

bool gSuppressModelNote = false;

void ResetModelNotes()
{
    gSuppressModelNote = false;
}

namespace {

const platform::ModuleReset kReset("selection/frm_model_notes", &ResetModelNotes);

// Client area, twips.
constexpr int kWidth = 7200;
constexpr int kHeight = 2520;

} // namespace

// Returns true when the note is suppressed, whether it was skipped or just silenced. With
// suppressed = 1 and force = true the box opens ticked; if the user unticks it, suppressed becomes
// 0 and the result is false.
bool ShowModelNotes(const QString& message, int16_t& suppressed, bool force)
{
    if (suppressed != 0 && !force)
        return true;
    // Must precede instance(), because the constructor runs Form_Load, which ticks the box from
    // this value.
    gSuppressModelNote = suppressed != 0;
    frmModelNotes* form = frmModelNotes::instance();
    form->lblMessage->setText(message);
    // The note belongs to the modal window or the active one (selection, cart).
    form->execOwnedBy(UnloadableDialog::currentOwnerWindow(), true);
    suppressed = gSuppressModelNote ? -1 : 0;
    return gSuppressModelNote;
}

frmModelNotes::frmModelNotes(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedBoxFlags)
{
    setObjectName(QStringLiteral("frmModelNotes"));
    setWindowTitle(QStringLiteral("Important Series Notes"));
    setModal(true);
    createControls();
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    // clicked comes from the user only; the box ticked by Form_Load changes nothing.
    connect(chkSuppress, &QCheckBox::clicked, this, [this] { chkSuppress_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // Needs createControls() to have run, since it touches chkSuppress.
    Form_Load();
}

frmModelNotes::~frmModelNotes() = default;

void frmModelNotes::createControls()
{
    lblMessage = named(new QLabel(this), "lblMessage");
    lblMessage->setGeometry(TwipsRect(240, 180, kWidth - 480, 1140));
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setWordWrap(true);
    // Keeps Qt from interpreting a message that looks like markup as rich text.
    lblMessage->setTextFormat(Qt::PlainText);
    QFont font = lblMessage->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    lblMessage->setFont(font);
    QPalette red = lblMessage->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    lblMessage->setPalette(red);

    chkSuppress = named(
        new QCheckBox(QStringLiteral("Do not show this message again for the current Zephal session"), this),
        "chkSuppress");
    chkSuppress->setGeometry(TwipsRect(240, 1440, kWidth - 480, 300));

    cmdClose = named(new QPushButton(QStringLiteral("&OK"), this), "cmdClose");
    // Centred: (7200 - 1200) / 2 leaves 3000 twips on either side.
    cmdClose->setGeometry(TwipsRect((kWidth - 1200) / 2, 1920, 1200, 375));
    cmdClose->setDefault(true);
}

void frmModelNotes::Form_Load()
{
    if (gSuppressModelNote)
        chkSuppress->setChecked(true);
}

void frmModelNotes::chkSuppress_Click()
{
    // Stored at each click, so the choice holds however the dialog is closed.
    gSuppressModelNote = chkSuppress->isChecked();
}

void frmModelNotes::cmdClose_Click()
{
    unload();
}
