#pragma once
// shaft43 ("Zephal 13.0 Shaft Size & Ball Bearing Life"): the shaft-size and ball-bearing-life
// calculator. The series, arrangement and wheel lists come from the shaft and bearing table
// (sftbrgdt.dbf), which also proposes the wheel's weight and spans and decides which of the ten
// standard sizes are offered; the blower pulley is proposed from a built-in table by horsepower
// and speed. Every proposal may be typed over. Calculate runs shaft_calc.h with the tuning
// panel's settings; Print prints one page with the customer card.

#include "drives/shaft_calc.h"
#include "shell/gui/single_window.h"

#include <QDialog>
#include <QPointer>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Shows the window modeless, owned by the main window (command 35).
void ShowShaft43();

class shaft43 : public QDialog, public SingleWindow<shaft43, WindowOwner::MainWindow> {
    Q_OBJECT
public:
    friend SingleWindow;
    ~shaft43() override;

    // Event handlers, by their names.
    void Form_Load();
    void Form_Unload();
    void ExitButton_Click();
    void cmdShowBearingWiz_Click();
    void lten_Click();
    void lfifty_Click();
    void l2_GotFocus();
    void L3_GotFocus();
    void series_Click();
    void SingleOrTwin_Click();
    void wheelsize_Click();
    void rpm_LostFocus();
    void bhp_Click();
    void bhp_LostFocus();
    void calculate_Click();
    void PrintButton_Click();

    // Selects a list entry from code; the list's click handler runs as for a user's click.
    void selectSeries(int index);
    void selectArrangement(int index); // -1: the single arrangement
    void selectWheelSize(int index);

    QString lifeMode() const { return mLifeMode; }
    QString photoPath() const { return mPhotoPath; }
    Arrangement arrangement() const;
    // The colour a result box shows.
    static QColor backColour(const QLineEdit* box);
    static QColor colourOf(Verdict verdict);

    // Controls of the window (index 0 of the arrays is size 1).
    QLabel *Label15 = nullptr, *Label16 = nullptr;
    QComboBox* series = nullptr;
    QLabel* Eor585 = nullptr;
    QComboBox* SingleOrTwin = nullptr;
    QLabel* lblSingleOrTwin = nullptr;
    QLineEdit* rpm = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* bhp = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* wheelsize = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* hoursperday = nullptr;
    QLabel *Label9 = nullptr, *Label14 = nullptr;
    QLineEdit *l1 = nullptr, *l2 = nullptr, *L3 = nullptr;
    QLabel *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    QLineEdit* wheelweight = nullptr;
    QLabel* Label24 = nullptr;
    QLineEdit* bppd = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* pw = nullptr;
    QLabel* Label23 = nullptr;
    QLabel *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr;
    std::array<QLineEdit*, 10> shaft {}, life {}, critspeed {}, years {};
    QLineEdit *bearforcea = nullptr, *bearforceb = nullptr, *shaftstress = nullptr;
    QLabel *force = nullptr, *forceb = nullptr, *stress = nullptr;
    QLabel* Picture1 = nullptr;
    QPushButton *calculate = nullptr, *lten = nullptr, *lfifty = nullptr, *PrintButton = nullptr,
                *ExitButton = nullptr, *cmdShowBearingWiz = nullptr;
    QLineEdit* txtSeries = nullptr; // hidden: the code of the current series

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit shaft43(QWidget* parent = nullptr);
    void createControls();
    void connectHandlers();
    void loadPhoto(const QString& file);
    void hideRows();
    void setBack(QLineEdit* box, Verdict verdict);
    void applyOutcome(const ShaftOutcome& outcome);

    QString mLifeMode;
    QString mPhotoPath;
    ShaftRunState mState;
    bool mUnloaded = false;
};
