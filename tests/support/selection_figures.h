#pragma once
// The figures the selection windows keep of their own fan, one "name=value" line each, so that a
// difference between two takings names the figure: the duty and rating, series and model,
// rotation and arrangement with the memory of the last one picked, the drive result and its
// special-drive answers, the plenum answers, the model curve, series fields and sound record
// read last, the direct-drive curve row of the documents, the curve window's choices and notes
// and the outlet it shows, and the blower selection window's shaft. Header-only: the programs
// that include it link the selection library.

#include "engine/direct_drive.h"
#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "engine/series_file.h"
#include "engine/sound.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "selection/current_selection.h"
#include "selection/frm_xqj_wizard.h"
#include "shell/globals.h"

#include <QLabel>
#include <QStringList>

namespace testing_support {

inline QStringList SelectionFigures()
{
    const auto number = [](double value) { return QString::number(value, 'g', 9); };
    QStringList curve { number(gModel.RefRpm), number(gModel.PointCount), number(gModel.Limit1),
        number(gModel.Limit2) };
    for (int point = 1; point <= gModel.PointCount; ++point)
        curve << number(gModel.Curve[1][point]) + "/" + number(gModel.Curve[2][point]) + "/"
                + number(gModel.Curve[3][point]);
    for (const QString& text : gModel.Texts)
        curve << text;
    QStringList sound { gSound.RecordModel, number(gSound.BladeCount), number(gSound.LwA),
        number(gSound.Sones) };
    QStringList figures {
        "cfm=" + number(gSelCfm),
        "sp=" + number(gSelSp),
        "rpm=" + number(gSelRpm),
        "bhp=" + number(gSelBhp),
        "static efficiency=" + number(gSelStaticEfficiency),
        "density factor=" + number(gSelDensityFactor),
        "series=" + gSelSeries,
        "model=" + gSelModel,
        "rotation=" + gRotationText,
        "arrangement=" + gArrangementDrawing + "|" + gArrangementKey,
        "arrangement memory=" + gArrangementFamily + "|" + number(gArrangementIndex) + "|"
            + gArrangementModel,
        "drive="
            + QStringList { gDrive.Model, gDrive.MotorPulley, gDrive.BlowerPulley, gDrive.Bushing,
                gDrive.Belt, QString::number(gDrive.MotorFrame), gDrive.MotorPosition, gDrive.MotorHp,
                gDrive.MotorRpm, gDrive.TurnsOpen, gDrive.ShaftDiameter, gDrive.RequiredRpm, gDrive.Platform,
                gDrive.FormModel, gDrive.FormActive ? "user" : "auto" }
                  .join('|'),
        "special drive=" + number(gSpecialDriveAsked) + "|" + number(gSpecialDriveRequired),
        "plenum loss=" + number(gPlenumOutletLoss) + "|" + number(gPlenumApplyOutletLoss) + "|"
            + number(gPlenumApplyWallFactors),
        "plenum wizard=" + number(gPlenumAnswers.HasAnswers) + "|" + gPlenumAnswers.DuctWidth + "|"
            + gPlenumAnswers.DuctHeight + "|" + gPlenumAnswers.DuctDiameter + "|"
            + number(gPlenumAnswers.SkipWall),
        "curve=" + curve.join('|'),
        "series fields=" + number(gSeries.Hidden) + "|" + gSeries.Text + "|" + number(gSeries.HelpContext),
        "sound=" + sound.join('|'),
        "direct-drive row=" + number(gDdSpeedCount(kDocumentCurveRow)) + "|"
            + number(gDdPointCount(kDocumentCurveRow, 1)) + "|" + number(gDdCfm(kDocumentCurveRow, 1, 2))
            + "|" + number(gDdSp(kDocumentCurveRow, 1, 2)),
        "curve window=" + number(gRpmOption) + "|" + number(gSpecifiedMotorRpm) + "|"
            + number(gSpecifiedBlowerRpm) + "|" + gGraphUserNotes,
        "outlet=" + number(gOutletWidth) + "x" + number(gOutletHeight),
    };
    if (Blowersl::isLoaded()) {
        const Blowersl* window = Blowersl::instance();
        figures << "shaft=" + number(window->mShaftInches) + "|" + window->lblShaft->text() + "|"
                + window->lblShaftLength->text();
    }
    for (int size = 0; size <= kLastPlenumSize; ++size)
        if (gPlenumRpmFactor[size] != 1 || gPlenumBhpFactor[size] != 1)
            figures << QStringLiteral("wall %1=%2|%3")
                           .arg(size)
                           .arg(number(gPlenumRpmFactor[size]), number(gPlenumBhpFactor[size]));
    return figures;
}

} // namespace testing_support
