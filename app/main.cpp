// usedcars: the game's executable. See --help.

#include <fstream>
#include <iostream>

#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    std::string error;
    std::optional<app::CommandLine> commandLine = app::ParseCommandLine(argc, argv, &error);
    if (!commandLine) {
        std::cerr << "usedcars: " << error << "\n";
        return 2;
    }
    if (commandLine->help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (commandLine->version) {
        std::cout << "usedcars " << USEDCARS_VERSION << "\n";
        return 0;
    }
    if (!commandLine->headless) {
        std::cerr << "usedcars: there is no window yet; running headless (the automation console)\n";
        commandLine->headless = true;
    }
    app::Application application(*commandLine);
    if (!application.Start()) return 1;

    if (commandLine->script.empty() || commandLine->script == "-") return application.RunConsole(std::cin, std::cout);
    std::ifstream script(commandLine->script);
    if (!script) {
        std::cerr << "usedcars: cannot read script " << commandLine->script << "\n";
        return 1;
    }
    return application.RunConsole(script, std::cout);
}
