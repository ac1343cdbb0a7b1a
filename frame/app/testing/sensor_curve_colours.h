// SensorCurveColours: the colours in which a record's chart draws its
// sensors' curves, so that window tests can find the curves on the screen.
#pragma once

#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::app::testing {

// One colour (0x00BBGGRR) per sensor of the record's device that names
// one, in the order of the sensors; empty for a record without sensors.
std::vector<ULONG> SensorCurveColours(const kelo::corelib::CKeloStorage& record);

}  // namespace kelo::app::testing
