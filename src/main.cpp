#include "app/Launcher.h"

int main(int argc, char** argv) {
    return zentrak::Launcher::Run(argc, argv);
}
