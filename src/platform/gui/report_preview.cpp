/*
 * Shows a finished report in a dialog with a toolbar, one page at a time, with paging, zooming,
 * searching, copying and printing. Tool clicks arrive in toolClicked by index into the report's
 * tool list and end in setCurrentPage, setZoom or findNext. These change the page, zoom or
 * highlight, and refresh then carries that state to the page widget, the page box and the zoom
 * box. The report is borrowed: once detachReport has cleared the pointer, the methods that need it
 * return early. However the window goes away, terminate runs the report's closing handler at most
 * once.
 */
#include "platform/gui/report_preview.h"

#include "platform/dialog_service.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/report_output.h"
#include "platform/gui/twips.h"
#include "platform/message_service.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace platform {

namespace {

constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 800;
// Must stay in ascending order, because the zoom in and zoom out tools search it with upper_bound
// and lower_bound.
const QList<int> kZoomSteps { 25, 50, 75, 100, 125, 150, 200, 300, 400, 800 };

} // namespace

// The page itself, drawn at the preview's scale on white paper with a thin shadow.
class ReportPageView : public QWidget {
public:
    explicit ReportPageView(ReportPreview& preview)
        : mPreview(preview)
    {
        setObjectName(QStringLiteral("pageView"));
        setAutoFillBackground(false);
    }
    // Borrowed from the report's page list and set again by each refresh; null when there is no
    // page to show.
    const Page* page = nullptr;
    double scale = 0.05; // pixels per twip
    // Pixels of grey around the page. The fit-to-width and whole-page calculations subtract it
    // twice, so a fitted page still has its margin.
    static constexpr int kBorder = 12;

    // Pixels, with fractions cut off: Letter paper of 12240 by 15840 twips at scale 0.05 gives 612
    // by 792.
    QSize pageSize() const
    {
        if (!page)
            return QSize(1, 1);
        return QSize(int(page->paperSize.width() * scale), int(page->paperSize.height() * scale));
    }
    QSize sizeHint() const override { return pageSize() + QSize(2 * kBorder, 2 * kBorder); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        if (!page)
            return;
        const QSize size = pageSize();
        // The widget may be wider than the page, since refresh stretches it over the viewport, so
        // the page is centred across and pinned to the border at the top.
        const QPoint origin((width() - size.width()) / 2, kBorder);
        // Painted before the paper, which then covers all of it but a strip of 4 pixels at the
        // right and bottom.
        painter.fillRect(QRect(origin + QPoint(4, 4), size), QColor(64, 64, 64));
        painter.fillRect(QRect(origin, size), Qt::white);
        // The move comes before the scaling because the origin is in pixels; afterwards one
        // painter unit is one twip from the paper's corner, as paintPage requires.
        painter.translate(origin);
        painter.scale(scale, scale);
        // The word found is marked as a highlighter marks paper: a light tint under the text and a
        // thin frame just outside it, so that the word itself stays as readable as its neighbours
        // at every zoom.
        const QRectF found = mPreview.highlight();
        if (!found.isNull())
            painter.fillRect(found, QColor(255, 255, 0, 110));
        paintPage(painter, *page);
        if (!found.isNull()) {
            // Mapped to pixels while the page transform still holds; after the reset, the pen
            // width and the gap of 2 are plain pixels and look the same at every zoom.
            const QRectF onScreen = painter.transform().mapRect(found);
            painter.resetTransform();
            painter.setPen(QPen(QColor(0, 0, 255), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(onScreen.adjusted(-2, -2, 2, 2));
        }
    }

private:
    ReportPreview& mPreview;
};

ReportPreview::ReportPreview(Report& report, QWidget* owner)
    : QDialog(owner)
    , mReport(&report)
{
    report.mPreview = this;
    setObjectName(report.name());
    setWindowTitle(!report.caption.isEmpty() ? report.caption : report.tag);
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // Layouts open maximised; this is the size before a placement was ever kept.
    resize(TwipsToPixelsX(16500), TwipsToPixelsY(12000));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    // The page moves show as arrows, every other tool as its caption (a tool without an icon
    // shows its text), so that the program's five commands fit beside the standard tools.
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    layout->addWidget(toolBar);
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrollArea->setBackgroundRole(QPalette::Dark);
    mView = new ReportPageView(*this);
    scrollArea->setWidget(mView);
    // The whole-page zoom follows the room the page has, which the layout gives the viewport
    // only after the window's own resize.
    scrollArea->viewport()->installEventFilter(this);
    layout->addWidget(scrollArea, 1);
    // Must come before refresh, which writes to the page and zoom boxes created here.
    buildToolBar();
    refresh();
    // Called last, so the handler gets a window whose widgets exist and show the first page.
    if (report.onPreviewOpen)
        report.onPreviewOpen(*this);
}

ReportPreview::~ReportPreview()
{
    // Comes before the link is cleared, so the handler still finds the report connected to this
    // window. The pointer is tested afterwards because the handler may have detached the report.
    terminate();
    if (mReport)
        mReport->mPreview = nullptr;
}

// Cuts the tie to the report without running its closing handler; terminate does nothing from here
// on. The view's page pointer goes too, as it points into the report's page list.
void ReportPreview::detachReport()
{
    mReport = nullptr;
    mView->page = nullptr;
}

void ReportPreview::buildToolBar()
{
    txtPage = new QSpinBox(this);
    txtPage->setObjectName(QStringLiteral("txtPage"));
    txtPage->setMinimum(1);
    // Pages count from 1 here and from 0 in mPage. A report without pages still gets the valid
    // range 1 to 1.
    txtPage->setMaximum(std::max(1, mReport->pageCount()));
    txtPage->setSuffix(QStringLiteral(" / %1").arg(mReport->pageCount()));
    connect(txtPage, &QSpinBox::valueChanged, this, [this](int value) { setCurrentPage(value - 1); });
    cboZoom = new QComboBox(this);
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    // The value -1 is also what setZoom stores for the whole-page mode, so refresh finds this
    // entry by its data.
    cboZoom->addItem(QStringLiteral("Whole Page"), -1);
    for (int step : kZoomSteps)
        cboZoom->addItem(QStringLiteral("%1%").arg(step), step);
    connect(cboZoom, &QComboBox::activated, this,
        [this](int index) { setZoom(cboZoom->itemData(index).toInt()); });

    // Each tool adds exactly one action, separators and hidden tools included, so an index into
    // mActions is also an index into the report's tools. clickTool relies on this.
    for (int i = 0; i < mReport->tools.size(); ++i) {
        const ReportTool& tool = mReport->tools[i];
        QAction* action = nullptr;
        if (tool.kind == ReportTool::Separator) {
            action = toolBar->addSeparator();
        } else if (tool.standard && tool.id == 12) {
            action = toolBar->addWidget(txtPage);
        } else if (tool.standard && tool.id == 16) {
            action = toolBar->addWidget(cboZoom);
        } else {
            action = toolBar->addAction(tool.caption);
            if (tool.standard) {
                const QStyle::StandardPixmap icons[] = { QStyle::SP_MediaSkipBackward,
                    QStyle::SP_MediaSeekBackward, QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward };
                // Ids 8 to 11 are first, previous, next and last page; id 10, for example, takes
                // icons[2], the forward arrow.
                if (tool.id >= 8 && tool.id <= 11)
                    action->setIcon(style()->standardIcon(icons[tool.id - 8]));
            }
            connect(action, &QAction::triggered, this, [this, i] { toolClicked(i); });
        }
        action->setToolTip(tool.toolTip);
        action->setVisible(tool.visible);
        action->setData(tool.id);
        mActions << action;
    }
}

QAction* ReportPreview::tool(const QString& caption) const
{
    for (QAction* action : mActions) {
        if (action->isVisible() && action->text() == caption)
            return action;
    }
    return nullptr;
}

// Takes the same path as a mouse click. True means that a visible tool with this caption was
// found, not that its command succeeded.
bool ReportPreview::clickTool(const QString& caption)
{
    for (int i = 0; i < mActions.size(); ++i) {
        if (mActions[i]->isVisible() && mActions[i]->text() == caption) {
            toolClicked(i);
            return true;
        }
    }
    return false;
}

void ReportPreview::toolClicked(int index)
{
    if (!mReport || index < 0 || index >= mReport->tools.size())
        return;
    // A copy, so the caption handed to the handler stays valid even if the handler changes the
    // tool list.
    const ReportTool tool = mReport->tools[index];
    if (!tool.standard) {
        if (mReport->onToolbarClick)
            mReport->onToolbarClick(tool.caption);
        return;
    }
    const int pages = mReport->pageCount();
    switch (tool.id) {
    case 0:
        if (mPage < pages)
            QGuiApplication::clipboard()->setImage(renderPageImage(mReport->pages()[mPage], 96));
        break;
    case 2: {
        QString error;
        // A print that returns false without an error text ends silently.
        if (!PrintReport(*mReport, true, &error) && !error.isEmpty())
            MsgBox(error, MsgOk | MsgCritical);
        break;
    }
    case 4:
        if (mPage < pages) {
            const double available = scrollArea->viewport()->width() - 2 * ReportPageView::kBorder;
            // Fit to width: with 15 twips to the pixel, Letter paper is 816 pixels wide, so a
            // viewport of 840 less two borders of 12 gives 100 percent. The result is stored as a
            // fixed percentage and does not follow later window resizing.
            const double natural = mReport->pages()[mPage].paperSize.width() / TwipsPerPixelX();
            setZoom(std::clamp(int(available / natural * 100), kMinZoom, kMaxZoom));
        }
        break;
    case 6: {
        // Offers the previous search text; accepting it unchanged makes findNext go on from the
        // last match.
        QString text = mFindText;
        if (!dialogService().inputBox(QStringLiteral("Find what:"), QStringLiteral("Find"), text)
            || text.isEmpty())
            break;
        if (!findNext(text))
            MsgBox(QStringLiteral("\"%1\" was not found in the report.").arg(text), MsgOk | MsgInformation);
        break;
    }
    case 8:
        setCurrentPage(0);
        break;
    case 9:
        // May ask for page -1; setCurrentPage brings such values back into range.
        setCurrentPage(mPage - 1);
        break;
    case 10:
        setCurrentPage(mPage + 1);
        break;
    case 11:
        setCurrentPage(pages - 1);
        break;
    case 14:
    case 15: {
        // The next step of the list from the zoom shown now (a fitted page counts by its scale).
        const int now = int(std::lround(pixelsPerTwip() * TwipsPerPixelX() * 100));
        // From 110 percent, zooming in gives 125 and zooming out 100; from exactly 100 they give
        // 125 and 75. Beyond the ends of the list the limits 800 and 10 apply.
        int next = now;
        if (tool.id == 15) {
            auto it = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), now);
            next = it != kZoomSteps.end() ? *it : kMaxZoom;
        } else {
            auto it = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), now);
            next = it != kZoomSteps.begin() ? *(it - 1) : kMinZoom;
        }
        setZoom(next);
        break;
    }
    case 18:
        setZoom(-1);
        break;
    default:
        break;
    }
}

void ReportPreview::setCurrentPage(int page)
{
    if (!mReport)
        return;
    // The inner max keeps the upper bound at 0 for an empty report, where the count less one would
    // be below the lower bound.
    page = std::clamp(page, 0, std::max(0, mReport->pageCount() - 1));
    if (page != mPage)
        mHighlight = QRectF();
    mPage = page;
    refresh();
}

// Returns -1 both for the whole-page mode and when no report is attached.
int ReportPreview::zoom() const
{
    return mReport ? mReport->zoom : -1;
}

void ReportPreview::setZoom(int zoom)
{
    if (!mReport)
        return;
    // Any negative value selects the whole-page mode; 0 becomes 10 and 1000 becomes 800. The zoom
    // is kept in the report, not in this window.
    mReport->zoom = zoom < 0 ? -1 : std::clamp(zoom, kMinZoom, kMaxZoom);
    refresh();
}

double ReportPreview::pixelsPerTwip() const
{
    if (!mReport)
        return 1.0 / 15;
    if (mReport->zoom > 0)
        return mReport->zoom / 100.0 / TwipsPerPixelX();
    if (mPage >= mReport->pageCount())
        return 1.0 / 15;
    // -1: the whole page inside the window.
    const QSizeF paper = mReport->pages()[mPage].paperSize;
    const QSize room
        = scrollArea->viewport()->size() - QSize(2 * ReportPageView::kBorder, 2 * ReportPageView::kBorder);
    // The tighter direction decides: Letter paper in a room of 612 by 1056 pixels gets 0.05 from
    // its width. The floor keeps the scale positive when the window is smaller than the borders.
    return std::max(0.005, std::min(room.width() / paper.width(), room.height() / paper.height()));
}

void ReportPreview::refresh()
{
    if (!mReport)
        return;
    const int pages = mReport->pageCount();
    mView->page = mPage < pages ? &mReport->pages()[mPage] : nullptr;
    // Set before the resize below, because sizeHint is computed from the page and this scale.
    mView->scale = pixelsPerTwip();
    // The grey round the page fills the whole view, also below a page smaller than the window.
    mView->resize(mView->sizeHint().expandedTo(scrollArea->viewport()->size()));
    mView->update();
    {
        // Without the blocker, setValue would signal a change and lead through setCurrentPage back
        // into refresh.
        QSignalBlocker block(txtPage);
        txtPage->setValue(mPage + 1);
    }
    int zoomIndex = cboZoom->findData(mReport->zoom);
    QSignalBlocker block(cboZoom);
    // A zoom outside the list, such as 93 from fit to width, can only be shown as typed text, so
    // the box is made editable for it.
    if (zoomIndex < 0) {
        cboZoom->setEditable(true);
        cboZoom->setEditText(QStringLiteral("%1%").arg(mReport->zoom));
    } else {
        cboZoom->setEditable(false);
        cboZoom->setCurrentIndex(zoomIndex);
    }
}

bool ReportPreview::findNext(const QString& text)
{
    if (!mReport)
        return false;
    if (text != mFindText) {
        mFindText = text;
        mFindPage = mPage;
        mFindItem = -1;
    }
    // From the last match (or the current page) to the end, then from the first page round to
    // where the search began.
    const QList<Page>& pages = mReport->pages();
    const int count = int(pages.size());
    // The starting page is visited twice: first after the last match, finally up to and including
    // it, so a sole match is found again. With 3 pages and a last match at page 1, item 4, the
    // order is page 1 from item 5, page 2, page 0, then page 1 items 0 to 4.
    for (int step = 0; step <= count && count > 0; ++step) {
        const int p = (mFindPage + step) % count;
        const QList<PageItem>& items = pages[p].items;
        const int first = step == 0 ? mFindItem + 1 : 0;
        const int last = step == count ? std::min<int>(mFindItem + 1, items.size()) : int(items.size());
        for (int i = first; i < last; ++i) {
            if (items[i].kind == PageItem::Text && items[i].text.contains(text, Qt::CaseInsensitive)) {
                mFindPage = p;
                mFindItem = i;
                // Must precede setting the highlight, which a change of page clears; the refresh
                // after it then paints the mark.
                setCurrentPage(p);
                mHighlight = items[i].rect;
                refresh();
                return true;
            }
        }
    }
    mFindItem = -1;
    return false;
}

void ReportPreview::terminate()
{
    if (mReport && !mTerminated) {
        // Set before the call, so a handler that closes the window does not run a second time.
        mTerminated = true;
        if (mReport->onTerminate)
            mReport->onTerminate();
    }
}

void ReportPreview::closeEvent(QCloseEvent* event)
{
    terminate();
    QDialog::closeEvent(event);
}

// Accepting or rejecting the dialog, as with Escape, arrives here without needing a close event.
void ReportPreview::done(int result)
{
    terminate();
    QDialog::done(result);
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Only watches the viewport's resize to refit the page; the event itself is passed on.
    if (scrollArea && watched == scrollArea->viewport() && event->type() == QEvent::Resize && mReport)
        refresh();
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    refresh();
}

} // namespace platform
