// The bench fan placed in the cart as a priced group of lines.
//
// Every row of the group is worked out first (the catalogue look-ups, the drives chosen again,
// the direct-drive rating, the order quantity asked of the user); the rows are then written in
// one transaction, so that a failure anywhere leaves no part of the group in the cart and the
// callers can keep the fan on the bench.

#include "cart/cart_globals.h"
#include "cart/cart_services.h"
#include "cart/frm_adjust_quantity.h"
#include "cart/frm_cart.h"
#include "cart/place_bench.h"
#include "engine/direct_drive.h"
#include "platform/db_error.h"
#include "platform/gui/data_control.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/money.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QSqlRecord>

namespace {

using platform::textOf;

// A new [Order Details] row: its columns in the order first written; a later write of a column
// replaces the earlier value in place.
struct PlacedRow {
    QList<QPair<QString, QVariant>> fields;

    void set(const QString& column, const QVariant& value)
    {
        for (auto& [name, old] : fields)
            if (name == column) {
                old = value;
                return;
            }
        fields.append({ column, value });
    }
    QVariant value(const QString& column) const
    {
        for (const auto& [name, v] : fields)
            if (name == column)
                return v;
        return {};
    }
    QString text(const QString& column) const { return textOf(value(column)); }
};

// The number a text starts with ("." as the decimal separator, 0 without one).
double NumberIn(const QString& text)
{
    return vb::Val(text);
}

double NumberIn(const QVariant& value)
{
    return vb::Val(textOf(value));
}

bool BenchLineExists(int32_t orderId, const char* code)
{
    return gPriceDb
               ->scalar(QStringLiteral("select count(*) from [Group Cursor] where [Order Id]=? and [Code]=?"),
                   { orderId, QString::fromLatin1(code) })
               .toLongLong()
        > 0;
}

QList<QSqlRecord> BlowerRows(const QString& model)
{
    return gPriceDb->rows(QStringLiteral("Select * from [Blowers] where [Model]=?"), { model });
}

} // namespace

bool frmCart::PlaceBenchInCart()
{
    if (gBenchGroupId > -1)
        return true;

    const int32_t enteringGroupId = gBenchGroupId;
    // The group is held here as well: the grid sets gBenchGroupId to any row it moves to.
    int32_t groupId = 0;
    try {
        groupId = NextGroupId(*gPriceDb, gOrderId);
        gBenchGroupId = groupId;
        StoreBenchToGroupCursor();

        mInsulatedCabinet = BenchLineExists(gOrderId, kInsulatedCabinetCode);
        mInsulationAdder = BenchLineExists(gOrderId, kInsulationAdderCode);
        const bool motorizedDamper = BenchLineExists(gOrderId, kMotorizedDamperCode);

        // A line without a code is sold like any other: only the two marker lines stay behind.
        const QList<QSqlRecord> lines = gPriceDb->rows(
            QStringLiteral("select * from [Group Cursor] where [Order Id]=? and ([Code] is null or "
                           "([Code]<>? and [Code]<>?)) order by [Order]"),
            { gOrderId, QString::fromLatin1(kInsulatedCabinetCode),
                QString::fromLatin1(kMotorizedDamperCode) });

        // A cart fan taken onto the bench goes back under its own group.
        if (!lines.isEmpty() && NumberIn(lines.first().value(QStringLiteral("Group ID"))) > 0) {
            groupId = vb::CLng(NumberIn(lines.first().value(QStringLiteral("Group ID"))));
            gBenchGroupId = groupId;
        }

        QString description = txtBlowerDescription->text().trimmed();
        bool pricingIncomplete = false;
        DirectDrivePoint rating;
        const QString seriesText = cboSeries->currentText();
        const bool drives = chkDrives->isChecked();
        const QString priceColumn
            = gCanadaPricing ? QStringLiteral("Canada Price") : QStringLiteral("US Price");

        QList<PlacedRow> rows;
        for (const QSqlRecord& line : lines) {
            const auto lineText
                = [&line](const char* column) { return textOf(line.value(QLatin1String(column))); };
            const QString type = lineText("Type");
            PlacedRow row;
            row.set(QStringLiteral("Order ID"), gOrderId);
            row.set(QStringLiteral("Group ID"), groupId);
            row.set(QStringLiteral("Code"), lineText("Code"));
            row.set(QStringLiteral("Type"), type);
            row.set(QStringLiteral("Unit Weight"), line.value(QStringLiteral("Unit Weight")));
            row.set(QStringLiteral("Ship Weight"), line.value(QStringLiteral("Ship Weight")));
            row.set(QStringLiteral("Volts"), NumberIn(lineText("Volts")));
            row.set(QStringLiteral("Item Name"), lineText("Item Name"));
            Currency price = Currency::fromDouble(NumberIn(lineText("Price")));

            if (type == QLatin1String("BLOWERS")) {
                if (!mInsulatedCabinet && !motorizedDamper) {
                    row.set(QStringLiteral("Series"), seriesText);
                    if (mInsulationAdder) {
                        const QList<QSqlRecord> model = BlowerRows(row.text(QStringLiteral("Item Name")));
                        if (!model.isEmpty())
                            row.set(QStringLiteral("Code"),
                                textOf(model.first().value(QStringLiteral("Insulated Part Number"))));
                        mInsulationAdder = false;
                    }
                } else {
                    if (mInsulatedCabinet) {
                        const PlacedModel insulated
                            = InsulatedCabinetModel(seriesText, lineText("Item Name"));
                        row.set(QStringLiteral("Series"), insulated.series);
                        row.set(QStringLiteral("Item Name"), insulated.itemName);
                    }
                    if (motorizedDamper) {
                        row.set(QStringLiteral("Series"), seriesText);
                        row.set(QStringLiteral("Item Name"), MotorizedDamperModel(lineText("Item Name")));
                    }
                    const QList<QSqlRecord> model = BlowerRows(row.text(QStringLiteral("Item Name")));
                    if (!model.isEmpty()) {
                        const QSqlRecord& found = model.first();
                        price = Currency::fromVariant(found.value(priceColumn));
                        row.set(QStringLiteral("Code"), textOf(found.value(QStringLiteral("Part Number"))));
                        description = textOf(found.value(QStringLiteral("Part Number")));
                    }
                    mInsulatedCabinet = false;
                }
                row.set(QStringLiteral("Group Name"), row.value(QStringLiteral("Item Name")));

                // A fan without a chosen motor is sold with the motor its duty needs, and with
                // drives chosen afresh for that motor when its speed changed or it has none.
                if (mMotorHp <= 0
                    && (NumberIn(txtWorkBenchRPM->text()) != mEditedFanRpm || mDriveBlowerPulley.isEmpty())) {
                    mMotorHp = float(NumberIn(txtWorkBenchHP->text()));
                    if (drives) {
                        gDrive.FormActive = false;
                        PriceDrivesAndPlatform(!gCanadaPricing);
                        row.set(QStringLiteral("Calculated Motor HP"), NumberIn(gDrive.MotorHp));
                    } else {
                        row.set(QStringLiteral("Calculated Motor HP"), double(mMotorHp));
                    }
                }

                if (drives) {
                    row.set(QStringLiteral("Belt"), mDriveBelt);
                    row.set(QStringLiteral("Blower Pulley"), mDriveBlowerPulley);
                    row.set(QStringLiteral("Platform"), mDrivePlatform);
                    row.set(QStringLiteral("Motor Pulley"), mDriveMotorPulley);
                    row.set(QStringLiteral("Frame"), mDriveFrame);
                    row.set(QStringLiteral("Bushing"), mDriveBushing);
                    row.set(QStringLiteral("Turns Open"), NumberIn(mDriveTurnsOpen));
                }
                row.set(QStringLiteral("Motor Position"), NumberIn(mDriveMotorPosition));
                row.set(QStringLiteral("Motor RPM"), int(mMotorRpm));

                row.set(QStringLiteral("Shaft Diameter"), txtShaftDiameter->text());
                row.set(QStringLiteral("CFM"), NumberIn(txtWorkBenchCFM->text()));
                row.set(QStringLiteral("SP"), NumberIn(txtWorkBenchSP->text()));
                row.set(QStringLiteral("RPM"), NumberIn(txtWorkBenchRPM->text()));
                row.set(QStringLiteral("SE"), NumberIn(txtWorkBenchSE->text()));
                row.set(QStringLiteral("HP"), NumberIn(txtWorkBenchHP->text()));
                row.set(QStringLiteral("BHP"), NumberIn(txtWorkBenchHP->text()));
                row.set(QStringLiteral("Altitude"), NumberIn(txtWorkBenchAltitude->text()));
                row.set(QStringLiteral("Temperature"), NumberIn(txtWorkBenchTemperature->text()));

                row.set(QStringLiteral("Notes"), PlacedBlowerNotes(description, lineText("Notes")));
                row.set(QStringLiteral("User Notes"), lineText("User Notes"));

                if (chkDirectDriveOnWorkBench->isChecked()) {
                    row.set(QStringLiteral("Direct Drive"), true);
                    rating.Series = row.text(QStringLiteral("Series"));
                    rating.Model = row.text(QStringLiteral("Item Name"));
                    rating.BuildCurves = false;
                    RateDirectDriveFan(rating);
                    if (NumberIn(row.value(QStringLiteral("Unit Weight"))) == 0)
                        row.set(QStringLiteral("Unit Weight"), double(rating.UnitWeight));
                    if (NumberIn(row.value(QStringLiteral("Ship Weight"))) == 0)
                        row.set(QStringLiteral("Ship Weight"), double(rating.ShipWeight));
                    row.set(QStringLiteral("Motor RPM"), double(rating.HiRPM));
                    row.set(QStringLiteral("DD Sound"), DirectDriveSoundText(rating.DbaFeet, rating.Dba));
                    row.set(QStringLiteral("DD Motor Phase"), rating.PhaseText);
                    row.set(QStringLiteral("HP"), double(rating.MotorHP));
                    if (TakesTopSpeed(NumberIn(row.value(QStringLiteral("RPM"))), rating.HiRPM)) {
                        row.set(QStringLiteral("RPM"), double(rating.HiRPM));
                        row.set(QStringLiteral("BHP"),
                            NumberIn(txtWorkBenchHP->text()) * double(rating.BhpFactor));
                    }
                } else {
                    row.set(QStringLiteral("Direct Drive"), false);
                }
            } else {
                row.set(QStringLiteral("Frame"), lineText("Frame"));
            }
            if (type == QLatin1String("MOTORS"))
                row.set(QStringLiteral("RPM"), NumberIn(lineText("RPM")));

            row.set(QStringLiteral("Price"), price.toDouble());
            // Only a line that lacks its price asks for the factory, not one listed at 0.
            if (price == Currency()
                && PlacedLineLacksPrice(*gPriceDb, type, row.text(QStringLiteral("Code")), priceColumn))
                pricingIncomplete = true;
            const Currency cost = PlacedCost(price, mBenchMultiplier);
            row.set(QStringLiteral("Cost"), cost.toDouble());
            row.set(QStringLiteral("Quote"), ApplyMarkUp(cost, mMarkUpFraction, mMarkUpMethod).toDouble());
            double quantity = platform::numberOf(line.value(QStringLiteral("Quantity")));
            row.set(QStringLiteral("Quantity"), line.value(QStringLiteral("Quantity")));

            // An option sold in multiples serves several fans: the user confirms how many to order.
            const double fans = NumberIn(cboQuantity->currentText());
            if (type == QLatin1String("OPTION") && fans > 1) {
                const QList<QSqlRecord> option
                    = gPriceDb->rows(QStringLiteral("Select * from [Options] where [Part Number]=?"),
                        { row.text(QStringLiteral("Code")) });
                if (!option.isEmpty()) {
                    const double multiple
                        = NumberIn(option.first().value(QStringLiteral("Multiple Quantity")));
                    if (multiple > 1) {
                        quantity = AskOptionQuantity(this, row.text(QStringLiteral("Item Name")),
                            cboList->currentText(), vb::CLng(fans), vb::CLng(multiple));
                        row.set(QStringLiteral("Quantity"), quantity);
                    }
                }
            }

            row.set(QStringLiteral("Extended"), (price * quantity).toDouble());
            row.set(QStringLiteral("Tag"), lineText("Tag"));
            rows << row;
        }

        gPriceDb->inTransaction([&rows] {
            for (const PlacedRow& row : rows)
                gPriceDb->insertRow(QStringLiteral("Order Details"), row.fields);
        });
        gBenchGroupId = groupId;

        if (pricingIncomplete)
            platform::MsgBox(
                QStringLiteral("Fan pricing incomplete call factory for pricing."), platform::MsgInformation);
    } catch (const std::exception& error) {
        // Nothing of the group was stored: the fan stays on the bench as it was.
        gBenchGroupId = enteringGroupId;
        ShowError(platform::ErrorText(error));
        return false;
    }

    txtWorkBenchRPM->clear();
    txtWorkBenchHP->clear();
    txtWorkBenchSE->clear();
    mCursorGroupId = 0;
    gDialogResult = -1;
    // The grid shows the new group's row, and moving there leaves gBenchGroupId at the group
    // (the grid's row sets it); an empty cart leaves it at -1.
    try {
        datOrderDetails->refresh();
        if (!datOrderDetails->findFirst(QStringLiteral("[Group ID]"), groupId))
            datOrderDetails->refresh();
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
    return true;
}
