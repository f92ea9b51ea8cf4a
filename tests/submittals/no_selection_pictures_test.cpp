// The picture submittal of the products sold without a selection: the picture name rules, the
// numbered pages with one missing, the family and row sources, the silent inline product without
// pages, names that would leave the icons folder, and Print, which prints through the print
// dialog without a preview.

#include "support/demo_template.h"
#include "support/pdf_pages.h"
#include "support/test_support.h"

#include "cart/cart_globals.h"
#include "engine/engine_globals.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/report_engine.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "selection/no_selection_products_seam.h"
#include "shell/globals.h"
#include "submittals/frm_no_selection_products.h"
#include "submittals/no_selection_pictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::dialogs;
using testing_support::messages;
using testing_support::printer;

namespace {

// These tests drive the families window and compare what it prints or previews with pictures in a
// temporary copy of the demo folder. The name rules are checked as plain functions; the fixture's
// tests load a window with open(), queue the message answers and preview steps, and only then
// click. A queued step runs in place of the modal preview and copies the report into mShown, which
// the test reads after the click returns. The message, dialog and printer recorders outlive a
// single click, so loops clear them between cases.
const QString kMissing = QStringLiteral("The page graphic is missing for that product - ");

TEST(PictureNames, OnePictureRule)
{
    // The table pins three outcomes. A name ending in pdf, in either case and with or without a
    // dot, has those three letters replaced by jpg: ABCPDF gives ABCjpg. A name ending in .jpg
    // stays as it is, capitals included. Anything else gets .jpg added, so ABC.pdf.txt becomes
    // ABC.pdf.txt.jpg and an empty name becomes .jpg.
    const struct {
        const char* source;
        const char* file;
    } cases[] { { "ABC.pdf", "ABC.jpg" }, { "ABC.PDF", "ABC.jpg" }, { "ABC.JPG", "ABC.JPG" },
        { "abc.jpg", "abc.jpg" }, { "ABC", "ABC.jpg" }, { "ABCPDF", "ABCjpg" }, { "ABCpdf", "ABCjpg" },
        { "", ".jpg" }, { "pdf", "jpg" }, { "ABC.pdf.txt", "ABC.pdf.txt.jpg" } };
    for (const auto& c : cases)
        EXPECT_EQ(OnePictureFile(QLatin1String(c.source)), QLatin1String(c.file)) << c.source;
}

TEST(PictureNames, NumberedRuleMakesNoPdfReplacement)
{
    // The page number goes straight after the stem, without padding: 1 gives 3J_Page1.jpg and 12
    // gives 3J_Page12.jpg.
    EXPECT_EQ(NumberedPictureFile(QStringLiteral("3J_Page"), 1), QStringLiteral("3J_Page1.jpg"));
    EXPECT_EQ(NumberedPictureFile(QStringLiteral("3J_Page"), 12), QStringLiteral("3J_Page12.jpg"));
    EXPECT_EQ(NumberedPictureFile(QStringLiteral("ABC.pdf"), 2), QStringLiteral("ABC.pdf2.jpg"));
}

TEST(PictureNames, NamesThatWouldLeaveTheIconsFolderAreRefused)
{
    // The folder need not exist: the test looks only at the path returned, where an empty string
    // means the name was refused.
    gAppPath = QStringLiteral("/tmp/zephal-home");
    // Both kinds of slash are refused, and so are two dots in the middle of a name, as in
    // a..b.jpg, although that one would stay in the folder.
    for (const char* name :
        { "../CE-80.jpg", "sub/CE-80.jpg", "..\\CE-80.jpg", "/etc/passwd", "a..b.jpg", "" })
        EXPECT_TRUE(ProductPicturePath(QLatin1String(name)).isEmpty()) << name;
    EXPECT_EQ(ProductPicturePath(QStringLiteral("CE-80.jpg")),
        QStringLiteral("/tmp/zephal-home/Zephal.dta/icons/CE-80.jpg"));
    // The path is a global, so it is emptied here to keep the made-up folder out of later tests.
    gAppPath.clear();
}

// What a preview showed: its report, tag and the colour at the middle of each page's picture.
struct Shown {
    QString report;
    QString tag;
    // One entry per picture item, in page order. A page without a picture adds nothing, so the
    // size checks count pictures rather than pages.
    QList<QColor> pictures;
};

class PictureSubmittalTest : public ::testing::Test {
protected:
    // A fresh copy for each test lets it delete icons and update tables freely. A failure here is
    // fatal, so the test body is skipped.
    void SetUp() override { ASSERT_FALSE(testing_support::OpenDemoCopy(mTemp).isEmpty()); }

    void TearDown() override
    {
        // A test that stops at a failed ASSERT leaves its window loaded, and the next test's
        // instance() must not pick that one up.
        if (frmNoSelectionProducts::isLoaded())
            frmNoSelectionProducts::instance()->unload();
        // Qt carries out deferred deletes from an event loop, which the test body does not run
        // itself, so they are pushed through by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString icon(const QString& file) const
    {
        return QDir(gDataPath).filePath(QStringLiteral("icons/") + file);
    }

    // A page picture in a flat colour that the test recognises.
    void writeIcon(const QString& file, QColor colour)
    {
        QImage image(170, 220, QImage::Format_RGB32);
        image.fill(colour);
        // An ASSERT in a helper returns from the helper only; the test records the failure but
        // carries on.
        ASSERT_TRUE(image.save(icon(file), "JPG"));
    }

    // Loads the window if needed and ticks the box that belongs to the tree key. Changes to the
    // tables must come before this call, and the caller unloads the window before opening one for
    // another case.
    frmNoSelectionProducts* open(const QString& treeKey, const QString& model = QString())
    {
        frmNoSelectionProducts* form = frmNoSelectionProducts::instance();
        form->tickFamily(form->findChild<QCheckBox*>(NoSelectionFamilyBox(treeKey)));
        if (!model.isEmpty()) {
            // The window holds several grids, and only the one shown for the ticked family should
            // move. isVisibleTo(form) answers this even when the window itself is not on screen.
            for (DataGrid* grid : form->findChildren<DataGrid*>())
                if (grid->isVisibleTo(form))
                    EXPECT_TRUE(grid->control()->findFirst(QStringLiteral("Model"), model))
                        << model.toStdString();
        }
        return form;
    }

    // Must be called before the click that previews, because it only queues the step. Each call
    // covers one preview.
    void expectPreview()
    {
        dialogs().nextModalSteps.push_back([this] {
            Report* report = PictureSubmittalPreview();
            EXPECT_NE(report, nullptr);
            if (!report)
                return 0;
            Shown shown { report->name(), report->tag, {} };
            for (const Page& page : report->pages())
                for (const PageItem& item : page.items)
                    if (item.kind == PageItem::Picture) {
                        const QImage image = QImage::fromData(item.data);
                        shown.pictures << image.pixelColor(image.width() / 2, image.height() / 2);
                    }
            // Appended rather than assigned, so a test can collect several previews and check how
            // many there were.
            mShown << shown;
            return 0;
        });
    }

    // JPEG is lossy, so a flat colour may come back slightly changed. A margin below 40 per
    // channel allows for that and still tells the test colours apart: red and green differ by 255
    // in two channels.
    static bool near(const QColor& a, const QColor& b)
    {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40
            && std::abs(a.blue() - b.blue()) < 40;
    }

    testing_support::TempFolder mTemp;
    QList<Shown> mShown;
};

TEST_F(PictureSubmittalTest, NumberedPagesWithOneMissingComeInOrderAfterOneMessage)
{
    // The third 6J sheet is lost from this copy of the demo folder.
    ASSERT_TRUE(QFile::remove(icon(QStringLiteral("6J_Page3.jpg"))));
    // A different colour on each remaining sheet shows both which pages came through and in what
    // order.
    writeIcon(QStringLiteral("6J_Page1.jpg"), Qt::red);
    writeIcon(QStringLiteral("6J_Page2.jpg"), Qt::green);
    writeIcon(QStringLiteral("6J_Page4.jpg"), Qt::blue);
    frmNoSelectionProducts* form = open(QStringLiteral("6J"));
    messages().setNextAnswer(ResultOk);
    expectPreview();
    form->cmdPreview_Click();
    // The message names the stem without the page number, so it does not tell which sheet is
    // missing.
    EXPECT_EQ(messages().shownTexts(), QStringList({ kMissing + QStringLiteral("6J_Page") }));
    ASSERT_EQ(mShown.size(), 1);
    EXPECT_EQ(mShown[0].report, QStringLiteral("rptCombined"));
    EXPECT_EQ(mShown[0].tag, QStringLiteral("MWZJ 6J Fans"));
    // Four sheets less the lost one: the gap leaves no blank picture, and page 4 follows page 2
    // directly.
    ASSERT_EQ(mShown[0].pictures.size(), 3);
    EXPECT_TRUE(near(mShown[0].pictures[0], Qt::red));
    EXPECT_TRUE(near(mShown[0].pictures[1], Qt::green));
    EXPECT_TRUE(near(mShown[0].pictures[2], Qt::blue));
    EXPECT_TRUE(frmNoSelectionProducts::isLoaded());
}

TEST_F(PictureSubmittalTest, EveryPageMissingGivesAMessagePerPageAndAnEmptyPreview)
{
    for (int page = 1; page <= 4; ++page)
        QFile::remove(icon(QStringLiteral("3J_Page%1.jpg").arg(page)));
    frmNoSelectionProducts* form = open(QStringLiteral("3J"));
    // One answer is queued for each of the four messages the click will raise.
    for (int i = 0; i < 4; ++i)
        messages().setNextAnswer(ResultOk);
    // The preview still opens with no picture found, unlike the single-sheet products, where a
    // missing picture means no preview.
    expectPreview();
    form->cmdPreview_Click();
    EXPECT_EQ(messages().shownTexts(), QStringList(4, kMissing + QStringLiteral("3J_Page")));
    ASSERT_EQ(mShown.size(), 1);
    EXPECT_TRUE(mShown[0].pictures.isEmpty());
}

TEST_F(PictureSubmittalTest, EachFamilyFindsItsPictures)
{
    const struct {
        const char* key;
        const char* model; // the current row; null: the first
        const char* sql; // a change to the demo before the window loads
        const char* report; // null: no preview
        int pages;
        const char* message; // the source named by the missing-picture messages; null: none
        // Counts only when message is not null. An empty message is still a message: BLQ-150
        // expects the fixed text with nothing after it.
        int messageCount = 1;
    } cases[] {
        { "BLQ", "BLQ-70", nullptr, "rptFullImage", 1, nullptr }, // BLQ-70.pdf shows BLQ-70.jpg
        { "BLQ", "BLQ-110", nullptr, "rptFullImage", 1, nullptr }, // BLQ-110.JPG as it stands
        { "BLQ", "BLQ-150", "update [BLQ Fans] set [Submittal]='' where [Model]='BLQ-150'", nullptr, 0, "" },
        { "8EGZ", "GZ-24", nullptr, "rptFullImage", 1, nullptr }, // GZ.jpg whatever the row
        { "8EZG", "KOR-48", nullptr, "rptFullImage", 1, nullptr }, // ZG.jpg
        { "GQF", "CE-50", nullptr, "rptFullImage", 1, nullptr }, // CE50PDF shows CE50jpg
        { "8EBQ", "ICF-60", nullptr, "rptFullImage", 1, nullptr }, // ICF-60 shows ICF-60.jpg
        { "BSZ", "BSZ-48", nullptr, "rptFullImage", 1, nullptr }, // BSZ-48.pdf shows BSZ-48.jpg
        { "10EFFPRO", "FF-10", nullptr, "rptCombined", 3, nullptr }, // FF-10_Sheet1.jpg to 3
        { "10EFFPRO", "MXI-8", nullptr, "rptFullImage", 1, nullptr }, // FFPRO.pdf, its series' one sheet
        { "10EFFPRO", "FFSILENT-6", nullptr, nullptr, 0, nullptr }, // Pages 0: nothing at all
        { "10EFFPRO", "MXI-6", "update [Inline Fans] set [Pages]=Null where [Model]='MXI-6'", nullptr, 0,
            nullptr },
        { "10EFFPRO", "MXI-4", "update [Inline Fans] set [Pages]=2.5 where [Model]='MXI-4'", "rptCombined", 0,
            "FFPRO.pdf", 2 }, // 2.5 rounds to 2 (halves to even) numbered pages, neither there
        { "3JEC", nullptr, nullptr, "rptCombined", 4, nullptr },
        // A name from the table that leads out of the icons folder finds nothing, even where the
        // file it leads to exists.
        { "GQF", "CE-110",
            "update [Bathroom Fans] set [Submittal]='../../Zephal.dta/icons/CE-110.pdf' "
            "where [Model]='CE-110'",
            nullptr, 0, "../../Zephal.dta/icons/CE-110.pdf" },
    };
    for (const auto& c : cases) {
        // The model may be null, and adding a null pointer to a std::string is undefined, hence
        // the fallback.
        SCOPED_TRACE(std::string(c.key) + " " + (c.model ? c.model : ""));
        // Runs before open() so that the window loads the changed row. The change stays for the
        // rest of the loop, which is harmless because no other case uses that model.
        if (c.sql)
            gPriceDb->execute(QLatin1String(c.sql));
        mShown.clear();
        messages().clear();
        frmNoSelectionProducts* form
            = open(QLatin1String(c.key), c.model ? QLatin1String(c.model) : QString());
        for (int i = 0; c.message && i < c.messageCount; ++i)
            messages().setNextAnswer(ResultOk);
        if (c.report)
            expectPreview();
        form->cmdPreview_Click();
        QStringList expectedMessages;
        if (c.message)
            expectedMessages = QStringList(c.messageCount, kMissing + QLatin1String(c.message));
        EXPECT_EQ(messages().shownTexts(), expectedMessages);
        if (c.report) {
            ASSERT_EQ(mShown.size(), 1);
            EXPECT_EQ(mShown[0].report, QLatin1String(c.report));
            EXPECT_EQ(mShown[0].tag, form->windowTitle());
            EXPECT_EQ(mShown[0].pictures.size(), c.pages);
        } else {
            EXPECT_TRUE(mShown.isEmpty());
            dialogs().nextModalSteps.clear();
        }
        // The next case needs a newly loaded window, or it would not see its own change to the
        // tables.
        form->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PictureSubmittalTest, FamilyPicturesDoNotDependOnTheRow)
{
    // Both rows must show this one file; a picture chosen by model would not come out magenta.
    writeIcon(QStringLiteral("GZ.jpg"), Qt::magenta);
    for (const char* model : { "GZ-16", "GZ-24" }) {
        frmNoSelectionProducts* form = open(QStringLiteral("8EGZ"), QLatin1String(model));
        expectPreview();
        form->cmdPreview_Click();
        form->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_EQ(mShown.size(), 2);
    for (const Shown& shown : mShown) {
        ASSERT_EQ(shown.pictures.size(), 1);
        EXPECT_TRUE(near(shown.pictures[0], Qt::magenta));
    }
}

TEST_F(PictureSubmittalTest, PrintSendsThePagesThroughThePrintDialogWithoutAPreview)
{
    const struct {
        const char* key;
        const char* model;
        int pages;
    } cases[] { { "3J", nullptr, 4 }, { "BLQ", "BLQ-70", 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        printer().jobFiles.clear();
        printer().calls.clear();
        frmNoSelectionProducts* form
            = open(QLatin1String(c.key), c.model ? QLatin1String(c.model) : QString());
        // Cancelling the print dialog prints nothing.
        printer().nextDialogAnswers.push_back(false);
        form->cmdPrint_Click();
        // The dialog was asked for, but no job followed it.
        EXPECT_EQ(printer().calls, QStringList { QStringLiteral("dialog:Print") });
        EXPECT_TRUE(printer().jobFiles.isEmpty());
        printer().calls.clear();
        // No answer is queued this time, and the expected job below shows that the print dialog
        // then counts as accepted.
        form->cmdPrint_Click();
        // Preview calls are recorded under the report's name, and both reports used here begin
        // with rpt. The list is not cleared between the clicks, so this covers the cancelled print
        // as well.
        EXPECT_TRUE(dialogs().calls.filter(QStringLiteral("modal:rpt")).isEmpty());
        ASSERT_EQ(printer().jobFiles.size(), 1);
        EXPECT_EQ(printer().calls,
            QStringList({ QStringLiteral("dialog:Print"), QStringLiteral("job:") + form->windowTitle() }));
        // The job is written as a PDF file, so its page count shows that all the sheets were sent:
        // four for 3J, one for BLQ-70.
        EXPECT_EQ(testing_support::pdfPageCount(printer().jobFiles[0]), c.pages);
        form->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Messages are not cleared in the loop, so this one check covers both products and both
    // clicks.
    EXPECT_TRUE(messages().shown().isEmpty());
}

} // namespace
