// frmDrawing: the dimension drawing of a model or series with its dimension table.

#include "selection/picture_windows.h"

#include "platform/gui/print_service.h"
#include "platform/gui/rtf_reader.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "shell/globals.h"
#include "shell/gui/window_helpers.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>

using namespace platform;

namespace {

QPointer<frmDrawing> sInstance;

// Client area of the window and the design area of the picture box, twips.
constexpr int kWidth = 11025;
constexpr int kHeight = 7110;
const QRect kPictureArea(45, 0, 10908, 5724);

// The printed page (twips from the corner of the printable area).
constexpr int kPageMargin = 720; // 0.5 in.: the dimension lines are 10,665 twips wide
const QRect kCaptionBox(168, 216, 9240, 576);
const QRect kDrawingBox(84, 1080, 9240, 7128);
const QRect kUnitsBox(90, 8550, 4680, 315);
const QRect kDimTitleBox(45, 9000, 10665, 225);
const QRect kDimValuesBox(45, 9270, 10665, 225);

QLabel* addDimensionLabel(QWidget* parent, const char* name, int top, bool underline)
{
    auto* label = named(new QLabel(parent), name);
    label->setGeometry(TwipsRect(45, top, 10908, 210));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(7.5);
    font.setUnderline(underline);
    label->setFont(font);
    return label;
}

QLabel* addHiddenLabel(QWidget* parent, const char* name)
{
    auto* label = named(new QLabel(parent), name);
    label->setTextFormat(Qt::PlainText);
    label->hide();
    return label;
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, QRect box)
{
    auto* button = named(new QPushButton(caption, parent), name);
    button->setGeometry(box);
    return button;
}

// A box of the printed page in device pixels.
QRectF PageBox(const QRect& twips, const QPaintDevice& device)
{
    const double x = device.logicalDpiX() / 1440.0;
    const double y = device.logicalDpiY() / 1440.0;
    return QRectF(twips.left() * x, twips.top() * y, twips.width() * x, twips.height() * y);
}

// A rich-text dimension line: Courier New, its size and underlines from the line itself.
void DrawRichLine(QPainter& painter, QPaintDevice& device, const QString& rtf, const QRect& box)
{
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&device);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(9);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    setRtfText(document, rtf);
    const QRectF area = PageBox(box, device);
    painter.save();
    painter.translate(area.topLeft());
    document.drawContents(&painter, QRectF(QPointF(0, 0), area.size()));
    painter.restore();
}

} // namespace

frmDrawing* frmDrawing::instance()
{
    if (!sInstance)
        sInstance = new frmDrawing();
    return sInstance;
}

bool frmDrawing::isLoaded()
{
    return !sInstance.isNull();
}

frmDrawing::frmDrawing()
    : PictureWindow(sInstance, kPictureArea)
{
    setObjectName(QStringLiteral("frmDrawing"));
    setWindowTitle(QStringLiteral("Drawing Display Screen"));
    createControls();
    connectHandlers();
    Form_Load();
}

frmDrawing::~frmDrawing() = default;

void frmDrawing::createControls()
{
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    picPicture = named(new QLabel(this), "picPicture");
    picPicture->setFrameShape(QFrame::NoFrame);
    picPicture->setAutoFillBackground(true);
    QPalette white = picPicture->palette();
    white.setColor(QPalette::Window, Qt::white);
    picPicture->setPalette(white);

    lblDimensionTitle = addDimensionLabel(this, "lblDimensionTitle", 5850, true);
    lblDimensions = addDimensionLabel(this, "lblDimensions", 6075, false);
    lblRTFDimensionTitle = addHiddenLabel(this, "lblRTFDimensionTitle");
    lblRTFDimensions = addHiddenLabel(this, "lblRTFDimensions");
    lblDimMeasure = addHiddenLabel(this, "lblDimMeasure");

    cmdClipboard = addButton(
        this, "cmdClipboard", QStringLiteral("&Copy to Clipboard"), TwipsRect(3232, 6600, 1800, 350));
    cmdPrint = addButton(this, "cmdPrint", QStringLiteral("&Print"), TwipsRect(5152, 6600, 1200, 350));
    cmdClose = addButton(this, "cmdClose", QStringLiteral("&Close"), TwipsRect(6472, 6600, 1200, 350));
    restorePictureArea();
}

void frmDrawing::connectHandlers()
{
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connectPictureButtons();
}

void frmDrawing::Form_Load()
{
    // Centred on the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmDrawing::paintDrawingPage(QPainter& painter, QPaintDevice& device) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);

    QFont caption(QStringLiteral("Arial"));
    caption.setPointSize(14);
    caption.setBold(true);
    painter.setFont(caption);
    painter.drawText(PageBox(kCaptionBox, device), Qt::AlignLeft | Qt::AlignVCenter, windowTitle());

    if (!mPicture.isNull()) {
        const QRectF area = PageBox(kDrawingBox, device);
        QSizeF size = QSizeF(mPicture.size()).scaled(area.size(), Qt::KeepAspectRatio);
        const QRectF box(area.left() + (area.width() - size.width()) / 2,
            area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
        mPicture.paint(painter, box);
    }

    QFont units(QStringLiteral("Arial"));
    units.setPointSize(10);
    units.setBold(true);
    painter.setFont(units);
    painter.drawText(PageBox(kUnitsBox, device), Qt::AlignLeft | Qt::AlignVCenter,
        gImperialUnits ? QStringLiteral("Dimensions (in inches)") : QStringLiteral("Dimensions (in cm)"));

    DrawRichLine(painter, device, lblRTFDimensionTitle->text(), kDimTitleBox);
    DrawRichLine(painter, device, lblRTFDimensions->text(), kDimValuesBox);
    painter.restore();
}

bool frmDrawing::printDrawing(QPagedPaintDevice& device, QString* error) const
{
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(
        QMarginsF(kPageMargin, kPageMargin, kPageMargin, kPageMargin) / 20.0, QPageLayout::Point);
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("Printer error");
        return false;
    }
    paintDrawingPage(painter, device);
    return painter.end();
}

void frmDrawing::cmdPrint_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    bool printed = false;
    {
        // The program's printer, at once: no dialog, no preview. Without a printer its page
        // cannot begin, which is reported below.
        QPrinter& printer = printService().printer();
        printService().beginJob(printer, QStringLiteral("Zephal Drawing"));
        printed = printer.isValid() && printDrawing(printer, &error);
    }
    QApplication::restoreOverrideCursor();
    if (!printed)
        MsgBox(error.isEmpty() ? QStringLiteral("Printer error") : error, MsgOk);
}
