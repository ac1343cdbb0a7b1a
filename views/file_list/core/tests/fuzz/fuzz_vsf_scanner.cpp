// Fuzz target of the record list's record scanner: the input as a record
// file, opened through the storage objects and read for the listed
// properties, by one scanner for many files as a scan does.
// Caps: the compound-file reader's bounds (chains, sizes, directory) hold,
// so a file costs a bounded read; the values all carry a column key and a
// label.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sys/testing/fuzz_input_file.h"
#include "views/file_list/core/scanner_vsf.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::sys::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One scanner for every input, as one scan reads its files.
  static auto* const scanner = new kelo::views::file_list::CScannerVsf;
  const std::string path = kelo::sys::testing::FuzzInputFile::Write("record.vsf", data, size);
  if (scanner->Scan(path)) {
    for (const auto& [key, entry] : scanner->values().entries()) Require(!key.empty() && !entry.label.empty());
  }
  return 0;
}
