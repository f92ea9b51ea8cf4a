/*
 * Loads and saves the user's company block as the first row of the submit table, and carries
 * settings and customer files over from an earlier installation. The block's values travel as a
 * string list in the order of kFieldNames, so columns and record members are paired purely by
 * position. On the migration side, FindEarlierInstallation yields the result that MigrationDue,
 * MigrationQuestion and the path functions work from, and those paths feed the two copy steps.
 * CopyEarlierPricingSettings reports trouble by throwing, while CopyEarlierCustomerFiles skips a
 * file that fails. Both copy steps write to the installation now running, through the shared
 * gPriceDb and gDbfDb.
 */
#include "shell/company_record.h"

#include "platform/app_settings.h"
#include "platform/catalogue_db.h"
#include "platform/dbf_file.h"
#include "platform/files.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/pricing_settings.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>

using namespace platform;

namespace {

// Used for requireTable and execute; the SQL texts spell [submit] out themselves, so a new name
// has to be changed there too.
const QString kSubmitTable = QStringLiteral("submit");

// Field names as the table spells them; the database compares them without regard to case.
const char* const kFieldNames[]
    = { "NAME", "STREET", "city", "PROV", "COUNTRY", "POSTAL", "CONTACT", "PHONE", "fax" };

// The order must match kFieldNames, because SaveCompanyRecord binds the n-th value to the n-th
// column. A new field needs an entry in kFieldNames, here and in setFieldValues.
QStringList fieldValues(const CompanyRecord& r)
{
    return { r.Name, r.Street, r.City, r.Prov, r.Country, r.Postal, r.Contact, r.Phone, r.Fax };
}

// The reverse of fieldValues, in the same order. `values` may hold at most nine entries, since the
// loop runs over its size and not over the targets; the callers here build it from kFieldNames,
// one entry per name.
void setFieldValues(CompanyRecord& r, const QStringList& values)
{
    QString* targets[]
        = { &r.Name, &r.Street, &r.City, &r.Prov, &r.Country, &r.Postal, &r.Contact, &r.Phone, &r.Fax };
    for (int i = 0; i < values.size(); ++i)
        *targets[i] = values[i];
}

// Shared by the checks on the open table and on a table file, so that a missing column reads the
// same from either.
QString missingField(const char* name)
{
    return QStringLiteral("The company card (submit.Dbf) has no field [%1].").arg(QLatin1String(name));
}

// The earlier versions, newest first.
struct EarlierVersion {
    // Also the group under which that version's values lie in the settings store.
    const char* application;
    int version;
    const char* what; // what the question offers to copy
};
// The order matters: FindEarlierInstallation stops at the first entry with a location, and the
// last entry is its fallback.
const EarlierVersion kEarlierVersions[] = {
    { "Zephal12", 12, "Customer & Project files" },
    { "Zephal11", 11, "Customer & Project files" },
    { "Zephal10", 10, "Customer files" },
    { "Zephal9", 9, "Customer files" },
};

// QSqlRecord gives an invalid value for an unknown column, which would pass for an empty text; the
// index is therefore checked and a missing column throws.
QVariant column(const QSqlRecord& row, const char* name)
{
    int index = row.indexOf(QLatin1String(name));
    if (index < 0)
        throw DbError(missingField(name));
    return row.value(index);
}

} // namespace

// Keeps digits in their order and drops everything else: "(555) 010-0199" gives "5550100199", and
// an unfilled mask gives an empty text. A partly filled mask closes up, so the places of the
// missing digits are lost.
QString PhoneDigits(const QString& maskedText)
{
    QString digits;
    for (QChar c : maskedText)
        if (c.isDigit())
            digits += c;
    return digits;
}

CompanyRecord ReadCompanyRecord(CatalogueDb& db)
{
    db.requireTable(kSubmitTable);
    // The lowest rowid is the row SaveCompanyRecord updates, so a record read here is written back
    // to the same place.
    QList<QSqlRecord> rows = db.rows(QStringLiteral("Select * from [submit] order by rowid limit 1"));
    CompanyRecord record;
    if (rows.isEmpty()) {
        // Field names are checked all the same, as the bound controls would.
        QSqlRecord layout = db.select(QStringLiteral("Select * from [submit] limit 0")).record();
        for (const char* name : kFieldNames)
            if (layout.indexOf(QLatin1String(name)) < 0)
                throw DbError(missingField(name));
        return record;
    }
    QStringList values;
    for (const char* name : kFieldNames)
        values << textOf(column(rows.first(), name));
    setFieldValues(record, values);
    return record;
}

// The values are gathered in a list first, so `record` stays untouched when the file has no row or
// a field is missing.
bool ReadCompanyRecordFile(const QString& path, CompanyRecord& record)
{
    DbfTable table = readDbf(path);
    if (table.rows.isEmpty())
        return false;
    QStringList values;
    for (const char* name : kFieldNames) {
        int index = table.fieldIndex(QLatin1String(name));
        if (index < 0)
            throw DbError(missingField(name));
        const QVariantList& row = table.rows.first();
        // A row with fewer values than the table has fields gives empty texts for the rest.
        values << (index < row.size() ? textOf(row[index]) : QString());
    }
    setFieldValues(record, values);
    return true;
}

void SaveCompanyRecord(CatalogueDb& db, const CompanyRecord& record)
{
    db.requireTable(kSubmitTable);
    QStringList assignments;
    QStringList columns;
    QStringList marks;
    // The three lists grow together, one entry per field; only the constant names enter the SQL
    // text, while the values are bound in the same order.
    for (const char* name : kFieldNames) {
        assignments << QStringLiteral("[%1]=?").arg(QLatin1String(name));
        columns << QStringLiteral("[%1]").arg(QLatin1String(name));
        marks << QStringLiteral("?");
    }
    QVariantList params;
    for (const QString& value : fieldValues(record))
        params << value;
    // An update of an empty table would match no row and store nothing, so the first save has to
    // insert.
    bool hasRow = !db.rows(QStringLiteral("Select rowid from [submit] limit 1")).isEmpty();
    if (hasRow)
        db.execute(kSubmitTable,
            QStringLiteral("Update [submit] set %1 where rowid = (Select min(rowid) from [submit])")
                .arg(assignments.join(QStringLiteral(", "))),
            params);
    else
        db.execute(kSubmitTable,
            QStringLiteral("Insert into [submit] (%1) values (%2)")
                .arg(columns.join(QStringLiteral(", ")), marks.join(QLatin1Char(','))),
            params);
}

// ---------------------------------------------------------------------------------------------

QString EarlierSetting(const QString& application, const QString& section, const QString& name)
{
    // Zephal12, Install and Location become the group "Zephal12/Install" and the value name
    // "Location".
    return GetSetting(application + QLatin1Char('/') + section, name);
}

EarlierInstallation FindEarlierInstallation()
{
    EarlierInstallation found;
    // Each pass overwrites `found`, so its application, version and location belong to the same
    // entry when the loop ends.
    for (const EarlierVersion& v : kEarlierVersions) {
        found.application = QLatin1String(v.application);
        found.version = v.version;
        found.location
            = EarlierSetting(found.application, QStringLiteral("Install"), QStringLiteral("Location"));
        // Zephal9 is taken whatever it holds: it is the last one asked.
        if (!found.location.isEmpty())
            break;
    }
    return found;
}

bool MigrationDue(const EarlierInstallation& earlier)
{
    if (earlier.location.isEmpty())
        return false;
    // Only letter case is ignored: the same folder written with a trailing slash or other
    // separators counts as a different location.
    QString current = GetSetting(QStringLiteral("Install"), QStringLiteral("Location"));
    return earlier.location.compare(current, Qt::CaseInsensitive) != 0;
}

QString MigrationQuestion(const EarlierInstallation& earlier)
{
    // Stands for a version that is not in kEarlierVersions, such as the 0 of a default
    // EarlierInstallation.
    QString what = QStringLiteral("Customer files");
    for (const EarlierVersion& v : kEarlierVersions)
        if (v.version == earlier.version)
            what = QLatin1String(v.what);
    const QString version = QString::number(earlier.version);
    // The folder is joined on rather than passed through arg, so a "%1" in its name cannot be
    // taken for a placeholder.
    return QStringLiteral("Zephal 13 has detected that you have Zephal %1 installed in '").arg(version)
        + earlier.location
        + QStringLiteral("'.  Do you want to copy the Zephal %1 %2 into Zephal 13?").arg(version, what);
}

// These are the versions whose question text speaks of project files; keep the two in step.
bool MigrationImportsProjects(const EarlierInstallation& earlier)
{
    return earlier.version == 12 || earlier.version == 11;
}

QString EarlierCatalogueFolder(const EarlierInstallation& earlier)
{
    return resolvePath(earlier.location, QStringLiteral("zephal.dta/Database"));
}

QString EarlierPriceDatabasePath(const EarlierInstallation& earlier)
{
    return resolvePath(EarlierCatalogueFolder(earlier), QStringLiteral("ZepPrice.mdb"));
}

void CopyEarlierPricingSettings(const QString& earlierPriceDatabase)
{
    std::unique_ptr<SqlDatabase> earlier = SqlDatabase::openFile(earlierPriceDatabase, true);
    QList<QSqlRecord> earlierRows
        = earlier->rows(QStringLiteral("Select * from [Settings] order by rowid limit 1"));
    if (!gPriceDb)
        throw DbError(QStringLiteral("The price database is not open."));
    // Asked before the test for earlier rows, so a price database that is not open is reported
    // even when there is nothing to copy. On an empty table min(rowid) still returns one row
    // holding null, hence the isNull test below.
    QVariant currentRow = gPriceDb->scalar(QStringLiteral("Select min(rowid) from [Settings]"));
    if (earlierRows.isEmpty())
        return;
    if (!currentRow.isValid() || currentRow.isNull())
        throw DbError(QStringLiteral("No current record."));
    const QSqlRecord& row = earlierRows.first();

    // The numbers are read as text by the leading-number rule and stored as the fields' types
    // hold them: Single for the two rates, whole numbers (halves to even) for the others.
    auto number = [&row](const char* name) { return vb::Val(textOf(column(row, name))); };
    // The password goes to its own owner-only file; the row keeps it only when that fails.
    QString password = textOf(column(row, "Web Password"));
    // Text that IsStoredWebPassword does not accept is not sent to the file and stays in the row
    // as read.
    if (IsStoredWebPassword(password) && StoreWebPassword(password))
        password.clear();
    // The values are built before updateRows runs, so a missing earlier column throws while the
    // current row is still unchanged. A rate of "0.45 net" reads as 0.45 and is stored at single
    // precision, about 0.44999999; valid days of 30.5 become 30 and 31.5 become 32.
    gPriceDb->updateRows(QStringLiteral("Settings"),
        { { QStringLiteral("Multiplier"), double(vb::Sng(number("Multiplier"))) },
            { QStringLiteral("Mark Up"), double(vb::Sng(number("Mark Up"))) },
            { QStringLiteral("Valid Days"), int(vb::CInt(number("Valid Days"))) },
            { QStringLiteral("Markup Method"), int(vb::CLng(number("Markup Method"))) },
            { QStringLiteral("Terms"), textOf(column(row, "Terms")) },
            { QStringLiteral("Freight Terms"), textOf(column(row, "Freight Terms")) },
            { QStringLiteral("Web User Name"), textOf(column(row, "Web User Name")) },
            { QStringLiteral("Web Password"), password } },
        QStringLiteral("rowid=?"), { currentRow });
}

QStringList CustomerFileNames()
{
    return { QStringLiteral("persons.dbf"), QStringLiteral("contract.dbf") };
}

QStringList CopyEarlierCustomerFiles(
    const QString& earlierCatalogueFolder, const QString& currentCatalogueFolder)
{
    QStringList copied;
    for (const QString& name : CustomerFileNames()) {
        QString source = resolvePath(earlierCatalogueFolder, name);
        if (!fileExists(source))
            continue;
        // The try block sits inside the loop so that a failure with persons.dbf does not keep
        // contract.dbf from being copied.
        try {
            // A damaged or half-written earlier table must not replace a good one.
            readDbf(source);
            // The parsed table served only as a check; the file's own bytes are copied, so nothing
            // is lost by rewriting it.
            QFile file(source);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QByteArray bytes = file.readAll();
            // readAll returns whatever it got and reports no failure itself, so a read that broke
            // off shows only here and must not replace the current file.
            if (file.error() != QFileDevice::NoError)
                continue;
            if (!writeFileAtomic(resolvePath(currentCatalogueFolder, name), bytes))
                continue;
            // Noted before the reload, because the file on disk is already replaced even if
            // reloading it then throws.
            copied << name;
            // Compared as QDir, not as text, so that different spellings of one folder still
            // match; another folder's table is not the one held in memory.
            if (gDbfDb && QDir(gDbfDb->folder()) == QDir(currentCatalogueFolder))
                gDbfDb->reloadTable(name);
        } catch (const std::exception&) {
            // The customer files are a courtesy of the migration: whatever fails is left alone.
        }
    }
    return copied;
}
