// Blowersl: the window as a whole - its controls, loading, resizing, the two stages and closing.
#include "selection/blowersl.h"

#include "engine/series_file.h"
#include "engine/series_rules.h"
#include "platform/app_settings.h"
#include "platform/db_error.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"
#include "selection/duty_units.h"
#include "selection/frm_xqj_wizard.h"
#include "selection/no_selection_products_seam.h"
#include "selection/product_tree.h"
#include "shell/globals.h"
#include "shell/gui/window_helpers.h"
#include "shell/main_window_seam.h"
#include "shell/series_access.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <exception>
#include <functional>

using namespace platform;

// Both globals live for the whole run rather than for one window, so what the picker hands over
// survives the Blowersl that wrote it. A default DdSeriesSelection already holds one empty
// element, which keeps entries 1..Count lined up with their list index.
DdSeriesSelection gDdSeries;
DdRememberedInputs gDdLast;

// Assigns freshly built values instead of clearing the fields, because an emptied List would lose
// its unused element 0.
void ResetBlowersl()
{
    gDdSeries = DdSeriesSelection();
    gDdLast = DdRememberedInputs();
}

namespace {

const platform::ModuleReset kReset("selection/blowersl", &ResetBlowersl);

// Design size of the window, twips.
constexpr int kDesignWidth = 14115;
// At 1440 twips to the inch and 96 dpi, 15 twips make a pixel, so the design size comes to 941 by
// 615 pixels.
constexpr int kDesignHeight = 9225;
constexpr int kButtonHeight = 350;
const char* const kSection = "Blowersl";

QString trueFalse(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// A setting that is missing counts as False, and so does every stored text other than "True" in
// any letter case. trueFalse writes the matching texts.
bool readFlag(const QString& name)
{
    return GetSetting(QLatin1String(kSection), name, QStringLiteral("False"))
               .compare(QLatin1String("True"), Qt::CaseInsensitive)
        == 0;
}

} // namespace

// Hands out a reference to a static inside the function, so a caller can assign the opener. It
// starts empty, and greyUnbuiltNodes takes that as "no such window"; an opener has to be in place
// before Form_Load for its series to stay enabled.
std::function<void()>& Blowersl::directDriveWindow()
{
    static std::function<void()> opener;
    return opener;
}

std::function<void()>& Blowersl::plenumWizard()
{
    static std::function<void()> runner = [] { frmXQJWizard::showWizard(); };
    return runner;
}

void Blowersl::showSelection()
{
    // Asked before instance(), which loads the window on first use; asked afterwards, the window
    // would no longer count as fresh and would not be centred.
    const bool fresh = !isLoaded();
    Blowersl* form = instance();
    if (fresh) {
        // Centred on its owner when first shown, and whole on the screen.
        const QWidget* owner = form->parentWidget();
        const QRect area = owner ? owner->frameGeometry() : form->screen()->availableGeometry();
        CentreOnScreenArea(form, area);
    }
    form->show();
    form->raise();
    form->activateWindow();
}

Blowersl::Blowersl(QWidget* owner)
    : QWidget(owner,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Blowersl"));
    // closeEvent arranges the deletion itself with deleteLater, so Qt must not delete the window
    // on close as well.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(TwipsRect(0, 0, kDesignWidth, kDesignHeight).size());
    createControls();
    connectHandlers();
}

Blowersl::~Blowersl() = default;

void Blowersl::createControls()
{
    List2 = named(new QListWidget(this), "List2");
    List2->setSortingEnabled(true);
    List2->hide();
    createPickerControls();
    createSearchControls();
    createResultsControls();
    createDetailControls();
    createComponentControls();
    cmdContinue = named(new QPushButton(QStringLiteral("C&ontinue"), this), "cmdContinue");
    command6 = named(new QPushButton(QStringLiteral("&Close"), this), "command6");
    // command5 is made by one of the creators called above, so this loop has to come after them.
    for (QPushButton* b : { cmdContinue, command6, command5 })
        b->resize(b->width(), TwipsToPixelsY(kButtonHeight));
    // Both buttons start in the same place; Form_Resize later puts cmdContinue above command6 with
    // a gap of 80 twips.
    for (QPushButton* b : { cmdContinue, command6 })
        b->setGeometry(TwipsRect(12400, 0, 1455, kButtonHeight));
}

void Blowersl::connectHandlers()
{
    connect(cmdContinue, &QPushButton::clicked, this, [this] { cmdContinue_Click(); });
    connect(command6, &QPushButton::clicked, this, [this] { command6_Click(); });
    connectTreeHandlers();
    connectSearchHandlers();
}

// Brings a new window to stage 1. An exception skips the remaining steps and is shown as a
// message, but it does not leave the method, so mLoading is cleared either way.
void Blowersl::Form_Load()
{
    mLoading = true;
    ReadSeriesAccess();
    frameTVTree->move(SearchParameters->pos());
    // Form_Resize goes back to this width, so it is taken before anything else can resize the
    // window.
    mLoadWidth = PixelsToTwipsX(width());
    try {
        gDdLast.Sp = 0;
        gDdLast.Temperature = 0;
        gDdLast.Elevation.clear();
        mFavourites = readFlag(QStringLiteral("Favourites"));
        // An existing but empty Favorite table turns the remembered choice off, and Form_Unload
        // then saves the flag as it stands. Without a database or without that table the setting
        // is kept as read.
        if (mFavourites && gDbfDb && gDbfDb->hasTable(QStringLiteral("Favorite"))
            && gDbfDb->rows(QStringLiteral("select count(*) from [Favorite]")).value(0).value(0).toInt() == 0)
            mFavourites = false;
        cboWhereOnFanCurve->clear();
        const QList<QPair<const char*, int>> shapes { { "All", -1 }, { "Right of Knee", 2 },
            { "Right of Knee & lower than left dip", 3 }, { "Left of Knee", 1 },
            { "Could Not Determine", 0 } };
        for (const auto& [text, data] : shapes)
            cboWhereOnFanCurve->addItem(QLatin1String(text), data);
        cboWhereOnFanCurve->setCurrentIndex(0);
        cboWhereOnFanCurve->setVisible(gShowWhereOnCurve);
        setWindowTitle(QStringLiteral("Zephal 13.0 Blower Selection"));
        if (framespecs)
            framespecs->setCurrentIndex(0);
        ClearRankedPositions(*this, kRankPositions);
        mRankCount = 0;
        // The two stores count differently: ranked position p is row p - 1 of mResultData but row
        // p of mResultBands, hence the extra band row. Position 500 is mResultData[499] and
        // mResultBands[500].
        mResultData.assign(kRankPositions, {});
        mResultBands.assign(kRankPositions + 1, SoundBandRow {});
        mStage = 1;
        txtCFM->clear();
        txtSP->clear();
        // 70 degrees Fahrenheit is (70 - 32) / 1.8 = 21.1 degrees Celsius, so both units start
        // from the same duty.
        txtTemperature->setText(gImperialUnits ? QStringLiteral("70") : QStringLiteral("21.1"));
        txtAltitude->setText(QStringLiteral("0"));
        setUpResultsGrid();
        LoadProductTree(*pvTree);
        // Walks the loaded nodes, so it must follow LoadProductTree.
        greyUnbuiltNodes();
        bool clear = true;
        FillSeriesList(clear);
        placeStageTwoButtons();
        // Set ahead of ShowUnitCaptions so that it sees no switch of units. Otherwise a metric
        // start would take the 21.1 just entered for Fahrenheit and convert it.
        mCaptionsMetric = gMetricUnits;
        ShowUnitCaptions();
        mShownRow = 99;
        layOutComponentGrids();
        // Only top-level branches with a text are restored. The key is the node's number, as in
        // Branch0, so a saved state belongs to a position in the tree and not to a product.
        for (int n = 0; n < pvTree->nodeCount(); ++n) {
            if (pvTree->level(n) == 0 && !pvTree->text(n).isEmpty()
                && readFlag(QStringLiteral("Branch") + QString::number(n)))
                pvTree->expandNode(n);
        }
        for (int k = 0; k < 25; ++k) {
            const QRect px = picSelected[k]->geometry();
            mThumbnailRects[k] = QRect(QPoint(PixelsToTwipsX(px.left()), PixelsToTwipsY(px.top())),
                QSize(PixelsToTwipsX(px.width()), PixelsToTwipsY(px.height())));
        }
        // The grid's own context menu; when another grid holds the hook, the right button's
        // release pops the menu instead (grdModels_MouseUp).
        if (!IsContextMenuHooked()) {
            HookContextMenu(grdModels, mnuPopUp);
            // Marks the hook as this window's own; Form_Unload releases the hook only when this
            // mark is set.
            grdModels->setProperty("contextMenuHooked", true);
        }
        ShowSeriesPicker();
        frameTVTree->show();
    } catch (const std::exception& error) {
        MsgBox(platform::ErrorText(error));
    }
    mLoading = false;
}

void Blowersl::loadAltitudeList()
{
    QString error;
    const QList<AltitudeEntry> entries = ReadAltitudeList(gMetricUnits, &error);
    // Refilling the list is no choice by the user, so the combo box's signals stay blocked until
    // the method ends.
    const QSignalBlocker block(cboAltitude);
    cboAltitude->clear();
    for (const AltitudeEntry& entry : entries)
        cboAltitude->addItem(entry.text, entry.elevation);
    cboAltitude->setCurrentIndex(0);
    if (!error.isEmpty())
        MsgBox(error, MsgOk | MsgExclamation);
}

void Blowersl::greyUnbuiltNodes()
{
    // Without the direct-drive window or the window of products sold without a selection (a
    // build without them) their nodes cannot be ticked.
    const bool productWindow = NoSelectionProducts().installed();
    const bool directDrive = bool(directDriveWindow());
    for (int n = 0; n < pvTree->nodeCount(); ++n) {
        const QString key = pvTree->key(n);
        bool grey = !productWindow && IsNoSelectionProductKey(key);
        // Top-level nodes are not tested as series; only deeper nodes can be greyed for want of
        // the direct-drive window.
        if (!directDrive && pvTree->level(n) >= 1) {
            QString text = pvTree->text(n);
            QString code;
            grey = grey || IsFixedPerformanceSeries(text, code);
        }
        if (!grey)
            continue;
        if (QTreeWidgetItem* item = pvTree->nodeItem(n)) {
            // Only the enabled flag is removed, the others stay. Qt treats the children of a
            // disabled item as disabled too.
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            item->setToolTip(0, QStringLiteral("Not available in this version."));
        }
    }
}

// Fills the parallel arrays from index 1, leaving element 0 unused. Hidden series and codes
// containing VIB take no place. If reading fails midway, the series read so far remain counted.
void Blowersl::FillSeriesList(bool& bolClearSelectedList)
{
    if (bolClearSelectedList)
        List2->clear();
    mSeriesCount = 0;
    try {
        vb::InputReader file = OpenSeriesFile();
        SeriesRecord record;
        while (!AtSeriesFileEnd(file)) {
            ReadSeriesRecord(file, record);
            if (record.Hidden != 0 || record.Code.contains(QLatin1String("VIB")))
                continue;
            // Tested before the increment: the 200th series still goes into element 200, the last
            // of the 201, and the next one ends the loop.
            if (mSeriesCount >= 200)
                break; // the list's capacity; later series get no certification mark
            ++mSeriesCount;
            mSeriesCodes[mSeriesCount] = record.Code;
            mSeriesCertification[mSeriesCount] = record.Certification;
        }
    } catch (const std::exception&) {
        // The product tree has reported the series file already.
    }
}

void Blowersl::Form_Activate()
{
    ShowSeriesThumbnails();
    FollowUnits();
}

void Blowersl::FollowUnits()
{
    if (mCaptionsMetric != gMetricUnits)
        ShowUnitCaptions();
}

// Serves both the first display and a later switch of units; the two differ only in whether
// mCaptionsMetric still equals gMetricUnits on entry.
void Blowersl::ShowUnitCaptions()
{
    // The duty typed in the other units, carried over: a value that is no number stays as typed.
    // It is the same duty, not a change of entry: the results of its search stay shown.
    const bool convert = mCaptionsMetric != gMetricUnits;
    const bool toMetric = gMetricUnits;
    // Updated before any other work, so an activation that arrives meanwhile, for instance after
    // the message box of loadAltitudeList, finds the units equal and does not convert the duty
    // twice.
    mCaptionsMetric = gMetricUnits;
    if (convert)
        CarryDutyBoxes(txtCFM, txtSP, txtTemperature, toMetric);
    ShowDutyCaptions(lblCFM, lblSP, lblTemperature, lblAltitude, gMetricUnits);
    const double altitude = vb::Val(txtAltitude->text());
    loadAltitudeList();
    // Zero is the same elevation in both units, so it needs no carrying over and the refilled list
    // stays on its first entry.
    if (convert && altitude != 0) {
        const double carried = CarriedAltitude(altitude, toMetric);
        // The list's entry of that elevation when it has one, else the number typed in.
        const int entry = cboAltitude->findData(int(carried));
        {
            const QSignalBlocker quiet(cboAltitude);
            if (entry >= 0)
                cboAltitude->setCurrentIndex(entry);
            else
                cboAltitude->setEditText(vb::CStr(carried));
        }
        const QSignalBlocker quiet(txtAltitude);
        txtAltitude->setText(vb::CStr(carried));
    }
    if (convert)
        showFiguresInUnits();
}

void Blowersl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends ActivationChange when the window loses activation as well; isActiveWindow lets only
    // the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void Blowersl::keyPressEvent(QKeyEvent* event)
{
    // The window is a plain QWidget, and Qt gives Enter to the default button only in a QDialog.
    // When no button was clicked, the key goes on to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && ClickDefaultButton(this))
        return;
    QWidget::keyPressEvent(event);
}

void Blowersl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Lays out the window in twips: first the visibility by mStage, then the limits on the window's
// own size, then the controls from the bottom edge upwards.
void Blowersl::Form_Resize()
{
    // A resize that comes before createControls has made the controls has nothing to lay out.
    if (!SearchParameters)
        return;
    if (mStage == 1) {
        command5->setEnabled(true);
        command5->setDefault(true);
        if (framespecs)
            framespecs->hide();
        Framegrd->hide();
        for (QPushButton* action : Command7)
            action->hide();
    } else {
        for (QPushButton* action : Command7)
            action->show();
    }
    if (isMinimized() || isMaximized())
        return;
    // height() leaves out the title bar, so gCaptionHeight is added to compare the whole window
    // with the screen, and taken off again before resize().
    int height = PixelsToTwipsY(this->height()) + gCaptionHeight;
    int widthTwips = PixelsToTwipsX(width());
    if (const QScreen* display = screen()) {
        // Never wider than the screen; the load width comes back when the height allows it,
        // and a screen too low for the window gets it 300 twips lower than itself.
        const int screenWidth = PixelsToTwipsX(display->geometry().width());
        const int screenHeight = PixelsToTwipsY(display->geometry().height());
        int newWidth = widthTwips;
        int newHeight = height;
        if (newWidth > screenWidth)
            newWidth = screenWidth;
        // On a screen 1080 pixels high at 15 twips each, the limit is 16200 - 300 = 15900 twips. A
        // window below that, widened from 14115 to 15000 twips, goes back to 14115 if the screen
        // is wider than that.
        if (newHeight <= screenHeight - 300) {
            if (newWidth != mLoadWidth && screenWidth > mLoadWidth)
                newWidth = mLoadWidth;
        } else {
            newHeight = screenHeight - 300;
        }
        if (newWidth != widthTwips || newHeight != height) {
            // On a visible window this re-enters Form_Resize through resizeEvent. The size is read
            // back afterwards because rounding to pixels or the window system may give another one
            // than asked for.
            resize(TwipsToPixelsX(newWidth), TwipsToPixelsY(newHeight - gCaptionHeight));
            height = PixelsToTwipsY(this->height()) + gCaptionHeight;
            widthTwips = PixelsToTwipsX(width());
        }
    }
    // For a client height of 9225 twips the frame becomes 9065 high, buttonTop 8555 and
    // specsBottom 8295, the last two less gLayoutMarginY.
    const int treeHeight = height - gCaptionHeight - 160;
    frameTVTree->resize(TwipsRect(0, 0, widthTwips - 240, treeHeight).size());
    const int buttonTop = treeHeight - kButtonHeight - 160 - gLayoutMarginY;
    for (QPushButton* b : { cmdCloseSelection, cmdContinueSelection })
        b->move(b->x(), TwipsToPixelsY(buttonTop));
    cmdCrossReference->move(cmdCrossReference->x(), TwipsToPixelsY(buttonTop - 100));
    lblWebSiteCatalogue->move(lblWebSiteCatalogue->x(), TwipsToPixelsY(buttonTop));
    const int specsBottom = buttonTop - 160 - 100;
    frameDetailedSpecs->resize(
        frameDetailedSpecs->width(), std::max(TwipsToPixelsY(specsBottom) - frameDetailedSpecs->y(), 1));
    const int frameTop = PixelsToTwipsY(frameTVTree->y());
    // buttonTop counts from the top of the tree frame, while command6 is a child of the window, so
    // the frame's own top is added.
    command6->move(command6->x(), TwipsToPixelsY(frameTop + buttonTop + 80));
    cmdContinue->move(command6->x(), command6->y() - TwipsToPixelsY(80 + kButtonHeight));
    if (framespecs) {
        const int tabsBottom = height - gCaptionHeight - 160 - gLayoutMarginY;
        const int tabsTop = PixelsToTwipsY(framespecs->y());
        framespecs->resize(framespecs->width(), std::max(TwipsToPixelsY(tabsBottom - tabsTop), 1));
        const int gridTop = PixelsToTwipsY(Framegrd->y());
        // The grid gets the space between its top and the tabs, and is left alone when there is
        // none. With the grid at 2000 and the tabs at 5000 twips, its frame becomes 2920 high less
        // gLayoutMarginY.
        if (tabsTop > gridTop + 80) {
            Framegrd->resize(Framegrd->width(), TwipsToPixelsY(tabsTop - 80 - gLayoutMarginY - gridTop));
            grdModels->resize(
                Framegrd->width() - 2 * grdModels->x(), std::max(Framegrd->height() - 2 * grdModels->y(), 1));
        }
    }
}

void Blowersl::ShowSearchStage()
{
    // The stage-2 buttons stand where the picker's frame lies in stage 1.
    cmdContinue->show();
    command6->show();
    cmdContinue->setText(QStringLiteral("&Back"));
    setWindowTitle(QStringLiteral("Zephal 13.0 Blower Performance Data"));
    mStage = 2;
    SearchParameters->show();
}

// Changes the controls but not mStage, which the caller has to set to 1 beforehand, as Form_Load
// does: the resize that showNormal can cause is laid out by mStage.
void Blowersl::ShowSeriesPicker()
{
    for (QPushButton* action : Command7)
        action->hide();
    Framegrd->hide();
    if (framespecs)
        framespecs->hide();
    SearchParameters->hide();
    cmdContinue->hide();
    command6->hide();
    cmdContinue->setDefault(false);
    command5->setDefault(true);
    if (isMinimized() || isMaximized())
        showNormal();
    setWindowTitle(QStringLiteral("Zephal 13.0 Blower Selection"));
    cmdContinue->setText(QStringLiteral("C&ontinue"));
}

void Blowersl::cmdCloseSelection_Click()
{
    close();
}

void Blowersl::command6_Click()
{
    // Takes back one override cursor, such as a wait cursor still showing; Qt ignores the call
    // when none is set.
    QApplication::restoreOverrideCursor();
    close();
}

void Blowersl::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
    // Deletion waits for the event loop, so a Close button's click handler that led here can still
    // return into a living object.
    deleteLater();
}

void Blowersl::Form_Unload()
{
    // The method is public and closeEvent calls it too; the settings and the hook are handled once
    // per window.
    if (mUnloaded)
        return;
    mUnloaded = true;
    gDdLast.Sp = 0;
    // An empty tab widget reports index -1, which would turn into 255 in a uint8_t, so it is
    // raised to 0 first.
    gBlowerTab = framespecs ? uint8_t(std::max(framespecs->currentIndex(), 0)) : 0;
    gListAllProducts = true;
    SaveSetting(QLatin1String(kSection), QStringLiteral("Favourites"), trueFalse(mFavourites));
    if (grdModels->property("contextMenuHooked").toBool()) {
        UnhookContextMenu(grdModels);
        grdModels->setProperty("contextMenuHooked", false);
    }
    for (int n = 0; n < pvTree->nodeCount(); ++n) {
        if (pvTree->level(n) == 0 && !pvTree->text(n).isEmpty()) {
            const QTreeWidgetItem* item = pvTree->nodeItem(n);
            // A node without a tree item is saved as collapsed.
            SaveSetting(QLatin1String(kSection), QStringLiteral("Branch") + QString::number(n),
                trueFalse(item && item->isExpanded()));
        }
    }
    // Given up here and not in the destructor, because the object lives on until deleteLater takes
    // effect and must not be handed out again. The comparison keeps a window from clearing another
    // one's entry.
    if (sInstance == this)
        sInstance = nullptr;
}
