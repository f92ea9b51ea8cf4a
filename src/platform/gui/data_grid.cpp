#include "platform/gui/data_grid.h"

#include "platform/db_error.h"
#include "platform/held_messages.h"
#include "platform/message_service.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

namespace platform {

// The grid's delegate: Qt's own, told when a click on the grid takes the focus from an editor.
// Qt stores and closes the editor inside that focus change.
class DataGridDelegate : public QStyledItemDelegate {
public:
    explicit DataGridDelegate(DataGrid* grid)
        : QStyledItemDelegate(grid)
        , mGrid(grid)
    {
    }

    // A cell left as it was opened holds no change: it is neither checked nor stored, so leaving
    // it (Tab through a row) raises no box for a figure nobody typed.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && line->text() == index.data(Qt::EditRole).toString())
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (!editor || event->type() != QEvent::FocusOut)
            return QStyledItemDelegate::eventFilter(object, event);
        QWidget* now = QApplication::focusWidget();
        const bool toGrid = now && now != editor && !editor->isAncestorOf(now)
            && (now == mGrid || mGrid->isAncestorOf(now));
        const QScopedValueRollback<bool> coming(mGrid->mFocusComingIn, toGrid);
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    DataGrid* mGrid;
};

QVariant RightAlignedCell(const QVariant&, int role)
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

DataGridModel::DataGridModel(DataControl* control, QObject* parent)
    : QAbstractTableModel(parent)
    , mControl(control)
{
    connect(control, &DataControl::refreshed, this, [this] {
        beginResetModel();
        mCache.clear();
        endResetModel();
    });
    connect(control, &DataControl::rowChanged, this, [this](int row) {
        if (row < 0 || row >= rowCount())
            return;
        mCache.remove(row);
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void DataGridModel::setColumns(const QVector<DataGridColumn>& columns)
{
    beginResetModel();
    mColumns = columns;
    mCache.clear();
    endResetModel();
}

int DataGridModel::columnByCaption(const QString& caption) const
{
    for (int i = 0; i < mColumns.size(); ++i) {
        if (mColumns.at(i).caption.compare(caption, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void DataGridModel::invalidate()
{
    mCache.clear();
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int DataGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mControl->rowCount();
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(mColumns.size());
}

// The window's callbacks show their own failures; one that escapes leaves its cell empty
// rather than ending a paint.
const DataGridModel::RowCache& DataGridModel::cached(int row) const
{
    auto it = mCache.find(row);
    if (it != mCache.end())
        return *it;
    RowCache entry;
    entry.unbound.resize(mColumns.size());
    RecordSource at = mControl->clone();
    at.moveTo(row);
    for (int column = 0; column < mColumns.size(); ++column) {
        if (!mColumns.at(column).field.isEmpty() || !mFetch)
            continue;
        try {
            entry.unbound[column] = mFetch(at, column);
        } catch (const std::exception&) {
            entry.unbound[column] = QVariant();
        }
    }
    if (mRowStyle) {
        try {
            entry.background = mRowStyle(at);
        } catch (const std::exception&) {
            // A colour is only a hint: a row whose colour cannot be worked out keeps the grid's
            // own, and painting goes on without a box for every row it draws.
        }
    }
    return *mCache.insert(row, entry);
}

QVariant DataGridModel::rawValue(int row, int column) const
{
    const DataGridColumn& columnInfo = mColumns.at(column);
    if (columnInfo.field.isEmpty())
        return cached(row).unbound.value(column);
    if (!mControl->recordset().hasField(columnInfo.field))
        return QVariant();
    return mControl->recordset().valueAt(row, columnInfo.field);
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role == Qt::BackgroundRole) {
        const QColor colour = cached(index.row()).background;
        if (colour.isValid())
            return colour;
        return mBackground.isValid() ? QVariant(mBackground) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::DecorationRole
        && role != Qt::TextAlignmentRole && role != Qt::ToolTipRole)
        return {};
    const QVariant value = rawValue(index.row(), index.column());
    const DataGridColumn& columnInfo = mColumns.at(index.column());
    if (columnInfo.present) {
        const QVariant shown = columnInfo.present(value, role);
        if (shown.isValid())
            return shown;
    }
    // Cells are edited as text, so that the editor is a line edit for every field type and
    // typed text reaches the field's conversion (a number spin box would clip and round).
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return textOf(value);
    return {};
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < mColumns.size())
        return mColumns.at(section).caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && mColumns.at(index.column()).editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QString DataGridModel::failureText(const std::exception& error) const
{
    return mFailureText ? mFailureText(error) : platform::ErrorText(error);
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !mColumns.at(index.column()).editable)
        return false;
    const int row = index.row();
    const int column = index.column();
    const DataGridColumn& columnInfo = mColumns.at(column);
    mFailedEdit = {};
    try {
        if (mControl->bookmark() != row && !mControl->moveTo(row))
            return false;
        const QVariant oldValue = rawValue(row, column);
        if (mBefore && !mBefore(column, oldValue, value))
            return false;
        if (!columnInfo.field.isEmpty()) {
            QVariant stored = value;
            if (value.typeId() == QMetaType::QString) {
                // Checked as the field takes it whatever units the column shows: a text that is no
                // number is refused in the field's terms, not read as 0.
                stored = mControl->fieldValueFromText(columnInfo.field, value.toString(), columnInfo.caption);
                if (columnInfo.read)
                    stored = columnInfo.read(value.toString());
            }
            mControl->updateFields({ { columnInfo.field, stored } });
        }
        if (mAfter)
            mAfter(column, value);
    } catch (const std::exception& error) {
        mFailedEdit = { row, column, value };
        emit storeFailed(failureText(error));
        return false;
    }
    mCache.remove(row);
    emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    return true;
}

DataGrid::DataGrid(DataControl* control, QWidget* parent)
    : QTableView(parent)
    , mModel(new DataGridModel(control, this))
{
    setModel(mModel);
    setItemDelegate(new DataGridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::headClick);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit dblClick(); });
    connect(
        selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
            if (mSyncing || !current.isValid() || current.row() == this->control()->bookmark())
                return;
            try {
                this->control()->moveTo(current.row());
            } catch (const std::exception& error) {
                emit mModel->storeFailed(mModel->failureText(error));
                // The control stayed on the row it could not leave; so does the grid.
                followControl();
            }
        });
    connect(control, &DataControl::repositioned, this, &DataGrid::followControl);
    // Rows read again on the same row (a write undone) reposition nothing: the grid finds its row.
    connect(control, &DataControl::refreshed, this, &DataGrid::followControl);
}

void DataGrid::followControl()
{
    mSyncing = true;
    const int row = control()->bookmark();
    if (row >= 0) {
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        setCurrentIndex(mModel->index(row, column));
    } else {
        selectionModel()->clearCurrentIndex();
        clearSelection();
    }
    mSyncing = false;
}

void DataGrid::editAgain(const DataGridModel::FailedEdit& failed)
{
    // A window closed meanwhile, or rows read again without that cell, leave nothing to mend.
    if (failed.row < 0 || failed.row >= mModel->rowCount() || failed.column >= mModel->columnCount()
        || !isVisible())
        return;
    const QModelIndex cell = mModel->index(failed.row, failed.column);
    setCurrentIndex(cell);
    if (currentIndex() != cell)
        return; // the control could not come to the row
    edit(cell);
    auto* line = qobject_cast<QLineEdit*>(indexWidget(cell));
    if (!line)
        return;
    line->setText(failed.typed.toString());
    line->setFocus();
}

void DataGrid::commitPendingEdit()
{
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void DataGrid::commitData(QWidget* editor)
{
    if (!editor || mCommitting)
        return;
    const QPointer<QWidget> alive(editor);
    std::optional<QAbstractItemDelegate::EndEditHint> closing;
    QList<MessageRequest> held;
    DataGridModel::FailedEdit failed;
    {
        const QScopedValueRollback<QWidget*> committing(mCommitting, editor);
        const QScopedValueRollback<std::optional<QAbstractItemDelegate::EndEditHint>> closeAsked(
            mCloseAfterCommit, std::nullopt);
        // A box opened now would take the focus in the middle of its change, and the click's
        // handling would go on under it: the edit's boxes wait until the focus has settled.
        const BoxesHeld boxes(mFocusComingIn);
        mModel->takeFailedEdit();
        QTableView::commitData(editor);
        held = boxes.held();
        closing = mCloseAfterCommit;
        failed = mModel->takeFailedEdit();
    }
    // The typing a store refused comes back in its cell once the editor has closed and the box that
    // says why has been answered: not thrown away, and not opened under a focus change.
    if (!held.isEmpty() || failed.row >= 0) {
        QMetaObject::invokeMethod(
            this,
            [this, held, failed] {
                {
                    const QScopedValueRollback<bool> lent(mFocusLent, true);
                    for (const MessageRequest& box : held)
                        messageService().show(box);
                }
                editAgain(failed);
            },
            Qt::QueuedConnection);
    }
    if (closing && alive)
        closeEditor(alive, *closing);
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Qt goes on using the editor once its value is stored: it is closed after that.
    if (editor && editor == mCommitting) {
        mCloseAfterCommit = hint;
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void DataGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    if (mCommitting || mFocusLent)
        return;
    QWidget* now = QApplication::focusWidget();
    if (!now || (now != this && !isAncestorOf(now)))
        emit lostFocus();
}

} // namespace platform
