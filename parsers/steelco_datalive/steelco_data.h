// CSteelcoData: the reader of one section of a DataLive report. The token
// assembly hands it the events of the elements inside its section, each
// with the element's tag id (datalive_tag_map.h); it queues values and text
// lines into the report's tokens, which it does not own.
//
// CTextSheet: the small aligned table a section writes its readable rows
// into and emits, line by line, when the section's element closes.
#pragma once

#include <cstddef>
#include <string>

#include "platform/corelib/system/managed_object.h"
#include "parsers/spread_sheet/spread_sheet_parser_ext.h"
#include "parsers/steelco_datalive/report_tokens.h"
#include "parsers/xml_input/xml_input.h"
#include "platform/base/wintypes.h"

namespace kelo::parsers::steelco_datalive {

using Attributes = xml_input::Attributes;

// The text of the module's string table entry.
std::string Text(UINT id);
// Without blanks (space, tab, CR, LF) at both ends.
std::string Trimmed(const std::string& text);
// The attribute of exactly that name, trimmed; empty when missing.
std::string GetAttribute(const Attributes& attributes, const char* name);
// The leading digits as atoi reads them (blanks and a sign allowed before).
int LeadingInteger(const std::string& text);

// A row label by the tag id of the element whose text fills the row.
struct TagLabel {
  int tag;
  UINT label;
};

// The label of the tag in the rows, or 0.
template <std::size_t N>
constexpr UINT LabelOf(const TagLabel (&rows)[N], int tag) {
  for (const TagLabel& row : rows) {
    if (row.tag == tag) return row.label;
  }
  return 0;
}

class CTextSheet {
 public:
  static constexpr long kNewRow = -1;

  // A new empty table (one blank between columns); the old one is dropped.
  void New();
  void Release() { sheet_ = nullptr; }
  bool IsOpen() const { return static_cast<bool>(sheet_); }
  long RowCount() const { return sheet_ ? static_cast<long>(sheet_->GetRowCount()) : 0; }
  // The label of `label` in `column`, the trimmed value in the next and a
  // non-empty trimmed unit in the one after; nothing for an empty value.
  // Answers the row written, or -1.
  long AddRow(long row, const std::string& value, UINT label, int column, const std::string& unit = {});
  // The trimmed text; nothing when it is empty.
  void AddCell(long row, int column, const std::string& text);
  // Forces a row (empty) at the end.
  void AddEmptyRow();
  void SetColumnFlags(int column, unsigned flags);
  // Nothing without rows; else an empty line when `blank`, the title (when
  // given and not empty) padded with "-" to 40 and another empty line when
  // `blank`, then the rows, one text token each.
  void Emit(CTokenHelper& tokens, bool blank, UINT title = 0) const;

 private:
  kelo::corelib::CManagedObjectPtr<CSpreadSheetParserExt> sheet_;
};

class CSteelcoData {
 public:
  explicit CSteelcoData(CReportTokens& tokens) : tokens_(tokens) {}
  virtual ~CSteelcoData() = default;
  CSteelcoData(const CSteelcoData&) = delete;
  CSteelcoData& operator=(const CSteelcoData&) = delete;

  virtual void OnTagOpen(int /*id*/, const Attributes& /*attributes*/) {}
  virtual void OnText(int /*id*/, const std::string& /*text*/) {}
  virtual void OnTagClose(int /*id*/) {}

 protected:
  CReportTokens& Tokens() { return tokens_; }

 private:
  CReportTokens& tokens_;
};

}  // namespace kelo::parsers::steelco_datalive
