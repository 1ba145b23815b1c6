// usedcars: the game's executable. See --help.

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/WindowRunner.h"

// Turns the command line into one run of the game, windowed or headless, and returns its exit
// code. The application starts first, then the script file is opened, then the window. When no
// window opens, control falls through to the console at the end. Code 2 means unusable arguments,
// 1 a failed start or an unreadable script.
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
    // Settled before the Application is constructed, so that it is given the corrected headless
    // flag.
    if (!commandLine->headless) {
        std::string noDisplay =
            app::WindowRunner::NoDisplayReason(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
        if (!noDisplay.empty()) {
            std::cerr << "usedcars: " << noDisplay << "; running headless (the automation console)\n";
            commandLine->headless = true;
        }
    }
    app::Application application(*commandLine);
    if (!application.Start()) return 1;

    std::ifstream scriptFile;
    // An empty script and `-` both count as standard input here; the window branch tells them
    // apart, running without a script for the first and refusing the second.
    bool fromStandardInput = commandLine->script.empty() || commandLine->script == "-";
    if (!fromStandardInput) {
        scriptFile.open(commandLine->script);
        if (!scriptFile) {
            std::cerr << "usedcars: cannot read script " << commandLine->script << "\n";
            return 1;
        }
    }
    if (!commandLine->headless) {
        // In a window only a script file is read; standard input is left alone.
        app::WindowRunner window(application);
        std::string windowError;
        if (window.Open(&windowError)) {
            // Tested only once the window is open: if Open fails, `--script -` still runs in the
            // console below.
            if (commandLine->script == "-") {
                std::cerr << "usedcars: --script - (standard input) works only headless; in a window give "
                             "a script file, or add --headless\n";
                return 2;
            }
            return window.Run(fromStandardInput ? nullptr : &scriptFile, std::cout);
        }
        std::cerr << "usedcars: no window (" << windowError
                  << "); running headless (the automation console)\n";
    }
    // After a failed Open, scriptFile is still unread, so the console starts at its first line.
    if (fromStandardInput) return application.RunConsole(std::cin, std::cout);
    return application.RunConsole(scriptFile, std::cout);
}
