// Gives a packed load back when its release is given up (Cancel, or the
// window closed through its frame): the load this dialog marked as taken
// becomes free again for the next release of the device, with the change
// journal's row that tells the assignment program, both in one transaction.
// A load the dialog did not mark is never touched, and nothing is deleted:
// the packing a user did stays.
#pragma once

#include "platform/corelib/sqlite/database.h"
#include "programs/releasedialog/app/release_load.h"

namespace kelo::release {

// The step code of a failure, shown before the error's low byte.
inline constexpr char kGiveBackStepCode[] = "ECA1: ";

// OK when there was nothing to give back or it was given back; else the
// failure, and nothing of it stays. A load no longer marked (another
// program took it over meanwhile) is left alone.
kelo::sqlite::Outcome GiveBackLoad(const kelo::sqlite::Database& database, const PackedLoad& load);

}  // namespace kelo::release
