#include "platform/files.h"

#include "support/full_disk.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using testing_support::TempFolder;

namespace {

void makeFile(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A program folder spelled the way the data spells it.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeFile(mRoot.file(QStringLiteral("zephal.dta/Database/COMPON.DBF")));
        makeFile(mRoot.file(QStringLiteral("zephal.dta/Database/submit.Dbf")));
        makeFile(mRoot.file(QStringLiteral("zephal.dta/REPORTS/.hidden.txt")));
        QDir().mkpath(mRoot.file(QStringLiteral("zephal.dta/drawing")));
    }
    QString root(const char* relative) const { return mRoot.file(QString::fromLatin1(relative)); }

    TempFolder mRoot;
};

} // namespace

TEST_F(FilesTest, ResolvesEachPartWithoutRegardToCase)
{
    struct Case {
        const char* name;
        const char* relative;
        const char* expected;
    } cases[] = {
        { "exact", "zephal.dta/Database/COMPON.DBF", "zephal.dta/Database/COMPON.DBF" },
        { "backslashes_and_other_case", "ZEPHAL.DTA\\database\\compon.dbf",
            "zephal.dta/Database/COMPON.DBF" },
        { "leading_backslash", "\\Zephal.Dta\\Database\\SUBMIT.DBF", "zephal.dta/Database/submit.Dbf" },
        { "folder", "zephal.dta/reports", "zephal.dta/REPORTS" },
        { "new_file_keeps_its_spelling", "zephal.dta/reports/Email/ZephalOrder_0305.pdf",
            "zephal.dta/REPORTS/Email/ZephalOrder_0305.pdf" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resolvePath(mRoot.path(), QString::fromLatin1(c.relative)), root(c.expected));
        EXPECT_EQ(resolveExisting(mRoot.path() + QLatin1Char('/') + QString::fromLatin1(c.relative)),
            root(c.expected));
    }
}

TEST_F(FilesTest, FileExistsOnlyForOrdinaryVisibleFiles)
{
    struct Case {
        const char* name;
        QString path;
        bool exists;
    } cases[] = {
        { "file", root("zephal.dta/Database/COMPON.DBF"), true },
        { "file_in_other_case", root("ZEPHAL.DTA\\DATABASE\\Compon.dbf"), true },
        { "folder", root("zephal.dta/Database"), false },
        { "hidden_file", root("zephal.dta/REPORTS/.hidden.txt"), false },
        { "missing", root("zephal.dta/Database/MOTORS.DBF"), false },
        { "wildcard", root("zephal.dta/Database/*.DBF"), false },
        { "forbidden_characters", root("zephal.dta/Database/a<b>|c.DBF"), false },
        { "control_character", root("zephal.dta/Database/COMPON.DBF\n"), false },
        { "below_a_file", root("zephal.dta/Database/COMPON.DBF/x"), false },
        { "empty", QString(), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fileExists(c.path), c.exists);
    }
    EXPECT_TRUE(folderExists(root("ZEPHAL.DTA/drawing")));
    EXPECT_FALSE(folderExists(root("zephal.dta/Database/COMPON.DBF")));
}

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    QString text = fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC)); // euro sign
    EXPECT_EQ(text[0x92], QChar(0x2019)); // right single quote
    EXPECT_EQ(text[0x99], QChar(0x2122)); // trade mark
    EXPECT_EQ(text[0xAE], QChar(0x00AE)); // registered, Latin-1 above 0x9F
    EXPECT_EQ(text[0xE9], QChar(0x00E9));
    EXPECT_EQ(toCp1252(text), all);
}

TEST(Cp1252, CharactersBeyondTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(toCp1252(QString::fromUtf8("a\u20ACb\u0416c\U0001F600d")),
        QByteArray("a\x80"
                   "b?c?d"));
}

TEST_F(FilesTest, WritesCrLfCp1252AndReadsEveryLineEnd)
{
    QString path = root("zephal.dta/Setup.Dta");
    QStringList lines
        = { QStringLiteral("[Units]=Imperial"), QString(), QString::fromUtf8("Caf\u00e9 \u20ac5") };
    ASSERT_TRUE(writeTextLines(path, lines));
    EXPECT_EQ(contents(path),
        QByteArray("[Units]=Imperial\r\n\r\nCaf\xe9 \x80"
                   "5\r\n"));
    EXPECT_EQ(readTextLines(path), lines);

    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        { "mixed_ends_last_line_open", "a\r\nb\nc\rd", { "a", "b", "c", "d" } },
        { "empty_lines_kept", "a\r\n\r\nb\r\n", { "a", "", "b" } },
        { "empty_file", "", {} },
        { "only_an_end", "\r\n", { "" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFileAtomic(path, c.bytes));
        EXPECT_EQ(readTextLines(path), c.lines);
    }
}

TEST_F(FilesTest, WritingReplacesTheFileOfAnyCaseAndReadingFindsIt)
{
    ASSERT_TRUE(writeTextLines(root("ZEPHAL.DTA/database/compon.dbf"), { QStringLiteral("new") }));
    EXPECT_EQ(contents(root("zephal.dta/Database/COMPON.DBF")), QByteArray("new\r\n"));
    EXPECT_FALSE(QFileInfo::exists(root("ZEPHAL.DTA")));
    EXPECT_EQ(readTextFile(root("Zephal.dta/DATABASE/Compon.Dbf")), QStringLiteral("new\r\n"));
}

TEST_F(FilesTest, FailedWritesReportFalseAndKeepTheOldFile)
{
    QString error;
    {
        SCOPED_TRACE("folder does not exist");
        EXPECT_FALSE(writeTextLines(root("nowhere/Setup.Dta"), { QStringLiteral("x") }, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(root("nowhere")));
    }
    {
        SCOPED_TRACE("a folder stands where the file would go");
        error.clear();
        EXPECT_FALSE(writeFileAtomic(root("zephal.dta/drawing"), "x", &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(QFileInfo(root("zephal.dta/drawing")).isDir());
    }
    {
        // The temporary file beside the old one cannot be made (the process may open no more
        // files), so the save fails before the old file is touched; this holds for any user,
        // root included, where a read-only folder would not.
        SCOPED_TRACE("the temporary file cannot be made");
        const QString path = root("zephal.dta/Setup.Dta");
        makeFile(path, "old contents\r\n");
        const QStringList before = QDir(root("zephal.dta")).entryList(QDir::Files | QDir::Hidden);
        error.clear();
        bool saved = true;
        {
            struct rlimit limit { };
            ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
            const int lowestFree = ::dup(0);
            ASSERT_GE(lowestFree, 0);
            ::close(lowestFree);
            struct rlimit none = limit;
            none.rlim_cur = rlim_t(lowestFree);
            ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
            saved = writeTextLines(path, { QStringLiteral("new contents") }, &error);
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(error.contains(QStringLiteral("Setup.Dta"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(EMFILE)))) << error.toStdString();
        EXPECT_EQ(contents(path), QByteArray("old contents\r\n"));
        EXPECT_EQ(QDir(root("zephal.dta")).entryList(QDir::Files | QDir::Hidden), before);
    }
}

// A file that may not be written is refused before anything is written, with what is read-only:
// the file itself or its folder (where the new file is made). Root may write past the rights, so
// for root the file or folder is made immutable as well; where neither holds, the case is skipped.
TEST_F(FilesTest, ASaveRefusedByTheRightsSaysWhatIsReadOnly)
{
    struct Case {
        const char* name;
        const char* locked; // relative to the folder of the saved file; "" for the folder itself
        QFile::Permissions rights;
        const char* reason;
    };
    const Case cases[] = {
        { "file", "Setup.Dta", QFile::ReadOwner, "the file is read-only" },
        { "folder", "", QFile::ReadOwner | QFile::ExeOwner, "its folder is read-only" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = root("locked");
        const QString path = QDir(folder).filePath(QStringLiteral("Setup.Dta"));
        makeFile(path, "old contents\r\n");
        const QString locked = QDir(folder).filePath(QString::fromLatin1(c.locked));
        const QFile::Permissions before = QFile::permissions(locked);
        QFile::setPermissions(locked, c.rights);
        const bool immutable = geteuid() == 0 && QProcess::execute("chattr", { "+i", locked }) == 0;
        const bool refused = ::access(QFile::encodeName(locked).constData(), W_OK) != 0;
        QString error;
        const bool saved = writeTextLines(path, { QStringLiteral("new contents") }, &error);
        if (immutable)
            QProcess::execute("chattr", { "-i", locked });
        QFile::setPermissions(locked, before);
        if (!refused) {
            GTEST_SKIP() << "this system lets the test write past the rights";
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(error,
            QStringLiteral("Cannot write %1: %2")
                .arg(QDir::toNativeSeparators(path), QLatin1String(c.reason)));
        EXPECT_EQ(contents(path), QByteArray("old contents\r\n"));
        EXPECT_EQ(
            QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("Setup.Dta") });
    }
}

TEST_F(FilesTest, ReadingAMissingFileNamesIt)
{
    try {
        readTextLines(root("zephal.dta/MODELS.DTA"));
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("MODELS.DTA")), -1);
    }
}

TEST_F(FilesTest, DeleteQuietly)
{
    deleteFileQuietly(root("ZEPHAL.DTA/DATABASE/SUBMIT.DBF"));
    EXPECT_FALSE(fileExists(root("zephal.dta/Database/submit.Dbf")));
    deleteFileQuietly(root("zephal.dta/Database/none.dbf")); // nothing there: nothing happens
    deleteFileQuietly(root("zephal.dta/drawing")); // a folder is not a file
    deleteFileQuietly(QString());
    EXPECT_TRUE(folderExists(root("zephal.dta/drawing")));
    EXPECT_TRUE(fileExists(root("zephal.dta/Database/COMPON.DBF")));
}

// Content written as it comes (a PDF, a download, a project) goes through the same writer: only
// a whole content replaces the old file; one that gives up, with or without a reason, or throws
// leaves the old file and no temporary behind, and the reason names the file.
TEST_F(FilesTest, StreamedContentReplacesTheFileOnlyWhenWhole)
{
    const QString path = root("zephal.dta/REPORTS/order.pdf");
    makeFile(path, "old");
    const QString folder = root("zephal.dta/REPORTS");
    const QStringList entriesBefore = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    struct Case {
        const char* name;
        FileContentWriter write;
        const char* reason; // in the error; empty: only the file's name
    };
    const Case cases[] = {
        { "gives up with a reason",
            [](QFileDevice& out, QString* reason) {
                out.write("half");
                *reason = QStringLiteral("the PDF could not be started");
                return false;
            },
            "the PDF could not be started" },
        { "gives up without one",
            [](QFileDevice& out, QString*) {
                out.write("half");
                return false;
            },
            "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(writeFileAtomic(path, c.write, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("order.pdf"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        EXPECT_EQ(contents(path), QByteArray("old"));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), entriesBefore);
    }
    {
        SCOPED_TRACE("throws");
        EXPECT_THROW(writeFileAtomic(path,
                         [](QFileDevice& out, QString*) -> bool {
                             out.write("half");
                             throw std::runtime_error("database is locked");
                         }),
            std::runtime_error);
        EXPECT_EQ(contents(path), QByteArray("old"));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), entriesBefore);
    }
    {
        SCOPED_TRACE("whole, in pieces");
        makeFile(path + QStringLiteral(".~saving-Kq7mNo"), "killed");
        EXPECT_TRUE(writeFileAtomic(path,
            [](QFileDevice& out, QString*) { return out.write("%PDF-") == 5 && out.write("1.4") == 3; }));
        EXPECT_EQ(contents(path), QByteArray("%PDF-1.4"));
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".~saving-Kq7mNo")));
    }
}

// A save killed before it finished leaves its temporary beside the file: the file's name,
// ".~saving-" and six letters or digits, a name no user types. The next save of the file removes
// such leftovers, and nothing else: a user's own copy under any other name stays, six capitals
// ("BACKUP") included.
TEST_F(FilesTest, SavingRemovesTheTemporariesKilledSavesLeft)
{
    struct Case {
        const char* entry;
        bool removed;
    } cases[] = {
        { "ahu-3.coi.~saving-QxWmTb", true }, { "ahu-3.coi.~saving-a1b2C3", true },
        { "ahu-3.coi.BACKUP", false }, // a user's own copy, six capitals
        { "ahu-3.coi.QxWmTb", false }, // six letters: nothing tells it from a user's name
        { "ahu-3.coi.backup", false }, { "ahu-3.coi.bak", false }, // another suffix
        { "ahu-3.coi.~saving-QxWmT", false }, // five characters
        { "ahu-3.coi.~saving-QxWmTbb", false }, // seven
        { "ahu-3.coi.~saving-QxW-Tb", false }, // not a letter or digit
        { "ahu-3.coi.~SAVING-QxWmTb", false }, // the marker in other letters
        { "ahu-3.coi~saving-QxWmTb", false }, // no dot
        { "ahu-4.coi.~saving-QxWmTb", false }, // another file's
        { "AHU-3.COI.~saving-QxWmTb", false }, // a name in other letters is another file here
    };
    const QString folder = root("zephal.dta/jobs");
    for (const Case& c : cases)
        makeFile(folder + QLatin1Char('/') + QLatin1String(c.entry), "partial");
    // A folder or a link under a temporary's name is no temporary either.
    QDir().mkpath(folder + QStringLiteral("/ahu-3.coi.~saving-Folder"));
    makeFile(root("elsewhere.txt"), "kept");
    ASSERT_TRUE(QFile::link(root("elsewhere.txt"), folder + QStringLiteral("/ahu-3.coi.~saving-LinkTo")));

    ASSERT_TRUE(writeTextLines(folder + QStringLiteral("/ahu-3.coi"), { QStringLiteral("Chilled Water") }));
    EXPECT_EQ(contents(folder + QStringLiteral("/ahu-3.coi")), QByteArray("Chilled Water\r\n"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(c.entry)), !c.removed);
    }
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/ahu-3.coi.~saving-Folder")).isDir());
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/ahu-3.coi.~saving-LinkTo")).isSymLink());
    EXPECT_EQ(contents(root("elsewhere.txt")), QByteArray("kept"));

    // Brackets and stars in the file's name are letters like any other.
    makeFile(folder + QStringLiteral("/[v2] ahu*.coi.~saving-QxWmTb"), "partial");
    makeFile(folder + QStringLiteral("/[v2] ahu*.coi.Q"), "kept");
    ASSERT_TRUE(writeFileAtomic(folder + QStringLiteral("/[v2] ahu*.coi"), "new"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/[v2] ahu*.coi.~saving-QxWmTb")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/[v2] ahu*.coi.Q")));

    // A file saved through a link is saved beside the file the link points to, and so are the
    // leftovers of its saves.
    makeFile(root("zephal.dta/Setup.Dta"), "old");
    makeFile(root("zephal.dta/Setup.Dta.~saving-ZzYyXx"), "partial");
    ASSERT_TRUE(QFile::link(root("zephal.dta/Setup.Dta"), folder + QStringLiteral("/Setup.Dta")));
    ASSERT_TRUE(writeFileAtomic(folder + QStringLiteral("/Setup.Dta"), "new"));
    EXPECT_EQ(contents(root("zephal.dta/Setup.Dta")), QByteArray("new"));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Setup.Dta")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(root("zephal.dta/Setup.Dta.~saving-ZzYyXx")));

    // A save that fails removes nothing.
    makeFile(root("zephal.dta/drawing.~saving-QxWmTb"), "partial");
    EXPECT_FALSE(writeFileAtomic(root("zephal.dta/drawing"), "x"));
    EXPECT_TRUE(QFileInfo::exists(root("zephal.dta/drawing.~saving-QxWmTb")));
}

// A saved file keeps what the user gave it: an existing file its permissions; a new file gets a
// plain new file's permissions, never the temporary's own.
TEST_F(FilesTest, SavingKeepsTheFilesPermissions)
{
    const QString path = root("zephal.dta/shared.zpf");
    makeFile(path, "old");
    const QFileDevice::Permissions shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, shared));
    ASSERT_TRUE(writeFileAtomic(path, "new"));
    EXPECT_EQ(contents(path), QByteArray("new"));
    // Owner, group and others (the "user" bits say what this process may do).
    const QFileDevice::Permissions kept = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(path).permissions() & kept, shared);

    const QString fresh = root("zephal.dta/fresh.zpf");
    ASSERT_TRUE(writeFileAtomic(fresh, "new"));
    QFile plain(root("zephal.dta/plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_EQ(QFileInfo(fresh).permissions(), QFileInfo(plain.fileName()).permissions());
}

// The temporary is born with the rights the saved file will have, before a byte goes into it:
// no other user can open a secret's temporary (or the leftover of a killed save of it) and read
// what is written later. A secret is the owner's alone whatever the old file allowed; a copy gets
// the rights asked for.
TEST_F(FilesTest, TheTemporaryIsBornWithTheSavedFilesRights)
{
    struct Case {
        const char* name;
        FileRights old; // none: no file yet
        FileRights asked;
        unsigned saved;
    } cases[] = {
        { "owner-only file", 0600u, {}, 0600 },
        { "group may read", 0640u, {}, 0640 },
        { "secret over a file others could read", 0644u, kOwnerOnly, 0600 },
        { "new secret", {}, kOwnerOnly, 0600 },
        { "new copy of a group's database", {}, 0660u, 0660 },
    };
    const QString path = root("zephal.dta/Database/WebPassword.key");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (c.old) {
            makeFile(path, "old");
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), *c.old), 0);
        }
        FileRights whileWriting;
        ASSERT_TRUE(writeFileAtomic(
            path,
            [&whileWriting](QFileDevice& out, QString*) {
                whileWriting = fileRights(out.fileName());
                return out.write("secret") == 6;
            },
            nullptr, c.asked));
        ASSERT_TRUE(whileWriting.has_value());
        EXPECT_EQ(*whileWriting & ~c.saved, 0u) << std::oct << *whileWriting; // never wider
        EXPECT_EQ(fileRights(path), c.saved);
        EXPECT_EQ(contents(path), QByteArray("secret"));
    }
}

// Every name the folder takes can be saved, up to its limit of 255 bytes: a temporary whose
// name would pass the limit is named by the beginning of the file's name, a hash of the whole
// name and its suffix. Its next save still clears it, and not the leftover of another long name
// that begins alike.
TEST_F(FilesTest, EveryNameTheFolderTakesCanBeSaved)
{
    const QString folder = root("zephal.dta/Database");
    const int limit = int(::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX));
    ASSERT_GE(limit, 255);
    struct Case {
        const char* name;
        QString fileName;
    } cases[] = {
        { "240 bytes", QString(236, QLatin1Char('q')) + QStringLiteral(".DBF") },
        { "241 bytes", QString(237, QLatin1Char('q')) + QStringLiteral(".DBF") },
        { "255 bytes", QString(251, QLatin1Char('q')) + QStringLiteral(".DBF") },
        { "255 bytes, two to a letter", QString(125, QChar(0x00E9)) + QStringLiteral("a.zpf") },
        { "255 bytes, no suffix", QString(255, QLatin1Char('r')) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(QFile::encodeName(c.fileName).size(), limit);
        const QString path = folder + QLatin1Char('/') + c.fileName;
        // A killed save of this file and one of a name that begins alike.
        const QString own
            = folder + QLatin1Char('/') + saveTemporaryName(c.fileName, QStringLiteral("Kq7mNo"), limit);
        QString other = c.fileName;
        other[other.size() - 6] = QLatin1Char('Z');
        const QString others
            = folder + QLatin1Char('/') + saveTemporaryName(other, QStringLiteral("Kq7mNo"), limit);
        makeFile(own, "killed");
        makeFile(others, "killed");
        ASSERT_TRUE(QFileInfo::exists(own));
        ASSERT_TRUE(QFileInfo::exists(others));

        QString temporary;
        QString error;
        ASSERT_TRUE(writeFileAtomic(
            path,
            [&temporary](QFileDevice& out, QString*) {
                temporary = QFileInfo(out.fileName()).fileName();
                return out.write("new") == 3;
            },
            &error))
            << error.toStdString();
        EXPECT_EQ(contents(path), QByteArray("new"));
        EXPECT_LE(QFile::encodeName(temporary).size(), limit);
        EXPECT_TRUE(isSaveTemporaryOf(temporary, c.fileName)) << temporary.toStdString();
        EXPECT_FALSE(isSaveTemporaryOf(temporary, other)) << temporary.toStdString();
        EXPECT_FALSE(QFileInfo::exists(own));
        EXPECT_TRUE(QFileInfo::exists(others));
        QFile::remove(others);
        QFile::remove(path);
    }
}

// Whether a folder entry is a temporary of some table: the writer's names only, shortened ones
// included; a user's files that merely look alike are not.
TEST(SaveTemporaryNames, TemporariesOfAKindOfFileAreKnownByTheirNames)
{
    struct Case {
        const char* entry;
        bool table;
    } cases[] = {
        { "COMPON.DBF.~saving-Qx7mNo", true },
        { "favorite.dbf.~saving-a1b2C3", true },
        { "Quotes of the Northwest~0a1b2c3d.DBF.~saving-KkLlMm", true },
        { "mine.tmp.dbf", false },
        { "COMPON.DBF", false },
        { "COMPON.DBF.BACKUP", false },
        { "COMPON.DBF.~saving-Qx7mN", false },
        { "COMPON.DBF.~saving-Qx7m-o", false },
        { ".DBF.~saving-Qx7mNo", false },
        { "notes.txt.~saving-Qx7mNo", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(isSaveTemporaryEndingIn(QString::fromUtf8(c.entry), QStringLiteral(".dbf")), c.table);
    }
}

// A block that the disk takes only in part (here the process may write no more than 64 KB to a
// file, as a nearly full disk takes the first part of a large block) fails with the system's
// reason, as a small write does when it is flushed; the old file stays and no temporary is left.
TEST_F(FilesTest, AWriteTheDiskTakesOnlyInPartSaysWhy)
{
    const QString path = root("zephal.dta/zepprice-before-update.mdb");
    makeFile(path, "old");
    const QStringList before = QDir(root("zephal.dta")).entryList(QDir::Files | QDir::Hidden);
    const QByteArray large(1 << 20, 'x');
    QString error;
    bool saved = true;
    testing_support::withFileSizeLimit(64 * 1024, [&] {
        saved = writeFileAtomic(
            path, [&large](QFileDevice& out, QString*) { return out.write(large) == large.size(); }, &error);
    });
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("zepprice-before-update.mdb"))) << error.toStdString();
    EXPECT_EQ(contents(path), QByteArray("old"));
    EXPECT_EQ(QDir(root("zephal.dta")).entryList(QDir::Files | QDir::Hidden), before);
}

// A save that the disk refuses for want of room says so in words that tell a full disk (the start
// then says to free space), as a quota reached does; a file too large for the process, a read-only
// file and no failure at all tell none.
TEST_F(FilesTest, AFullDiskIsToldFromTheFailureOfASave)
{
    const QString path = root("zephal.dta/Setup.Dta");
    makeFile(path, "old");
    QString error;
    {
        const testing_support::FullDiskForFiles full(root("zephal.dta"));
        EXPECT_FALSE(writeTextLines(path, { QStringLiteral("[OEM Version]=Yes") }, &error));
    }
    EXPECT_EQ(diskFullReason(error), QString::fromLocal8Bit(std::strerror(ENOSPC))) << error.toStdString();
    EXPECT_EQ(contents(path), QByteArray("old"));

    const QString quota = QString::fromLocal8Bit(std::strerror(EDQUOT));
    EXPECT_EQ(diskFullReason(QStringLiteral("Cannot write %1: %2").arg(path, quota)), quota);
    for (const QString& failure :
        { QStringLiteral("Cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(EFBIG))),
            QStringLiteral("Cannot write %1: the file is read-only").arg(path), QString() })
        EXPECT_EQ(diskFullReason(failure), QString()) << failure.toStdString();
}

// Whatever way the content goes in, a file of which the disk takes only a part (here the process
// may write no more than 4 KB to a file) fails with the system's reason: small writes that wait in
// a buffer and go out together when the content ends (an 11 KB project file), one small block, a
// large block, and a stream of small writes longer than any buffer (a PDF). The old file stays and
// no temporary is left.
TEST_F(FilesTest, AFileTheDiskTakesOnlyInPartSaysWhyHoweverItIsWritten)
{
    const QByteArray line("\"[Order Details]\",\"BI-240\",2,1234.5\r\n");
    const struct {
        const char* what;
        int writes;
        QByteArray block;
    } cases[] = {
        { "11 KB in lines", 11 * 1024 / int(line.size()), line },
        { "one block of 6 KB", 1, QByteArray(6 * 1024, 'x') },
        { "one block of 1 MB", 1, QByteArray(1 << 20, 'x') },
        { "300 KB in lines", 300 * 1024 / int(line.size()), line },
    };
    const QString path = root("zephal.dta/REPORTS/project.zpf");
    makeFile(path, "old");
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    const QStringList before = QDir(root("zephal.dta/REPORTS")).entryList(QDir::Files | QDir::Hidden);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        bool saved = true;
        testing_support::withFileSizeLimit(4096, [&] {
            saved = writeFileAtomic(
                path,
                [&c](QFileDevice& out, QString*) {
                    for (int i = 0; i < c.writes; ++i)
                        out.write(c.block);
                    return true;
                },
                &error);
        });
        EXPECT_FALSE(saved);
        EXPECT_EQ(error, QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason));
        EXPECT_EQ(contents(path), QByteArray("old"));
        EXPECT_EQ(QDir(root("zephal.dta/REPORTS")).entryList(QDir::Files | QDir::Hidden), before);
    }
}

// A library that writes only to a named file builds it beside the target, under the writer's own
// temporary name, never in the temporary folder: a save killed mid-way leaves a leftover that the
// next save of the file clears, not a folder in the temporary folder for good. Only a whole file
// replaces the old one.
TEST_F(FilesTest, AFileBuiltByALibraryIsBuiltBesideTheTarget)
{
    const QString path = root("zephal.dta/Database/Favorite.DBF");
    makeFile(path, "old");
    const QString folder = root("zephal.dta/Database");
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    const QStringList tempBefore = QDir::temp().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QStringList built;
    auto build = [&](const char* content, bool whole) {
        return [&built, content, whole](const QString& building, QString* reason) {
            built << building;
            QFile out(building);
            if (!out.open(QIODevice::WriteOnly))
                return false;
            out.write(content);
            if (!whole)
                *reason = QStringLiteral("the table could not be finished");
            return whole;
        };
    };
    QString error;
    EXPECT_FALSE(buildFileAtomic(path, build("half", false), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Favorite.DBF"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("the table could not be finished"))) << error.toStdString();
    EXPECT_THROW(buildFileAtomic(
                     path, [](const QString&, QString*) -> bool { throw std::runtime_error("no memory"); }),
        std::runtime_error);
    EXPECT_EQ(contents(path), QByteArray("old"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);

    ASSERT_TRUE(buildFileAtomic(path, build("new", true)));
    EXPECT_EQ(contents(path), QByteArray("new"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    ASSERT_EQ(built.size(), 2);
    for (const QString& building : built) {
        SCOPED_TRACE(building.toStdString());
        EXPECT_EQ(QFileInfo(building).absolutePath(), QFileInfo(path).absolutePath());
        EXPECT_TRUE(QFileInfo(building).fileName().startsWith(QStringLiteral("Favorite.DBF.~saving-")));
    }
    EXPECT_EQ(QDir::temp().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), tempBefore);
}

// The characters a Windows-1252 file has no byte for, as the writers find and name them.
TEST(Cp1252TextTest, CharactersBeyondTheCodePageAreFoundAndNamed)
{
    struct Case {
        const char* name;
        QString text;
        QString beyond;
        QString described;
    } cases[] = {
        { "western_text", QStringLiteral("Café à 5€ – «Öl» ½"), QString(), QString() },
        { "question_mark_itself", QStringLiteral("Why?"), QString(), QString() },
        { "control_characters_have_bytes", QStringLiteral("a\u0017b\r\n"), QString(), QString() },
        { "cyrillic_each_once", QStringLiteral("Жуков Жанна"), QStringLiteral("Жукован"),
            QStringLiteral("\"Ж\" (U+0416), \"у\" (U+0443), \"к\" (U+043A), \"о\" (U+043E), \"в\" (U+0432), "
                           "\"а\" (U+0430), \"н\" (U+043D)") },
        { "beyond_sixteen_bits", QStringLiteral("Fan 😀 A"), QStringLiteral("😀"),
            QStringLiteral("\"😀\" (U+1F600)") },
        { "invisible_by_its_code", QStringLiteral("a\u200Bb"), QStringLiteral("\u200B"),
            QStringLiteral("U+200B") },
        { "c1_control_without_a_byte", QStringLiteral("a\u0080b"), QStringLiteral("\u0080"),
            QStringLiteral("U+0080") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(charactersBeyondCp1252(c.text), c.beyond);
        EXPECT_EQ(describeCharacters(charactersBeyondCp1252(c.text)), c.described);
        // Exactly the text that the code page keeps whole passes.
        EXPECT_EQ(c.beyond.isEmpty(), fromCp1252(toCp1252(c.text)) == c.text);
    }
}
