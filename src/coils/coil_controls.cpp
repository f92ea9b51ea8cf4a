#include "coils/coil_controls.h"

#include "platform/gui/twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace coils {

QColor ResolveColor(quint32 vbColor)
{
    if (vbColor & 0x80000000u) {
        // Only the system colours the coil windows use are mapped; others fall back to the
        // window colour of the palette.
        QPalette palette = QApplication::palette();
        switch (vbColor & 0xFFu) {
        case 5:
            return palette.color(QPalette::Base); // window background
        case 8:
            return palette.color(QPalette::Text); // window text
        case 15:
            return palette.color(QPalette::Button); // button face
        default:
            return palette.color(QPalette::Window);
        }
    }
    return QColor(int(vbColor & 0xFF), int((vbColor >> 8) & 0xFF), int((vbColor >> 16) & 0xFF));
}

int ShiftStateOf(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= kShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= kCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= kAltMask;
    return shift;
}

// ---------------------------------------------------------------------------------------------
// CoilCombo

CoilCombo::CoilCombo(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    // The list never grows by itself, never completes what is typed (a duty type typed in lower
    // case must stay as typed) and Enter picks nothing.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setDuplicatesEnabled(true);
    setMaxVisibleItems(12);
    setBackColor(kSystemWindowBackground);
    connect(lineEdit(), &QLineEdit::textEdited, this, &CoilCombo::typed);
    connect(this, qOverload<int>(&QComboBox::activated), this, &CoilCombo::picked);
    // An editable box on its own reports a pick when it loses the focus (or takes Enter) with
    // a text that equals another entry than its list position. Leaving a box picks nothing:
    // users rely on a design staying as it is when they merely click elsewhere, and a pick
    // runs handling that refills lists and empties entries.
    disconnect(lineEdit(), SIGNAL(editingFinished()), this, nullptr);
}

QString CoilCombo::text() const
{
    return lineEdit()->text();
}

void CoilCombo::setText(const QString& text)
{
    if (text == this->text())
        return;
    {
        QSignalBlocker blockCombo(this);
        QSignalBlocker blockEdit(lineEdit());
        lineEdit()->setText(text);
        // A written text shows from its first character, as a typed one that fits does: a
        // 15-digit number in a narrow box shows "108.4986...", never its last digits alone.
        lineEdit()->setCursorPosition(0);
        followText();
    }
    mListIndex = -1;
    emit Change();
}

void CoilCombo::followText()
{
    const QString shown = lineEdit()->text();
    const int at = entries().indexOf(shown);
    if (currentIndex() == at)
        return;
    // Moving the list position writes the entry's text (or none) into the box: put the
    // text back, unchanged, with the caret where it was.
    const int caret = lineEdit()->cursorPosition();
    setCurrentIndex(at);
    if (lineEdit()->text() != shown) {
        lineEdit()->setText(shown);
        lineEdit()->setCursorPosition(caret);
    }
}

void CoilCombo::setListIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    {
        QSignalBlocker blockCombo(this);
        QSignalBlocker blockEdit(lineEdit());
        setCurrentIndex(index);
        lineEdit()->setText(itemText(index));
    }
    mListIndex = index;
    emit Click();
}

QStringList CoilCombo::entries() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}

void CoilCombo::addEntry(const QString& entry)
{
    addEntries({ entry });
}

void CoilCombo::addEntries(const QStringList& entries)
{
    QSignalBlocker blockCombo(this);
    QSignalBlocker blockEdit(lineEdit());
    QString keep = lineEdit()->text();
    int keepIndex = mListIndex;
    addItems(entries);
    // The box would otherwise select its first entry and show it as the text.
    setCurrentIndex(keepIndex);
    lineEdit()->setText(keep);
    if (keepIndex < 0)
        followText();
}

void CoilCombo::clearEntries()
{
    bool hadText = !text().isEmpty();
    {
        QSignalBlocker blockCombo(this);
        QSignalBlocker blockEdit(lineEdit());
        clear();
        lineEdit()->clear();
    }
    mListIndex = -1;
    if (hadText)
        emit Change();
}

void CoilCombo::setBackColor(quint32 vbColor)
{
    mBackColor = vbColor;
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::Base, ResolveColor(vbColor));
    pal.setColor(QPalette::Inactive, QPalette::Base, ResolveColor(vbColor));
    setPalette(pal);
}

void CoilCombo::typed()
{
    mListIndex = -1;
    // Typing selects nothing, but the list opens and the arrow keys move from the entry
    // that equals the text. A text that equals none keeps the position as it was, so that
    // the box's undo history survives the keystroke.
    if (entries().contains(text())) {
        QSignalBlocker blockCombo(this);
        QSignalBlocker blockEdit(lineEdit());
        followText();
    }
    emit Change();
}

void CoilCombo::picked(int index)
{
    if (index < 0 || index >= count())
        return;
    if (text() != itemText(index)) {
        QSignalBlocker blockEdit(lineEdit());
        lineEdit()->setText(itemText(index));
    }
    mListIndex = index;
    emit Click();
}

// ---------------------------------------------------------------------------------------------
// Captions

namespace {
const char* const kCaptionProperty = "coilCaption";
}

void SetCaption(QLabel* label, const QString& caption)
{
    label->setProperty(kCaptionProperty, caption);
    QString shown = caption;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    label->setText(shown);
}

QString Caption(const QLabel* label)
{
    QVariant stored = label->property(kCaptionProperty);
    return stored.isValid() ? stored.toString() : label->text();
}

// ---------------------------------------------------------------------------------------------
// FlexGrid

namespace {

QString ShownText(QString text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Body cells of the fixed columns are drawn on the button face, as the caption row is.
class FixedColumnDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() < FlexGrid::fixedCols())
            option->backgroundBrush = option->palette.brush(QPalette::Button);
    }
};

} // namespace

FlexGridHeader::FlexGridHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignBottom);
}

void FlexGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.text.clear();
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

    QString text
        = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    QVariant align
        = model() ? model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole) : QVariant();
    Qt::Alignment alignment = align.isValid() ? Qt::Alignment(align.toInt()) : defaultAlignment();
    // Leading line breaks push a short caption down to the others; a caption that needs every
    // line of the row in this font drops them instead of losing its last words.
    QRect box = rect.adjusted(3, 2, -3, -2);
    int flags = int(alignment) | Qt::TextWordWrap;
    while (text.startsWith(QLatin1Char('\n'))
        && painter->fontMetrics().boundingRect(box, flags, text).height() > box.height())
        text.remove(0, 1);
    painter->save();
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(box, flags, text);
    painter->restore();
}

FlexGrid::FlexGrid(QWidget* parent)
    : QTableWidget(parent)
{
    setHorizontalHeader(new FlexGridHeader(this));
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(platform::TwipsToPixelsY(240));
    horizontalHeader()->setMinimumSectionSize(1);
    setItemDelegate(new FixedColumnDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Tab moves on to the window's next control; the arrow keys move within the grid.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setRows(2);
    setCols(2);
}

void FlexGrid::setRows(int rows)
{
    setRowCount(qMax(0, rows - 1));
}

void FlexGrid::setCols(int cols)
{
    cols = qMax(0, cols);
    int before = columnCount();
    setColumnCount(cols);
    while (mColAlignment.size() < cols) {
        mColAlignment << (Qt::AlignRight | Qt::AlignVCenter);
        mColAlignmentFixed << (Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (int c = before; c < cols; ++c)
        setColWidthTwips(c, 960);
}

QString FlexGrid::textMatrix(int row, int col) const
{
    if (col < 0 || col >= columnCount())
        return QString();
    const QTableWidgetItem* item = row == 0 ? horizontalHeaderItem(col) : this->item(row - 1, col);
    if (!item)
        return QString();
    QVariant stored = item->data(Qt::UserRole);
    return stored.isValid() ? stored.toString() : item->text();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || row >= rows() || col < 0 || col >= columnCount())
        return;
    if (row > 0 && !text.isEmpty())
        mBodyColsWritten = qMax(mBodyColsWritten, col + 1);
    // The text as set is kept apart only when the cell shows it otherwise (line breaks).
    const QString shown = ShownText(text);
    const QVariant kept = shown == text ? QVariant() : QVariant(text);
    QTableWidgetItem* item = row == 0 ? horizontalHeaderItem(col) : this->item(row - 1, col);
    if (!item) {
        // Filled before it joins the grid, so the grid hears of it once.
        item = new QTableWidgetItem;
        if (kept.isValid())
            item->setData(Qt::UserRole, kept);
        item->setText(shown);
        item->setTextAlignment(cellAlignment(row, col));
        if (row == 0)
            setHorizontalHeaderItem(col, item);
        else
            setItem(row - 1, col, item);
        return;
    }
    // An item keeps the alignment of its column (setColAlignment changes the items there), and
    // each change of an item is a change of the grid: only what differs is set.
    if (kept.isValid() || item->data(Qt::UserRole).isValid())
        item->setData(Qt::UserRole, kept);
    item->setText(shown);
}

int FlexGrid::colWidthTwips(int col) const
{
    return platform::PixelsToTwipsX(columnWidth(col));
}

void FlexGrid::setColWidthTwips(int col, int twips)
{
    if (col >= 0 && col < columnCount())
        setColumnWidth(col, platform::TwipsToPixelsX(twips));
}

int FlexGrid::rowHeightTwips(int row) const
{
    if (row == 0)
        return platform::PixelsToTwipsY(horizontalHeader()->height());
    return platform::PixelsToTwipsY(rowHeight(row - 1));
}

void FlexGrid::setRowHeightTwips(int row, int twips)
{
    if (row == 0)
        horizontalHeader()->setFixedHeight(platform::TwipsToPixelsY(twips));
    else if (row - 1 < rowCount())
        setRowHeight(row - 1, platform::TwipsToPixelsY(twips));
}

Qt::Alignment FlexGrid::colAlignment(int col) const
{
    return col >= 0 && col < mColAlignment.size() ? mColAlignment[col] : Qt::Alignment();
}

Qt::Alignment FlexGrid::colAlignmentFixed(int col) const
{
    return col >= 0 && col < mColAlignmentFixed.size() ? mColAlignmentFixed[col] : Qt::Alignment();
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= mColAlignment.size())
        return;
    mColAlignment[col] = alignment;
    if (col >= fixedCols())
        for (int r = 0; r < rowCount(); ++r)
            if (QTableWidgetItem* it = item(r, col))
                it->setTextAlignment(alignment);
}

void FlexGrid::setColAlignmentFixed(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= mColAlignmentFixed.size())
        return;
    mColAlignmentFixed[col] = alignment;
    if (QTableWidgetItem* head = horizontalHeaderItem(col))
        head->setTextAlignment(alignment);
    if (col < fixedCols())
        for (int r = 0; r < rowCount(); ++r)
            if (QTableWidgetItem* it = item(r, col))
                it->setTextAlignment(alignment);
}

Qt::Alignment FlexGrid::cellAlignment(int row, int col) const
{
    return row == 0 || col < fixedCols() ? colAlignmentFixed(col) : colAlignment(col);
}

QColor FlexGrid::foreColor() const
{
    return palette().color(QPalette::Active, QPalette::Text);
}

void FlexGrid::setForeColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::Text, color);
    pal.setColor(QPalette::Inactive, QPalette::Text, color);
    setPalette(pal);
}

FlexGridBatch::FlexGridBatch(FlexGrid& grid)
    : mGrid(grid)
    , mUpdatesWereEnabled(grid.updatesEnabled())
    , mSignalsWereBlocked(grid.model()->blockSignals(true))
{
    mGrid.setUpdatesEnabled(false);
}

FlexGridBatch::~FlexGridBatch()
{
    QAbstractItemModel* model = mGrid.model();
    model->blockSignals(mSignalsWereBlocked);
    if (!mSignalsWereBlocked && model->rowCount() > 0 && model->columnCount() > 0)
        emit model->dataChanged(
            model->index(0, 0), model->index(model->rowCount() - 1, model->columnCount() - 1));
    if (!mSignalsWereBlocked && model->columnCount() > 0)
        emit model->headerDataChanged(Qt::Horizontal, 0, model->columnCount() - 1);
    mGrid.setUpdatesEnabled(mUpdatesWereEnabled);
}

// ---------------------------------------------------------------------------------------------
// Key preview

namespace {

class KeyPreviewFilter : public QObject {
public:
    KeyPreviewFilter(QWidget* window, std::function<bool(int, int)> handler)
        : QObject(window)
        , mWindow(window)
        , mHandler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !mWindow)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != mWindow)
            return false;
        // A key that a control ignores travels on to its parents and comes by here again; the
        // handlers act on the chord only, which goes no further the first time.
        auto* key = static_cast<QKeyEvent*>(event);
        return mHandler(key->key(), ShiftStateOf(key->modifiers()));
    }

private:
    QPointer<QWidget> mWindow;
    std::function<bool(int, int)> mHandler;
};

} // namespace

void InstallKeyPreview(QWidget* window, std::function<bool(int keyCode, int shift)> handler)
{
    // The application sees every key before the control that has the focus, whichever control
    // of the window that is, including controls added later.
    qApp->installEventFilter(new KeyPreviewFilter(window, std::move(handler)));
}

} // namespace coils
