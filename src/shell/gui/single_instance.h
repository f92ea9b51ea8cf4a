#pragma once
// One running copy per program folder: a lock file in the folder, and a local server through
// which a second copy asks the first one to come to the front.

#include <QString>
#include <functional>

// Returns true when this copy is the only one (and keeps the lock for the run); false when
// another copy holds the folder. Throws platform::DbError with the start's words ("Zephal13 cannot
// start, because ...") when the folder cannot take the lock: it may not be written, or its disk
// is full. The lock of a copy that has ended is no running copy: it is taken over, and where the
// folder keeps it, the start ends with that reason.
bool AcquireSingleInstance(const QString& programFolder);
// Asks the copy that holds the folder to bring its main window to the front.
void RaiseFirstInstance(const QString& programFolder);
// The first copy's answer to a second start: bring the main window to the front.
void SetRaiseHandler(std::function<void()> handler);
// Releases the lock (the end of a run, and tests).
void ReleaseSingleInstance();
// Releases the lock and forgets the raise handler: no copy holds the folder, as at program start.
void ResetSingleInstance();
