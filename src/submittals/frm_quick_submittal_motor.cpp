// The motor choice of the quick submittal: the belt-drive motor that follows the drive result,
// and the list of direct-drive motors for the plenum series. Both raise a failure to the
// handler that called them, which shows it.

#include "submittals/frm_quick_submittal.h"

#include "cart/cart_globals.h"
#include "platform/db_error.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_ranking.h"
#include "shell/globals.h"
#include "submittals/quick_submittal_motor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSqlRecord>

namespace {

const QString kSearchingText = QStringLiteral("No Matching Brulex Motors");
const QString kNoMotorText = QStringLiteral("No Matching Brulex Motor");

platform::SqlDatabase& priceDatabase()
{
    if (!gPriceDb)
        throw platform::DbError(QStringLiteral("The price database is not open."));
    return *gPriceDb;
}

} // namespace

void frmQuickSubmittal::SelectBeltDriveMotor()
{
    if (mLoading)
        return;
    const QString shownBefore = txtMotorPartNumber->text();
    try {
        const BeltMotorSearch search { vb::Val(gDrive.MotorHp), gQuickMotor.Type, gQuickMotor.Phase,
            cboMotorVolts->currentText(), gDrive.MotorFrame, gPriceField };
        txtMotorPartNumber->setText(kSearchingText);
        // The motor follows the drive: without a drive found for the fan there is no power to
        // reach, and no motor is chosen (the smallest of the catalogue would be printed on a fan
        // that needs a large one).
        QList<QSqlRecord> motors;
        if (search.requiredHp > 0) {
            const SqlCondition sql = BeltDriveMotorSql(search);
            motors = priceDatabase().rows(sql.text, sql.values);
        }
        const bool found = !motors.isEmpty();
        const QSqlRecord motor = found ? motors.first() : QSqlRecord();
        // Everything the line gets is worked out before it is written, so that a bad drive
        // result leaves the line as the last choice wrote it.
        const QVariantMap fields = BeltMotorLineFields(found ? &motor : nullptr, gPriceField,
            BeltMotorVoltageCondition(search.voltsText).volts, gDrive.MotorFrame, gDrive.MotorRpm,
            gDrive.MotorHp);
        writeMotorLine(fields);
        txtMotorPartNumber->setText(
            found ? platform::textOf(motor.value(QStringLiteral("Part Number"))) : kNoMotorText);
    } catch (...) {
        // The search did not finish: the box shows the motor of the line again.
        txtMotorPartNumber->setText(shownBefore);
        throw;
    }
}

void frmQuickSubmittal::FillDirectDriveMotors()
{
    if (gIncludeSql.isEmpty() || cboDDVoltage->currentIndex() < 0 || cboDDRPM->currentIndex() < 0)
        return;
    // The first speed entry lists every speed.
    const DirectDriveMotorSearch search { cboDDVoltage->currentText(),
        cboDDRPM->currentIndex() == 0 ? QStringLiteral("All") : cboDDRPM->currentText(), gMotorHpFactor,
        gSelBhp, gIncludeSql, gExcludeSql };
    const SqlCondition sql = DirectDriveMotorSql(search);
    // Read whole before the list is touched: a failing query leaves the list as it was.
    const QList<QSqlRecord> motors = priceDatabase().rows(sql.text, sql.values);

    // Filling is not a user's tick: nothing may react to the entries as they come.
    const QSignalBlocker quiet(lstDDMotors);
    lstDDMotors->clear();
    for (const QSqlRecord& motor : motors)
        addDirectDriveMotor(DirectDriveMotorEntry(motor, gPriceField),
            platform::textOf(motor.value(QStringLiteral("Part Number"))));
}
