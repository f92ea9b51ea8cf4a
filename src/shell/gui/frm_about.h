#pragma once
// frmAbout ("Zephal 13.0 for Linux"): the maker's name and contact lines, the release and the
// install folder checked against the values the start-up stored, buttons that open the program
// folder, the platform's version on a click on the release line, and a hidden reset of the
// price data version (a double click on the copyright line) that forces a price update.

#include "shell/gui/single_window.h"

class QGroupBox;
class QLabel;
class QPushButton;

class frmAbout : public UnloadableDialog, public SingleWindow<frmAbout, WindowOwner::None> {
    Q_OBJECT
public:
    // The one instance, loaded (Form_Load) on first use; closing it ends it.
    friend SingleWindow;
    // Loads the window, centres it on the owner and shows it modally.
    static int showModal(QWidget* owner);
    ~frmAbout() override;

    // Event handlers, by their names.
    void Form_Load();
    void cmdOK_Click();
    void cmdOpenAppFolder_Click();
    void cmdOpenDataFolder_Click();
    void Label1_Click();
    void lblCopyright_DblClick();

    // The text of the system version message: the running system's own name and version and
    // the build of its kernel.
    static QString systemVersionText();

    // Controls of the window.
    QGroupBox* fraMaker = nullptr;
    QLabel* lblMakerName = nullptr;
    QLabel* lblMakerStreet = nullptr;
    QLabel* lblMakerTown = nullptr;
    QLabel* lblMakerPhone = nullptr;
    QGroupBox* fraRelease = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblFolder = nullptr;
    QLabel* lblCopyright = nullptr;
    QPushButton* cmdOpenAppFolder = nullptr;
    QPushButton* cmdOpenDataFolder = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit frmAbout(QWidget* parent = nullptr);
    void createControls();
    void openProgramFolder();
};
