/*
 * Builds a region marker that already carries its name.
 */
#include "Location/Region.h"

Region::Region(Regions regionName) : _regionName(regionName) {}
