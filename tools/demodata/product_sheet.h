#pragma once
// The product sheets of the demo's icons folder: the page a maker prints for a product sold from
// stock, shown by the products window and bound into submittals. A letter-size page: the banner
// with the product's name, the subtitle and "Sheet i of n", an optional section heading, the
// drawing and a table of facts.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;

namespace demodata {

struct ProductSheet {
    int width = 850; // pixels; the page is letter-shaped, and everything scales with its width
    QColor banner;
    QString title;
    QString subtitle;
    int page = 1;
    int pages = 1; // "Sheet i of n" only for a sheet of several
    QString heading; // under the subtitle; empty for none
    // Draws the product inside the box given, in the subtitle's font.
    std::function<void(QPainter&, const QRect&)> drawing;
    QList<QPair<QString, QString>> facts; // label, value
};

QImage PaintProductSheet(const ProductSheet& sheet);

} // namespace demodata
