#pragma once
// DealCommands: automation for the deal. State sections `deal` (the side, the partner's prices
// and haggle state, the panel's offers, the buttons and the chat lines), `haggle` (the haggle
// panel's bounds, offer and chance), `lastDealData` and `banner`. Commands:
//   deal buy|sell|haggle|leave|refuse|continue|close   press that button of the deal panel
//   offer N      Haggle, the alert's bargain button, the slider to N, Place Offer
//   testseller N a street seller with catalogue car N on the first free district spot, placed
//                by the content loader like the district's own

namespace engine {
class World;
class Console;
}  // namespace engine

class DealCommands {
public:
    static void Register(engine::World& world, engine::Console& console);
};
