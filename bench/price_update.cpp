// Price updates. Targets: merging the demo update set into the demo price database with its
// change log under 1 s; expanding the demo update set's tmpprice.dat into tmpPrice.mdb under
// 50 ms (until the demo update set can be written, the demo's own zepprice.mdb compressed stands
// in for it; the bench's label says which).
//
//   build/bench/price_update

#include "demodata/compressed_writer.h"
#include "demodata/demo_folder.h"
#include "demodata/price_database.h"
#include "demodata/price_update_set.h"
#include "updates/compressed_file.h"
#include "updates/price_merge.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "shell/globals.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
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

void BM_MergeDemoUpdate(benchmark::State& state)
{
    EnsureApplication();
    QTemporaryDir folder;
    const QString localMaster = folder.filePath(QStringLiteral("local.mdb"));
    const QString updateMaster = folder.filePath(QStringLiteral("update.mdb"));
    QString error;
    try {
        demodata::WritePriceDatabase(localMaster, demodata::DemoOptions());
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
        return;
    }
    if (!WriteUpdatePriceDatabase(updateMaster, &error)) {
        state.SkipWithError(qPrintable(error));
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
}
BENCHMARK(BM_MergeDemoUpdate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
