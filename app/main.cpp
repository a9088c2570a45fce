// sudsy: the game's executable: the window, the headless player and the shot command.
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/play.h"
#include "app/shot.h"
#include "app/soap_bake.h"
#include "app/version.h"
#include "app/window_host.h"

// A refused command line prints its reason to standard error and exits with 2. Help and version
// exit with 0, and for the other commands the exit status is whatever their run function returns.
int main(int argc, char** argv) {
    std::string error;
    const std::optional<CommandLine> line =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::fprintf(stderr, "sudsy: %s\n", error.c_str());
        return 2;
    }
    switch (line->command) {
        case CommandLine::Command::Help:
            std::fputs(UsageText().c_str(), stdout);
            return 0;
        case CommandLine::Command::Version:
            std::printf("sudsy %s\n", SUDSY_VERSION);
            return 0;
        case CommandLine::Command::Play:
            return RunHeadlessPlay(line->play);
        case CommandLine::Command::Shot:
            return RunShot(line->play, line->shot);
        case CommandLine::Command::Soap:
            return RunSoapBake(line->soapOut);
        case CommandLine::Command::Window:
            // Leaves the switch rather than returning, so the window run is also what the function
            // ends with; it takes the same play options as a headless run.
            break;
    }
    return RunWindowHost(line->play);
}
