#pragma once
// A grid over a data control: bound columns show (and may edit) a field of each row, unbound
// columns are filled by the window's fetch callback, and each row may get its own background
// colour from a row-style callback. The callbacks receive a clone of the control's rows
// positioned on the row asked about, so they read its fields without moving the control.
//
// Unbound cells and row colours are asked for once per row after each refresh of the control
// (or after that row changed) and kept until then; the grid repaints once per refresh rather
// than relaying out cell by cell. Sorting is the window's: a header click is reported and the
// window sets another record source.
//
// Edits: the before-update callback may refuse an edit (the old value stays); an accepted edit
// of a bound column is stored into the row through the control, then the after-update callback
// runs with the control on the edited row. Unbound edits are stored by the after-update
// callback. A failure to store is reported through storeFailed() and the old value stays; the
// grid then opens the cell's editor again on the text typed, for the user to mend it (Esc gives
// the old value back), once the box that said why is answered and the focus has settled.
//
// An edit left by a click on the grid itself (another row, another cell, the empty area, a
// header) is checked and stored while the focus moves from its editor to the grid. The boxes
// that check or store gives with an OK alone wait until that focus change and the click are
// over, and come then, each once; a box that asks a question is shown at once. An editor whose
// value is being stored is never closed under that store: a close asked meanwhile (the grid's
// lost-focus handler committing it) waits for the store's end.

#include "platform/gui/data_control.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QTableView>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace platform {

struct DataGridColumn {
    using Present = std::function<QVariant(const QVariant& value, int role)>;
    using Read = std::function<QVariant(const QString& typed)>;
    DataGridColumn(QString caption = {}, QString field = {}, bool editable = false, Present present = {})
        : caption(std::move(caption))
        , field(std::move(field))
        , editable(editable)
        , present(std::move(present))
    {
    }

    QString caption;
    QString field; // empty: an unbound column
    bool editable = false;
    // Optional presentation of a cell's value for a role (display text in a number format,
    // a picture for Qt::DecorationRole, an alignment); an invalid result keeps the default.
    Present present;
    // Optional reading of a typed text into the value stored, for a column shown in other units
    // than its field holds; the field's own conversion checks the text first (what the field
    // does not take is refused in its terms), and reads it when there is no reading here.
    Read read;
};

// The presentation of a column of figures: right-aligned, the value shown as it is.
QVariant RightAlignedCell(const QVariant& value, int role);

class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using UnboundFetch = std::function<QVariant(const RecordSource& row, int column)>;
    using RowStyle = std::function<QColor(const RecordSource& row)>;
    // Returns false to refuse the edit.
    using BeforeColUpdate
        = std::function<bool(int column, const QVariant& oldValue, const QVariant& newValue)>;
    using AfterColUpdate = std::function<void(int column, const QVariant& newValue)>;
    // The words of a failed store for storeFailed(); ErrorText when none is set.
    using FailureText = std::function<QString(const std::exception& error)>;

    explicit DataGridModel(DataControl* control, QObject* parent = nullptr);

    DataControl* control() const { return mControl; }
    void setColumns(const QVector<DataGridColumn>& columns);
    const QVector<DataGridColumn>& columns() const { return mColumns; }
    // The index of the column with this caption, -1 when there is none.
    int columnByCaption(const QString& caption) const;

    void setUnboundFetch(UnboundFetch fetch) { mFetch = std::move(fetch); }
    void setRowStyle(RowStyle style) { mRowStyle = std::move(style); }
    void setBeforeColUpdate(BeforeColUpdate before) { mBefore = std::move(before); }
    void setAfterColUpdate(AfterColUpdate after) { mAfter = std::move(after); }
    void setFailureText(FailureText text) { mFailureText = std::move(text); }
    // What storeFailed() says for a failure.
    QString failureText(const std::exception& error) const;
    // Rows without a colour of their own.
    void setBackground(const QColor& colour) { mBackground = colour; }
    // Drops the kept unbound cells and colours and asks for them again (one repaint).
    void invalidate();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The cell whose typed value the last setData failed to store, and that value; none (-1) after
    // an edit stored, refused by the before-update callback, or taken here.
    struct FailedEdit {
        int row = -1;
        int column = -1;
        QVariant typed;
    };
    FailedEdit takeFailedEdit() { return std::exchange(mFailedEdit, {}); }

signals:
    void storeFailed(const QString& description);

private:
    struct RowCache {
        QVector<QVariant> unbound;
        QColor background;
    };
    const RowCache& cached(int row) const;
    QVariant rawValue(int row, int column) const;

    DataControl* mControl;
    QVector<DataGridColumn> mColumns;
    UnboundFetch mFetch;
    RowStyle mRowStyle;
    BeforeColUpdate mBefore;
    AfterColUpdate mAfter;
    FailureText mFailureText;
    FailedEdit mFailedEdit;
    QColor mBackground;
    mutable QHash<int, RowCache> mCache;
};

// The table view: its current row follows the control and moves it.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(DataControl* control, QWidget* parent = nullptr);

    DataGridModel* gridModel() const { return mModel; }
    DataControl* control() const { return mModel->control(); }
    // Stores a cell edit still open in its editor (the grid's update method).
    void commitPendingEdit();
    // A cell's editor is open.
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }

signals:
    void headClick(int column);
    void dblClick();
    // The focus went to a widget outside the grid and its editors. A box of the grid's own edit
    // taking the focus for a while is no leaving.
    void lostFocus();

protected:
    void focusOutEvent(QFocusEvent* event) override;

protected slots:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class DataGridDelegate;
    void followControl();
    // Opens the cell's editor again on the text whose store failed.
    void editAgain(const DataGridModel::FailedEdit& failed);

    DataGridModel* mModel;
    bool mSyncing = false;
    // The editor whose value is being checked and stored, and the close asked for it meanwhile.
    QWidget* mCommitting = nullptr;
    std::optional<QAbstractItemDelegate::EndEditHint> mCloseAfterCommit;
    // A click on the grid is taking the focus from the editor.
    bool mFocusComingIn = false;
    // A box of the grid's edit holds the focus; it gives it back to the grid.
    bool mFocusLent = false;
};

} // namespace platform
