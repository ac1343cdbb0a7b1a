// CReportTextDecoder: the text of a report stream as the system's texts.
// Writers append the report with CKeloStream::WriteString, so the stream
// holds wide characters (UTF-16, little endian); the view reads it in byte
// pieces, which may end inside a character.
#pragma once

#include <optional>
#include <string>

namespace kelo::views::report {

class CReportTextDecoder {
 public:
  // The text of the next bytes of the stream, in the process code page.
  // A byte that ends a piece in the middle of a character is kept and
  // completes the first character of the next piece; zero characters are
  // dropped, since they can only end the text box's text early.
  std::string Decode(const char* bytes, std::size_t count);

 private:
  std::optional<unsigned char> pending_;  // the low byte of a split character
};

}  // namespace kelo::views::report
