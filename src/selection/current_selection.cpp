/*
 * Copies the selection's module state into a Saved object when a CurrentSelectionKept is built and
 * assigns it back when that object is destroyed. The copying is done by Saved's member
 * initialisers, and the destructor holds the matching list of assignments. The two lists must stay
 * in step: a global added to Saved alone would be copied but not put back. Scopes can nest because
 * each object owns its own copy and the inner one, ending first, returns the state the outer scope
 * had at that moment.
 */
#include "selection/current_selection.h"

#include "engine/direct_drive.h"
#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "engine/series_file.h"
#include "engine/sound.h"
#include "selection/blowersl_ranking.h"
#include "selection/frm_xqj_wizard.h"
#include "shell/globals.h"

#include <array>

struct CurrentSelectionKept::Saved {
    float cfm = gSelCfm;
    float sp = gSelSp;
    float rpm = gSelRpm;
    float bhp = gSelBhp;
    float staticEfficiency = gSelStaticEfficiency;
    float densityFactor = gSelDensityFactor;
    QString series = gSelSeries;
    QString model = gSelModel;
    QString arrangementDrawing = gArrangementDrawing;
    QString arrangementKey = gArrangementKey;
    QString rotationText = gRotationText;
    QString arrangementFamily = gArrangementFamily;
    int16_t arrangementIndex = gArrangementIndex;
    QString arrangementModel = gArrangementModel;
    DriveResult drive = gDrive;
    bool specialDriveAsked = gSpecialDriveAsked;
    bool specialDriveRequired = gSpecialDriveRequired;
    double plenumOutletLoss = gPlenumOutletLoss;
    bool plenumApplyOutletLoss = gPlenumApplyOutletLoss;
    bool plenumApplyWallFactors = gPlenumApplyWallFactors;
    // The + 1 makes kLastPlenumSize itself a valid index, so the copy covers the factor table up
    // to its last size.
    std::array<double, kLastPlenumSize + 1> plenumRpmFactor = gPlenumRpmFactor;
    std::array<double, kLastPlenumSize + 1> plenumBhpFactor = gPlenumBhpFactor;
    PlenumWizardAnswers plenumAnswers = gPlenumAnswers;
    ModelCurve modelCurve = gModel;
    LastSeriesFields seriesFields = gSeries;
    SoundModuleState sound = gSound;
    // Of the direct-drive curve table only this one row is kept; a document that filled another
    // row would leave it changed.
    dd::CurveRowCopy curveRow { kDocumentCurveRow };
    int16_t rpmOption = gRpmOption;
    double specifiedMotorRpm = gSpecifiedMotorRpm;
    double specifiedBlowerRpm = gSpecifiedBlowerRpm;
    QString graphUserNotes = gGraphUserNotes;
    double outletWidth = gOutletWidth;
    double outletHeight = gOutletHeight;
};

// Creating Saved is the whole capture, so the object must exist before the document's first write
// to this state.
CurrentSelectionKept::CurrentSelectionKept()
    : mSaved(std::make_unique<Saved>())
{
}

// Also runs while an exception unwinds the scope, which is how a failed document still gives the
// state back.
CurrentSelectionKept::~CurrentSelectionKept()
{
    const Saved& saved = *mSaved;
    gSelCfm = saved.cfm;
    gSelSp = saved.sp;
    gSelRpm = saved.rpm;
    gSelBhp = saved.bhp;
    gSelStaticEfficiency = saved.staticEfficiency;
    gSelDensityFactor = saved.densityFactor;
    gSelSeries = saved.series;
    gSelModel = saved.model;
    gArrangementDrawing = saved.arrangementDrawing;
    gArrangementKey = saved.arrangementKey;
    gRotationText = saved.rotationText;
    gArrangementFamily = saved.arrangementFamily;
    gArrangementIndex = saved.arrangementIndex;
    gArrangementModel = saved.arrangementModel;
    gDrive = saved.drive;
    gSpecialDriveAsked = saved.specialDriveAsked;
    gSpecialDriveRequired = saved.specialDriveRequired;
    gPlenumOutletLoss = saved.plenumOutletLoss;
    gPlenumApplyOutletLoss = saved.plenumApplyOutletLoss;
    gPlenumApplyWallFactors = saved.plenumApplyWallFactors;
    gPlenumRpmFactor = saved.plenumRpmFactor;
    gPlenumBhpFactor = saved.plenumBhpFactor;
    gPlenumAnswers = saved.plenumAnswers;
    gModel = saved.modelCurve;
    gSeries = saved.seriesFields;
    gSound = saved.sound;
    // The curve row is part of a table, not a global of its own, so its copy writes itself back.
    saved.curveRow.putBack();
    gRpmOption = saved.rpmOption;
    gSpecifiedMotorRpm = saved.specifiedMotorRpm;
    gSpecifiedBlowerRpm = saved.specifiedBlowerRpm;
    gGraphUserNotes = saved.graphUserNotes;
    gOutletWidth = saved.outletWidth;
    gOutletHeight = saved.outletHeight;
}
