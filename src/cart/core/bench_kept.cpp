#include "cart/core/bench_kept.h"

#include "cart/bench_lines.h"
#include "cart/cart_totals.h"
#include "cart/core/bench_restore.h"
#include "cart/core/bench_store.h"
#include "cart/motor_query.h"
#include "engine/series_rules.h"
#include "platform/sql_database.h"
#include "platform/text_width.h"
#include "platform/vb_numbers.h"
#include "shell/project_rows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlRecord>

#include <cmath>
#include <limits>

namespace {

using platform::textOf;

// The text fields of the input by their names in the kept text.
struct TextField {
    const char* name;
    QString BenchPlaceInput::*field;
};

const TextField kTexts[] = {
    { "description", &BenchPlaceInput::description },
    { "series", &BenchPlaceInput::seriesText },
    { "model", &BenchPlaceInput::modelText },
    { "quantity", &BenchPlaceInput::quantityText },
    { "shaft", &BenchPlaceInput::shaftText },
    { "cfm", &BenchPlaceInput::cfmText },
    { "sp", &BenchPlaceInput::spText },
    { "rpm", &BenchPlaceInput::rpmText },
    { "se", &BenchPlaceInput::seText },
    { "hp", &BenchPlaceInput::hpText },
    { "altitude", &BenchPlaceInput::altitudeText },
    { "temperature", &BenchPlaceInput::temperatureText },
};

struct DriveField {
    const char* name;
    QString BenchDriveTexts::*field;
};

const DriveField kDriveTexts[] = {
    { "belt", &BenchDriveTexts::belt },
    { "motorPulley", &BenchDriveTexts::motorPulley },
    { "blowerPulley", &BenchDriveTexts::blowerPulley },
    { "frame", &BenchDriveTexts::frame },
    { "bushing", &BenchDriveTexts::bushing },
    { "platform", &BenchDriveTexts::platform },
    { "motorPosition", &BenchDriveTexts::motorPosition },
    { "turnsOpen", &BenchDriveTexts::turnsOpen },
    { "motorRpm", &BenchDriveTexts::motorRpm },
};

struct ResultField {
    const char* name;
    QString DriveResult::*field;
};

const ResultField kResultTexts[] = {
    { "model", &DriveResult::Model },
    { "motorPulley", &DriveResult::MotorPulley },
    { "blowerPulley", &DriveResult::BlowerPulley },
    { "bushing", &DriveResult::Bushing },
    { "belt", &DriveResult::Belt },
    { "motorPosition", &DriveResult::MotorPosition },
    { "motorHp", &DriveResult::MotorHp },
    { "motorRpm", &DriveResult::MotorRpm },
    { "turnsOpen", &DriveResult::TurnsOpen },
    { "shaftDiameter", &DriveResult::ShaftDiameter },
    { "requiredRpm", &DriveResult::RequiredRpm },
    { "platform", &DriveResult::Platform },
    { "formModel", &DriveResult::FormModel },
};

QJsonObject DriveBasisObject(const BenchDriveBasis& basis)
{
    QJsonObject result;
    for (const ResultField& text : kResultTexts)
        result.insert(QLatin1String(text.name), basis.result.*text.field);
    result.insert(QStringLiteral("motorFrame"), int(basis.result.MotorFrame));
    result.insert(QStringLiteral("formActive"), basis.result.FormActive);
    return { { QStringLiteral("driveModel"), basis.driveModel },
        { QStringLiteral("motorSelected"), basis.motorSelected },
        { QStringLiteral("motorFrame"), int(basis.motorFrame) },
        { QStringLiteral("directDriveSeries"), basis.directDriveSeries },
        { QStringLiteral("drivesWithoutMotor"), basis.drivesWithoutMotor },
        { QStringLiteral("blowerMaxHp"), basis.blowerMaxHp }, { QStringLiteral("result"), result } };
}

BenchDriveBasis DriveBasisOf(const QJsonObject& object)
{
    BenchDriveBasis basis;
    basis.driveModel = object.value(QStringLiteral("driveModel")).toString();
    basis.motorSelected = object.value(QStringLiteral("motorSelected")).toBool();
    basis.motorFrame = int16_t(object.value(QStringLiteral("motorFrame")).toInt());
    basis.directDriveSeries = object.value(QStringLiteral("directDriveSeries")).toBool();
    basis.drivesWithoutMotor = object.value(QStringLiteral("drivesWithoutMotor")).toBool();
    basis.blowerMaxHp = object.value(QStringLiteral("blowerMaxHp")).toDouble();
    const QJsonObject result = object.value(QStringLiteral("result")).toObject();
    for (const ResultField& field : kResultTexts)
        basis.result.*field.field = result.value(QLatin1String(field.name)).toString();
    basis.result.MotorFrame = int16_t(result.value(QStringLiteral("motorFrame")).toInt());
    basis.result.FormActive = result.value(QStringLiteral("formActive")).toBool();
    return basis;
}

struct EntryField {
    const char* name;
    QVariant KeptLineEntries::*field;
};

const EntryField kEntries[] = {
    { "tagQuantity", &KeptLineEntries::tagQuantity },
    { "hideDrives", &KeptLineEntries::hideDrives },
    { "hideMotor", &KeptLineEntries::hideMotor },
};

// A kept entry: Null stays Null, a number stays the number the line held.
QJsonValue EntryValue(const QVariant& value)
{
    if (value.isNull())
        return QJsonValue(QJsonValue::Null);
    bool number = false;
    const double figure = value.toDouble(&number);
    return number ? QJsonValue(figure) : QJsonValue(value.toString());
}

QVariant EntryOf(const QJsonValue& value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString())
        return value.toString();
    return {};
}

} // namespace

QString BenchPlaceInputText(const BenchPlaceInput& input)
{
    QJsonObject object;
    object.insert(QStringLiteral("canadaPricing"), input.canadaPricing);
    for (const TextField& text : kTexts)
        object.insert(QLatin1String(text.name), input.*text.field);
    object.insert(QStringLiteral("drives"), input.drives);
    object.insert(QStringLiteral("directDrive"), input.directDrive);
    object.insert(QStringLiteral("motorHp"), double(input.motorHp));
    object.insert(QStringLiteral("motorRpm"), int(input.motorRpm));
    object.insert(QStringLiteral("editedFanRpm"), int(input.editedFanRpm));
    QJsonObject drive;
    for (const DriveField& text : kDriveTexts)
        drive.insert(QLatin1String(text.name), input.drive.*text.field);
    object.insert(QStringLiteral("drive"), drive);
    object.insert(QStringLiteral("driveBasis"), DriveBasisObject(input.driveBasis));
    object.insert(QStringLiteral("insulatedCabinet"), input.insulatedCabinet);
    object.insert(QStringLiteral("insulationAdder"), input.insulationAdder);
    const PlenumAnswers& plenum = input.plenum;
    object.insert(QStringLiteral("plenum"),
        QJsonObject { { QStringLiteral("given"), plenum.given }, { QStringLiteral("model"), plenum.model },
            { QStringLiteral("outletLoss"), plenum.outletLoss }, { QStringLiteral("cfm"), plenum.cfm },
            { QStringLiteral("rpmFactor"), plenum.rpmFactor },
            { QStringLiteral("bhpFactor"), plenum.bhpFactor } });
    QJsonObject entries;
    for (const EntryField& entry : kEntries)
        entries.insert(QLatin1String(entry.name), EntryValue(input.entries.*entry.field));
    object.insert(QStringLiteral("entries"), entries);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

BenchPlaceInput BenchPlaceInputOfText(const QString& text, int32_t orderId)
{
    BenchPlaceInput input;
    input.orderId = orderId;
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    input.canadaPricing = object.value(QStringLiteral("canadaPricing")).toBool();
    for (const TextField& field : kTexts)
        input.*field.field = object.value(QLatin1String(field.name)).toString();
    input.drives = object.value(QStringLiteral("drives")).toBool();
    input.directDrive = object.value(QStringLiteral("directDrive")).toBool();
    input.motorHp = float(object.value(QStringLiteral("motorHp")).toDouble());
    input.motorRpm = int16_t(object.value(QStringLiteral("motorRpm")).toInt());
    input.editedFanRpm = object.value(QStringLiteral("editedFanRpm")).toInt();
    const QJsonObject drive = object.value(QStringLiteral("drive")).toObject();
    for (const DriveField& field : kDriveTexts)
        input.drive.*field.field = drive.value(QLatin1String(field.name)).toString();
    input.driveBasis = DriveBasisOf(object.value(QStringLiteral("driveBasis")).toObject());
    input.insulatedCabinet = object.value(QStringLiteral("insulatedCabinet")).toBool();
    input.insulationAdder = object.value(QStringLiteral("insulationAdder")).toBool();
    const QJsonObject plenum = object.value(QStringLiteral("plenum")).toObject();
    input.plenum.given = plenum.value(QStringLiteral("given")).toBool();
    input.plenum.model = plenum.value(QStringLiteral("model")).toString();
    input.plenum.outletLoss = plenum.value(QStringLiteral("outletLoss")).toDouble();
    input.plenum.cfm = plenum.value(QStringLiteral("cfm")).toDouble();
    input.plenum.rpmFactor = plenum.value(QStringLiteral("rpmFactor")).toDouble(1);
    input.plenum.bhpFactor = plenum.value(QStringLiteral("bhpFactor")).toDouble(1);
    const QJsonObject entries = object.value(QStringLiteral("entries")).toObject();
    for (const EntryField& field : kEntries)
        input.entries.*field.field = EntryOf(entries.value(QLatin1String(field.name)));
    return input;
}

namespace {

// The key of the kept text that holds the lines as they stood before a change, when one is under way.
const QString kLinesBefore = QStringLiteral("linesBeforeChange");

QString KeptText(platform::SqlDatabase& db, int32_t orderId)
{
    return textOf(db.scalar(
        QStringLiteral("select [Placing] from [Bench Placing] where [Order Id]=? order by rowid desc"),
        { orderId }));
}

void ReplaceKeptText(platform::SqlDatabase& db, int32_t orderId, const QString& text)
{
    db.execute(QStringLiteral("Delete from [Bench Placing] where [Order Id]=?"), { orderId });
    db.insertRow(QStringLiteral("Bench Placing"),
        { { QStringLiteral("Order Id"), orderId }, { QStringLiteral("Placing"), text } });
}

// The key of the kept text that holds a cart group's rows as they stood in the cart, from the move
// that took them onto the bench until the bench's first store completes it.
const QString kCartRowsBefore = QStringLiteral("cartRowsBeforeMove");

QString JsonText(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Rows of a table as kept text: every column but the row's own key, a Null kept as Null.
QJsonArray RowsText(const QList<QSqlRecord>& rows, const QLatin1String& ownKey)
{
    QJsonArray kept;
    for (const QSqlRecord& row : rows) {
        QJsonObject line;
        for (int column = 0; column < row.count(); ++column)
            if (row.fieldName(column).compare(ownKey, Qt::CaseInsensitive) != 0)
                line.insert(row.fieldName(column),
                    row.isNull(column) ? QJsonValue(QJsonValue::Null)
                                       : QJsonValue::fromVariant(row.value(column)));
        kept.append(line);
    }
    return kept;
}

// Whether a kept value is of the kind its column holds: a text of a text column, a number of a
// number column that the column takes as a stored project's import takes it (within its range, a
// whole one where the column holds whole numbers); Null in any column.
bool ValueOfColumnKind(const TableColumn& column, const QJsonValue& value)
{
    if (value.isNull())
        return true;
    if (column.kind == ColumnKind::Text)
        return value.isString();
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    if (column.kind == ColumnKind::Integer && number != std::nearbyint(number))
        return false;
    try {
        ConvertForColumn(number, column);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The kinds of line the cart writes, compared as the database compares its texts: without regard to
// case. A line of another kind is no part of a fan the cart knows: a group of such lines has no fan
// line, and no placing, restore or print reads it.
const char* const kLineKinds[]
    = { "BLOWERS", "MOTORS", "DRIVES", "MOUNTING", "OPTION", "PART", "VFD", "USER" };

bool KnownLineKind(const QJsonValue& type)
{
    for (const char* kind : kLineKinds)
        if (type.toString().compare(QLatin1String(kind), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Whether a kept row's quantity is one the cart's own windows could have stored: a fan line holds
// the number of fans, the whole number of the quantity box (16 bits); any line at most a Single's
// range (a user item's quantity per fan, times the fans), and times each of its prices an amount of
// money (the line's extended amount, and its share of the project's totals). A row past them, put
// back, leaves totals no project can hold, and the fan is placed at no start. Null counts as none.
bool QuantityTheCartStores(const QHash<QString, QJsonValue>& row, bool fanLine)
{
    const QJsonValue value = row.value(QStringLiteral("quantity"));
    if (value.isNull() || value.isUndefined())
        return true;
    const double quantity = value.toDouble();
    if (fanLine
        && !(quantity == std::nearbyint(quantity) && quantity >= std::numeric_limits<int16_t>::min()
            && quantity <= std::numeric_limits<int16_t>::max()))
        return false;
    // The fan line's money counts as every other line's: its amount goes into the totals too.
    if (!(std::fabs(quantity) <= double(std::numeric_limits<float>::max())))
        return false;
    try {
        for (const char* price : { "price", "cost", "quote" })
            LineAmount(quantity, row.value(QLatin1String(price)).toVariant());
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The rows a kept text holds to be written back into a table, checked as the rest of the kept input
// is: an array of rows, each of the project and of one group, the fan's (`fanGroup`, when the bench
// lines name it), a Null group allowed where the table's rows may lack one; every name one of the
// table's columns but its own key, compared without regard to case, and named once in its row (two
// spellings of one column would write only one of their values); each value of its column's kind,
// and one the cart's own windows could have stored: a kind of line the cart writes and a quantity
// it takes; one fan line at most, and one motor and one drives line (a fan's rows given twice would
// put it back twice; two equal option or user lines can be genuine), and the fan line itself where
// the rows are a cart group (`withFanLine`). The rows that fail are none to write back.
bool KeptRowsFit(platform::SqlDatabase& db, const QString& table, const QLatin1String& ownKey,
    const QJsonValue& kept, int32_t orderId, const std::optional<int32_t>& fanGroup, bool nullGroup,
    bool withFanLine)
{
    if (!kept.isArray())
        return false;
    QHash<QString, TableColumn> declared;
    for (const TableColumn& column : TableColumns(db, table))
        declared.insert(column.name.toCaseFolded(), column);
    declared.remove(QString(ownKey).toCaseFolded());
    const QString orderColumn = QStringLiteral("order id");
    const QString groupColumn = QStringLiteral("group id");
    const QString typeColumn = QStringLiteral("type");
    QHash<QString, int> onceAFan { { QStringLiteral("blowers"), 0 }, { QStringLiteral("motors"), 0 },
        { QStringLiteral("drives"), 0 } };
    std::optional<int32_t> group = fanGroup;
    for (const QJsonValue& value : kept.toArray()) {
        if (!value.isObject())
            return false;
        const QJsonObject row = value.toObject();
        bool ofProject = false;
        QHash<QString, QJsonValue> named;
        for (auto column = row.begin(); column != row.end(); ++column) {
            const QString name = column.key().toCaseFolded();
            if (named.contains(name) || !declared.contains(name)
                || !ValueOfColumnKind(declared.value(name), column.value()))
                return false;
            named.insert(name, column.value());
            if (name == orderColumn)
                ofProject = column.value().isDouble() && column.value().toDouble() == orderId;
            if (name == typeColumn) {
                const auto lines = onceAFan.find(column.value().toString().toCaseFolded());
                if (lines != onceAFan.end() && ++*lines > 1)
                    return false;
            }
            if (name != groupColumn)
                continue;
            if (column.value().isNull()) {
                if (!nullGroup)
                    return false;
                continue;
            }
            const auto rowGroup = int32_t(column.value().toDouble());
            if (group && *group != rowGroup)
                return false;
            group = rowGroup;
        }
        const QJsonValue type = named.value(typeColumn);
        if (!ofProject || !KnownLineKind(type)
            || !QuantityTheCartStores(named, type.toString().toCaseFolded() == QLatin1String("blowers")))
            return false;
    }
    return !withFanLine || onceAFan.value(QStringLiteral("blowers")) == 1;
}

// The group of the project's bench fan: its fan line's; none when the lines hold no fan line.
std::optional<int32_t> BenchFanGroup(platform::SqlDatabase& db, int32_t orderId)
{
    const QList<QSqlRecord> fan = db.rows(QStringLiteral("select [Group ID] from [Group Cursor] where [Order "
                                                         "Id]=? and [Type]='BLOWERS' order by [Order]"),
        { orderId });
    if (fan.isEmpty() || fan.first().isNull(0))
        return std::nullopt;
    return int32_t(platform::numberOf(fan.first().value(0)));
}

void InsertKeptRows(platform::SqlDatabase& db, const QString& table, const QJsonArray& rows)
{
    for (const QJsonValue& value : rows) {
        QList<std::pair<QString, QVariant>> fields;
        const QJsonObject line = value.toObject();
        for (auto column = line.begin(); column != line.end(); ++column)
            // A Null stays Null: the JSON null's own variant would be bound as an empty text.
            fields.append(
                { column.key(), column.value().isNull() ? QVariant() : column.value().toVariant() });
        db.insertRow(table, fields);
    }
}

// Whether lines kept from before a change were kept beside an input of the boxes: so the text's
// flag says, and so does any input the text holds beside those lines and the cart rows kept (whole
// or damaged, however its flag reads): lines kept beside one hold its fan line.
bool KeptBesideAnInput(const QJsonObject& object)
{
    const QString flag = QStringLiteral("inputKept");
    if (object.value(flag).toBool())
        return true;
    for (auto field = object.begin(); field != object.end(); ++field)
        if (field.key() != kLinesBefore && field.key() != kCartRowsBefore && field.key() != flag)
            return true;
    return false;
}

} // namespace

void KeepBenchPlaceInput(
    platform::SqlDatabase& db, int32_t orderId, const QString& inputText, BenchLinesWritten lines)
{
    QString text = inputText;
    if (lines == BenchLinesWritten::No) {
        const QJsonObject kept = QJsonDocument::fromJson(KeptText(db, orderId).toUtf8()).object();
        const QJsonValue before = kept.value(kLinesBefore);
        const QJsonValue cartRows = kept.value(kCartRowsBefore);
        if (before.isArray() || cartRows.isArray()) {
            QJsonObject object = QJsonDocument::fromJson(inputText.toUtf8()).object();
            if (before.isArray()) {
                object.insert(kLinesBefore, before);
                // The boxes are kept now: put back, the lines come with this input.
                object.insert(QStringLiteral("inputKept"), true);
            }
            if (cartRows.isArray())
                object.insert(kCartRowsBefore, cartRows);
            text = JsonText(object);
        }
    }
    ReplaceKeptText(db, orderId, text);
}

void KeepBenchLinesBeforeChange(platform::SqlDatabase& db, int32_t orderId)
{
    const QString kept = KeptText(db, orderId);
    QJsonObject object = QJsonDocument::fromJson(kept.toUtf8()).object();
    // A change begun and not stored yet keeps the lines from before the first.
    if (object.value(kLinesBefore).isArray())
        return;
    const QJsonArray lines
        = RowsText(db.rows(QStringLiteral("select * from [Group Cursor] where [Order Id]=? order by [Order]"),
                       { orderId }),
            QLatin1String("Order"));
    // Lines that had no input beside them get none from this either.
    object.insert(QStringLiteral("inputKept"), !kept.isEmpty());
    object.insert(kLinesBefore, lines);
    ReplaceKeptText(db, orderId, JsonText(object));
}

KeptRows PutBackBenchLinesBeforeChange(platform::SqlDatabase& db, int32_t orderId)
{
    QJsonObject object = QJsonDocument::fromJson(KeptText(db, orderId).toUtf8()).object();
    if (!object.contains(kLinesBefore))
        return KeptRows::None;
    const QJsonValue before = object.value(kLinesBefore);
    const bool inputKept = KeptBesideAnInput(object);
    // Lines a copy wrote carry the other fan's group: only the drives line may lack one. An input
    // is kept only beside a fan's lines: lines before the change kept with one hold its fan line
    // (none, put back, would drop the fan the bench holds).
    const bool fit = KeptRowsFit(db, QStringLiteral("Group Cursor"), QLatin1String("Order"), before, orderId,
        BenchFanGroup(db, orderId), true, inputKept);
    if (fit) {
        db.execute(QStringLiteral("Delete from [Group Cursor] where [Order Id]=?"), { orderId });
        InsertKeptRows(db, QStringLiteral("Group Cursor"), before.toArray());
    }
    object.remove(kLinesBefore);
    object.remove(QStringLiteral("inputKept"));
    // Lines that cannot be put back leave the bench as it stands, with the input kept beside it
    // (none, where the lines kept none; a cart fan's rows kept to undo its move stay all the same).
    if (inputKept)
        ReplaceKeptText(db, orderId, JsonText(object));
    else if (object.value(kCartRowsBefore).isArray())
        ReplaceKeptText(
            db, orderId, JsonText(QJsonObject { { kCartRowsBefore, object.value(kCartRowsBefore) } }));
    else
        db.execute(QStringLiteral("Delete from [Bench Placing] where [Order Id]=?"), { orderId });
    return fit ? KeptRows::PutBack : KeptRows::Unfit;
}

void KeepCartRowsBeforeMove(platform::SqlDatabase& db, int32_t orderId, int32_t groupId)
{
    QJsonObject object = QJsonDocument::fromJson(KeptText(db, orderId).toUtf8()).object();
    object.insert(kCartRowsBefore,
        RowsText(db.rows(QStringLiteral("select * from [Order Details] where [Group Id]=? and [Order ID]=? "
                                        "order by [Order Detail ID]"),
                     { groupId, orderId }),
            QLatin1String("Order Detail ID")));
    ReplaceKeptText(db, orderId, JsonText(object));
}

KeptRows PutBackCartRowsBeforeMove(platform::SqlDatabase& db, int32_t orderId, int32_t& groupId)
{
    QJsonObject object = QJsonDocument::fromJson(KeptText(db, orderId).toUtf8()).object();
    if (!object.contains(kCartRowsBefore))
        return KeptRows::None;
    const QJsonValue rows = object.value(kCartRowsBefore);
    // The rows go back under the bench fan's own group, which the move left free in the cart; a
    // group has its fan line, so rows without one (none at all) are no move to undo. A bench whose
    // lines are gone (an earlier release's end deleted them) leaves the rows their own group.
    std::optional<int32_t> group = BenchFanGroup(db, orderId);
    const bool linesGone
        = db.scalar(QStringLiteral("select count(*) from [Group Cursor] where [Order Id]=?"), { orderId })
              .toLongLong()
        == 0;
    if (linesGone && rows.isArray() && !rows.toArray().isEmpty()) {
        const QJsonObject first = rows.toArray().first().toObject();
        for (auto column = first.begin(); column != first.end(); ++column)
            if (column.key().compare(QLatin1String("Group ID"), Qt::CaseInsensitive) == 0
                && column.value().isDouble()
                && column.value().toDouble() == std::nearbyint(column.value().toDouble())
                && std::fabs(column.value().toDouble()) <= std::numeric_limits<int32_t>::max())
                group = int32_t(column.value().toDouble());
    }
    const bool fit = group && *group > 0
        && KeptRowsFit(db, QStringLiteral("Order Details"), QLatin1String("Order Detail ID"), rows, orderId,
            group, false, true)
        && db.scalar(
                 QStringLiteral("select count(*) from [Order Details] where [Order ID]=? and [Group ID]=?"),
                 { orderId, *group })
                .toLongLong()
            == 0;
    if (!fit) {
        // Without lines they are all that is left of the fan: kept as they are, for the user.
        if (linesGone)
            return KeptRows::Unfit;
        object.remove(kCartRowsBefore);
        ReplaceKeptText(db, orderId, JsonText(object));
        return KeptRows::Unfit;
    }
    InsertKeptRows(db, QStringLiteral("Order Details"), rows.toArray());
    DeleteBenchRows(db, orderId);
    StoreProjectTotals(db, orderId);
    groupId = *group;
    return KeptRows::PutBack;
}

bool KeepsCartRowsBeforeMove(platform::SqlDatabase& db, int32_t orderId)
{
    return QJsonDocument::fromJson(KeptText(db, orderId).toUtf8()).object().contains(kCartRowsBefore);
}

namespace {

bool HoldsKinds(const QJsonObject& object, std::initializer_list<const char*> names, QJsonValue::Type kind)
{
    for (const char* name : names)
        if (object.value(QLatin1String(name)).type() != kind)
            return false;
    return true;
}

// Whether a kept text holds every field BenchPlaceInputText writes, each of its kind of value. A
// field missing or of another kind would be read as nothing typed: the fan placed blank.
bool IsBenchPlaceInput(const QJsonObject& object)
{
    for (const TextField& text : kTexts)
        if (!object.value(QLatin1String(text.name)).isString())
            return false;
    const QJsonObject drive = object.value(QStringLiteral("drive")).toObject();
    for (const DriveField& text : kDriveTexts)
        if (!drive.value(QLatin1String(text.name)).isString())
            return false;
    const QJsonValue entries = object.value(QStringLiteral("entries"));
    for (const EntryField& entry : kEntries) {
        const QJsonValue value = entries.toObject().value(QLatin1String(entry.name));
        if (!value.isNull() && !value.isDouble() && !value.isString())
            return false;
    }
    const QJsonObject plenum = object.value(QStringLiteral("plenum")).toObject();
    return object.value(QStringLiteral("drive")).isObject() && entries.isObject()
        && object.value(QStringLiteral("plenum")).isObject()
        && HoldsKinds(object,
            { "canadaPricing", "drives", "directDrive", "insulatedCabinet", "insulationAdder" },
            QJsonValue::Bool)
        && HoldsKinds(object, { "motorHp", "motorRpm", "editedFanRpm" }, QJsonValue::Double)
        && HoldsKinds(plenum, { "given" }, QJsonValue::Bool)
        && HoldsKinds(plenum, { "model" }, QJsonValue::String)
        && HoldsKinds(plenum, { "outletLoss", "cfm", "rpmFactor", "bhpFactor" }, QJsonValue::Double);
}

// Whether the model box's text names the fan of the bench lines: the model, followed by its shaft
// size where the list shows shaft sizes ("XQJ-24:  1 3/16").
bool NamesModel(const QString& modelText, const QString& model)
{
    return modelText.section(QLatin1Char(':'), 0, 0).trimmed().compare(model, Qt::CaseInsensitive) == 0;
}

// A motor frame as a text gives it ("184T": 184); none where that is no whole number a frame
// field holds (99999, 1e39, 143.5): a frame that cannot be known, never a failure of the fan.
std::optional<int16_t> FrameNumber(const QString& text)
{
    const double frame = vb::Val(text);
    if (frame != std::nearbyint(frame) || frame < std::numeric_limits<int16_t>::min()
        || frame > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return int16_t(frame);
}

// The drive basis of an input an earlier release kept, which held none, worked out as the window
// works it out for the bench: the model as the catalogue names the fan line's, whether a motor is
// chosen (the bench lines hold its line) and that motor's frame, whether the series' fans are
// direct-drive plenum fans or the model takes drives but offers no motor (then its largest motor),
// and the drive result as the bench's drive texts give it, kept for the model and motor as the
// drive of a cart fan restored onto the bench is. False when a figure of it cannot be known: the
// fan line's model is not in the catalogue, the chosen motor's frame is not, or the bench's drive
// frame is none.
bool WorkOutDriveBasis(platform::SqlDatabase& db, BenchPlaceInput& input)
{
    BenchDriveBasis& basis = input.driveBasis;
    basis = {};
    basis.directDriveSeries = IsDirectDrivePlenumSeries(input.seriesText);
    const QVariant code = db.scalar(QStringLiteral("select [Code] from [Group Cursor] where [Order Id]=? and "
                                                   "[Type]='BLOWERS' order by [Order]"),
        { input.orderId });
    const QList<QSqlRecord> blowers = db.rows(
        QStringLiteral("select * from [Blowers] where [Part Number]=? or [CW Part Number]=? order by rowid"),
        { code, code });
    bool known = !blowers.isEmpty();
    if (known) {
        const QSqlRecord& blower = blowers.first();
        basis.driveModel = textOf(blower.value(QStringLiteral("Model"))).trimmed();
        basis.drivesWithoutMotor = !platform::boolOf(blower.value(QStringLiteral("Motor")))
            && platform::boolOf(blower.value(QStringLiteral("Drives")));
        if (basis.drivesWithoutMotor)
            basis.blowerMaxHp = BlowerMaxHp(db, blower.value(QStringLiteral("Blower ID")));
    }
    const QList<QSqlRecord> motor
        = db.rows(QStringLiteral("select [Frame] from [Motors] where [Part Number]=(select "
                                 "[Code] from [Group Cursor] where [Order Id]=? and "
                                 "[Type]='MOTORS' order by [Order] limit 1) order by rowid"),
            { input.orderId });
    basis.motorSelected
        = db.scalar(QStringLiteral("select count(*) from [Group Cursor] where [Order Id]=? and "
                                   "[Type]='MOTORS'"),
                { input.orderId })
              .toLongLong()
        > 0;
    if (basis.motorSelected) {
        // The tree offers a frame pair (143/145) as its lower frame.
        const std::optional<int16_t> frame
            = FrameNumber(motor.isEmpty() ? QString() : textOf(motor.first().value(0)));
        known = known && frame && *frame > 0;
        basis.motorFrame = FrameOfPair(frame.value_or(0));
    }

    // A bench without a drive leaves no drive result: the pricing chooses one afresh.
    const BenchDriveTexts& drive = input.drive;
    if (drive.blowerPulley.isEmpty() && drive.motorPulley.isEmpty())
        return known;
    DriveResult& result = basis.result;
    result.Belt = drive.belt;
    result.MotorPulley = drive.motorPulley;
    result.BlowerPulley = drive.blowerPulley;
    result.Bushing = drive.bushing;
    const std::optional<int16_t> frame = FrameNumber(drive.frame);
    known = known && frame;
    result.MotorFrame = frame.value_or(0);
    result.MotorPosition = drive.motorPosition;
    result.MotorRpm = drive.motorRpm;
    result.TurnsOpen = drive.turnsOpen;
    result.Platform = drive.platform;
    result.ShaftDiameter = vb::CStrSingle(float(vb::Val(input.shaftText)));
    result.MotorHp = vb::CStr(basis.drivesWithoutMotor ? basis.blowerMaxHp : double(input.motorHp));
    result.FormModel = DriveModelOfListText(input.modelText);
    result.FormActive = true;
    return known;
}

// Whether the catalogue's texts of a kept input (the model's description, series and shaft) fit
// the columns of the fan line the placing writes them into: a line holding one past its width is
// refused by the project's export and import, and no box edits it. The catalogue's own fit: a kept
// text past them was never the catalogue's.
bool CatalogueTextsFit(platform::SqlDatabase& db, const BenchPlaceInput& input)
{
    const std::pair<const QString&, const char*> placed[] = {
        { input.description, "Notes" },
        { input.seriesText, "Series" },
        { input.shaftText, "Shaft Diameter" },
    };
    for (const auto& [text, column] : placed)
        if (!platform::TextFitsWidth(
                text, platform::TextColumnWidth(db, QStringLiteral("Order Details"), QLatin1String(column))))
            return false;
    return true;
}

// Whether the input's direct-drive flag is the one the window keeps for its series: the bench ticks
// it for a fixed-performance series and clears it for any other, and no box changes it. Set on a
// belt-drive fan, the placing would rate the fan in the direct-drive tables, which do not list it.
bool DirectDriveOfItsSeries(const BenchPlaceInput& input)
{
    QString series = input.seriesText;
    QString familyCode;
    return input.directDrive == IsFixedPerformanceSeries(series, familyCode);
}

} // namespace

bool ReadKeptBenchPlaceInput(
    platform::SqlDatabase& db, int32_t orderId, BenchPlaceInput& input, KeptInputRead* read)
{
    if (read)
        *read = {};
    const QList<QSqlRecord> rows = db.rows(
        QStringLiteral("select [Placing] from [Bench Placing] where [Order Id]=? order by rowid desc"),
        { orderId });
    if (rows.isEmpty())
        return false;
    const QString text = textOf(rows.first().value(0));
    QJsonParseError parsing;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parsing);
    const BenchPlaceInput kept = BenchPlaceInputOfText(text, orderId);
    // Lines without a fan line have no model to hold the input against.
    const QString fanModel
        = textOf(db.scalar(QStringLiteral("select [Item Name] from [Group Cursor] where "
                                          "[Order Id]=? and [Type]='BLOWERS' order by [Order]"),
                     { orderId }))
              .trimmed();
    if (parsing.error != QJsonParseError::NoError || !document.isObject()
        || !IsBenchPlaceInput(document.object()) || !CatalogueTextsFit(db, kept)
        || !DirectDriveOfItsSeries(kept) || (!fanModel.isEmpty() && !NamesModel(kept.modelText, fanModel))) {
        if (read)
            read->unfit = true;
        return false;
    }
    input = kept;
    // The last release kept no drive basis: everything else it kept is used as it stands.
    if (!document.object().contains(QStringLiteral("driveBasis"))) {
        const bool known = WorkOutDriveBasis(db, input);
        if (read)
            read->driveBasisUnknown = !known;
    }
    return true;
}

void DeleteBenchRows(platform::SqlDatabase& db, int32_t orderId)
{
    db.execute(QStringLiteral("Delete from [Group Cursor] where [Order Id]=?"), { orderId });
    db.execute(QStringLiteral("Delete from [Bench Placing] where [Order Id]=?"), { orderId });
}

void DropBenchLines(platform::SqlDatabase& db, int32_t orderId)
{
    db.inTransaction([&db, orderId] { DeleteBenchRows(db, orderId); });
}

void MoveBenchToProject(platform::SqlDatabase& db, int32_t fromOrderId, int32_t toOrderId)
{
    if (fromOrderId == toOrderId)
        return;
    db.inTransaction([&db, fromOrderId, toOrderId] {
        DeleteBenchRows(db, toOrderId);
        // A line the store writes without a group (the drives) keeps none.
        db.execute(
            QStringLiteral("Update [Group Cursor] set [Order Id]=?, [Group ID]=case when [Group ID] is "
                           "null then null else 0 end where [Order Id]=?"),
            { toOrderId, fromOrderId });
        const QString kept = KeptText(db, fromOrderId);
        db.execute(QStringLiteral("Delete from [Bench Placing] where [Order Id]=?"), { fromOrderId });
        if (kept.isEmpty())
            return;
        QJsonObject object = QJsonDocument::fromJson(kept.toUtf8()).object();
        // The fan is a new fan of the project now open: nothing kept to put it back into the cart
        // of the project left may do so.
        const bool cartRows = object.contains(kCartRowsBefore);
        object.remove(kCartRowsBefore);
        const QJsonValue before = object.value(kLinesBefore);
        if (before.isArray()) {
            // Lines kept to put back a cart group of the project left would, put back, place that
            // group in the project now open: they are the new fan's as well.
            QJsonArray lines;
            for (const QJsonValue& value : before.toArray()) {
                QJsonObject line = value.toObject();
                for (auto column = line.begin(); column != line.end(); ++column) {
                    if (column.key().compare(QLatin1String("Order Id"), Qt::CaseInsensitive) == 0)
                        column.value() = toOrderId;
                    else if (column.key().compare(QLatin1String("Group ID"), Qt::CaseInsensitive) == 0
                        && !column.value().isNull())
                        column.value() = 0;
                }
                lines.append(line);
            }
            object.insert(kLinesBefore, lines);
        }
        // A text that is no input (damaged) goes as it is: the start reads it as it would have.
        ReplaceKeptText(db, toOrderId, before.isArray() || cartRows ? JsonText(object) : kept);
    });
}

void TakeCatalogueModel(platform::SqlDatabase& db, const QSqlRecord& blower, BenchPlaceInput& input)
{
    input.description = textOf(blower.value(QStringLiteral("Description"))).trimmed();
    input.shaftText = vb::CStr(vb::Val(textOf(blower.value(QStringLiteral("Shaft Diameter")))));
    input.seriesText = textOf(blower.value(QStringLiteral("Series")));
    QString name = input.seriesText;
    QString familyCode;
    input.directDrive = IsFixedPerformanceSeries(name, familyCode);
    const QList<QSqlRecord> series = db.rows(
        QStringLiteral("Select * from Series where [Series]=? order by rowid"), { input.seriesText });
    // A series the catalogue does not describe sells drives unless its fans are direct drive; a
    // Null drive flag is no drive.
    const QVariant drives = series.isEmpty() ? QVariant() : series.first().value(QStringLiteral("Drives"));
    input.drives = series.isEmpty() ? !input.directDrive : !drives.isNull() && drives.toDouble() != 0;
}

BenchPlaceInput CartGroupPlaceInput(
    platform::SqlDatabase& db, const CartGroupOnBench& group, int32_t orderId, bool canadaPricing)
{
    BenchPlaceInput input;
    input.orderId = orderId;
    input.canadaPricing = canadaPricing;
    input.modelText = group.model.trimmed();
    input.quantityText = group.quantityText.isEmpty() ? QStringLiteral("1") : group.quantityText;
    input.shaftText = group.shaftText;
    const QList<QSqlRecord> blowers
        = db.rows(QStringLiteral("select * from [Blowers] where [Blower ID]=?"), { group.blowerId });
    if (!blowers.isEmpty())
        TakeCatalogueModel(db, blowers.first(), input);
    input.cfmText = group.cfm;
    input.spText = group.sp;
    input.rpmText = group.rpm;
    input.seText = group.se;
    input.hpText = group.hp;
    input.altitudeText = group.altitude;
    input.temperatureText = group.temperature;
    input.motorHp = float(vb::Val(group.motorHp));
    input.motorRpm = int16_t(vb::CInt(vb::Val(group.drive.motorRpm)));
    input.editedFanRpm = vb::CLng(vb::Val(group.rpm));
    input.drive = group.drive;
    input.plenum = group.plenum;
    input.entries = group.entries;
    return input;
}
