// CComNumber: a number as users see it, written by the six values of a
// number format (digits after the point, leading zero, grouping, decimal
// and thousands separators, order of negative numbers), and such a text
// read back as a value.
#pragma once

#include <string>

#include "platform/oleaut/oleaut_types.h"

namespace kelo::storage {

class CComNumber {
 public:
  struct NumberFormat {
    LONG digits = 0;  // -1: as many as the value text has
    LONG leading_zero = 0;
    LONG grouping = 0;
    std::string decimal_sep;
    std::string thousand_sep;
    LONG negative_order = 0;
  };

  // The description holds the six values on lines of their own.
  CComNumber(std::string value_text, const std::string& description);

  // The value text (a point as decimal point) in the number format; empty
  // when it is no number.
  std::string Format() const;
  // The text with the format's separators read back as a value of type vt;
  // the cleaned text itself when it does not convert.
  VARIANT ToVariant(VARTYPE vt) const;

  const NumberFormat& number_format() const { return format_; }

 private:
  std::string value_;
  NumberFormat format_;
};

}  // namespace kelo::storage
