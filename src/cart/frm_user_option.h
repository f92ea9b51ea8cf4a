#pragma once
// frmUserOption ("User Option Info"): edits one user-added option of the workbench fan, the
// workbench tree line gCartDialog.UserOptionIndex (-1: a new option, in the element after the last line).
// gDialogResult is True (-1) after Apply, False (0) after Discard or the close box.

#include "shell/gui/single_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Shows the dialog modally through the dialog seam, owned by and centred on owner; returns true
// after Apply. A new option on a tree that already has its last possible line has no element to
// go to: the user is told so, the dialog is not shown, and false comes back with nothing written.
bool ShowUserOption(QWidget* owner);

class frmUserOption
    : public UnloadableDialog,
      public SingleWindow<frmUserOption, WindowOwner::CurrentWindow, WindowLoad::AfterMaking> {
    Q_OBJECT
public:
    friend SingleWindow;
    ~frmUserOption() override;

    // Event handlers, by their names.
    void Form_Load();
    void cmdClose_Click();
    void cmdDiscard_Click();

    // The tree line being edited (after a new option has been given its element).
    int line() const { return mLine; }

    QLabel* lblDescription = nullptr;
    QLabel* lblPartNumber = nullptr;
    QLabel* lblCost = nullptr;
    QLabel* lblQty = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtPartNumber = nullptr;
    QLineEdit* txtCost = nullptr;
    QLineEdit* txtQty = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* cmdDiscard = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    explicit frmUserOption(QWidget* parent);
    void createControls();
    int mLine = 0;
};
