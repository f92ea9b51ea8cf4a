/*
 * Points the export and import entries of the cart's project services at the commands that do the
 * work.
 */
#include "projects/register_project_files.h"

#include "cart/cart_window_seam.h"
#include "projects/project_file_commands.h"

void RegisterProjectFileServices()
{
    ProjectServices().exportProject = [](int32_t orderId) { ExportProject(orderId); };
    ProjectServices().importProject = [] { return ImportProject(); };
}
