#include "platform/event_points.h"

#include "platform/module_state.h"

#include <QCoreApplication>
#include <utility>

namespace platform {
namespace {

std::function<void(int)> gAtPoint;
int gPointsPassed = 0;
const ModuleReset kReset("platform/event_points", [] {
    gAtPoint = nullptr;
    gPointsPassed = 0;
});

} // namespace

void passEventPoint()
{
    if (!gAtPoint)
        return;
    ++gPointsPassed;
    // The hook may pass points of its own (a closing's boxes): they are not the command's.
    const std::function<void(int)> atPoint = std::exchange(gAtPoint, nullptr);
    atPoint(gPointsPassed);
    if (!gAtPoint)
        gAtPoint = atPoint;
}

void letEventsRun(QEventLoop::ProcessEventsFlags flags)
{
    passEventPoint();
    QCoreApplication::processEvents(flags);
}

void setEventPointHook(std::function<void(int point)> atPoint)
{
    gAtPoint = std::move(atPoint);
    gPointsPassed = 0;
}

int eventPointsPassed()
{
    return gPointsPassed;
}

} // namespace platform
