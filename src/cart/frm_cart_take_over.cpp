// A handed-over selection taken onto the workbench with its model, duty, drive, rotation and
// motor.

#include "cart/cart_globals.h"
#include "cart/frm_cart.h"
#include "cart/motor_query.h"
#include "cart/take_over.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_ranking.h"
#include "shell/globals.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlRecord>
#include <exception>
#include <optional>
#include <stdexcept>

namespace {

const char* const kNoPricing
    = "Pricing is not available in Zephal for this Series.  Please Consult Factory for "
      "pricing and availability.";

QVariant Column(const QSqlRecord& row, const char* column)
{
    return row.value(QLatin1String(column));
}

// A number as text, a single-precision one (the Single columns of the hand-over) with its own
// digits: 0.42 and not 0.419999986886978.
QString NumberText(double value)
{
    return double(float(value)) == value ? vb::CStrSingle(float(value)) : vb::CStr(value);
}

// A column as text: Null gives the empty text, a number its shortest text.
QString TextColumn(const QSqlRecord& row, const char* column)
{
    const QVariant value = Column(row, column);
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return NumberText(value.toDouble());
    return value.toString();
}

double NumberColumn(const QSqlRecord& row, const char* column)
{
    return vb::Val(TextColumn(row, column));
}

void AddBenchLine(const QList<QPair<const char*, QVariant>>& columns)
{
    QList<std::pair<QString, QVariant>> fields;
    for (const auto& [name, value] : columns)
        fields.append({ QLatin1String(name), value });
    gPriceDb->insertRow(QStringLiteral("Group Cursor"), fields);
}

// The first catalogue motor the search finds, trying its queries in turn. A query that fails
// counts as one that found no motor.
std::optional<QSqlRecord> FindTransferMotor(const TransferMotorSearch& search)
{
    for (const SqlCondition& query : TransferMotorQueries(search)) {
        if (query.isEmpty())
            continue;
        try {
            const QList<QSqlRecord> motors = gPriceDb->rows(query.text, query.values);
            if (!motors.isEmpty())
                return motors.first();
        } catch (const std::exception&) {
            // Not reported: a motor the catalogue cannot be asked for is one it does not have, and
            // the fan comes onto the bench without one for the user to choose.
        }
    }
    return std::nullopt;
}

} // namespace

bool frmCart::LoadTransferOntoBench()
{
    // The transfer row.
    const QList<QSqlRecord> transfers = gPriceDb->rows(
        QStringLiteral("Select * from [Zephal Transfer] where [Trans Id]=?"), { gTransferId });
    const bool hasTransfer = !transfers.isEmpty();
    const QSqlRecord transfer = hasTransfer ? transfers.first() : QSqlRecord();
    QString model;
    if (!hasTransfer) {
        gBenchGroupId = -1;
    } else {
        mSuggestedMotorHp = NumberColumn(transfer, "Motor HP");
        mTransferMotorHp = float(mSuggestedMotorHp);
        // A hand-over without its model is broken: the load reports it and ends.
        if (Column(transfer, "Model").isNull())
            throw std::runtime_error("Invalid use of Null");
        model = Column(transfer, "Model").toString();
        mTransferMotorType = TextColumn(transfer, "Motor Type");
        mTransferMotorVolts = vb::CInt(NumberColumn(transfer, "Motor Volts"));
        mTransferMotorPhase = TextColumn(transfer, "Motor Phase");
        mTransferMotorFrame = vb::CInt(NumberColumn(transfer, "Frame"));
        mTransferMotorRpm = vb::CInt(NumberColumn(transfer, "Motor RPM"));
    }

    // The model's catalogue row: of the handed-over shaft when the catalogue lists it.
    QList<QSqlRecord> blowers;
    const double shaft = hasTransfer ? NumberColumn(transfer, "Shaft Diameter") : 0;
    if (shaft > 0)
        blowers = gPriceDb->rows(
            QStringLiteral("select * from [Blowers] where model=? and [Shaft Diameter]=?"), { model, shaft });
    if (blowers.isEmpty())
        blowers = gPriceDb->rows(QStringLiteral("select * from [Blowers] where model=?"), { model });
    const int32_t blowerId = blowers.isEmpty() ? 0 : Column(blowers.first(), "Blower ID").toInt();

    // The blower line, with the required motor HP, the duty, the drive and the rotation.
    if (!blowers.isEmpty()) {
        const QSqlRecord& blower = blowers.first();
        const QVariant price = blower.value(gPriceField);
        const float fanHp = float(NumberColumn(transfer, "HP"));
        if (fanHp > mTransferMotorHp)
            mTransferMotorHp = fanHp;
        const float minimumHp = float(NumberColumn(blower, "Minimum HP"));
        if (minimumHp > mTransferMotorHp)
            mTransferMotorHp = minimumHp;

        mDriveBelt = TextColumn(transfer, "Belt");
        mDriveMotorPulley = TextColumn(transfer, "Motor Pulley");
        mDrivePlatform = TextColumn(transfer, "Platform");
        mDriveBlowerPulley = TextColumn(transfer, "Blower Pulley");
        mDriveFrame = TextColumn(transfer, "Frame");
        mDriveBushing = TextColumn(transfer, "Bushing");
        mDriveMotorPosition = TextColumn(transfer, "Position");
        mDriveTurnsOpen = TextColumn(transfer, "Turns Open");
        mDriveMotorRpm = TextColumn(transfer, "Motor RPM");
        mShaftDiameter = float(shaft);

        txtWorkBenchCFM->setText(NumberText(NumberColumn(transfer, "CFM")));
        txtWorkBenchRPM->setText(NumberText(NumberColumn(transfer, "RPM")));
        txtWorkBenchSP->setText(NumberText(NumberColumn(transfer, "SP")));
        txtWorkBenchHP->setText(NumberText(NumberColumn(transfer, "HP")));
        txtWorkBenchSE->setText(NumberText(NumberColumn(transfer, "SE")));

        AddBenchLine({ { "Code", Column(blower, "Part Number") }, { "Type", QStringLiteral("BLOWERS") },
            { "Item Name", Column(blower, "Model") }, { "Price", price }, { "Quantity", 1 },
            { "Extended", price }, { "Order Id", gOrderId }, { "CFM", NumberColumn(transfer, "CFM") },
            { "RPM", vb::CInt(NumberColumn(transfer, "RPM")) }, { "SP", NumberColumn(transfer, "SP") },
            { "HP", NumberColumn(transfer, "HP") }, { "SE", NumberColumn(transfer, "SE") },
            { "Frame", NumberText(NumberColumn(transfer, "Frame")) },
            { "Shaft Diameter", NumberColumn(transfer, "Shaft Diameter") },
            { "Notes",
                (TextColumn(transfer, "Discharge") + QLatin1Char(' ') + TextColumn(transfer, "Rotation"))
                    .trimmed() } });
    }

    // The fan's motor, when the preference carries it over. A search that fails finds no motor;
    // a motor found whose bench line cannot be stored fails the load, which reports it.
    if (gCarryMotor) {
        TransferMotorSearch search;
        if (mTransferMotorFrame == 56 && gSelBhp <= 2) {
            search.frame = FrameFilterSql(56);
        } else {
            mTransferMotorFrame = FrameForRequiredHp(mTransferMotorHp);
            search.frame = FrameFilterSql(mTransferMotorFrame);
        }
        if (mTransferMotorPhase.isEmpty())
            mTransferMotorPhase = QStringLiteral("1 Phase");
        if (mTransferMotorVolts == 0)
            mTransferMotorVolts = 115;
        if (mTransferMotorRpm == 0)
            mTransferMotorRpm = 1750;
        if (mTransferMotorType.isEmpty())
            mTransferMotorType = gTransferMotor.MotorType;
        search.hp = mTransferMotorHp;
        search.type = mTransferMotorType;
        search.phase = mTransferMotorPhase;
        search.volts = mTransferMotorVolts;
        search.rpm = mTransferMotorRpm;
        if (const std::optional<QSqlRecord> motor = FindTransferMotor(search)) {
            const QVariant price = motor->value(gPriceField);
            AddBenchLine({ { "Code", Column(*motor, "Part Number") }, { "Type", QStringLiteral("MOTORS") },
                { "Item Name", Column(*motor, "Description") }, { "Price", price }, { "Quantity", 1 },
                { "Extended", price }, { "Volts", mTransferMotorVolts },
                { "Frame", QString::number(mTransferMotorFrame) }, { "RPM", mTransferMotorRpm },
                { "Order Id", gOrderId } });
        }
    }

    // The hand-over is used up, whether or not its model can be priced.
    if (hasTransfer)
        gPriceDb->execute(
            QStringLiteral("delete from [Zephal Transfer] where [Trans Id]=?"), { gTransferId });

    // The model and its series chosen without their handlers rebuilding the bench.
    int modelEntry = -1;
    if (!model.isEmpty()) {
        for (int i = 0; i < cboList->count(); ++i) {
            if (cboList->itemData(i).toInt() == blowerId && !cboList->itemData(i).isNull()) {
                modelEntry = i;
                break;
            }
        }
    }
    if (modelEntry >= 0) {
        mSkipModelClick = true;
        mLoadingBench = true;
        if (vb::Val(cboQuantity->currentText()) == 0)
            cboQuantity->setCurrentIndex(0);
        mLoadingBench = false;
        if (cboList->currentIndex() == modelEntry)
            mSkipModelClick = false; // no change, no click to clear it
        else
            cboList->setCurrentIndex(modelEntry);

        const QList<QSqlRecord> chosen
            = gPriceDb->rows(QStringLiteral("Select * from [Blowers] where [Blower ID]=?"), { blowerId });
        if (!chosen.isEmpty()) {
            const QString series = TextColumn(chosen.first(), "Series");
            int seriesEntry = -1;
            for (int i = 0; i < cboSeries->count(); ++i) {
                if (cboSeries->itemText(i) == series) {
                    seriesEntry = i;
                    break;
                }
            }
            if (seriesEntry >= 0) {
                // The series' reset clears the duty and the suggested HP: they come back after.
                const double suggestedHp = mSuggestedMotorHp;
                const double hp = vb::Val(txtWorkBenchHP->text());
                const double rpm = vb::Val(txtWorkBenchRPM->text());
                const double sp = vb::Val(txtWorkBenchSP->text());
                const double cfm = vb::Val(txtWorkBenchCFM->text());
                mSkipModelClick = true;
                cboSeries->setCurrentIndex(seriesEntry);
                // A series that does not list the model again leaves no click to clear the flag.
                mSkipModelClick = false;
                mSuggestedMotorHp = suggestedHp;
                txtWorkBenchRPM->setText(NumberText(rpm));
                txtWorkBenchSP->setText(NumberText(sp));
                txtWorkBenchCFM->setText(NumberText(cfm));
                txtWorkBenchHP->setText(NumberText(hp));
            }
        }
    }

    // The tree built and ticked from the bench lines, then the bench lines rewritten from it.
    mLoadingBench = false;
    if (cboList->currentIndex() >= 0) {
        PVLoadProducts2(pvTree, true);
        RestoreBenchFromGroupCursor();
        StoreBenchToGroupCursor();
        return true;
    }
    if (!model.isEmpty()) {
        platform::MsgBox(QString::fromLatin1(kNoPricing), platform::MsgOk | platform::MsgInformation);
        mAbortLoad = true;
        return false;
    }
    return true;
}
