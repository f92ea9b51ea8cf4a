#pragma once
// FormSubHeader ("Data for Submittal"): the project and tag lines that head the submittal
// sheet, and its "Print" button. The dialog is only ever hidden, so its entries live as long as
// the program.

#include <QWidget>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FormSubHeader : public QWidget {
    Q_OBJECT
public:
    explicit FormSubHeader(QWidget* parent = nullptr);

    // Runs once, when the dialog is first created: the caret starts in the project box while
    // no project is entered, else in the tag box.
    void Form_Load();
    // "Print": shows the notice, prints the sheet through the drawing window, hides the notice.
    void CmdContinue_Click();
    // "Cancel": hides the dialog; the entries stay.
    void Command1_Click();

    QGroupBox* Frame2 = nullptr;
    QLabel* Label19 = nullptr;
    QLineEdit* TXTProject = nullptr;
    QLabel* Label17 = nullptr;
    QLineEdit* TXTTag = nullptr;
    QLineEdit* TxtPrinting = nullptr;
    QPushButton* CmdContinue = nullptr;
    QPushButton* Command1 = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
};

// The dialog; nullptr until first needed.
FormSubHeader* formSubHeader();
// Creates (and loads) the dialog hidden when it does not exist yet.
FormSubHeader* createFormSubHeader();
void destroyFormSubHeader();
