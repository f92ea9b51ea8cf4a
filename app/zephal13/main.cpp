// The fan program: main() only starts the shell.
#include "shell/gui/startup.h"

int main(int argc, char** argv) { return RunZephal(argc, argv); }
