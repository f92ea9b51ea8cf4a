// The two contact windows: the Prepared By block from Coils.ini through "User Preferences/Info"
// and back at an orderly exit, the close boxes that keep what was typed, "OK", "....Back", and
// the controls both windows name.

#include "form1_fixture.h"

#include "coils/coils_ini.h"
#include "coils/form_preferences.h"
#include "coils/form_prepared_for.h"
#include "platform/gui/twips.h"
#include "support/full_disk.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

using namespace coil_test;

namespace {

const QStringList kIniBlock = { "Dana", "Whitfield", "Whitfield Air Products Inc.", "1840 Commerce Park Dr.",
    "Columbus, OH 43219", "(614) 555-0142", "(614) 555-0199" };

// Keeps the order of the array, so one comparison with a list checks both the texts and which box
// holds which.
QStringList Texts(const std::array<QLineEdit*, 7>& boxes)
{
    QStringList texts;
    for (QLineEdit* box : boxes)
        texts << box->text();
    return texts;
}

// The widget that Tab moves to from w.
QWidget* NextTabStop(QWidget* w)
{
    // The focus chain is a ring that also holds widgets Tab passes over, such as labels and the
    // frame, so those without the TabFocus bit are skipped. Coming round to w ends the loop, and w
    // itself is returned when nothing else takes Tab. Only the focus policy is looked at, not
    // whether a widget is visible or enabled.
    QWidget* next = w->nextInFocusChain();
    while (next != w && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

// Same order of fields as kIniBlock, so that index 2 is the company and index 6 the fax in this
// window too.
std::array<QLineEdit*, 7> PreparedForBoxes(FormPreparedFor* f)
{
    return { f->TXTForsFirstName, f->TXTForsLastName, f->TXTForsCompany, f->TXTForsStreet,
        f->TXTForsCityStateZip, f->TXTForsPhone, f->TXTForsFax };
}

// The program started on a folder with test records and, unless told otherwise, a Coils.ini.
class ContactWindowsTest : public CoilProgramTest {
protected:
    // Coils.ini is not written here: a test that wants one calls WriteIni() before Start(), and a
    // test that does not begins without the file.
    void SetUp() override
    {
        CoilProgramTest::SetUp();
        WriteTestRecords(mFolder.path());
    }
    // The contact windows are reached through free functions and are no members of the fixture, so
    // they are ended here by name, before the base fixture takes down the rest. Otherwise the
    // texts of one test could show up in the next.
    void TearDown() override
    {
        destroyFormPreferences();
        destroyFormPreparedFor();
        CoilProgramTest::TearDown();
    }
    QString IniFile() const { return mFolder.file(QStringLiteral("Coils.ini")); }
    void WriteIni()
    {
        ASSERT_TRUE(platform::writeTextLines(
            IniFile(), QStringList { "False" } + kIniBlock + QStringList { "C:\\Old\\Place", "Tarno" }));
    }
    // ASSERT_ macros leave with a plain return, so this has to be a void function and the window
    // is handed on through the member. A failure here ends Start() alone, not the test that called
    // it.
    void Start()
    {
        ASSERT_TRUE(createForm3()->Form_Load());
        design = form1();
        ASSERT_NE(design, nullptr);
    }
    // Goes through the menu handler, as a user would, so each call also tests that an already made
    // window is shown again and not replaced.
    FormPreferences* OpenPreferences()
    {
        design->MnuPreferences_Click();
        return formPreferences();
    }
    FormPreparedFor* OpenPreparedFor()
    {
        design->PrintReport_Click();
        return formPreparedFor();
    }

    // Null until Start() has run; both Open helpers use it without a check, so Start() comes first
    // in each test.
    Form1* design = nullptr;
};

} // namespace

TEST_F(ContactWindowsTest, CoilsIniLinesTwoToEightThroughThePreferencesWindowAndBack)
{
    WriteIni();
    Start();
    FormPreferences* prefs = OpenPreferences();
    ASSERT_NE(prefs, nullptr);
    EXPECT_TRUE(prefs->isVisible());
    EXPECT_EQ(Texts(prefs->boxes()), kIniBlock);

    // Typed and left there, the window still open: no "OK" is needed for it to be kept.
    prefs->TXTUsersCompany->clear();
    // Key events go in at the cursor and add to the text, hence the clear() before. They reach the
    // box as typing does, one letter at a time, which setText() would not show.
    QTest::keyClicks(prefs->TXTUsersCompany, "Whitfield & Sons");
    // An emptied entry must still take up its line in the file. If it were dropped, the folder and
    // brand would move up and the count of ten would fail.
    prefs->TXTUsersFax->clear();
    EXPECT_TRUE(prefs->isVisible());

    // Each orderly exit writes the ten lines; "No" to the quit question writes nothing.
    struct Exit {
        const char* name;
        std::function<void()> run;
        bool written;
    };
    // The refused exit stands first and the others follow on the same windows, so each exit has to
    // leave the typed block intact for the next one.
    const Exit exits[] = {
        { "design window, No",
            [this] {
                testing_support::messages().setNextAnswer(platform::ResultNo);
                // Starts at 0, which lets the window go; the handler sets it to 1 to hold the
                // window open.
                int cancel = 0;
                design->Form_QueryUnload(cancel, 0);
                EXPECT_EQ(cancel, 1);
            },
            false },
        { "design window's Exit", [this] { design->MnuExit_Click(); }, true },
        { "quick selector, Yes",
            [] {
                testing_support::messages().setNextAnswer(platform::ResultYes);
                int cancel = 0;
                form3()->Form_QueryUnload(cancel, 0);
                EXPECT_EQ(cancel, 0);
            },
            true },
    };
    QStringList expected = kIniBlock;
    expected[2] = "Whitfield & Sons";
    expected[6] = "";
    for (const Exit& e : exits) {
        SCOPED_TRACE(e.name);
        // Put back before each exit, so that ten lines written by an earlier exit cannot pass for
        // the work of this one.
        ASSERT_TRUE(platform::writeTextLines(IniFile(), { "untouched" }));
        e.run();
        const QStringList lines = platform::readTextLines(IniFile());
        if (!e.written) {
            EXPECT_EQ(lines, QStringList { "untouched" });
            continue;
        }
        ASSERT_EQ(lines.size(), 10);
        EXPECT_EQ(lines[0], "False");
        EXPECT_EQ(lines.mid(1, 7), expected);
        // Compared as folders and not as text, so that a different spelling of the same path, such
        // as a separator at the end, does not count.
        EXPECT_EQ(QDir(lines[8]), QDir(mFolder.path())); // the program folder, not the old line 9
        EXPECT_EQ(lines[9], "Tarno");
    }
}

TEST_F(ContactWindowsTest, WithoutCoilsIniTheBlockStartsEmptyAndNothingIsSaid)
{
    Start();
    FormPreferences* prefs = OpenPreferences();
    // Seven null strings; Qt holds a null string equal to an empty one, so boxes with no text
    // match.
    EXPECT_EQ(Texts(prefs->boxes()), QStringList(7, QString()));
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
}

TEST_F(ContactWindowsTest, CloseBoxesAndButtonsHideAndKeepTheTexts)
{
    WriteIni();
    Start();
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
        std::function<std::array<QLineEdit*, 7>(QWidget*)> boxes;
        std::function<void(QWidget*)> leave;
    };
    // The casts check nothing at run time, so each row below must pair an opener with the box list
    // and the leaving step of the same window class.
    const auto prefsBoxes = [](QWidget* w) { return static_cast<FormPreferences*>(w)->boxes(); };
    const auto forBoxes = [](QWidget* w) { return PreparedForBoxes(static_cast<FormPreparedFor*>(w)); };
    const Case cases[] = {
        { "preferences, close box", [this] { return OpenPreferences(); }, prefsBoxes,
            [](QWidget* w) { w->close(); } },
        { "preferences, OK", [this] { return OpenPreferences(); }, prefsBoxes,
            [](QWidget* w) { static_cast<FormPreferences*>(w)->CMDPreferencesNext->click(); } },
        { "prepared for, close box", [this] { return OpenPreparedFor(); }, forBoxes,
            [](QWidget* w) { w->close(); } },
        { "prepared for, Back", [this] { return OpenPreparedFor(); }, forBoxes,
            [](QWidget* w) { static_cast<FormPreparedFor*>(w)->Command1->click(); } },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* window = c.open();
        ASSERT_NE(window, nullptr);
        // Each case gets its own place, 40, 50, 60 and 70 across, so a window that came back where
        // the previous case had left it would be noticed.
        window->move(40 + n, 60);
        // Read back and not taken from the numbers asked for, since the window system may place
        // the window a little differently.
        const QPoint place = window->pos();
        const auto boxes = c.boxes(window);
        QStringList typed;
        for (int i = 0; i < 7; ++i) {
            // Case name and box number make each text unique, so swapped boxes or texts left from
            // an earlier case fail the comparison.
            boxes[i]->setText(QStringLiteral("%1 text %2").arg(c.name).arg(i));
            typed << boxes[i]->text();
        }
        c.leave(window);
        EXPECT_FALSE(window->isVisible());
        // Opened again: the same window, where it was, with the same seven texts.
        EXPECT_EQ(c.open(), window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->pos(), place);
        EXPECT_EQ(Texts(c.boxes(window)), typed);
        n += 10;
    }
    // What the preferences window holds is the block the report and Coils.ini read.
    EXPECT_EQ(coils::preparedByInfo().TXTUsersFax, "preferences, OK text 6");
    // Each window was filled twice, so what remains is from its later row: "OK" for the
    // preferences and "Back" for this one.
    EXPECT_EQ(formPreparedFor()->Info().TXTForsCompany, "prepared for, Back text 2");
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
}

TEST_F(ContactWindowsTest, OkShowsTheDesignWindowAndASecondOpeningKeepsOneWindow)
{
    Start();
    // Needed for the check after "OK": had the window been visible already, that check would prove
    // nothing.
    EXPECT_FALSE(design->isVisible());
    FormPreferences* prefs = OpenPreferences();
    EXPECT_EQ(OpenPreferences(), prefs);
    const QWidgetList windows = QApplication::topLevelWidgets();
    // The same pointer twice does not rule out a second window made and left behind, so the
    // top-level windows are counted by object name.
    EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                  [](QWidget* w) { return w->objectName() == QLatin1String("FormPreferences"); }),
        1);
    prefs->CMDPreferencesNext_Click();
    EXPECT_FALSE(prefs->isVisible());
    EXPECT_TRUE(design->isVisible());
    // "....Back" does nothing else: the design window stays as it was.
    design->hide();
    OpenPreparedFor()->Command1_Click();
    EXPECT_FALSE(design->isVisible());
}

TEST_F(ContactWindowsTest, ControlsOfBothWindows)
{
    Start();
    FormPreferences* prefs = OpenPreferences();
    FormPreparedFor* forWindow = OpenPreparedFor();
    struct Window {
        QWidget* window;
        const char* title;
        // Kept in twips although QSize usually holds pixels; the loop converts both sides before
        // comparing.
        QSize client; // twips
        const char* frame;
        QStringList boxes;
    };
    const Window windows[] = {
        { prefs, "User Preferences/Info", { 5244, 3540 }, "Optional - For \"Prepared By\" on reports",
            { "TXTUsersFirstName", "TXTUsersLastName", "TXTUsersCompany", "TXTUsersStreet",
                "TXTUsersCityStateZip", "TXTUsersPhone", "TXTUsersFax" } },
        { forWindow, "Prepared For:", { 5664, 4032 }, "Optional - For \"Prepared For\" on reports",
            { "TXTForsFirstName", "TXTForsLastName", "TXTForsCompany", "TXTForsStreet", "TXTForsCityStateZip",
                "TXTForsPhone", "TXTForsFax" } },
    };
    const QStringList labels = { "First Name", "Last Name", "Company Name", "Street Address",
        "City, State, Zip", "Phone #", "Fax #" };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.title);
        EXPECT_EQ(w.window->windowTitle(), QLatin1String(w.title));
        EXPECT_EQ(w.window->size(),
            QSize(platform::TwipsToPixelsX(w.client.width()), platform::TwipsToPixelsY(w.client.height())));
        auto* frame = w.window->findChild<QGroupBox*>(QStringLiteral("Frame1"));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->title(), QLatin1String(w.frame));
        QLineEdit* previous = nullptr;
        for (int i = 0; i < 7; ++i) {
            // Looked up below the frame and not the window, so a box placed outside the frame is
            // not found.
            auto* box = frame->findChild<QLineEdit*>(w.boxes[i]);
            ASSERT_NE(box, nullptr) << w.boxes[i].toStdString();
            // The boxes stand 315 twips apart: the first at 375, the last at 375 + 315 * 6 = 2265.
            // Phone and fax, indexes 5 and 6, are 300 high and the others 285.
            EXPECT_EQ(box->geometry(), platform::TwipsRect(1440, 375 + 315 * i, 2910, i >= 5 ? 300 : 285));
            // Each label stands on its box's line, right-aligned against the box.
            auto* label = frame->findChild<QLabel*>(QStringLiteral("Label%1").arg(i + 1));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), labels[i]);
            EXPECT_EQ(label->geometry().top(), box->geometry().top());
            EXPECT_LE(label->geometry().right(), box->geometry().left());
            EXPECT_TRUE(label->alignment() & Qt::AlignRight);
            // The first box has none before it. The step from the fax box to a button differs
            // between the windows and is checked after the loop.
            if (previous)
                EXPECT_EQ(NextTabStop(previous), box);
            previous = box;
        }
    }
    EXPECT_EQ(prefs->CMDPreferencesNext->text(), "OK");
    EXPECT_EQ(prefs->CMDPreferencesNext->geometry(), platform::TwipsRect(3912, 3048, 1200, 350));
    EXPECT_EQ(NextTabStop(prefs->TXTUsersFax), prefs->CMDPreferencesNext);
    EXPECT_EQ(forWindow->Command1->text(), "....Back");
    EXPECT_EQ(forWindow->Command1->geometry(), platform::TwipsRect(3255, 3525, 885, 315));
    EXPECT_EQ(forWindow->CMDPreparedForNext->text(), "Next...");
    EXPECT_EQ(forWindow->CMDPreparedForNext->geometry(), platform::TwipsRect(4470, 3525, 885, 315));
    EXPECT_EQ(NextTabStop(forWindow->TXTForsFax), forWindow->CMDPreparedForNext);
    // Tab reaches "Next..." before "....Back", although "....Back" stands to its left.
    EXPECT_EQ(NextTabStop(forWindow->CMDPreparedForNext), forWindow->Command1);
}

// "OK" keeps the block in Coils.ini at once, so that a program ended before its orderly exit
// (the system's end at a logout) starts next time with it; a file that cannot be written is said
// and the window goes all the same (the exit tries again).
TEST_F(ContactWindowsTest, OkWritesCoilsIniAtOnce)
{
    WriteIni();
    Start();
    FormPreferences* prefs = OpenPreferences();
    // Both special letters exist in Windows-1252, but the euro sign is not in Latin-1, so a file
    // written as Latin-1 would lose it.
    prefs->TXTUsersCompany->setText("Whitfield \u20ac Sons \u00c5s");
    prefs->CMDPreferencesNext_Click();
    EXPECT_TRUE(testing_support::messages().shown().isEmpty())
        << testing_support::messages().shownTexts().join('|').toStdString();
    EXPECT_FALSE(prefs->isVisible());
    QStringList expected = kIniBlock;
    expected[2] = "Whitfield \u20ac Sons \u00c5s";
    // No exit has run yet, so these lines can only come from "OK".
    EXPECT_EQ(platform::readTextLines(IniFile()).mid(1, 7), expected);

    // Read as the next start reads it.
    coils::PreparedByInfo next;
    coils::CoilEngineState state;
    // Fresh objects, not the running program's own, so the values checked next come from the file
    // alone.
    coils::ReadCoilsIni(mFolder.path(), next, state);
    EXPECT_EQ(next.TXTUsersCompany, "Whitfield \u20ac Sons \u00c5s");
    EXPECT_EQ(state.gBrand, "Tarno");

    // A file that cannot be written is named with what to do: the exit writes it again.
    ASSERT_TRUE(QFile::remove(IniFile()));
    const QString path = QDir::toNativeSeparators(IniFile());
    // The reason for the full disk is taken from strerror() at run time, because its wording
    // depends on the system.
    const struct {
        const char* what;
        bool folder; // a folder where the file should be
        QString text;
    } cases[] = {
        { "a folder in its place", true,
            QStringLiteral(
                "The settings could not be saved in Coils.ini, because the settings file cannot be "
                "written (Cannot write %1: it is a folder). Make it writable, then end Kelvane, "
                "which saves them again as it ends.")
                .arg(path) },
        { "a full disk", false,
            QStringLiteral(
                "The settings could not be saved in Coils.ini, because the disk of the settings file "
                "%1 is full (%2). Free space on that disk, then end Kelvane, which saves them again "
                "as it ends.")
                .arg(path, QString::fromLocal8Bit(std::strerror(ENOSPC))) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::messages().clear();
        prefs = OpenPreferences();
        testing_support::messages().setNextAnswer(platform::ResultOk);
        if (c.folder) {
            ASSERT_TRUE(QDir(mFolder.path()).mkdir("Coils.ini"));
            prefs->CMDPreferencesNext_Click();
            // rmdir() removes only an empty folder, so this also shows that nothing was left
            // inside, and it clears the name for the next case.
            ASSERT_TRUE(QDir(mFolder.path()).rmdir("Coils.ini"));
        } else {
            // Lives to the end of this block, so it covers the click and nothing after it.
            const testing_support::FullDiskForFiles full(mFolder.path(), QStringLiteral("Coils.ini"));
            prefs->CMDPreferencesNext_Click();
        }
        EXPECT_EQ(testing_support::messages().shownTexts(), QStringList { c.text });
        EXPECT_FALSE(prefs->isVisible());
    }
}

// Coils.ini is Windows-1252: a letter it has no byte for would come back as "?" at the next start.
// "OK" and the close box refuse it, naming the entry and the letters, and the window stays open on
// what was typed; an exit with it still typed says so and leaves the old file as it was.
TEST_F(ContactWindowsTest, ALetterCoilsIniCannotKeepIsRefusedAndTheTextKept)
{
    WriteIni();
    Start();
    // Taken as bytes before any window opens, so that even a rewrite with the same texts but other
    // line ends would be noticed.
    const QByteArray before = [this] {
        QFile file(IniFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    FormPreferences* prefs = OpenPreferences();
    prefs->TXTUsersCompany->setText("\u0141\u00f3d\u017a \u20ac Krak\u00f3w");
    prefs->TXTUsersFax->setText("\u260e 555-0199");
    const QString refusal = "The field Company Name cannot hold \"\u0141\" (U+0141), \"\u017a\" (U+017A): "
                            "the file keeps only the "
                            "characters of Windows-1252.\n"
                            "The field Fax # cannot hold \"\u260e\" (U+260E): the file keeps only the "
                            "characters of Windows-1252.";
    // Both run on the same window, which works because the first refusal leaves it open.
    const std::function<void()> leaves[] = {
        [prefs] { prefs->CMDPreferencesNext_Click(); },
        [prefs] { prefs->close(); },
    };
    for (const auto& leave : leaves) {
        testing_support::messages().clear();
        testing_support::messages().setNextAnswer(platform::ResultOk);
        leave();
        EXPECT_EQ(testing_support::messages().shownTexts(), QStringList { refusal });
        EXPECT_TRUE(prefs->isVisible());
        EXPECT_EQ(prefs->TXTUsersCompany->text(), "\u0141\u00f3d\u017a \u20ac Krak\u00f3w");
        QFile file(IniFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
    }

    testing_support::messages().clear();
    testing_support::messages().setNextAnswer(platform::ResultOk);
    design->MnuExit_Click();
    EXPECT_EQ(testing_support::messages().shownTexts(),
        QStringList { "The settings could not be saved in Coils.ini.\n" + refusal });
    // Unlike "OK" and the close box, the exit is not held back by the refusal: the program's end
    // is still asked for, once.
    EXPECT_EQ(testing_support::dialogs().calls, QStringList({ "end:0" }));
    QFile file(IniFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}
