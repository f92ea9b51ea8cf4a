// A .DBF table read, and written back into another file as a change to the table would.
#include "fuzz_support.h"

#include "platform/dbf_file.h"

#include <QDir>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init();
    const QString path = fuzz::writeFile(fuzz::programFolder(), QStringLiteral("table.dbf"), data, size);
    try {
        const platform::DbfTable table = platform::readDbf(path);
        platform::writeDbf(QDir(fuzz::programFolder()).filePath(QStringLiteral("copy.dbf")), table);
    } catch (const std::exception&) {
    }
    return 0;
}
