// CAuraFormatter: renders values of a TecnoGaz Aura report as the texts of
// its tables: numbers scaled and formatted, dates as day or time of day,
// texts padded, framed and joined into lines as each item's flags say. A
// missing or unreadable value gives the module's data-error text, unless
// its item lets an empty value stay empty.
#pragma once

#include <string>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/base/wintypes.h"

namespace kelo::parsers::tecnogaz {

class CAuraFormatter {
 public:
  enum Flag : unsigned {
    kEmptyAllowed = 0x1,
    kNewLine = 0x4,
    kIndent2 = 0x10,
    kIndent3 = 0x20,
    kIndent4 = 0x40,
    kIndent5 = 0x80,
    kSeparate1 = 0x100,
    kSeparate2 = 0x200,
    kSeparate3 = 0x400,
    kSeparateDash = 0x800,
    kRuleOut = 0x1000,
    kColon = 0x2000,
    kTenths = 0x4000,
    kHundredths = 0x8000,
    kTimeOfDay = 0x10000,
    kDay = 0x20000,
    kParentheses = 0x40000,
    kPad3 = 0x80000,
    kDecimals0 = 0x100000,
    kDecimals1 = 0x200000,
    kDecimals2 = 0x400000,
    kDecimals3 = 0x800000,
    kTrimZeros = 0x1000000,
  };

  void AddValue(const VARIANT& value, unsigned flags);
  // The module's string-table text.
  void AddText(UINT id, unsigned flags);
  // The items' texts as lines joined by line feeds.
  std::string Format() const;

 private:
  struct Item {
    CComVariant value;
    unsigned flags;
  };
  static std::string ItemText(const Item& item);
  static std::string NumberText(const VARIANT& value, unsigned flags);
  static std::string DateText(const VARIANT& value, UINT format);

  std::vector<Item> items_;
  unsigned combined_flags_ = 0;
};

}  // namespace kelo::parsers::tecnogaz
