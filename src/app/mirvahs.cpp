// The main program: one running copy, the program-wide objects, the windows in their order,
// the start window first, and the settings written back when the program ends.

#include "AppLifetime.h"

int main(int argc, char** argv)
{
    return TAppLifetime::Run(argc, argv);
}
