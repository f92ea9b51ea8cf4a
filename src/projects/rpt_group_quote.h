#pragma once
// rptGroupQuote: the grouped quotation, in landscape. The project's fans in groups of fans that
// carry the same accessory lines ([Report Order], numbered by the cart just before the run): an
// option box per group, the column headings, one line per fan with quantity, tag, description,
// motor data, performance and a unit price; after the last group the fans' total, the other
// vendors' items, freight and the grand total.
//
// The price style (the cart's price style options) decides the price column and the footer:
// 0 quote prices under "Quote Price"; 1 and 3 costs under "Unit Rep Cost" with the title "Rep
// Report" (style 1 pages stamped "Do Not Send"); 2 no price column and no footer.
//
// The cart's output operation runs it without showing it and appends its pages behind a portrait
// cover; the pages keep their own landscape orientation there.

#include "platform/currency.h"
#include "platform/gui/report_engine.h"
#include "projects/report_errors.h"

#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>

class frmCart;

// What the quotation reads of the cart window; each handler asks afresh.
struct GroupQuoteCart {
    // The chosen price style (0 to 4).
    std::function<int()> priceStyle;
    // [Order Id] and [Reference] of the project row the cart shows.
    std::function<QVariant()> orderId;
    std::function<QString()> reference;
    // The texts of the cart's ship weight, freight, total cost and total quote boxes.
    std::function<QString()> shipWeight;
    std::function<QString()> freight;
    std::function<QString()> totalCost;
    std::function<QString()> totalQuote;
};

class rptGroupQuote : public platform::Report {
public:
    explicit rptGroupQuote(GroupQuoteCart cart);
    ~rptGroupQuote() override;

    // ---- Run state; a fresh object starts from zero ---------------------------------------------
    // Fan lines formatted so far: items are numbered through the whole report.
    int16_t mItemNumber = 0;
    // Fans (the fan lines' quantities) formatted so far.
    int16_t mFanCount = 0;
    // The formatted fans' lines at the style's price, each line's extended price added exactly.
    Currency mExtendedTotal;

    // ---- Handlers -----------------------------------------------------------------------------
    void ActiveReport_ReportStart();
    void ActiveReport_PageStart();
    void GroupHeader1_Format();
    void Detail_Format();
    // After the fan line has its final height: every column divider spans it.
    void Detail_BeforePrint(double height);
    void ReportFooter_Format();
    void ActiveReport_ReportEnd();

    // The option box's text for an OPTION line's code: the description of the option that the
    // [Option Index] row with that reference names (looked for under the fan's model, then its
    // series, then anywhere), else of the [Options] row with the code as part number, else
    // "Error".
    static QString OptionDescription(const QString& code, const QString& model, const QString& series);
    // The motor type column: the last of the set type flags in the catalogue's order.
    // The option box's text for a PART line: the [Parts] description of its code, else the line's
    // own item name.
    static QString PartDescription(const QString& partNumber, const QString& itemName);
    // The option box's text for a VFD line: its make and "VFD", with the horsepower of its
    // [VFDs] row when the catalogue still lists the part ("Kestrel VFD, 5 HP").
    static QString VfdDescription(const QString& partNumber, const QString& make);
    // The Fan/Blower cell: the description, then on a second line whatever the fan's notes add to
    // it. A fan placed from the workbench keeps its description in its notes, the rotation in
    // brackets after it: the description is not printed a second time.
    static QString FanDescriptionText(const QString& description, const QString& notes);
    static QString MotorTypeText(bool odp, bool tefc, bool odpTwoSpeed, bool explosionProof, bool premium);
    // The voltage column from the motor line's [Volts] (as stored) and the catalogue's [Voltage].
    static QString MotorVoltageText(bool triVoltage, const QVariant& volts, const QString& voltage);
    // The report total's caption for the style and the fan count.
    static QString ReportTotalCaption(int style, int fans);

    // The height the option box is cut to for n counted lines (the headings follow below it).
    static double OptionBoxHeight(int counted);

private:
    void buildPageHeader();
    void buildOptionBox(platform::ReportSection& s);
    void buildHeadings(platform::ReportSection& s);
    void buildDetail();
    void buildPageFooter();
    void buildReportFooter();
    int style() const;
    // A control of the report or of its footer's totals block.
    platform::ReportControl& part(const QString& name) const;
    void set(const QString& name, const QString& text);
    void fillMotor(const QVariant& groupId, const QVariant& orderId);
    void fillPrice(const QVariant& groupId, const QVariant& orderId);
    void fillPerformance();
    void stretchDividers(double height);
    void guarded(void (rptGroupQuote::*handler)());
    void showOnce(const QString& text);

    GroupQuoteCart mCart;
    // The footer's freight and grand-total rows with the other vendors' items above them, as one
    // block that moves down as far as the items need.
    platform::Report* mTotals = nullptr;
    platform::ReportControl* mOtherItems = nullptr;
    // The column headings with their places under an option box of no height.
    QList<std::pair<platform::ReportControl*, QRectF>> mHeadings;
    ReportErrors mErrors;
};

// The grouped quotation of the project open in the cart (what CartReports().groupQuote returns).
std::unique_ptr<platform::Report> MakeGroupQuote(frmCart& cart);
