/*
 * Writes the version line with the binary mark after it, and the end marker; a null spout gives
 * false, and a failed first line keeps the second from being written.
 */
#include "export/pdf_writer/pdf_file_header.h"

#include <string>

namespace kelo::pdf {

bool CPdfFileHeader::Write(CPdfSpout* spout) {
  static constexpr BYTE kBinaryMark[] = {'%', 0xE4, 0xF6, 0xFC, 0xC4, 0xD6, 0xDC};
  const std::string version = "%PDF-" + std::to_string(major_) + "." + std::to_string(minor_);
  return spout != nullptr && spout->WriteString(version.c_str(), kWriteLineEnd) &&
         spout->Write(kBinaryMark, sizeof kBinaryMark, kWriteLineEnd);
}

bool CPdfFileTail::Write(CPdfSpout* spout) { return spout != nullptr && spout->WriteString("%%EOF"); }

}  // namespace kelo::pdf
