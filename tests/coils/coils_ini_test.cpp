// Coils.ini and the ways the design window ends the program: the ten lines written byte for byte
// and read back, missing and short files, and the quit question of the close box.

#include "form1_fixture.h"

#include "coils/coils_ini.h"
#include "support/full_disk.h"

#include <QCloseEvent>
#include <QFile>
#include <cerrno>
#include <cstring>

using namespace coil_test;
using coils::PreparedByInfo;

namespace {

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

PreparedByInfo SampleBlock()
{
    PreparedByInfo info;
    info.TXTUsersFirstName = "Ren\u00e9e";
    info.TXTUsersLastName = "Ostrander";
    info.TXTUsersCompany = "Ostrander  Air, Inc.";
    info.TXTUsersStreet = "";
    info.TXTUsersCityStateZip = "Dayton, OH 45402";
    info.TXTUsersPhone = "(937) 555-0142";
    info.TXTUsersFax = " ";
    return info;
}

QStringList Fields(const PreparedByInfo& info)
{
    QStringList list;
    for (const QString* f : info.fields())
        list << *f;
    return list;
}

class CoilsIniTest : public CoilProgramTest {
protected:
    QString IniPath() const { return mFolder.file("Coils.ini"); }
};

} // namespace

TEST_F(CoilsIniTest, TenLinesWrittenByteForByteAndReadBack)
{
    coils::CoilEngineState state;
    state.gProgramPath = "/opt/kelvane";
    state.gBrand = "ORLA";
    ASSERT_TRUE(coils::WriteCoilsIni(mFolder.path(), SampleBlock(), state));
    // Windows-1252 (é is one byte, E9), CR LF after every line, an empty value an empty line.
    const QByteArray expected = "False\r\nRen\xE9"
                                "e\r\nOstrander\r\nOstrander  Air, Inc.\r\n\r\nDayton, OH 45402\r\n"
                                "(937) 555-0142\r\n \r\n/opt/kelvane\r\nORLA\r\n";
    EXPECT_EQ(ReadBytes(IniPath()), expected);

    // Read back: the block and the brand as written; the program folder replaces line 9.
    PreparedByInfo read;
    coils::CoilEngineState after;
    coils::ReadCoilsIni(mFolder.path(), read, after);
    EXPECT_EQ(Fields(read), Fields(SampleBlock()));
    EXPECT_EQ(after.gBrand, "ORLA");
    EXPECT_EQ(after.gProgramPath, QDir::cleanPath(mFolder.path()));
}

TEST_F(CoilsIniTest, MissingAndShortFilesLeaveTheRestEmpty)
{
    struct Case {
        const char* name;
        const char* bytes; // nullptr: no file
        QStringList block;
        QString brand;
    };
    const QStringList empty = { "", "", "", "", "", "", "" };
    const Case cases[] = {
        { "no file", nullptr, empty, "" },
        { "empty file", "", empty, "" },
        // The entries after the last line are empty, not the last line repeated.
        { "three lines without the last end", "True\r\nAnn\r\nLee", { "Ann", "Lee", "", "", "", "", "" },
            "" },
        { "nine lines", "x\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n/old/place\r\n",
            { "1", "2", "3", "4", "5", "6", "7" }, "" },
        { "brand in other case stays as written", "\n\n\n\n\n\n\n\n\norla \n", empty, "orla " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(IniPath());
        if (c.bytes)
            WriteBytes(IniPath(), c.bytes);
        PreparedByInfo info = SampleBlock();
        coils::CoilEngineState state;
        state.gBrand = "ORLA";
        coils::ReadCoilsIni(mFolder.path(), info, state);
        EXPECT_EQ(Fields(info), c.block);
        EXPECT_EQ(state.gBrand, c.brand);
        EXPECT_EQ(state.gProgramPath, QDir::cleanPath(mFolder.path()));
    }
}

TEST_F(CoilsIniTest, LoadReadsTheFileAndExitWritesItBack)
{
    WriteTestRecords(mFolder.path());
    WriteBytes(IniPath(),
        "False\r\nAnn\r\nLee\r\nAcme\r\n1 Main St\r\nTroy, NY\r\n555\r\n556\r\nC:\\OLD\r\nORLA\r\n");
    ASSERT_TRUE(createForm3()->Form_Load());
    Form1* form = form1();
    EXPECT_EQ(coils::preparedByInfo().TXTUsersCompany, "Acme");
    EXPECT_EQ(coils::coilState().gBrand, "ORLA");

    // "&Close": no question, the file written with this folder on line 9, the program ended.
    coils::preparedByInfo().TXTUsersPhone = "557";
    form->CmdEnd_Click();
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
    EXPECT_EQ(ReadBytes(IniPath()),
        "False\r\nAnn\r\nLee\r\nAcme\r\n1 Main St\r\nTroy, NY\r\n557\r\n556\r\n"
            + QFile::encodeName(QDir::cleanPath(mFolder.path())) + "\r\nORLA\r\n");
    EXPECT_EQ(testing_support::dialogs().calls, QStringList({ "end:0" }));
}

TEST_F(CoilsIniTest, ClosingTheWindowAsksFirst)
{
    WriteTestRecords(mFolder.path());
    ASSERT_TRUE(createForm3()->Form_Load());
    Form1* form = form1();
    form->show();

    // No: the window stays open and nothing is written.
    testing_support::messages().setNextAnswer(platform::ResultNo);
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(QFile::exists(IniPath()));
    EXPECT_TRUE(testing_support::dialogs().calls.isEmpty());
    ASSERT_EQ(testing_support::messages().shown().size(), 1);
    const platform::MessageRequest& question = testing_support::messages().shown().first();
    EXPECT_EQ(question.text, "Are you sure you want to Quit the Coil Program?");
    EXPECT_EQ(question.caption, "Coils");
    EXPECT_EQ(question.buttons(), platform::MsgYesNo);
    EXPECT_EQ(question.icon(), platform::MsgQuestion);

    // Yes: a complete file (no Coils.ini before: an empty block, an empty brand) and the end.
    testing_support::messages().setNextAnswer(platform::ResultYes);
    int cancel = 0;
    form->Form_QueryUnload(cancel, 0);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(ReadBytes(IniPath()),
        "False\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n" + QFile::encodeName(QDir::cleanPath(mFolder.path()))
            + "\r\n\r\n");
    EXPECT_EQ(testing_support::dialogs().calls, QStringList({ "end:0" }));
}

// A file the machine refuses at the end (a folder in its place, a full disk) is said with the file
// and what to do before the next start; the program ends all the same.
TEST_F(CoilsIniTest, AFileThatCannotBeWrittenIsToldAndTheProgramStillEnds)
{
    WriteTestRecords(mFolder.path());
    ASSERT_TRUE(createForm3()->Form_Load());
    const QString path = QDir::toNativeSeparators(IniPath());
    const struct {
        const char* what;
        bool folder; // a folder where the file should be: nothing can replace it
        QString text;
    } cases[] = {
        { "a folder in its place", true,
            QStringLiteral(
                "The settings could not be saved in Coils.ini, because the settings file cannot be "
                "written (Cannot write %1: it is a folder). Make it writable, then start Kelvane again.")
                .arg(path) },
        { "a full disk", false,
            QStringLiteral(
                "The settings could not be saved in Coils.ini, because the disk of the settings file "
                "%1 is full (%2). Free space on that disk, then start Kelvane again.")
                .arg(path, QString::fromLocal8Bit(std::strerror(ENOSPC))) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::messages().clear();
        testing_support::dialogs().calls.clear();
        testing_support::messages().setNextAnswer(platform::ResultOk);
        if (c.folder) {
            ASSERT_TRUE(QDir(mFolder.path()).mkdir("Coils.ini"));
            form1()->MnuExit_Click();
            ASSERT_TRUE(QDir(mFolder.path()).rmdir("Coils.ini"));
        } else {
            const testing_support::FullDiskForFiles full(mFolder.path(), QStringLiteral("Coils.ini"));
            form1()->MnuExit_Click();
        }
        EXPECT_EQ(testing_support::messages().shownTexts(), QStringList { c.text });
        EXPECT_EQ(testing_support::dialogs().calls, QStringList({ "end:0" }));
        EXPECT_FALSE(QFile::exists(IniPath()));
    }
}
