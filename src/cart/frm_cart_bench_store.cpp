// The bench's priced lines in [Group Cursor], and its unit and extended prices.
//
// Every line is worked out first (the catalogue look-ups, the drive pricing, the drive-line
// checks with their messages); the project's old lines are then replaced in one transaction,
// so a failure anywhere leaves the previous bench lines whole and the price boxes as they were.

#include "cart/bench_lines.h"
#include "cart/cart_globals.h"
#include "cart/frm_cart.h"
#include "cart/model_list.h"
#include "cart/workbench_items.h"
#include "cart/workbench_tree.h"
#include "engine/engine_globals.h"
#include "platform/db_error.h"
#include "platform/gui/product_tree.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>

namespace {

using platform::textOf;

// A catalogue number as the bench reads it: the field's text by the leading-number rule, Null
// and empty as 0.
double NumberOf(const QSqlRecord& row, const QString& column)
{
    return vb::Val(textOf(row.value(column)));
}

QList<QSqlRecord> Rows(const QString& sql, const QVariantList& values)
{
    return gPriceDb->rows(sql, values);
}

QList<QSqlRecord> Rows(const SqlCondition& query)
{
    if (query.isEmpty())
        return {};
    return gPriceDb->rows(query.text, query.values);
}

// The quantity of a part or option line: the fan quantity times the index row's multiplier
// when that is above 1.
double ScaledQuantity(int16_t quantity, const QSqlRecord& index)
{
    const double multiplier = NumberOf(index, QStringLiteral("Multiplier"));
    return multiplier > 1 ? quantity * multiplier : double(quantity);
}

// What a checked line's look-up needs of the bench.
struct BenchContext {
    int16_t quantity = 0;
    BenchBasis basis;
    QString priceField;
    QString blowerSeries;
    QString listText; // the model as the part index names it
    QString modelKey; // the model as the option index names it
};

void SetWeights(BenchLine& line, const QSqlRecord& row)
{
    line.set(QStringLiteral("Unit Weight"), NumberOf(row, QStringLiteral("Net Weight")));
    line.set(QStringLiteral("Ship Weight"), NumberOf(row, QStringLiteral("Ship Weight")));
}

// The line of a checked part: none when [PARTS] does not hold it or [Part Index] does not list
// it for the blower's series or the model.
std::optional<BenchLine> PartLine(const TreeItem& item, const BenchContext& bench)
{
    const QList<QSqlRecord> parts
        = Rows(QStringLiteral("Select * from [PARTS] where [Part Number]=?"), { item.PartNumber });
    if (parts.isEmpty())
        return std::nullopt;
    const QList<QSqlRecord> index = Rows(
        QStringLiteral("Select * from [Part Index] where [Part Number]=? and ([Series]=? or [Model]=?)"),
        { item.PartNumber, bench.blowerSeries, bench.listText });
    if (index.isEmpty())
        return std::nullopt;
    const QSqlRecord& part = parts.first();
    BenchLine line = MakeBenchLine(QStringLiteral("PART"), textOf(part.value(QStringLiteral("Part Number"))),
        textOf(part.value(QStringLiteral("Description"))),
        Currency::fromVariant(part.value(bench.priceField)), ScaledQuantity(bench.quantity, index.first()),
        true, bench.basis);
    SetWeights(line, part);
    return line;
}

// The line of a checked option: none when [Options] does not hold it or [Option Index] has no
// row for it. Switches and carbon filters are priced whatever the fan; other options only for
// the blower's series or the model.
std::optional<BenchLine> OptionLine(const frmCart& form, const TreeItem& item, const BenchContext& bench)
{
    const QList<QSqlRecord> options
        = Rows(QStringLiteral("Select * from [Options] where [Part Number]=?"), { item.PartNumber });
    if (options.isEmpty())
        return std::nullopt;
    const QSqlRecord& option = options.first();
    const auto flag
        = [&option](const char* column) { return platform::boolOf(option.value(QLatin1String(column))); };
    const bool anyFan
        = flag("Disconnect Switch") || flag("DS Box") || flag("DS Cover") || flag("Carbon Filter");
    const QList<QSqlRecord> index = anyFan
        ? Rows(QStringLiteral("Select * from [Option Index] where [Part Number]=?"), { item.PartNumber })
        : Rows(QStringLiteral(
                   "Select * from [Option Index] where [Part Number]=? and ([Series]=? or [Model]=?)"),
            { item.PartNumber, bench.blowerSeries, bench.modelKey });
    if (index.isEmpty())
        return std::nullopt;
    const QSqlRecord& row = index.first();
    const QString description = textOf(option.value(QStringLiteral("Description")));
    BenchLine line = MakeBenchLine(QStringLiteral("OPTION"), textOf(row.value(QStringLiteral("Reference"))),
        form.OptionCaption(textOf(option.value(QStringLiteral("Part Number"))),
            row.value(QStringLiteral("Reference")), description),
        Currency::fromVariant(row.value(bench.priceField)), ScaledQuantity(bench.quantity, row), true,
        bench.basis);
    if (description.contains(QLatin1String("Discharge Position")))
        line.set(QStringLiteral("Frame"), gRotationText);
    SetWeights(line, row);
    return line;
}

// Replaces the project's bench lines with these, whole or not at all.
void ReplaceBenchLines(int32_t orderId, const QList<BenchLine>& lines)
{
    gPriceDb->inTransaction([orderId, &lines] {
        gPriceDb->execute(QStringLiteral("Delete from [Group Cursor] where [Order Id]=?"), { orderId });
        for (const BenchLine& line : lines)
            gPriceDb->insertRow(QStringLiteral("Group Cursor"), line.fields);
    });
}

// Unchecks the tree line and its node, so that the tree shows what was stored.
void UncheckLine(ProductTree* tree, int line)
{
    gTreeItems[size_t(line)].Selected = false;
    const int node = tree ? tree->findKey(TreeNodeKey(line)) : -1;
    if (node >= 0)
        tree->setCheckState(node, 0);
}

} // namespace

void frmCart::StoreBenchToGroupCursor()
{
    if (mLoadingBench)
        return;
    if (cboList->currentIndex() < 0)
        return;

    QList<BenchLine> lines;
    int16_t quantity = 0;
    try {
        const QString listText = cboList->currentText();
        const QString seriesText = cboSeries->currentText();
        const QString modelKey
            = BenchModelKey(listText, seriesText, chkDirectDriveOnWorkBench->checkState() == Qt::Checked);
        // The quantity is read before anything changes: a quantity out of range stores nothing.
        quantity = BenchQuantity(cboQuantity->currentText());
        const BenchBasis basis { mBenchMultiplier, mMarkUpFraction, mMarkUpMethod };
        const QString priceField = gPriceField;
        const auto owned = [this](BenchLine line) {
            line.set(QStringLiteral("Order Id"), gOrderId);
            line.set(QStringLiteral("Group ID"), mCursorGroupId);
            return line;
        };

        // The blower.
        QString blowerSeries;
        double blowerMaxHp = 0;
        const QList<QSqlRecord> blowers
            = Rows(QStringLiteral("select * from [Blowers] where [Blower ID]=?"), { cboList->currentData() });
        if (!blowers.isEmpty()) {
            const QSqlRecord& blower = blowers.first();
            const QString rotation = gTreeItems[1].RotationText;
            BenchLine line = owned(MakeBenchLine(QStringLiteral("BLOWERS"),
                BlowerLineCode(rotation, textOf(blower.value(QStringLiteral("Part Number"))),
                    textOf(blower.value(QStringLiteral("CW Part Number")))),
                textOf(blower.value(QStringLiteral("Model"))),
                Currency::fromVariant(blower.value(priceField)), quantity, true, basis));
            line.set(QStringLiteral("Notes"), rotation);
            SetWeights(line, blower);
            line.set(QStringLiteral("Tag"), txtTag->text());
            line.set(QStringLiteral("User Notes"), txtUserNotes->toPlainText());
            lines << line;
            blowerSeries = textOf(blower.value(QStringLiteral("Series")));
            blowerMaxHp = NumberOf(blower, QStringLiteral("Maximum HP"));
        }

        // The motor.
        if (mMotorSelected && !mMotorPhase.isEmpty() && mMotorVolts != 0 && !mMotorType.isEmpty()) {
            const QList<QSqlRecord> motors = Rows(BenchMotorQuery(
                { mMotorHp, mMotorType, mMotorPhase, mMotorFrame, mMotorRpm, mMotorVolts }, priceField));
            if (!motors.isEmpty()) {
                const QSqlRecord& motor = motors.first();
                BenchLine line = owned(MakeBenchLine(QStringLiteral("MOTORS"),
                    textOf(motor.value(QStringLiteral("Part Number"))),
                    textOf(motor.value(QStringLiteral("Description"))),
                    Currency::fromVariant(motor.value(priceField)), quantity, true, basis));
                SetWeights(line, motor);
                line.set(QStringLiteral("Volts"), mMotorVolts);
                line.set(QStringLiteral("RPM"), mMotorRpm);
                lines << line;
            }
        }

        // The drives and platform, for the fan's largest motor when the model takes drives but
        // offers no motor.
        if (mMotorSelected || mDrivesWithoutMotor) {
            Currency drives;
            if (mDrivesWithoutMotor) {
                mMotorHp = float(blowerMaxHp);
                try {
                    drives = PriceDrivesAndPlatform(!gCanadaPricing);
                } catch (...) {
                    mMotorHp = 0;
                    throw;
                }
                mMotorHp = 0;
            } else {
                drives = PriceDrivesAndPlatform(!gCanadaPricing);
            }
            if (drives != Currency()) {
                BenchLine line = MakeBenchLine(QStringLiteral("DRIVES"), QStringLiteral("DRIVES"),
                    QStringLiteral("Drives"), drives, quantity, true, basis);
                line.set(QStringLiteral("Order Id"), gOrderId);
                lines << line;
            }
            if (gTreeMountingLine >= 0 && gTreeMountingLine <= gTreeItemCount
                && gTreeItems[size_t(gTreeMountingLine)].Selected) {
                const TreeItem& mounting = gTreeItems[size_t(gTreeMountingLine)];
                lines << owned(MakeBenchLine(QStringLiteral("MOUNTING"), mounting.PartNumber,
                    QStringLiteral("Motor & Drives Mounting"), mounting.ListPrice, quantity, true, basis));
            }
        }

        const BenchContext bench { quantity, basis, priceField, blowerSeries, listText, modelKey };
        for (int i = 1; i <= gTreeItemCount && i <= kMaxTreeLines; ++i) {
            TreeItem& item = gTreeItems[size_t(i)];
            if (item.UserOptionLine && item.Selected) {
                const double userQuantity = double(float(quantity) * item.UserQty);
                lines << owned(MakeBenchLine(QStringLiteral("USER"), item.UserCode, item.UserName,
                    item.UserPrice, userQuantity, false, basis));
            }
            const bool vfd = item.Category == QLatin1String("VFD") && item.Selected;
            if (vfd && mMotorType == QLatin1String("Explosion Proof")) {
                platform::MsgBox(QStringLiteral("Cannot select a VFD with an Explosions Proof Motor"),
                    platform::MsgInformation);
                UncheckLine(pvTree, i);
            } else if (vfd) {
                BenchVfd query;
                query.make = item.VfdMake;
                ModelMotorCode code;
                code.Series = seriesText;
                code.Model = listText;
                if (DecodeMotorisedModel(code)) {
                    query.hp = code.MotorHp;
                    query.volts = code.MultiVoltage && (item.VfdVoltsOut == 230 || item.VfdVoltsOut == 460)
                        ? item.VfdVoltsOut
                        : code.Volts;
                    query.phase = code.Phase;
                } else {
                    query.hp = mMotorHp;
                    query.anyOf208Or230 = mMotorVolts == 230 || mMotorVolts == 208;
                    query.volts = mMotorVolts;
                    query.phase = int(vb::Val(mMotorPhase));
                }
                const QList<QSqlRecord> drives = Rows(BenchVfdQuery(query, priceField));
                if (drives.isEmpty()) {
                    platform::MsgBox(
                        QStringLiteral("A VFD that matches the specific Make, HP, Volts and Phase was "
                                       "not found.  A VFD was not added to this fan."),
                        platform::MsgInformation);
                    UncheckLine(pvTree, i);
                } else {
                    const QSqlRecord& drive = drives.first();
                    const Currency price = Currency::fromVariant(drive.value(
                        gCanadaPricing ? QStringLiteral("Canada Price") : QStringLiteral("US Price")));
                    lines << owned(MakeBenchLine(QStringLiteral("VFD"),
                        textOf(drive.value(QStringLiteral("Part Number"))), item.VfdMake, price, quantity,
                        true, basis));
                    const int node = pvTree ? pvTree->findKey(TreeNodeKey(i)) : -1;
                    if (node >= 0)
                        pvTree->setText(node,
                            textOf(drive.value(QStringLiteral("Make"))) + QLatin1Char(' ')
                                + vb::CStr(NumberOf(drive, QStringLiteral("Voltage Out")))
                                + QStringLiteral(" Volts - ")
                                + vb::CStr(NumberOf(drive, QStringLiteral("HP"))) + QStringLiteral("HP: ")
                                + vb::Format(Currency::fromVariant(drive.value(priceField)).toDouble(),
                                    QStringLiteral("Currency")));
                }
            }
            if (item.Category == QLatin1String("PART") && item.Selected)
                if (const std::optional<BenchLine> part = PartLine(item, bench))
                    lines << owned(*part);
            if (i == gTreeRotationLine)
                lines << owned(MakeBenchLine(QStringLiteral("OPTION"), item.PartNumber, item.Caption,
                    item.ListPrice, quantity, true, basis));
            if (item.Category == QLatin1String("OPTION") && item.Selected)
                if (const std::optional<BenchLine> option = OptionLine(*this, item, bench))
                    lines << owned(*option);
        }

        ReplaceBenchLines(gOrderId, lines);
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
        return;
    }

    try {
        QList<QPair<Currency, double>> amounts;
        for (const QSqlRecord& row :
            Rows(QStringLiteral(
                     "Select [Price], [Quantity] from [Group Cursor] where [Order Id]=? order by [Order]"),
                { gOrderId }))
            amounts.append({ Currency::fromVariant(row.value(0)), platform::numberOf(row.value(1)) });
        const auto [extended, unit] = BenchPriceTexts(!amounts.isEmpty(), BenchTotal(amounts), quantity);
        txtExtendedPrice->setText(extended);
        txtUnitPrice->setText(unit);
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}
