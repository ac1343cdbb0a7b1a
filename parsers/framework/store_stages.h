// CStoreStages and CStoreStatistics: the record's stage list (code and first
// sample of every stage change) and the per-stage minimum, maximum and
// duration of every sensor, as numbered entries of the record format.
#pragma once

#include "parsers/framework/store_section.h"

namespace kelo::parsers {

class CStoreStages : public CStoreSection {
 public:
  bool AddStage(ULONG code, ULONG sample_index) const;
  ULONG GetCount() const;
};

class CStoreStatistics : public CStoreSection {
 public:
  // Nothing when no sample was seen (minimum INT_MAX or maximum INT_MIN).
  bool AddSensorStatistics(const char* sensor, ULONG code, LONG minimum, LONG maximum, double days) const;
  ULONG GetCount() const;
};

}  // namespace kelo::parsers
