#pragma once
// frmWebUpdateReminder ("Reminder:  Check for Updates on the Internet"): shown at start-up once
// the next check date has come. It offers to check now (the web update window), to be reminded
// tomorrow, and the interval of the reminder, which it stores as it closes.

#include "shell/gui/single_window.h"

class QComboBox;
class QLabel;
class QPushButton;

class frmWebUpdateReminder : public UnloadableDialog,
                             public SingleWindow<frmWebUpdateReminder, WindowOwner::None> {
    Q_OBJECT
public:
    friend SingleWindow;
    // Shows the reminder modally, centred on the owner (through the dialog service, window name
    // "frmWebUpdateReminder"); returns once it has closed.
    static int showModal(QWidget* owner);
    ~frmWebUpdateReminder() override;

    // Event handlers, by their names.
    void Form_Load();
    void cmdOK_Click();
    void cmdTomorrow_Click();

    // The interval chosen in cboDays, in days (0: never).
    int chosenDays() const;

    QLabel* Label1 = nullptr;
    QComboBox* cboDays = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdTomorrow = nullptr;

protected:
    void Form_Unload() override;

private:
    explicit frmWebUpdateReminder(QWidget* parent = nullptr);
};

// The start-up's reminder step: shows the reminder on the main window.
void ShowWebUpdateReminder();
