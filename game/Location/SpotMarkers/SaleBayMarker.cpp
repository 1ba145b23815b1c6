/*
 * Supplies the type name; index and stand points are plain fields.
 */
#include "Location/SpotMarkers/SaleBayMarker.h"

std::string_view SaleBayMarker::TypeName() const { return "SaleBayMarker"; }
