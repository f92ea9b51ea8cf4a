#pragma once
// A demo program folder written once per test program. Writing one takes most of a second, so
// window tests copy this template into their own folder instead of writing it for every suite.

#include "demodata/demo_folder.h"
#include "shell/globals.h"
#include "shell/startup_core.h"
#include "support/test_support.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

inline QString demoFolderTemplate()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString home = QDir(folder.path()).filePath(QStringLiteral("Zephal"));
        demodata::WriteDemoFolder(home, demodata::DemoOptions());
        return home;
    }();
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

}  // namespace testing_support
