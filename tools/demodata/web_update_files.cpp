/*
 * Builds the two small files of the web update in memory and writes each atomically into the
 * served folder. The version offered is derived from the program's own version macros, once as a
 * number and once as dotted text, so the two calculations must stay in step.
 */
#include "demodata/web_update_files.h"

#include "platform/files.h"

#include <QDir>

#include <stdexcept>

namespace demodata {

int DemoOfferedVersionNumber()
{
    // Minor and patch take two digits each, the patch being 0: a program at 13.2 offers 13 * 10000
    // + 3 * 100 = 130300.
    return ZEPHAL_VERSION_MAJOR * 10000 + (ZEPHAL_VERSION_MINOR + 1) * 100;
}

QByteArray DemoVersionFile()
{
    const QByteArray offered = QByteArray::number(ZEPHAL_VERSION_MAJOR) + '.'
        + QByteArray::number(ZEPHAL_VERSION_MINOR + 1) + ".0";
    QByteArray text;
    // Record 1: the program. Record 2: the price data, read and not used by the program.
    text += QByteArray::number(DemoOfferedVersionNumber()) + ",\"" + offered + "\",";
    // The notes contain commas, so the quotes are needed to keep them one field.
    text += "\"Adds the KTZ-D direct-drive series, draws fan curves faster, corrects the ship weights of "
            "575 V motors and keeps the cart's column widths between runs.\"\r\n";
    text += "1311,\"Price data 1311\",\"Price list of April 2024, US and Canadian\"\r\n";
    return text;
}

QByteArray DemoUpdaterBytes()
{
    QByteArray text = "ZXWEB DEMO STAND-IN\r\n"
                      "This file stands in for the maker's updater in the demo update set.\r\n"
                      "It is not a program and does nothing; the maker's server supplies the real one.\r\n";
    return text;
}

void WriteWebUpdateFiles(const QString& remoteFolder)
{
    const QDir remote(remoteFolder);
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        { "zxdata.dat", DemoVersionFile() },
        { "zxweb.exe", DemoUpdaterBytes() },
    };
    for (const auto& file : files) {
        QString error;
        const QString path = remote.filePath(QLatin1String(file.name));
        // The first failure throws, so zxweb.exe is not attempted once zxdata.dat has failed.
        if (!platform::writeFileAtomic(path, file.bytes, &error))
            throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, error).toStdString());
    }
}

} // namespace demodata
