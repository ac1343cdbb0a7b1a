// For the parsers' tests: the stage statistics of a record file as the
// store model reads them back, one row per entry in the order the parser
// wrote them. The test target links the store model.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_stages.h"

namespace kelo::parsers::testing {

struct StageStatistic {
  ULONG stage;
  std::string sensor;
  LONG minimum;
  LONG maximum;
  bool operator==(const StageStatistic&) const = default;
};

inline void PrintTo(const StageStatistic& row, std::ostream* out) {
  *out << "{stage " << row.stage << ", " << row.sensor << ", " << row.minimum << ".." << row.maximum << "}";
}

// Empty when the file holds no record or no statistics.
inline std::vector<StageStatistic> StatisticsOfRecordFile(const std::string& path) {
  std::vector<StageStatistic> rows;
  kelo::store::CKeloStoreRecord record(kelo::corelib::CKeloStorage::OpenFile(path.c_str(), kelo::storage::smfMultiReader));
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreDevice> device = record.GetDevice();
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreStatistics> statistics = device ? device->GetStatistics() : nullptr;
  if (!statistics) return rows;
  for (ULONG i = 0; i < statistics->GetCount(true); ++i) {
    kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreStatistic> entry = statistics->GetStatistic(i);
    if (!entry) continue;
    rows.push_back(
        {entry->GetStageCode(), entry->GetSensorName().GetString(), entry->GetMinimum(), entry->GetMaximum()});
  }
  return rows;
}

}  // namespace kelo::parsers::testing
