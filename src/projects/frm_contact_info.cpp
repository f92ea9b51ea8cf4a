/*
 * Shows the maker's contact details in a modal dialog with a clickable mail address and web
 * address. showModal takes the single instance, runs it through the dialog service and unloads it
 * afterwards. The constructor builds the controls, hooks the two link labels and then calls
 * Form_Load, which fills in the texts and centres the link rows by their measured widths. Clicks
 * on the links arrive through eventFilter, which hands them to the shell service by way of the two
 * click handlers.
 */
#include "projects/frm_contact_info.h"

#include "platform/dialog_service.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/shell_service.h"
#include "shell/maker_contact.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <utility>

using namespace platform;

namespace {

// Client area, twips.
constexpr int kWidth = 6960;
constexpr int kHeight = 3300;
constexpr int kFrameWidth = 6720;
constexpr int kLineHeight = 255;

// The maker's green, RGB(0, 128, 0), and the blue of a link.
const QColor kMakerGreen(0, 128, 0);
const QColor kLinkBlue(0, 0, 255);

// Vertical centring is always added, so callers pass the horizontal flag alone. The parent widget
// owns the returned label.
QLabel* addLabel(QWidget* parent, const char* name, QRect box, Qt::Alignment align = Qt::AlignHCenter)
{
    auto* label = named(new QLabel(parent), name, box);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

// Changes only the look of the label; the click itself is recognised in eventFilter.
void makeLink(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    QPalette blue = label->palette();
    blue.setColor(QPalette::WindowText, kLinkBlue);
    label->setPalette(blue);
    label->setCursor(Qt::PointingHandCursor);
}

// The web address as a reader writes it: without its scheme and closing slash.
QString shownAddress(const QString& url)
{
    // Text without a scheme parses with an empty host and is then shown trimmed as it stands.
    // Otherwise host and path are joined, so a path of "/shop/" ends up as "/shop" after the host.
    const QUrl parsed(url.trimmed());
    QString shown = parsed.host().isEmpty() ? url.trimmed() : parsed.host() + parsed.path();
    while (shown.endsWith(QLatin1Char('/')))
        shown.chop(1);
    return shown;
}

} // namespace

int frmContactInfo::showModal(QWidget* owner)
{
    frmContactInfo* form = instance();
    const int result = dialogService().showModal(
        form->objectName(), [form, owner] { return form->execOwnedBy(owner, true); });
    // The Close button calls unload itself, so the form is used again only while sInstance still
    // points to it. The comparison does not dereference the pointer.
    if (sInstance == form)
        form->unload();
    return result;
}

frmContactInfo::frmContactInfo(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedBoxFlags)
{
    setObjectName(QStringLiteral("frmContactInfo"));
    setModal(true);
    createControls();
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    // QLabel has no clicked signal, so the dialog watches both labels' events. The labels must
    // exist by now, hence createControls runs first.
    lblEmail->installEventFilter(this);
    lblWebSite->installEventFilter(this);
    Form_Load();
}

frmContactInfo::~frmContactInfo() = default;

void frmContactInfo::createControls()
{
    Frame1 = named(new QGroupBox(this), "Frame1", TwipsRect(120, 60, kFrameWidth, 2580));
    const int inner = kFrameWidth - 240;
    lblCompany = addLabel(Frame1, "lblCompany", TwipsRect(120, 150, inner, 480));
    QFont large = lblCompany->font();
    large.setPointSize(18);
    large.setBold(true);
    lblCompany->setFont(large);
    QPalette green = lblCompany->palette();
    green.setColor(QPalette::WindowText, kMakerGreen);
    lblCompany->setPalette(green);
    lblStreet = addLabel(Frame1, "lblStreet", TwipsRect(120, 720, inner, kLineHeight));
    lblCity = addLabel(Frame1, "lblCity", TwipsRect(120, 720 + kLineHeight, inner, kLineHeight));
    lblNumbers = addLabel(Frame1, "lblNumbers", TwipsRect(120, 720 + 2 * kLineHeight, inner, kLineHeight));

    // The captions end at the frame's middle, the links start there.
    const int middle = kFrameWidth / 2 - 600;
    // Here middle is 6720 / 2 - 600 = 2760, and the caption ends at 120 + 2580 = 2700, 60 twips
    // before the link. Form_Load later replaces these horizontal positions and widths but keeps
    // the vertical ones.
    lblEmailCaption = addLabel(
        Frame1, "lblEmailCaption", TwipsRect(120, 1700, middle - 180, kLineHeight), Qt::AlignRight);
    lblEmailCaption->setText(QStringLiteral("e-mail:"));
    lblEmail = addLabel(
        Frame1, "lblEmail", TwipsRect(middle, 1700, kFrameWidth - middle - 120, kLineHeight), Qt::AlignLeft);
    makeLink(lblEmail);
    lblWebSiteCaption = addLabel(
        Frame1, "lblWebSiteCaption", TwipsRect(120, 1700 + 360, middle - 180, kLineHeight), Qt::AlignRight);
    lblWebSiteCaption->setText(QStringLiteral("web site:"));
    lblWebSite = addLabel(Frame1, "lblWebSite",
        TwipsRect(middle, 1700 + 360, kFrameWidth - middle - 120, kLineHeight), Qt::AlignLeft);
    makeLink(lblWebSite);

    cmdOk = named(new QPushButton(QStringLiteral("&Close"), this), "cmdOk",
        TwipsRect((kWidth - 1200) / 2, 2760, 1200, 375));
    cmdOk->setDefault(true);
}

void frmContactInfo::Form_Load()
{
    setWindowTitle(QStringLiteral("Brulex/Tarno Industries Contact Info"));
    lblCompany->setText(MakerCompanyName());
    lblStreet->setText(kMakerStreet.read());
    lblCity->setText(kMakerCityLine.read());
    lblNumbers->setText(
        QStringLiteral("Phone: ") + kMakerTelephone.read() + QStringLiteral("     Fax: ") + kMakerFax.read());
    lblEmail->setText(kMakerSalesDesk.read());
    lblWebSite->setText(shownAddress(kMakerSiteUrl.read()));
    // Each caption and its link stand together in the middle of the frame.
    for (auto [caption, link] :
        { std::pair { lblEmailCaption, lblEmail }, std::pair { lblWebSiteCaption, lblWebSite } }) {
        // The texts must be set before this point, because the size hints measure them. With a
        // frame 448 pixels wide, a caption of 40, a gap of 4 and a link of 104, left is (448 -
        // 148) / 2 = 150 and the link starts at 194. A link that is too long is cut to the
        // remaining width, and the row then starts at 0.
        const int gap = TwipsRect(0, 0, 60, 0).width();
        const int captionWidth = caption->sizeHint().width();
        const int linkWidth = std::min(link->sizeHint().width(), Frame1->width() - captionWidth - gap);
        const int left = std::max(0, (Frame1->width() - captionWidth - gap - linkWidth) / 2);
        caption->setGeometry(left, caption->y(), captionWidth, caption->height());
        link->setGeometry(left + captionWidth + gap, link->y(), linkWidth, link->height());
    }
}

// The shell's answer is not looked at: without a mail program or a browser the dialog simply
// stays as it is.
void frmContactInfo::lblEmail_Click()
{
    (void)shellService().newMail(kMakerSalesDesk.read().trimmed());
}

void frmContactInfo::lblWebSite_Click()
{
    (void)shellService().openUrl(kMakerSiteUrl.read().trimmed());
}

void frmContactInfo::cmdOk_Click()
{
    unload();
}

bool frmContactInfo::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == lblEmail || watched == lblWebSite) && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* label = static_cast<QLabel*>(watched);
        // Qt sends the release to the label that was pressed even if the pointer has since left
        // it, so the position check lets a user cancel by dragging away.
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            if (watched == lblEmail)
                lblEmail_Click();
            else
                lblWebSite_Click();
            return true;
        }
    }
    return UnloadableDialog::eventFilter(watched, event);
}
