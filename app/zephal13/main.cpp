// The fan program: main() starts the shell and plugs the windows of the other parts of the
// program into its command table.
#include "shell/gui/menu_form.h"
#include "shell/gui/startup.h"

int main(int argc, char** argv)
{
    return RunZephal(argc, argv, [](MenuForm* form) {
        (void)form;
    });
}
