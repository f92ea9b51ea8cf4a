#pragma once
// Module-wide state of the fan program that several windows read. The start-up writes the
// folders, preferences, open databases, pricing defaults and price region; the windows that
// produce the other values write them and the next window reads them.

#include "platform/catalogue_db.h"
#include "platform/currency.h"
#include "platform/sql_database.h"

#include <QString>
#include <cstdint>
#include <memory>

// Start-up
extern float gMotorHpFactor; // BHP x this = motor HP needed
extern int16_t gLayoutMarginX; // twips
extern int16_t gLayoutMarginY; // twips
extern QString gAppPath; // program folder
extern int32_t gLatestDataVersion; // newest price-data version known
// Colours as the program keeps them: 0x00BBGGRR, or 0x800000nn for system colour nn.
extern uint32_t gGridHeadColor;
extern uint32_t gInfoBackColor;
extern uint32_t gRequiredFieldColor;
extern int16_t gCaptionHeight; // twips
extern int16_t gBorderWidth; // twips
extern int32_t gScrollBarWidth; // twips
extern QString gDataPath; // gAppPath/zephal.dta
extern QString gPriceDbPath; // gDataPath/Database/zepprice.mdb
extern QString gAmcaSoundAirSeal;
extern QString gAmcaAirSeal;
extern QString gMakerLogo;
extern QString gEtlLogo;
extern QString gHelpFile;

// Preferences (Setup.Dta)
extern bool gManufacturerMode;
extern bool gImperialUnits;
extern bool gMetricUnits;
extern int16_t gSelectionLimit;
extern bool gNoDriveInfo;
extern uint8_t gBlowerTab;
extern uint8_t gSubmittalTab;
extern float gDbaDistance; // ft with inch-pound units, m with SI
extern bool gListAllProducts;
extern bool gNoMotorInfo;
extern bool gPlenumNoWizard;
extern int16_t gModelsFile;
extern int16_t gModelCount; // records of MODELS.DTA

// Open databases: the catalogue folder and the price/order database.
extern std::unique_ptr<platform::CatalogueDb> gDbfDb;
extern std::unique_ptr<platform::SqlDatabase> gPriceDb;
// The components and the favourites are the tables [COMPON] and [Favorite] of gDbfDb.

// Plenum-fan wizard starting answers
extern bool gPlenumWallStepAvailable;
extern bool gPlenumApplyOutletLoss;
extern bool gPlenumApplyWallFactors;

// Pricing defaults ([Settings] row); multiplier and mark-up are hundredfold values.
extern float gDefaultMultiplier;
extern float gDefaultMarkUp;
extern int32_t gDefaultMarkUpMethod;
extern QString gDefaultTerms;
extern QString gDefaultFreightTerms;
extern int16_t gDefaultValidDays;
extern int16_t gSoundLevel;
extern bool gCarryMotor;
extern int32_t gDataVersion;
extern QString gWebUserName;
extern QString gWebPassword;
extern bool gNoWebCredentials;

// Price region
extern bool gCanadaPricing;
extern QString gPriceField; // "US Price" or "Canada Price"
extern QString gPriceCountry; // "US" or "Canada"

// Hand-overs between windows
extern bool gCartFromSelection;
extern bool gExitForManualUpdate;
extern bool gUpdateLaunched;
extern QString gAnimationClip1;
extern QString gAnimationClip2;
// The answer of the last modal option dialog: 1 after its OK or Select, 2 after Cancel or any
// other close.
extern int16_t gDialogResult;
// The EBD bearing choice for the cart: true ball bearings (" BB" models), false sleeve (" SB").
extern bool gBallBearingChosen;
// The drive result: what the drive window's Use Drive (or its hidden automatic selection) chose
// last, which the selection windows, the cart and the submittals read. Its members are written
// together and emptied together (ResetDriveResult), so a fan never carries another fan's drive.
struct DriveResult {
    QString Model; // the model the drive was chosen for; "None" after a search
    QString MotorPulley; // sheaves, bushing and belt as shown
    QString BlowerPulley; // emptied for a direct-drive plenum model
    QString Bushing;
    QString Belt;
    int16_t MotorFrame = 0; // number
    QString MotorPosition;
    QString MotorHp;
    QString MotorRpm; // motor speed
    QString TurnsOpen;
    QString ShaftDiameter; // blower shaft, in, as text
    QString RequiredRpm; // the fan speed the drive was chosen for
    QString Platform; // the motor platform part
    // Whether the user chose the drive on the visible window (and for which model) or the
    // automatic selection stored it.
    QString FormModel;
    bool FormActive = false;
};
extern DriveResult gDrive;
// Empties the drive result. Called before every hidden drive run, so that a run that finds no
// drive leaves nothing of the fan before on this one's cart line or submittal.
void ResetDriveResult();
// The special-drive question of the drive chosen last, for the current selection.
extern bool gSpecialDriveAsked;
extern bool gSpecialDriveRequired;
// The KTZ-D "VFD required" note: -1 once the user asked not to see it again this run
// (ShowModelNotes' suppress flag; the blower selection and the cart share it).
extern int16_t gVfdNoteShown;
// The interactive fan curve's choices, kept for its next opening: the RPM option 0 to 5, the
// specified motor and blower RPMs of options 4 and 5, and the user notes of the curve report.
extern int16_t gRpmOption;
extern double gSpecifiedMotorRpm;
extern double gSpecifiedBlowerRpm;
extern QString gGraphUserNotes;
// The outlet of the model the curve window shows, in inches (0 when the catalogue has none).
extern double gOutletWidth;
extern double gOutletHeight;
// The page count of the last run of a page-counting report, which the next run prints as
// "of n"; and whether the pricing reports show prices (False while "No Pricing" is chosen).
extern int16_t gReportPageCount;
extern bool gShowPricesOnReports;
// The list value (quantity times list price) of the other vendors' items of the last quotation
// run; the workbench pricing sheet adds it to its total.
extern Currency gOtherItemsTotal;

// The version text: one blank, then major.minor.revision (" 13.0.67").
QString VersionText();
// The program's file name as the file-type registration writes it.
QString ProgramFileName();

// Puts every global back to its value before the start-up (tests start each case afresh).
void ResetGlobals();
