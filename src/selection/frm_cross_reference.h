#pragma once
// frmCrossReference, "Tarno Cross Reference Information": the maker's series against the
// comparable series of other fan manufacturers, from the price/order database's
// [Cross Reference] table, one row per series and one column per manufacturer, with the note of
// the entered cell below. Read only; built afresh at every opening.

#include <QDialog>
#include <QHash>
#include <QPointer>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTextEdit;

class frmCrossReference : public QDialog {
    Q_OBJECT
public:
    // Loads the window afresh and shows it modally (main-window commands 26 and 1043, the
    // picker's button).
    static void showModal(QWidget* owner);
    // A loaded window, not shown (tests).
    static frmCrossReference* load(QWidget* owner = nullptr);
    ~frmCrossReference() override;

    void Form_Load();
    void cboSeries_Click();
    void grid_EnterCell();
    void grid_LeaveCell();
    void Form_Resize();
    void cmdClose_Click();

    QLabel* label13 = nullptr;
    QComboBox* cboSeries = nullptr;
    QTableWidget* grid = nullptr;
    QLabel* lblNotesTitle = nullptr;
    QTextEdit* txtNotes = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit frmCrossReference(QWidget* owner);
    struct Entry {
        QString series;
        QString notes;
    };
    // The first table row (in index order) of a series and manufacturer, as the seek finds it.
    const Entry* seek(const QString& series, const QString& manufacturer) const;

    QHash<QString, Entry> mCrossReference;
    int mDesignFirstColumn = 0; // px
    int mCurrentRow = -1;
    int mCurrentColumn = -1;
};
