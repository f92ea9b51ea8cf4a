#include "cart/core/bench_restore.h"

#include "cart/bench_lines.h"
#include "cart/cart_totals.h"
#include "cart/check_rules.h"
#include "cart/core/bench_kept.h"
#include "cart/workbench_items.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"

#include <QFile>
#include <QSqlRecord>

#include <algorithm>
#include <exception>
#include <stdexcept>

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
// written, naming the cart fan and the column.
QVariant Required(const QSqlRecord& row, const char* column, int32_t groupId)
{
    const QVariant value = Column(row, column);
    if (value.isNull())
        throw platform::DbError(
            QStringLiteral("Fan %1 of the cart has no [%2] on its fan line ([Order Details]).")
                .arg(groupId)
                .arg(QLatin1String(column)));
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

// The restore's walk over the bench lines; throws on a database failure or a tree that cannot
// take a user item.
class TreeRestore {
public:
    TreeRestore(platform::SqlDatabase& db, const BenchRestoreInput& input, BenchTreeView& view,
        BenchRestoreResult& result)
        : mDb(db)
        , mInput(input)
        , mView(view)
        , mResult(result)
        , mItems(*input.tree.items)
    {
    }

    void run()
    {
        const QList<QSqlRecord> rows
            = mDb.rows(QStringLiteral("Select * from [Group Cursor] where [Order Id]=? order by [Order]"),
                { mInput.orderId });
        for (const QSqlRecord& row : rows)
            restore(row);
    }

private:
    QList<QSqlRecord> lookup(const QString& sql, const QVariant& value) { return mDb.rows(sql, { value }); }

    void check(int line)
    {
        mItems[size_t(line)].Selected = true;
        mView.checkLine(line);
    }

    // A part or option line of a cart group keeps the quantity the cart held for it.
    void keepQuantity(int line, const QSqlRecord& row)
    {
        if (mInput.cartFanQuantity <= 0)
            return;
        TreeItem& item = mItems[size_t(line)];
        item.KeptQuantity = numberOf(Column(row, "Quantity"));
        item.KeptFans = mInput.cartFanQuantity;
    }

    int firstLineWithPart(const QString& partNumber) const
    {
        for (int i = 1; i <= mResult.count; ++i)
            if (mItems[size_t(i)].PartNumber == partNumber)
                return i;
        return -1;
    }

    void restore(const QSqlRecord& row)
    {
        const BenchTreeLines& tree = mInput.tree;
        const QString type = textOf(Column(row, "Type"));
        const QVariant code = Column(row, "Code");
        const auto drop = [&] {
            mResult.dropped << DroppedBenchLineText(textOf(Column(row, "Item Name")), textOf(code));
        };

        if (type == kBlowers) {
            const QList<QSqlRecord> blowers = mDb.rows(
                QStringLiteral(
                    "Select * from [Blowers] where [Part Number]=? or [CW Part Number]=? order by rowid"),
                { code, code });
            if (blowers.isEmpty())
                return;
            mItems[1].RotationText = textOf(Column(row, "Notes"));
            mView.showBlowerRotation();

        } else if (type == QLatin1String("MOTORS")) {
            if (tree.motorLine < 0) {
                // A direct-drive model takes no motor: only one the user had is worth a word.
                if (!mInput.motorCarriedOver)
                    drop();
                return;
            }
            const QList<QSqlRecord> motors
                = lookup(QStringLiteral("Select * from [Motors] where [Part Number]=? order by rowid"), code);
            // A motor without its frame cannot be matched: the row is left like one not found.
            if (motors.isEmpty() || Column(motors.first(), "Frame").isNull()) {
                drop();
                return;
            }
            const QSqlRecord& motor = motors.first();
            check(tree.motorLine);
            const double volts = numberOf(Column(row, "Volts"));
            for (int i = 1; i <= mResult.count; ++i) {
                const TreeItem& item = mItems[size_t(i)];
                if (item.Selectable && MotorLineMatches(item, motor, volts))
                    check(i);
            }

        } else if (type == QLatin1String("MOUNTING")) {
            if (tree.mountingLine < 0 || Column(row, "Price").isNull()) {
                drop();
                return;
            }
            check(tree.mountingLine);
            TreeItem& mounting = mItems[size_t(tree.mountingLine)];
            mounting.ListPrice = Currency::fromVariant(Column(row, "Price"));
            mounting.PartNumber = textOf(code);
            mView.setLineText(tree.mountingLine,
                QStringLiteral("Motor and Drives Mounted:  ")
                    + vb::Format(mounting.ListPrice.toDouble(), QStringLiteral("Currency")));

        } else if (type == QLatin1String("PART")) {
            const QList<QSqlRecord> parts
                = lookup(QStringLiteral("Select * from [PARTS] where [Part Number]=? order by rowid"), code);
            const int line
                = parts.isEmpty() ? -1 : firstLineWithPart(textOf(Column(parts.first(), "Part Number")));
            if (line > 0) {
                check(line);
                keepQuantity(line, row);
            } else {
                drop();
            }

        } else if (type == QLatin1String("OPTION")) {
            restoreOption(row, code, drop);

        } else if (type == QLatin1String("VFD")) {
            const QList<QSqlRecord> drives
                = lookup(QStringLiteral("Select * from [VFDs] where [Part Number]=? order by rowid"), code);
            bool placed = false;
            if (!drives.isEmpty()) {
                const QString make = textOf(Column(drives.first(), "Make"));
                const double voltsOut = numberOf(Column(drives.first(), "Voltage Out"));
                for (int i = 1; i <= mResult.count && !placed; ++i) {
                    const TreeItem& item = mItems[size_t(i)];
                    if (item.Category != QLatin1String("VFD") || item.VfdMake != make)
                        continue;
                    if (item.VfdVoltsOut <= 0 || item.VfdVoltsOut == voltsOut) {
                        check(i);
                        placed = true;
                    }
                }
            }
            if (!placed)
                drop();

        } else if (type == QLatin1String("USER")) {
            restoreUserItem(row, code, drop);
        }
        // Drives are priced again for the restored motor; nothing else is restored.
    }

    template <typename Drop> void restoreOption(const QSqlRecord& row, const QVariant& code, const Drop& drop)
    {
        const BenchTreeLines& tree = mInput.tree;
        const QList<QSqlRecord> index
            = lookup(QStringLiteral("Select * from [Option Index] where [Reference]=? order by rowid"), code);
        // One reference names the option of every wheel size and, for switches, several
        // options: the line is the tree's option of that reference, the one stored by name
        // before any other. An index row whose option is missing is left like one not found.
        int line = -1;
        QSqlRecord option;
        const QString storedName = textOf(Column(row, "Item Name"));
        for (const QSqlRecord& entry : index) {
            const QList<QSqlRecord> options
                = lookup(QStringLiteral("Select * from [Options] where [Part Number]=? order by rowid"),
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
        if (line < 1 && tree.rotationLine > 0 && tree.rotationLine <= mResult.count && !textOf(code).isEmpty()
            && mItems[size_t(tree.rotationLine)].PartNumber == textOf(code))
            line = tree.rotationLine;
        if (line < 1) {
            drop();
            return;
        }
        const bool discharge
            = textOf(Column(option, "Description")).contains(QLatin1String("Discharge Position"));
        // The discharge option carries its arrangement in [Frame]; without it the row is
        // incomplete and left alone.
        if (discharge && Column(row, "Frame").isNull()) {
            drop();
            return;
        }
        if (discharge) {
            mResult.rotationText = textOf(Column(row, "Frame"));
            if (tree.dischargeLine > 0 && tree.dischargeLine <= mResult.count) {
                TreeItem& dischargeLine = mItems[size_t(tree.dischargeLine)];
                dischargeLine.Caption = CaptionWithArrangement(dischargeLine.Caption, mResult.rotationText);
                mView.setLineText(tree.dischargeLine, dischargeLine.Caption);
            }
        }
        if (line == tree.rotationLine) {
            // The rotation line keeps the caption stored with the chosen rotation.
            TreeItem& rotation = mItems[size_t(line)];
            rotation.Caption = textOf(Column(row, "Item Name"));
            mView.setLineText(line, rotation.Caption);
            rotation.RotationText.clear();
            return;
        }
        check(line);
        keepQuantity(line, row);
    }

    template <typename Drop>
    void restoreUserItem(const QSqlRecord& row, const QVariant& code, const Drop& drop)
    {
        if (!QFile::exists(platform::resolvePath(mInput.dataPath, QStringLiteral("UserAddedItems.dat")))) {
            mResult.notices.append(
                { QStringLiteral("You are placing a fan on the workbench that has user added "
                                 "options.  You current Zephal settings do not allow user "
                                 "defined options."),
                    platform::MsgInformation });
            return;
        }
        // A user item without its quantity or price is left like one not found.
        if (Column(row, "Quantity").isNull() || Column(row, "Price").isNull()) {
            drop();
            return;
        }
        const int n = mResult.count + 1;
        if (n > kMaxTreeLines)
            throw std::out_of_range(kTreeLinesFull);
        if (!mView.hasNode(mInput.tree.userGroupLine))
            throw std::runtime_error(MissingTreeNodeText(mItems, mInput.tree.userGroupLine).toStdString());
        mResult.count = int16_t(n);
        TreeItem& added = mItems[size_t(n)];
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
        mView.addUserLine(mInput.tree.userGroupLine, n, added.Caption);
    }

    platform::SqlDatabase& mDb;
    const BenchRestoreInput& mInput;
    BenchTreeView& mView;
    BenchRestoreResult& mResult;
    std::array<TreeItem, kMaxTreeLines + 1>& mItems;
};

} // namespace

CartGroupOnBench ReadCartGroup(
    platform::SqlDatabase& db, int32_t groupId, int32_t orderId, const QString& benchQuantityText)
{
    CartGroupOnBench group;
    // The blower line first, then the rest in the order they were placed: a user item's quantity
    // per fan needs the fan quantity before it.
    // The weights go to the bench as the cart shows them, not with a tail an earlier release stored.
    QList<QSqlRecord> rows = db.rowsAsShown(
        QStringLiteral(
            "Select * from [Order Details] where [Group Id]=? and [Order ID]=? order by [Order Detail ID]"),
        { groupId, orderId });
    std::stable_partition(rows.begin(), rows.end(),
        [](const QSqlRecord& row) { return textOf(Column(row, "Type")) == kBlowers; });

    double fanQuantity = vb::Val(benchQuantityText);
    for (const QSqlRecord& row : rows) {
        const QString type = textOf(Column(row, "Type"));
        BenchRow line { { QStringLiteral("Order Id"), orderId },
            { QStringLiteral("Group ID"), numberOf(Column(row, "Group ID")) },
            { QStringLiteral("Code"), textOf(Column(row, "Code")) }, { QStringLiteral("Type"), type } };
        if (type == kBlowers) {
            group.model = Required(row, "Item Name", groupId).toString();
            const double quantity = vb::Val(Required(row, "Quantity", groupId).toString());
            fanQuantity = quantity < 1 ? 1 : quantity;
            // A fan placed without a shaft size is looked up by its model alone, as with 0.
            group.shaftText = textOf(Column(row, "Shaft Diameter"));
            if (group.shaftText.isEmpty())
                group.shaftText = QStringLiteral("0");
            group.rotationText = RotationOfCartNotes(Column(row, "Notes"));
            line.append({ QStringLiteral("Notes"), group.rotationText });

            // What the blower line brings to the bench's boxes and drive.
            group.hasBlower = true;
            const QString storedQuantity = textOf(Column(row, "Quantity"));
            group.quantityText = vb::Val(storedQuantity) < 1 ? QStringLiteral("1") : storedQuantity;
            group.tag = textOf(Column(row, "Tag"));
            group.drive.belt = textOf(Column(row, "Belt"));
            group.drive.motorPulley = textOf(Column(row, "Motor Pulley"));
            group.drive.blowerPulley = textOf(Column(row, "Blower Pulley"));
            group.drive.platform = textOf(Column(row, "Platform"));
            group.drive.frame = textOf(Column(row, "Frame"));
            group.drive.bushing = textOf(Column(row, "Bushing"));
            group.drive.motorPosition = textOf(Column(row, "Motor Position"));
            group.drive.motorRpm = textOf(Column(row, "Motor RPM"));
            group.drive.turnsOpen = textOf(Column(row, "Turns Open"));
            const auto number
                = [&row](const char* column) { return vb::CStr(numberOf(Column(row, column))); };
            group.cfm = number("CFM");
            group.rpm = number("RPM");
            group.sp = number("SP");
            group.hp = number("HP");
            group.se = number("SE");
            group.altitude = number("Altitude");
            group.temperature = number("Temperature");
            group.userNotes = textOf(Column(row, "User Notes"));
            group.entries
                = { Column(row, "Tag Quantity"), Column(row, "Hide Drives"), Column(row, "Hide Motor") };
            group.plenum = LinePlenumAnswers(row);
        } else {
            line.append({ QStringLiteral("Frame"), textOf(Column(row, "Frame")) });
            if (type == QLatin1String("MOTORS")) {
                const QVariant hp = db.scalar(
                    QStringLiteral("Select [HP] from [Motors] where [Part Number]=? order by rowid"),
                    { Column(row, "Code") });
                if (!hp.isNull())
                    group.motorHp = vb::CStr(numberOf(hp));
            }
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
        group.benchRows << line;
    }

    // The model in the catalogue.
    group.fanQuantity = fanQuantity;
    group.shaft = vb::Val(group.shaftText);
    const QList<QSqlRecord> catalogue = group.shaft == 0
        ? db.rows(QStringLiteral("Select * from [Blowers] where [Model]=? order by rowid"), { group.model })
        : db.rows(
            QStringLiteral("Select * from [Blowers] where [Model]=? and [Shaft Diameter]=? order by rowid"),
            { group.model, group.shaft });
    group.catalogueFound = !catalogue.isEmpty();
    group.blowerId = catalogue.isEmpty() ? QVariant(0) : Column(catalogue.first(), "Blower ID");
    if (group.catalogueFound)
        group.catalogueSeries = textOf(Column(catalogue.first(), "Series"));
    return group;
}

std::optional<CartTotals> MoveCartGroupToBench(platform::SqlDatabase& db, const CartGroupOnBench& group,
    int32_t groupId, int32_t orderId, bool moveFromCart, const QString& placeInputText)
{
    std::optional<CartTotals> totals;
    db.inTransaction([&] {
        RequireStoredProject(db, orderId);
        for (const BenchRow& line : group.benchRows)
            db.insertRow(QStringLiteral("Group Cursor"), line);
        KeepBenchPlaceInput(db, orderId, placeInputText);
        if (moveFromCart) {
            KeepCartRowsBeforeMove(db, orderId, groupId);
            db.execute(QStringLiteral("Delete from [Order Details] where [Group Id]=? and [Order ID]=?"),
                { groupId, orderId });
            totals = StoreProjectTotals(db, orderId);
        }
    });
    return totals;
}

BenchRestoreResult RestoreTreeFromBenchLines(
    platform::SqlDatabase& db, const BenchRestoreInput& input, BenchTreeView& view)
{
    BenchRestoreResult result;
    result.count = input.tree.count;
    result.rotationText = input.rotationText;
    try {
        TreeRestore(db, input, view, result).run();
    } catch (const std::exception& error) {
        result.error = platform::ErrorText(error);
        return result;
    }
    result.restored = true;
    if (!result.dropped.isEmpty())
        result.notices.append({ DroppedBenchLinesMessage(result.dropped), platform::MsgExclamation });
    return result;
}
