// The print seam's report of the printer's unprintable border: a PDF has none, so the layouts'
// own floors apply to it.

#include "platform/gui/print_service.h"

#include <QPrinter>
#include <gtest/gtest.h>

namespace {

// The desktop's answers, without a dialog or a job of its own.
class PlainService : public platform::PrintService {
public:
    QPrinter& printer() override { return mPrinter; }
    bool printDialog(QPrinter&, const QString&, int, int) override { return true; }
    void beginJob(QPrinter&, const QString&) override { }

private:
    QPrinter mPrinter { QPrinter::HighResolution };
};

TEST(PrintSeamOffset, APdfHasNoUnprintableBorder)
{
    PlainService service;
    service.printer().setOutputFormat(QPrinter::PdfFormat);
    EXPECT_EQ(service.physicalOffsetX(service.printer()), 0);
}

} // namespace
