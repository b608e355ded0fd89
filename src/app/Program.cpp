#include "app/Program.h"

#include <cstdio>

int RunProgram(int, char**) {
    std::puts("torvi");
    return 0;
}
