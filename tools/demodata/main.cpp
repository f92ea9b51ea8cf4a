// zephal-demodata <folder> [--first-run]: writes a demo program folder for Zephal13, and beside it
// (<folder>/../update-server) the update set that scripts/update-server serves.

#include "demodata/demo_folder.h"
#include "demodata/update_server_files.h"

#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: zephal-demodata <folder> [--first-run]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // The pictures need fonts, which need a GUI application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString folder;
    demodata::DemoOptions options;
    const QStringList args = app.arguments().mid(1);
    for (const QString& arg : args) {
        if (arg == QLatin1String("--first-run"))
            options.firstRun = true;
        else if (arg.startsWith(QLatin1Char('-')) || !folder.isEmpty())
            return Usage();
        else
            folder = arg;
    }
    if (folder.isEmpty())
        return Usage();

    try {
        demodata::DemoSummary summary;
        demodata::WriteDemoFolder(folder, options, &summary);
        demodata::WriteUpdateServerFiles(folder);
        std::printf("%s\n", qPrintable(demodata::SummaryLine(folder, options, summary)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zephal-demodata: %s\n", e.what());
        return 1;
    }
    return 0;
}
