// sudsy-headless: the headless player of the browser build, run by node instead of a page.
//
// The same `sudsy play --headless ...` as the desktop executable, compiled to WebAssembly with the
// page's compiler and flags, so that `scripts/web bench` can hold the browser's engine against the
// native one on the same level. Node's own file system stands in for the page's packaged one:
// content, settings and traces are read and written where the options say. It is built beside the
// page, never into it, so the page downloads nothing more.
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/play.h"

int main(int argc, char** argv) {
    std::string error;
    const std::optional<CommandLine> line =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::fprintf(stderr, "sudsy-headless: %s\n", error.c_str());
        return 2;
    }
    // The help answers before any content is read: the bench times it as the cost of loading and
    // compiling the WebAssembly alone.
    if (line->command == CommandLine::Command::Help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (line->command != CommandLine::Command::Play || !line->play.headless) {
        std::fputs("sudsy-headless: only `play --headless ...` runs here; see sudsy --help\n", stderr);
        return 2;
    }
    return RunHeadlessPlay(line->play);
}
