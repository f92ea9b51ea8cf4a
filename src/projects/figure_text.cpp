/*
 * Turns a stored figure into print text: missing values are tested first, then numbers, and
 * whatever remains is parsed as text.
 */
#include "projects/figure_text.h"

#include "cart/core/bench_take_over.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"

QString FigureText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (platform::isNumberValue(value))
        return TransferNumberText(platform::numberOf(value));
    return vb::CStr(vb::Val(platform::textOf(value)));
}
