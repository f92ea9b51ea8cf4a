#pragma once
// frmModelNotes ("Important Series Notes"): an important note about a series in red, with a
// check box by which the user asks not to see it again during this run of the program. The
// blower selection and the cart show the KTZ-D note through ShowModelNotes; whether a note comes
// again is the caller's flag, kept for the run and never stored.

#include "shell/gui/single_window.h"

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

// The state of the window's check box: ShowModelNotes sets it before the window loads, every
// click on the box writes it, and ShowModelNotes reads it when the window has closed.
extern bool gSuppressModelNote;
// Clears the box's state, as at program start.
void ResetModelNotes();

// Shows the message modally unless the caller's flag says the user no longer wants it (suppressed
// true, that is -1, and force false: nothing is shown and the answer is true). Afterwards
// suppressed is -1 when the user left the box ticked and 0 when not; the result is the same.
bool ShowModelNotes(const QString& message, int16_t& suppressed, bool force = false);

class frmModelNotes : public UnloadableDialog, public SingleWindow<frmModelNotes, WindowOwner::None> {
    Q_OBJECT
public:
    // The one instance, loaded (Form_Load) on first use; its OK button unloads it.
    friend SingleWindow;
    ~frmModelNotes() override;

    // Event handlers, by their names.
    void Form_Load();
    void chkSuppress_Click();
    void cmdClose_Click();

    // Controls of the window.
    QLabel* lblMessage = nullptr;
    QCheckBox* chkSuppress = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    explicit frmModelNotes(QWidget* parent = nullptr);
    void createControls();
};
