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

#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

namespace platform {
class Report;
class ReportSection;
class ReportControl;
}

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
};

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
    platform::ReportControl& headerControl(const QString& name) const;
    void set(const QString& name, const QString& text);
    void setPrice(const QString& name, const QVariant& value);
    void callForQuote(const QString& name);

    platform::Report& mReport;
    platform::ReportSection& mHeader;
    platform::ReportSection& mFooter;
    FanPageHeadStyle mStyle;
};
