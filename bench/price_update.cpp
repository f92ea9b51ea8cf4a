// Price updates. Targets: merging the demo update set into the demo price database with its
// change log under 1 s, and an update of 5,000 blowers in the shape the generator writes (its
// option index included) under 0.5 s of CPU, 15,000 blowers no more than three times that;
// expanding the demo update set's tmpprice.dat into tmpPrice.mdb under 50 ms (until the demo
// update set can be written, the demo's own zepprice.mdb compressed stands in for it; the bench's
// label says which). PRICE_MERGE_KEEP=<folder> keeps each case's merged database and change log;
// PRICE_MERGE_MASTERS=<folder> keeps the databases merged and takes them from there on later runs.
//
//   build/bench/price_update

#include "demodata/compressed_writer.h"
#include "demodata/demo_folder.h"
#include "demodata/price_database.h"
#include "demodata/price_update_set.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "updates/compressed_file.h"
#include "updates/price_merge.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <exception>

namespace {

void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "price_update";
    static char* argv[] = { name, nullptr };
    new QCoreApplication(argc, argv);
}

// Writes the compressed update into folder; its label, or an empty text with the reason in error.
QString WriteCompressedUpdate(const QString& folder, const QString& packed, QString& error)
{
    const QString plain = folder + QStringLiteral("/update.mdb");
    QString label = QStringLiteral("demo update set");
    if (!WriteUpdatePriceDatabase(plain, &error)) {
        label = QStringLiteral("demo zepprice.mdb");
        QFile::remove(plain);
        try {
            demodata::WritePriceDatabase(plain, demodata::DemoOptions());
        } catch (const std::exception& failure) {
            error = QString::fromUtf8(failure.what());
            return QString();
        }
    }
    if (!CompressFileForDownload(plain, packed, &error))
        return QString();
    return label
        + QStringLiteral(", %1 KB compressed, %2 KB expanded")
              .arg(QFileInfo(packed).size() / 1024)
              .arg(QFileInfo(plain).size() / 1024);
}

void BM_ExpandUpdate(benchmark::State& state)
{
    EnsureApplication();
    QTemporaryDir folder;
    const QString packed = folder.filePath(QStringLiteral("tmpprice.dat"));
    const QString target = folder.filePath(QStringLiteral("tmpPrice.mdb"));
    QString error;
    const QString label = WriteCompressedUpdate(folder.path(), packed, error);
    if (label.isEmpty()) {
        state.SkipWithError(qPrintable(QStringLiteral("no update to expand: ") + error));
        return;
    }
    for (auto _ : state) {
        int32_t code = 0;
        if (!UncompressFile(packed, target, code, true)) {
            state.SkipWithError(qPrintable(QStringLiteral("expanding failed with code %1").arg(code)));
            return;
        }
    }
    state.SetLabel(label.toStdString());
}
BENCHMARK(BM_ExpandUpdate)->Unit(benchmark::kMillisecond);

// Boxes would mean a failed merge: counted, and the bench stops on the first.
class CountedBoxes : public platform::MessageService {
public:
    int show(const platform::MessageRequest& request) override
    {
        ++shown;
        last = request.text;
        return platform::ResultOk;
    }
    int shown = 0;
    QString last;
};

struct MergeSize {
    int blowers = 0;
    int optionIndex = 0;
};

MergeSize SizeOf(const QString& path)
{
    auto db = platform::SqlDatabase::openFile(path, true);
    return { db->scalar(QStringLiteral("select count(*) from [Blowers]")).toInt(),
        db->scalar(QStringLiteral("select count(*) from [Option Index]")).toInt() };
}

// Where a run keeps what each merge wrote (the merged database and its change log, under the
// case's name), so that two builds of the merge can be compared byte for byte; unset, nothing is
// kept.
const char* const kKeepVariable = "PRICE_MERGE_KEEP";

void KeepResult(const QString& folder, const QString& name, const QString& local)
{
    const QString keep = QString::fromLocal8Bit(qgetenv(kKeepVariable));
    if (keep.isEmpty())
        return;
    QDir().mkpath(keep);
    QFile::remove(keep + QLatin1Char('/') + name + QStringLiteral(".mdb"));
    QFile::copy(local, keep + QLatin1Char('/') + name + QStringLiteral(".mdb"));
    for (const QFileInfo& log : QDir(folder).entryInfoList({ QStringLiteral("zxwebprice.*") }, QDir::Files)) {
        QFile::remove(keep + QLatin1Char('/') + name + QStringLiteral(".log"));
        QFile::copy(log.absoluteFilePath(), keep + QLatin1Char('/') + name + QStringLiteral(".log"));
    }
}

// Where a run keeps the databases it merges (the generator's, before the update's prices are
// changed), so that a later run under a profiler merges the same without writing them again; unset,
// they are written for every run.
const char* const kMastersVariable = "PRICE_MERGE_MASTERS";

QString MasterPath(const QString& name, const char* which)
{
    const QString folder = QString::fromLocal8Bit(qgetenv(kMastersVariable));
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name + QLatin1String(which);
}

bool CachedMasters(const QString& name, const QString& local, const QString& update)
{
    const QString keptLocal = MasterPath(name, "-local.mdb");
    const QString keptUpdate = MasterPath(name, "-update.mdb");
    return !keptLocal.isEmpty() && QFile::exists(keptLocal) && QFile::exists(keptUpdate)
        && QFile::copy(keptLocal, local) && QFile::copy(keptUpdate, update);
}

void KeepMasters(const QString& name, const QString& local, const QString& update)
{
    if (MasterPath(name, "").isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(qgetenv(kMastersVariable)));
    QFile::copy(local, MasterPath(name, "-local.mdb"));
    QFile::copy(update, MasterPath(name, "-update.mdb"));
}

// The generator's update merged into the generator's price database, both written by the
// generator at one catalogue scale (model factor, series factor: 1 and 1 the demo's own, 2 and 4
// the large folder's, 2 and 3 about 5,000 blowers, 3 and 7 about 15,000), so that the option index
// has the density the generator writes at that size. A third argument of 1 gives every blower and
// option index row of the update a new price, so that every row is rewritten (a maker's general
// price rise) instead of the update's few changes.
void BM_MergeDemoUpdate(benchmark::State& state)
{
    EnsureApplication();
    QTemporaryDir folder;
    const QString localMaster = folder.filePath(QStringLiteral("local.mdb"));
    const QString updateMaster = folder.filePath(QStringLiteral("update.mdb"));
    demodata::DemoOptions options;
    options.catalogue.modelFactor = int(state.range(0));
    options.catalogue.seriesFactor = int(state.range(1));
    const bool repriced = state.range(2) != 0;
    const QString name = QStringLiteral("merge-%1-%2%3")
                             .arg(options.catalogue.modelFactor)
                             .arg(options.catalogue.seriesFactor)
                             .arg(repriced ? QStringLiteral("-repriced") : QString());
    QString error;
    try {
        if (!CachedMasters(name, localMaster, updateMaster)) {
            demodata::WritePriceDatabase(localMaster, options);
            if (!WriteUpdatePriceDatabase(updateMaster, &error, options)) {
                state.SkipWithError(qPrintable(error));
                return;
            }
            KeepMasters(name, localMaster, updateMaster);
        }
        if (repriced) {
            auto update = platform::SqlDatabase::openFile(updateMaster);
            for (const char* table : { "Blowers", "Option Index" })
                update->execute(QStringLiteral("update [%1] set [US Price] = [US Price] + 5, "
                                               "[Canada Price] = [Canada Price] + 7")
                                    .arg(QLatin1String(table)));
        }
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
        return;
    }
    auto boxes = std::make_shared<CountedBoxes>();
    platform::setMessageService(boxes);
    gAppPath = folder.path();
    const QString local = folder.filePath(QStringLiteral("zepprice.mdb"));
    const QString update = folder.filePath(QStringLiteral("tmpPrice.mdb"));
    for (auto _ : state) {
        state.PauseTiming();
        gPriceDb.reset();
        QFile::remove(local);
        QFile::remove(update);
        for (const QFileInfo& log :
            QDir(folder.path()).entryInfoList({ QStringLiteral("zxwebprice.*") }, QDir::Files))
            QFile::remove(log.absoluteFilePath());
        QFile::copy(localMaster, local);
        QFile::copy(updateMaster, update);
        QFile::setPermissions(local, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::setPermissions(update, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        gPriceDb = platform::SqlDatabase::openFile(local);
        state.ResumeTiming();
        if (MergePriceUpdate() != PriceMergeResult::Merged || boxes->shown > 0) {
            state.SkipWithError(qPrintable(QStringLiteral("the merge failed: ") + boxes->last));
            break;
        }
    }
    gPriceDb.reset();
    KeepResult(folder.path(), name, local);
    const MergeSize localSize = SizeOf(localMaster);
    const MergeSize updateSize = SizeOf(updateMaster);
    state.SetLabel(
        QStringLiteral("%1 local blowers, %2 in the update; %3 and %4 option index rows (%5 a blower)%6")
            .arg(localSize.blowers)
            .arg(updateSize.blowers)
            .arg(localSize.optionIndex)
            .arg(updateSize.optionIndex)
            .arg(double(localSize.optionIndex) / localSize.blowers, 0, 'f', 1)
            .arg(repriced ? QStringLiteral("; every price new") : QString())
            .toStdString());
}
BENCHMARK(BM_MergeDemoUpdate)
    ->Args({ 1, 1, 0 })
    ->Args({ 2, 4, 0 })
    ->Args({ 2, 3, 0 })
    ->Args({ 3, 7, 0 })
    ->Args({ 2, 3, 1 })
    ->Args({ 3, 7, 1 })
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
