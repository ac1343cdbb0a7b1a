// The release-job reader over any text of up to 1 MiB in both modes: it
// answers, and takes no more values than the document has elements.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kits/companion/exchange/release_job_reader.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::label::ReleaseJobMode;
using kelo::sys::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1024 * 1024) return 0;
  const ReleaseJobMode mode = (data[0] & 1) != 0 ? ReleaseJobMode::kInstruments : ReleaseJobMode::kProcessData;
  const std::string_view document(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto values = kelo::label::ReadReleaseJob(document, mode);
  std::size_t opened = 0;
  for (const char c : document) opened += c == '<';
  Require(!values || values->Count() <= opened);
  return 0;
}
