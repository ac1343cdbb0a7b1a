/*
 * Supplies the text helpers and the table that the section readers build on. Values are trimmed on
 * the way in and an empty one writes no cell, so elements without text leave no trace. A table
 * takes cells only between New and Release; outside that span the writing calls do nothing. Emit
 * turns the rows into text tokens but leaves the table open, so the caller releases it.
 */
#include "parsers/steelco_datalive/steelco_data.h"

#include <cctype>
#include <climits>

#include "parsers/framework/token_value.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::steelco_datalive {

using kelo::corelib::MakeManaged;

namespace {

constexpr std::size_t kTitleWidth = 40;

// Compares with four fixed characters, so the result does not depend on the locale.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void EmitLine(CTokenHelper& tokens, const std::string& line) {
  tokens.EmitValue(CTokenValueText(line.c_str(), 0, CP_THREAD_ACP));
}

}  // namespace

std::string Text(UINT id) { return kelo::text::FromUtf16(kelo::com::LoadString(id)); }

std::string Trimmed(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string GetAttribute(const Attributes& attributes, const char* name) {
  auto found = attributes.find(name);
  return found == attributes.end() ? std::string() : Trimmed(found->second);
}

int LeadingInteger(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  long long value = 0;
  // The cast is needed because isdigit is undefined for negative char values.
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at) {
    value = value * 10 + (text[at] - '0');
    // Tested after every digit, so the long long cannot overflow however long the number is;
    // "99999999999" answers INT_MAX.
    if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

void CTextSheet::New() {
  sheet_ = MakeManaged<CSpreadSheetParserExt>();
  sheet_->SetSeparator(" ");
}

long CTextSheet::AddRow(long row, const std::string& value, UINT label, int column, const std::string& unit) {
  const std::string text = Trimmed(value);
  // Tested before the label is written, so an empty value never leaves a label standing alone.
  if (!sheet_ || text.empty()) return -1;
  // Any negative row, kNewRow included, means the one after the last.
  if (row < 0) row = RowCount();
  sheet_->SetCellId(row, column, label);
  sheet_->SetCellText(row, column + 1, text);
  const std::string trimmed_unit = Trimmed(unit);
  if (!trimmed_unit.empty()) sheet_->SetCellText(row, column + 2, trimmed_unit);
  return row;
}

void CTextSheet::AddCell(long row, int column, const std::string& text) {
  const std::string trimmed = Trimmed(text);
  if (!sheet_ || trimmed.empty() || row < 0) return;
  sheet_->SetCellText(row, column, trimmed);
}

void CTextSheet::AddEmptyRow() {
  if (sheet_) sheet_->SetRowFlags(0, -1);
}

void CTextSheet::SetColumnFlags(int column, unsigned flags) {
  if (sheet_) sheet_->SetColumnFlags(column, flags);
}

void CTextSheet::Emit(CTokenHelper& tokens, bool blank, UINT title) const {
  if (!sheet_ || sheet_->GetRowCount() == 0) return;
  if (blank) EmitLine(tokens, "");
  const std::string caption = title != 0 ? Text(title) : std::string();
  if (!caption.empty()) {
    std::string line = caption + " ";
    // A six-letter title takes 7 characters with its blank and gets 33 dashes; one that already
    // fills the width gets none.
    if (line.size() < kTitleWidth) line.append(kTitleWidth - line.size(), '-');
    EmitLine(tokens, line);
    if (blank) EmitLine(tokens, "");
  }
  sheet_->AddTextToken(&tokens, CSpreadSheetParserExt::kKeepLeadingSpace);
}

}  // namespace kelo::parsers::steelco_datalive
