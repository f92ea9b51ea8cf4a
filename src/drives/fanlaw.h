#pragma once
// Fanlaw ("Zephal 13.0 Fan Laws"): the fan-law calculator. The user types the fan's known point
// in the Old row and one changed value in the New row; Calculate fills the ratios and the other
// new values (fan_laws.h). Print hands the grid to the fan-law report. The main window opens it
// modeless; one instance exists.

#include "shell/gui/single_window.h"

#include <QColor>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

struct FanLawGrid;

// Shows the calculator modeless, owned by the main window (command 33).
void ShowFanlaw();

class Fanlaw : public UnloadableDialog, public SingleWindow<Fanlaw, WindowOwner::MainWindow> {
    Q_OBJECT
public:
    friend SingleWindow;
    ~Fanlaw() override;

    // Event handlers, by their names.
    void Form_Load();
    void command2_Click(); // Calculate
    void command3_Click(); // Clear
    void cmdClipboard_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void Text2_GotFocus(int index);
    void Text2_LostFocus(int index);

    // The Tag of a New box: "1" on the box that last had the focus.
    QString text2Tag(int index) const;
    // The colour a too-large result is flagged with while its warning is open (red 12).
    static QColor markerColour() { return QColor(12, 0, 0); }
    QColor normalColour() const { return mNormalColour; }

    // Controls of the window.
    std::array<QLabel*, 4> Label1 {}; // column captions
    std::array<QLabel*, 3> Label2 {}; // "Old", "New", "Ratio"
    std::array<QLineEdit*, 4> Text1 {}; // Old row
    std::array<QLineEdit*, 4> Text2 {}; // New row
    std::array<QLineEdit*, 4> Text3 {}; // Ratio row
    QPushButton* command2 = nullptr;
    QPushButton* command3 = nullptr;
    QPushButton* cmdClipboard = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Fanlaw(QWidget* parent = nullptr);
    void createControls();
    void connectHandlers();
    FanLawGrid readGrid() const;
    void writeGrid(const FanLawGrid& grid);
    void setBackground(QLineEdit* box, const QColor& colour);
    QColor background(const QLineEdit* box) const;

    QColor mNormalColour;
    // The airflow column shows cubic metres per second (the units in force at load).
    bool mAirflowInCubicMetres = false;
};
