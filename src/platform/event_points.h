#pragma once
// The points where a command lets events run: every message box, every dialog, picker and clip,
// every progress step that lets paints and timers through. Anything that arrives from outside
// while a command runs (the system's end above all) arrives at one of them, so they all pass
// through here, where they are numbered: a test can then deliver the system's end at each of a
// command's points in turn.

#include <QEventLoop>
#include <functional>

namespace platform {

// A point of the running command. Boxes (MsgBox) and the dialog service pass one themselves.
void passEventPoint();

// A progress step: the point, then the paints and timers (and, unless excluded, the user's
// input) waiting.
void letEventsRun(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

// Tests: `atPoint` runs at each point with its number, counted from 1 since it was set; an empty
// hook stops the counting. The count starts again with each hook.
void setEventPointHook(std::function<void(int point)> atPoint);
// The points passed since the hook was set.
int eventPointsPassed();

} // namespace platform
