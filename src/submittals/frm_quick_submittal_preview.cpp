// frmQuickSubmittal: the motor line, the drive change and the preview of the scratch order.
#include "submittals/frm_quick_submittal.h"

#include "drives/drive_sl2.h"
#include "engine/engine_globals.h"
#include "engine/plenum_answers.h"
#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_ranking.h"
#include "selection/current_selection.h"
#include "selection/drive_seam.h"
#include "selection/fan_curve_math.h"
#include "shell/flush_database.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"
#include "submittals/quick_submittal_motor.h"
#include "submittals/rpt_submittal.h"
#include "submittals/submitl.h"
#include "submittals/submittal_preparation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QSqlField>
#include <QSqlRecord>
#include <cmath>
#include <limits>

using namespace platform;

namespace {

const char* const kNoMotorQuestion
    = "A motor can be selected using the Direct Drive Motor Selection Tab.  Are you sure you do not want to "
      "select a motor?";
constexpr int kAnswerNo = 7;

// Override cursors form a stack, so one restore would uncover the one set before it. The loop
// takes them all off, and calling it with none set does nothing.
void RestorePointer()
{
    // The cursor stack belongs to the GUI application; without a QApplication instance there is no
    // pointer to restore.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace

// ---- The MOTORS line ---------------------------------------------------------------------------

void frmQuickSubmittal::writeMotorLine(const QVariantMap& fields)
{
    // The data control's current row decides between edit and insert, which keeps the order at one
    // MOTORS line however often a motor is chosen. Belt-drive and direct-drive choices both write
    // through here, so the later one overwrites the fields of the earlier.
    if (datOrderDetailsMotor->hasCurrent()) {
        datOrderDetailsMotor->updateFields(fields);
        return;
    }
    QVariantMap row = fields;
    // Only a new row gets its identity here. QMap's insert replaces an existing key, so these
    // three values win over the same names in the caller's fields.
    row.insert(QStringLiteral("Order ID"), mOrderId);
    row.insert(QStringLiteral("Group ID"), 0);
    row.insert(QStringLiteral("Type"), QStringLiteral("MOTORS"));
    datOrderDetailsMotor->addNew(row);
}

bool frmQuickSubmittal::writeDirectDriveMotorLine()
{
    // The search stops at the first ticked entry. An empty part number afterwards means that
    // nothing is ticked, or that the ticked entry carries no number; both lead to the question.
    QString partNumber;
    for (int i = 0; i < lstDDMotors->count(); ++i) {
        if (lstDDMotors->item(i)->checkState() == Qt::Checked) {
            partNumber = directDrivePartNumber(lstDDMotors->item(i));
            break;
        }
    }
    // The question comes only when there is no part number, because && stops at a filled one.
    // Answering No returns before the MOTORS line is touched; any other answer goes on and writes
    // the line without a motor.
    if (partNumber.isEmpty() && AskYesNo(QString::fromLatin1(kNoMotorQuestion)) == kAnswerNo)
        return false;
    QList<QSqlRecord> motors;
    if (!partNumber.isEmpty())
        motors
            = gPriceDb->rows(QStringLiteral("select * from [Motors] where [Part Number]=?"), { partNumber });
    // This points into the motors list, which must stay alive and unchanged until the last use
    // below. It is null both when no motor was chosen and when the part number is not in [Motors].
    const QSqlRecord* motor = motors.isEmpty() ? nullptr : &motors.first();
    writeMotorLine(DirectDriveMotorLineFields(motor, gPriceField, cboDDVoltage->currentText()));
    if (motor)
        txtMotorPartNumber->setText(motor->value(QStringLiteral("Part Number")).toString());
    return true;
}

// ---- The drive change --------------------------------------------------------------------------

void frmQuickSubmittal::cmdDrives_Click()
{
    ChangeDrive();
}

void frmQuickSubmittal::cmdChangeMotorDrives_Click(int index)
{
    (void)index; // every "..." changes the drive as a whole
    ChangeDrive();
}

void frmQuickSubmittal::ChangeDrive()
{
    DriveWindowSeam& drive = DriveWindow();
    if (!drive.installed())
        return;
    try {
        const RecordSource& line = datOrderDetails->recordset();
        // The first motor power strictly above the fan's; nothing is taken off the list.
        const float hp = float(line.number(QStringLiteral("HP")));
        // Nextafter gives the very next float: a fan of 5 HP asks for about 5.0000005, so a motor
        // of exactly 5 falls below the limit. NotShown leaves before any box or row is changed.
        if (ChangeDriveOfFan(this, line.text(QStringLiteral("Series")), lblModel->text(),
                vb::CStr(line.number(QStringLiteral("RPM"))),
                std::nextafter(hp, std::numeric_limits<float>::infinity()), false)
            == DriveChange::NotShown)
            return;

        ShowChangedDrive(*this);
        txtMotorHP->setText(gDrive.MotorHp);
        txtMotorFrame->setText(QString::number(gDrive.MotorFrame));
        // The drive is saved on the BLOWERS line before the motor is looked for. If the motor
        // choice then throws, the new drive stays and the message below reports the failure.
        datOrderDetails->updateRecord();
        SelectBeltDriveMotor();
    } catch (const std::exception& error) {
        RestorePointer();
        MsgBox(ErrorText(error), MsgOk);
    }
}

// ---- Preview and print -----------------------------------------------------------------------

void frmQuickSubmittal::cmdPreview_Click()
{
    PreviewSubmittal(true);
}

void frmQuickSubmittal::cmdPrint_Click()
{
    PreviewSubmittal(false);
}

// Works in a fixed order: motor line, option lines, typed fields, submittal files, report. The
// report depends on the rows and files written before it.
bool frmQuickSubmittal::PreviewSubmittal(bool preview)
{
    try {
        gSubmittal.ExtraPages = chkExtraPages->isChecked();
        // This stands before the transaction, so the question is not asked while one is open, and
        // a No leaves the option lines as they were.
        if (chkDDMotor->isChecked() && !writeDirectDriveMotorLine())
            return false;

        gPriceDb->inTransaction([this] {
            // The OPTION lines follow the ticks: one line per ticked key, no other.
            QStringList ticked;
            // Runs parallel to ticked: names[i] is the text for ticked[i], so both must be
            // appended together. When two ticked entries share a key, the first one gives the
            // name.
            QStringList names;
            for (int i = 0; i < lstOptions->count(); ++i) {
                const QListWidgetItem* item = lstOptions->item(i);
                if (item->checkState() != Qt::Checked || ticked.contains(optionKey(item)))
                    continue;
                ticked << optionKey(item);
                names << item->text();
            }
            RecordSource options(gPriceDb.get());
            options.setRecordSource(
                QStringLiteral("Select * from [Order Details] where [Order ID]=? and [Type]='OPTION'"),
                { mOrderId });
            options.refresh();
            // Holds the keys that already have their line, so that a second row with the same key
            // is deleted. With A and B ticked and rows A, A, C, the first A stays, the second A
            // and C go, and B is added below.
            QSet<QString> kept;
            options.moveFirst();
            while (!options.eof()) {
                const QString code = options.text(QStringLiteral("Code"));
                if (ticked.contains(code) && !kept.contains(code)) {
                    kept.insert(code);
                    options.moveNext();
                } else {
                    // No moveNext follows here: the loop counts on deleteCurrent to leave the next
                    // row current. An extra step would pass over a row unchecked.
                    options.deleteCurrent();
                }
            }
            for (int i = 0; i < ticked.size(); ++i) {
                if (kept.contains(ticked[i]))
                    continue;
                options.addNew({ { QStringLiteral("Order ID"), mOrderId }, { QStringLiteral("Group ID"), 0 },
                    { QStringLiteral("Type"), QStringLiteral("OPTION") },
                    { QStringLiteral("Code"), ticked[i] }, { QStringLiteral("Item Name"), names[i] } });
            }

            // The typed fields reach the rows the report reads.
            if (datOrderDetailsMotor->hasCurrent())
                datOrderDetailsMotor->updateRecord();
            datOrderDetails->updateRecord();
            datOrders->updateRecord();
        });

        gSubmittal.DetailId = int32_t(datOrderDetails->recordset().number(QStringLiteral("Order Detail ID")));
        // The line is rated and drawn again through the selection's module state; the selection
        // keeps its own figures for the next preview, Curve Zoom and Place in Cart.
        const CurrentSelectionKept selection;
        // The globals may be overwritten only after the keeper above is declared. Locals are
        // destroyed in reverse order, so plenum ends before selection, also when something below
        // throws.
        gSelSeries = datOrderDetails->recordset().text(QStringLiteral("Series"));
        gSelModel = lblModel->text();
        const QSqlRecord record = RecordOf(datOrderDetails->recordset());
        const PlenumAnswersInEffect plenum(gSelModel, LinePlenumAnswers(record));
        // The selection's own fan: its curve shows the speeds chosen in its curve window.
        BuildSubmittalFiles(record, CurveWindowRpmOption(), SubmittalFan::Selection);
        FlushDatabase();
        gSubmittal.FileName.clear();
        rptSubmittal report;
        if (preview) {
            // The pointer is restored before the preview opens, so that no override cursor lies
            // over it. Printing keeps the pointer until the end of the method.
            RestorePointer();
            Submitl::reportRunner().preview(report);
        } else {
            Submitl::reportRunner().print(report);
        }
    } catch (const std::exception& error) {
        RestorePointer();
        // A write the disk refused is said in the program's words; what was typed stays in the
        // boxes for the next run.
        ShowError(PriceWriteFailureText(error));
    }
    RestorePointer();
    // A failure that was caught and shown also ends here with true; false stands only for the
    // declined motor question.
    return true;
}
