/*
 * Writes a string between the delimiters its literal flag selects; escaping is done in the
 * constructor, so Write copies the text unchanged.
 */
#include "export/pdf_writer/pdf_object_string.h"

namespace kelo::pdf {

CPdfObjectString::CPdfObjectString(std::string_view text, bool literal)
    : text_(literal ? EscapeLiteral(text) : std::string(text)), literal_(literal) {}

std::string CPdfObjectString::EscapeLiteral(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (c == '\\' || c == '(' || c == ')') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

bool CPdfObjectString::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  // The text goes out by its length and not as a C string, so a zero byte does not cut it short.
  return spout != nullptr && spout->WriteString(literal_ ? "(" : "<") &&
         spout->Write(text_.data(), text_.size()) && spout->WriteString(literal_ ? ")" : ">");
}

}  // namespace kelo::pdf
