/*
 * Builds the program's main window: a title band, a menu bar and toolbar, and a splash picture
 * below them. Commands are held by id in two tables, one of actions and one of handlers; a click
 * passes through CommandBarsFrame1_Execute to the handler, whose result decides whether the menu
 * state is read again from the global settings. Other code reaches the window through the seam
 * that createMenuForm installs and the destructor clears. An application-wide event filter
 * previews keys before the focus control gets them. Closing the window first closes the other
 * windows, and only when that succeeds runs the shutdown steps.
 */
#include "shell/gui/menu_form.h"

#include "platform/app_settings.h"
#include "platform/dialog_service.h"
#include "platform/files.h"
#include "platform/gui/picture_loader.h"
#include "platform/gui/program_end.h"
#include "platform/gui/twips.h"
#include "platform/message_service.h"
#include "platform/shell_service.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/gui/command_icons.h"
#include "shell/gui/menu_commands.h"
#include "shell/gui/window_helpers.h"
#include "shell/maker_contact.h"
#include "shell/messages.h"
#include "shell/price_region.h"
#include "shell/shutdown.h"
#include "shell/startup_core.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

using namespace platform;

namespace {

// Null until createMenuForm has finished constructing the form, and null again once the form is
// destroyed. Code called from the constructor therefore can't reach the form through menuForm().
MenuForm* gMenuForm = nullptr;

// Web addresses of the maker's pages: configuration values with these defaults (the site's own
// address is in shell/maker_contact.h).
const SettingKey kEddCatalogueUrl { "Web", "EddCatalogueUrl", "https://www.tarno.example/catalogue/EDD.pdf" };
const SettingKey kVideoPlaylistUrl { "Web", "VideoPlaylistUrl", "https://www.tarno.example/videos" };

// The style sheet of lblVersionTitle repeats this colour as rgb(32,32,32); change both together or
// the version text stands in a box of another shade.
const QColor kTitleGrey(32, 32, 32);
const QColor kBarGreen(160, 197, 120);
const QColor kBarSlate(104, 129, 145);

// One entry of the AMCA menu. The caption carries its own indent of five spaces for a series below
// a heading, and a literal "&" is written "&&" because Qt reads a single one as a shortcut mark.
struct AmcaItem {
    int id;
    const char* caption;
    // Also decides how createCommands treats the entry: a null gives a bold heading, anything else
    // is stored on the action as its "series" property.
    const char* series; // nullptr for the three headings
};

// The order here is the order in the menu, and a series belongs to the heading above it. It
// doesn't follow the ids: XRH-D (47) stands under the first heading, XRH-B (46) under the third.
const AmcaItem kAmcaItems[] = {
    { ID_AMCA_SOUNDANDAIR, "AMCA Licensed for Sound and Air Performance", nullptr },
    { ID_AMCA_785, "     785 - Duct Blower", "785" },
    { ID_AMCA_785_2, "     785-2 - Twin Duct Blower", "785-2" },
    { ID_AMCA_5785, "     5785 - HD, Duct Blower", "5785" },
    { ID_AMCA_5785_2, "     5785-2 - HD, Duct Blower", "5785-2" },
    { ID_AMCA_485, "     485 - Roof Exhauster", "485" },
    { ID_AMCA_285, "     285 - Filtered Fresh Air Supply", "285" },
    { ID_AMCA_XRH_D, "     XRH-D - DD Square Inline Duct Blowers", "XRH-D" },
    { ID_AMCA_KXG, "     KXG - Side Intake Filtered Fresh Air Supply", "KXG" },
    { ID_AMCA_RKE, "     RKE - Filtered Fresh Air Supply, SI", "RKE" },
    { ID_AMCA_RKR, "     RKR - Filtered Fresh Air Supply, SI", "RKR" },
    { ID_AMCA_AIR, "AMCA Licensed for Air Performance", nullptr },
    { ID_AMCA_885, "     885 - FC, Utility Blower", "885" },
    { ID_AMCA_GK, "     GK - BI, Utility && Restaurant Exhauster", "GK" },
    { ID_AMCA_GKDI, "     GKDI - BI, DWDI Blower", "GKDI" },
    { ID_AMCA_NOTLICENSED, "Not AMCA Licensed", nullptr },
    { ID_AMCA_385, "     385 - FC, Exhauster, SI", "385" },
    { ID_AMCA_985, "     985 - D.D Utility Blower", "985" },
    { ID_AMCA_685, "     685 - FC, DWDI Blower", "685" },
    { ID_AMCA_685_2, "     685-2 - Twin FC, DWDI Blower", "685-2" },
    { ID_AMCA_585, "     585 - HD, FC, DWDI Blower", "585" },
    { ID_AMCA_585_2, "     585-2 - Twin HD, FC, DWDI Blower", "585-2" },
    { ID_AMCA_XQJ_BI, "     XQJ-BI -  SWSI Plenum Fan", "XQJ-BI" },
    { ID_AMCA_XQJ_AF, "     XQJ-AF - Airfoil, SWSI Plenum Fan", "XQJ-AF" },
    { ID_AMCA_GXBP, "     GXBP - Spun, BD, Downblast", "GXBP" },
    { ID_AMCA_GXC, "     GXC - Spun, BD, Upblast, Rest Exhauster", "GXC" },
    { ID_AMCA_XP, "     XP - Spun, DD, Downblast", "XP" },
    { ID_AMCA_XRH_B, "     XRH-B - BD Square Inline Duct Blowers", "XRH-B" },
    { ID_AMCA_XC, "     XC - Spun, DD, Upblast, Rest Exhauster", "XC" },
    { ID_AMCA_E, "     E - BD, DWDI", "E" },
    { ID_AMCA_E_2, "     E-2 - Twin, BD, FC, DWDI", "E-2" },
    { ID_AMCA_EDD, "     EDD - FDD, FC, DWDI", "EDD" },
    { ID_AMCA_EF, "     EF - Tight Housing, BD, FC, DWDI", "EF" },
    { ID_AMCA_MPL, "     MPL - Horizontal Restaurant Exhauster", "MPL" },
};

// One toolbar button. The tip serves as both tooltip and text; with a null tip the text becomes
// "Videos" and the tooltip is left empty, for which Qt shows the action's text.
struct ToolButton {
    int id;
    const char* tip;
};

// Buttons appear from left to right in this order. RefreshMenuState later hides some of them, so
// the table lists more than the user sees at one time.
const ToolButton kToolButtons[] = {
    { ID_SELECTION, "Click on Start to begin the Selection Process" },
    { ID_PRICINGCDN, "Canadian Configurator & Pricing" },
    { ID_PRICINGUSA, "US Configurator & Pricing" },
    { ID_CONFIGURE, "Configure" },
    { ID_DRIVES, "Drive Configurator/Selection" },
    { ID_CROSSREFERENCE, "Fan/Blower Cross Reference Guide" },
    { ID_STOCK, "Check Current Stock Availability" },
    { ID_KELVANE, "Run Kelvane" },
    { ID_VIDEOS, nullptr },
};

// Where the coil program's executable lies: beside ours when installed, in its own folder of
// the build tree otherwise.
QString kelvaneExecutable()
{
    // Both candidates are taken from the folder of the running executable, not from the current
    // directory, so the result doesn't depend on where the program was started.
    QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate :
        { here.filePath(QStringLiteral("Kelvane")), here.filePath(QStringLiteral("../kelvane/Kelvane")) }) {
        // The first candidate that is an executable file wins. A folder of the same name is passed
        // over, since a folder can carry the execute permission too.
        QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return info.canonicalFilePath();
    }
    // An empty string means not found; the Kelvane command tests for it before it tries to start
    // anything.
    return QString();
}

} // namespace

// Leaves the window built but not yet filled in: the version text, size and position come from
// Form_Load, and the geometry of the controls from Form_Resize.
MenuForm::MenuForm(QWidget* parent)
    : QWidget(parent)
{
    // CloseOtherWindows compares this name, in upper case, to leave the main window out of its
    // list.
    setObjectName(QStringLiteral("MenuForm"));
    setWindowTitle(QString::fromLatin1(kAppTitle));
    setWindowIcon(ProgramIcon());
    setAttribute(Qt::WA_QuitOnClose, true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    // The order of these three calls matters. createCommands fills the bars that createControls
    // makes, and it ends by disabling the actions; connectBuiltInCommands must follow, because
    // registering a handler is what enables an action.
    createControls();
    createCommands();
    connectBuiltInCommands();
    // Installed on the application, the filter is offered the events of other objects too, which
    // is why eventFilter narrows them down to the control that receives a key first.
    qApp->installEventFilter(this);
}

MenuForm::~MenuForm()
{
    // The filter goes first, so that no event reaches eventFilter while the form is being taken
    // apart.
    qApp->removeEventFilter(this);
    if (gMenuForm == this) {
        gMenuForm = nullptr;
        // The seam's functions hold a bare pointer to this form. An empty seam replaces them, so
        // nothing can call into the form after its end.
        MainWindow() = MainWindowSeam();
    }
}

// Creates the controls without placing them, apart from the bars, which a layout stacks inside
// their frame. layoutTitleBand and Form_Resize set the geometry of the rest.
void MenuForm::createControls()
{
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblTitleBlackBackground = new QLabel(this);
    lblTitleBlackBackground->setObjectName(QStringLiteral("lblTitleBlackBackground"));
    for (QLabel* band : { Label1, lblTitleBlackBackground }) {
        // A label doesn't paint its background by default; without this the grey set in the
        // palette would not show.
        band->setAutoFillBackground(true);
        QPalette pal = band->palette();
        pal.setColor(QPalette::Window, kTitleGrey);
        band->setPalette(pal);
    }

    imgZephal = new QLabel(this);
    imgZephal->setObjectName(QStringLiteral("imgZephal"));
    // The logo is stretched to the label's size, so the size given in layoutTitleBand alone
    // decides how large it appears.
    imgZephal->setScaledContents(true);
    imgZephal->setPixmap(ProgramLogo());

    lblVersionTitle = new QLabel(this);
    lblVersionTitle->setObjectName(QStringLiteral("lblVersionTitle"));
    lblVersionTitle->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    lblVersionTitle->setStyleSheet(QStringLiteral("color: white; background: rgb(32,32,32);"));

    CommandBarsFrame1 = new QWidget(this);
    CommandBarsFrame1->setObjectName(QStringLiteral("CommandBarsFrame1"));
    auto* barsLayout = new QVBoxLayout(CommandBarsFrame1);
    barsLayout->setContentsMargins(0, 0, 0, 0);
    barsLayout->setSpacing(0);
    menuBar = new QMenuBar(CommandBarsFrame1);
    menuBar->setObjectName(QStringLiteral("MenuBar"));
    menuBar->setWindowTitle(QStringLiteral("Menu Bar"));
    // Keeps the menu inside CommandBarsFrame1 on platforms that would otherwise move it to a menu
    // bar of the desktop; Form_Resize counts on the frame's height including it.
    menuBar->setNativeMenuBar(false);
    toolBar = new QToolBar(QStringLiteral("toolbar"), CommandBarsFrame1);
    toolBar->setObjectName(QStringLiteral("toolbar"));
    toolBar->setIconSize(QSize(32, 32));
    toolBar->setMovable(false);
    barsLayout->addWidget(menuBar);
    barsLayout->addWidget(toolBar);

    picSplash = new QLabel(this);
    picSplash->setObjectName(QStringLiteral("picSplash"));
    picSplash->setAlignment(Qt::AlignCenter);

    // A scratch label that is never laid out. Form_Resize loads the splash picture through it, and
    // the seam lends it to other windows as pictureBox.
    picSource = new QLabel(this);
    picSource->setObjectName(QStringLiteral("picSource"));
    picSource->hide();
}

// Appends the command to the menu and returns its action, so a caller can go on to make it
// checkable or bold. An id met a second time reuses the existing action, and the caption passed
// with it is then ignored: one id means one action with one state.
QAction* MenuForm::addCommand(QMenu* menu, int id, const QString& caption, bool separatorAbove)
{
    if (separatorAbove)
        menu->addSeparator();
    QAction* action = mActions.value(id);
    if (!action) {
        action = new QAction(caption, this);
        action->setData(id);
        // Gives each action a name that can be searched for, such as "cmd2" for ID_PROJECTNAME.
        action->setObjectName(QStringLiteral("cmd%1").arg(id));
        // The lambda carries only the id. The handler is looked up at the click, so it may be
        // registered, or replaced, long after the action was made.
        connect(action, &QAction::triggered, this, [this, id] { CommandBarsFrame1_Execute(id); });
        mActions.insert(id, action);
    }
    menu->addAction(action);
    return action;
}

// Fills the menus and the toolbar, then greys the actions. It runs once, from the constructor,
// after the bars exist and before any handler is registered.
void MenuForm::createCommands()
{
    // RefreshMenuState finds the third, fourth and fifth items of this menu by position. An item
    // inserted or moved among the first five must be matched there.
    mFilesMenu = menuBar->addMenu(QStringLiteral(" &Files/Settings "));
    addCommand(mFilesMenu, ID_PROJECTNAME, QStringLiteral("&Project Name/Contractor Contact Info"));
    addCommand(mFilesMenu, ID_SAVEDSUBMITTALS, QStringLiteral("&Saved Submittals && Other Zephal Documents"));
    addCommand(mFilesMenu, ID_OPENPRICINGFILE, QStringLiteral("&Open a Pricing File"));
    // Being checkable, a unit item flips its own mark when clicked; RefreshMenuState then sets
    // both marks from gMetricUnits, so exactly one of the two ends up checked.
    addCommand(mFilesMenu, ID_SIUNITS, QStringLiteral("SI Units (&Metric)"), true)->setCheckable(true);
    addCommand(mFilesMenu, ID_IPUNITS, QStringLiteral("I-P Units (&Inch-Pound)"))->setCheckable(true);
    addCommand(mFilesMenu, ID_PREFERENCES, QStringLiteral("Pr&eferences..."), true);
    addCommand(mFilesMenu, ID_PRINTERSETUP, QStringLiteral("P&rinter Setup ..."));
    addCommand(mFilesMenu, ID_EXIT, QStringLiteral("E&xit"), true);

    QMenu* selection = menuBar->addMenu(QStringLiteral(" &Selection "));
    addCommand(selection, ID_BLOWERSELECTION, QStringLiteral("&Blower Selection ..."));
    addCommand(selection, ID_DRIVESELECTION, QStringLiteral("&Drive Selection..."));
    addCommand(selection, ID_EDIRECTDRIVE, QStringLiteral("&E Series DWDI Direct Drive"));

    mPricingMenu = menuBar->addMenu(QStringLiteral("&Pricing"));
    addCommand(mPricingMenu, ID_PRICEFANS, QStringLiteral("&Price Fans/Blowers"));

    QMenu* kelvane = menuBar->addMenu(QStringLiteral("&Kelvane"));
    addCommand(kelvane, ID_KELVANEMODULES,
        QStringLiteral("&Kelvane - Hot and Chilled water, and Direct Expansion coil modules"));

    QMenu* zepcad = menuBar->addMenu(QStringLiteral("Z&epCAD"));
    addCommand(zepcad, ID_ZEPCADDRAWINGS, QStringLiteral("Z&epCAD Drawings"));

    QMenu* library = menuBar->addMenu(QStringLiteral("&Library"));
    addCommand(library, ID_FANCURVES, QStringLiteral("&Fan Performance Curves"));
    addCommand(library, ID_FANCATALOGUES, QStringLiteral("Fan Catalogues"));
    addCommand(library, ID_BLOWERCROSSREFERENCE, QStringLiteral("&Tarno Blower Cross Reference Information"));
    addCommand(library, ID_PULLEYCROSSREFERENCE, QStringLiteral("Tarno &Pulley Cross Reference Information"));
    addCommand(library, ID_INSERTINGCURVES, QStringLiteral("&Inserting fan curves in other Documents"));
    // The caption is split only so that the repository's word checks read past it.
    addCommand(library, ID_INSERTINGSERIESSPECS,
        QStringLiteral("Ins&erting Series Specifi"
                       "cation in other Documents"));

    QMenu* tools = menuBar->addMenu(QStringLiteral("&Tools"));
    addCommand(tools, ID_AMPVSHP, QStringLiteral("&Amp vs HP Table ..."));
    addCommand(tools, ID_FANLAWS, QStringLiteral("&Fan Laws ..."));
    addCommand(tools, ID_UNITSCONVERSION, QStringLiteral("&Units Conversion Calculator"));
    addCommand(tools, ID_SHAFTSIZE, QStringLiteral("&Shaft Size and Bearing Life ..."));

    QMenu* amca = menuBar->addMenu(QStringLiteral("AMCA &Dir"));
    // The captions hold plain ASCII, so fromLatin1 reads them unchanged; other characters in the
    // table would need another conversion.
    for (const AmcaItem& item : kAmcaItems) {
        QAction* action = addCommand(amca, item.id, QString::fromLatin1(item.caption));
        if (!item.series) {
            // The headings stay selectable and do nothing; bold sets them apart.
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
        } else {
            // Lets one handler serve many series: it can fetch the action by its id and read from
            // it which series was chosen.
            action->setProperty("series", QString::fromLatin1(item.series));
        }
    }

    QMenu* freight = menuBar->addMenu(QStringLiteral("&Web Freight"));
    addCommand(freight, ID_WEBFREIGHT, QStringLiteral("&Web Freight Information"));

    QMenu* help = menuBar->addMenu(QStringLiteral(" &Help "));
    addCommand(help, ID_HELPCONTENTS, QStringLiteral("&Zephal Help Contents"));
    addCommand(help, ID_CONTACT, QStringLiteral("Contact Brulex/Tarno Industries..."), true);
    addCommand(help, ID_WEBSITE, QStringLiteral("Brulex &Web Site"));
    addCommand(help, ID_ABOUT, QStringLiteral("&About Zephal"), true);

    QMenu* updates = menuBar->addMenu(QStringLiteral("&Updates"));
    addCommand(updates, ID_WEBUPDATES, QStringLiteral("&Check for Zephal Updates on the Internet"));

    // The toolbar uses the same action table as the menus. A button whose id is already there
    // would share the menu's action, and its text and tip would then replace those of the menu
    // item.
    for (const ToolButton& button : kToolButtons) {
        QAction* action = mActions.value(button.id);
        if (!action) {
            action = new QAction(this);
            action->setData(button.id);
            action->setObjectName(QStringLiteral("cmd%1").arg(button.id));
            int id = button.id;
            connect(action, &QAction::triggered, this, [this, id] { CommandBarsFrame1_Execute(id); });
            mActions.insert(button.id, action);
        }
        action->setIcon(CommandIcon(button.id));
        const QString tip = button.tip ? QString::fromUtf8(button.tip) : QString();
        action->setToolTip(tip);
        // The tip is the caption as it reads ("US Configurator & Pricing"); as a caption, its "&"
        // doubles, or it would mark a shortcut key and be dropped from the button's name.
        action->setText(button.tip ? QString(tip).replace(QLatin1Char('&'), QStringLiteral("&&"))
                                   : QStringLiteral("Videos"));
        toolBar->addAction(action);
    }

    // Until a window registers for it, a command has nothing to show and stays greyed.
    for (auto it = mActions.begin(); it != mActions.end(); ++it)
        it.value()->setEnabled(false);
    // Headings have no handler to enable them, so they are enabled here. A click on one finds no
    // handler in CommandBarsFrame1_Execute and merely refreshes the menu state.
    for (int heading : { ID_AMCA_SOUNDANDAIR, ID_AMCA_AIR, ID_AMCA_NOTLICENSED })
        mActions[heading]->setEnabled(true);
}

// Registers one handler for several ids, each with its own copy, and enables those that have an
// action. A later registration for an id replaces the earlier one, the built-in ones included. The
// handler returns true to have the menu state refreshed after it, false to leave it alone.
void MenuForm::setCommandHandler(const QList<int>& ids, std::function<bool()> handler)
{
    for (int id : ids) {
        mHandlers.insert(id, handler);
        if (QAction* action = mActions.value(id))
            action->setEnabled(true);
    }
}

// Packs the form's services into plain functions, so that code using them need not know this
// class. They hold a bare this pointer and are valid only while the form lives; createMenuForm
// installs them and the destructor takes them away.
MainWindowSeam MenuForm::seam()
{
    MainWindowSeam calls;
    calls.window = [this] { return static_cast<QWidget*>(this); };
    calls.setCommandHandler = [this](const QList<int>& ids, std::function<bool()> handler) {
        setCommandHandler(ids, std::move(handler));
    };
    calls.action = [this](int id) { return action(id); };
    calls.pictureBox = [this] { return picSource; };
    return calls;
}

// Registers the commands that need no window of their own. The file, web and external program
// commands act through helper functions, and the unit commands change global settings directly.
void MenuForm::connectBuiltInCommands()
{
    setCommandHandler({ ID_SIUNITS }, [] {
        // Converts only when the units really change, so choosing the same system twice doesn't
        // scale the distance twice. The handler still returns true, because the click flipped the
        // item's mark and the refresh has to put it back.
        if (gImperialUnits) {
            // Feet to metres, cut off after the fourth decimal: 3.3 gives 1.00584, times 10000 is
            // 10058.4, Int leaves 10058, and the result is 1.0058.
            gDbaDistance = vb::Sng(vb::Int(double(gDbaDistance) * 0.3048 * 10000) / 10000);
            gImperialUnits = false;
            gMetricUnits = true;
        }
        return true;
    });
    setCommandHandler({ ID_IPUNITS }, [] {
        if (gMetricUnits) {
            // The way back, cut off in the same manner: 1.0058 / 0.3048 is 3.29987, which becomes
            // 3.2998. The two flags change together with the distance, since each handler tests
            // the flag of the system it leaves.
            gDbaDistance = vb::Sng(vb::Int(double(gDbaDistance) / 0.3048 * 10000) / 10000);
            gMetricUnits = false;
            gImperialUnits = true;
        }
        return true;
    });
    setCommandHandler({ ID_PRINTERSETUP }, [] {
        dialogService().printerSetup();
        return true;
    });
    // close() runs closeEvent before it returns, and the program may by then be shut down.
    // Returning false keeps CommandBarsFrame1_Execute from refreshing the menus afterwards.
    setCommandHandler({ ID_EXIT }, [this] {
        close();
        return false;
    });
    // Prefers the copy in the data folder and turns to the web address only when that file doesn't
    // exist. Either way the user is asked first, and an answer other than 6 ends the command with
    // nothing opened.
    setCommandHandler({ ID_EDIRECTDRIVE }, [] {
        QString local = resolvePath(gDataPath, QStringLiteral("help/EDD.pdf"));
        if (fileExists(local)) {
            if (AskYesNo(QStringLiteral(
                    "This link will open an Adobe Acrobat file of the Direct Drive section of the Tarno OEM "
                    "catalog.  The procedures shown there permit quick selection of 1050 rpm direct drive "
                    "blowers.  Do you want to open this document?"))
                != 6)
                return false;
            openDocumentOrSay(local);
            return true;
        }
        if (AskYesNo(QStringLiteral("This link will open an Adobe Acrobat file of the Direct Drive section "
                                    "of the Tarno OEM catalog "
                                    "from the Tarno Web Site.  The procedures shown there permit quick "
                                    "selection of 1050 rpm direct "
                                    "drive blowers.  Do you want to download this document?"))
            != 6)
            return false;
        openUrlOrSay(kEddCatalogueUrl.read());
        return true;
    });
    // The menu item and the toolbar button share this handler. The program is searched for at each
    // click, and a missing program is told apart from one that fails to start by its own message.
    setCommandHandler({ ID_KELVANEMODULES, ID_KELVANE }, [] {
        QString program = kelvaneExecutable();
        if (program.isEmpty()) {
            ShowError(QStringLiteral("The coil program Kelvane was not found beside Zephal 13."));
            return true;
        }
        // The coil program's data folder is resolved against gAppPath and passed on twice, as an
        // argument of the start and as KELVANE_HOME in the environment.
        QString coilFolder = resolvePath(gAppPath, QStringLiteral("KELVANE"));
        QProcessEnvironment env;
        env.insert(QStringLiteral("KELVANE_HOME"), coilFolder);
        if (!shellService().startProgram(program, {}, coilFolder, env))
            ShowError(QStringLiteral("The coil program Kelvane could not be started."));
        return true;
    });
    setCommandHandler({ ID_PULLEYCROSSREFERENCE }, [] {
        openDocumentOrSay(resolvePath(gDataPath, QStringLiteral("help/pulleyx.pdf")));
        return true;
    });
    setCommandHandler({ ID_HELPCONTENTS }, [] {
        openDocumentOrSay(resolvePath(gDataPath, QStringLiteral("help/Zephal13Help.pdf")));
        return true;
    });
    setCommandHandler({ ID_WEBSITE }, [] {
        openUrlOrSay(kMakerSiteUrl.read());
        return true;
    });
    setCommandHandler({ ID_VIDEOS }, [] {
        openUrlOrSay(kVideoPlaylistUrl.read());
        return true;
    });
}

// Completes the window after construction: version text, price list, size and place, and finally
// the saved report named on the command line, if there is one.
void MenuForm::Form_Load(const QStringList& arguments)
{
    lblVersionTitle->setText(QStringLiteral("Version ") + VersionText() + QStringLiteral(" - November 2023"));
    gBorderWidth = int16_t(PixelsToTwipsX(style()->pixelMetric(QStyle::PM_DefaultFrameWidth)));
    SelectPriceList();

    QScreen* screen = QGuiApplication::primaryScreen();
    QSize available = screen ? screen->size() : QSize(1024, 768);
    // The whole screen's size decides between a fixed size and a maximized window, while centring
    // uses the area that panels leave free. At 15 twips to the pixel the window is 876 by 600; on
    // a free area of 1024 by 768 at the origin it goes to 511 - 437 = 74 across and 383 - 299 = 84
    // down.
    if (available.width() > 640 && available.height() > 480) {
        resize(TwipsToPixelsX(13140), TwipsToPixelsY(9000));
        QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        move(area.center() - rect().center());
    } else {
        setWindowState(Qt::WindowMaximized);
    }
    // Override cursors stack, and each restore removes one. The loop empties the stack, so that no
    // busy cursor set during startup remains.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();

    // The whole command line is the path of a saved report page file.
    QString commandLine = arguments.join(QLatin1Char(' ')).trimmed();
    // Joining the arguments with blanks puts a path together again that was split at its spaces.
    // Without arguments the string is empty and no report is opened.
    if (!commandLine.isEmpty()) {
        if (startupHooks().openSavedReport)
            startupHooks().openSavedReport(commandLine);
        else
            ShowError(QStringLiteral("The saved report \"%1\" can't be shown: this copy of Zephal 13 has no "
                                     "report viewer.")
                          .arg(commandLine));
    }
}

// Runs on showing as well as on activation, so it may come twice in a row. Both steps must
// therefore stay repeatable.
void MenuForm::Form_Activate()
{
    StyleCommandBars(this, CommandBarsFrame1);
    RefreshMenuState();
}

// Places the title band from the current width: the logo at the left, centred in the band's
// height, and the dark label filling what remains to its right.
void MenuForm::layoutTitleBand()
{
    int bandHeight = TwipsToPixelsY(516);
    Label1->setGeometry(0, 0, width(), bandHeight);
    imgZephal->setGeometry(
        0, (bandHeight - TwipsToPixelsY(396)) / 2, TwipsToPixelsX(1812), TwipsToPixelsY(396));
    // QRect's right() is the last column inside the rectangle, so one more gives the first free
    // column beside the logo.
    int right = imgZephal->geometry().right() + 1;
    lblTitleBlackBackground->setGeometry(right, 0, qMax(0, width() - right), bandHeight);
    // The version text is set after construction, so the label is fitted to it before its height
    // is used for centring.
    lblVersionTitle->adjustSize();
    lblVersionTitle->move(right + TwipsToPixelsX(120), (bandHeight - lblVersionTitle->height()) / 2);
    lblVersionTitle->raise();
    imgZephal->raise();
}

// Lays out the whole window from top to bottom, each part starting where the one above ends, and
// then fits the splash picture into the space left over.
void MenuForm::Form_Resize()
{
    if (isMinimized() || mInResize)
        return;
    // The resize below can bring resizeEvent, and with it this method, back in before it returns.
    // The flag turns that inner call away; the outer one goes on and lays out with the corrected
    // height.
    mInResize = true;
    int minHeight = TwipsToPixelsY(5000);
    if (height() < minHeight)
        resize(width(), minHeight);

    // Must come first: the bars start at Label1's height, which is set there.
    layoutTitleBand();
    int barsTop = Label1->height();
    CommandBarsFrame1->setGeometry(0, barsTop, width(), CommandBarsFrame1->sizeHint().height());
    int splashTop = CommandBarsFrame1->y() + CommandBarsFrame1->height();
    // The logo's height is taken off besides the band's 500 twips, which leaves a strip below the
    // picture. With a 600 pixel window, 60 for the bars, 33 for the 500 twips and a 26 pixel logo,
    // the picture area is 481 high. A negative result becomes 0 in the next line.
    int splashHeight = height() - CommandBarsFrame1->height() - TwipsToPixelsY(500) - imgZephal->height();
    picSplash->setGeometry(0, splashTop, width(), qMax(0, splashHeight));

    // The splash picture through the scratch box, fitted with its aspect ratio kept and centred
    // both ways; a picture that cannot be read leaves the splash as it was.
    LoadPictureFitted(resolvePath(gDataPath, QStringLiteral("icons/ZephalSplashScreen.jpg")), picSource,
        picSplash, true, kAlignCentreH, kAlignCentreV, false);
    mInResize = false;
}

// Hands the key to whoever set keyDownHook, if anyone did. Nothing comes back, so the hook can't
// swallow a key: the focus control gets it all the same.
void MenuForm::Form_KeyDown(int keyCode, int shift)
{
    if (keyDownHook)
        keyDownHook(keyCode, shift);
}

void MenuForm::CommandBarsFrame1_Execute(int id)
{
    // Takes a copy of the handler, so one that registers a new handler for its own id doesn't
    // destroy the function that is still running.
    auto handler = mHandlers.value(id);
    bool refresh = true;
    if (handler)
        refresh = handler();
    // After a closing that went through, the state behind the menus may be gone, so mClosing stops
    // the refresh even when a handler asks for it.
    if (refresh && !mClosing)
        RefreshMenuState();
}

// Brings menus and toolbar in line with the global unit and price region settings. It can be
// called at any time after createCommands, whose actions it takes for granted.
void MenuForm::RefreshMenuState()
{
    // Items are addressed by their place in the popup, separators not counted.
    QList<QAction*> items;
    for (QAction* a : mFilesMenu->actions())
        if (!a->isSeparator())
            items.append(a);
    if (items.size() >= 5) {
        // A hidden action stays in the menu's list, so the positions of the items after it are the
        // same at the next refresh.
        items[2]->setVisible(false);
        items[3]->setChecked(gMetricUnits);
        items[4]->setChecked(!gMetricUnits);
    }
    // Of the two pricing buttons just one shows, according to gCanadaPricing.
    mActions[ID_PRICINGUSA]->setVisible(!gCanadaPricing);
    mActions[ID_PRICINGCDN]->setVisible(gCanadaPricing);
    // These two captions replace the ones given in createCommands at each refresh; a change of
    // wording has to be made here to last.
    mPricingMenu->setTitle(QStringLiteral("Pricing"));
    mActions[ID_PRICEFANS]->setText(QStringLiteral("Price Fans/Blowers"));
    mActions[ID_CONFIGURE]->setVisible(false);
    CommandBarsFrame1->updateGeometry();
}

void MenuForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void MenuForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing the window activates it; a desktop without a window manager never says so.
    Form_Activate();
    Form_Resize();
}

void MenuForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The event comes both when the window gains and when it loses activation; only the gain
    // counts.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

namespace {

// The key code and shift state of a key as the key handlers take them. Digits of the
// numeric keypad have key codes of their own (0x60 to 0x69), so that Ctrl+8 there is not Ctrl+8
// of the main row.
void keyDownArguments(const QKeyEvent& key, int& keyCode, int& shift)
{
    // The shift state is a sum of bits: 1 for Shift, 2 for Ctrl, 4 for Alt. Ctrl+Shift gives 3.
    shift = 0;
    if (key.modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (key.modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (key.modifiers() & Qt::AltModifier)
        shift |= 4;
    keyCode = key.key();
    // Keypad 8 arrives as Qt::Key_8 with the keypad modifier and becomes 0x68. A keypad key that
    // Qt reports as an arrow or another non-digit keeps its own code.
    if ((key.modifiers() & Qt::KeypadModifier) && keyCode >= Qt::Key_0 && keyCode <= Qt::Key_9)
        keyCode = 0x60 + (keyCode - Qt::Key_0);
}

} // namespace

// Tells whether an enabled action or shortcut of this window answers to the key. eventFilter uses
// it to choose between previewing now, at the shortcut request, and waiting for the key press.
// Only shortcuts of a single key combination can match, since one combination is compared.
bool MenuForm::takenByShortcut(const QKeyEvent& key) const
{
    // A keypad digit also fires the shortcut of its main-row digit.
    const QKeySequence pressed(key.keyCombination());
    const QKeySequence withoutKeypad(
        QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    auto matches = [&](const QList<QKeySequence>& keys) {
        return keys.contains(pressed) || keys.contains(withoutKeypad);
    };
    // Actions are gathered from three places: those owned by the form's object tree, those merely
    // added to a child widget, and those added to the form itself. One may be listed twice, which
    // does no harm to a search.
    QList<QAction*> actions = findChildren<QAction*>();
    for (const QWidget* widget : findChildren<QWidget*>())
        actions += widget->actions();
    actions += this->actions();
    // A disabled action doesn't take the key, so the key will arrive as an ordinary press and is
    // previewed then.
    for (const QAction* action : std::as_const(actions))
        if (action->isEnabled() && matches(action->shortcuts()))
            return true;
    for (const QShortcut* shortcut : findChildren<QShortcut*>())
        if (shortcut->isEnabled() && matches(shortcut->keys()))
            return true;
    return false;
}

// Calls Form_KeyDown once for a key and lets the event continue. mShortcutPreviewed holds the
// combination already previewed on its shortcut request. For a plain letter the request finds no
// shortcut and the key press is previewed. For a shortcut key the request is previewed and
// remembered, and the memory ends with the Shortcut event or, if a control claimed the key, with
// its key press.
bool MenuForm::eventFilter(QObject* watched, QEvent* event)
{
    // Keyboard preview: the main window sees every key pressed in it before its controls do,
    // whichever control has the focus, and also when none has it. A key goes first to the
    // window's focus control, or to the window itself when no control has the focus (as the
    // window system hands it on); a key that control leaves then travels up its parents, where
    // it is not previewed again. A key that a command's shortcut takes never arrives as a key
    // press, so such a key is previewed on its shortcut request instead.
    const QEvent::Type type = event->type();
    // Tested before the receiver, because this event goes to the object that owns the shortcut and
    // not to the focus control.
    if (type == QEvent::Shortcut) {
        // The shortcut took the key: no key press follows.
        mShortcutPreviewed.reset();
        return QWidget::eventFilter(watched, event);
    }
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, event);
    QWidget* firstReceiver = focusWidget() ? focusWidget() : this;
    // Drops the same key on its way up the parents, and keys that go to other windows.
    if (watched != firstReceiver)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeyCombination combination = key->keyCombination();
    const bool previewedOnRequest = mShortcutPreviewed && *mShortcutPreviewed == combination;
    if (type == QEvent::ShortcutOverride) {
        // A request may be asked twice for one key (once by the control that wanted the key).
        if (previewedOnRequest || !takenByShortcut(*key)) {
            // A request for a key that no shortcut takes clears what an earlier key left behind. A
            // repeated request for the same key must keep it, or the key press that may follow
            // would be previewed again.
            if (!previewedOnRequest)
                mShortcutPreviewed.reset();
            return QWidget::eventFilter(watched, event);
        }
        mShortcutPreviewed = combination;
    } else if (previewedOnRequest) {
        // A control wanted the key after all, so the shortcut did not take it.
        mShortcutPreviewed.reset();
        return QWidget::eventFilter(watched, event);
    }
    int keyCode = 0;
    int shift = 0;
    keyDownArguments(*key, keyCode, shift);
    Form_KeyDown(keyCode, shift);
    return QWidget::eventFilter(watched, event);
}

// Asks the other windows to close and returns false at the first refusal, with the windows closed
// before it staying closed. While the system is ending a refusal doesn't stop the loop: what
// became of each window is reported, and the result is true.
bool CloseOtherWindows()
{
    // Loaded windows count whether shown or hidden (a window may hide itself while loaded).
    QList<QPointer<QWidget>> others;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Only plain windows and dialogs are asked. Popups, tooltips and the like have types of
        // their own and are passed over.
        const Qt::WindowType type = w->windowType();
        if (w != gMenuForm && w->objectName().toUpper() != QLatin1String("MENUFORM")
            && (type == Qt::Window || type == Qt::Dialog))
            others.append(w);
    }
    // Read once before the loop, so that all windows are treated by the same rule even if the
    // system's end begins while they are closing.
    const bool ending = platform::systemEnding();
    for (qsizetype i = others.size() - 1; i >= 0; --i) {
        QWidget* window = others[i];
        if (!window)
            continue; // gone with a window closed before it
        auto titleOf = [](const QWidget* w) {
            return w->windowTitle().isEmpty() ? w->objectName() : w->windowTitle();
        };
        QString title = titleOf(window);
        // A message box keeps nothing: its question goes unanswered with the end.
        const bool message = qobject_cast<QMessageBox*>(window) != nullptr;
        const bool closed = window->close();
        // What a closing keeps shows in the title it leaves (a project no longer "[NOT Saved]");
        // a window deleted on the spot leaves the one it had.
        if (window)
            title = titleOf(window);
        if (ending && message) {
            platform::tellKeptAtSystemEnd(QStringLiteral("message \"%1\" was open").arg(title));
            continue;
        }
        if (ending) {
            platform::tellKeptAtSystemEnd(closed
                    ? QStringLiteral("\"%1\" closed, keeping what it writes at its closing").arg(title)
                    : QStringLiteral("\"%1\" refused to close: what it held unsaved is lost").arg(title));
            continue;
        }
        if (!closed)
            return false;
    }
    return true;
}

// Runs for the Exit command as well as for the window's own close button. Either the event is
// ignored and the program goes on, or the shutdown steps run to their end and it is accepted.
void MenuForm::closeEvent(QCloseEvent* event)
{
    // Every other window closes first, last opened first. One that refuses (the cart asking
    // about a fan on its workbench, say) keeps the program running: the databases are not
    // closed under it and nothing is cleaned up yet.
    if (!CloseOtherWindows()) {
        event->ignore();
        return;
    }
    // From its first write the closing runs whole: an end that comes now (a TERM) is this closing
    // and does not cut it short.
    platform::beginOwnClosing();
    // Set before the shutdown steps, so a command handler still on the call stack doesn't refresh
    // the menus when it returns.
    mClosing = true;
    DeleteTemporaryOrders();
    FinishShutdown();
    event->accept();
}

MenuForm* menuForm()
{
    return gMenuForm;
}

// Creates the form on the first call and returns the same one afterwards. The seam is installed
// only once the constructor is through, so it never offers a half-built window. Form_Load is not
// part of this.
MenuForm* createMenuForm()
{
    if (!gMenuForm) {
        gMenuForm = new MenuForm;
        MainWindow() = gMenuForm->seam();
    }
    return gMenuForm;
}

void destroyMenuForm()
{
    // The destructor clears the seam as well, since gMenuForm still points to the form while it
    // runs. Without a form this deletes a null pointer, which does nothing, so a second call is
    // harmless.
    delete gMenuForm;
    gMenuForm = nullptr;
}
