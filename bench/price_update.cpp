// Price updates. Targets: merging the demo update set into the demo price database with its
// change log under 1 s, and an update of 5,000 blowers with its option index under 1 s, the time
// growing linearly with the catalogue (10,000 and 15,000 blowers show the slope); expanding the
// demo update set's tmpprice.dat into tmpPrice.mdb under 50 ms (until the demo update set can be
// written, the demo's own zepprice.mdb compressed stands in for it; the bench's label says which).
//
//   build/bench/price_update

#include "demodata/compressed_writer.h"
#include "demodata/demo_folder.h"
#include "demodata/price_database.h"
#include "demodata/price_update_set.h"
#include "engine/series_rules.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "updates/compressed_file.h"
#include "updates/price_merge.h"

#include <QCoreApplication>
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

// The columns of a table but its own row counter, and each as the copy selects it: a column of
// renamed gets a suffix (a parameter of its own, in column order) behind a value that is not empty.
struct CopiedColumns {
    QString names;
    QString values;
    int suffixes = 0;
    QVariantList bound(const QString& suffix, const QVariantList& more = {}) const
    {
        QVariantList bound;
        for (int i = 0; i < suffixes; ++i)
            bound << suffix;
        return bound + more;
    }
};

CopiedColumns CopyColumns(platform::SqlDatabase& db, const QString& table, const QStringList& renamed)
{
    CopiedColumns copied;
    QStringList names;
    QStringList values;
    for (const QSqlRecord& column :
        db.rows(QStringLiteral("select name, pk from pragma_table_info(?) order by cid"), { table })) {
        const QString name = column.value(0).toString();
        if (column.value(1).toInt() != 0)
            continue;
        const QString quoted = QLatin1Char('[') + name + QLatin1Char(']');
        names << quoted;
        if (renamed.contains(name)) {
            values << QStringLiteral("case when ifnull(%1,'')='' then %1 else %1||? end").arg(quoted);
            ++copied.suffixes;
        } else {
            values << quoted;
        }
    }
    copied.names = names.join(QLatin1String(", "));
    copied.values = values.join(QLatin1String(", "));
    return copied;
}

// A larger maker's price database made from the demo's: copies of its blowers until there are
// target of them, each copy under series of its own ("785" becomes "785X2"), model and part
// number suffixed alike, with the series rows and option index rows of what it copies: the rows
// of its series, and the rows the generator writes under each model (by the model's name and by
// its size stem), so that the option index grows with the models as a maker's does. The local
// database and the update grow alike, so that they differ as the demo's two do.
void GrowCatalogue(platform::SqlDatabase& db, int target)
{
    const QVariant lastBlower = db.scalar(QStringLiteral("select max(rowid) from [Blowers]"));
    const QVariant lastIndex = db.scalar(QStringLiteral("select max(rowid) from [Option Index]"));
    const QVariant lastSeries = db.scalar(QStringLiteral("select max(rowid) from [Series]"));
    const auto blowers = CopyColumns(db, QStringLiteral("Blowers"), { "Series", "Model", "Part Number" });
    const auto index = CopyColumns(db, QStringLiteral("Option Index"), { "Series", "Model" });
    const auto series = CopyColumns(db, QStringLiteral("Series"), { "Series" });
    int count = db.scalar(QStringLiteral("select count(*) from [Blowers]")).toInt();
    db.inTransaction([&] {
        for (int copy = 2; count < target; ++copy) {
            const QString suffix = QStringLiteral("X%1").arg(copy);
            db.execute(QStringLiteral("drop table if exists temp.[Copied]"));
            db.execute(QStringLiteral(
                           "create temp table [Copied] as select rowid as id, [Series] from main.[Blowers] "
                           "where rowid <= ? order by rowid limit ?"),
                { lastBlower, target - count });
            db.execute(QStringLiteral("insert into main.[Blowers] (%1) select %2 from main.[Blowers] "
                                      "where rowid in (select id from temp.[Copied]) order by rowid")
                           .arg(blowers.names, blowers.values),
                blowers.bound(suffix));
            db.execute(QStringLiteral("drop table if exists temp.[CopiedModels]"));
            db.execute(
                QStringLiteral("create temp table [CopiedModels] ([Model] text collate nocase primary key)"));
            for (const QSqlRecord& row :
                db.rows(QStringLiteral("select distinct [Model] from main.[Blowers] where rowid in (select "
                                       "id from temp.[Copied])"))) {
                const QString model = row.value(0).toString();
                for (const QString& key : { model, ModelSizeStem(model) })
                    db.execute(
                        QStringLiteral("insert or ignore into temp.[CopiedModels] values (?)"), { key });
            }
            db.execute(
                QStringLiteral("insert into main.[Option Index] (%1) select %2 from main.[Option Index] "
                               "where rowid <= ? and ([Series] in (select [Series] from temp.[Copied]) "
                               "or [Model] in (select [Model] from temp.[CopiedModels])) order by rowid")
                    .arg(index.names, index.values),
                index.bound(suffix, { lastIndex }));
            db.execute(QStringLiteral("insert into main.[Series] (%1) select %2 from main.[Series] "
                                      "where rowid <= ? and [Series] in (select [Series] from temp.[Copied]) "
                                      "order by rowid")
                           .arg(series.names, series.values),
                series.bound(suffix, { lastSeries }));
            count = db.scalar(QStringLiteral("select count(*) from [Blowers]")).toInt();
        }
        db.execute(QStringLiteral("drop table if exists temp.[Copied]"));
        db.execute(QStringLiteral("drop table if exists temp.[CopiedModels]"));
    });
}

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

// The demo update merged into the demo price database; with a first argument, both grown to
// that many blowers first (0: the demo's own size). A second argument of 1 gives every blower and
// option index row of the update a new price, so that every row is rewritten (a maker's general
// price rise) instead of the demo update's few changes.
void BM_MergeDemoUpdate(benchmark::State& state)
{
    EnsureApplication();
    QTemporaryDir folder;
    const QString localMaster = folder.filePath(QStringLiteral("local.mdb"));
    const QString updateMaster = folder.filePath(QStringLiteral("update.mdb"));
    const int target = int(state.range(0));
    const bool repriced = state.range(1) != 0;
    QString error;
    try {
        demodata::WritePriceDatabase(localMaster, demodata::DemoOptions());
        if (!WriteUpdatePriceDatabase(updateMaster, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        if (target > 0) {
            for (const QString& master : { localMaster, updateMaster })
                GrowCatalogue(*platform::SqlDatabase::openFile(master), target);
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
    const MergeSize localSize = SizeOf(localMaster);
    const MergeSize updateSize = SizeOf(updateMaster);
    state.SetLabel(QStringLiteral("%1 local blowers, %2 in the update; %3 and %4 option index rows%5")
                       .arg(localSize.blowers)
                       .arg(updateSize.blowers)
                       .arg(localSize.optionIndex)
                       .arg(updateSize.optionIndex)
                       .arg(repriced ? QStringLiteral("; every price new") : QString())
                       .toStdString());
}
BENCHMARK(BM_MergeDemoUpdate)
    ->Args({ 0, 0 })
    ->Args({ 5000, 0 })
    ->Args({ 10000, 0 })
    ->Args({ 15000, 0 })
    ->Args({ 5000, 1 })
    ->Args({ 15000, 1 })
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
