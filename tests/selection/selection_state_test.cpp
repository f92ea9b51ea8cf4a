// The selection windows' state between openings: everything a search, a wizard run or a window
// leaves behind goes back to the program's start-up values when the modules are reset, which is
// what every test (and so every later window opening in a test) starts from.

#include "support/module_state_check.h"

#include "selection/blowersl.h"
#include "selection/blowersl_plenum.h"
#include "selection/blowersl_ranking.h"
#include "selection/fan_curve_math.h"
#include "selection/frm_amca_rating_info.h"
#include "selection/frm_dd_blowers.h"
#include "selection/frm_model_notes.h"
#include "selection/frm_xqj_wizard.h"
#include "selection/rpt_graph.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Looks at the whole array, so a value left at an index the test did not set is found too. Exact
// comparison is right even for floating-point types, because a reset puts back a plain zero and
// computes nothing.
template <typename T, size_t N> bool allZero(const std::array<T, N>& values)
{
    return std::all_of(values.begin(), values.end(), [](T v) { return v == T(0); });
}

// Each entry names a module and the state it keeps, followed by two functions. The first leaves
// values behind as a run would, and the second answers whether the start values are back. State
// added to a selection module needs an entry of its own here, with a value that differs from its
// start value.
TEST(SelectionState, ResettingTheModulesForgetsWhatTheLastRunLeft)
{
    testing_support::ExpectResetBringsBackStartValues({
        { "selection/blowersl", "direct-drive families handed on",
            [] {
                // Appended behind what the list already holds, so a reset that only cleared the
                // count would still leave a list that is too long.
                gDdSeries.List.append(DdSeriesEntry { QStringLiteral("RJ"), 3 });
                gDdSeries.Count = 1;
            },
            [] {
                // The start state is not an empty list: it holds one blank entry while Count is 0.
                // Clearing the list altogether would fail this check.
                return gDdSeries.Count == 0 && gDdSeries.List.size() == 1
                    && gDdSeries.List[0].Series.isEmpty();
            } },
        { "selection/blowersl", "direct-drive inputs left by Back",
            [] {
                // All four inputs are changed, because the check below asks for each of them and
                // one left at its start value would pass without being reset.
                gDdLast.Sp = 0.5;
                gDdLast.Cfm = 800;
                gDdLast.Temperature = 90;
                gDdLast.Elevation = QStringLiteral("1000");
            },
            [] {
                return gDdLast.Sp == 0 && gDdLast.Cfm == 0 && gDdLast.Temperature == 0
                    && gDdLast.Elevation.isEmpty();
            } },
        { "selection/blowersl_actions", "gFromDirectDriveScreen", [] { gFromDirectDriveScreen = true; },
            [] { return !gFromDirectDriveScreen; } },
        { "selection/blowersl_components", "component horsepower limits",
            [] {
                gComponentLimits.MaxHp = 15;
                gComponentLimits.MinHp = 3;
            },
            [] { return gComponentLimits.MaxHp == 0 && gComponentLimits.MinHp == 0; } },
        { "selection/blowersl_plenum", "wall-proximity figures per size",
            [] {
                // One or two entries in each array are enough to spoil it. The sizes used as
                // indexes differ, and the check covers the arrays from end to end.
                gPlenumBySize.CloseWalls[20] = 2;
                gPlenumBySize.WallNote[22] = kWallNoteNoData;
                gPlenumBySize.WovPercent[20] = 61.5;
                gPlenumBySize.DiameterRatio[36] = 0.8;
            },
            [] {
                return allZero(gPlenumBySize.CloseWalls) && allZero(gPlenumBySize.WallNote)
                    && allZero(gPlenumBySize.WovPercent) && allZero(gPlenumBySize.DiameterRatio);
            } },
        { "selection/blowersl_plenum", "last catalogue record read",
            [] {
                // Both texts are set because a record counts as forgotten only when series and
                // model are empty together.
                gModelRecord.Series = QStringLiteral("XQJ");
                gModelRecord.Model = QStringLiteral("XQJ-24");
            },
            [] { return gModelRecord.Series.isEmpty() && gModelRecord.Model.isEmpty(); } },
        { "selection/blowersl_ranking", "ranked ratings",
            [] {
                // The five arrays are marked at low indexes, except for one at 500, so a reset
                // that stopped after the first ranks would leave that value standing.
                gRank.Rpm[1] = 1200;
                gRank.Efficiency[1] = 0.6f;
                gRank.Bhp[500] = 0.5f;
                gRank.Index[2] = 2;
                gRank.DensityRatio[3] = 1;
            },
            [] {
                return allZero(gRank.Rpm) && allZero(gRank.Efficiency) && allZero(gRank.Bhp)
                    && allZero(gRank.Index) && allZero(gRank.DensityRatio);
            } },
        { "selection/blowersl_ranking", "rating of the model rated last",
            [] {
                // Three single figures rather than arrays. They stay behind after a rating until
                // the next one replaces them, so the reset has to bring each back to 0.
                gSelBhp = 1.62f;
                gSelStaticEfficiency = 0.64f;
                gSelDensityFactor = 1.1f;
            },
            [] { return gSelBhp == 0 && gSelStaticEfficiency == 0 && gSelDensityFactor == 0; } },
        { "selection/blowersl_ranking", "gUl705NoteShown", [] { gUl705NoteShown = true; },
            [] { return !gUl705NoteShown; } },
        { "selection/blowersl_ranking", "gStockSeries", [] { gStockSeries = QStringLiteral("485"); },
            [] { return gStockSeries.isEmpty(); } },
        { "selection/blowersl_ranking", "gShowWhereOnCurve", [] { gShowWhereOnCurve = true; },
            [] { return !gShowWhereOnCurve; } },
        { "selection/fan_curve_math", "gGraphPrintRequest", [] { gGraphPrintRequest = true; },
            [] { return !gGraphPrintRequest; } },
        { "selection/frm_amca_rating_info", "AMCA series and seal",
            [] {
                // The series and the seal picture are checked together, so that a later window
                // cannot show a seal with no series or the other way round.
                gAmcaSeries = QStringLiteral("X985");
                gAmcaSeal = QStringLiteral("amca.bmp");
            },
            [] { return gAmcaSeries.isEmpty() && gAmcaSeal.isEmpty(); } },
        { "selection/frm_dd_blowers_grid", "gDdTapLayout", [] { gDdTapLayout = 3; },
            [] { return gDdTapLayout == 0; } },
        { "selection/frm_model_notes", "gSuppressModelNote", [] { gSuppressModelNote = true; },
            [] { return !gSuppressModelNote; } },
        { "selection/frm_xqj_wizard", "plenum wizard answers",
            [] {
                // All the answers the check reads are changed here, the flag among them. Clearing
                // only the flag would leave old sizes in the boxes for a later run.
                gPlenumAnswers.HasAnswers = true;
                // The braces set the first two entries, and any others in the array become zero.
                gPlenumAnswers.GeometryAnswers = { 1, 1 };
                gPlenumAnswers.DuctAnswers = { 1, 1 };
                gPlenumAnswers.DuctWidth = QStringLiteral("30");
                gPlenumAnswers.DuctHeight = QStringLiteral("24");
                gPlenumAnswers.DuctDiameter = QStringLiteral("20");
                gPlenumAnswers.SkipWall = 1;
                gPlenumAnswers.WallA = QStringLiteral("30");
                gPlenumAnswers.WallB = QStringLiteral("200");
                gPlenumAnswers.WallH = QStringLiteral("200");
            },
            [] {
                const PlenumWizardAnswers& a = gPlenumAnswers;
                // Numbers must be 0 and texts empty, not "0". The geometry and duct answers are
                // checked as whole arrays, beyond the two entries set above.
                return !a.HasAnswers && allZero(a.GeometryAnswers) && allZero(a.DuctAnswers)
                    && a.DuctWidth.isEmpty() && a.DuctHeight.isEmpty() && a.DuctDiameter.isEmpty()
                    && a.SkipWall == 0 && a.WallA.isEmpty() && a.WallB.isEmpty() && a.WallH.isEmpty();
            } },
        { "selection/rpt_graph", "graph report's density note and margin",
            [] {
                gGraphDensityNote = QStringLiteral("5000 ft");
                // The margin can be compared with 0 exactly, because the reset assigns it and does
                // not calculate it.
                gPrinterOffsetX = 0.375;
            },
            [] { return gGraphDensityNote.isEmpty() && gPrinterOffsetX == 0; } },
    });
}

} // namespace
