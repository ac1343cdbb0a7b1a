// CRulesZared868x: how the 868x family writes its records: eleven sensor
// columns, a cycle recorded only when its block's State is 0, per-type
// event lines, and success for a ResultOverall of 2 to 5.
#pragma once

#include "parsers/regex_module/regex_module_config.h"
#include "parsers/zared_xkm/family_868x/family_rules_zared_868x.h"

namespace kelo::parsers::zared_xkm {

inline constexpr regex::RegexSensor k868xSensors[] = {
    {"Sensor01", "{41F66790-D8D0-4551-AE68-216E9C55CE58}"}, {"Sensor02", "{41F66791-D8D0-4551-AE68-216E9C55CE58}"},
    {"Sensor03", "{41F66792-D8D0-4551-AE68-216E9C55CE58}"}, {"Sensor04", "{41F66793-D8D0-4551-AE68-216E9C55CE58}"},
    {"Sensor05", "{41F66794-D8D0-4551-AE68-216E9C55CE58}"}, {"Sensor06", "{41F66795-D8D0-4551-AE68-216E9C55CE58}"},
    {"Sensor07", "{41F66796-D8D0-4551-AE68-216E9C55CE58}"}, {"Sensor08", "{41F66797-D8D0-4551-AE68-216E9C55CE58}"},
    {"Sensor09", "{41F66798-D8D0-4551-AE68-216E9C55CE58}"}, {"Sensor10", "{41F66799-D8D0-4551-AE68-216E9C55CE58}"},
    {"Sensor11", "{41F6679A-D8D0-4551-AE68-216E9C55CE58}"},
};

class CRulesZared868x final : public CFamilyRulesZared868x {
 public:
  const char* Name() const override { return "868x"; }
  bool OpensAtCycleBlock() const override { return true; }
  bool Admits(const CValuesMap& cycle, bool& broken) const override;
  std::span<const SensorColumn> Columns() const override;
  void WriteHeader(const CycleValues& values, CTokenHelper& out) const override;
  void WriteEvent(const CValuesMap& event, CTokenHelper& out) const override;
  void WriteFooter(const CycleValues& values, CTokenHelper& out) const override;
};

}  // namespace kelo::parsers::zared_xkm
