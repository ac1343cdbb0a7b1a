#include "parsers/hawo_generic/report_table.h"

#include "parsers/text_table/caption_text.h"
#include "parsers/text_table/text_key.h"
#include "parsers/text_table/value_type.h"

namespace kelo::parsers::hawo {
namespace {

using text_table::CCaptionText;
using text_table::CTextKey;
using text_table::kAlignNone;
using text_table::kAlignRight;
using text_table::kValueCount;
using text_table::kValueNumber;
using text_table::kValueText;

constexpr ULONG kLeft = 0;
constexpr UINT kNoUnit = 0;

// Captions and units (string ids of the module).
enum : UINT {
  kCaptionCounter = 6002,
  kCaptionTime = 6003,
  kCaptionTemperature = 6004,
  kCaptionPressure = 6005,
  kCaptionDuration = 6006,
  kCaptionError = 6007,
  kCaptionSpeed = 6008,
  kCaptionText = 6009,
  kCaptionLoadNumber = 6010,
  kCaptionFirstPackaging = 6100,
  kUnitCelsius = 7000,
  kUnitSeconds = 7001,
  kUnitSpeed = 7002,
  kUnitPressure = 7100,
  kUnitVolt = 7101,
  kUnitNewton = 7102,
};

// Each column once; the lists below name them in their order.
constexpr ReportColumn kError3 = {kKeyError, kCaptionError, 3, kNoUnit, kValueText, kLeft};
constexpr ReportColumn kError4 = {kKeyError, kCaptionError, 4, kNoUnit, kValueText, kLeft};
constexpr ReportColumn kCounter = {kKeyCounter, kCaptionCounter, 10, kNoUnit, kValueText, kAlignRight};
constexpr ReportColumn kTemperature = {kKeyTemperature, kCaptionTemperature, 3, kUnitCelsius, kValueCount, kAlignRight};
constexpr ReportColumn kPressure = {kKeyPressure, kCaptionPressure, 3, kUnitPressure, kValueCount, kAlignRight};
constexpr ReportColumn kPressureVolt = {kKeyPressure, kCaptionPressure, 3, kUnitVolt, kValueNumber, kAlignRight};
constexpr ReportColumn kForce = {kKeyPressure, kCaptionPressure, 3, kUnitNewton, kValueCount, kAlignRight};
constexpr ReportColumn kDuration = {kKeyDuration, kCaptionDuration, 4, kUnitSeconds, kValueText, kAlignRight};
constexpr ReportColumn kSpeed = {kKeySpeed, kCaptionSpeed, 4, kUnitSpeed, kValueText, kAlignRight};
constexpr ReportColumn kTime16 = {kKeySealedAt, kCaptionTime, 16, kNoUnit, kValueText, kLeft};
constexpr ReportColumn kTime18 = {kKeySealedAt, kCaptionTime, 18, kNoUnit, kValueText, kLeft};
constexpr ReportColumn kLoadNumber = {kKeyLoadNumber, kCaptionLoadNumber, 12, kNoUnit, kValueText, kLeft};
constexpr ReportColumn kText = {kKeyText, kCaptionText, 10, kNoUnit, kValueText, kAlignNone};

// The packaging column of a key from 9 on.
constexpr ReportColumn Packaging(int key) {
  return {key, kCaptionFirstPackaging + static_cast<UINT>(key - kKeyFirstPackaging), -1, kNoUnit, kValueText, kLeft};
}

constexpr ReportColumn kDefault[] = {kError3, kCounter, kTemperature, kPressure, kDuration, kSpeed, kTime16, kText};
constexpr ReportColumn kValiPak380[] = {kError3, kCounter, kTemperature, kPressureVolt,
                                        kDuration, kSpeed, kTime16, kText};
constexpr ReportColumn kValiPak480WithLoadNumber[] = {kError4, kCounter, kTemperature, kForce,
                                                      kDuration, kTime18, kLoadNumber, kText};
constexpr ReportColumn kValiPak480[] = {kError4, kCounter, kTemperature, kForce, kDuration, kTime18, kText};
constexpr ReportColumn kEcoPak650[] = {kError3,      kCounter,      kTemperature,  kForce,        kSpeed,
                                       kTime16,      Packaging(9),  Packaging(11), Packaging(12), Packaging(18),
                                       Packaging(19), kText};
constexpr ReportColumn kNanoPak950[] = {
    kError3,       kCounter,      kTemperature,  kForce,        kDuration,     kSpeed,        kTime16,
    Packaging(9),  Packaging(10), Packaging(11), Packaging(12), Packaging(13), Packaging(14), Packaging(15),
    Packaging(16), Packaging(17), Packaging(18), Packaging(19), kText};

bool IsThere(const VARIANT& value) { return value.vt != VT_EMPTY && value.vt != VT_NULL; }

}  // namespace

std::span<const ReportColumn> ReportColumnsOf(TableCode code, bool load_number_in_header) {
  switch (code) {
    case kTableValiPak380: return kValiPak380;
    case kTableValiPak480:
      if (load_number_in_header) return kValiPak480;
      return kValiPak480WithLoadNumber;
    case kTableNanoPak950: return kNanoPak950;
    case kTableEcoPak650: return kEcoPak650;
    default: return kDefault;
  }
}

bool IsDynamicReport(TableCode code) { return code == kTableNanoPak950 || code == kTableEcoPak650; }

CHawoReportTable::CHawoReportTable(std::span<const ReportColumn> columns, bool dynamic)
    : columns_(columns), dynamic_(dynamic) {}

const ReportColumn* CHawoReportTable::Find(int key) const {
  for (const ReportColumn& column : columns_) {
    if (column.key == key) return &column;
  }
  return nullptr;
}

void CHawoReportTable::SetValue(int key, const VARIANT& value) {
  if (Find(key) == nullptr || (dynamic_ && !IsThere(value))) return;
  row_[key] = value;
}

void CHawoReportTable::AddColumnOf(const ReportColumn& column) {
  const std::string unit = column.unit == kNoUnit ? std::string() : CCaptionText::FromStringId(column.unit).Text();
  AddColumn(CTextKey(static_cast<long>(column.key)), CCaptionText::FromStringId(column.caption), column.width, unit,
            column.type, column.alignment, 0, "");
}

bool CHawoReportTable::OnWidthExceeded(const text_table::CTextColumnsKey&) {
  if (dynamic_) layout_changed_ = true;
  return true;
}

bool CHawoReportTable::MakeRow(ReportRow* lines) {
  std::map<int, CComVariant> row;
  row.swap(row_);
  ClearCells();
  layout_changed_ = false;
  for (const ReportColumn& column : columns_) {
    if (row.count(column.key) == 0 || HasColumn(CTextKey(static_cast<long>(column.key)))) continue;
    if (caption_written_) return false;
    AddColumnOf(column);
  }
  for (const auto& [key, value] : row) SetCellValue(CTextKey(static_cast<long>(key)), value);
  if (layout_changed_) {
    ClearCells();
    return false;
  }
  *lines = {};
  if (!caption_written_) {
    lines->caption = GetHeaderLine();
    lines->underline = GetSeparatorLine();
    caption_written_ = true;
  }
  lines->row = GetValueLine();
  ClearCells();
  return true;
}

}  // namespace kelo::parsers::hawo
