#pragma once
// rptTenList ("Top Ten Drive List", portrait): the blower selection's printed list of models, one
// line per record of the selection list table [TenList] under the search conditions of the list.
// Which lines print is the print dialog's choice: the first `total` records, or among those only
// the record whose model text equals the selected model. The two ducted levels of a line come
// from the LwA of the same row of the results grid, since the table keeps no ducted values.

#include "platform/gui/report_engine.h"

#include <QString>
#include <QStringList>

// What the print dialog and the selection window tell the report.
struct TenListChoices {
    bool selectedModelOnly = false; // "Only Print the selected model"
    int total = 0; // the number chosen under "Number of Models to Show:"
    QString selectedModel; // gSelModel
    QStringList gridLwa; // column 8 (LwA) of the results grid, data row 1 first
    float dbaDistance = 0; // gDbaDistance: feet, or metres with SI units
    bool metricUnits = false; // gMetricUnits: the distance's unit and the headings' (l/s, Pa, Watts)
    QString rankOrder; // the direct-drive window's rank order text (its list only)
};

// The "or Outlet" and "and Outlet" texts of a line: "----" for both when the LwA text holds no
// number (or 0); both empty when the distance is 0 or less (no level at no distance, as on the
// details tab); else the levels as whole numbers, a level that rounds to 0 printing nothing.
struct TenListDucted {
    QString orOutlet;
    QString andOutlet;
};
TenListDucted TenListDuctedTexts(const QString& lwaText, float distance, bool metricUnits);

// The model texts of the results grid are cut to this many characters (the list stores them so).
inline constexpr int kTenListNameLength = 18;

// Whether a stored model text of the list is the model's: the model itself, or the model shown
// with " x " and its shaft size, whole or cut to the grid's 18 characters. Letter case counts.
bool TenListNameIsModel(const QString& stored, const QString& model);

// What the selection lists share: the caption, margins and preview handlers (toolbar, zoom and
// window placement kept under the report's name), the date and portrait paper at the start of a
// run, and the dialog's rule of which records print.
class TenListReport : public platform::Report {
public:
    // Detail records formatted so far in this run (the line count c of the rules above).
    int recordCounter() const { return mCounter; }

protected:
    // The records are the record set of the selection window's report source. The layout is
    // built by the subclass, which installs its handlers after this constructor.
    TenListReport(const QString& name, const platform::ReportRecords& records, const TenListChoices& choices);
    // Start of a run: lblDate to today's long date, portrait paper, the count back to 0.
    void startList();
    // Counts the record being formatted and shows or hides the detail by the dialog's choices.
    // Returns whether it prints.
    bool formatRecord();

    TenListChoices mChoices;
    int mCounter = 0;
};

class rptTenList : public TenListReport {
public:
    rptTenList(const platform::ReportRecords& records, const TenListChoices& choices);

private:
    void buildLayout();
    void Detail_Format();
};
