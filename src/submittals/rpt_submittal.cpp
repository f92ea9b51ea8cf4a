// The submittal report's layout of page 1 and the page-2 heading, its report start and the page
// frame (dates, titles, page labels, version).
#include "submittals/rpt_submittal.h"

#include "engine/engine_globals.h"
#include "platform/clock.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/gui/picture_loader.h"
#include "platform/gui/report_preview.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_plenum.h"
#include "shell/duty_text.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "shell/gui/window_helpers.h"
#include "submittals/submittal_preparation.h"

#include <QSqlQuery>
#include <exception>
#include <utility>

using namespace platform;

namespace {

constexpr double kPrintWidth = 10800; // letter paper less 720 twips each side
constexpr double kTitleWidth = 2160;
constexpr double kRow = 255;

// A block title: a small framed box at the left end of a full-width rule.
void addBlockTitle(ReportSection& section, const QString& name, double top, const QString& caption)
{
    section.addLine(name + QStringLiteral("Rule"), { kTitleWidth, top + 150 }, { kPrintWidth, top + 150 });
    section.addBox(name + QStringLiteral("Box"), { 0, top, kTitleWidth, 300 });
    ReportControl& title = section.addLabel(name, { 60, top + 30, kTitleWidth - 120, 240 }, caption);
    title.bold = true;
    title.fontSize = 10;
}

ReportControl& addCaption(
    ReportSection& section, const QString& name, const QRectF& rect, const QString& caption)
{
    ReportControl& label = section.addLabel(name, rect, caption);
    label.bold = true;
    label.fontSize = 9;
    return label;
}

ReportControl& addValue(
    ReportSection& section, const QString& name, const QRectF& rect, const QString& column)
{
    ReportControl& field = section.addField(name, rect, column);
    field.fontSize = 9;
    return field;
}

// The heading every page repeats: logo, "SUBMITTAL", the date and the page label, then a rule.
void addPageHeading(ReportSection& section, const QString& logoName, const QString& titleName,
    const QString& dateCaptionName, const QString& dateName, const QString& pageName, const QString& pageText)
{
    ReportControl& logo = section.addPicture(logoName, { 0, 0, 2160, 500 });
    if (!gMakerLogo.isEmpty() && fileExists(gMakerLogo))
        logo.picture = LoadPicture(gMakerLogo);
    ReportControl& title = section.addLabel(titleName, { 3240, 60, 4320, 420 }, QStringLiteral("SUBMITTAL"));
    title.bold = true;
    title.fontSize = 16;
    title.alignment = Qt::AlignHCenter | Qt::AlignTop;
    addCaption(section, dateCaptionName, { 7920, 40, 620, 240 }, QStringLiteral("Date:"));
    section.addLabel(dateName, { 8560, 40, 2240, 240 }, QString()).fontSize = 9;
    section.addLabel(pageName, { 8560, 280, 2240, 240 }, pageText).fontSize = 9;
    section.addLine(titleName + QStringLiteral("Rule"), { 0, 540 }, { kPrintWidth, 540 });
}

} // namespace

rptSubmittal::rptSubmittal()
    : Report(QStringLiteral("rptSubmittal"))
{
    setPaperSize({ 12240, 15840 });
    setLandscape(false);
    leftMargin = rightMargin = 720;
    topMargin = bottomMargin = 360;
    tag = QStringLiteral("Submittal Report");

    // ---- Page 1 -----------------------------------------------------------------------------
    ReportSection& page1 = reportHeader();
    // A block of a customer card takes up to six lines (name, street, city, a blank line, the
    // contact, the telephone): "Submitted by:" and "Contractor:" print every one of them. Six
    // lines of the 9-point type take five rows, two more than the equipment tag's three beside
    // the contractor, so what follows it stands two rows lower: the curve's title closer to the
    // sound block (240 twips below it, was 360), the foot of the page lower by what the combined
    // submittal's page stamp leaves free beneath it, and the curve shorter by the rest.
    constexpr double kContractorRows = 5;
    const double down = (kContractorRows - 3) * kRow;
    const double curveUp = 120;
    const double footDown = 240;
    page1.height = 14172 + footDown;
    addPageHeading(page1, QStringLiteral("Image1"), QStringLiteral("Label2"), QStringLiteral("Label3"),
        QStringLiteral("lblDate"), QStringLiteral("lblPage1"), QStringLiteral("Page 1 of 2"));

    // Project rows; "Submitted by:" to their right.
    const struct {
        const char* caption;
        const char* field;
        const char* column;
    } project[] = {
        { "Project No:", "txtProjectNumber", "Project Number" },
        { "Project Name:", "txtProjectName", "Project Name" },
        { "Location:", "txtLocation", "Location" },
        { "Engineer:", "txtEngineer", "Engineer" },
        { "Architect:", "txtArchitect", "Architect" },
        { "Reference:", "txtReference", "Reference" },
    };
    double y = 660;
    int n = 0;
    for (const auto& row : project) {
        addCaption(page1, QStringLiteral("lblProject%1").arg(++n), { 0, y, 1380, kRow },
            QString::fromUtf8(row.caption));
        addValue(page1, QString::fromUtf8(row.field), { 1400, y, 4300, kRow }, QString::fromUtf8(row.column));
        y += kRow;
    }
    addCaption(
        page1, QStringLiteral("lblSubmittedBy"), { 5880, 660, 1300, kRow }, QStringLiteral("Submitted by:"));
    addValue(page1, QStringLiteral("txtSubmittedBy"), { 7200, 660, 3600, 6 * kRow },
        QStringLiteral("Submitted By"));

    // Equipment tag and contractor.
    addBlockTitle(page1, QStringLiteral("lblEquipmentTagTitle"), 2250, QStringLiteral("Equipment Tag"));
    ReportControl& tagField = addValue(
        page1, QStringLiteral("txtEquipmentTag"), { 0, 2610, 5700, 2 * kRow }, QStringLiteral("Tag"));
    tagField.fontSize = 11;
    tagField.bold = true;
    page1.addLabel(QStringLiteral("lblTagQty"), { 0, 2610 + 2 * kRow, 5700, kRow }, QString()).fontSize = 9;
    addCaption(
        page1, QStringLiteral("lblContractor"), { 5880, 2610, 1300, kRow }, QStringLiteral("Contractor:"));
    addValue(page1, QStringLiteral("txtContractor"), { 7200, 2610, 3600, kContractorRows * kRow },
        QStringLiteral("Contractor"));

    // Model information: the series description beside the title, then the grid.
    addBlockTitle(
        page1, QStringLiteral("lblModelInformationTitle"), 3480 + down, QStringLiteral("Model Information"));
    // The description stands on the rule with a white gap between it and the title box.
    ReportControl& gap = page1.addBox(
        QStringLiteral("boxSeriesDescriptionGap"), { kTitleWidth + 15, 3570 + down, 105, 120 });
    gap.foreColor = Qt::transparent;
    gap.backColor = Qt::white;
    gap.lineWidth = 0;
    ReportControl& series = addValue(page1, QStringLiteral("txtSeriesDescription"),
        { 2280, 3510 + down, kPrintWidth + 15 - 2280, 240 }, QString());
    series.backColor = Qt::white;
    series.bold = true;
    series.wordWrap = false;
    const double gridTop = 3840 + down;
    const double col[] = { 0, 1240, 3600, 5180, 7300, 8560 };
    const double valueWidth[] = { 2300, 2060, 2240 };
    struct Cell {
        int row;
        int column;
        const char* label;
        const char* caption;
        const char* field;
        const char* dataField;
        bool figure = true; // a duty, size, weight or condition
    };
    const Cell cells[] = {
        { 0, 0, "lblModelTitle", "Model:", "txtModel", "Item Name", false },
        { 0, 1, "lblPartNumberTitle", "Part Number:", "txtBlowerPartNumber", "", false },
        { 1, 0, "lblCFM", "CFM:", "txtCFM", "" },
        { 1, 1, "lblShaftDiameterTitle", "Shaft Diameter:", "txtShaftDiameter", "" },
        { 1, 2, "lblUnitWeightTitle", "Unit Weight:", "Field28", "Unit Weight" },
        { 2, 0, "lblSP", "SP:", "txtSP", "" },
        { 2, 1, "lblWheelDiameterTitle", "Wheel Diameter:", "txtWheelDiameter", "" },
        { 2, 2, "lblShipWeightTitle", "Ship Weight:", "Field29", "Ship Weight" },
        { 3, 0, "lblRPMTitle", "RPM:", "txtRPM", "RPM" },
        { 3, 1, "lblTipSpeedTitle", "Tip Speed:", "txtTipSpeed", "" },
        { 4, 0, "lblHP", "BHP:", "txtHP", "" },
        { 4, 1, "lblStaticEfficencyTitle", "Static Efficiency:", "txtSE", "SE" },
        { 4, 2, "lblAltitudeTitle", "Elevation:", "txtAltitude", "" },
        { 5, 1, "lblOutletVelocityTitle", "Outlet Velocity:", "txtOutletVelocity", "" },
        { 5, 2, "lblTemperatureTitle", "Temperature:", "txtTemperature", "" },
    };
    for (const Cell& cell : cells) {
        const double top = gridTop + cell.row * kRow;
        addCaption(page1, QString::fromUtf8(cell.label),
            { col[2 * cell.column], top, col[2 * cell.column + 1] - col[2 * cell.column], kRow },
            QString::fromUtf8(cell.caption));
        addValue(page1, QString::fromUtf8(cell.field),
            { col[2 * cell.column + 1], top, valueWidth[cell.column], kRow },
            QString::fromUtf8(cell.dataField))
            .figure
            = cell.figure;
    }

    // Sound data: band titles over band values, LwA and sones at the right end.
    addBlockTitle(page1, QStringLiteral("lblSoundDataTitle"), 5460 + down, QStringLiteral("Sound Data"));
    const double soundTitles = 5820 + down, soundValues = soundTitles + kRow;
    ReportControl& powerTitle
        = addCaption(page1, QStringLiteral("lblSoundPowerLevelTitle"), { 0, soundTitles, 2200, 2 * kRow },
            QStringLiteral("Sound Power Level @ Frequency, re: 10^-12 Watts"));
    powerTitle.fontSize = 7;
    for (int band = 1; band <= 9; ++band) {
        const QRectF titleBox(2250 + (band - 1) * 640, soundTitles, 640, kRow);
        // The ninth title names no column of the record: the report start writes it.
        addValue(page1, QStringLiteral("txtSoundTitle%1").arg(band), titleBox, QString()).alignment
            = Qt::AlignHCenter | Qt::AlignTop;
        ReportControl& level = addValue(
            page1, QStringLiteral("txtSound%1").arg(band), titleBox.translated(0, kRow), QString());
        level.alignment = Qt::AlignHCenter | Qt::AlignTop;
        level.figure = true;
    }
    ReportControl& ddSound
        = page1.addLabel(QStringLiteral("lblDDSound"), { 2250, soundValues, 5760, kRow }, QString());
    ddSound.fontSize = 9;
    ddSound.visible = false;
    addCaption(
        page1, QStringLiteral("lblLwATitle"), { 8200, soundTitles, 900, kRow }, QStringLiteral("LwA:"));
    addValue(page1, QStringLiteral("txtLWA"), { 9120, soundTitles, 1680, kRow }, QString()).figure = true;
    addCaption(
        page1, QStringLiteral("lblSonesTitle"), { 8200, soundValues, 900, kRow }, QStringLiteral("SONES:"));
    addValue(page1, QStringLiteral("txtSones"), { 9120, soundValues, 1680, kRow }, QString()).figure = true;
    page1.addRichText(QStringLiteral("richDuctedOr"), { 0, 6420 + down, 5300, 300 }, QString()).fontSize = 9;
    page1.addRichText(QStringLiteral("richDuctedAnd"), { 5500, 6420 + down, 5300, 300 }, QString()).fontSize
        = 9;

    // Performance curve and, at the foot, the seal, its statement and the version.
    addBlockTitle(page1, QStringLiteral("lblPerformanceCurveTitle"), 7080 + down - curveUp,
        QStringLiteral("Performance Curve"));
    page1.addPicture(QStringLiteral("imgGraph"),
        { 0, 7425 + down - curveUp, kPrintWidth, 5085 - (down - curveUp - footDown) });
    // In the curve's place for a fan that has no rated performance.
    ReportControl& noRating
        = page1.addLabel(QStringLiteral("lblNoRating"), { 0, 9000 + down - curveUp, kPrintWidth, 600 },
            QStringLiteral("No rated performance is available for this model: it has no fan curve, so no "
                           "speed, power, curve or sound data are shown."));
    noRating.fontSize = 10;
    noRating.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    noRating.wordWrap = true;
    noRating.visible = false;
    page1.addPicture(QStringLiteral("imgAMCALogo"), { 45, 12285 + footDown, 1395, 1845 });
    // The statement sits at the foot of its box, clear of the curve above it.
    ReportControl& statement = addValue(
        page1, QStringLiteral("txtACMAStatement"), { 1530, 11970 + footDown, 7890, 2160 }, QString());
    statement.fontSize = 8;
    statement.alignment = Qt::AlignLeft | Qt::AlignBottom;
    ReportControl& version
        = page1.addLabel(QStringLiteral("lblVersion"), { 9480, 13890 + footDown, 1320, 240 }, QString());
    version.fontSize = 7;
    version.alignment = Qt::AlignRight | Qt::AlignBottom;

    // ---- Groups: every header only pairs with its footer; the one record prints each once, the
    // footers innermost first: drive (detail), motor, options, notes, dimensions, picture pages.
    pageHeader().height = 0;
    const struct {
        const char* header;
        const char* footer;
        double headerHeight;
        double footerHeight;
    } groups[] = {
        { "GroupHeader9", "GroupFooterPage7", 0, 12600 },
        { "GroupHeader8", "GroupFooterPage6", 0, 12600 },
        { "GroupHeader7", "GroupFooterPage5", 0, 12600 },
        { "GroupHeader6", "GroupFooterPage4", 0, 12600 },
        { "GroupHeader5", "GroupFooterPage3", 0, 12600 },
        { "GroupHeader1", "GroupFooter1", 0, 7872 },
        { "GroupHeader4", "GroupFooter4", 0, 720 },
        { "GroupHeader3", "GroupFooter3", 0, 720 },
        { "GroupHeader2", "GroupFooter2", 564, 984 },
    };
    for (const auto& group : groups) {
        addGroup(QString::fromUtf8(group.header), QString::fromUtf8(group.footer),
            QStringLiteral("Order Detail ID"), group.headerHeight, group.footerHeight);
    }
    section(QStringLiteral("GroupHeader5"))->visible = false;
    for (int page = 3; page <= 7; ++page) {
        ReportSection* extra = groupFooter(QStringLiteral("GroupFooterPage%1").arg(page));
        extra->visible = false;
        extra->newPage = ReportSection::NewPageBefore;
    }
    detail().height = 984;
    pageFooter().height = 0;
    reportFooter().height = 0;
    reportFooter().visible = false;

    // ---- The page-2 heading ---------------------------------------------------------------
    ReportSection& heading2 = *section(QStringLiteral("GroupHeader2"));
    heading2.newPage = ReportSection::NewPageBefore;
    addPageHeading(heading2, QStringLiteral("Image2"), QStringLiteral("lblSubmittal2"),
        QStringLiteral("lblDateTitle2"), QStringLiteral("lblDate1"), QStringLiteral("lblPage2"),
        QStringLiteral("Page 2 of 2"));
    heading2.addLabel(QStringLiteral("lblEquipmentTagSecondPage"), { 2280, 300, 1500, 220 }, QString())
        .fontSize
        = 9;

    // ---- A page of page 2's blocks that did not fit repeats the page-2 heading ---------------
    ReportSection& continued = pageHeader();
    addPageHeading(continued, QStringLiteral("ImageContinued"), QStringLiteral("lblSubmittalContinued"),
        QStringLiteral("lblDateTitleContinued"), QStringLiteral("lblDateContinued"),
        QStringLiteral("lblPageContinued"), QString());
    continued.height = heading2.height;
    continued.visible = false;
    onPageStart = [this] {
        pageHeader().visible = pageNumber() > 1 && !mNextPageHasHeading;
        if (pageHeader().visible)
            ++mContinuedPages;
        mNextPageHasHeading = false;
    };
    heading2.onFormat = [this, &heading2] { mNextPageHasHeading = heading2.visible; };
    for (int page = 3; page <= 7; ++page) {
        ReportSection* extra = groupFooter(QStringLiteral("GroupFooterPage%1").arg(page));
        extra->onFormat = [this, extra] { mNextPageHasHeading = extra->visible; };
    }

    // ---- Handlers -----------------------------------------------------------------------------
    onReportStart = [this] { ActiveReport_ReportStart(); };
    onReportEnd = [this] { ActiveReport_ReportEnd(); };
    // An error in a section's handler is reported as the report's error event; the run goes on.
    auto guarded = [this](std::function<void()> handler) {
        return [this, handler] {
            try {
                handler();
            } catch (const std::exception& error) {
                ActiveReport_Error(dynamic_cast<const DbError*>(&error) ? 3000 : 5, ErrorText(error));
            }
        };
    };
    page1.onFormat = guarded([this] { ReportHeader_Format(); });
    detail().onFormat = guarded([this] { Detail_Format(); });
    groupFooter(QStringLiteral("GroupFooter2"))->onFormat = guarded([this] { GroupFooter2_Format(); });
    groupFooter(QStringLiteral("GroupFooter4"))->onFormat = guarded([this] { GroupFooter4_Format(); });

    buildBlockSections();
}

void rptSubmittal::setText(const QString& controlName, const QString& text)
{
    if (ReportControl* c = control(controlName))
        c->text = text;
}

void rptSubmittal::setShown(const QString& controlName, bool shown)
{
    if (ReportControl* c = control(controlName))
        c->visible = shown;
}

QString rptSubmittal::joinedText(const QString& column) const
{
    const int index = records().columnIndex(column);
    if (index < 0 || records().rows.isEmpty())
        return QString();
    return textOf(records().rows.first().value(index));
}

double rptSubmittal::joinedNumber(const QString& column) const
{
    return vb::Val(joinedText(column));
}

double rptSubmittal::lineNumber(const QString& column) const
{
    return mHasLine ? vb::Val(textOf(mLine.value(column))) : 0;
}

void rptSubmittal::reportStartError(const QString& text)
{
    mStartError = true;
    MsgBox(text, MsgOk);
}

bool rptSubmittal::loadStepPicture(const QString& controlName, const QString& path)
{
    ReportControl* picture = control(controlName);
    if (!picture)
        return true;
    picture->picture = Picture();
    QString error;
    Picture loaded = LoadPicture(path, &error);
    if (loaded.isNull()) {
        reportStartError(error.isEmpty() ? path : error);
        return false;
    }
    picture->picture = loaded;
    return true;
}

void rptSubmittal::ActiveReport_ReportStart()
{
    mStartError = false;
    mSaveError.clear();
    mNextPageHasHeading = false;
    mContinuedPages = 0;
    // Each step stands alone: a failing one shows its reason once and leaves its controls as they
    // were, and the steps after it still run, so the pages show everything that could be filled.
    auto step = [this](const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& error) {
            reportStartError(ErrorText(error));
        }
    };

    // 1. The joined line and project row, the one record of the run.
    step([this] {
        clearRecords();
        QSqlQuery query = gPriceDb->select(QStringLiteral("Select * from [Order Details] inner join [Orders] "
                                                          "on [Orders].[Order ID]=[Order Details].[Order ID] "
                                                          "where [Order Detail ID]=?"),
            { gSubmittal.DetailId });
        setRecords(ReportRecords::fromQuery(query));
    });
    // A line without a speed is a fan without rated performance: the preparation drew no curve.
    mNoRating = !records().rows.isEmpty() && joinedNumber(QStringLiteral("RPM")) == 0;
    // A stored plenum size the wizard has since marked unusable has no curve either: the reason
    // stands in the curve's place.
    const QString unusable = UnusablePlenumModelText(joinedText(QStringLiteral("Item Name")));
    if (!unusable.isEmpty())
        setText(QStringLiteral("lblNoRating"), unusable);
    setShown(QStringLiteral("lblNoRating"), mNoRating || !unusable.isEmpty());
    // 2. The performance curve drawn by the preparation.
    step([this, unusable] {
        if (mNoRating || !unusable.isEmpty()) {
            if (ReportControl* graph = control(QStringLiteral("imgGraph")))
                graph->picture = Picture();
            return;
        }
        loadStepPicture(
            QStringLiteral("imgGraph"), resolvePath(gDataPath, QStringLiteral("REPORTS/ZEPGRAPH.SVG")));
    });
    // 3, 4.
    step([this] {
        mDirectDrive = joinedNumber(QStringLiteral("Direct Drive")) != 0;
        fillShaftDiameter();
    });
    step([this] { setCorrectedSpFlag(); });
    // 5. The dimension drawing.
    step([this] {
        if (!gSubmittalPicture.isEmpty())
            loadStepPicture(QStringLiteral("imgDrawing"), gSubmittalPicture);
    });
    // 6, 7. Dates of every page and the title.
    step([this] {
        const QString date = vb::Format(today(), QStringLiteral("mmmm dd, yyyy"));
        for (const char* name : { "lblDate", "lblDate1", "lblDate2", "lblDate3", "lblDate5", "lblDate6",
                 "lblDate7", "lblDateContinued" })
            setText(QString::fromUtf8(name), date);
        tag = QStringLiteral("Submittal Report");
    });
    // 8. Unit captions.
    step([this] {
        // The dimension lines print the record's inches whatever the units: their label says so.
        setText(QStringLiteral("lblMeasurement"), QStringLiteral("(Inches)"));
        if (gImperialUnits) {
            setText(QStringLiteral("lblHP"), QStringLiteral("BHP:"));
            setText(QStringLiteral("lblCFM"), QStringLiteral("CFM:"));
        } else {
            setText(QStringLiteral("lblCFM"), QStringLiteral("l/s:"));
            setText(QStringLiteral("lblSP"), QStringLiteral("Pa:"));
            setText(QStringLiteral("lblHP"), QStringLiteral("Watts:"));
        }
    });
    // 9. Letter portrait whatever the printer held before.
    setLandscape(false);
    // 10. The line record; the line-based fields start empty.
    step([this] {
        for (const char* name : { "txtOptionCode", "txtOptionDescription", "txtMotorHPandType",
                 "txtMotorPosition", "txtMotorVoltsPhase", "txtBelt", "txtBlowerPulley", "txtMotorPulley",
                 "txtBushing", "txtFrame", "txtSeriesDescription", "txtUserNotes" })
            setText(QString::fromUtf8(name), QString());
        setText(QStringLiteral("txtMotorRPM"), joinedText(QStringLiteral("Motor RPM")));
        const QString series = gSelSeries.toUpper();
        mDdPlenumSeries = series == QLatin1String("XQJDP") || series == QLatin1String("XQJDC")
            || series == QLatin1String("XQJDL");
        mHasLine = false;
        mLine = QSqlRecord();
        const QList<QSqlRecord> lines
            = gPriceDb->rowsAsShown(QStringLiteral("Select * from [Order Details] where [Order Detail ID]=?"),
                { gSubmittal.DetailId });
        if (!lines.isEmpty()) {
            mLine = lines.first();
            mHasLine = true;
        }
    });
    // 11. The line's own blocks.
    if (mHasLine) {
        mOrderId = int32_t(lineNumber(QStringLiteral("Order ID")));
        mGroupId = int32_t(lineNumber(QStringLiteral("Group ID")));
        step([this] { fillDriveFields(); });
        step([this] {
            setText(QStringLiteral("txtSeriesDescription"), textOf(mLine.value(QStringLiteral("Notes"))));
            const double quantity = lineNumber(QStringLiteral("Tag Quantity"));
            setText(QStringLiteral("lblTagQty"),
                quantity == 0 ? QString() : QStringLiteral("Quantity: ") + vb::CStr(quantity));
        });
        step([this] { fillUserNotes(); });
        step([this] { fillPerformanceValues(); });
        step([this] { fillGroupBlocks(); });
    }
    // 12. Belt-drive data.
    step([this] {
        if (!mDirectDrive) {
            mShowDrives = true;
            fillWheelTipAndOutlet();
        }
    });
    step([this] {
        if (!mDirectDrive)
            applyBlowerDrives();
    });
    // 13.
    step([this] { fillVfdWarning(); });
    step([this] {
        if ((mDirectDrive || !mShowDrives) && !mDdPlenumSeries)
            applyDirectDrivePresentation();
    });
    step([this] { applyMotorOverrides(); });
    step([this] { fitDriveAndMotorFields(); });
    // 14 to 16.
    step([this] { fillSeriesNotesAndCertification(); });
    step([this] {
        if (!mNoRating)
            fillSoundData();
    });
    step([this] { fillExtraPages(); });
    // 17. The version.
    setText(QStringLiteral("lblVersion"), QStringLiteral("v:") + VersionText());
    // 18. The preview's toolbar, zoom and window placement.
    step([this] {
        onToolbarClick = [this](const QString& caption) { ActiveReport_ToolbarClick(caption); };
        onTerminate = [this] { ActiveReport_Terminate(); };
        SetupReportToolbar(*this);
        onPreviewOpen = [](ReportPreview& preview) { SaveRestoreWindow(&preview, false, kWindowMaximised); };
    });
}

void rptSubmittal::ReportHeader_Format()
{
    if (records().rows.isEmpty())
        return;
    setText(QStringLiteral("txtBlowerPartNumber"), joinedText(QStringLiteral("Code")));
    // No rated speed or efficiency is shown as no figure rather than as 0.
    if (mNoRating) {
        setText(QStringLiteral("txtRPM"), QString());
        setText(QStringLiteral("txtSE"), QString());
    }
    // The line keeps degrees F and feet; the page gives them in its own units, named.
    for (const auto& [field, figure] : { std::pair { "Temperature", DutyFigure::Temperature },
             std::pair { "Altitude", DutyFigure::Elevation } }) {
        // A line that holds none has no figure to give in either unit.
        const bool held = !joinedText(QLatin1String(field)).trimmed().isEmpty();
        setText(QStringLiteral("txt") + QLatin1String(field),
            held ? DutyFigureText(figure, joinedNumber(QLatin1String(field)), gMetricUnits) + QLatin1Char(' ')
                    + DutyUnitText(figure, gMetricUnits)
                 : QString());
    }
    if (gMetricUnits)
        fillWeightsInSi();
}
