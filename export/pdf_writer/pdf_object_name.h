// CPdfObjectName: a name, held without its leading solidus.
//
// It is written as "/" and the text, where every byte outside the regular
// name characters (blanks, delimiters, "#", bytes outside 0x21 to 0x7E) is
// written as "#" and two hexadecimal digits, so that any text (a font's
// name with blanks in it) makes one valid name. A text with a zero byte has
// no written form; writing it fails.
#pragma once

#include <string>
#include <string_view>

#include "export/pdf_writer/pdf_object.h"

namespace kelo::pdf {

class CPdfObjectName : public CPdfObject {
 public:
  explicit CPdfObjectName(std::string_view text) : text_(text) {}

  const std::string& GetText() const { return text_; }
  // Exact byte comparison of the unescaped texts.
  bool IsEqual(std::string_view text) const { return text_ == text; }
  bool IsEqual(const CPdfObjectName& other) const { return text_ == other.text_; }

  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  const std::string text_;
};

}  // namespace kelo::pdf
