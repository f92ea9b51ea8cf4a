// The paper the program's printer starts on, and Printer Setup working on that printer.
#include "support/test_support.h"

#include "platform/dialog_service.h"
#include "platform/gui/desktop_services.h"
#include "platform/gui/print_service.h"

#include <QApplication>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(DefaultPaper, LetterInInchesUnlessTheLocalesCountryUsesA4)
{
    struct Case {
        const char* locale;
        QPageSize::PageSizeId size;
        QPageLayout::Unit units;
    };
    const Case cases[] = {
        { "C", QPageSize::Letter, QPageLayout::Inch }, // no country, so no choice of paper
        { "en_US", QPageSize::Letter, QPageLayout::Inch },
        { "en_CA", QPageSize::Letter, QPageLayout::Inch }, // metric measures, Letter paper
        { "fr_CA", QPageSize::Letter, QPageLayout::Inch },
        { "es_MX", QPageSize::Letter, QPageLayout::Inch },
        { "de_DE", QPageSize::A4, QPageLayout::Millimeter },
        { "en_GB", QPageSize::A4, QPageLayout::Millimeter }, // imperial measures, A4 paper
        { "fr_FR", QPageSize::A4, QPageLayout::Millimeter },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        applyDefaultPaper(printer, QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(printer.pageLayout().pageSize().id(), c.size);
        EXPECT_EQ(printer.pageLayout().units(), c.units);
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    }
}

// The desktop's print seam, as the program has it (tests run under the C locale).
class DesktopPrinter : public ::testing::Test {
protected:
    void SetUp() override { setPrintService(nullptr); }
};

TEST_F(DesktopPrinter, StartsOnThePrintersPaperElseOnLetter)
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    const QPageLayout layout = printService().printer().pageLayout();
    if (printer.isNull()) {
        EXPECT_EQ(layout.pageSize().id(), QPageSize::Letter);
        EXPECT_EQ(layout.units(), QPageLayout::Inch);
    } else {
        EXPECT_EQ(layout.pageSize().id(), printer.defaultPageSize().id());
    }
    // One printer for the whole run.
    EXPECT_EQ(&printService().printer(), &printService().printer());
}

TEST_F(DesktopPrinter, PrinterSetupChangesTheProgramsPrinter)
{
    installDesktopServices();
    QPrinter* shown = nullptr;
    QPageSize::PageSizeId paper = QPageSize::Custom;
    // The dialog is looked at, then cancelled, as soon as it is up.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* dialog = qobject_cast<QPageSetupDialog*>(modal)) {
            shown = dialog->printer();
            paper = shown->pageLayout().pageSize().id();
        }
        modal->close();
    });
    closer.start(20);
    EXPECT_FALSE(dialogService().printerSetup());
    EXPECT_EQ(shown, &printService().printer());
    if (QPrinterInfo::defaultPrinter().isNull())
        EXPECT_EQ(paper, QPageSize::Letter);
}

} // namespace
