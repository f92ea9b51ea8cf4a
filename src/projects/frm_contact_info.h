#pragma once
// frmContactInfo ("Brulex/Tarno Industries Contact Info"): how to reach the maker. The company,
// its address, telephone and fax, and two live labels: a new e-mail to the sales desk and the
// maker's web site, both opened through the shell service. The texts are the maker settings of
// shell/maker_contact.h.

#include "shell/gui/single_window.h"

class QGroupBox;
class QLabel;
class QPushButton;

class frmContactInfo : public UnloadableDialog, public SingleWindow<frmContactInfo, WindowOwner::None> {
    Q_OBJECT
public:
    // The one instance, loaded (Form_Load) on first use; closing it ends it.
    friend SingleWindow;
    // Loads the dialog, centres it on the owner and shows it modally.
    static int showModal(QWidget* owner);
    ~frmContactInfo() override;

    // Event handlers, by their names.
    void Form_Load();
    void lblEmail_Click();
    void lblWebSite_Click();
    void cmdOk_Click();

    // Controls of the dialog.
    QGroupBox* Frame1 = nullptr;
    QLabel* lblCompany = nullptr;
    QLabel* lblStreet = nullptr;
    QLabel* lblCity = nullptr;
    QLabel* lblNumbers = nullptr;
    QLabel* lblEmailCaption = nullptr;
    QLabel* lblEmail = nullptr;
    QLabel* lblWebSiteCaption = nullptr;
    QLabel* lblWebSite = nullptr;
    QPushButton* cmdOk = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit frmContactInfo(QWidget* parent = nullptr);
    void createControls();
};
