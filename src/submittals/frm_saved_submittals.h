#pragma once
// frmSavedSubmittals ("Zephal Reports on File"): lists the PDF files and report page files of the
// data folder's Reports folder and previews, prints or deletes the chosen one. The folder is the
// window's only state: every activation lists it again.

#include "shell/gui/single_window.h"

#include <QPointer>
#include <QWidget>

class QListWidget;
class QPushButton;

class frmSavedSubmittals : public QWidget, public SingleWindow<frmSavedSubmittals, WindowOwner::MainWindow> {
    Q_OBJECT
public:
    // The one window, made on first use (owned by the main window when there is one).
    friend SingleWindow;
    ~frmSavedSubmittals() override;

    // The folder listed: Reports in the data folder (found in any letter case).
    static QString reportsFolder();
    // The full path of the chosen file; empty when none is chosen.
    QString selectedPath() const;

    // Event handlers, by their names.
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void OpenSavedSubmittal(bool preview);
    void cmdPreview_Click() { OpenSavedSubmittal(true); }
    void cmdPrint_Click() { OpenSavedSubmittal(false); }
    void cmdDelete_Click();
    void cmdClose_Click();
    // Lists the folder again, keeping the chosen file when it is still there.
    void refreshList();

    // Controls of the window.
    QListWidget* File1 = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit frmSavedSubmittals(QWidget* parent = nullptr);
    void createControls();
    void connectHandlers();
};
