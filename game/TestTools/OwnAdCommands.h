#pragma once
// OwnAdCommands: the automation console's view of the player's own ads and the ad editor, and a
// way to drive them from a script the way taps would (each step presses the panel's own button,
// toggle or slider, and is refused when that control is hidden or unusable).
//   state -> "adEditor"   the editor: section, mode (new or update), chosen record, the cars the
//                         list offers, photos offered and selected, buy price, repair and wash
//                         costs, worth, market price, min, max, sell price, chance, profit,
//                         coins to pay, the tutorial's limit, the texts shown, the last problem
//   state -> "ownAds"     each own-ad card (record, name, price, thumbnail path and whether the
//                         file is there) and the delete pop-up
//   ad ads                the browser's post-ad button (the player's-ads panel)
//   ad create             the player's-ads panel's create button
//   ad open SAVED         taps the own-ad card of saved record SAVED (update mode)
//   ad car SAVED          taps the list's button of saved record SAVED
//   ad photos             the add-photos button (the picker)
//   ad studio             the picker's take-photos button
//   ad photo N            switches picker slot N
//   ad upload | close     the picker's upload or close button
//   ad price N            moves the slider to N as a drag would
//   ad post               the post (or update) button
//   ad coins | nocoins    the coin pop-up's get-coins or close button
//   ad delete SAVED       the delete button of own-ad card SAVED (the confirmation opens)
//   ad confirm | cancel   the delete confirmation's buttons
//   ad back               the back button of the panel on screen (editor, then the ads panel)
//   ad fakephotos N       a stand-in studio on the open editor holding N made-up photos of the
//                         chosen car (posting writes the first as the thumbnail), for scripts
//                         in a scene without the photo studio

namespace engine {
class World;
class Console;
}  // namespace engine

class OwnAdCommands {
public:
    static void Register(engine::World& world, engine::Console& console);
};
