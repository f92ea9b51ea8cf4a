#pragma once
// Controls of the coil program's windows with the habits that the windows rely on:
// - a drop-down box that also takes typed text, whose value is its text, which raises Change
//   when its text changes (typing, or code writing a different text, or emptying the list) and
//   Click when an entry is picked (by the user with the mouse or the keys, or by code setting
//   the selected position), never when the box merely loses the focus;
// - colours as the program stored them (0x00BBGGRR, or a system colour 0x80000000 + index);
// - labels whose captions may hold carriage returns;
// - the results grid: row 0 the caption row, columns 0 and 1 fixed, widths in twips;
// - key preview: a window sees every key before its controls do.

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <functional>

class QLabel;

namespace coils {

// Colours as the program keeps them.
constexpr quint32 VbRgb(int red, int green, int blue)
{
    return quint32(red) | (quint32(green) << 8) | (quint32(blue) << 16);
}
constexpr quint32 kSystemWindowBackground = 0x80000005; // the system's window (entry) background
constexpr quint32 kWhite = VbRgb(255, 255, 255);
// The screen colour of a stored colour; system colours come from the application palette.
QColor ResolveColor(quint32 vbColor);

// Shift state of a key handler, a bit mask that the windows' key handlers test.
constexpr int kShiftMask = 1;
constexpr int kCtrlMask = 2;
constexpr int kAltMask = 4;
int ShiftStateOf(Qt::KeyboardModifiers modifiers);

// The letter key that, with Shift alone, swaps the quick selector and the design window.
constexpr int kWindowSwapKey = Qt::Key_K;

// A drop-down entry that also takes typed text. Code reads and writes it through text() and
// setText(); the list only offers values. Change and Click are emitted at once, inside the call
// that caused them, so a handler connected to them runs before the writer's next statement.
class CoilCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CoilCombo(QWidget* parent = nullptr);

    QString text() const;
    // Writes the text; raises Change when it differs from the current one. No entry is
    // selected afterwards (listIndex() is -1), but the list position the box shows follows
    // the text: the entry equal to it, or none. Leaving the box never picks an entry.
    void setText(const QString& text);
    // The selected list position, -1 when none (typing or writing the text clears it).
    int listIndex() const { return mListIndex; }
    // Selects an entry from code: the text becomes the entry's and Click is raised.
    void setListIndex(int index);

    QStringList entries() const;
    // Appends an entry; the text and the selected position stay as they are, no event.
    void addEntry(const QString& entry);
    void addEntries(const QStringList& entries);
    // Empties the list and the text; raises Change when the text was not empty.
    void clearEntries();

    quint32 backColor() const { return mBackColor; }
    void setBackColor(quint32 vbColor);

signals:
    void Change();
    void Click();

private:
    void typed();
    void picked(int index);
    // Puts the shown list position on the first entry equal to the text (none when no entry
    // is), leaving the text as it is; the caller blocks the signals.
    void followText();

    int mListIndex = -1;
    quint32 mBackColor = kSystemWindowBackground;
};

// Label captions as the program writes them: a carriage return (character 13) starts a new line
// on screen. Caption() gives back the text as it was set.
void SetCaption(QLabel* label, const QString& caption);
QString Caption(const QLabel* label);

// The caption row of the results grid: captions wrap within their column and sit at the
// alignment the grid gives its fixed cells.
class FlexGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit FlexGridHeader(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// A results grid addressed as the program addresses it: row 0 is the fixed caption row (it
// stays in view while the body scrolls), rows 1 to rows() - 1 the body; columns 0 and 1 are
// fixed columns, drawn like the caption row. Widths and heights are in twips.
class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int rows() const { return rowCount() + 1; }
    void setRows(int rows);
    int cols() const { return columnCount(); }
    void setCols(int cols);
    static constexpr int fixedCols() { return 2; }

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Body cells (rows 1 on) of columns from this one on have never held a text: they read
    // empty without being looked at.
    int bodyColsWritten() const { return qMin(mBodyColsWritten, columnCount()); }

    int colWidthTwips(int col) const;
    void setColWidthTwips(int col, int twips);
    // Row 0 is the caption row.
    int rowHeightTwips(int row) const;
    void setRowHeightTwips(int row, int twips);

    // Alignment of the body cells of a column, and of its fixed cells (the caption row, and
    // every row of the fixed columns).
    Qt::Alignment colAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment colAlignmentFixed(int col) const;
    void setColAlignmentFixed(int col, Qt::Alignment alignment);

    // Text colour of the cells.
    QColor foreColor() const;
    void setForeColor(const QColor& color);

    // The current cell, in grid rows (row 1 is the first body row); 0 when there is none.
    int row() const { return currentRow() + 1; }
    int col() const { return currentColumn(); }

private:
    Qt::Alignment cellAlignment(int row, int col) const;

    QList<Qt::Alignment> mColAlignment;
    QList<Qt::Alignment> mColAlignmentFixed;
    int mBodyColsWritten = 0;
};

// Many body cells of a FlexGrid written as one change: while it lives the grid does not repaint
// and its cells do not report each write; when it ends the grid reports all its cells changed
// once and repaints. Rows and columns must not be added or removed meanwhile.
class FlexGridBatch {
public:
    explicit FlexGridBatch(FlexGrid& grid);
    ~FlexGridBatch();
    FlexGridBatch(const FlexGridBatch&) = delete;
    FlexGridBatch& operator=(const FlexGridBatch&) = delete;

private:
    FlexGrid& mGrid;
    bool mUpdatesWereEnabled;
    bool mSignalsWereBlocked;
};

// Keeps a handler from running inside itself: the second, nested entry finds the flag set.
class HandlerGuard {
public:
    explicit HandlerGuard(bool& flag)
        : mFlag(flag)
        , mEntered(!flag)
    {
        mFlag = true;
    }
    ~HandlerGuard()
    {
        if (mEntered)
            mFlag = false;
    }
    HandlerGuard(const HandlerGuard&) = delete;
    HandlerGuard& operator=(const HandlerGuard&) = delete;
    bool entered() const { return mEntered; }

private:
    bool& mFlag;
    bool mEntered;
};

// Key preview for a window: the handler sees every key pressed in the window or any of its
// controls first, with its Qt key code and the shift mask above; when it answers true the key
// goes no further.
void InstallKeyPreview(QWidget* window, std::function<bool(int keyCode, int shift)> handler);

} // namespace coils
