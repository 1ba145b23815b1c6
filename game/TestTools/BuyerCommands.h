#pragma once
// BuyerCommands: the console's helpers for selling to buyers before the marketplace can post
// ads, and the buyers' state section.
//   onsale SAVED_INDEX PRICE [MARKET_VALUE]
//                      puts a garage car on sale at PRICE in the first free sale bay (the bay it
//                      stands in first), as posting an ad does; the market value is worked out
//                      as the ad editor does (cost less repair and cleaning, times the tier's
//                      market mark-up) unless given
//   offsale SAVED_INDEX     takes the car off sale; its buyers go
//   buyer SAVED_INDEX       calls the car's next buyer now (its schedule must be running)
//   state -> "buyers"       per car on sale its schedule and every buyer (class, phase, bid,
//                           limit, current offer, whether haggling is open, patience left,
//                           stand point), and the garage's buyer counters

namespace engine {
class World;
class Console;
}  // namespace engine
class Vehicle;

class BuyerCommands {
public:
    static void Register(engine::World& world, engine::Console& console);
    // The market value the ad editor records for the car (cash).
    static int MarketValue(const Vehicle& vehicle);
};
