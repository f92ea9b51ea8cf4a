/*
 * Gives storage to the state that the windows share and puts it back to its starting values. A
 * variable without an initialiser begins as zero, false or empty, since it has static storage;
 * ResetGlobals then gives some of them other values, such as 50 for the selection limit. The reset
 * is handed to the platform layer by an object at the end, so no window has to know of it.
 */
#include "shell/globals.h"

#include "platform/module_state.h"
#include "platform/vb_numbers.h"

float gMotorHpFactor;
int16_t gLayoutMarginX;
int16_t gLayoutMarginY;
QString gAppPath;
int32_t gLatestDataVersion;
uint32_t gGridHeadColor;
uint32_t gInfoBackColor;
uint32_t gRequiredFieldColor;
int16_t gCaptionHeight;
int16_t gBorderWidth;
int32_t gScrollBarWidth;
QString gDataPath;
QString gPriceDbPath;
QString gAmcaSoundAirSeal;
QString gAmcaAirSeal;
QString gMakerLogo;
QString gEtlLogo;
QString gHelpFile;

bool gManufacturerMode;
bool gImperialUnits;
bool gMetricUnits;
int16_t gSelectionLimit;
bool gNoDriveInfo;
uint8_t gBlowerTab;
uint8_t gSubmittalTab;
float gDbaDistance;
bool gListAllProducts;
bool gNoMotorInfo;
bool gPlenumNoWizard;
int16_t gModelsFile;
int16_t gModelCount;

// Statics are destroyed in reverse order of definition, so the price database goes before the
// catalogue, the same order that ResetGlobals follows.
std::unique_ptr<platform::CatalogueDb> gDbfDb;
std::unique_ptr<platform::SqlDatabase> gPriceDb;

bool gPlenumWallStepAvailable;
bool gPlenumApplyOutletLoss;
bool gPlenumApplyWallFactors;

float gDefaultMultiplier;
float gDefaultMarkUp;
int32_t gDefaultMarkUpMethod;
QString gDefaultTerms;
QString gDefaultFreightTerms;
int16_t gDefaultValidDays;
int16_t gSoundLevel;
bool gCarryMotor;
int32_t gDataVersion;
QString gWebUserName;
QString gWebPassword;
bool gNoWebCredentials;

bool gCanadaPricing;
QString gPriceField;
QString gPriceCountry;

bool gCartFromSelection;
bool gExitForManualUpdate;
bool gUpdateLaunched;
QString gAnimationClip1;
QString gAnimationClip2;
int16_t gDialogResult = 0;
bool gBallBearingChosen = true;
bool gSpecialDriveAsked;
bool gSpecialDriveRequired;
int16_t gVfdNoteShown = 0;
int16_t gRpmOption = 0;
double gSpecifiedMotorRpm = 0;
double gSpecifiedBlowerRpm = 0;
QString gGraphUserNotes;
double gOutletWidth = 0;
double gOutletHeight = 0;
int16_t gReportPageCount = 0;
bool gShowPricesOnReports = true;
Currency gOtherItemsTotal;

QString VersionText()
{
    // vb::Str puts a blank before a number that is not negative and QString::number does not, so
    // the blank comes from the major number alone.
    return vb::Str(ZEPHAL_VERSION_MAJOR) + QLatin1Char('.') + QString::number(ZEPHAL_VERSION_MINOR)
        + QLatin1Char('.') + QString::number(ZEPHAL_VERSION_PATCH);
}

QString ProgramFileName()
{
    return QStringLiteral("Zephal13");
}

DriveResult gDrive;

void ResetDriveResult()
{
    // Assigning a fresh value covers the whole struct, so a member added to DriveResult is emptied
    // here without a further line.
    gDrive = DriveResult();
}

// A global added above needs its line here as well, or its value lives on into the next test case.
void ResetGlobals()
{
    gMotorHpFactor = 0;
    gLayoutMarginX = gLayoutMarginY = 0;
    gAppPath.clear();
    gLatestDataVersion = 0;
    gGridHeadColor = gInfoBackColor = gRequiredFieldColor = 0;
    gCaptionHeight = gBorderWidth = 0;
    gScrollBarWidth = 0;
    gDataPath.clear();
    gPriceDbPath.clear();
    gAmcaSoundAirSeal.clear();
    gAmcaAirSeal.clear();
    gMakerLogo.clear();
    gEtlLogo.clear();
    gHelpFile.clear();

    gManufacturerMode = false;
    // The two unit flags are kept as opposites; code that changes one must change the other.
    gImperialUnits = true;
    gMetricUnits = false;
    gSelectionLimit = 50;
    gNoDriveInfo = false;
    gBlowerTab = 0;
    gSubmittalTab = 1;
    // Five feet, as the inch-pound units set above make the distance count in feet.
    gDbaDistance = 5;
    gListAllProducts = false;
    gNoMotorInfo = false;
    gPlenumNoWizard = false;
    gModelsFile = 0;
    gModelCount = 0;

    // Destroys the open databases and leaves both pointers null, the state FlushDatabase tests
    // for. No reference to either may be used after this.
    gPriceDb.reset();
    gDbfDb.reset();

    gPlenumWallStepAvailable = gPlenumApplyOutletLoss = gPlenumApplyWallFactors = false;

    gDefaultMultiplier = gDefaultMarkUp = 0;
    gDefaultMarkUpMethod = 0;
    gDefaultTerms.clear();
    gDefaultFreightTerms.clear();
    gDefaultValidDays = 0;
    gSoundLevel = 0;
    gCarryMotor = false;
    gDataVersion = 0;
    gWebUserName.clear();
    gWebPassword.clear();
    gNoWebCredentials = false;

    gCanadaPricing = false;
    // Field and country must agree with gCanadaPricing, which is false here.
    gPriceField = QStringLiteral("US Price");
    gPriceCountry = QStringLiteral("US");

    gCartFromSelection = false;
    gExitForManualUpdate = false;
    gUpdateLaunched = false;
    gAnimationClip1.clear();
    gAnimationClip2.clear();
    gDialogResult = 0;
    gBallBearingChosen = true;
    ResetDriveResult();
    gSpecialDriveAsked = gSpecialDriveRequired = false;
    gVfdNoteShown = 0;
    gRpmOption = 0;
    gSpecifiedMotorRpm = gSpecifiedBlowerRpm = 0;
    gGraphUserNotes.clear();
    gOutletWidth = gOutletHeight = 0;
    gReportPageCount = 0;
    gShowPricesOnReports = true;
    gOtherItemsTotal = Currency();
}

namespace {
// Objects of one source file are initialised in the order of their definition, so the globals
// above exist before ResetGlobals is handed over.
const platform::ModuleReset kReset("shell/globals", &ResetGlobals);
} // namespace
