/*
 * Keeps the shared seam in a function-local static, built at the first call.
 */
#include "shell/main_window_seam.h"

MainWindowSeam& MainWindow()
{
    static MainWindowSeam seam;
    return seam;
}
