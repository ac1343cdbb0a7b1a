/*
 * Appends numbered entries to the record's stage and statistics sections and reads back how many
 * there are. Both writers give CreateNumberedEntry a prefix, a class and a count field, then store
 * the values by property id; GetCount reads the same count field.
 */
#include "parsers/framework/store_stages.h"

#include <climits>

#include "record_format/stages.h"

namespace kelo::parsers {

using kelo::corelib::CKeloStorage;

namespace format = kelo::record_format;
namespace stages = kelo::record_format::stages;
namespace statistics = kelo::record_format::statistics;

bool CStoreStages::AddStage(ULONG code, ULONG sample_index) const {
  CKeloStorage entry =
      CreateNumberedEntry(stages::kEntryPrefix, format::SectionClass(stages::kEntry), stages::kCount);
  if (!entry.IsValid()) return false;
  // From here the result is true whatever the stores give: it says that the entry was made, and a
  // failed store goes to Checked alone.
  Checked(format::Store(entry.GetProperty(stages::kCode.id), stages::kCode, code, false, true));
  Checked(format::Store(entry.GetProperty(stages::kFirstSample.id), stages::kFirstSample, sample_index, false, true));
  return true;
}

ULONG CStoreStages::GetCount() const { return format::Read(*this, stages::kCount); }

bool CStoreStatistics::AddSensorStatistics(const char* sensor, ULONG code, LONG minimum, LONG maximum,
                                           double days) const {
  if (sensor == nullptr || minimum == INT_MAX || maximum == INT_MIN) return false;
  CKeloStorage entry =
      CreateNumberedEntry(statistics::kEntryPrefix, format::SectionClass(statistics::kEntry), statistics::kCount);
  if (!entry.IsValid()) return false;
  auto store = [&](auto field, auto value) {
    Checked(format::Store(entry.GetProperty(field.id), field, value, false, true));
  };
  store(statistics::kSensorName, sensor);
  store(statistics::kStageCode, code);
  // A negative minimum such as -5 goes in as its unsigned bit pattern, which a conversion back to
  // LONG turns into -5 again.
  store(statistics::kMinimum, static_cast<ULONG>(minimum));
  store(statistics::kMaximum, static_cast<ULONG>(maximum));
  store(statistics::kDuration, days);
  return true;
}

ULONG CStoreStatistics::GetCount() const { return format::Read(*this, statistics::kCount); }

}  // namespace kelo::parsers
