#pragma once
// Submitl ("Submittal Selection"): the modal dialog of one prepared fan line (gSubmittal.DetailId,
// after BuildSubmittalFiles). The user hides the drive or motor data, types notes, asks for the
// option pages, may replace the automatically chosen drive with one picked in the drive window,
// and previews, prints or saves rptSubmittal. The choices live in the line's [Order Details] row
// (read at every opening, written back before every run and after a drive change), in the
// ExtraPages setting and, on closing, in the remembered preferences gSubmittalTab, gNoDriveInfo
// and gNoMotorInfo.

#include "shell/gui/single_window.h"

#include <QPointer>
#include <QSqlRecord>
#include <QString>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class rptSubmittal;

class Submitl : public UnloadableDialog, public SingleWindow<Submitl, WindowOwner::CallerElseCurrentWindow> {
    Q_OBJECT
public:
    // Loads the dialog for gSubmittal.DetailId and shows it modally over the owner, centred
    // (through the dialog service, as the window "Submitl"). The Save dialog of Save As is the
    // dialog service's; the drive window of Change comes through DriveWindow() and is shown
    // modally through the dialog service as "DriveSl2".
    // `driveStored` runs after each Use Drive the line stored, for the owner to show the line's new
    // price while the dialog is still open.
    static int showFor(QWidget* owner, std::function<void()> driveStored = {});
    // The one instance while it is loaded (Form_Load runs on first use).
    friend SingleWindow;
    ~Submitl() override;

    // What a run does with the report once it is built; tests put recording ones in place.
    struct ReportRunner {
        // Preview: shown modally with its toolbar.
        std::function<void(rptSubmittal&)> preview;
        // Print: to the printer without a printer dialog.
        std::function<void(rptSubmittal&)> print;
        // Save: run without showing; the report end writes gSubmittal.FileName.
        std::function<void(rptSubmittal&)> save;
    };
    static ReportRunner& reportRunner();

    // Event handlers, by their names.
    void Form_Load();
    void Form_Activate();
    void cmdDrives_Click();
    void cmdPreview_Click();
    void cmdPrint_Click();
    void cmdSaveAs_Click();
    void cmdClose_Click();
    // preview, save: as the buttons ask; pdf: the save writes a PDF, else a page file.
    void RunSubmittalReport(bool preview, bool save, bool pdf);
    // Writes the boxes into the line's row (the data control's write-back).
    void writeRecord();

    bool directDrive() const { return mDirectDrive; }

    // Controls of the dialog.
    QGroupBox* frameSummary = nullptr;
    QLabel* lblModel = nullptr;
    QLabel* lblDriveCaption = nullptr;
    QLabel* lblDrive = nullptr;
    QCheckBox* chkDoNotPrintDriveInformation = nullptr;
    QCheckBox* chkDoNotPrintMotorInformation = nullptr;
    QCheckBox* chkExtraPages = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSaveAs = nullptr;
    QPushButton* cmdClose = nullptr;
    QTabWidget* sstabOptions = nullptr;
    QLineEdit* txtMotorPulley = nullptr;
    QLineEdit* txtTurnsOpen = nullptr;
    QLineEdit* txtBlowerPulley = nullptr;
    QLineEdit* txtBushing = nullptr;
    QLineEdit* txtBelt = nullptr;
    QLineEdit* txtMotorPosition = nullptr;
    QLineEdit* txtMotorRPM = nullptr;
    QPushButton* cmdDrives = nullptr;
    QPlainTextEdit* txtNotes = nullptr;

protected:
    void Form_Unload() override;
    bool event(QEvent* event) override;

private:
    explicit Submitl(QWidget* parent = nullptr);
    void createControls();
    void connectHandlers();
    // Reads the line's row into the boxes; false when gSubmittal.DetailId names no line.
    bool readRecord();

    bool mDirectDrive = false;
    bool mOffersDrive = true; // a belt drive the user may change and choose to print
    bool mHasLine = false;
    QSqlRecord mLine; // the line's row as the dialog read it
    QString mSeries; // the line's [Series]
    QString mRpm; // the line's [RPM] and [HP], as the drive change reads them
    QString mHp;
    int mExtraWidth = 0; // pixels the dialog was widened by for the extra-pages caption
    std::function<void()> mDriveStored;
};
