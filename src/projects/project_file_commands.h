#pragma once
// Exporting a project to a project file the user names, and importing one as a new project.
// The cart window and the project finder start them; both show their own boxes.

#include <cstdint>

// Writes project orderId to a file chosen in the Save dialog. The project is looked up before
// the chosen file is touched, and the file is written through a temporary file that replaces
// it once whole: a missing project or a failed write leaves an older file as it was and says why.
void ExportProject(int32_t orderId);

// Reads a file chosen in the Open dialog into a new project, in one transaction, and returns
// its [Order ID]; 0 when nothing was imported (cancelled, no such file, or a file refused with
// a message, nothing of it stored).
int32_t ImportProject();
