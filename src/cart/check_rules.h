#pragma once
// The line arithmetic of the workbench tree's check rules, apart from the window: which lines a
// tick clears, and the captions the rules write.

#include "cart/workbench_items.h"

#include <QList>
#include <QString>

// The lines a tick on a line of an option-button group clears: from line 1 on, every line of the
// same category, the ticked line included; once the group has started, the first line of another
// category ends it, so that a later line of the same category keeps its tick. The scan reads lines
// 1 to gTreeItemCount as the count stands when it starts.
QList<int> RadioGroupLines(int line);

// The ticked lines that leave when this line of an exclusive group is ticked: every other selected
// line of the same category and the same exclusive group.
QList<int> ExclusiveGroupLines(int line);

// The caption of a user-added line: the name, "  Part # ", the code, ": " and the price as currency.
QString UserOptionCaption(const TreeItem& item);

// The discharge line shows the chosen arrangement as " [arrangement]" at the end of its catalogue
// text. An arrangement already shown is replaced; the catalogue text itself is kept whole, even
// when it holds a "[" of its own (at its start or inside it).
QString CaptionWithArrangement(const QString& caption, const QString& arrangement);
// The caption without the arrangement shown at its end; unchanged when none is shown.
QString CaptionWithoutArrangement(const QString& caption);
