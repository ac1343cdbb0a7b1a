// Fuzz target of the record list's PDF reading: the input as a document,
// its cross-reference table, information dictionary and metadata object
// read line by line, and the whole scan of its record properties.
// Caps: an object is read in lines of at most kMaxLineLength and at most
// kMaxObjectBytes in all, so a crafted document costs a bounded read; the
// scan's values all carry a column key and a label.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sys/testing/fuzz_input_file.h"
#include "views/file_list/core/pdf_file.h"
#include "views/file_list/core/scanner_pdf.h"
#include "platform/sys/testing/fuzz_check.h"

namespace {

using kelo::sys::testing::Require;

using kelo::views::file_list::CPdfFile;

void ReadObject(CPdfFile& file, std::int64_t object) {
  if (object < 0 || !file.BeginObject(object)) return;
  std::string line;
  std::int64_t bytes = 0;
  while (file.ReadLine(line)) {
    Require(line.size() <= CPdfFile::kMaxLineLength);
    bytes += static_cast<std::int64_t>(line.size());
    Require(bytes <= CPdfFile::kMaxObjectBytes);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = kelo::sys::testing::FuzzInputFile::Write("document.pdf", data, size);
  {
    CPdfFile file;
    if (file.Open(path) && file.ReadXref()) {
      ReadObject(file, file.info_object());
      ReadObject(file, file.metadata_object());
    }
  }
  kelo::views::file_list::CScannerPdf scanner;
  if (scanner.Scan(path)) {
    for (const auto& [key, entry] : scanner.values().entries()) Require(!key.empty() && !entry.label.empty());
  }
  return 0;
}
