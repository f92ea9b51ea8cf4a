#pragma once
// The head of a fan's page in the order and in the maker's quotation: item number, the fan line
// (quantity, tag, description, duty, prices), the motor block, at most two drive lines and the
// special notes, plus the maker-use part numbers and the item caption that the group footer of
// the same page prints. The reports differ only in the price they show and its captions, given
// as a style.
//
// Every fan starts clean: all values the head fills are emptied (and the "Call for Quote" type
// size undone) before the first look-up, so a failing step can never leave the previous fan's
// motor, drives, part numbers or quantity on this fan's page.

#include "platform/gui/report_engine.h"
#include "projects/report_errors.h"
#include <QRectF>

#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class Report;
class ReportSection;
class ReportControl;
} // namespace platform

// What the head leaves for the option lines and the footers of the same run.
struct FanPageState {
    int16_t mItemNumber = 0;
    QString mModel;
    QString mSeries;
    bool mMotor1725Unchecked = false;
    bool mMotor60CycleUnchecked = false;
    bool mMotorFound = false;
    // Fans in the current group; never below 1, so a per-fan share never divides by zero.
    int16_t mFanQuantity = 1;
};

// The two price cells of a fan, motor or drive line. Null values are an error of that fan's
// head (a price that was never written must not print as zero).
struct FanLinePrices {
    QVariant each;
    QVariant extended;
};

struct FanPageHeadStyle {
    // Over the two price columns of the fan and motor boxes ("List Price").
    QString priceHeading;
    // The group footer's caption before the item number ("List Price - Item ").
    QString itemCaption;
    // The prices of a line; `fans` is the group's fan count.
    std::function<FanLinePrices(const QSqlRecord& line, int16_t fans)> prices;
    // The fan's series from its line.
    std::function<QString(const QSqlRecord& fanLine)> series;

    // The order's: stored list prices [Price] and [Extended], the series stored on the line.
    static FanPageHeadStyle listPrices();
    // The maker's quotation's: the unit net cost [Cost], extended by the fan count for the fan
    // and by the line's quantity for motor and drives; the series of the model's catalogue row,
    // else the one stored on the line.
    static FanPageHeadStyle netPrices();
};

// The phase text of a direct-drive rating ("115/208-230 V, 1 Phase") as the motor row's voltage
// and phase cells: the part before the last comma and the part after it.
struct MotorPhaseParts {
    QString voltage;
    QString phase;
};
MotorPhaseParts SplitDirectDrivePhase(const QString& phaseText);

class FanPageHead {
public:
    // Lays the head out in `header` (the fan group's header, 4140 twips high); the footer holds
    // the part-number labels and the item caption the head fills.
    FanPageHead(platform::Report& report, platform::ReportSection& header, platform::ReportSection& footer,
        FanPageHeadStyle style);

    // Fills the head for the report's current row (its [Group Id]) from the price/order database.
    // A failing step shows its error once (ShowError) and leaves the rest of this fan blank.
    void format(FanPageState& state);

    // How a failing step is reported (ShowError unless the report routes it).
    std::function<void(const QString& text)> onError;

    // The layout width of the page body.
    static constexpr double kWidth = 10728;

private:
    void layOut();
    void clear(FanPageState& state);
    void fill(FanPageState& state);
    void fillDrives(const QVariant& groupId);
    void fillFan(const QVariant& groupId, FanPageState& state);
    void fillMotor(const QVariant& groupId, FanPageState& state);
    // The motor row of a fan without a motor line (a direct-drive fan's own motor).
    void fillFanMotor(const QVariant& groupId);
    platform::ReportControl& headerControl(const QString& name) const;
    void set(const QString& name, const QString& text);
    // Sets a cell whose text may be wider than the cell ("Single Phase", "[115] 115/208-230"):
    // it wraps and its type shrinks until the whole text fits.
    void setFitted(const QString& name, const QString& text);
    // A price cell; line names the line whose price it is, for the error an empty price raises.
    void setPrice(const QString& name, const QVariant& value, const QString& line);
    void callForQuote(const QString& name);

    platform::Report& mReport;
    platform::ReportSection& mHeader;
    platform::ReportSection& mFooter;
    FanPageHeadStyle mStyle;
};

// What the order and the maker's quotation share besides the head's layout: the fan state, the
// page count, the cart's ship weight text, the head itself and the errors of a run.
class FanPagesReport : public platform::Report, public FanPageState {
public:
    // ---- Run state besides the fan head's; a fresh object starts from zero ---------------------
    int16_t mPageNumber = 0;
    // The cart's ship weight box as text (the net-cost heading's freight).
    QString mShipWeightText;

protected:
    FanPagesReport(const QString& name, const QString& shipWeightText);
    ~FanPagesReport() override;

    // Runs a handler; an error there is shown once and the run goes on.
    template <typename Layout> void guarded(void (Layout::*handler)())
    {
        mErrors.guard([&] { (static_cast<Layout*>(this)->*handler)(); });
    }
    void showOnce(const QString& text) { mErrors.show(text); }

    ReportErrors mErrors;
    std::unique_ptr<FanPageHead> mHead;
};

// ---- The frame around the heads, laid out alike in the order and the maker's quotation ---------

// The letterhead, purchase order and date, the From / Ship To / Ship Via boxes with the two
// shipping dates, other instructions and the project id, under the report's title.
void LayOutFanPageHeader(platform::ReportSection& pageHeader, const QString& title);
// The page header's three dates from the report's current row.
void FillFanPageHeaderDates(platform::Report& report);
// One option or part line under the head's heading bar: txtQuantity, txtPartNumber, txtItemName,
// txtPrice and txtExtended (bound to [Extended]).
void LayOutOptionLine(platform::ReportSection& detail);
// Once the line's texts are set: a part number or description longer than its column wraps, and
// the line, its cells and its rules grow to the wrapped text; a one-line text keeps the 336-twip
// line.
void FitOptionLine(platform::ReportSection& detail);
// The group footer's maker-use part numbers, the price box with its caption (txtItemListPrice)
// and "Each" cell (txtListPriceEach), and the currency line (lblCurrency). Returns the box's
// "Extended" cell, which each report fills its own way.
QRectF LayOutFanPageFooter(platform::ReportSection& footer);
// The catalogue's reference of an option for the fan's model, else for its series; none when
// neither holds it.
std::optional<QString> OptionReference(const QString& code, const FanPageState& state);
// The currency line of the fan pages and the totals.
QString CurrencyLine();
