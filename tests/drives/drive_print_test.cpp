// The alternate drives printout: the letterhead with the customer card, the fan and drive inputs
// in both units, every drive with its bushing reference and two-belt mark, the table continued on
// new pages under its headings, and the whole printout through the print sink (the missing card
// included).

#include "support/demo_template.h"
#include "support/pdf_pages.h"
#include "support/test_support.h"

#include "drives/contract_card.h"
#include "drives/drive_commands.h"
#include "drives/drive_print.h"
#include "drives/drive_sl2.h"
#include "drives/shaft_print.h"
#include "platform/catalogue_db.h"
#include "platform/dbf_file.h"
#include "platform/gui/print_surface.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/report_output.h"
#include "platform/gui/report_preview.h"
#include "platform/message_service.h"
#include "selection/drive_seam.h"
#include "shell/globals.h"
#include "shell/maker_letterhead.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>

using platform::PrintItem;
using platform::PrintSurface;
using testing_support::messages;
using testing_support::printer;

namespace {

// Every field is filled so that each card line has something to print; tests that need a gap clear
// fields on their own copy. Phone and fax are bare ten-digit strings because the printout does the
// grouping: 2045550188 comes out as (204) 555-0188.
ContractCard FullCard()
{
    ContractCard card;
    card.name = QStringLiteral("Prairie Air Systems");
    card.street = QStringLiteral("55 Portage Avenue");
    card.city = QStringLiteral("Brandon");
    card.prov = QStringLiteral("MB");
    card.country = QStringLiteral("Canada");
    card.postal = QStringLiteral("R7A 1A1");
    card.contact = QStringLiteral("Lee Moreau");
    card.phone = QStringLiteral("2045550188");
    card.fax = QStringLiteral("2045550189");
    return card;
}

// Builds the page by hand, so painting needs no window or catalogue. Units and motor speed stay at
// the struct's defaults, which print inches and 1750. Rows alternate by index: even ones have the
// listed bushing 7 and the single-groove AK64, odd ones the unlisted 999 and the two-groove
// 2B5V94, so two drives already cover both bushing and both belt cases.
AlternateDrivesPage SamplePage(int drives)
{
    AlternateDrivesPage page;
    page.seriesCaption = QStringLiteral("Series 585 - Airfoil Model 585-18");
    // The padding here and in the part number is deliberate: both are expected trimmed on paper,
    // while the motor HP below keeps its leading spaces.
    page.model = QStringLiteral("  585-18");
    page.partNumber = QStringLiteral(" 585018");
    page.wheelDiameter = QStringLiteral("12");
    page.shaftDiameter = QStringLiteral("1.4375");
    page.motorFrame = QStringLiteral("184T Fr");
    page.motorHp = QStringLiteral("  5.00");
    page.motorPosition = QStringLiteral("W");
    page.centreDistance = QStringLiteral("18.5");
    page.requiredRpm = QStringLiteral("1450");
    // No sheave of their own: the belts follow the printed pulley's grooves.
    for (int i = 0; i < drives; ++i)
        page.drives.push_back({ QStringLiteral("1VP56 x 1-1/8"), QStringLiteral("3"),
            QStringLiteral("B45 \\ 4L470"), i % 2 ? QStringLiteral("999") : QStringLiteral("7"),
            i % 2 ? QStringLiteral("2B5V94") : QStringLiteral("AK64"), QStringLiteral("1402"),
            QStringLiteral("1610"), QString() });
    return page;
}

// Paints straight onto a measuring surface and inspects the recorded items, so position, font and
// page breaks can be checked without a printer, a database or the drive window.
class DrivePrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        mBushings = mTemp.file(QStringLiteral("BUSHING.DTA"));
        // The file is closed when this local goes out of scope, so its lines are on disk before a
        // test paints.
        QFile file(mBushings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each line pairs a bushing number with its quoted reference. 999 and 4 are left out on
        // purpose, because tests use them as unlisted numbers.
        file.write("3,\"SH 1-1/8\"\r\n7,\"SK 1-7/16\"\r\n12,\"SF 1-15/16\"\r\n");
    }

    // The page painted on a measuring surface (US Letter, half-inch margins).
    std::vector<PrintItem> paint(
        const AlternateDrivesPage& page, const ContractCard& card, double height = 10 * 1440)
    {
        // Letter paper of 8.5 by 11 inches less half an inch on each side leaves 7.5 by 10. Item
        // positions are in twips, 1440 to the inch, hence the default height of 10 * 1440.
        PrintSurface surface(QSizeF(7.5, 10), 600);
        surface.begin();
        PaintAlternateDrives(surface, page, card, mBushings, height);
        return surface.items();
    }

    // Returns the first item in paint order whose whole text matches, spaces included, or nullptr.
    // The pointer refers into the caller's vector, which must therefore be a named variable that
    // outlives it.
    static const PrintItem* find(const std::vector<PrintItem>& items, const QString& text)
    {
        for (const PrintItem& item : items)
            if (item.kind == PrintItem::Text && item.text == text)
                return &item;
        return nullptr;
    }
    // Copies the strings, so unlike find it can be given the temporary result of paint. Empty
    // texts are dropped.
    static QStringList texts(const std::vector<PrintItem>& items)
    {
        QStringList list;
        for (const PrintItem& item : items)
            if (item.kind == PrintItem::Text && !item.text.isEmpty())
                list << item.text;
        return list;
    }

    testing_support::TempFolder mTemp;
    QString mBushings;
};

TEST_F(DrivePrint, LetterheadFanInputsAndEveryDrive)
{
    // Two drives are enough for both kinds of row: the first has a listed bushing and one belt,
    // the second an unlisted bushing and two belts.
    const std::vector<PrintItem> items = paint(SamplePage(2), FullCard());
    // Painting sets this global left edge; the card lines, section titles and row numbers below
    // are all expected at the same 500.
    EXPECT_EQ(gPrintLeft, 500);
    struct Expected {
        const char* text;
        // In twips; a negative value means the position is not checked.
        double x;
        bool bold;
    };
    // Texts must match exactly, so trailing blanks such as the one in "Wheel Dia.: " count. The
    // bushing cell joins reference and number with a backslash: 7 is listed as SK 1-7/16 and
    // prints "SK 1-7/16\7", while 999 has no reference and leaves just "\999".
    const Expected expected[] = {
        { "Prairie Air Systems", 500, true },
        { "Brandon MB Canada R7A 1A1", 500, true },
        { "Attn: Lee Moreau", 500, true },
        { "Phone: (204) 555-0188", 500, true },
        { "Fax:", 500, true },
        { "(204) 555-0189", 1230, true },
        { "Series Information", 500, true },
        { "Series 585 - Airfoil Model 585-18", 2750, true },
        { "Model :", 1000, true },
        { "585-18", 2100, false },
        { "585018", 5560, false },
        { "Wheel Dia.: ", 1000, true },
        { "1.4375", 5560, false },
        { "Motor Frame : ", 2750, true },
        { "184T Fr", -1, false },
        { "  5.00", -1, false },
        { "1750", -1, false },
        { "Req'd RPM : ", 2750, true },
        { "#", 500, true },
        { "Turns", 3500, true },
        { "Blower Pulley", 4300, true },
        { " 1 ", 500, false },
        { "1VP56 x 1-1/8", 900, false },
        { "3", 3600, false },
        { "AK64", 4200, false },
        { "SK 1-7/16\\7", 5900, false },
        { "B45 \\ 4L470", 7900, false },
        { "1402", 9700, false },
        { "1610", 10360, false },
        // An unlisted bushing prints alone; a printed 2B pulley takes two belts.
        { "\\999", 5900, false },
        { "B45 \\ 4L470 (2)", 7900, false },
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.text);
        const PrintItem* item = find(items, QString::fromLatin1(e.text));
        // A missing text ends the whole test here, before the pointer is used.
        ASSERT_NE(item, nullptr);
        if (e.x >= 0)
            EXPECT_DOUBLE_EQ(item->from.x(), e.x);
        EXPECT_EQ(item->bold, e.bold);
    }
    // The maker's block beside the card, the title in 12 points on the fax row.
    for (int line = 0; line < 5; ++line) {
        const PrintItem* maker = find(items, QString::fromLatin1(kMakerAddress[line]));
        ASSERT_NE(maker, nullptr);
        // 8640 twips is six inches, one common column for the five address lines.
        EXPECT_DOUBLE_EQ(maker->from.x(), 8640);
    }
    const PrintItem* title = find(items,
        QStringLiteral("ALTERNATE DRIVE SPECIFI"
                       "CATIONS"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontSize, 12);
    EXPECT_DOUBLE_EQ(title->from.y(), find(items, QStringLiteral("Fax:"))->from.y());
    EXPECT_TRUE(find(items, QStringLiteral("Series Information"))->underline);
    EXPECT_EQ(find(items, QStringLiteral("1VP56 x 1-1/8"))->fontSize, 9);
    // The table ends on a double rule 30 twips apart; every rule is 10500 twips long.
    std::vector<const PrintItem*> rules;
    // Items keep their paint order, so the last two rules collected are the pair that closes the
    // table.
    for (const PrintItem& item : items)
        if (item.kind == PrintItem::Line)
            rules.push_back(&item);
    // Also guards the access to the last but one rule below.
    ASSERT_GE(rules.size(), 5u);
    for (const PrintItem* rule : rules)
        EXPECT_DOUBLE_EQ(rule->to.x() - rule->from.x(), 10500);
    EXPECT_DOUBLE_EQ(rules.back()->from.y() - rules[rules.size() - 2]->from.y(), 30);
}

// One belt a groove of the blower sheave: the count follows the sheave's own name ("2BK72"), also
// where the printed pulley is a maker's number that does not begin with it ("M-2BK72SDS").
TEST_F(DrivePrint, BeltCountFollowsTheBlowerSheave)
{
    struct Case {
        const char* name;
        const char* blowerPulley;
        // Printed in full in the pulley column, whatever the belt count is taken from.
        const char* blowerSheave;
        // Empty means that no sheave is given and the count comes from the printed pulley instead.
        const char* belt; // as printed
    };
    // The digits in front of the name are the groove count: 2BK72 gives "(2)" and 3BK80 gives
    // "(3)", while BK67 has none and gets no mark. Read from the printed "M-2BK72SDS", which
    // begins with a letter, the count would be lost.
    const Case cases[] = {
        { "maker's number of a two-groove sheave", "M-2BK72SDS \\ 2BK72 (SDS)", "2BK72", "B45 \\ 4L470 (2)" },
        { "maker's number of a three-groove sheave", "M-3BK80SDS \\ 3BK80 (SDS)", "3BK80",
            "B45 \\ 4L470 (3)" },
        { "maker's number of a single groove", "M-BK67SDS \\ BK67 (SDS)", "BK67", "B45 \\ 4L470" },
        { "catalogue name, no sheave given", "2B5V94", "", "B45 \\ 4L470 (2)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlternateDrivesPage page = SamplePage(1);
        page.drives[0].blowerPulley = QString::fromLatin1(c.blowerPulley);
        page.drives[0].blowerSheave = QString::fromLatin1(c.blowerSheave);
        const std::vector<PrintItem> items = paint(page, FullCard());
        const PrintItem* pulley = find(items, QString::fromLatin1(c.blowerPulley));
        ASSERT_NE(pulley, nullptr);
        EXPECT_DOUBLE_EQ(pulley->from.x(), 4200);
        // find compares whole texts, so the unmarked belt of the single-groove case would not be
        // found if a count had been added to it.
        const PrintItem* belt = find(items, QString::fromLatin1(c.belt));
        ASSERT_NE(belt, nullptr);
        EXPECT_DOUBLE_EQ(belt->from.x(), 7900);
    }
}

TEST_F(DrivePrint, UnitsSpeedsAndMissingCardFields)
{
    struct Case {
        const char* name;
        bool imperial;
        // 2 prints 3450 and 3 prints the text of the Other box.
        int rpmOption;
        const char* other;
        // Wheel and shaft are given in inches in both unit systems; the printout converts them.
        const char* wheel;
        const char* shaft;
        // Whole printed texts, not fragments: "Wheel Dia.:" and "Wheel Dia.: " are different
        // entries, and the trailing blank tells the inch label from the metric one.
        QStringList present;
        QStringList absent;
    };
    // The wheel is printed in centimetres and the shaft in millimetres: 12 x 2.54 = 30.48 cm, and
    // 1.4375 x 25.4 = 36.5125, shown as 36.51 mm. Whole inches show that no padding zeros are
    // added: 10 gives 25.4 cm, not 25.40. The Other speed is printed with a blank on either side.
    const Case cases[] = {
        { "si", false, 2, "", "12", "1.4375", { "Wheel Dia.:", "30.48 cm", "36.51 mm", "3450" },
            { "Wheel Dia.: " } },
        { "si_whole", false, 1, "", "10", "1", { "25.4 cm", "25.4 mm" }, {} },
        { "other_speed", true, 3, "1800", "12", "1.4375", { " 1800 ", "12" }, { "1750", "3450" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlternateDrivesPage page = SamplePage(1);
        page.imperial = c.imperial;
        page.motorRpmOption = c.rpmOption;
        page.rpmOtherText = QString::fromLatin1(c.other);
        page.wheelDiameter = QString::fromLatin1(c.wheel);
        page.shaftDiameter = QString::fromLatin1(c.shaft);
        const QStringList printed = texts(paint(page, FullCard()));
        for (const QString& text : c.present)
            EXPECT_TRUE(printed.contains(text)) << text.toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(printed.contains(text)) << text.toStdString();
    }

    // A card without city, contact or fax: the maker's lines stand alone, "Fax:" stays.
    ContractCard card = FullCard();
    // Province, country and postal code stay filled, so an empty city alone has to suppress the
    // whole line.
    card.city.clear();
    card.contact.clear();
    card.fax.clear();
    const std::vector<PrintItem> items = paint(SamplePage(1), card);
    const PrintItem* makerLine3 = find(items, QString::fromLatin1(kMakerAddress[2]));
    ASSERT_NE(makerLine3, nullptr);
    // Texts of one printed row share exactly the same y, so this picks out everything beside the
    // maker's third line; only empty texts may be there.
    for (const PrintItem& item : items)
        if (item.kind == PrintItem::Text && item.from.y() == makerLine3->from.y())
            EXPECT_TRUE(item.text == makerLine3->text || item.text.isEmpty()) << item.text.toStdString();
    const QStringList printed = texts(items);
    // The texts are joined first because contains on the list would match only an entry that is
    // exactly "Attn:", not one followed by a name.
    EXPECT_FALSE(printed.join('|').contains(QLatin1String("Attn:")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Fax:")));
}

TEST_F(DrivePrint, LongTableGoesOnUnderItsHeadings)
{
    const double height = 10 * 1440;
    // 101 drives need at least three pages, so the table is continued more than once, and the
    // numbers reach three digits.
    const std::vector<PrintItem> items = paint(SamplePage(101), FullCard(), height);
    int pages = 1;
    QStringList numbers;
    bool headingsFirst = true;
    // Walks by index because a page break has to look at the items that follow it.
    for (size_t i = 0; i < items.size(); ++i) {
        const PrintItem& item = items[i];
        if (item.kind == PrintItem::NewPage) {
            ++pages;
            // A continued page starts with the two heading rows.
            headingsFirst
                = headingsFirst && i + 2 < items.size() && items[i + 1].text == QLatin1String("Min.");
            continue;
        }
        // A text starts at least 230 twips above the bottom so that its line still fits: with a
        // height of 14400 the lowest start is 14170. A rule has no height and may lie on the edge
        // itself.
        if (item.kind == PrintItem::Text && !item.text.isEmpty())
            EXPECT_LE(item.from.y() + 230, height) << item.text.toStdString();
        if (item.kind == PrintItem::Line)
            EXPECT_LE(item.from.y(), height);
        // Row numbers are printed as " 1 ", and the leading blank tells them from the card lines
        // and headings that start at the same left edge.
        if (item.kind == PrintItem::Text && item.from.x() == 500 && item.text.startsWith(QLatin1Char(' ')))
            numbers << item.text.trimmed();
    }
    EXPECT_GE(pages, 3);
    EXPECT_TRUE(headingsFirst);
    // Together with the first and last number this shows that no row is dropped or printed twice
    // where a page ends.
    ASSERT_EQ(numbers.size(), 101);
    EXPECT_EQ(numbers.first(), QStringLiteral("1"));
    EXPECT_EQ(numbers.last(), QStringLiteral("101"));

    // Reading BUSHING.DTA: the first pair of the number, none for an unlisted one.
    EXPECT_EQ(BushingReference(mBushings, QStringLiteral("12")), QStringLiteral("SF 1-15/16"));
    // An unlisted number gives an empty text, whereas a file that cannot be opened throws, so the
    // two cases stay distinguishable.
    EXPECT_EQ(BushingReference(mBushings, QStringLiteral("4")), QString());
    EXPECT_THROW(
        BushingReference(mTemp.file(QStringLiteral("none.dta")), QStringLiteral("3")), std::runtime_error);
}

// Runs on a private copy of the demo folder, because these tests read the active customer card
// from the database and one of them rewrites its table.
class DrivePrintout : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHome = testing_support::OpenDemoCopy(mTemp);
        ASSERT_FALSE(mHome.isEmpty());
    }

    void deactivateCards()
    {
        // Clears the ACTIVE column of every card in the file itself, then has the open database
        // reload the table so that the next card lookup sees the change.
        platform::DbfTable table = platform::readDbf(gDbfDb->tablePath(QStringLiteral("Contract")));
        const int active = 1; // CODE, ACTIVE, ...
        for (QVariantList& row : table.rows)
            row[active] = 0;
        platform::writeDbf(gDbfDb->tablePath(QStringLiteral("Contract")), table);
        gDbfDb->reloadTable(QStringLiteral("Contract"));
    }

    testing_support::TempFolder mTemp;
    QString mHome;
};

// The printout opens as a report: its pages read back, printed through the print dialog (the
// sink makes it a PDF) and saved as PDF - also where no printer is installed, which once got
// only "The printer could not be started.".
TEST_F(DrivePrintout, OpensAsAReportThatPrintsAndSavesAsPdf)
{
    gImperialUnits = true;
    // The expected name is taken from the demo data rather than written here, so the checks below
    // follow the card that is active there.
    const std::optional<ContractCard> card = ReadActiveContractCard(*gDbfDb);
    ASSERT_TRUE(card);
    // Stays off while the report is created and saved as PDF, and is switched on only for the
    // print step.
    printer().printerInstalled = false;
    // Sixty drives run past the first page, which the checks on the continued table need.
    std::unique_ptr<platform::Report> report = CreateAlternateDrivesReport(SamplePage(60));
    ASSERT_TRUE(report);
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
    EXPECT_EQ(report->name(), QStringLiteral("rptAlternateDrives"));
    EXPECT_EQ(report->tag,
        QStringLiteral("ALTERNATE DRIVE SPECIFI"
                       "CATIONS"));
    ASSERT_GE(report->pageCount(), 2);
    const QString first = report->pages()[0].texts().join(' ');
    EXPECT_TRUE(first.contains(card->name)) << first.toStdString();
    EXPECT_TRUE(report->pages()[0].texts().contains(QStringLiteral("ALTERNATE DRIVE SPECIFI"
                                                                   "CATIONS")));
    // The letterhead sits on the paper where the printable area's corner puts it.
    const platform::PageItem* name = report->pages()[0].findText(card->name);
    ASSERT_NE(name, nullptr);
    // 500 is the left edge used by the painting, and 360 twips, a quarter of an inch, is the
    // offset of the printable area on the sheet.
    EXPECT_DOUBLE_EQ(name->rect.left(), 360 + 500);
    EXPECT_TRUE(report->pages()[1].texts().contains(QStringLiteral("Motor Pulley")));

    // Saved as PDF, text and all.
    const QString pdf = mTemp.file(QStringLiteral("drives.pdf"));
    QString error;
    ASSERT_TRUE(platform::WritePdf(report->pages(), pdf, report->tag, &error)) << error.toStdString();
    // Pages count from 1 here but from 0 in pages(). Collapsing the white space lets a label and
    // its value, which are painted as separate texts, be matched as one phrase.
    const QString saved = testing_support::pdfPageText(pdf, 1).simplified();
    EXPECT_TRUE(saved.contains(QLatin1String("Req'd RPM : 1450"))) << saved.toStdString();

    // Printed after the print dialog, on the printer chosen there.
    printer().printerInstalled = true;
    // The second argument asks for the print dialog, which the sink records as a call instead of
    // showing it.
    ASSERT_TRUE(platform::PrintReport(*report, true, &error)) << error.toStdString();
    EXPECT_TRUE(printer().calls.contains(QStringLiteral("dialog:Print")));
    ASSERT_EQ(printer().jobFiles.size(), 1);
    const QString file = printer().jobFiles.first();
    ASSERT_GE(testing_support::pdfPageCount(file), 2);
    const QString printed = testing_support::pdfPageText(file, 1).simplified();
    EXPECT_TRUE(printed.contains(QLatin1String("ALTERNATE DRIVE SPECIFI"
                                               "CATIONS")));
    EXPECT_TRUE(printed.contains(QLatin1String("Req'd RPM : 1450")));
    const QString second = testing_support::pdfPageText(file, 2).simplified();
    // The last row's number followed by its motor pulley: the table reaches its end on the second
    // page.
    EXPECT_TRUE(second.contains(QLatin1String("60 1VP56"))) << second.toStdString();
    // An empty path means that no copy is to be kept.
    if (const QString kept = testing_support::pictureFile(QStringLiteral("drives.pdf")); !kept.isEmpty())
        QFile::copy(file, kept);
}

TEST_F(DrivePrintout, PrintDrivesShowsEveryDriveFoundWhicheverTheWindowShows)
{
    gImperialUnits = true;
    // This fixture does not install the drive window, so the test does it here and undoes it at
    // its end.
    InstallDriveWindowSeam();
    DriveWindowSeam& drive = DriveWindow();
    drive.load();
    ASSERT_TRUE(drive.selectSeries(QStringLiteral("GKDI")));
    ASSERT_TRUE(drive.selectModel(QStringLiteral("GKDI-20")));
    drive.setRequiredRpm(QStringLiteral("800"));
    drive.selectMotorHp(2, false);
    DriveSl2* w = DriveSl2::instance();
    w->cmdCalculate_Click();
    // Next is clicked twice below, so at least three drives are needed for the window to stand on
    // the third.
    ASSERT_GE(w->mDriveCount, 3);
    // Moves the window off the first drive, so a printout that began at the drive shown would miss
    // the first rows.
    w->cmdNext_Click();
    w->cmdNext_Click();
    EXPECT_EQ(w->txtdrvsel->text(), QStringLiteral("3 of %1").arg(w->mDriveCount));
    // Print Drives opens the preview; nothing goes to a printer by itself.
    QString text;
    QStringList overlaps;
    // The checks on the preview sit in a callback; without this count the test would pass
    // unnoticed if the callback never met a preview.
    int previews = 0;
    QTimer whenShown; // the test's own: a timer left behind would outlive its captures
    whenShown.setSingleShot(true);
    // cmdPrint_Click does not return while the modal preview is open, so the preview has to be
    // examined and closed from its own event loop.
    whenShown.callOnTimeout([&] {
        auto* preview = qobject_cast<platform::ReportPreview*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        ++previews;
        for (const platform::Page& page : preview->report()->pages()) {
            text += page.texts().join(' ') + QLatin1Char(' ');
            // No two texts of a drive's row run into each other: the sheaves with their maker's
            // numbers, the bushing and the belt each stay in their column.
            const platform::PageItem* headings = page.findText(QStringLiteral("Blower Pulley"));
            // Limits the comparison to texts below the column headings, leaving out the
            // letterhead; a page without headings contributes nothing.
            const auto inTable = [headings](const platform::PageItem& item) {
                return item.kind == platform::PageItem::Text && headings
                    && item.rect.top() > headings->rect.top();
            };
            // Compares every pair in a row, meaning tops less than 1 apart. Since a must start
            // left of b, each clash is noted once: a text from 100 to 205 clashes with one
            // starting at 200, while one ending at 201 is within the tolerance of 1.
            for (const platform::PageItem& a : page.items)
                for (const platform::PageItem& b : page.items)
                    if (inTable(a) && inTable(b) && &a != &b && std::abs(a.rect.top() - b.rect.top()) < 1
                        && a.rect.left() < b.rect.left() && a.rect.right() > b.rect.left() + 1)
                        overlaps << a.text + QStringLiteral(" | ") + b.text;
        }
        if (const QString kept = testing_support::pictureFile(QStringLiteral("found-drives.pdf"));
            !kept.isEmpty())
            platform::WritePdf(preview->report()->pages(), kept, preview->report()->tag, nullptr);
        EXPECT_TRUE(preview->tool(QStringLiteral("Save as &PDF")));
        EXPECT_TRUE(preview->tool(QStringLiteral("&Print...")));
        // Ends the modal loop, which lets cmdPrint_Click return.
        preview->close();
    });
    // Started before the click; with a delay of 0 it fires as soon as an event loop runs, which is
    // the preview's.
    whenShown.start(0);
    w->cmdPrint_Click();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(printer().jobFiles.isEmpty());
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
    // Runs of blanks become single ones, so each row can be compared as one line of text whatever
    // the spacing between its columns.
    text = text.simplified();
    EXPECT_TRUE(text.contains(w->Label17->text())) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Model : GKDI-20")));
    EXPECT_TRUE(text.contains(QLatin1String("Motor RPM : 1750")));
    // Each drive's row as printed: the pulleys by the maker's numbers the window shows (Maska's),
    // and one belt a groove of the two-groove blower sheave, though its maker's number
    // ("M-2BK72SDS") does not begin with the groove count.
    for (const char* row : { "1 M-2VP36X58\\2VP36 x 5/8 3.5 M-2BK72SDS\\2BK72 (SDS) SDS x 1-7/16\\23023 B54 "
                             "\\ B54 / 5L570 (2) 662 928 ",
             "2 M-2VP36X58\\2VP36 x 5/8 4 M-2BK70SDS\\2BK70 (SDS) SDS x 1-7/16\\23023 B53 \\ B53 / 5L560 (2) "
             "683 957 ",
             "14 M-2VP42X58\\2VP42 x 5/8 1.5 M-2BK95SDS\\2BK95 (SDS) SDS x 1-7/16\\23023 B59 \\ B59 / 5L620 "
             "(2) 609 "
             "806" })
        EXPECT_TRUE(text.contains(QLatin1String(row))) << row;
    // The number of drives the demo catalogue gives for this fan at 800 rpm and 2 HP; changed demo
    // data would change it and the rows above.
    EXPECT_EQ(w->mDriveCount, 14);
    // One mark per drive: all fourteen blower sheaves have two grooves.
    EXPECT_EQ(text.count(QLatin1String(" (2) ")), 14);
    // Rows 1 to n, the first drive of the table first and the last one last.
    const drives::DriveRow& first = w->mDrives[0];
    const drives::DriveRow& last = w->mDrives[size_t(w->mDriveCount - 1)];
    EXPECT_TRUE(
        text.contains(QStringLiteral("1 %1").arg(w->ManufacturerPartText(first[drives::ColMotorPart]))));
    EXPECT_TRUE(text.contains(
        QStringLiteral("%1 %2").arg(w->mDriveCount).arg(w->ManufacturerPartText(last[drives::ColMotorPart]))))
        << text.toStdString();
    // No row follows the last one: with 14 drives, a 15 in front of the last drive's pulley would
    // mean that it was printed again.
    EXPECT_FALSE(text.contains(QStringLiteral(" %1 %2")
                                   .arg(w->mDriveCount + 1)
                                   .arg(w->ManufacturerPartText(last[drives::ColMotorPart]))));
    // The window goes first, then an empty seam replaces the installed one, so later tests start
    // without a drive window.
    w->unload();
    DriveWindow() = DriveWindowSeam();
}

TEST_F(DrivePrintout, NoActiveCardPrintsNothing)
{
    deactivateCards();
    // Any value other than 0 will do; it makes the reset checked below visible.
    gContractCode = 4;
    // The answer has to be queued before the call, because the message is shown while the report
    // is being created.
    messages().setNextAnswer(platform::ResultOk);
    EXPECT_FALSE(CreateAlternateDrivesReport(SamplePage(3)));
    EXPECT_EQ(messages().shownTexts(), QStringList { "No Default Contractor was found!" });
    EXPECT_EQ(gContractCode, 0);
    EXPECT_TRUE(printer().jobFiles.isEmpty());
}

} // namespace
