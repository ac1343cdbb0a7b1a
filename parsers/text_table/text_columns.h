// CTextColumns: a table of columns laid out as aligned text in a record's
// raw text: a header line of captions, a rule of dashes and a row of the
// current values per seal or sample.
//
// Each column has a caption, a declared width, a unit, a value type (see
// value_type.h), alignment bits, a scale and a date format. A column's
// effective width is fixed once, by the first value it is given (or, for a
// column that had none, when the header is made) and then stays: a later
// value that needs more room overflows its cell and shifts the cells after
// it, and OnWidthExceeded is told. Widths count bytes of the installation's
// ANSI page ("°C" is two) and never exceed kMaxColumnWidth.
//
// Keys compare as texts; a key added twice keeps the later attributes and
// appears twice in every line. Operations on a key the table does not have
// change nothing and answer false.
//
// Reference counted; not thread-safe: one recording state uses it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "parsers/text_table/caption_text.h"
#include "parsers/text_table/text_key.h"
#include "parsers/text_table/value_type.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::parsers::text_table {

using CTextColumnsKey = CTextKey;
using CTextColumnsString = CCaptionText;

class CTextColumns : public kelo::corelib::CManagedObject {
 public:
  CTextColumns() = default;
  ~CTextColumns() override = default;

  // Told when a value needs more room than the width fixed before; the
  // width stays whatever the answer.
  virtual bool OnWidthExceeded(const CTextColumnsKey& key);

  // Units and date formats are ANSI texts; an empty date format is
  // kDefaultDateFormat.
  void AddColumn(const CTextColumnsKey& key, const CTextColumnsString& caption, LONG declared_width,
                 std::string_view unit, USHORT type, ULONG alignment, double scale, std::string_view date_format);
  // The header's separator; a null text leaves it as it is.
  void SetSeparator(const char* text);
  void SetFillChar(char fill) { fill_ = fill; }

  bool HasColumn(const CTextColumnsKey& key) const { return columns_.count(key) != 0; }
  bool IsEmpty() const { return order_.empty(); }

  // The cell's text for the row being made; fixes the column's width the
  // first time.
  bool SetCellText(const CTextColumnsKey& key, std::string_view text);
  // The value's text by the column's type ("***" when the type does not
  // take it), then SetCellText.
  bool SetCellValue(const CTextColumnsKey& key, const VARIANT& value);
  // Empties every cell: a row shows only what was given for it.
  void ClearCells();

  // Fixes the width of every column that has had no value yet, so that the
  // rows that follow have the header's columns; then the captions.
  std::string GetHeaderLine();
  std::string GetSeparatorLine() const;
  std::string GetValueLine() const;

  // -1 while the width is open; -1 also for a key the table does not have.
  int GetWidth(const CTextColumnsKey& key) const;

 private:
  struct Column {
    std::string caption;
    LONG declared_width = 0;
    std::string unit;
    USHORT type = 0;
    ULONG alignment = 0;
    double scale = 0;
    std::string date_format;
    std::string value;
    int width = -1;
  };

  // The width the column's caption, unit and current value need.
  static int NeededWidth(const Column& column);
  void UpdateWidth(const CTextColumnsKey& key, Column& column);
  std::string Cell(const Column& column, const std::string& text) const;
  // The columns in order that take room, each formatted, joined.
  template <class CellOf>
  std::string JoinCells(const char* separator, CellOf cell_of) const;

  std::map<CTextColumnsKey, Column> columns_;
  std::vector<CTextColumnsKey> order_;
  std::string header_separator_ = kDefaultHeaderSeparator;
  char fill_ = kDefaultFill;
};

}  // namespace kelo::parsers::text_table
