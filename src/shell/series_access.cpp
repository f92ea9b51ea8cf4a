/*
 * Keeps a set of on/off switches as marker files and answers which product series are shown.
 * ToggleSeriesAccess finds the pressed key in kSwitches and, after a question, creates or deletes
 * that marker, touching the disk alone. ReadSeriesAccess copies the markers' presence into
 * gSeriesAccess, and SeriesAccessOn answers from those flags through the group number that kGroups
 * gives a series. A toggle therefore shows in SeriesAccessOn only after the next ReadSeriesAccess.
 */
#include "shell/series_access.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QFile>
#include <QLocale>

using namespace platform;

SeriesAccess gSeriesAccess;

void ResetSeriesAccess()
{
    // Assigning a fresh object brings back the member defaults, so a flag added to the struct
    // later is reset without a change here.
    gSeriesAccess = SeriesAccess();
}

namespace {

const platform::ModuleReset kReset("shell/series_access", &ResetSeriesAccess);

// One key with its marker and its four texts. ReadSeriesAccess spells the marker names out again,
// so a name changed in the table must change there too, or the key would flip a file that no flag
// follows.
struct Switch {
    int keyCode; // virtual key code: the main keyboard row's digits and the letters
    const char* marker;
    const char* askOn;
    const char* askOff;
    const char* turnedOn;
    const char* turnedOff;
};

// The texts keep their own wording, "RX/RX/RXUP" and "VJN3000" included.
const Switch kSwitches[] = {
    { 0x38, "VN8.dat", "Do you want to turn on access to the VN8 series?",
        "Do you want to turn off access to the VN8 series?", "Access to VN8 series has been turned on!",
        "Access to VN8 series has been turned off!" },
    { 0x39, "585C.dat",
        "Do you want to turn on access to the 585C/AF series, V2NDD/UD and VJN300/360 Models?",
        "Do you want to turn off access to the 585C/AF series, V2NDD/UD and VJN300/360 Models?",
        "Access to 585C/AF series, V2NDD/UD and VJN300/360 Models have been turned on!",
        "Access to 585C/AF series, V2NDD/UD and VJN3000/360 Models have been turned off!" },
    { 0x41, "V2N105.dat", "Do you want to turn on access to the V2N105 models?",
        "Do you want to turn off access to the V2N105 models?", "Access to V2N105 models has been turned on!",
        "Access to V2N105 models have been turned off!" },
    { 0x42, "BJL.dat", "Do you want to turn on access to the BJL series?",
        "Do you want to turn off access to the BJL series?", "Access to BJL series has been turned on!",
        "Access to BJL series has been turned off!" },
    { 0x44, "BGZ.dat", "Do you want to turn on access to the BGZ series?",
        "Do you want to turn off access to the BGZ series?", "Access to BGZ series has been turned on!",
        "Access to BGZ series has been turned off!" },
    { 0x46, "Vostrel.dat", "Do you want to turn on access to the RX/RX/RXUP/RGRM series?",
        "Do you want to turn off access to the RX/RX/RXUP/RGRM series?",
        "Access to RX/RX/RXUP/RGRM series has been turned on!",
        "Access to RX/RX/RXUP/RGRM series has been turned off!" },
    { 0x49, "GKDI.dat", "Do you want to turn on access to the GKDI series?",
        "Do you want to turn off access to the GKDI series?", "Access to GKDI series has been turned on!",
        "Access to GKDI series has been turned off!" },
    { 0x55, kUserAddedItemsMarker, "Do you want to turn on access to User Added Items?",
        "Do you want to turn off access to User Added Items?",
        "Access to User Added Items has been turned on!", "Access to User Added Items has been turned off!" },
};

struct Group {
    const char* series;
    int32_t group;
};

// The numbers are matched by the cases in SeriesAccessOn. A new number without a case there falls
// to the default, and its series would always be shown.
const Group kGroups[] = {
    { "585AF", 1 },
    { "585C", 1 },
    { "V2NUD-EC", 1 },
    { "V2NDD-EC", 1 },
    { "BJL", 2 },
    { "RX", 3 },
    { "RG", 3 },
    { "RXUB", 3 },
    { "RGRM", 3 },
    { "VN8", 4 },
    { "GKDI", 5 },
    { "BGZ", 6 },
};

// The path is built anew on each call, so a changed gDataPath counts from the next call on.
QString markerPath(const char* marker)
{
    return resolvePath(gDataPath, QLatin1String(marker));
}

void confirm(const char* text)
{
    MsgBox(QLatin1String(text), MsgOk | MsgInformation, QString::fromLatin1(kAppTitle));
}

void turnOff(const Switch& s)
{
    if (AskYesNo(QLatin1String(s.askOff)) != ResultYes)
        return;
    QFile marker(markerPath(s.marker));
    // QFile::remove also returns false when the file is already gone, for instance deleted while
    // the question was open; the error box then appears instead of the confirmation.
    if (!marker.remove()) {
        ShowError(QStringLiteral("The file %1 could not be deleted: %2")
                      .arg(marker.fileName(), marker.errorString()));
        return;
    }
    confirm(s.turnedOff);
}

void turnOn(const Switch& s)
{
    if (AskYesNo(QLatin1String(s.askOn)) != ResultYes)
        return;
    // Only the file's presence counts; its line says when the switch was turned on.
    QLocale locale = QLocale::system();
    // The clock is read once, so date and time in the line belong to the same moment even around
    // midnight.
    QDateTime stamp = now();
    QString line = locale.toString(stamp.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(stamp.time(), QLocale::LongFormat);
    QString error;
    if (!writeTextLines(markerPath(s.marker), { line }, &error)) {
        ShowError(error);
        return;
    }
    confirm(s.turnedOn);
}

} // namespace

void ToggleSeriesAccess(int keyCode, int shift)
{
    // The whole mask is compared, not just the Ctrl bit: Ctrl with Shift arrives as 3 and is
    // ignored.
    if (shift != kCtrlMask)
        return;
    for (const Switch& s : kSwitches) {
        if (s.keyCode != keyCode)
            continue;
        // The file on disk picks the question, not the flag in gSeriesAccess, which may be out of
        // date. Pressing the same key twice thus offers on, then off, even with no
        // ReadSeriesAccess in between.
        if (fileExists(markerPath(s.marker)))
            turnOff(s);
        else
            turnOn(s);
        return;
    }
}

void ReadSeriesAccess()
{
    auto present = [](const char* marker) { return fileExists(markerPath(marker)); };
    gSeriesAccess.Access585C = present("585C.dat");
    gSeriesAccess.AccessV2N105 = present("V2N105.dat");
    gSeriesAccess.AccessBJL = present("BJL.dat");
    gSeriesAccess.AccessBGZ = present("BGZ.dat");
    gSeriesAccess.AccessGKDI = present("GKDI.dat");
    gSeriesAccess.AccessVN8 = present("VN8.dat");
    gSeriesAccess.AccessSecondBrand = present("Vostrel.dat");
}

int32_t SeriesAccessGroup(const QString& series)
{
    // "RXUB" gives 3, while "rxub" or "RXUB " with a trailing space matches no row and gives 0.
    for (const Group& g : kGroups)
        if (series == QLatin1String(g.series))
            return g.group;
    return 0;
}

bool SeriesAccessOn(const QString& series)
{
    switch (SeriesAccessGroup(series)) {
    case 1:
        return gSeriesAccess.Access585C;
    case 2:
        return gSeriesAccess.AccessBJL;
    case 3:
        return gSeriesAccess.AccessSecondBrand;
    case 4:
        return gSeriesAccess.AccessVN8;
    case 5:
        return gSeriesAccess.AccessGKDI;
    case 6:
        return gSeriesAccess.AccessBGZ;
    // Group 0 lands here, so a series without a switch is shown even before the first
    // ReadSeriesAccess, when the grouped ones are still hidden.
    default:
        return true;
    }
}
