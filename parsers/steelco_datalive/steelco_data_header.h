// CSteelcoDataHeader: the report's header: the machine and the cycle. The
// serial number, cycle number, programme, start and end and the result
// become the record's values; the rest a table after a blank line.
//
// Success is the result code 0 only (digits whose value is 0, such as "0"
// or "00"); any other code, one that is no number included, is a failure,
// and the code is shown in the table either way.
#pragma once

#include <string>

#include "parsers/steelco_datalive/steelco_data.h"

namespace kelo::parsers::steelco_datalive {

// Whether the result code text says the cycle succeeded.
bool IsSuccessCode(const std::string& code);

class CSteelcoDataHeader final : public CSteelcoData {
 public:
  using CSteelcoData::CSteelcoData;

  void OnTagOpen(int id, const Attributes& attributes) override;
  void OnText(int id, const std::string& text) override;
  void OnTagClose(int id) override;

 private:
  // The start or end time read with the element's format; nothing without
  // a format or for a text that does not fit it.
  void EmitDate(const std::string& text, int kind);
  void AddRow(const std::string& value, UINT label) { sheet_.AddRow(CTextSheet::kNewRow, value, label, 0); }

  CTextSheet sheet_;
  std::string date_format_;
  std::string unit_;
};

}  // namespace kelo::parsers::steelco_datalive
