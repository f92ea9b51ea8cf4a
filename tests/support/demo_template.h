#pragma once
// The demo program folders that the build writes once (the demo_template target) for the tests to
// copy: writing one takes seconds, copying it a few hundredths. Tests only read a template; a test
// that changes a folder works on its own copy.

#include "demodata/demo_folder.h"
#include "shell/globals.h"
#include "shell/startup_core.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cstdio>

namespace testing_support {

namespace detail {
inline QString builtDemoFolder(const QString& relative)
{
    const QString path = QDir(QStringLiteral(ZEPHAL_DEMO_TEMPLATE)).filePath(relative);
    if (!QFileInfo(path).isDir())
        std::fprintf(stderr, "No demo folder at %s: build the demo_template target.\n", qPrintable(path));
    return path;
}
} // namespace detail

// The demo folder as scripts/run makes it.
inline QString demoFolderTemplate()
{
    static const QString path = detail::builtDemoFolder(QStringLiteral("Zephal"));
    return path;
}

// The demo folder as a new installation has it (no configuration, price region or company yet).
inline QString firstRunDemoFolderTemplate()
{
    static const QString path = detail::builtDemoFolder(QStringLiteral("first-run/Zephal"));
    return path;
}

// A fresh copy of the demo folder in temp made the program's folder, its paths set and its
// databases opened as the start-up does; the copy's path, or an empty text when it could not be
// made.
inline QString OpenDemoCopy(const TempFolder& temp)
{
    const QString home = temp.file(QStringLiteral("Zephal"));
    if (!copyFolder(demoFolderTemplate(), home))
        return {};
    gAppPath = home;
    InitPaths();
    OpenDatabases();
    return home;
}

} // namespace testing_support
