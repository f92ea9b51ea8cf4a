#include "coils/photo_windows.h"

#include "coils/form3.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

namespace {

FormPhotoCW* gPhotoCW = nullptr;
FormPhotoAll* gPhotoAll = nullptr;

const QColor kEnamel(58, 110, 66); // the casings' green enamel
const QColor kCopper(184, 115, 51);

void DrawFinPack(QPainter& p, const QRectF& face, double pitch)
{
    QLinearGradient metal(face.topLeft(), face.topRight());
    metal.setColorAt(0, QColor(205, 210, 215));
    metal.setColorAt(0.5, QColor(235, 238, 240));
    metal.setColorAt(1, QColor(185, 190, 196));
    p.fillRect(face, metal);
    p.setPen(QPen(QColor(160, 166, 172), 1));
    for (double x = face.left() + pitch; x < face.right(); x += pitch)
        p.drawLine(QPointF(x, face.top()), QPointF(x, face.bottom()));
}

// A casing seen from the front left: front frame, side panel and top, in enamel.
void DrawCasing(QPainter& p, const QRectF& front, double depth)
{
    QPolygonF top { front.topLeft(), front.topRight(), front.topRight() + QPointF(depth, -depth * 0.6),
        front.topLeft() + QPointF(depth, -depth * 0.6) };
    QPolygonF side { front.topRight(), front.topRight() + QPointF(depth, -depth * 0.6),
        front.bottomRight() + QPointF(depth, -depth * 0.6), front.bottomRight() };
    p.setPen(QPen(QColor(30, 60, 35), 1.5));
    p.setBrush(kEnamel.lighter(125));
    p.drawPolygon(top);
    p.setBrush(kEnamel.darker(120));
    p.drawPolygon(side);
    p.setBrush(kEnamel);
    p.drawRect(front);
}

} // namespace

QImage ChilledWaterCoilPicture()
{
    QImage image(266, 259, QImage::Format_RGB888);
    image.fill(QColor(236, 236, 232));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF front(28, 62, 170, 160);
    DrawCasing(p, front, 40);
    DrawFinPack(p, front.adjusted(12, 12, -12, -30), 3);
    // Drain pan and its connection.
    p.setBrush(QColor(120, 124, 128));
    p.drawRect(QRectF(front.left() + 8, front.bottom() - 24, front.width() - 16, 14));
    p.setBrush(kCopper);
    p.drawRect(QRectF(front.right() + 20, front.bottom() - 32, 26, 8));
    // Supply and return headers with their copper stubs.
    for (double y : { front.top() + 20, front.top() + 100 }) {
        p.setBrush(kCopper.darker(110));
        p.drawRect(QRectF(front.right() + 14, y, 30, 10));
        p.setBrush(kCopper.lighter(120));
        p.drawEllipse(QPointF(front.right() + 46, y + 5), 4, 6);
    }
    p.setPen(QColor(60, 60, 60));
    p.setFont(QFont(QStringLiteral("Arial"), 8));
    p.drawText(QRectF(0, 232, 266, 20), Qt::AlignCenter, QStringLiteral("Chilled water coil module"));
    return image;
}

QImage DuctBlowerPicture()
{
    QImage image(381, 205, QImage::Format_RGB888);
    image.fill(QColor(236, 236, 232));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Filter section, coil section and blower in a row along the duct.
    const QRectF filter(20, 70, 70, 100);
    DrawCasing(p, filter, 28);
    p.setBrush(QColor(250, 245, 225));
    p.setPen(QPen(QColor(170, 160, 120), 1));
    for (double x = filter.left() + 8; x < filter.right() - 8; x += 10)
        p.drawRect(QRectF(x, filter.top() + 10, 6, filter.height() - 20)); // pleats
    const QRectF coil(96, 70, 90, 100);
    DrawCasing(p, coil, 28);
    DrawFinPack(p, coil.adjusted(8, 8, -8, -8), 3);
    const QRectF blower(192, 50, 130, 120);
    DrawCasing(p, blower, 28);
    // The blower wheel seen through the inlet.
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(blower.center(), 40, 40);
    p.setPen(QPen(QColor(150, 150, 150), 2));
    for (int i = 0; i < 16; ++i) {
        const double a = i * 3.14159265358979 / 8;
        p.drawLine(blower.center() + QPointF(18 * std::cos(a), 18 * std::sin(a)),
            blower.center() + QPointF(36 * std::cos(a), 36 * std::sin(a)));
    }
    p.setBrush(QColor(90, 90, 90));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(blower.right() + 10, blower.top() - 8, 34, 40)); // motor
    p.setPen(QColor(60, 60, 60));
    p.setFont(QFont(QStringLiteral("Arial"), 8));
    p.drawText(QRectF(0, 182, 381, 18), Qt::AlignCenter, QStringLiteral("Filter  -  Coil  -  Duct blower"));
    return image;
}

namespace {

void PlaceCentred(QWidget* window, double factor)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    window->move(area.left() + int(factor * (area.width() - window->width()) / 2),
        area.top() + int(factor * (area.height() - window->height()) / 2));
}

QLabel* Picture(QWidget* parent, const QImage& image, int x, int y)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("Picture1"));
    label->setPixmap(QPixmap::fromImage(image));
    label->setGeometry(x, y, image.width(), image.height());
    return label;
}

} // namespace

FormPhotoCW::FormPhotoCW(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormPhotoCW"));
    setWindowTitle(QStringLiteral("Photo - CW Coil"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(290, 350);
    Picture1 = Picture(this, ChilledWaterCoilPicture(), 12, 8);
    Label1 = new QLabel(QStringLiteral("Chilled Water Coil Shown (Hot Water & DX coil are similar)"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 270, 266, 34);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Command1 = new QPushButton(QStringLiteral("More..."), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(40, 312, 90, 26);
    CmdDone = new QPushButton(QStringLiteral("Close"), this);
    CmdDone->setObjectName(QStringLiteral("CmdDone"));
    CmdDone->setGeometry(160, 312, 90, 26);
    connect(Command1, &QPushButton::clicked, this, &FormPhotoCW::Command1_Click);
    connect(CmdDone, &QPushButton::clicked, this, &FormPhotoCW::CmdDone_Click);
}

FormPhotoCW::~FormPhotoCW()
{
    if (gPhotoCW == this)
        gPhotoCW = nullptr;
}

void FormPhotoCW::Form_Load()
{
    // Slightly below and to the right of the screen's centre.
    PlaceCentred(this, 1.05);
}

void FormPhotoCW::closeEvent(QCloseEvent* event)
{
    if (gPhotoCW == this)
        gPhotoCW = nullptr;
    QWidget::closeEvent(event);
}

void FormPhotoCW::Command1_Click()
{
    FormPhotoAll* all = createFormPhotoAll();
    all->show();
    all->raise();
}

void FormPhotoCW::CmdDone_Click()
{
    close();
    if (Form3* quick = form3()) {
        quick->show();
        quick->raise();
        quick->activateWindow();
    }
}

FormPhotoAll::FormPhotoAll(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormPhotoAll"));
    setWindowTitle(QStringLiteral("Photo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(405, 285);
    Picture1 = Picture(this, DuctBlowerPicture(), 12, 8);
    Label1 = new QLabel(QStringLiteral("Duct Blower with Coil and Filter Sections"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 218, 381, 20);
    CmdDone = new QPushButton(QStringLiteral("Close"), this);
    CmdDone->setObjectName(QStringLiteral("CmdDone"));
    CmdDone->setGeometry(157, 246, 90, 26);
    connect(CmdDone, &QPushButton::clicked, this, &FormPhotoAll::CmdDone_Click);
}

FormPhotoAll::~FormPhotoAll()
{
    if (gPhotoAll == this)
        gPhotoAll = nullptr;
}

void FormPhotoAll::Form_Load()
{
    PlaceCentred(this, 1.0);
}

void FormPhotoAll::closeEvent(QCloseEvent* event)
{
    if (gPhotoAll == this)
        gPhotoAll = nullptr;
    QWidget::closeEvent(event);
}

void FormPhotoAll::CmdDone_Click()
{
    close();
}

FormPhotoCW* formPhotoCW()
{
    return gPhotoCW;
}
FormPhotoAll* formPhotoAll()
{
    return gPhotoAll;
}

FormPhotoCW* createFormPhotoCW()
{
    if (!gPhotoCW) {
        gPhotoCW = new FormPhotoCW;
        gPhotoCW->Form_Load();
    }
    return gPhotoCW;
}

FormPhotoAll* createFormPhotoAll()
{
    if (!gPhotoAll) {
        gPhotoAll = new FormPhotoAll;
        gPhotoAll->Form_Load();
    }
    return gPhotoAll;
}

void destroyPhotoWindows()
{
    delete gPhotoCW;
    gPhotoCW = nullptr;
    delete gPhotoAll;
    gPhotoAll = nullptr;
}
