/*
 * Presses the marketplace panels' own controls for a script and reports what those panels hold. A
 * command goes from Register to Ad, which finds both panels afresh, picks a branch by the first
 * word and in most cases ends in Press, so a script meets the same hidden and locked controls as a
 * finger. The two state sections only read. Order matters for made-up photos: a car has to be
 * chosen first, and posting later calls the hooks FakePhotos left on the editor, which outlive the
 * command and share one photo list.
 */
#include "TestTools/OwnAdCommands.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "Computer/OnlinePortal/OnlinePortalView.h"
#include "Computer/OnlinePortal/OnlinePortal_CreateNewAd.h"
#include "Computer/OnlinePortal/UserAdsView.h"
#include "Computer/OnlinePortal/VehicleAdView.h"
#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "General/SavedDataHandler.h"
#include "Location/GarageHandler.h"
#include "Vehicle/Vehicle.h"
#include "Vehicle/VehicleRegistry.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/automation/CommandResult.h"
#include "engine/automation/Console.h"
#include "engine/core/Log.h"
#include "engine/image/Bitmap.h"
#include "engine/image/Png.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"

namespace {

using engine::CommandResult;
using Json = nlohmann::ordered_json;

// The editor found may be hidden, so a non-null result does not mean it is on screen; that takes
// IsActiveInHierarchy.
OnlinePortal_CreateNewAd* Editor(const engine::World& world) {
    return world.FindObjectOfType<OnlinePortal_CreateNewAd>(true);
}

UserAdsView* Ads(const engine::World& world) { return world.FindObjectOfType<UserAdsView>(true); }

Json TextOf(const engine::Ref<engine::UIText>& text) {
    const engine::UIText* t = text.Get();
    return t != nullptr ? Json(t->Text()) : Json(nullptr);
}

// Presses `button` as a tap would: only while it is on screen and usable.
CommandResult Press(engine::UIButton* button, const std::string& what) {
    // Callers hand over lookup results unchecked, so a null button is ordinary input here and
    // becomes an error naming `what`.
    if (button == nullptr) return CommandResult::Error("no " + what + " button");
    if (!button->GetObject().IsActiveInHierarchy())
        return CommandResult::Error("the " + what + " button is not shown");
    // Shown and usable are separate tests: a disabled button passes the first and stops here.
    if (!button->IsInteractableInHierarchy())
        return CommandResult::Error("the " + what + " button is not usable");
    // Ok means the click was delivered, not that the panel did what was asked; the state sections
    // show the outcome.
    button->Click();
    return CommandResult::Ok({{"pressed", what}});
}

// `path` is relative to `panel`, as in "Box/Delete". A missing panel, child or button component
// gives null, which Press reports.
engine::UIButton* ButtonIn(engine::SceneObject* panel, const std::string& path) {
    engine::SceneObject* object = panel != nullptr ? panel->Find(path) : nullptr;
    return object != nullptr ? object->GetComponent<engine::UIButton>() : nullptr;
}

// Matches on the saved record index, not the position: with cards for records 4 and 9, asking for
// 9 gives the second card and asking for 1 gives null.
VehicleAdView* CardOf(const UserAdsView& ads, int savedIndex) {
    for (VehicleAdView* card : ads.Cards()) {
        if (card->savedVehicleDataIndex == savedIndex) return card;
    }
    return nullptr;
}

// Goes from the card to its saved record and on to the catalogue entry, then joins folder,
// manufacturer name, vehicle name and "_0.png". The savePhotos hook in FakePhotos writes the same
// file name, so change both together. A missing link on the way gives an empty string.
std::string ThumbnailPath(const engine::World& world, const VehicleAdView& card) {
    const SavedDataHandler* saved = SavedDataHandler::Instance;
    const SavedVehicleData* record =
        saved != nullptr ? saved->Get_SavedVehicleData(card.savedVehicleDataIndex) : nullptr;
    const VehicleRegistry* entry =
        record != nullptr ? VehicleRegistryData::Of(world).Get(record->vehicleRegistryIndex, "OwnAdCommands")
                          : nullptr;
    if (entry == nullptr || card._folderPath.empty()) return {};
    return (std::filesystem::path(card._folderPath) /
            (entry->manufacturerName + entry->vehicleName + "_0.png"))
        .string();
}

Json EditorSection(const engine::World& world) {
    const OnlinePortal_CreateNewAd* editor = Editor(world);
    // No editor at all gives just "open"; a hidden editor still gives the full set of fields, with
    // "open" false.
    if (editor == nullptr) return {{"open", false}};
    const OnlinePortal_CreateNewAd::PriceRange& prices = editor->Prices();
    int offered = 0;
    for (const engine::Ref<engine::UIToggle>& toggle : editor->_allImageToggles) {
        // IsActiveSelf looks at the slot's own flag and ignores its parents, so slots count as
        // offered even while the picker around them is closed.
        if (const engine::UIToggle* t = toggle.Get(); t != nullptr && t->GetObject().IsActiveSelf())
            ++offered;
    }
    int uploaded = 0;
    for (const engine::Ref<engine::Image>& slot : editor->_uploadedImages) {
        // The picture's parent is what is tested, not the picture: a slot whose parent is switched
        // off counts as empty.
        const engine::SceneObject* parent = slot.Get() != nullptr ? slot->GetObject().Parent() : nullptr;
        if (parent != nullptr && parent->IsActiveSelf()) ++uploaded;
    }
    const GamePlayManager* game = GamePlayManager::Instance();
    const engine::UISlider* slider = editor->_slider_price.Get();
    return {{"open", editor->GetObject().IsActiveInHierarchy()},
            {"section", editor->Section()},
            {"mode", editor->UpdateMode() ? "update" : "new"},
            {"title", TextOf(editor->_txt_mainTitle)},
            {"chosenRecord", editor->SelectedSavedIndex()},
            {"selectedVehicleForOnlineAd", game != nullptr ? game->selectedVehicleForOnlineAd : -1},
            {"listedCars", editor->ListedCars()},
            {"photosOffered", offered},
            {"photosSelected", editor->SelectedPhotoCount()},
            {"photosUploaded", uploaded},
            {"pickerTitle", TextOf(editor->_txt_selectImagesTitle)},
            {"takingPhotos", editor->TakingPhotos()},
            {"buyPrice", prices.buyPrice},
            {"repairAndWashCosts", prices.repairAndWashCosts},
            {"carWorth", prices.carWorth},
            {"marketPrice", prices.marketPrice},
            {"minPrice", prices.minPrice},
            {"maxPrice", prices.maxPrice},
            {"sellPrice", editor->SellPrice()},
            {"slider", slider != nullptr ? Json(slider->Value()) : Json(nullptr)},
            {"sellChance", editor->SellChanceValue()},
            {"sellChanceText", TextOf(editor->_txt_sellChance)},
            {"profit", editor->Profit()},
            {"profitText", TextOf(editor->_txt_profit)},
            {"limitSlider", editor->LimitSlider()},
            {"coins", editor->CoinAmount()},
            {"postButton", TextOf(editor->_txt_postAdButtonTitle)},
            {"totalCostText", TextOf(editor->_txt_totalCost)},
            {"carName", TextOf(editor->_txt_selectedCarName)},
            {"playerCoins", GeneralData::Instance().Coins()},
            {"lastProblem", editor->LastProblem()}};
}

Json AdsSection(const engine::World& world) {
    const UserAdsView* ads = Ads(world);
    const SavedDataHandler* saved = SavedDataHandler::Instance;
    // The ad count comes from the saved data, not from the cards, so it is reported even when
    // there is no ads panel.
    Json section = {{"liveAds", saved != nullptr ? saved->Total_onlineAds() : 0}};
    if (ads == nullptr) {
        section["open"] = false;
        return section;
    }
    Json cards = Json::array();
    for (const VehicleAdView* card : ads->Cards()) {
        const std::string path = ThumbnailPath(world, *card);
        // The error_code overload keeps is_regular_file from throwing; a path that cannot be
        // checked reads as not there.
        std::error_code ec;
        cards.push_back({{"savedIndex", card->savedVehicleDataIndex},
                         {"name", TextOf(card->_txt_vehicleName)},
                         {"price", TextOf(card->_txt_price)},
                         {"thumbnail", path},
                         {"thumbnailExists", !path.empty() && std::filesystem::is_regular_file(path, ec)}});
    }
    section["open"] = ads->GetObject().IsActiveInHierarchy();
    section["cards"] = cards;
    section["deleteAlert"] =
        ads->_deletePostedAdPopup.Get() != nullptr && ads->_deletePostedAdPopup->IsActiveInHierarchy();
    section["refreshVehicleAds"] = ads->refreshVehicleAds;
    return section;
}

// A stand-in for the photo studio on the open editor: `count` made-up photos of the chosen car;
// posting writes the first one as the ad's thumbnail, as the studio does.
CommandResult FakePhotos(engine::World& world, OnlinePortal_CreateNewAd& editor, int count) {
    GarageHandler* garage = GarageHandler::Instance();
    Vehicle* car =
        garage != nullptr ? garage->GetvehicleFromSavedDataIndex(editor.SelectedSavedIndex()) : nullptr;
    if (car == nullptr) return CommandResult::Error("choose a placed car first (ad car SAVED)");
    // Two hooks that stay on the editor after this function returns share the list, hence the
    // shared_ptr: clearing it in savePhotos also empties what capturedPhotos hands out.
    auto photos = std::make_shared<std::vector<std::vector<std::uint8_t>>>();
    for (int i = 0; i < count; ++i) {
        engine::Bitmap image(96, 60, {40, 44, 52, 255});
        // Colour and left edge vary with i so the photos can be told apart: photo 0 is (60, 200,
        // 220) from x = 10, photo 5 is (120, 50, 220) from x = 25. The command's limit of 6 photos
        // keeps green at 50 or more, inside a byte.
        const glm::u8vec4 body{static_cast<std::uint8_t>(60 + 60 * (i % 4)),
                               static_cast<std::uint8_t>(200 - 30 * i), 220, 255};
        for (int y = 18; y < 46; ++y) {
            for (int x = 10 + 3 * i; x < 86; ++x) image.Set(x, y, body);
        }
        photos->push_back(engine::EncodePng(image));
    }
    // The hook keeps a Ref, not the raw pointer, so a car that goes away later reads as null
    // instead of dangling.
    engine::Ref<Vehicle> held = car;
    // Unlike the car, the folder and the catalogue are kept as raw pointers, so both have to
    // outlive the hooks.
    const engine::DataFolder* folder = world.GetService<engine::DataFolder>();
    const VehicleRegistryData* catalogue = &VehicleRegistryData::Of(world);
    editor.studio.setupCar = [](Vehicle&) {
        engine::Log::Write("OwnAdCommands", "the stand-in studio takes no car");
        return false;
    };
    editor.studio.capturedPhotos = [photos] { return *photos; };
    editor.studio.selectedVehicle = [held] { return held.Get(); };
    editor.studio.savePhotos = [photos, folder, catalogue](int savedIndex) {
        OnlinePortal_CreateNewAd::PhotoSaveResult result;
        // Record and catalogue entry are looked up when the hook runs, not when it is set, so the
        // folder name uses the onlineAdIndex the record has by then.
        const SavedDataHandler* saved = SavedDataHandler::Instance;
        const SavedVehicleData* record = saved != nullptr ? saved->Get_SavedVehicleData(savedIndex) : nullptr;
        const VehicleRegistry* entry =
            record != nullptr ? catalogue->Get(record->vehicleRegistryIndex, "OwnAdCommands") : nullptr;
        if (entry == nullptr || folder == nullptr) {
            result.written = false;
            result.problem = "no saved car or data folder";
        } else if (!photos->empty()) {
            // With manufacturer "A", vehicle "B" and onlineAdIndex 3 the file is "AB3/AB_0.png".
            // With no photos this branch is skipped and `result` keeps its defaults.
            const std::string name = entry->manufacturerName + entry->vehicleName;
            engine::WriteReport report;
            result.written =
                folder->WriteBytes(name + std::to_string(record->onlineAdIndex) + "/" + name + "_0.png",
                                   photos->front(), &report);
            result.problem = report.reason;
        }
        // Runs after a failed write too, so another save has nothing to write until "fakephotos"
        // is run again.
        photos->clear();
        return result;
    };
    return CommandResult::Ok({{"photos", count}, {"savedIndex", editor.SelectedSavedIndex()}});
}

// Wants exactly two words, the verb and an index from 0 to 1,000,000. The error repeats the verb:
// "ad open" is answered with "usage: ad open SAVED_INDEX". Use *savedIndex only when the result is
// ok.
CommandResult WithSaved(const engine::Console::Args& args, int* savedIndex) {
    if (args.size() != 2 || !engine::Console::ParseInt(args[1], 0, 1'000'000, savedIndex))
        return CommandResult::Error("usage: ad " + (args.empty() ? std::string() : args[0]) + " SAVED_INDEX");
    return CommandResult::Ok();
}

CommandResult Ad(engine::World& world, const engine::Console::Args& args) {
    const char* usage =
        "usage: ad ads|create|open SAVED|car SAVED|photos|studio|photo N|upload|close|price "
        "N|post|coins|nocoins|"
        "delete SAVED|confirm|cancel|back|fakephotos N";
    if (args.empty()) return CommandResult::Error(usage);
    const std::string& what = args[0];
    OnlinePortal_CreateNewAd* editor = Editor(world);
    UserAdsView* ads = Ads(world);
    // Both panels are required for every verb, even one that uses a single panel, so the branches
    // below can dereference either without a check.
    if (editor == nullptr || ads == nullptr)
        return CommandResult::Error("the computer's marketplace is not open");
    // Verbs without an argument test this, so surplus words are refused: "ad post 5" matches no
    // branch and ends in the usage error at the bottom.
    const bool bare = args.size() == 1;
    int n = 0;
    if (what == "ads" && bare) {
        const OnlinePortalView* browser = ads->browser.Get();
        engine::SceneObject* button = browser != nullptr ? browser->_postAd_rectForOnBoarding.Get() : nullptr;
        return Press(button != nullptr ? button->GetComponent<engine::UIButton>() : nullptr, "post-ad");
    }
    if (what == "create" && bare) return Press(ads->CreateNewAdButton(), "create");
    if (what == "open") {
        if (CommandResult r = WithSaved(args, &n); !r.ok) return r;
        VehicleAdView* card = CardOf(*ads, n);
        if (card == nullptr || !card->GetObject().IsActiveInHierarchy())
            return CommandResult::Error("no own-ad card of saved car " + args[1] + " on screen");
        return Press(card->GetObject().GetComponent<engine::UIButton>(), "own-ad card");
    }
    if (what == "delete") {
        if (CommandResult r = WithSaved(args, &n); !r.ok) return r;
        VehicleAdView* card = CardOf(*ads, n);
        if (card == nullptr) return CommandResult::Error("no own-ad card of saved car " + args[1]);
        return Press(card->_deleteButton.Get(), "delete");
    }
    if (what == "confirm" && bare)
        return Press(ButtonIn(ads->_deletePostedAdPopup.Get(), "Box/Delete"), "confirm");
    if (what == "cancel" && bare)
        return Press(ButtonIn(ads->_deletePostedAdPopup.Get(), "Box/Cancel"), "cancel");
    if (what == "car") {
        if (CommandResult r = WithSaved(args, &n); !r.ok) return r;
        const engine::UIButton* sample = editor->_btn_selectCarField_sample.Get();
        engine::SceneObject* list = sample != nullptr ? sample->GetObject().Parent() : nullptr;
        const std::vector<int>& cars = editor->ListedCars();
        std::vector<engine::SceneObject*> copies;  // the list's buttons after the hidden sample
        // Cars and buttons are matched by position, so `copies` has to line up with ListedCars.
        // The loop starts at 1 to pass the sample, and skips children that wait to be destroyed
        // but are still attached. With cars {4, 7} and children sample, old, A, B, where old is
        // queued, copies is {A, B} and car 7 presses B.
        for (std::size_t i = 1; list != nullptr && i < list->ChildCount(); ++i) {
            if (!list->Child(i)->IsDestroyQueued()) copies.push_back(list->Child(i));
        }
        for (std::size_t i = 0; i < cars.size() && i < copies.size(); ++i) {
            if (cars[i] == n) return Press(copies[i]->GetComponent<engine::UIButton>(), "car");
        }
        return CommandResult::Error("the car list does not offer saved car " + args[1]);
    }
    if (what == "photos" && bare) return Press(editor->Btn_addImages(), "add-photos");
    if (what == "studio" && bare) return Press(editor->Btn_takePhotos(), "take-photos");
    if (what == "upload" && bare) return Press(editor->_btn_uploadImages.Get(), "upload");
    if (what == "close" && bare) return Press(editor->_btn_close.Get(), "close");
    if (what == "post" && bare) return Press(editor->_btn_postAd.Get(), "post");
    if (what == "coins" && bare)
        return Press(ButtonIn(editor->_coinAlert.Get(), "Box/GetCoins"), "get-coins");
    if (what == "nocoins" && bare)
        return Press(ButtonIn(editor->_coinAlert.Get(), "Box/Close"), "coin pop-up close");
    if (what == "fakephotos") {
        if (args.size() != 2 || !engine::Console::ParseInt(args[1], 0, 6, &n))
            return CommandResult::Error("usage: ad fakephotos N (0 to 6)");
        return FakePhotos(world, *editor, n);
    }
    if (what == "photo") {
        const int slots = static_cast<int>(editor->_allImageToggles.size());
        if (args.size() != 2 || !engine::Console::ParseInt(args[1], 0, slots - 1, &n))
            return CommandResult::Error("usage: ad photo N (0 to " + std::to_string(slots - 1) + ")");
        engine::UIToggle* toggle = editor->_allImageToggles[static_cast<std::size_t>(n)].Get();
        if (toggle == nullptr || !toggle->GetObject().IsActiveInHierarchy())
            return CommandResult::Error("picker slot " + args[1] + " is not shown");
        if (!toggle->IsInteractableInHierarchy())
            return CommandResult::Error("picker slot " + args[1] + " is locked");
        // The reply reads the toggle and the count back after the switch, so it shows what the
        // picker kept, not what was asked.
        toggle->SetIsOn(!toggle->IsOn());
        return CommandResult::Ok(
            {{"slot", n}, {"on", toggle->IsOn()}, {"selected", editor->SelectedPhotoCount()}});
    }
    if (what == "price") {
        engine::UISlider* slider = editor->_slider_price.Get();
        if (slider == nullptr || !slider->GetObject().IsActiveInHierarchy())
            return CommandResult::Error("the price slider is not shown");
        if (args.size() != 2 || !engine::Console::ParseInt(args[1], &n))
            return CommandResult::Error("usage: ad price N");
        if (!slider->IsInteractableInHierarchy()) return CommandResult::Error("the price slider is locked");
        // The reply gives the slider's own value instead of echoing N, so a value it did not take
        // as given shows up.
        slider->SetValue(static_cast<float>(n));
        return CommandResult::Ok({{"slider", slider->Value()}, {"sellPrice", editor->SellPrice()}});
    }
    if (what == "back" && bare) {
        // Both panels exist at this point, so the active flag decides which one Back is meant for,
        // and the editor goes first.
        if (editor->GetObject().IsActiveInHierarchy())
            return Press(ButtonIn(&editor->GetObject(), "Back"), "editor back");
        return Press(ButtonIn(&ads->GetObject(), "Back"), "ads back");
    }
    return CommandResult::Error(usage + std::string(" (got ") + engine::Console::Echo(what) + ")");
}

}  // namespace

void OwnAdCommands::Register(engine::World& world, engine::Console& console) {
    // The callbacks keep this address, so the world has to outlive the commands. Panels are looked
    // up at each call, so they need not exist yet at registration.
    engine::World* w = &world;
    console.AddCommand("ad",
                       "ad ads|create|open SAVED|car SAVED|photos|studio|photo N|upload|close|price N|post|"
                       "coins|nocoins|delete SAVED|confirm|cancel|back|fakephotos N",
                       [w](const engine::Console::Args& args) { return Ad(*w, args); });
    console.AddStateSection("adEditor", [w] { return EditorSection(*w); });
    console.AddStateSection("ownAds", [w] { return AdsSection(*w); });
}
