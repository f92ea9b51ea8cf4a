/*
 * Finds the lines of the global workbench tree that a tick affects, and builds or strips the
 * captions. Nothing here changes the tree: the callers get line numbers or texts to apply. Lines
 * count from 1.
 */
#include "cart/check_rules.h"

#include "platform/vb_numbers.h"

#include <algorithm>

QList<int> RadioGroupLines(int line)
{
    QList<int> lines;
    if (line < 1 || line > kMaxTreeLines)
        return lines;
    const QString category = gTreeItems[size_t(line)].Category;
    // The smaller of the two keeps the scan inside the array even if the count exceeds it.
    const int last = std::min<int>(gTreeItemCount, kMaxTreeLines);
    for (int i = 1; i <= last; ++i) {
        if (gTreeItems[size_t(i)].Category == category)
            lines << i;
        else if (!lines.isEmpty())
            break;
    }
    return lines;
}

QList<int> ExclusiveGroupLines(int line)
{
    QList<int> lines;
    if (line < 1 || line > kMaxTreeLines)
        return lines;
    const TreeItem& ticked = gTreeItems[size_t(line)];
    // Without this, lines that belong to no group would match one another through their empty
    // names.
    if (ticked.ExclusiveGroup.isEmpty())
        return lines;
    const int last = std::min<int>(gTreeItemCount, kMaxTreeLines);
    for (int i = 1; i <= last; ++i) {
        const TreeItem& item = gTreeItems[size_t(i)];
        if (i != line && item.Selected && item.Category == ticked.Category
            && item.ExclusiveGroup == ticked.ExclusiveGroup)
            lines << i;
    }
    return lines;
}

QString UserOptionCaption(const TreeItem& item)
{
    return item.UserName + QStringLiteral("  Part # ") + item.UserCode + QStringLiteral(": ")
        + vb::Format(item.UserPrice.toDouble(), QStringLiteral("Currency"));
}

namespace {

// Where the arrangement shown at the end of the caption starts (its blank before "["), -1 when
// the caption ends in none. Every arrangement the pickers give ends in its rotation, "CW" or
// "CCW"; a bracketed catalogue remark such as "[Standard]" is not one.
qsizetype ArrangementStart(const QString& caption)
{
    if (!caption.endsWith(QLatin1Char(']')))
        return -1;
    // In "Discharge [Standard] [TH CW]" the last " [" is found and the text between its brackets
    // is "TH CW". Testing for "CW" covers "CCW" too.
    const qsizetype open = caption.lastIndexOf(QLatin1String(" ["));
    if (open < 0)
        return -1;
    const QString inside = caption.mid(open + 2, caption.size() - open - 3);
    if (inside.isEmpty() || inside.contains(QLatin1Char('[')) || inside.contains(QLatin1Char(']'))
        || !inside.endsWith(QLatin1String("CW")))
        return -1;
    return open;
}

} // namespace

QString CaptionWithArrangement(const QString& caption, const QString& arrangement)
{
    // The old arrangement is stripped first, so repeated choices do not pile up.
    return CaptionWithoutArrangement(caption) + QStringLiteral(" [") + arrangement + QLatin1Char(']');
}

QString CaptionWithoutArrangement(const QString& caption)
{
    const qsizetype start = ArrangementStart(caption);
    return start < 0 ? caption : caption.left(start);
}
