#include "drives/rpt_fan_laws.h"

#include "drives/fanlaw.h"
#include "platform/clock.h"
#include "platform/gui/modal_runs.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/report_preview.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "shell/gui/window_helpers.h"
#include "shell/maker_letterhead.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

using namespace platform;

namespace {

const QString kStyledFont = QStringLiteral("Times New Roman");

ReportControl& Styled(ReportControl& control, double points)
{
    control.fontFamily = kStyledFont;
    control.fontSize = points;
    control.bold = true;
    return control;
}

// The value labels of one column: Old, New, Ratio.
const char* const kColumns[4] = { "CFM", "RPM", "Static", "BHP" };

void BuildLayout(Report& report)
{
    // The layout runs from 90 to 10530 twips: half-inch margins keep the rule and the date on a
    // Letter page's printable area, as wide as the selection list's.
    report.leftMargin = report.rightMargin = 720;
    ReportSection& header = report.pageHeader();
    header.height = 3400;
    // The maker's name in one size, over the room of the two title labels of the layout.
    Styled(header.addLabel(
               QStringLiteral("Label1"), QRectF(1035, 225, 7605, 600), QString::fromLatin1(kMakerName)),
        24)
        .wordWrap
        = false;
    header.addLine(QStringLiteral("Line1"), QPointF(90, 900), QPointF(10530, 900));
    header.addBox(QStringLiteral("Shape1"), QRectF(90, 900, 4050, 360));
    Styled(header.addLabel(
               QStringLiteral("Label3"), QRectF(180, 900, 3690, 360), QStringLiteral("Fan Law Calculations")),
        12);
    // The long date names the weekday and the month in full ("Wednesday, September 30, 2026"):
    // the box reaches left from the margin far enough for the longest, and the date keeps to
    // the right edge as before.
    header.addLabel(QStringLiteral("lblDate"), QRectF(6930, 630, 3600, 360), QStringLiteral("Label19"))
        .alignment
        = Qt::AlignRight | Qt::AlignTop;
    header.addBox(QStringLiteral("Shape2"), QRectF(1620, 1530, 7380, 1710));
    // Each caption stands clear of the rule left of it; the first one's box began on its rule,
    // and "CFM" or "M³/Sec" ran into it.
    const double captionLefts[4] = { 3150, 4680, 6210, 7740 };
    const char* captions[4] = { "CFM", "RPM", "STATIC", "BHP" };
    for (int c = 0; c < 4; ++c)
        Styled(header.addLabel(QStringLiteral("lbl%1").arg(QLatin1String(c == 2 ? "Static" : kColumns[c])),
                   QRectF(captionLefts[c], 1620, 1080, 270), QString::fromLatin1(captions[c])),
            12);
    const char* rows[3] = { "Old", "New", "Ratio" };
    const double tops[3] = { 1980, 2430, 2880 };
    for (int r = 0; r < 3; ++r)
        Styled(header.addLabel(QStringLiteral("Label%1").arg(9 + r), QRectF(1800, tops[r], 1080, 270),
                   QString::fromLatin1(rows[r])),
            12);
    const double valueLefts[4] = { 3060, 4770, 6300, 7830 };
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            header
                .addLabel(QStringLiteral("lbl%1%2").arg(QLatin1String(kColumns[c]), QLatin1String(rows[r])),
                    QRectF(valueLefts[c], tops[r], 990, 270), QStringLiteral("Label9"))
                .figure
                = true;
    const double columnRules[4] = { 2970, 4410, 5940, 7560 };
    const char* columnRuleNames[4] = { "Line7", "Line3", "Line4", "Line5" };
    for (int i = 0; i < 4; ++i)
        header.addLine(QString::fromLatin1(columnRuleNames[i]), QPointF(columnRules[i], 1530),
            QPointF(columnRules[i], 3240));
    const double rowRules[3] = { 1890, 2340, 2790 };
    const char* rowRuleNames[3] = { "Line6", "Line8", "Line9" };
    for (int i = 0; i < 3; ++i)
        header.addLine(
            QString::fromLatin1(rowRuleNames[i]), QPointF(1620, rowRules[i]), QPointF(9000, rowRules[i]));
    report.detail().height = 0;
    report.pageFooter().height = 0;
}

// Report start: the date, portrait paper, the toolbar, the calculator's boxes as they stand.
void ReportStart(Report& report, const QPointer<Fanlaw>& calculator)
{
    report.control(QStringLiteral("lblDate"))->text
        = vb::Format(platform::today(), QStringLiteral("Long Date"));
    report.setLandscape(false);
    SetupReportToolbar(report);
    if (!calculator)
        return;
    const char* captionNames[4] = { "lblCFM", "lblRPM", "lblStatic", "lblBHP" };
    for (int c = 0; c < 4; ++c)
        report.control(QLatin1String(captionNames[c]))->text = calculator->Label1[c]->text();
    const char* rows[3] = { "Old", "New", "Ratio" };
    for (int c = 0; c < 4; ++c) {
        const QLineEdit* boxes[3] = { calculator->Text1[c], calculator->Text2[c], calculator->Text3[c] };
        for (int r = 0; r < 3; ++r)
            report.control(QStringLiteral("lbl%1%2").arg(QLatin1String(kColumns[c]), QLatin1String(rows[r])))
                ->text
                = boxes[r]->text();
    }
    // The New value the user typed, marked by its box's tag, in bold.
    for (int c = 0; c < 4; ++c)
        if (!calculator->text2Tag(c).isEmpty())
            report.control(QStringLiteral("lbl%1New").arg(QLatin1String(kColumns[c])))->bold = true;
}

} // namespace

std::unique_ptr<Report> CreateFanLawReport(Fanlaw* calculator)
{
    auto report = std::make_unique<Report>(QStringLiteral("rptFanLaws"));
    report->caption = QStringLiteral("Fan Laws Calculations");
    BuildLayout(*report);
    Report* self = report.get();
    const QPointer<Fanlaw> source(calculator);
    report->onReportStart = [self, source] { ReportStart(*self, source); };
    report->onToolbarClick = [self](const QString& caption) { HandleReportToolbarClick(*self, caption); };
    report->onTerminate = [self] {
        SaveReportZoom(*self);
        if (self->preview())
            SaveRestoreWindow(self->preview(), true, kKeepWindowState);
    };
    return report;
}

void ShowFanLawReport(Fanlaw* calculator)
{
    std::unique_ptr<Report> report = CreateFanLawReport(calculator);
    if (!report->run())
        return;
    // The preview opens maximised the first time, then as it was last closed.
    ReportPreview preview(*report, calculator);
    SaveRestoreWindow(&preview, false, kWindowMaximised);
    runModal(preview);
}
