// The grouped quotation's option box (a group's accessories) and its fan line (motor, price and
// performance columns).

#include "projects/rpt_group_quote.h"

#include "cart/cart_totals.h"
#include "engine/series_rules.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "projects/figure_text.h"
#include "projects/rpt_group_quote_layout.h"
#include "shell/duty_text.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "shell/horsepower_text.h"

#include <QSqlRecord>
#include <algorithm>

using namespace platform;
using namespace group_quote;

namespace {

constexpr int kOptionLabels = 16;

QString columnText(const QSqlRecord& row, const char* name)
{
    return textOf(row.value(QLatin1String(name)));
}
double columnNumber(const QSqlRecord& row, const char* name)
{
    return numberOf(row.value(QLatin1String(name)));
}
bool flag(const QSqlRecord& row, const char* name)
{
    return boolOf(row.value(QLatin1String(name)));
}

} // namespace

// ---- Option box ----------------------------------------------------------------------------------

double rptGroupQuote::OptionBoxHeight(int counted)
{
    if (counted <= 4)
        return kOptionRules[0];
    if (counted <= 8)
        return kOptionRules[1];
    if (counted <= 12)
        return kOptionRules[2];
    return kOptionBoxBottom;
}

QString rptGroupQuote::OptionDescription(const QString& code, const QString& model, const QString& series)
{
    // The line's code is the option's reference in the index; one reference may be offered to
    // several models and series, so the fan's own row counts first.
    QList<QSqlRecord> index
        = gPriceDb->rows(QStringLiteral("Select * from [Option Index] where [Reference]=? and [Model]=?"),
            { code, ModelSizeStem(model) });
    if (index.isEmpty())
        index = gPriceDb->rows(
            QStringLiteral("Select * from [Option Index] where [Reference]=? and [Series]=?"),
            { code, series });
    if (index.isEmpty())
        index = gPriceDb->rows(QStringLiteral("Select * from [Option Index] where [Reference]=?"), { code });
    const QString partNumber = index.isEmpty() ? code : columnText(index.first(), "Part Number");
    const QList<QSqlRecord> options
        = gPriceDb->rows(QStringLiteral("Select * from [Options] where [Part Number]=?"), { partNumber });
    if (options.isEmpty())
        return QStringLiteral("Error");
    return columnText(options.first(), "Description");
}

QString rptGroupQuote::PartDescription(const QString& partNumber, const QString& itemName)
{
    const QList<QSqlRecord> parts = gPriceDb->rows(
        QStringLiteral("Select [Description] from [Parts] where [Part Number]=?"), { partNumber });
    const QString description = parts.isEmpty() ? QString() : columnText(parts.first(), "Description");
    return description.isEmpty() ? itemName : description;
}

QString rptGroupQuote::VfdDescription(const QString& partNumber, const QString& make)
{
    const QString name
        = make.trimmed().isEmpty() ? QStringLiteral("VFD") : make.trimmed() + QStringLiteral(" VFD");
    const QList<QSqlRecord> drives
        = gPriceDb->rows(QStringLiteral("Select [HP] from [VFDs] where [Part Number]=?"), { partNumber });
    if (drives.isEmpty() || columnNumber(drives.first(), "HP") <= 0)
        return name;
    return name + QStringLiteral(", ") + HorsepowerText(vb::Sng(columnNumber(drives.first(), "HP")))
        + QStringLiteral(" HP");
}

void rptGroupQuote::GroupHeader1_Format()
{
    ReportSection& header = *section(QStringLiteral("GroupHeader1"));
    for (int n = 1; n <= kOptionLabels; ++n)
        set(QStringLiteral("lblOption%1").arg(n), QString());

    const QVariant groupId = value(QStringLiteral("Group Id"));
    const QVariant orderId = value(QStringLiteral("Order Id"));
    const QString model = textOf(value(QStringLiteral("Item Name")));
    const QString series = textOf(value(QStringLiteral("Series")));
    // Types sort as text: mounting before options, options by code.
    const QList<QSqlRecord> lines = gPriceDb->rows(
        QStringLiteral(
            "Select * from [Order Details] where [Group Id]=? and [Order ID]=? and [Type]<>'BLOWERS' "
            "and [Type]<>'MOTORS' order by [Type], [Code]"),
        { groupId, orderId });
    int n = 0;
    for (const QSqlRecord& line : lines) {
        const QString type = columnText(line, "Type");
        const bool mounting = type.compare(QLatin1String("MOUNTING"), Qt::CaseInsensitive) == 0;
        const bool option = type.compare(QLatin1String("OPTION"), Qt::CaseInsensitive) == 0;
        // An accessory part (an isolator kit, a roof curb), a variable-frequency drive and an item
        // the user added are ordered with the fan like an option, and priced into it: the box
        // names them too.
        const bool accessory = type.compare(QLatin1String("PART"), Qt::CaseInsensitive) == 0;
        const bool vfd = type.compare(QLatin1String("VFD"), Qt::CaseInsensitive) == 0;
        const bool userItem = type.compare(QLatin1String("USER"), Qt::CaseInsensitive) == 0;
        if (!mounting && !option && !accessory && !vfd && !userItem)
            continue; // the belt drive is part of the fan line's motor and drive, not listed
        ++n;
        if (n <= kOptionLabels) {
            ReportControl& label = part(QStringLiteral("lblOption%1").arg(n));
            const QString code = columnText(line, "Code");
            const QString itemName = columnText(line, "Item Name");
            if (mounting)
                label.text = QStringLiteral("Motor and Drives Mounted");
            else if (option)
                label.text = OptionDescription(code, model, series);
            else if (accessory)
                label.text = PartDescription(code, itemName);
            else if (vfd)
                label.text = VfdDescription(code, itemName);
            else
                label.text = itemName.trimmed().isEmpty() ? code : itemName;
            FitFieldText(label, *this);
        } else if (n == kOptionLabels + 1) {
            ReportControl& last = part(QStringLiteral("lblOption%1").arg(kOptionLabels));
            last.text += QStringLiteral(" [MORE]");
            FitFieldText(last, *this);
        }
    }
    if (n == 0)
        set(QStringLiteral("lblOption1"), QStringLiteral("No Options/Accessories"));

    // The box as high as its rows; every group sets it, so a short box after a tall one shrinks.
    const double height = OptionBoxHeight(n);
    const int rows = std::clamp((n + 3) / 4, 1, 4);
    header.height = height + kHeadingsHeight;
    for (const auto& [heading, place] : mHeadings)
        heading->rect = place.translated(0, height);
    part(QStringLiteral("optionBox")).rect.setBottom(height);
    for (int i = 1; i <= 3; ++i) {
        part(QStringLiteral("optionHLine%1").arg(i)).visible = i < rows;
        ReportControl& rule = part(QStringLiteral("optionVLine%1").arg(i));
        rule.rect.setBottom(height);
    }
    for (int label = 1; label <= kOptionLabels; ++label)
        part(QStringLiteral("lblOption%1").arg(label)).visible = (label - 1) / 4 < rows;
}

// ---- Fan line ------------------------------------------------------------------------------------

QString rptGroupQuote::FanDescriptionText(const QString& description, const QString& notes)
{
    QString added = notes.trimmed();
    const QString shown = description.trimmed();
    if (!shown.isEmpty() && added.startsWith(shown))
        added = added.mid(shown.size()).trimmed();
    return added.isEmpty() ? description : description + QStringLiteral("\r\n") + added;
}

QString rptGroupQuote::MotorTypeText(bool odp, bool tefc, bool odpTwoSpeed, bool explosionProof, bool premium)
{
    QString type;
    const std::pair<bool, const char*> flags[]
        = { { odp, "ODP" }, { tefc, "TEFC" }, { odpTwoSpeed, "ODP Two Speed" },
              { explosionProof, "Explosion Proof" }, { premium, "Premium Efficiency" } };
    for (const auto& [set, name] : flags) {
        if (set)
            type = QString::fromLatin1(name);
    }
    return type;
}

QString rptGroupQuote::MotorVoltageText(bool triVoltage, const QVariant& volts, const QString& voltage)
{
    // A tri-voltage motor's line keeps 3000 plus the chosen voltage, or 3000 when none was chosen.
    const double number = numberOf(volts);
    if (triVoltage)
        return number > 3000 ? voltage + QLatin1Char('[') + vb::CStr(number - 3000) + QLatin1Char(']')
                             : voltage;
    return QLatin1Char('[') + textOf(volts) + QStringLiteral("] ") + voltage;
}

void rptGroupQuote::fillMotor(const QVariant& groupId, const QVariant& orderId)
{
    const QList<QSqlRecord> lines = gPriceDb->rows(
        QStringLiteral(
            "Select * from [Order Details] where [Group Id]=? and [Order ID]=? and [Type]='MOTORS'"),
        { groupId, orderId });
    if (lines.isEmpty())
        return;
    const QSqlRecord& line = lines.first();
    const double rpm = columnNumber(line, "RPM");
    set(QStringLiteral("lblMotorRPM"), rpm == 0 ? QStringLiteral("1725") : vb::CStr(rpm));
    const QList<QSqlRecord> motors = gPriceDb->rows(
        QStringLiteral("Select * from Motors where [Part Number]=?"), { columnText(line, "Code") });
    if (motors.isEmpty())
        return; // a code the catalogue no longer has shows its speed only
    const QSqlRecord& motor = motors.first();
    set(QStringLiteral("lblMotorHP"), HorsepowerText(vb::Sng(columnNumber(motor, "HP"))));
    set(QStringLiteral("lblMotorPhase"), flag(motor, "1 Phase") ? QStringLiteral("1") : QStringLiteral("3"));
    set(QStringLiteral("lblMotorType"),
        MotorTypeText(flag(motor, "ODP"), flag(motor, "TEFC"), flag(motor, "ODP Two Speed"),
            flag(motor, "Explosion Proof"), flag(motor, "Premium Efficiency")));
    set(QStringLiteral("lblMotorVoltage"),
        MotorVoltageText(
            flag(motor, "Trivoltage"), line.value(QStringLiteral("Volts")), columnText(motor, "Voltage")));
    set(QStringLiteral("lblMotorCycle"), QStringLiteral("60"));
}

void rptGroupQuote::fillPrice(const QVariant& groupId, const QVariant& orderId)
{
    const int price = style();
    const int16_t fans = vb::CInt(numberOf(value(QStringLiteral("Quantity"))));
    mFanCount = int16_t(mFanCount + fans);
    const QList<QSqlRecord> lines
        = gPriceDb->rows(QStringLiteral("Select * from [Order Details] where [Group Id]=? and [Order ID]=?"),
            { groupId, orderId });
    // One fan's share of every line of its group; each amount is rounded to the currency's four
    // decimals before it is added, so that the total is exact to the cent.
    Currency unit;
    Currency extended;
    if (fans != 0 && price != 2) {
        const char* column = price == 0 ? "Quote" : "Cost";
        for (const QSqlRecord& line : lines) {
            const double amount = columnNumber(line, column) * columnNumber(line, "Quantity");
            unit += Currency::fromDouble(amount / fans);
            extended += Currency::fromDouble(amount);
        }
    }
    mExtendedTotal += extended;
    const QString currency = QStringLiteral("Currency");
    QString text = vb::Format(unit.toDouble(), currency);
    // One fan's price times the fans misses the group's price by a cent or so where a line is
    // not one per fan: the group's own price follows, which the total adds up.
    if (fans > 1 && price != 2 && !SharedEvenly(extended, fans))
        text += QStringLiteral("\r\n") + QString::number(fans) + QStringLiteral(" fans: ")
            + vb::Format(extended.toDouble(), currency);
    set(QStringLiteral("txtUnitPrice"), text);
}

void rptGroupQuote::fillPerformance()
{
    const double cfm = numberOf(value(QStringLiteral("CFM")));
    const double sp = numberOf(value(QStringLiteral("SP")));
    // The brake horsepower is the line's [BHP], the figure the cart and the maker's quotation show:
    // a direct-drive fan keeps its motor's horsepower in [HP]. A line of an older project without
    // [BHP] has its brake horsepower in [HP].
    QVariant brakeHorsepower = value(QStringLiteral("BHP"));
    if (brakeHorsepower.isNull())
        brakeHorsepower = value(QStringLiteral("HP"));
    const double hp = numberOf(brakeHorsepower);
    const double rpm = numberOf(value(QStringLiteral("RPM")));
    // The pressure in the page's units with the program's own digits: a duty typed as 500 Pa
    // reads 500 in SI and 2.007 in inch-pound units, never 2.007387.
    set(QStringLiteral("txtSP"), StaticPressureText(sp, !gImperialUnits));
    if (gImperialUnits) {
        set(QStringLiteral("txtHP"), FigureText(brakeHorsepower));
        set(QStringLiteral("txtCFM"), DutyFigureText(DutyFigure::Airflow, cfm, false));
    } else {
        set(QStringLiteral("txtCFM"), LitresPerSecondText(cfm));
        set(QStringLiteral("txtHP"), WattsText(hp));
    }
    if (hp == 0)
        set(QStringLiteral("txtHP"), QString());
    if (sp == 0)
        set(QStringLiteral("txtSP"), QString());
    if (rpm != 0)
        set(QStringLiteral("txtRPM"), textOf(value(QStringLiteral("RPM"))));
    // A fan with an airflow shows its speed, 0 included; without one, the airflow cell is empty.
    if (cfm != 0)
        set(QStringLiteral("txtRPM"), FigureText(value(QStringLiteral("RPM"))));
    else
        set(QStringLiteral("txtCFM"), QString());
}

void rptGroupQuote::Detail_Format()
{
    // Every fan starts clean, so that a failing step never leaves the previous fan's values.
    for (const char* name : { "lblMotorCycle", "lblMotorHP", "lblMotorPhase", "lblMotorRPM", "lblMotorType",
             "lblMotorVoltage", "txtCFM", "txtRPM", "txtSP", "txtHP", "txtBlowerName", "txtUnitPrice" })
        set(QString::fromLatin1(name), QString());
    stretchDividers(kLineHeight);

    const QVariant groupId = value(QStringLiteral("Group Id"));
    const QVariant orderId = value(QStringLiteral("Order Id"));
    fillMotor(groupId, orderId);

    mItemNumber = int16_t(mItemNumber + 1);
    set(QStringLiteral("lblItemNumber"), QString::number(mItemNumber));

    const QString model = textOf(value(QStringLiteral("Item Name")));
    const QList<QSqlRecord> blowers
        = gPriceDb->rows(QStringLiteral("Select * from [Blowers] where [Model]=?"), { model });
    const QString description = blowers.isEmpty() ? model : columnText(blowers.first(), "Description");
    set(QStringLiteral("txtBlowerName"),
        FanDescriptionText(description, textOf(value(QStringLiteral("Notes")))));

    fillPrice(groupId, orderId);
    fillPerformance();
}

void rptGroupQuote::stretchDividers(double height)
{
    ReportSection& line = detail();
    for (int i = 1; i <= 16; ++i) {
        if (ReportControl* divider = line.control(QStringLiteral("Dline%1").arg(i))) {
            divider->rect.setTop(0);
            divider->rect.setBottom(height);
        }
    }
    ReportControl& rule = part(QStringLiteral("Line54"));
    rule.rect.moveTop(height);
}

void rptGroupQuote::Detail_BeforePrint(double height)
{
    stretchDividers(height);
}
