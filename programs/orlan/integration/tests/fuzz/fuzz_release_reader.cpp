// The release-result reader over any UTF-16 text: it answers, holds no
// more values or instruments than the document has elements, and a failed
// parse holds none.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kits/companion/jobs/xml_reader.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::controller::CXmlReader;
using kelo::controller::JobReadMode;
using kelo::sys::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 2 * CXmlReader::kMaxDocumentUnits) return 0;
  std::u16string document(size / 2, u'\0');
  for (size_t i = 0; i < document.size(); ++i) {
    document[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  CXmlReader reader(document, JobReadMode::kReleaseResult);
  const bool parsed = reader.Parse();
  size_t opened = 0;
  for (const char16_t c : document) opened += c == u'<';
  Require(reader.result().Count() <= opened);
  Require(reader.instruments().Count() <= opened);
  Require(parsed || (reader.result().Count() == 0 && reader.instruments().Count() == 0));
  return 0;
}
