// CRulesZared85xx32: how the 85xx32 family writes its records over the
// 868x design: the XKM sensors (seven record-table columns), a cycle
// recorded only when its block's State is 0, the event lines of the
// 85xx30 records read from the JSON members, temperatures given in
// hundredths, and success for a ResultOverall of 15.
#pragma once

#include "parsers/zared_xkm/family_868x/family_rules_zared_868x.h"

namespace kelo::parsers::zared_xkm {

class CRulesZared85xx32 final : public CFamilyRulesZared868x {
 public:
  const char* Name() const override { return "85xx32"; }
  bool OpensAtCycleBlock() const override { return true; }
  bool Admits(const CValuesMap& cycle, bool& broken) const override;
  std::span<const SensorColumn> Columns() const override;
  void WriteHeader(const CycleValues& values, CTokenHelper& out) const override;
  void WriteEvent(const CValuesMap& event, CTokenHelper& out) const override;
  void WriteFooter(const CycleValues& values, CTokenHelper& out) const override;
};

}  // namespace kelo::parsers::zared_xkm
