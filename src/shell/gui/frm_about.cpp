/*
 * Builds and runs a fixed-size modal window whose widgets are laid out by hand in twips. The
 * constructor creates the controls, wires the buttons and two clickable labels, and then calls
 * Form_Load, which fills in the lines that depend on the stored install settings. Buttons reach
 * their handlers through signals; a QLabel has no click signal, so eventFilter turns the labels'
 * mouse events into handler calls. The code mostly displays; its one lasting change is the update
 * of the Settings table through gPriceDb, made after the user confirms it.
 */
#include "shell/gui/frm_about.h"

#include "platform/app_settings.h"
#include "platform/db_error.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/shell_service.h"
#include "shell/globals.h"
#include "shell/maker_contact.h"
#include "shell/messages.h"
#include "shell/startup_core.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSysInfo>
#include <QTextDocument>

using namespace platform;

namespace {

// Client area of the window, twips.
constexpr int kWidth = 8610;
// Leaves 120 twips below the release frame, which ends at 1680 + 1350 = 3030. The width leaves the
// same margin beside the buttons, which end at 6720 + 1770 = 8490 of 8610.
constexpr int kHeight = 3150;
constexpr int kCloseHeight = 350;

// The maker's green, RGB(0, 128, 0).
const QColor kMakerGreen(0, 128, 0);

// Callers pass the horizontal alignment alone, since vertical centring is added to whatever they
// give. The box is relative to the parent, so labels in a group box count from that frame's
// corner.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QRect box, Qt::Alignment align)
{
    auto* label = named(new QLabel(text, parent), name);
    // A folder or a maker's line is shown as it is named: "<b>x</b>" in it is not markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(box);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

// A tip's text as it is, on one line. A tip has no plain-text setting: Qt shows as markup whatever
// looks like it, so such a text is given escaped.
QString plainTip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // Escaping turns "<b>" into "&lt;b&gt;", so the tip shows the tag as letters; "pre" keeps runs
    // of blanks and stops the tip from wrapping.
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, QRect box)
{
    auto* button = named(new QPushButton(caption, parent), name);
    button->setGeometry(box);
    return button;
}

} // namespace

int frmAbout::showModal(QWidget* owner)
{
    return instance()->execOwnedBy(owner, true);
}

frmAbout::frmAbout(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedBoxFlags)
{
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    createControls();
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdOpenAppFolder, &QPushButton::clicked, this, [this] { cmdOpenAppFolder_Click(); });
    connect(cmdOpenDataFolder, &QPushButton::clicked, this, [this] { cmdOpenDataFolder_Click(); });
    Label1->installEventFilter(this);
    lblCopyright->installEventFilter(this);
    // Comes last because it writes to Label1, lblFolder and cmdOK, which are null until
    // createControls has run.
    Form_Load();
}

frmAbout::~frmAbout() = default;

void frmAbout::createControls()
{
    fraMaker = named(new QGroupBox(this), "fraMaker");
    fraMaker->setGeometry(TwipsRect(120, 60, 6480, 1560));
    lblMakerName = addLabel(
        fraMaker, "lblMakerName", MakerCompanyName(), TwipsRect(120, 150, 6240, 480), Qt::AlignHCenter);
    // The font is changed in a copy, so nothing shows until setFont hands it back; the palette
    // below works the same way.
    QFont large = lblMakerName->font();
    large.setPointSize(16);
    large.setBold(true);
    lblMakerName->setFont(large);
    QPalette green = lblMakerName->palette();
    green.setColor(QPalette::WindowText, kMakerGreen);
    lblMakerName->setPalette(green);
    lblMakerStreet = addLabel(
        fraMaker, "lblMakerStreet", kMakerStreet.read(), TwipsRect(120, 690, 6240, 255), Qt::AlignHCenter);
    lblMakerTown = addLabel(
        fraMaker, "lblMakerTown", kMakerCityLine.read(), TwipsRect(120, 945, 6240, 255), Qt::AlignHCenter);
    lblMakerPhone = addLabel(fraMaker, "lblMakerPhone",
        QStringLiteral("Telephone: ") + kMakerTelephone.read() + QStringLiteral("     Fax: ")
            + kMakerFax.read(),
        TwipsRect(120, 1200, 6240, 255), Qt::AlignHCenter);

    fraRelease = named(new QGroupBox(this), "fraRelease");
    fraRelease->setGeometry(TwipsRect(120, 1680, 6480, 1350));
    // Label1 and lblFolder start empty and get their text in Form_Load.
    Label1 = addLabel(fraRelease, "Label1", QString(), TwipsRect(240, 150, 6000, 285), Qt::AlignLeft);
    Label1->setToolTip(QStringLiteral("Click to show the operating system version"));
    lblFolder = addLabel(fraRelease, "lblFolder", QString(), TwipsRect(240, 480, 6000, 285), Qt::AlignLeft);
    lblCopyright = addLabel(fraRelease, "lblCopyright",
        QStringLiteral("Copyright \u00A9 1996-2023 Tarno Industries Ltd.  All rights reserved."),
        TwipsRect(240, 900, 6000, 285), Qt::AlignHCenter);

    cmdOpenAppFolder = addButton(
        this, "cmdOpenAppFolder", QStringLiteral("Open App Folder"), TwipsRect(6720, 180, 1770, 375));
    cmdOpenDataFolder = addButton(
        this, "cmdOpenDataFolder", QStringLiteral("Open Data Folder"), TwipsRect(6720, 660, 1770, 375));
    cmdOK = addButton(this, "cmdOK", QStringLiteral("&Close"), TwipsRect(6720, 2640, 1770, 375));
    cmdOK->setDefault(true);
}

// Runs inside the constructor, so errors are shown here instead of leaving it half built. A throw
// skips the remaining steps: if the first setting cannot be read, both lines stay empty and the
// window still opens.
void frmAbout::Form_Load()
{
    try {
        const QString version = GetSetting(QStringLiteral("Install"), QStringLiteral("Version"));
        Label1->setText(version == VersionText() ? QStringLiteral("Release: ") + VersionText()
                                                 : QStringLiteral("Release: Mismatch with Registry"));
        // The comparison is exact: a stored folder that differs from gAppPath by a trailing slash
        // or in letter case is reported as a mismatch.
        const QString location = GetSetting(QStringLiteral("Install"), QStringLiteral("Location"));
        const QString folderLine = location == gAppPath
            ? QStringLiteral("Install Folder: ") + gAppPath
            : QStringLiteral("Install Folder:  Mismatch with Registry");
        lblFolder->setText(folderLine);
        // A long folder shows whole in its tip.
        lblFolder->setToolTip(plainTip(folderLine));
        setWindowTitle(QStringLiteral("Zephal 13.0") + QStringLiteral(" for Linux"));
        // Only the height changes and the top edge stays, so the button made 375 twips high in
        // createControls becomes 350 and its bottom edge moves up.
        QRect close = cmdOK->geometry();
        close.setHeight(TwipsRect(0, 0, 0, kCloseHeight).height());
        cmdOK->setGeometry(close);
    } catch (const DbError& error) {
        ShowError(error.description());
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

void frmAbout::cmdOK_Click()
{
    unload();
}

void frmAbout::openProgramFolder()
{
    // The folder that holds zephal.dta.
    openDocumentOrSay(gAppPath);
}

void frmAbout::cmdOpenAppFolder_Click()
{
    openProgramFolder();
}

void frmAbout::cmdOpenDataFolder_Click()
{
    openProgramFolder();
}

// Static and free of widget access, so it works without a window. The empty fourth item becomes a
// blank line ahead of the program's name once the list is joined.
QString frmAbout::systemVersionText()
{
    // The running system as it names itself, with its version ("Debian GNU/Linux 12 (bookworm)",
    // "Windows 10 Version 22H2"), and the build of its kernel. The program runs on more than one
    // kind of system, so the line names none of its own. No system of today has a service pack.
    return QStringList {
        QStringLiteral("Operating System Detected:  ") + QSysInfo::prettyProductName(),
        QStringLiteral("Build:") + QSysInfo::kernelVersion(),
        QStringLiteral("Other: "),
        QString(),
        QStringLiteral(
            "Zephal 13 - Fan Selection & Pricing, by the Tarno Industries engineering software group"),
    }
        .join(QLatin1Char('\n'));
}

void frmAbout::Label1_Click()
{
    MsgBox(systemVersionText(), MsgOk | MsgInformation, QString::fromLatin1(kAppTitle));
}

void frmAbout::lblCopyright_DblClick()
{
    // Any answer but Yes leaves the database untouched.
    if (AskYesNo(
            QStringLiteral("Do you want to set the database version to 13.0.0 to force a price update on the "
                           "next update"))
        != ResultYes)
        return;
    try {
        // A closed database is raised as a DbError so that it takes the same path as a failed
        // update: the text is shown and the success message below is not reached.
        if (!gPriceDb)
            throw DbError(QStringLiteral("The price database is not open."));
        // 1300 stands for 13.0.0; the price update compares the newer prices' version with it.
        gPriceDb->execute(QStringLiteral("Update [Settings] set [MDB Data Version]=1300"));
    } catch (const DbError& error) {
        ShowError(error.description());
        return;
    }
    MsgBox(QStringLiteral("[MDB Data Version] set to 1300"), MsgOk | MsgInformation,
        QString::fromLatin1(kAppTitle));
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // The type test must come first, because the casts to QMouseEvent are valid only for mouse
    // events. As with a button, the click counts on release and only while the pointer is still
    // over the label, so dragging off it cancels.
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && Label1->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        Label1_Click();
        return true;
    }
    // Unlike the single click above, this accepts a double click of any mouse button.
    if (watched == lblCopyright && event->type() == QEvent::MouseButtonDblClick) {
        lblCopyright_DblClick();
        return true;
    }
    // Everything else goes on to the base class unhandled, so the labels still get their paint,
    // tool tip and other events.
    return QDialog::eventFilter(watched, event);
}
