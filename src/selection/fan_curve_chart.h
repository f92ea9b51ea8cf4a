#pragma once
// DrawFanCurve: the performance graph of one rated belt-drive curve model on frmGraph's chart
// GraphLarge (shown or hidden): the fan curve at the operating speed and at the other speeds of
// the RPM option, the system curve, up to four brake-horsepower lines and the overlays, then the
// graph file ZEPGRAPH.SVG when Print To File is ticked or the print request is raised. The numbers
// are worked out in fan_curve_math.h; this draws them.
//
// Preconditions: the point was rated with RateBeltDriveFan (the ModelCurve globals belong to its
// model), gSelRpm, gSelBhp and gSelDensityFactor hold the rating, and frmGraph is loaded.

// The RPM option it reads is in shell/globals.h; gGraphPrintRequest and GraphTitlePrefix are in
// fan_curve_math.h.

#include "engine/fan_point.h"
#include "selection/fan_curve_math.h"

#include <QPointF>
#include <QString>

void DrawFanCurve(FanPoint& point);
// The window's last drawing drawn again in the units in force (gMetricUnits, gImperialUnits), from
// the inputs it was drawn from: the same rating, speeds and option, no new rating. Nothing when
// nothing was drawn. The marks go, as with every drawing.
void DrawFanCurveAgain();

// The graph file ZEPGRAPH.SVG of a document: the curve of the point, rated as DrawFanCurve
// requires, drawn with the given RPM option on a chart of the document's own that is never shown,
// at the shape frmGraph's chart has before it is laid out. The curve window is not used: one the
// user has open keeps its option, speeds, notes and drawing. An option 4 or 5 whose speed the
// model cannot run at is drawn as the standard curve, as the window would open on it. Like
// DrawFanCurve it sets gSelCfm and gSelSp to the point's duty and shows a failure in a message
// box; no graph file is written then.
void WriteFanCurveGraphFile(FanPoint& point, const CurveRpmOption& option);

namespace platform {
class FanChart;
}
class frmGraph;
class QSize;

// A mark at the place of the window's chart under the mouse (widget pixels), kept at the values
// of the axes there, so that the graph drawn again at another shape carries it.
void MarkFanCurve(frmGraph& form, const QPointF& widgetPosition);

// The window's graph drawn afresh on a chart of the given shape (pixels) and written as SVG to
// path: the printed page's own proportions, so that the plot and its labels fill the page rather
// than a strip of the window's shape scaled into it. The user's marks stand at their values.
// Throws std::runtime_error with the reason when the file cannot be written.
void WriteFanCurvePicture(const frmGraph& form, const QSize& shape, const QString& path);

// The graph file of a drawn chart, as the fan-curve and direct-drive charts write it: the chart
// as SVG in the data folder's Reports, saved as ZEPGRAPH.SVG whole or not at all; unless
// printToFile, that file is then printed in landscape through the print dialog. Throws
// std::runtime_error with the reason when a step fails.
void WriteGraphFile(const platform::FanChart& chart, bool printToFile);

// Deletes the graph file (and the names of earlier versions too, every letter
// case) from the data folder's Reports, so that a
// document built next shows no curve rather than the curve of the fan drawn before when its own
// drawing fails. A missing folder or file is no failure; a file that stays throws
// std::runtime_error with the reason.
void DeleteGraphFile();
