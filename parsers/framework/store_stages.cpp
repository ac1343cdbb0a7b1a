#include "parsers/framework/store_stages.h"

#include <climits>

#include "parsers/framework/record_layout.h"

using namespace kelo::parsers::layout;

bool CStoreStages::AddStage(ULONG code, ULONG sampleIndex) const {
  CKeloStorage entry = CreateNumberedEntry(kStageEntryPrefix, StageEntryClass());
  if (!entry.IsValid()) return false;
  entry.GetProperty(entries::kStageCode).SetValueULong(code, false, true);
  entry.GetProperty(entries::kStageFirstSample).SetValueULong(sampleIndex, false, true);
  return true;
}

bool CStoreStatistics::AddSensorStatistics(const char* sensor, ULONG code, LONG minimum, LONG maximum,
                                           double days) const {
  if (sensor == nullptr || minimum == INT_MAX || maximum == INT_MIN) return false;
  CKeloStorage entry = CreateNumberedEntry(kStatisticEntryPrefix, StatisticEntryClass());
  if (!entry.IsValid()) return false;
  entry.GetProperty(entries::kStatisticSensor).SetValueString(sensor, false, true);
  entry.GetProperty(entries::kStatisticStage).SetValueULong(code, false, true);
  entry.GetProperty(entries::kStatisticMinimum).SetValueULong(static_cast<ULONG>(minimum), false, true);
  entry.GetProperty(entries::kStatisticMaximum).SetValueULong(static_cast<ULONG>(maximum), false, true);
  entry.GetProperty(entries::kStatisticDuration).SetValueDouble(days, VT_R8, false, true);
  return true;
}
