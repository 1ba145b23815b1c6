#pragma once
// VehiclePalette: the paint colours cars that are not the player's are given at random.
//
// Read from assets/vehicles/palette.json, {"colors": ["#RRGGBBAA", ...]}. A colour that does
// not parse is left out and logged with its path ("palette.json: /colors/3: ..."), and so is an
// unknown member; a file that cannot be read gives an empty palette (logged), and a car then
// keeps the paint its model came with.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Color.h"

class VehiclePalette {
public:
    // The colours of the file; problems are logged under "VehiclePalette" and returned.
    static std::vector<engine::Color> Load(const std::filesystem::path& path,
                                           std::vector<std::string>* problems = nullptr);
    static std::vector<engine::Color> Parse(const std::string& text, const std::string& source,
                                            std::vector<std::string>* problems = nullptr);
    // The game's palette, read on first use.
    static const std::vector<engine::Color>& Default();
};
