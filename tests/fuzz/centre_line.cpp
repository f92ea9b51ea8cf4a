// Centre-line file and key from the catalogue's series and model texts (first and second line of
// the input): whatever they hold, the file must stay inside the data folder's Centline folder.
#include "fuzz_support.h"

#include "engine/centre_line.h"
#include "shell/globals.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init();
    const QStringList lines = fuzz::text(data, size).split(QLatin1Char('\n'));
    QString series = lines.value(0);
    QString model = lines.value(1);
    QString file;
    QString key;
    if (FindCentreLineFile(series, model, file, key)) {
        const QString folder = QDir::cleanPath(QDir(gDataPath).filePath(QStringLiteral("Centline")));
        const QString path = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
        if (!path.startsWith(folder + QLatin1Char('/'), Qt::CaseInsensitive))
            std::abort();
    }
    return 0;
}
