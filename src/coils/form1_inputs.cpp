// Form1: what choosing or typing into an entry does. The duty type and the tube pattern decide
// which entries matter; every other entry marks the results as stale and runs the
// calculability check, which keeps gCanCalculate and the Calculate button in step.

#include "coils/engine/results.h"
#include "coils/form1.h"

#include "coils/form3.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

using namespace coils;

namespace {

const QString kCondenser = QStringLiteral("Condenser");
const QString kEvaporator = QStringLiteral("Evaporator");
const QString kHotWater = QStringLiteral("Hot Water");
const QString kChilledWater = QStringLiteral("Chilled Water");
const QString kSteam = QStringLiteral("Steam");

// Codes of a duty type; heatCool 0 for a text that names none.
struct DutyCodes {
    int fluidKind = 0;
    int heatCool = 0;
};

DutyCodes CodesOf(const QString& duty)
{
    if (duty == kCondenser)
        return { FluidRefrigerant, ModeHeating };
    if (duty == kEvaporator)
        return { FluidRefrigerant, ModeCooling };
    if (duty == kHotWater)
        return { FluidHotWater, ModeHeating };
    if (duty == kChilledWater)
        return { FluidChilledWater, ModeCooling };
    if (duty == kSteam)
        return { FluidSteam, ModeHeating };
    return {};
}

QStringList Range(int from, int to, int step = 1)
{
    QStringList list;
    for (int v = from; v <= to; v += step)
        list << QString::number(v);
    return list;
}

QStringList AirDryBulbList()
{
    return QStringList { "25", "30", "40", "50", "55", "60" } + Range(65, 90)
        + QStringList { "92", "94", "96", "98", "100", "105", "110", "115", "120" };
}

QStringList RefrigerantFluidTempList()
{
    return { "-40", "-20", "0", "10", "20", "30", "40", "42", "43", "44", "45", "46", "48", "49", "50", "51",
        "52", "53", "54", "55" };
}

// Column of a duty type in the table of needed entries; -1 for a text that names none.
int NeedColumn(const QString& duty)
{
    const QString order[] = { kHotWater, kChilledWater, kSteam, kEvaporator, kCondenser };
    for (int i = 0; i < 5; ++i)
        if (duty == order[i])
            return i;
    return -1;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Lists

const QStringList& Form1::TubePatterns()
{
    // The blanks are part of each pattern: the texts are compared whole and stored unchanged.
    static const QStringList patterns = {
        QStringLiteral("1 x .866        3/8"),
        QStringLiteral("1 x .866        1/4"),
        QStringLiteral("1 x .866        1/2"),
        QStringLiteral("1 x 1             3/8"),
        QStringLiteral(".75 x .650     3/8"),
        QStringLiteral("1 x .625        3/8"),
        QStringLiteral("1 x .625      5/16"),
        QStringLiteral("1 x .75          3/8"),
        QStringLiteral("1 x .75        5/16"),
        QStringLiteral("1.25 x 1.082 3/8"),
        QStringLiteral("1.25 x 1.082 1/2"),
    };
    return patterns;
}

const QStringList& Form1::DutyTypes()
{
    static const QStringList duties = { kCondenser, kEvaporator, kHotWater, kChilledWater, kSteam };
    return duties;
}

QStringList Form1::SurfacesOffered(const QString& pattern)
{
    const QString flat = QStringLiteral("Flat");
    const QString corrug = QStringLiteral("Corrug.");
    const QString wave = QStringLiteral("Wave");
    const QStringList& p = TubePatterns();
    if (pattern == p[0] || pattern == p[6] || pattern == p[9] || pattern == p[10])
        return { flat, corrug, wave };
    if (pattern == p[1])
        return { flat, wave };
    if (pattern == p[2] || pattern == p[3] || pattern == p[4])
        return { flat };
    if (pattern == p[5] || pattern == p[8])
        return { flat, corrug };
    if (pattern == p[7])
        return { flat, corrug, QStringLiteral("HCorrug.") };
    return {};
}

// ---------------------------------------------------------------------------------------------
// Shared steps

void Form1::GreyResults()
{
    grid1->setForeColor(QColor(128, 128, 128));
    // The quick selector's submittal reads this window's entering water temperature and the
    // coil the engine last rated: a change here leaves its figures without the entries that
    // produced them.
    if (Form3* quick = form3())
        quick->DisableResults();
}

void Form1::StandardChange()
{
    GreyResults();
    SeeIfCanCalc();
}

void Form1::EnableWithLabel(QWidget* entry, bool enabled)
{
    entry->setEnabled(enabled);
    if (QLabel* label = labelOf(entry))
        label->setEnabled(enabled);
}

// A list refill keeps the text: it is read first, the list emptied and filled, and the text
// written back (each write of a different text is a change of the entry).
void Form1::RefillKeepingText(CoilCombo* combo, const QStringList& entries)
{
    QString text = combo->text();
    combo->clearEntries();
    combo->addEntries(entries);
    combo->setText(text);
}

// ---------------------------------------------------------------------------------------------
// Calculability check

QList<CoilCombo*> Form1::MissingEntries() const
{
    const QString duty = ComboCoilDutyType->text();
    QList<CoilCombo*> missing;
    if (duty.isEmpty())
        missing << ComboCoilDutyType;

    // Entries each duty type needs: Hot Water, Chilled Water, Steam, Evaporator, Condenser.
    struct Need {
        CoilCombo* entry;
        const char* mask;
    };
    const Need needs[] = {
        { ComboCoilDutyType, "NNNNN" },
        { ComboTubesPulled, "NNNNN" },
        { ComboWetOrDry, "NNNNN" },
        { ComboNumberOfRows, "NNNNN" },
        { ComboFinHeight, "NNNNN" },
        { ComboFinLength, "NNNNN" },
        { ComboFinDensity, "NNNNN" },
        { ComboCoilSurface, "NNNNN" },
        { ComboAirDryBulb, "NNNNN" },
        { ComboMinFaceVelocity, "NNNNN" },
        { ComboVelocityStep, "NNNNN" },
        { ComboMaxfaceVelocity, "NNNNN" },
        { ComboNumberofCircuitsinParallel, "NNN--" },
        { ComboTempOfFluidInCoil, "NNNN-" },
        { ComboGalPerMin, "NN---" },
        { ComboSpecificHeat, "NN---" },
        { ComboSpecificGravity, "NN---" },
        { ComboAirWetBulb, "-N-N-" },
        { ComboCondenserTemp, "----N" },
    };
    // Without a duty type, what every duty type needs is missing as well.
    const int column = NeedColumn(duty);
    for (const Need& need : needs) {
        const bool needed = column >= 0
            ? need.mask[column] == 'N'
            : duty.isEmpty() && QLatin1String(need.mask) == QLatin1String("NNNNN");
        if (needed && need.entry->text().isEmpty() && !missing.contains(need.entry))
            missing << need.entry;
    }
    return missing;
}

QString Form1::EntryName(const CoilCombo* entry) const
{
    const QLabel* label = labelOf(entry);
    if (!label)
        return entry->objectName();
    return Caption(label).replace(QChar(13), QLatin1Char(' ')).simplified();
}

QString Form1::NumberRefusal() const
{
    // The entries of numbers with the lowest each can mean; the range entries have the engine's
    // own limits, and a steam coil's fluid entry is a pressure the engine holds to its range.
    const double noLimit = -std::numeric_limits<double>::infinity();
    const double fluidLowest = ComboCoilDutyType->text() == kSteam ? noLimit : kAbsoluteZeroF;
    const std::pair<const CoilCombo*, double> numbers[] = {
        { ComboNumberOfRows, kLowestQuantity },
        { ComboNumberofCircuitsinParallel, kLowestQuantity },
        { ComboNumberOfTubesInSeries, kLowestQuantity },
        { ComboFinDensity, kLowestQuantity },
        { ComboFinHeight, kLowestQuantity },
        { ComboFinLength, kLowestQuantity },
        { ComboTubesPulled, kLowestQuantity },
        { ComboSpecificGravity, kLowestQuantity },
        { ComboGalPerMin, kLowestQuantity },
        { ComboSpecificHeat, kLowestQuantity },
        { ComboCondenserTemp, kAbsoluteZeroF },
        { ComboTempOfFluidInCoil, fluidLowest },
        { ComboAirDryBulb, kAbsoluteZeroF },
        { ComboAirWetBulb, kAbsoluteZeroF },
        { ComboMinFaceVelocity, noLimit },
        { ComboVelocityStep, noLimit },
        { ComboMaxfaceVelocity, noLimit },
    };
    for (const auto& [entry, lowest] : numbers) {
        // The duty type enables the entries it takes; an empty one is the calculability check's.
        if (!entry->isEnabled())
            continue;
        const QString text = entry->text();
        if (text.isEmpty())
            continue;
        if (const std::optional<double> value = strictNumber(text)) {
            if (*value < lowest)
                return belowMeaningMessage(EntryName(entry), text, lowest);
            continue;
        }
        // A text picked from the entry's own list keeps its reading ("Type value" under the fin
        // heights reads as 0).
        if (entry->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            return notANumberMessage(EntryName(entry), text);
    }
    return QString();
}

QString Form1::RangeRefusal() const
{
    const double minimum = vb::Val(ComboMinFaceVelocity->text());
    const double maximum = vb::Val(ComboMaxfaceVelocity->text());
    if (!(minimum > maximum))
        return QString();
    const QString range
        = OptCFMorFPM[0]->isChecked() ? QStringLiteral("CFM") : QStringLiteral("face velocity");
    return fallingRangeMessage(range, ComboMinFaceVelocity->text(), ComboMaxfaceVelocity->text());
}

void Form1::SeeIfCanCalc()
{
    CoilEngineState& state = coilState();
    // A match search writes the entries itself and keeps the check out of its way.
    if (state.gSearchRunning)
        return;
    for (CoilCombo* combo : mEntries)
        combo->setBackColor(kWhite);
    // An evaporator takes the usual condensing temperature when none is given.
    if (ComboCoilDutyType->text() == kEvaporator && ComboCondenserTemp->text().isEmpty())
        ComboCondenserTemp->setText(QStringLiteral("125"));

    // Without a duty type only the duty-type entry is marked: what else is needed depends on it.
    const QList<CoilCombo*> missing = MissingEntries();
    if (ComboCoilDutyType->text().isEmpty())
        ComboCoilDutyType->setBackColor(kSystemWindowBackground);
    else
        for (CoilCombo* entry : missing)
            entry->setBackColor(kSystemWindowBackground);
    state.gCanCalculate = missing.isEmpty();
    CmdCalculate->setEnabled(state.gCanCalculate);
}

// ---------------------------------------------------------------------------------------------
// Duty type

void Form1::ComboCoilDutyType_Click()
{
    HandlerGuard guard(mInDutyClick);
    if (!guard.entered())
        return;
    CoilEngineState& state = coilState();
    GreyResults();
    const QString duty = ComboCoilDutyType->text();
    DutyCodes codes = CodesOf(duty);
    if (codes.heatCool != 0) {
        state.gFluidKind = codes.fluidKind;
        state.gHeatCoolMode = codes.heatCool;
        // A grid without results yet names the liquid drop in the unit of the duty's fluid, as
        // its results will; figures already shown keep the caption of their own unit.
        if (!mGridFilled)
            grid1->setTextMatrix(0, ColLiquidPressDrop, pressureDropCaption(codes.fluidKind));
    }

    // Only the entries this duty uses stay enabled.
    for (QLabel* label : mClient->findChildren<QLabel*>())
        label->setEnabled(false);
    for (CoilCombo* combo : mEntries)
        combo->setEnabled(false);
    for (QRadioButton* option : mClient->findChildren<QRadioButton*>())
        option->setEnabled(false);
    for (QPushButton* button : mClient->findChildren<QPushButton*>())
        button->setEnabled(false);
    for (QWidget* entry : { static_cast<QWidget*>(cmdExcel), static_cast<QWidget*>(CmdEnd),
             static_cast<QWidget*>(ComboCoilDutyType), static_cast<QWidget*>(ComboTubeSpacingAndSize),
             static_cast<QWidget*>(ComboAirDryBulb), static_cast<QWidget*>(ComboTubesPulled),
             static_cast<QWidget*>(ComboWetOrDry), static_cast<QWidget*>(ComboNumberOfRows),
             static_cast<QWidget*>(ComboFinHeight), static_cast<QWidget*>(ComboFinLength),
             static_cast<QWidget*>(ComboFinDensity), static_cast<QWidget*>(ComboCoilSurface),
             static_cast<QWidget*>(ComboTempOfFluidInCoil), static_cast<QWidget*>(ComboMinFaceVelocity),
             static_cast<QWidget*>(ComboVelocityStep), static_cast<QWidget*>(ComboMaxfaceVelocity),
             static_cast<QWidget*>(ComboNumberofCircuitsinParallel) })
        EnableWithLabel(entry, true);
    LabStepBy->setEnabled(true);
    OptCFMorFPM[0]->setEnabled(true);
    OptCFMorFPM[1]->setEnabled(true);

    if (state.gHeatCoolMode == ModeCooling)
        ComboWetOrDry->setText(QStringLiteral("Wet"));
    else if (state.gHeatCoolMode == ModeHeating)
        ComboWetOrDry->setText(QStringLiteral("Dry"));
    RefillKeepingText(ComboAirDryBulb, AirDryBulbList());
    SetUpDutyType(duty);
    SeeIfCanCalc();
}

// What each duty type adds to the common entries.
void Form1::SetUpDutyType(const QString& duty)
{
    const QString cr(QChar(13));
    if (duty == kHotWater || duty == kChilledWater) {
        SetCaption(LabTempOfFluidInCoil, cr + QStringLiteral("Hot Water Temp"));
        // Water: specific gravity and specific heat of water, whatever was entered.
        ComboSpecificGravity->setText(QStringLiteral("1"));
        ComboSpecificHeat->setText(QStringLiteral("1"));
        if (duty == kChilledWater) {
            EnableWithLabel(ComboAirWetBulb, true);
            SetCaption(LabTempOfFluidInCoil, QStringLiteral("Chilled Water Temp."));
        }
        EnableWithLabel(ComboGalPerMin, true);
        EnableWithLabel(ComboSpecificHeat, true);
        EnableWithLabel(ComboSpecificGravity, true);
    } else if (duty == kSteam) {
        SetCaption(LabTempOfFluidInCoil, cr + QStringLiteral("Steam, PSIG"));
    } else if (duty == kEvaporator || duty == kCondenser) {
        CmdCalculate->setEnabled(true);
        ComboAirWetBulb->setText(QStringLiteral("67"));
        EnableWithLabel(ComboNumberOfTubesInSeries, true);
        if (duty == kEvaporator) {
            EnableWithLabel(ComboAirWetBulb, true);
            SetCaption(LabTempOfFluidInCoil, cr + QStringLiteral("Evaporator Temp, F"));
        } else {
            // A condenser is rated on its condensing temperature alone.
            EnableWithLabel(ComboTempOfFluidInCoil, false);
        }
        EnableWithLabel(ComboRefrigerantType, true);
        EnableWithLabel(ComboCondenserTemp, true);
        RefillKeepingText(ComboTempOfFluidInCoil, RefrigerantFluidTempList());
        RefillKeepingText(ComboCondenserTemp, Range(85, 150, 5));
        RefillKeepingText(ComboRefrigerantType,
            { QStringLiteral("R-12"), QStringLiteral("R-22"), QStringLiteral("R-502") });
    }
}

void Form1::ComboCoilDutyType_Change()
{
    HandlerGuard guard(mInDutyChange);
    if (!guard.entered())
        return;
    GreyResults();
    // A typed (or written) duty type that is in the list chooses it, case and blanks counting.
    if (ComboCoilDutyType->listIndex() == -1) {
        const QStringList list = ComboCoilDutyType->entries();
        int found = list.indexOf(ComboCoilDutyType->text());
        if (found >= 0)
            ComboCoilDutyType->setListIndex(found);
    }
    SeeIfCanCalc();
}

// ---------------------------------------------------------------------------------------------
// Tube pattern

void Form1::ComboTubeSpacingAndSize_Click()
{
    HandlerGuard guard(mInPatternClick);
    if (!guard.entered())
        return;
    CoilEngineState& state = coilState();
    GreyResults();
    const QString pattern = ComboTubeSpacingAndSize->text();
    for (const char* spacing : { "1 x .866", "1 x 1", ".75 x .650", "1 x .625", "1 x .75", "1.25 x 1.082" }) {
        QString prefix = QLatin1String(spacing);
        if (pattern.left(prefix.size()) == prefix)
            state.gTubeSpacing = prefix;
    }
    for (const char* size : { "3/8", "1/4", "1/2", "5/16" }) {
        QString suffix = QLatin1String(size);
        if (pattern.right(suffix.size()) == suffix)
            state.gTubeSize = suffix;
    }
    // A match search fills the duty-type and surface lists itself.
    if (state.gSearchRunning)
        return;

    ComboCoilDutyType->clearEntries();
    ComboCoilDutyType->addEntries(DutyTypes());
    if (TubePatterns().contains(pattern)) {
        ComboCoilSurface->clearEntries();
        ComboCoilSurface->addEntries(SurfacesOffered(pattern));
        // Quarter-inch tubes have test data as condensers only.
        if (pattern == TubePatterns().at(1)) {
            ComboCoilDutyType->clearEntries();
            ComboCoilDutyType->addEntry(kCondenser);
        }
    }
}

void Form1::ComboTubeSpacingAndSize_Change()
{
    ComboTubeSpacingAndSize_Click();
    GreyResults();
    SeeIfCanCalc();
}

// ---------------------------------------------------------------------------------------------
// Input changes

void Form1::ComboAirDryBulb_Change()
{
    StandardChange();
}
void Form1::ComboAirDryBulb_Click()
{
    StandardChange();
}
void Form1::ComboAirWetBulb_Change()
{
    StandardChange();
}

void Form1::ComboAirWetBulb_Click()
{
    GreyResults();
    ComboAirWetBulb->setBackColor(kWhite);
    SeeIfCanCalc();
}

void Form1::ComboCoilSurface_Change()
{
    StandardChange();
}
void Form1::ComboCoilSurface_Click()
{
    StandardChange();
}
// The check may write the condensing temperature itself, which would run this entry's
// handling inside itself; the outer run's check settles the same state.
void Form1::ComboCondenserTemp_Change()
{
    HandlerGuard guard(mInCondenserTemp);
    if (guard.entered())
        StandardChange();
}

void Form1::ComboCondenserTemp_Click()
{
    HandlerGuard guard(mInCondenserTemp);
    if (guard.entered())
        StandardChange();
}

void Form1::ComboFinDensity_Change()
{
    SeeIfCanCalc();
    grid1->setForeColor(QColor(192, 192, 192));
}

void Form1::ComboFinDensity_Click()
{
    SeeIfCanCalc();
    GreyResults();
}

void Form1::ComboFinHeight_Change()
{
    StandardChange();
}
void Form1::ComboFinHeight_Click()
{
    StandardChange();
}
void Form1::ComboFinLength_Change()
{
    StandardChange();
}
void Form1::ComboFinLength_Click()
{
    StandardChange();
}
void Form1::ComboGalPerMin_Change()
{
    StandardChange();
}
void Form1::ComboGalPerMin_Click()
{
    SeeIfCanCalc();
}

// The range entries leave the results as they are: a new range is no new coil.
void Form1::ComboMaxfaceVelocity_Change()
{
    SeeIfCanCalc();
}
void Form1::ComboMaxfaceVelocity_Click()
{
    SeeIfCanCalc();
}
void Form1::ComboMinFaceVelocity_Change()
{
    SeeIfCanCalc();
}

void Form1::ComboMinFaceVelocity_Click()
{
    // A warning only: the value stays as chosen.
    if (vb::Val(ComboMinFaceVelocity->text()) < 100)
        platform::MsgBox(
            QStringLiteral("Velocity must be at least 100 FPM"), platform::MsgOk, coilProgramTitle());
    SeeIfCanCalc();
}

void Form1::ComboVelocityStep_Change()
{
    SeeIfCanCalc();
}
void Form1::ComboVelocityStep_Click()
{
    SeeIfCanCalc();
}
void Form1::ComboNumberofCircuitsinParallel_Change()
{
    StandardChange();
}
void Form1::ComboNumberofCircuitsinParallel_Click()
{
    StandardChange();
}
void Form1::ComboNumberOfRows_Change()
{
    StandardChange();
}
void Form1::ComboNumberOfRows_Click()
{
    StandardChange();
}
void Form1::ComboNumberOfTubesInSeries_Change()
{
    StandardChange();
}
void Form1::ComboNumberOfTubesInSeries_Click()
{
    StandardChange();
}
void Form1::ComboRefrigerantType_Change()
{
    StandardChange();
}
void Form1::ComboRefrigerantType_Click()
{
    StandardChange();
}
void Form1::ComboSpecificGravity_Change()
{
    StandardChange();
}
void Form1::ComboSpecificGravity_Click()
{
    StandardChange();
}
void Form1::ComboSpecificHeat_Change()
{
    StandardChange();
}
void Form1::ComboSpecificHeat_Click()
{
    StandardChange();
}
void Form1::ComboTempOfFluidInCoil_Change()
{
    StandardChange();
}
void Form1::ComboTempOfFluidInCoil_Click()
{
    StandardChange();
}
void Form1::ComboTubesPulled_Change()
{
    StandardChange();
}
void Form1::ComboTubesPulled_Click()
{
    StandardChange();
}
void Form1::ComboWetOrDry_Click()
{
    StandardChange();
}

void Form1::OptCFMorFPM_Click(int Index)
{
    Q_UNUSED(Index);
    const QString cr(QChar(13));
    if (OptCFMorFPM[0]->isChecked()) {
        SetCaption(Labmin, cr + QStringLiteral("Min. CFM"));
        SetCaption(LabStep, cr + QStringLiteral("CFM Step"));
        SetCaption(Labmax, cr + QStringLiteral("CFM MAX"));
    }
    if (OptCFMorFPM[1]->isChecked()) {
        SetCaption(Labmin, QStringLiteral("Min Face Velocity"));
        SetCaption(LabStep, QStringLiteral("Velocity Step"));
        SetCaption(Labmax, QStringLiteral("Max Face Velocity"));
    }
    SeeIfCanCalc();
}
