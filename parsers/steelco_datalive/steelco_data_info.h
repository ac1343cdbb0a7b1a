// CSteelcoDataInfo: the report's information (application, licence,
// creation time) as a table without title.
#pragma once

#include "parsers/steelco_datalive/steelco_data.h"

namespace kelo::parsers::steelco_datalive {

class CSteelcoDataInfo final : public CSteelcoData {
 public:
  using CSteelcoData::CSteelcoData;

  void OnTagOpen(int id, const Attributes& attributes) override;
  void OnText(int id, const std::string& text) override;
  void OnTagClose(int id) override;

 private:
  CTextSheet sheet_;
};

}  // namespace kelo::parsers::steelco_datalive
