/*
 * Shows a fixed-size modal window of freight estimating notes with a label that acts as a web
 * link. ShowWebFreight fetches the window's instance and runs it against the current owner window.
 * The constructor sets palette and font first, then createControls places the children by twip
 * coordinates, with no layout manager. Mouse events on the link label pass through eventFilter,
 * which sets the hand cursor or opens the carrier's rate page. The host, the city line and the
 * plant telephone are read from settings values rather than written into the texts.
 */
#include "shell/gui/frm_web_freight.h"

#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/shell_service.h"
#include "shell/maker_contact.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>

using namespace platform;

namespace {

// Client area of the window, twips.
constexpr int kWidth = 7320;
constexpr int kHeight = 4275;

const QColor kLightYellow(255, 255, 192);
const QColor kDarkGrey(64, 64, 64);

const QString kRateCalculatorPath = QStringLiteral("/tools/ezrate.cgi");

// The box is fixed and the text wraps inside it from the top left. The label does not grow, so a
// longer text needs a larger box from the caller.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QRect box)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setGeometry(box);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The window's picture: a freight truck, drawn so that no picture file is needed.
QPixmap truckPicture()
{
    QPixmap picture(128, 80);
    // A new pixmap has undefined contents; the transparent fill lets the window's yellow show
    // around the truck.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kDarkGrey, 2));
    // Trailer with the maker's green stripe.
    p.setBrush(QColor(245, 245, 245));
    p.drawRoundedRect(QRectF(4, 10, 78, 46), 3, 3);
    p.setBrush(QColor(0, 128, 0));
    p.drawRect(QRectF(4, 38, 78, 7));
    // Cab.
    QPainterPath cab;
    // The cab stands on the same base line as the trailer, y = 56 (10 + 46), and starts 4 units
    // behind the trailer's end at x = 82.
    cab.moveTo(86, 56);
    cab.lineTo(86, 22);
    cab.lineTo(108, 22);
    cab.lineTo(122, 40);
    cab.lineTo(122, 56);
    cab.closeSubpath();
    p.setBrush(QColor(200, 40, 40));
    p.drawPath(cab);
    p.setBrush(QColor(180, 220, 250));
    p.drawPolygon(QPolygonF({ QPointF(92, 27), QPointF(106, 27), QPointF(116, 40), QPointF(92, 40) }));
    // Wheels.
    p.setBrush(kDarkGrey);
    // Drawn after the bodies because later shapes cover earlier ones: centred at y = 60 with
    // radius 9, a wheel reaches from 51 to 69 and overlaps the base line at 56.
    for (double x : { 20.0, 64.0, 106.0 })
        p.drawEllipse(QPointF(x, 60), 9, 9);
    p.setBrush(QColor(190, 190, 190));
    for (double x : { 20.0, 64.0, 106.0 })
        p.drawEllipse(QPointF(x, 60), 3.5, 3.5);
    return picture;
}

} // namespace

void ShowWebFreight()
{
    frmWebFreight::instance()->execOwnedBy(UnloadableDialog::currentOwnerWindow(), true);
}

// Builds the address afresh from the host setting at each call. A host that already names a scheme
// keeps it; otherwise https is put in front.
QString frmWebFreight::rateCalculatorAddress()
{
    QString host = kFreightCarrierHost.read().trimmed();
    // The path begins with its own slash, so trailing ones are removed first: "host//" becomes
    // "host" and the joined address has a single slash there.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    // The page is given by host and path; the browser is handed a full web address.
    if (!host.contains(QStringLiteral("://")))
        host = QStringLiteral("https://") + host;
    return host + kRateCalculatorPath;
}

frmWebFreight::frmWebFreight(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedBoxFlags)
{
    setObjectName(QStringLiteral("frmWebFreight"));
    setWindowTitle(QStringLiteral("Web Freight - Obtaining Freight Estimates"));
    setModal(true);
    // Palette and font are set before createControls, because the title and the link label copy
    // what they inherit at that moment and change only parts of it.
    QPalette yellow = palette();
    yellow.setColor(QPalette::Window, kLightYellow);
    yellow.setColor(QPalette::Button, kLightYellow);
    setPalette(yellow);
    setAutoFillBackground(true);
    // The window's texts fill its fixed size in small (8 point) type.
    setFont(QFont(QStringLiteral("Arial"), 8));
    createControls();
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    lblRoadwayWWW->installEventFilter(this);
    // Without tracking, a label receives move events only while a mouse button is held down.
    lblRoadwayWWW->setMouseTracking(true);
}

frmWebFreight::~frmWebFreight() = default;

void frmWebFreight::createControls()
{
    picTruck = named(new QLabel(this), "picTruck");
    picTruck->setGeometry(TwipsRect(120, 120, 1200, 750));
    // The 128 by 80 picture is stretched to the label; 1200 by 750 twips has the same 1.6 ratio,
    // so the truck is not distorted.
    picTruck->setScaledContents(true);
    picTruck->setPixmap(truckPicture());

    lblTitle = addLabel(this, "lblTitle", QStringLiteral("Estimating LTL Freight Costs for Tarno Products"),
        TwipsRect(1440, 120, 5760, 720));
    QFont title = lblTitle->font();
    title.setPointSize(12);
    title.setBold(true);
    lblTitle->setFont(title);
    lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette grey = lblTitle->palette();
    grey.setColor(QPalette::WindowText, kDarkGrey);
    lblTitle->setPalette(grey);

    lblNotes = addLabel(this, "lblNotes",
        QStringLiteral("Notes: This information is primarily intended for Manufacturer's Representatives or "
                       "Distributors ordering 3 skids or less. Unless you specify otherwise, our default and "
                       "choice for \"Best Way\" requests is Roadway, and billing is \"Pre-Pay and Add\""),
        TwipsRect(120, 930, 7080, 840));
    lblNeeded = addLabel(this, "lblNeeded",
        QStringLiteral(
            "You may obtain a freight estimate from the Roadway web site, and will need the following "
            "information:"),
        TwipsRect(120, 1800, 7080, 480));

    fraDetails = named(new QGroupBox(this), "fraDetails");
    fraDetails->setGeometry(TwipsRect(120, 2310, 7080, 1260));
    // Boxes of the labels below are relative to the frame, not the window. The rows are 255 twips
    // apart, and the last ends at 885 + 255 = 1140, inside the frame's height of 1260.
    QWidget* f = fraDetails;
    lblClass
        = addLabel(f, "lblClass", QStringLiteral("Class - 85 (All Tarno fans and blowers ship class 85)"),
            TwipsRect(240, 120, 6720, 255));
    lblOrigin = addLabel(
        f, "lblOrigin", QStringLiteral("Origin - ") + kMakerCityLine.read(), TwipsRect(240, 375, 6720, 255));
    lblDiscount = addLabel(f, "lblDiscount",
        QStringLiteral("Discount -  77% (As of November 2008. Call plant for updates ")
            + kMakerPlantTelephone.read() + QLatin1Char(')'),
        TwipsRect(240, 630, 6720, 255));
    lblWeight = addLabel(f, "lblWeight", QStringLiteral("Weight - As shown along with pricing."),
        TwipsRect(240, 885, 6720, 255));

    lblRoadwayWWW = addLabel(this, "lblRoadwayWWW",
        QStringLiteral("Roadway Freight Calculator - Website link"), TwipsRect(240, 3735, 4800, 285));
    QFont link = lblRoadwayWWW->font();
    link.setBold(true);
    link.setUnderline(true);
    lblRoadwayWWW->setFont(link);
    QPalette highlight = lblRoadwayWWW->palette();
    highlight.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    lblRoadwayWWW->setPalette(highlight);
    // The tip keeps the address as it was when the window was created, while a click works it out
    // again.
    lblRoadwayWWW->setToolTip(rateCalculatorAddress());

    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    cmdClose->setGeometry(TwipsRect(5880, 3690, 1200, 375));
    // As the default button, it also answers the Enter key.
    cmdClose->setDefault(true);
}

void frmWebFreight::lblRoadwayWWW_Click()
{
    // The shell opens only http and https addresses.
    openUrlOrSay(rateCalculatorAddress());
}

void frmWebFreight::lblRoadwayWWW_MouseMove()
{
    lblRoadwayWWW->setCursor(Qt::PointingHandCursor);
}

// Sees the link label's events before the label does, since a plain QLabel has no clicked signal.
bool frmWebFreight::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblRoadwayWWW) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            lblRoadwayWWW_MouseMove();
        else if (event->type() == QEvent::MouseButtonRelease) {
            lblRoadwayWWW_Click();
            // True ends the handling here, so the label itself never gets the release. Moves and
            // enters fall through to the base class and are still delivered.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmWebFreight::cmdClose_Click()
{
    unload();
}
