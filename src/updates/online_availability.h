#pragma once
// The maker's stock figures: the availability database curavail.dat, fetched from the update
// server once per run as ZXTrans.Zip and kept in the data folder's Database folder, and the
// stock query on it. The same download fetches a newer price database (tmpPrice.mdb, merged at
// the next start or cart transfer) when the availability database announces newer price data.
// Callers set gStockSeries, call RefreshOnlineAvailability and read the outcome from the state
// below.

#include "platform/app_settings.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

struct WebStockEntry {
    int16_t Quantity = 0; // units in stock
    QString Description;
};

// The stock table holds rows 1 to 100; index 0 is not used.
inline constexpr int kMaxStockRows = 100;

// A connection was made and the availability database fetched in this run; stays True.
extern bool gAvailabilityLoaded;
// The series to query, set by the caller; empty for none. It lives with the blower selection
// (whose every search empties it).
extern QString gStockSeries;

// What the last call of RefreshOnlineAvailability left for its caller.
struct StockQueryOutcome {
    // The last call reached no server.
    bool ConnectFailed = false;
    // The last call found no availability database.
    bool NotFound = false;
    // The last call ended in a failure that was shown in the error box; the stock figures are
    // not those of gStockSeries.
    bool QueryFailed = false;
    // The inventory date of the availability database.
    QDate Date;
    // Rows 1 to RowCount of Rows hold the last query's rows; rows above keep older values.
    int16_t RowCount = 0;
    std::array<WebStockEntry, kMaxStockRows + 1> Rows;
};
extern StockQueryOutcome gStock;

// WebAvailability\Success: "1" once the user made a first stock query.
inline constexpr platform::SettingKey kAvailabilitySuccess { "WebAvailability", "Success", "0" };

// gDataPath/Database/curavail.dat, found without regard to letter case.
QString AvailabilityDatabasePath();

// The code the availability database keeps a series' stock under: "E" is "EBD", "EDD" is
// "EDD-dmb", every other code itself.
QString StockQueryCode(const QString& series);
// A stock quantity from its text: the leading number, halves to even; 0 when the text does not
// start with one. A number outside the 16-bit range throws std::overflow_error.
int16_t StockQuantity(const QString& text);

// Fetches the availability database when this run has none yet (after the firewall notice, with
// the waiting box when showProgress), then queries the stock of gStockSeries. Failures are
// shown as they happen; the outcome is in the state above.
void RefreshOnlineAvailability(bool showProgress);

// Puts the state back to its value at program start (tests start each case afresh).
void ResetOnlineAvailability();
