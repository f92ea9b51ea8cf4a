/*
 * Builds a demo program folder by running the demodata writers one after another, each given the
 * folder or subfolder it fills. PrepareFolder decides first whether the target may be used, and
 * the marker written right after it lets a later run recognise the folder and empty it.
 * IsDemoFolder compares with the same constant that WriteMarker writes, so the two must change
 * together. A failure leaves as an exception without undoing what was written, and the summary is
 * filled only once the writers have finished.
 */
#include "demodata/demo_folder.h"

#include "demodata/altitude_file.h"
#include "demodata/arrangements.h"
#include "demodata/catalogue_tables.h"
#include "demodata/centre_lines.h"
#include "demodata/coil_records.h"
#include "demodata/dd_models.h"
#include "demodata/demo_catalogue.h"
#include "demodata/drive_catalogue.h"
#include "demodata/first_run_data.h"
#include "demodata/help_documents.h"
#include "demodata/mail_contacts.h"
#include "demodata/model_pictures.h"
#include "demodata/models_file.h"
#include "demodata/no_selection_products.h"
#include "demodata/option_pages.h"
#include "demodata/pictures.h"
#include "demodata/price_bench_models.h"
#include "demodata/price_database.h"
#include "demodata/project_files.h"
#include "demodata/sample_reports.h"
#include "demodata/series_features.h"
#include "demodata/series_file.h"
#include "demodata/setup_files.h"
#include "demodata/shaft_bearings.h"
#include "demodata/sizes_file.h"
#include "demodata/sound_file.h"
#include "demodata/submittal_project.h"

#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace demodata {
namespace {

// Folders are recognised by this exact text. After a change to it, folders written with the old
// text are refused by PrepareFolder as the user's own content.
constexpr const char* kMarkerLine = "Zephal13 demo program folder, written by zephal-demodata.";

// A missing folder is made; an empty one is taken; one that this generator wrote is emptied; any
// other content is the user's and stays untouched.
void PrepareFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        throw std::runtime_error(QStringLiteral("%1 is a file, not a folder").arg(folder).toStdString());
    QDir dir(folder);
    if (!dir.exists()) {
        if (!QDir().mkpath(folder))
            throw std::runtime_error(QStringLiteral("Cannot create the folder %1").arg(folder).toStdString());
        return;
    }
    // Hidden and system entries are asked for so that a folder holding only those does not pass as
    // empty. Without NoDotAndDotDot the list would hold "." and "..", and the removal below would
    // act on them.
    const QFileInfoList entries
        = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (entries.isEmpty())
        return;
    // This test has to stay ahead of the removal loop, as nothing after it asks whose files they
    // are.
    if (!IsDemoFolder(folder))
        throw std::runtime_error(QStringLiteral("%1 is not empty and was not written by zephal-demodata; "
                                                "choose an empty or new folder")
                                     .arg(folder)
                                     .toStdString());
    for (const QFileInfo& entry : entries) {
        // A link to a folder goes to QFile::remove, so that the recursive removal is not started
        // on content that lies outside the demo folder.
        const bool removed = entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                                 : QFile::remove(entry.filePath());
        if (!removed)
            throw std::runtime_error(QStringLiteral("Cannot remove %1").arg(entry.filePath()).toStdString());
    }
}

void WriteMarker(const QString& folder)
{
    QString error;
    if (!platform::writeTextLines(
            QDir(folder).filePath(DemoMarkerFileName()), { QString::fromLatin1(kMarkerLine) }, &error))
        throw std::runtime_error(QStringLiteral("Cannot write in %1: %2").arg(folder, error).toStdString());
}

} // namespace

QString DemoMarkerFileName()
{
    return QStringLiteral("DemoFolder.txt");
}

// Only the first line counts, and trimming it makes the kind of line ending irrelevant. A marker
// that is missing or cannot be opened gives false, which makes PrepareFolder refuse a folder with
// content.
bool IsDemoFolder(const QString& folder)
{
    QFile file(QDir(folder).filePath(DemoMarkerFileName()));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.readLine().trimmed() == QByteArray(kMarkerLine);
}

DemoOptions LargeDemoOptions()
{
    DemoOptions options;
    options.catalogue.modelFactor = 2;
    options.catalogue.seriesFactor = 4;
    options.projectLines = { 48, 498, 4998 };
    return options;
}

void WriteDemoFolder(const QString& folder, const DemoOptions& options, DemoSummary* summary)
{
    // A named local lives until the function returns, so it spans the writers below and the counts
    // for the summary; an unnamed temporary would be gone after this statement.
    const ScopedCatalogueScale scale(options.catalogue);
    PrepareFolder(folder);
    // Written before the other files, so that a run which stops halfway leaves a folder the next
    // run can empty instead of refusing it.
    WriteMarker(folder);
    CreateProgramFolders(folder);

    WriteSetupFile(folder);
    if (!options.firstRun) {
        WriteFirstRunMarker(folder, false);
        WritePriceRegionMarker(folder, DemoCompany().prov);
    }

    WriteCatalogueTables(DatabaseFolder(folder), options.firstRun);

    const QDir data(DataFolder(folder));
    // One list serves MODELS.DTA, sound.dta and the centre-line files, so the three agree on which
    // models have curves. A second, separately filtered list could let them drift apart.
    const QList<DemoModel> curveModels = CurveRatedModels();
    QList<ModelRecord> records;
    for (const DemoModel& m : curveModels)
        records.append(BuildModelRecord(m));
    WriteModelsFile(data.filePath(QStringLiteral("MODELS.DTA")), records);
    // The direct-drive tap models are listed under their catalogue names, sound and all.
    WriteSoundFile(data.filePath(QStringLiteral("sound.dta")), curveModels + DirectDriveSoundModels());
    WriteSizesFile(data.filePath(QStringLiteral("SIZES.DTA")), DemoModels());
    WriteCentreLineFiles(data.filePath(QStringLiteral("Centline")), curveModels);
    WriteAltitudeFile(data.filePath(QStringLiteral("altfile.dta")));
    WriteSeriesFile(data.path());
    // The demo user has switched on the series that a new installation keeps hidden.
    WriteSeriesAccessMarkers(data.path(),
        { QStringLiteral("585C.dat"), QStringLiteral("V2N105.dat"), QStringLiteral("Vostrel.dat"),
            QStringLiteral("GKDI.dat") });

    WriteSeriesFeatures(DatabaseFolder(folder));

    // WriteProjectFiles further down is handed the path of this database, so keep this call ahead
    // of it and the two file names equal.
    const PriceDatabaseCounts counts
        = WritePriceDatabase(QDir(DatabaseFolder(folder)).filePath(QStringLiteral("zepprice.mdb")), options);

    WritePictures(IconsFolder(folder));
    WriteOptionPages(IconsFolder(folder));
    WriteSubmittalProductPages(IconsFolder(folder));
    WriteNoSelectionProductPictures(IconsFolder(folder));
    WriteWorkbenchFiles(data.path());
    WriteModelPictures(data.path());
    WriteArrangementPictures(data.path());
    WriteShaftBearingData(DatabaseFolder(folder), data.path());
    WriteDriveCatalogue(data.path());
    WritePulleyXTable(DatabaseFolder(folder));
    WriteMotorPositionPictures(data.path());
    WriteSampleReports(data.filePath(QStringLiteral("REPORTS")));
    WriteProjectFiles(data.filePath(QStringLiteral("REPORTS")),
        QDir(DatabaseFolder(folder)).filePath(QStringLiteral("zepprice.mdb")));
    WriteHelpDocuments(data.filePath(QStringLiteral("help")));
    WriteCoilProgramFolder(QDir(folder).filePath(QStringLiteral("KELVANE")));
    WriteMailContacts(folder);
    // An earlier version's program folder beside ours: the first-run welcome can take the company
    // from it, and the project finder's "Import All" can be pointed at its price database.
    WriteEarlierInstallation(QDir(folder).filePath(QStringLiteral("Zephal12")));

    // Callers may pass null. The curve model count is the number of records given to
    // WriteModelsFile, while the price figures come from the database writer's own counts.
    if (summary) {
        summary->series = counts.series;
        summary->blowers = counts.blowers;
        summary->curveModels = static_cast<int>(records.size());
        summary->directDriveModels = static_cast<int>(DirectDriveModels().size());
        summary->motors = counts.motors;
        summary->options = counts.options;
        summary->parts = counts.parts;
    }
}

QString SummaryLine(const QString& folder, const DemoOptions& options, const DemoSummary& summary)
{
    const QString setup = options.firstRun
        ? QStringLiteral("as a new installation (first-run dialog due)")
        : QStringLiteral("for %1, %2, US prices").arg(DemoCompany().name, DemoCompany().prov);
    // Each single arg call fills the lowest-numbered marker still left. The speed-tap count stands
    // mid-sentence as %9, so its call has to be the last in the chain, after the parts have taken
    // %8.
    return QStringLiteral(
        "Demo program folder %1 written %2: %3 series, %4 blowers (%5 with curves, %9 with speed taps), "
        "%6 motors, %7 options, %8 parts.")
        .arg(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()), setup)
        .arg(summary.series)
        .arg(summary.blowers)
        .arg(summary.curveModels)
        .arg(summary.motors)
        .arg(summary.options)
        .arg(summary.parts)
        .arg(summary.directDriveModels);
}

} // namespace demodata
