#include "support/test_support.h"

#include "platform/catalogue_db.h"
#include "platform/dbf_file.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A table as another program writes it: the version byte, the fields (name, type, width byte,
// decimals byte), the records (without their deletion flag) and what follows the fields' end mark.
struct ForeignField {
    const char* name;
    char type;
    int width;
    int decimals;
};

QByteArray foreignTable(unsigned char version, const QList<ForeignField>& fields,
    const QList<QByteArray>& records, int recordLength, const QByteArray& afterFields = {})
{
    const int headerLength = 32 + 32 * int(fields.size()) + 1 + int(afterFields.size());
    QByteArray bytes(32, '\0');
    bytes[0] = char(version);
    bytes[1] = char(99); // 1999-12-31
    bytes[2] = char(12);
    bytes[3] = char(31);
    bytes[4] = char(records.size());
    bytes[8] = char(headerLength & 0xFF);
    bytes[9] = char(headerLength >> 8);
    bytes[10] = char(recordLength & 0xFF);
    bytes[11] = char(recordLength >> 8);
    bytes[28] = '\x02'; // Visual FoxPro: the table has a memo file
    bytes[29] = '\x03';
    int offset = 1;
    for (const ForeignField& field : fields) {
        QByteArray descriptor(32, '\0');
        descriptor.replace(0, int(qstrlen(field.name)), field.name);
        descriptor[11] = field.type;
        descriptor[12] = char(offset); // where the field starts, as Visual FoxPro keeps it
        descriptor[16] = char(field.width);
        descriptor[17] = char(field.decimals);
        descriptor[18] = '\x04'; // a Visual FoxPro field flag
        offset += field.width;
        bytes += descriptor;
    }
    bytes += '\x0D';
    bytes += afterFields;
    for (const QByteArray& record : records)
        bytes += ' ' + record;
    bytes += '\x1A';
    return bytes;
}

// Every byte but the date of the last change (bytes 1 to 3).
void expectSameApartFromDate(const QByteArray& after, const QByteArray& before)
{
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.left(1), before.left(1));
    EXPECT_EQ(after.mid(4), before.mid(4));
}

DbfTable sampleTable()
{
    DbfTable table;
    table.fields = { { QStringLiteral("NAME"), 'C', 6, 0 }, { QStringLiteral("QTY"), 'N', 6, 2 },
        { QStringLiteral("OK"), 'L', 1, 0 }, { QStringLiteral("DUE"), 'D', 8, 0 } };
    table.rows = { { QStringLiteral("é€"), 3.5, true, QDate(2024, 2, 29) },
        { QStringLiteral("B"), QVariant(), false, QVariant() },
        { QStringLiteral("C"), -12.25, QVariant(), QDate(1999, 12, 31) } };
    return table;
}

} // namespace

TEST(DbfFile, ValuesComeBackAsWritten)
{
    struct Case {
        const char* name;
        DbfField field;
        QVariant written;
        QVariant read;
    };
    const Case cases[] = {
        { "padded_text", { "NAME", 'C', 10, 0 }, QStringLiteral("abc"), QStringLiteral("abc") },
        { "leading_blanks_kept", { "NAME", 'C', 10, 0 }, QStringLiteral("  abc"), QStringLiteral("  abc") },
        { "full_width_text", { "NAME", 'C', 5, 0 }, QStringLiteral("ABCDE"), QStringLiteral("ABCDE") },
        { "cp1252_text", { "NAME", 'C', 12, 0 }, QStringLiteral("Café à 5€"), QStringLiteral("Café à 5€") },
        { "empty_text_is_empty", { "NAME", 'C', 5, 0 }, QString(), QString() },
        { "number_with_decimals", { "QTY", 'N', 8, 2 }, 12.5, 12.5 },
        { "negative_number", { "QTY", 'N', 9, 3 }, -1234.125, -1234.125 },
        { "decimals_rounded_to_field", { "QTY", 'N', 8, 1 }, 2.26, 2.3 },
        { "whole_number", { "QTY", 'N', 5, 0 }, 42, 42.0 },
        { "number_from_text", { "QTY", 'N', 6, 1 }, QStringLiteral("7.5 in"), 7.5 },
        { "float_field", { "RATIO", 'F', 10, 4 }, 0.0625, 0.0625 },
        { "null_number", { "QTY", 'N', 8, 2 }, QVariant(), QVariant() },
        { "logical_true", { "OK", 'L', 1, 0 }, true, true },
        { "logical_false", { "OK", 'L', 1, 0 }, false, false },
        { "logical_from_jet_true", { "OK", 'L', 1, 0 }, -1, true },
        { "null_logical", { "OK", 'L', 1, 0 }, QVariant(), QVariant() },
        { "date", { "DUE", 'D', 8, 0 }, QDate(2024, 2, 29), QDate(2024, 2, 29) },
        { "date_from_iso_text", { "DUE", 'D', 8, 0 }, QStringLiteral("2001-07-04"), QDate(2001, 7, 4) },
        { "null_date", { "DUE", 'D', 8, 0 }, QVariant(), QVariant() },
    };
    testing_support::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString path = folder.file(QStringLiteral("case.dbf"));
        DbfTable table;
        table.fields = { c.field };
        table.rows = { { c.written } };
        writeDbf(path, table);
        DbfTable back = readDbf(path);
        ASSERT_EQ(back.fields.size(), 1);
        EXPECT_EQ(back.fields[0].name, c.field.name);
        EXPECT_EQ(back.fields[0].type, c.field.type);
        EXPECT_EQ(back.fields[0].width, c.field.width);
        EXPECT_EQ(back.fields[0].decimals, c.field.decimals);
        ASSERT_EQ(back.rows.size(), 1);
        EXPECT_EQ(back.rows[0][0].isValid(), c.read.isValid());
        EXPECT_EQ(back.rows[0][0], c.read) << back.rows[0][0].toString().toStdString();
    }
}

TEST(DbfFile, FileHoldsFoxProRecords)
{
    testing_support::TempFolder folder;
    QString path = folder.file(QStringLiteral("layout.dbf"));
    writeDbf(path, sampleTable());
    QByteArray bytes = bytesOf(path);
    ASSERT_GT(bytes.size(), 32);
    EXPECT_EQ(quint8(bytes[0]), 0x03); // dBASE III / FoxPro table without memo
    EXPECT_EQ(quint8(bytes[29]), 0x03); // Windows ANSI code page
    EXPECT_EQ(bytes.back(), '\x1a');
    int headerLength = quint8(bytes[8]) + 256 * quint8(bytes[9]);
    int recordLength = quint8(bytes[10]) + 256 * quint8(bytes[11]);
    EXPECT_EQ(recordLength, 1 + 6 + 6 + 1 + 8);
    EXPECT_EQ(bytes.mid(4, 4), QByteArray("\x03\x00\x00\x00", 4)); // three records
    EXPECT_EQ(bytes.mid(headerLength, recordLength), QByteArray(" \xe9\x80      3.50T20240229"));
    EXPECT_EQ(bytes.mid(headerLength + recordLength, recordLength), QByteArray(" B           F        "));
    EXPECT_EQ(bytes.mid(headerLength + 2 * recordLength, recordLength), QByteArray(" C     -12.25 19991231"));

    DbfTable back = readDbf(path);
    EXPECT_EQ(back.rows, sampleTable().rows);
    EXPECT_EQ(back.fieldIndex(QStringLiteral("qty")), 1);
    EXPECT_EQ(back.fieldIndex(QStringLiteral("missing")), -1);
    EXPECT_EQ(entries(folder.path()), QStringList { QStringLiteral("layout.dbf") });
}

TEST(DbfFile, DeletedRecordsAreNotRead)
{
    testing_support::TempFolder folder;
    QString path = folder.file(QStringLiteral("deleted.dbf"));
    writeDbf(path, sampleTable());
    QByteArray bytes = bytesOf(path);
    int headerLength = quint8(bytes[8]) + 256 * quint8(bytes[9]);
    int recordLength = quint8(bytes[10]) + 256 * quint8(bytes[11]);
    bytes[headerLength + recordLength] = '*'; // the second record, marked for PACK
    writeBytes(path, bytes);

    DbfTable back = readDbf(path);
    ASSERT_EQ(back.rows.size(), 2);
    EXPECT_EQ(back.rows[0][0].toString(), QStringLiteral("é€"));
    EXPECT_EQ(back.rows[1][0].toString(), QStringLiteral("C"));
}

TEST(DbfFile, ExtensionInAnyLetterCase)
{
    testing_support::TempFolder folder;
    QString path = folder.file(QStringLiteral("submit.Dbf"));
    writeDbf(path, sampleTable());
    DbfTable back = readDbf(path);
    EXPECT_EQ(back.rows.size(), 3);

    DbfTable smaller = sampleTable();
    smaller.rows.removeLast();
    writeDbf(path, smaller); // a second write replaces the table whole
    EXPECT_EQ(readDbf(path).rows, smaller.rows);
    EXPECT_EQ(entries(folder.path()), QStringList { QStringLiteral("submit.Dbf") });
}

TEST(DbfFile, UnreadableFilesNameTheFile)
{
    testing_support::TempFolder folder;
    writeBytes(folder.file(QStringLiteral("text.dbf")), "MODEL,MINRPM\r\nABC,100\r\n");
    writeDbf(folder.file(QStringLiteral("cut.dbf")), sampleTable());
    QByteArray cut = bytesOf(folder.file(QStringLiteral("cut.dbf")));
    writeBytes(folder.file(QStringLiteral("cut.dbf")), cut.left(cut.size() - 20));
    writeBytes(folder.file(QStringLiteral("empty.dbf")), QByteArray());
    QDir(folder.path()).mkdir(QStringLiteral("folder.dbf"));

    struct Case {
        const char* name;
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        { "missing", "none.dbf", "Could not find file '%1'." },
        { "a_folder", "folder.dbf", "Could not find file '%1'." },
        { "text_file", "text.dbf", "External table is not in the expected format: '%1'." },
        { "empty_file", "empty.dbf", "External table is not in the expected format: '%1'." },
        { "cut_short", "cut.dbf", "External table is not in the expected format: '%1'." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString path = folder.file(QString::fromLatin1(c.file));
        try {
            readDbf(path);
            ADD_FAILURE() << "no error";
        } catch (const DbError& error) {
            EXPECT_EQ(error.description(), QString::fromLatin1(c.message).arg(path));
        }
    }
}

TEST(DbfFile, FailedWriteLeavesTheOldFile)
{
    testing_support::TempFolder folder;
    QString path = folder.file(QStringLiteral("Favorite.DBF"));
    writeDbf(path, sampleTable());
    const QByteArray before = bytesOf(path);

    struct Case {
        const char* name;
        QString target;
        DbfTable table;
        const char* message; // empty: any message naming the file
    };
    DbfTable overflow = sampleTable();
    overflow.rows.last()[1] = 123456.0; // 9 characters in a field of 6
    DbfTable tooLong = sampleTable();
    tooLong.rows.last()[0] = QStringLiteral("seven c");
    DbfTable unnamedField = sampleTable();
    unnamedField.fields[0].name = QStringLiteral("TWELVE_CHARS"); // a descriptor holds 11
    // Stored, it would read back as "?€": refused rather than changed.
    DbfTable beyondCodePage = sampleTable();
    beyondCodePage.rows.last()[0] = QStringLiteral("Ж€");

    const Case cases[] = {
        { "number_too_wide", path, overflow, "Numeric field overflow." },
        { "text_too_long", path, tooLong,
            "The field is too small to accept the amount of data you attempted to add.  Try inserting or "
            "pasting "
            "less data." },
        { "field_name_too_long", path, unnamedField, "" },
        { "text_beyond_code_page", path, beyondCodePage,
            "The field NAME cannot hold \"\xD0\x96\" (U+0416): the file keeps only the characters of "
            "Windows-1252." },
        { "target_is_a_folder", folder.file(QStringLiteral("Taken.DBF")), sampleTable(), "" },
        { "folder_missing", folder.file(QStringLiteral("nowhere/Favorite.DBF")), sampleTable(), "" },
    };
    QDir(folder.path()).mkdir(QStringLiteral("Taken.DBF"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList filesBefore = entries(folder.path());
        try {
            writeDbf(c.target, c.table);
            ADD_FAILURE() << "no error";
        } catch (const DbError& error) {
            if (*c.message)
                EXPECT_EQ(error.description(), QString::fromUtf8(c.message));
            else
                EXPECT_TRUE(error.description().contains(c.target)) << error.what();
        }
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_EQ(entries(folder.path()), filesBefore);
    }
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("Taken.DBF"))).isDir());
}

// A table the disk takes only in part fails with the system's reason, not a bare "Could not
// write"; the old table stays and no temporary is left.
TEST(DbfFile, ATableTheDiskCannotHoldSaysWhy)
{
    testing_support::TempFolder folder;
    const QString path = folder.file(QStringLiteral("Favorite.DBF"));
    writeDbf(path, sampleTable());
    const QByteArray before = bytesOf(path);
    const QStringList filesBefore = entries(folder.path());
    DbfTable large;
    large.fields = { { QStringLiteral("NOTES"), 'C', 254, 0 } };
    for (int i = 0; i < 2000; ++i)
        large.rows.append({ QStringLiteral("row %1").arg(i) });
    QString message;
    testing_support::withFileSizeLimit(64 * 1024, [&] {
        try {
            writeDbf(path, large);
        } catch (const DbError& error) {
            message = error.description();
        }
    });
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << message.toStdString();
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(entries(folder.path()), filesBefore);
}

// A table is saved through the program's one atomic writer: nothing beside the table stands in
// its way (a folder of the name the earlier writer built its temporary under), a save that was
// killed leaves a temporary that the next save of the table clears away, and a user's own copy
// beside the table stays. Nothing is built in the temporary folder.
TEST(DbfFile, WritesWholeAndClearsKilledSaves)
{
    testing_support::TempFolder folder;
    const QString path = folder.file(QStringLiteral("Favorite.DBF"));
    writeDbf(path, sampleTable());
    QDir(folder.path()).mkdir(QStringLiteral("Favorite.tmp.dbf"));
    for (const char* name : { ".~saving-QxYz4b", ".BACKUP" }) {
        QFile file(path + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half a table");
    }
    const QStringList temporaryFolder = QDir::temp().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    DbfTable smaller = sampleTable();
    smaller.rows.removeLast();
    writeDbf(path, smaller);
    EXPECT_EQ(readDbf(path).rows.size(), smaller.rows.size());
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".~saving-QxYz4b")));
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral(".BACKUP")));
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("Favorite.tmp.dbf"))).isDir());
    EXPECT_EQ(QDir::temp().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), temporaryFolder);
}

// A table another program wrote, with field definitions and stored numbers of its own (an
// 11-letter name, a 255-wide text, "1234" in a field with three decimals, "1E5" in three places,
// 18 decimals, a binary integer), is written back byte for byte; a value changed to one that does
// not fit is still refused.
TEST(DbfFile, ATableReadIsWrittenBackUnchanged)
{
    testing_support::TempFolder folder;
    const QString path = folder.file(QStringLiteral("foreign_fields.dbf"));
    ASSERT_TRUE(QFile::copy(testing_support::fixturePath(QStringLiteral("dbf/foreign_fields.dbf")), path));
    const QByteArray before = bytesOf(path);
    const int headerLength = 32 + 5 * 32 + 1;
    const int recordLength = 1 + 255 + 4 + 3 + 20 + 4;
    // Everything but the date of the last change (bytes 1 to 3).
    auto sameApartFromDate = [&](const QByteArray& after) {
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.left(1), before.left(1));
        int first = 4;
        while (first < std::min(after.size(), before.size()) && after[first] == before[first])
            ++first;
        EXPECT_EQ(first, before.size()) << "first difference at byte " << first;
    };

    DbfTable table = readDbf(path);
    ASSERT_EQ(table.fields.size(), 5);
    EXPECT_EQ(table.fields[0].name, QStringLiteral("DESCRIPTION"));
    EXPECT_EQ(table.rows[0][1], QVariant(1234.0));
    EXPECT_EQ(table.rows[0][2], QVariant(100000.0));
    EXPECT_EQ(table.rows[1][1], QVariant(0.5));
    EXPECT_EQ(table.rows[0][4], QVariant(QString::fromLatin1("\x20\0\0\0", 4)));
    writeDbf(path, table);
    sameApartFromDate(bytesOf(path));

    DbfTable changed = table;
    changed.rows[0][1] = 0.5; // "0.500" is five characters in a field of four
    EXPECT_THROW(writeDbf(path, changed), DbError);
    changed.rows[0][1] = 12345.0;
    try {
        writeDbf(path, changed);
        ADD_FAILURE() << "no error";
    } catch (const DbError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("Numeric field overflow."));
    }
    sameApartFromDate(bytesOf(path));

    // Through the catalogue: a change to one field keeps every other byte of the table.
    auto db = CatalogueDb::openFolder(folder.path());
    EXPECT_EQ(db->execute(QStringLiteral("foreign_fields"),
                  QStringLiteral("UPDATE [foreign_fields] SET [DESCRIPTION] = ? WHERE [BIG] = ?"),
                  { QStringLiteral("Casing, bolted"), 100000 }),
        1);
    const QByteArray after = bytesOf(path);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.mid(4, headerLength - 4), before.mid(4, headerLength - 4));
    EXPECT_EQ(after.mid(headerLength, 1 + 255), QByteArray(" Casing, bolted") + QByteArray(241, ' '));
    EXPECT_EQ(after.mid(headerLength + 1 + 255), before.mid(headerLength + 1 + 255));
    EXPECT_EQ(after.size(), headerLength + 2 * recordLength + 1);
    EXPECT_THROW(db->execute(QStringLiteral("foreign_fields"),
                     QStringLiteral("UPDATE [foreign_fields] SET [BIG] = 1000")),
        DbError);
    EXPECT_EQ(bytesOf(path), after);
}

// A text field's decimals byte is a width (width + 256 x decimals, as Clipper and FoxPro keep a
// wide text) only where the record's length says so; where the record fits the width byte alone,
// as shapelib reads it, the byte is something else and the text as wide as its width byte. Either
// table is read whole and written back byte for byte; a changed value is written at its place.
TEST(DbfFile, ATextFieldsDecimalsByteIsItsWidthOnlyWhereTheRecordSaysSo)
{
    struct Case {
        const char* name;
        int widthByte;
        int decimalsByte;
        int width; // as the record holds it
    };
    const Case cases[] = {
        { "narrow", 16, 2, 16 },
        { "wide", 4, 2, 516 },
        { "wide_of_whole_hundreds", 0, 1, 256 },
    };
    testing_support::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.file(QString::fromLatin1(c.name) + QStringLiteral(".dbf"));
        const QByteArray text = QByteArray("Casing, bolted; ").repeated(40).left(c.width - 1) + 'Z';
        const QByteArray before
            = foreignTable(0x03, { { "NOTES", 'C', c.widthByte, c.decimalsByte }, { "QTY", 'N', 3, 0 } },
                { text + "  7", QByteArray(c.width, ' ') + " 12" }, 1 + c.width + 3);
        writeBytes(path, before);

        const DbfTable table = readDbf(path);
        ASSERT_EQ(table.fields.size(), 2);
        EXPECT_EQ(table.fields[0].width, c.width);
        EXPECT_EQ(table.fields[0].decimals, 0);
        ASSERT_EQ(table.rows.size(), 2);
        EXPECT_EQ(table.rows[0], (QVariantList { QString::fromLatin1(text), 7.0 }));
        EXPECT_EQ(table.rows[1], (QVariantList { QString(), 12.0 }));
        writeDbf(path, table);
        expectSameApartFromDate(bytesOf(path), before);

        auto db = CatalogueDb::openFolder(folder.path());
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(db->execute(name, QStringLiteral("UPDATE [%1] SET [NOTES] = ? WHERE [QTY] = 12").arg(name),
                      { QStringLiteral("Inlet cone") }),
            1);
        QByteArray changed = before;
        const int secondRecord = 32 + 2 * 32 + 1 + 1 + c.width + 3;
        changed.replace(secondRecord + 1, c.width, QByteArray("Inlet cone").leftJustified(c.width, ' '));
        expectSameApartFromDate(bytesOf(path), changed);
        EXPECT_EQ(readDbf(path).rows[1][0], QVariant(QStringLiteral("Inlet cone")));
        QFile::remove(path);
    }
}

// A table with a memo file (dBASE III and IV, FoxPro) or of Visual FoxPro keeps, when written back,
// the version byte by which other programs know of its memo file and the block Visual FoxPro keeps
// after the fields (the path of its database container): without them the memo file is lost to
// those programs. Also a table without records.
TEST(DbfFile, AMemoOrVisualFoxProTableKeepsItsHeader)
{
    QByteArray backlink(263, '\0');
    backlink.replace(0, 13, "..\\parts.dbc");
    struct Case {
        const char* name;
        unsigned char version;
        char memoType;
        int memoWidth;
        QByteArray memo; // a block number as the version keeps it
        QByteArray afterFields;
    };
    const Case cases[] = {
        { "dbase3_memo", 0x83, 'M', 10, "         7", {} },
        { "dbase4_memo", 0x8B, 'M', 10, "         7", {} },
        { "foxpro_memo", 0xF5, 'M', 10, "         7", {} },
        { "visual_foxpro", 0x30, 'M', 4, QByteArray("\x07\0\0\0", 4), backlink },
    };
    testing_support::TempFolder folder;
    for (const Case& c : cases) {
        for (const bool empty : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (empty ? " without records" : ""));
            const QString path = folder.file(QStringLiteral("parts.dbf"));
            const QList<ForeignField> fields { { "NAME", 'C', 6, 0 },
                { "NOTE", c.memoType, c.memoWidth, 0 } };
            const QByteArray before = foreignTable(c.version, fields,
                empty ? QList<QByteArray> {} : QList<QByteArray> { "Casing" + c.memo, "Wheel " + c.memo },
                1 + 6 + c.memoWidth, c.afterFields);
            writeBytes(path, before);

            writeDbf(path, readDbf(path));
            expectSameApartFromDate(bytesOf(path), before);
            if (empty)
                continue;
            auto db = CatalogueDb::openFolder(folder.path());
            EXPECT_EQ(db->execute(QStringLiteral("parts"),
                          QStringLiteral("UPDATE [parts] SET [NAME] = 'Inlet' WHERE [NAME] = 'Wheel'")),
                1);
            QByteArray changed = before;
            changed.replace(before.size() - 1 - (6 + c.memoWidth), 6, "Inlet ");
            expectSameApartFromDate(bytesOf(path), changed);
        }
    }
}

// A table whose header names a structural index (FoxPro's .cdx, dBASE IV's production .mdx) no
// longer names it once its records are written back, changed or not: the index is not rewritten
// with them, and a program that opened it would find records under stale numbers. The header's
// other flags (the memo file, the database container) and every other byte stay.
TEST(DbfFile, ATableWrittenBackNoLongerNamesItsStructuralIndex)
{
    struct Case {
        const char* name;
        unsigned char version;
        char flags; // byte 28 as read
        QByteArray afterFields;
    };
    QByteArray backlink(263, '\0');
    backlink.replace(0, 13, "..\\parts.dbc");
    const Case cases[] = {
        { "visual_foxpro", 0x30, '\x07', backlink },
        { "foxpro", 0xF5, '\x01', {} },
        { "dbase4", 0x8B, '\x01', {} },
    };
    testing_support::TempFolder folder;
    const QString path = folder.file(QStringLiteral("parts.dbf"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray before = foreignTable(
            c.version, { { "NAME", 'C', 6, 0 } }, { "Casing", "Wheel " }, 1 + 6, c.afterFields);
        before[28] = c.flags;
        writeBytes(path, before);
        QByteArray expected = before;
        expected[28] = char(c.flags & ~0x01);

        writeDbf(path, readDbf(path));
        expectSameApartFromDate(bytesOf(path), expected);

        writeBytes(path, before);
        auto db = CatalogueDb::openFolder(folder.path());
        EXPECT_EQ(db->execute(QStringLiteral("parts"),
                      QStringLiteral("UPDATE [parts] SET [NAME] = 'Inlet' WHERE [NAME] = 'Wheel'")),
            1);
        expected.replace(expected.size() - 1 - 6, 6, "Inlet ");
        expectSameApartFromDate(bytesOf(path), expected);
    }
}

// A table the reader cannot take as the file means it (a field list without its end mark, a field
// type no table holds, decimals past the width, fields that do not fill the record, a record marked
// neither in use nor deleted, a field without a name or with another's) is refused, naming the
// file and what is wrong, instead of being read as something else and written back so.
TEST(DbfFile, ATableThatCannotBeReadAsItIsMeantIsRefused)
{
    testing_support::TempFolder folder;
    const QString sound = folder.file(QStringLiteral("sound.dbf"));
    writeDbf(sound, sampleTable());
    const QByteArray soundBytes = bytesOf(sound);
    // NAME C 6, QTY N 6.2, OK L 1, DUE D 8: four descriptors from byte 32, the end mark at 160,
    // the first record at 161.
    ASSERT_EQ(soundBytes[160], '\x0d');
    ASSERT_EQ(soundBytes[161], ' ');

    struct Case {
        const char* name;
        std::function<void(QByteArray&)> damage;
        const char* reason;
    };
    const Case cases[] = {
        { "no_end_mark", [](QByteArray& b) { b[160] = ' '; }, "its list of fields has no end mark" },
        { "type_0x05", [](QByteArray& b) { b[64 + 11] = '\x05'; },
            "field 2 (QTY) is of type 0x05, which no table holds" },
        { "type_0x00", [](QByteArray& b) { b[32 + 11] = '\0'; },
            "field 1 (NAME) is of type 0x00, which no table holds" },
        { "decimals_past_width", [](QByteArray& b) { b[64 + 17] = 11; },
            "field 2 (QTY) has 11 decimals in a width of 6" },
        { "record_longer_than_fields", [](QByteArray& b) { b[10] = 23; },
            "its fields take 22 bytes of a record of 23" },
        { "record_mark", [](QByteArray& b) { b[161] = '\0'; },
            "record 1 is marked neither in use nor deleted" },
        { "name_twice", [](QByteArray& b) { b.replace(64, 4, "NAME"); },
            "field 2 (NAME) has the name of another field" },
        { "no_name", [](QByteArray& b) { b.replace(96, 2, QByteArray(2, '\0')); }, "field 3 has no name" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.file(QString::fromLatin1(c.name) + QStringLiteral(".dbf"));
        QByteArray bytes = soundBytes;
        c.damage(bytes);
        writeBytes(path, bytes);
        try {
            readDbf(path);
            ADD_FAILURE() << "read";
        } catch (const DbError& error) {
            EXPECT_EQ(error.description(),
                QStringLiteral("External table is not in the expected format: '%1' (%2).")
                    .arg(path, QLatin1String(c.reason)));
        }
    }
}

// The table of the report: ten field descriptors and no end mark after them, fields of type 0x05
// and 0x00. The catalogue refuses it by its name and never writes it back; the folder's other
// tables open and change as before.
TEST(DbfFile, TheCatalogueNeverWritesBackATableItRefused)
{
    testing_support::TempFolder folder;
    const QString path = folder.file(QStringLiteral("sftbrgdt.dbf"));
    ASSERT_TRUE(
        QFile::copy(testing_support::fixturePath(QStringLiteral("dbf/damaged_field_list.dbf")), path));
    const QByteArray damaged = bytesOf(path);
    ASSERT_EQ(damaged.size(), 577);
    writeDbf(folder.file(QStringLiteral("Favorite.DBF")), sampleTable());
    const QString message = QStringLiteral(
        "External table is not in the expected format: '%1' (its list of fields has no end mark).")
                                .arg(path);

    EXPECT_THROW(readDbf(path), DbError);
    auto db = CatalogueDb::openFolder(folder.path());
    EXPECT_FALSE(db->hasTable(QStringLiteral("sftbrgdt")));
    EXPECT_EQ(db->tableNames(), QStringList { QStringLiteral("Favorite") });
    const std::function<void()> uses[] = {
        [&] { db->requireTable(QStringLiteral("sftbrgdt")); },
        [&] { db->saveTable(QStringLiteral("sftbrgdt")); },
        [&] { db->execute(QStringLiteral("sftbrgdt"), QStringLiteral("UPDATE [sftbrgdt] SET [ORDER] = 1")); },
        [&] { db->reloadTable(QStringLiteral("sftbrgdt")); },
    };
    for (const auto& use : uses) {
        try {
            use();
            ADD_FAILURE() << "the refused table was used";
        } catch (const DbError& error) {
            EXPECT_EQ(error.description(), message);
        }
        EXPECT_EQ(bytesOf(path), damaged);
    }
    EXPECT_EQ(db->execute(QStringLiteral("Favorite"),
                  QStringLiteral("UPDATE [Favorite] SET [QTY] = 4 WHERE [NAME] = 'B'")),
        1);
    EXPECT_EQ(readDbf(folder.file(QStringLiteral("Favorite.DBF"))).rows[1][1], QVariant(4.0));
    EXPECT_EQ(bytesOf(path), damaged);
    EXPECT_EQ(entries(folder.path()),
        (QStringList { QStringLiteral("Favorite.DBF"), QStringLiteral("sftbrgdt.dbf") }));
}
