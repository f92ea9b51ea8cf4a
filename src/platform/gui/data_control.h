#pragma once
// The windows' data control: a record source (platform/record_source.h) with boxes bound to its
// fields by name. A bound box shows its field of the current row (Null as empty, a Single
// column's number as the Single's text, nothing at EOF); what the user or the code writes into
// it is stored when the row is updated: updateRecord() writes every bound box whose value
// differs from its field into the current row without moving, and every move first does the
// same, so that leaving a row never loses an edit. refresh() reads the rows again and keeps the
// current row where it can.
//
// Conversions from a box to its field: empty text stores Null, and so do spaces alone in a number
// field; a text field takes a text up to its declared width (a longer one is refused in the
// words of the project import, with its length and the width); a number field takes the text
// as a number, whole numbers for the integer types and four decimals for Currency, and refuses
// a text that is no number, or a figure past what the field holds, with the text as typed, the
// box and what it takes ("The text 'abc' cannot be stored in 'Valid Days': it takes a whole
// number from -32768 to 32767."). A refusal names the box by its label (BoxCaption), the field
// only for a box without one. A check box stores True (-1) or False (0), and Null shows unticked; a combo box
// stores its text. A date picker shows the field's date (a Null or unreadable date leaves the picker as it
// is, as a date picker cannot be empty) and stores the chosen day, keeping the stored time of day.
//
// Failures throw platform::DbError; the window's handler shows them.

#include "platform/record_source.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace platform {

class DataControl : public QObject {
    Q_OBJECT
public:
    explicit DataControl(QObject* parent = nullptr);

    void setDatabase(SqlDatabase* db) { mSource.setDatabase(db); }
    SqlDatabase* database() const { return mSource.database(); }
    // The SELECT and its bound values; read by the next refresh().
    void setRecordSource(const QString& sql, const QVariantList& params = {});
    QString recordSource() const { return mSource.recordSource(); }

    // The rows and the cursor, for reading fields (recordset().text("[Tag]")). Move through
    // the control, not through this, so that bound boxes and grids follow.
    const RecordSource& recordset() const { return mSource; }

    // Reads the rows again (pending box edits are dropped, as a refresh drops them), keeps
    // the current row by its key when it is still there, else goes to the first row.
    // Emits refreshed() and then repositioned().
    void refresh();

    bool eof() const { return mSource.eof(); }
    bool hasCurrent() const { return mSource.hasCurrent(); }
    int rowCount() const { return mSource.rowCount(); }
    RecordSource::Bookmark bookmark() const { return mSource.bookmark(); }

    // Moves; each stores the bound boxes into the row being left first and emits
    // repositioned() after.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool moveTo(RecordSource::Bookmark bookmark); // false: out of range, not moved
    bool moveToKey(const QVariant& key);
    bool findFirst(const QString& field, const QVariant& value); // false: not moved

    void bind(QLineEdit* box, const QString& field);
    void bind(QPlainTextEdit* box, const QString& field);
    void bind(QComboBox* box, const QString& field);
    void bind(QCheckBox* box, const QString& field);
    void bind(QDateEdit* box, const QString& field);
    // The field a box is bound to; empty when it is not bound here.
    QString boundField(const QWidget* box) const;
    // The boxes bound here, in the order they were bound (those still there).
    QList<QWidget*> boundBoxes() const;

    // Bound boxes whose value differs from their field in the current row. With `refused`, a box
    // whose field refuses its value is left out (the field keeps its stored value) and the
    // refusal's words are added there, instead of the refusal being thrown.
    QVariantMap pendingValues(QStringList* refused = nullptr) const;
    bool isDirty() const { return !pendingValues().isEmpty(); }
    // Writes the changed bound boxes into the current row without moving; writes nothing
    // when none changed or there is no current row.
    void updateRecord();
    // The same where nobody can mend a refused box (the system's end): every changed box its field
    // takes is written, each refused one left as last stored; the refusals' words.
    QStringList updateRecordLeavingOutRefused();
    // Writes fields of the current row from code (the row's edit and update), without moving;
    // boxes and grids show the stored values afterwards.
    void updateFields(const QVariantMap& values);
    // Inserts a row with these fields and moves to it.
    QVariant addNew(const QVariantMap& values);
    // Deletes the current row and moves to the next one (or the last, or EOF).
    void deleteCurrent();

    // An independent cursor on the same rows, on the same row.
    RecordSource clone() const { return mSource.clone(); }

    // Each write of this control to its rows (updateRecord, updateFields, addNew, deleteCurrent,
    // and so every grid edit) runs inside scope, which must run the write it is given once: a
    // window whose rows feed figures kept in another table writes those in the same transaction.
    // When the scope throws the rows are read again, as the disk may not hold what was written.
    using WriteScope = std::function<void(const std::function<void()>& write)>;
    void setWriteScope(WriteScope scope) { mWriteScope = std::move(scope); }
    // A write made inside a transaction (the scope's, or one the window opened around several
    // controls) that is then rolled back, whoever's write failed, leaves the rows read again: the
    // control holds what the disk holds. Each box keeps what it shows, so that a text whose store
    // was undone is an edit still to store by the next update, save for a field written from code
    // (updateFields, addNew), which shows what the disk holds; a row whose insert was undone is
    // left for the row the control comes to.

    // The value a field stores for a box's text, by the rules above. A refusal names the box as the
    // window labels it (`named`: its label or column heading), and the field where it has none.
    QVariant fieldValueFromText(const QString& field, const QString& text, const QString& named = {}) const;

signals:
    // The rows were read again.
    void refreshed();
    // The control moved to a row or to EOF (also after every refresh).
    void repositioned();
    // The values of a row changed through this control (bookmark of that row).
    void rowChanged(int bookmark);

private:
    enum class BoxKind { Line, Plain, Combo, Check, Date };
    struct Binding {
        QPointer<QWidget> box;
        BoxKind kind;
        QString field;
        // A date picker's day when the row was shown: a Null date is stored only once the
        // user picks another day.
        mutable QDate shownDate;
    };

    void addBinding(QWidget* box, BoxKind kind, const QString& field);
    void showBinding(const Binding& binding);
    void showCurrentRow();
    QString boxText(const Binding& binding) const;
    void setBoxText(const Binding& binding, const QString& text);
    void afterMove();
    void write(const std::function<void()>& work);
    // Stores fields of the current row: `typed` for the boxes' own edits.
    void store(const QVariantMap& values, bool typed);
    // Asks to hear of the rollback of the transaction a write is about to run in.
    void watchRollback();
    // The transaction a write ran in was rolled back.
    void rowsUndone();

    RecordSource mSource;
    WriteScope mWriteScope;
    bool mWriting = false;
    QVector<Binding> mBindings;
    // What this control wrote inside the transaction it watches: the fields written from code
    // (shown as stored once it is undone), and whether a row was deleted (the rows are then read
    // anew, the deleted one with them).
    struct Undoable {
        QStringList fromCode;
        bool deleted = false;
    };
    Undoable mUndoable;
};

} // namespace platform
