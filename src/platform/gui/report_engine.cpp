/*
 * Lays out a banded report into a list of pages in memory, measured in twips, and opens a preview
 * on them. Sections hold controls; records are read once into rows, and mRow says which row the
 * fields take their values from. A page run goes from run through forEachRecord to printSection,
 * which breaks pages, while a sub-report goes through flow, which stacks the same kinds of section
 * in one box. Both use layOutSection to turn controls into page items. Handlers may change texts
 * and visibility just before a section is laid out, so fields load first, then onFormat runs, then
 * layout.
 */
#include "platform/gui/report_engine.h"

#include "platform/gui/modal_runs.h"
#include "platform/gui/report_preview.h"
#include "platform/gui/rtf_reader.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSvgGenerator>
#include <QTextDocument>
#include <algorithm>

namespace platform {

// ---- records ----

int ReportRecords::columnIndex(const QString& name) const
{
    // Names match without regard to case, and the first match wins: of two columns with the same
    // name, the second cannot be reached by name.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Copies the whole result into memory, so that the report can look back at the row before and run
// again without the query. A query that fails or has no rows gives records with whatever columns
// it reports and no rows.
ReportRecords ReportRecords::fromQuery(QSqlQuery& query)
{
    ReportRecords records;
    const QSqlRecord shape = query.record();
    for (int i = 0; i < shape.count(); ++i)
        records.columns << shape.fieldName(i);
    // A forward-only query cannot go back, so it is only asked whether it is active; calling
    // first() on it would use up its first row. Any other query is set to its first row, wherever
    // the caller left it.
    if (query.isForwardOnly() ? !query.isActive() : !query.first())
        return records;
    // first() stands on row 0 and the loop below begins with next(), which would skip that row.
    // Stepping back puts the query before it.
    if (!query.isForwardOnly())
        query.previous();
    // A weight or percentage of a Single column prints as the Single it holds.
    const QList<bool> singles = SingleColumns(query);
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < records.columns.size(); ++i)
            row << query.value(i);
        ReadSinglesAsShown(row, singles);
        records.rows << row;
    }
    return records;
}

// ---- controls and sections ----

ReportControl::ReportControl(Type type, const QString& name, const QRectF& rect)
    : type(type)
    , name(name)
    , rect(rect)
{
}

ReportControl::~ReportControl() = default;

ReportSection::ReportSection(Kind kind, const QString& name, double height)
    : kind(kind)
    , name(name)
    , height(height)
{
}

// The section takes ownership. The reference returned stays good when more controls are added,
// because the list holds pointers and the control itself does not move.
ReportControl& ReportSection::add(std::unique_ptr<ReportControl> control)
{
    mControls.push_back(std::move(control));
    return *mControls.back();
}

ReportControl& ReportSection::addLabel(const QString& name, const QRectF& rect, const QString& caption)
{
    auto control = std::make_unique<ReportControl>(ReportControl::Label, name, rect);
    control->text = caption;
    return add(std::move(control));
}

ReportControl& ReportSection::addField(const QString& name, const QRectF& rect, const QString& dataField)
{
    auto control = std::make_unique<ReportControl>(ReportControl::Field, name, rect);
    control->dataField = dataField;
    return add(std::move(control));
}

// The rectangle runs from one end of the line to the other, so a line drawn upwards or leftwards
// has a negative height or width. Code that needs its upper edge must take the smaller of top and
// bottom, as placeAcrossPages does.
ReportControl& ReportSection::addLine(const QString& name, const QPointF& from, const QPointF& to)
{
    return add(std::make_unique<ReportControl>(ReportControl::Line, name, QRectF(from, to)));
}

ReportControl& ReportSection::addBox(const QString& name, const QRectF& rect)
{
    return add(std::make_unique<ReportControl>(ReportControl::Box, name, rect));
}

ReportControl& ReportSection::addPicture(const QString& name, const QRectF& rect)
{
    return add(std::make_unique<ReportControl>(ReportControl::Picture, name, rect));
}

ReportControl& ReportSection::addRichText(const QString& name, const QRectF& rect, const QString& rtf)
{
    auto control = std::make_unique<ReportControl>(ReportControl::RichText, name, rect);
    control->rtf = rtf;
    return add(std::move(control));
}

ReportControl& ReportSection::addVector(
    const QString& name, const QRectF& rect, std::function<void(QPainter&, const QRectF&)> draw)
{
    auto control = std::make_unique<ReportControl>(ReportControl::Vector, name, rect);
    control->draw = std::move(draw);
    return add(std::move(control));
}

// The control owns the sub-report, which is run by its flow each time the section holding it is
// laid out.
ReportControl& ReportSection::addSubReport(
    const QString& name, const QRectF& rect, std::unique_ptr<Report> report)
{
    auto control = std::make_unique<ReportControl>(ReportControl::SubReport, name, rect);
    control->subReport = std::move(report);
    return add(std::move(control));
}

ReportControl* ReportSection::control(const QString& name) const
{
    for (const auto& control : mControls) {
        if (control->name.compare(name, Qt::CaseInsensitive) == 0)
            return control.get();
    }
    return nullptr;
}

// ---- the report ----

Report::Report(const QString& name)
    : mName(name)
    , mReportHeader(
          std::make_unique<ReportSection>(ReportSection::ReportHeader, QStringLiteral("ReportHeader"), 0))
    , mPageHeader(std::make_unique<ReportSection>(ReportSection::PageHeader, QStringLiteral("PageHeader"), 0))
    , mDetail(std::make_unique<ReportSection>(ReportSection::Detail, QStringLiteral("Detail"), 0))
    , mPageFooter(std::make_unique<ReportSection>(ReportSection::PageFooter, QStringLiteral("PageFooter"), 0))
    , mReportFooter(
          std::make_unique<ReportSection>(ReportSection::ReportFooter, QStringLiteral("ReportFooter"), 0))
{
    tools = standardTools();
}

// An open preview was built on a reference to this report, so it is told to let go before the
// members it reads are destroyed.
Report::~Report()
{
    if (mPreview)
        mPreview->detachReport();
}

void Report::setPaperSize(const QSizeF& portraitTwips)
{
    mPortraitPaper = portraitTwips;
}
void Report::setLandscape(bool landscape)
{
    mLandscape = landscape;
}

// The paper is kept as portrait and turned only here: 12240 by 15840 with landscape set gives
// 15840 by 12240. Setting the size after the orientation therefore works as well as before it.
QSizeF Report::paperSize() const
{
    return mLandscape ? mPortraitPaper.transposed() : mPortraitPaper;
}

// Groups are added from the outermost inwards; forEachRecord relies on that order to decide which
// groups end together. The header carries the column whose change of value starts a new group. The
// returned header keeps its address when further groups are added.
ReportSection& Report::addGroup(const QString& headerName, const QString& footerName, const QString& field,
    double headerHeight, double footerHeight)
{
    Group group;
    group.header = std::make_unique<ReportSection>(ReportSection::GroupHeader, headerName, headerHeight);
    group.header->groupField = field;
    group.footer = std::make_unique<ReportSection>(ReportSection::GroupFooter, footerName, footerHeight);
    mGroups.push_back(std::move(group));
    return *mGroups.back().header;
}

ReportSection* Report::groupFooter(const QString& footerName) const
{
    for (const Group& group : mGroups) {
        if (group.footer->name.compare(footerName, Qt::CaseInsensitive) == 0)
            return group.footer.get();
    }
    return nullptr;
}

// The order is that of the printed report, with footers mirroring headers. For groups A and B:
// report header, page header, A header, B header, detail, B footer, A footer, page footer, report
// footer. Searches by name take the first match in this order.
std::vector<ReportSection*> Report::allSections() const
{
    std::vector<ReportSection*> result { mReportHeader.get(), mPageHeader.get() };
    for (const Group& group : mGroups)
        result.push_back(group.header.get());
    result.push_back(mDetail.get());
    for (auto it = mGroups.rbegin(); it != mGroups.rend(); ++it)
        result.push_back(it->footer.get());
    result.push_back(mPageFooter.get());
    result.push_back(mReportFooter.get());
    return result;
}

ReportSection* Report::section(const QString& name) const
{
    for (ReportSection* section : allSections()) {
        if (section->name.compare(name, Qt::CaseInsensitive) == 0)
            return section;
    }
    return nullptr;
}

ReportControl* Report::control(const QString& name) const
{
    for (ReportSection* section : allSections()) {
        if (ReportControl* found = section->control(name))
            return found;
    }
    return nullptr;
}

// Setting records that have no rows is not the same as setting none: with no rows no detail prints
// and onNoData runs, while a report that was never given records prints its detail once.
void Report::setRecords(const ReportRecords& records)
{
    mRecords = records;
    mHasData = true;
}

void Report::clearRecords()
{
    mRecords = {};
    mHasData = false;
}

// Gives an invalid value when no record is current (mRow is -1 in the start handler and in a
// report without rows), when the column is unknown, or when the row is shorter than the column
// list.
QVariant Report::value(const QString& column) const
{
    if (mRow < 0 || mRow >= mRecords.rows.size())
        return {};
    const int index = mRecords.columnIndex(column);
    const QVariantList& row = mRecords.rows[mRow];
    return index >= 0 && index < row.size() ? row[index] : QVariant();
}

QString Report::fieldText(const ReportControl& control) const
{
    // A summary field shows its running total, not the current record's value, so what it prints
    // depends on when its section is placed: in a footer it is the total up to the last record
    // counted.
    if (control.summary != ReportControl::NoSummary) {
        return control.outputFormat.isEmpty() ? vb::CStr(control.sum)
                                              : vb::Format(control.sum, control.outputFormat);
    }
    const QVariant v = value(control.dataField);
    if (!v.isValid() || v.isNull())
        return QString();
    // The format applies to whatever converts to a number, a text such as "12" included. A value
    // that does not convert prints as its plain text.
    if (!control.outputFormat.isEmpty()) {
        bool numeric = false;
        const double number = v.toDouble(&numeric);
        if (numeric)
            return vb::Format(number, control.outputFormat);
    }
    return v.toString();
}

void Report::loadFields(ReportSection& section)
{
    for (const auto& control : section.controls()) {
        // A field with neither a column nor a summary is left alone, so a text that a handler gave
        // it stays.
        if (control->type == ReportControl::Field && (!control->dataField.isEmpty() || control->summary))
            control->text = fieldText(*control);
    }
}

// Adds the current record to the summary fields of every section, not just the detail's, so one
// pass feeds the totals of all group levels and of the report. It must run once per record. A null
// or a text that is no number adds 0.
void Report::accumulateSums()
{
    for (ReportSection* section : allSections()) {
        for (const auto& control : section->controls()) {
            if (control->type == ReportControl::Field && control->summary != ReportControl::NoSummary)
                control->sum += value(control->dataField).toDouble();
        }
    }
}

// Only group totals go back to 0 here. Other summaries run on to the end of the report and are
// cleared by beginRun.
void Report::resetGroupSums(ReportSection& footer)
{
    for (const auto& control : footer.controls()) {
        if (control->summary == ReportControl::GroupSum)
            control->sum = 0;
    }
}

// The lowest point the body may reach: with paper 15840 high, a bottom margin of 720 and a visible
// footer of 400, that is 14720. A hidden footer gives its height to the body.
double Report::bodyBottom() const
{
    const double footer = mPageFooter->visible ? mPageFooter->height : 0;
    return paperSize().height() - bottomMargin - footer;
}

// Null before startPage and after finishPage. The pointer leads into the page list, so it must not
// be kept across the start of another page, which may move the list.
Page* Report::currentPage()
{
    return mPageOpen && !mPages.isEmpty() ? &mPages.last() : nullptr;
}

// Draws straight on the open page and does nothing when there is none. The item joins the page at
// once, so a text drawn in onPageStart comes before the page header's items in the list.
void Report::drawCanvasText(
    const QRectF& rect, const QString& text, const QFont& font, const QColor& color, double angle)
{
    Page* page = currentPage();
    if (!page)
        return;
    PageItem item;
    item.kind = PageItem::Text;
    item.rect = rect;
    item.text = text;
    item.fontFamily = font.family();
    // A font whose size was set in pixels reports a point size of -1; it gets 10 points.
    item.fontSize = font.pointSizeF() > 0 ? font.pointSizeF() : 10;
    item.bold = font.bold();
    item.italic = font.italic();
    item.underline = font.underline();
    item.color = color;
    item.alignment = Qt::AlignCenter;
    item.wordWrap = false;
    item.angle = angle;
    page->items << item;
}

// The page must be in the list, and its number counted, before onPageStart runs: the handler may
// draw on it or read the number. The page header loads its fields after that, so it sees what the
// handler set.
void Report::startPage()
{
    Page page;
    page.paperSize = paperSize();
    mPages << page;
    mPageOpen = true;
    ++mPageNumber;
    mY = topMargin;
    mBodyEmpty = true;
    if (onPageStart)
        onPageStart();
    loadFields(*mPageHeader);
    if (mPageHeader->onFormat)
        mPageHeader->onFormat();
    if (mPageHeader->visible) {
        QList<PageItem> items;
        // The header moves mY down but leaves mBodyEmpty true: a page with only its header still
        // counts as empty, which keeps page breaks from leaving such pages behind.
        mY += layOutSection(*mPageHeader, items, leftMargin, mY);
        mPages.last().items << items;
    }
}

// A second call does nothing, as the page is already closed. The footer is laid out only now, so
// its fields show the record that mRow stands on when the page closes. Its top is the same line
// that bodyBottom gives, not the end of the body.
void Report::finishPage()
{
    if (!mPageOpen)
        return;
    loadFields(*mPageFooter);
    if (mPageFooter->onFormat)
        mPageFooter->onFormat();
    if (mPageFooter->visible) {
        QList<PageItem> items;
        layOutSection(
            *mPageFooter, items, leftMargin, paperSize().height() - bottomMargin - mPageFooter->height);
        mPages.last().items << items;
    }
    mPageOpen = false;
}

// Places one section on the current page, or on a new one if it does not fit. This is the step
// that forEachRecord calls in a page run.
void Report::printSection(ReportSection& section)
{
    if (mPendingNewPage) {
        // A break after a section waits until another section comes, which lets run drop it at the
        // end of the report. It is cleared first, before the page changes.
        mPendingNewPage = false;
        finishPage();
        startPage();
    }
    loadFields(section);
    if (section.onFormat)
        section.onFormat();
    // Sums count every record, also one whose detail the layout hides (a summary-only layout
    // hides them all).
    if (section.kind == ReportSection::Detail)
        accumulateSums();
    // A hidden section takes no room, but its handler has run and its record is in the sums by
    // now.
    if (!section.visible)
        return;
    if (section.newPage == ReportSection::NewPageBefore && !mBodyEmpty) {
        finishPage();
        startPage();
    }
    QList<PageItem> items;
    QList<double> breaks;
    // Laid out from 0 rather than from mY, since the page it lands on is not known until its
    // height is. The items are moved down once that is settled.
    double height = layOutSection(section, items, leftMargin, 0, &breaks);
    // Only a section that brought breaks, those of a sub-report, can be split. Any other moves
    // whole to the next page.
    if (mY + height > bodyBottom() && !breaks.isEmpty()) {
        placeAcrossPages(items, breaks, height);
    } else {
        const double kept = height + std::max(0.0, section.keepWithNext);
        // With mY at 14000, a height of 300, keepWithNext 800 and the body ending at 15000, the
        // section alone would fit, but 15100 does not, so a heading moves on together with what
        // follows. On an empty page it prints where it is, since a new page would offer no more
        // room.
        if ((mY + height > bodyBottom() || mY + kept > bodyBottom()) && !mBodyEmpty) {
            finishPage();
            startPage();
        }
        for (PageItem& item : items)
            item.rect.translate(0, mY);
        mPages.last().items << items;
        mY += height;
    }
    // A section of no height and no items (an unused report header) leaves the page empty, so
    // that a break before the next section gives no blank page.
    if (height > 0 || !items.isEmpty())
        mBodyEmpty = false;
    if (section.newPage == ReportSection::NewPageAfter)
        mPendingNewPage = true;
}

// For a height of 5000 with breaks at each 1000 and 2500 of room, the first page takes 0 to 2000
// and the next begins at 2000. The caller has already loaded and counted the section; here its
// finished items are only shared out.
void Report::placeAcrossPages(const QList<PageItem>& items, const QList<double>& breaks, double height)
{
    // Each page takes the items from where the last one stopped down to the lowest break that
    // fits; an item belongs to the piece its top lies in.
    double done = 0;
    for (;;) {
        const double room = bodyBottom() - mY;
        double cut = height;
        if (height - done > room) {
            cut = done;
            for (double at : breaks) {
                if (at > done && at - done <= room)
                    cut = std::max(cut, at);
            }
            // No break fits the room left. A page already begun is closed and the same piece is
            // tried again on a fresh one; startPage sets mBodyEmpty, so the second try cannot come
            // back here and the loop ends.
            if (cut == done) {
                if (!mBodyEmpty) {
                    finishPage();
                    startPage();
                    continue;
                }
                // Not even the next piece fits an empty page: it prints as it is, overrunning.
                cut = height;
                // Takes the nearest break below, so that only this one piece overruns; with no
                // further break it is all the rest.
                for (double at : breaks) {
                    if (at > done)
                        cut = std::min(cut, at);
                }
            }
        }
        for (const PageItem& item : items) {
            // A line drawn upwards has its bottom above its top, so the smaller of the two decides
            // its piece.
            const double top = std::min(item.rect.top(), item.rect.bottom());
            // The half twip absorbs rounding and is the same at both ends, so an item near a cut
            // is neither lost nor printed twice: with a cut at 2000, a top of 1999.7 goes to the
            // next page. The last piece takes everything left.
            if (top >= done - 0.5 && (top < cut - 0.5 || cut >= height)) {
                PageItem placed = item;
                // Shifts the piece so that its start lands at mY: with done at 2000 and mY at
                // 1500, an item at 2300 prints at 1800.
                placed.rect.translate(0, mY - done);
                mPages.last().items << placed;
            }
        }
        mBodyEmpty = false;
        if (cut >= height) {
            mY += height - done;
            return;
        }
        finishPage();
        startPage();
        done = cut;
    }
}

namespace {

// The rectangle comes separately because the control's own is the design box, before any growth
// and before the shift to the page.
PageItem textItem(const ReportControl& control, const QRectF& rect)
{
    PageItem item;
    item.kind = PageItem::Text;
    item.name = control.name;
    item.rect = rect;
    item.text = control.text;
    item.fontFamily = control.fontFamily;
    item.fontSize = control.fontSize;
    item.bold = control.bold;
    item.italic = control.italic;
    item.underline = control.underline;
    item.color = control.foreColor;
    item.backColor = control.backColor;
    item.alignment = control.alignment;
    item.wordWrap = control.wordWrap;
    return item;
}

// A cell the layout marks as a figure, or a field it formats.
bool showsFigure(const ReportControl& control)
{
    return control.figure || (control.type == ReportControl::Field && !control.outputFormat.isEmpty());
}

// Measured against a twips device and without the document's own margin, so that the height can be
// compared with control rectangles directly. The width must be set before the size is read, as the
// line breaks depend on it.
QString richTextHtml(const ReportControl& control, double width, double* height)
{
    QTextDocument document;
    document.documentLayout()->setPaintDevice(TwipsPaintDevice());
    document.setDocumentMargin(0);
    document.setDefaultFont(QFont(control.fontFamily, qRound(control.fontSize)));
    setRtfText(document, control.rtf);
    document.setTextWidth(width);
    *height = document.size().height();
    return document.toHtml();
}

QByteArray vectorSvg(const ReportControl& control, const QSizeF& size)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // 1440 units to the inch makes one drawing unit a twip, the unit the draw handler gets its
    // rectangle in.
    generator.setResolution(1440);
    generator.setSize(size.toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), size));
    QPainter painter(&generator);
    if (control.draw)
        control.draw(painter, QRectF(QPointF(0, 0), size));
    // The generator completes its output when painting ends, so the buffer may be read only after
    // this.
    painter.end();
    return buffer.data();
}

} // namespace

// Works in two passes, as the height must be final before rules and boxes can be stretched to it.
// Growth lengthens the section but does not push down controls below the grown one. Returns the
// section's height; items go to `out` shifted by `left` and `top`.
double Report::layOutSection(
    ReportSection& section, QList<PageItem>& out, double left, double top, QList<double>* breaks)
{
    // First the height: the design height, or more where a growing control or sub-report needs it.
    double height = section.height;
    struct Pending {
        ReportControl* control;
        QRectF rect;
        QList<PageItem> subItems;
        QString html;
        QList<double> subBreaks;
    };
    QList<Pending> placed;
    for (const auto& owned : section.controls()) {
        ReportControl* control = owned.get();
        // A control hidden at this point adds no height, and a hidden sub-report is not run at
        // all.
        if (!control->visible)
            continue;
        Pending pending { control, control->rect, {}, {}, {} };
        if (control->canGrow
            && (control->type == ReportControl::Label || control->type == ReportControl::Field)) {
            const QFont font
                = TwipsFont(control->fontFamily, control->fontSize, control->bold, control->italic);
            // Measured as it prints: a figure on its own lines, wrapped between words only (it is set
            // smaller rather than broken); another text with a word longer than the line broken.
            const double needed = MeasureTwipsText(
                font, control->text, control->rect.width(), control->wordWrap && !showsFigure(*control))
                                      .height();
            pending.rect.setHeight(std::max(control->rect.height(), needed));
        } else if (control->type == ReportControl::RichText) {
            // The HTML is made here even for a box that cannot grow, because the second pass
            // prints it.
            double needed = 0;
            pending.html = richTextHtml(*control, control->rect.width(), &needed);
            if (control->canGrow)
                pending.rect.setHeight(std::max(control->rect.height(), needed));
        } else if (control->type == ReportControl::SubReport && control->subReport) {
            Report& sub = *control->subReport;
            QList<PageItem> subItems;
            // Runs the sub-report, its handlers included. Its items and breaks come back measured
            // from its own top left corner and are moved to the control's place in the section
            // below.
            const double needed = sub.flow(subItems, &pending.subBreaks);
            for (PageItem& item : subItems)
                item.rect.translate(control->rect.left(), control->rect.top());
            for (double& at : pending.subBreaks)
                at += control->rect.top();
            pending.subItems = subItems;
            pending.rect.setHeight(std::max(control->rect.height(), needed));
        }
        // A control at 100 that grew to 700 reaches 800, so a section designed 500 high becomes
        // 800. A control reaching below the design height also stretches the section, without any
        // growth.
        height = std::max(height, pending.rect.bottom());
        placed << pending;
    }
    if (section.afterLayout)
        section.afterLayout(height);

    for (Pending& pending : placed) {
        ReportControl& control = *pending.control;
        if (!control.visible)
            continue; // hidden by the after-layout handler
        // Rules and boxes take what the after-layout handler made of them (stretched to the
        // section's final height); grown texts and sub-reports keep their measured box.
        if (control.type == ReportControl::Line || control.type == ReportControl::Box)
            pending.rect = control.rect;
        QRectF rect = pending.rect.translated(left, top);
        switch (control.type) {
        case ReportControl::Label:
        case ReportControl::Field: {
            PageItem item = textItem(control, rect);
            if (showsFigure(control))
                FitFigureItem(item);
            else if (control.canGrow && control.wordWrap)
                item.breakWords = true; // grown to the lines it breaks into
            else
                FitTextItem(item);
            out << item;
            break;
        }
        case ReportControl::Line:
        case ReportControl::Box: {
            PageItem item;
            item.kind = control.type == ReportControl::Line ? PageItem::Line : PageItem::Box;
            item.name = control.name;
            item.rect = rect;
            item.color = control.foreColor;
            item.backColor = control.backColor;
            item.penWidth = control.lineWidth;
            out << item;
            break;
        }
        case ReportControl::Picture: {
            // A control without a picture prints nothing, though its box has counted towards the
            // height.
            if (control.picture.isNull())
                break;
            PageItem item;
            item.kind = PageItem::Picture;
            item.name = control.name;
            item.rect = control.keepAspect
                ? QRectF(FitPictureBox(control.picture.size(), rect.toRect(), kAlignCentreH, kAlignCentreV))
                : rect;
            // The item carries the picture's bytes itself, a vector one as SVG and any other as
            // PNG, so a finished page does not change when the control gets another picture for
            // the next record.
            if (control.picture.isVector()) {
                item.data = control.picture.svgData();
            } else {
                QBuffer buffer(&item.data);
                buffer.open(QIODevice::WriteOnly);
                control.picture.image().save(&buffer, "PNG");
            }
            out << item;
            break;
        }
        case ReportControl::RichText: {
            PageItem item = textItem(control, rect);
            item.kind = PageItem::RichText;
            item.text = pending.html;
            out << item;
            break;
        }
        case ReportControl::Vector: {
            PageItem item;
            item.kind = PageItem::Vector;
            item.name = control.name;
            item.rect = rect;
            item.data = vectorSvg(control, rect.size());
            out << item;
            break;
        }
        case ReportControl::SubReport:
            // The control's own offset was added in the first pass, so only the section's is added
            // here.
            for (PageItem item : pending.subItems) {
                item.rect.translate(left, top);
                out << item;
            }
            // Breaks go out measured from the section's top, without `top`: flow adds its own
            // position to them, and printSection lays out at 0.
            if (breaks)
                *breaks << pending.subBreaks;
            break;
        }
    }
    return height;
}

bool Report::beginRun()
{
    // What a page run and a sub-report's flow share: fresh sums, the start handler, and the
    // no-data handler, any of which may cancel.
    mCancelled = false;
    // No record is current while the start handler runs. That handler may still set the records,
    // as they are looked at only after it.
    mRow = -1;
    for (ReportSection* section : allSections()) {
        for (const auto& control : section->controls())
            control->sum = 0;
    }
    if (onReportStart)
        onReportStart();
    if (mHasData && mRecords.rows.isEmpty() && onNoData)
        onNoData();
    return !mCancelled;
}

double Report::flow(QList<PageItem>& out, QList<double>* breaks)
{
    // A sub-report: its report header, groups, details and report footer one below the other in
    // the box of its control; it has no pages of its own.
    if (!beginRun())
        return 0;
    double y = 0;
    // The section before asked to keep what follows on its page: no page may end between them.
    bool held = false;
    // The counterpart of printSection without pages: the same order of loading, handler and sums,
    // but page breaks asked for by a section are not looked at. Instead the places where the outer
    // report may cut are collected.
    auto place = [&](ReportSection& section) {
        loadFields(section);
        if (section.onFormat)
            section.onFormat();
        if (section.kind == ReportSection::Detail)
            accumulateSums();
        if (!section.visible)
            return;
        QList<PageItem> items;
        QList<double> inner;
        const double height = layOutSection(section, items, 0, y, &inner);
        // With a heading of 300 that keeps with the next and details of 250, the breaks are 0 and
        // 550, then 800: none at 300, where the heading would lose its first detail.
        if (breaks && height > 0) {
            if (!held)
                *breaks << y;
            for (double at : inner)
                *breaks << y + at;
        }
        // A section of no height leaves `held` as it was, so an empty one between a heading and
        // its detail does not allow a break there.
        if (height > 0)
            held = section.keepWithNext > 0;
        y += height;
        out << items;
    };
    // The report header can show values of the first record, if there is one.
    mRow = mHasData && !mRecords.rows.isEmpty() ? 0 : -1;
    place(*mReportHeader);
    const int rows = mHasData ? int(mRecords.rows.size()) : 1;
    forEachRecord(rows, place);
    place(*mReportFooter);
    if (onReportEnd)
        onReportEnd();
    return y;
}

// Drives both kinds of run: `place` is printSection or flow's own step. Within each record the
// order is ending footers, starting headers, detail, and mRow is set before each of them because
// fields read through it.
void Report::forEachRecord(int rows, const std::function<void(ReportSection&)>& place)
{
    auto groupKey = [&](int row, size_t group) {
        if (!mHasData || row < 0 || row >= mRecords.rows.size())
            return QVariant();
        const int index = mRecords.columnIndex(mGroups[group].header->groupField);
        return index >= 0 ? mRecords.rows[row].value(index) : QVariant();
    };
    for (int row = 0; row < rows; ++row) {
        // The outermost group whose key changed (every group at the first record).
        size_t changed = mGroups.size();
        // The search stops at the outermost change, and all groups inside it restart too, even if
        // their own key is the same. Grouped by customer and order, a new customer whose order
        // number equals the last one still gets a new order group.
        for (size_t g = 0; g < mGroups.size(); ++g) {
            if (row == 0 || groupKey(row, g) != groupKey(row - 1, g)) {
                changed = g;
                break;
            }
        }
        if (row > 0 && changed < mGroups.size()) {
            // Footers of the groups that end print with the values of their last record.
            mRow = row - 1;
            // Counts down from the innermost: with 3 groups and `changed` 1 it places footers 2
            // and 1. The test comes before the decrement, so the unsigned index is never used
            // below 0.
            for (size_t g = mGroups.size(); g-- > changed;)
                place(*mGroups[g].footer);
        }
        mRow = mHasData ? row : -1;
        for (size_t g = changed; g < mGroups.size(); ++g) {
            // Cleared when the group starts, not when it ends: the footer has printed its total by
            // then, and the detail that adds the first record comes after.
            resetGroupSums(*mGroups[g].footer);
            place(*mGroups[g].header);
        }
        place(*mDetail);
    }
    // The last record has no successor to end its groups, so all footers are placed here. Without
    // rows no group was opened and none is closed.
    if (rows > 0) {
        mRow = mHasData ? rows - 1 : -1;
        for (size_t g = mGroups.size(); g-- > 0;)
            place(*mGroups[g].footer);
    }
}

// Starts afresh each time, so it can be called again after the records or controls change. Returns
// false, with no pages, when a handler cancelled the run.
bool Report::run()
{
    mPages.clear();
    mPageNumber = 0;
    mPageOpen = false;
    mPendingNewPage = false;
    if (!beginRun()) {
        mPages.clear();
        return false;
    }
    mRow = mHasData && !mRecords.rows.isEmpty() ? 0 : -1;
    startPage();
    printSection(*mReportHeader);
    const int rows = mHasData ? int(mRecords.rows.size()) : 1;
    forEachRecord(rows, [this](ReportSection& section) { printSection(section); });
    mPendingNewPage = false; // a break after the last group leaves no empty page behind
    printSection(*mReportFooter);
    finishPage();
    if (onReportEnd)
        onReportEnd();
    // A cancel set while sections print is noticed only here: the remaining records are still laid
    // out, then the pages are dropped.
    if (mCancelled) {
        mPages.clear();
        return false;
    }
    return true;
}

// The index is held within the list, so 99 in a report of 5 pages appends. The pages keep their
// order, and the page number counted by the run does not change.
void Report::insertPages(int index, const QList<Page>& pages)
{
    index = std::clamp(index, 0, int(mPages.size()));
    for (int i = 0; i < pages.size(); ++i)
        mPages.insert(index + i, pages[i]);
}

void Report::setPrintRange(int first, int last)
{
    mPrintFirst = first;
    mPrintLast = last;
}

// Zero or less means no limit was set. A range of 3 to 99 in a report of 5 pages gives 3 to 5,
// while the stored range stays as it was set and is applied afresh to the page count of a later
// run.
int Report::printFrom() const
{
    return mPrintFirst > 0 ? std::min(mPrintFirst, pageCount()) : 1;
}

int Report::printTo() const
{
    return mPrintLast > 0 ? std::min(mPrintLast, pageCount()) : pageCount();
}

// Each id equals the tool's position in this list. The constructor gives every report its own
// copy, which can be changed without touching other reports.
QList<ReportTool> Report::standardTools()
{
    // Positions 0..20 of the preview's own tools.
    auto command = [](int id, const char* caption, const char* tip) {
        return ReportTool { id, QString::fromUtf8(caption), QString::fromUtf8(tip), ReportTool::Command, true,
            true };
    };
    auto separator = [](int id) { return ReportTool { id, {}, {}, ReportTool::Separator, true, true }; };
    return {
        command(0, "&Copy", "Copy the page to the clipboard"),
        separator(1),
        command(2, "&Print...", "Print the report"),
        separator(3),
        command(4, "Fit &Width", "Zoom to the width of the page"),
        separator(5),
        command(6, "&Find", "Find text in the report"),
        separator(7),
        command(8, "&First Page", "First page"),
        command(9, "Pre&vious Page", "Previous page"),
        command(10, "&Next Page", "Next page"),
        command(11, "&Last Page", "Last page"),
        command(12, "Page", "Page number"),
        separator(13),
        command(14, "Zoom &Out", "Zoom out"),
        command(15, "Zoom &In", "Zoom in"),
        command(16, "Zoom", "Zoom"),
        separator(17),
        command(18, "Whole P&age", "Zoom to the whole page"),
        separator(19),
        separator(20),
    };
}

// Runs the report only if it has no pages yet; after a change of records, run must be called first
// or the old pages are shown. A cancelled run opens nothing.
void Report::show(QWidget* owner, bool modal)
{
    if (mPages.isEmpty() && !run())
        return;
    // There is one preview per report: a second call brings it to the front and ignores `owner`
    // and `modal`.
    if (mPreview) {
        mPreview->raise();
        return;
    }
    auto* preview = new ReportPreview(*this, owner);
    // A modal preview is deleted here once its run returns, while the other deletes itself when
    // closed, as this call returns at once.
    if (modal) {
        runModal(*preview);
        delete preview;
    } else {
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->show();
    }
}

void Report::closePreview()
{
    // Its own print, save or mail dialog, still up, would act for a preview the user closed.
    if (mPreview)
        dismiss(*mPreview, [preview = mPreview] { preview->close(); });
}

} // namespace platform
