// "Zephal Reports on File" through its handlers, with the shell, printer and message recorders:
// the list of the Reports folder, the viewer of page files, PDFs through the shell, deletion,
// and the main window's command and command line that reach them.

#include "submittals/frm_saved_submittals.h"

#include "platform/gui/report_file.h"
#include "platform/gui/report_preview.h"
#include "platform/gui/twips.h"
#include "shell/globals.h"
#include "shell/gui/menu_form.h"
#include "shell/startup_core.h"
#include "submittals/rpt_load_report.h"
#include "submittals/submittal_commands.h"
#include "support/pdf_pages.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::messages;
using testing_support::printer;
using testing_support::shell;
using testing_support::TempFolder;

namespace {

// The two pages carry different texts, so a check can tell which page it got: the viewer check
// reads "Submittal Data BI-24" from the first, the print check looks for "Fan Curve BI-24" on the
// second.
QList<Page> twoPages()
{
    QList<Page> pages;
    for (const char* text : { "Submittal Data BI-24", "Fan Curve BI-24" }) {
        Page page;
        PageItem item;
        // Page rectangles are in twips, 1440 to the inch: the text starts one inch from the left
        // and top edges.
        item.rect = QRectF(1440, 1440, 6000, 400);
        item.text = text;
        page.items << item;
        pages << page;
    }
    return pages;
}

// Names come back in row order, so comparing the result with a list checks the sorting as well as
// the content.
QStringList listed(const frmSavedSubmittals& form)
{
    QStringList names;
    for (int i = 0; i < form.File1->count(); ++i)
        names << form.File1->item(i)->text();
    return names;
}

// What the modal viewer showed, read while it is open, then closed by its "&Close" command.
struct ViewerSeen {
    QString title;
    // No report has -1 pages, so a viewer that never opened cannot pass for one that showed an
    // empty report.
    int pages = -1;
    QStringList firstTexts;
    QStringList commands;
    bool maximised = false;
};

// Call this before the click that opens the viewer, because that click does not return until the
// viewer is closed. The zero timer waits for an event loop and so fires inside the viewer's own.
// `seen` is held by reference and must still exist when the timer fires.
void readViewerThenClose(ViewerSeen& seen)
{
    QTimer::singleShot(0, [&seen] {
        auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        // The cast gives null both when no modal window is open and when the modal window is of
        // another kind, such as a message box.
        if (!preview) {
            ADD_FAILURE() << "no viewer open";
            return;
        }
        seen.title = preview->windowTitle();
        seen.pages = preview->report()->pageCount();
        // value(0) yields a default page when the report has none, so an empty report gives an
        // empty list here instead of an out-of-range access.
        seen.firstTexts = preview->report()->pages().value(0).texts();
        seen.maximised = preview->windowState() & Qt::WindowMaximized;
        for (QAction* action : preview->toolBar->actions()) {
            // The action texts keep their "&" shortcut marks, so expected captions must be written
            // with them, as in "Save as E&xcel".
            if (action->isVisible() && action->text().startsWith("Save as"))
                seen.commands << action->text();
        }
        // This ends the modal loop and lets the handler under test return. It comes last because
        // the preview is read above; without it the test would hang.
        preview->clickTool("&Close");
    });
}

class SavedSubmittals : public ::testing::Test {
protected:
    void SetUp() override
    {
        gAppPath = mApp.path();
        // The data path is used as a folder here: reports() resolves to zephal.dta/Reports beneath
        // mApp, and mkpath creates both levels.
        gDataPath = mApp.file("zephal.dta");
        QDir().mkpath(reports());
    }
    void TearDown() override
    {
        // instance() creates the window when there is none, hence the question first. The window
        // is shared by the whole program, so one left over would carry its list and choice into
        // the next test.
        if (frmSavedSubmittals::isLoaded())
            delete frmSavedSubmittals::instance();
        // The hook is global too; the main window test leaves it filled.
        startupHooks().openSavedReport = nullptr;
    }
    // Without a name this is the folder itself; "order.pdf" gives Reports/order.pdf inside the
    // data path.
    QString reports(const QString& name = QString()) const
    {
        return QDir(gDataPath).filePath(name.isEmpty() ? QString("Reports") : "Reports/" + name);
    }
    // A failed ASSERT in this helper, as in writePages and choose, leaves the helper alone: the
    // failure is recorded but the calling test runs on. The file is closed on return, so its bytes
    // are on disk for the next step.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(reports(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void writePages(const QString& name)
    {
        QString error;
        ASSERT_TRUE(SavePageFile(reports(name), twoPages(), &error)) << error.toStdString();
    }
    frmSavedSubmittals* open()
    {
        frmSavedSubmittals* form = frmSavedSubmittals::instance();
        form->show();
        return form;
    }
    // The name must match exactly one row, and the count is checked before first(), which is not
    // valid on an empty list.
    void choose(frmSavedSubmittals* form, const QString& name)
    {
        const auto found = form->File1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        form->File1->setCurrentItem(found.first());
    }

    TempFolder mApp;
};

} // namespace

TEST_F(SavedSubmittals, ListsPdfAndPageFilesInAnyCaseAndAgainOnActivation)
{
    write("Quote 1042.PDF", "%PDF-1.4");
    write("order.pdf", "%PDF-1.4");
    writePages("Submittal.RDF");
    writePages("curves.rdf");
    write("notes.txt", "x");
    // A file of no bytes is still listed; what its handlers do with it is checked in the next
    // test.
    write("Empty.Rdf", "");
    frmSavedSubmittals* form = open();
    EXPECT_EQ(form->windowTitle(), "Zephal Reports on File");
    // Sorting ignores case. By plain character codes "Empty.Rdf", "Quote 1042.PDF" and
    // "Submittal.RDF" would stand before "curves.rdf". The text file is left out.
    EXPECT_EQ(listed(*form),
        QStringList({ "curves.rdf", "Empty.Rdf", "order.pdf", "Quote 1042.PDF", "Submittal.RDF" }));
    for (const char* name : { "cmdPreview", "cmdPrint", "cmdDelete", "cmdClose" })
        EXPECT_NE(form->findChild<QPushButton*>(name), nullptr) << name;

    choose(form, "order.pdf");
    writePages("Added meanwhile.RDF");
    form->Form_Activate();
    EXPECT_TRUE(listed(*form).contains("Added meanwhile.RDF"));
    // The added file sorts first and moves "order.pdf" from row 2 to row 3, counted from 0, so a
    // choice kept by row number would now be on "Empty.Rdf".
    EXPECT_EQ(form->File1->currentItem()->text(), "order.pdf"); // the choice stays
}

TEST_F(SavedSubmittals, EmptyFolderNoChoiceAndEmptyFile)
{
    frmSavedSubmittals* form = open();
    // Two boxes are expected, one from Preview and one from Print, so two answers are queued.
    messages().setNextAnswer(ResultOk);
    messages().setNextAnswer(ResultOk);
    form->cmdPreview_Click();
    form->cmdPrint_Click();
    EXPECT_EQ(messages().shownTexts(),
        QStringList({ "No Submittals have been saved.", "No Submittals have been saved." }));
    messages().clear();

    write("Empty.RDF", "");
    write("Empty.pdf", "");
    form->Form_Activate();
    // With files present but none chosen, the message differs from the one for an empty folder.
    messages().setNextAnswer(ResultOk);
    form->cmdPreview_Click();
    EXPECT_EQ(messages().shownTexts(), QStringList({ "You have not selected a submittal." }));
    messages().clear();
    // For an empty file Preview and Print do nothing at all: no box, no shell call, no print job.
    // The loop ends with "Empty.pdf" chosen, which the deletion below relies on.
    for (const char* name : { "Empty.RDF", "Empty.pdf" }) {
        choose(form, name);
        form->cmdPreview_Click();
        form->cmdPrint_Click();
    }
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_TRUE(shell().calls.isEmpty());
    EXPECT_TRUE(printer().jobFiles.isEmpty());
    messages().setNextAnswer(ResultNo);
    form->cmdDelete_Click(); // Empty.pdf chosen: asked like any other
    EXPECT_EQ(
        messages().shownTexts(), QStringList({ "Are you sure you want to delete the file 'Empty.pdf' ?" }));
}

TEST_F(SavedSubmittals, PdfGoesToTheShellAsOnePathPageFilesToTheViewerOrPrinter)
{
    // The space and the apostrophe would show up any quoting or splitting of the path on its way
    // to the shell.
    write("order it's.pdf", "%PDF-1.4 order");
    writePages("Submittal.RDF");
    frmSavedSubmittals* form = open();

    choose(form, "order it's.pdf");
    form->cmdPreview_Click();
    form->cmdPrint_Click();
    ASSERT_EQ(shell().calls.size(), 2);
    EXPECT_EQ(shell().calls[0].verb, "open");
    EXPECT_EQ(shell().calls[0].target, reports("order it's.pdf"));
    EXPECT_EQ(shell().calls[1].verb, "print");
    EXPECT_EQ(shell().calls[1].target, reports("order it's.pdf"));
    // No program for PDF files: the reason is shown, the window stays.
    shell().result = false;
    messages().setNextAnswer(ResultOk);
    form->cmdPreview_Click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shownTexts()[0].contains("could not be opened"));
    // Cleared so that the check at the end of the test covers just the page file's print and
    // preview.
    messages().clear();

    // Print: every page, after the print dialog.
    choose(form, "Submittal.RDF");
    form->cmdPrint_Click();
    ASSERT_EQ(printer().jobFiles.size(), 1);
    EXPECT_EQ(printer().calls.first(), "dialog:Print");
    EXPECT_EQ(testing_support::pdfPageCount(printer().jobFiles[0]), 2);
    EXPECT_TRUE(testing_support::pdfPageText(printer().jobFiles[0], 2).contains("Fan Curve BI-24"));

    // Preview: the viewer, maximised the first time, with the report toolbar.
    ViewerSeen seen;
    readViewerThenClose(seen);
    form->cmdPreview_Click();
    EXPECT_EQ(seen.title, "Saved Zephal Reports");
    EXPECT_EQ(seen.pages, 2);
    EXPECT_EQ(seen.firstTexts, QStringList({ "Submittal Data BI-24" }));
    EXPECT_TRUE(seen.maximised);
    EXPECT_EQ(seen.commands, QStringList({ "Save as E&xcel", "Save as &PDF", "Save as &Zephal" }));
    EXPECT_TRUE(messages().shown().isEmpty());
}

// A page file's print the user cancels in the print dialog: nothing printed, no box, no file.
TEST_F(SavedSubmittals, ACancelledPrintDialogPrintsNothing)
{
    writePages("Submittal.RDF");
    frmSavedSubmittals* form = open();
    choose(form, "Submittal.RDF");
    printer().nextDialogAnswers.push_back(false);
    form->cmdPrint_Click();
    // Comparing the whole call list also proves that no job entry followed the dialog.
    EXPECT_EQ(printer().calls, QStringList { "dialog:Print" });
    EXPECT_TRUE(printer().jobFiles.isEmpty());
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
    EXPECT_TRUE(shell().calls.isEmpty());
    EXPECT_EQ(QDir(reports()).entryList(QDir::Files), QStringList { "Submittal.RDF" });
    EXPECT_EQ(listed(*form), QStringList { "Submittal.RDF" });
}

TEST_F(SavedSubmittals, DamagedPageFileIsRefusedWithItsReason)
{
    // Cutting the last 7 bytes leaves a file that begins like a genuine page file but ends too
    // early.
    QByteArray damaged = EncodePageFile(twoPages());
    damaged.chop(7);
    write("Damaged.RDF", damaged);
    // The extension fits but the content is XML of another format, so the name alone must not get
    // a file accepted.
    write("Foreign.rdf",
        "<?xml version=\"1.0\"?><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"/>");
    frmSavedSubmittals* form = open();
    for (const char* name : { "Damaged.RDF", "Foreign.rdf" }) {
        SCOPED_TRACE(name);
        messages().clear();
        choose(form, name);
        messages().setNextAnswer(ResultOk);
        form->cmdPreview_Click();
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_TRUE(messages().shownTexts()[0].contains(name)) << messages().shownTexts()[0].toStdString();
        EXPECT_TRUE(form->isVisible());
    }
    EXPECT_TRUE(printer().jobFiles.isEmpty());
}

TEST_F(SavedSubmittals, DeleteAsksWithTheExactNameAndNoKeepsTheFile)
{
    writePages("Submittal 7.RDF");
    frmSavedSubmittals* form = open();
    form->cmdDelete_Click(); // nothing chosen: nothing happens
    EXPECT_TRUE(messages().shown().isEmpty());

    choose(form, "Submittal 7.RDF");
    messages().setNextAnswer(ResultNo);
    form->cmdDelete_Click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].text, "Are you sure you want to delete the file 'Submittal 7.RDF' ?");
    EXPECT_EQ(messages().shown()[0].buttons(), MsgYesNo);
    EXPECT_EQ(messages().shown()[0].icon(), MsgQuestion);
    EXPECT_TRUE(QFile::exists(reports("Submittal 7.RDF")));

    // The row is still chosen after the No, so the second click acts on the same file without
    // choosing it again.
    messages().setNextAnswer(ResultYes);
    form->cmdDelete_Click();
    EXPECT_FALSE(QFile::exists(reports("Submittal 7.RDF")));
    // The list is read again by the deletion itself; Form_Activate is not called here.
    EXPECT_EQ(form->File1->count(), 0);
}

TEST_F(SavedSubmittals, ShrinkingKeepsTheButtonsBesideTheListAndCloseAtItsBottom)
{
    writePages("Submittal.RDF");
    frmSavedSubmittals* form = open();
    for (QSize size : { QSize(600, 500), QSize(360, 300) }) {
        SCOPED_TRACE(size.width());
        form->resize(size);
        form->Form_Resize();
        const QRect list = form->File1->geometry();
        for (QPushButton* button : { form->cmdPreview, form->cmdPrint, form->cmdDelete, form->cmdClose })
            EXPECT_NEAR(button->x(), list.right() + 1 + TwipsToPixelsX(50), 1);
        EXPECT_NEAR(form->cmdClose->y(), list.bottom() + 1 - TwipsToPixelsY(350), 1);
        // The narrow size is the one that matters here: the button must not be cut off by the
        // window's right edge.
        EXPECT_LE(form->cmdClose->geometry().right(), size.width());
    }
}

TEST_F(SavedSubmittals, MainWindowCommandAndCommandLineReachThem)
{
    writePages("Submittal.RDF");
    MenuForm form;
    RegisterSubmittalCommands(form.seam());
    ASSERT_TRUE(form.hasCommandHandler(3));
    form.CommandBarsFrame1_Execute(3);
    ASSERT_TRUE(frmSavedSubmittals::isLoaded());
    EXPECT_TRUE(frmSavedSubmittals::instance()->isVisible());
    EXPECT_EQ(listed(*frmSavedSubmittals::instance()), QStringList({ "Submittal.RDF" }));
    // The list window is removed first, so what follows shows that a file from the command line
    // opens without it.
    delete frmSavedSubmittals::instance();

    // "Zephal13 <file>": the page file opens in the viewer; one that is no page file is refused.
    ASSERT_TRUE(startupHooks().openSavedReport);
    ViewerSeen seen;
    readViewerThenClose(seen);
    // The file was written as "Submittal.RDF"; the name given in another case must still open it.
    startupHooks().openSavedReport(reports("submittal.rdf"));
    EXPECT_EQ(seen.pages, 2);
    write("Notes.RDF", "plain text");
    messages().setNextAnswer(ResultOk);
    startupHooks().openSavedReport(reports("Notes.RDF"));
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shownTexts()[0].contains("not a Zephal report file"));
}
