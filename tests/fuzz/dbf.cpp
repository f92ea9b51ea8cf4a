// A .DBF table read into the catalogue and written back, as a change to the table would write it:
// what the reader takes from a file is what the file holds, so the table written back reads as
// the same fields and values. A table the reader cannot take as it is meant is refused instead,
// and never written.
#include "fuzz_support.h"

#include "platform/catalogue_db.h"
#include "platform/dbf_file.h"

#include <QDir>
#include <cstdlib>
#include <exception>

namespace {

bool sameFields(const QList<platform::DbfField>& a, const QList<platform::DbfField>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].type != b[i].type || a[i].width != b[i].width
            || a[i].decimals != b[i].decimals)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init();
    const QString folder = QDir(fuzz::programFolder()).filePath(QStringLiteral("catalogue"));
    QDir().mkpath(folder);
    const QString path = fuzz::writeFile(folder, QStringLiteral("table.dbf"), data, size);
    platform::DbfTable table;
    try {
        table = platform::readDbf(path);
    } catch (const std::exception&) {
        return 0; // refused
    }
    try {
        platform::CatalogueDb::openFolder(folder)->saveTable(QStringLiteral("table"));
    } catch (const std::exception&) {
        return 0; // a table that cannot be written is not written
    }
    try {
        const platform::DbfTable back = platform::readDbf(path);
        if (!sameFields(back.fields, table.fields) || back.rows != table.rows)
            std::abort(); // the table was written back altered
    } catch (const std::exception&) {
        std::abort(); // a table of our own writing that cannot be read again
    }
    return 0;
}
