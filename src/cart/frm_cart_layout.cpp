// The lazy layout of the cart window's tabs: a resize marks every tab, and a tab is fitted to
// the tab strip when it is shown (cart_layout.h holds the arithmetic).
#include "cart/frm_cart.h"

#include "cart/cart_layout.h"
#include "platform/db_error.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/twips.h"
#include "shell/messages.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <stdexcept>

using namespace platform;

namespace {

// A control's box in twips: on the tab page itself in the tab strip's coordinates (as the
// rules measure them), inside a frame in the frame's.
TwipsBox ReadBox(const QWidget* control, const QWidget* page, QPoint pageOffset)
{
    QRect g = control->geometry();
    if (control->parentWidget() == page)
        g.translate(pageOffset);
    return { double(PixelsToTwipsX(g.x())), double(PixelsToTwipsY(g.y())), double(PixelsToTwipsX(g.width())),
        double(PixelsToTwipsY(g.height())) };
}

void WriteBox(QWidget* control, const QWidget* page, QPoint pageOffset, const TwipsBox& box)
{
    // A size below zero is a fault of the layout, refused with the error the caller's handler shows.
    if (box.width < 0 || box.height < 0)
        throw std::invalid_argument("Invalid property value");
    QRect g = TwipsRect(box.left, box.top, box.width, box.height);
    if (control->parentWidget() == page)
        g.translate(-pageOffset);
    control->setGeometry(g);
}

// The grid's columns follow its new width in proportion; the last column stretches when the
// grid stretches it.
void ScaleGridColumns(QTableView* grid, int oldWidthTwips, int newWidthTwips)
{
    QHeaderView* header = grid->horizontalHeader();
    const int columns = header->count() - (header->stretchLastSection() ? 1 : 0);
    std::vector<int> widths;
    for (int column = 0; column < columns; ++column)
        widths.push_back(header->isSectionHidden(column) ? 0 : PixelsToTwipsX(header->sectionSize(column)));
    const std::vector<int> scaled = ScaleColumnWidths(widths, oldWidthTwips, newWidthTwips);
    for (int column = 0; column < columns; ++column)
        if (!header->isSectionHidden(column))
            grid->setColumnWidth(column, TwipsToPixelsX(scaled[size_t(column)]));
}

} // namespace

void frmCart::ArrangeTab(int16_t tab)
{
    if (tab < 0 || tab >= kCartTabCount) {
        ShowError(QStringLiteral("The cart window has no tab %1.").arg(tab));
        return;
    }
    if (!mTabLayoutPending[size_t(tab)] || !mActivated)
        return;
    // Cleared first: a tab whose layout fails is laid out again only after the next resize.
    mTabLayoutPending[size_t(tab)] = false;
    try {
        QWidget* page = ssTab->widget(tab);
        const QPoint pageOffset = page->mapTo(ssTab, QPoint(0, 0));
        LayoutBoxes boxes;
        QHash<QString, QWidget*> controls;
        for (const QString& name : TabLayoutControls(tab)) {
            if (auto* control = page->findChild<QWidget*>(name)) {
                controls.insert(name, control);
                boxes.insert(name, ReadBox(control, page, pageOffset));
            }
        }
        const LayoutBoxes before = boxes;
        CartTabFrame frame;
        frame.tabWidth = PixelsToTwipsX(ssTab->width());
        frame.tabHeight = PixelsToTwipsY(ssTab->height());
        frame.barHeight = gCommandBarHeight;
        frame.closeTop = PixelsToTwipsY(cmdClose->y());
        ArrangeTabBoxes(tab, boxes, frame);

        for (const QString& name : TabLayoutControls(tab)) {
            if (!controls.contains(name) || boxes.value(name) == before.value(name))
                continue;
            QWidget* control = controls.value(name);
            if (TabLayoutGrids(tab).contains(name))
                ScaleGridColumns(static_cast<QTableView*>(control), int(before.value(name).width),
                    int(boxes.value(name).width));
            WriteBox(control, page, pageOffset, boxes.value(name));
        }
        if (tab == kWorkbenchTab)
            frameInputs->raise();
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}
