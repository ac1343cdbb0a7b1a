// The raw text of an ERP request as the peer sends it after its code byte:
// the bytes read once, at most a fixed limit, up to the first zero, as
// single-byte text. The words "INSTID" and "CHRSID" (letter case counts)
// say what it asks for; both may come.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelo::controller::erp {

inline constexpr std::size_t kErpRequestLimit = 8192;
inline constexpr char kErpRequestAnswer[] = "ROVU_OK";

struct ErpRequest {
  std::string text;
  bool fetch_instrument = false;  // "INSTID": an instrument job with the text as command
  bool charge_notice = false;     // "CHRSID": a charge notice with the text
};

// Bytes past the limit are not part of the request.
ErpRequest ReadErpRequest(std::string_view bytes);

// The charge of a notice: the number after its last ":", 0 when there is
// none.
std::int64_t ChargeOfNotice(std::string_view text);

}  // namespace kelo::controller::erp
