// CPdfObjectBoolean: "true" or "false".
#pragma once

#include "export/pdf_writer/pdf_object.h"

namespace kelo::pdf {

// Holds one flag, false unless given, that may change until output; each write uses the value it
// has at that moment.
class CPdfObjectBoolean : public CPdfObject {
 public:
  explicit CPdfObjectBoolean(bool value = false) : value_(value) {}

  void SetValue(bool value) { value_ = value; }
  bool GetValue() const { return value_; }

  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  bool value_;
};

}  // namespace kelo::pdf
