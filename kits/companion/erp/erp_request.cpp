/*
 * Cuts received bytes down to the request text, flags the key words found in it, and reads the
 * charge number off the end of a notice.
 */
#include "kits/companion/erp/erp_request.h"

#include <charconv>

namespace kelo::controller::erp {

ErpRequest ReadErpRequest(std::string_view bytes) {
  bytes = bytes.substr(0, kErpRequestLimit);
  bytes = bytes.substr(0, bytes.find('\0'));
  ErpRequest request;
  request.text = std::string(bytes);
  request.fetch_instrument = bytes.find("INSTID") != std::string_view::npos;
  request.charge_notice = bytes.find("CHRSID") != std::string_view::npos;
  return request;
}

std::int64_t ChargeOfNotice(std::string_view text) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return 0;
  const std::string_view digits = text.substr(colon + 1);
  std::int64_t charge = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), charge);
  // An empty, non-numeric, negative or overflowing number gives 0; text after the digits is
  // ignored, so "CHRSID:42 x" gives 42.
  if (error != std::errc() || end == digits.data() || charge < 0) return 0;
  return charge;
}

}  // namespace kelo::controller::erp
