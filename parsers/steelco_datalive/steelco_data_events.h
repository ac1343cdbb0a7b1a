// CSteelcoDataEvents: the report's event list as a table (time, code,
// description, parameter value and unit) under the title "Events", and
// the stage changes among the events by their time text: an event of code
// 91 names its stage by its description, and one whose description holds
// "-->" names the stage after it.
#pragma once

#include <map>
#include <string>

#include "parsers/steelco_datalive/steelco_data.h"

namespace kelo::parsers::steelco_datalive {

class CSteelcoDataEvents final : public CSteelcoData {
 public:
  using StageMap = std::map<std::string, std::string>;

  using CSteelcoData::CSteelcoData;

  void OnTagOpen(int id, const Attributes& attributes) override;
  void OnText(int id, const std::string& text) override;
  void OnTagClose(int id) override;

  // Null until an event ended.
  const StageMap* Stages() const { return has_stages_ ? &stages_ : nullptr; }

 private:
  void AddEvent();

  CTextSheet sheet_;
  long row_ = -1;
  std::string code_;
  std::string description_;
  std::string timestamp_;
  bool has_stages_ = false;
  StageMap stages_;
};

}  // namespace kelo::parsers::steelco_datalive
