#pragma once
// ConfigForm ("Zephal 13.0 System Configuration"): the main window's Preferences dialog. Edits
// the company record (the first row of SUBMIT) and four preferences that take effect at once in
// module state: the business type, the number of models a search lists, the distance of the
// dBA values and whether the plenum-fan wizard is skipped. Setup.Dta gets them when the dialog
// closes (and again when the main window does). The price list is chosen again after the record
// is saved, but the region files are never rewritten here.

#include "shell/gui/single_window.h"

#include <array>

class CompanyDataControl;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class ConfigForm : public UnloadableDialog, public SingleWindow<ConfigForm, WindowOwner::None> {
    Q_OBJECT
public:
    // The one instance, loaded (Form_Load) on first use; closing it ends it.
    friend SingleWindow;
    // Loads the dialog, centres it on the owner and shows it modally.
    static int showModal(QWidget* owner);
    ~ConfigForm() override;

    // Event handlers, by their names.
    void Form_Load();
    void optMode_Click(int index);
    void chkDoNotUseXQJWizard_Click();
    void txtDBADistance_LostFocus();
    void Command1_Click();
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload() override;

    // The refusal of a distance outside 0 to 100 ft (0 to 31 m with SI units); empty when the
    // distance text is in range.
    QString distanceRefusal() const;

    // Controls of the dialog.
    CompanyDataControl* datSubmit = nullptr;
    QGroupBox* fraUserSettings = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* MaskEdBox1 = nullptr;
    QLineEdit* MaskEdBox2 = nullptr;
    QGroupBox* fraProductSelection = nullptr;
    std::array<QRadioButton*, 2> optMode {};
    QGroupBox* fraSoftwarePreferences = nullptr;
    QLabel* lblSelectionLimit = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* lblDBADistance = nullptr;
    QLineEdit* txtDBADistance = nullptr;
    QLabel* lblUnits = nullptr;
    QCheckBox* chkDoNotUseXQJWizard = nullptr;
    QPushButton* command1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ConfigForm(QWidget* parent = nullptr);
    void createControls();
    void createUserFrame();
    void createModeFrame();
    void createPreferencesFrame();
    void bindControls();
    void connectHandlers();
    void showPlainMessage(const QString& text);

    bool mInLostFocus = false;
};
