// The services every report layout shares: the toolbar and the zoom kept per layout, ExportReport
// as a table of the Save dialog's ways, the shrinking of a field to its box, the "Do Not Send"
// stamp and the hand-over to the e-mail window.

#include "shell/gui/report_services.h"

#include "platform/app_settings.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/report_file.h"
#include "platform/gui/report_preview.h"
#include "shell/globals.h"
#include "shell/gui/frm_email.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::messages;
using testing_support::TempFolder;

namespace {

// The Save dialog with what it was asked: caption, starting folder, filter and who asks before a
// file is replaced.
class SaveDialogRecorder : public RecordingDialogService {
public:
    // Notes the question before handing it to the base class, which supplies the answer, so a
    // cancelled dialog is recorded too.
    QString getSaveFileName(
        const QString& caption, const QString& dir, const QString& filter, ReplaceAsked replaceAsked) override
    {
        asked << QStringList { caption, dir, filter,
            replaceAsked == ReplaceAsked::ByCaller ? "asked by the caller" : "asked by the dialog" };
        return RecordingDialogService::getSaveFileName(caption, dir, filter, replaceAsked);
    }
    // One entry per dialog opened, in order. The export table clears it between cases, so its size
    // tells whether a dialog came up at all.
    QList<QStringList> asked;
};

// A file that cannot be opened reads as empty bytes, just like an empty file. Callers therefore
// compare with text that is not empty, so a missing file cannot pass for the expected one.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the parent folders first, so a target below a Reports folder that was just removed can be
// written. The ASSERT leaves this helper only; the calling test records the failure and goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A one-page layout with a title and a field, over two records.
std::unique_ptr<Report> quotation(const QString& name = "rptQuoteFixture")
{
    // The layout is returned without being run. A test that needs pages either calls run() itself
    // or relies on the export to produce them.
    auto report = std::make_unique<Report>(name);
    report->tag = "Quotation";
    ReportRecords records;
    records.columns = { "Model" };
    records.rows = { { "BI-24" }, { "FC-18" } };
    report->setRecords(records);
    report->pageHeader().height = 400;
    report->pageHeader().addLabel("lblTitle", QRectF(0, 0, 4000, 300), "Quotation 1042");
    report->detail().height = 300;
    report->detail().addField("txtModel", QRectF(0, 0, 3000, 250), "Model");
    return report;
}

class ReportServicesTest : public ::testing::Test {
protected:
    // Points the program's global paths at a temporary folder. The data path is itself a folder,
    // and Reports below it is deliberately not made here, because the export has to create it.
    void SetUp() override
    {
        gAppPath = mApp.path();
        gDataPath = mApp.file("zephal.dta");
        QDir().mkpath(gDataPath);
        mDialogs = std::make_shared<SaveDialogRecorder>();
        setDialogService(mDialogs);
    }
    // No event loop runs between tests, so objects waiting for deleteLater() would live on into
    // the next one. The e-mail window is a single shared instance and is deleted first; the posted
    // deletions are then carried out by hand.
    void TearDown() override
    {
        if (frmEmail::isLoaded())
            delete frmEmail::instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Without a name this gives the Reports folder itself. A caller with a name that may be empty
    // has to check it first, or it would get the folder in place of "no file".
    QString reports(const QString& name = QString()) const
    {
        return name.isEmpty() ? QDir(gDataPath).filePath("Reports")
                              : QDir(gDataPath).filePath("Reports/" + name);
    }

    TempFolder mApp;
    // Shared with the dialog service set in SetUp, so a test scripts answers and reads the
    // questions on the same object the exporting code talks to.
    std::shared_ptr<SaveDialogRecorder> mDialogs;
};

} // namespace

TEST_F(ReportServicesTest, ToolbarRetiresEightStandardToolsAndAddsTheFiveCommands)
{
    auto report = quotation();
    SetupReportToolbar(*report);
    SetupReportToolbar(*report); // a second set-up adds nothing twice
    const QList<ReportTool>& tools = report->tools;
    // 21 standard positions, 0 to 20, plus the five commands. Had the second set-up appended its
    // commands again, there would be 31.
    ASSERT_EQ(tools.size(), 26);
    const QList<ReportTool> standard = Report::standardTools();
    for (int position = 0; position <= 20; ++position) {
        SCOPED_TRACE(position);
        // A retired tool keeps its position but gets the id 101 + position, no caption and no
        // visibility: position 3 becomes id 104. A kept tool such as position 2 still has its
        // position as id and its standard caption.
        const bool retired = QList<int>({ 0, 1, 3, 4, 5, 7, 19, 20 }).contains(position);
        EXPECT_EQ(tools[position].id, retired ? 101 + position : position);
        EXPECT_EQ(tools[position].visible, !retired);
        EXPECT_EQ(tools[position].caption, retired ? QString() : standard[position].caption);
    }
    const QStringList captions = { "Save as E&xcel", "Save as &PDF", "Save as &Zephal", "&E-Mail", "&Close" };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tools[21 + i].caption, captions[i]);
        EXPECT_FALSE(tools[21 + i].standard);
    }
    EXPECT_EQ(tools[21].toolTip,
        "Saves this report as an Excel file for copy and paste into submittals. Includes fan curve and "
        "drawings.");
    EXPECT_EQ(tools[22].toolTip, "Saves this report as a small .pdf file. viewable with Acrobat Reader.");
    EXPECT_EQ(tools[23].toolTip,
        "Saves this report in a format that, when clicked upon (on a machine with Zephal), "
        "opens Zephal and this report..");
    EXPECT_EQ(tools[24].toolTip, "E-Mails this report");
    EXPECT_EQ(tools[25].toolTip, "Closes this report window");

    // The preview shows the kept tools, then the five commands.
    ASSERT_TRUE(report->run());
    ReportPreview preview(*report);
    QStringList shown;
    // Entries without a text are passed over, so only captions a user could read are compared.
    for (QAction* action : preview.toolBar->actions()) {
        if (action->isVisible() && !action->text().isEmpty())
            shown << action->text();
    }
    EXPECT_EQ(shown.mid(0, 2), QStringList({ "&Print...", "&Find" }));
    EXPECT_EQ(shown.mid(shown.size() - 5), captions);
    EXPECT_FALSE(shown.contains("&Copy"));
    EXPECT_FALSE(shown.contains("Fit &Width"));
}

// Follows one layout through a first opening, a close and a second opening, then turns to another
// layout to show that the kept zoom belongs to the layout's name.
TEST_F(ReportServicesTest, ZoomIsKeptPerLayoutAndThePreviewOpensMaximisedFirst)
{
    {
        auto report = quotation("rptTenList");
        PrepareReportHandlers(*report);
        EXPECT_EQ(report->zoom, -1); // never zoomed: our fit-the-page default
        report->show(nullptr, false);
        ASSERT_NE(report->preview(), nullptr);
        EXPECT_TRUE(report->preview()->windowState() & Qt::WindowMaximized);
        report->preview()->setZoom(150);
        // Leaves the maximised state before closing, so that the second opening can show it
        // follows the last state and not the rule for a first opening.
        report->preview()->showNormal();
        report->preview()->setGeometry(40, 50, 700, 500);
        ASSERT_TRUE(report->preview()->clickTool("&Close"));
        // Closing only posts the deletion of the window. It has to be carried out here, before
        // preview() can be expected to be null and before the report itself goes at the end of the
        // block.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(report->preview(), nullptr);
    }
    EXPECT_EQ(GetSetting("rptTenList", "Zoom"), "150");
    auto again = quotation("rptTenList");
    PrepareReportHandlers(*again);
    EXPECT_EQ(again->zoom, 150);
    again->show(nullptr, false);
    EXPECT_FALSE(again->preview()->windowState() & Qt::WindowMaximized); // as last closed
    again->closePreview();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // 150 is already kept for rptTenList at this point. The zoom of -1 here shows that it does not
    // leak into a layout with another name.
    auto other = quotation("rptRepReport");
    SetupReportToolbar(*other);
    EXPECT_EQ(other->zoom, -1);
    // A kept value that is not a number leaves the zoom as it is.
    SaveSetting("rptRepReport", "Zoom", "wide");
    // 75 is neither the default -1 nor the 150 of the other layout, so falling back to either of
    // them would be noticed.
    other->zoom = 75;
    SetupReportToolbar(*other);
    EXPECT_EQ(other->zoom, 75);
}

// Each row runs one export from an empty Reports folder and checks the dialog, the replace
// question, the returned path and the bytes on disk together.
TEST_F(ReportServicesTest, ExportReportByWayOfTheSaveDialog)
{
    const QString pdf = "Save as &PDF", xlsx = "Save as E&xcel", rdf = "Save as &Zephal";
    const QString question = "'%1' already exists.  Do you want to replace it?";
    struct Case {
        const char* name;
        QString command;
        QString given; // relative to Reports; empty = the dialog
        QString chosen; // the dialog's answer relative to Reports; empty = Cancel
        const char* existing; // bytes already in the target; null = no file
        int answer; // to the replace question; 0 = none asked
        QString expectedFile; // relative to Reports; empty = nothing written
        // The first bytes the written file must have. For a given path it also picks the extension
        // of the target further down.
        const char* magic;
    };
    // A given path replaces an older file without asking. With a path from the dialog the question
    // depends on the old file's size: "older" is asked about, while an existing file of zero bytes
    // is replaced silently.
    const Case cases[] = {
        { "given_path_no_dialog_no_question", pdf, "Email/Zephal Report", "", "old", 0,
            "Email/Zephal Report.pdf", "%PDF" },
        { "given_path_spreadsheet", xlsx, "Email/Zephal Report", "", nullptr, 0, "Email/Zephal Report.xlsx",
            "PK" },
        { "given_path_page_file", rdf, "Email/Zephal Report", "", nullptr, 0, "Email/Zephal Report.RDF",
            "ZRDF" },
        { "dialog_adds_the_extension", rdf, "", "Quote 1042", nullptr, 0, "Quote 1042.RDF", "ZRDF" },
        { "dialog_keeps_a_typed_extension", pdf, "", "Quote.pdf", nullptr, 0, "Quote.pdf", "%PDF" },
        { "existing_empty_file_not_asked", xlsx, "", "Quote.xlsx", "", 0, "Quote.xlsx", "PK" },
        { "existing_file_replaced_on_yes", pdf, "", "Quote.pdf", "older", 6, "Quote.pdf", "%PDF" },
        { "existing_file_kept_on_no", pdf, "", "Quote.pdf", "older", 7, "", nullptr },
        { "cancel_is_silent", pdf, "", "", nullptr, 0, "", nullptr },
        { "other_command_does_nothing", "&E-Mail", "", "Quote", nullptr, 0, "", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case wrote. Without this, the check that the export makes
        // Reports would pass on a folder left over from before.
        QDir(reports()).removeRecursively();
        messages().clear();
        mDialogs->asked.clear();
        mDialogs->nextFileNames.clear();
        auto report = quotation();
        const QString chosenPath = c.chosen.isEmpty() ? QString() : reports(c.chosen);
        // For a cancelled dialog this scripts one empty name, which is how the dialog reports
        // Cancel. For a given path nothing is scripted, since no dialog may open.
        if (c.given.isEmpty())
            mDialogs->nextFileNames = { chosenPath };
        // The file that may be in the way. A given path has no extension yet, so "Email/Zephal
        // Report" with "%PDF" becomes "Email/Zephal Report.pdf"; a name chosen in the dialog is
        // taken as it stands.
        const QString target = c.given.isEmpty() ? chosenPath
                                                 : reports(c.given)
                + QString(c.magic == QString("%PDF") ? ".pdf"
                        : c.magic == QString("PK")   ? ".xlsx"
                                                     : ".RDF");
        if (c.existing)
            writeFile(target, c.existing);
        // An answer is scripted only where the replace question is expected. By the case names, 6
        // replaces the file and 7 keeps it.
        if (c.answer)
            messages().setNextAnswer(c.answer);

        // Passed in and out: empty asks for the dialog, anything else is the target without
        // extension. After a successful export it holds the full path of the file written.
        QString path = c.given.isEmpty() ? QString() : reports(c.given);
        const bool written = ExportReport(report.get(), "Quotation", c.command, path);

        // Made when missing, even when nothing is written; any other command does nothing at all.
        EXPECT_EQ(QDir(reports()).exists(), c.command != "&E-Mail");
        EXPECT_EQ(written, !c.expectedFile.isEmpty());
        if (c.given.isEmpty() && c.command != "&E-Mail") {
            ASSERT_EQ(mDialogs->asked.size(), 1);
            const QString filter = c.command == pdf ? "Adobe Acrobat Files (*.pdf)"
                : c.command == xlsx                 ? "Excel Files (*.xlsx)"
                                                    : "Zephal Report (*.RDF)";
            // The one question before a file is replaced is ExportReport's own.
            EXPECT_EQ(
                mDialogs->asked[0], QStringList({ "Quotation", reports(), filter, "asked by the caller" }));
        } else {
            EXPECT_TRUE(mDialogs->asked.isEmpty());
        }
        // Also covers the silent cases: without an expected question the list must be empty, so
        // neither a cancel nor a plain success may show a box.
        EXPECT_EQ(messages().shownTexts(), c.answer ? QStringList { question.arg(target) } : QStringList());
        if (!c.expectedFile.isEmpty()) {
            EXPECT_EQ(path, reports(c.expectedFile));
            EXPECT_TRUE(readFile(path).startsWith(c.magic));
        } else if (c.existing) {
            // Reached when the user answers No: the old bytes must still be there, so the export
            // may not open the file for writing before it has the answer.
            EXPECT_EQ(readFile(target), QByteArray(c.existing));
        }
    }
}

TEST_F(ReportServicesTest, SavedPageFileOpensIdenticalAndAFailedWriteShowsWhy)
{
    auto report = quotation();
    QString path;
    mDialogs->nextFileNames = { reports("Quote.RDF") };
    ASSERT_TRUE(ExportReport(report.get(), "Quotation", "Save as &Zephal", path));
    QList<Page> loaded;
    ASSERT_TRUE(LoadPageFile(path, &loaded));
    ASSERT_EQ(loaded.size(), report->pageCount());
    // Comparing the encoded bytes covers everything the page format stores, not just the texts
    // checked next. Nothing here calls run(), so the export must have left the report with its
    // pages.
    EXPECT_EQ(EncodePageFile(loaded), EncodePageFile(report->pages()));
    EXPECT_EQ(loaded[0].texts(), QStringList({ "Quotation 1042", "BI-24", "FC-18" }));

    // A folder in the way of the file: the write fails with its reason, the older file stays.
    writeFile(reports("Old.pdf"), "older");
    QDir().mkpath(reports("Blocked.pdf"));
    // The path still names Quote.RDF from the first export. Left in place it would count as a
    // given path, and the dialog with Blocked.pdf would not be asked.
    path.clear();
    mDialogs->nextFileNames = { reports("Blocked.pdf") };
    messages().setNextAnswer(ResultOk);
    EXPECT_FALSE(ExportReport(report.get(), "Quotation", "Save as &PDF", path));
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shownTexts()[0].contains("Blocked.pdf"))
        << messages().shownTexts()[0].toStdString();
    EXPECT_EQ(readFile(reports("Old.pdf")), "older");
    messages().clear();

    // A Reports that cannot be made (a file of that name): the failure is shown, nothing written.
    QDir(reports()).removeRecursively();
    writeFile(reports(), "not a folder");
    // A given path, so no dialog comes first. The folder Email would have to be made below a plain
    // file, which must fail.
    path = QDir(gDataPath).filePath("Reports/Email/Zephal Report");
    messages().setNextAnswer(ResultOk);
    EXPECT_FALSE(ExportReport(report.get(), "Quotation", "Save as &PDF", path));
    EXPECT_EQ(messages().shown().size(), 1);
    messages().clear();
}

// One field goes through the cases in order, as a field does from record to record. The last case
// therefore starts at 6 points and must return to 12.
TEST_F(ReportServicesTest, FitFieldTextShrinksOnePointAtATimeDownToSix)
{
    auto report = quotation();
    ReportControl& field
        = report->detail().addField("txtDescription", QRectF(0, 0, 3000, 480), "Description");
    field.fontSize = 12;
    // Measures the text wrapped to the width of the box and compares heights, so the expected size
    // follows from the fonts of this machine and is not written down as a number.
    auto fitsAt = [&](double points) {
        return field.rect.height()
            >= MeasureTwipsText(TwipsFont(field.fontFamily, points), field.text, field.rect.width()).height();
    };
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        { "fits_at_design", "BI-24 Airfoil" },
        { "needs_shrinking", "Backward inclined airfoil fan, arrangement 9, class II" },
        { "never_fits",
            QString("Backward inclined airfoil fan with every option of the catalogue listed. ")
                .repeated(8) },
        { "back_to_design_next_format", "BI-24 Airfoil" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field.text = c.text;
        FitFieldText(field, *report);
        EXPECT_EQ(field.tag, "12"); // the design size, kept from the first call
        const int size = int(field.fontSize);
        EXPECT_EQ(field.fontSize, size);
        if (QString(c.name) == "never_fits") {
            EXPECT_EQ(size, 6);
            // Six points is the floor: the text is still too tall for the box, yet the size goes
            // no lower.
            EXPECT_FALSE(fitsAt(6));
        } else if (QString(c.name) == "needs_shrinking") {
            EXPECT_LT(size, 12);
            EXPECT_GT(size, 6);
            EXPECT_TRUE(fitsAt(size));
            // One point more no longer fits, so the size found is the largest whole one that does,
            // not merely one that fits.
            EXPECT_FALSE(fitsAt(size + 1));
        } else {
            EXPECT_EQ(size, 12);
        }
    }
    // A size kept in the tag beforehand is the design size.
    field.tag = "9";
    field.fontSize = 20;
    field.text = "BI-24";
    FitFieldText(field, *report);
    EXPECT_EQ(field.fontSize, 9);
}

TEST_F(ReportServicesTest, DoNotSendIsStampedOnEveryPageOnlyForRepCost)
{
    for (int style : { -1, 0, 1, 2 }) {
        SCOPED_TRACE(style);
        // -1 stands for no price style function being set at all, which must mean no stamp and no
        // call. The lambda copies the style because the global outlives this pass of the loop.
        gCartPriceStyle = style < 0 ? std::function<int()>() : [style] { return style; };
        auto report = quotation();
        ReportRecords many;
        many.columns = { "Model" };
        // Sixty lines run over onto a second page, which the page count below confirms, so a stamp
        // placed on the first page alone would be noticed.
        for (int i = 0; i < 60; ++i)
            many.rows << QVariantList { QStringLiteral("BI-%1").arg(i) };
        report->setRecords(many);
        // Set before run(), because the stamp is placed while the pages are being built.
        report->onPageStart = [&] { StampDoNotSend(*report); };
        ASSERT_TRUE(report->run());
        ASSERT_EQ(report->pageCount(), 2);
        for (const Page& page : report->pages()) {
            const PageItem* stamp = page.findText("Do Not Send");
            if (style != 1) {
                EXPECT_EQ(stamp, nullptr);
                continue;
            }
            ASSERT_NE(stamp, nullptr);
            EXPECT_EQ(stamp->color, QColor(224, 224, 224));
            EXPECT_EQ(stamp->fontSize, 40);
            EXPECT_EQ(stamp->angle, 45);
            EXPECT_EQ(stamp->rect.size(), QSizeF(5200, 2400));
            const QSizeF text = MeasureTwipsText(TwipsFont("Arial", 40), "Do Not Send", 0);
            // Centring uses the measured width of the text, not the 5200 of the stamp's box, and
            // then moves it 1000 to the right. The top is centred by the text height in the same
            // way, without a shift.
            EXPECT_EQ(stamp->rect.left(), std::round((report->printWidth() - text.width()) / 2 + 1000));
            EXPECT_EQ(stamp->rect.top(), std::round((15840 - text.height()) / 2));
        }
    }
}

TEST_F(ReportServicesTest, EmailReportOpensTheDialogOnTheReportAndLetsGo)
{
    auto report = quotation();
    ASSERT_TRUE(report->run());
    QString caption, displayName;
    Report* during = nullptr;
    // EmailReport does not return until its window is closed, so the look inside is queued
    // beforehand and runs in the window's own event loop. It must end with Cancel, or the call
    // below would not come back.
    QTimer::singleShot(0, [&] {
        frmEmail* form = frmEmail::instance();
        caption = form->windowTitle();
        displayName = form->txtDisplayName->text();
        during = gEmailReportObject;
        form->cmdCancel_Click();
    });
    EmailReport(report.get(), "Quotation", "Sales Desk");
    EXPECT_EQ(caption, "E-Mail: Quotation");
    EXPECT_EQ(displayName, "Sales Desk");
    EXPECT_EQ(during, report.get());
    // The global points to the report only while the window is open. Left set, it would dangle
    // once the report is destroyed.
    EXPECT_EQ(gEmailReportObject, nullptr);
    // Cancel wrote nothing.
    EXPECT_FALSE(QDir(reports("Email")).exists());
    EXPECT_TRUE(messages().shown().isEmpty());

    // The toolbar's "&E-Mail" passes the tag as title; a report without one is named by its
    // preview's caption.
    report->tag.clear();
    report->caption = "Tarno Industries Order";
    // Carries out any deletion the first window left pending, so the second call does not meet the
    // old window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<frmEmail*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        caption = form->windowTitle();
        form->cmdCancel_Click();
    });
    // True means the command was one of the added ones and has been dealt with. "&Print..."
    // further down gives false, which leaves a standard tool to the preview.
    EXPECT_TRUE(HandleReportToolbarClick(*report, "&E-Mail"));
    EXPECT_EQ(caption, "E-Mail: Tarno Industries Order");
    EXPECT_FALSE(HandleReportToolbarClick(*report, "&Print..."));
}

// The title wins unless it is blank, then the caption is used. With neither, the colon goes as
// well: "E-Mail", not "E-Mail: ".
TEST(EmailWindowTitle, NamesTheReportAndNeverEndsInAColon)
{
    struct Case {
        const char* name;
        const char* title;
        const char* caption;
        const char* expected;
    } cases[] = {
        { "title_wins", "Submittal Report", "Submittal", "E-Mail: Submittal Report" },
        { "caption_without_title", "", "Fan Laws Calculations", "E-Mail: Fan Laws Calculations" },
        { "blank_title_is_none", "  ", "Saved Zephal Reports", "E-Mail: Saved Zephal Reports" },
        { "neither", "", "", "E-Mail" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EmailWindowTitle(c.title, c.caption), QString::fromLatin1(c.expected));
    }
}
