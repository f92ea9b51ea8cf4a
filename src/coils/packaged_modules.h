#pragma once
// The fifteen packaged duct-coil modules of the quick selector, in one place: what the quick
// selector shows and defaults for each, what a quick selection writes into the design window,
// the texts of the module drawing and of the submittal sheet. A module is keyed by its option
// index 0 to 14 on the quick selector; captions are display texts only.
//
// Families: 0 to 4 hot-water coils, 5 to 9 chilled-water coils, 10 to 14 the chilled-water
// coils run with hot water.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace coils {

constexpr int kModuleCount = 15;

enum class ModuleFamily { HotWater, ChilledWater, HotWaterInChilled };
enum class ModulePicture { Hot, Cold, HotWaterInCold };

// What the quick selector shows and defaults when the module is chosen.
struct ModuleChoice {
    const char* caption; // option caption
    ModuleFamily family;
    const char* gpm; // default written into the GPM entry
    bool sensibleCriterion; // "Sensible Capacity" enabled
    ModulePicture picture;
    const char* typicalRanges; // the message panel's line, blanks as shown
};

// What a quick selection writes into the design window for the module, in the order of its
// writes. A null text is not written (the entry keeps its text).
struct ModuleSetUp {
    const char* dutyType;
    const char* wetOrDry;
    const char* rows;
    const char* circuits;
    const char* tubesPerCircuit; // hot-water modules only
    double tubesPulled;
    const char* finHeight; // inches
    const char* finLength; // inches
    const char* finDensity; // fins per inch
    const char* surface;
    int heatCoolMode;
    int fluidKind;
    double minimumGpm; // water flow limits of the module, US gal/min
    double maximumGpm;
};

// Texts of the module drawing (number texts without their inch mark, leading blanks kept) and
// of its notes.
struct ModuleDrawingTexts {
    const char* width;
    const char* height;
    const char* openingWidth;
    const char* openingHeight;
    const char* depth;
    int connectionNote; // 1, 2, 3: 5/8, 3/4, 7/8 in. copper
    bool drainNote; // the window's condensate note
    const char* weight;
};

const ModuleChoice& moduleChoice(int index);
const ModuleSetUp& moduleSetUp(int index);
const ModuleDrawingTexts& moduleDrawingTexts(int index);

inline bool isCoolingModule(int index)
{
    return index >= 5 && index <= 9;
}
inline bool isHeatingModule(int index)
{
    return !isCoolingModule(index);
}

// The tube pattern every module is built on.
QString moduleTubePattern();

// The duct blower models above the five size columns (07, 09, 10, 12, 15), by brand: the
// second brand's when `secondBrand`.
QStringList blowerModels(bool secondBrand);
// The maker's brand word on the submittal sheet.
QString makerBrandWord();

// Entry lists and defaults by family.
QStringList fluidTemperatureList(bool heating);

// Texts of the drawing's notes: the connection note and the window's drain note of the module.
QString connectionNote(int index);
QString drawingDrainNote(int index);
// The submittal sheet's model code ("WQ-07", "JZ-15") and its drain note.
QString sheetModelCode(int index);
QString sheetDrainNote(int index);

// The face area, air volumes and capacities of the module's typical-ranges line.
struct TypicalRanges {
    double cfmLow = 0, cfmHigh = 0;
    double btuLow = 0, btuHigh = 0;
};
TypicalRanges typicalRanges(int index);

} // namespace coils
