// The coil program: main() only starts its windows.
#include "coils/kelvane_main.h"

int main(int argc, char** argv)
{
    return RunKelvane(argc, argv);
}
