#pragma once
// A demo program folder written once per test program. Writing one takes most of a second, so
// window tests copy this template into their own folder instead of writing it for every suite.

#include "demodata/demo_folder.h"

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

}  // namespace testing_support
