#pragma once
// The demo's link to an update server of its own: UpdateServer.ini in the program folder
// (127.0.0.1, a fixed port, four demo accounts with passwords made afresh at every generation)
// and the update set that scripts/update-server serves, beside the program folder:
// update-server/zephal7/tmpprice.dat, the demo price data one version higher, compressed.

#include "demodata/demo_folder.h"

#include <QString>

namespace demodata {

// The port the demo's UpdateServer.ini names and scripts/update-server listens on.
inline constexpr int kDemoUpdateServerPort = 2121;

// Writes UpdateServer.ini into the program folder, readable by its owner only. Throws
// std::runtime_error naming what failed.
void WriteUpdateServerIni(const QString& programFolder);

// The folder served as the demo update server: "update-server" beside the program folder.
QString UpdateSetFolderBeside(const QString& programFolder);

// Writes the update set into the folder: a missing or empty folder is taken, one that this
// generator wrote before is written anew, any other content is refused. Throws
// std::runtime_error naming what failed. The price data is of the catalogue of options.
void WriteUpdateSet(const QString& updateServerFolder, const DemoOptions& options = {});

// Both: the ini into the program folder and the update set beside it.
void WriteUpdateServerFiles(const QString& programFolder, const DemoOptions& options = {});

} // namespace demodata
