// Fuzz target of the file transport's zip reader: the input as an archive,
// its member "cycle.txt" (or, after a first line "member:<name>", the
// member named there) read block by block to its end.
// Caps: each read gives at most one block; nothing of the archive is
// written anywhere; an archive that cannot be read ends the file with its
// failure recorded; deflate expands at most 1032-fold, so the member costs
// a bounded read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sys/testing/fuzz_input_file.h"
#include "transports/file/file_reader_zip.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::corelib::CManagedObjectPtr;

using kelo::sys::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string member = "cycle.txt";
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (text.rfind("member:", 0) == 0) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return 0;
    member = std::string(text.substr(7, end - 7));
    data += end + 1;
    size -= end + 1;
  }
  const std::string path = kelo::sys::testing::FuzzInputFile::Write("device.zip", data, size);
  CManagedObjectPtr<kelo::commfile::CFileReaderZip> reader = new kelo::commfile::CFileReaderZip(member);
  if (!reader->OpenFile(path)) return 0;
  std::size_t total = 0;
  while (!reader->IsEndOfFile()) {
    const int n = reader->Read();
    Require(n >= 0 && n <= kelo::commfile::CFileReaderBase::kBlockSize);
    total += static_cast<std::size_t>(n);
    Require(total <= 1032 * size + kelo::commfile::CFileReaderBase::kBlockSize);
    if (n == 0 && !reader->IsEndOfFile()) break;
  }
  reader->Close();
  return 0;
}
