// frmDrawing: the dimension drawing of a model or series with its dimension table.

#include "selection/picture_windows.h"

#include "platform/gui/report_engine.h"
#include "platform/gui/report_output.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "selection/rpt_drawing.h"
#include "shell/globals.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

using namespace platform;

namespace {

// Client area of the window and the design area of the picture box, twips.
constexpr int kWidth = 11025;
constexpr int kHeight = 7110;
// The picture box ends at 45 + 10908 = 10953 twips across and 5724 down, which leaves the strip
// from 5850 downward for the dimension lines and the buttons.
const QRect kPictureArea(45, 0, 10908, 5724);

// Left edge and width repeat those of kPictureArea, so the centred text stands under the middle of
// the picture. Each label is one line high, 210 twips: the title at 5850 ends at 6060, just above
// the dimensions at 6075.
QLabel* addDimensionLabel(QWidget* parent, const char* name, int top, bool underline)
{
    auto* label = named(new QLabel(parent), name);
    label->setGeometry(TwipsRect(45, top, 10908, 210));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // A QLabel guesses the format by default; plain text keeps a "<" or "&" in the data from being
    // read as markup.
    label->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Courier New"));
    // Where Courier New is not installed, the hint makes Qt choose another fixed-pitch font, so
    // figures spaced into columns stay aligned.
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(7.5);
    font.setUnderline(underline);
    label->setFont(font);
    return label;
}

// These labels hold text without showing it and get no geometry; ShowDimensionUnits, for one,
// writes its unit text into such a label.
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

} // namespace

// Form_Load must come after createControls: it centres the window by its size, which is fixed
// there.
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
    // A plain label does not paint its background, so without this the white set in the palette
    // would not show.
    picPicture->setAutoFillBackground(true);
    QPalette white = picPicture->palette();
    white.setColor(QPalette::Window, Qt::white);
    picPicture->setPalette(white);

    lblDimensionTitle = addDimensionLabel(this, "lblDimensionTitle", 5850, true);
    lblDimensions = addDimensionLabel(this, "lblDimensions", 6075, false);
    lblRTFDimensionTitle = addHiddenLabel(this, "lblRTFDimensionTitle");
    lblRTFDimensions = addHiddenLabel(this, "lblRTFDimensions");
    lblDimMeasure = addHiddenLabel(this, "lblDimMeasure");

    // The three buttons stand 120 twips apart: 3232 + 1800 + 120 = 5152, and 5152 + 1200 + 120 =
    // 6472.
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

// The available geometry leaves out the taskbar. Subtracting the window's own centre turns the
// screen's centre into a top left corner.
void frmDrawing::Form_Load()
{
    // Centred on the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmDrawing::ShowDimensionUnits()
{
    lblDimMeasure->setText(gImperialUnits ? QStringLiteral("[in inches]") : QStringLiteral("[in cm]"));
}

// The event comes both when the window gains and when it loses activation; the second test keeps
// the gain, so a switch of units made elsewhere is picked up on return.
void frmDrawing::changeEvent(QEvent* event)
{
    PictureWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ShowDimensionUnits();
}

void frmDrawing::cmdPrint_Click()
{
    // The page goes through the print dialog, where the user picks the printer or a PDF file;
    // the report goes when the job is done.
    std::unique_ptr<Report> report = CreateDrawingReport(this);
    QString error;
    const bool printed = PrintReport(*report, true, &error);
    // A cancelled dialog prints nothing and says nothing.
    if (!printed && !error.isEmpty())
        MsgBox(error, MsgOk);
}
