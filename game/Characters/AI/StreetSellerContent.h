#pragma once
// StreetSellerContent: the street sellers as content, read from
// assets/characters/street_sellers.json — the seller templates (which procedural person, the
// shirt, whether he is a man, where his hands rest when he sits), the chair, and the
// residential district's settings (sellers per load and the per-level share of each catalogue
// group, 25 each unless the file says otherwise).
//
// Reading never stops at the first problem: a bad value is logged with its place in the file
// and keeps its default; a file that cannot be read gives the defaults (no seller templates).

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

struct SellerLook {
    std::string templateName;
    int person = 0;                    // PersonModel variant
    std::optional<unsigned> shirtRgb;  // the variant's shirt when unset
    bool male = true;
    // Seated hand targets in the seller's own space (he faces +Z).
    glm::vec3 rightHand{0.2f, 0.58f, 0.34f};
    glm::vec3 leftHand{-0.2f, 0.58f, 0.34f};
};

struct StreetSellerContent {
    static constexpr const char* kLabel = "StreetSellerContent";
    static constexpr int kDefaultRatio = 25;
    static constexpr int kGroups = 4;

    std::vector<SellerLook> sellers;
    std::string chairTemplate = "Seller/Chair";
    int maxVendorsToSpawn = 10;
    // Per group (1 to 4), the share in percent by player level (entry 0 for level 0).
    std::array<std::vector<int>, kGroups> groupRatios{
        {{kDefaultRatio}, {kDefaultRatio}, {kDefaultRatio}, {kDefaultRatio}}};

    // `problems` (when given) collects every complaint.
    static StreetSellerContent FromJson(const nlohmann::json& json, const std::string& source,
                                        std::vector<std::string>* problems = nullptr);
    static StreetSellerContent LoadFromFile(const std::filesystem::path& path,
                                            std::vector<std::string>* problems = nullptr);
    static std::filesystem::path DefaultPath();
    // The shipped content, read on first use.
    static const StreetSellerContent& Default();
};
