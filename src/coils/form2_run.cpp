// Form2: the match search run. Every ticked configuration is written into the design window's
// entries and rated by the design window's own calculation at the target's face velocity; the
// matches go into Grid2. Whatever way the run ends, the design comes back as it was (the
// DesignKeeper below), and the engine's messages reach the user once per run each
// (MessageCollector), so a search of thousands of configurations never stacks up boxes.

#include "coils/form2.h"

#include "coils/engine/airflow_capacity.h"
#include "coils/engine/calculation_inputs.h"
#include "coils/engine/coil_state.h"
#include "coils/form1.h"
#include "platform/db_error.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTime>
#include <cmath>
#include <exception>
#include <memory>

using namespace coils;

namespace {

constexpr qint64 kGaugeRepaintMs = 100; // at most ten repaints a second

void ShowFailure(const QString& text)
{
    platform::MsgBox(text, platform::MsgOk | platform::MsgCritical, coilProgramTitle());
}

// Stands in front of the program's message service while a run lasts: each distinct message
// reaches the user once, its repeats get the answer the user gave the first time. It also tells
// the run when the calculation refused the face-velocity range, which every configuration of
// the run shares.
class MessageCollector : public platform::MessageService {
public:
    explicit MessageCollector(std::shared_ptr<platform::MessageService> inner)
        : mInner(std::move(inner))
    {
    }
    int show(const platform::MessageRequest& request) override
    {
        if (request.text == maxFaceVelocityMessage() || request.text == minFaceVelocityMessage())
            rangeRefused = true;
        const QString key
            = request.caption + QChar(0) + QString::number(request.style) + QChar(0) + request.text;
        auto known = mAnswers.constFind(key);
        if (known != mAnswers.cend())
            return *known;
        const int answer = mInner->show(request);
        mAnswers.insert(key, answer);
        return answer;
    }
    bool rangeRefused = false;

private:
    std::shared_ptr<platform::MessageService> mInner;
    QHash<QString, int> mAnswers;
};

// Installs the collector for its lifetime.
class CollectMessages {
public:
    CollectMessages()
        : mPrevious(platform::currentMessageService())
        , mCollector(std::make_shared<MessageCollector>(mPrevious))
    {
        platform::setMessageService(mCollector);
    }
    ~CollectMessages() { platform::setMessageService(mPrevious); }
    CollectMessages(const CollectMessages&) = delete;
    CollectMessages& operator=(const CollectMessages&) = delete;
    MessageCollector& collector() { return *mCollector; }

private:
    std::shared_ptr<platform::MessageService> mPrevious;
    std::shared_ptr<MessageCollector> mCollector;
};

// What a run changes of the design and puts back on every way out: the six configuration
// entries and the duty type, the CFM/FPM choice and the range, the duty-type and surface lists,
// and the design window's results with the engine state behind them, so that the window shows
// the user's design and its own results, not the last configuration rated. gSearchRunning
// stays set until "Back...".
class DesignKeeper {
public:
    explicit DesignKeeper(Form1& design)
        : mDesign(design)
    {
        mResults = design.SaveResults();
        mMinVelocity = design.ComboMinFaceVelocity->text();
        mVelocityStep = design.ComboVelocityStep->text();
        mMaxVelocity = design.ComboMaxfaceVelocity->text();
        mRows = design.ComboNumberOfRows->text();
        mSurface = design.ComboCoilSurface->text();
        mFinDensity = design.ComboFinDensity->text();
        mTubesPulled = design.ComboTubesPulled->text();
        mPattern = design.ComboTubeSpacingAndSize->text();
        mFinHeight = design.ComboFinHeight->text();
        mDuty = design.ComboCoilDutyType->text();
        mDutyList = design.ComboCoilDutyType->entries();
        mDutyIndex = design.ComboCoilDutyType->listIndex();
        mSurfaceList = design.ComboCoilSurface->entries();
        mSurfaceIndex = design.ComboCoilSurface->listIndex();
        mCfmChosen = design.OptCFMorFPM[0]->isChecked();
    }
    ~DesignKeeper()
    {
        // A failure while putting back must not leave the rest unrestored.
        try {
            restore();
        } catch (...) {
            // A destructor may not throw, and it may run while the run's own failure is on its
            // way to being reported: that report is the one the user needs.
        }
    }
    DesignKeeper(const DesignKeeper&) = delete;
    DesignKeeper& operator=(const DesignKeeper&) = delete;

    QString duty() const { return mDuty; }

private:
    void restore()
    {
        // Each write runs the entry's change handling, with gSearchRunning still set.
        mDesign.ComboNumberOfRows->setText(mRows);
        mDesign.ComboCoilSurface->setText(mSurface);
        mDesign.ComboFinDensity->setText(mFinDensity);
        mDesign.ComboTubesPulled->setText(mTubesPulled);
        mDesign.ComboTubeSpacingAndSize->setText(mPattern);
        mDesign.ComboFinHeight->setText(mFinHeight);
        if (mCfmChosen)
            mDesign.OptCFMorFPM[0]->setChecked(true);
        mDesign.ComboMinFaceVelocity->setText(mMinVelocity);
        mDesign.ComboVelocityStep->setText(mVelocityStep);
        mDesign.ComboMaxfaceVelocity->setText(mMaxVelocity);
        // The lists as the design had them, with their texts and selections; the duty is the
        // design's already, so its handling (which would rewrite other entries) does not run.
        RestoreList(mDesign.ComboCoilDutyType, mDutyList, mDutyIndex, mDuty);
        RestoreList(mDesign.ComboCoilSurface, mSurfaceList, mSurfaceIndex, mSurface);
        // Last: the writes above grey the results and the engine state is the last
        // configuration's.
        mDesign.RestoreResults(mResults);
    }

    static void RestoreList(CoilCombo* combo, const QStringList& entries, int index, const QString& text)
    {
        if (combo->entries() == entries && combo->text() == text && combo->listIndex() == index)
            return;
        const QSignalBlocker quiet(combo);
        combo->clearEntries();
        combo->addEntries(entries);
        combo->setText(text);
        if (index >= 0 && index < entries.size() && entries[index] == text)
            combo->setListIndex(index);
    }

    Form1& mDesign;
    Form1::ShownResults mResults;
    QString mMinVelocity, mVelocityStep, mMaxVelocity;
    QString mRows, mSurface, mFinDensity, mTubesPulled, mPattern, mFinHeight, mDuty;
    QStringList mDutyList, mSurfaceList;
    int mDutyIndex = -1, mSurfaceIndex = -1;
    bool mCfmChosen = false;
};

std::optional<int> WholeRangeEnd(const QString& text)
{
    const auto value = strictNumber(text);
    if (!value || std::abs(*value) > 1e6)
        return std::nullopt;
    return static_cast<int>(vb::Round(*value));
}

// A percentage of a target; empty when the target gives none.
QString Percent(double value, double target)
{
    if (!(target != 0) || !std::isfinite(value / target))
        return QString();
    return vb::Format(value / target * 100, QStringLiteral("0"));
}

QString CapacityText(double capacity)
{
    return vb::Format(capacity, QStringLiteral("######"));
}

// The design as a run leaves it: the range and its unit are the run's own (the target's face
// velocity), everything else is the user's and is put back.
CoilDesignInputs RatedDesign(CoilDesignInputs design)
{
    design.ComboMinFaceVelocity.clear();
    design.ComboVelocityStep.clear();
    design.ComboMaxfaceVelocity.clear();
    design.OptCFMorFPM = 1;
    return design;
}

double SecondsSinceMidnight()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

} // namespace

void Form2::CMDFindMatches_Click()
{
    Form1* design = form1();
    if (!design)
        return;
    CoilEngineState& state = coilState();
    MatchSearchState& search = matchSearchState();

    // ---- Everything the user gave is checked before the run writes anything. A design that
    // cannot be calculated has nothing to rate each configuration against.
    const QList<CoilCombo*> missing = design->MissingEntries();
    if (!missing.isEmpty()) {
        QStringList names;
        for (const CoilCombo* entry : missing)
            names << design->EntryName(entry);
        platform::MsgBox(QStringLiteral("The design cannot be calculated: %1 %2 empty on the design screen. "
                                        "Fill in the design and calculate it before searching for matches.")
                             .arg(names.join(QStringLiteral(", ")),
                                 names.size() == 1 ? QStringLiteral("is") : QStringLiteral("are")),
            platform::MsgOk | platform::MsgExclamation, coilProgramTitle());
        return;
    }
    // Each configuration is rated on the design's own numbers and range: one the design's
    // calculation would refuse is said once, before the run, rather than at every configuration.
    for (const QString& refusal : { design->NumberRefusal(), design->RangeRefusal() })
        if (!refusal.isEmpty()) {
            platform::MsgBox(refusal, platform::MsgOk, coilProgramTitle());
            return;
        }
    // Every configuration is rated on the design's entries and set against the target's figures:
    // both must come from the same entries, or each percentage compares two different coils.
    if (!search.gSavedStepIndex && !design->ResultsCurrent()) {
        platform::MsgBox(resultsNotCurrentMessage(QStringLiteral("searching for matches")), platform::MsgOk,
            coilProgramTitle());
        return;
    }
    if (search.gSavedStepIndex && search.targetDesign
        && RatedDesign(*search.targetDesign) != RatedDesign(design->DesignInputs())) {
        platform::MsgBox(
            QStringLiteral("The entries have changed since the capacity to match was calculated. "
                           "Press Back..., select a capacity in the new results and press Match "
                           "Coil before searching for matches."),
            platform::MsgOk, coilProgramTitle());
        return;
    }
    int targetStep = 0;
    if (search.gSavedStepIndex) {
        targetStep = *search.gSavedStepIndex;
    } else {
        targetStep = design->grid1->row();
        if (!isStoredStep(targetStep) || targetStep > state.gNumSteps + 1) {
            ShowFailure(QStringLiteral("Click a capacity in the results of the design screen to match."));
            return;
        }
    }
    if (!isStoredStep(targetStep)) {
        ShowFailure(QStringLiteral("Click a capacity in the results of the design screen to match."));
        return;
    }
    const auto minFins = WholeRangeEnd(ComboMinFinDensity->text());
    const auto maxFins = WholeRangeEnd(ComboMaxFinDensity->text());
    if (!minFins || !maxFins) {
        ShowFailure(QStringLiteral("The fin density range must be two numbers."));
        return;
    }
    if (*minFins > *maxFins) {
        ShowFailure(fallingRangeMessage(
            QStringLiteral("fin density"), ComboMinFinDensity->text(), ComboMaxFinDensity->text()));
        return;
    }
    const auto minPulled = WholeRangeEnd(ComboMinTubesPulled->text());
    const auto maxPulled = WholeRangeEnd(ComboMaxTubesPulled->text());
    if (!minPulled || !maxPulled) {
        ShowFailure(QStringLiteral("The tubes pulled range must be two numbers."));
        return;
    }
    if (*minPulled > *maxPulled) {
        ShowFailure(fallingRangeMessage(
            QStringLiteral("tubes pulled"), ComboMinTubesPulled->text(), ComboMaxTubesPulled->text()));
        return;
    }
    const bool useTolerances = CheckTolerances->isChecked();
    double capMinus = 0, capPlus = 0, pdMinus = 0, pdPlus = 0;
    if (useTolerances) {
        const auto a = strictNumber(ComboCapacityMinusTolerance->text());
        const auto b = strictNumber(ComboCapacityPlusTolerance->text());
        const auto c = strictNumber(ComboAirPDMinusTolerance->text());
        const auto d = strictNumber(ComboAirPDPlusTolerance->text());
        if (!a || !b || !c || !d) {
            ShowFailure(QStringLiteral("Each tolerance must be a number (percent)."));
            return;
        }
        capMinus = *a;
        capPlus = *b;
        pdMinus = *c;
        pdPlus = *d;
    }
    NumberOfCoilsToExamine();
    std::array<bool, 11> patterns {};
    for (int i = 0; i < 11; ++i)
        patterns[i] = CheckPat[i]->isChecked();
    std::array<bool, 6> rows {};
    for (int i = 0; i < 6; ++i)
        rows[i] = CheckRow[i]->isChecked();
    const long long count = ConfigurationCount(patterns, rows, ComboMinFinDensity->text(),
        ComboMaxFinDensity->text(), ComboMinTubesPulled->text(), ComboMaxTubesPulled->text())
                                .value_or(0);
    if (count <= 0)
        return;
    if (count > kWidestSearch) {
        const int answer = platform::MsgBox(
            QStringLiteral("%1 coils to examine: more than the %2 of every pattern, row, fin density and "
                           "tubes pulled the lists offer. This may take a long time. Go on?")
                .arg(count)
                .arg(kWidestSearch),
            platform::MsgYesNo | platform::MsgQuestion, coilProgramTitle());
        if (answer != platform::ResultYes)
            return;
    }

    try {
        // ---- Start of the run.
        if (!search.gSavedStepIndex)
            search.targetDesign = design->DesignInputs();
        search.gSavedStepIndex = targetStep;
        const double targetCapacity = search.gTargetCapacity.value_or(state.gCapacity[targetStep]);
        const double targetAirPd = state.gAirPressDrop[targetStep];
        const double targetLiquidPd = state.gLiquidPressDrop[targetStep];
        const DesignKeeper keeper(*design);
        CollectMessages messages;
        search.gSearchMinVelocity = design->ComboMinFaceVelocity->text();
        search.gTargetCapacity = targetCapacity;

        int gridRow = 1;
        Grid2->setTextMatrix(1, 0, QStringLiteral("0"));
        Grid2->setTextMatrix(1, 1, CapacityText(state.gCapacity[targetStep]));
        Grid2->setTextMatrix(1, 3, vb::Format(targetAirPd, QStringLiteral("##.00")));
        // The design's own calculation gave the target's figures: its fluid is the unit of the
        // column, the same for every configuration of the run (each is rated as the design's duty).
        mFiguresFluidKind = state.gFluidKind;
        NameLiquidDropUnit();
        const bool targetHasLiquidPd = state.gHasLiquidPressDrop[targetStep];
        Grid2->setTextMatrix(
            1, 5, targetHasLiquidPd ? vb::Format(targetLiquidPd, QStringLiteral("###.00")) : QString());
        Grid2->setTextMatrix(1, 7, state.gTubeSpacing);
        Grid2->setTextMatrix(1, 8, state.gTubeSize);
        Grid2->setTextMatrix(1, 9, design->ComboNumberOfRows->text());
        Grid2->setTextMatrix(1, 10, design->ComboCoilSurface->text());
        Grid2->setTextMatrix(1, 11, design->ComboFinDensity->text());
        Grid2->setTextMatrix(1, 12, design->ComboTubesPulled->text());
        // The target row stays apart from the matches below it, drawn as the headings are.
        for (int c = 0; c < 15; ++c) {
            QTableWidgetItem* cell = Grid2->item(0, c);
            if (!cell) {
                cell = new QTableWidgetItem;
                Grid2->setItem(0, c, cell);
            }
            cell->setBackground(Grid2->palette().brush(QPalette::Button));
        }

        design->OptCFMorFPM[1]->setChecked(true);
        const double velocity = state.gFaceVelocity[targetStep];
        design->ComboMinFaceVelocity->setText(velocity != 0 ? vb::CStr(velocity) : QString());
        if (design->ComboMinFaceVelocity->text().isEmpty())
            design->ComboMinFaceVelocity->setText(search.gSearchMinVelocity);
        design->ComboMaxfaceVelocity->setText(design->ComboMinFaceVelocity->text());

        state.gSearchRunning = true;
        search.gStartTime = SecondsSinceMidnight();
        QElapsedTimer clock;
        clock.start();
        QElapsedTimer gaugeClock;
        gaugeClock.start();
        bool gaugeEverSet = false;

        const QString duty = keeper.duty();
        const QString designFinHeight = design->ComboFinHeight->text();
        const bool noLiquidPercent = duty == QLatin1String("Condenser") || duty == QLatin1String("Steam");
        const bool noLiquidDrop = duty == QLatin1String("Steam");
        long long examined = 0;
        int matches = 0;
        // Rows grow one per match without a repaint; the grid shows them once the run is over.
        const bool gridUpdates = Grid2->updatesEnabled();
        Grid2->setUpdatesEnabled(false);
        struct GridUpdates {
            FlexGrid* grid;
            bool enabled;
            ~GridUpdates() { grid->setUpdatesEnabled(enabled); }
        } gridUpdatesBack { Grid2, gridUpdates };

        for (int p = 0; p < 11; ++p) {
            if (!CheckPat[p]->isChecked())
                continue;
            design->ComboTubeSpacingAndSize->setText(CheckPat[p]->text());
            // Each pattern starts from the design's fin height: a height lowered to a whole
            // number of tubes of one spacing must not shrink the coils of the next.
            design->ComboFinHeight->setText(designFinHeight);
            const QString pattern = design->ComboTubeSpacingAndSize->text();
            for (int i = 0; i < int(MatchPatterns().size()); ++i) {
                if (pattern != QLatin1String(MatchPatterns()[i].text))
                    continue;
                design->ComboCoilSurface->clearEntries();
                design->ComboCoilSurface->addEntries(MatchPatterns()[i].surfaces);
                if (i == 1) {
                    design->ComboCoilDutyType->clearEntries();
                    design->ComboCoilDutyType->addEntry(QStringLiteral("Condenser"));
                }
                break;
            }
            for (int r = 0; r < 6; ++r) {
                if (!CheckRow[r]->isChecked())
                    continue;
                design->ComboNumberOfRows->setText(QString::number(r + 1));
                const int surfaces = design->ComboCoilSurface->count();
                for (int s = 0; s < surfaces; ++s) {
                    design->ComboCoilSurface->setListIndex(s);
                    for (int f = *minFins; f <= *maxFins; ++f) {
                        design->ComboFinDensity->setText(QString::number(f));
                        for (int t = *minPulled; t <= *maxPulled; ++t) {
                            design->ComboTubesPulled->setText(QString::number(t));
                            design->ComboCoilDutyType->setText(duty);
                            design->CmdCalculate_Click();
                            if (messages.collector().rangeRefused)
                                return; // the design is put back on the way out
                            ++examined;
                            txtNumBeenExamined->setText(QString::number(examined));
                            const int percent = int(examined * 100 / count);
                            if (!gaugeEverSet || gaugeClock.elapsed() >= kGaugeRepaintMs
                                || examined == count) {
                                panelgage->setValue(qBound(0, percent, 100));
                                gaugeClock.restart();
                                gaugeEverSet = true;
                            }

                            // A configuration the calculation refused has no results of its
                            // own: what step 1 still holds is another configuration's.
                            const bool rated = design->calculationCompleted();
                            const double capacity = rated ? state.gCapacity[1] : 0;
                            const double airPd = rated ? state.gAirPressDrop[1] : 0;
                            if (useTolerances
                                && (capacity < targetCapacity * (1 - capMinus / 100)
                                    || capacity > targetCapacity * (1 + capPlus / 100)
                                    || airPd < targetAirPd * (1 - pdMinus / 100)
                                    || airPd > targetAirPd * (1 + pdPlus / 100)))
                                continue;

                            ++gridRow;
                            Grid2->setRows(gridRow + 1);
                            // No drop (a steam coil, a refrigerant without a rating) is no figure,
                            // not a drop of 0.
                            const bool hasLiquidPd = rated && state.gHasLiquidPressDrop[1];
                            const double liquidPd = hasLiquidPd ? state.gLiquidPressDrop[1] : 0;
                            Grid2->setTextMatrix(gridRow, 0, QString::number(gridRow - 1));
                            Grid2->setTextMatrix(gridRow, 1,
                                capacity != 0 ? CapacityText(capacity) : QStringLiteral("No Data"));
                            Grid2->setTextMatrix(gridRow, 2, Percent(capacity, targetCapacity));
                            Grid2->setTextMatrix(gridRow, 3,
                                airPd != 0 ? vb::Format(airPd, QStringLiteral("##.00"))
                                           : QStringLiteral("No Data"));
                            Grid2->setTextMatrix(gridRow, 4, Percent(airPd, targetAirPd));
                            Grid2->setTextMatrix(gridRow, 5,
                                hasLiquidPd                 ? vb::Format(liquidPd, QStringLiteral("###.00"))
                                    : rated && noLiquidDrop ? QString()
                                                            : QStringLiteral("No Data"));
                            const QString dutyNow = design->ComboCoilDutyType->text();
                            const bool dash = noLiquidPercent || dutyNow == QLatin1String("Condenser")
                                || dutyNow == QLatin1String("Steam");
                            Grid2->setTextMatrix(gridRow, 6,
                                dash ? QStringLiteral("-")
                                     : (hasLiquidPd && targetHasLiquidPd ? Percent(liquidPd, targetLiquidPd)
                                                                         : QString()));
                            Grid2->setTextMatrix(gridRow, 7, state.gTubeSpacing);
                            Grid2->setTextMatrix(gridRow, 8, state.gTubeSize);
                            Grid2->setTextMatrix(gridRow, 9, design->ComboNumberOfRows->text());
                            Grid2->setTextMatrix(gridRow, 10, design->ComboCoilSurface->text());
                            Grid2->setTextMatrix(gridRow, 11, design->ComboFinDensity->text());
                            Grid2->setTextMatrix(gridRow, 12, design->ComboTubesPulled->text());
                            Grid2->setTextMatrix(
                                gridRow, 13, rated ? QString::number(state.gHtRecordNo) : QString());
                            Grid2->setTextMatrix(
                                gridRow, 14, rated ? QString::number(state.gPdRecordNo) : QString());
                            ++matches;
                            txtMatches->setText(QString::number(matches));
                        }
                    }
                }
            }
        }

        // ---- End of the run.
        QApplication::beep();
        const double elapsed = clock.nsecsElapsed() / 1e9;
        TxtElapsedTime->setText(vb::Format(elapsed, QStringLiteral("#####.0")));
        if (elapsed > 0)
            TxtCoilsperSecond->setText(QString::number(static_cast<long long>(count / elapsed)));
        if (matches == 0)
            Grid2->setRows(2);
        if (gaugeEverSet)
            panelgage->setValue(qBound(0, int(examined * 100 / count), 100));
    } catch (const std::exception& failure) {
        ShowFailure(platform::ErrorText(failure));
    } catch (...) {
        ShowFailure(QStringLiteral("The match search failed."));
    }
    CmdPrintScreen->setFocus();
}
