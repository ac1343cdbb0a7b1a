// CPdfObjectString: a string, literal "(...)" or hexadecimal "<...>".
//
// A literal text is escaped once, when it is constructed: every backslash
// and both parentheses get a backslash in front; every other byte (line
// breaks, bytes above 127) stays as it is. A hexadecimal text is kept as
// given and must hold hexadecimal digits only.
#pragma once

#include <string>
#include <string_view>

#include "export/pdf_writer/pdf_object.h"

namespace kelo::pdf {

class CPdfObjectString : public CPdfObject {
 public:
  explicit CPdfObjectString(bool literal) : literal_(literal) {}
  CPdfObjectString(std::string_view text, bool literal);

  // The escaped text, without delimiters.
  const std::string& GetText() const { return text_; }
  bool IsLiteral() const { return literal_; }

  static std::string EscapeLiteral(std::string_view text);

  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 protected:
  void Append(std::string_view text) { text_ += text; }

 private:
  std::string text_;
  const bool literal_;
};

}  // namespace kelo::pdf
