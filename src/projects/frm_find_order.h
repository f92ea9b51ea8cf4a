#pragma once
// frmFindOrder ("Find Pricing Project"): the modal window in which the user picks the pricing
// project the cart works on, makes a new one, copies or deletes one, and brings in all projects
// of another installation. It answers in gDialogResult (non-zero: a project was chosen) and
// gOrderId (the chosen [Order ID]; unchanged when nothing was chosen).
//
// Project files (Import, Export) come later: their buttons stay greyed.

#include "shell/gui/single_window.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class DataControl;
class DataGrid;
} // namespace platform

// Shows the finder modally through the dialog seam, owned by and centred on owner.
void ShowFindOrder(QWidget* owner);
// Forgets the folder the Import All dialog was last used in, as at program start.
void ResetFrmFindOrder();

class frmFindOrder : public UnloadableDialog,
                     public SingleWindow<frmFindOrder, WindowOwner::CurrentWindow, WindowLoad::AfterMaking> {
    Q_OBJECT
public:
    friend SingleWindow;
    ~frmFindOrder() override;

    // Event handlers, by their names.
    void Form_Load();
    void Form_Resize();
    void cmdSearch_Click();
    void cboFilter_Click();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void tgrdOrders_DblClick();
    void cmdClose_Click();
    void cmdCancel_Click();
    void cmdCopy_Click();
    void cmdDelete_Click();
    void cmdImportFromZephal_Click();
    void cmdExport_Click();
    void cmdImport_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QComboBox* cboFilter = nullptr;
    platform::DataControl* datOrders = nullptr;
    platform::DataGrid* tgrdOrders = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdImportFromZephal = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit frmFindOrder(QWidget* parent);
    void createControls();
    void connectHandlers();
    // Lists the projects for the search text (empty: all of them).
    void showProjects(const QString& searchText);
    // Lists again with the box's text, and goes to the project when the list holds it.
    void refreshTo(int32_t orderId);
    // The name of the copy, asked until it names no project; the suggestions build on reference.
    // None when the user cancels a name box.
    std::optional<QString> askCopyName(const QString& reference, int size);
    bool listEmpty() const;
};
