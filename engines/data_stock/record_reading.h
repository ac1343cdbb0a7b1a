// What the data stock reads of a record: its file, device, program, the
// cycle's begin and end and whether it is released; and the records of a
// folder, for a rebuild.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engines/data_stock/calendar_entry.h"

namespace kelo::corelib {
class CKeloStorage;
}  // namespace kelo::corelib

namespace kelo::data_stock {

// Nothing for a storage that is no record of a finished cycle (no device
// copy, no begin or end, or no file behind it).
std::optional<CalendarEntry> EntryOfRecord(const kelo::corelib::CKeloStorage& record);

// Every record file (".vsf") below the folder, read one by one; files that
// do not open or hold no finished cycle are left out.
std::vector<CalendarEntry> EntriesOfFolder(const std::string& folder);

}  // namespace kelo::data_stock
