/*
 * Supplies the type name; the marker just references studio objects.
 */
#include "Location/SpotMarkers/PhotoStudioMarker.h"

std::string_view PhotoStudioMarker::TypeName() const { return "PhotoStudioMarker"; }
