// usedcars: the game's executable. See --help.

#include <fstream>
#include <iostream>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/WindowRunner.h"
#include "engine/core/Log.h"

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
    app::Application application(*commandLine);
    if (!application.Start()) return 1;

    std::ifstream scriptFile;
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
        if (window.Open(&windowError))
            return window.Run(fromStandardInput ? nullptr : &scriptFile, std::cout);
        engine::Log::Write("Window",
                           "no window (" + windowError + "); running headless (the automation console)");
    }
    if (fromStandardInput) return application.RunConsole(std::cin, std::cout);
    return application.RunConsole(scriptFile, std::cout);
}
