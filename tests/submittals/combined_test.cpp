// The combined submittal's settings dialog and the two containers: what the dialog stores by the
// way it closes, the container that starts empty and saves its stamped pages, the page picture
// laid across the sheet.
#include "platform/app_settings.h"
#include "platform/gui/report_file.h"
#include "platform/gui/report_output.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "submittals/frm_combined_submittal_settings.h"
#include "submittals/rpt_combined.h"
#include "submittals/submittal_preparation.h"
#include "support/pdf_pages.h"
#include "support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace testing_support;
using platform::Page;
using platform::PageItem;

namespace {

// The ways a case ends the dialog. The modal step of the closing test turns each into a button
// click or a window close, so every route runs through the form's own handlers.
enum class Close { Ok, Cancel, CloseBox };

// The dialog works on globals and on one shared form instance, both of which outlive a test. The
// fixture therefore resets the extra pages flag before a test and gets rid of the form after it.
class CombinedSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { gSubmittal.ExtraPages = false; }
    void TearDown() override
    {
        // instance() hands out a form even when none is loaded, as the tests below rely on, so
        // isLoaded() is asked first to avoid making one just to unload it.
        if (frmCombinedSubmittalSettings::isLoaded())
            frmCombinedSubmittalSettings::instance()->unload();
        // No event loop runs between tests, so an object released through deleteLater would
        // linger. Sending the deferred deletes here destroys it before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Each case starts from values opposite to those the step puts in the boxes, so a value that was
// stored can be told from one that was left alone.
TEST_F(CombinedSettingsTest, ClosingStoresTheBoxesUnlessCancelled)
{
    const struct {
        const char* name;
        Close close;
        bool goesAhead;
    } cases[] = {
        { "ok", Close::Ok, true },
        { "close_box_counts_as_ok", Close::CloseBox, true },
        { "cancel_stores_nothing", Close::Cancel, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SaveSetting(
            QStringLiteral("Submittals"), QStringLiteral("ExtraPages"), QStringLiteral("1"));
        // The flags start as true, false, true and the step sets the boxes to false, true, false.
        // After OK all three are flipped; after Cancel all three are as set here.
        gSubmittal.ExtraPages = true;
        gNoDriveInfo = false;
        gNoMotorInfo = true;
        bool loaded[3] = {};
        // The step has to be queued before the dialog opens, because the call that opens it
        // returns only after it has closed. The references stay valid since the step runs within
        // this same pass of the loop.
        dialogs().nextModalSteps.push_back([&c, &loaded] {
            frmCombinedSubmittalSettings* form = frmCombinedSubmittalSettings::instance();
            // The boxes open on the remembered choices.
            loaded[0] = form->chkExtraPages->isChecked();
            loaded[1] = form->chkDoNotPrintDriveInformation->isChecked();
            loaded[2] = form->chkDoNotPrintMotorInformation->isChecked();
            form->chkExtraPages->setChecked(false);
            form->chkDoNotPrintDriveInformation->setChecked(true);
            form->chkDoNotPrintMotorInformation->setChecked(false);
            switch (c.close) {
            case Close::Ok:
                form->cmdOK->click();
                break;
            case Close::Cancel:
                form->cmdCancel->click();
                break;
            case Close::CloseBox:
                // QWidget::close() sends the close event that the title bar's close box sends, so
                // this route reaches neither button.
                form->close();
                break;
            }
            return 0;
        });

        EXPECT_EQ(AskCombinedSubmittalSettings(nullptr), c.goesAhead);

        EXPECT_TRUE(loaded[0]);
        EXPECT_FALSE(loaded[1]);
        EXPECT_TRUE(loaded[2]);
        // The form must be unloaded on every route, or the next case would meet the boxes as this
        // one left them.
        EXPECT_FALSE(frmCombinedSubmittalSettings::isLoaded());
        // The global result has to agree with the returned value: nonzero for OK and the close
        // box, zero for Cancel.
        EXPECT_EQ(gDialogResult != 0, c.goesAhead);
        EXPECT_EQ(gSubmittal.ExtraPages, !c.goesAhead);
        // The setting is stored as text. An unticked box stored by OK reads "0", while Cancel
        // leaves the "1" saved at the top of the case.
        EXPECT_EQ(platform::GetSetting(QStringLiteral("Submittals"), QStringLiteral("ExtraPages")),
            c.goesAhead ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(gNoDriveInfo, c.goesAhead);
        EXPECT_EQ(gNoMotorInfo, !c.goesAhead);
    }
}

// Runs the load and OK handlers directly, without the modal dialog, to pin how the stored text
// becomes a tick. A missing value counts as ticked, and "True" is accepted beside "1".
TEST_F(CombinedSettingsTest, ExtraPagesBoxFollowsTheStoredValue)
{
    const struct {
        const char* name;
        const char* stored; // null: no value
        bool ticked;
    } cases[] = {
        { "no_value_opens_ticked", nullptr, true },
        { "one", "1", true },
        { "zero", "0", false },
        { "true_text", "True", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleting the value matters for the first case, since an earlier test may have left a "0"
        // or "1" behind.
        if (c.stored)
            platform::SaveSetting(
                QStringLiteral("Submittals"), QStringLiteral("ExtraPages"), QLatin1String(c.stored));
        else
            platform::DeleteSetting(QStringLiteral("Submittals"), QStringLiteral("ExtraPages"));
        frmCombinedSubmittalSettings* form = frmCombinedSubmittalSettings::instance();
        // Called by hand so that the box is read again from the setting just written, whatever
        // state the instance was in.
        form->Form_Load();
        EXPECT_EQ(form->chkExtraPages->isChecked(), c.ticked);
        form->cmdOK_Click();
        // The case order gives this check its force: "one" leaves the flag true, so "zero" has to
        // turn it off, and "true_text" has to turn it on again.
        EXPECT_EQ(gSubmittal.ExtraPages, c.ticked);
    }
}

// Runs outside the fixture, so it unloads the form itself at the end.
TEST(CombinedSettingsWindow, HasItsControls)
{
    frmCombinedSubmittalSettings* form = frmCombinedSubmittalSettings::instance();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Combined Submittal Settings"));
    const struct {
        const char* name;
        const char* caption;
    } controls[] = {
        { "chkDoNotPrintMotorInformation", "Do Not Print Motor Information on Submittal" },
        { "chkDoNotPrintDriveInformation", "Do Not Print Drive Information on Submittal" },
        { "chkExtraPages",
            "Include additional submittal pages for selected options.  Not all options have additional "
            "information." },
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        // Looked up by object name instead of through the form's member, which makes the name part
        // of the check. The assertion below stops the test before a missing box is dereferenced.
        auto* box = form->findChild<QCheckBox*>(QLatin1String(c.name));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.caption));
    }
    EXPECT_EQ(form->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->text(), QStringLiteral("Cancel"));
    // The ampersand marks the shortcut letter and is part of what text() returns.
    EXPECT_EQ(form->findChild<QPushButton*>(QStringLiteral("cmdOK"))->text(), QStringLiteral("&OK"));
    form->unload();
}

// A page of one text, as a finished report's page.
Page TextPage(const QString& text)
{
    Page page;
    PageItem item;
    // In twips, 1440 to the inch: the text starts half an inch from the left and top edges.
    item.rect = QRectF(720, 720, 6000, 400);
    item.text = text;
    page.items << item;
    return page;
}

TEST(CombinedContainer, StartsEmptyAndSavesItsStampedPagesAsPageFileAndPdf)
{
    TempFolder temp;
    // The save offers the program folder's Reports folder, which it makes when missing.
    gDataPath = temp.path();
    rptCombined container;
    EXPECT_EQ(container.pageCount(), 0);
    // appendPages returns the number of pages it added, not the new total: 2 here and 1 for the
    // next call.
    EXPECT_EQ(
        container.appendPages({ TextPage(QStringLiteral("first")), TextPage(QStringLiteral("second")) }), 2);
    EXPECT_EQ(container.appendPages({ TextPage(QStringLiteral("third")) }), 1);
    // Stamping comes after the last append because each stamp carries the total. Done earlier, the
    // first page would read "Page 1 of 2".
    StampPageNumbers(container.pages());
    container.ActiveReport_ReportStart();

    // The name has no extension. The save adds ".RDF", which is why the file is loaded back under
    // that ending.
    const QString pageFile = temp.file(QStringLiteral("Combined"));
    dialogs().nextFileNames.push_back(pageFile);
    container.ActiveReport_ToolbarClick(QString::fromLatin1(kSaveAsZephalCaption));
    QList<Page> loaded;
    QString error;
    ASSERT_TRUE(platform::LoadPageFile(pageFile + QStringLiteral(".RDF"), &loaded, &error))
        << error.toStdString();
    ASSERT_EQ(loaded.size(), 3);
    // The stamp follows the page's own text, so it is appended to the items and replaces nothing.
    EXPECT_EQ(loaded[0].texts(), (QStringList { "first", "Page 1 of 3" }));
    EXPECT_EQ(loaded[2].texts(), (QStringList { "third", "Page 3 of 3" }));

    const QString pdf = temp.file(QStringLiteral("Combined.pdf"));
    // The PDF is written from the container's pages in memory, not from the page file read back
    // above.
    ASSERT_TRUE(platform::WritePdf(container.pages(), pdf, QString(), &error)) << error.toStdString();
    ASSERT_EQ(pdfPageCount(pdf), 3);
    // The helper counts pages from 1, so page 2 is the middle one of the three.
    EXPECT_TRUE(pdfPageText(pdf, 2).contains(QStringLiteral("Page 2 of 3")));
}

TEST(FullImage, ThePictureFillsTheSheetOnOnePage)
{
    TempFolder temp;
    // The size is chosen for its shape: 12,240 / 816 and 15,255 / 1017 are both 15 twips a pixel,
    // so the picture fills the box without a margin on either side.
    QImage image(816, 1017, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    const QString path = temp.file(QStringLiteral("Page.jpg"));
    ASSERT_TRUE(image.save(path, "JPG"));
    rptFullImage report;
    ASSERT_TRUE(report.loadPicture(path));
    ASSERT_TRUE(report.run());
    ASSERT_EQ(report.pageCount(), 1);
    const Page& page = report.pages()[0];
    // Letter paper, 8.5 by 11 inches. The box ends at 180 + 15,255 = 15,435 twips, which leaves
    // 405 below it.
    EXPECT_EQ(page.paperSize, QSizeF(12240, 15840));
    ASSERT_EQ(page.items.size(), 1);
    EXPECT_EQ(page.items[0].kind, PageItem::Picture);
    // A picture of the box's shape fills the 12,240 x 15,255 twips box 180 twips down.
    EXPECT_NEAR(page.items[0].rect.left(), 0, 1);
    // A tolerance of 20 twips allows for a little more than one pixel of rounding at 15 twips a
    // pixel.
    EXPECT_NEAR(page.items[0].rect.width(), 12240, 20);
    EXPECT_NEAR(page.items[0].rect.top(), 180, 20);

    QString error;
    // A missing file makes the load return false and fill in the message. The message pointer is
    // optional, as the first load shows.
    EXPECT_FALSE(report.loadPicture(temp.file(QStringLiteral("None.jpg")), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
