// The scan-request split over any UTF-16 text: the tag and text are parts
// of the request, and a known tag's text is cut to its length.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kits/companion/jobs/scan_request.h"
#include "platform/sys/testing/fuzz_check.h"

using namespace kelo::controller;
using kelo::sys::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string request(size / 2, u'\0');
  for (size_t i = 0; i < request.size(); ++i) {
    request[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  const ScanRequest split = SplitScanRequest(request);
  if (split.format == ScanFormat::kNone) {
    Require(split.text == request && split.tag.empty());
    return 0;
  }
  Require(request.compare(0, split.tag.size(), split.tag) == 0);
  Require(request[split.tag.size()] == kTagSeparator);
  Require(split.tag.find(kTagSeparator) == std::u16string::npos);
  Require(request.compare(split.tag.size() + 1, split.text.size(), split.text) == 0);
  if (split.format == ScanFormat::kKelo) Require(split.text.size() <= kChargeNumberLength);
  if (split.format == ScanFormat::kOrlan) Require(split.text.size() <= kBarCodeLength);
  return 0;
}
