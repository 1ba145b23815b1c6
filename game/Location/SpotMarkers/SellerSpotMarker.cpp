/*
 * Supplies the type name; both indices default to -1.
 */
#include "Location/SpotMarkers/SellerSpotMarker.h"

std::string_view SellerSpotMarker::TypeName() const { return "SellerSpotMarker"; }
