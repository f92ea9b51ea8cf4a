#pragma once
// Temporaries of saves that never finished (the program was killed or the machine stopped while
// a table or Setup.Dta was being written). A finished save renames its temporary over the file,
// so a temporary that is still there holds nothing the file does not; it is removed at the next
// start, before anything reads the folders.

#include <QString>
#include <QStringList>

// Removes, and returns the paths of, the leftover temporaries: "<table>.tmp.dbf" in the
// catalogue folder <dataFolder>/Database, and the save temporaries of Setup.Dta (the names the
// atomic writer gives them, "Setup.Dta.~saving-" and six letters or digits) in the program folder. Nothing
// else is touched; a file that cannot be removed is left for the next start.
QStringList RemoveInterruptedSaves(const QString& programFolder, const QString& dataFolder);
