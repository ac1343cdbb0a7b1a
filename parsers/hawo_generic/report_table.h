// CHawoReportTable: the layout of a Hawo batch report, one row per sealing
// operation under a caption line and its underline, over the fixed-column
// text writer. Each sealer family has its list of columns (report key,
// caption, least width, unit, value type, alignment); the record's first
// operation chooses the list by its table code.
//
// A column is part of a record's report when the record's first row gives
// its key a value, so the caption line shows only the columns the sealer
// fills; the widths (CP1252 bytes) are fixed by that row. A later row that
// needs a column the caption line lacks changes the layout: the row is
// not written, and the record is closed so that the row opens the next
// record with a caption line that has the column. The EcoPak 650 and
// NanoPak 950 lists take only values that are there (their columns follow
// what the sealer sends) and change the layout as well when a value needs
// more room than its column has; the other lists show a missing value as
// "***" and let a longer value run over its column.
//
// Not thread-safe; owned by one recording state for one record.
#pragma once

#include <map>
#include <span>
#include <string>

#include "parsers/hawo_generic/hawo_values.h"
#include "parsers/text_table/text_columns.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::parsers::hawo {

// Keys of the report's columns, which the recording state fills.
enum ReportKey : int {
  kKeyError = 0,
  kKeyCounter = 1,
  kKeyTemperature = 2,
  kKeyPressure = 3,
  kKeyDuration = 4,
  kKeySpeed = 5,
  kKeySealedAt = 6,
  kKeyLoadNumber = 7,
  kKeyText = 8,
  kKeyFirstPackaging = 9,  // 9 to 19: the packaging values 12 to 22
};

struct ReportColumn {
  int key;
  UINT caption;  // a string of the module
  LONG width;    // least width; -1 none
  UINT unit;     // a string of the module; 0 none
  USHORT type;   // text_table::ValueType
  ULONG alignment;
};

// The list of a table code; the ValiPak 480's without its load-number
// column when the load number goes into the header block.
std::span<const ReportColumn> ReportColumnsOf(TableCode code, bool load_number_in_header);
// Whether the list follows the values the sealer sends.
bool IsDynamicReport(TableCode code);

struct ReportRow {
  std::string caption;    // with the record's first row only
  std::string underline;  // with the record's first row only
  std::string row;
};

class CHawoReportTable : public text_table::CTextColumns {
 public:
  CHawoReportTable(std::span<const ReportColumn> columns, bool dynamic);

  // The value of the row being made; a key outside the list is ignored.
  void SetValue(int key, const VARIANT& value);
  // The row of the values set since the last call, and with the first row
  // the caption line and underline. False, and nothing made, when the row
  // changes the layout; the values are cleared either way.
  bool MakeRow(ReportRow* lines);

  bool OnWidthExceeded(const text_table::CTextColumnsKey& key) override;

 private:
  const ReportColumn* Find(int key) const;
  void AddColumnOf(const ReportColumn& column);

  std::span<const ReportColumn> columns_;
  bool dynamic_;
  std::map<int, CComVariant> row_;
  bool caption_written_ = false;
  bool layout_changed_ = false;
};

}  // namespace kelo::parsers::hawo
