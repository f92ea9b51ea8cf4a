/*
 * Draws a coil module as a slanted line drawing from fixed point tables and shows it in a window.
 * Points are held in drawing units; a Frame turns them into twips for the window or the page, and
 * the small helpers put strokes, stubs and texts through it, so one procedure serves both targets.
 * Form5 draws into mImage, and painting only copies that image. A new window holds a blank image
 * until Command1_Click draws the chosen module's body, notes and dimension lines. Its Close button
 * clears gForm5 before the object is deleted.
 */
#include "coils/form5.h"

#include "coils/form3.h"
#include "coils/packaged_modules.h"
#include "platform/gui/twips.h"
#include "platform/vb_numbers.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

using platform::PrintSurface;

namespace coils {

namespace {

// A point in drawing units, x to the right and y downwards.
struct Pt {
    double x, y;
};

// The front frame of the casing: two parallel outlines four units apart and the strip at its
// right edge.
constexpr Pt F[16] = { {}, { 58.6, 38.8 }, { 58.6, 129.6 }, { 135.4, 174.2 }, { 135.4, 83.4 }, { 62.6, 37 },
    { 62.6, 127.4 }, { 139.1, 172.2 }, { 139.1, 81 }, { 166.3, 69.8 }, { 166.3, 72 }, { 168, 70.9 },
    { 168, 154.4 }, { 166.6, 155.61 }, { 62.6, 41 }, { 135.35, 169.8 } };
// The outer outline and the casing's depth. Entry 0 is a filler here and in F and T, so points
// count from 1; kCasing picks them by index, so a point inserted midway would bend its strokes.
constexpr Pt C[10] = { {}, { 55.7, 28.8 }, { 55.7, 125.8 }, { 145, 177.8 }, { 145, 80.4 }, { 76.8, 16.8 },
    { 166.4, 68.8 }, { 166.4, 165.2 }, { 58.6, 127.6 }, { 137.2, 173.4 } };
// End points of the stubs' side lines, in pairs: 1 to 4 belong to the wide stub and are shifted to
// each place it is drawn, 5 to 8 to the narrow one, which has a single place.
constexpr Pt T[9] = { {}, { 159, 152.5 }, { 162.3, 154.3 }, { 160.9, 149.42 }, { 164.1, 151.1 },
    { 159, 159.88 }, { 162.2, 161.7 }, { 160.7, 158 }, { 163.8, 159.5 } };
// The last four entries are the short leaders of the "1" and depth dimensions. They are drawn with
// the body, while the arrowheads at their ends come from kArrow in portion 3.
constexpr Pt kExtension[13][2] = { { { 53, 42 }, { 40.8, 49.3 } }, { { 51, 31 }, { 14, 52.8 } },
    { { 13.4, 152.2 }, { 51, 129 } }, { { 40.5, 140.1 }, { 53, 132.5 } }, { { 130, 177 }, { 115.1, 185.9 } },
    { { 138, 181.6 }, { 103, 202.5 } }, { { 148.2, 181.8 }, { 166.4, 193 } },
    { { 150.5, 180.8 }, { 176.4, 196.4 } }, { { 171.2, 168.2 }, { 198, 184 } },
    { { 151, 195 }, { 160.5, 189.5 } }, { { 163, 188 }, { 168, 185 } }, { { 162, 200 }, { 172, 194 } },
    { { 194, 181.5 }, { 201, 177.5 } } };
// Each dimension is two strokes with a gap for its number: the height line stops at y 95 and
// resumes at 105, and its text is set at 96.5.
constexpr Pt kDimension[8][2] = { { { 19, 50 }, { 19, 95 } }, { { 19, 105 }, { 19, 149 } },
    { { 46, 46.5 }, { 46, 97 } }, { { 46, 107 }, { 46, 137 } }, { { 19, 149 }, { 54, 169 } },
    { { 68, 177 }, { 107, 200 } }, { { 46, 137 }, { 75, 154 } }, { { 91, 163 }, { 122, 181.8 } } };
// The tip, then two offsets from the tip, not points: { 19, 50 } with { -1.25, 5 } gives a stroke
// from (19, 50) to (17.75, 55).
constexpr Pt kArrow[12][3]
    = { { { 19, 50 }, { -1.25, 5 }, { 1.25, 5 } }, { { 19, 149 }, { -1.25, -5 }, { 1.25, -5 } },
          { { 46, 46.5 }, { -1.25, 5 }, { 1.25, 5 } }, { { 46, 137 }, { -1.25, -5 }, { 1.25, -5 } },
          { { 46, 137 }, { 2.5, 3 }, { 5, 1 } }, { { 19, 149 }, { 2.5, 3 }, { 5, 1 } },
          { { 107, 200 }, { -2.5, -3 }, { -5, -1 } }, { { 122, 181.7 }, { -2.5, -3 }, { -5, -1 } },
          { { 160.5, 189.5 }, { -4.5, 0.7 }, { -2.4, 3.5 } }, { { 163, 188 }, { 4.5, -0.5 }, { 2.7, -3.4 } },
          { { 172, 194 }, { -4.5, 0.7 }, { -2.4, 3.5 } }, { { 194, 181.5 }, { 4.5, -0.5 }, { 2.7, -3.4 } } };

// The casing's strokes, in drawing order.
const std::pair<Pt, Pt> kCasing[26] = { { F[1], F[2] }, { F[2], F[3] }, { F[3], F[4] }, { F[4], F[1] },
    { F[14], F[6] }, { F[6], F[15] }, { F[7], F[8] }, { F[8], F[5] }, { C[9], C[3] }, { C[1], C[2] },
    { C[2], C[8] }, { C[3], C[4] }, { C[4], C[1] }, { C[5], C[6] }, { C[6], C[7] }, { F[9], F[11] },
    { F[11], F[12] }, { C[1], C[5] }, { C[4], C[6] }, { C[3], C[7] }, { F[10], F[11] }, { F[13], F[12] },
    { F[1], F[5] }, { F[2], F[6] }, { F[3], F[7] }, { F[4], F[8] } };

// From 1.0 to 4.2 is about 183 degrees, so the arc is roughly half an ellipse.
constexpr double kArcStart = 1.0; // radians
constexpr double kArcEnd = 4.2;
constexpr double kAspect = 0.9; // the stubs' ellipses are seen at a slant

// A target's frame: (X0, Y0) origin in twips and K twips per drawing unit.
struct Frame {
    double x0, y0, k;
    double X(double x) const { return x0 + k * x; }
    double Y(double y) const { return y0 + k * y; }
};

// With k = 30, the casing's top point C[5], y 16.8, lands at 254 twips in the window and at 2204
// on the page.
Frame FrameOf(DrawingTarget target, double k)
{
    return target == DrawingTarget::Window ? Frame { 0, -250, k } : Frame { 1800, 1700, k };
}

// The shift is in drawing units and is added before scaling, so it grows with k like the points.
void Stroke(PrintSurface& s, const Frame& f, Pt a, Pt b, double dx = 0, double dy = 0)
{
    s.line(f.X(a.x + dx), f.Y(a.y + dy), f.X(b.x + dx), f.Y(b.y + dy));
}

void TextAt(PrintSurface& s, const Frame& f, double x, double y, const QString& text)
{
    s.currentX = f.X(x);
    s.currentY = f.Y(y);
    s.print(text);
}

QString Dimension(const char* number)
{
    return QLatin1String(number) + QLatin1Char('"');
}

// One wide pipe end: a half ellipse at the far end, two full ones for the wall at the near end,
// and two side lines joining them. (dx, dy) moves all of it together.
void ConnectionStub(PrintSurface& s, const Frame& f, double dx, double dy)
{
    s.arc(f.X(160 + dx), f.Y(151 + dy), 2 * f.k, kArcStart, kArcEnd, kAspect);
    s.circle(f.X(163 + dx), f.Y(152.6 + dy), 2 * f.k, kAspect);
    s.circle(f.X(163 + dx), f.Y(152.6 + dy), 1.5 * f.k, kAspect);
    Stroke(s, f, T[1], T[2], dx, dy);
    Stroke(s, f, T[3], T[4], dx, dy);
}

} // namespace

void DrawModulePortion(PrintSurface& s, DrawingTarget target, int portion, int index, double k)
{
    const Frame f = FrameOf(target, k);
    const bool page = target == DrawingTarget::Page;
    // Outlines stay hollow whatever fill the page last used.
    s.setFillStyle(PrintSurface::Fill::Transparent);
    s.setDrawColor(Qt::black);
    // Portion 3 returns before index is used, so its lines are the same for every module; any
    // other portion value draws the body.
    if (portion == 3) {
        s.setLineWidth(page ? 3 : 1);
        for (const auto& d : kDimension)
            Stroke(s, f, d[0], d[1]);
        for (const auto& a : kArrow) {
            s.line(f.X(a[0].x), f.Y(a[0].y), f.X(a[0].x + a[1].x), f.Y(a[0].y + a[1].y));
            s.line(f.X(a[0].x), f.Y(a[0].y), f.X(a[0].x + a[2].x), f.Y(a[0].y + a[2].y));
        }
        return;
    }
    s.setLineWidth(page ? 3 : 2);
    for (const auto& stroke : kCasing)
        Stroke(s, f, stroke.first, stroke.second);
    s.setLineWidth(page ? 3 : 1);
    // Modules 0 to 4 get two wide stubs far apart, their near ends at y 160.6 and 87.6; the others
    // get two close together and a third, narrower one.
    const bool hotWater = index <= 4;
    if (hotWater) {
        ConnectionStub(s, f, 0, 8);
        ConnectionStub(s, f, -8, -65);
    } else {
        ConnectionStub(s, f, 0, 0);
        ConnectionStub(s, f, -8, 5.7);
        s.arc(f.X(160), f.Y(159), 1.4 * f.k, kArcStart, kArcEnd, kAspect);
        s.circle(f.X(163), f.Y(160.6), 1.4 * f.k, kAspect);
        s.circle(f.X(163), f.Y(160.6), 0.9 * f.k, kAspect);
        Stroke(s, f, T[5], T[6]);
        Stroke(s, f, T[7], T[8]);
    }
    // Fins: each one unit right of and 1.754/3 units below the one before, along the face's
    // sloping edge.
    s.setLineWidth(1);
    // The last fin is shifted by 72 across and 42.1 down, to x 134.6, just inside the opening's
    // right end at 135.35.
    for (int n = 1; n <= 72; ++n)
        Stroke(s, f, F[14], F[6], n, n * 1.754 / 3);
    s.setLineWidth(page ? 3 : 1);
    for (const auto& e : kExtension)
        Stroke(s, f, e[0], e[1]);

    const ModuleDrawingTexts& t = moduleDrawingTexts(index);
    // One drawing unit, k twips, added on the page to the first three texts only.
    const double lower = page ? 1 : 0;
    TextAt(s, f, 10, 96.5 + lower, Dimension(t.height));
    TextAt(s, f, 32, 99 + lower, Dimension(t.openingHeight));
    TextAt(s, f, 52, 169.5 + lower, Dimension(t.width));
    TextAt(s, f, 74, 156, Dimension(t.openingWidth));
    TextAt(s, f, 144, 193, Dimension("1"));
    TextAt(s, f, 177, 185, Dimension(t.depth));
}

// At k = 30 the notes start at 5400 twips, to the right of the casing's edge at 5040.
void DrawWindowNotes(PrintSurface& s, int index, double k)
{
    const Frame f = FrameOf(DrawingTarget::Window, k);
    TextAt(s, f, 180, 150, connectionNote(index));
    TextAt(s, f, 180, 160, drawingDrainNote(index));
    TextAt(
        s, f, 180, 80, QStringLiteral(" Coil Weight = ") + QLatin1String(moduleDrawingTexts(index).weight));
}

} // namespace coils

// ---------------------------------------------------------------------------------------------
// Form5

namespace {
Form5* gForm5 = nullptr;
constexpr int kClientWidth = 9348;
constexpr int kClientHeight = 6804;
} // namespace

Form5::Form5(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Drawing"));
    // The coil windows' font: in it the height and the opening height, 22 drawing units apart,
    // stand clear of each other ("15-3/8"" beside "13-1/2"").
    setFont(QFont(QStringLiteral("Arial"), 8));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedSize(platform::TwipsToPixelsX(kClientWidth), platform::TwipsToPixelsY(kClientHeight));
    Command4 = new QPushButton(QStringLiteral("Close"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setGeometry(platform::TwipsRect(8040, 6360, 1200, 350));
    Command1 = new QPushButton(QStringLiteral("Screen"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->hide();
    Command3 = new QPushButton(QStringLiteral("Printer"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->hide();
    // The scale is read back from this text at each drawing, so changing it affects the next
    // Command1_Click.
    text1 = new QLineEdit(QStringLiteral("30"), this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->hide();
    connect(Command4, &QPushButton::clicked, this, &Form5::Command4_Click);
    connect(Command1, &QPushButton::clicked, this, &Form5::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &Form5::Command3_Click);
    // Must follow setFixedSize, because the backing image takes the window's size at this moment.
    ClearImage();
    // Opens centred on the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

Form5::~Form5()
{
    // After a close, a new window may already be registered while the old one awaits deletion; the
    // test keeps the old one from clearing the new one's pointer.
    if (gForm5 == this)
        gForm5 = nullptr;
}

double Form5::Scale() const
{
    return vb::Val(text1->text());
}

void Form5::ClearImage()
{
    mImage = QImage(size(), QImage::Format_RGB32);
    // The image's resolution makes its twips the window's.
    const double dpiX = 1440.0 / platform::TwipsPerPixelX();
    const double dpiY = 1440.0 / platform::TwipsPerPixelY();
    // Dots per inch become dots per metre: 15 twips a pixel gives 96 dpi, stored as 3780.
    mImage.setDotsPerMeterX(int(std::lround(dpiX / 0.0254)));
    mImage.setDotsPerMeterY(int(std::lround(dpiY / 0.0254)));
    mImage.fill(Qt::white);
    update();
}

void Form5::Command1_Click()
{
    // Replaces mImage, so it has to run before the surface is opened on it. If begin fails, the
    // window is left blank.
    ClearImage();
    const double k = Scale();
    // No quick selector, or no module chosen there (-1), draws module 0, so the index stays valid
    // for the text lookup.
    const int index = std::max(0, form3() ? form3()->SelectedModule() : 0);
    platform::PrintSurface surface(mImage);
    if (!surface.begin())
        return;
    // The window's own font.
    surface.setFontName(font().family());
    surface.setFontSize(font().pointSizeF());
    coils::DrawModulePortion(surface, coils::DrawingTarget::Window, 1, index, k);
    coils::DrawWindowNotes(surface, index, k);
    coils::DrawModulePortion(surface, coils::DrawingTarget::Window, 3, index, k);
    surface.end();
    update();
}

void Form5::Command4_Click()
{
    // Unloading: the next "Drawing" creates the window anew.
    hide();
    // Deferred, since this runs inside the clicked signal of a button the window owns.
    deleteLater();
    if (gForm5 == this)
        gForm5 = nullptr;
}

void Form5::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(0, 0, mImage);
}

Form5* form5()
{
    return gForm5;
}

// Returns the existing window with its last image; a new one is neither shown nor drawn here.
Form5* createForm5()
{
    if (!gForm5)
        gForm5 = new Form5;
    return gForm5;
}

// Deletes at once, unlike the Close button, and does nothing when there is no window.
void destroyForm5()
{
    delete gForm5;
    gForm5 = nullptr;
}
