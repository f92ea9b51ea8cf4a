/*
 * Paints the shaft window's current texts into one page layout and puts it in a preview report.
 * Printing starts by building the report, which reads the active customer card, draws the texts
 * onto a measuring surface, turns the drawn items into pages and adds the arrangement's photo.
 * Drawing works in twips relative to the printable corner, and its final cursor position decides
 * where the photo goes. The left edge and the last rule's height sit in globals that each drawing
 * run sets before using them. Failures while building are thrown up to the report's creator, which
 * shows them as a message and returns null.
 */
#include "drives/shaft_print.h"

#include "drives/contract_card.h"
#include "drives/shaft43.h"
#include "platform/db_error.h"
#include "platform/gui/picture_loader.h"
#include "platform/gui/print_service.h"
#include "platform/gui/print_surface.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/report_output.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "shell/gui/window_helpers.h"
#include "shell/maker_letterhead.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <algorithm>
#include <stdexcept>

using namespace platform;

// Sixteen bits hold up to 32767 twips, about 22.7 inches, so positions on a letter page (15840
// twips tall) fit.
int16_t gPrintLeft = 0;
int16_t gPrintRuleTop = 0;

void ResetShaftPrint()
{
    gPrintLeft = 0;
    gPrintRuleTop = 0;
}

namespace {

const platform::ModuleReset kReset("drives/shaft_print", &ResetShaftPrint);

constexpr double kRuleLength = 10500; // twips
// Measured from the left print position: 500 + 8140 puts the maker's address at 8640 twips, 6
// inches into the printable area.
constexpr double kMakerColumn = 8140;
// The least border between the paper's edges and the printable area (a quarter inch, as an office
// printer's), and the resolution the page's texts are measured at; twips and dots per inch.
constexpr double kPrintableInset = 360;
constexpr double kMeasureDpi = 600;

QString Caption(const QLabel* label)
{
    return label->text();
}

// The photo at its own size (96 dots per inch unless the file says otherwise), its top left
// corner at `at` on the page (twips from the paper's corner), as a picture of the page.
PageItem PhotoItem(const QString& path, const QPointF& at)
{
    QString error;
    const Picture picture = LoadPicture(path, &error);
    // An empty error text is replaced, so the message box that finally shows this exception is not
    // blank.
    if (picture.isNull())
        throw std::runtime_error(error.isEmpty() ? std::string("File not found") : error.toStdString());
    const QImage image = picture.image();
    // Dots per metre times 0.0254 gives dots per inch, and pixels times 1440 over that gives
    // twips. A picture 480 pixels wide at 96 dots per inch becomes 480 * 1440 / 96 = 7200 twips,
    // or 5 inches.
    const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96 / 0.0254;
    PageItem item;
    item.kind = PageItem::Picture;
    item.name = QStringLiteral("imgPhoto");
    item.rect
        = QRectF(at, QSizeF(image.width() * 1440 / (dpmX * 0.0254), image.height() * 1440 / (dpmY * 0.0254)));
    // The buffer writes straight into the item's own bytes, so the page carries the picture itself
    // and does not need the file again.
    QBuffer buffer(&item.data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return item;
}

// The height comes from gPrintRuleTop, so the caller must set that first. From 500 the rule ends
// at 11000 twips, inside the 11520 that letter paper leaves between quarter-inch insets.
void Rule(PrintSurface& surface, double left)
{
    surface.line(left, gPrintRuleTop, left + kRuleLength, gPrintRuleTop);
}

void PaintPage(PrintSurface& s, shaft43& form, const ContractCard& card)
{
    s.setUnit(PrintSurface::Unit::Twips);
    s.setBold(true);
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(10);
    s.currentX = 500;
    gPrintLeft = static_cast<int16_t>(s.currentX);
    const double left = gPrintLeft;

    // Letterhead: the customer on the left, the maker on the right.
    const QString customer[5] = { card.name, card.street, ContractCityLine(card),
        QStringLiteral("Attn: ") + card.contact, QStringLiteral("Phone: ") + ContractPhoneText(card.phone) };
    // Customer and maker share each row. An empty customer line is skipped, but the maker's text
    // still ends the row, so the lines below keep their places.
    for (int line = 0; line < 5; ++line) {
        s.currentX = left;
        if (!customer[line].isEmpty())
            s.print(customer[line]);
        s.currentX = left + kMakerColumn;
        s.print(QString::fromLatin1(kMakerAddress[line]), true);
    }
    // Caption, number and title share one row; without a fax number the caption still stands.
    s.currentX = left;
    s.print(QStringLiteral("Fax:"));
    s.currentX = left + 730;
    if (!card.fax.isEmpty())
        s.print(ContractPhoneText(card.fax));
    s.setFontSize(12);
    s.currentX = left + 3300;
    s.print(QStringLiteral("Shaft Size & Ball Bearing Life"), true);

    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(10);
    gPrintRuleTop = static_cast<int16_t>(s.currentY + 100);
    Rule(s, left);
    s.endLine();

    // Inputs: caption plain, value bold.
    auto input = [&](const QLabel* caption, const QString& value) {
        // Bold is switched back on for the value and stays on, so everything printed after the
        // last input is bold too.
        s.currentX = left;
        s.setBold(false);
        s.print(Caption(caption));
        s.setBold(true);
        s.currentX = left + 2500;
        s.print(value, true);
    };
    input(form.Eor585, form.series->currentText());
    // With nothing selected the index is -1 and the value prints blank; the calculation takes that
    // as one wheel between two bearings.
    input(form.lblSingleOrTwin,
        form.SingleOrTwin->currentIndex() >= 0 ? form.SingleOrTwin->currentText() : QString());
    input(form.Label4, form.rpm->text());
    input(form.Label2, form.bhp->currentText());
    input(form.Label1, form.wheelsize->currentText());
    input(form.Label9, form.hoursperday->currentText());
    s.currentX = left;
    s.print(QStringLiteral("L1: ") + form.l1->text() + QStringLiteral("  L2: ") + form.l2->text()
            + QStringLiteral("   L3: ") + form.L3->text(),
        true);
    input(form.Label24, form.wheelweight->text());
    input(form.Label3, form.bppd->text());
    input(form.Label23, form.pw->text());
    s.endLine();

    // The table of the offered sizes.
    const bool l50 = form.lifeMode() == QLatin1String("lfifty");
    // The headings are read downwards, column by column: the third gives "75% of Critical Speed
    // RPM".
    const QString heading[3][4] = {
        { QString(), QString(), QStringLiteral("75% of"),
            l50 ? QStringLiteral("L 50") : QStringLiteral("L 10") },
        { QStringLiteral("Shaft Size,"),
            l50 ? QStringLiteral("L 50 Bearing") : QStringLiteral("L 10 Bearing"),
            QStringLiteral("Critical Speed"), QStringLiteral("Bearing") },
        { QStringLiteral("inches"), QStringLiteral("Life Hours"), QStringLiteral("RPM"),
            QStringLiteral("Life, Years") },
    };
    auto row = [&](const QString(&cells)[4]) {
        for (int c = 0; c < 4; ++c) {
            // The position comes from the column index, giving 500, 3000, 5500 and 8000 twips, so
            // a skipped empty cell does not shift those after it.
            s.currentX = left + c * 2500;
            if (!cells[c].isEmpty())
                s.print(cells[c]);
        }
        s.endLine();
    };
    for (const auto& line : heading)
        row(line);
    gPrintRuleTop = static_cast<int16_t>(s.currentY);
    Rule(s, 500);
    s.endLine();
    for (int i = 0; i < 10; ++i) {
        // A size not offered is a hidden box. isHidden asks about the box itself, whereas
        // isVisible would also be false whenever the window is not showing.
        if (form.shaft[i]->isHidden())
            continue;
        const QString cells[4] = { form.shaft[i]->text(), form.life[i]->text(), form.critspeed[i]->text(),
            form.years[i]->text() };
        row(cells);
    }
    s.endLine();
    gPrintRuleTop = static_cast<int16_t>(s.currentY);
    Rule(s, 500);
    s.currentX = left;
    s.endLine();

    s.currentX = left;
    s.print(Caption(form.force));
    s.currentX = left + 3500;
    s.print(form.bearforcea->text());
    s.currentX = left + 4200;
    s.print(Caption(form.forceb));
    s.currentX = left + 6000;
    s.print(form.bearforceb->text(), true);
    s.currentX = left;
    s.print(Caption(form.stress));
    s.currentX = left + 6000;
    s.print(form.shaftstress->text(), true);
    s.endLine();

    // The cursor left here, below the blank row, becomes the photo's top left corner in
    // ShaftResultsPages.
    s.currentX = left;
}

} // namespace

void RestoreDefaultPrinter(const QString& deviceName)
{
    if (deviceName.isEmpty())
        return;
    printService().printer().setPrinterName(deviceName);
    SelectPrinterByName(deviceName);
}

DrivePrintoutPaper CurrentDrivePrintoutPaper()
{
    // The layout is a copy, so turning it to portrait does not change the printer's own setting.
    QPageLayout layout = printService().printer().pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    // The printer's own margins where they are wider than the quarter inch: what lies in them it
    // would cut off or push onto another sheet.
    const QMarginsF margins = layout.margins(QPageLayout::Point) * 20.0;
    // Points times 20 are twips: a 12 point margin is 240 and is raised to 360, while a 24 point
    // margin stays at 480.
    const double left = std::max(kPrintableInset, margins.left());
    const double top = std::max(kPrintableInset, margins.top());
    const double right = std::max(kPrintableInset, margins.right());
    const double bottom = std::max(kPrintableInset, margins.bottom());
    DrivePrintoutPaper paper;
    paper.paper = layout.fullRectPoints().size() * 20.0;
    paper.origin = QPointF(left, top);
    // Letter paper of 12240 by 15840 twips with the least insets leaves 11520 by 15120.
    paper.printable = paper.paper - QSizeF(left + right, top + bottom);
    return paper;
}

std::unique_ptr<Report> DrivePrintoutReport(
    const QString& name, const QString& title, const QList<Page>& pages)
{
    auto report = std::make_unique<Report>(name);
    report->tag = title;
    report->caption = title;
    report->insertPages(0, pages);
    PrepareReportHandlers(*report, QString(), false);
    return report;
}

QList<Page> ShaftResultsPages(shaft43& form, const ContractCard& card)
{
    const DrivePrintoutPaper paper = CurrentDrivePrintoutPaper();
    // The surface takes its size in inches, hence the division by 1440.
    PrintSurface surface(paper.printable / 1440.0, kMeasureDpi);
    surface.begin();
    PaintPage(surface, form, card);
    // Must be read after PaintPage. The cursor counts from the printable corner and the photo from
    // the paper's, so the origin is added: 500 + 360 = 860 twips from the left edge.
    const QPointF photoAt = QPointF(surface.currentX, surface.currentY) + paper.origin;
    QList<Page> pages = PagesFromPrintout(surface.items(), paper.paper, paper.origin);
    // The last page is the one on which the cursor ended.
    pages.last().items << PhotoItem(form.photoPath(), photoAt);
    return pages;
}

std::unique_ptr<Report> CreateShaftResultsReport(shaft43& form)
{
    QString failure;
    bool noCard = false;
    {
        // The wait cursor lives in this inner block, so it is gone before a message box opens.
        WaitCursor wait;
        try {
            // Thrown as a DbError to reach the handler below, which shows its description like
            // other database failures.
            if (!gDbfDb)
                throw DbError(QStringLiteral("The catalogue database is not open."));
            const std::optional<ContractCard> card = ReadActiveContractCard(*gDbfDb);
            if (!card)
                noCard = true;
            else
                return DrivePrintoutReport(QStringLiteral("rptShaftResults"),
                    QStringLiteral("Shaft Size & Ball Bearing Life"), ShaftResultsPages(form, *card));
        } catch (const DbError& e) {
            failure = e.description();
        } catch (const std::exception& e) {
            failure = platform::ErrorText(e);
        }
    }
    if (noCard) {
        // The contract code is cleared just when no active card was found; other failures leave it
        // as it was.
        gContractCode = 0;
        MsgBox(QStringLiteral("No Default Contractor was found!"), MsgOk);
    } else {
        MsgBox(failure, MsgOk);
    }
    return nullptr;
}

void PrintShaftPage(shaft43& form)
{
    std::unique_ptr<Report> report = CreateShaftResultsReport(form);
    // The reason has already been shown, so nothing more is said here.
    if (!report)
        return;
    // The printer chosen in the preview's print dialog prints this page only.
    QPrinter& printer = printService().printer();
    // Taken before the preview opens, because its print dialog may change the program's printer.
    // It is put back after the modal preview closes, and only if the name differs.
    const QString previous = printer.printerName();
    report->show(&form, true);
    if (!previous.isEmpty() && previous != printer.printerName())
        RestoreDefaultPrinter(previous);
}
