#pragma once
// Lock files that guard a file or a folder against a second program.

#include <QLockFile>

namespace platform {

// Takes the lock, waiting at most waitMs for a program that holds it. A lock file that names no
// program (a program killed between making the file and writing into it leaves it empty) and that
// no running program holds is taken over at once, rather than after it has grown stale: else every
// program would wait for it, or take it for a live one. A lock a running program holds stays its
// own, whatever its file says. lock.error() tells why the lock was not taken.
bool takeLockFile(QLockFile& lock, int waitMs);

} // namespace platform
