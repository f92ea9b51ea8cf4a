#include "drives/shaft_print.h"

#include "drives/contract_card.h"
#include "shell/maker_letterhead.h"
#include "drives/shaft43.h"
#include "platform/db_error.h"
#include "platform/gui/picture_loader.h"
#include "platform/gui/print_service.h"
#include "platform/gui/print_surface.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "shell/globals.h"
#include "shell/gui/window_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <stdexcept>

using namespace platform;

int16_t gPrintLeft = 0;
int16_t gPrintRuleTop = 0;

namespace {

constexpr double kRuleLength = 10500; // twips
constexpr double kMakerColumn = 8140;

QString Caption(const QLabel* label)
{
    return label->text();
}

// The photo at its own size (96 dots per inch unless the file says otherwise), its top left
// corner at the print position. The surface has no picture call of its own, so the bitmap goes
// down as runs of equal pixels, row by row, each a filled box.
void PaintPhoto(PrintSurface& surface, const QString& path)
{
    QString error;
    const Picture picture = LoadPicture(path, &error);
    if (picture.isNull())
        throw std::runtime_error(error.isEmpty() ? std::string("File not found") : error.toStdString());
    const QImage image = picture.image().convertToFormat(QImage::Format_RGB32);
    const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96 / 0.0254;
    const double twipsX = 1440 / (dpmX * 0.0254), twipsY = 1440 / (dpmY * 0.0254);
    const double left = surface.currentX, top = surface.currentY;
    const QColor savedDraw = surface.drawColor(), savedFill = surface.fillColor();
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        while (x < image.width()) {
            int end = x + 1;
            while (end < image.width() && line[end] == line[x])
                ++end;
            if (line[x] != qRgb(255, 255, 255)) {
                const QColor colour = QColor::fromRgb(line[x]);
                surface.setDrawColor(colour);
                surface.setFillColor(colour);
                surface.box(left + x * twipsX, top + y * twipsY, left + end * twipsX, top + (y + 1) * twipsY, true);
            }
            x = end;
        }
    }
    surface.setDrawColor(savedDraw);
    surface.setFillColor(savedFill);
    surface.currentY = top + image.height() * twipsY;
}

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
    const QString customer[5] = { card.name, card.street, ContractCityLine(card), QStringLiteral("Attn: ") + card.contact,
        QStringLiteral("Phone: ") + ContractPhoneText(card.phone) };
    for (int line = 0; line < 5; ++line) {
        s.currentX = left;
        if (!customer[line].isEmpty())
            s.print(customer[line]);
        s.currentX = left + kMakerColumn;
        s.print(QString::fromLatin1(kMakerAddress[line]), true);
    }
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
        s.currentX = left;
        s.setBold(false);
        s.print(Caption(caption));
        s.setBold(true);
        s.currentX = left + 2500;
        s.print(value, true);
    };
    input(form.Eor585, form.series->currentText());
    input(form.lblSingleOrTwin, form.SingleOrTwin->currentIndex() >= 0 ? form.SingleOrTwin->currentText() : QString());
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
    const QString heading[3][4] = {
        { QString(), QString(), QStringLiteral("75% of"), l50 ? QStringLiteral("L 50") : QStringLiteral("L 10") },
        { QStringLiteral("Shaft Size,"), l50 ? QStringLiteral("L 50 Bearing") : QStringLiteral("L 10 Bearing"),
            QStringLiteral("Critical Speed"), QStringLiteral("Bearing") },
        { QStringLiteral("inches"), QStringLiteral("Life Hours"), QStringLiteral("RPM"), QStringLiteral("Life, Years") },
    };
    auto row = [&](const QString (&cells)[4]) {
        for (int c = 0; c < 4; ++c) {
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

    s.currentX = left;
    PaintPhoto(s, form.photoPath());
}

// The page itself. False when nothing was printed. Messages come after the hourglass has gone.
bool PrintShaftResults(shaft43& form, QPrinter& printer)
{
    QString failure;
    bool noCard = false;
    {
        WaitCursor wait;
        try {
            if (!gDbfDb)
                throw DbError(QStringLiteral("The catalogue database is not open."));
            const std::optional<ContractCard> card = ReadActiveContractCard(*gDbfDb);
            if (!card) {
                noCard = true;
            } else {
                printService().beginJob(printer, QStringLiteral("Shaft Size & Ball Bearing Life"));
                PrintSurface surface(printer);
                if (!surface.begin())
                    throw std::runtime_error("The printer could not be started.");
                try {
                    PaintPage(surface, form, *card);
                } catch (...) {
                    surface.abort(); // no half page reaches the printer
                    throw;
                }
                surface.end();
                return true;
            }
        } catch (const DbError& e) {
            failure = e.description();
        } catch (const std::exception& e) {
            failure = QString::fromStdString(e.what());
        }
    }
    if (noCard) {
        gContractCode = 0;
        MsgBox(QStringLiteral("No Default Contractor was found!"), MsgOk);
    } else {
        MsgBox(failure, MsgOk);
    }
    return false;
}

} // namespace

void RestoreDefaultPrinter(const QString& deviceName)
{
    if (deviceName.isEmpty())
        return;
    printService().printer().setPrinterName(deviceName);
    SelectPrinterByName(deviceName);
}

void PrintShaftPage(shaft43& form)
{
    QPrinter& printer = printService().printer();
    const QString previous = printer.printerName();
    if (!printService().printDialog(printer, QStringLiteral("Print")))
        return; // Cancel cancels the printout
    PrintShaftResults(form, printer);
    if (!previous.isEmpty() && previous != printer.printerName())
        RestoreDefaultPrinter(previous);
}
