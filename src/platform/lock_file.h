#pragma once
// Lock files that guard a file or a folder against a second program.

#include <QLockFile>

namespace platform {

// Takes the lock, waiting at most waitMs for a program that holds it. A lock file that names no
// program (a program killed between making the file and writing into it leaves it empty), or one
// that names a program that has ended (namesAnEndedProgram), and that no running program holds is
// taken over at once, rather than after it has grown stale: else every program would wait for it,
// or take it for a live one. It is taken over as the library takes over a stale lock, under the
// guard the library makes beside it (the lock's name with ".rmlock"), so that of two programs
// starting at once one takes it over and the other finds the first's lock: while another program
// holds the guard the lock is left to it (the wait goes on). Where no guard can be made (a full
// disk, a read-only folder) the lock stays: false at once, lock.error() LockFailedError and
// *noGuard true. A lock a running program holds stays its own, whatever its file says.
// lock.error() tells why the lock was not taken.
bool takeLockFile(QLockFile& lock, int waitMs, bool* noGuard = nullptr);

// Whether the lock file names a program of this machine that has ended, as the library judges a
// lock of a crashed program: this machine (its machine id, or for a file without one its host
// name, or none) and a start of it before the last (a power cut), or a process number that no
// process has now or that another program has taken since. A lock of another machine, a file that
// names no program, and one whose program runs do not.
bool namesAnEndedProgram(const QLockFile& lock);

} // namespace platform
