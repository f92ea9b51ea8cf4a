// A cart group restored onto the workbench, and the tree ticked again from the bench lines.
//
// A cart fan leaves the cart only once its model is chosen on the bench: the group is read and
// its model looked up first, then the bench lines are written and the cart rows deleted in one
// transaction. A fan whose model the catalogue no longer has stays in the cart untouched.

#include "cart/bench_lines.h"
#include "cart/cart_globals.h"
#include "cart/check_rules.h"
#include "cart/frm_cart.h"
#include "cart/workbench_items.h"
#include "cart/workbench_tree.h"
#include "engine/engine_globals.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/gui/data_control.h"
#include "platform/gui/product_tree.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_ranking.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QTabWidget>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

using platform::boolOf;
using platform::numberOf;
using platform::textOf;

const QString kBlowers = QStringLiteral("BLOWERS");

QVariant Column(const QSqlRecord& row, const char* column)
{
    return row.value(QLatin1String(column));
}

// A column the blower line cannot do without: a Null there ends the load before anything is
// written.
QVariant Required(const QSqlRecord& row, const char* column)
{
    const QVariant value = Column(row, column);
    if (value.isNull())
        throw std::runtime_error("Invalid use of Null");
    return value;
}

// The rotation text of a cart blower line: the cart keeps it in brackets at the end of [Notes],
// after the fan's description (which may hold brackets of its own). Notes without brackets are
// the description alone: taken as the rotation they would be placed again behind the
// description, which would grow each round trip.
QString RotationOfCartNotes(const QVariant& notes)
{
    return RotationOfBlowerNotes(textOf(notes));
}

// One bench line, its columns in the order they are written.
using BenchRow = QList<std::pair<QString, QVariant>>;

void CheckLine(ProductTree* tree, int line)
{
    gTreeItems[size_t(line)].Selected = true;
    const int node = tree->findKey(TreeNodeKey(line));
    if (node >= 0)
        tree->setCheckState(node, 1);
}

void SetNodeText(ProductTree* tree, int line, const QString& text)
{
    const int node = tree->findKey(TreeNodeKey(line));
    if (node >= 0)
        tree->setText(node, text);
}

QList<QSqlRecord> Lookup(const QString& sql, const QVariant& value)
{
    return gPriceDb->rows(sql, { value });
}

// Whether a tree line of the motor branch describes the catalogue motor of a bench line.
bool MotorLineMatches(const TreeItem& item, const QSqlRecord& motor, double benchVolts)
{
    const QString& category = item.Category;
    if (category == QLatin1String("Motor Volts"))
        return benchVolts < 3000 ? item.Volts == benchVolts : item.Volts == 3000;
    if (category == QLatin1String("Motor HP"))
        return float(numberOf(Column(motor, "HP"))) == item.MotorHp;
    if (category == QLatin1String("Motor Phase"))
        return (boolOf(Column(motor, "1 Phase")) && item.PhaseText == QLatin1String("1 Phase"))
            || (boolOf(Column(motor, "3 Phase")) && item.PhaseText == QLatin1String("3 Phase"));
    if (category == QLatin1String("Motor RPM")) {
        const bool fast = boolOf(Column(motor, "3450 RPM"));
        const bool slow = boolOf(Column(motor, "1200 RPM"));
        return (fast && item.Rpm == 3450) || (slow && item.Rpm == 1200)
            || (!fast && !slow && item.Rpm == 1750);
    }
    if (category == QLatin1String("Motor Type"))
        return !item.MotorType.isEmpty() && boolOf(motor.value(item.MotorType));
    if (category == QLatin1String("Motor Frame Size")) {
        // A NEMA frame pair (143/145 ... 324/326) is offered as the line of its lower number.
        const double frame = vb::Val(textOf(Column(motor, "Frame")));
        return frame == item.Frame || frame == item.Frame + 2;
    }
    return false;
}

} // namespace

void frmCart::LoadCartGroupOntoBench(bool moveFromCart)
{
    mLoadingBench = true;
    // An error ends the load; the bench store must not stay switched off after it.
    const struct LoadingEnd {
        bool& flag;
        ~LoadingEnd() { flag = false; }
    } loadingEnd { mLoadingBench };

    const int32_t groupId = gBenchGroupId;
    const int32_t orderId = gOrderId;

    // The blower line first, then the rest in the order they were placed: a user item's quantity
    // per fan needs the fan quantity before it.
    QList<QSqlRecord> rows = gPriceDb->rows(
        QStringLiteral(
            "Select * from [Order Details] where [Group Id]=? and [Order ID]=? order by [Order Detail ID]"),
        { groupId, orderId });
    std::stable_partition(rows.begin(), rows.end(),
        [](const QSqlRecord& row) { return textOf(Column(row, "Type")) == kBlowers; });

    // The group is worked out before anything on the bench or in the cart changes.
    QString model;
    QString shaftText = QStringLiteral("0");
    const QSqlRecord* blower = nullptr;
    double fanQuantity = vb::Val(cboQuantity->currentText());
    QString rotationText;
    QList<BenchRow> benchRows;
    for (const QSqlRecord& row : rows) {
        const QString type = textOf(Column(row, "Type"));
        BenchRow line { { QStringLiteral("Order Id"), orderId },
            { QStringLiteral("Group ID"), numberOf(Column(row, "Group ID")) },
            { QStringLiteral("Code"), textOf(Column(row, "Code")) }, { QStringLiteral("Type"), type } };
        if (type == kBlowers) {
            model = Required(row, "Item Name").toString();
            const double quantity = vb::Val(Required(row, "Quantity").toString());
            fanQuantity = quantity < 1 ? 1 : quantity;
            // A fan placed without a shaft size is looked up by its model alone, as with 0.
            shaftText = textOf(Column(row, "Shaft Diameter"));
            if (shaftText.isEmpty())
                shaftText = QStringLiteral("0");
            blower = &row;
            rotationText = RotationOfCartNotes(Column(row, "Notes"));
            line.append({ QStringLiteral("Notes"), rotationText });
        } else {
            line.append({ QStringLiteral("Frame"), textOf(Column(row, "Frame")) });
        }
        QVariant quantity = Column(row, "Quantity");
        if (type == QLatin1String("USER") && fanQuantity != 0)
            quantity = numberOf(quantity) / fanQuantity;
        line << std::pair { QStringLiteral("Item Name"), QVariant(textOf(Column(row, "Item Name"))) }
             << std::pair { QStringLiteral("Price"), Column(row, "Price") }
             << std::pair { QStringLiteral("Quote"), Column(row, "Quote") }
             << std::pair { QStringLiteral("Quantity"), quantity }
             << std::pair { QStringLiteral("Extended"), Column(row, "Extended") }
             << std::pair { QStringLiteral("Unit Weight"), QVariant(numberOf(Column(row, "Unit Weight"))) }
             << std::pair { QStringLiteral("Ship Weight"), QVariant(numberOf(Column(row, "Ship Weight"))) }
             << std::pair { QStringLiteral("User Notes"), QVariant(textOf(Column(row, "User Notes"))) }
             << std::pair { QStringLiteral("Tag"), QVariant(textOf(Column(row, "Tag"))) }
             << std::pair { QStringLiteral("Volts"), QVariant(numberOf(Column(row, "Volts"))) };
        benchRows << line;
    }

    // The model in the catalogue and in the model list.
    const double shaft = vb::Val(shaftText);
    const QList<QSqlRecord> catalogue = shaft == 0
        ? gPriceDb->rows(QStringLiteral("Select * from [Blowers] where [Model]=?"), { model })
        : gPriceDb->rows(QStringLiteral("Select * from [Blowers] where [Model]=? and [Shaft Diameter]=?"),
            { model, shaft });
    const QVariant blowerId = catalogue.isEmpty() ? QVariant(0) : Column(catalogue.first(), "Blower ID");
    int modelEntry = -1;
    for (int i = 0; i < cboList->count() && modelEntry < 0; ++i)
        if (cboList->itemData(i) == blowerId)
            modelEntry = i;
    if (modelEntry < 0) {
        // The fan cannot be configured without its model: it stays in the cart as it is.
        gBenchGroupId = -1;
        mBenchFromCart = false;
        // Only a fan that was to leave the cart needs the word that it stays there.
        if (moveFromCart)
            platform::MsgBox(QStringLiteral("The model ") + model
                    + QStringLiteral(" is no longer in the price list, so this fan cannot be placed on the "
                                     "workbench.  It stays in the cart."),
                platform::MsgExclamation);
        return;
    }

    // The workbench fields and the drive the fan had in the cart.
    txtShaftDiameter->setText(QStringLiteral("0"));
    if (blower) {
        const QSqlRecord& row = *blower;
        const QString storedQuantity = textOf(Column(row, "Quantity"));
        const QString quantityText = vb::Val(storedQuantity) < 1 ? QStringLiteral("1") : storedQuantity;
        const int entry = cboQuantity->findText(quantityText);
        if (entry >= 0)
            cboQuantity->setCurrentIndex(entry);
        cboQuantity->setEditText(quantityText);
        txtTag->setText(textOf(Column(row, "Tag")));
        txtShaftDiameter->setText(shaftText);

        mDriveBelt = textOf(Column(row, "Belt"));
        mDriveMotorPulley = textOf(Column(row, "Motor Pulley"));
        mDriveBlowerPulley = textOf(Column(row, "Blower Pulley"));
        mDrivePlatform = textOf(Column(row, "Platform"));
        mDriveFrame = textOf(Column(row, "Frame"));
        mDriveBushing = textOf(Column(row, "Bushing"));
        mShaftDiameter = float(shaft);
        mDriveMotorPosition = textOf(Column(row, "Motor Position"));
        mDriveMotorRpm = textOf(Column(row, "Motor RPM"));
        mDriveTurnsOpen = textOf(Column(row, "Turns Open"));

        // Drive pricing keeps this drive for the fan's model instead of searching again.
        gDrive.MotorPulley = mDriveMotorPulley;
        gDrive.BlowerPulley = mDriveBlowerPulley;
        gDrive.Bushing = mDriveBushing;
        gDrive.Belt = mDriveBelt;
        gDrive.MotorFrame = vb::CInt(vb::Val(mDriveFrame));
        gDrive.ShaftDiameter = vb::CStrSingle(mShaftDiameter);
        gDrive.FormModel = model;
        gDrive.MotorRpm = mDriveMotorRpm;
        gDrive.TurnsOpen = mDriveTurnsOpen;
        gDrive.MotorPosition = mDriveMotorPosition;
        gDrive.FormActive = true;
        gDrive.Platform = mDrivePlatform;

        const auto number = [&row](const char* column) { return vb::CStr(numberOf(Column(row, column))); };
        txtWorkBenchCFM->setText(number("CFM"));
        txtWorkBenchRPM->setText(number("RPM"));
        txtWorkBenchSP->setText(number("SP"));
        txtWorkBenchHP->setText(number("HP"));
        txtWorkBenchSE->setText(number("SE"));
        txtWorkBenchAltitude->setText(number("Altitude"));
        txtWorkBenchTemperature->setText(number("Temperature"));
        txtUserNotes->setPlainText(textOf(Column(row, "User Notes")));
    }
    gRotationText = rotationText;

    // The move: bench lines in, cart rows out, whole or not at all.
    gPriceDb->inTransaction([&] {
        for (const BenchRow& line : benchRows)
            gPriceDb->insertRow(QStringLiteral("Group Cursor"), line);
        if (moveFromCart)
            gPriceDb->execute(
                QStringLiteral("Delete from [Order Details] where [Group Id]=? and [Order ID]=?"),
                { groupId, orderId });
    });
    if (moveFromCart)
        datOrderDetails->refresh();

    // Choosing the model builds its tree; choosing its series lists that series' models and
    // chooses the same model again, whose click then keeps the tree just built.
    // The bench was emptied for this fan: the model chosen before it is no choice to keep, and
    // the same model chosen again must still build its tree.
    mLastSeriesText.clear();
    cboList->setCurrentIndex(modelEntry);
    if (!catalogue.isEmpty()) {
        const int seriesEntry
            = cboSeries->findText(textOf(Column(catalogue.first(), "Series")), Qt::MatchExactly);
        if (seriesEntry >= 0) {
            mSkipModelClick = true;
            cboSeries->setCurrentIndex(seriesEntry);
            // A refill that chose the model without a click leaves no click to swallow.
            mSkipModelClick = false;
        }
    }
    // The model's own arrangement picker starts from the blower line; the fan keeps its own.
    gRotationText = rotationText;

    // A greyed Workbench tab is not opened by program either.
    if (ssTab->isTabEnabled(kWorkbenchTab))
        ssTab->setCurrentIndex(kWorkbenchTab);

    mLoadingBench = false;
    RestoreBenchFromGroupCursor();
    StoreBenchToGroupCursor();
}

void frmCart::RestoreBenchFromGroupCursor()
{
    ProductTree* tree = pvTree;
    const auto firstLineWithPart = [](const QString& partNumber) {
        for (int i = 1; i <= gTreeItemCount; ++i)
            if (gTreeItems[size_t(i)].PartNumber == partNumber)
                return i;
        return -1;
    };

    // The bench lines that find no place in the tree: the store after the restore drops them, so
    // the user is told which.
    QStringList dropped;
    try {
        const QList<QSqlRecord> rows = gPriceDb->rows(
            QStringLiteral("Select * from [Group Cursor] where [Order Id]=? order by [Order]"), { gOrderId });
        for (const QSqlRecord& row : rows) {
            const QString type = textOf(Column(row, "Type"));
            const QVariant code = Column(row, "Code");
            const auto drop
                = [&] { dropped << DroppedBenchLineText(textOf(Column(row, "Item Name")), textOf(code)); };

            if (type == kBlowers) {
                const QList<QSqlRecord> blowers = gPriceDb->rows(
                    QStringLiteral("Select * from [Blowers] where [Part Number]=? or [CW Part Number]=?"),
                    { code, code });
                if (blowers.isEmpty())
                    continue;
                gTreeItems[1].RotationText = textOf(Column(row, "Notes"));
                ShowRotationInBlowerCaption();

            } else if (type == QLatin1String("MOTORS")) {
                if (gTreeMotorLine < 0) {
                    drop();
                    continue;
                }
                const QList<QSqlRecord> motors
                    = Lookup(QStringLiteral("Select * from [Motors] where [Part Number]=?"), code);
                // A motor without its frame cannot be matched: the row is left like one not found.
                if (motors.isEmpty() || Column(motors.first(), "Frame").isNull()) {
                    drop();
                    continue;
                }
                const QSqlRecord& motor = motors.first();
                CheckLine(tree, gTreeMotorLine);
                const double volts = numberOf(Column(row, "Volts"));
                for (int i = 1; i <= gTreeItemCount; ++i) {
                    const TreeItem& item = gTreeItems[size_t(i)];
                    if (item.Selectable && MotorLineMatches(item, motor, volts))
                        CheckLine(tree, i);
                }

            } else if (type == QLatin1String("MOUNTING")) {
                if (gTreeMountingLine < 0 || Column(row, "Price").isNull()) {
                    drop();
                    continue;
                }
                CheckLine(tree, gTreeMountingLine);
                TreeItem& mounting = gTreeItems[size_t(gTreeMountingLine)];
                mounting.ListPrice = Currency::fromVariant(Column(row, "Price"));
                mounting.PartNumber = textOf(code);
                SetNodeText(tree, gTreeMountingLine,
                    QStringLiteral("Motor and Drives Mounted:  ")
                        + vb::Format(mounting.ListPrice.toDouble(), QStringLiteral("Currency")));

            } else if (type == QLatin1String("PART")) {
                const QList<QSqlRecord> parts
                    = Lookup(QStringLiteral("Select * from [PARTS] where [Part Number]=?"), code);
                const int line
                    = parts.isEmpty() ? -1 : firstLineWithPart(textOf(Column(parts.first(), "Part Number")));
                if (line > 0)
                    CheckLine(tree, line);
                else
                    drop();

            } else if (type == QLatin1String("OPTION")) {
                const QList<QSqlRecord> index
                    = Lookup(QStringLiteral("Select * from [Option Index] where [Reference]=?"), code);
                // One reference names the option of every wheel size and, for switches, several
                // options: the line is the tree's option of that reference, the one stored by name
                // before any other. An index row whose option is missing is left like one not found.
                int line = -1;
                QSqlRecord option;
                const QString storedName = textOf(Column(row, "Item Name"));
                for (const QSqlRecord& entry : index) {
                    const QList<QSqlRecord> options
                        = Lookup(QStringLiteral("Select * from [Options] where [Part Number]=?"),
                            Column(entry, "Part Number"));
                    if (options.isEmpty())
                        continue;
                    const int candidate = firstLineWithPart(textOf(Column(options.first(), "Part Number")));
                    if (candidate < 1)
                        continue;
                    const bool named = textOf(Column(options.first(), "Description")) == storedName;
                    if (line < 1 || named) {
                        line = candidate;
                        option = options.first();
                    }
                    if (named)
                        break;
                }
                // The rotation line is stored by its part number, not by a reference: it is the
                // tree's rotation line all the same, which every store writes again.
                if (line < 1 && gTreeRotationLine > 0 && gTreeRotationLine <= gTreeItemCount
                    && !textOf(code).isEmpty()
                    && gTreeItems[size_t(gTreeRotationLine)].PartNumber == textOf(code))
                    line = gTreeRotationLine;
                if (line < 1) {
                    drop();
                    continue;
                }
                const bool discharge
                    = textOf(Column(option, "Description")).contains(QLatin1String("Discharge Position"));
                // The discharge option carries its arrangement in [Frame]; without it the row is
                // incomplete and left alone.
                if (discharge && Column(row, "Frame").isNull()) {
                    drop();
                    continue;
                }
                if (discharge) {
                    gRotationText = textOf(Column(row, "Frame"));
                    if (gTreeDischargeLine > 0 && gTreeDischargeLine <= gTreeItemCount) {
                        TreeItem& dischargeLine = gTreeItems[size_t(gTreeDischargeLine)];
                        dischargeLine.Caption = CaptionWithArrangement(dischargeLine.Caption, gRotationText);
                        SetNodeText(tree, gTreeDischargeLine, dischargeLine.Caption);
                    }
                }
                if (line == gTreeRotationLine) {
                    // The rotation line keeps the caption stored with the chosen rotation.
                    TreeItem& rotation = gTreeItems[size_t(line)];
                    rotation.Caption = textOf(Column(row, "Item Name"));
                    SetNodeText(tree, line, rotation.Caption);
                    rotation.RotationText.clear();
                    continue;
                }
                CheckLine(tree, line);

            } else if (type == QLatin1String("VFD")) {
                const QList<QSqlRecord> drives
                    = Lookup(QStringLiteral("Select * from [VFDs] where [Part Number]=?"), code);
                bool placed = false;
                if (!drives.isEmpty()) {
                    const QString make = textOf(Column(drives.first(), "Make"));
                    const double voltsOut = numberOf(Column(drives.first(), "Voltage Out"));
                    for (int i = 1; i <= gTreeItemCount && !placed; ++i) {
                        const TreeItem& item = gTreeItems[size_t(i)];
                        if (item.Category != QLatin1String("VFD") || item.VfdMake != make)
                            continue;
                        if (item.VfdVoltsOut <= 0 || item.VfdVoltsOut == voltsOut) {
                            CheckLine(tree, i);
                            placed = true;
                        }
                    }
                }
                if (!placed)
                    drop();

            } else if (type == QLatin1String("USER")) {
                if (!QFile::exists(platform::resolvePath(gDataPath, QStringLiteral("UserAddedItems.dat")))) {
                    platform::MsgBox(
                        QStringLiteral(
                            "You are placing a fan on the workbench that has user added options.  You "
                            "current Zephal settings do not allow user defined options."),
                        platform::MsgInformation);
                    continue;
                }
                // A user item without its quantity or price is left like one not found.
                if (Column(row, "Quantity").isNull() || Column(row, "Price").isNull()) {
                    drop();
                    continue;
                }
                const int n = gTreeItemCount + 1;
                if (n > kMaxTreeLines)
                    throw std::out_of_range(kSubscriptOutOfRange);
                const int groupNode = tree->findKey(TreeNodeKey(gTreeUserGroupLine));
                if (groupNode < 0)
                    throw std::runtime_error("Element not found");
                gTreeItemCount = int16_t(n);
                TreeItem& added = gTreeItems[size_t(n)];
                added = TreeItem();
                added.Level = 1;
                added.UserOptionLine = true;
                added.UserQty = float(numberOf(Column(row, "Quantity")));
                added.UserPrice = Currency::fromDouble(numberOf(Column(row, "Price")));
                added.UserName = textOf(Column(row, "Item Name"));
                added.UserCode = textOf(code);
                added.Selected = true;
                added.InTree = true;
                added.HasCheckBox = true;
                added.Caption = UserOptionCaption(added);
                const int node = tree->addChild(groupNode, TreeNodeKey(n), added.Caption);
                tree->setButtonType(node, TreeButton::CheckBox);
                tree->setCheckState(node, 1);
            }
            // Drives are priced again for the restored motor; nothing else is restored.
        }
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
        return;
    }
    if (!dropped.isEmpty())
        platform::MsgBox(DroppedBenchLinesMessage(dropped), platform::MsgExclamation);
    UpdateMotorStatus();
}
