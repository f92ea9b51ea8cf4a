// The series visibility switches: the Ctrl+key toggles with their questions, confirmations and
// marker files, the keys they ignore, the flags read from the markers and the access groups.

#include "support/test_support.h"

#include "demodata/first_run_data.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "shell/globals.h"
#include "shell/gui/menu_form.h"
#include "shell/series_access.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::messages;
using testing_support::TempFolder;

namespace {

// Gives a test its own folder as gDataPath and a fixed clock, so the marker files it finds are the
// ones it made and their text is predictable. Tests queue their answers in the fake message
// service, call ToggleSeriesAccess or ReadSeriesAccess, then compare the boxes shown, the files
// left in the folder or the flags in gSeriesAccess.
class SeriesAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDataPath = mFolder.path();
        // The toggle test looks for "14" and "41:07" in a marker line; both come from this moment.
        setClockOverride(QDateTime(QDate(2026, 3, 14), QTime(9, 41, 7)));
    }
    // A null QDateTime ends the override, so the fixed time does not leak into later tests.
    void TearDown() override { setClockOverride(QDateTime()); }

    // Sorted names of the plain files. Tests compare the complete list, so a stray extra file
    // fails them as well as a missing one.
    QStringList markers() const { return QDir(mFolder.path()).entryList(QDir::Files, QDir::Name); }

    TempFolder mFolder;
};

// The confirmations are stored whole because they cannot be built from product: the question says
// "the VN8 series", the confirmation "Access to VN8 series has been turned on!".
struct SwitchCase {
    // The code as ToggleSeriesAccess receives it: 0x38 is the main-row 8, and letters are
    // capitals.
    int key;
    const char* marker;
    const char* product; // as the questions name it
    const char* on;
    const char* off;
};

const SwitchCase kSwitchCases[] = {
    { 0x38, "VN8.dat", "the VN8 series", "Access to VN8 series has been turned on!",
        "Access to VN8 series has been turned off!" },
    { 0x39, "585C.dat", "the 585C/AF series, V2NDD/UD and VJN300/360 Models",
        "Access to 585C/AF series, V2NDD/UD and VJN300/360 Models have been turned on!",
        "Access to 585C/AF series, V2NDD/UD and VJN3000/360 Models have been turned off!" },
    { 'A', "V2N105.dat", "the V2N105 models", "Access to V2N105 models has been turned on!",
        "Access to V2N105 models have been turned off!" },
    { 'B', "BJL.dat", "the BJL series", "Access to BJL series has been turned on!",
        "Access to BJL series has been turned off!" },
    { 'D', "BGZ.dat", "the BGZ series", "Access to BGZ series has been turned on!",
        "Access to BGZ series has been turned off!" },
    { 'F', "Vostrel.dat", "the RX/RX/RXUP/RGRM series",
        "Access to RX/RX/RXUP/RGRM series has been turned on!",
        "Access to RX/RX/RXUP/RGRM series has been turned off!" },
    { 'I', "GKDI.dat", "the GKDI series", "Access to GKDI series has been turned on!",
        "Access to GKDI series has been turned off!" },
    { 'U', "UserAddedItems.dat", "User Added Items", "Access to User Added Items has been turned on!",
        "Access to User Added Items has been turned off!" },
};

TEST_F(SeriesAccessTest, CtrlKeyTurnsEachSwitchOnAndOffAgain)
{
    // The rows share one folder. That works because a row ends with its marker gone, so the next
    // one starts from an empty folder again.
    for (const SwitchCase& c : kSwitchCases) {
        SCOPED_TRACE(c.marker);
        const QString product = QLatin1String(c.product);
        // Drops the boxes of the previous row, so that indexes 0 to 3 below count from this row's
        // first question.
        messages().clear();
        // Answers are used in the order they are queued: Yes for the question, then OK for the
        // confirmation. They must be there before the call, which shows both boxes before it
        // returns.
        messages().setNextAnswer(ResultYes);
        messages().setNextAnswer(ResultOk);
        ToggleSeriesAccess(c.key, kCtrlMask);
        EXPECT_EQ(markers(), QStringList { QLatin1String(c.marker) });
        QStringList lines = readTextLines(QDir(mFolder.path()).filePath(QLatin1String(c.marker)));
        // Fatal, because lines[0] is read next. The check after it looks for pieces only, so it
        // does not depend on the order of day and month or on how the hour 9 is padded.
        ASSERT_EQ(lines.size(), 1);
        // Date and time of the switch, one blank between.
        EXPECT_TRUE(lines[0].contains("14") && lines[0].contains(" ") && lines[0].contains("41:07"))
            << lines[0].toStdString();

        // The same key again. The marker now present turns the question into the one for switching
        // off, and the boxes are not cleared, so four texts add up.
        messages().setNextAnswer(ResultYes);
        messages().setNextAnswer(ResultOk);
        ToggleSeriesAccess(c.key, kCtrlMask);
        EXPECT_TRUE(markers().isEmpty());

        const QStringList expected = {
            "Do you want to turn on access to " + product + "?",
            QLatin1String(c.on),
            "Do you want to turn off access to " + product + "?",
            QLatin1String(c.off),
        };
        EXPECT_EQ(messages().shownTexts(), expected);
        // Box 0 asks with Yes and No; boxes 1 and 3 only inform, after the marker was written or
        // removed.
        EXPECT_EQ(messages().shown()[0].buttons(), MsgYesNo);
        EXPECT_EQ(messages().shown()[1].buttons(), MsgOk);
        EXPECT_EQ(messages().shown()[1].icon(), MsgInformation);
        EXPECT_EQ(messages().shown()[3].icon(), MsgInformation);
    }
}

TEST_F(SeriesAccessTest, NoLeavesTheMarkerAsItWas)
{
    // A single answer is enough, since No ends the matter without a second box. Two calls
    // therefore show two boxes in total.
    messages().setNextAnswer(ResultNo);
    ToggleSeriesAccess(0x38, kCtrlMask);
    EXPECT_TRUE(markers().isEmpty());
    // Puts the marker there directly, so the second call starts from a switch that is on and asks
    // about turning it off.
    demodata::WriteSeriesAccessMarkers(mFolder.path(), { "VN8.dat" });
    messages().setNextAnswer(ResultNo);
    ToggleSeriesAccess(0x38, kCtrlMask);
    EXPECT_EQ(markers(), QStringList { "VN8.dat" });
    EXPECT_EQ(messages().shown().size(), 2);
}

TEST_F(SeriesAccessTest, OtherKeysAndModifiersDoNothing)
{
    struct Case {
        const char* name;
        int key;
        int shift;
    };
    // The first four rows keep the 8 key and vary the modifiers: the mask must equal kCtrlMask, so
    // an extra Shift or Alt rules the key out. The last three keep Ctrl and vary the key: the
    // keypad 8 has its own code 0x68, and C and 7 belong to no switch.
    const Case cases[] = {
        { "Ctrl+Shift+8", 0x38, kCtrlMask | kShiftMask },
        { "Alt+8", 0x38, kAltMask },
        { "Ctrl+Alt+8", 0x38, kCtrlMask | kAltMask },
        { "8 alone", 0x38, 0 },
        { "Ctrl+keypad 8", 0x68, kCtrlMask },
        { "Ctrl+C", 'C', kCtrlMask },
        { "Ctrl+7", 0x37, kCtrlMask },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToggleSeriesAccess(c.key, c.shift);
    }
    // One check after the loop covers all the rows, because nothing clears the boxes or the folder
    // in between.
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_TRUE(markers().isEmpty());
}

TEST_F(SeriesAccessTest, AMarkerThatCannotBeWrittenIsReported)
{
    // This folder is never created, so the marker has nowhere to go.
    gDataPath = mFolder.file("missing");
    messages().setNextAnswer(ResultYes);
    // Answers the error box, which takes the place of the confirmation.
    messages().setNextAnswer(ResultOk);
    ToggleSeriesAccess('B', kCtrlMask);
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown()[1].icon(), MsgCritical);
    EXPECT_TRUE(messages().shown()[1].text.contains("BJL.dat"));
}

TEST_F(SeriesAccessTest, FlagsFollowTheMarkersPresentInAnyLetterCase)
{
    // The read must also clear flags: there is no VN8 marker below, so this one has to end up
    // false.
    gSeriesAccess.AccessVN8 = true; // left over from an earlier read
    demodata::WriteSeriesAccessMarkers(
        mFolder.path(), { "585c.DAT", "bjl.dat", "Vostrel.dat", "UserAddedItems.dat" });
    // The names "585c.DAT" and "bjl.dat" differ in case from those the toggle writes, which
    // matters on a file system that tells cases apart.
    ReadSeriesAccess();
    EXPECT_TRUE(gSeriesAccess.Access585C);
    EXPECT_FALSE(gSeriesAccess.AccessV2N105);
    EXPECT_TRUE(gSeriesAccess.AccessBJL);
    EXPECT_FALSE(gSeriesAccess.AccessBGZ);
    EXPECT_FALSE(gSeriesAccess.AccessGKDI);
    EXPECT_FALSE(gSeriesAccess.AccessVN8);
    EXPECT_TRUE(gSeriesAccess.AccessSecondBrand);

    // A window loaded before a switch changes keeps its flags until it reads them again.
    messages().setNextAnswer(ResultYes);
    messages().setNextAnswer(ResultOk);
    // The marker lies there as "bjl.dat", so the toggle has to see the switch as on and remove
    // that file. A lookup for "BJL.dat" alone would ask to turn it on instead, and the last check
    // would fail.
    ToggleSeriesAccess('B', kCtrlMask);
    EXPECT_TRUE(gSeriesAccess.AccessBJL);
    ReadSeriesAccess();
    EXPECT_FALSE(gSeriesAccess.AccessBJL);
}

// Needs no fixture, as the group depends on the series text alone.
TEST(SeriesAccessGroupTest, NamesTheSwitchOfEachSeriesExactly)
{
    struct Case {
        const char* series;
        int group;
    };
    // Several series can share a group: 585AF, 585C, V2NUD-EC and V2NDD-EC all give 1. The
    // comparison takes the whole text as it stands, so lower case, a trailing blank, a missing
    // "-EC" or a mere beginning such as "GK" gives 0, the value for no group.
    const Case cases[] = {
        { "585AF", 1 },
        { "585C", 1 },
        { "V2NUD-EC", 1 },
        { "V2NDD-EC", 1 },
        { "BJL", 2 },
        { "RX", 3 },
        { "RG", 3 },
        { "RXUB", 3 },
        { "RGRM", 3 },
        { "VN8", 4 },
        { "GKDI", 5 },
        { "BGZ", 6 },
        { "vn8", 0 },
        { "VN8 ", 0 },
        { "V2NDD", 0 },
        { "785", 0 },
        { "", 0 },
        { "GK", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        EXPECT_EQ(SeriesAccessGroup(QLatin1String(c.series)), c.group);
    }
}

TEST_F(SeriesAccessTest, TheMainWindowTellsKeypadDigitsFromTheMainRow)
{
    MenuForm form;
    QList<QPair<int, int>> keys;
    // Records the keys instead of toggling, so the test sees the translated code and mask.
    form.keyDownHook = [&keys](int key, int shift) { keys.append({ key, shift }); };
    form.show();
    QApplication::setActiveWindow(&form);
    form.Label1->setFocusPolicy(Qt::StrongFocus);
    form.Label1->setFocus();
    // Makes sure this is the case with a focused control; ShownMainWindow covers the one without.
    ASSERT_EQ(QApplication::focusWidget(), form.Label1);

    QKeyEvent mainRow(QEvent::KeyPress, Qt::Key_8, Qt::ControlModifier);
    QApplication::sendEvent(form.Label1, &mainRow);
    // Qt reports Key_8 for both keys, so KeypadModifier is the only difference. It must change the
    // code from 0x38 to 0x68 and leave the mask at plain Ctrl.
    QKeyEvent keypad(QEvent::KeyPress, Qt::Key_8, Qt::ControlModifier | Qt::KeypadModifier);
    QApplication::sendEvent(form.Label1, &keypad);
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys[0], qMakePair(0x38, kCtrlMask));
    EXPECT_EQ(keys[1], qMakePair(0x68, kCtrlMask));
}

// The main window as the user has it: shown and active, the focus left where the window put it
// (no control of the main window takes it), keys pressed on the keyboard.
class ShownMainWindow : public SeriesAccessTest {
protected:
    void SetUp() override
    {
        // The base part comes first, so gDataPath and the clock are set before the window is
        // shown.
        SeriesAccessTest::SetUp();
        mForm.show();
        // Showing and activating finish later, in the event loop; keys sent before that could miss
        // the window. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mForm));
        mForm.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mForm));
        // The case the preview must not miss: the keys go to the window itself.
        ASSERT_EQ(QApplication::focusWidget(), nullptr);
    }
    // Built together with the fixture object, hence before SetUp has set gDataPath.
    MenuForm mForm;
};

TEST_F(ShownMainWindow, CtrlEightTurnsTheSwitchOnWithoutAFocusedControl)
{
    // The real handler is attached, so the test covers the way from the key press to the marker
    // file.
    mForm.keyDownHook = ToggleSeriesAccess;
    messages().setNextAnswer(ResultYes);
    messages().setNextAnswer(ResultOk);
    // Goes in through the native window, while the second press below goes straight to the widget.
    // Both must reach the hook, the first turning the switch on and the second turning it off.
    QTest::keyClick(mForm.windowHandle(), Qt::Key_8, Qt::ControlModifier);
    EXPECT_EQ(markers(), QStringList { QStringLiteral("VN8.dat") });
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown()[1].text, QStringLiteral("Access to VN8 series has been turned on!"));

    messages().clear();
    messages().setNextAnswer(ResultYes);
    messages().setNextAnswer(ResultOk);
    QTest::keyClick(&mForm, Qt::Key_8, Qt::ControlModifier);
    EXPECT_TRUE(markers().isEmpty());
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown()[1].text, QStringLiteral("Access to VN8 series has been turned off!"));
}

TEST_F(ShownMainWindow, EveryKeyIsPreviewedOnce)
{
    QList<QPair<int, int>> keys;
    mForm.keyDownHook = [&keys](int key, int shift) { keys.append({ key, shift }); };
    // A command with a Ctrl+digit shortcut takes its key before any control sees a key press.
    QAction command(QStringLiteral("Command"), &mForm);
    command.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_5));
    mForm.addAction(&command);
    // Shows that previewing Ctrl+5 does not swallow it: the command must still run.
    QSignalSpy triggered(&command, &QAction::triggered);

    struct Case {
        const char* name;
        bool toWindow; // through the window system, else straight to the main window widget
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPair<int, int> previewed;
    };
    // Ctrl+9 appears twice in a row so that a guard against double previews cannot pass by
    // dropping a repeated key.
    const Case cases[] = {
        { "window_ctrl_8", true, Qt::Key_8, Qt::ControlModifier, { 0x38, kCtrlMask } },
        { "window_keypad_ctrl_8", true, Qt::Key_8, Qt::ControlModifier | Qt::KeypadModifier,
            { 0x68, kCtrlMask } },
        { "window_ctrl_shift_b", true, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier,
            { 'B', kCtrlMask | 1 } },
        { "window_plain_a", true, Qt::Key_A, Qt::NoModifier, { 'A', 0 } },
        { "widget_ctrl_9", false, Qt::Key_9, Qt::ControlModifier, { 0x39, kCtrlMask } },
        { "widget_ctrl_9_again", false, Qt::Key_9, Qt::ControlModifier, { 0x39, kCtrlMask } },
        { "window_shortcut_ctrl_5", true, Qt::Key_5, Qt::ControlModifier, { 0x35, kCtrlMask } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys.clear();
        if (c.toWindow)
            QTest::keyClick(mForm.windowHandle(), c.key, c.modifiers);
        else
            QTest::keyClick(&mForm, c.key, c.modifiers);
        // The user presses the Shift and Ctrl keys before the key itself: each is a key of its
        // own, previewed once, and the chord comes last.
        int modifierKeys = 0;
        // Ctrl+Shift+B counts 2, so three entries are expected with B last. KeypadModifier is no
        // key of its own and is not counted: Ctrl with keypad 8 gives two entries.
        for (Qt::KeyboardModifier modifier : { Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier })
            modifierKeys += c.modifiers.testFlag(modifier) ? 1 : 0;
        ASSERT_EQ(keys.size(), modifierKeys + 1);
        EXPECT_EQ(keys.last(), c.previewed);
        for (int k = 0; k < modifierKeys; ++k) {
            // Modifier keys arrive with their Qt key values, not with a translated code.
            const int key = keys[k].first;
            EXPECT_TRUE(key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt) << key;
            // A modifier previewed twice would appear as two equal pairs.
            EXPECT_EQ(keys.mid(0, modifierKeys).count(keys[k]), 1);
        }
    }
    // Only the last row presses Ctrl+5.
    EXPECT_EQ(triggered.count(), 1);
}

} // namespace
