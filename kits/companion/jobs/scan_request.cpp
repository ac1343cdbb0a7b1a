/*
 * Splits a request at its first separator and cuts the scanned text by its tag, which is compared
 * exactly, case included.
 */
#include "kits/companion/jobs/scan_request.h"

namespace kelo::controller {

ScanRequest SplitScanRequest(std::u16string_view request) {
  ScanRequest split;
  const size_t separator = request.find(kTagSeparator);
  if (separator == std::u16string_view::npos) {
    split.text = std::u16string(request);
    return split;
  }
  split.tag = std::u16string(request.substr(0, separator));
  std::u16string_view scanned = request.substr(separator + 1);
  if (split.tag == u"FMT_KELO") {
    split.format = ScanFormat::kKelo;
    // A shorter text stays whole, since substr clamps its count: "k100001xyz" becomes "k100001",
    // "SC10" stays.
    scanned = scanned.substr(0, kChargeNumberLength);
  } else if (split.tag == u"FMT_ORLAN") {
    split.format = ScanFormat::kOrlan;
    scanned = scanned.substr(0, kBarCodeLength);
  } else {
    split.format = ScanFormat::kOther;
  }
  split.text = std::u16string(scanned);
  return split;
}

}  // namespace kelo::controller
