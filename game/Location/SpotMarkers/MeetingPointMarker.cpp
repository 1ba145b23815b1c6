/*
 * Supplies the type name, with EmptySpot's full definition included.
 */
#include "Location/SpotMarkers/MeetingPointMarker.h"

#include "Vehicle/EmptySpot.h"

std::string_view MeetingPointMarker::TypeName() const { return "MeetingPointMarker"; }
