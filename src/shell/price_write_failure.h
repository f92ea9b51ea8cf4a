#pragma once
// How a window says that a change of the price database failed.

#include <QString>
#include <exception>

// The text of the box for a failed change of the price database: when the machine refused it (the
// disk full, the file not writable, another program using it) what could not be done (`outcome`),
// the database file, the cause and what to do before `then`; any other failure in its own words.
QString PriceWriteFailureText(const std::exception& error,
    const QString& outcome = QStringLiteral("The change could not be stored"),
    const QString& then = QStringLiteral("make the change again"));

// The same text for a change the machine refused; empty for any other failure, which its caller
// says in its own words.
QString PriceWriteRefusalText(const std::exception& error, const QString& outcome, const QString& then);
