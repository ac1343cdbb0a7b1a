// The job-document reader over any UTF-16 text of up to 1 MiB, in every
// mode: it answers, and a failed parse leaves no more targets than the
// document has elements.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kits/companion/jobs/xml_reader.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::controller::CXmlReader;
using kelo::controller::JobReadMode;
using kelo::sys::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 2 * CXmlReader::kMaxDocumentUnits + 1) return 0;
  const auto mode = static_cast<JobReadMode>(data[0] % 4);
  const bool portal = (data[0] & 0x10) != 0;
  std::u16string document((size - 1) / 2, u'\0');
  for (size_t i = 0; i < document.size(); ++i) {
    document[i] = static_cast<char16_t>(data[1 + 2 * i] | (data[2 + 2 * i] << 8));
  }
  CXmlReader reader(document, mode, portal);
  reader.Parse();
  size_t opened = 0;
  for (const char16_t c : document) opened += c == u'<';
  Require(reader.targets().size() <= opened);
  Require(reader.result().Count() <= opened + 1);
  return 0;
}
