#include "projects/part_number_text.h"

#include "platform/vb_numbers.h"

// Trims blanks only, as the stored texts were padded: a tab or line break is part of the text.
QString PartNumberText(const QString& text)
{
    const QString trimmed = vb::Trim(text);
    if (trimmed.isEmpty() || trimmed.toUpper().contains(QStringLiteral("NOT USED")))
        return QStringLiteral("n/a");
    const qsizetype separator = trimmed.lastIndexOf(QLatin1Char('\\'));
    if (separator < 0)
        return QString();
    return vb::Trim(trimmed.mid(separator + 1));
}
