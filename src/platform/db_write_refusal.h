#pragma once
// A write that a database refused for a cause of the machine, not of the data, said in the
// program's words: which file, what stops it and what the user does about it.

#include <QString>
#include <exception>

namespace platform {

// In place of the engine's bare words ("database or disk is full") when the database file at
// `path` (`file`: "the price database") refused a write because its disk is full, it may not be
// written, or another program is using it: `outcome` ("The change could not be stored"), the cause
// with the engine's words, and what to do before `then` ("make the change again"). Empty for any
// other failure (a value the row refused, a fault of the statement), which is said in its own
// words. An empty `then`: the outcome and its cause alone, for a caller that says itself what
// follows.
QString DatabaseWriteRefusalText(const std::exception& error, const QString& outcome, const QString& file,
    const QString& path, const QString& then);

} // namespace platform
