// The module drawing (window and page), the submittal data dialog and the submittal sheet: the
// items drawn for a hot-water and a chilled-water module, the sheet for the three module families
// and the three brand readings, copies as documents, and a failed copy.

#include "form1_fixture.h"
#include "printed_text.h"

#include "coils/form5.h"
#include "coils/form_sub_header.h"
#include "coils/packaged_modules.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/vb_numbers.h"
#include "support/modal_close.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace coil_test;
using namespace coils;
using platform::PrintItem;
using platform::PrintSurface;

namespace {

// Runs one portion of the module drawing on a surface in memory and returns the recorded items in
// drawing order. The last argument, 30, is the scale: one drawing unit becomes 30 twips, added to
// the target's origin, which the tests below expect at (1800, 1700) on the page and (0, -250) in
// the window.
std::vector<PrintItem> Drawn(DrawingTarget target, int portion, int index)
{
    PrintSurface s(QSizeF(8, 10.5), 600);
    DrawModulePortion(s, target, portion, index, 30);
    return s.items();
}

int Count(const std::vector<PrintItem>& items, PrintItem::Kind kind)
{
    return int(
        std::count_if(items.begin(), items.end(), [kind](const PrintItem& i) { return i.kind == kind; }));
}

// Keeps the drawing order and leaves out empty texts, so that a value can be looked up as the text
// right after its caption.
QStringList Texts(const std::vector<PrintItem>& items)
{
    QStringList texts;
    for (const PrintItem& i : items)
        if (i.kind == PrintItem::Text && !i.text.isEmpty())
            texts << i.text;
    return texts;
}

// Reads a printed job back as text. The "-" sends the result to standard output, and -layout keeps
// what stands on one line of the page on one line of text. If the tool can't start or takes over
// 30 seconds, the text is empty or cut short and the caller's checks fail.
QString PdfText(const QString& file)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), file, QStringLiteral("-") });
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

} // namespace

TEST(ModuleDrawing, BodyItemsOfAHotWaterAndAChilledWaterModule)
{
    struct Case {
        int index;
        int lines, arcs, circles;
        QPointF firstArcCentre; // page twips
        QStringList texts;
    };
    // The sums follow the drawing order: casing, stubs, fins, extension lines. Module 0 has 26 + 4
    // + 72 + 13 = 115 lines; module 5 has one stub more, so two lines more, 117, and also one arc
    // and two circles more. The first arc of module 0 is centred on x 1800 + 30 * 160 = 6600 and y
    // 1700 + 30 * 159 = 6470.
    const Case cases[] = {
        { 0, 26 + 4 + 72 + 13, 2, 4, QPointF(1800 + 30 * 160, 1700 + 30 * 159),
            { "15-3/8\"", "13-1/2\"", "17-3/4\"", "   16\"", "1\"", "2-1/4\"" } },
        { 5, 26 + 6 + 72 + 13, 3, 6, QPointF(1800 + 30 * 160, 1700 + 30 * 151),
            { "15-3/8\"", "13-1/2\"", "17-3/4\"", "   16\"", "1\"", "   6\"" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const auto page = Drawn(DrawingTarget::Page, 1, c.index);
        EXPECT_EQ(Count(page, PrintItem::Line), c.lines);
        EXPECT_EQ(Count(page, PrintItem::Arc), c.arcs);
        EXPECT_EQ(Count(page, PrintItem::Circle), c.circles);
        EXPECT_EQ(Texts(page), c.texts);
        // The casing comes first, from F1 to F2.
        EXPECT_EQ(page[0].from, QPointF(1800 + 30 * 58.6, 1700 + 30 * 38.8));
        EXPECT_EQ(page[0].to, QPointF(1800 + 30 * 58.6, 1700 + 30 * 129.6));
        // The first stub's arc: counter-clockwise from 1.0 to 4.2 radians, flattened to 0.9.
        const auto arc = std::find_if(
            page.begin(), page.end(), [](const PrintItem& i) { return i.kind == PrintItem::Arc; });
        ASSERT_NE(arc, page.end());
        EXPECT_EQ(arc->from, c.firstArcCentre);
        EXPECT_DOUBLE_EQ(arc->startAngle, 1.0);
        EXPECT_DOUBLE_EQ(arc->endAngle, 4.2);
        // Two drawing units at 30 twips make 60, and 0.9 of that is the vertical radius of 54.
        EXPECT_DOUBLE_EQ(arc->radius, 60);
        EXPECT_DOUBLE_EQ(arc->verticalRadius, 54);
        // The page lowers the first three texts by one unit.
        const auto height = std::find_if(
            page.begin(), page.end(), [](const PrintItem& i) { return i.kind == PrintItem::Text; });
        EXPECT_EQ(height->from, QPointF(1800 + 30 * 10, 1700 + 30 * 97.5));
        const auto window = Drawn(DrawingTarget::Window, 1, c.index);
        const auto windowHeight = std::find_if(
            window.begin(), window.end(), [](const PrintItem& i) { return i.kind == PrintItem::Text; });
        // The same text has its top at 1700 + 30 * 97.5 = 4625 on the page and at -250 + 30 * 96.5
        // = 2645 in the window, so the two differ by one unit beyond the change of origin.
        EXPECT_EQ(windowHeight->from, QPointF(30 * 10, -250 + 30 * 96.5));
    }
}

TEST(ModuleDrawing, LineWidthsPerTarget)
{
    // Width of the casing, the stubs, the fins, the extension lines; the dimension lines.
    struct Case {
        DrawingTarget target;
        int casing, stubs, fins, extension, dimension;
    };
    const Case cases[] = { { DrawingTarget::Window, 2, 1, 1, 1, 1 }, { DrawingTarget::Page, 3, 3, 1, 3, 3 } };
    for (const Case& c : cases) {
        const auto body = Drawn(c.target, 1, 5);
        std::vector<int> lineWidths;
        for (const PrintItem& i : body)
            if (i.kind == PrintItem::Line)
                lineWidths.push_back(i.lineWidth);
        ASSERT_EQ(lineWidths.size(), 117u);
        EXPECT_EQ(lineWidths[0], c.casing);
        EXPECT_EQ(lineWidths[25], c.casing);
        EXPECT_EQ(lineWidths[26], c.stubs);
        EXPECT_EQ(lineWidths[31], c.stubs);
        EXPECT_EQ(lineWidths[32], c.fins);
        EXPECT_EQ(lineWidths[103], c.fins);
        EXPECT_EQ(lineWidths[104], c.extension);
        EXPECT_EQ(lineWidths[116], c.extension);
        // Portion 3 holds the dimension lines, drawn separately from the body in portion 1. The
        // loop checks the width of each item in it, whatever its kind.
        const auto dims = Drawn(c.target, 3, 5);
        ASSERT_EQ(Count(dims, PrintItem::Line), 8 + 24);
        for (const PrintItem& i : dims)
            EXPECT_EQ(i.lineWidth, c.dimension);
        // Arrowhead 8 tips at 181.7 below the stroke's end at 181.8.
        EXPECT_EQ(dims[8 + 14].from,
            QPointF(1800 * (c.target == DrawingTarget::Page) + 30 * 122,
                (c.target == DrawingTarget::Page ? 1700 : -250) + 30 * 181.7));
    }
    // The same body for the two chilled-water casings.
    const auto five = Drawn(DrawingTarget::Page, 1, 5);
    const auto ten = Drawn(DrawingTarget::Page, 1, 10);
    ASSERT_EQ(five.size(), ten.size());
    EXPECT_EQ(Texts(five), Texts(ten));
}

namespace {

// Fixture for the drawing, the data dialog and the sheet. It fixes the clock so that the printed
// date is known, and offers two steps: Calculate() brings the quick selector to current results,
// and Sheet() then draws the submittal page from whatever the windows hold at that moment. Tests
// change entries, brand or dialog texts between the two.
class SubmittalTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        quick = form3();
        // A Tuesday afternoon with a one-digit day, so the expected date shows the padded day and
        // the twelve-hour clock: 14:07 prints as 2:07pm.
        platform::setClockOverride(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    }
    void TearDown() override
    {
        // The override is global and would outlast the test, so a null time takes its place before
        // the base class tears down.
        platform::setClockOverride(QDateTime());
        Form1Test::TearDown();
    }

    // A quick selection of the module at a capacity target of 1 (met at once, which is said).
    void Calculate(int module)
    {
        // The clicks follow the selector's own order: module, next, criterion and its target,
        // next, Calculate.
        quick->OptCoil[module]->setChecked(true);
        quick->CmdNext1_Click();
        quick->OptSelectBasedOn[2]->setChecked(true);
        quick->txtSearchFor->setText(QStringLiteral("1"));
        quick->CmdNext2_Click();
        quick->CmdCalculate_Click();
        // Drops the message that the target was met, so that tests which expect no message see
        // only their own.
        testing_support::messages().clear();
        // A failed ASSERT leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(quick->Command2->isEnabled());
    }

    // Draws the page on a surface in memory, so no print job is made. A failure is reported with
    // its reason, and the items drawn up to then are still returned.
    std::vector<PrintItem> Sheet()
    {
        PrintSurface s(QSizeF(8, 10.5), 600);
        QString failure;
        EXPECT_TRUE(PrintSubmittalPage(s, ReadSubmittalInputs(), &failure)) << failure.toStdString();
        return s.items();
    }

    // Borrowed from form3() in SetUp; the fixture doesn't delete it.
    Form3* quick = nullptr;
};

} // namespace

TEST_F(SubmittalTest, SheetOfEachFamilyAndBrand)
{
    // The texts are compared whole, not as parts: "ORLA" in the absent list doesn't match "ORLA
    // AIR SYSTEMS", and the blank at the end of "TARNO " counts.
    struct Case {
        int module;
        const char* brand;
        QStringList present;
        QStringList absent;
        bool hollowBullets;
    };
    // Modules 0, 5 and 10 stand for the three families, and each comes with another brand. "Acme"
    // is neither of the two known names, so its sheet has to carry the wording of neither.
    const Case cases[] = {
        { 0, "Tarno",
            { " Model WQ-07", "TARNO ", "Total Heating Cap., BTU/Hr", "Horizontal or Vertical installation",
                "May be used with matching Tarno 785 or 5785 Series Duct Blowers and Filters", "2 Rows",
                "Lead free - Safe for use with potable water systems", "Supply & Return - 5/8\" Copper" },
            { "Sensible Cap., BTU/Hr", "Entering Air Wet Bulb, F", "ORLA" }, false },
        { 5, "ORLA",
            { " Model JZ-07", "ORLA", "ORLA AIR SYSTEMS", "Total Cooling Cap., BTU/Hr",
                "Sensible Cap., BTU/Hr", "Entering Air Wet Bulb, F", "Leaving Air Wet Bulb, F",
                "Sloped drain pan for positive condensate removal",
                "May be used with matching ORLA QJ or QJK Series Duct Blowers and Filters",
                "Condensate Drain - 5/8\" Copper", "4 Rows" },
            { "TARNO " }, true },
        { 10, "Acme",
            { " Model JZ-07", "Condensate Drain - not used", "Total Heating Cap., BTU/Hr", "Water Coils" },
            { "TARNO ", "ORLA",
                "May be used with matching Tarno 785 or 5785 Series Duct Blowers and Filters" },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        Calculate(c.module);
        // The brand goes straight into the shared coil state, after the calculation and before
        // Sheet() draws.
        coilState().gBrand = QLatin1String(c.brand);
        createFormSubHeader()->TXTProject->setText(QStringLiteral("Hall B"));
        formSubHeader()->TXTTag->setText(QStringLiteral("AHU-3"));
        const auto items = Sheet();
        const QStringList texts = Texts(items);
        for (const QString& text : c.present)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(texts.contains(text)) << text.toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Tuesday March  05, 2024  2:07pm")));
        // The value has to be the text drawn right after its caption. If both were absent, the sum
        // would be -1 + 1 = 0 against -1, so the check fails then too.
        EXPECT_EQ(texts.indexOf(QStringLiteral("Project: ")) + 1, texts.indexOf(QStringLiteral("Hall B")));
        EXPECT_EQ(texts.indexOf(QStringLiteral("Tag: ")) + 1, texts.indexOf(QStringLiteral("AHU-3")));
        // The face area is the engine's, printed in the general numeric form.
        EXPECT_TRUE(texts.contains(vb::Str(coilState().gFaceArea) + QLatin1Char(' ')));
        // Leaving water in whole degrees between blanks.
        const double leaving = std::floor(QLocale::c().toDouble(quick->TxtleavingWaterTemp->text()));
        EXPECT_TRUE(texts.contains(vb::Str(leaving) + QLatin1Char(' ')));
        // The bullets are told from the other circles on the sheet by their radius of exactly 0.5.
        // Both fill styles have to give the same eight.
        int bullets = 0;
        for (const PrintItem& i : items)
            if (i.kind == PrintItem::Circle && i.radius == 0.5) {
                ++bullets;
                EXPECT_EQ(i.fillColor, c.hollowBullets ? QColor(Qt::white) : QColor(Qt::black));
            }
        EXPECT_EQ(bullets, 8);
    }
}

TEST_F(SubmittalTest, PrintSendsOneDocumentPerCopy)
{
    Calculate(5);
    FormSubHeader* dialog = createFormSubHeader();
    dialog->TXTProject->setText(QStringLiteral("Hall B"));
    testing_support::printer().printer().setCopyCount(3);
    dialog->CmdContinue_Click();
    // The dialog was never shown in this test, so isVisible() would be false in any case.
    // isVisibleTo asks whether the note would show if the dialog did.
    EXPECT_FALSE(dialog->TxtPrinting->isVisibleTo(dialog));
    const QStringList jobs = testing_support::printer().jobFiles;
    // A copy count of 3 has to give three separate jobs, each a complete sheet.
    ASSERT_EQ(jobs.size(), 3);
    for (const QString& job : jobs) {
        const QString text = PdfText(job);
        EXPECT_TRUE(text.contains(QStringLiteral("Project: Hall B"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Model JZ-07")));
        EXPECT_TRUE(text.contains(QStringLiteral("Heat Transfer Performance")));
    }
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
    // The drawing window was loaded for the printout but not shown.
    ASSERT_NE(form5(), nullptr);
    EXPECT_FALSE(form5()->isVisible());
}

// In the drawing window's font the two texts left of the casing, the height and the opening
// height 22 drawing units to its right, stand clear of each other for every module.
TEST_F(SubmittalTest, TheWindowsHeightTextsStandClearOfEachOther)
{
    const QFont font = createForm5()->font();
    for (int index = 0; index < 15; ++index) {
        SCOPED_TRACE(index);
        // At 96 dots an inch one pixel is 1440 / 96 = 15 twips, the measure the gap below is
        // counted in.
        PrintSurface s(QSizeF(8, 10.5), 96);
        // The family and size come from the window itself, because the width of a text, and with
        // it the gap, depends on the font.
        s.setFontName(font.family());
        s.setFontSize(font.pointSizeF());
        DrawModulePortion(s, DrawingTarget::Window, 1, index, 30);
        std::vector<PrintItem> texts;
        for (const PrintItem& i : s.items())
            if (i.kind == PrintItem::Text)
                texts.push_back(i);
        // The body has six texts, and the first two are the pair in question; the table's own
        // strings then confirm which is which.
        ASSERT_EQ(texts.size(), 6u);
        const ModuleDrawingTexts& t = moduleDrawingTexts(index);
        ASSERT_EQ(texts[0].text, QLatin1String(t.height) + QLatin1Char('"'));
        ASSERT_EQ(texts[1].text, QLatin1String(t.openingHeight) + QLatin1Char('"'));
        // At least three pixels (15 twips each) between them.
        EXPECT_GE(texts[1].from.x() - texts[0].to.x(), 3 * 15)
            << texts[0].text.toStdString() << " ends at " << texts[0].to.x();
    }
}

// Once an entry the results were worked out from has changed, the sheet waits for the next
// Calculate: "Submittal" goes off, and a data dialog opened before says why instead of printing
// the model or the water temperature now on screen beside the earlier coil's figures.
TEST_F(SubmittalTest, NoSheetShowsFiguresTheEntriesOnScreenDidNotProduce)
{
    struct Case {
        const char* name;
        // Run after the calculation, with the dialog already open. It changes one entry and
        // calculates nothing.
        std::function<void()> change;
        const char* model; // the model the sheet prints after the next Calculate
    };
    const Case cases[] = {
        { "another coil", [this] { quick->OptCoil[3]->setChecked(true); }, "Model WQ-12" },
        { "the entering water", [this] { quick->ComboTempOfFluidInCoil->setText(QStringLiteral("42")); },
            "Model JZ-07" },
        { "the glycol", [this] { quick->ComboGlycol->setText(QStringLiteral("30")); }, "Model JZ-07" },
        { "the criterion", [this] { quick->OptSelectBasedOn[1]->setChecked(true); }, "Model JZ-07" },
        // The sheet takes the entering water from the design window.
        { "the design window's entering water",
            [this] { form->ComboTempOfFluidInCoil->setText(QStringLiteral("42")); }, "Model JZ-07" },
    };
    const QString refusal = QStringLiteral(
        "The entries have changed since the results were calculated. Press Calculate before printing the "
        "submittal.");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its change behind, so the entries are put back first.
        // Calculate(5) then restores the module and the target.
        quick->ComboTempOfFluidInCoil->setText(QStringLiteral("45"));
        quick->ComboGlycol->setText(QStringLiteral("0"));
        quick->OptSelectBasedOn[2]->setChecked(true);
        Calculate(5);
        ASSERT_TRUE(quick->ResultsCurrent());
        quick->Command2_Click();
        FormSubHeader* dialog = formSubHeader();
        ASSERT_TRUE(dialog->isVisible());
        // Job files pile up over the cases, so each case counts from here.
        const int printed = int(testing_support::printer().jobFiles.size());

        c.change();
        // Both signs of stale results have to turn at once: the button goes off, and
        // ResultsCurrent() is what the open dialog's refusal is expected to agree with.
        EXPECT_FALSE(quick->Command2->isEnabled());
        EXPECT_FALSE(quick->ResultsCurrent());
        // The answer is queued before the click, because the refusal is a message that needs one.
        testing_support::messages().setNextAnswer(platform::ResultOk);
        dialog->CmdContinue_Click();
        EXPECT_EQ(testing_support::messages().shownTexts(), QStringList { refusal });
        EXPECT_EQ(testing_support::printer().jobFiles.size(), printed);
        EXPECT_FALSE(dialog->TxtPrinting->isVisibleTo(dialog));
        testing_support::messages().clear();

        // The next Calculate makes the entries on screen the sheet's again.
        quick->txtSearchFor->setText(QStringLiteral("1"));
        // The click is made directly and not through Calculate(5), which would choose module 5 and
        // the third criterion again and so undo the change under test.
        quick->CmdCalculate_Click();
        testing_support::messages().clear();
        ASSERT_TRUE(quick->Command2->isEnabled());
        // This is the dialog that refused a moment ago; it has to print now without being opened
        // again.
        dialog->CmdContinue_Click();
        EXPECT_TRUE(testing_support::messages().shown().isEmpty());
        ASSERT_EQ(testing_support::printer().jobFiles.size(), printed + 1);
        const QString sheet = PdfText(testing_support::printer().jobFiles.last());
        EXPECT_TRUE(sheet.contains(QLatin1String(c.model))) << sheet.toStdString();
        const QStringList texts = Texts(Sheet());
        EXPECT_TRUE(texts.contains(vb::Str(coilState().gFaceArea) + QLatin1Char(' ')));
        // An entry of 42 is printed as the number between blanks, so the text looked for is built
        // from the selector's own box in the same way.
        EXPECT_TRUE(
            texts.contains(vb::Str(vb::Val(quick->ComboTempOfFluidInCoil->text())) + QLatin1Char(' ')));
        // The two windows have to agree on the entering water, whichever of them the case typed it
        // into.
        EXPECT_EQ(form->ComboTempOfFluidInCoil->text(), quick->ComboTempOfFluidInCoil->text());
        // Cancel puts the dialog away, so the next case opens it again through the selector.
        dialog->Command1_Click();
    }
}

TEST_F(SubmittalTest, FailedCopyIsAbortedAndSaidOnce)
{
    Calculate(0);
    // The results are current, but one of their boxes now holds no number. The failure therefore
    // comes while the sheet is being made, after its job has started.
    quick->TxtleavingWaterTemp->setText(QStringLiteral("n/a"));
    testing_support::printer().printer().setCopyCount(3);
    testing_support::messages().setNextAnswer(platform::ResultOk);
    createFormSubHeader()->CmdContinue_Click();
    const QStringList jobs = testing_support::printer().jobFiles;
    // Three copies were asked for, yet there is one job: the first failure ends the run. Its file
    // is gone, and one message names the text that couldn't be used.
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_FALSE(QFile::exists(jobs[0]));
    ASSERT_EQ(testing_support::messages().shown().size(), 1);
    EXPECT_TRUE(testing_support::messages().shown()[0].text.contains(QStringLiteral("n/a")));
}

TEST_F(SubmittalTest, CancelledDialogPrintsNothingSilently)
{
    Calculate(0);
    // The next print dialog is answered with a cancel.
    testing_support::printer().nextDialogAnswers.push_back(false);
    FormSubHeader* dialog = createFormSubHeader();
    // Shown first, so that finding it still open after the cancelled print means something.
    dialog->show();
    dialog->CmdContinue_Click();
    EXPECT_TRUE(testing_support::printer().jobFiles.isEmpty());
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->TxtPrinting->isVisibleTo(dialog));
}

// "Cancel" pressed while the print dialog of "Print" is up, as a screen reader's press reaches it
// past the dialog: the print dialog ends as its Esc ends it, so the sheet the user cancelled never
// prints, and the window goes. Minimised instead, the window keeps its print dialog, whose Print
// then prints the sheet as ever.
TEST_F(SubmittalTest, CancelledOrMinimisedUnderItsPrintDialog)
{
    struct Case {
        const char* name;
        std::function<void(FormSubHeader*)> act;
        bool kept; // the print dialog is still up after the act, and is answered with its Print
    };
    const Case cases[] = {
        { "cancel", [](FormSubHeader* w) { w->Command1->click(); }, false },
        { "minimise", [](FormSubHeader* w) { w->showMinimized(); }, true },
    };
    Calculate(5);
    // This print service puts up real modal dialogs, and it takes the place of the usual one for
    // the rest of the test. Jobs are therefore counted on this object.
    const auto printer = std::make_shared<testing_support::ModalPrintDialogs>(mFolder.file("jobs"));
    platform::setPrintService(printer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quick->Command2_Click();
        FormSubHeader* dialog = formSubHeader();
        QApplication::setActiveWindow(dialog);
        const qsizetype printed = printer->jobFiles.size();
        bool kept = false;
        // Set up before the click, because the click doesn't return while the print dialog is up.
        // The function runs inside that dialog's loop: it does the act, then looks for a modal
        // dialog still standing. After a cancel there is none; after minimising it is there and is
        // accepted, which ends the loop.
        testing_support::CloseUnderModal press(dialog, [&] {
            c.act(dialog);
            if (auto* print = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                kept = true;
                print->accept();
            }
        });

        // Returns only when the print dialog has ended, by either way.
        dialog->CmdContinue->click();

        EXPECT_TRUE(press.closed());
        EXPECT_TRUE(press.dialogInside());
        EXPECT_EQ(kept, c.kept);
        // No modal dialog may be left behind, as it would block the other windows.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(printer->jobFiles.size(), printed + (c.kept ? 1 : 0));
        // Qt counts a minimised window as visible, so this tells a window that was closed from one
        // that was only minimised.
        EXPECT_EQ(dialog->isVisible(), c.kept);
        EXPECT_EQ(dialog->isMinimized(), c.kept);
        EXPECT_FALSE(dialog->TxtPrinting->isVisibleTo(dialog));
        EXPECT_TRUE(testing_support::messages().shown().isEmpty());
    }
}

TEST_F(SubmittalTest, DialogKeepsItsEntriesAndStartsInTheProjectBox)
{
    quick->Command2_Click();
    FormSubHeader* dialog = formSubHeader();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Data for Submittal"));
    // focusWidget() names the child that has or will get the focus, so the check holds even when
    // the window isn't the active one.
    EXPECT_EQ(dialog->focusWidget(), dialog->TXTProject);
    dialog->TXTTag->setText(QStringLiteral("AHU-3"));
    dialog->Command1_Click();
    EXPECT_FALSE(dialog->isVisible());
    quick->Command2_Click();
    // Cancel hides the dialog and doesn't destroy it: the same object comes back with its texts.
    EXPECT_EQ(formSubHeader(), dialog);
    EXPECT_EQ(dialog->TXTTag->text(), QStringLiteral("AHU-3"));
}

TEST_F(SubmittalTest, DrawingWindowRedrawsTheChosenModuleFromClean)
{
    quick->OptCoil[5]->setChecked(true);
    quick->CmdDrawing_Click();
    Form5* drawing = form5();
    ASSERT_NE(drawing, nullptr);
    EXPECT_TRUE(drawing->isVisible());
    const QImage chilled = drawing->image();
    quick->OptCoil[0]->setChecked(true);
    quick->CmdDrawing_Click();
    const QImage hot = drawing->image();
    // The two drawings have to differ, or the comparison at the end would pass without a redraw.
    EXPECT_NE(chilled, hot);
    quick->OptCoil[5]->setChecked(true);
    quick->CmdDrawing_Click();
    EXPECT_EQ(drawing->image(), chilled) << "nothing of the earlier drawing remains";
}

TEST_F(SubmittalTest, PicturesOfTheDrawingAndTheSheet)
{
    Calculate(5);
    coilState().gBrand = QStringLiteral("ORLA");
    quick->CmdDrawing_Click();
    if (const QString file = testing_support::pictureFile(QStringLiteral("kelvane-form5.png"));
        !file.isEmpty())
        EXPECT_TRUE(form5()->grab().save(file));
    createFormSubHeader()->TXTProject->setText(QStringLiteral("Hall B"));
    createFormSubHeader()->CmdContinue_Click();
    ASSERT_EQ(testing_support::printer().jobFiles.size(), 1);
    if (const QString file = testing_support::pictureFile(QStringLiteral("kelvane-sheet.pdf"));
        !file.isEmpty()) {
        // QFile::copy refuses to write over an existing file, so the one from an earlier run goes
        // first.
        QFile::remove(file);
        EXPECT_TRUE(QFile::copy(testing_support::printer().jobFiles[0], file));
    }
}

TEST_F(SubmittalTest, DialogCaptionsShowTheirWholeText)
{
    FormSubHeader* dialog = createFormSubHeader();
    // Showing the dialog settles its layout, and the positions read below depend on that.
    dialog->show();
    struct Case {
        QLabel* label;
        QLineEdit* box;
    };
    for (const Case& c :
        { Case { dialog->Label19, dialog->TXTProject }, Case { dialog->Label17, dialog->TXTTag } }) {
        SCOPED_TRACE(c.label->text().toStdString());
        // Tall and wide enough for the font, descenders included.
        const QFontMetrics metrics(c.label->font());
        EXPECT_GE(c.label->height(), metrics.height());
        EXPECT_GE(c.label->contentsRect().width(), metrics.horizontalAdvance(c.label->text()));
        // Still beside its box, on the box's line.
        EXPECT_LT(c.label->geometry().right(), c.box->geometry().left());
        // Labels and boxes differ in height, so their middles may be up to three pixels apart.
        EXPECT_NEAR(c.label->geometry().center().y(), c.box->geometry().center().y(), 3);
    }
}

TEST_F(SubmittalTest, EveryCaptionSharesItsLineWithItsValue)
{
    // The captions of both kinds of sheet are listed together; the loop skips texts that are in
    // neither list, and the count further down tells how many a sheet has to show.
    const QStringList leftCaptions = { "Entering Water Temp., F", "(U.S.) Gal per Minute",
        "Entering Air Dry Bulb, F", "Entering Air Wet Bulb, F", "Glycol %", "Total Cooling Cap., BTU/Hr",
        "Total Heating Cap., BTU/Hr", "Sensible Cap., BTU/Hr" };
    const QStringList rightCaptions = { "Leaving Water Temp., F", "Leaving Air Dry Bulb, F",
        "Leaving Air Wet Bulb, F", "Face Velocity, fpm", "Volume Flow Rate, cfm",
        "Air Pressure Drop, In. H2O", "Water Press. Drop, Ft H2O" };
    for (int module : { 0, 5 }) {
        SCOPED_TRACE(module);
        Calculate(module);
        const auto items = Sheet();
        std::vector<PrintItem> texts;
        for (const PrintItem& i : items)
            if (i.kind == PrintItem::Text && !i.text.isEmpty())
                texts.push_back(i);
        // Empty at the start of each module. The first value found in a column sets its position,
        // and the later ones have to match it.
        std::optional<double> leftValueX, rightValueX;
        int captions = 0;
        // Written as k + 1 < size because size() is unsigned: size() - 1 would wrap round for an
        // empty list. It also keeps the value after the caption within the list.
        for (size_t k = 0; k + 1 < texts.size(); ++k) {
            const bool left = leftCaptions.contains(texts[k].text);
            if (!left && !rightCaptions.contains(texts[k].text))
                continue;
            ++captions;
            SCOPED_TRACE(texts[k].text.toStdString());
            const PrintItem& value = texts[k + 1];
            EXPECT_DOUBLE_EQ(value.from.y(), texts[k].from.y());
            EXPECT_GT(value.from.x(), texts[k].to.x());
            // The values of a column stand one under the other.
            std::optional<double>& column = left ? leftValueX : rightValueX;
            if (!column)
                column = value.from.x();
            EXPECT_DOUBLE_EQ(value.from.x(), *column);
        }
        // Of the 15 captions the cooling sheet lacks only the heating capacity, which leaves 14.
        // The heating sheet lacks the cooling capacity, both wet bulbs and the sensible capacity,
        // which leaves 11.
        EXPECT_EQ(captions, module == 5 ? 14 : 11);
        // Both columns must have been found before their positions are read.
        ASSERT_TRUE(leftValueX && rightValueX);
        EXPECT_LT(*leftValueX, 101);
    }

    // On paper: each row of the two tables is one line of the page, a value after each caption.
    createFormSubHeader()->CmdContinue_Click();
    ASSERT_EQ(testing_support::printer().jobFiles.size(), 1);
    const QStringList lines = PdfText(testing_support::printer().jobFiles[0]).split(QLatin1Char('\n'));
    struct Row {
        const char* left;
        const char* right;
    };
    for (const Row& r : { Row { "Entering Water Temp., F", "Leaving Water Temp., F" },
             Row { "Entering Air Wet Bulb, F", "Face Velocity, fpm" },
             Row { "Glycol %", "Volume Flow Rate, cfm" },
             Row { "Total Cooling Cap., BTU/Hr", "Air Pressure Drop, In. H2O" },
             Row { "Sensible Cap., BTU/Hr", "Water Press. Drop, Ft H2O" } }) {
        SCOPED_TRACE(r.left);
        // One line only may hold the caption; two would mean it printed twice, none that it was
        // broken up.
        const QStringList found = lines.filter(QLatin1String(r.left));
        ASSERT_EQ(found.size(), 1);
        // Blanks, an optional sign, then digits with an optional point. The digits before the
        // point may be absent, so .25 matches as well as 45 and 52.5.
        const QString number = QStringLiteral(" +-?[0-9]*\\.?[0-9]+");
        // The captions contain points, which a pattern would take for any character, so they are
        // escaped.
        const QRegularExpression row(QRegularExpression::escape(QLatin1String(r.left)) + number
            + QStringLiteral(" +") + QRegularExpression::escape(QLatin1String(r.right)) + number);
        EXPECT_TRUE(row.match(found[0]).hasMatch()) << found[0].toStdString();
    }
}

// A long project prints whole, set smaller while one line holds it and wrapped under its first
// line beyond that, short of the date; a long tag likewise short of the rule's end; both above
// the drawing (smaller still when they need it) and clear of every other text of the header, at
// the longest the boxes take. Ordinary entries keep their place and their 12 points.
TEST_F(SubmittalTest, LongProjectAndTagPrintWholeAboveTheDrawing)
{
    Calculate(5);
    coilState().gBrand = QStringLiteral("Tarno");
    FormSubHeader* dialog = createFormSubHeader();
    // The limit is read from the box itself, so the longest cases follow it if it changes.
    const int longest = dialog->TXTProject->maxLength();
    EXPECT_EQ(dialog->TXTTag->maxLength(), longest);
    struct Case {
        const char* name;
        QString project, tag;
        int projectLines; // 0: more than one
        bool smaller;
    };
    const Case cases[] = {
        { "ordinary", "Hall B", "AHU-3", 1, false },
        { "a 78-character project", Typed(78), "AHU-3", 0, true },
        { "both at their longest", Typed(longest), Typed(longest), 0, true },
        { "both one word at their longest", Typed(longest, true), Typed(longest, true), 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog->TXTProject->setText(c.project);
        dialog->TXTTag->setText(c.tag);
        // A line edit cuts a text that is longer than its limit; this makes sure the case tests
        // the entry it names.
        ASSERT_EQ(dialog->TXTProject->text(), c.project);
        const auto items = Sheet();
        // The drawing comes first, in twips from the printable area's corner; the header starts
        // with the maker's word, in millimetres from 21 mm right of and 7 mm below that corner.
        const auto header
            = std::find_if(items.begin(), items.end(), [](const PrintItem& i) { return i.text == "TARNO "; });
        ASSERT_NE(header, items.end());
        // Starts far below any page, so the first item drawn replaces it.
        double drawingTop = 1e9;
        for (auto i = items.begin(); i != header; ++i) {
            // The top of an item depends on its kind: the higher end of a line, the starting point
            // of a text, and for circles and arcs the centre less the larger radius. In the
            // header's millimetres a top of 2864 twips is 2864 / 1440 * 25.4 - 7 = 43.5.
            const double top = i->kind == PrintItem::Line ? std::min(i->from.y(), i->to.y())
                : i->kind == PrintItem::Text              ? i->from.y()
                                             : i->from.y() - std::max(i->radius, i->verticalRadius);
            drawingTop = std::min(drawingTop, top / 1440 * 25.4 - 7);
        }
        // Each search starts where the one before it ended, so the order Project, Tag, conditions
        // is checked too. If one isn't found, the later searches also reach the end, and the
        // single check on the last covers them all.
        const auto label
            = std::find_if(header, items.end(), [](const PrintItem& i) { return i.text == "Project: "; });
        const auto tagLabel
            = std::find_if(label, items.end(), [](const PrintItem& i) { return i.text == "Tag: "; });
        const auto conditions = std::find_if(
            tagLabel, items.end(), [](const PrintItem& i) { return i.text == "Entering Fluid Properties"; });
        ASSERT_NE(conditions, items.end());
        // The entry starts where its caption ends, and wrapped lines have to start at the same
        // place.
        const double projectX = label->to.x();
        const double tagX = tagLabel->to.x();
        QString project, tag;
        int projectLines = 0;
        bool smaller = false;
        std::vector<std::pair<const PrintItem*, QRectF>> boxes;
        for (auto i = header; i != conditions; ++i) {
            if (i->kind != PrintItem::Text)
                continue;
            // Measured without the blanks at the end of the text, so a line wrapped after a blank
            // isn't counted as wider than it looks.
            const QRectF box(i->from, ShownSize(*i));
            // Between the two captions stand the project's lines and the date, so whatever isn't
            // the date belongs to the project. Texts after the tag's caption, up to the
            // conditions, belong to the tag.
            if (i > label && i < tagLabel && i->text != "Tuesday March  05, 2024  2:07pm") {
                EXPECT_EQ(i->from.x(), projectX);
                // The project stops 2 mm short of the date, which starts at 90. The tiny allowance
                // takes up rounding.
                EXPECT_LE(box.right(), 88 + 1e-9);
                // The lines are joined as they were drawn, blanks included, so that the whole can
                // be compared with the entry: a character lost or doubled at a wrap shows up.
                project += i->text;
                ++projectLines;
                smaller = smaller || i->fontSize < 12;
            } else if (i > tagLabel) {
                EXPECT_EQ(i->from.x(), tagX);
                tag += i->text;
                smaller = smaller || i->fontSize < 12;
            }
            if (i >= label) {
                // Eighty of the widest capital take 7.5 points to stand above the drawing.
                EXPECT_GE(i->fontSize, 7.5);
                EXPECT_LE(box.bottom(), drawingTop) << i->text.left(40).toStdString();
            }
            EXPECT_LE(box.right(), 170 + 1e-9) << i->text.left(40).toStdString();
            // Each text is compared with all those before it, so every pair is covered once. The
            // box is drawn in by a hair first, because a value touches its caption and that isn't
            // an overlap.
            for (const auto& [other, otherBox] : boxes)
                EXPECT_FALSE(box.adjusted(1e-6, 1e-6, -1e-6, -1e-6).intersects(otherBox))
                    << i->text.left(40).toStdString() << " over " << other->text.left(40).toStdString();
            // Texts of blanks alone show nothing and can't be overprinted.
            if (!i->text.trimmed().isEmpty())
                boxes.emplace_back(&*i, box);
        }
        // A plain true or false check, so that a failure prints at most 100 characters and not two
        // whole entries.
        EXPECT_TRUE(project == c.project) << project.left(100).toStdString();
        EXPECT_TRUE(tag == c.tag) << tag.left(100).toStdString();
        EXPECT_EQ(smaller, c.smaller);
        if (c.projectLines)
            EXPECT_EQ(projectLines, c.projectLines);
        else
            EXPECT_GT(projectLines, 1);
        // The date stays at its column on the project's first line.
        const PrintItem* date = nullptr;
        for (const PrintItem& i : items)
            if (i.text == "Tuesday March  05, 2024  2:07pm")
                date = &i;
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->from, QPointF(90, 16));
        EXPECT_EQ(label->from, QPointF(0, 16));

        // On paper as well, for a person to look at.
        const QString file = testing_support::pictureFile(
            QStringLiteral("kelvane-submittal-entries-%1.pdf").arg(&c - cases));
        if (!file.isEmpty()) {
            // Emptied so that the count of one below holds for each case.
            testing_support::printer().jobFiles.clear();
            dialog->CmdContinue_Click();
            ASSERT_EQ(testing_support::printer().jobFiles.size(), 1);
            QFile::remove(file);
            EXPECT_TRUE(QFile::copy(testing_support::printer().jobFiles[0], file));
        }
    }

    // The longest date, set smaller, ends at the rule as well.
    platform::setClockOverride(QDateTime(QDate(2026, 9, 30), QTime(12, 59)));
    dialog->TXTProject->setText(Typed(longest));
    const auto items = Sheet();
    const auto date = std::find_if(items.begin(), items.end(),
        [](const PrintItem& i) { return i.text == "Wednesday September  30, 2026  12:59pm"; });
    ASSERT_NE(date, items.end());
    EXPECT_EQ(date->from, QPointF(90, 16));
    // The date starts at 90 and the rule ends at 170, so it has 80 mm. At 12 points this one is
    // too wide, hence the smaller type.
    EXPECT_LE(date->from.x() + ShownSize(*date).width(), 170 + 1e-9);
    EXPECT_LT(date->fontSize, 12);
}
