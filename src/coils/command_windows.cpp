/*
 * Collects the three show functions, uncalled, into one set and hands it to the design window
 * together.
 */
#include "coils/command_windows.h"

#include "coils/form1.h"

namespace coils {

void InstallCommandWindows(Form1& design)
{
    Form1::CommandWindows windows;
    windows.showMatchSearch = ShowMatchSearch;
    windows.showPreferences = ShowPreferences;
    windows.showPreparedFor = ShowPreparedFor;
    design.setCommandWindows(windows);
}

} // namespace coils
