#pragma once
// Refrigerant-side pressure drop of an evaporator or condenser coil at one airflow step.

#include "coils/engine/coil_state.h"

namespace coils {

// Message texts, exactly as the coil program shows them.
QString condenserRangeMessage(); // "Condensate temp -15 must be between 70 and 150"
QString evaporatorRangeMessage(); // "Evaporator temp+20 must be between -20 and 75 F"
QString r502CondenserMessage(); // "Pressure drop formula not developed near line 40430."

// Refrigerant pressure drop, psi, of step gStep into gLiquidPressDrop[gStep], with the
// refrigerant flow gRefrigFlow[gStep] (lb/min), the refrigeration effect gRefrigEnthalpyDiff
// (Btu/lb) and the evaporating temperature gRefrigEvapTemp (F). Reads the condenser
// temperature, refrigerant, circuits, tubes per circuit, fluid temperature, finned length and
// tubes pulled from the entries, and gStep's gUncorrectedCapacity, gFaceArea, gNumRows,
// gRowTubeCount, gFluidTempEntry, gHeatCoolMode and gTubeSize from the state.
// A step that cannot be rated (an empty entry, a temperature outside the property fits, an
// unknown refrigerant, no circuits, an R-502 condenser) gets an empty pressure drop (0, its
// gHasLiquidPressDrop mark false), never the value of an earlier calculation; gHasRefrigFlow
// marks the steps whose flow was formed. A temperature outside the fits is reported at step 1
// only: it is the same at every step of a calculation.
void RefrigPressDrop(const CoilDesignInputs& inputs, CoilEngineState& state = coilState());

} // namespace coils
