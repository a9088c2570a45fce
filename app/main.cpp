// sudsy: the game's executable. Hosts and the command line live here.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/version.h"

namespace {

const char* kUsage =
    "usage: sudsy [--help] [--version]\n"
    "\n"
    "Sudsy: hold to lower the knife, cut the soap, mind the walls.\n"
    "\n"
    "options:\n"
    "  --help       show this help and exit\n"
    "  --version    print the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("sudsy %s\n", SUDSY_VERSION);
            return 0;
        }
        std::fprintf(stderr, "sudsy: unknown option '%s'; run 'sudsy --help' for the options\n", arg.c_str());
        return 2;
    }
    // The window host arrives with the renderer; until then say what can be run.
    std::printf("sudsy %s: the game window is not built yet; try 'sudsy --help'\n", SUDSY_VERSION);
    return 0;
}
