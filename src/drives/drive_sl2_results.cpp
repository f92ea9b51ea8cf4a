// The drive window's results: Calculate, the drive shown with its pulleys in the chosen maker's
// numbering, paging, the position picture and Use Drive, which hands the drive to the rest of
// the program.

#include "drives/drive_sl2.h"

#include "drives/drive_print.h"
#include "platform/catalogue_db.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "selection/picture_windows.h"
#include "shell/globals.h"
#include "shell/motor_platform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <exception>
#include <stdexcept>

using namespace platform;

namespace {

const QString kNoMatch = QStringLiteral("The Current Configuration has failed to produce a match. Try "
                                        "another Motor RPM or reconfigure drive parameters.");

// The reference BUSHING.DTA gives a bushing part number; empty when it lists none. A missing
// file is an error the caller reports.
QString bushingReference(const QString& part)
{
    const QString path = resolvePath(gDataPath, QStringLiteral("BUSHING.DTA"));
    // Thrown rather than returned as empty, so that a missing file is not taken for a bushing
    // without a reference; ShowDrive turns it into a message.
    if (!fileExists(path))
        throw std::runtime_error("File not found: BUSHING.DTA");
    return BushingReference(path, part);
}

} // namespace

void DriveSl2::openPulleyTable()
{
    // Remembers whether the table exists; findPulley refuses to work until this has run and found
    // it.
    mPulleyTable = gDbfDb && gDbfDb->hasTable(QStringLiteral("PulleyX"));
}

// Returns false and leaves row untouched when the part is not listed, but throws when the table is
// not open, so callers can tell the two apart.
bool DriveSl2::findPulley(const QString& part, PulleyXRow& row) const
{
    if (!mPulleyTable || !gDbfDb)
        throw std::runtime_error("The pulley cross-reference table PulleyX.DBF is not open.");
    const QList<QSqlRecord> rows
        = gDbfDb->rows(QStringLiteral("select * from [PulleyX] where [Tarno] = ?"), { part });
    if (rows.isEmpty())
        return false;
    // If a part is listed more than once, the first row returned is used.
    const QSqlRecord& r = rows.first();
    row.showPart = textOf(r.value(QStringLiteral("ShowPart")));
    row.od = textOf(r.value(QStringLiteral("OD")));
    row.pd4L = textOf(r.value(QStringLiteral("PD_4L")));
    row.pdB = textOf(r.value(QStringLiteral("PD_B")));
    row.browning = textOf(r.value(QStringLiteral("Browning")));
    row.woods = textOf(r.value(QStringLiteral("Woods")));
    row.maska = textOf(r.value(QStringLiteral("Maska")));
    return true;
}

// Moves the focus to the first input still missing, in the order a user fills them in, and enables
// Calculate only when the list choices, the five texts and a positive centre distance are all
// there.
void DriveSl2::CheckDriveInputs()
{
    if (!isVisible())
        return;
    if (seriesselect->currentRow() < 0) {
        seriesselect->setFocus();
        return;
    }
    if (modelselect->currentRow() < 0) {
        modelselect->setFocus();
        return;
    }
    // The order of this array is the order in which missing inputs are asked for.
    const std::pair<QWidget*, QString> inputs[] = {
        { ShaftDia, ShaftDia->currentText() },
        { RpmSelect, RpmSelect->text() },
        { bhpSelect, bhpSelect->currentText() },
        { mtrFrSelect, mtrFrSelect->currentText() },
        { mtrPosSelect, mtrPosSelect->currentText() },
    };
    for (const auto& [control, text] : inputs) {
        if (text.isEmpty()) {
            // A hidden control cannot usefully take the focus, but its missing value still ends
            // the check.
            if (control->isVisible())
                control->setFocus();
            return;
        }
    }
    if (vb::Val(txtcldist->text()) <= 0) {
        txtcldist->setFocus();
        return;
    }
    cmdCalculate->setEnabled(true);
    cmdCalculate->setFocus();
}

void DriveSl2::cmdCalculate_Click()
{
    CheckDriveInputs();
    mDriveCount = 0;
    mDriveIndex = 1;
    // Must come before the search, which reads the centre distance from its text box; with the
    // automatic box ticked this refreshes it for the chosen frame and position.
    LoadCenterlineData(1);
    SearchDrives();
    ShowDrive();
}

// Copies the window's inputs into a plain structure, runs the search on it and takes the result
// back into the members that ShowDrive and paging read.
void DriveSl2::SearchDrives()
{
    drives::DriveSearchInputs in;
    // 1, 2 and 3 follow the option button indexes, and 0 says that none is chosen.
    in.motorRpmOption = op1mtrrpm[1]->isChecked() ? 1
        : op1mtrrpm[2]->isChecked()               ? 2
        : op1mtrrpm[3]->isChecked()               ? 3
                                                  : 0;
    in.rpmOtherText = txtRPMOther->text();
    in.hpText = bhpSelect->currentText();
    in.rpmText = RpmSelect->text();
    in.shaftText = ShaftDia->currentText();
    in.centreDistanceText = txtcldist->text();
    in.model = mModel;
    // Set by mtrFrSelect_Click from the chosen frame.
    in.motorShaft = mMotorBore;
    // The minimum-pulley rule reads the shaft of the fan searched for, in inches: a kept or
    // workbench fan's own, else the blower selection's.
    if (mFanShaftInches >= 0) {
        // Exactly 0 sends no shaft at all; only a negative value falls through to the blower
        // selection below.
        if (mFanShaftInches > 0)
            in.selectionShaftCaption = vb::CStr(mFanShaftInches);
    } else if (Blowersl::isLoaded() && Blowersl::instance()->mShaftInches > 0) {
        in.selectionShaftCaption = vb::CStr(Blowersl::instance()->mShaftInches);
    }

    drives::DriveSearchState state;
    const bool ok = drives::SearchDrives(in, state);
    // Taken over whether or not the search succeeded, so rows found before a failure can still be
    // paged through.
    mDrives = state.mDrives;
    mDriveCount = state.mDriveCount;
    mMotorRpm = state.mMotorRpm;
    // The search refused the typed motor speed, so the box is set to 1725.
    if (state.rpmOtherRefused)
        txtRPMOther->setText(QStringLiteral("1725"));
    // After a failure the rows found so far are valid drives; anything beyond them is not shown.
    if (mDriveCount <= 0) {
        mDriveCount = 0;
        // ShowDrive treats an empty motor sheave in row 0 as no result, so an old row must not
        // remain there.
        mDrives[0][drives::ColMotorSheave].clear();
    }
    // A failed search starts at its first row. The qMax below lets index 0 stand even when there
    // are no drives.
    mDriveIndex = ok ? state.mDriveIndex : 0;
    if (mDriveIndex < 0 || mDriveIndex >= qMax(mDriveCount, 1))
        mDriveIndex = 0;
}

void DriveSl2::ShowDrive()
{
    try {
        // Cleared first, so that a look-up failing further down cannot leave the tips of the drive
        // shown before.
        txtMtrPulleyDisplay->setToolTip(QString());
        lblMotorPulleyTitle->setToolTip(QString());
        txtBlowerPulleyDisplay->setToolTip(QString());
        lblBlowerPulleyTitle->setToolTip(QString());

        // Both signs of an empty result lead here. The controls are put in the same state as
        // invalidateDrive leaves them, so the user can change an input and calculate again.
        if (mDriveCount <= 0 || mDrives[0][drives::ColMotorSheave].isEmpty()) {
            if (isVisible())
                MsgBox(kNoMatch);
            cmdCalculate->setEnabled(true);
            frameDrives->hide();
            cmdSelect->setEnabled(false);
            cmdPrint->hide();
            return;
        }
        // An index outside the rows found goes back to the first drive.
        if (mDriveIndex < 0 || mDriveIndex >= mDriveCount)
            mDriveIndex = 0;
        frameDrives->show();
        cmdSelect->setEnabled(true);
        cmdPrint->show();
        // The drive now matches the inputs; Calculate comes back when invalidateDrive sees a
        // change.
        cmdCalculate->setEnabled(false);

        const drives::DriveRow& row = mDrives[mDriveIndex];
        // Set before the cross-reference call, which falls back to this text when the chosen maker
        // has no number for the part.
        txtMtrPulley->setText(row[1] + QStringLiteral(" x ") + row[2] + QStringLiteral(" \\ ") + row[3]);
        const QString motorTip = PulleyCrossReference(txtMtrPulley->text(), 1);
        txtMtrPulleyDisplay->setToolTip(motorTip);
        lblMotorPulleyTitle->setToolTip(motorTip);
        txtTurnsOpen->setText(row[4]);
        // The belt count mark is appended to this text further down, so the plain belt has to be
        // written first on every call or marks would pile up.
        txtbeltspec->setText(row[5]);
        // The look-up can throw; the boxes after it then keep their earlier contents and the
        // handler below reports the error.
        txtBushing->setText(bushingReference(row[8]) + QStringLiteral(" \\ ") + row[8]);
        txtBlowerPulley->setText(row[6] + QStringLiteral(" \\ ") + row[9]);
        // One belt a groove: "2B" and "3B" sheaves run two and three.
        txtbeltspec->setText(txtbeltspec->text() + drives::BeltCountMark(row[6]));
        const QString blowerTip = PulleyCrossReference(txtBlowerPulley->text(), 0);
        txtBlowerPulleyDisplay->setToolTip(blowerTip);
        lblBlowerPulleyTitle->setToolTip(blowerTip);
        txtmindrvrpm->setText(row[10]);
        txtmaxdrvrpm->setText(row[11]);
        // The index counts from 0 and the display from 1: index 0 of four drives reads "1 of 4".
        txtdrvsel->setText(
            QString::number(mDriveIndex + 1) + QStringLiteral(" of ") + QString::number(mDriveCount));
    } catch (const std::exception& e) {
        MsgBox(platform::ErrorText(e));
    }
}

// Empties the text boxes only; the drives found stay in mDrives and the frame's visibility is not
// changed.
void DriveSl2::ClearDriveDisplay()
{
    for (QLineEdit* box : { txtdrvsel, txtMtrPulley, txtTurnsOpen, txtBlowerPulley, txtBushing, txtbeltspec,
             txtmaxdrvrpm, txtmindrvrpm })
        box->clear();
    cmdCalculate->setEnabled(true);
}

void DriveSl2::cmdNext_Click()
{
    // Stops at the last drive: with four drives, index 3 stays 3 and is simply drawn again.
    if (mDriveIndex + 1 <= mDriveCount - 1)
        ++mDriveIndex;
    ShowDrive();
}

void DriveSl2::cmdPrevious_Click()
{
    // Stops at the first drive in the same way.
    if (mDriveIndex - 1 >= 0)
        --mDriveIndex;
    ShowDrive();
}

void DriveSl2::cmdViewPositions_Click()
{
    // The series code decides which of two position pictures opens; a code in neither list opens
    // nothing.
    const QString code = selectedSeriesCode();
    static const QStringList kEdrv = { QStringLiteral("E-2"), QStringLiteral("E"), QStringLiteral("EF") };
    static const QStringList kGkdi = { QStringLiteral("685"), QStringLiteral("385"), QStringLiteral("685-2"),
        QStringLiteral("585"), QStringLiteral("585-2"), QStringLiteral("GKDI") };
    if (kEdrv.contains(code))
        ShowModelPicture(QStringLiteral("EDRV"), QStringLiteral("MOTORPOS"), 2, kShowTrue, false);
    else if (kGkdi.contains(code))
        ShowModelPicture(QStringLiteral("365GKDI"), QStringLiteral("MOTORPOS"), 2, kShowTrue, false);
}

void DriveSl2::cmdPrint_Click()
{
    PrintAlternateDrives();
}

// Does two things: it fills the visible pulley box in the chosen maker's numbering and returns the
// tool tip with diameters and equivalent parts. The part comes from the current row, not from
// pulleyText.
QString DriveSl2::PulleyCrossReference(const QString& pulleyText, int16_t motorFlag)
{
    (void)pulleyText;
    if (mDriveIndex < 0 || mDriveIndex >= drives::kDriveRows)
        return QString();
    // Column 3 holds the motor pulley's part and column 9 the blower pulley's.
    const QString part = mDrives[mDriveIndex][motorFlag != 0 ? 3 : 9];
    QString suffix = QStringLiteral(" \\ ") + part;
    // Returns before the display box is touched, so its earlier text stays.
    if (part.trimmed().isEmpty())
        return QString();

    QString tip;
    QString browning;
    QString woods;
    QString maska;
    PulleyXRow row;
    if (findPulley(part.trimmed(), row)) {
        // A listed part is shown by its ShowPart text; an unlisted one keeps its own number and
        // gets an empty tip.
        suffix = QStringLiteral(" \\ ") + row.showPart;
        tip = QStringLiteral("O.D. = ") + row.od + QStringLiteral(", L belt P.D = ") + row.pd4L
            + QStringLiteral(", B belt P.D = ") + row.pdB;
        QString list;
        // Starts empty and becomes a comma after the first maker found, so makers without a number
        // leave no stray separators.
        QString separator;
        const std::pair<QString, QString> makers[] = {
            { QStringLiteral(" Browning "), row.browning },
            { QStringLiteral(" Woods "), row.woods },
            { QStringLiteral(" Maska "), row.maska },
        };
        for (const auto& [name, value] : makers) {
            if (!value.isEmpty()) {
                list += separator + name + value;
                separator = QStringLiteral(", ");
            }
        }
        if (!list.isEmpty())
            tip += QStringLiteral("  XREF - Same as ") + list;
        browning = row.browning;
        woods = row.woods;
        maska = row.maska;
    }

    QLineEdit* display = motorFlag != 0 ? txtMtrPulleyDisplay : txtBlowerPulleyDisplay;
    const QLineEdit* hidden = motorFlag != 0 ? txtMtrPulley : txtBlowerPulley;
    // Browning is shown even when it has no number, leaving just the suffix.
    if (optPulley[0]->isChecked()) {
        display->setText(browning + suffix);
    } else {
        const QString shown = (optPulley[1]->isChecked() ? woods : maska) + suffix;
        // Nothing in front of the suffix means the maker has no number, so the full text that
        // ShowDrive put in the hidden box is shown instead.
        display->setText(shown == suffix ? hidden->text() : shown);
    }
    return tip;
}

// Gives maker number, backslash and ShowPart without spaces, or the part unchanged when it is not
// listed. An unopened table throws from findPulley on to the caller.
QString DriveSl2::ManufacturerPartText(const QString& part)
{
    PulleyXRow row;
    if (!findPulley(part, row))
        return part;
    const QString maker = optPulley[0]->isChecked() ? row.browning
        : optPulley[1]->isChecked()                 ? row.woods
                                                    : row.maska;
    return maker + QLatin1Char('\\') + row.showPart;
}

void DriveSl2::cmdSelect_Click()
{
    // Every value and look-up is worked out first; the drive result is written in one step only
    // when all of them succeeded, so a failing look-up leaves the previous result whole.
    try {
        const QString shaftText = ShaftDia->currentText();
        const QString model = modelselect->currentItem() ? modelselect->currentItem()->text() : QString();
        const QString hpText = bhpSelect->currentText().trimmed();
        const QString position = mtrPosSelect->currentText().trimmed();
        const QString seriesCode = selectedSeriesCode();
        // The leading number of the entry is kept: "143T 145T Fr" is stored as 143.
        const int16_t frame = vb::CInt(vb::Val(mtrFrSelect->currentText().trimmed()));

        // Stays empty when no motor speed option is chosen.
        QString motorRpmText;
        if (op1mtrrpm[1]->isChecked())
            motorRpmText = QStringLiteral("1750");
        else if (op1mtrrpm[2]->isChecked())
            motorRpmText = QStringLiteral("3450");
        else if (op1mtrrpm[3]->isChecked())
            motorRpmText = vb::CStr(vb::Val(txtRPMOther->text()));

        const bool fromBlowerScreen = chkFromBlowerScreen->isChecked();
        QString shaftLength;
        // The length matters only to the blower selection, so it is looked up only when the drive
        // goes back there; without a matching row it stays empty.
        if (fromBlowerScreen && gDbfDb && gDbfDb->hasTable(QStringLiteral("Shafts"))) {
            const QList<QSqlRecord> rows
                = gDbfDb->rows(QStringLiteral("select * from [Shafts] where [Model] = ? and [ShaftDiam] = ?"),
                    { mModel, vb::Val(shaftText) });
            if (!rows.isEmpty())
                shaftLength = textOf(rows.first().value(QStringLiteral("Shaftlen")));
        }

        QString platform;
        // The price database is optional here: without it, its table or a matching row, the
        // platform part number is left empty.
        if (gPriceDb && gPriceDb->hasTable(QStringLiteral("Platforms"))) {
            if (const auto row = MotorPlatformOfFan(*gPriceDb, model, seriesCode, vb::Val(hpText)))
                platform = textOf(row->value(QStringLiteral("Platform Part Number")));
        }

        // A notice only; the drive is still handed over, with an empty position.
        if (position.isEmpty())
            MsgBox(QStringLiteral("no position"));

        gDrive.Model = model;
        // The display boxes are read, so the rest of the program gets the numbers of the maker
        // chosen at this moment.
        gDrive.MotorPulley = txtMtrPulleyDisplay->text().trimmed();
        gDrive.BlowerPulley = txtBlowerPulleyDisplay->text().trimmed();
        gDrive.Bushing = txtBushing->text().trimmed();
        gDrive.Belt = txtbeltspec->text().trimmed();
        gDrive.MotorFrame = frame;
        gDrive.MotorPosition = position;
        gDrive.MotorHp = hpText;
        gDrive.TurnsOpen = txtTurnsOpen->text().trimmed();
        gDrive.ShaftDiameter = shaftText;
        gDrive.FormModel = model;
        gDrive.FormActive = isVisible();
        gDrive.MotorRpm = motorRpmText;
        gDrive.RequiredRpm = RpmSelect->text();
        gDrive.Platform = platform;

        // The selection window shows the shaft in its units and keeps it in inches for the drive
        // search and the cart.
        if (fromBlowerScreen && Blowersl::isLoaded())
            Blowersl::instance()->setShaft(shaftText, shaftLength);
    } catch (const std::exception& e) {
        MsgBox(platform::ErrorText(e));
        // Leaves the window open with its inputs, so the user can try again.
        return;
    }
    // Reached only after success, and kDriveUsed marks this closing as one where a drive was
    // taken.
    unload(kDriveUsed);
}
