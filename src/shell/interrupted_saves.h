#pragma once
// Temporaries of saves that never finished (the program was killed or the machine stopped while
// a table or Setup.Dta was being written). A finished save renames its temporary over the file,
// so a temporary that is still there holds nothing the file does not; it is removed at the next
// start, before anything reads the folders.

#include <QDateTime>
#include <QString>
#include <QStringList>

// Removes, and returns the paths of, the leftover temporaries, only under the names the atomic
// writer gives them (the file's name, ".~saving-" and six letters or digits, or its shortened
// form): those of the tables in the catalogue folder <dataFolder>/Database ("COMPON.DBF.~saving-"
// ...), those of the files the shell keeps in the program folder (Setup.Dta, Configed.Cfg, the
// file-type marker and the price region markers), those of the user's settings file
// (Zephal13.ini.~saving-...) and those of any file in the reports folder
// <dataFolder>/Reports and the folders in it (exported projects, the e-mailed order, saved
// reports). A temporary changed after `startedAt` (this start), or open in a running program (the
// coil program saving into a shared folder), may be a save in progress and stays. Nothing else is
// touched; a file that cannot be removed is left for the next start.
QStringList RemoveInterruptedSaves(
    const QString& programFolder, const QString& dataFolder, const QDateTime& startedAt = {});
