#include "parsers/zared_xkm/family_862x/report_table_862x.h"

#include "parsers/zared_xkm/xkm_values.h"

namespace kelo::parsers::zared_xkm::family_862x {

using kelo::corelib::MakeManaged;

CReportTable862x::CReportTable862x() : sheet_(MakeManaged<CSpreadSheetParserExt>()) {}

void CReportTable862x::WriteRow(const Text& value, const Text& label, unsigned flags) {
  if ((flags & (kSkipMissing | kSkipEmpty)) != 0 && !value) return;
  if ((flags & kSkipEmpty) != 0 && value->empty()) return;
  std::string shown = value.value_or(std::string());
  if ((flags & kIndentValue) != 0 && !shown.empty()) shown = "  " + shown;
  const long row = static_cast<long>(sheet_->GetRowCount());
  if (label) {
    std::string caption = *label;
    if ((flags & kIndentLabel) != 0 && !caption.empty()) caption = "  " + caption;
    if (!sheet_->SetCellText(row, 0, caption) || !sheet_->SetCellText(row, 1, shown)) return;
  } else if (!sheet_->SetCellText(row, 0, shown)) {
    return;
  }
  last_row_ = 0;
}

void CReportTable862x::WriteValueRow(const VARIANT& value, const Text& label, unsigned flags) {
  WriteRow(IsMissing(value) ? Text() : Text(AsText(value)), label, flags);
}

void CReportTable862x::AddSeparator(unsigned flags) {
  const unsigned kind = (flags & kRule) != 0 ? CSpreadSheet::kRowRule : (flags & kBlank) != 0 ? CSpreadSheet::kRowBlank : 0;
  if (kind == 0) return;
  if ((flags & kAfterRowsOnly) != 0 && (Rows() == 0 || last_row_ != 0)) return;
  if (sheet_->SetRowFlags(kind, -1)) last_row_ = kind;
}

void CReportTable862x::Render(CTokenHelper& tokens) const {
  sheet_->AddTextToken(&tokens, CSpreadSheetParserExt::kFramed | CSpreadSheetParserExt::kKeepLeadingSpace);
}

}  // namespace kelo::parsers::zared_xkm::family_862x
