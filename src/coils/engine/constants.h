#pragma once
// Fixed numbers of the coil engine that are not part of the test records: the tube-side tables
// by tube size, the water-coil capacity correction by rows and liquid-velocity class, and the
// coefficients of the saturation-pressure equations of moist air.

#include "coils/engine/coil_state.h"

namespace coils {

// Tube size index of a tube size text: 1 "5/16", 2 "3/8", 3 "1/2"; 0 for any other (the tables
// hold nothing for "1/4").
int TubeSizeIndexOf(const QString& tubeSize);

// Sets the constants into the state. Runs once, first thing at start-up of the design window.
void SetEngineConstants(CoilEngineState& state = coilState());

} // namespace coils
