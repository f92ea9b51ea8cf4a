#pragma once
// The address book of the demo program folder: two invented contacts at example.com, so that the
// e-mail window's address book and typed names have someone to find. No mail server is set: the
// first sign-on asks for one.

#include <QString>

namespace demodata {

// Writes Contacts.txt into the program folder. Throws std::runtime_error.
void WriteMailContacts(const QString& programFolder);

} // namespace demodata
