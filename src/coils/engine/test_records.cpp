/*
 * Turns the text of the two laboratory test files into the in-memory tables of the engine state.
 * For each file in turn, the path is resolved, the whole text is loaded, the table is cleared, and
 * a shared template loop calls a field reader per record until the text ends. Problems travel back
 * as a status with a message rather than as exceptions, and the first one stops the load, so a
 * failed load can leave the tables partly filled.
 */
#include "coils/engine/test_records.h"

#include "platform/files.h"
#include "platform/vb_numbers.h"

#include <QDir>
#include <stdexcept>

namespace coils {

namespace {

// Both layouts have this count: the heat transfer record is 1 number, 4 texts, 1 number and 18
// factors, 1 + 4 + 1 + 18 = 24.
constexpr int kFieldsPerRecord = 24;

QString shownName(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

TestRecordsStatus failure(const QString& text)
{
    return TestRecordsStatus { false, text };
}

TestRecordsStatus tooManyRecords(const QString& fileName, int limit)
{
    return failure(QStringLiteral("The test record file %1 holds more than %2 records.")
                       .arg(shownName(fileName))
                       .arg(limit));
}

TestRecordsStatus recordCutShort(const QString& fileName, int record)
{
    return failure(QStringLiteral("The test record file %1 ends inside record %2. "
                                  "Remove any blank lines after the last record.")
                       .arg(shownName(fileName))
                       .arg(record));
}

// Reads the 24 fields of one record the way Input # reads them: a field ends at a comma or a
// line end, so a record may run over several lines. Returns false when the text ends first.
bool readHtFields(vb::InputReader& in, HtTestRecord& r)
{
    // The order here is the order of the fields in the file, so moving an entry shifts values into
    // the wrong members without any error.
    double* numbers[] = { &r.CapA1, &r.CapB1, &r.CapC1, &r.CapA2, &r.CapB2, &r.CapC2, &r.CapA3, &r.CapB3,
        &r.CapC3, &r.FinFactor4, &r.FinFactor6, &r.FinFactor8, &r.FinFactor10, &r.FinFactor12, &r.FinFactor14,
        &r.FinFactor16, &r.FinFactor18, &r.FinFactor20 };
    if (in.atEnd())
        return false;
    r.InfoNumber1 = in.readNumber();
    for (QString* text : { &r.InfoText1, &r.InfoText2, &r.InfoText3, &r.InfoText4 }) {
        if (in.atEnd())
            return false;
        *text = in.readText();
    }
    if (in.atEnd())
        return false;
    r.InfoNumber2 = in.readNumber();
    for (double* value : numbers) {
        if (in.atEnd())
            return false;
        *value = in.readNumber();
    }
    return true;
}

bool readPdFields(vb::InputReader& in, PdTestRecord& r)
{
    // File order again. The explicit size makes a 25th entry a compile error, but a missing one
    // would leave a null pointer that the loop below writes through.
    double* numbers[kFieldsPerRecord] = {
        &r.InfoNumber,
        &r.PdExponent,
        &r.PdLogDivisor,
        &r.DryFinFactor4,
        &r.DryFinFactor6,
        &r.DryFinFactor8,
        &r.DryFinFactor10,
        &r.DryFinFactor12,
        &r.DryFinFactor14,
        &r.DryFinFactor16,
        &r.DryFinFactor18,
        &r.DryFinFactor20,
        &r.WetFinFactor4,
        &r.WetFinFactor6,
        &r.WetFinFactor8,
        &r.WetFinFactor10,
        &r.WetFinFactor12,
        &r.WetFinFactor14,
        &r.WetFinFactor16,
        &r.WetFinFactor18,
        &r.WetFinFactor20,
        &r.SurfaceFactorFlat,
        &r.SurfaceFactorCorrug,
        &r.SurfaceFactorWave,
    };
    for (double* value : numbers) {
        if (in.atEnd())
            return false;
        *value = in.readNumber();
    }
    return true;
}

// Reads every record of a file into table positions 1, 2, ... A record that does not fit in
// the table, or one the text ends inside, fails the whole file.
template <typename Record, std::size_t N, typename ReadFields>
TestRecordsStatus readRecords(
    const QString& text, const QString& fileName, std::array<Record, N>& table, ReadFields readFields)
{
    // Position 0 stays unused so that a record's number is its index: an array of 301 elements
    // takes records 1 to 300.
    const int limit = static_cast<int>(N) - 1;
    vb::InputReader in(text);
    int record = 0;
    while (!in.atEnd()) {
        ++record;
        // Tested before the fields are read, so the index below never passes the array's end. In a
        // full table, any text left over is reported as too many records, even if it is no whole
        // record.
        if (record > limit)
            return tooManyRecords(fileName, limit);
        Record r;
        if (!readFields(in, r))
            return recordCutShort(fileName, record);
        // Stored only once complete; a record cut short never reaches the table, while those
        // before it stay there.
        table[record] = r;
    }
    return {};
}

// Finds and reads one test-record file of the program folder.
TestRecordsStatus readFile(const QString& programFolder, const QString& name, QString& text, QString& path)
{
    // Set before any check, because the failure messages here and the caller's later parsing
    // messages name the file by it.
    path = platform::resolvePath(programFolder, name);
    if (!platform::fileExists(path))
        return failure(QStringLiteral("The test record file %1 was not found. "
                                      "The coil program cannot run without it.")
                           .arg(shownName(path)));
    try {
        text = platform::readTextFile(path);
    } catch (const std::exception&) {
        return failure(QStringLiteral("The test record file %1 cannot be read.").arg(shownName(path)));
    }
    return {};
}

} // namespace

TestRecordsStatus ReadHtRecords(const QString& text, const QString& fileName, CoilEngineState& state)
{
    // Cleared before parsing, so a shorter file leaves no records from an earlier load behind its
    // last one.
    state.gHtTests.fill(HtTestRecord {});
    return readRecords(text, fileName, state.gHtTests, readHtFields);
}

TestRecordsStatus ReadPdRecords(const QString& text, const QString& fileName, CoilEngineState& state)
{
    state.gPdTests.fill(PdTestRecord {});
    return readRecords(text, fileName, state.gPdTests, readPdFields);
}

TestRecordsStatus LoadTestRecords(const QString& programFolder, CoilEngineState& state)
{
    QString text;
    QString path;
    TestRecordsStatus status = readFile(programFolder, htDataFileName(), text, path);
    if (status.ok)
        status = ReadHtRecords(text, path, state);
    // A heat transfer failure returns before the second file is touched, leaving gPdTests as it
    // was.
    if (!status.ok)
        return status;
    status = readFile(programFolder, pdDataFileName(), text, path);
    if (status.ok)
        status = ReadPdRecords(text, path, state);
    return status;
}

} // namespace coils
