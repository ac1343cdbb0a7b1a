// CPdfObjectInteger: a whole number, written in decimal without padding.
// It holds 64 bits, so that the length of a stream beyond 2 GB is still
// written as it is.
#pragma once

#include "export/pdf_writer/pdf_object_numeric.h"

namespace kelo::pdf {

class CPdfObjectInteger : public CPdfObjectNumeric {
 public:
  explicit CPdfObjectInteger(LONGLONG value = 0) : value_(value) {}

  void SetValue(LONGLONG value) { value_ = value; }
  LONGLONG GetValue() const { return value_; }

  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  LONGLONG value_;
};

}  // namespace kelo::pdf
