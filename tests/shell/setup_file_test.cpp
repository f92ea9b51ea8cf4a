// Setup.Dta: fixed character positions, the "Yes" test, the fallbacks and the line-count rules,
// the ten lines written byte for byte, the MODELS.DTA count, and the one-time registration of
// the report file type.

#include "support/full_disk.h"
#include "support/test_support.h"

#include "platform/files.h"
#include "shell/globals.h"
#include "shell/setup_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <stdexcept>

#include <cerrno>
#include <cstring>

namespace {

// Lists compare as one readable text, so that a failure shows the items.
std::string joined(const QStringList& items)
{
    return items.join(" | ").toStdString();
}

using namespace platform;
using testing_support::messages;
using testing_support::TempFolder;

// The last line gets its line end too, and an empty list gives no bytes at all, which serves as
// the empty file. Latin-1 keeps one byte per character.
QByteArray crlf(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// Returns nothing because ASSERT_TRUE needs a void function; a failure leaves only this helper,
// and the calling test goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    // Creates missing parent folders, which MODELS.DTA needs, as it lies one level below the
    // test's folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives the same empty result as an empty one, so tests that care
// about the difference check for existence separately.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The preferences as one comparable record.
struct Prefs {
    bool oem;
    bool imperial;
    int limit;
    bool noDrive;
    int blowerTab;
    int submittalTab;
    float dba;
    bool listAll;
    bool noMotor;
    bool noWizard;

    // The globals must stand in the order of the fields above, since the record is filled by
    // position. gMetricUnits and gModelCount are not part of it; the tests check them on their
    // own.
    static Prefs current()
    {
        return { gManufacturerMode, gImperialUnits, gSelectionLimit, gNoDriveInfo, gBlowerTab, gSubmittalTab,
            gDbaDistance, gListAllProducts, gNoMotorInfo, gPlenumNoWizard };
    }
    // Compares the float exactly as well, so expected distances are written as float values such
    // as 1.524f.
    bool operator==(const Prefs&) const = default;
};

// Lets a failed comparison print the values by name.
std::ostream& operator<<(std::ostream& out, const Prefs& p)
{
    return out << "{oem " << p.oem << ", imperial " << p.imperial << ", limit " << p.limit << ", noDrive "
               << p.noDrive << ", tabs " << p.blowerTab << "/" << p.submittalTab << ", dBA " << p.dba
               << ", listAll " << p.listAll << ", noMotor " << p.noMotor << ", noWizard " << p.noWizard
               << "}";
}

// What a read yields when the file is missing or is rejected as a whole: imperial units, limit 50,
// tabs 0 and 1, distance 5 and the remaining switches off.
const Prefs kFallback { false, true, 50, false, 0, 1, 5.0f, false, false, false };

// The order of the lines is part of the format, because values are found by line. All ten differ
// from kFallback, so a read that falls back cannot be mistaken for one that worked.
const QStringList kFullFile = {
    "[OEM Version]=Yes",
    "[Imperial Units]=No",
    "[Selection Limit]=25",
    "[DoNotPrintDriveInformation]=Yes",
    "[BlowerTab]=3",
    "[SubmittalTab]=2",
    "[dBADistance]=1.524",
    "[ListAllProducts]=Yes",
    "[DoNotPrintMotorInformation]=Yes",
    "[XQJDoNotUseWizard]=Yes",
};

// Setup.Dta lies in the program folder, while MODELS.DTA lies in the data folder, which is a
// directory in spite of its name "zephal.dta". ProcessSetupFile(true) reads the preferences and
// then counts the models, so even tests about preferences need the model file written here;
// ProcessSetupFile(false) writes the preferences.
class SetupFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gAppPath = mFolder.path();
        gDataPath = mFolder.file("zephal.dta");
        // A heading line and three model records.
        writeBytes(modelsPath(), crlf({ "Model file", "\"A-10\",1", "\"A-12\",1", "\"A-15\",1" }));
    }

    QString setupPath() const { return mFolder.file("Setup.Dta"); }
    QString modelsPath() const { return QDir(gDataPath).filePath("MODELS.DTA"); }

    // Values unlike every fallback, so that a read that falls back visibly changes them.
    static void presetOddValues()
    {
        gManufacturerMode = true;
        gImperialUnits = false;
        // Set against the fallback as well: imperial units must bring this flag back to false.
        gMetricUnits = true;
        gSelectionLimit = 7;
        gNoDriveInfo = true;
        gBlowerTab = 9;
        gSubmittalTab = 9;
        gDbaDistance = 9;
        gListAllProducts = true;
        gNoMotorInfo = true;
        gPlenumNoWizard = true;
    }

    TempFolder mFolder;
};

TEST_F(SetupFileTest, MissingFileGivesFallbacksAndTheExitWritesThemByteForByte)
{
    // Without this, fallbacks that were never assigned could pass on values the globals already
    // held.
    presetOddValues();
    ProcessSetupFile(true);
    EXPECT_EQ(Prefs::current(), kFallback);
    EXPECT_FALSE(gMetricUnits);
    // Three records; the heading line is not counted.
    EXPECT_EQ(gModelCount, 3);

    // Writes the fallbacks just read, so the bytes below are also what a first run leaves behind.
    // The distance 5.0 appears as "5", without decimals, and the last line has its line end.
    ProcessSetupFile(false);
    EXPECT_EQ(readBytes(setupPath()),
        QByteArray("[OEM Version]=No\r\n"
                   "[Imperial Units]=Yes\r\n"
                   "[Selection Limit]=50\r\n"
                   "[DoNotPrintDriveInformation]=No\r\n"
                   "[BlowerTab]=0\r\n"
                   "[SubmittalTab]=1\r\n"
                   "[dBADistance]=5\r\n"
                   "[ListAllProducts]=No\r\n"
                   "[DoNotPrintMotorInformation]=No\r\n"
                   "[XQJDoNotUseWizard]=No\r\n"));
}

TEST_F(SetupFileTest, ReadsValuesByLineAndPositionWithTheFileRules)
{
    struct Case {
        const char* name;
        QStringList lines;
        Prefs expected;
    };
    // Takes the list by value, so kFullFile itself stays as it is. The index counts from 0: 2 is
    // the selection limit.
    auto with = [](QStringList lines, int index, const QString& text) {
        lines[index] = text;
        return lines;
    };
    // What kFullFile reads as; the rows below change only the field they are about.
    const Prefs full { true, false, 25, true, 3, 2, 1.524f, true, true, true };
    // Six, eight, nine or ten lines are accepted, while five or seven reject the file. A limit
    // outside 10 to 50 is moved to the nearer end, but a number too large for its type, such as
    // blower tab 300, rejects all ten values. The blower tab starts after the 12 characters of
    // "[BlowerTab]=": in "[Blower]=12345" these cover "[Blower]=123", leaving 45. The Yes test is
    // not tied to such a column, as the shorter key "[Anything at all]=" still gives Yes, but it
    // does tell capitals from small letters.
    const Case cases[] = {
        { "all ten lines", kFullFile, full },
        { "six lines: dBA 5, the last three No", kFullFile.mid(0, 6),
            { true, false, 25, true, 3, 2, 5.0f, false, false, false } },
        { "seven lines: everything falls back", kFullFile.mid(0, 7), kFallback },
        { "eight lines: motor and wizard No", kFullFile.mid(0, 8),
            { true, false, 25, true, 3, 2, 1.524f, true, false, false } },
        { "nine lines: wizard No", kFullFile.mid(0, 9),
            { true, false, 25, true, 3, 2, 1.524f, true, true, false } },
        { "five lines: everything falls back", kFullFile.mid(0, 5), kFallback },
        { "empty file", QStringList(), kFallback },
        { "limit 0 reads 10", with(kFullFile, 2, "[Selection Limit]=0"),
            { true, false, 10, true, 3, 2, 1.524f, true, true, true } },
        { "limit -3 reads 10", with(kFullFile, 2, "[Selection Limit]=-3"),
            { true, false, 10, true, 3, 2, 1.524f, true, true, true } },
        { "limit 75 reads 50", with(kFullFile, 2, "[Selection Limit]=75"),
            { true, false, 50, true, 3, 2, 1.524f, true, true, true } },
        { "limit 12.5 reads 12 (halves to even)", with(kFullFile, 2, "[Selection Limit]=12.5"),
            { true, false, 12, true, 3, 2, 1.524f, true, true, true } },
        { "limit 13.5 reads 14 (halves to even)", with(kFullFile, 2, "[Selection Limit]=13.5"),
            { true, false, 14, true, 3, 2, 1.524f, true, true, true } },
        { "limit that overflows falls back", with(kFullFile, 2, "[Selection Limit]=99999"), kFallback },
        { "blower tab 300 falls back", with(kFullFile, 4, "[BlowerTab]=300"), kFallback },
        { "dBA distance beyond single range falls back", with(kFullFile, 6, "[dBADistance]=1E39"),
            kFallback },
        { "dBA distance beyond negative single range falls back", with(kFullFile, 6, "[dBADistance]=-4E38"),
            kFallback },
        { "dBA distance at the single limit is kept", with(kFullFile, 6, "[dBADistance]=3E38"),
            { true, false, 25, true, 3, 2, 3e38f, true, true, true } },
        { "submittal tab -1 falls back", with(kFullFile, 5, "[SubmittalTab]=-1"), kFallback },
        { "lower-case yes reads as SI units", with(kFullFile, 1, "[Imperial Units]=yes"), full },
        { "capital YES is not Yes", with(kFullFile, 0, "[OEM Version]=YES"),
            { false, false, 25, true, 3, 2, 1.524f, true, true, true } },
        { "key text is not compared", with(kFullFile, 3, "[Anything at all]=Yes"), full },
        { "value taken from its fixed position", with(kFullFile, 4, "[Blower]=12345"),
            { true, false, 25, true, 45, 2, 1.524f, true, true, true } },
        { "no number reads 0", with(kFullFile, 5, "[SubmittalTab]=x"),
            { true, false, 25, true, 3, 0, 1.524f, true, true, true } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(setupPath(), crlf(c.lines));
        // Repeated for each row, so that values read for the previous row cannot make this one
        // pass.
        presetOddValues();
        ProcessSetupFile(true);
        EXPECT_EQ(Prefs::current(), c.expected);
        // After a read the two unit flags are opposites, also when the fallbacks were used.
        EXPECT_EQ(gMetricUnits, !c.expected.imperial);
        // The models are counted even when the preferences were rejected.
        EXPECT_EQ(gModelCount, 3);
    }
}

TEST_F(SetupFileTest, WritesNumbersWithAPointAndReadsThemBack)
{
    gManufacturerMode = true;
    gImperialUnits = false;
    // Both unit flags are off here, a state a read never leaves, to show that the write repairs
    // it.
    gMetricUnits = false;
    gSelectionLimit = 12;
    // The largest tab number the tests read back; 300 is rejected on reading.
    gBlowerTab = 255;
    gSubmittalTab = 4;
    gDbaDistance = 1.524f;
    gPlenumNoWizard = true;
    ProcessSetupFile(false);
    // Units not imperial: the write makes sure the SI flag is on.
    EXPECT_TRUE(gMetricUnits);
    QStringList lines = platform::readTextLines(setupPath());
    // Fatal, as the lines are indexed up to 9 below.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], "[OEM Version]=Yes");
    EXPECT_EQ(lines[1], "[Imperial Units]=No");
    EXPECT_EQ(lines[2], "[Selection Limit]=12");
    EXPECT_EQ(lines[4], "[BlowerTab]=255");
    // The float is written in its short form, not with the digits that 1.524f has as a double.
    EXPECT_EQ(lines[6], "[dBADistance]=1.524");
    EXPECT_EQ(lines[9], "[XQJDoNotUseWizard]=Yes");

    Prefs written = Prefs::current();
    // Clears the values, so that equality below can only come from the file. The two paths have to
    // be set again before the read.
    ResetGlobals();
    gAppPath = mFolder.path();
    gDataPath = mFolder.file("zephal.dta");
    ProcessSetupFile(true);
    EXPECT_EQ(Prefs::current(), written);
}

// A Setup.Dta that cannot be written (the program folder gone, a disk that takes only its first
// 64 bytes) stays whole as it was, and a box says that the options set are not kept, with the
// reason.
TEST_F(SetupFileTest, AFailedWriteLeavesTheOldFileAndTheVariablesAndSaysSo)
{
    // EFBIG is the error a write gets when it goes past the file size limit.
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    const struct {
        const char* what;
        const char* folder; // the program folder, within the test's
        long long limit; // the most a file may take; 0: no limit
        QString reason;
    } cases[] = {
        { "the program folder is gone", "no such folder", 0, QString::fromLocal8Bit(std::strerror(ENOENT)) },
        { "the disk takes only a part", "", 64, reason },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages().clear();
        writeBytes(setupPath(), crlf(kFullFile));
        // Moves only the program folder. setupPath() still names the file in the test's own
        // folder, which is how the old file can be checked in both cases.
        gAppPath = mFolder.file(QString::fromLatin1(c.folder));
        gImperialUnits = false;
        gMetricUnits = false;
        messages().setNextAnswer(ResultOk);
        // The limit applies only while the lambda runs, so the checks afterwards can use files
        // normally.
        if (c.limit > 0)
            testing_support::withFileSizeLimit(c.limit, [] { ProcessSetupFile(false); });
        else
            ProcessSetupFile(false);
        // A write that succeeds turns this flag on when units are not imperial; after a failed one
        // it must stay off.
        EXPECT_FALSE(gMetricUnits);
        EXPECT_EQ(readBytes(setupPath()), crlf(kFullFile));
        // Hidden files are listed too, so a partly written temporary file left behind would show.
        // MODELS.DTA lies in a subfolder and does not appear.
        EXPECT_EQ(QDir(mFolder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "Setup.Dta" });
        ASSERT_EQ(messages().shown().size(), 1);
        // The path is the one that was tried, under gAppPath, which in the first case is the
        // folder that does not exist.
        EXPECT_EQ(messages().shown()[0].text,
            QStringLiteral("The preferences could not be saved.  Cannot write %1: %2.\n\n"
                           "The units, selection limit and other options set since the program started are "
                           "not kept: the next start uses the ones saved before.")
                .arg(QDir::toNativeSeparators(QDir(gAppPath).filePath("Setup.Dta")), c.reason));
        EXPECT_EQ(messages().shown()[0].icon(), MsgExclamation);
    }
}

// The machine refusing the file (a full disk, a folder in its place) is said as the start says it of
// its own files, with the file and what to do, in the box at Exit and on stderr at the system's end
// alike; the old file stays as it was.
TEST_F(SetupFileTest, AFullDiskOrAFileThatMayNotBeWrittenIsNamedWithWhatToDo)
{
    const QString path = QDir::toNativeSeparators(setupPath());
    // Closes both texts below; only the reason before it differs.
    const QString notKept = QStringLiteral(
        "\n\nThe units, selection limit and other options set since the program started are not kept: the "
        "next start uses the ones saved before.");
    const struct {
        const char* what;
        // True puts a directory under the name Setup.Dta, so the failure is not a matter of disk
        // space and the advice changes with it.
        bool folder; // a folder in the file's place
        QString text;
    } cases[] = {
        { "a full disk", false,
            QStringLiteral(
                "The preferences could not be saved, because the disk of the preferences file %1 is "
                "full (%2). Free space on that disk, then start Zephal13 again.")
                    .arg(path, QString::fromLocal8Bit(std::strerror(ENOSPC)))
                + notKept },
        { "a folder in its place", true,
            QStringLiteral(
                "The preferences could not be saved, because the preferences file cannot be written "
                "(Cannot write %1: it is a folder). Make it writable, then start Zephal13 again.")
                    .arg(path)
                + notKept },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages().clear();
        // Removes the file left by the previous case; a directory cannot be created while a file
        // has its name.
        QFile::remove(setupPath());
        if (c.folder)
            ASSERT_TRUE(QDir().mkpath(setupPath()));
        else
            writeBytes(setupPath(), crlf(kFullFile));
        messages().setNextAnswer(ResultOk);
        if (c.folder) {
            ProcessSetupFile(false);
        } else {
            // The full disk lasts as long as this object, that is, to the end of this branch. The
            // checks and the next case's file are not affected.
            const testing_support::FullDiskForFiles full(mFolder.path(), QStringLiteral("Setup.Dta"));
            ProcessSetupFile(false);
        }
        EXPECT_EQ(messages().shownTexts(), QStringList { c.text });
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown()[0].icon(), MsgExclamation);
        // rmdir removes only an empty directory, so this also shows that nothing was left inside
        // it.
        if (c.folder)
            ASSERT_TRUE(QDir().rmdir(setupPath()));
        else
            EXPECT_EQ(readBytes(setupPath()), crlf(kFullFile));
    }
}

TEST_F(SetupFileTest, ModelCountFailuresArePassedOnAfterThePreferencesAreRead)
{
    // A model file that is not there, and one that is, in a program folder whose path holds a
    // character no file name may hold: that folder is named, with the character and what to do.
    const QString home = mFolder.path();
    // The text names the folder that holds the bad character, which need not be the program
    // folder: in the last row it is the one above. A printable character is shown in quotes with
    // its code point, a tab by U+0009 alone. Each folder is created for real, so the file system
    // must allow these names.
    const struct {
        const char* name;
        QString program; // the program folder, under the test's folder
        bool modelsThere;
        QString said; // %1 the model file, %2 the test's folder
    } cases[] = {
        { "missing", "", false, "The catalogue's model file %1 was not found." },
        { "quote_in_the_program_folder", "Zephal \"13\"", true,
            "The catalogue's model file %1 cannot be read, because the name of the folder %2/Zephal \"13\" "
            "holds "
            "\"\"\" (U+0022), which no file name may hold here. Rename that folder, or move the program "
            "folder "
            "%2/Zephal \"13\" to a folder whose path holds none of * ? \" < > | or a control character, then "
            "start Zephal13 again." },
        { "bar_and_tab_above_it", "old|fans\tcopy/Zephal13", true,
            "The catalogue's model file %1 cannot be read, because the name of the folder %2/old|fans\tcopy "
            "holds "
            "\"|\" (U+007C), U+0009, which no file name may hold here. Rename that folder, or move the "
            "program "
            "folder %2/old|fans\tcopy/Zephal13 to a folder whose path holds none of * ? \" < > | or a "
            "control "
            "character, then start Zephal13 again." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gAppPath = QDir(home).filePath(c.program);
        // modelsPath() is built from gDataPath, so this has to come before the file is removed or
        // written.
        gDataPath = QDir(gAppPath).filePath("zephal.dta");
        ASSERT_TRUE(QDir().mkpath(gDataPath));
        // SetUp has already written a model file at the place the first row uses; without this the
        // file would not be missing.
        QFile::remove(modelsPath());
        if (c.modelsThere)
            writeBytes(modelsPath(), crlf({ "Model file", "\"A-10\",1" }));
        // Caught by hand rather than with EXPECT_THROW, because the text of the error is compared
        // too.
        try {
            ProcessSetupFile(true);
            ADD_FAILURE() << "a model file not read must be passed on";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()),
                QString(c.said).replace("%1", modelsPath()).replace("%2", home));
        }
    }
    gAppPath = home;
    gDataPath = mFolder.file("zephal.dta");
    writeBytes(setupPath(), crlf(kFullFile));
    QFile::remove(modelsPath());
    // The count throws only after the preferences were taken over: the limit is 25 from the file,
    // not the fallback 50.
    EXPECT_THROW(ProcessSetupFile(true), std::runtime_error);
    EXPECT_TRUE(gManufacturerMode);
    EXPECT_EQ(gSelectionLimit, 25);

    // An existing file without even the heading line is an error, whereas the heading alone below
    // is a valid count of 0.
    writeBytes(modelsPath(), QByteArray());
    EXPECT_THROW(ProcessSetupFile(true), std::runtime_error);

    // Only the heading line: no records.
    writeBytes(modelsPath(), crlf({ "Model file" }));
    ProcessSetupFile(true);
    EXPECT_EQ(gModelCount, 0);
}

// Points XDG_DATA_HOME at a folder of its own, so that registering the file type does not touch
// the desktop settings of whoever runs the tests. The marker stays in the program folder, apart
// from the registered files.
class ReportFileTypeTest : public SetupFileTest {
protected:
    void SetUp() override
    {
        SetupFileTest::SetUp();
        mOldDataHome = qgetenv("XDG_DATA_HOME");
        // Has to be in place before RegisterReportFileType is called, as the MIME and desktop
        // files are expected below this folder.
        qputenv("XDG_DATA_HOME", mDataHome.path().toUtf8());
    }
    void TearDown() override
    {
        // Put back first, so that the variable no longer names the test's folder when that folder
        // goes away.
        qputenv("XDG_DATA_HOME", mOldDataHome);
        SetupFileTest::TearDown();
    }
    QString markerPath() const { return mFolder.file("Associat7.Dat"); }
    QString mimePath() const { return mDataHome.file("mime/packages/zephal13-report.xml"); }
    QString desktopPath() const { return mDataHome.file("applications/zephal13-report.desktop"); }

    TempFolder mDataHome;
    QByteArray mOldDataHome;
};

TEST_F(ReportFileTypeTest, RegistersOnceAndWritesTheMarker)
{
    RegisterReportFileType();

    QString mime = QString::fromUtf8(readBytes(mimePath()));
    EXPECT_TRUE(mime.contains("type=\"application/x-zephal-report\"")) << mime.toStdString();
    EXPECT_TRUE(mime.contains("<comment>Zephal Report</comment>"));
    EXPECT_TRUE(mime.contains("pattern=\"*.rdf\""));
    QString desktop = QString::fromUtf8(readBytes(desktopPath()));
    // The running program is the test itself, so its path is expected in the entry. arg() fills in
    // %1 only and leaves %f, which the desktop replaces with the file to open.
    QString exec = QStringLiteral("Exec=\"%1\" %f").arg(QCoreApplication::applicationFilePath());
    EXPECT_TRUE(desktop.contains(exec)) << desktop.toStdString();
    EXPECT_TRUE(desktop.contains("MimeType=application/x-zephal-report;"));
    QStringList calls;
    // The fake shell records the calls instead of starting the programs; their order counts, the
    // MIME database before the desktop one.
    for (const auto& call : testing_support::shell().calls)
        calls << call.verb + ":" + call.target;
    EXPECT_EQ(joined(calls), joined({ "start:update-mime-database", "start:update-desktop-database" }));

    QStringList marker = platform::readTextLines(markerPath());
    ASSERT_EQ(marker.size(), 1);
    // The marker must hold some text, because an empty one would bring the registration back at
    // the next start.
    EXPECT_FALSE(marker[0].isEmpty());
    EXPECT_TRUE(readBytes(markerPath()).endsWith("\r\n"));
}

TEST_F(ReportFileTypeTest, APresentMarkerSkipsEverythingAnEmptyOneDoesNot)
{
    // Any text will do; the date is not compared with today.
    writeBytes(markerPath(), "01/02/2020\r\n");
    RegisterReportFileType();
    EXPECT_FALSE(QFile::exists(mimePath()));
    EXPECT_FALSE(QFile::exists(desktopPath()));
    EXPECT_TRUE(testing_support::shell().calls.isEmpty());
    // The old marker keeps its bytes and is not renewed with the current date.
    EXPECT_EQ(readBytes(markerPath()), QByteArray("01/02/2020\r\n"));

    // An empty marker counts as none: the registration runs and fills it.
    writeBytes(markerPath(), QByteArray());
    RegisterReportFileType();
    EXPECT_TRUE(QFile::exists(desktopPath()));
    EXPECT_GT(QFileInfo(markerPath()).size(), 0);
}

TEST_F(ReportFileTypeTest, FailuresOfTheRegistrationStillWriteTheMarker)
{
    // A file where the applications folder should be: the desktop entry cannot be written.
    writeBytes(mDataHome.file("applications"), "not a folder");
    // Makes the database updates report failure as well, so both steps go wrong in the same run.
    testing_support::shell().result = false;
    RegisterReportFileType();
    EXPECT_FALSE(QFile::exists(desktopPath()));
    // The marker is written all the same, so a machine where registration fails does not try it
    // again at later starts.
    EXPECT_GT(QFileInfo(markerPath()).size(), 0);
}

} // namespace
