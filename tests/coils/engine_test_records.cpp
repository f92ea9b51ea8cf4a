// Reading the coil test records: positions, field layout, and the faults of a broken file.

#include "coils/engine/test_records.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>
#include <memory>

using namespace coils;
using testing_support::TempFolder;

namespace {

// Each test gets its own fixture object from gtest, so its folder and engine state start fresh. A
// test first fills mFolder, through useFixture from stored files or through writeFile with text
// from records, then passes the folder to LoadTestRecords and checks the returned status and the
// tables in mState. Within one test the state is shared by all loads.
class TestRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setApplicationTitle(coilProgramTitle()); }

    // A program folder holding the fixture case's files.
    void useFixture(const QString& name)
    {
        // An ASSERT macro returns from the function it stands in, which is why this helper and
        // writeFile must return void.
        ASSERT_TRUE(testing_support::copyFolder(
            testing_support::fixturePath(QStringLiteral("coils/") + name), mFolder.path()));
    }
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(mFolder.file(name));
        // WriteOnly truncates, so a second write under the same name replaces the earlier content.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when the local QFile goes out of scope, so the bytes are on disk
        // before the test loads them.
        file.write(bytes);
    }
    // Field 1 holds the record's number counted from 1 and the other fields are 0: records(2, 3)
    // gives "1,0,0" and "2,0,0", each ended by CR LF. A count of 0 gives an empty file.
    static QByteArray records(int count, int fields)
    {
        QByteArray text;
        for (int r = 1; r <= count; ++r) {
            QByteArrayList values;
            for (int f = 1; f <= fields; ++f)
                values << QByteArray::number(f == 1 ? r : 0);
            text += values.join(',') + "\r\n";
        }
        return text;
    }

    TempFolder mFolder;
    std::unique_ptr<CoilEngineState> mState = std::make_unique<CoilEngineState>();
};

TEST_F(TestRecordsTest, RecordsStandAtTheirPositionsWithTheirFieldsInOrder)
{
    useFixture(QStringLiteral("records"));
    const TestRecordsStatus status = LoadTestRecords(mFolder.path(), *mState);
    ASSERT_TRUE(status.ok) << status.message.toStdString();

    // The index is the record's position counted from 1, so position 112 holds the record whose
    // own number is 112.
    const HtTestRecord& r112 = mState->gHtTests[112];
    EXPECT_EQ(r112.InfoNumber1, 112);
    EXPECT_EQ(r112.InfoText1, QStringLiteral("1 x .866"));
    EXPECT_EQ(r112.InfoText4, QStringLiteral("Cooling"));
    EXPECT_EQ(r112.InfoNumber2, 4);
    EXPECT_DOUBLE_EQ(r112.CapA1, 1000);
    EXPECT_DOUBLE_EQ(r112.CapB2, 10);
    EXPECT_DOUBLE_EQ(r112.CapC3, -0.0005);
    EXPECT_DOUBLE_EQ(r112.FinFactor4, 0.4);
    EXPECT_DOUBLE_EQ(r112.FinFactor20, 2.0);

    // an exponent form and a quoted text holding a comma are each one field
    EXPECT_DOUBLE_EQ(mState->gHtTests[1].CapC2, -5e-05);
    EXPECT_EQ(mState->gHtTests[1].InfoText3, QStringLiteral("Flat, plain"));
    EXPECT_DOUBLE_EQ(mState->gHtTests[1].FinFactor20, 1.29);
    // a record written over two lines still loads whole
    EXPECT_DOUBLE_EQ(mState->gHtTests[276].CapA3, 7.5);
    EXPECT_DOUBLE_EQ(mState->gHtTests[276].FinFactor20, 1.3);

    const PdTestRecord& p28 = mState->gPdTests[28];
    EXPECT_DOUBLE_EQ(p28.PdExponent, 1.75);
    EXPECT_DOUBLE_EQ(p28.PdLogDivisor, 5.167);
    EXPECT_DOUBLE_EQ(p28.DryFinFactor4, 0.5);
    EXPECT_DOUBLE_EQ(p28.WetFinFactor20, 1.55);
    EXPECT_DOUBLE_EQ(p28.SurfaceFactorWave, 1.1);
    EXPECT_DOUBLE_EQ(mState->gPdTests[66].SurfaceFactorFlat, 0.81);

    // positions in between and beyond the files are zero
    EXPECT_EQ(mState->gHtTests[111].CapA1, 0);
    EXPECT_EQ(mState->gHtTests[277].CapA1, 0);
    EXPECT_EQ(mState->gPdTests[67].PdExponent, 0);
}

TEST_F(TestRecordsTest, NumbersAreReadWithAFullStopWhateverTheLocale)
{
    useFixture(QStringLiteral("records"));
    const QLocale saved;
    // German writes the decimal sign as a comma and groups thousands with a full stop, so a parse
    // that followed the locale would take 5.167 for 5167.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const TestRecordsStatus status = LoadTestRecords(mFolder.path(), *mState);
    // Restored before the first assertion, because a failing ASSERT leaves the test at once and
    // would carry the German default into later tests.
    QLocale::setDefault(saved);
    ASSERT_TRUE(status.ok);
    EXPECT_DOUBLE_EQ(mState->gHtTests[1].CapB1, 0.5);
    EXPECT_DOUBLE_EQ(mState->gPdTests[28].PdLogDivisor, 5.167);
}

TEST_F(TestRecordsTest, MissingFileIsNamedInTheMessage)
{
    useFixture(QStringLiteral("records"));
    struct Case {
        const char* name;
        const char* removed;
    };
    for (const Case& c : { Case { "heat transfer", "HTdata.txt" }, Case { "pressure drop", "PDdata.txt" } }) {
        SCOPED_TRACE(c.name);
        // Each case removes its file from a new copy, so the other file is still present and only
        // the removed one can be reported.
        TempFolder folder;
        ASSERT_TRUE(testing_support::copyFolder(mFolder.path(), folder.path()));
        ASSERT_TRUE(QFile::remove(folder.file(QString::fromLatin1(c.removed))));
        const TestRecordsStatus status = LoadTestRecords(folder.path(), *mState);
        EXPECT_FALSE(status.ok);
        EXPECT_TRUE(status.message.contains(QString::fromLatin1(c.removed))) << status.message.toStdString();
        EXPECT_TRUE(status.message.contains(QStringLiteral("not found"))) << status.message.toStdString();
    }
}

TEST_F(TestRecordsTest, BlankLinesAfterTheLastRecordAreReportedWithTheFile)
{
    useFixture(QStringLiteral("blank_trailing_lines"));
    const TestRecordsStatus status = LoadTestRecords(mFolder.path(), *mState);
    EXPECT_FALSE(status.ok);
    EXPECT_TRUE(status.message.contains(QStringLiteral("HTdata.txt"))) << status.message.toStdString();
    // Blank lines are not skipped but count as the start of a further record, so the message gives
    // that record's position.
    EXPECT_TRUE(status.message.contains(QStringLiteral("record 4"))) << status.message.toStdString();
}

TEST_F(TestRecordsTest, TableLimitsAreThreeHundredAndSeventyRecords)
{
    struct Case {
        const char* name;
        int htCount;
        int pdCount;
        bool ok;
        const char* file;
    };
    // The limits are tried on both sides, 300 and 301, 70 and 71. In a refused case the other file
    // stays at its limit, so only the named file can cause the failure.
    const Case cases[] = {
        { "full tables", 300, 70, true, "" },
        { "one heat-transfer record too many", 301, 70, false, "HTdata.txt" },
        { "one pressure-drop record too many", 300, 71, false, "PDdata.txt" },
        { "empty heat-transfer file", 0, 1, true, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(QStringLiteral("HTdata.txt"), records(c.htCount, 24));
        writeFile(QStringLiteral("PDdata.txt"), records(c.pdCount, 24));
        const TestRecordsStatus status = LoadTestRecords(mFolder.path(), *mState);
        EXPECT_EQ(status.ok, c.ok) << status.message.toStdString();
        if (!c.ok)
            EXPECT_TRUE(status.message.contains(QString::fromLatin1(c.file))) << status.message.toStdString();
        // Index 300 must exist in the table, as positions start at 1. The cases share mState, so
        // the empty file must also leave 0 where the full tables put 300.
        if (c.ok)
            EXPECT_EQ(mState->gHtTests[300].InfoNumber1, c.htCount == 300 ? 300 : 0);
    }
}

TEST_F(TestRecordsTest, ARecordCutShortByTheEndOfTheFileFails)
{
    writeFile(QStringLiteral("HTdata.txt"), records(2, 24));
    // The second record has 3 of its 24 fields. A line end alone does not end a record, since one
    // may run over two lines, so it is the end of the file that makes this one fail.
    writeFile(QStringLiteral("PDdata.txt"), records(1, 24) + "2,1.75,5.7\r\n");
    const TestRecordsStatus status = LoadTestRecords(mFolder.path(), *mState);
    EXPECT_FALSE(status.ok);
    EXPECT_TRUE(status.message.contains(QStringLiteral("PDdata.txt")));
    EXPECT_TRUE(status.message.contains(QStringLiteral("record 2")));
}

} // namespace
