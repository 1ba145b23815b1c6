/*
 * Supplies the type name, with VehicleBay's full definition included.
 */
#include "Location/SpotMarkers/RepairShopMarker.h"

#include "Vehicle/VehicleBay.h"

std::string_view RepairShopMarker::TypeName() const { return "RepairShopMarker"; }
