#include "cart/model_list.h"

#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/text_helpers.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <array>

namespace {

// A character counts as a digit when its leading number is not 0, or when it is "0"; an empty
// character (past the end of the text) is none.
bool IsCodeDigit(const QString& ch)
{
    return ch == QLatin1String("0") || vb::Val(ch) != 0;
}

QString LastChar(const QString& text)
{
    return text.right(1);
}

// The phase conditions of the workbench's phase list, by index.
const std::array<const char*, 4> kPhaseConditions { nullptr, " [Phase1]", " [Phase3_208]", " [Phase3_575]" };

} // namespace

bool IsMotorisedSeries(const QString& series)
{
    static const std::array<const char*, 6> kSeries { "NG", "GFV", "MW", "MWV", "RNG", "KTZ-D" };
    for (const char* code : kSeries)
        if (series == QLatin1String(code))
            return true;
    return false;
}

bool DecodeModelMotorCode(ModelMotorCode& code)
{
    code.IsMotorised = false;
    if (!IsMotorisedSeries(code.Series))
        return false;
    code.MultiVoltage = false;
    code.IsMotorised = true;

    const QString& model = code.Model;
    QString w;
    const QString suffix = LastChar(model);
    if (suffix == QLatin1String("M")) {
        // The suffix ends the number: the last five characters read as the four before it.
        w = model.left(model.size() - 1);
        code.MotorHp = float(vb::Val(model.right(5)) / 100.0);
        code.Volts = 0;
        code.MultiVoltage = true;
        code.Phase = 3;
    } else if (suffix == QLatin1String("P")) {
        w = model.left(model.size() - 1);
        code.MotorHp = float(vb::Val(model.right(5)) / 100.0);
        code.Volts = 575;
        code.Phase = 3;
    } else {
        w = model;
        code.MotorHp = float(vb::Val(model.right(4)) / 100.0);
        code.Volts = 115;
    }

    if (!w.isEmpty() && !IsCodeDigit(LastChar(w)))
        w.chop(1);

    // The bounds are fixed before the scan although W shrinks inside it: positions past the end
    // read as no digit, as the catalogue's codes were first read.
    const qsizetype last = w.size() - 1;
    for (qsizetype i = last; i >= 1; --i) {
        const QString ch = w.mid(i - 1, 1);
        if (IsCodeDigit(ch))
            continue;
        w = i + 1 < w.size() ? w.mid(i + 1) : QString();
        if (w.size() == 4)
            code.MotorHp = float(vb::Val(w) / 100.0);
        else if (w.size() == 5)
            code.MotorHp = float(vb::Val(w) / 1000.0);
    }
    return true;
}

SqlCondition BuildModelListQuery(const ModelListFilter& filter)
{
    SqlCondition query;
    query.values << filter.series;
    QString conditions;
    QString joiner;
    if (filter.phaseIndex >= 1 && filter.phaseIndex <= 3) {
        conditions += joiner + QLatin1String(kPhaseConditions[size_t(filter.phaseIndex)]);
        joiner = QStringLiteral(" and ");
    }
    if (filter.subGroupIndex > 0) {
        conditions += joiner + QStringLiteral(" [SubModel]=?");
        query.values << filter.subGroupIndex - 1;
        joiner = QStringLiteral(" and ");
    }
    if (!conditions.isEmpty())
        conditions.prepend(QStringLiteral(" and "));
    // The country column is one of two fixed names, never taken from a setting's text.
    const QString country = filter.canadaPricing ? QStringLiteral("[Canada]") : QStringLiteral("[US]");
    query.text = QStringLiteral("Select * from [Blowers] where [Series]=?") + conditions
        + QStringLiteral(" and ") + country + QStringLiteral(" order by [Model], [Shaft Diameter]");
    return query;
}

QString ModelListItemText(const QString& model, double shaftDiameter, bool showShaftSizes)
{
    if (showShaftSizes && shaftDiameter > 0)
        return model.trimmed() + QStringLiteral(":  ") + InchesToFraction(shaftDiameter);
    return model.trimmed();
}

QList<ModelListEntry> ReadModelList(
    platform::SqlDatabase& db, const ModelListFilter& filter, bool showShaftSizes)
{
    const SqlCondition query = BuildModelListQuery(filter);
    QList<ModelListEntry> entries;
    for (const QSqlRecord& row : db.rows(query.text, query.values)) {
        ModelListEntry entry;
        const QVariant shaft = row.value(QStringLiteral("Shaft Diameter"));
        const double diameter = shaft.isNull() ? 0.0 : vb::Val(shaft.toString());
        entry.text
            = ModelListItemText(row.value(QStringLiteral("Model")).toString(), diameter, showShaftSizes);
        entry.blowerId = row.value(QStringLiteral("Blower ID")).toInt();
        entry.description = row.value(QStringLiteral("Description")).toString();
        entries.append(entry);
    }
    return entries;
}
