// Fuzz target of the Base64 decoder: the input as a text to decode, and as
// bytes to encode and decode again.
// Caps: a decoded text gives its length / 4 x 3 bytes less at most two of
// padding, a refused one leaves the caller's bytes as they were, what one
// decode gives encodes and decodes to itself again, and any bytes come back
// whole from their encoding.
// Memory cap: four times the input's size beyond libFuzzer's own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/corelib/text/base64.h"
#include "platform/sys/testing/fuzz_check.h"

namespace {

using kelo::corelib::CBase64;
using kelo::sys::testing::Require;

const BYTE kMark = 0xA5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  std::vector<BYTE> bytes{kMark};
  const bool decoded = CBase64::Decode(text, size, &bytes);
  const long expected = CBase64::GetDecodedLength(size);
  if (decoded) {
    Require(expected >= 0);
    const std::size_t got = bytes.size() - 1;
    Require(got <= static_cast<std::size_t>(expected) && got + 2 >= static_cast<std::size_t>(expected));
    const std::string again = CBase64::Encode(bytes.data() + 1, got);
    std::vector<BYTE> round;
    Require(CBase64::Decode(again.data(), again.size(), &round));
    Require(round == std::vector<BYTE>(bytes.begin() + 1, bytes.end()));
  } else {
    Require(bytes.size() == 1 && bytes[0] == kMark);
  }
  const std::string encoded = CBase64::Encode(data, size);
  Require(encoded.size() == CBase64::GetEncodedLength(size));
  std::vector<BYTE> back;
  Require(CBase64::Decode(encoded.data(), encoded.size(), &back));
  Require(back == std::vector<BYTE>(data, data + size));
  return 0;
}
