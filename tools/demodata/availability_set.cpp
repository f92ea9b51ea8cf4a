/*
 * Produces the demo stock list as a database and packs it into the archive ZXTrans.Zip.
 * WriteAvailabilityArchive has WriteAvailabilityDatabase fill a temporary file, compresses that,
 * deletes it and only then swaps the result in for the old archive. The rows come from a fixed
 * list and from a generated one for the duct blowers, both handed over as StockLine values that
 * merely point to their texts. Failures leave as std::runtime_error with the path in the message.
 */
#include "demodata/availability_set.h"

#include "demodata/compressed_writer.h"
#include "platform/db_error.h"
#include "platform/sql_database.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <stdexcept>

using platform::SqlDatabase;

namespace demodata {
namespace {

// Holds bare pointers and owns nothing, so the texts must be literals or otherwise outlive the
// line.
struct StockLine {
    const char* series; // the code the maker keeps the stock under
    const char* description;
    // Kept as text because it is not always a number: "7.5", "3 (crated)" and an empty string all
    // occur.
    const char* stock; // as the maker's system writes it
};

// Stock of the demo series. The DWDI blowers E and EDD are kept under EBD and EDD-dmb; a few
// counts carry decimals (part crates) or a word after the number, as the maker's export has them.
const QList<StockLine>& StockLines()
{
    static const QList<StockLine> lines {
        { "485", "485-10 Roof Exhauster, 1/4 HP ODP 115/1", "14" },
        { "485", "485-12 Roof Exhauster, 1/3 HP ODP 115/1", "9" },
        { "485", "485-15 Roof Exhauster, 1/2 HP ODP 115/1", "6" },
        { "485", "485-18 Roof Exhauster, 3/4 HP ODP 460/3", "3 (crated)" },
        { "485", "485-24 Roof Exhauster, 1 1/2 HP ODP 460/3", "2" },
        { "885", "885-10 Utility Blower, Arr. 10, less motor", "11" },
        { "885", "885-12 Utility Blower, Arr. 10, less motor", "7.5" },
        { "885", "885-15 Utility Blower, Arr. 10, 1 HP TEFC 460/3", "4" },
        { "GK", "GK-12 BI Utility Blower, Arr. 10, 1 HP TEFC", "5" },
        { "GK", "GK-15 BI Utility Blower, Arr. 10, 2 HP TEFC", "3" },
        { "GK", "GK-18 BI Utility Blower, Arr. 10, 3 HP TEFC", "1" },
        { "GK", "GK-20 BI Utility Blower, Arr. 10, less motor", "0" },
        { "385", "385-10 Exhauster, Belt Drive, 1/3 HP ODP", "8" },
        { "385", "385-12 Exhauster, Belt Drive, 1/2 HP ODP", "12.5" },
        { "EBD", "E-9 FC DWDI Blower, Class I, less motor", "16" },
        { "EBD", "E-10 FC DWDI Blower, Class I, less motor", "13.5" },
        { "EBD", "E-12 FC DWDI Blower, Class I, less motor", "10" },
        { "EBD", "E-15 FC DWDI Blower, Class II, less motor", "4 on order" },
        { "EDD-dmb", "EDD-9 Direct Drive DWDI Blower, 1/3 HP PSC 115/1", "21" },
        { "EDD-dmb", "EDD-10 Direct Drive DWDI Blower, 1/2 HP PSC 115/1", "17" },
        { "EDD-dmb", "EDD-11 Direct Drive DWDI Blower, 3/4 HP PSC 208-230/1", "" },
        { "RG", "RG-14 Downblast Exhauster, Heavy Duty, 1/2 HP ODP", "6" },
        { "RG", "RG-18 Downblast Exhauster, Heavy Duty, 1 HP ODP", "2" },
        { "VJNUB", "VJNUB-12 Upblast Exhauster, 1/3 HP ODP 115/1", "10" },
        { "VJNUB", "VJNUB-16 Upblast Exhauster, 3/4 HP ODP 115/1", "5" },
        { "XRH-B", "XRH-B-12 Square Inline Blower, 1/2 HP ODP", "7" },
        { "XRH-B", "XRH-B-15 Square Inline Blower, 1 HP ODP", "3" },
        { "585", "585-12 FC DWDI Framed Blower, Class I", "2" },
        { "KXJ", "KXJ-10 Ventilating Set, 1/2 HP ODP", "4" },
        { "KXJ", "KXJ-12 Ventilating Set, 3/4 HP ODP", "2.5" },
    };
    return lines;
}

// The inline duct blower is the maker's best seller: every size with every stocked motor, more
// rows than the look-up shows without scrolling.
QList<StockLine> DuctBlowerLines()
{
    // Owns the generated texts, description and stock in turn. It is static because the returned
    // lines point into it; it is filled on the first call and must not change afterwards.
    static QList<QByteArray> texts;
    if (texts.isEmpty()) {
        const int sizes[] = { 8, 10, 12, 14, 16, 18, 20, 22, 24, 27, 30 };
        const char* motors[] = { "less motor", "1/2 HP ODP 115/1", "1 HP TEFC 460/3" };
        const char* stocks[] = { "12", "6", "3", "9", "4", "1", "7", "2", "0", "5 (demo units)", "1" };
        int k = 0;
        for (int size : sizes) {
            int m = 0;
            for (const char* motor : motors) {
                texts << QByteArray("785-") + QByteArray::number(size) + " Inline Duct Blower, " + motor;
                // Steps through the counts by size and motor, so neighbouring sizes differ: size 8
                // gets 12, 6 and 3, size 10 gets 6, 3 and 9. The remainder wraps the last size,
                // 30, round to 1, 12 and 6.
                texts << QByteArray(stocks[(k + m) % std::size(stocks)]);
                ++m;
            }
            ++k;
        }
    }
    QList<StockLine> lines;
    // Takes the texts in pairs, so the 66 texts of 11 sizes with 3 motors give 33 lines.
    for (qsizetype i = 0; i + 1 < texts.size(); i += 2)
        lines.append({ "785", texts[i].constData(), texts[i + 1].constData() });
    return lines;
}

void Fail(const QString& reason)
{
    throw std::runtime_error(reason.toStdString());
}

} // namespace

QDate DemoInventoryDate()
{
    const QDate today = QDate::currentDate();
    // Goes back to the Monday of the current week, as Qt counts Monday as 1 and Sunday as 7: a
    // Wednesday moves by 1 - 3 = -2 days, a Sunday by -6. The date therefore never lies in the
    // future.
    return today.addDays(1 - today.dayOfWeek());
}

void WriteAvailabilityDatabase(const QString& path, int dataVersion, const QDate& inventoryDate)
{
    // Clears an earlier file so that its tables are not in the way of the new ones. The result is
    // ignored, since having no file to remove is normal.
    QFile::remove(path);
    try {
        auto db = SqlDatabase::createFile(path);
        db->execute(
            QStringLiteral("CREATE TABLE [Settings] ([InvDate] DATETIME, [MDB Data Version] INTEGER)"));
        db->execute(QStringLiteral("INSERT INTO [Settings] ([InvDate], [MDB Data Version]) VALUES (?, ?)"),
            { inventoryDate.toString(Qt::ISODate), dataVersion });
        db->execute(
            QStringLiteral("CREATE TABLE [WebStock] ([ID] INTEGER PRIMARY KEY, [Series] TEXT COLLATE NOCASE, "
                           "[Desc] TEXT COLLATE NOCASE, [Bstock] TEXT)"));
        db->execute(QStringLiteral("CREATE INDEX [Series] ON [WebStock] ([Series])"));
        // Puts all 63 rows into one transaction instead of committing each insert by itself.
        db->inTransaction([&] {
            for (const StockLine& line : StockLines() + DuctBlowerLines())
                db->execute(
                    QStringLiteral("INSERT INTO [WebStock] ([Series], [Desc], [Bstock]) VALUES (?, ?, ?)"),
                    { QString::fromLatin1(line.series), QString::fromLatin1(line.description),
                        QString::fromLatin1(line.stock) });
        });
    } catch (const std::exception& error) {
        // Whatever went wrong above reaches the caller as one exception type with the path added.
        Fail(QStringLiteral("Cannot write %1: %2").arg(path, platform::ErrorText(error)));
    }
}

void WriteAvailabilityArchive(const QString& remoteFolder, int dataVersion)
{
    const QDir remote(remoteFolder);
    // The temporary files lie beside the target, so the final step is a rename within one folder.
    const QString database = remote.filePath(QStringLiteral("curavail.dat.new"));
    const QString packed = remote.filePath(QStringLiteral("ZXTrans.Zip.new"));
    const QString target = remote.filePath(QStringLiteral("ZXTrans.Zip"));
    QString error;
    WriteAvailabilityDatabase(database, dataVersion, DemoInventoryDate());
    // The result is kept rather than tested at once, so that the unpacked database is removed in
    // either case.
    const bool written = CompressFileForDownload(database, packed, &error);
    QFile::remove(database);
    if (!written) {
        QFile::remove(packed);
        Fail(QStringLiteral("Cannot write %1: %2").arg(target, error));
    }
    // QFile::rename() refuses to overwrite, so the old archive has to go first. Up to this point
    // it is untouched, and a failed build or compression leaves it as it was.
    QFile::remove(target);
    if (!QFile::rename(packed, target)) {
        QFile::remove(packed);
        Fail(QStringLiteral("Cannot write %1").arg(target));
    }
}

} // namespace demodata
