#include "projects/part_number_text.h"

namespace {

// Blanks only, as the stored texts were padded: a tab or line break is part of the text.
QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace

QString PartNumberText(const QString& text)
{
    const QString trimmed = trimBlanks(text);
    if (trimmed.isEmpty() || trimmed.toUpper().contains(QStringLiteral("NOT USED")))
        return QStringLiteral("n/a");
    const qsizetype separator = trimmed.lastIndexOf(QLatin1Char('\\'));
    if (separator < 0)
        return QString();
    return trimBlanks(trimmed.mid(separator + 1));
}
