#pragma once
// The pricing preferences: the one row of [Settings] in the price/order database, copied into
// the pricing globals (multiplier and mark-up as hundredfold values, method, terms, valid days,
// animation level, motor choice, data version, online credentials).

#include <QString>

class QSqlRecord;

// The payment- and freight-terms entry that means "no default"; it loads as an empty text.
inline constexpr const char* kNoTermsText = "None, I will set them for each quote";

// Fills the pricing globals from the first [Settings] row of gPriceDb, adding the row (with
// the table's default values) when the table is empty. Failures are shown with ShowError (the
// machine's refusals in the program's words); the globals set before the failure keep their new
// values.
void LoadSettings();

// Takes the online credentials from the row: gWebUserName and gWebPassword (Null reads as
// empty); gNoWebCredentials tells whether either of them is "None" in any letter case. Traps
// nothing: a missing column throws platform::DbError.
// The password does not stay in the database: one found in the row (other than empty or the
// "None" marker) is moved into the owner-only password file and the row's column emptied; an
// empty column takes the password from that file. When the file cannot be written the row
// keeps the password. The "None" marker stays in the row and retires the file.
void SelectWebCredentials(const QSqlRecord& row);

// The refusal of a figure typed in a box of the pricing basis or of the preferences that its
// column cannot hold, in the user's terms: the figure as typed and what the box takes. Empty when
// the figure fits. `what` names the box's figure ("multiplier").
// A fraction stored a hundredfold in a Single column (the multiplier 0.55 as 55, the mark-up).
QString FractionBoxRefusal(const QString& what, const QString& typed);
// A number of days stored as a whole number of 16 bits (halves to even).
QString DaysBoxRefusal(const QString& typed);

// The online password's file: beside the price/order database (gPriceDbPath).
QString WebPasswordFilePath();
// True for a password that belongs in the password file: not empty, not the "None" marker.
bool IsStoredWebPassword(const QString& password);
// Writes the password into its file (created owner-only). False when there is no price/order
// database path or the file cannot be written.
bool StoreWebPassword(const QString& password);

// Whether the machine can play sound. The program plays none, so the answer is false unless a
// test says otherwise; without a device the sound animation levels 0 and 1 become 2.
bool HasWaveOutputDevice();
void SetHasWaveOutputDevice(bool present);
// No sound device, as at program start.
void ResetPricingSettings();
