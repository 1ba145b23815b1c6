/*
 * Supplies the type name; the marker itself is plain data.
 */
#include "Location/SpotMarkers/BedMarker.h"

std::string_view BedMarker::TypeName() const { return "BedMarker"; }
