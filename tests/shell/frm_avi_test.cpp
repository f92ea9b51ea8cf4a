// The help animation window: clips played in order, a clip that does not open, the safety
// timer, and PlayAnimation's modal run.

#include "platform/message_service.h"
#include "shell/globals.h"
#include "shell/gui/frm_avi.h"
#include "shell/gui/window_helpers.h"
#include "support/test_support.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

using testing_support::messages;
using testing_support::TempFolder;

namespace {

// Appends the low 16 bits of value, low byte first, the order GIF uses for sizes and offsets: 40
// becomes 0x28 0x00.
void putWord(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Image data of one frame of a single colour: LZW with 2-bit pixels and 3-bit codes, a clear
// code before every second pixel so that the code width never grows.
QByteArray frameData(int pixels, int colour)
{
    // With 2-bit pixels the codes 0 to 3 are the colours themselves, so the clear code is 4 and
    // the end code 5. Three pixels of colour 1 give 4 1 1 4 1 5.
    const int clear = 4, end = 5;
    QList<int> codes;
    for (int i = 0; i < pixels; ++i) {
        if (i % 2 == 0)
            codes << clear;
        codes << colour;
    }
    codes << end;
    QByteArray packed;
    unsigned bits = 0, count = 0;
    for (int code : codes) {
        // Codes fill each byte from its lowest bit upwards. At most 7 bits are left from earlier
        // codes, so the accumulator stays small. Codes 4, 1, 1 make 0x4C with 9 bits held: one
        // byte goes out and one bit stays.
        bits |= unsigned(code) << count;
        count += 3;
        while (count >= 8) {
            packed.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        packed.append(char(bits & 0xFF));
    QByteArray blocks;
    blocks.append(char(2)); // minimum code size
    // A block's length is a single byte, so the data is cut at 255. A 40 by 30 clip needs 1801
    // codes, 5403 bits, 676 bytes: blocks of 255, 255 and 166, then the zero length that ends the
    // list.
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        QByteArray chunk = packed.mid(at, 255);
        blocks.append(char(chunk.size()));
        blocks.append(chunk);
    }
    blocks.append(char(0));
    return blocks;
}

// Writes an animated GIF of the given size with frames of alternating colour, 20 ms each.
QString writeClip(const TempFolder& folder, const QString& name, QSize size, int frames, bool loopForever)
{
    QByteArray gif("GIF89a");
    putWord(gif, size.width());
    putWord(gif, size.height());
    gif.append(char(0x81)).append(char(0)).append(char(0)); // 4-colour global table
    gif.append(QByteArray::fromHex("000000ff000000ff000000ff"));
    if (loopForever)
        gif.append(QByteArray::fromHex("21ff0b") + "NETSCAPE2.0" + QByteArray::fromHex("03010000") + '\0');
    // Colours run 1, 2, 3 and then 1 again, so neighbouring frames differ and table entry 0 is not
    // used.
    for (int frame = 0; frame < frames; ++frame) {
        gif.append(QByteArray::fromHex("21f9040002000000"));
        gif.append(char(0x2C));
        putWord(gif, 0);
        putWord(gif, 0);
        putWord(gif, size.width());
        putWord(gif, size.height());
        gif.append(char(0));
        gif.append(frameData(size.width() * size.height(), 1 + frame % 3));
    }
    gif.append(char(0x3B));
    QString path = folder.file(name);
    // Leaving the function flushes and closes the file, so its data has been written out before
    // the caller opens the returned path.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(gif);
    return path;
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two sizes differ so that the window size tells which clip is loaded. One pass takes
        // 60 ms for the first clip and 40 ms for the second.
        mClip1 = writeClip(mFolder, QStringLiteral("cart1.gif"), QSize(40, 30), 3, false);
        mClip2 = writeClip(mFolder, QStringLiteral("cart2.gif"), QSize(24, 16), 2, true);
    }

    TempFolder mFolder;
    QString mClip1;
    QString mClip2;
};

} // namespace

// The test calls the handlers itself instead of waiting for playback, so the state can be checked
// between the two clips.
TEST_F(AnimationTest, ClipsPlayInOrderSizedToEachClip)
{
    gAnimationClip1 = mClip1;
    gAnimationClip2 = mClip2;
    frmAVI window;
    QSignalSpy closed(&window, &QDialog::finished);

    window.Form_Activate();
    EXPECT_EQ(window.clipsStarted(), QStringList { mClip1 });
    EXPECT_EQ(window.size(), QSize(40, 30));
    EXPECT_TRUE(window.tmrSafety->isActive());
    EXPECT_EQ(window.tmrSafety->interval(), 3000);

    window.MMControl1_Done(true);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(window.clipsStarted(), (QStringList { mClip1, mClip2 }));
    EXPECT_EQ(window.size(), QSize(24, 16));
    EXPECT_EQ(closed.count(), 0);

    window.MMControl1_Done(true);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(window.isUnloaded());
    EXPECT_FALSE(window.tmrSafety->isActive());
}

TEST_F(AnimationTest, WindowClosesWhenBothClipsHavePlayed)
{
    // The second clip loops for ever; it is played once.
    gAnimationClip1 = mClip1;
    gAnimationClip2 = mClip2;
    frmAVI window;
    QSignalSpy closed(&window, &QDialog::finished);
    // Here the clips really play, because wait() below runs the event loop. One pass of both takes
    // about 100 ms, so the limit leaves ample room on a slow machine.
    window.show();
    // Well before the 3000 ms safety timer.
    ASSERT_TRUE(closed.wait(2500));
    EXPECT_EQ(window.clipsStarted(), (QStringList { mClip1, mClip2 }));
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(AnimationTest, ClipThatDoesNotOpenShowsItsErrorAndIsNotPlayed)
{
    QFile text(mFolder.file(QStringLiteral("notes.gif")));
    text.open(QIODevice::WriteOnly);
    text.write("not a picture at all");
    text.close();
    // Two ways to fail: no file at all, and a file that exists but holds no image.
    const QString cases[] = { mFolder.file(QStringLiteral("missing.gif")), text.fileName() };
    for (const QString& clip : cases) {
        SCOPED_TRACE(clip.toStdString());
        messages().clear();
        gAnimationClip1 = clip;
        frmAVI window;
        QSignalSpy closed(&window, &QDialog::finished);
        // The answer has to be queued first, because the box is shown and answered within
        // Form_Activate.
        messages().setNextAnswer(platform::ResultOk);
        window.Form_Activate();

        ASSERT_EQ(messages().shown().size(), 1);
        const platform::MessageRequest& box = messages().shown()[0];
        EXPECT_EQ(box.caption, QStringLiteral("ERROR"));
        EXPECT_EQ(box.icon(), platform::MsgCritical);
        EXPECT_EQ(box.buttons(), platform::MsgOk);
        EXPECT_FALSE(box.text.isEmpty());
        EXPECT_TRUE(window.clipsStarted().isEmpty());

        // Only the safety timer closes it.
        EXPECT_EQ(closed.count(), 0);
        window.tmrSafety_Timer();
        EXPECT_EQ(closed.count(), 1);
    }
}

TEST_F(AnimationTest, SafetyTimerClosesAClipStillPlaying)
{
    gAnimationClip1 = mClip1;
    frmAVI window;
    QSignalSpy closed(&window, &QDialog::finished);
    window.Form_Activate();
    window.tmrSafety_Timer();
    EXPECT_EQ(closed.count(), 1);
    // A late end of the clip changes nothing.
    window.MMControl1_Done(true);
    EXPECT_EQ(closed.count(), 1);
}

// A failed play differs from a clip that does not open: its text is shown and the window closes
// within the same call, without the safety timer.
TEST_F(AnimationTest, FailedPlayIsReportedAndCounted)
{
    gAnimationClip1 = mClip1;
    frmAVI window;
    QSignalSpy closed(&window, &QDialog::finished);
    window.Form_Activate();
    messages().setNextAnswer(platform::ResultOk);
    window.MMControl1_Done(false, QStringLiteral("The clip could not be played."));
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].text, QStringLiteral("The clip could not be played."));
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(AnimationTest, CentredOnTheCartWindow)
{
    QWidget cart;
    // The object name is the one link between the two windows; the animation window is given
    // neither a parent nor a position.
    cart.setObjectName(QStringLiteral("frmCart"));
    cart.setGeometry(120, 90, 500, 360);
    cart.show();
    gAnimationClip1 = mClip1;
    frmAVI window;
    window.Form_Activate();
    EXPECT_EQ(window.frameGeometry().center(), cart.frameGeometry().center());
}

TEST_F(AnimationTest, PlayAnimationReturnsWhenTheWindowHasClosed)
{
    // The call is modal, so the checks below run after the window has closed. The empty second
    // name also replaces whatever clip an earlier test left in gAnimationClip2.
    PlayAnimation(mClip1, QString());
    EXPECT_EQ(gAnimationClip1, mClip1);
    EXPECT_TRUE(gAnimationClip2.isEmpty());
    EXPECT_TRUE(messages().shown().isEmpty());
}
