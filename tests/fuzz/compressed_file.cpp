// A downloaded compressed file expanded as bytes and as a file. Besides crashes, the fuzzer stops
// on a broken promise: bytes handed out that the trailer did not announce, a file result that
// differs from the bytes result, or a target left behind by a failed expansion.
#include "fuzz_support.h"

#include "updates/compressed_file.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));

    QByteArray source = input;
    QByteArray destination("untouched");
    int32_t code = 0;
    const bool ok = UncompressBytes(source, destination, code);
    if (ok != (code == 0))
        std::abort();
    if (ok && !input.isEmpty()) {
        // Success means the trailer's size, byte for byte, and the trailer gone from the source.
        const QByteArray field = input.right(12);
        if (source.size() != input.size() - 17
            || destination.size() != field.left(field.indexOf('\0')).trimmed().toLongLong())
            std::abort();
    }
    if (!ok && destination != "untouched")
        std::abort();

    const QString sourcePath
        = fuzz::writeFile(fuzz::programFolder(), QStringLiteral("tmpprice.dat"), data, size);
    const QString target = QDir(fuzz::programFolder()).filePath(QStringLiteral("tmpPrice.mdb"));
    int32_t fileCode = 0;
    const bool fileOk = UncompressFile(sourcePath, target, fileCode, true);
    QFile written(target);
    if (fileOk) {
        if (!ok || !written.open(QIODevice::ReadOnly) || written.readAll() != destination)
            std::abort();
    } else if (written.exists() || (!input.isEmpty() && (ok || fileCode != code))) {
        std::abort();
    }
    return 0;
}
