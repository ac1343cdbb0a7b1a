// CRulesZared7111: how the 7111 family (7111, 712x) writes its records:
// the eight sensors of the XKM records, a cycle that opens at its first
// event item or record table, events written from tables of rows, and the
// broken-data mark (a State other than 0 or a start in 1970), which never
// gives success; success is a ResultOverall of 15.
#pragma once

#include "parsers/zared_xkm/family_868x/family_rules_zared_868x.h"

namespace kelo::parsers::zared_xkm {

class CRulesZared7111 final : public CFamilyRulesZared868x {
 public:
  const char* Name() const override { return "71xx"; }
  bool OpensAtCycleBlock() const override { return false; }
  bool Admits(const CValuesMap& cycle, bool& broken) const override;
  bool BrokenStart(const COleDateTime& start) const override;
  std::span<const SensorColumn> Columns() const override;
  void WriteHeader(const CycleValues& values, CTokenHelper& out) const override;
  void WriteEvent(const CValuesMap& event, CTokenHelper& out) const override;
  void WriteFooter(const CycleValues& values, CTokenHelper& out) const override;
};

}  // namespace kelo::parsers::zared_xkm
