#pragma once
// The Reports folder of the demo data folder: a saved two-page submittal as our page file and a
// saved quotation as PDF, both written through the report engine, so that "Zephal Reports on
// File" has something to preview, print and delete out of the box.

#include <QString>

namespace demodata {

// Writes the samples into `reportsFolder` (made when missing); throws on a failed write.
void WriteSampleReports(const QString& reportsFolder);

// The file names written.
QString SampleSubmittalFileName();
QString SampleQuotationFileName();

} // namespace demodata
