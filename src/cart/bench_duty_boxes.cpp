/*
 * Converts a fan's duty figures between the inch-pound values a line keeps and the units on
 * screen, for single boxes and grid columns. ShowBenchFigure leaves the kept figure and the text
 * it displayed as properties on the box, and BenchFigure compares that text with the box to tell
 * whether it was typed over. The units come from gMetricUnits at each call, so boxes must be
 * filled again after it changes.
 */
#include "cart/bench_duty_boxes.h"

#include "platform/gui/data_grid.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"

#include <QLineEdit>

namespace {

const char* const kKeptFigure = "keptFigure";
const char* const kShownText = "keptFigureText";

} // namespace

void ShowBenchFigure(QLineEdit* box, DutyFigure figure, const QString& inchPoundText)
{
    if (!gMetricUnits) {
        // An invalid QVariant removes the property, so no figure remembered in SI outlives this
        // text.
        box->setProperty(kKeptFigure, QVariant());
        box->setText(inchPoundText);
        return;
    }
    const double kept = vb::Val(inchPoundText);
    const QString text = DutyFigureText(figure, kept, true);
    // Both properties are set before the text, so a textChanged handler that calls BenchFigure
    // already gets the new figure.
    box->setProperty(kKeptFigure, kept);
    box->setProperty(kShownText, text);
    box->setText(text);
}

double BenchFigure(const QLineEdit* box, DutyFigure figure)
{
    const QVariant kept = box->property(kKeptFigure);
    // Converting the rounded text would drift: 70 °F shows as 21.1 °C, which is 69.98 °F.
    if (gMetricUnits && kept.isValid() && box->text() == box->property(kShownText).toString())
        return kept.toDouble();
    return KeptDutyFigure(figure, vb::Val(box->text()), gMetricUnits);
}

QString BenchFigureText(const QLineEdit* box, DutyFigure figure)
{
    return gMetricUnits ? vb::CStr(BenchFigure(box, figure)) : box->text();
}

QString StandardTemperatureText()
{
    return DutyFigureText(DutyFigure::Temperature, 70, gMetricUnits);
}

QString BenchCaption(DutyFigure figure, const QString& inchPoundCaption)
{
    if (!gMetricUnits)
        return inchPoundCaption;
    switch (figure) {
    case DutyFigure::Temperature:
        return QStringLiteral("Temp. °C:");
    case DutyFigure::Elevation:
        return QStringLiteral("Alt. m:");
    default:
        return DutyUnitText(figure, true) + QLatin1Char(':');
    }
}

platform::DataGridColumn DutyColumn(
    DutyFigure figure, const char* inchPoundHeading, const QString& field, bool editable)
{
    // Captured by value below, so heading, cells and typed edits keep one unit for the column's
    // life.
    const bool metric = gMetricUnits;
    platform::DataGridColumn column(
        metric ? DutyUnitText(figure, true) : QString::fromLatin1(inchPoundHeading), field, editable,
        [figure, metric](const QVariant& value, int role) -> QVariant {
            if (role == Qt::TextAlignmentRole)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            // An inch-pound edit starts from the figure as kept, as it always has.
            const bool shown = role == Qt::DisplayRole || (metric && role == Qt::EditRole);
            if (shown && value.isValid() && !value.isNull() && !platform::textOf(value).trimmed().isEmpty())
                return DutyFigureText(figure, platform::numberOf(value), metric);
            return {};
        });
    if (editable && metric)
        column.read = [figure](const QString& typed) -> QVariant {
            // A cleared cell stays empty; Val would read it as 0, and 0 °C is 32 °F.
            if (typed.trimmed().isEmpty())
                return {};
            return KeptDutyFigure(figure, vb::Val(typed), true);
        };
    return column;
}
