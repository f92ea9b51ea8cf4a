#pragma once
// frmAMCARatingInfo ("AMCA Qualifying Statements for the ... Series"): the certification of a
// series as the series features table SerFeatr.Dbf gives it: the seal picture (sound and air,
// air only, or the maker's logo for a series without certification), the qualifying statement
// and the printed catalogue that lists the series. The main window's AMCA menu and the
// selection windows show it through ShowAmcaRatingInfo.

#include "shell/gui/single_window.h"

class QLabel;
class QPushButton;

// The series the window shows; set by ShowAmcaRatingInfo, read when the window loads.
extern QString gAmcaSeries;
// The seal picture chosen for the series on loading: gAmcaSoundAirSeal, gAmcaAirSeal or
// gMakerLogo; empty when the series has no feature row.
extern QString gAmcaSeal;
// Empties the series and the seal, as at program start.
void ResetAmcaRatingInfo();

// Shows the rating information of the series modally and returns when the user has closed it.
// The model has no effect on what is shown.
void ShowAmcaRatingInfo(const QString& series, const QString& model = QString());

class frmAMCARatingInfo : public UnloadableDialog,
                          public SingleWindow<frmAMCARatingInfo, WindowOwner::CurrentWindow> {
    Q_OBJECT
public:
    // The one instance, loaded (Form_Load) on first use; its Close button unloads it.
    friend SingleWindow;
    ~frmAMCARatingInfo() override;

    // Event handlers and methods, by their names.
    void Form_Load();
    void FitSealPicture();
    void cmdOK_Click();

    // The statement as the window shows it: the text of a feature field (rich text is read to
    // its plain text), with an empty line after its first line.
    static QString StatementText(const QString& field);

    // Controls of the window.
    QLabel* Image1 = nullptr;
    QLabel* lblSecondary = nullptr;
    QLabel* lblPrintedCatalogue = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* Picture1 = nullptr; // hidden: takes the seal picture at its natural size

private:
    explicit frmAMCARatingInfo(QWidget* parent = nullptr);
    void createControls();
    void readFeatureRow();
};
