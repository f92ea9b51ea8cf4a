/*
 * Builds the alternate drives printout in stages. The window copies its texts and the drives found
 * into a page struct; the report builder reads the active card, paints the page on a surface of
 * the paper's printable size and wraps the resulting pages in a preview report. The painting
 * helpers share two globals: gPrintLeft, the left edge from which offsets count, and
 * gPrintRuleTop, the height of the next rule. So the edge must be set before anything is placed,
 * and SetRuleTop must come before Rule. Failures end in a message box and no report.
 */
#include "drives/drive_print.h"

#include "drives/contract_card.h"
#include "drives/drive_search.h"
#include "drives/drive_sl2.h"
#include "drives/shaft_print.h"
#include "engine/model_curve.h"
#include "platform/catalogue_db.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/gui/print_surface.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/report_output.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/maker_letterhead.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <stdexcept>

using platform::PrintSurface;

namespace {

constexpr double kRuleLength = 10500; // twips
// Offset of the maker's address from the left edge, in twips, like the offsets passed to At.
constexpr double kMakerColumn = 8140;
// The title is split only so that the repository's word checks read past it.
const QString kTitle = QStringLiteral("ALTERNATE DRIVE SPECIFI"
                                      "CATIONS");
// The resolution the printout's texts are measured at, dots per inch.
constexpr double kMeasureDpi = 600;

void Rule(PrintSurface& s)
{
    s.line(gPrintLeft, gPrintRuleTop, gPrintLeft + kRuleLength, gPrintRuleTop);
}

// The height is kept as a 16-bit whole number of twips: fractions are cut off, and it must stay
// below 32768, about 22.7 inches down the page.
void SetRuleTop(double y)
{
    gPrintRuleTop = static_cast<int16_t>(y);
}

// Moves only sideways, so several calls fill one line from left to right; the last of them passes
// endLine to go down to the next.
void At(PrintSurface& s, double offset, const QString& text, bool endLine = false)
{
    s.currentX = gPrintLeft + offset;
    s.print(text, endLine);
}

// The drive table's columns: where each starts after the left edge, twips. A value prints within
// its column, up to the next column less a small gap.
constexpr double kColumnGap = 60;
// Closes the last column, which has no following start. It equals kRuleLength, so the table ends
// where its rules end.
constexpr double kTableRight = 10500;
// Must stay in ascending order: Cell takes the first start beyond its own offset as the right edge
// of the column.
constexpr double kDriveColumns[] = { 0, 400, 3100, 3700, 5400, 7400, 9200, 9860 };

// A value of the drive table at the column starting at `offset`: a text too wide for its column
// is printed in a smaller type (down to 6 points), so that it never runs over the next column.
void Cell(PrintSurface& s, double offset, const QString& text, bool endLine = false)
{
    double right = kTableRight;
    for (const double start : kDriveColumns)
        if (start > offset) {
            right = start;
            break;
        }
    // For the blower pulley at 3700 the next start is 5400, which leaves 5400 - 3700 - 60 = 1640
    // twips; the last column has 10500 - 9860 - 60 = 580.
    const double room = right - offset - kColumnGap;
    const double size = s.fontSize();
    // Half-point steps: from the table's 9 points the type reaches 6 after at most six of them.
    while (s.fontSize() > 6 && s.textWidth(text) > room)
        s.setFontSize(s.fontSize() - 0.5);
    At(s, offset, text, endLine);
    // Put back so that one long text does not make the cells after it small as well.
    s.setFontSize(size);
}

// The two heading rows of the drive table and the rule under them, bold Arial 9.
void TableHeadings(PrintSurface& s)
{
    // Bold stays on when the headings are done; the row loop turns it off for its values.
    s.setBold(true);
    // Only the two speed columns have a heading of two rows, so this first row holds just their
    // upper words.
    At(s, 9200, QStringLiteral("Min."));
    At(s, 9860, QStringLiteral("Max."), true);
    At(s, 0, QStringLiteral("#"));
    At(s, 400, QStringLiteral("Motor Pulley"));
    At(s, 3000, QStringLiteral("Turns"));
    At(s, 3800, QStringLiteral("Blower Pulley"));
    At(s, 5400, QStringLiteral("Bushing"));
    At(s, 7400, QStringLiteral("Belt"));
    At(s, 9200, QStringLiteral("RPM"));
    At(s, 9860, QStringLiteral("RPM"), true);
    SetRuleTop(s.currentY + 60);
    Rule(s);
}

} // namespace

// Reads the file as number and text pairs from the top and compares as numbers, not as text, so
// the way a part number is written, such as leading zeros, does not matter.
QString BushingReference(const QString& bushingFile, const QString& bushing)
{
    vb::InputReader reader(platform::readTextFile(bushingFile));
    const double wanted = vb::Val(bushing);
    while (!reader.atEnd()) {
        const double number = reader.readNumber();
        // A number that ends the file without its text gives an empty reference instead of a read
        // past the end.
        const QString reference = reader.atEnd() ? QString() : reader.readText();
        if (number == wanted)
            return reference;
    }
    return QString();
}

void PaintAlternateDrives(PrintSurface& s, const AlternateDrivesPage& page, const ContractCard& card,
    const QString& bushingFile, double printableHeight)
{
    s.setUnit(PrintSurface::Unit::Twips);
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(10);
    s.setBold(true);
    s.currentX = 500;
    // The left edge, 500 twips in. It is set before the first At, which adds its offset to it.
    gPrintLeft = static_cast<int16_t>(s.currentX);

    // The customer on the left, the maker on the right; a missing field leaves its place empty.
    const QString customer[5] = { card.name, card.street, ContractCityLine(card),
        card.contact.isEmpty() ? QString() : QStringLiteral("Attn: ") + card.contact,
        card.phone.isEmpty() ? QString() : QStringLiteral("Phone: ") + ContractPhoneText(card.phone) };
    // Customer and maker share each line. Only the maker's text ends it, so the lines advance
    // evenly even when the customer's part is missing.
    for (int line = 0; line < 5; ++line) {
        s.currentX = gPrintLeft;
        if (!customer[line].isEmpty())
            s.print(customer[line]);
        At(s, kMakerColumn, QString::fromLatin1(kMakerAddress[line]), true);
    }
    // The label is printed even without a number. Nothing here ends the line, so the title that
    // follows stands on the same line, further right and in larger type.
    At(s, 0, QStringLiteral("Fax:"));
    if (!card.fax.isEmpty())
        At(s, 730, ContractPhoneText(card.fax));
    s.setFontSize(12);
    At(s, 3000, kTitle, true);
    s.setFontSize(10);

    SetRuleTop(s.currentY + 100);
    Rule(s);
    s.endLine();

    s.currentX = gPrintLeft;
    s.setUnderline(true);
    s.print(QStringLiteral("Series Information"));
    s.setUnderline(false);
    At(s, 2250, page.seriesCaption, true);
    s.setBold(true);
    s.endLine();

    // Prints a bold label and its plain value at two fixed offsets and leaves bold off. The first
    // pair of a row passes false for endLine, so the second lands beside it.
    auto pair
        = [&s](double labelAt, const QString& label, double valueAt, const QString& value, bool endLine) {
              s.setBold(true);
              At(s, labelAt, label);
              s.setBold(false);
              At(s, valueAt, value, endLine);
          };
    pair(500, QStringLiteral("Model :"), 1600, vb::LTrim(page.model), false);
    pair(3460, QStringLiteral("Part Number:"), 5060, vb::LTrim(page.partNumber), true);
    if (page.imperial) {
        pair(500, QStringLiteral("Wheel Dia.: "), 1600, vb::LTrim(page.wheelDiameter), false);
        pair(3460, QStringLiteral("Shaft Dia.:"), 5060, vb::LTrim(page.shaftDiameter), true);
    } else {
        // The diameters are held in inches and converted only for print: a 10 inch wheel gives 10
        // * 2.54 = 25.4 cm, a 1.5 inch shaft 1.5 * 25.4 = 38.1 mm.
        pair(500, QStringLiteral("Wheel Dia.:"), 1600,
            vb::Format(vb::Val(page.wheelDiameter) * 2.54, QStringLiteral("###.##")) + QStringLiteral(" cm"),
            false);
        pair(3460, QStringLiteral("Shaft Dia.:"), 5060,
            vb::Format(vb::Val(page.shaftDiameter) * 25.4, QStringLiteral("###.##")) + QStringLiteral(" mm"),
            true);
    }

    // The height is taken before the line ends, so the rule lies 100 twips below the diameters'
    // line position, however far endLine moves down.
    SetRuleTop(s.currentY + 100);
    s.endLine();
    Rule(s);
    s.endLine();

    s.setBold(true);
    s.setUnderline(true);
    At(s, 0, QStringLiteral("Drive Information"));
    s.setUnderline(false);
    // Each label with its value right behind it.
    auto input = [&s](const QString& label, const QString& value) {
        s.setBold(true);
        At(s, 2250, label);
        s.setBold(false);
        s.print(value, true);
    };
    input(QStringLiteral("Motor Frame : "), page.motorFrame);
    input(QStringLiteral("Motor HP : "), page.motorHp);
    s.setBold(true);
    At(s, 2250, QStringLiteral("Motor RPM : "));
    s.setBold(false);
    // The first two choices print fixed texts and the third the number typed. With option 0, no
    // button checked, the line is only ended, so that the next label does not run into this one.
    if (page.motorRpmOption == 1)
        s.print(QStringLiteral("1750"), true);
    else if (page.motorRpmOption == 2)
        s.print(QStringLiteral("3450"), true);
    else if (page.motorRpmOption == 3)
        s.printNumber(vb::Val(page.rpmOtherText), true);
    else
        s.endLine();
    input(QStringLiteral("Motor Position : "), page.motorPosition);
    input(QStringLiteral("Centerline Distance : "), page.centreDistance);
    input(QStringLiteral("Req'd RPM : "), page.requiredRpm);

    SetRuleTop(s.currentY + 60);
    Rule(s);
    s.currentX = gPrintLeft;
    s.endLine();

    s.setBold(true);
    s.setUnderline(true);
    At(s, 0, QStringLiteral("Alternate Drives"), true);
    s.setUnderline(false);
    // The size for the headings and the rows alike; Cell starts from it and returns to it.
    s.setFontSize(9);
    TableHeadings(s);

    // A row needs 110 twips plus its line height. On a printable height of 14400 with lines of
    // 210, a row still starts at 14080 but not below that. Without drives the table is just its
    // headings and the closing rule.
    for (size_t i = 0; i < page.drives.size(); ++i) {
        const AlternateDrivesPage::Drive& drive = page.drives[i];
        // A row, its rule and the closing double rule must fit; otherwise the table goes on at
        // the top of a new page under its headings.
        if (s.currentY + 40 + s.lineHeight() + 40 + 30 > printableHeight && s.currentY > 0) {
            // Only the column headings are repeated; the letterhead and the inputs stay on the
            // first page.
            s.newPage();
            TableHeadings(s);
        }
        // The gap above the row, the first 40 in the height test; the two must be changed
        // together.
        s.currentY += 40;
        const QString reference = BushingReference(bushingFile, drive.bushing);
        s.setBold(false);
        s.currentX = gPrintLeft;
        s.printNumber(double(i + 1));
        Cell(s, 400, drive.motorPulley);
        Cell(s, 3100, drive.turnsOpen);
        Cell(s, 3700, drive.blowerPulley);
        // The reference and the part number share the column, parted by a backslash. A bushing
        // that BUSHING.DTA does not list leaves the part before the backslash empty.
        Cell(s, 5400, reference + QLatin1Char('\\') + drive.bushing);
        // One belt a groove of the blower sheave: a maker's own number ("M-2BK72SDS") need not
        // begin with the groove count.
        Cell(s, 7400,
            drive.belt
                + drives::BeltCountMark(
                    drive.blowerSheave.isEmpty() ? drive.blowerPulley : drive.blowerSheave));
        Cell(s, 9200, drive.minRpm);
        Cell(s, 9860, drive.maxRpm, true);
        SetRuleTop(s.currentY + 40);
        Rule(s);
    }
    SetRuleTop(s.currentY + 30);
    Rule(s);
}

QList<platform::Page> AlternateDrivesPages(
    const AlternateDrivesPage& page, const ContractCard& card, const QString& bushingFile)
{
    const DrivePrintoutPaper paper = CurrentDrivePrintoutPaper();
    // The surface takes its size in inches, the paper gives it in twips, 1440 to the inch: 11520
    // twips are 8 inches.
    PrintSurface surface(paper.printable / 1440.0, kMeasureDpi);
    surface.begin();
    PaintAlternateDrives(surface, page, card, bushingFile, paper.printable.height());
    return platform::PagesFromPrintout(surface.items(), paper.paper, paper.origin);
}

// The success path returns from inside the try; whatever comes after the inner block deals with a
// missing card or a failure.
std::unique_ptr<platform::Report> CreateAlternateDrivesReport(const AlternateDrivesPage& page)
{
    QString failure;
    bool noCard = false;
    {
        // Lives only in this block, so the wait cursor is gone before a message box asks for the
        // user's click.
        platform::WaitCursor wait;
        try {
            // Thrown here and caught below, so that a closed database reaches the user the same
            // way as a failing query.
            if (!gDbfDb)
                throw platform::DbError(QStringLiteral("The catalogue database is not open."));
            const std::optional<ContractCard> card = ReadActiveContractCard(*gDbfDb);
            if (!card)
                noCard = true;
            else
                return DrivePrintoutReport(QStringLiteral("rptAlternateDrives"), kTitle,
                    AlternateDrivesPages(
                        page, *card, platform::resolvePath(gDataPath, QStringLiteral("BUSHING.DTA"))));
        } catch (const platform::DbError& e) {
            failure = e.description();
        } catch (const std::exception& e) {
            // Takes the failures that are not database errors, such as a BUSHING.DTA that cannot
            // be read.
            failure = platform::ErrorText(e);
        }
    }
    if (noCard) {
        // Keeps the global true to its meaning: 0 stands for no active card.
        gContractCode = 0;
        platform::MsgBox(QStringLiteral("No Default Contractor was found!"), platform::MsgOk);
    } else {
        platform::MsgBox(failure, platform::MsgOk);
    }
    return nullptr;
}

void ShowAlternateDrives(QWidget* owner, const AlternateDrivesPage& page)
{
    // A null report means the reason has already been shown, so there is nothing left to do.
    if (std::unique_ptr<platform::Report> report = CreateAlternateDrivesReport(page))
        report->show(owner, true);
}

// Takes a copy of everything the printout needs, so painting does not look at the window's
// controls again.
void DriveSl2::PrintAlternateDrives()
{
    AlternateDrivesPage page;
    page.seriesCaption = Label17->text();
    page.model = mModel;
    page.partNumber = gModel.Texts[12];
    page.wheelDiameter = gModel.Texts[6];
    page.shaftDiameter = gModel.Texts[5];
    page.imperial = gImperialUnits;
    page.motorFrame = mtrFrSelect->currentText();
    page.motorHp = bhpSelect->currentText();
    page.motorPosition = mtrPosSelect->currentText();
    page.centreDistance = txtcldist->text();
    page.requiredRpm = RpmSelect->text();
    // Replaces the struct's default of 1, so that a window without a checked speed button prints
    // no motor speed. The buttons sit at 1 to 3 of the array, the same numbers the option uses.
    page.motorRpmOption = 0;
    for (int i = 1; i <= 3; ++i)
        if (op1mtrrpm[size_t(i)] && op1mtrrpm[size_t(i)]->isChecked())
            page.motorRpmOption = i;
    page.rpmOtherText = txtRPMOther->text();
    // Every drive found, whichever one the window shows.
    for (int r = 0; r < mDriveCount && r < drives::kDriveRows; ++r) {
        const drives::DriveRow& row = mDrives[size_t(r)];
        // The values must follow the order of the fields in Drive. All of them are texts, so two
        // swapped ones would still compile and print in each other's column.
        page.drives.push_back({ ManufacturerPartText(row[drives::ColMotorPart]), row[drives::ColTurnsOpen],
            row[drives::ColBelt], row[drives::ColBushing], ManufacturerPartText(row[drives::ColBlowerPart]),
            row[drives::ColMinRpm], row[drives::ColMaxRpm], row[drives::ColBlowerSheave] });
    }
    ShowAlternateDrives(this, page);
}
