#pragma once
// The user's own company block: the first row of the catalogue table SUBMIT (submit.Dbf in
// zephal.dta/Database). The first-run welcome and the configuration dialog edit it, the
// customer cards show it as the submitter and the cart prints it. Beside it, the widget-free
// steps of the first-run migration from an earlier installation: where that installation is,
// its pricing preferences and its customer files.

#include <QString>
#include <QStringList>

namespace platform {
class CatalogueDb;
}

struct CompanyRecord {
    QString Name; // NAME
    QString Street; // STREET
    QString City; // city
    QString Prov; // PROV: the Code of a province/state table entry
    QString Country; // COUNTRY: "Canada", "USA" or empty
    QString Postal; // POSTAL
    QString Contact; // CONTACT
    // PHONE and fax hold the ten digits typed into the "(999) 999-9999" mask, without the
    // mask's own characters, as the table that ships with the catalogue holds them.
    QString Phone;
    QString Fax;
};

// Entry limits of the dialogs, characters.
inline constexpr int kCompanyNameLength = 40;
inline constexpr int kCompanyStreetLength = 40;
inline constexpr int kCompanyCityLength = 40;
inline constexpr int kCompanyProvLength = 10;
inline constexpr int kCompanyCountryLength = 15;
inline constexpr int kCompanyPostalLength = 10;
inline constexpr int kCompanyContactLength = 40;

// The input mask of the telephone and fax boxes: "(", three digits, ") ", three digits, "-",
// four digits; an unfilled place shows "_".
inline constexpr const char* kPhoneInputMask = "(999) 999-9999;_";
// The digits of a masked box's text, as they are stored.
QString PhoneDigits(const QString& maskedText);

// The first row of SUBMIT in the open catalogue database; a table without rows gives an empty
// record. Throws platform::DbError (a missing table or field).
CompanyRecord ReadCompanyRecord(platform::CatalogueDb& db);
// The first row of a SUBMIT table file; false when the table has no row. Throws
// platform::DbError when the file is missing or is not a table.
bool ReadCompanyRecordFile(const QString& path, CompanyRecord& record);
// Writes the record into the first row of SUBMIT (an empty table gets its row) and the table
// back to its file at once. Throws platform::DbError; the table and its file are then unchanged.
void SaveCompanyRecord(platform::CatalogueDb& db, const CompanyRecord& record);

// ---------------------------------------------------------------------------------------------
// Migration from an earlier installation

// The earlier versions keep their application keys beside ours in the per-user settings store:
// the values of application "Zephal12" are the store's group "Zephal12", so its install
// location is Zephal12/Install/Location. Our own key "Zephal13" is the store itself.
QString EarlierSetting(const QString& application, const QString& section, const QString& name);

struct EarlierInstallation {
    QString application; // "Zephal12", "Zephal11", "Zephal10" or "Zephal9"
    int version = 0; // 12, 11, 10 or 9
    QString location; // its program folder; empty when none is registered
};

// The install location of the newest of Zephal12, Zephal11 and Zephal10 that has one;
// otherwise Zephal9's, even when that is empty too.
EarlierInstallation FindEarlierInstallation();
// False when nothing is registered or the earlier location is this installation's recorded
// location (Install\Location, compared without regard to case).
bool MigrationDue(const EarlierInstallation& earlier);
// The question asked before the customer files are copied.
QString MigrationQuestion(const EarlierInstallation& earlier);
// Versions 12 and 11 kept projects in their price/order database; the older ones did not.
bool MigrationImportsProjects(const EarlierInstallation& earlier);
// zephal.dta/Database of the earlier installation, and its price/order database ZepPrice.mdb.
QString EarlierCatalogueFolder(const EarlierInstallation& earlier);
QString EarlierPriceDatabasePath(const EarlierInstallation& earlier);

// Copies Multiplier, Mark Up, Valid Days and Markup Method (as numbers by the leading-number
// rule) and Terms, Freight Terms, Web User Name and Web Password (as text) from the first
// [Settings] row of the earlier price/order database, opened read-only, into the first row of
// gPriceDb's [Settings]. The password goes to the password file (StoreWebPassword) with the
// column left empty; it is written into the row only when that file cannot be written. An
// earlier table without a row copies nothing. Throws platform::DbError (a missing file or
// column, no row to edit here).
void CopyEarlierPricingSettings(const QString& earlierPriceDatabase);

// The customer files the migration brings along.
QStringList CustomerFileNames(); // persons.dbf, contract.dbf
// For each customer file present in the earlier catalogue folder: checks that it reads as a
// table, then writes it over the file of that name in the current catalogue folder through a
// temporary file beside it, so that a copy that fails leaves the current file as it was; the
// open catalogue database then reads the new table. Failures are skipped silently. Returns
// the names of the files replaced.
QStringList CopyEarlierCustomerFiles(
    const QString& earlierCatalogueFolder, const QString& currentCatalogueFolder);
