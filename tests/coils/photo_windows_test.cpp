// The two picture windows: their pictures at their sizes, "More..." and the two Close buttons.

#include "form1_fixture.h"

#include "coils/photo_windows.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>

using namespace coil_test;

namespace {

// Fixture for tests that open the picture windows from the quick selector. It adds one step to
// Form1Test: the delivery of pending deletions, which the null checks after a Close depend on.
class PhotoWindowsTest : public Form1Test {
protected:
    // Delivers the deletions queued by deleteLater at once, for all objects. No event loop runs
    // between the statements of a test, so without this a closed window could still be found.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

bool DrawnOn(const QImage& image)
{
    // A picture, not a blank: many distinct colours.
    QSet<QRgb> colours;
    // Every third pixel each way is enough: a picture of 266 by 259 gives 89 * 87 = 7743 samples.
    // A flat fill gives a single colour and fails.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size() > 20;
}

// Dark pixels (text) inside a part of a picture.
int DarkPixels(const QImage& image, const QRect& part)
{
    int dark = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <=. An empty part
    // runs no loop and counts 0. The part must lie inside the image, so the caller clips it first.
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    return dark;
}

} // namespace

TEST(PhotoPictures, HaveTheirSizesInFullColour)
{
    const QImage coil = ChilledWaterCoilPicture();
    const QImage blower = DuctBlowerPicture();
    EXPECT_EQ(coil.size(), QSize(266, 259));
    EXPECT_EQ(blower.size(), QSize(381, 205));
    // A depth of 24 bits means three colour bytes a pixel, with no palette and no alpha.
    EXPECT_EQ(coil.depth(), 24);
    EXPECT_EQ(blower.depth(), 24);
    EXPECT_TRUE(DrawnOn(coil));
    EXPECT_TRUE(DrawnOn(blower));
}

TEST_F(PhotoWindowsTest, PhotoMoreAndClose)
{
    Form3* quick = form3();
    quick->Command3_Click();
    FormPhotoCW* cw = formPhotoCW();
    ASSERT_NE(cw, nullptr);
    EXPECT_TRUE(cw->isVisible());
    EXPECT_EQ(cw->windowTitle(), QStringLiteral("Photo - CW Coil"));
    EXPECT_EQ(cw->Picture1->pixmap().size(), QSize(266, 259));
    EXPECT_TRUE(cw->Label1->text().contains(QStringLiteral("Hot Water & DX coil")));
    quick->Command3_Click();
    EXPECT_EQ(formPhotoCW(), cw) << "a second Photo only brings it forward";

    cw->Command1_Click();
    FormPhotoAll* all = formPhotoAll();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->windowTitle(), QStringLiteral("Photo"));
    EXPECT_EQ(all->Picture1->pixmap().size(), QSize(381, 205));

    // Close shows the quick selector even after the chord switched to the design window.
    int key = coils::kWindowSwapKey;
    quick->Form_KeyDown(key, coils::kShiftMask);
    // The selector has to be hidden here, or finding it visible after Close would prove nothing.
    ASSERT_FALSE(quick->isVisible());
    cw->CmdDone_Click();
    Settle();
    EXPECT_EQ(formPhotoCW(), nullptr);
    EXPECT_TRUE(quick->isVisible());
    EXPECT_TRUE(form->isVisible());
    // Closing the coil window leaves the blower window, which it opened, alive and on screen until
    // its own Close.
    ASSERT_EQ(formPhotoAll(), all);
    EXPECT_TRUE(all->isVisible());
    all->CmdDone_Click();
    Settle();
    EXPECT_EQ(formPhotoAll(), nullptr);
    // After a Close the same button has to build the window anew.
    quick->Command3_Click();
    EXPECT_NE(formPhotoCW(), nullptr);
}

TEST_F(PhotoWindowsTest, PicturesOfTheWindows)
{
    form3()->Command3_Click();
    formPhotoCW()->Command1_Click();
    const QImage cw = formPhotoCW()->grab().toImage();
    const QImage all = formPhotoAll()->grab().toImage();
    ASSERT_FALSE(cw.isNull());
    ASSERT_FALSE(all.isNull());
    struct Case {
        const char* name;
        // A reference to the grabs above, which outlive the table.
        const QImage& shown;
        QWidget* window;
        QLabel* picture;
        QLabel* note;
        QImage photo;
    };
    const Case cases[] = {
        { "coil", cw, formPhotoCW(), formPhotoCW()->Picture1, formPhotoCW()->Label1,
            ChilledWaterCoilPicture() },
        { "blower", all, formPhotoAll(), formPhotoAll()->Picture1, formPhotoAll()->Label1,
            DuctBlowerPicture() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window shows its photo whole, pixel for pixel, where its picture box stands.
        const QRect box(c.picture->mapTo(c.window, QPoint(0, 0)), c.photo.size());
        // Checked before the copy, since QImage::copy fills whatever lies outside the image with
        // blank pixels.
        ASSERT_TRUE(QRect(QPoint(0, 0), c.shown.size()).contains(box));
        // Images of different formats never compare equal, so the grab and the 24-bit photo are
        // both brought to RGB32.
        EXPECT_EQ(c.shown.copy(box).convertToFormat(QImage::Format_RGB32),
            c.photo.convertToFormat(QImage::Format_RGB32));
        // and the note under it in dark letters.
        const QRect note(c.note->mapTo(c.window, QPoint(0, 0)), c.note->size());
        EXPECT_FALSE(box.intersects(note));
        EXPECT_GT(DarkPixels(c.shown, note & c.shown.rect()), 20);
    }
    // An empty name means no pictures were asked for, and nothing is saved.
    if (const QString file = testing_support::pictureFile(QStringLiteral("kelvane-photo-cw.png"));
        !file.isEmpty())
        EXPECT_TRUE(cw.save(file));
    if (const QString file = testing_support::pictureFile(QStringLiteral("kelvane-photo-all.png"));
        !file.isEmpty())
        EXPECT_TRUE(all.save(file));
}
