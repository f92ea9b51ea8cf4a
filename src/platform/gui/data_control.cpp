#include "platform/gui/data_control.h"

#include "platform/currency.h"
#include "platform/gui/widget_helpers.h"
#include "platform/text_width.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

// A date field as SQLite hands it back: a date value, or the ISO text the driver wrote.
QDateTime StoredDateTime(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    const QString text = value.toString().trimmed();
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid()) {
        const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
        if (day.isValid())
            moment = QDateTime(day, QTime(0, 0));
    }
    return moment;
}

} // namespace

DataControl::DataControl(QObject* parent)
    : QObject(parent)
{
}

void DataControl::setRecordSource(const QString& sql, const QVariantList& params)
{
    mSource.setRecordSource(sql, params);
}

void DataControl::refresh()
{
    mSource.refresh();
    emit refreshed();
    afterMove();
}

void DataControl::afterMove()
{
    showCurrentRow();
    emit repositioned();
}

void DataControl::moveFirst()
{
    updateRecord();
    mSource.moveFirst();
    afterMove();
}

void DataControl::moveLast()
{
    updateRecord();
    mSource.moveLast();
    afterMove();
}

void DataControl::moveNext()
{
    updateRecord();
    mSource.moveNext();
    afterMove();
}

void DataControl::movePrevious()
{
    updateRecord();
    mSource.movePrevious();
    afterMove();
}

bool DataControl::moveTo(RecordSource::Bookmark bookmark)
{
    if (bookmark < 0 || bookmark >= mSource.rowCount())
        return false;
    updateRecord();
    mSource.moveTo(bookmark);
    afterMove();
    return true;
}

bool DataControl::moveToKey(const QVariant& key)
{
    updateRecord();
    const bool found = mSource.moveToKey(key);
    if (found)
        afterMove();
    return found;
}

bool DataControl::findFirst(const QString& field, const QVariant& value)
{
    updateRecord();
    const bool found = mSource.findFirst(field, value);
    if (found)
        afterMove();
    return found;
}

void DataControl::addBinding(QWidget* box, BoxKind kind, const QString& field)
{
    mBindings.append({ box, kind, field, QDate() });
    showBinding(mBindings.last());
}

void DataControl::bind(QLineEdit* box, const QString& field)
{
    addBinding(box, BoxKind::Line, field);
}

void DataControl::bind(QPlainTextEdit* box, const QString& field)
{
    addBinding(box, BoxKind::Plain, field);
}

void DataControl::bind(QComboBox* box, const QString& field)
{
    addBinding(box, BoxKind::Combo, field);
}

void DataControl::bind(QCheckBox* box, const QString& field)
{
    addBinding(box, BoxKind::Check, field);
}

void DataControl::bind(QDateEdit* box, const QString& field)
{
    addBinding(box, BoxKind::Date, field);
}

QString DataControl::boundField(const QWidget* box) const
{
    for (const Binding& binding : mBindings) {
        if (binding.box == box)
            return binding.field;
    }
    return {};
}

QList<QWidget*> DataControl::boundBoxes() const
{
    QList<QWidget*> boxes;
    for (const Binding& binding : mBindings)
        if (binding.box)
            boxes << binding.box.data();
    return boxes;
}

QString DataControl::boxText(const Binding& binding) const
{
    switch (binding.kind) {
    case BoxKind::Line:
        return static_cast<QLineEdit*>(binding.box.data())->text();
    case BoxKind::Plain:
        return static_cast<QPlainTextEdit*>(binding.box.data())->toPlainText();
    case BoxKind::Combo:
        return static_cast<QComboBox*>(binding.box.data())->currentText();
    case BoxKind::Check:
        return static_cast<QCheckBox*>(binding.box.data())->isChecked() ? QStringLiteral("1")
                                                                        : QStringLiteral("0");
    case BoxKind::Date:
        return static_cast<QDateEdit*>(binding.box.data())->date().toString(Qt::ISODate);
    }
    return {};
}

// Writing the boxes raises their change signals, as a bound box raises Change when the data
// control fills it; the windows' change handlers rely on it.
void DataControl::setBoxText(const Binding& binding, const QString& text)
{
    if (!binding.box)
        return;
    switch (binding.kind) {
    case BoxKind::Line: {
        auto* line = static_cast<QLineEdit*>(binding.box.data());
        line->setText(text);
        // A text longer than its box shows from its start, as a field does when a row is shown.
        line->setCursorPosition(0);
        break;
    }
    case BoxKind::Plain:
        static_cast<QPlainTextEdit*>(binding.box.data())->setPlainText(text);
        break;
    case BoxKind::Combo: {
        auto* combo = static_cast<QComboBox*>(binding.box.data());
        if (combo->isEditable()) {
            combo->setEditText(text);
        } else {
            combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
        }
        break;
    }
    case BoxKind::Check:
        static_cast<QCheckBox*>(binding.box.data())->setChecked(text == QLatin1String("1"));
        break;
    case BoxKind::Date: {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (date.isValid())
            static_cast<QDateEdit*>(binding.box.data())->setDate(date);
        break;
    }
    }
}

void DataControl::showBinding(const Binding& binding)
{
    const bool shown = mSource.hasCurrent() && mSource.hasField(binding.field);
    if (binding.kind == BoxKind::Check) {
        const bool ticked = shown && boolOf(mSource.value(binding.field));
        setBoxText(binding, ticked ? QStringLiteral("1") : QStringLiteral("0"));
        return;
    }
    if (binding.kind == BoxKind::Date) {
        if (shown)
            setBoxText(binding, StoredDateTime(mSource.value(binding.field)).date().toString(Qt::ISODate));
        if (binding.box)
            binding.shownDate = static_cast<QDateEdit*>(binding.box.data())->date();
        return;
    }
    setBoxText(binding, shown ? mSource.text(binding.field) : QString());
}

void DataControl::showCurrentRow()
{
    for (const Binding& binding : mBindings)
        showBinding(binding);
}

QVariant DataControl::fieldValueFromText(
    const QString& field, const QString& text, const QString& named) const
{
    if (text.isEmpty())
        return QVariant();
    const QString name = named.isEmpty() ? bareFieldName(field) : named;
    if (!mSource.isNumericField(field)) {
        // A text past its field's width would be stored (the database keeps any length), and the
        // project file of it refused by every import.
        RequireTextFits(name, text, DeclaredTextWidth(mSource.declaredType(field)));
        return text;
    }
    // Spaces alone are no figure: the box was emptied.
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return QVariant();
    const QString type = mSource.declaredType(field).section(QLatin1Char(' '), 0, 0).toUpper();

    // What the field takes, in the box's terms: the refusals say it with the text as typed.
    QString takes;
    QString lowest;
    QString highest;
    const auto range = [&](const char* kind, const QString& low, const QString& high) {
        takes = QLatin1String(kind);
        lowest = low;
        highest = high;
    };
    const auto whole
        = [&](auto low, auto high) { range("a whole number", QString::number(low), QString::number(high)); };
    if (type == QLatin1String("YESNO"))
        takes = QStringLiteral("Yes, No or a number");
    else if (type == QLatin1String("BYTE"))
        whole(0, 255);
    else if (type == QLatin1String("SHORT"))
        whole(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    else if (type == QLatin1String("LONG"))
        whole(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    else if (type == QLatin1String("CURRENCY"))
        range("an amount", QStringLiteral("-922337203685477.5808"), QStringLiteral("922337203685477.5807"));
    else if (type == QLatin1String("SINGLE"))
        range("a number", QStringLiteral("-3.402823E+38"), QStringLiteral("3.402823E+38"));
    else if (type == QLatin1String("DOUBLE") || type == QLatin1String("REAL"))
        range("a number", QStringLiteral("-1.79769313486232E+308"), QStringLiteral("1.79769313486232E+308"));
    else if (type == QLatin1String("INTEGER"))
        takes = QStringLiteral("a whole number");
    else
        takes = QStringLiteral("a number");
    // A figure is said as typed; a text that is no figure in quotes. A Double's range says nothing
    // to one who typed no figure at all.
    const bool anyFigure = type == QLatin1String("DOUBLE") || type == QLatin1String("REAL");
    const auto refuse = [&](bool figure) {
        const QString said = lowest.isEmpty() || (anyFigure && !figure)
            ? takes
            : QStringLiteral("%1 from %2 to %3").arg(takes, lowest, highest);
        throw DbError(
            QStringLiteral("The %1 cannot be stored in '%2': it takes %3.")
                .arg(figure ? QStringLiteral("number ") + typed : QStringLiteral("text '%1'").arg(typed),
                    name, said));
    };

    if (type == QLatin1String("YESNO")) {
        static const QStringList yes
            = { QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("on") };
        static const QStringList no
            = { QStringLiteral("false"), QStringLiteral("no"), QStringLiteral("off") };
        const QString word = typed.toLower();
        if (yes.contains(word))
            return jetBool(true);
        if (no.contains(word))
            return jetBool(false);
    }
    bool ok = false;
    double number = QLocale::c().toDouble(typed, &ok);
    if (!ok)
        number = QLocale().toDouble(typed, &ok);
    if (!ok || !std::isfinite(number)) {
        // A figure too large for any number ("1e400") is one past the field, not a text.
        static const QRegularExpression figure(
            QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
        refuse(figure.match(typed).hasMatch());
    }
    if (type == QLatin1String("YESNO"))
        return jetBool(number != 0);
    // A figure past what the field holds is refused in the box's terms: the figure as typed and the
    // range the box takes, never stored beyond it (another program reading the project refuses it).
    if (type == QLatin1String("CURRENCY")) {
        try {
            return Currency::fromDouble(number).toDouble();
        } catch (const std::overflow_error&) {
            refuse(true);
        }
    }
    if (type == QLatin1String("SINGLE") && std::fabs(number) > double(std::numeric_limits<float>::max()))
        refuse(true);
    if (type == QLatin1String("SINGLE") || type == QLatin1String("DOUBLE") || type == QLatin1String("REAL"))
        return number;
    // Byte, Integer and Long hold whole numbers; halves round to even.
    const double rounded = std::nearbyint(number);
    if (!lowest.isEmpty() && (rounded < lowest.toDouble() || rounded > highest.toDouble()))
        refuse(true);
    return qint64(rounded);
}

QStringList DataControl::updateRecordLeavingOutRefused()
{
    QStringList refused;
    updateFields(pendingValues(&refused));
    return refused;
}

QVariantMap DataControl::pendingValues(QStringList* refused) const
{
    QVariantMap values;
    if (!mSource.hasCurrent())
        return values;
    const auto take = [this, &values, refused](const Binding& binding, const QString& text) {
        try {
            values.insert(binding.field, fieldValueFromText(binding.field, text, BoxCaption(binding.box)));
        } catch (const DbError& refusal) {
            if (!refused)
                throw;
            refused->append(refusal.description());
        }
    };
    for (const Binding& binding : mBindings) {
        if (!binding.box || !mSource.hasField(binding.field))
            continue;
        const QVariant stored = mSource.value(binding.field);
        if (binding.kind == BoxKind::Check) {
            const bool checked = static_cast<QCheckBox*>(binding.box.data())->isChecked();
            if (checked != boolOf(stored))
                values.insert(binding.field, jetBool(checked));
            continue;
        }
        if (binding.kind == BoxKind::Date) {
            const QDate chosen = static_cast<QDateEdit*>(binding.box.data())->date();
            const QDateTime held = StoredDateTime(stored);
            const QDate standing = held.isValid() ? held.date() : binding.shownDate;
            if (chosen.isValid() && chosen != standing)
                values.insert(binding.field, QDateTime(chosen, held.isValid() ? held.time() : QTime(0, 0)));
            continue;
        }
        // A drop-down list cannot show a stored value that is not among its entries; that is
        // not an edit, and must not erase the field.
        if (binding.kind == BoxKind::Combo) {
            const auto* combo = static_cast<const QComboBox*>(binding.box.data());
            if (!combo->isEditable() && combo->currentIndex() < 0)
                continue;
        }
        const QString text = boxText(binding);
        if (binding.kind == BoxKind::Plain) {
            // The box shows line breaks as bare LF; the stored text keeps the CR LF pairs the
            // program writes, which showing a row is no edit of and saving one must not lose.
            QString storedText = mSource.text(binding.field);
            storedText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            if (text != storedText) {
                QString crlf = text;
                crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
                take(binding, crlf);
            }
            continue;
        }
        // Compared with the text the box was shown, so that showing a row is no edit of it.
        if (text != mSource.text(binding.field))
            take(binding, text);
    }
    return values;
}

void DataControl::updateRecord()
{
    store(pendingValues(), true);
}

void DataControl::watchRollback()
{
    SqlDatabase* db = mSource.database();
    // Outside a transaction only the write under way can fail, and it is all there is to undo.
    if (!db || !db->transactionOpen() || db->whenRolledBack(this, [this] { rowsUndone(); }))
        mUndoable = {};
}

void DataControl::rowsUndone()
{
    const QVariant key = mSource.hasCurrent() ? mSource.key() : QVariant();
    const Undoable undone = std::exchange(mUndoable, {});
    try {
        // The rows held are read again by their keys: a row added through the control is held
        // whether or not its SELECT finds it.
        if (undone.deleted)
            mSource.refresh();
        else
            mSource.reread();
    } catch (const std::exception&) {
        // The rows cannot be read (the database is gone); the write's failure is the one to report.
        return;
    }
    emit refreshed();
    if (!key.isValid() || !mSource.hasCurrent() || mSource.key() != key) {
        afterMove();
        return;
    }
    // Still on the row: the boxes keep what they show, as edits still to store.
    for (const Binding& binding : std::as_const(mBindings)) {
        for (const QString& field : undone.fromCode) {
            if (bareFieldName(field).compare(bareFieldName(binding.field), Qt::CaseInsensitive) == 0) {
                showBinding(binding);
                break;
            }
        }
    }
}

void DataControl::write(const std::function<void()>& work)
{
    const auto watched = [this, &work] {
        watchRollback();
        work();
    };
    if (!mWriteScope || mWriting) {
        watched();
        return;
    }
    mWriting = true;
    try {
        mWriteScope(watched);
    } catch (...) {
        mWriting = false;
        // The rows held here may show a write the scope's failure undid without a transaction
        // to say so.
        try {
            rowsUndone();
        } catch (...) {
            // The write's failure is the one to report.
        }
        throw;
    }
    mWriting = false;
}

void DataControl::updateFields(const QVariantMap& values)
{
    store(values, false);
}

void DataControl::store(const QVariantMap& values, bool typed)
{
    if (values.isEmpty())
        return;
    write([&] {
        mSource.updateCurrent(values);
        if (!typed)
            mUndoable.fromCode << values.keys();
    });
    showCurrentRow();
    emit rowChanged(mSource.bookmark());
}

QVariant DataControl::addNew(const QVariantMap& values)
{
    QVariant key;
    write([&] {
        updateRecord();
        key = mSource.addNew(values);
    });
    emit refreshed();
    afterMove();
    return key;
}

void DataControl::deleteCurrent()
{
    write([&] {
        mSource.deleteCurrent();
        mUndoable.deleted = true;
    });
    emit refreshed();
    afterMove();
}

} // namespace platform
