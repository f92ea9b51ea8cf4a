// zephal-demodata <folder> [--first-run] [--large] [--model-factor=N] [--series-factor=N]
// [--project-lines=N,...]: writes a demo program folder for Zephal13, and beside it
// (<folder>/../update-server) the update set that scripts/update-server serves. The other options
// make a larger maker's folder, as the benchmarks measure it: --large the benchmarks' large size,
// the factors more models per series and more series (1 to 9), --project-lines projects of that
// many lines.

#include "demodata/demo_folder.h"
#include "demodata/update_server_files.h"

#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

namespace {

int Usage()
{
    std::fprintf(stderr,
        "usage: zephal-demodata <folder> [--first-run] [--large] [--model-factor=N] [--series-factor=N] "
        "[--project-lines=N,...]\n");
    return 2;
}

// The whole number after "=" of an option; false when there is none.
bool OptionNumber(const QString& arg, const char* name, int* value)
{
    const QString prefix = QLatin1String(name) + QLatin1Char('=');
    if (!arg.startsWith(prefix))
        return false;
    bool ok = false;
    *value = arg.mid(prefix.size()).toInt(&ok);
    return ok;
}

bool ProjectLines(const QString& arg, QList<int>* lines)
{
    const QString prefix = QStringLiteral("--project-lines=");
    if (!arg.startsWith(prefix))
        return false;
    lines->clear();
    for (const QString& part : arg.mid(prefix.size()).split(QLatin1Char(','))) {
        bool ok = false;
        const int n = part.toInt(&ok);
        if (!ok || n < 1)
            return false;
        lines->append(n);
    }
    return true;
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
        else if (arg == QLatin1String("--large")) {
            const bool firstRun = options.firstRun;
            options = demodata::LargeDemoOptions();
            options.firstRun = firstRun;
        } else if (OptionNumber(arg, "--model-factor", &options.catalogue.modelFactor)
            || OptionNumber(arg, "--series-factor", &options.catalogue.seriesFactor)
            || ProjectLines(arg, &options.projectLines))
            continue;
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
        demodata::WriteUpdateServerFiles(folder, options);
        std::printf("%s\n", qPrintable(demodata::SummaryLine(folder, options, summary)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zephal-demodata: %s\n", e.what());
        return 1;
    }
    return 0;
}
