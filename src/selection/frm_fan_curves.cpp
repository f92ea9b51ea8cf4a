/*
 * Fills a one-level tree with the rows of [Series] and keeps the five addresses of each row in
 * parallel vectors, indexed by the row number that the node carries as its tag. Reaching a node
 * enables the options that have an address; a double click or the button sends the ticked option's
 * address to the browser. ShowFanCurves is the way in: it gets the single instance, ticks an
 * option and brings the window to the front. The constructor ends by loading the tree, so the
 * vectors and controls must exist before that call.
 */
#include "selection/frm_fan_curves.h"

#include "platform/db_error.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/shell_service.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>
#include <algorithm>
#include <initializer_list>
#include <stdexcept>

using namespace platform;

namespace {

// Client area, twips.
constexpr int kWidth = 6360;
constexpr int kHeight = 8700;

// The tag role holds the index into the address vectors; the key role holds the series name, a "Z"
// and the row number, so two rows with the same series name still get different keys.
constexpr int kTagRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;

// A column the table does not have gives an empty text instead of an error, so the list still
// loads and the option for that address is merely greyed.
QString ColumnText(const QSqlQuery& query, const QSqlRecord& record, const char* column)
{
    const int index = record.indexOf(QLatin1String(column));
    return index < 0 ? QString() : textOf(query.value(index));
}

} // namespace

QString DocumentWebAddress(const QString& address)
{
    QString url = address.trimmed();
    if (url.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        url.prepend(QStringLiteral("https://"));
    return isWebAddress(url) ? url : QString();
}

bool OpenDocumentAddress(const QString& address)
{
    const QString url = DocumentWebAddress(address);
    return !url.isEmpty() && openUrlOrSay(url);
}

void ShowFanCurves(DocumentOption option, QWidget* owner)
{
    // Asked before instance(), which loads the window when needed; afterwards the answer could no
    // longer tell a new window from an open one. Only a new one is centred, so an open window
    // stays where the user moved it.
    const bool wasLoaded = frmFanCurves::isLoaded();
    frmFanCurves* form = frmFanCurves::instance(owner);
    switch (option) {
    case DocumentOption::Unchanged:
        break;
    case DocumentOption::Curves:
        form->optCurves->setChecked(true);
        break;
    case DocumentOption::Cad:
        form->optCAD->setChecked(true);
        break;
    case DocumentOption::Guide:
        form->optGuide->setChecked(true);
        break;
    case DocumentOption::Catalogue:
        form->optCatalogue->setChecked(true);
        break;
    case DocumentOption::Series:
        form->optSeries->setChecked(true);
        break;
    }
    if (!wasLoaded) {
        // Centred on its owner, or on the screen without one.
        const QWidget* owner = form->parentWidget();
        // The window's own half size is taken off the target's centre. With an owner centred at
        // (800, 500) and a form of 424 by 580 pixels, whose rect centre is (211, 289), the form
        // moves to (589, 211).
        if (owner && owner->isVisible())
            form->move(owner->geometry().center() - form->rect().center());
        else if (QScreen* screen = QGuiApplication::primaryScreen())
            form->move(screen->availableGeometry().center() - form->rect().center());
    }
    // Only the minimized bit is cleared, so the other state bits survive; show() alone would leave
    // a minimized window minimized.
    form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
    form->show();
    form->raise();
    form->activateWindow();
}

frmFanCurves::frmFanCurves(QWidget* owner)
    : UnloadableDialog(sInstance, owner,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , mSeriesUrl(kMaxSeries + 1)
    , mCurvesUrl(kMaxSeries + 1)
    , mCadUrl(kMaxSeries + 1)
    , mCatalogueUrl(kMaxSeries + 1)
    , mGuideUrl(kMaxSeries + 1)
{
    setObjectName(QStringLiteral("frmFanCurves"));
    setWindowTitle(QStringLiteral("Online Documentation"));
    setModal(false);
    createControls();
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1_Click(); });
    // Moving through the tree with the keys shows the options of the series reached, as a click.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1_Click(); });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView1_DblClick(); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    Form_Load();
}

frmFanCurves::~frmFanCurves() = default;

void frmFanCurves::createControls()
{
    TreeView1 = named(new QTreeWidget(this), "TreeView1");
    TreeView1->setGeometry(TwipsRect(60, 60, 6240, 7000));
    TreeView1->setColumnCount(1);
    TreeView1->header()->hide();
    TreeView1->setRootIsDecorated(false);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);

    Frame1 = named(new QGroupBox(this), "Frame1");
    Frame1->setGeometry(TwipsRect(60, 7130, 6240, 1500));
    // One table drives both the creation and the later narrowing of the options. The rows lie 255
    // twips apart from 150, so the fifth runs from 1170 to 1425, inside the frame's 1500.
    const struct {
        QRadioButton** button;
        const char* name;
        const char* caption;
    } options[] = {
        { &optCurves, "optCurves", "Curves (PDF)" },
        { &optCAD, "optCAD", "Cad Files (DWG)" },
        { &optGuide, "optGuide", "Installation and Maintenance Guide (PDF)" },
        { &optCatalogue, "optCatalogue", "Catalogue (PDF)" },
        { &optSeries, "optSeries", "Series Web Home Page" },
    };
    int top = 150;
    for (const auto& option : options) {
        *option.button = named(new QRadioButton(QLatin1String(option.caption), Frame1), option.name);
        (*option.button)->setGeometry(TwipsRect(120, top, 4300, 255));
        top += 255;
    }
    cmdPreview = named(new QPushButton(QStringLiteral("Download/Open"), Frame1), "cmdPreview");
    cmdPreview->setGeometry(TwipsRect(4560, 200, 1560, 375));
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), Frame1), "cmdClose");
    cmdClose->setGeometry(TwipsRect(4560, 1000, 1560, 375));
    // "Download/Open" filled its 1560 twips almost from edge to edge: both buttons widen for it
    // leftwards, their right edges kept inside the frame, and the options end before them.
    const int right = cmdPreview->geometry().right();
    platform::GiveCaptionRoom(cmdPreview);
    // QRect::right() is x + width - 1, hence the + 1: with a right edge of 407 and a new width of
    // 104 the button starts at 304 and still ends at 407.
    for (QWidget* button : std::initializer_list<QWidget*> { cmdPreview, cmdClose })
        button->setGeometry(
            right + 1 - cmdPreview->width(), button->y(), cmdPreview->width(), button->height());
    for (const auto& option : options)
        (*option.button)
            ->resize(
                cmdPreview->x() - TwipsToPixelsX(60) - (*option.button)->x(), (*option.button)->height());
}

void frmFanCurves::Form_Load()
{
    // Gives a new window a ticked option even when it is opened with Unchanged; without one,
    // OpenSeriesDocument would find nothing to open.
    optCurves->setChecked(true);
    LoadMachines();
}

void frmFanCurves::TreeView1_Click()
{
    EnableDocumentOptions();
}

void frmFanCurves::TreeView1_DblClick()
{
    OpenSeriesDocument();
}

void frmFanCurves::cmdPreview_Click()
{
    OpenSeriesDocument();
}

void frmFanCurves::cmdClose_Click()
{
    unload();
}

// Gives 0 for no node, which is no valid row because tags start at 1; callers take it as "nothing
// selected".
int frmFanCurves::nodeTag(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kTagRole).toInt() : 0;
}

void frmFanCurves::LoadMachines()
{
    // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
    while (TreeView1->topLevelItemCount() > 0)
        delete TreeView1->takeTopLevelItem(TreeView1->topLevelItemCount() - 1);
    // Emptied before the query, so a failed or shorter reading leaves no addresses of an earlier
    // one behind.
    for (auto* table : { &mSeriesUrl, &mCurvesUrl, &mCadUrl, &mCatalogueUrl, &mGuideUrl })
        std::fill(table->begin(), table->end(), QString());
    try {
        if (!gPriceDb)
            throw std::runtime_error("The price database is not open.");
        QSqlQuery query = gPriceDb->select(QStringLiteral("Select * from [Series] order by [Series]"));
        const QSqlRecord record = query.record();
        int i = 0;
        while (query.next()) {
            ++i;
            // Row 1001 has no element in the vectors, whose last index is 1000. The error ends the
            // loading, but the 1000 nodes already added stay in the tree and keep their addresses.
            if (i > kMaxSeries)
                throw std::runtime_error(
                    "The [Series] table of the price database has more than 1000 series: "
                    "the fan-curve list holds 1000.");
            const QString series = ColumnText(query, record, "Series");
            auto* node = new QTreeWidgetItem(TreeView1, QStringList { series });
            node->setData(0, kKeyRole, series + QStringLiteral("Z") + QString::number(i));
            node->setData(0, kTagRole, i);
            mSeriesUrl[i] = ColumnText(query, record, "SeriesURL");
            mCurvesUrl[i] = ColumnText(query, record, "CurvesURL");
            mCadUrl[i] = ColumnText(query, record, "CADURL");
            mCatalogueUrl[i] = ColumnText(query, record, "CatalogueURL");
            mGuideUrl[i] = ColumnText(query, record, "InstallationGuideURL");
        }
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

void frmFanCurves::EnableDocumentOptions()
{
    // Without a current node the options stay as they are. An option that is disabled here keeps
    // its tick, which is why OpenSeriesDocument tests the address again.
    const int i = nodeTag(TreeView1->currentItem());
    if (i <= 0 || i > kMaxSeries)
        return;
    optCurves->setEnabled(!mCurvesUrl[i].isEmpty());
    optCAD->setEnabled(!mCadUrl[i].isEmpty());
    optGuide->setEnabled(!mGuideUrl[i].isEmpty());
    optSeries->setEnabled(!mSeriesUrl[i].isEmpty());
    // Every series is listed in some catalogue, so that option stays.
    optCatalogue->setEnabled(true);
}

void frmFanCurves::OpenSeriesDocument()
{
    const int i = nodeTag(TreeView1->currentItem());
    if (i <= 0 || i > kMaxSeries)
        return;
    // The radio buttons share one parent and exclude each other, so the loop opens at most one
    // document.
    const struct {
        const QRadioButton* option;
        const QString& address;
    } documents[] = {
        { optCurves, mCurvesUrl[i] },
        { optCAD, mCadUrl[i] },
        { optCatalogue, mCatalogueUrl[i] },
        { optGuide, mGuideUrl[i] },
        { optSeries, mSeriesUrl[i] },
    };
    for (const auto& document : documents) {
        if (document.option->isChecked() && !document.address.isEmpty())
            OpenDocumentAddress(document.address);
    }
}
