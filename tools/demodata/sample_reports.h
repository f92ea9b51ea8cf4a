#pragma once
// The Reports folder of the demo data folder: a saved two-page submittal as our page file and a
// saved quotation as PDF, both written through the report engine, so that "Zephal Reports on
// File" has something to preview, print and delete out of the box.

#include <QString>

namespace demodata {

// Writes the samples into `reportsFolder` (made when missing); throws on a failed write.
void WriteSampleReports(const QString& reportsFolder);

// The sample submittal's fan: static pressure (in. wg) and brake horsepower at a flow (cfm), as
// its curve page draws them, from shut-off to free delivery at kSampleFreeDeliveryCfm. Page 1
// states the duty at kSampleDutyCfm from it.
struct SampleFanPoint {
    double sp = 0;
    double bhp = 0;
};
SampleFanPoint SampleFanAt(double cfm);
inline constexpr double kSampleFreeDeliveryCfm = 9000;
inline constexpr double kSampleDutyCfm = 6000;
inline constexpr double kSampleDutySp = 1.5; // the system curve's pressure at the duty, in. wg

// The file names written.
QString SampleSubmittalFileName();
QString SampleQuotationFileName();

} // namespace demodata
