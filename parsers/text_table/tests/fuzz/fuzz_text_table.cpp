// Fuzz target of the text tables: the input defines a few columns, indicator
// entries and limits (widths, alignment, types, units, scales and date
// formats taken from it) and then gives them values of every VARIANT type
// the tables meet, texts, clears and line requests, one operation per step.
// Caps: every step takes at least one byte of the input (progress per
// call); no column is ever wider than kMaxColumnWidth; no line holds more
// than its columns' bounded widths, their texts and separators; the tables
// keep nothing but what the input gave them (memory: a few kilobytes beyond
// the input, well under libFuzzer's default limit of 2 GB).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "parsers/text_table/record_indicator.h"
#include "parsers/text_table/record_limits.h"
#include "parsers/text_table/text_columns.h"
#include "platform/atl/ccomvariant.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::corelib::CManagedObjectPtr;

namespace {

using namespace kelo::parsers::text_table;
using kelo::sys::testing::Require;

constexpr std::size_t kMaxColumns = 6;
// The longest text a formatted value can have ("%.9f" of the largest double).
constexpr std::size_t kMaxFormatted = 330;

class CInput {
 public:
  CInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  std::size_t At() const { return at_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string Text(std::size_t most) {
    std::size_t length = std::min<std::size_t>(Byte() % (most + 1), size_ - std::min(at_, size_));
    std::string text(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return text;
  }
  template <class T>
  T Scalar() {
    T value{};
    std::size_t length = std::min(sizeof(T), size_ - std::min(at_, size_));
    std::memcpy(&value, data_ + at_, length);
    at_ += length;
    return value;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

CComVariant ValueOf(CInput& input) {
  CComVariant value;
  switch (input.Byte() % 8) {
    case 0: value.vt = VT_UI4; value.ulVal = input.Scalar<std::uint32_t>(); break;
    case 1: value.vt = VT_I4; value.lVal = input.Scalar<std::int32_t>(); break;
    case 2: value.vt = VT_R8; value.dblVal = input.Scalar<double>(); break;
    case 3: value.vt = VT_DATE; value.date = input.Scalar<double>(); break;
    case 4: value = CComVariant(input.Text(40).c_str()); break;
    case 5: value.vt = VT_NULL; break;
    case 6: value.vt = VT_BOOL; value.boolVal = (input.Byte() & 1) ? VARIANT_TRUE : VARIANT_FALSE; break;
    default: break;
  }
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CInput input(data, size);
  CManagedObjectPtr<CTextColumns> columns(new CTextColumns());
  CManagedObjectPtr<CRecordIndicator> indicator(new CRecordIndicator());
  CManagedObjectPtr<CRecordLimits> limits(new CRecordLimits());
  const std::size_t count = input.Byte() % kMaxColumns + 1;
  std::size_t units = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const CTextKey key(static_cast<long>(i));
    auto width = static_cast<LONG>(input.Scalar<std::int16_t>());
    ULONG alignment = input.Byte() % 4;
    USHORT type = input.Byte() % 10;
    double scale = input.Scalar<double>();
    std::string unit = input.Text(4);
    units += unit.size();
    std::string caption = input.Text(12);
    std::string format = input.Text(8);
    columns->AddColumn(key, CCaptionText(caption), width, unit, type, alignment, scale, format);
    indicator->AddEntry(key, CCaptionText(caption), type, scale, format);
    limits->SetRange(key, ValueOf(input), ValueOf(input), input.Byte());
  }
  const std::size_t each = kMaxColumnWidth + kMaxFormatted + size + units + 1 + 3;
  while (!input.Empty()) {
    const std::size_t before = input.At();
    const CTextKey key(static_cast<long>(input.Byte() % (count + 1)));
    switch (input.Byte() % 6) {
      case 0: {
        CComVariant value = ValueOf(input);
        columns->SetCellValue(key, value);
        indicator->SetValue(key, value);
        limits->Check(key, value);
        break;
      }
      case 1: columns->SetCellText(key, input.Text(64)); break;
      case 2: columns->ClearCells(); break;
      case 3: Require(columns->GetHeaderLine().size() <= count * each); break;
      case 4: {
        Require(columns->GetValueLine().size() <= count * each);
        Require(columns->GetSeparatorLine().size() <= count * (kMaxColumnWidth + 3));
        break;
      }
      default: Require(indicator->GetText().size() <= count * (2 * kMaxColumnWidth + 3)); break;
    }
    for (std::size_t i = 0; i < count; ++i) Require(columns->GetWidth(CTextKey(static_cast<long>(i))) <= kMaxColumnWidth);
    Require(input.At() > before);
  }
  return 0;
}
