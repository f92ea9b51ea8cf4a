#pragma once
// The preview window of a report: its pages one at a time, with the engine's tools (print, find,
// page moves, zoom) and the tools the program added, which raise the report's toolbar handler by
// caption. Zoom is a percentage of the page's natural size on the screen; -1 fits the whole page
// into the window. Closing runs the report's terminate handler.

#include <QDialog>
#include <QList>
#include <QRectF>

class QAction;
class QComboBox;
class QScrollArea;
class QSpinBox;
class QToolBar;

namespace platform {

class Report;
class ReportPageView;

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(Report& report, QWidget* owner = nullptr);
    ~ReportPreview() override;

    Report* report() const { return mReport; }

    // The tool at that caption among the visible ones (null when none), and a click on it.
    QAction* tool(const QString& caption) const;
    void toolClicked(int index);
    bool clickTool(const QString& caption);

    int currentPage() const { return mPage; } // 0-based
    void setCurrentPage(int page);
    int zoom() const;
    void setZoom(int zoom);
    // Finds the text after the last match (from the current page on); false when not found.
    bool findNext(const QString& text);
    QRectF highlight() const { return mHighlight; }

    QToolBar* toolBar = nullptr;
    QScrollArea* scrollArea = nullptr;
    QSpinBox* txtPage = nullptr;
    QComboBox* cboZoom = nullptr;

    // Called by the report when it is destroyed first.
    void detachReport();

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void terminate();
    void buildToolBar();
    void refresh();
    double pixelsPerTwip() const;

    Report* mReport;
    ReportPageView* mView = nullptr;
    QList<QAction*> mActions; // one per tool of the report, in order
    int mPage = 0;
    QString mFindText;
    int mFindPage = 0;
    int mFindItem = -1;
    QRectF mHighlight;
    bool mTerminated = false;
};

} // namespace platform
