// A host with a user interface. Workbench.cpp starts and stops it; each file in topics/ shows one part of
// the framework at work.

#include "Workbench.h"

int main(int argc, char** argv)
{
    Workbench_c workbench(argc, argv);
    return workbench.Run();
}
