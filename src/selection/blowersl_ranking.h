#pragma once
// The search of the blower selection without its window: the duty as typed checked and turned
// into CFM and in. wg, the ticked series matched against the catalogue file, every matching
// model rated and the ones that run within their limits ranked by static efficiency, the
// altitude list, and the texts the window shows around a search. The window reads its controls
// into these calls and writes the answers back; tests and the benchmark call them directly.

#include "engine/fan_point.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

// Positions of the ranked list; element 0 of every array holds nothing.
inline constexpr int kRankPositions = 500;

// The ranked list of the last search, best first (the window's part of it; the window is one).
struct RankedList {
    int16_t mRankCount = 0; // models held, at most kRankPositions
    std::array<QString, kRankPositions + 1> mRankSeries; // series code as read from MODELS.DTA
    std::array<QString, kRankPositions + 1> mRankModel;
    std::array<double, kRankPositions + 1> mRankEfficiency {}; // the key; 0 = empty position
    // Plenum fans that run at the duty but were left out of the list, as "model: why": their fan
    // curves cannot be drawn rewritten for the wizard's outlet loss.
    QStringList mUnlisted;
};

// The module's part of the ranked list, by position: written together as a model enters or
// moves, read by the results grid and the small curve.
struct RankedRatings {
    std::array<float, kRankPositions + 1> Rpm {}; // rpm
    std::array<float, kRankPositions + 1> Efficiency {};
    std::array<float, kRankPositions + 1> Bhp {};
    std::array<int16_t, kRankPositions + 1> Index {}; // position taken when inserted
    std::array<double, kRankPositions + 1> DensityRatio {}; // FanPoint.SpeedRatioSq
};
extern RankedRatings gRank;

// The rating of the model rated last (BHP, fraction, 0.075 lb/ft3 / density).
extern float gSelBhp;
extern float gSelStaticEfficiency;
extern float gSelDensityFactor;
// The UL705 question of the VJN090-UD008V was answered Yes in this run of the program.
extern bool gUl705NoteShown;
// The series of the last online stock look-up; every search empties it.
extern QString gStockSeries;
// The where-on-fan-curve filter is shown (five clicks on the CFM caption).
extern bool gShowWhereOnCurve;
// Puts all of the above back to its value at program start.
void ResetBlowerslRanking();

// Empties positions 1..last (efficiency 0, series and model empty).
void ClearRankedPositions(RankedList& list, int last);

// Puts the model just rated (gSelRpm, gSelBhp, gSelStaticEfficiency, point.SpeedRatioSq) at its
// place: after every model of at least its efficiency (compared in single precision), so an
// earlier model stays ahead of an equal later one. While fewer than 500 are held the count grows
// by one; once 500 are held the new model enters only when it beats the last, which drops out.
void InsertRankedModel(RankedList& list, const QString& series, const FanPoint& point);

// An entry of List2 ("code - text") turned into the code the catalogue file uses for the EC and
// variable-speed lines ("V2NDD-EC - ", "VJNUDV - ", ...); other entries come back unchanged.
QString MapSeriesEntry(QString entry);

// The ticked entries of List2 as the catalogue's records are matched against them: each entry is
// mapped and read once per search, so that a record costs one look-up whatever the number of
// entries. A record's series matches when some mapped entry begins with "E-2" and the series does
// too, or when the text before an entry's first " - " equals the series exactly (an entry
// without " - " matches nothing).
class SeriesMatcher {
public:
    explicit SeriesMatcher(const QStringList& list2);
    bool matches(const QString& series) const;

private:
    QSet<QString> mCodes;
    bool mAnyE2 = false;
};
// False for the models of a product line that is switched off (585C.dat, V2N105.dat).
bool ModelAccessible(const QString& model);
// The airflow limit of the rating, CFM (0 = none): the two small fresh-air units.
float ModelMaxCfm(const QString& model);

// What the rating loop reads of the window.
struct RatingInputs {
    QStringList list2; // the ticked entries, in list order
    float temperature = 70; // display units
    float altitude = 0; // display units
    bool scanShape = false; // the filter list is visible
    bool filterAll = true; // the filter's first entry ("All") is selected
    int filterShape = -1; // item data of the selected filter entry
};

// Progress of the loop: the maximum once, then one step per record line.
struct RatingProgress {
    std::function<void(int maximum)> start;
    std::function<void()> step;
};

// Reads MODELS.DTA once, rates every record of the ticked series with RateBeltDriveFan and
// ranks the valid ones of positive efficiency that pass the filter. A plenum fan whose curve the
// drawing rewrites for the outlet loss (SolveXqjEquation) is ranked only when that rewrite can be
// solved; otherwise it goes to list.mUnlisted with the reason. Returns false when a failure
// ended the loop; its text has been shown once (plain box) and what was ranked so far stays.
bool RateCheckedSeries(const RatingInputs& inputs, RankedList& list, const RatingProgress& progress = {});

// The note closing a search that left plenum fans out (RankedList::mUnlisted): which and why;
// empty when none was left out.
QString UnlistedPlenumNote(const QStringList& unlisted);

// The duty as typed, checked: the airflow in CFM and the static pressure in in. wg as the
// search stores them, or the refused box (0 airflow, 1 static pressure) and its message. The
// figures are set as far as the check got (a refused airflow is left in cfm).
struct DutyCheck {
    bool accepted = false;
    int refusedBox = -1;
    QString message;
    float cfm = 0;
    float sp = 0;
};
DutyCheck CheckDuty(const QString& cfmText, const QString& spText, bool metric);

// The no-match message; the GK/GKRM hint when List2 holds one or two entries, one of them a
// plain GK or GK-RM entry and none an all-weather one.
QString NoMatchMessage(const QStringList& list2);

// The title of the search frame after a successful search, and whether it is shown in red. The loss
// is kept in inches and named in pascals on an SI screen, as the curve's note names it.
QString SearchFrameTitle(
    double outletLoss, bool applyOutletLoss, bool applyWallFactors, bool metric, bool* red);

// The altitude list: the sea-level entry, then every pair of altfile.dta that is not named "^".
struct AltitudeEntry {
    QString text;
    int32_t elevation = 0; // item data: ft, or m with SI units
};
// Reads gDataPath/altfile.dta. When the file is missing or cannot be read, the list holds the
// sea-level entry only and *error names the file. A pair whose figure no 32-bit elevation holds
// (a damaged file) is left out.
QList<AltitudeEntry> ReadAltitudeList(bool metric, QString* error);
// The altitude a typed text stands for: the number after the first "@", else the number at the
// start of the text; as the plain text the hidden altitude box takes.
QString TypedAltitude(const QString& text);
