#pragma once
// The coil program's laboratory test records: HTdata.txt (heat transfer, 24 fields a record)
// and PDdata.txt (air pressure drop, 24 fields a record), read once at start-up into gHtTests
// and gPdTests. A record's position in its file is its key (record 1 is the first).

#include "coils/engine/coil_state.h"

#include <QString>

namespace coils {

inline QString htDataFileName()
{
    return QStringLiteral("HTdata.txt");
}
inline QString pdDataFileName()
{
    return QStringLiteral("PDdata.txt");
}

// Outcome of reading the test records. When ok is false, message names the file and the fault;
// the start-up shows it and ends the program cleanly.
struct TestRecordsStatus {
    bool ok = true;
    QString message;
};

// Reads HTdata.txt into gHtTests and PDdata.txt into gPdTests from the program folder. Positions
// a file does not fill keep zeros. Fails on a missing or unreadable file, on more records than
// the table holds (300 and 70), and on a record cut short by the end of the file (which is what
// blank lines after the last record amount to).
TestRecordsStatus LoadTestRecords(const QString& programFolder, CoilEngineState& state = coilState());

// The same for one file's text already read; fileName only names it in the message.
TestRecordsStatus ReadHtRecords(const QString& text, const QString& fileName, CoilEngineState& state);
TestRecordsStatus ReadPdRecords(const QString& text, const QString& fileName, CoilEngineState& state);

} // namespace coils
