/*
 * Checks the update server for a newer program version, downloads the updater on request and
 * offers two browser links as another way. Form_Load starts the socket layer and opens the session
 * mRoot; cmdCheck_Click and cmdInstall_Click each make their own connection from it and drop it
 * when done. Install becomes available only after a check has found a higher version number.
 * Installing also settles an open cart before temporary projects are deleted. The window reports a
 * wanted shutdown through two global flags, which ShowWebUpdates reads after the modal run to
 * close the main window.
 */
#include "updates/frm_web_updates.h"

#include "cart/cart_globals.h"
#include "cart/frm_cart.h"
#include "cart/save_cart.h"
#include "platform/clock.h"
#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/files.h"
#include "platform/ftp_client.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/shell_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/main_window_seam.h"
#include "shell/maker_contact.h"
#include "shell/messages.h"
#include "updates/frm_firewall_warning.h"
#include "updates/update_server.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <limits>
#include <stdexcept>

using namespace platform;

namespace {

// Client area, twips.
constexpr int kWidth = 7800;
constexpr int kHeight = 7260;

const QColor kNotesGreen(0, 128, 0);
const QColor kWarningRed(192, 0, 0);

const QString kVersionFileRemote = QStringLiteral("zxdata.dat");
const QString kVersionFileLocal = QStringLiteral("_web.dat");
const QString kUpdaterRemote = QStringLiteral("zxweb.exe");
// The download goes to this name first and takes the name zxweb.exe only when complete, so a
// broken transfer never replaces an updater that is already there.
const QString kUpdaterDownload = QStringLiteral("_zxweb.exe");
const QString kUpdaterLocal = QStringLiteral("zxweb.exe");

const QString kStatusUnreachable = QStringLiteral("Unable to Locate Update Server - Try again later");
const QString kStatusFault = QStringLiteral("An error occurred connecting to Server.");

QString programFile(const QString& name)
{
    return resolvePath(gAppPath, name);
}

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QRect box,
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    auto* label = named(new QLabel(parent), name, box);
    // Texts from the server are shown as they stand: never as markup or links.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    return label;
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// A whole number that fits 32 bits, written as digits with an optional sign.
std::optional<int32_t> wholeNumber(const QString& item)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = item.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    // Parsed as 64 bits so that a number just out of range, such as 2147483648, is still read and
    // then refused by the range test. Digits too long even for 64 bits clear ok.
    const qlonglong value = trimmed.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(value);
}

} // namespace

// Decodes the file as code page 1252 and reads six items, of which the first three become the
// number, the version text and the notes. Each defect is thrown as a runtime_error; cmdCheck_Click
// catches it and shows the text, so no half-read record gets out.
WebVersionRecord ReadWebVersionFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The update information could not be read.");
    if (file.size() > kMaxVersionFileBytes)
        throw std::runtime_error("The update information is larger than expected.");
    // One byte more than the limit is asked for, so a file that grew after the size test is still
    // noticed, without reading all of it.
    const QByteArray bytes = file.read(kMaxVersionFileBytes + 1);
    if (bytes.size() > kMaxVersionFileBytes)
        throw std::runtime_error("The update information is larger than expected.");
    file.close();

    vb::InputReader input(fromCp1252(bytes));
    QString items[6];
    const QString shown = QDir::toNativeSeparators(path);
    // All six items must be present although only three are used, which refuses a file cut short.
    // One with four items fails at i = 4 and is reported as ending after 4 of its 6 items.
    for (int i = 0; i < 6; ++i) {
        if (input.atEnd())
            throw std::runtime_error(QStringLiteral("The update information %1 ends after %2 of its 6 items.")
                                         .arg(shown)
                                         .arg(i)
                                         .toStdString());
        items[i] = input.readText();
    }
    const std::optional<int32_t> number = wholeNumber(items[0]);
    if (!number)
        throw std::runtime_error(
            QStringLiteral("The update information %1 does not begin with a version number: \"%2\".")
                .arg(shown, items[0])
                .toStdString());
    return WebVersionRecord { *number, items[1], items[2] };
}

// Packs the parts into one number that can be compared: 3, 4 and 12 give 30412. The order holds
// only while minor and revision stay below 100, since 1.0.100 and 1.1.0 would both give 10100. The
// number in the version file is compared with this one, so both must follow the same scheme.
int32_t RunningVersionNumber(int major, int minor, int revision)
{
    return int32_t(major) * 10000 + int32_t(minor) * 100 + int32_t(revision);
}

int32_t RunningVersionNumber()
{
    return RunningVersionNumber(ZEPHAL_VERSION_MAJOR, ZEPHAL_VERSION_MINOR, ZEPHAL_VERSION_PATCH);
}

// The size in units of 1048576 bytes, for the status texts only. 131596288 bytes give "125.5",
// which is kept; an unknown size leaves the text empty, which counts as 0 and becomes "110+", as
// does a file of 50 MB.
QString UpdateSizeText(std::optional<uint32_t> bytes)
{
    QString text;
    if (bytes)
        text = vb::Format(double(*bytes) / 1048576.0, QStringLiteral("###,###,###.#"));
    if (110 > vb::Val(text))
        text = QStringLiteral("110+");
    return text;
}

// With today as day 45000, an interval of 30 gives 45030. An interval of 0 or less gives the fixed
// day 1, the same value the reminder window stores for "Never Remind".
int NextCheckDateAfterCheck(int checkDays, int todayNumber)
{
    return checkDays >= 1 ? todayNumber + checkDays : 1;
}

// Runs the window and then looks at the two flags it may have set: gUpdateLaunched after a
// finished install, gExitForManualUpdate after a download link with a yes to closing. With neither
// set the program simply goes on.
void ShowWebUpdates(QWidget* owner)
{
    frmWebUpdates::showModal(owner);
    if (!gUpdateLaunched && !gExitForManualUpdate)
        return;
    // The main window closes from the event loop, so that a start-up reminder, which runs before
    // the loop, ends the program as well.
    if (QWidget* main = MainWindow().widget()) {
        // The pointer turns null if the main window is destroyed before the timer fires, so the
        // delayed call never touches a dead widget.
        QPointer<QWidget> target(main);
        QTimer::singleShot(0, main, [target] {
            if (target)
                target->close();
        });
    }
}

// Returns 0 without showing anything when there is no window to run. After the run only sInstance
// is consulted, because the form may have unloaded itself meanwhile.
int frmWebUpdates::showModal(QWidget* owner)
{
    frmWebUpdates* form = instance();
    if (!form)
        return 0;
    const int result = dialogService().showModal(
        QStringLiteral("frmWebUpdates"), [form, owner] { return form->execOwnedBy(owner, true); });
    // A scripted step may leave the window standing; it is loaded afresh every time.
    if (sInstance)
        sInstance->unload();
    return result;
}

frmWebUpdates::frmWebUpdates(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedBoxFlags)
{
    setObjectName(QStringLiteral("frmWebUpdates"));
    setWindowTitle(QStringLiteral("Zephal Web Update Status"));
    setModal(true);
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    createControls();
}

// The wait cursor belongs to the whole application, so one still set here would outlive the
// window.
frmWebUpdates::~frmWebUpdates()
{
    setBusy(false);
}

void frmWebUpdates::createControls()
{
    Frame2 = named(
        new QGroupBox(QStringLiteral("Automatic Update"), this), "Frame2", TwipsRect(120, 120, 7560, 4200));
    Label3 = addLabel(Frame2, "Label3",
        QStringLiteral(
            "An Internet connection is required to check for updates.  No information is transferred "
            "from your computer."),
        TwipsRect(120, 300, 7320, 420), Qt::AlignRight | Qt::AlignTop);
    Label1 = addLabel(Frame2, "Label1", QStringLiteral("Software Updates:"), TwipsRect(120, 840, 1800, 285),
        Qt::AlignRight | Qt::AlignTop);
    lblSoftwareVersion = addLabel(Frame2, "lblSoftwareVersion", QString(), TwipsRect(2040, 840, 5400, 285));
    lblSoftwareVersionNotes
        = addLabel(Frame2, "lblSoftwareVersionNotes", QString(), TwipsRect(2040, 1140, 5400, 960));
    setTextColour(lblSoftwareVersionNotes, kNotesGreen);
    Label5 = addLabel(Frame2, "Label5",
        QStringLiteral("Install Updates downloads the update software into the Zephal folder; run it after "
                       "Zephal has closed."),
        TwipsRect(120, 2100, 7320, 420), Qt::AlignHCenter | Qt::AlignTop);
    setTextColour(Label5, kWarningRed);
    Label4 = addLabel(Frame2, "Label4", QStringLiteral("Connection:"), TwipsRect(120, 2520, 1800, 285),
        Qt::AlignRight | Qt::AlignTop);
    lblServer = addLabel(Frame2, "lblServer", QString(), TwipsRect(2040, 2520, 5400, 285));
    cmdCheck = named(new QPushButton(QStringLiteral("Check for Updates"), Frame2), "cmdCheck",
        TwipsRect(2040, 2880, 2400, 405));
    cmdInstall = named(new QPushButton(QStringLiteral("&Install Updates"), Frame2), "cmdInstall",
        TwipsRect(4560, 2880, 2400, 405));
    // Stays disabled until cmdCheck_Click finds a higher version, so mSizeText is filled before an
    // install can use it.
    cmdInstall->setEnabled(false);
    lblStatus = addLabel(Frame2, "lblStatus",
        QStringLiteral("Click on \"Check for Update\" to find update information"),
        TwipsRect(120, 3360, 7320, 420), Qt::AlignHCenter | Qt::AlignTop);
    chkRemind = named(new QCheckBox(QStringLiteral("Remind me to check for updates every 30 days"), Frame2),
        "chkRemind", TwipsRect(1200, 3810, 6000, 285));
    chkRemind->setVisible(false);

    Frame1 = named(new QGroupBox(QStringLiteral("Alternate Update Method"), this), "Frame1",
        TwipsRect(120, 4440, 7560, 2160));
    lblManualDownloadNotes
        = addLabel(Frame1, "lblManualDownloadNotes", QString(), TwipsRect(120, 300, 7320, 1320));
    const QString captions[2] = { QStringLiteral("Zephal Update Download (Primary Site)"),
        QStringLiteral("Zephal Update Download (Mirror Site)") };
    for (int i = 0; i < 2; ++i) {
        QLabel* label = addLabel(Frame1, i == 0 ? "lblDownloadUpdate0" : "lblDownloadUpdate1", captions[i],
            TwipsRect(i == 0 ? 60 : 3780, 1740, 3660, 285), Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(false);
        setTextColour(label, kWarningRed);
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
        label->setCursor(Qt::PointingHandCursor);
        // A label has no click signal; eventFilter watches these two for the mouse release
        // instead.
        label->installEventFilter(this);
        lblDownloadUpdate[size_t(i)] = label;
    }

    cmdClose = named(
        new QPushButton(QStringLiteral("&Close"), this), "cmdClose", TwipsRect(6480, 6720, 1200, 405));

    connect(cmdCheck, &QPushButton::clicked, this, [this] { cmdCheck_Click(); });
    connect(cmdInstall, &QPushButton::clicked, this, [this] { cmdInstall_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

// Turns a left button release on one of the two link labels into lblDownloadUpdate_Click with its
// index, and consumes the event. Everything else goes on to the base class.
bool frmWebUpdates::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < 2; ++i)
            if (watched == lblDownloadUpdate[size_t(i)]) {
                lblDownloadUpdate_Click(i);
                return true;
            }
    }
    return UnloadableDialog::eventFilter(watched, event);
}

// Repaints at once, because the handlers go on with network work without returning to the event
// loop, and the new text would otherwise appear only after that work.
void frmWebUpdates::setStatus(const QString& text)
{
    lblStatus->setText(text);
    lblStatus->repaint();
}

// Override cursors form a stack in Qt, so each set needs exactly one restore. The comparison with
// mBusy keeps them paired, and lets error paths, Form_Unload and the destructor all call
// setBusy(false) without counting.
void frmWebUpdates::setBusy(bool busy)
{
    if (busy == mBusy)
        return;
    mBusy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void frmWebUpdates::closeConnection()
{
    mConnection.reset();
}

// An empty problem text means success, and only then is mSocketsStarted set, which later lets
// SocketsCleanup give the layer back. On failure it is given back here, the user is told, and
// Form_Load unloads the window.
bool frmWebUpdates::SocketsInitialize()
{
    bool thirdTest = false;
    const QString problem = SocketStartProblem(socketStartup(), &thirdTest);
    if (problem.isEmpty()) {
        mSocketsStarted = true;
        return true;
    }
    // The start took the socket layer even though it is of no use; it is given back.
    socketCleanup();
    if (thirdTest)
        RearmFirewallWarning();
    MsgBox(problem, MsgOk);
    return false;
}

void frmWebUpdates::SocketsCleanup()
{
    if (!mSocketsStarted)
        return;
    // Cleared before the release, so a second call cannot give the socket layer back twice, even
    // if the message below is still open.
    mSocketsStarted = false;
    const int result = socketCleanup();
    if (result != 0) {
        RearmFirewallWarning();
        MsgBox(SocketCleanupMessage(result), MsgOk);
    }
}

void frmWebUpdates::Form_Load()
{
    try {
        // A version file left from an earlier run must not be taken for the answer of a new check.
        deleteFileQuietly(programFile(kVersionFileLocal));
        lblServer->clear();
        if (!SocketsInitialize()) {
            unload();
            return;
        }
        lblManualDownloadNotes->setText(QStringLiteral(
            "Firewall, Virus Software and other security/network issues may cause Zephal not to be able to "
            "automatically update.  This alternate method will allow you to download an Installer that will "
            "update Zephal by itself.  You will have to be allowed to download and run programs in order for "
            "this to work.  Download the file, exit out of Zephal and run the installer (or the newest copy "
            "of it if you have multiple copies) from your download folder."));
        // The tool tips are more than a hint: lblDownloadUpdate_Click opens the address it finds
        // in them.
        lblDownloadUpdate[0]->setToolTip(kInstallerPrimaryUrl.read());
        lblDownloadUpdate[1]->setToolTip(kInstallerMirrorUrl.read());
        mRoot = std::make_unique<InternetSession>(QString::fromLatin1(kUpdateAgent));
        if (!mRoot->isOpen()) {
            unload();
            return;
        }
        lblSoftwareVersion->setText(QStringLiteral("Current Version:  %1.%2.%3")
                                        .arg(ZEPHAL_VERSION_MAJOR)
                                        .arg(ZEPHAL_VERSION_MINOR)
                                        .arg(ZEPHAL_VERSION_PATCH));
        mRunningVersion = RunningVersionNumber();
        // Offered only when reminders are off, that is with a stored interval of 0; Form_Unload
        // acts on the tick.
        chkRemind->setVisible(vb::Val(kCheckDays.read()) == 0);
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

// Ends every check that ran to a result, an unreachable server or a missing version file included,
// and sets the next reminder date from today. The catch blocks of cmdCheck_Click do not come here,
// so a check that threw leaves the stored date alone.
void frmWebUpdates::finishCheck()
{
    closeConnection();
    const int checkDays = int(vb::Val(kCheckDays.read()));
    kNextCheckDate.write(QString::number(NextCheckDateAfterCheck(checkDays, dayNumber(today()))));
    setBusy(false);
}

// Connects, fetches the small version file and compares its number with the running version. A
// newer version enables Install and shows its text, notes and size. Each outcome must drop the
// connection and the wait cursor, through finishCheck or in the catch blocks.
void frmWebUpdates::cmdCheck_Click()
{
    try {
        setStatus(QStringLiteral("Connecting to Server..."));
        setBusy(true);
        closeConnection();
        ShowFirewallWarningIfDue(this);
        mConnection = ConnectUpdateServer(*mRoot);
        // Set before the null test, so the label is updated for a failed attempt as well.
        lblServer->setText(gServerLabel);
        if (!mConnection) {
            RearmFirewallWarning();
            setStatus(kStatusUnreachable);
            finishCheck();
            return;
        }
        const QString versionFile = programFile(kVersionFileLocal);
        deleteFileQuietly(versionFile);
        setStatus(QStringLiteral("Server Found - Getting version information..."));
        if (!FetchUpdateFile(*mConnection, kVersionFileRemote, versionFile)) {
            // Whatever the failed transfer left behind is not read later.
            deleteFileQuietly(versionFile);
            setStatus(QStringLiteral("Server Found but Update information was not Found - Try again later"));
            RearmFirewallWarning();
            finishCheck();
            return;
        }
        setStatus(QStringLiteral("Update Information Was Found"));
        // Nothing enables the button again while this window lives. The earlier exits, with no
        // server or no version file, leave it usable for another try.
        cmdCheck->setEnabled(false);
        const WebVersionRecord offered = ReadWebVersionFile(versionFile);
        // An equal number counts as up to date: a running 30412 is offered 30413 but not 30412.
        if (offered.number <= mRunningVersion) {
            setStatus(QStringLiteral("Your version of Zephal is up to date"));
            finishCheck();
            return;
        }
        lblSoftwareVersion->setText(
            QStringLiteral("An Update is available (v") + offered.text + QLatin1Char(')'));
        lblSoftwareVersionNotes->setText(offered.notes);
        cmdInstall->setEnabled(true);
        deleteFileQuietly(programFile(kUpdaterDownload));
        std::optional<uint32_t> bytes;
        // The size only serves the texts, so a failure to get it must not spoil a check that has
        // already found an update; UpdateSizeText then gives "110+".
        try {
            bytes = UpdateFileSize(*mConnection, kUpdaterRemote);
        } catch (const std::exception&) {
            bytes.reset();
        }
        closeConnection();
        mSizeText = UpdateSizeText(bytes);
        setStatus(QStringLiteral("Click on Install Updates to install the new version (") + mSizeText
            + QStringLiteral(" Mb download)"));
        finishCheck();
    } catch (const DbError& error) {
        closeConnection();
        RearmFirewallWarning();
        setBusy(false);
        setStatus(kStatusFault);
        ShowError(error.description());
    } catch (const std::exception& error) {
        closeConnection();
        RearmFirewallWarning();
        setBusy(false);
        setStatus(kStatusFault);
        ShowError(platform::ErrorText(error));
    }
}

// Downloads the updater, puts it in place under its final name, settles an unsaved cart, deletes
// the temporary projects and only then asks for the shutdown. A return or an exception before the
// last step leaves gUpdateLaunched unset, so the program keeps running.
void frmWebUpdates::cmdInstall_Click()
{
    try {
        ShowFirewallWarningIfDue(this);
        setStatus(QStringLiteral("Connecting to Server..."));
        setBusy(true);
        closeConnection();
        mConnection = ConnectUpdateServer(*mRoot);
        lblServer->setText(gServerLabel);
        if (!mConnection) {
            // Nothing arrived in this click: the cart, the projects and the shutdown stay as
            // they are, and an updater left from an earlier run is not touched.
            setStatus(kStatusUnreachable);
            RearmFirewallWarning();
            setBusy(false);
            MsgBox(
                QStringLiteral("The web installer software did not load correctly - please try again later"),
                MsgCritical);
            return;
        }
        setStatus(QStringLiteral("Downloading Obrix ZXWeb.exe Upgrade software (~") + mSizeText
            + QStringLiteral(" MB - this may take a few minutes)"));
        const QString downloaded = programFile(kUpdaterDownload);
        if (!FetchUpdateFile(*mConnection, kUpdaterRemote, downloaded)) {
            // Removes a partial download; the updater under its final name has not been touched
            // yet.
            deleteFileQuietly(downloaded);
            MsgBox(
                QStringLiteral("The web update could not download the update software from the server.  The "
                               "server is probably being updated.  Please try again later.  If the problem "
                               "persists, please contact Tarno Industries."),
                MsgCritical);
            setStatus(QStringLiteral("Server Found - Getting Install Software..."));
            closeConnection();
            setBusy(false);
            return;
        }
        setStatus(QStringLiteral("Updating Install Software"));
        const QString updater = programFile(kUpdaterLocal);
        // QFile::rename does not overwrite an existing file, so the old updater has to go first.
        deleteFileQuietly(updater);
        if (!QFile::rename(downloaded, updater))
            throw std::runtime_error("The update software could not be renamed to zxweb.exe.");
        // The network part is over; the wait cursor must not remain over the questions about the
        // cart that follow.
        closeConnection();
        setBusy(false);

        if (frmCart::isLoaded()) {
            // The cart's own closing comes first, as at Exit: it places a fan left on its
            // workbench and asks for a name for a project never named; the temporary projects
            // deleted below would take either with them. A cart that stays open (Cancel) stops
            // the update here.
            MsgBox(QStringLiteral(
                       "You have an open cart and must save or discard it before the update is performed."),
                MsgInformation);
            // When the cart refuses to close, this window stays open and the downloaded updater
            // stays in the program folder, but no project is deleted and no shutdown is asked for.
            if (!frmCart::instance()->close())
                return;
        } else if (gProjectNotSaved && gOrderId >= 0 && gPriceDb) {
            // Without a loaded cart window, an unsaved project matters only if it has lines. One
            // row is enough to know that, hence the limit; an empty project is passed over without
            // a question.
            const QList<QSqlRecord> lines = gPriceDb->rows(
                QStringLiteral("Select [Order Id] from [Order details] where [Order Id]=? limit 1"),
                { gOrderId });
            if (!lines.isEmpty()) {
                MsgBox(
                    QStringLiteral("You have an open cart and must save or discard it before the update is "
                                   "performed."),
                    MsgInformation);
                SaveCartAsProject(this);
            }
        }
        if (gPriceDb)
            gPriceDb->execute(QStringLiteral("Delete from [Orders] where [System] <> 0"));

        // Where the file lies and what it is: the maker ships a Windows installer, which this
        // computer does not start by itself.
        MsgBox(
            QStringLiteral("The update program %1 was downloaded into the program folder %2. It is the "
                           "maker's Windows installer for Zephal, which this computer does not run by "
                           "itself: after Zephal has closed, run it with a Windows compatibility layer, or "
                           "hand it to whoever installs Zephal here.")
                .arg(QFileInfo(updater).fileName(),
                    QDir::toNativeSeparators(QFileInfo(updater).absolutePath())),
            MsgInformation);
        // Set before the unload, because ShowWebUpdates reads it as soon as the modal run returns.
        gUpdateLaunched = true;
        unload();
    } catch (const DbError& error) {
        closeConnection();
        setBusy(false);
        setStatus(kStatusFault);
        ShowError(error.description());
    } catch (const std::exception& error) {
        closeConnection();
        setBusy(false);
        setStatus(kStatusFault);
        ShowError(platform::ErrorText(error));
    }
}

// Asks about closing first, then opens the address of the chosen site. A yes closes this window
// and, through the flag, the program; a no still opens the browser but leaves both open.
void frmWebUpdates::lblDownloadUpdate_Click(int index)
{
    if (index < 0 || index > 1)
        return;
    if (AskYesNo(QStringLiteral(
            "Do you want to shut down Zephal now or do you want to shut down Zephal later before "
            "installing the update.  Do you want to close Zephal now?"))
        == ResultYes)
        gExitForManualUpdate = true;
    if (!shellService().openUrl(lblDownloadUpdate[size_t(index)]->toolTip())) {
        // With no browser there is nothing to install, so the wish to close is taken back and the
        // window stays.
        gExitForManualUpdate = false;
        MsgBox(QStringLiteral("Could not open a browser to download the file,"), MsgInformation);
    } else if (gExitForManualUpdate) {
        unload();
    }
}

void frmWebUpdates::cmdClose_Click()
{
    unload();
}

// Leaves cancel as it is, so this window never holds up its own closing; it only ends a connection
// still open.
void frmWebUpdates::Form_QueryUnload(bool& cancel)
{
    (void)cancel;
    closeConnection();
}

// Releases in order: the connection, the socket layer, then the session the connection was made
// from. The last two steps stand outside the try block, so they run even if a message or a stored
// setting fails.
void frmWebUpdates::Form_Unload()
{
    try {
        closeConnection();
        SocketsCleanup();
        // Comes after any check, so it replaces the day 1 that finishCheck stored for an interval
        // of 0. Ticked on day 45000, it stores 45030 and the interval 30.
        if (chkRemind->isChecked()) {
            kNextCheckDate.write(QString::number(dayNumber(today()) + 30));
            kCheckDays.write(QStringLiteral("30"));
        }
    } catch (...) {
        // Nothing that goes wrong while the window goes may keep it.
    }
    mRoot.reset();
    setBusy(false);
}
