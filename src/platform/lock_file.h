#pragma once
// Lock files that guard a file or a folder against a second program.

#include <QLockFile>

namespace platform {

// Takes the lock, waiting at most waitMs for a program that holds it. A lock file that names no
// program (a program killed between making the file and writing into it leaves it empty), or one
// that names a program that has ended (namesAnEndedProgram), and that no running program holds is
// taken over at once, rather than after it has grown stale: else every program would wait for it,
// or take it for a live one. The library takes over the second kind itself only where it can make
// a file of its own beside it (not on a full disk): there it is removed all the same, and a lock
// that cannot be made then says so in lock.error() (not LockFailedError). A lock a running program
// holds stays its own, whatever its file says. lock.error() tells why the lock was not taken.
bool takeLockFile(QLockFile& lock, int waitMs);

// Whether the lock file names a program of this machine that has ended, as the library judges a
// lock of a crashed program: this machine (its machine id, or for a file without one its host
// name, or none) and a start of it before the last (a power cut), or a process number that no
// process has now or that another program has taken since. A lock of another machine, a file that
// names no program, and one whose program runs do not.
bool namesAnEndedProgram(const QLockFile& lock);

} // namespace platform
