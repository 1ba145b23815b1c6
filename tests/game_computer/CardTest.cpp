// One marketplace card in the game's scene: what a listing shows, its picture and fallbacks,
// taps on sold-out and locked cards, the meeting countdown (restarted when shown again) and an
// own ad's thumbnail.

#include "ComputerTestSupport.h"

#include <filesystem>
#include <fstream>

#include "General/GameAssets.h"
#include "General/SavedDataHandler.h"
#include "engine/image/Png.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "support/LogCatcher.h"

namespace computertest {
namespace {

class CardInTheGame : public ComputerInTheGame {
protected:
    // A card of the template on the HUD's canvas; `setUp` runs before it starts.
    template <class SetUp>
    VehicleAdView* MakeCard(SetUp setUp) {
        engine::SceneObject* object = World().Instantiate(ComputerPanels::kCardTemplate, Find("Canvas"));
        auto* card = object != nullptr ? object->GetComponent<VehicleAdView>() : nullptr;
        // A failure is recorded but the null pointer is still returned, so callers have to check
        // the result before using it.
        EXPECT_NE(card, nullptr);
        if (card != nullptr) setUp(*card);
        // The card starts during this frame. Values that decide its kind, such as a meeting index
        // or a saved car's index, must therefore be set in `setUp` and not after the call.
        Run("frames 1");
        return card;
    }
    VehicleAdView* MakeCard() {
        return MakeCard([](VehicleAdView&) {});
    }

    static const engine::UITexture* Picture(const VehicleAdView& card) {
        const auto& sprite = card._img_vehicle->GetSprite();
        // Pictures are compared by texture address, so equal means the very same texture and not
        // one that merely looks alike. A card without a sprite gives null.
        return sprite ? sprite->texture.get() : nullptr;
    }
    static const engine::UITexture* Shadow(const VehicleAdView& card) {
        const auto& sprite = card._img_vehicleShadow->GetSprite();
        return sprite ? sprite->texture.get() : nullptr;
    }
    const engine::UITexture* Render(const std::string& path) {
        std::optional<engine::Sprite> sprite = ResourceHandler::Instance()->Pictures().Find(path);
        // Keeps the sprite for as long as the test runs, so the raw texture pointer returned below
        // stays valid and its address cannot be reused by another texture.
        kept.push_back(sprite);
        return sprite ? sprite->texture.get() : nullptr;
    }

    std::vector<std::optional<engine::Sprite>> kept;
};

TEST_F(CardInTheGame, FilledListingShowsTheCarWithItsOwnPicture) {
    VehicleAdView* card = MakeCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->CardKind(), VehicleAdView::Kind::Listing);
    VehicleAdView::Listing listing = ListingOf(1, 1234567);
    listing.bestPrice = 1000000;
    listing.coinAmount = 4;
    // One part below 100 is enough to mark the car as damaged: the bumper is whole, the bonnet is
    // at 40.
    listing.vehiclePartsIntegrity = {{VehiclePartType::FrontBumper, 100}, {VehiclePartType::Bonnet, 40}};
    card->Fill(listing);
    EXPECT_EQ(card->_txt_vehicleName->Text(), "Varrow Tansy");
    EXPECT_EQ(card->_txt_modelYear->Text(), "2008");
    EXPECT_EQ(card->_txt_price->Text(), "$1,234,567");
    EXPECT_EQ(card->bestPrice, 1000000);
    EXPECT_EQ(card->coinAmount, 4);
    EXPECT_TRUE(card->_isVehicleDamaged);
    EXPECT_FALSE(card->_soldOutObject->IsActiveSelf());
    const engine::UITexture* own = Render("VehicleRenders/Varrow_Tansy/Varrow_Tansy2");
    ASSERT_NE(own, nullptr) << "the build draws every catalogue car's pictures";
    EXPECT_EQ(Picture(*card), own);
    // The shadow uses the same texture as the car's picture, so both have to change together.
    EXPECT_EQ(Shadow(*card), own);
    EXPECT_EQ(card->_img_vehicle->Color().a, 1.0f);

    // Filling the same card again must clear what the first listing left behind: the damage mark
    // goes, the sold-out sign appears and the picture changes.
    card->Fill(ListingOf(4, 100, true));
    EXPECT_TRUE(card->_soldOutObject->IsActiveSelf());
    EXPECT_FALSE(card->_isVehicleDamaged);
    EXPECT_EQ(Picture(*card), Render("VehicleRenders/Kestline_Corvel/Kestline_Corvel2"));
}

TEST_F(CardInTheGame, MissingPictureShowsTheSampleAndWithoutItTheCardKeepsItsPicture) {
    testsupport::TempDir pictures;
    const std::filesystem::path sample = pictures.Path() / "VehicleRenders/Sample/Sample2.png";
    std::filesystem::create_directories(sample.parent_path());
    std::filesystem::copy_file(GameAssets::BakedRoot() / "VehicleRenders/Sample/Sample2.png", sample);
    // The only picture root now holds nothing but the sample, so the lookup of the car's own
    // picture has to fail and fall back.
    ResourceHandler::Instance()->SetPictureRoots({pictures.Path()});

    VehicleAdView* card = MakeCard();
    ASSERT_NE(card, nullptr);
    enginetest::LogCatcher log;
    card->Fill(ListingOf(1, 6800));
    EXPECT_TRUE(log.Contains("Image VehicleRenders/Varrow_Tansy/Varrow_Tansy2 not found in Resources folder"))
        << log.All();
    ASSERT_NE(Picture(*card), nullptr);
    EXPECT_EQ(Picture(*card), Render("VehicleRenders/Sample/Sample2"));
    EXPECT_EQ(Shadow(*card), Picture(*card));

    // Neither there: the card keeps what it shows.
    const engine::UITexture* before = Picture(*card);
    // This folder is not created, so the car's picture and the sample are both missing. The text
    // still changes to the new car while the old picture stays.
    ResourceHandler::Instance()->SetPictureRoots({pictures.Path() / "empty"});
    card->Fill(ListingOf(4, 17500));
    EXPECT_EQ(card->_txt_vehicleName->Text(), "Kestline Corvel");
    EXPECT_EQ(Picture(*card), before);
}

TEST_F(CardInTheGame, SoldOutAndLockedCardsIgnoreTaps) {
    OnlinePortalView* view = MakeBrowser({});
    ASSERT_NE(view, nullptr);
    int opened = 0;
    // Replaces the opening of the detail page with a counter, so the test sees whether a tap got
    // through without building that page.
    view->showListingDetail = [&opened](VehicleAdView&) { ++opened; };
    struct Case {
        const char* name;
        bool soldOut;
        bool locked;
        int opens;
    };
    for (const Case& c : {Case{"sold out", true, false, 0}, Case{"locked", false, true, 0},
                          Case{"on offer", false, false, 1}}) {
        SCOPED_TRACE(c.name);
        opened = 0;
        // The browser is assigned before the card starts; a tap reaches the counter through it.
        VehicleAdView* card = MakeCard([view](VehicleAdView& v) { v.browser = view; });
        VehicleAdView::Listing listing = ListingOf(1, 6800, c.soldOut);
        listing.locked = c.locked;
        card->Fill(listing);
        // Raises the click directly, so the card's own handler has to turn the tap away; nothing
        // about pointer input or covering objects is involved.
        card->GetObject().GetComponent<engine::UIButton>()->onClick.Raise();
        EXPECT_EQ(opened, c.opens);
    }
}

TEST_F(CardInTheGame, MeetingCardCountsDownAndRestartsWhenShownAgain) {
    int minutes = 19;
    VehicleAdView* card = MakeCard([&minutes](VehicleAdView& v) {
        v.scheduledMeetingIndex = 1;
        v.meetingRecord = [](int meeting) -> std::optional<VehicleAdView::Listing> {
            if (meeting != 1) return std::nullopt;
            VehicleAdView::Listing listing = ListingOf(4, 15000);
            // The prices 1 and 2 are placeholders that differ from the catalogue's. The checks
            // below show that a meeting card ignores them: its best price is the asking price of
            // 15000 times the catalogue's minPriceDrop, cut to a whole number, and its retail
            // price is the catalogue's value.
            listing.bestPrice = 1;
            listing.retailPrice = 2;
            listing.vehicleInspected = true;
            listing.dirtyValue = 30;
            return listing;
        };
        v.remainingTime = [&minutes](int) { return minutes; };
    });
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->CardKind(), VehicleAdView::Kind::Meeting);
    EXPECT_EQ(card->scheduledMeetingIndex, 1);
    EXPECT_EQ(card->vehicleRegistryIndex, 4);
    EXPECT_TRUE(card->vehicleInspected);
    EXPECT_EQ(card->dirtyValue, 30);
    EXPECT_EQ(card->_txt_price->Text(), "$15,000");
    const VehicleRegistry* entry = VehicleRegistryData::Of(World()).Get(4);
    EXPECT_EQ(card->bestPrice, static_cast<int>(15000.0f * entry->minPriceDrop)) << "from the catalogue";
    EXPECT_EQ(card->retailPrice, entry->retailValue);
    EXPECT_TRUE(card->_refreshCard);
    EXPECT_TRUE(card->_img_infoTitle->GetObject().IsActiveSelf());
    EXPECT_EQ(card->_txt_infoTitle->Text(), "Expires in 19 mins");

    minutes = 7;
    // Five seconds is half an interval, so the new value of 7 is not shown yet. The next wait
    // brings the total to 10.2 s, just past the first reading.
    Run("wait 5");
    EXPECT_EQ(card->_txt_infoTitle->Text(), "Expires in 19 mins") << "read every 10 s";
    Run("wait 5.2");
    EXPECT_EQ(card->_txt_infoTitle->Text(), "Expires in 07 mins");

    // Hidden, its countdown stops; shown again it reads the meeting at once.
    card->GetObject().SetActive(false);
    minutes = 3;
    // Longer than a whole interval, so a countdown still running on the hidden card would have
    // changed the text to 3 minutes.
    Run("wait 12");
    EXPECT_EQ(card->_txt_infoTitle->Text(), "Expires in 07 mins");
    card->GetObject().SetActive(true);
    // One frame is far less than ten seconds, so the new text proves that the time is read at once
    // when the card is shown and not after a first interval.
    Run("frames 1");
    EXPECT_EQ(card->_txt_infoTitle->Text(), "Expires in 03 mins");

    minutes = 0;
    // At 0 minutes the card drops its meeting index, which also changes its kind back to a listing
    // and hides the info title.
    Run("wait 10.2");
    EXPECT_EQ(card->scheduledMeetingIndex, -1);
    EXPECT_EQ(card->CardKind(), VehicleAdView::Kind::Listing);
    EXPECT_FALSE(card->_img_infoTitle->GetObject().IsActiveSelf());
}

TEST_F(CardInTheGame, OwnAdShowsItsFirstPhotoOrTheSampleAndItsDeleteButton) {
    Run("wait 2");
    ASSERT_TRUE(Run("testpanel car 1")["ok"].get<bool>());
    ASSERT_TRUE(Run("onsale 0 9000")["ok"].get<bool>());
    const int ad = SavedDataHandler::Instance->Get_SavedVehicleData(0)->onlineAdIndex;
    ASSERT_GE(ad, 0);
    // An ad's photos lie in a folder named after the car without the space, followed by the ad's
    // index. For ad 0 the first photo is VarrowTansy0/VarrowTansy_0.png.
    const std::filesystem::path folder = dir.Path() / ("VarrowTansy" + std::to_string(ad));
    const std::filesystem::path photo = folder / "VarrowTansy_0.png";

    enginetest::LogCatcher log;
    // The folder does not exist yet, so this card takes the missing-file path and shows the
    // sample. It must be made before the photo is written below.
    VehicleAdView* missing = MakeCard([](VehicleAdView& v) { v.savedVehicleDataIndex = 0; });
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->CardKind(), VehicleAdView::Kind::OwnAd);
    EXPECT_EQ(missing->_txt_vehicleName->Text(), "Varrow Tansy");
    EXPECT_EQ(missing->_txt_price->Text(), "$9,000");
    EXPECT_EQ(std::filesystem::path(missing->_folderPath), folder);
    EXPECT_TRUE(log.Contains("Image " + photo.string() + " not found in Resources folder")) << log.All();
    EXPECT_EQ(Picture(*missing), Render("VehicleRenders/Sample/Sample2"));
    EXPECT_TRUE(missing->_deleteButton->GetObject().IsActiveSelf());
    EXPECT_TRUE(missing->_liveObject->IsActiveSelf());

    std::filesystem::create_directories(folder);
    // The size of 11 by 7 is a marker: a texture 11 wide can be told from the sample and shows
    // that the file was really decoded.
    const std::vector<std::uint8_t> png = engine::EncodePng(engine::Bitmap(11, 7, {200, 10, 10, 255}));
    // The stream is a temporary that closes at the end of the statement, so the whole file is on
    // disk before the next card reads it.
    std::ofstream(photo, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The photo is read when a card starts, so a new card is made for each state of the file.
    VehicleAdView* shown = MakeCard([](VehicleAdView& v) { v.savedVehicleDataIndex = 0; });
    ASSERT_NE(Picture(*shown), nullptr);
    EXPECT_EQ(Picture(*shown)->width, 11);
    EXPECT_EQ(Shadow(*shown), Picture(*shown));

    std::ofstream(photo, std::ios::binary | std::ios::trunc) << "not a picture";
    // Drops the messages of the earlier cards, so the check below sees only what the card with the
    // unreadable photo logs.
    log.Clear();
    VehicleAdView* broken = MakeCard([](VehicleAdView& v) { v.savedVehicleDataIndex = 0; });
    EXPECT_TRUE(log.Contains("Failed to load thumbnail from: " + photo.string())) << log.All();
    // A file that exists but cannot be decoded is treated differently from a missing one: there is
    // another message, and the sample is not used in its place.
    EXPECT_EQ(Picture(*broken), nullptr) << "the template's picture stays";
}

TEST(VehicleAdViewText, ExpiryShowsTheMinutesWithTwoDigitsAtLeast) {
    // Two digits are a minimum and not a fixed width: 5 is padded to 05, while 120 keeps all three
    // digits.
    EXPECT_EQ(VehicleAdView::ExpiryText(5), "Expires in 05 mins");
    EXPECT_EQ(VehicleAdView::ExpiryText(19), "Expires in 19 mins");
    EXPECT_EQ(VehicleAdView::ExpiryText(120), "Expires in 120 mins");
}

}  // namespace
}  // namespace computertest
