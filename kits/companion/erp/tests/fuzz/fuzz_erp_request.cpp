// The raw ERP request of any bytes: the text stays within the limit, holds
// no zero byte, and its words are found where they are.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kits/companion/erp/erp_request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace erp = kelo::controller::erp;
  if (size > 65536) return 0;
  const erp::ErpRequest request = erp::ReadErpRequest(std::string_view(reinterpret_cast<const char*>(data), size));
  if (request.text.size() > erp::kErpRequestLimit || request.text.find('\0') != std::string::npos) std::abort();
  if (request.fetch_instrument != (request.text.find("INSTID") != std::string::npos)) std::abort();
  if (request.charge_notice != (request.text.find("CHRSID") != std::string::npos)) std::abort();
  if (erp::ChargeOfNotice(request.text) < 0) std::abort();
  return 0;
}
