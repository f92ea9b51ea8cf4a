#pragma once
// FormPreparedFor ("Prepared For:"): the customer's contact block of the engineering report,
// kept in its boxes while the program runs, and the report's "Next..." that prints it. The window
// is created at its first showing and afterwards only hidden ("....Back", a printed report and
// the title bar's close box alike), so the block is there again at the next "Print Report".

#include "coils/engineering_report.h"

#include <QWidget>
#include <array>

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FormPreparedFor : public QWidget {
    Q_OBJECT
public:
    explicit FormPreparedFor(QWidget* parent = nullptr);

    // "....Back": hides the window; its texts stay.
    void Command1_Click();
    // "Next...": the print dialog, then one engineering report per copy chosen there, each a
    // document of its own; the window hides after the last copy. Cancel prints nothing and says
    // nothing; a copy that fails is aborted, the rest are not printed, the failure is said once
    // and the window stays open.
    void CMDPreparedForNext_Click();

    // The customer's block as the boxes hold it.
    coils::PreparedForInfo Info() const;

    QGroupBox* Frame1 = nullptr;
    QLineEdit* TXTForsFirstName = nullptr;
    QLineEdit* TXTForsLastName = nullptr;
    QLineEdit* TXTForsCompany = nullptr;
    QLineEdit* TXTForsStreet = nullptr;
    QLineEdit* TXTForsCityStateZip = nullptr;
    QLineEdit* TXTForsPhone = nullptr;
    QLineEdit* TXTForsFax = nullptr;
    QPushButton* Command1 = nullptr; // "....Back"
    QPushButton* CMDPreparedForNext = nullptr; // "Next..."
    std::array<QLabel*, 7> labels {};

protected:
    // The close box hides the window like "....Back" does, keeping its texts.
    void closeEvent(QCloseEvent* event) override;
};

// The window; nullptr until the first "Print Report".
FormPreparedFor* formPreparedFor();
// Creates the window hidden when it does not exist yet.
FormPreparedFor* createFormPreparedFor();
void destroyFormPreparedFor();
