/*
 * Supplies the type name; the spot's index defaults to -1.
 */
#include "Location/SpotMarkers/ParkingSpotMarker.h"

std::string_view ParkingSpotMarker::TypeName() const { return "ParkingSpotMarker"; }
