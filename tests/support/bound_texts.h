#pragma once
// The texts a window binds to its project rows, found through its data controls: each bound text
// box and each editable text cell of a grid, typed at its field's width and one character past
// it, and a memo (which has no width) typed 300 characters long. What fits is stored as typed; a
// longer text is refused in the words of the project import, with its length and the width,
// naming the box by its label or the cell by its column heading (every box of these windows has
// a label), the field keeping what it held and a box keeping the text for the user to shorten; a
// grid's refusal comes up as the window's box.

#include "platform/db_error.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/text_width.h"
#include "support/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace testing_support {

// The text of a field typed this long, and the refusal of one longer than its width.
struct BoundText {
    QString fits;
    QString longer; // empty for a memo
    QString refusal;
};

// `named`: the box's label or the cell's column heading.
inline BoundText BoundTextFor(const platform::RecordSource& rows, const QString& field, const QString& named)
{
    const int width = platform::DeclaredTextWidth(rows.declaredType(field));
    if (width == 0)
        return { QString(300, QLatin1Char('m')), {}, {} };
    return { QString(width, QLatin1Char('w')), QString(width + 1, QLatin1Char('p')),
        QStringLiteral("The field '%1' is too small to accept the amount of data you attempted to add.  The "
                       "text has %2 characters: shorten it to %3.")
            .arg(named)
            .arg(width + 1)
            .arg(width) };
}

// Checks every bound text box of the control on its current row; returns how many it checked.
inline int ExpectBoundBoxesKeepTheirWidths(platform::DataControl& control)
{
    const platform::RecordSource& rows = control.recordset();
    EXPECT_TRUE(control.hasCurrent());
    int checked = 0;
    for (QWidget* box : control.boundBoxes()) {
        const QString field = control.boundField(box);
        auto* line = qobject_cast<QLineEdit*>(box);
        auto* plain = qobject_cast<QPlainTextEdit*>(box);
        auto* combo = qobject_cast<QComboBox*>(box);
        if (rows.isNumericField(field) || !(line || plain || (combo && combo->isEditable())))
            continue;
        SCOPED_TRACE((box->objectName() + QLatin1Char(' ') + field).toStdString());
        const auto type = [&](const QString& text) {
            if (line)
                line->setText(text);
            else if (plain)
                plain->setPlainText(text);
            else
                combo->setEditText(text);
        };
        const auto shown = [&] {
            return line ? line->text() : plain ? plain->toPlainText() : combo->currentText();
        };
        const QString label = platform::BoxCaption(box);
        EXPECT_FALSE(label.isEmpty());
        const BoundText text = BoundTextFor(rows, field, label);
        type(text.fits);
        EXPECT_NO_THROW(control.updateRecord());
        EXPECT_EQ(platform::textOf(rows.value(field)), text.fits);
        ++checked;
        if (text.longer.isEmpty())
            continue;
        type(text.longer);
        QString refusal;
        try {
            control.updateRecord();
        } catch (const platform::DbError& error) {
            refusal = error.description();
        }
        EXPECT_EQ(refusal, text.refusal);
        EXPECT_EQ(shown(), text.longer);
        EXPECT_EQ(platform::textOf(rows.value(field)), text.fits);
        // Shortened again, so that the next box's store is its own.
        type(text.fits);
    }
    return checked;
}

// Checks every editable text cell of the grid's first row, in a window that shows the grid's
// refusals; returns how many it checked.
inline int ExpectGridTextsKeepTheirWidths(platform::DataGridModel& model)
{
    const platform::RecordSource& rows = model.control()->recordset();
    EXPECT_GT(model.rowCount(), 0);
    QSignalSpy refused(&model, &platform::DataGridModel::storeFailed);
    int checked = 0;
    for (int column = 0; column < model.columnCount(); ++column) {
        const platform::DataGridColumn& info = model.columns().at(column);
        if (info.field.isEmpty() || !info.editable || rows.isNumericField(info.field))
            continue;
        SCOPED_TRACE((info.caption + QLatin1Char(' ') + info.field).toStdString());
        const BoundText text = BoundTextFor(rows, info.field, info.caption);
        EXPECT_TRUE(model.setData(model.index(0, column), text.fits));
        EXPECT_EQ(platform::textOf(rows.valueAt(0, info.field)), text.fits);
        ++checked;
        if (text.longer.isEmpty())
            continue;
        refused.clear();
        messages().clear();
        messages().setNextAnswer(platform::ResultOk);
        EXPECT_FALSE(model.setData(model.index(0, column), text.longer));
        EXPECT_EQ(refused.size() == 1 ? refused.first().first().toString() : QString(), text.refusal);
        EXPECT_EQ(messages().shownTexts(), QStringList { text.refusal });
        EXPECT_EQ(platform::textOf(rows.valueAt(0, info.field)), text.fits);
    }
    return checked;
}

} // namespace testing_support
