// CPdfObjectReal: a number with a fraction. It is narrowed to single
// precision and written with six digits after the point and never an
// exponent, in the "C" conventions whatever the process locale:
// 841.89 is written as 841.890015, 0.1 as 0.100000.
#pragma once

#include <optional>
#include <string>

#include "export/pdf_writer/pdf_object_numeric.h"

namespace kelo::pdf {

class CPdfObjectReal : public CPdfObjectNumeric {
 public:
  explicit CPdfObjectReal(double value = 0) : value_(value) {}

  void SetValue(double value) { value_ = value; }
  double GetValue() const { return value_; }

  // The written form; none for a value that is no finite number, which a
  // PDF cannot carry (the write then fails).
  static std::optional<std::string> Format(double value);

  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  double value_;
};

}  // namespace kelo::pdf
