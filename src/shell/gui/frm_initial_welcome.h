#pragma once
// frmInitialWelcome ("Welcome to Zephal 13.0"): the first-run dialog of a new installation. It
// asks for the business type and the user's company block (the first row of SUBMIT), derives
// the price region from the chosen province or state, and writes the first-run marker
// Configed.Cfg. When an earlier installation is registered it first fills itself from that
// installation's company record, copies its pricing preferences and, when the user agrees, its
// customer files and projects. Every way of closing runs the checks.
//
// CompanyDataControl is the data binding of this dialog and of the configuration dialog: the
// company record of the open catalogue database and the text boxes bound to its fields.

#include "shell/company_record.h"
#include "shell/price_region.h"

#include "shell/gui/single_window.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CompanyDataControl : public QObject {
    Q_OBJECT
public:
    enum Field { Name, Street, City, Prov, Country, Postal, Contact, Phone, Fax, FieldCount };

    explicit CompanyDataControl(QObject* parent = nullptr);

    // The box bound to a field; Phone and Fax are masked boxes (kPhoneInputMask).
    void bind(Field field, QLineEdit* control);
    // Shows the first row of SUBMIT of gDbfDb in the bound boxes. Throws platform::DbError.
    void Refresh();
    // Writes the bound boxes into that row and the table's file. Throws platform::DbError.
    void UpdateRecord();
    // The record as the bound boxes hold it now.
    CompanyRecord recordFromControls() const;
    // True when the boxes differ from what was last shown or written.
    bool dataChanged() const;

private:
    std::array<QLineEdit*, FieldCount> mControls {};
    CompanyRecord mSaved;
};

// Builds a masked telephone box.
QLineEdit* CreatePhoneBox(QWidget* parent, const char* name);

class frmInitialWelcome : public UnloadableDialog, public SingleWindow<frmInitialWelcome, WindowOwner::None> {
    Q_OBJECT
public:
    // The one instance, loaded (Form_Load) on first use; closing it ends it.
    friend SingleWindow;
    // Loads the dialog, selects the business type (-1 none, 0 rep/distributor/consultant,
    // 1 manufacturer) and shows it modally, centred on the screen; returns when it has closed.
    static int showFirstRun(int preselect);
    ~frmInitialWelcome() override;

    // Event handlers, by their names.
    void Form_Load();
    // The migration from an earlier installation; runs once per showing.
    void Form_Activate();
    void cmdOK_Click();
    void Form_QueryUnload(bool& cancel) override;

    // The index of the region table entry selected in cboProv, -1 for none.
    int selectedRegion() const;
    const RegionTable& regions() const { return mRegions; }

    // Controls of the dialog.
    CompanyDataControl* datSubmit = nullptr;
    QGroupBox* fraBusinessType = nullptr;
    std::array<QRadioButton*, 2> optType {};
    QGroupBox* fraUserSettings = nullptr;
    QLabel* lblCompany = nullptr;
    QLineEdit* txtCompany = nullptr;
    QLabel* lblStreet = nullptr;
    QLineEdit* txtStreet = nullptr;
    QLabel* lblCity = nullptr;
    QLineEdit* txtCity = nullptr;
    QLabel* lblProv = nullptr;
    QComboBox* cboProv = nullptr;
    QLineEdit* txtProv = nullptr;
    QLineEdit* txtCountry = nullptr;
    QLabel* lblPostal = nullptr;
    QLineEdit* txtPostal = nullptr;
    QLabel* lblContact = nullptr;
    QLineEdit* txtcontact = nullptr;
    QLabel* lblPhone = nullptr;
    QLineEdit* mskPhone = nullptr;
    QLabel* lblFax = nullptr;
    QLineEdit* mskFax = nullptr;
    QLabel* lblRequired = nullptr;
    QLabel* lblNote = nullptr;
    QPushButton* cmdOK = nullptr;

    // Escape presses "&OK".
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    explicit frmInitialWelcome(QWidget* parent = nullptr);
    void createControls();
    void createBusinessFrame();
    void createUserFrame();
    void bindControls();
    void migrate();
    void fillFromEarlierRecord(const QString& earlierCatalogueFolder);
    bool refuse(const QString& text, QWidget* focus);
    void saveCompanyRecord();
    void saveAndFinish();

    RegionTable mRegions;
    bool mActivated = false;
};
