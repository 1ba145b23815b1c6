#pragma once
// CommandResult: a console command's answer — its data, or why it failed. A file that answers
// commands builds JSON, so this header brings the whole JSON library; a file that only names the
// console includes Console.h, which does not.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct CommandResult {
    bool ok = true;
    std::string error;
    nlohmann::ordered_json data = nlohmann::ordered_json::object();

    static CommandResult Ok(nlohmann::ordered_json data = nlohmann::ordered_json::object());
    static CommandResult Error(std::string message);
};

}  // namespace engine
