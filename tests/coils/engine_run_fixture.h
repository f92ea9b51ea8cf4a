#pragma once
// The coil engine run without a window on the hand-made test records of fixtures/coils/duties,
// one coil of each duty type.
//
// The records (all "1 x .866" / "3/8", capacity fits in the 300 to 700 FPM band; the other bands
// hold 1 and 2 so that a wrong band shows; fin factors 1 at 10 fins per inch):
//   HT 85  heating, Flat, 1 row     100 + 0.2 V     (steam)
//   HT 86  heating, Flat, 2 rows    150 + 0.3 V     (hot water)
//   HT 93  heating, Corrug., 3 rows 200 + 0.4 V     (condenser)
//   HT 106 cooling, Flat, 4 rows    10000 + 20 V    (evaporator)
//   HT 112 cooling, Corrug., 4 rows 12000 + 16 V    (chilled water)
//   PD 25 to 28: V^2 / 10^6 in. of water; fin factor at 10 fins per inch 1 dry, 1.5 wet;
//   surfaces Flat 0.8, Corrug. 1, Wave 1.1.
// Every coil is 24 in. high (24 tubes a row) by 36 in. long, 6.00 sq ft, no tubes pulled,
// 10 fins per inch, rated at 400 and 500 FPM (2400 and 3000 CFM).

#include "coils/engine/calculation_inputs.h"
#include "coils/engine/constants.h"
#include "coils/engine/engine_run.h"
#include "coils/engine/test_records.h"
#include "platform/message_service.h"
#include "support/test_support.h"

#include <QList>
#include <gtest/gtest.h>
#include <memory>

namespace coil_engine_test {

class EngineRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setApplicationTitle(coils::coilProgramTitle());
        coils::SetEngineConstants(*mState);
        const coils::TestRecordsStatus status
            = coils::LoadTestRecords(testing_support::fixturePath(QStringLiteral("coils/duties")), *mState);
        ASSERT_TRUE(status.ok) << status.message.toStdString();
        mHooks.setProgress = [this](int percent) { mProgress << percent; };
        mState->gCanCalculate = true;
        mState->gTubeSpacing = QStringLiteral("1 x .866");
        mState->gTubeSize = QStringLiteral("3/8");
        mIn.ComboTubeSpacingAndSize = QStringLiteral("1 x .866        3/8");
        mIn.ComboFinDensity = QStringLiteral("10");
        mIn.ComboFinHeight = QStringLiteral("24");
        mIn.ComboFinLength = QStringLiteral("36");
        mIn.ComboTubesPulled = QStringLiteral("0");
        mIn.ComboSpecificGravity = QStringLiteral("1.000");
        mIn.ComboSpecificHeat = QStringLiteral("1.00");
        mIn.ComboMinFaceVelocity = QStringLiteral("400");
        mIn.ComboMaxfaceVelocity = QStringLiteral("500");
        mIn.ComboVelocityStep = QStringLiteral("100");
        mIn.OptCFMorFPM = 1;
    }

    void duty(const char* text, int heatCoolMode, int fluidKind)
    {
        mIn.ComboCoilDutyType = QString::fromLatin1(text);
        mState->gHeatCoolMode = heatCoolMode;
        mState->gFluidKind = fluidKind;
    }

    // 2 rows of flat fin on 180 F water, 60 F air, 20 gal/min in 12 circuits.
    void hotWater()
    {
        duty("Hot Water", coils::ModeHeating, coils::FluidHotWater);
        mIn.ComboCoilSurface = QStringLiteral("Flat");
        mIn.ComboNumberOfRows = QStringLiteral("2");
        mIn.ComboWetOrDry = QStringLiteral("Dry");
        mIn.ComboNumberofCircuitsinParallel = QStringLiteral("12");
        mIn.ComboGalPerMin = QStringLiteral("20");
        mIn.ComboTempOfFluidInCoil = QStringLiteral("180");
        mIn.ComboAirDryBulb = QStringLiteral("60");
    }
    // 4 wet rows of corrugated fin on 45 F water, 80/67 F air, 24 gal/min in 12 circuits.
    void chilledWater()
    {
        duty("Chilled Water", coils::ModeCooling, coils::FluidChilledWater);
        mIn.ComboCoilSurface = QStringLiteral("Corrug.");
        mIn.ComboNumberOfRows = QStringLiteral("4");
        mIn.ComboWetOrDry = QStringLiteral("Wet");
        mIn.ComboNumberofCircuitsinParallel = QStringLiteral("12");
        mIn.ComboGalPerMin = QStringLiteral("24");
        mIn.ComboTempOfFluidInCoil = QStringLiteral("45");
        mIn.ComboAirDryBulb = QStringLiteral("80");
        mIn.ComboAirWetBulb = QStringLiteral("67");
    }
    // 1 row of flat fin on 5 psig steam, 60 F air.
    void steam()
    {
        duty("Steam", coils::ModeHeating, coils::FluidSteam);
        mIn.ComboCoilSurface = QStringLiteral("Flat");
        mIn.ComboNumberOfRows = QStringLiteral("1");
        mIn.ComboWetOrDry = QStringLiteral("Dry");
        mIn.ComboNumberofCircuitsinParallel = QStringLiteral("4");
        mIn.ComboTempOfFluidInCoil = QStringLiteral("5");
        mIn.ComboAirDryBulb = QStringLiteral("60");
    }
    // 4 wet rows of flat fin, R-22 evaporating at 40 F (condensing 100 F), 8 circuits of 12
    // tubes, 80/67 F air; the flow entry is left empty, as the duty disables it.
    void evaporator()
    {
        duty("Evaporator", coils::ModeCooling, coils::FluidRefrigerant);
        mIn.ComboCoilSurface = QStringLiteral("Flat");
        mIn.ComboNumberOfRows = QStringLiteral("4");
        mIn.ComboWetOrDry = QStringLiteral("Wet");
        mIn.ComboRefrigerantType = QStringLiteral("R-22");
        mIn.ComboCondenserTemp = QStringLiteral("100");
        mIn.ComboNumberofCircuitsinParallel = QStringLiteral("8");
        mIn.ComboNumberOfTubesInSeries = QStringLiteral("12");
        mIn.ComboTempOfFluidInCoil = QStringLiteral("40");
        mIn.ComboAirDryBulb = QStringLiteral("80");
        mIn.ComboAirWetBulb = QStringLiteral("67");
    }
    // 3 dry rows of corrugated fin, R-22 condensing at 110 F (40 F evaporating), 6 circuits of
    // 12 tubes, 85 F air.
    void condenser()
    {
        duty("Condenser", coils::ModeHeating, coils::FluidRefrigerant);
        mIn.ComboCoilSurface = QStringLiteral("Corrug.");
        mIn.ComboNumberOfRows = QStringLiteral("3");
        mIn.ComboWetOrDry = QStringLiteral("Dry");
        mIn.ComboRefrigerantType = QStringLiteral("R-22");
        mIn.ComboCondenserTemp = QStringLiteral("110");
        mIn.ComboNumberofCircuitsinParallel = QStringLiteral("6");
        mIn.ComboNumberOfTubesInSeries = QStringLiteral("12");
        mIn.ComboTempOfFluidInCoil = QStringLiteral("40");
        mIn.ComboAirDryBulb = QStringLiteral("85");
    }

    coils::PhaseResult run()
    {
        mWork = coils::CalcWorkingValues {};
        return coils::RunCoilCalculation(mIn, mWork, mHooks, *mState);
    }
    // Runs a calculation that must end with exactly this message box.
    void expectEndsWith(const QString& text)
    {
        testing_support::messages().clear();
        testing_support::messages().setNextAnswer(platform::ResultOk);
        EXPECT_EQ(run(), coils::PhaseResult::Ended);
        EXPECT_EQ(testing_support::messages().shownTexts(), QStringList { text });
        if (!testing_support::messages().shown().isEmpty()) {
            EXPECT_EQ(testing_support::messages().shown().front().caption, QStringLiteral("Coils"));
            EXPECT_EQ(testing_support::messages().shown().front().style, platform::MsgOk);
        }
    }
    coils::CoilEngineState& s() { return *mState; }

    std::unique_ptr<coils::CoilEngineState> mState = std::make_unique<coils::CoilEngineState>();
    coils::CoilDesignInputs mIn;
    coils::CalcWorkingValues mWork;
    coils::CoilEngineHooks mHooks;
    QList<int> mProgress;
};

} // namespace coil_engine_test
