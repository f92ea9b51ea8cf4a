// zephal-demo-template <folder>: writes the demo program folders that the tests copy, once per
// build: <folder>/Zephal as the generator writes a demo folder and <folder>/first-run/Zephal as a new
// installation has it. Whatever <folder> held before goes.

#include "demodata/demo_folder.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <stdexcept>

int main(int argc, char** argv)
{
    // The pictures need fonts, which need a GUI application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1 || args[0].startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: zephal-demo-template <folder>\n");
        return 2;
    }
    const QDir folder(args[0]);
    try {
        if (folder.exists() && !QDir(folder).removeRecursively())
            throw std::runtime_error("could not empty " + folder.absolutePath().toStdString());
        demodata::WriteDemoFolder(folder.filePath(QStringLiteral("Zephal")), demodata::DemoOptions());
        demodata::DemoOptions firstRun;
        firstRun.firstRun = true;
        demodata::WriteDemoFolder(folder.filePath(QStringLiteral("first-run/Zephal")), firstRun);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zephal-demo-template: %s\n", e.what());
        return 1;
    }
    return 0;
}
