/*
 * Lists the PDF and RDF files of the Reports folder and previews, prints or deletes the selected
 * one. The list holds file names only and is read from the folder again at load, on activation of
 * the window and after a delete, with the selection carried over by name. An action turns the
 * selected name into a path at the moment of the click. PDF files are handed to the shell, while
 * the other kind is loaded into a report object and shown or printed from here. The controls must
 * exist before the first resize or refresh, since both work on them directly.
 */
#include "submittals/frm_saved_submittals.h"

#include "platform/files.h"
#include "platform/gui/report_output.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/shell_service.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "shell/main_window_seam.h"
#include "submittals/rpt_load_report.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

using namespace platform;

namespace {

// Design size and places, twips.
constexpr int kWidth = 5250;
constexpr int kHeight = 4620;
constexpr int kListLeft = 120;
constexpr int kListTop = 120;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 375;

// The file list's pattern "*.PDF;*.RDF", in any letter case.
bool isListedFile(const QString& name)
{
    return name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String(".rdf"), Qt::CaseInsensitive);
}

} // namespace

frmSavedSubmittals::frmSavedSubmittals(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmSavedSubmittals"));
    // Closing the window also deletes the object, so a pointer kept to it is invalid after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    createControls();
    connectHandlers();
    resize(TwipsRect(0, 0, kWidth, kHeight).size());
    // Centred on its owner.
    if (parent)
        move(parent->geometry().center() - rect().center());
    Form_Load();
}

frmSavedSubmittals::~frmSavedSubmittals() = default;

void frmSavedSubmittals::createControls()
{
    File1 = named(new QListWidget(this), "File1");
    // A provisional place: Form_Resize sets the final one at load. The buttons get no geometry
    // here at all and depend on that call.
    File1->setGeometry(
        TwipsRect(kListLeft, kListTop, kWidth - kListLeft - 1500, kHeight - kListTop - 160 - 400));
    File1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The names arrive already sorted from refreshList, and the widget must keep that order.
    File1->setSortingEnabled(false);
    cmdPreview = named(new QPushButton(QStringLiteral("Pre&view"), this), "cmdPreview");
    cmdPrint = named(new QPushButton(QStringLiteral("&Print"), this), "cmdPrint");
    cmdDelete = named(new QPushButton(QStringLiteral("&Delete"), this), "cmdDelete");
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
}

void frmSavedSubmittals::connectHandlers()
{
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { cmdPreview_Click(); });
}

QString frmSavedSubmittals::reportsFolder()
{
    // Worked out at each call, so a changed gDataPath counts from the next refresh or click.
    return resolvePath(gDataPath, QStringLiteral("Reports"));
}

void frmSavedSubmittals::Form_Load()
{
    setWindowTitle(QStringLiteral("Zephal Reports on File"));
    refreshList();
    Form_Resize();
}

void frmSavedSubmittals::Form_Activate()
{
    // Files may have come or gone while another window was in front; coming back shows the folder
    // as it is now.
    refreshList();
}

void frmSavedSubmittals::refreshList()
{
    // The name is copied because clear() deletes the items. If the file is gone afterwards,
    // nothing is selected again.
    const QString chosen = File1->currentItem() ? File1->currentItem()->text() : QString();
    File1->clear();
    QDir folder(reportsFolder());
    // Sorts by name without regard to case. A folder that does not exist gives an empty list, not
    // an error.
    const QStringList names
        = folder.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        if (isListedFile(name))
            File1->addItem(name);
    }
    if (!chosen.isEmpty()) {
        const QList<QListWidgetItem*> found = File1->findItems(chosen, Qt::MatchExactly);
        if (!found.isEmpty())
            File1->setCurrentItem(found.first());
    }
}

QString frmSavedSubmittals::selectedPath() const
{
    QListWidgetItem* item = File1->currentItem();
    // In Qt an item can be current without being selected, so both are required. The empty path
    // tells the callers that nothing is chosen.
    if (!item || !item->isSelected())
        return QString();
    return QDir(reportsFolder()).filePath(item->text());
}

void frmSavedSubmittals::OpenSavedSubmittal(bool preview)
{
    // An empty list and a missing selection get different messages, so the count is tested first.
    if (File1->count() == 0) {
        MsgBox(QStringLiteral("No Submittals have been saved."));
        return;
    }
    const QString path = selectedPath();
    if (path.isEmpty()) {
        MsgBox(QStringLiteral("You have not selected a submittal."));
        return;
    }
    // An empty file, or one that cannot be read, is passed over silently.
    const QFileInfo file(path);
    if (!file.isFile() || file.size() == 0 || !file.isReadable())
        return;
    // The list admits only .pdf and .rdf names, so whatever is not PDF here is a page file for the
    // report below.
    if (path.right(3).compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0) {
        // The path goes to the shell as one argument, never inside a command text.
        const bool done = preview ? shellService().openDocument(path) : shellService().printFile(path);
        if (!done)
            MsgBox(QStringLiteral("'%1' could not be %2: no program for PDF files answered.")
                       .arg(QDir::toNativeSeparators(path),
                           preview ? QStringLiteral("opened") : QStringLiteral("printed")));
        return;
    }
    rptLoadReport report;
    QString error;
    if (!report.loadPageFile(path, &error)) {
        MsgBox(error);
        return;
    }
    if (preview) {
        PrepareReportHandlers(report, QString(), false);
        // Printing reports a failure only when it comes with a text; false with an empty error
        // ends without a message.
        report.show(this, true);
    } else if (!PrintReport(report, true, &error) && !error.isEmpty()) {
        MsgBox(error);
    }
}

void frmSavedSubmittals::cmdDelete_Click()
{
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    if (MsgBox(QStringLiteral("Are you sure you want to delete the file '%1' ?").arg(name),
            MsgYesNo | MsgQuestion)
        != ResultYes)
        return;
    QFile file(path);
    if (!file.remove())
        MsgBox(QStringLiteral("'%1' could not be deleted: %2").arg(name, file.errorString()));
    // Runs after a failed removal too, so the list shows what the folder really holds.
    refreshList();
}

void frmSavedSubmittals::cmdClose_Click()
{
    close();
}

void frmSavedSubmittals::Form_Resize()
{
    // A minimized window has no useful client size; the layout waits for the resize that comes
    // with restoring it.
    if (isMinimized())
        return;
    // Our sizes are those of the client area; the caption's height is not in them.
    const int width = PixelsToTwipsX(this->width());
    const int height = PixelsToTwipsY(this->height());
    // Leaves room for the button column. At the design width the list gets 5250 - 120 - 1200 - 300
    // = 3630 twips, the buttons start at 3800 and end at 5000. Below a width of 2220 the list
    // stays at 600 and the buttons run past the right edge.
    const int listWidth = std::max(600, width - kListLeft - 1200 - 300);
    const int listHeight = std::max(1200, height - kListTop - 160);
    File1->setGeometry(TwipsRect(kListLeft, kListTop, listWidth, listHeight));
    const int buttonLeft = kListLeft + listWidth + 50;
    cmdPreview->setGeometry(TwipsRect(buttonLeft, kListTop, kButtonWidth, kButtonHeight));
    cmdPrint->setGeometry(TwipsRect(buttonLeft, kListTop + 480, kButtonWidth, kButtonHeight));
    cmdDelete->setGeometry(TwipsRect(buttonLeft, kListTop + 960, kButtonWidth, kButtonHeight));
    // Close hangs from the bottom of the list, not from the top like the others. At the design
    // height the list is 4340 high, which puts the button at 120 + 4340 - 350 = 4110.
    cmdClose->setGeometry(TwipsRect(buttonLeft, kListTop + listHeight - 350, kButtonWidth, kButtonHeight));
}

bool frmSavedSubmittals::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    // The event still goes to QWidget after the refresh; without this the base class would miss
    // activation and the other events passing through here.
    return QWidget::event(event);
}

void frmSavedSubmittals::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}
