// The coil program's folder of the demo: every test record at its position, physically sensible.

#include "demodata/coil_records.h"
#include "platform/files.h"
#include "platform/vb_numbers.h"
#include "support/test_support.h"

#include <QDir>
#include <QList>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using Record = QList<double>; // fields 1..24 at 0..23; text fields read as 0

QList<Record> readRecords(const QString& path, QStringList* texts = nullptr)
{
    vb::InputReader in(platform::readTextFile(path));
    QList<Record> records;
    while (!in.atEnd()) {
        Record r;
        for (int field = 1; field <= 24; ++field) {
            const bool text = texts && field >= 2 && field <= 5;
            if (text)
                texts->append(in.readText());
            r << (text ? 0 : in.readNumber());
        }
        records << r;
    }
    return records;
}

// Capacity of a heat-transfer record at a face velocity, by the record's band fits.
double capacity(const Record& r, double v)
{
    const int set = v < 300 ? 6 : v < 700 ? 9 : 12;
    return r[set] + r[set + 1] * v + r[set + 2] * v * v;
}

// Air pressure drop of a pressure-drop record, in. of water, dry or wet, at 10 fpi.
double airDrop(const Record& r, double v, bool wet, int surfaceCode)
{
    const double base = std::pow(10.0, r[1] * std::log10(v) - r[2]);
    return base * r[wet ? 15 : 6] * r[20 + surfaceCode];
}

class CoilRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mKelvane = mFolder.file(QStringLiteral("KELVANE"));
        demodata::WriteCoilProgramFolder(mKelvane);
        mHt = readRecords(QDir(mKelvane).filePath(QStringLiteral("HTdata.txt")), &mHtTexts);
        mPd = readRecords(QDir(mKelvane).filePath(QStringLiteral("PDdata.txt")));
    }
    bool empty(const Record& r) const
    {
        return std::all_of(r.begin(), r.end(), [](double v) { return v == 0; });
    }

    testing_support::TempFolder mFolder;
    QString mKelvane;
    QList<Record> mHt, mPd;
    QStringList mHtTexts;
};

TEST_F(CoilRecordsTest, EveryRecordStandsAtItsPosition)
{
    ASSERT_EQ(mHt.size(), 276);
    ASSERT_EQ(mPd.size(), 66);
    for (int i = 0; i < mHt.size(); ++i)
        if (!empty(mHt[i]))
            EXPECT_EQ(mHt[i][0], i + 1);
    for (int i = 0; i < mPd.size(); ++i)
        EXPECT_EQ(mPd[i][0], i + 1);
    // The records the coil program addresses by pattern, duty, surface and rows
    EXPECT_EQ(
        mHtTexts.mid(4 * 111, 4), QStringList({ "1 x .866", "3/8", "Corrug.", "Cooling" })); // 4 rows cooling
    EXPECT_EQ(mHt[111][5], 4);
    EXPECT_EQ(mHtTexts.mid(4 * 222, 4), QStringList({ "1 x .866", "1/4", "Wave", "Heating" }));
    EXPECT_EQ(mHtTexts.mid(4 * 61, 4), QStringList({ "1 x .75", "3/8", "HCorrug.", "Heating" }));
    EXPECT_EQ(mHtTexts.mid(4 * 275, 4), QStringList({ "1.25 x 1.082", "1/2", "Wave", "Cooling" }));
}

TEST_F(CoilRecordsTest, CapacityRisesWithFaceVelocityAndRows)
{
    int rated = 0;
    for (int i = 0; i < mHt.size(); ++i) {
        if (empty(mHt[i]))
            continue;
        ++rated;
        SCOPED_TRACE(i + 1);
        for (double v = 99; v < 1000; v += 1)
            ASSERT_LT(capacity(mHt[i], v), capacity(mHt[i], v + 1));
        // next row count of the same pattern, surface and duty
        if (mHt[i][5] < 6 && i + 1 < mHt.size() && !empty(mHt[i + 1]) && mHt[i + 1][5] == mHt[i][5] + 1)
            EXPECT_GT(capacity(mHt[i + 1], 500), capacity(mHt[i], 500));
        // fin factors rise with fin density and are 1 at 10 fpi
        EXPECT_EQ(mHt[i][18], 1.0);
        for (int f = 15; f < 23; ++f)
            EXPECT_LT(mHt[i][f], mHt[i][f + 1]);
    }
    EXPECT_EQ(rated, 271); // 1/4 in tubes: condensers only, so no cooling records 224 to 228
    for (int position = 224; position <= 228; ++position)
        EXPECT_TRUE(empty(mHt[position - 1])) << position;

    // Rating points: hot water 4 rows 370 Btu/h per sq ft per F; chilled water 4 rows at 80/67
    // air and 45 F water (record times the wet-bulb factor 0.826) about 16,000 to 19,000.
    EXPECT_NEAR(capacity(mHt[93], 500), 370, 10);
    EXPECT_NEAR(capacity(mHt[111], 500) * 0.826, 16000, 1000);
}

TEST_F(CoilRecordsTest, AirPressureDropWetAboveDryAndZeroForMissingSurfaces)
{
    for (int i = 0; i < mPd.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const Record& r = mPd[i];
        const int rows = i % 6 + 1;
        for (int code = 1; code <= 3; ++code) {
            if (r[20 + code] == 0)
                continue;
            EXPECT_GT(airDrop(r, 500, true, code), airDrop(r, 500, false, code));
            EXPECT_GT(airDrop(r, 600, false, code), airDrop(r, 500, false, code));
        }
        EXPECT_GT(r[21], 0); // every pattern has a flat fin
        if (rows > 1)
            EXPECT_GT(airDrop(r, 500, false, 1), airDrop(mPd[i - 1], 500, false, 1));
    }
    // about 0.09 in. of water per dry row of corrugated fin at 500 FPM (1 x .866 3/8, 4 rows)
    EXPECT_NEAR(airDrop(mPd[27], 500, false, 2), 0.36, 0.01);
    // flat-fin-only patterns (1 x 1, .75 x .650, 1 x .866 1/2) have no other surface
    for (int first : { 1, 7, 55 })
        for (int p = first; p < first + 6; ++p)
            EXPECT_TRUE(mPd[p - 1][22] == 0 && mPd[p - 1][23] == 0) << p;
    // 1/4 in tubes: wavy fin tested in one row only
    EXPECT_GT(mPd[48][23], 0);
    EXPECT_EQ(mPd[49][23], 0);
}

TEST_F(CoilRecordsTest, CoilsIniHoldsTenLinesWithTheBrandLast)
{
    const QStringList lines = platform::readTextLines(QDir(mKelvane).filePath(QStringLiteral("Coils.ini")));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("False"));
    EXPECT_EQ(lines[9], QStringLiteral("Tarno"));
    EXPECT_EQ(QDir(lines[8]), QDir(mKelvane));
}

} // namespace
