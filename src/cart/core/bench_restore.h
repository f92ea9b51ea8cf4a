#pragma once
// A cart fan group restored onto the bench without a window: the group's [Order Details] rows
// read into bench lines and its model looked up, the move of those lines into [Group Cursor]
// (and out of the cart), and the tree's lines ticked again from the bench lines.

#include "cart/cart_totals.h"
#include "cart/core/bench_core.h"
#include "engine/plenum_answers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <utility>

namespace platform {
class SqlDatabase;
}

// One bench line, its columns in the order they are written.
using BenchRow = QList<std::pair<QString, QVariant>>;

// A cart group as the bench takes it: its bench lines, its model and the catalogue row found
// for it, and what the blower line brings to the bench's boxes and drive.
struct CartGroupOnBench {
    QList<BenchRow> benchRows;
    QString model;
    // The shaft size as stored ("0" when none) and as a number, inches.
    QString shaftText = QStringLiteral("0");
    double shaft = 0;
    // The catalogue row's [Blower ID] (0 when the catalogue has no such model) and [Series].
    QVariant blowerId;
    bool catalogueFound = false;
    QString catalogueSeries;
    // The rotation text of the blower line's notes.
    QString rotationText;
    // The group has a blower line: the fields below are its.
    bool hasBlower = false;
    // The fan quantity as the bench shows it ("1" for a stored quantity below 1).
    QString quantityText;
    QString tag;
    BenchDriveTexts drive;
    // The horsepower of the group's motor as number text (the drive was chosen for it); empty
    // when the group has no motor the catalogue knows.
    QString motorHp;
    // The duty as its number texts: cfm, rpm, in. wg, bhp, static efficiency, ft, deg F.
    QString cfm;
    QString rpm;
    QString sp;
    QString hp;
    QString se;
    QString altitude;
    QString temperature;
    QString userNotes;
    // What the user set on the fan's line outside the bench.
    KeptLineEntries entries;
    // The plenum answers the fan was selected with (none when the line keeps none).
    PlenumAnswers plenum;
    // The fan quantity the group's other lines were stored for.
    double fanQuantity = 0;
};

// Reads the group of the project: the blower line first, then the rest in the order placed; a
// user item's quantity becomes one per fan (benchQuantityText is the quantity for a group
// without a blower line). A blower line without its model or quantity throws ("Invalid use of
// Null"), as does a database error; nothing is written.
CartGroupOnBench ReadCartGroup(
    platform::SqlDatabase& db, int32_t groupId, int32_t orderId, const QString& benchQuantityText);

// Writes the group's bench lines into [Group Cursor], keeps the placing's input of the group
// (placeInputText) with them and, when moveFromCart, deletes the group's cart rows and stores the
// project's totals, whole or not at all; then it returns the totals stored. Throws
// platform::DbError, that of RequireStoredProject for a project without its row.
std::optional<CartTotals> MoveCartGroupToBench(platform::SqlDatabase& db, const CartGroupOnBench& group,
    int32_t groupId, int32_t orderId, bool moveFromCart, const QString& placeInputText);

// The tree's nodes as the restore changes them; the restore changes the lines itself.
class BenchTreeView {
public:
    virtual ~BenchTreeView() = default;
    // The line's node ticked.
    virtual void checkLine(int line) = 0;
    virtual void setLineText(int line, const QString& text) = 0;
    // The blower node's text shows the rotation of line 1.
    virtual void showBlowerRotation() = 0;
    // Whether the line has a node.
    virtual bool hasNode(int line) const = 0;
    // A ticked node with a check box for the new user line, under the group line's node.
    virtual void addUserLine(int groupLine, int line, const QString& caption) = 0;
};

// What the restore reads: the project, the data folder (whose user-items file allows user
// items), the arrangement chosen so far, the freshly built tree's lines, and whether the bench's
// motor line is the one the take-over chose for a handed-over fan (the carry-motor setting): the
// user never chose that motor, so a model that takes none drops it without a word.
struct BenchRestoreInput {
    int32_t orderId = 0;
    bool motorCarriedOver = false;
    // The fan quantity of the cart group the bench lines were read from (0: the lines are no cart
    // group's): each part and option line ticked keeps the quantity the cart held for it.
    double cartFanQuantity = 0;
    QString dataPath;
    QString rotationText;
    BenchTreeLines tree;
};

// What the restore did: the tree's line count (user items added), the arrangement (changed by a
// discharge line), the bench lines the tree had no place for, the boxes to show in order and the
// failure's text, after which the restore did nothing more.
struct BenchRestoreResult {
    bool restored = false;
    int16_t count = 0;
    QString rotationText;
    QStringList dropped;
    QList<BenchNotice> notices;
    QString error;
};

// Ticks the tree's lines from the project's bench lines ([Group Cursor]): the blower's rotation,
// the motor lines that describe its motor, the mounting with its price, parts, options (the
// rotation and discharge lines with their texts), drives, and user items. A line without a place
// in the tree is dropped, and the user is told of the dropped ones.
BenchRestoreResult RestoreTreeFromBenchLines(
    platform::SqlDatabase& db, const BenchRestoreInput& input, BenchTreeView& view);
