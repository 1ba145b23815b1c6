/*
 * Supplies the type name beside the point's single region field.
 */
#include "Location/SpotMarkers/MapPoint.h"

std::string_view MapPoint::TypeName() const { return "MapPoint"; }
