// CFormaterZared868x: the printed lines of a Zared report (header, event
// and result lines), described as a list of items, each a value with a word
// of layout flags, and written as one free-text token per line.
#pragma once

#include <string>
#include <vector>

#include "parsers/framework/token_helper.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::parsers::zared_report {

enum LayoutFlag : unsigned {
  LF_OPTIONAL = 0x1,  // a missing value shows nothing instead of the error text
  LF_NEW_LINE = 0x10,
  LF_INDENT2 = 0x100,
  LF_INDENT3 = 0x200,
  LF_INDENT4 = 0x400,
  LF_SEP1 = 0x1000,  // blanks between this item and the one before on its line
  LF_SEP2 = 0x2000,
  LF_SEP3 = 0x4000,
  LF_SEP_DASH = 0x8000,  // " - "
  LF_DASHES = 0x10000,   // "----" after the text
  LF_COLON = 0x20000,
  LF_TENTHS = 0x100000,  // a number in tenths, shown with one decimal at most
  LF_HUNDREDTHS = 0x200000,
  LF_TIME = 0x1000000,  // a date-time shown as its time of day
  LF_DATE = 0x2000000,
  LF_PARENS = 0x10000000,
  LF_PAD3 = 0x20000000,  // blanks on the left up to three characters
};

// What a line shows where the device's value is missing or unreadable.
inline constexpr char kDeviceDataError[] = "!! Error in data from device !!";

// What sets a family's formatter apart from the 868x one: the bits its
// number flags use, and whether its lines show the en dash of the
// Windows-1252 page (0x96) as "-".
struct FormaterStyle {
  unsigned tenths = LF_TENTHS;
  unsigned hundredths = LF_HUNDREDTHS;
  bool plain_dash = false;
};
inline constexpr FormaterStyle kStyle868x{};
inline constexpr FormaterStyle kStyle85xx30{0x200000, 0x400000, true};

class CFormaterZared868x {
 public:
  explicit CFormaterZared868x(FormaterStyle style = kStyle868x) : style_(style) {}
  virtual ~CFormaterZared868x() = default;

  // The value is copied.
  void AddItem(const VARIANT& value, unsigned flags);
  // Every item into lines, each queued as one text token.
  void WriteLines(CTokenHelper& queue) const;
  // The lines the items make, as WriteLines queues them.
  std::vector<std::string> Lines() const;

  // Trailing zeros of a decimal text go, then a trailing point or comma
  // ("12.50" is "12.5", "20.00" is "20"); a text with "e" is left as it is.
  static std::string TrimNumber(std::string text);

 private:
  struct Item {
    CComVariant value;
    unsigned flags;
  };

  std::string ItemText(const Item& item) const;

  FormaterStyle style_;
  std::vector<Item> items_;
};

}  // namespace kelo::parsers::zared_report
