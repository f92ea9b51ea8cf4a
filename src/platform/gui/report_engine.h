#pragma once
// Our report engine. A layout (a Report, filled or subclassed by each report of the program) has
// sections - report header and footer, page header and footer, group headers and footers and the
// detail - each with a height in twips, a visibility, and controls placed in twips: labels,
// fields bound to record columns, lines, boxes, pictures, rich text, vector drawings and
// sub-reports. A format handler runs before each section is laid out and may hide it or a
// control, set texts, fonts, pictures and heights. Running the layout over its records yields
// pages of drawing items (report_page.h) that the preview, the printer, PDF, the spreadsheet and
// the page file take.
//
// A layout of the program, in short:
//
//   class rptFanLaws : public platform::Report {
//   public:
//       rptFanLaws() : Report("rptFanLaws") {           // the name keys its zoom and window
//           tag = "Fan Laws";                             // Save dialog title, e-mail caption
//           pageHeader().height = 720;
//           pageHeader().addLabel("lblTitle", {0, 0, 6000, 400}, "Fan Laws").fontSize = 14;
//           detail().height = 300;
//           detail().addField("txtCfm", {0, 0, 2000, 280}, "CFM").outputFormat = "#,##0";
//           detail().onFormat = [this] { detail().visible = value("CFM").toDouble() > 0; };
//       }
//   };
//   rptFanLaws report;
//   report.setRecords(records);                // or none: the detail prints once
//   PrepareReportHandlers(report);             // shell/gui/report_services.h: toolbar, zoom, placement
//   report.show(owner, true);                  // runs, then previews; PrintReport() prints
//
// Twips throughout (1440 per inch); a control's rectangle is relative to its section, and the
// section's left edge is the report's left margin. Handlers run on the user-interface thread.

#include "platform/gui/picture_loader.h"
#include "platform/gui/report_page.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QSqlQuery;

namespace platform {

class Report;
class ReportPreview;

// The data of a run: rows of values under column names (found without regard to case).
struct ReportRecords {
    QStringList columns;
    QList<QVariantList> rows;
    int columnIndex(const QString& name) const;
    // Every row of an executed query, read from its first row.
    static ReportRecords fromQuery(QSqlQuery& query);
};

class ReportControl {
public:
    enum Type { Label, Field, Line, Box, Picture, RichText, Vector, SubReport };
    // Summary of a field over the records, shown or hidden: none, over the group of the section it sits
    // in (a group footer), or over the whole report.
    enum Summary { NoSummary, GroupSum, ReportSum };

    ReportControl(Type type, const QString& name, const QRectF& rect);
    ~ReportControl();

    Type type;
    QString name;
    QRectF rect; // twips within the section; a line runs from topLeft to bottomRight
    bool visible = true;
    QString text; // Label: the caption; Field: the value shown (set from the record)
    QString dataField; // Field: the record column
    QString outputFormat; // Field: a vb Format pattern for numbers ("0.00"); empty = as stored
    // Label, Field: the cell shows a figure (an amount, a duty) the layout formatted; a field with
    // a number format shows one too. A figure prints whole on one line, set smaller down to 6
    // points where its cell cannot hold it (FitFigureItem); a cell that grows grows to it as it
    // prints. Another text prints as it is, in a cell that grows broken into lines where a word is
    // longer than the line, in one that cannot set smaller down to 6 points where the cell cannot
    // hold it in width or height (FitTextItem).
    bool figure = false;
    Summary summary = NoSummary;
    QString fontFamily = QStringLiteral("Arial");
    double fontSize = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor foreColor = Qt::black;
    QColor backColor = Qt::transparent;
    int alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    bool canGrow = false; // Field, Label: the height grows to the wrapped text
    double lineWidth = 15; // twips
    QString tag; // free text for the layout's own use
    platform::Picture picture;
    bool keepAspect = true; // Picture: fitted into the box, centred
    QString rtf; // RichText: RTF or plain text
    std::function<void(QPainter&, const QRectF&)> draw; // Vector: draws into the box, in twips
    // SubReport: laid out inside the box with its own data, growing the section. A section holding
    // one that does not fit in the rest of the page goes on over the next page (under the page
    // header), cut only between the sub-report's own sections.
    std::unique_ptr<Report> subReport;

    // The value summed so far (Field with a summary).
    double sum = 0;
};

class ReportSection {
public:
    enum Kind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
    enum NewPage { NoNewPage, NewPageBefore, NewPageAfter };

    ReportSection(Kind kind, const QString& name, double height);

    Kind kind;
    QString name;
    double height; // twips; format handlers may change it
    bool visible = true; // format handlers hide a section (or a record) for one format
    NewPage newPage = NoNewPage; // may change while running
    // Twips of what follows that must share the section's page (a heading and its first row):
    // when they do not fit beneath it, the section starts the next page, so that a heading never
    // ends a page alone. 0: none.
    double keepWithNext = 0;
    QString groupField; // GroupHeader: the column whose change starts a new group
    // Runs before the section is laid out, for every format.
    std::function<void()> onFormat;
    // Runs once the section's final height (after growing fields) is known, before it is placed.
    std::function<void(double height)> afterLayout;

    ReportControl& addLabel(const QString& name, const QRectF& rect, const QString& caption);
    ReportControl& addField(const QString& name, const QRectF& rect, const QString& dataField);
    ReportControl& addLine(const QString& name, const QPointF& from, const QPointF& to);
    ReportControl& addBox(const QString& name, const QRectF& rect);
    ReportControl& addPicture(const QString& name, const QRectF& rect);
    ReportControl& addRichText(const QString& name, const QRectF& rect, const QString& rtf);
    ReportControl& addVector(
        const QString& name, const QRectF& rect, std::function<void(QPainter&, const QRectF&)> draw);
    ReportControl& addSubReport(const QString& name, const QRectF& rect, std::unique_ptr<Report> report);

    // The control of that name (without regard to case); null when none.
    ReportControl* control(const QString& name) const;
    const std::vector<std::unique_ptr<ReportControl>>& controls() const { return mControls; }

private:
    ReportControl& add(std::unique_ptr<ReportControl> control);
    std::vector<std::unique_ptr<ReportControl>> mControls;
};

// One tool of the preview's toolbar: standard tools act on the preview; tools added by the
// program raise the report's toolbar handler with their caption.
struct ReportTool {
    enum Kind { Separator, Command };
    int id = 0;
    QString caption;
    QString toolTip;
    Kind kind = Command;
    bool visible = true;
    bool standard = false; // true for the engine's own tools
};

class Report {
public:
    // `name` is the layout's name (rptLoadReport): the settings section of its zoom and window.
    explicit Report(const QString& name);
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString name() const { return mName; }
    // The title for the Save dialog and the e-mail caption.
    QString tag;
    // The preview window's caption; the tag when empty.
    QString caption;

    // Paper, in twips; new pages take it. Landscape swaps width and height.
    void setPaperSize(const QSizeF& portraitTwips);
    void setLandscape(bool landscape);
    bool landscape() const { return mLandscape; }
    QSizeF paperSize() const; // as oriented
    double leftMargin = 1440, rightMargin = 1440, topMargin = 1440, bottomMargin = 1440;
    // The width between the margins.
    double printWidth() const { return paperSize().width() - leftMargin - rightMargin; }

    // Sections. Groups nest in the order they are added (the first is the outermost).
    ReportSection& reportHeader() { return *mReportHeader; }
    ReportSection& pageHeader() { return *mPageHeader; }
    ReportSection& detail() { return *mDetail; }
    ReportSection& pageFooter() { return *mPageFooter; }
    ReportSection& reportFooter() { return *mReportFooter; }
    // Adds a group on `field`; returns its header, whose footer is groupFooter(name).
    ReportSection& addGroup(const QString& headerName, const QString& footerName, const QString& field,
        double headerHeight, double footerHeight);
    ReportSection* groupFooter(const QString& footerName) const;
    ReportSection* section(const QString& name) const;
    // The control of that name in any section (without regard to case).
    ReportControl* control(const QString& name) const;

    // Data: a record set, or none (the detail prints once).
    void setRecords(const ReportRecords& records);
    void clearRecords();
    bool hasDataSource() const { return mHasData; }
    const ReportRecords& records() const { return mRecords; }
    // During a run: the current record's value of a column (invalid when none).
    QVariant value(const QString& column) const;
    // During a run: the index of the current record (-1 when none), so a footer can tell the
    // last group from the others.
    int currentRow() const { return mRow; }

    // Handlers of a run.
    std::function<void()> onReportStart;
    std::function<void()> onNoData; // with a data source and no rows; may cancel()
    std::function<void()> onPageStart; // after a new page is begun, before its header
    std::function<void()> onReportEnd;
    void cancel() { mCancelled = true; }
    bool cancelled() const { return mCancelled; }

    // Runs the layout into pages; false when the run was cancelled (no pages then).
    bool run();
    int pageNumber() const { return mPageNumber; } // during a run: the page being laid out
    QList<Page>& pages() { return mPages; }
    const QList<Page>& pages() const { return mPages; }
    int pageCount() const { return int(mPages.size()); }
    // Takes pages of another run (or a loaded file) in at `index` (clamped to the page count).
    void insertPages(int index, const QList<Page>& pages);

    // Drawing on the page being laid out (page-start handlers: stamps).
    void drawCanvasText(
        const QRectF& rect, const QString& text, const QFont& font, const QColor& color, double angle = 0);
    Page* currentPage();

    // The pages printed: 1-based, inclusive; 0, 0 = all.
    void setPrintRange(int first, int last);
    int printFrom() const;
    int printTo() const;

    // The preview toolbar (the engine's standard tools until the program changes it), the zoom
    // (percent; -1 fits the whole page) and the preview while one is open.
    QList<ReportTool> tools;
    int zoom = -1;
    std::function<void(const QString& caption)> onToolbarClick;
    std::function<void()> onTerminate; // the preview is closing
    // The preview window has been made (its toolbar from `tools`), before it is shown.
    std::function<void(ReportPreview& preview)> onPreviewOpen;
    ReportPreview* preview() const { return mPreview; }
    // Shows the pages in a preview window (running the layout first when it has no pages).
    // Modal: returns once the preview is closed.
    void show(QWidget* owner, bool modal);
    // Closes an open preview (the "&Close" command).
    void closePreview();

    // The engine's standard tool list: 21 positions.
    static QList<ReportTool> standardTools();

private:
    friend class ReportPreview;
    void startPage();
    void finishPage();
    void printSection(ReportSection& section);
    // `breaks`, when given, receives the heights within the section at which its sub-reports may
    // go on over the next page: the tops of their own sections, so that none of them is cut.
    double layOutSection(ReportSection& section, QList<PageItem>& items, double left, double top,
        QList<double>* breaks = nullptr);
    void placeAcrossPages(const QList<PageItem>& items, const QList<double>& breaks, double height);
    void loadFields(ReportSection& section);
    bool beginRun();
    // Lays the sub-report out from y 0; `breaks` receives the tops of its sections (and of their
    // own sub-reports' sections).
    double flow(QList<PageItem>& out, QList<double>* breaks = nullptr);
    void forEachRecord(int rows, const std::function<void(ReportSection&)>& place);
    void accumulateSums();
    void resetGroupSums(ReportSection& footer);
    QString fieldText(const ReportControl& control) const;
    std::vector<ReportSection*> allSections() const;
    double bodyBottom() const;

    QString mName;
    QSizeF mPortraitPaper { 12240, 15840 };
    bool mLandscape = false;
    std::unique_ptr<ReportSection> mReportHeader, mPageHeader, mDetail, mPageFooter, mReportFooter;
    struct Group {
        std::unique_ptr<ReportSection> header;
        std::unique_ptr<ReportSection> footer;
    };
    std::vector<Group> mGroups;
    ReportRecords mRecords;
    bool mHasData = false;
    int mRow = -1;
    bool mCancelled = false;
    QList<Page> mPages;
    int mPageNumber = 0;
    double mY = 0;
    bool mPageOpen = false;
    bool mBodyEmpty = true;
    bool mPendingNewPage = false;
    int mPrintFirst = 0, mPrintLast = 0;
    ReportPreview* mPreview = nullptr;
};

} // namespace platform
