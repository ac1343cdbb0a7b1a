// CSteelcoDataConsumptions: the report's consumptions as two tables under
// the title "Consumptions": the resources (waters and chemicals with their
// codes and quantities), then the cycle's phases with their set points,
// times and what each consumed of which resource (named by the resources'
// descriptions, else "Waters"/"Chemicals" and the resource's id).
#pragma once

#include <map>
#include <string>

#include "parsers/steelco_datalive/steelco_data.h"

namespace kelo::parsers::steelco_datalive {

class CSteelcoDataConsumptions final : public CSteelcoData {
 public:
  using CSteelcoData::CSteelcoData;

  void OnTagOpen(int id, const Attributes& attributes) override;
  void OnText(int id, const std::string& text) override;
  void OnTagClose(int id) override;

 private:
  void AddResource(const Attributes& attributes);
  void AddPhaseConsumption(int id, const Attributes& attributes);

  CTextSheet sheet_;
  std::string unit_;
  bool has_resources_ = false;
  // Resource id to description.
  std::map<std::string, std::string> resources_;
};

}  // namespace kelo::parsers::steelco_datalive
