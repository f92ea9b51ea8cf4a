#pragma once
// Form2 ("Find Matches"): the match search window. The user ticks tube patterns and rows, sets
// fin-density and tubes-pulled ranges and the tolerances, and "Find Matches" rates every ticked
// configuration through the design window at the face velocity of the capacity clicked there,
// listing those that match (form2_run.cpp). The window is loaded at the first accepted
// "Match Coil" and never unloaded; "Back..." only hides it.

#include "coils/coil_controls.h"
#include "coils/engine/coil_state.h"

#include <QString>
#include <QWidget>
#include <array>
#include <optional>

class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace coils {

// The state a run of the search leaves for the next run and for "Back...".
struct MatchSearchState {
    // The target step and capacity of the runs since the window was last shown ("Back..."
    // empties both).
    std::optional<int> gSavedStepIndex;
    std::optional<double> gTargetCapacity;
    // Seconds since midnight when the loops of the latest run began (display only; the run
    // times itself on a monotonic clock).
    double gStartTime = 0;
    // The design window's minimum range text as the latest run found it.
    QString gSearchMinVelocity;
    // The design entries the target's figures were calculated from, kept by the first run since
    // the window was last shown ("Back..." empties it): a later run rates on the same design.
    std::optional<coils::CoilDesignInputs> targetDesign;
};
MatchSearchState& matchSearchState();
// Empties it, as at program start.
void ResetForm2();
// Lets go of the target the runs since the window's last showing shared: the next run takes the
// capacity selected on the design screen.
void ForgetMatchTarget();

// The widest search the window's lists offer: all eleven patterns with their surfaces (24),
// six rows, fins 4 to 20 and tubes pulled 0 to 5. A larger count is asked about first.
constexpr long long kWidestSearch = 24LL * 6 * 17 * 6;

// The eleven pattern texts of the pattern boxes, with the surfaces the search tries for each.
struct MatchPattern {
    const char* text;
    QStringList surfaces;
};
const std::array<MatchPattern, 11>& MatchPatterns();

// The configuration count for the window's choices; nullopt when a range text is not a number.
std::optional<long long> ConfigurationCount(const std::array<bool, 11>& patterns,
    const std::array<bool, 6>& rows, const QString& minFins, const QString& maxFins, const QString& minPulled,
    const QString& maxPulled);

} // namespace coils

class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);
    ~Form2() override;

    // The load step: grid headings, entry lists, the design's row count ticked, the count,
    // placement on the screen.
    void Form_Load();
    // Writes the count of configurations the search will examine.
    void NumberOfCoilsToExamine();

    void CmdAllPat_Click();
    void CmdAllRows_Click();
    // The search (form2_run.cpp).
    void CMDFindMatches_Click();
    void CmdBack_Click();
    void CmdPrintScreen_Click();
    void CmdPrintScreen_LostFocus();
    void Command2_Click();
    void Form_QueryUnload(int& Cancel, int UnloadMode);

    // Placement for a screen of the given size, twips.
    void PlaceOnScreen(int screenWidthTwips, int screenHeightTwips);
    // Heads the liquid pressure drop column with the unit of the figures the grid holds, or of
    // the design's fluid while it holds none (at every showing and every change of the design's
    // duty).
    void NameLiquidDropUnit();

    // Controls.
    QGroupBox* Frame1 = nullptr;
    coils::CoilCombo* ComboCapacityPlusTolerance = nullptr;
    coils::CoilCombo* ComboCapacityMinusTolerance = nullptr;
    QGroupBox* Frame2 = nullptr;
    coils::CoilCombo* ComboAirPDPlusTolerance = nullptr;
    coils::CoilCombo* ComboAirPDMinusTolerance = nullptr;
    QCheckBox* CheckTolerances = nullptr;
    QGroupBox* Frame3 = nullptr;
    coils::CoilCombo* ComboMinTubesPulled = nullptr;
    coils::CoilCombo* ComboMaxTubesPulled = nullptr;
    QGroupBox* Frame4 = nullptr;
    coils::CoilCombo* ComboMinFinDensity = nullptr;
    coils::CoilCombo* ComboMaxFinDensity = nullptr;
    QGroupBox* Frame6 = nullptr;
    std::array<QCheckBox*, 11> CheckPat {};
    QPushButton* CmdAllPat = nullptr;
    QGroupBox* Frame7 = nullptr;
    std::array<QCheckBox*, 6> CheckRow {};
    QPushButton* CmdAllRows = nullptr;
    QGroupBox* Frame5 = nullptr;
    QLineEdit* TxtNumberToBeExamined = nullptr;
    QLineEdit* txtMatches = nullptr;
    QLineEdit* TxtElapsedTime = nullptr;
    QLineEdit* TxtCoilsperSecond = nullptr;
    QProgressBar* panelgage = nullptr;
    QLabel* Label12 = nullptr;
    QLineEdit* txtNumBeenExamined = nullptr;
    QPushButton* CMDFindMatches = nullptr;
    QPushButton* CmdBack = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* CmdPrintScreen = nullptr;
    coils::FlexGrid* Grid2 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectHandlers();
    static void ToggleAll(QPushButton* button, QCheckBox* const* boxes, int count);

    // The fluid kind of the figures a run wrote into Grid2; none before the first run.
    std::optional<int> mFiguresFluidKind;
};

// The one match search window; nullptr until its first showing.
Form2* form2();
void destroyForm2();
