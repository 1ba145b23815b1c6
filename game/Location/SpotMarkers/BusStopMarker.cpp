/*
 * Supplies the type name; index, name and region are plain fields.
 */
#include "Location/SpotMarkers/BusStopMarker.h"

std::string_view BusStopMarker::TypeName() const { return "BusStopMarker"; }
