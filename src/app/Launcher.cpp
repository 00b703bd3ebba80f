/*
 * Writes one word to standard output and reports success, whatever the arguments.
 */
#include "app/Launcher.h"

#include <cstdio>

namespace zentrak {

int Launcher::Run(int, char**) {
    std::puts("zentrak");
    return 0;
}

}  // namespace zentrak
