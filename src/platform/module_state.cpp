#include "platform/module_state.h"

#include <vector>

namespace platform {
namespace {

struct Registration {
    const char* name;
    std::function<void()> reset;
};

// Built on first use: registrations run during static initialisation, in no set order between
// files.
std::vector<Registration>& registry()
{
    static std::vector<Registration> list;
    return list;
}

} // namespace

ModuleReset::ModuleReset(const char* name, std::function<void()> reset)
{
    registry().push_back({ name, std::move(reset) });
}

void ResetAllModules()
{
    for (const Registration& part : registry())
        part.reset();
}

QStringList RegisteredModules()
{
    QStringList names;
    for (const Registration& part : registry())
        names.append(QString::fromLatin1(part.name));
    return names;
}

} // namespace platform
