/*
 * Holds the fixed data of the packaged coil modules and derives notes, model codes and numeric
 * ranges from it. Three parallel tables share one index: rows 0 to 4 are the hot-water modules, 5
 * to 9 the chilled-water ones, and 10 to 14 hot water in the chilled-water casing, each block
 * running through the sizes 07, 09, 10, 12 and 15. Several functions work from these block limits
 * and the position within a block, so a row can only be moved or added in all tables and those
 * functions together. Lookups bring the index into range first.
 */
#include "coils/packaged_modules.h"

#include <QRegularExpression>

namespace coils {

namespace {

using F = ModuleFamily;
using P = ModulePicture;

// The long text is also data: typicalRanges() reads its figures from it, so the words "Ranges:",
// "to", "CFM" and "Btu/hr" and the single blanks around "to" must stay. The names do not identify
// a row by themselves, since "JZ 07" to "JZ 15" occur in two families.
const std::array<ModuleChoice, kModuleCount> kChoices = { {
    { "WQ 07", F::HotWater, "2", false, P::Hot,
        " Typ. Ranges: 300 to 750 CFM    16,000 to 43,000 Btu/hr  Size: 17-3/4w x 15-3/8h  x 2-1/4   Face "
        "Area:1.54  Rows:2 " },
    { "WQ 09", F::HotWater, "4", false, P::Hot,
        " Typ. Ranges: 400 to 1000 CFM    21,000 to 57,000 Btu/hr  Size: 21w x 18h x 2-1/4   Face Area:1.95  "
        " "
        "Rows:2" },
    { "WQ 10", F::HotWater, "5", false, P::Hot,
        " Typ. Ranges: 500 to 1100 CFM    27,000 to 68,000 Btu/hr  Size: 22-1/4w x 20h x 2-1/4   Face "
        "Area:2.34   Rows:2" },
    { "WQ 12", F::HotWater, "6", false, P::Hot,
        " Typ. Ranges: 700 to 1600 CFM    39,000 to 99,000 Btu/hr  Size: 27w x 23h x 2-1/4   Face Area:3.44  "
        " "
        "Rows:2" },
    { "WQ 15", F::HotWater, "8", false, P::Hot,
        " Typ. Ranges: 1500 to 2100 CFM    71,000 to 132,000 Btu/hr  Size: 32-1/2w x 26-3/4h x 2-1/4  Face "
        "Area:5.24  Rows:2" },
    { "JZ 07", F::ChilledWater, "4", true, P::Cold,
        " Typ. Ranges: 300 to 750 CFM    11,000 to 23,000 Btu/hr  Size: 17-3/4w x 15-3/8h  x 6   Face "
        "Area:1.37   "
        "Rows:4" },
    { "JZ 09", F::ChilledWater, "5", true, P::Cold,
        " Typ. Ranges: 400 to 1000 CFM    14,000 to 31,000 Btu/hr  Size: 21w x 18h x 6   Face Area:1.83   "
        "Rows:4" },
    { "JZ 10", F::ChilledWater, "6", true, P::Cold,
        " Typ. Ranges: 500 to 1100 CFM    18,000 to 36,000 Btu/hr  Size: 22-1/2w x 20h x 6   Face Area:2.22  "
        " "
        "Rows:4" },
    { "JZ 12", F::ChilledWater, "7", true, P::Cold,
        " Typ. Ranges: 700 to 1600 CFM    25,000 to 50,000 Btu/hr  Size: 27w x 23h x 6   Face Area:3.29   "
        "Rows:4" },
    { "JZ 15", F::ChilledWater, "8", true, P::Cold,
        " Typ. Ranges: 1500 to 2100 CFM    45,000 to 67,000 Btu/hr  Size: 33-1/2w x 28h x 6   Face Area:5.24 "
        "  "
        "Rows:4" },
    { "JZ 07", F::HotWaterInChilled, "4", false, P::HotWaterInCold,
        " Typ. Ranges: 300 to 750 CFM     20,000 to 56,000 Btu/hr  Size: 17-3/4w x 15-3/8h  x 6   Face "
        "Area:1.37   Rows:4" },
    { "JZ 09", F::HotWaterInChilled, "5", false, P::HotWaterInCold,
        " Typ. Ranges: 400 to 1000 CFM    25,000 to 74,000 Btu/hr  Size: 21w x 18h x 2-1/4   Face Area:1.83  "
        " "
        "Rows:4" },
    { "JZ 10", F::HotWaterInChilled, "6", false, P::HotWaterInCold,
        " Typ. Ranges: 500 to 1100 CFM    32,000 to 85,000 Btu/hr  Size: 22-1/4w x 20h x 6   Face Area:2.22  "
        " "
        "Rows:4" },
    { "JZ 12", F::HotWaterInChilled, "7", false, P::HotWaterInCold,
        " Typ. Ranges: 700 to 1600 CFM    45,000 to 122,000 Btu/hr  Size: 27w x 23h x 6   Face Area:3.29   "
        "Rows:4" },
    { "JZ 15", F::HotWaterInChilled, "8", false, P::HotWaterInCold,
        " Typ. Ranges: 1500 to 2100 CFM    90,000 to 175,000 Btu/hr  Size: 33-1/2w x 28h x 6   Face "
        "Area:5.24   "
        "Rows:4" },
} };

// Fin height and length in inches; circuits of 3/8 in. tube; the GPM limits keep the liquid
// velocity in the tubes under about 6 ft/s.
const std::array<ModuleSetUp, kModuleCount> kSetUps = { {
    { "Hot Water", "Dry", "2", "2", "14", 2, "15", "14.75", "12", "Wave", 1, 1, 0.4, 3.9 },
    { "Hot Water", "Dry", "2", "4", "15", 2, "17", "16.5", "12", "Wave", 1, 1, 0.5, 7.9 },
    { "Hot Water", "Dry", "2", "5", "8", 2, "19", "17.75", "12", "Wave", 1, 1, 0.6, 9.8 },
    { "Hot Water", "Dry", "2", "6", "8", 0, "22", "22.5", "12", "Wave", 1, 1, 1, 11.7 },
    { "Hot Water", "Dry", "2", "8", "15", 4, "26", "29", "12", "Wave", 1, 1, 1.5, 15.8 },
    { "Chilled Water", "Wet", "4", "5", nullptr, 0, "14", "14.125", "12", "Corrug.", 2, 2, 0.4, 9.8 },
    { "Chilled Water", "Wet", "4", "6", nullptr, 0, "16", "16.5", "12", "Corrug.", 2, 2, 0.7, 11.8 },
    { "Chilled Water", "Wet", "4", "7", nullptr, 0, "18", "17.75", "12", "Corrug.", 2, 2, 0.6, 13.8 },
    { "Chilled Water", "Wet", "4", "8", nullptr, 0, "21", "22.5625", "12", "Corrug.", 2, 2, 0.8, 15.5 },
    { "Chilled Water", "Wet", "4", "9", nullptr, 0, "26", "29", "12", "Corrug.", 2, 2, 1.3, 17.5 },
    { "Hot Water", "Dry", "4", "5", nullptr, 0, "14", "14.125", "12", "Corrug.", 1, 1, 0.4, 3.9 },
    { "Hot Water", "Dry", "4", "6", nullptr, 0, "16", "16.5", "12", "Corrug.", 1, 1, 0.4, 7.9 },
    { "Hot Water", "Dry", "4", "7", nullptr, 0, "18", "17.75", "12", "Corrug.", 1, 1, 0.6, 9.8 },
    { "Hot Water", "Dry", "4", "8", nullptr, 0, "21", "22.5625", "12", "Corrug.", 1, 1, 0.8, 11.7 },
    { "Hot Water", "Dry", "4", "9", nullptr, 0, "26", "29", "12", "Corrug.", 1, 1, 1.3, 15.8 },
} };

// The hot-water modules have their own casings ("22-1/4" at size 10 against "22-1/2" of the
// chilled-water casing); the two chilled-water-casing groups share theirs.
const std::array<ModuleDrawingTexts, kModuleCount> kDrawing = { {
    { "17-3/4", "15-3/8", "   16", "13-1/2", "2-1/4", 1, false, "10 Lbs." },
    { "   21", "   18", "19-1/8", "16-1/8", "2-1/4", 1, false, "14 Lbs." },
    { "22-1/4", "   20", "20-3/8", "18-1/8", "2-1/4", 1, false, "17 Lbs." },
    { "   27", "   23", "25-1/8", "21-1/8", "2-1/4", 2, false, "23 Lbs." },
    { "32-1/2", "26-3/4", "30-5/8", "25-1/8", "2-1/4", 2, false, "32 Lbs." },
    { "17-3/4", "15-3/8", "   16", "13-1/2", "   6", 1, true, "22 Lbs." },
    { "   21", "   18", "19-1/8", "16-1/8", "   6", 3, true, "29 Lbs." },
    { "22-1/2", "   20", "20-3/8", "18-1/8", "   6", 3, true, "36 Lbs." },
    { "   27", "   23", "25-1/8", "21-1/8", "   6", 3, true, "42 Lbs." },
    { "33-1/2", "   28", "30-5/8", "25-1/8", "   6", 3, true, "61 Lbs." },
    { "17-3/4", "15-3/8", "   16", "13-1/2", "   6", 1, true, "22 Lbs." },
    { "   21", "   18", "19-1/8", "16-1/8", "   6", 3, true, "29 Lbs." },
    { "22-1/2", "   20", "20-3/8", "18-1/8", "   6", 3, true, "36 Lbs." },
    { "   27", "   23", "25-1/8", "21-1/8", "   6", 3, true, "42 Lbs." },
    { "33-1/2", "   28", "30-5/8", "25-1/8", "   6", 3, true, "61 Lbs." },
} };

// An index out of range becomes 0, so -1 yields the row of "WQ 07". No table is read outside its
// bounds, but the caller gets no sign that the index was wrong.
int clampIndex(int index)
{
    return (index < 0 || index >= kModuleCount) ? 0 : index;
}

const QString kInch = QStringLiteral("\"");

} // namespace

// The reference points into a constant table that lives as long as the program, so callers may
// keep it. The same holds for the two lookups below.
const ModuleChoice& moduleChoice(int index)
{
    return kChoices[clampIndex(index)];
}
// In rows 5 to 14 the fifth value is nullptr, not a text; code that uses it has to allow for that.
const ModuleSetUp& moduleSetUp(int index)
{
    return kSetUps[clampIndex(index)];
}
// The sizes are texts, some padded with leading blanks ("   21"), so they need trimming before
// they are compared or converted.
const ModuleDrawingTexts& moduleDrawingTexts(int index)
{
    return kDrawing[clampIndex(index)];
}

// The run of eight blanks is part of the text. Job files keep tube patterns with their blanks, so
// a respaced pattern would be a different string from one already saved.
QString moduleTubePattern()
{
    return QStringLiteral("1 x .866        3/8");
}

// Both lists run through the sizes in the order of the module blocks, so a position stands for the
// same size in either: position 1 is "709/5709" or "QJ/QJK09", beside the modules of size 09.
QStringList blowerModels(bool secondBrand)
{
    if (secondBrand)
        return { QStringLiteral("QJ/QJK07"), QStringLiteral("QJ/QJK09"), QStringLiteral("QJ/QJK10"),
            QStringLiteral("QJ/QJK12"), QStringLiteral("QJ/QJK15") };
    return { QStringLiteral("707"), QStringLiteral("709/5709"), QStringLiteral("710/5710"),
        QStringLiteral("712/5712"), QStringLiteral("715/5715") };
}

QString makerBrandWord()
{
    return QStringLiteral("Tarno");
}

// The two lists do not overlap: heating starts at 140 and cooling ends at 60. The steps are
// uneven, so a value cannot be worked out from its position.
QStringList fluidTemperatureList(bool heating)
{
    if (heating)
        return { "140", "150", "160", "165", "170", "175", "180", "185", "190" };
    return { "40", "42", "45", "47", "50", "55", "60" };
}

QString connectionNote(int index)
{
    // The table's note number counts from 1: 1 is 5/8, 2 is 3/4 and 3 is 7/8. Index 6 holds note 3
    // and gives a 7/8" connection. qBound pulls any other number to the nearer end, so 0 would
    // give 5/8.
    static const char* sizes[] = { "5/8", "3/4", "7/8" };
    const int note = moduleDrawingTexts(index).connectionNote;
    return QStringLiteral("Supply & Return - ") + QLatin1String(sizes[qBound(1, note, 3) - 1]) + kInch
        + QStringLiteral(" Copper");
}

QString drawingDrainNote(int index)
{
    // An empty text means no drain line. The flag follows the casing, not the duty: rows 10 to 14
    // have it set and get the condensate note here, although sheetDrainNote() calls their drain
    // unused.
    if (!moduleDrawingTexts(index).drainNote)
        return QString();
    return QStringLiteral("Condensate - 5/8") + kInch + QStringLiteral(" Copper");
}

QString sheetModelCode(int index)
{
    static const char* sizes[] = { "07", "09", "10", "12", "15" };
    // The index is clamped before the remainder is taken, because a negative one would give a
    // negative place in sizes. Index 12 is past the hot-water block and 12 % 5 is 2, so the code
    // is "JZ-10", with a hyphen where the choice table has a blank.
    const int i = clampIndex(index);
    return (i <= 4 ? QStringLiteral("WQ-") : QStringLiteral("JZ-")) + QLatin1String(sizes[i % 5]);
}

QString sheetDrainNote(int index)
{
    // Clamped here as well, so that the block tests agree with the tables: an index of 20 is
    // treated as row 0 and not as one of the last block.
    const int i = clampIndex(index);
    // The hot-water rows have no drain flag, so this returns an empty text.
    if (i <= 4)
        return drawingDrainNote(i);
    if (i <= 9)
        return QStringLiteral("Condensate Drain - 5/8") + kInch + QStringLiteral(" Copper");
    // Rows 10 to 14 sit in the casing with a drain but are set up "Dry", so the sheet names the
    // drain and says it is not used.
    return QStringLiteral("Condensate Drain - not used");
}

TypicalRanges typicalRanges(int index)
{
    // Built once, at the first call, and reused. The groups are low and high CFM, then low and
    // high Btu/hr; \s+ after "CFM" accepts the differing runs of blanks in the table's texts.
    static const QRegularExpression pattern(
        QStringLiteral(R"(Ranges:\s*([\d,]+) to ([\d,]+) CFM\s+([\d,]+) to ([\d,]+) Btu/hr)"));
    TypicalRanges ranges;
    const QRegularExpressionMatch m = pattern.match(QLatin1String(moduleChoice(index).typicalRanges));
    // A text that does not fit the pattern gives the ranges as TypicalRanges starts them, without
    // an error.
    if (!m.hasMatch())
        return ranges;
    auto number = [&](int group) { return m.captured(group).remove(QLatin1Char(',')).toDouble(); };
    // For index 0 the four values are 300, 750, 16000 and 43000.
    ranges.cfmLow = number(1);
    ranges.cfmHigh = number(2);
    ranges.btuLow = number(3);
    ranges.btuHigh = number(4);
    return ranges;
}

} // namespace coils
