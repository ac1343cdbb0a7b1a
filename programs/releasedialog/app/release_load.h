// The release dialog's reads and writes of the assignment databases: the
// device of the job, the instruments offered for its load, the load packed
// for it beforehand and the instrument a scanned text names. Every text
// that came from a user, a scanner or a job is bound, never written into
// a statement.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/corelib/sqlite/database.h"

namespace kelo::release {

struct DeviceData {
  long device_class = 0;
  long label_flag = 1;
};
// No row keeps the defaults.
bool ReadDeviceData(const kelo::sqlite::Database& database, std::string_view dev_kelo_id, DeviceData& device,
                    kelo::sqlite::Outcome& failure);
// Devices that pack instruments show the load lists.
bool HasLoadLists(long device_class, long release_instrument);

// The icon set of the system settings, 1 when none is stored or the read fails.
int ReadIconSet(const kelo::sqlite::Database& database);
// Not deleted, external state 0, and contained in nothing or a template,
// in name order.
bool OfferedInstruments(const kelo::sqlite::Database& database, std::vector<long>& ids,
                        kelo::sqlite::Outcome& failure);

// The top-level instruments of a packed load's document, read up to its
// first "</OrlanData>"; none when the document cannot be read.
std::optional<std::vector<long>> PackedLoadInstruments(std::string_view document);

// A step of the pick-up that the database refused, told to the user.
struct LoadStepFailure {
  std::string message;  // catalogue key
  std::string code;     // the step code, "ELU1: " …
  kelo::sqlite::Outcome outcome;
};

struct PackedLoad {
  long load_id = 0;
  // Only a load this dialog marked as taken is its to give back or delete.
  bool marked = false;
  bool unreadable = false;
  std::vector<long> instruments;
};
// The first packed load of the device that no process took. Its document is
// read first, and the load is marked as taken only when the document read.
PackedLoad TakePackedLoad(const kelo::sqlite::Database& database, std::string_view dev_kelo_id,
                          std::vector<LoadStepFailure>& failures);

struct ScannedInstrument {
  long id = 0;
  bool is_template = false;
};
// The instrument whose scan id is the text; nullopt when none is, or on a
// failure (then `failure` says so).
std::optional<ScannedInstrument> FindScannedInstrument(const kelo::sqlite::Database& database, std::string_view text,
                                                       kelo::sqlite::Outcome& failure);

// What a scanned system label adds to the load.
struct ScannedLabel {
  long id = 0;
  // Templates (kind T and the kinds other than C and I) go in by a
  // quantity and stay offered; C and I go in once and leave the offer.
  bool by_quantity = false;
};
std::optional<ScannedLabel> ParseScannedLabel(std::string_view text);

}  // namespace kelo::release
