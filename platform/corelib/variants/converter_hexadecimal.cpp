#include "platform/corelib/variants/converter_hexadecimal.h"

#include <cstring>

namespace kelo::corelib {

namespace {

int DigitValue(BYTE c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool HexToBytes(CDataObject* source, CDataObject* target) {
  LONG digits = source->GetSize();
  if (digits <= 0) return false;
  LONG count = static_cast<LONG>((static_cast<long long>(digits) + 1) / 2);
  BYTE* out = target->GetBuffer(count);
  if (out == nullptr) return false;
  std::memset(out, 0, static_cast<size_t>(count));
  const BYTE* text = source->GetDataPointer();
  if (text == nullptr) return false;
  for (LONG i = 0; i < digits; ++i) {
    // Only the source's own bytes are read: an odd count ends in a lone digit.
    int value = DigitValue(text[i]);
    if (value < 0) return false;
    out[i / 2] = static_cast<BYTE>(out[i / 2] | (i % 2 == 0 ? value << 4 : value));
  }
  return true;
}

bool BytesToHex(CDataObject* source, CDataObject* target) {
  static constexpr char kDigits[] = "0123456789abcdef";
  LONG count = source->GetSize();
  if (count < 0 || count > (0x7FFFFFFF - 1) / 2) return false;
  LONG size = 2 * count + 1;
  BYTE* out = target->GetBuffer(size);
  if (out == nullptr) return false;
  std::memset(out, 0, static_cast<size_t>(size));
  const BYTE* bytes = source->GetDataPointer();
  if (bytes == nullptr) return false;
  for (LONG i = 0; i < count; ++i) {
    out[2 * i] = static_cast<BYTE>(kDigits[bytes[i] >> 4]);
    out[2 * i + 1] = static_cast<BYTE>(kDigits[bytes[i] & 15]);
  }
  return true;
}

}  // namespace

bool CConverterHexadecimal::Convert(CDataObject* source, CDataObject* target, int direction) {
  if (source == nullptr || target == nullptr || source == target) return false;
  switch (direction) {
    case kHexToBytes: return HexToBytes(source, target);
    case kBytesToHex: return BytesToHex(source, target);
    default: return false;
  }
}

}  // namespace kelo::corelib
