// The motor chosen on the workbench tree, its price with drives and mounting, and the status.
//
// The ticked lines of the motor branch give the motor choice; the cheapest single-voltage motor
// of [Motors] that meets it is the bench motor. Its price, the drives and platform priced for it
// and the state of the choice are written into the motor captions, the "Motor/Drives" node and
// the status label under the tree.

#include "cart/bench_duty_boxes.h"
#include "cart/cart_globals.h"
#include "cart/frm_cart.h"
#include "cart/motor_query.h"
#include "cart/workbench_tree.h"
#include "platform/db_error.h"
#include "platform/gui/product_tree.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/horsepower_text.h"
#include "shell/messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>
#include <algorithm>

namespace {

// The second frame of a frame pair as the captions show it ("/184" for 182); a single frame, and
// a frame never chosen, has none.
QString FramePair(int16_t frame)
{
    if (frame == 0 || frame == 48 || frame == 56)
        return {};
    // Each remaining frame pairs with the number two above it. The result is appended directly to
    // the frame number, so 254 reads as 254/256.
    return QLatin1Char('/') + QString::number(frame + 2);
}

} // namespace

void frmCart::ShowMotorStatus(const QString& text, bool red)
{
    lblMotorStatus->setText(text);
    // The label's own palette is copied, changed in one role and set back, so its other colours
    // stay as they were.
    QPalette palette = lblMotorStatus->palette();
    palette.setColor(QPalette::WindowText, red ? QColor(Qt::red) : QColor(Qt::black));
    lblMotorStatus->setPalette(palette);
}

// Collects the ticked lines of the motor branch into the mMotor members, rebuilds the captions
// from them, then looks up and prices the motor if the choice is complete. The members are not
// reset first: a category without a ticked line keeps its earlier value, and only the local found
// flags tell whether a value belongs to the present ticks.
void frmCart::UpdateMotorStatus()
{
    // A line number of -1 means the tree has no such branch. Leaving here keeps the markers below
    // from being used as indexes into gTreeItems.
    if (gTreeMarkers.MotorLine == -1 || gTreeItemCount == 0)
        return;
    try {
        // The pessimistic status comes first and only a motor found in the catalogue replaces it.
        // An incomplete choice, an empty result or an exception therefore leaves the red text and
        // an empty part number instead of those of the previous motor.
        ShowMotorStatus(QStringLiteral("Motor/Drives NOT included"), true);
        mMotorPartNumber.clear();

        bool foundType = false;
        bool foundPhase = false;
        bool foundHp = false;
        bool foundFrame = false;
        bool foundVolts = false;
        bool foundRpm = false;
        // The last line of the branch is included. If two lines of one category are selected, the
        // later one wins.
        for (int line = gTreeMarkers.MotorLine; line <= gTreeMarkers.LastMotorLine; ++line) {
            const TreeItem& item = gTreeItems[line];
            if (!item.Selected)
                continue;
            const QString& category = item.Category;
            if (category == QLatin1String("Motor RPM")) {
                mMotorRpm = item.Rpm;
                foundRpm = true;
            } else if (category == QLatin1String("Motor Volts")) {
                mMotorVolts = item.Volts;
                foundVolts = true;
            } else if (category == QLatin1String("Motor Phase")) {
                mMotorPhase = item.PhaseText;
                foundPhase = true;
            } else if (category == QLatin1String("Motor Frame Size")) {
                mMotorFrame = item.Frame;
                foundFrame = true;
            } else if (category == QLatin1String("Motor Type")) {
                mMotorType = item.MotorType;
                foundType = true;
            } else if (category == QLatin1String("Motor HP")) {
                mMotorHp = item.MotorHp;
                foundHp = true;
                // Runs during the scan, so mounting is already unticked or restored for this
                // horsepower before the drives are priced and the status text reads the mounting
                // tick.
                if (gTreeMarkers.MountingLine != -1)
                    ApplyMountingLimit(line);
            }
        }

        TreeItem& motor = gTreeItems[gTreeMarkers.MotorLine];
        mMotorSelected = motor.Selected;

        QString hpHeading = QStringLiteral("Motor HP");
        // Motors are listed by horsepower whatever the units on screen.
        const double benchBhp = BenchFigure(txtWorkBenchHP, DutyFigure::Power);
        if (benchBhp > 0)
            hpHeading += QStringLiteral(" for ") + DutyFigureText(DutyFigure::Power, benchBhp, false)
                + QStringLiteral(" bhp: ");

        TreeItem& hpHead = gTreeItems[gTreeMarkers.MotorHpLine];
        TreeItem& phaseHead = gTreeItems[gTreeMarkers.MotorPhaseLine];
        TreeItem& typeHead = gTreeItems[gTreeMarkers.MotorTypeLine];
        TreeItem& voltsHead = gTreeItems[gTreeMarkers.MotorVoltsLine];
        TreeItem& frameHead = gTreeItems[gTreeMarkers.MotorFrameLine];
        TreeItem& rpmHead = gTreeItems[gTreeMarkers.MotorRpmLine];
        // A suggestion of 0 means there is none. It becomes an empty string, which the captions
        // below test to leave out the bracketed hint.
        const QString suggested = mSuggestedMotorHp != 0 ? vb::CStr(mSuggestedMotorHp) : QString();
        if (mMotorSelected) {
            if (foundType && foundPhase && foundHp && foundVolts && foundRpm) {
                // Frame 182 ends this text with "Fr 182/184 ". The voltage and part number are
                // added further down, once a catalogue row is found.
                motor.Caption = QStringLiteral("Motor/Drives: ") + mMotorType + QLatin1Char(' ')
                    + HorsepowerText(mMotorHp) + QStringLiteral(" HP ") + mMotorPhase
                    + QStringLiteral("  Fr ") + QString::number(mMotorFrame) + FramePair(mMotorFrame)
                    + QLatin1Char(' ');
            } else if (!suggested.isEmpty()) {
                motor.Caption = QStringLiteral("Motor/Drives: Selection Incomplete [") + suggested
                    + QStringLiteral(" HP suggested]");
            } else {
                motor.Caption = QStringLiteral("Motor/Drives: Selection Incomplete");
            }
            hpHead.Caption
                = hpHeading + QStringLiteral(": ") + HorsepowerText(mMotorHp) + QStringLiteral(" HP");
            phaseHead.Caption = QStringLiteral("Motor Phase: ") + mMotorPhase;
            typeHead.Caption = QStringLiteral("Motor Type: ") + mMotorType;
            rpmHead.Caption = QStringLiteral("Motor RPM: ") + QString::number(mMotorRpm);
            frameHead.Caption = QStringLiteral("Motor Frame Size: ") + QString::number(mMotorFrame)
                + FramePair(mMotorFrame);
            voltsHead.Caption
                = QStringLiteral("Motor Volts: ") + QString::number(mMotorVolts) + QStringLiteral(" volts");
        } else {
            motor.Caption = suggested.isEmpty() ? QStringLiteral("Motor/Drives [Click box to add motor]")
                                                : QStringLiteral("Motor/Drives [Click box to add motor ")
                    + suggested + QStringLiteral(" HP suggested]");
            // Without a motor ticked the heads fall back to bare headings, so values still held in
            // the members are not shown as chosen.
            hpHead.Caption = hpHeading;
            phaseHead.Caption = QStringLiteral("Motor Phase");
            typeHead.Caption = QStringLiteral("Motor Type");
            voltsHead.Caption = QStringLiteral("Motor Volts");
            frameHead.Caption = QStringLiteral("Motor Frame Size");
            rpmHead.Caption = QStringLiteral("Motor RPM");
        }

        // Cleared on each run, so the price of an earlier motor does not survive a choice that is
        // now incomplete or has no match.
        motor.ListPrice = Currency();
        Currency motorPrice;
        Currency drivesTotal;
        // The lookup needs type, phase, horsepower, frame and volts ticked. A ticked speed is not
        // required; mMotorRpm is passed with whatever value it holds.
        const bool choiceComplete = foundType && foundPhase && foundHp && foundFrame && foundVolts;
        const bool queried = mMotorSelected && choiceComplete;
        if (queried) {
            const ChosenMotor chosen { mMotorType, mMotorPhase, mMotorHp, mMotorVolts, mMotorFrame,
                mMotorRpm };
            const SqlCondition sql = MotorSelectionSql(chosen, gPriceField, gIncludeSql, gExcludeSql);
            // The limit is appended to the finished statement, so the text from MotorSelectionSql
            // must end where a limit clause may follow. Its values stay bound in the order the
            // statement expects.
            const QList<QSqlRecord> rows = gPriceDb->rows(sql.text + QStringLiteral(" limit 1"), sql.values);
            if (!rows.isEmpty()) {
                const QSqlRecord& row = rows.first();
                mMotorPartNumber = platform::textOf(row.value(QStringLiteral("Part Number")));
                // The price is read back under the name in gPriceField, so the statement has to
                // return a column of that name.
                motorPrice = Currency::fromVariant(row.value(gPriceField));
                motor.ListPrice = motorPrice;
                motor.Caption += QLatin1Char(' ') + platform::textOf(row.value(QStringLiteral("Voltage")))
                    + QStringLiteral(" volts [") + mMotorPartNumber + QLatin1Char(']');
                // Drives are priced only once a motor row is found, and before the status text,
                // which compares the two amounts.
                drivesTotal = PriceDrivesAndPlatform(!gCanadaPricing);
                ShowMotorStatus(MotorStatusText(motorPrice, drivesTotal), false);
            }
        }

        // MotorTreeNode throws when the tree has no node for a line. The handler below then shows
        // the error, and the node texts not yet written stay as they are.
        const int motorNode = MotorTreeNode(gTreeMarkers.MotorLine);
        // Black tells that the choice was complete enough to be looked up, not that a motor was
        // found.
        pvTree->setForeColor(motorNode, queried ? QColor(Qt::black) : QColor(Qt::red));
        // The total goes only into the node's text. The stored caption stays without it, and the
        // stored ListPrice holds the motor alone.
        pvTree->setText(motorNode, MotorNodeText(motor.Caption, motorPrice, drivesTotal));
        for (int head : { gTreeMarkers.MotorHpLine, gTreeMarkers.MotorPhaseLine, gTreeMarkers.MotorTypeLine,
                 gTreeMarkers.MotorVoltsLine, gTreeMarkers.MotorFrameLine, gTreeMarkers.MotorRpmLine })
            pvTree->setText(MotorTreeNode(head), gTreeItems[head].Caption);
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

// Unticks mounting when the chosen horsepower does not allow it and ticks it again when a later
// choice does. mUnmountedNotice records that the tick was removed here, so a mounting the user
// never ticked is not switched on.
void frmCart::ApplyMountingLimit(int hpLineNumber)
{
    const TreeItem& hpLine = gTreeItems[hpLineNumber];
    TreeItem& mounting = gTreeItems[gTreeMarkers.MountingLine];
    const int mountingNode = MotorTreeNode(gTreeMarkers.MountingLine);
    // The tick is part of the condition, so the message does not come back on later runs while
    // mounting stays unticked.
    if (!hpLine.MountingAllowed && pvTree->checkState(mountingNode) == 1) {
        // The item's flag and the node's check state are separate records of one choice and have
        // to change together, here and when the tick is restored.
        mounting.Selected = false;
        pvTree->setCheckState(mountingNode, 0);
        // Start values outside the horsepowers offered, so the first line without mounting sets
        // both ends. If 15, 20 and 25 are not allowed, lo ends at 15 and hi at 25; a single such
        // line leaves both equal and gives the shorter wording.
        float lo = 999;
        float hi = 0;
        for (int line = gTreeMarkers.MotorHpLine + 1; line < gTreeMarkers.MotorFrameLine; ++line) {
            if (gTreeItems[line].MountingAllowed)
                continue;
            lo = std::min(lo, gTreeItems[line].MotorHp);
            hi = std::max(hi, gTreeItems[line].MotorHp);
        }
        const QString range = lo == hi ? vb::CStrSingle(lo) + QStringLiteral("HP motors")
                                       : vb::CStrSingle(lo) + QStringLiteral("HP to ") + vb::CStrSingle(hi)
                + QStringLiteral(" HP motors");
        platform::MsgBox(QStringLiteral("To avoid shipping damage, ") + range
                + QStringLiteral(
                    " are not factory mounted on this model.  Motor and Drives Included - Unmounted."),
            platform::MsgOk);
        mUnmountedNotice = true;
    } else if (mUnmountedNotice && hpLine.MountingAllowed) {
        mUnmountedNotice = false;
        mounting.Selected = true;
        pvTree->setCheckState(mountingNode, 1);
    }
}

// Works in two steps: the amounts choose a first text, then a drives total of zero may replace it
// according to the mounting line and the series. A zero amount counts as not priced.
QString frmCart::MotorStatusText(Currency motorPrice, Currency drivesTotal)
{
    const Currency zero;
    QString text;
    if (motorPrice != zero && drivesTotal != zero)
        text = mPlatformNotAssembled ? QStringLiteral("Motor/Drives included (unmounted to prevent damage)")
                                     : QStringLiteral("Motor/Drives included (Mounted)");
    else if (motorPrice == zero && drivesTotal == zero && !mDirectDriveSeries)
        text = QStringLiteral("Call for Motor, Drives and Mounting Quote!");
    else if (motorPrice != zero && drivesTotal == zero)
        text = QStringLiteral("Call for Drives & Mounting Quote!");
    else
        text = QStringLiteral("Call for Motor Quote!");

    // With a mounting line in the tree, the first text survives a zero drives total only while
    // mounting is ticked. A motor at 400 with drives at 0 and mounting unticked reads as included,
    // not mounted.
    if (drivesTotal == zero && gTreeMarkers.MountingLine != -1) {
        if (pvTree->checkState(MotorTreeNode(gTreeMarkers.MountingLine)) == 0)
            text = QStringLiteral("Motor/Drives included\r\n(NOT Mounted)");
    } else if (drivesTotal == zero && !mDirectDriveSeries) {
        // Once for the fan on the bench: the status runs at every click in the tree.
        if (vb::Val(txtWorkBenchRPM->text()) != 0 && !mDrivesNoticeShown) {
            // Set before the box opens, so a status run in the meantime does not show it again.
            // While the speed box reads 0 or is empty, no message appears and the flag stays
            // unset.
            mDrivesNoticeShown = true;
            platform::MsgBox(
                QStringLiteral("Please call Brulex to price these Drives."), platform::MsgInformation);
        }
        // Replaces the text whether or not the message was shown this time.
        text = QStringLiteral("Motor included\r\n(Drives Not Priced)");
    }
    return text;
}

// Adds the combined price to the caption: a motor at 400 and drives at 150 show 550. With both at
// zero the caption is returned unchanged, so no zero price appears.
QString frmCart::MotorNodeText(const QString& caption, Currency motorPrice, Currency drivesTotal)
{
    const Currency zero;
    if (motorPrice == zero && drivesTotal == zero)
        return caption;
    QString text = caption + QStringLiteral(":  ")
        + vb::Format((motorPrice + drivesTotal).toDouble(), QStringLiteral("Currency"));
    // Reached only when the drives have a price, so the amount shown is theirs alone and the text
    // says the motor is still to be quoted.
    if (motorPrice == zero)
        text += QStringLiteral(" Call for Motor Quote!");
    return text;
}
