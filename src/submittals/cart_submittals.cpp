// The cart's single and combined submittals.
#include "submittals/cart_submittals.h"

#include "cart/cart_globals.h"
#include "cart/cart_window_seam.h"
#include "cart/frm_cart.h"
#include "engine/engine_globals.h"
#include "engine/model_pictures.h"
#include "engine/plenum_answers.h"
#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/files.h"
#include "platform/gui/data_control.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/current_selection.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "submittals/frm_combined_submittal_settings.h"
#include "submittals/no_selection_pictures.h"
#include "submittals/rpt_combined.h"
#include "submittals/rpt_submittal.h"
#include "submittals/submitl.h"
#include "submittals/submittal_preparation.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlField>
#include <QSqlRecord>
#include <exception>
#include <stdexcept>

using namespace platform;

namespace {

const char* const kMissingFanLine
    = "Internal Error - Could not find the Fan/Blower Entry for the Current Group";
const char* const kNoDuty
    = "You must place the fan back on the workbench and enter CFM and SP before you can generate a submittal";
const char* const kNoDutyCombined
    = "You must place the fan back on the workbench and enter CFM and SP before you "
      "can generate a combined submittal of all fans.";
const char* const kGraphicMissing = "The page graphic is missing for that product - ";
// The room of the list of graphic names already gathered by one combined submittal.
constexpr int kMaxGraphicNames = 1000;

Report* sPreview = nullptr;

void Inform(const QString& text)
{
    MsgBox(text, MsgOk | MsgInformation);
}

QString IconsFolder()
{
    return resolvePath(gDataPath, QStringLiteral("icons"));
}

// A name taken from a table stays a file of the icons folder: no separator, no "..".
bool IsPlainIconName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1String(".."));
}

// A full path from the graphic look-up, taken only when it lies inside the icons folder.
QString InsideIcons(const QString& path)
{
    const QString folder = QFileInfo(IconsFolder()).canonicalFilePath();
    const QString resolved = resolveExisting(QDir::fromNativeSeparators(path));
    const QString canonical = QFileInfo(resolved).canonicalFilePath();
    if (folder.isEmpty() || canonical.isEmpty() || !canonical.startsWith(folder + QLatin1Char('/')))
        return QString();
    return canonical;
}

void SetFanGlobals(const RecordSource& line)
{
    gSelModel = line.text(QStringLiteral("Item Name"));
    gSelSeries = line.text(QStringLiteral("Series"));
    gSubmittal.DetailId = int32_t(line.number(QStringLiteral("Order Detail ID")));
}

bool IsFanLine(const RecordSource& line)
{
    return line.text(QStringLiteral("Type")).compare(QLatin1String("BLOWERS"), Qt::CaseInsensitive) == 0;
}

bool LineHasDuty(const RecordSource& line)
{
    return FanLineHasDuty(line.text(QStringLiteral("CFM")), line.text(QStringLiteral("SP")));
}

// The hourglass is taken down by the report runs and the toolbar set-up; this one is restored
// fully on every way out.
class Hourglass {
public:
    Hourglass() { show(); }
    ~Hourglass() { restore(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
    void show()
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    static void restore()
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
};

void ShowPreview(Report& report, QWidget* owner)
{
    Hourglass::restore();
    sPreview = &report;
    struct Clear {
        ~Clear() { sPreview = nullptr; }
    } clear;
    dialogService().showModal(report.name(), [&report, owner] {
        report.show(owner, true);
        return 0;
    });
}

// One page picture run to its page.
QList<Page> PicturePages(const QString& path)
{
    rptFullImage picture;
    QString error;
    if (!picture.loadPicture(path, &error))
        throw std::runtime_error(error.toStdString());
    picture.run();
    return picture.pages();
}

// The computed submittal of the line gSubmittal.DetailId, run without a preview and saving
// nothing; the settings' do-not-print choices hide their blocks on top of the line's own. The
// choices go into the report's copy of the line, never into the stored line.
QList<Page> ComputedPages(bool noDriveInfo, bool noMotorInfo)
{
    rptSubmittal report;
    const std::function<void()> start = report.onReportStart;
    report.onReportStart = [&report, start, noDriveInfo, noMotorInfo] {
        if (start)
            start();
        if (!report.hasDataSource() || (!noDriveInfo && !noMotorInfo))
            return;
        ReportRecords records = report.records();
        const auto hide = [&records](const QString& column) {
            const int index = records.columnIndex(column);
            if (index < 0)
                return;
            for (QVariantList& row : records.rows)
                if (index < row.size())
                    row[index] = -1;
        };
        if (noDriveInfo)
            hide(QStringLiteral("Hide Drives"));
        if (noMotorInfo)
            hide(QStringLiteral("Hide Motor"));
        report.setRecords(records);
    };
    gSubmittal.AsPdf = false;
    gSubmittal.FileName.clear();
    report.run();
    return report.pages();
}

// What the Cart tab's project boxes show (typed, or filled from a customer card) reaches the
// project's row, which the documents read their project block from.
void StoreProjectFields(frmCart& cart)
{
    if (cart.datOrders)
        cart.datOrders->updateRecord();
}

void SingleSubmittal(frmCart& cart)
{
    DataControl* grid = cart.datOrderDetails;
    if (!grid || !grid->hasCurrent())
        return;
    StoreProjectFields(cart);
    if (!IsFanLine(grid->recordset())) {
        const double groupId = grid->recordset().number(QStringLiteral("Group ID"));
        RecordSource search = grid->clone();
        bool found = false;
        for (search.moveFirst(); !search.eof(); search.moveNext()) {
            if (IsFanLine(search) && search.number(QStringLiteral("Group ID")) == groupId
                && search.number(QStringLiteral("Order ID")) == double(gOrderId)) {
                found = true;
                break;
            }
        }
        if (!found) {
            Inform(QString::fromLatin1(kMissingFanLine));
            return;
        }
        grid->moveTo(search.bookmark());
    }
    const RecordSource& line = grid->recordset();
    SetFanGlobals(line);
    if (NeedsComputedSubmittal(gSelSeries)) {
        if (!LineHasDuty(line)) {
            Inform(QString::fromLatin1(kNoDuty));
            return;
        }
        // The line prints with the plenum answers it was selected with, not the search's.
        const QSqlRecord record = RecordOf(line);
        const PlenumAnswersInEffect plenum(gSelModel, LinePlenumAnswers(record));
        BuildSubmittalFiles(record);
        // A drive changed there changed the fan's price: the grid and the totals behind the
        // dialog show it from its store on, and again as the dialog closes.
        const auto showStoredLines = [&cart] {
            cart.datOrderDetails->refresh();
            cart.RecalculateTotals();
        };
        Submitl::showFor(&cart, showStoredLines);
        showStoredLines();
        return;
    }

    Hourglass hourglass;
    int16_t pageCount = 0;
    const QString name = FindProductDocuments(gSelSeries, gSelModel, pageCount);
    if (name.isEmpty())
        return;
    if (pageCount < 2) {
        const QString path = SingleGraphicPath(name);
        if (path.isEmpty() || !fileExists(path)) {
            Inform(QString::fromLatin1(kGraphicMissing)
                + QDir::toNativeSeparators(path.isEmpty() ? name : path));
            return;
        }
        rptFullImage picture;
        picture.tag = gSelModel + QStringLiteral(" Submittal");
        QString error;
        if (!picture.loadPicture(path, &error))
            throw std::runtime_error(error.toStdString());
        picture.run();
        ShowPreview(picture, &cart);
        return;
    }
    rptCombined container;
    const int gathered = GatherProductPages(container, name, pageCount);
    if (gathered > 0)
        container.setPrintRange(1, gathered);
    container.ActiveReport_ReportStart();
    ShowPreview(container, &cart);
}

void CombinedSubmittal(frmCart& cart)
{
    DataControl* grid = cart.datOrderDetails;
    if (!grid)
        return;
    if (!AskCombinedSubmittalSettings(&cart))
        return;
    StoreProjectFields(cart);
    rptCombined container;
    int pageCount = 0;
    {
        // The grid's line follows each fan while its pages are made, and goes back to the user's
        // line once they are, however the gathering ends.
        const struct UsersLine {
            DataControl* grid;
            RecordSource::Bookmark line;
            ~UsersLine() { grid->moveTo(line); }
        } usersLine { grid, grid->bookmark() };
        pageCount = GatherCombinedSubmittal(grid->clone(), container, gNoDriveInfo, gNoMotorInfo,
            [grid](RecordSource::Bookmark line) { grid->moveTo(line); });
    }
    if (pageCount < 0)
        return;
    StampPageNumbers(container.pages());
    container.ActiveReport_ReportStart();
    ShowPreview(container, &cart);
}

// Runs a command; a run-time error of it ends it in the error box with the pointer restored.
void Guarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& error) {
        Hourglass::restore();
        ShowError(platform::ErrorText(error));
    }
    Hourglass::restore();
}

} // namespace

bool NeedsComputedSubmittal(const QString& series)
{
    int16_t pages = 0;
    return FindProductDocuments(series, QString(), pages).isEmpty();
}

bool FanLineHasDuty(const QString& cfmText, const QString& spText)
{
    return vb::Val(cfmText) != 0 && vb::Val(spText) != 0;
}

QString SingleGraphicPath(const QString& name)
{
    if (name.isEmpty())
        return QString();
    if (name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/')))
        return InsideIcons(name);
    if (!IsPlainIconName(name))
        return QString();
    // The product's one picture by the rule the products window finds it with: the maker's
    // table names the sheet "BLQ-70.pdf", whose picture is BLQ-70.jpg, never BLQ-70.pdf.jpg.
    return resolvePath(IconsFolder(), OnePictureFile(name));
}

QString NumberedGraphicPath(const QString& name, int page)
{
    if (!IsPlainIconName(name))
        return QString();
    return resolvePath(IconsFolder(), name + QString::number(page) + QStringLiteral(".jpg"));
}

int GatherProductPages(rptCombined& container, const QString& name, int pageCount)
{
    if (pageCount < 2) {
        const QString path = SingleGraphicPath(name);
        if (path.isEmpty() || !fileExists(path)) {
            Inform(QString::fromLatin1(kGraphicMissing)
                + QDir::toNativeSeparators(path.isEmpty() ? name : path));
            return 0;
        }
        return container.appendPages(PicturePages(path));
    }
    int added = 0;
    for (int page = 1; page <= pageCount; ++page) {
        const QString path = NumberedGraphicPath(name, page);
        if (path.isEmpty() || !fileExists(path)) {
            Inform(QString::fromLatin1(kGraphicMissing) + name);
            continue;
        }
        added += container.appendPages(PicturePages(path));
    }
    return added;
}

Report* CartSubmittalPreview()
{
    return sPreview;
}

int GatherCombinedSubmittal(RecordSource walk, rptCombined& container, bool noDriveInfo, bool noMotorInfo,
    const std::function<void(RecordSource::Bookmark line)>& onComputedFan)
{
    for (walk.moveFirst(); !walk.eof(); walk.moveNext()) {
        if (IsFanLine(walk) && NeedsComputedSubmittal(walk.text(QStringLiteral("Series")))
            && !LineHasDuty(walk)) {
            Inform(QString::fromLatin1(kNoDutyCombined));
            return -1;
        }
    }

    int pageCount = 0;
    bool refused = false;
    Hourglass hourglass;
    // Each kept line is rated and drawn through the selection's own module state; the selection
    // windows get their fan back at the end.
    const CurrentSelectionKept selection;
    for (walk.moveFirst(); !walk.eof(); walk.moveNext()) {
        if (!IsFanLine(walk) || !NeedsComputedSubmittal(walk.text(QStringLiteral("Series"))))
            continue;
        if (onComputedFan)
            onComputedFan(walk.bookmark());
        SetFanGlobals(walk);
        const QSqlRecord record = RecordOf(walk);
        const PlenumAnswersInEffect plenum(gSelModel, LinePlenumAnswers(record));
        try {
            BuildSubmittalFiles(record);
        } catch (const DutyNotRated& notRated) {
            // Its box is the one word about that line; the other lines' pages are printed.
            Hourglass::restore();
            ShowError(ErrorText(notRated));
            hourglass.show();
            refused = true;
            continue;
        }
        hourglass.show();
        pageCount += container.appendPages(ComputedPages(noDriveInfo, noMotorInfo));
    }

    hourglass.show();
    QStringList gathered;
    for (walk.moveFirst(); !walk.eof(); walk.moveNext()) {
        int16_t pages = 0;
        const QString name = FindProductDocuments(
            walk.text(QStringLiteral("Series")), walk.text(QStringLiteral("Item Name")), pages);
        if (name.isEmpty() || !IsFanLine(walk) || gathered.contains(name))
            continue;
        if (gathered.size() >= kMaxGraphicNames)
            throw std::runtime_error(
                QStringLiteral("A combined submittal gathers the documents of at most %1 products.")
                    .arg(kMaxGraphicNames)
                    .toStdString());
        gathered << name;
        pageCount += GatherProductPages(container, name, pages);
    }

    if (pageCount > 0)
        container.setPrintRange(1, pageCount);
    // Nothing to show but what the boxes said.
    if (pageCount == 0 && refused)
        return -1;
    return pageCount;
}

// The kept line is rated, drawn and printed (and its drive may be changed) through the
// selection's own module state; the selection windows get their fan back when the command ends,
// however it ends.
void CartSubmittal(frmCart& cart)
{
    Guarded([&cart] {
        const CurrentSelectionKept selection;
        SingleSubmittal(cart);
    });
}

void CartCombinedSubmittal(frmCart& cart)
{
    Guarded([&cart] { CombinedSubmittal(cart); });
}

void InstallCartSubmittals()
{
    CartSubmittals().submittal = [](frmCart& cart) { CartSubmittal(cart); };
    CartSubmittals().combined = [](frmCart& cart) { CartCombinedSubmittal(cart); };
}
