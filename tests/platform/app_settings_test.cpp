// The settings file: every kind of text goes through it and comes back as an .ini reader of
// QSettings reads it (files of earlier versions included), and a file the disk cannot take keeps
// its old content whole while the failure is said once, with its reason.

#include "platform/app_settings.h"
#include "platform/files.h"
#include "support/child_process.h"
#include "support/full_disk.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QSize>
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace platform;
using testing_support::messages;
using testing_support::TempFolder;

namespace {

// Enough values that two writers without a lock lose some of each other's.
constexpr int kValuesPerWriter = 40;

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A value of the file as QSettings reads it, read afresh: QSettings keeps a file it has read in
// its cache until the file's size or time changes, so a rewrite of the same size within one tick
// of the file clock would be read as the old text. A copy under a name of its own has no cache.
QString freshValue(const QString& path, const QString& key)
{
    const QString copy = QStringLiteral("%1.read-%2").arg(path).arg(QRandomGenerator::global()->generate64());
    if (!QFile::copy(path, copy))
        return QStringLiteral("<missing>");
    const QString value = QSettings(copy, QSettings::IniFormat).value(key).toString();
    QFile::remove(copy);
    return value;
}

// The store on a file of the test, closed (its changes written) when the test ends.
class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { setSettingsFile(mPath); }
    void TearDown() override { setSettingsFile(QString()); }

    TempFolder mFolder;
    QString mPath = mFolder.file(QStringLiteral("settings/Zephal13.ini"));
};

struct TextCase {
    const char* what;
    QString section;
    QString name;
    QString value;
};

// Texts that the file's notation treats specially, under names that it escapes.
QList<TextCase> textCases()
{
    return {
        { "plain", "Install", "Location", "/home/rep/Zephal13" },
        { "empty", "Install", "Empty", "" },
        { "blanks at both ends", "Cart", "Maker Telephone", "  (204) 555-0100 " },
        { "a comma, as a list would have", "Maker", "US Plant", "Grand Forks, ND  58203" },
        { "semicolon and equals", "Web", "Query", "a=1;b=2" },
        { "quotes and backslashes", "Paths", "Windows", "C:\\Program Files\\\"Zephal\" 13\\" },
        { "line ends and a tab", "Notes", "Text", "first\r\nsecond\tthird\n" },
        { "a control character before hexadecimal digits", "Odd", "Bell", QString(QChar(1)) + "ab9" },
        { "a nul before a digit", "Odd", "Nul", QString(QChar(0)) + "7" },
        { "a leading @", "Odd", "At", "@Invalid()" },
        { "beyond Latin-1", "Прайс", "Город ✓", "Kühlung €, 😀" },
        { "a section named General", "General", "Zoom", "75" },
        { "a name with a slash", "rptTenList", "Page/Zoom", "100" },
        { "brackets, percent and hash", "[Odd]", "%20#", "[x] %41 #y" },
    };
}

} // namespace

// What the store writes, QSettings reads back as the same text; and a fresh store reads it as
// written.
TEST_F(AppSettingsTest, EveryTextComesBackAsQSettingsReadsIt)
{
    for (const TextCase& c : textCases())
        SaveSetting(c.section, c.name, c.value);
    ASSERT_TRUE(syncSettings());

    const QSettings reader(mPath, QSettings::IniFormat);
    setSettingsFile(QString());
    setSettingsFile(mPath);
    for (const TextCase& c : textCases()) {
        SCOPED_TRACE(c.what);
        const QVariant read = reader.value(c.section + '/' + c.name);
        EXPECT_EQ(read.typeId(), QMetaType::QString);
        EXPECT_EQ(read.toString(), c.value);
        EXPECT_TRUE(HasSetting(c.section, c.name));
        EXPECT_EQ(GetSetting(c.section, c.name, "default"), c.value);
    }
    EXPECT_EQ(reader.allKeys().size(), textCases().size());
}

// A file that QSettings wrote (as earlier versions of the program did) is read as written, and a
// change keeps every other value of it as it was.
TEST_F(AppSettingsTest, AFileQSettingsWroteIsReadAndKept)
{
    {
        QSettings earlier(mPath, QSettings::IniFormat);
        for (const TextCase& c : textCases())
            earlier.setValue(c.section + '/' + c.name, c.value);
        earlier.setValue("Handmade/List", QStringList { "one", "two, three" });
        earlier.sync();
        ASSERT_EQ(earlier.status(), QSettings::NoError);
    }
    setSettingsFile(QString());
    setSettingsFile(mPath);
    for (const TextCase& c : textCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GetSetting(c.section, c.name, "default"), c.value);
    }

    SaveSetting("Install", "Version", " 13.0.67");
    DeleteSetting("Odd");
    ASSERT_TRUE(syncSettings());
    const QSettings reader(mPath, QSettings::IniFormat);
    for (const TextCase& c : textCases()) {
        SCOPED_TRACE(c.what);
        const QString key = c.section + '/' + c.name;
        if (c.section == "Odd")
            EXPECT_FALSE(reader.contains(key));
        else
            EXPECT_EQ(reader.value(key).toString(), c.value);
    }
    EXPECT_EQ(reader.value("Install/Version").toString(), " 13.0.67");
    EXPECT_EQ(reader.value("Handmade/List").toStringList(), (QStringList { "one", "two, three" }));
}

// A change is seen at once and reaches the file once the program is idle, over what another
// program wrote into the file meanwhile.
TEST_F(AppSettingsTest, ChangesReachTheFileWhenIdleOverWhatOthersWrote)
{
    SaveSetting("Cart", "Sort", "2");
    ASSERT_TRUE(syncSettings());
    {
        QSettings other(mPath, QSettings::IniFormat);
        other.setValue("Mail/Server", "smtp.example.com");
    }
    SaveSetting("Cart", "Sort", "3");
    EXPECT_EQ(GetSetting("Cart", "Sort"), "3");
    EXPECT_EQ(freshValue(mPath, "Cart/Sort"), "2");
    QCoreApplication::processEvents();
    EXPECT_EQ(freshValue(mPath, "Cart/Sort"), "3");
    EXPECT_EQ(freshValue(mPath, "Mail/Server"), "smtp.example.com");
}

// Written on a disk that takes only the first 4 or 12 KB of the file, the settings file of 200
// values keeps its old content whole instead of becoming its first part. The failure is said once,
// with the reason; a later write that goes through saves every change; and a failure after that
// is said again.
TEST_F(AppSettingsTest, AFileTheDiskCannotTakeStaysWholeAndTheFailureIsSaidOnce)
{
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const long long limit : { 4096LL, 12288LL }) {
        SCOPED_TRACE(limit);
        messages().clear();
        auto valueOf = [](int i, const char* round) {
            return QStringLiteral("%1 of round %2: a value long enough that two hundred of them fill more "
                                  "than sixteen kilobytes")
                .arg(i)
                .arg(QLatin1String(round));
        };
        auto setAll = [&valueOf](const char* round) {
            for (int i = 0; i < 200; ++i)
                SaveSetting(QStringLiteral("Window%1").arg(i / 4), QStringLiteral("Value%1").arg(i % 4),
                    valueOf(i, round));
        };
        setAll("one");
        ASSERT_TRUE(syncSettings());
        const QByteArray before = fileBytes(mPath);
        ASSERT_GT(before.size(), 16 * 1024);

        setAll("two");
        messages().setNextAnswer(ResultOk);
        bool first = true;
        bool second = true;
        testing_support::withFileSizeLimit(limit, [&] {
            first = syncSettings();
            SaveSetting("Window0", "Value0", "changed again");
            second = syncSettings();
        });
        EXPECT_FALSE(first);
        EXPECT_FALSE(second);
        EXPECT_EQ(fileBytes(mPath), before);
        EXPECT_EQ(QDir(QFileInfo(mPath).path()).entryList(QDir::Files | QDir::Hidden),
            QStringList { "Zephal13.ini" });
        ASSERT_EQ(messages().shown().size(), 1);
        const MessageRequest said = messages().shown()[0];
        EXPECT_EQ(said.text,
            QStringLiteral("The settings could not be saved.  Cannot write %1: %2.\n\n"
                           "The settings file keeps what it held before. The changes are saved as soon as "
                           "the file can be written; if the program ends before, they are lost.")
                .arg(QDir::toNativeSeparators(mPath), reason));
        EXPECT_EQ(said.icon(), MsgExclamation);
        // Still seen by the program meanwhile.
        EXPECT_EQ(GetSetting("Window0", "Value0"), "changed again");

        ASSERT_TRUE(syncSettings());
        const QSettings reader(mPath, QSettings::IniFormat);
        EXPECT_EQ(reader.allKeys().size(), 200);
        EXPECT_EQ(reader.value("Window0/Value0").toString(), "changed again");
        EXPECT_EQ(reader.value("Window49/Value3").toString(), valueOf(199, "two"));

        SaveSetting("Window0", "Value0", "once more");
        messages().setNextAnswer(ResultOk);
        testing_support::withFileSizeLimit(limit, [&] { EXPECT_FALSE(syncSettings()); });
        EXPECT_EQ(messages().shown().size(), 2);
        ASSERT_TRUE(syncSettings());
    }
}

// A file whose folder cannot be made (a file stands in its place) is said as well, naming the
// folder.
TEST_F(AppSettingsTest, AFolderThatCannotBeMadeIsSaid)
{
    TempFolder folder;
    QFile blocker(folder.file("config"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = folder.file("config/Zephal13/Zephal13.ini");
    setSettingsFile(path);
    SaveSetting("Install", "Location", "/opt/zephal");
    messages().setNextAnswer(ResultOk);
    EXPECT_FALSE(syncSettings());
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.startsWith(
        QStringLiteral("The settings could not be saved.  Cannot write %1: its folder %2 cannot be made.")
            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder.file("config/Zephal13")))))
        << messages().shown()[0].text.toStdString();
    // Closing the store tries once more, silently now: the failure was said.
    setSettingsFile(mPath);
    EXPECT_EQ(messages().shown().size(), 1);
}

namespace {

// The file's identity on disk: a file written anew (through a rename) has another.
ino_t inodeOf(const QString& path)
{
    struct stat info { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// What the program does not change keeps its bytes: a byte-order mark, comments, blank lines, the
// order, values in notations it does not write (typed by hand) and a continued line. A changed value gets its
// own line, a new one goes last into its section (or a new section), a removed section goes whole.
TEST_F(AppSettingsTest, LinesTheProgramDoesNotChangeKeepTheirBytes)
{
    const QByteArray handTyped = "\xEF\xBB\xBF[Window]\r\n"
                                 "; typed by hand\r\n"
                                 "Size=@Size(1 2)\r\n"
                                 "Place=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\r\n"
                                 "Key = @ByteArray(abc)\r\n"
                                 "Top=100\r\n"
                                 "Long=first \\\r\n"
                                 "  second\r\n"
                                 "\r\n"
                                 "[Odd%20One]\r\n"
                                 "Gone=1\r\n"
                                 "\r\n"
                                 "[Cart]\r\n"
                                 "List=one, two\r\n";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(mPath).path()));
    ASSERT_TRUE(writeFileAtomic(mPath, handTyped));
    setSettingsFile(QString());
    setSettingsFile(mPath);
    EXPECT_EQ(GetSetting("Odd One", "Gone"), "1");

    SaveSetting("Window", "Top", "120");
    SaveSetting("Window", "Left", "40");
    SaveSetting("Mail", "Server", "smtp.example.com");
    DeleteSetting("Odd One");
    // The program reads a value of another notation as a text and sets it back unchanged.
    SaveSetting("Window", "Size", GetSetting("Window", "Size"));
    SaveSetting("Cart", "List", GetSetting("Cart", "List"));
    ASSERT_TRUE(syncSettings());

    EXPECT_EQ(fileBytes(mPath).toStdString(),
        "\xEF\xBB\xBF[Window]\r\n"
        "; typed by hand\r\n"
        "Size=@Size(1 2)\r\n"
        "Place=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\r\n"
        "Key = @ByteArray(abc)\r\n"
        "Top=120\r\n"
        "Long=first \\\r\n"
        "  second\r\n"
        "Left=40\r\n"
        "\r\n"
        "[Cart]\r\n"
        "List=one, two\r\n"
        "\r\n"
        "[Mail]\r\n"
        "Server=smtp.example.com\r\n");
    const QSettings reader(mPath, QSettings::IniFormat);
    EXPECT_EQ(reader.value("Window/Size").toSize(), QSize(1, 2));
    EXPECT_EQ(reader.value("Window/Place").toInt(), 5);
    EXPECT_EQ(reader.value("Window/Key").toByteArray(), "abc");
    EXPECT_EQ(reader.value("Cart/List").toStringList(), (QStringList { "one", "two" }));
}

// A value set to what it holds is no change: the file is not written again (its identity on disk
// stays), and a failure of the disk is not met at all.
TEST_F(AppSettingsTest, AValueSetToWhatItHoldsDoesNotWriteTheFile)
{
    SaveSetting("Blowersl", "Top", "100");
    SaveSetting("Blowersl", "Left", "40");
    ASSERT_TRUE(syncSettings());
    const QByteArray before = fileBytes(mPath);
    const ino_t written = inodeOf(mPath);
    ASSERT_NE(written, ino_t(0));

    SaveSetting("Blowersl", "Top", "100");
    SaveSetting("Blowersl", "Left", "40");
    DeleteSetting("Blowersl", "Width");
    DeleteSetting("Never There");
    testing_support::withFileSizeLimit(0, [] { EXPECT_TRUE(syncSettings()); });
    QCoreApplication::processEvents();
    EXPECT_EQ(inodeOf(mPath), written);
    EXPECT_EQ(fileBytes(mPath), before);

    // A change and its undoing before the write leave the file as it was too.
    SaveSetting("Blowersl", "Top", "300");
    SaveSetting("Blowersl", "Top", "100");
    ASSERT_TRUE(syncSettings());
    EXPECT_EQ(inodeOf(mPath), written);
}

// At the program's end the waiting changes are tried once more; a failure is said (also after one
// said before), as changes that are now lost, and nothing is written after it.
TEST_F(AppSettingsTest, TheEndTriesOnceSaysTheLossAndWritesNoMore)
{
    SaveSetting("Cart", "Sort", "2");
    ASSERT_TRUE(syncSettings());
    const QByteArray before = fileBytes(mPath);

    SaveSetting("Cart", "Sort", "3");
    messages().setNextAnswer(ResultOk);
    messages().setNextAnswer(ResultOk);
    bool ended = true;
    testing_support::withFileSizeLimit(0, [&] {
        EXPECT_FALSE(syncSettings());
        ended = finishSettings();
    });
    EXPECT_FALSE(ended);
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown()[1].text,
        QStringLiteral("The settings could not be saved.  Cannot write %1: %2.\n\n"
                       "The settings file keeps what it held before; the changes made since it was last "
                       "written are lost.")
            .arg(QDir::toNativeSeparators(mPath), QString::fromLocal8Bit(std::strerror(EFBIG))));
    EXPECT_TRUE(syncSettings());
    EXPECT_EQ(fileBytes(mPath), before);
    EXPECT_TRUE(finishSettings());
}

// Two programs write the one file at once, each value as it is set: every value of both is kept.
// Each child runs the test below on the shared file with a name of its own.
TEST_F(AppSettingsTest, TwoProgramsWritingAtOnceKeepEachOthersValues)
{
    constexpr int kChildren = 2;
    std::array<QProcess, kChildren> children;
    for (int i = 0; i < kChildren; ++i)
        testing_support::startTestsInAnotherProcess(children[i],
            QStringLiteral("AppSettingsTest.ValuesWrittenOneByOneAreAllKept"),
            { { QStringLiteral("ZEPHAL_SETTINGS_WRITER_FILE"), mPath },
                { QStringLiteral("ZEPHAL_SETTINGS_WRITER_NAME"), QStringLiteral("Writer%1").arg(i) } });
    for (QProcess& child : children) {
        QString output;
        EXPECT_TRUE(testing_support::endedWell(child, &output)) << output.toStdString();
    }
    const QSettings reader(mPath, QSettings::IniFormat);
    for (int i = 0; i < kChildren; ++i) {
        const QString section = QStringLiteral("Writer%1").arg(i);
        int kept = 0;
        for (int n = 0; n < kValuesPerWriter; ++n)
            kept
                += reader.value(section + QStringLiteral("/Value%1").arg(n)).toString() == QString::number(n);
        EXPECT_EQ(kept, kValuesPerWriter) << section.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(mPath + QStringLiteral(".lock")));
}

TEST_F(AppSettingsTest, ValuesWrittenOneByOneAreAllKept)
{
    const QString shared = qEnvironmentVariable("ZEPHAL_SETTINGS_WRITER_FILE");
    const QString section = qEnvironmentVariable("ZEPHAL_SETTINGS_WRITER_NAME", QStringLiteral("Writer"));
    if (!shared.isEmpty())
        setSettingsFile(shared);
    for (int n = 0; n < kValuesPerWriter; ++n) {
        SaveSetting(section, QStringLiteral("Value%1").arg(n), QString::number(n));
        ASSERT_TRUE(syncSettings());
    }
    const QSettings reader(shared.isEmpty() ? mPath : shared, QSettings::IniFormat);
    for (int n = 0; n < kValuesPerWriter; ++n)
        ASSERT_EQ(reader.value(section + QStringLiteral("/Value%1").arg(n)).toString(), QString::number(n));
}

// The file rewritten by the program within one tick of the file clock, at the same size, is not
// taken for the text it held before: what the program reads is what it wrote, and a value set back
// to its earlier text reaches the file. The file's time is held still, as a quick turn leaves it.
TEST_F(AppSettingsTest, AQuickRewriteOfTheSameSizeIsReadAsWritten)
{
    const QDateTime tick = QDateTime::currentDateTimeUtc().addSecs(-60);
    auto writeInTheSameTick = [&] {
        ASSERT_TRUE(syncSettings());
        QFile file(mPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(tick, QFileDevice::FileModificationTime));
    };
    SaveSetting("Window", "Top", "100");
    writeInTheSameTick();
    SaveSetting("Window", "Top", "300");
    writeInTheSameTick();
    SaveSetting("Window", "Left", "40");
    writeInTheSameTick();
    EXPECT_EQ(GetSetting("Window", "Top"), "300");
    SaveSetting("Window", "Top", "100");
    writeInTheSameTick();
    EXPECT_EQ(freshValue(mPath, "Window/Top"), "100");
}

namespace {

// Runs one test of this program as a second program on the shared settings file.
void runAsAnotherProgram(const char* test, const QString& sharedFile)
{
    QProcess child;
    testing_support::startTestsInAnotherProcess(child,
        QStringLiteral("AppSettingsTest.") + QLatin1String(test),
        { { QStringLiteral("ZEPHAL_SETTINGS_WRITER_FILE"), sharedFile } });
    QString output;
    ASSERT_TRUE(testing_support::endedWell(child, &output)) << output.toStdString();
    ASSERT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace

// Another program changes and removes values while this one runs. A value this program then sets
// back to what it read at its start still reaches the file, as does a value it sets again after
// the other removed it: a change reaches the file when it differs from what the file holds at the
// write. What this program reads stays what it read at its start, with its own changes; the
// other's changes show at the next start.
TEST_F(AppSettingsTest, AChangeReachesTheFileWhenItDiffersFromWhatTheFileHolds)
{
    SaveSetting("Cart", "Sort", "2");
    SaveSetting("Mail", "Server", "smtp.example.com");
    SaveSetting("Cart", "Width", "400");
    ASSERT_TRUE(syncSettings());
    ASSERT_EQ(GetSetting("Cart", "Sort"), "2");

    runAsAnotherProgram("AnotherProgramsChangesReachTheFile", mPath);
    ASSERT_EQ(freshValue(mPath, "Cart/Sort"), "3");

    SaveSetting("Cart", "Sort", "2");
    SaveSetting("Mail", "Server", "smtp.example.com");
    QCoreApplication::processEvents();
    EXPECT_EQ(freshValue(mPath, "Cart/Sort"), "2");
    EXPECT_EQ(freshValue(mPath, "Mail/Server"), "smtp.example.com");
    EXPECT_EQ(freshValue(mPath, "Cart/Width"), "500");
    EXPECT_EQ(GetSetting("Cart", "Sort"), "2");
    EXPECT_EQ(GetSetting("Cart", "Width"), "400");

    setSettingsFile(QString());
    setSettingsFile(mPath);
    EXPECT_EQ(GetSetting("Cart", "Sort"), "2");
    EXPECT_EQ(GetSetting("Cart", "Width"), "500");
    EXPECT_EQ(GetSetting("Mail", "Server"), "smtp.example.com");
}

// The other program of the test above (or, alone, on a file of its own with the same values).
TEST_F(AppSettingsTest, AnotherProgramsChangesReachTheFile)
{
    const QString shared = qEnvironmentVariable("ZEPHAL_SETTINGS_WRITER_FILE");
    const QString path = shared.isEmpty() ? mPath : shared;
    if (shared.isEmpty()) {
        SaveSetting("Cart", "Sort", "2");
        SaveSetting("Mail", "Server", "smtp.example.com");
        SaveSetting("Cart", "Width", "400");
        ASSERT_TRUE(syncSettings());
    }
    setSettingsFile(path);
    SaveSetting("Cart", "Sort", "3");
    SaveSetting("Cart", "Width", "500");
    DeleteSetting("Mail", "Server");
    ASSERT_TRUE(syncSettings());
    EXPECT_EQ(freshValue(path, "Cart/Sort"), "3");
    EXPECT_EQ(freshValue(path, "Cart/Width"), "500");
    EXPECT_EQ(freshValue(path, "Mail/Server"), "");
}

namespace {

void writeHandTyped(const QString& path, const QByteArray& text)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(writeFileAtomic(path, text));
}

} // namespace

// Values typed by hand in QSettings' notation read as QSettings reads them: the program reads the
// file itself, line by line, and must agree with the reader that earlier versions used.
TEST_F(AppSettingsTest, HandTypedValuesReadAsQSettingsReadsThem)
{
    const char* const lines[] = {
        "Plain=abc",
        "Blanks =   spaced out   ",
        "Quoted=\"  kept blanks, a comma; a semicolon = \"",
        "Halves=\"a\" \"b\"",
        "Comment=abc ; a comment after the value",
        "Semicolon=a;b",
        "Escapes=\\t\\x41\\101\\q\\\"\\\\z",
        "Wide=\\x1F600z",
        "Continued=first \\\n  second",
        "ContinuedCrLf=first\\\r\nsecond",
        "List=one, two",
        "QuotedList=\"one\",",
        "Unicode=K\xC3\xBChl \\xe9",
        "Bytes=@ByteArray(abc)",
        "Number=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)",
        "Size=@Size(1 2)",
        "NotASize=@Size(1 2 3)",
        "Nothing=@Invalid()",
        "Text=@String(x)",
        "At=@@x",
        "LoneAt=@foo",
        "Key\\With\\Slashes=nested",
        "Per%20cent=escaped name",
        "\"Quoted=Name\"=quoted name",
        "Empty=",
        "EndsInBackslash=a  \\",
    };
    QByteArray text = "[A]\r\n";
    for (const char* line : lines)
        text += QByteArray(line) + "\r\n";
    text += "[B]\r\nAfter=1\r\n";
    writeHandTyped(mPath, text);
    setSettingsFile(QString());
    setSettingsFile(mPath);

    QSettings reader(mPath, QSettings::IniFormat);
    const QStringList keys = reader.allKeys();
    ASSERT_EQ(keys.size(), std::size(lines) + 1);
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        const qsizetype slash = key.indexOf('/');
        EXPECT_TRUE(HasSetting(key.left(slash), key.mid(slash + 1)));
        EXPECT_EQ(GetSetting(key.left(slash), key.mid(slash + 1), "<none>"), reader.value(key).toString());
    }
    EXPECT_TRUE(messages().shown().isEmpty());
}

// A value whose quote is not closed (typed by hand) hid every later section from QSettings at
// every start. The line cannot be read and the program says so, naming the file and the line; the
// lines after it are read. Lines the program does not change keep their bytes; a value it sets in
// place of the line makes the file whole again.
TEST_F(AppSettingsTest, AnOpenQuoteHidesNothingAfterItAndIsSaid)
{
    const QByteArray handTyped = "[Install]\n"
                                 "Location=/opt/zephal\n"
                                 "Name=\"abc\n"
                                 "Stray words\n"
                                 "\n"
                                 "[Cart]\n"
                                 "Sort=2\n";
    writeHandTyped(mPath, handTyped);
    setSettingsFile(QString());
    setSettingsFile(mPath);
    messages().setNextAnswer(ResultOk);
    EXPECT_EQ(GetSetting("Cart", "Sort"), "2");
    EXPECT_EQ(GetSetting("Install", "Location"), "/opt/zephal");
    EXPECT_FALSE(HasSetting("Install", "Name"));
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].text,
        QStringLiteral(
            "Some lines of the settings file %1 cannot be read; the program goes on without them:\n\n"
            "Line 3: Name=\"abc  (a quote is not closed)\n"
            "Line 4: Stray words  (it has no \"=\")\n\n"
            "Correct or remove these lines in the file.")
            .arg(QDir::toNativeSeparators(mPath)));
    EXPECT_EQ(messages().shown()[0].icon(), MsgExclamation);

    SaveSetting("Cart", "Sort", "3");
    ASSERT_TRUE(syncSettings());
    EXPECT_EQ(fileBytes(mPath), QByteArray(handTyped).replace("Sort=2", "Sort=3"));

    SaveSetting("Install", "Name", "abc");
    ASSERT_TRUE(syncSettings());
    EXPECT_EQ(fileBytes(mPath),
        QByteArray(handTyped).replace("Sort=2", "Sort=3").replace("Name=\"abc", "Name=abc"));
    EXPECT_EQ(freshValue(mPath, "Cart/Sort"), "3");
    EXPECT_EQ(freshValue(mPath, "Install/Name"), "abc");
    EXPECT_EQ(messages().shown().size(), 1);
}

// A hand-typed value that ends in "\" as the last line of the file continues up to the file's end.
// A value the program added after it became its continuation: the program's value was never read
// back (Install\Version went in again at every start, the file growing a line a start). The
// program's line stands on its own, the hand-typed value reads as before, and a second run of the
// same changes writes nothing.
TEST_F(AppSettingsTest, AValueTheProgramAddsNeverJoinsTheLineBeforeIt)
{
    struct Case {
        const char* what;
        QByteArray handTyped;
        const char* section; // of the value the program adds
    } cases[] = {
        { "last line of its section, with its line end", "[Install]\nLocation=/opt/zephal\\\n", "Install" },
        { "without a line end", "[Install]\nLocation=/opt/zephal\\", "Install" },
        { "carriage returns", "[Install]\r\nLocation=/opt/zephal \\\r\n", "Install" },
        { "continued already", "[Install]\nLocation=/opt/ \\\n  zephal\\\n", "Install" },
        { "a new section after it", "[Install]\nLocation=/opt/zephal\\\n", "WebUpdate" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        mPath = mFolder.file(QStringLiteral("%1/Zephal13.ini").arg(QLatin1String(c.what)));
        writeHandTyped(mPath, c.handTyped);
        SetUp();
        const QString section = QLatin1String(c.section);
        const QString location = freshValue(mPath, "Install/Location");
        EXPECT_EQ(GetSetting("Install", "Location"), location);
        for (int start = 0; start < 2; ++start) {
            if (GetSetting(section, "Version") != " 13.0.67")
                SaveSetting(section, "Version", " 13.0.67");
            ASSERT_TRUE(syncSettings());
            // The next start reads the file afresh.
            setSettingsFile(QString());
            setSettingsFile(mPath);
        }
        const QByteArray written = fileBytes(mPath);
        EXPECT_TRUE(written.startsWith(c.handTyped)) << written.toStdString();
        EXPECT_EQ(written.count("Version="), 1) << written.toStdString();
        EXPECT_EQ(GetSetting(section, "Version"), " 13.0.67");
        EXPECT_EQ(GetSetting("Install", "Location"), location);
        EXPECT_EQ(freshValue(mPath, section + "/Version"), " 13.0.67");
        EXPECT_EQ(freshValue(mPath, "Install/Location"), location);
        EXPECT_TRUE(messages().shown().isEmpty());
    }
}

// A lock file left empty (the program that made it was killed before it wrote into it) held up
// every write of the settings and then failed it, as if another program were writing: nobody
// holds it, so the write takes it over at once. On a full disk no guard can be made beside it to
// take it over: it stays, and the failure says at once that the disk is full, not that another
// program is writing; with room again the write takes it over.
TEST_F(AppSettingsTest, AnEmptyLockFileLeftByAKilledProgramIsTakenOver)
{
    for (const bool fullDisk : { false, true }) {
        SCOPED_TRACE(fullDisk ? "on a full disk" : "with room");
        SaveSetting("Cart", "Sort", "2");
        ASSERT_TRUE(syncSettings());
        const QString lockPath = mPath + QStringLiteral(".lock");
        {
            QFile lock(lockPath);
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            ASSERT_TRUE(lock.setFileTime(
                QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
        }
        SaveSetting("Cart", "Sort", "3");
        if (fullDisk) {
            messages().setNextAnswer(ResultOk);
            {
                const testing_support::FullDiskForFiles full(QFileInfo(mPath).absolutePath());
                EXPECT_FALSE(syncSettings());
            }
            ASSERT_EQ(messages().shown().size(), 1);
            EXPECT_TRUE(messages().shown()[0].text.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
                << messages().shown()[0].text.toStdString();
            EXPECT_TRUE(QFileInfo::exists(lockPath));
            EXPECT_EQ(freshValue(mPath, "Cart/Sort"), "2");
        }
        EXPECT_TRUE(syncSettings());
        EXPECT_EQ(freshValue(mPath, "Cart/Sort"), "3");
        EXPECT_FALSE(QFileInfo::exists(lockPath));
    }
}
