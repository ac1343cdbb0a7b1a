// Fuzz target of the documents the file-system engine opens besides record
// files: the input as a file of the name KELO_FUZZ_DOCUMENT_NAME ("*.xml"
// for XML storage documents, "*.dat" for the other maker's documentation
// files), opened read-only through the engine and its whole tree read.
// Caps: the readers' own bounds hold (the documentation file's header
// checked against the file's length before anything of its size is
// allocated; the XML document parsed as a stream, never held whole); the
// walk reads at most 4096 items and 1 MiB of each stream; the file opened
// read-only is never changed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sys/testing/fuzz_check.h"
#include "platform/sys/testing/fuzz_input_file.h"
#include "storage/filesystem/testing/walk_document.h"

using kelo::sys::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = kelo::sys::testing::FuzzInputFile::Write(KELO_FUZZ_DOCUMENT_NAME, data, size);
  kelo::storage_filesystem::testing::WalkDocument(path);
  std::ifstream in(path, std::ios::binary);
  const std::string after{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Require(after.size() == size && std::equal(after.begin(), after.end(), reinterpret_cast<const char*>(data)));
  return 0;
}
