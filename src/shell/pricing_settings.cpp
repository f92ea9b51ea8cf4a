#include "shell/pricing_settings.h"

#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/module_state.h"
#include "platform/secret_file.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlRecord>
#include <cmath>
#include <limits>
#include <optional>

using namespace platform;

namespace {

bool gWaveOutputDevice = false;

// Column names compare without regard to case; a missing column is the engine's error.
QVariant field(const QSqlRecord& row, const QString& name)
{
    int index = row.indexOf(name);
    if (index < 0)
        throw DbError(QStringLiteral("The [Settings] table has no field [%1].").arg(name));
    return row.value(index);
}

// Numbers are read as text by the leading-number rule: empty or Null is 0.
double number(const QSqlRecord& row, const QString& name)
{
    return vb::Val(textOf(field(row, name)));
}

QString termsText(const QSqlRecord& row, const QString& name)
{
    QString text = textOf(field(row, name));
    return text == QLatin1String(kNoTermsText) ? QString() : text;
}

QSqlRecord settingsRow()
{
    if (!gPriceDb)
        throw DbError(QStringLiteral("The price database is not open."));
    QList<QSqlRecord> rows
        = gPriceDb->rows(QStringLiteral("Select * from [Settings] order by rowid limit 1"));
    if (rows.isEmpty()) {
        gPriceDb->execute(QStringLiteral("Insert into [Settings] default values"));
        rows = gPriceDb->rows(QStringLiteral("Select * from [Settings] order by rowid limit 1"));
        if (rows.isEmpty())
            throw DbError(QStringLiteral("No row could be added to the [Settings] table."));
    }
    return rows.first();
}

void loadSettingsRow()
{
    QSqlRecord row = settingsRow();
    // Percentages stored with a widened Single's tail by an earlier version come in as typed,
    // so that a new project does not take the tail over.
    gDefaultMultiplier = vb::Sng(vb::SingleValue(number(row, QStringLiteral("Multiplier"))));
    gDefaultMarkUp = vb::Sng(vb::SingleValue(number(row, QStringLiteral("Mark Up"))));
    gDefaultMarkUpMethod = vb::CLng(number(row, QStringLiteral("MarkUp Method")));
    gDefaultTerms = termsText(row, QStringLiteral("Terms"));
    gDefaultFreightTerms = termsText(row, QStringLiteral("Freight Terms"));
    SelectWebCredentials(row);
    gSoundLevel = vb::CInt(number(row, QStringLiteral("Sound")));
    if (!HasWaveOutputDevice() && (gSoundLevel == 0 || gSoundLevel == 1))
        gSoundLevel = 2;
    gDefaultValidDays = vb::CInt(number(row, QStringLiteral("Valid Days")));
    gDataVersion = vb::CLng(number(row, QStringLiteral("MDB Data Version")));
    gCarryMotor = boolOf(field(row, QStringLiteral("Motor")));
}

// The refusal of a figure outside the range of its box.
QString RangeRefusal(const QString& what, const QString& typed, const QString& lowest, const QString& highest)
{
    return QStringLiteral("The %1 %2 cannot be stored: this box takes a number from %3 to %4.")
        .arg(what, typed.trimmed(), lowest, highest);
}

} // namespace

void LoadSettings()
{
    try {
        loadSettingsRow();
    } catch (const std::exception& error) {
        // A full disk (the row added to an empty table) or another program holding the database
        // is said in the program's words, not the engine's.
        ShowError(PriceWriteFailureText(error, QStringLiteral("The pricing preferences could not be loaded"),
            QStringLiteral("open Pricing Preferences again")));
    }
}

QString WebPasswordFilePath()
{
    if (gPriceDbPath.isEmpty())
        return QString();
    return QFileInfo(gPriceDbPath).dir().filePath(QStringLiteral("WebPassword.key"));
}

bool IsStoredWebPassword(const QString& password)
{
    return !password.isEmpty() && password.toUpper() != QLatin1String("NONE");
}

bool StoreWebPassword(const QString& password)
{
    const QString path = WebPasswordFilePath();
    return !path.isEmpty() && writeSecretFile(path, password.toUtf8());
}

void SelectWebCredentials(const QSqlRecord& row)
{
    gWebUserName = textOf(field(row, QStringLiteral("Web User Name")));
    const QString inRow = textOf(field(row, QStringLiteral("Web Password")));
    gWebPassword = inRow;
    const QString path = WebPasswordFilePath();
    if (!path.isEmpty()) {
        if (inRow.isEmpty()) {
            if (std::optional<QByteArray> kept = readSecretFile(path))
                gWebPassword = QString::fromUtf8(*kept);
        } else if (!IsStoredWebPassword(inRow)) {
            // The user said there is no password: an older one must not linger on disk, nor in
            // the leftovers of saves of it.
            deleteSecretFile(path);
        } else if (gPriceDb && StoreWebPassword(inRow)) {
            try {
                gPriceDb->execute(
                    QStringLiteral("Update [Settings] set [Web Password] = '' where rowid = "
                                   "(Select min(rowid) from [Settings]) and [Web Password] = ?"),
                    { inRow });
            } catch (const DbError&) {
                // The file holds it already; the next load empties the column.
            }
        }
    }
    gNoWebCredentials
        = gWebUserName.toUpper() == QLatin1String("NONE") || gWebPassword.toUpper() == QLatin1String("NONE");
}

bool HasWaveOutputDevice()
{
    return gWaveOutputDevice;
}

void SetHasWaveOutputDevice(bool present)
{
    gWaveOutputDevice = present;
}

void ResetPricingSettings()
{
    gWaveOutputDevice = false;
}

namespace {
const platform::ModuleReset kReset("shell/pricing_settings", &ResetPricingSettings);
} // namespace

QString FractionBoxRefusal(const QString& what, const QString& typed)
{
    constexpr double kHighest = double(std::numeric_limits<float>::max()) / 100;
    if (std::fabs(vb::Val(typed)) <= kHighest)
        return {};
    // Said to a Single's seven digits, rounded down: the figure said is one the box takes.
    const double digit = std::pow(10.0, std::floor(std::log10(kHighest)) - 6);
    const QString highest = vb::CStrSingle(float(std::floor(kHighest / digit) * digit));
    return RangeRefusal(what, typed, QLatin1Char('-') + highest, highest);
}

QString DaysBoxRefusal(const QString& typed)
{
    constexpr double kLowest = std::numeric_limits<int16_t>::min();
    constexpr double kHighest = std::numeric_limits<int16_t>::max();
    // Stored as CInt rounds it: halves to even.
    const double days = std::nearbyint(vb::Val(typed));
    if (days >= kLowest && days <= kHighest)
        return {};
    return RangeRefusal(
        QStringLiteral("number of days"), typed, QString::number(kLowest), QString::number(kHighest));
}
