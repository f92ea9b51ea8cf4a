#pragma once
// frmSelectionReport ("Selection List"): the print dialog of a selection window's result list.
// The caller has written the list into [TenList], set gSelModel and gFromDirectDriveScreen, and
// captioned the second option with the selected model before showing the dialog modally. The
// user picks how many lines print (the first 25 of a long list are offered) or only the selected
// model, then previews or prints the list report as often as wanted; Cancel closes.

#include "selection/rpt_ten_list.h"
#include "shell/gui/single_window.h"

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmSelectionReport : public UnloadableDialog,
                           public SingleWindow<frmSelectionReport, WindowOwner::None> {
    Q_OBJECT
public:
    // The one instance, loaded (Form_Load) on first use; Cancel and the close box unload it.
    friend SingleWindow;
    ~frmSelectionReport() override;

    // Shows the loaded dialog modally, centred on its owner; returns when it has closed.
    void showModal(QWidget* owner);

    // Event handlers, by their names.
    void Form_Load();
    void cmdPreview_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();
    // Points the selection window's report source at [TenList] and previews (true) or prints the
    // list report; the dialog stays open.
    void RunSelectionList(bool preview);

    // The choices of the dialog as the list report reads them, with the selected model and the
    // results grid's LwA column.
    TenListChoices choices() const;

    // Controls of the window.
    std::array<QRadioButton*, 2> optReport {};
    QLabel* Label1 = nullptr;
    QComboBox* cboTotal = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    explicit frmSelectionReport(QWidget* parent = nullptr);
    void createControls();
};
