#include "platform/dbf_file.h"

#include "platform/files.h"
#include "platform/sql_database.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <shapefil.h>
#include <unistd.h>

namespace platform {

namespace {

// shapelib builds its own file names from the one it is given (it swaps the extension for ".dbf"
// or ".DBF" and looks for a ".cpg" beside it), so "submit.Dbf" would not be found and a code-page
// file could appear. Its file hooks carry no user data: the file really meant is handed over here
// for the duration of one call.
thread_local QByteArray tRealPath;
thread_local QString tShapelibError;

bool endsWithDbf(const char* name)
{
    QByteArray text(name);
    return text.toLower().endsWith(".dbf");
}

SAFile openHook(const char* filename, const char* access)
{
    if (!endsWithDbf(filename))
        return nullptr; // no code-page file is read or written: the tables are Windows-1252
    return reinterpret_cast<SAFile>(std::fopen(tRealPath.constData(), access));
}

int removeHook(const char*)
{
    return 0;
}

void errorHook(const char* message)
{
    // A failed write's system reason, kept by the file hooks below, stays beside shapelib's words.
    QString text = QString::fromLocal8Bit(message);
    if (!tShapelibError.isEmpty()) {
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        text += QStringLiteral(" (") + tShapelibError + QStringLiteral(").");
    }
    tShapelibError = text;
}

// shapelib does not say why a write failed: the system's reason ("No space left on device") is
// kept for the message, as the program's other writers give it.
void keepSystemReason()
{
    if (tShapelibError.isEmpty())
        tShapelibError = QString::fromLocal8Bit(std::strerror(errno));
}

SAOffset writeHook(void* data, SAOffset size, SAOffset count, SAFile file)
{
    const size_t written = std::fwrite(data, size_t(size), size_t(count), reinterpret_cast<FILE*>(file));
    if (written < size_t(count))
        keepSystemReason();
    return SAOffset(written);
}

SAOffset seekHook(SAFile file, SAOffset offset, int whence)
{
    // A seek writes out what the file's buffer holds.
    const int result = std::fseek(reinterpret_cast<FILE*>(file), long(offset), whence);
    if (result != 0)
        keepSystemReason();
    return SAOffset(result);
}

int flushHook(SAFile file)
{
    const int result = std::fflush(reinterpret_cast<FILE*>(file));
    if (result != 0)
        keepSystemReason();
    return result;
}

int closeHook(SAFile file)
{
    const int result = std::fclose(reinterpret_cast<FILE*>(file));
    if (result != 0)
        keepSystemReason();
    return result;
}

double atofHook(const char* text)
{
    return QByteArray(text).trimmed().toDouble();
}

SAHooks hooksFor(const QString& realPath)
{
    tRealPath = QFile::encodeName(realPath);
    tShapelibError.clear();
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = openHook;
    hooks.Remove = removeHook;
    hooks.Error = errorHook;
    hooks.FWrite = writeHook;
    hooks.FSeek = seekHook;
    hooks.FFlush = flushHook;
    hooks.FClose = closeHook;
    hooks.Atof = atofHook;
    return hooks;
}

class DbfHandle {
public:
    explicit DbfHandle(DBFHandle handle)
        : mHandle(handle)
    {
    }
    ~DbfHandle() { close(); }
    DbfHandle(const DbfHandle&) = delete;
    DbfHandle& operator=(const DbfHandle&) = delete;
    DBFHandle get() const { return mHandle; }
    void close()
    {
        if (mHandle)
            DBFClose(mHandle);
        mHandle = nullptr;
    }

private:
    DBFHandle mHandle;
};

constexpr int kFieldNameBytes = 11;

QString notATable(const QString& path)
{
    return QStringLiteral("External table is not in the expected format: '%1'.").arg(path);
}

// xBase version bytes of dBASE III/IV and FoxPro tables, with and without memo.
bool knownVersion(unsigned char version)
{
    switch (version) {
    case 0x02:
    case 0x03:
    case 0x30:
    case 0x31:
    case 0x43:
    case 0x63:
    case 0x83:
    case 0x8B:
    case 0xCB:
    case 0xF5:
    case 0xFB:
        return true;
    default:
        return false;
    }
}

// A table that can be read, but not as it was meant to be, is refused with what is wrong with it:
// were it read all the same, the values would come back other than the file holds them, and a
// change to the table would write those values back over the file.
QString damagedTable(const QString& path, const QString& reason)
{
    return QStringLiteral("External table is not in the expected format: '%1' (%2).").arg(path, reason);
}

// The field types that dBASE, FoxPro and Visual FoxPro write. Text, numbers, logicals and dates are
// read as values; the others (memo block numbers, binary numbers, dates and times of later FoxPro
// versions) are kept byte for byte. Any other type byte is damage: nothing tells how wide a value
// it stands for or how it reads.
bool knownFieldType(unsigned char type)
{
    return type != 0 && std::strchr("CNFLDMGPBIYTV0@+OQW", type) != nullptr;
}

// "field 3 (SIZE)": where a message names a field of a damaged table.
QString fieldLabel(int index, const QByteArray& name)
{
    return QStringLiteral("field %1 (%2)").arg(index + 1).arg(fromCp1252(name));
}

// A table's header as the file holds it (from its first byte to its first record) and the fields
// it lists, each as wide as the record holds it.
struct TableLayout {
    QByteArray header;
    int recordLength = 0;
    QList<DbfField> fields;
};

int headerWord(const QByteArray& bytes, int at)
{
    return int(static_cast<unsigned char>(bytes[at])) | int(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

// The header checked before shapelib reads the table: shapelib counts the fields from the header's
// length and takes whatever stands there for a field, so a field list without its end mark, a
// field of no known type or a field that cannot hold its own decimals would be read as something
// the file does not say. Throws DbError naming the file and what is wrong.
TableLayout checkHeader(const QString& path, const QByteArray& header)
{
    if (header.size() < 32 + 32 + 1 || !knownVersion(static_cast<unsigned char>(header[0]))
        || headerWord(header, 8) != header.size())
        throw DbError(notATable(path));
    TableLayout layout;
    layout.header = header;
    layout.recordLength = headerWord(header, 10);
    const int headerLength = int(header.size());

    // Descriptors of 32 bytes follow the first 32, up to the end mark 0x0D.
    int count = 0;
    int at = 32;
    while (at < headerLength && header[at] != '\x0D') {
        if (at + 32 > headerLength)
            break;
        ++count;
        at += 32;
    }
    if (at >= headerLength || header[at] != '\x0D')
        throw DbError(damagedTable(path, QStringLiteral("its list of fields has no end mark")));
    if (count == 0)
        throw DbError(damagedTable(path, QStringLiteral("it has no fields")));

    // A text field's decimals byte is read two ways: Clipper and FoxPro keep the width of a text
    // wider than 255 in it (width + 256 x decimals), while other writers leave something there that
    // is no width at all, and readers such as shapelib take the width byte alone. The record's
    // length tells which the file means.
    int narrow = 1; // the deletion flag that starts every record
    int wide = 1;
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QByteArray descriptor = header.mid(32 + 32 * i, 32);
        QByteArray name = descriptor.left(kFieldNameBytes);
        if (const qsizetype end = name.indexOf('\0'); end >= 0)
            name.truncate(end);
        const auto type = static_cast<unsigned char>(descriptor[11]);
        const int width = static_cast<unsigned char>(descriptor[16]);
        const int decimals = static_cast<unsigned char>(descriptor[17]);
        if (name.trimmed().isEmpty())
            throw DbError(damagedTable(path, QStringLiteral("field %1 has no name").arg(i + 1)));
        if (names.contains(fromCp1252(name), Qt::CaseInsensitive))
            throw DbError(damagedTable(
                path, QStringLiteral("%1 has the name of another field").arg(fieldLabel(i, name))));
        names << fromCp1252(name);
        if (!knownFieldType(type))
            throw DbError(damagedTable(path,
                QStringLiteral("%1 is of type 0x%2, which no table holds")
                    .arg(fieldLabel(i, name),
                        QString::number(uint(type), 16).toUpper().rightJustified(2, QLatin1Char('0')))));
        if (width < 1 && (type != 'C' || decimals == 0))
            throw DbError(damagedTable(path, QStringLiteral("%1 has no width").arg(fieldLabel(i, name))));
        const bool number = type == 'N' || type == 'F';
        if (number && decimals >= width)
            throw DbError(damagedTable(path,
                QStringLiteral("%1 has %2 decimals in a width of %3")
                    .arg(fieldLabel(i, name))
                    .arg(decimals)
                    .arg(width)));
        narrow += width;
        wide += type == 'C' ? width + 256 * decimals : width;
        // The name as shapelib gives it: the blanks after it are no part of it.
        while (name.size() > 1 && name.endsWith(' '))
            name.chop(1);
        layout.fields.append({ fromCp1252(name), char(type), width, number ? decimals : 0 });
    }
    if (narrow != layout.recordLength && wide == layout.recordLength) {
        for (int i = 0; i < count; ++i) {
            if (layout.fields[i].type == 'C')
                layout.fields[i].width += 256 * static_cast<unsigned char>(header[32 + 32 * i + 17]);
        }
    } else if (narrow != layout.recordLength) {
        throw DbError(damagedTable(path,
            QStringLiteral("its fields take %1 bytes of a record of %2")
                .arg(narrow)
                .arg(layout.recordLength)));
    }
    for (int i = 0; i < count; ++i) {
        if (layout.fields[i].width < 1)
            throw DbError(damagedTable(
                path, QStringLiteral("%1 has no width").arg(fieldLabel(i, toCp1252(layout.fields[i].name)))));
    }
    return layout;
}

TableLayout checkHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Could not open file '%1'.").arg(path));
    const QByteArray head = file.read(32);
    if (head.size() != 32 || !knownVersion(static_cast<unsigned char>(head[0])))
        throw DbError(notATable(path));
    const int headerLength = headerWord(head, 8);
    if (headerLength < 32 + 32 + 1)
        throw DbError(notATable(path));
    const QByteArray header = head + file.read(headerLength - 32);
    if (header.size() != headerLength)
        throw DbError(notATable(path));
    return checkHeader(path, header);
}

void checkLayout(DBFHandle dbf, const QString& path, const TableLayout& layout)
{
    // shapelib has read the fields the header lists, no more and no fewer, and the records where
    // the header puts them.
    if (dbf->nFields != layout.fields.size() || dbf->nRecordLength != layout.recordLength
        || dbf->nHeaderLength != layout.header.size())
        throw DbError(notATable(path));
    qint64 needed = qint64(dbf->nHeaderLength) + qint64(dbf->nRecords) * dbf->nRecordLength;
    if (dbf->nRecords < 0 || QFileInfo(path).size() < needed)
        throw DbError(notATable(path));
}

QVariant parseNumber(const QByteArray& raw)
{
    QByteArray text = raw.trimmed();
    if (text.isEmpty() || text.startsWith('*'))
        return {}; // FoxPro writes a Null or an overflowed number as blanks or stars
    bool ok = false;
    double value = text.toDouble(&ok);
    // "inf" and "nan" read as numbers here but are none: no NaN or infinity reaches a table.
    return ok && std::isfinite(value) ? QVariant(value) : QVariant();
}

QVariant parseLogical(const QByteArray& raw)
{
    char c = raw.isEmpty() ? ' ' : raw[0];
    switch (c) {
    case 'T':
    case 't':
    case 'Y':
    case 'y':
        return true;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        return false;
    default:
        return {}; // '?' or blank: not initialised
    }
}

QVariant parseDate(const QByteArray& raw)
{
    QDate date = QDate::fromString(QString::fromLatin1(raw.trimmed()), QStringLiteral("yyyyMMdd"));
    return date.isValid() ? QVariant(date) : QVariant();
}

QVariant parseValue(char type, const QByteArray& raw)
{
    switch (type) {
    case 'N':
    case 'F':
        return parseNumber(raw);
    case 'L':
        return parseLogical(raw);
    case 'D':
        return parseDate(raw);
    case 'C': {
        // Only the padding is trimmed: leading blanks belong to the text.
        int end = raw.size();
        while (end > 0 && (raw[end - 1] == ' ' || raw[end - 1] == '\0'))
            --end;
        return fromCp1252(raw.left(end));
    }
    default:
        // Memo block numbers and the binary fields of later FoxPro versions: kept byte for byte,
        // so that the table is written back as it was.
        return fromCp1252(raw);
    }
}

// ---- writing ----

QString fieldTooSmall()
{
    return QStringLiteral("The field is too small to accept the amount of data you attempted to add.  "
                          "Try inserting or pasting less data.");
}

QByteArray formatNumber(const QVariant& value, const DbfField& field)
{
    if (!value.isValid() || value.isNull())
        return QByteArray(field.width, ' ');
    double number = numberOf(value);
    if (!std::isfinite(number))
        throw DbError(QStringLiteral("Numeric field overflow."));
    QByteArray text = QByteArray::number(number, 'f', field.decimals);
    if (text.startsWith('-')) {
        QByteArray digits = text.mid(1).replace('.', QByteArray());
        if (digits.count('0') == digits.size())
            text.remove(0, 1); // no "-0.00" for a value that rounds to nothing
    }
    if (text.size() > field.width)
        throw DbError(QStringLiteral("Numeric field overflow."));
    return QByteArray(field.width - text.size(), ' ') + text;
}

QByteArray formatLogical(const QVariant& value, const DbfField& field)
{
    QByteArray text(field.width, ' ');
    if (value.isValid() && !value.isNull())
        text[0] = boolOf(value) ? 'T' : 'F';
    return text;
}

QDate dateOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    // Dates come back from the catalogue database as ISO text, perhaps with a time after them.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QByteArray formatDate(const QVariant& value, const DbfField& field)
{
    QByteArray text(field.width, ' ');
    if (!value.isValid() || value.isNull())
        return text;
    QDate date = dateOf(value);
    if (date.isValid() && date.year() >= 1 && date.year() <= 9999)
        text.replace(
            0, qMin(8, field.width), date.toString(QStringLiteral("yyyyMMdd")).toLatin1().left(field.width));
    return text;
}

QByteArray formatText(const QVariant& value, const DbfField& field)
{
    // A character the table's code page has no byte for would be stored as "?": the text is
    // refused rather than changed behind the user's back.
    const QString refusal = cp1252FieldRefusal(field.name, textOf(value));
    if (!refusal.isEmpty())
        throw DbError(refusal);
    QByteArray text = toCp1252(textOf(value));
    if (text.size() > field.width)
        throw DbError(fieldTooSmall());
    return text + QByteArray(field.width - text.size(), ' ');
}

QByteArray formatValue(const QVariant& value, const DbfField& field)
{
    switch (field.type) {
    case 'N':
    case 'F':
        return formatNumber(value, field);
    case 'L':
        return formatLogical(value, field);
    case 'D':
        return formatDate(value, field);
    default:
        return formatText(value, field);
    }
}

// The field's bytes in a record as read, when the value is still the one they hold; empty when
// it has changed.
QByteArray unchangedSource(const QVariant& value, const DbfField& field, const QByteArray& source, int offset)
{
    if (offset + field.width > source.size())
        return {};
    const QByteArray raw = source.mid(offset, field.width);
    const QVariant read = parseValue(field.type, raw);
    const bool valueNull = !value.isValid() || value.isNull();
    if (!read.isValid() || valueNull)
        return !read.isValid() && valueNull ? raw : QByteArray();
    bool same = false;
    switch (field.type) {
    case 'N':
    case 'F':
        same = numberOf(value) == read.toDouble();
        break;
    case 'L':
        same = boolOf(value) == read.toBool();
        break;
    case 'D':
        same = dateOf(value) == read.toDate();
        break;
    default:
        same = textOf(value) == read.toString();
        break;
    }
    return same ? raw : QByteArray();
}

// Every record as the file will hold it, so that a value that does not fit stops the write
// before any file is touched.
QList<QByteArray> formatRecords(const DbfTable& table)
{
    QList<QByteArray> records;
    records.reserve(table.rows.size());
    for (int r = 0; r < table.rows.size(); ++r) {
        const QVariantList& row = table.rows[r];
        const QByteArray source = r < table.sourceRecords.size() ? table.sourceRecords[r] : QByteArray();
        QByteArray record(1, ' '); // not deleted
        int offset = 0;
        for (int i = 0; i < table.fields.size(); ++i) {
            const QVariant value = i < row.size() ? row[i] : QVariant();
            // An unchanged value goes back as the file held it, even where another program
            // stored it in a way we would not (or could not: "1234" with three decimals).
            const QByteArray raw = unchangedSource(value, table.fields[i], source, offset);
            record += raw.isEmpty() ? formatValue(value, table.fields[i]) : raw;
            offset += table.fields[i].width;
        }
        records.append(record);
    }
    return records;
}

// The header the table was read with, when it lists the very fields written: the table goes back
// with it whole (the version byte by which other programs know of its memo file, the block Visual
// FoxPro keeps after the fields, each descriptor's own bytes). Empty otherwise.
QByteArray keptHeader(const DbfTable& table)
{
    if (table.header.isEmpty())
        return {};
    TableLayout layout;
    try {
        layout = checkHeader(QString(), table.header);
    } catch (const DbError&) {
        return {};
    }
    if (layout.fields.size() != table.fields.size())
        return {};
    for (int i = 0; i < table.fields.size(); ++i) {
        const DbfField& read = layout.fields[i];
        const DbfField& written = table.fields[i];
        if (read.name != written.name || read.type != written.type || read.width != written.width
            || read.decimals != written.decimals)
            return {};
    }
    return table.header;
}

void checkFields(const QList<DbfField>& fields, const QString& path, bool headerKept)
{
    if (fields.isEmpty())
        throw DbError(
            QStringLiteral("Could not write file '%1': a table needs at least one field.").arg(path));
    for (const DbfField& field : fields) {
        // What a field descriptor holds: a name of up to 11 bytes, one byte each for the width
        // and the decimals; a wide text's width only in the descriptor it was read with.
        QByteArray name = toCp1252(field.name);
        if (name.size() > kFieldNameBytes || field.width < 1 || (field.width > 255 && !headerKept)
            || field.decimals < 0 || field.decimals > 255)
            throw DbError(QStringLiteral("Could not write file '%1': field '%2' cannot be stored.")
                              .arg(path, field.name));
    }
}

// shapelib writes at most 10 bytes of a name; the descriptors get the names whole afterwards.
bool writeFieldNames(const QString& tempPath, const QList<DbfField>& fields)
{
    QFile file(tempPath);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    for (int i = 0; i < fields.size(); ++i) {
        QByteArray name = toCp1252(fields[i].name).left(kFieldNameBytes);
        name.append(QByteArray(kFieldNameBytes - name.size(), '\0'));
        if (!file.seek(32 + 32 * qint64(i)) || file.write(name) != kFieldNameBytes)
            return false;
    }
    return file.flush();
}

QString writeFailure(const QString& path, const QString& reason = {})
{
    QString text = QStringLiteral("Could not write file '%1'.").arg(path);
    if (!reason.isEmpty())
        text += QLatin1Char(' ') + reason;
    return text;
}

// The flag (bit 0 of byte 28) by which FoxPro and dBASE IV open a structural (production) index
// with the table: its keys point at records by number.
constexpr int kTableFlagsByte = 28;
constexpr char kStructuralIndexFlag = 0x01;

// A table written back with the header it was read with: that header, with the date of this change
// and the number of records, the records after it and the end mark. shapelib would lay out a header
// of its own, so the file is written here. The index beside the table is not rewritten with the
// records (nor are the deleted ones kept), so the header no longer points a reader at it: one that
// opened it would find records by stale numbers.
bool writeWithKeptHeader(QFileDevice& out, QByteArray header, const QList<QByteArray>& records)
{
    const QDate today = QDate::currentDate();
    header[1] = char(today.year() - 1900);
    header[2] = char(today.month());
    header[3] = char(today.day());
    for (int i = 0; i < 4; ++i)
        header[4 + i] = char((quint32(records.size()) >> (8 * i)) & 0xFF);
    header[kTableFlagsByte] = char(header[kTableFlagsByte] & ~kStructuralIndexFlag);
    if (out.write(header) != header.size())
        return false;
    for (const QByteArray& record : records) {
        if (out.write(record) != record.size())
            return false;
    }
    return out.write("\x1A", 1) == 1;
}

void writeTableFile(
    const QString& tempPath, const QString& path, const DbfTable& table, const QList<QByteArray>& records)
{
    SAHooks hooks = hooksFor(tempPath);
    // LDID 3: the language driver byte of a Windows (ANSI, code page 1252) FoxPro table.
    DbfHandle dbf(DBFCreateLL(QFile::encodeName(tempPath).constData(), "LDID/3", &hooks));
    if (!dbf.get())
        throw DbError(writeFailure(path, tShapelibError));
    QDate today = QDate::currentDate();
    DBFSetLastModifiedDate(dbf.get(), today.year() - 1900, today.month(), today.day());
    for (const DbfField& field : table.fields) {
        if (DBFAddNativeFieldType(dbf.get(), toCp1252(field.name).constData(), field.type, field.width,
                field.type == 'C' ? 0 : field.decimals)
            < 0)
            throw DbError(writeFailure(path, tShapelibError));
    }
    for (int i = 0; i < records.size(); ++i) {
        QByteArray record = records[i];
        if (!DBFWriteTuple(dbf.get(), i, record.data()))
            throw DbError(writeFailure(path, tShapelibError));
    }
    qint64 expected
        = qint64(dbf.get()->nHeaderLength) + qint64(records.size()) * dbf.get()->nRecordLength + 1;
    dbf.close();
    // shapelib does not report a failed flush; a short file shows it.
    if (QFileInfo(tempPath).size() != expected || !tShapelibError.isEmpty())
        throw DbError(writeFailure(path, tShapelibError));
    if (!writeFieldNames(tempPath, table.fields))
        throw DbError(writeFailure(path));
}

} // namespace

int DbfTable::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

DbfTable readDbf(const QString& path)
{
    QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw DbError(QStringLiteral("Could not find file '%1'.").arg(path));
    const TableLayout layout = checkHeader(path);
    SAHooks hooks = hooksFor(path);
    DbfHandle dbf(DBFOpenLL(QFile::encodeName(path).constData(), "rb", &hooks));
    if (!dbf.get())
        throw DbError(notATable(path));
    checkLayout(dbf.get(), path, layout);

    DbfTable table;
    table.fields = layout.fields;
    table.header = layout.header;
    // Where each field starts in a record: shapelib knows a wide text by its width byte alone.
    QList<int> offsets;
    int offset = 1;
    for (const DbfField& field : table.fields) {
        offsets.append(offset);
        offset += field.width;
    }
    const int recordCount = dbf.get()->nRecords;
    table.rows.reserve(recordCount);
    for (int r = 0; r < recordCount; ++r) {
        const char* record = DBFReadTuple(dbf.get(), r);
        if (!record)
            throw DbError(notATable(path));
        if (record[0] == '*')
            continue; // deleted, waiting for a PACK: the engine does not show it
        // Every record starts with a blank (in use) or a star (deleted); anything else is damage,
        // and such a record could be neither shown nor hidden for sure.
        if (record[0] != ' ')
            throw DbError(damagedTable(
                path, QStringLiteral("record %1 is marked neither in use nor deleted").arg(r + 1)));
        table.sourceRecords.append(QByteArray(record + 1, layout.recordLength - 1));
        QVariantList row;
        row.reserve(table.fields.size());
        for (int f = 0; f < table.fields.size(); ++f) {
            QByteArray raw(record + offsets[f], table.fields[f].width);
            row.append(parseValue(table.fields[f].type, raw));
        }
        table.rows.append(row);
    }
    return table;
}

void writeDbf(const QString& path, const DbfTable& table)
{
    const QByteArray header = keptHeader(table);
    checkFields(table.fields, path, !header.isEmpty());
    const QList<QByteArray> records = formatRecords(table);

    // shapelib writes a table only to a named file of its own: the table is built as the atomic
    // writer's temporary beside the old one and then put in its place, so that a reader sees the
    // old table or the new one, and a killed save leaves only a leftover that the next save of the
    // table clears away (and that the catalogue never reads: it is no ".dbf").
    QString error;
    const bool saved = header.isEmpty()
        ? buildFileAtomic(
            path,
            [&](const QString& building, QString*) {
                writeTableFile(building, path, table, records);
                return true;
            },
            &error)
        : writeFileAtomic(
            path, [&](QFileDevice& out, QString*) { return writeWithKeptHeader(out, header, records); },
            &error);
    if (!saved)
        throw DbError(writeFailure(path, error));
}

} // namespace platform
