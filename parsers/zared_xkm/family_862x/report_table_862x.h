// CReportTable862x: the table an 862x cycle report is written into, one
// row per line of the record's text: column 0 the label, column 1 the
// value (a row without a label holds its value in column 0), or a rule or
// blank row. Rendered at the end of the report as text lines.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/token_helper.h"
#include "parsers/spread_sheet/spread_sheet_parser_ext.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::parsers::zared_xkm::family_862x {

class CReportTable862x : public kelo::corelib::CManagedObject {
 public:
  // Row flags.
  static constexpr unsigned kSkipMissing = 1;       // no row for a missing value
  static constexpr unsigned kSkipEmpty = 2;         // no row for a missing or empty value
  static constexpr unsigned kIndentValue = 4;       // two blanks before a value
  static constexpr unsigned kIndentLabel = 8;       // two blanks before a label
  // Separator flags.
  static constexpr unsigned kRule = 0x10;
  static constexpr unsigned kBlank = 0x20;
  static constexpr unsigned kAfterRowsOnly = 0x40;  // only after a row of cells

  using Text = std::optional<std::string>;

  CReportTable862x();

  void WriteRow(const Text& value, const Text& label, unsigned flags);
  // A missing value (VT_EMPTY, VT_NULL) is no value; any other its text.
  void WriteValueRow(const VARIANT& value, const Text& label, unsigned flags);
  void AddSeparator(unsigned flags);

  std::size_t Rows() const { return sheet_->GetRowCount(); }
  // One text token per drawn line, framed by rules.
  void Render(CTokenHelper& tokens) const;

 private:
  kelo::corelib::CManagedObjectPtr<CSpreadSheetParserExt> sheet_;
  // The flags of the last row: a separator never follows a separator.
  unsigned last_row_ = kRule;
};

}  // namespace kelo::parsers::zared_xkm::family_862x
