// Fuzz target of the hand-written DER reading: items walked to a depth of
// 32, with identifiers, times, names and the extension values read from
// whatever item could hold them, and a name read back through its text.
// Caps: every item lies inside the bytes given, each step of the walk
// consumes at least its tag and length, and a name's text reads back to
// the same name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/crypto/capi/certificate_extensions.h"
#include "platform/crypto/capi/der.h"
#include "platform/crypto/capi/x500_name.h"
#include "platform/sys/testing/fuzz_check.h"

namespace {

using kelo::sys::testing::Require;

namespace der = kelo::crypto::der;

constexpr int kMaxDepth = 32;

bool Inside(std::span<const BYTE> part, std::span<const BYTE> whole) {
  return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

void ReadValue(const der::Item& item) {
  switch (item.tag) {
    case der::kObjectIdentifier:
      der::ObjectIdentifierText(item.contents);
      break;
    case der::kUtcTime:
    case der::kGeneralizedTime:
      der::ReadTime(item.tag, item.contents);
      break;
    case der::kOctetString:
      kelo::crypto::DecodeAuthorityKeyId(item.contents);
      kelo::crypto::DecodeSubjectKeyId(item.contents);
      kelo::crypto::DecodeKeyUsage(item.contents);
      kelo::crypto::DecodeBasicConstraints(item.contents);
      break;
    case der::kSequence:
      if (kelo::crypto::DecodeName(item.whole)) {
        const std::string text = kelo::crypto::NameToText(item.whole, 0);
        kelo::crypto::SimpleDisplayName(item.whole);
        std::vector<BYTE> again;
        if (!text.empty() && kelo::crypto::NameFromText(text, &again) == S_OK) {
          Require(kelo::crypto::NameToText(again, 0) == text);
        }
      }
      break;
    default:
      break;
  }
}

void Walk(std::span<const BYTE> bytes, int depth) {
  der::Reader reader(bytes);
  while (!reader.AtEnd()) {
    const std::optional<der::Item> item = reader.Next();
    if (!item) {
      Require(reader.failed());
      return;
    }
    Require(item->whole.size() >= 2 && Inside(item->whole, bytes) && Inside(item->contents, item->whole));
    ReadValue(*item);
    if ((item->tag & 0x20) != 0 && depth < kMaxDepth) Walk(item->contents, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Walk(std::span<const BYTE>(data, size), 0);
  return 0;
}
