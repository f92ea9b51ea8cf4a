// Blowersl: the small fan curve of the "Performance" tab and its copy to the clipboard.
#include "selection/blowersl.h"

#include "platform/files.h"
#include "platform/gui/fan_chart.h"
#include "platform/gui/picture_loader.h"
#include "platform/message_service.h"
#include "selection/picture_windows.h"
#include "selection/small_curve.h"
#include "shell/globals.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <stdexcept>

using platform::MsgBox;
using platform::MsgOk;

// Draws the curve of the row in mSelectedResult: it gathers the inputs here, and the overload
// below computes and paints them.
void Blowersl::DrawSmallCurve()
{
    if (!graphSmall)
        return;
    // The kept inputs are dropped first and stored again only after the drawing succeeds, so a
    // throw on the way leaves them empty instead of describing another row.
    mSmallCurveInputs.reset();
    const int k = mSelectedResult;
    // Results count from 1. With k = 0 this throws before mRankModel and gRank are indexed.
    if (k < 1 || k > kRankPositions)
        throw std::runtime_error("No result is selected; the fan curve cannot be drawn.");
    const SmallCurveInputs inputs = SmallCurveInputsFromGlobals(mRankModel[k], gRank.DensityRatio[k]);
    drawSmallCurve(inputs);
    mSmallCurveInputs = inputs;
}

void Blowersl::drawSmallCurve(const SmallCurveInputs& inputs)
{
    SmallCurve curve;
    try {
        curve = ComputeSmallCurve(inputs);
    } catch (...) {
        // An empty chart rather than the curve of the row shown before.
        graphSmall->clear();
        // Passing the error on also keeps DrawSmallCurve from storing these inputs.
        throw;
    }

    graphSmall->setSetCount(2);
    graphSmall->setTextFont(QStringLiteral("Arial"), 60);
    graphSmall->setXAxisTitle(curve.airflowTitle);
    graphSmall->setPoints(1, curve.fanCurve);
    graphSmall->setPoints(2, curve.systemCurve);
    graphSmall->setYAxisMaximum(curve.axisMaximum);
    graphSmall->setYDivisions(curve.divisions);
    graphSmall->draw();

    // Extents are numbered 1 to 8, so element 0 stays unused. They are read after draw() because
    // the marker is placed by this curve's scaling.
    std::array<double, 9> extents {};
    for (int i = 1; i <= 8; ++i)
        extents[i] = graphSmall->plotExtent(i);
    graphSmall->setMarker(SmallCurveMarker(extents, curve.operatingPoint.x(), curve.operatingPoint.y()));
    graphSmall->setVisible(true);
}

void Blowersl::cmdCurvetoClipboard_Click()
{
    CopyFanChartToClipboard(graphSmall, false);
}
