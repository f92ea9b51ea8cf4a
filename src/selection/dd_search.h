#pragma once
// The direct-drive tap search without its window: reads the single-speed models of the chosen
// families from DDModels.dbf (gDbfDb), builds every tap curve into the direct-drive curve table
// and gives the result rows with their cell texts and airflow colours, so that the window only
// writes them into its grid (and tests and benches can run it without one).

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace dd {

// Airflow colour of a tap cell by its deviation from the desired airflow.
enum class FlowColour { Within5Percent, Within10Percent, Beyond10Percent };

struct SearchRequest {
    double cfm = 0; // desired airflow, CFM (already converted from l/s when SI is shown)
    double sp = 0; // desired static pressure, in. wg
    bool metricUnits = false; // cells and the display half of the curve table in SI
    int phaseIndex = 0; // 0 all, 1 single phase, 2 230/460 V 3-phase, 3 575 V 3-phase
    double tolerancePercent = 10; // the bracketing tolerance
    QStringList seriesCodes; // the families, as IsFixedPerformanceSeries gives their codes
    // The accessory variant chosen under a family: 0 plain, 1 BGS, 2 RJS, 3 RJB, 4 BGX, 5 RJX.
    // Called with the family code of a model whose SubModels flag is set.
    std::function<int(const QString& series)> accessoryFlag;
};

struct SearchRow {
    std::array<QString, 14> cells; // grid columns 0..13; column 0 and 13 numbered from 1
    std::array<FlowColour, 4> colours {}; // taps 1..3 (columns 3, 6, 9); element 0 unused
    // The duty point of taps 1..3 as rated, CFM and in. wg (0 for a tap without one), from which
    // the cells are written in the units shown; element 0 unused.
    std::array<double, 4> cfm {};
    std::array<double, 4> sp {};
};

// The grid's airflow and pressure cells: whole l/s and Pa in SI, else CFM as rated and in. wg to
// the thousandth.
QString AirflowCellText(double cfm, bool metric);
QString PressureCellText(double sp, bool metric);

struct SearchResult {
    QList<SearchRow> rows; // in [Order] order, then by phase
    std::array<bool, 4> tapPresent {}; // taps 1..3 of the models that reached a duty point
    int16_t tapLayout = 0; // 1, 2 or 3 taps, 0 for any other combination of tapPresent
};

// The families of the ticked series texts that are single-speed direct-drive families, in list
// order, each once.
QStringList DirectDriveSeriesCodes(const QStringList& seriesTexts);

// The code that replaces the model name's "T" for an accessory flag; empty for 0 and unknown.
QString AccessoryCode(int flag);

// Reads the candidate records (one read of DDModels, [Order] order). A database error passes
// on as platform::DbError; an empty family list is refused with std::invalid_argument.
QList<QSqlRecord> ReadSearchCandidates(const SearchRequest& request);

// Rates the candidates for the request, filling their rows of the curve table. Throws
// SubscriptError for an [Order] outside 0..1000 and std::runtime_error for a tap with an airflow
// range but an empty curve coefficient (both naming the model and the column); a zero airflow is refused
// with std::domain_error before anything is written.
SearchResult RunSearch(const SearchRequest& request, const QList<QSqlRecord>& candidates);

} // namespace dd
