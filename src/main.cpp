/*
 * Hands the command line to Launcher and returns its result as the exit code.
 */
#include "app/frontend/Launcher.h"

int main(int argc, char** argv) {
    return zentrak::Launcher::Run(argc, argv);
}
