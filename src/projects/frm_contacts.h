#pragma once
// frmContacts ("Contacts on File"): deletes a preparer's name from PERSONS and from every
// customer card that names it. The customer cards' "Co&ntacts" button shows it modally.

#include "shell/gui/single_window.h"

class QComboBox;
class QLabel;
class QPushButton;

class frmContacts : public UnloadableDialog, public SingleWindow<frmContacts, WindowOwner::None> {
    Q_OBJECT
public:
    // The one instance, loaded (Form_Load) on first use; closing it ends it.
    friend SingleWindow;
    // Loads the dialog and shows it modally over the owner; returns when it has closed.
    static int showModal(QWidget* owner);
    ~frmContacts() override;

    // Event handlers, by their names.
    void Form_Load();
    void cmdDelete_Click();
    void cmdClose_Click();

    // Controls of the dialog.
    QLabel* lblPersons = nullptr;
    QComboBox* comboPersons = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    explicit frmContacts(QWidget* parent = nullptr);
    void fillPreparers();
};
