/*
 * Converts GUIDs to and from their braced text and makes random ones. Both directions pass through
 * 16 bytes in text order, so Format and Parse share one table of digit positions and the host's
 * byte order does not matter. The exported functions wrap these two templates and differ in
 * character type, memory ownership and how they report bad text.
 */
#include "platform/com/guid_text.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include "platform/com/task_memory.h"

namespace {

constexpr int kGuidTextLength = 38;
constexpr char kHex[] = "0123456789ABCDEF";

// Positions of the 32 hexadecimal digits in "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
constexpr int kDigitAt[32] = {1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12, 13, 15, 16, 17, 18,
                              20, 21, 22, 23, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};

// The 16 bytes in text order: Data1..Data3 most significant digit first.
void ToTextBytes(const GUID& g, std::uint8_t out[16]) {
  // Shifts take the top byte first: Data1 0x6E7D49E3 gives 6E, 7D, 49, E3. Data4 is a byte array
  // already in text order and is copied as it is.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(g.Data1 >> (24 - 8 * i));
  out[4] = static_cast<std::uint8_t>(g.Data2 >> 8);
  out[5] = static_cast<std::uint8_t>(g.Data2);
  out[6] = static_cast<std::uint8_t>(g.Data3 >> 8);
  out[7] = static_cast<std::uint8_t>(g.Data3);
  std::memcpy(out + 8, g.Data4, 8);
}

GUID FromTextBytes(const std::uint8_t b[16]) {
  GUID g;
  // Each byte is widened before shifting; as a plain int, a first byte of 0x80 or more would be
  // shifted into the sign bit.
  g.Data1 = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
  g.Data2 = static_cast<std::uint16_t>((b[4] << 8) | b[5]);
  g.Data3 = static_cast<std::uint16_t>((b[6] << 8) | b[7]);
  std::memcpy(g.Data4, b + 8, 8);
  return g;
}

// Fills exactly 38 characters and adds no terminator; the caller provides the room.
template <class Char>
void Format(const GUID& g, Char* out) {
  std::uint8_t bytes[16];
  ToTextBytes(g, bytes);
  out[0] = '{';
  out[9] = out[14] = out[19] = out[24] = '-';
  out[37] = '}';
  // Byte i supplies digits 2i and 2i + 1. Byte 4, for instance, lands at positions 10 and 11, just
  // past the dash at 9.
  for (int i = 0; i < 16; ++i) {
    out[kDigitAt[2 * i]] = static_cast<Char>(kHex[bytes[i] >> 4]);
    out[kDigitAt[2 * i + 1]] = static_cast<Char>(kHex[bytes[i] & 0xF]);
  }
}

// Takes the full character value, so a wide character whose low byte happens to match a digit is
// still rejected with -1.
int HexValue(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

template <class Char>
std::optional<GUID> Parse(std::basic_string_view<Char> t) {
  // The length check comes first because the fixed positions read below, up to 37, rely on it.
  if (t.size() != kGuidTextLength) return std::nullopt;
  if (t[0] != '{' || t[37] != '}' || t[9] != '-' || t[14] != '-' || t[19] != '-' || t[24] != '-')
    return std::nullopt;
  std::uint8_t bytes[16];
  for (int i = 0; i < 16; ++i) {
    int hi = HexValue(static_cast<char32_t>(t[kDigitAt[2 * i]]));
    int lo = HexValue(static_cast<char32_t>(t[kDigitAt[2 * i + 1]]));
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i] = static_cast<std::uint8_t>(hi << 4 | lo);
  }
  return FromTextBytes(bytes);
}

// Null becomes an empty view, which Parse then rejects by its length.
std::u16string_view Terminated(LPCOLESTR s) {
  return s ? std::u16string_view(s) : std::u16string_view();
}

HRESULT ToTaskText(REFGUID g, LPOLESTR* out) {
  if (!out) return E_INVALIDARG;
  *out = static_cast<LPOLESTR>(CoTaskMemAlloc((kGuidTextLength + 1) * sizeof(OLECHAR)));
  if (!*out) return E_OUTOFMEMORY;
  // The buffer holds the 38 characters and the terminator, so this call cannot run short and its
  // result needs no check.
  StringFromGUID2(g, *out, kGuidTextLength + 1);
  return S_OK;
}

}  // namespace

int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax) {
  if (!lpsz || cchMax < kGuidTextLength + 1) return 0;
  Format(rguid, lpsz);
  lpsz[kGuidTextLength] = 0;
  return kGuidTextLength + 1;
}

HRESULT StringFromCLSID(REFCLSID rclsid, LPOLESTR* lplpsz) { return ToTaskText(rclsid, lplpsz); }
HRESULT StringFromIID(REFIID riid, LPOLESTR* lplpsz) { return ToTaskText(riid, lplpsz); }

HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid) {
  if (!pclsid) return E_INVALIDARG;
  // Bad text still writes the output, as GUID_NULL.
  auto g = Parse(Terminated(lpsz));
  *pclsid = g.value_or(GUID_NULL);
  return g ? S_OK : CO_E_CLASSSTRING;
}

HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid) {
  if (!lpiid) return E_INVALIDARG;
  auto g = Parse(Terminated(lpsz));
  *lpiid = g.value_or(GUID_NULL);
  return g ? S_OK : E_INVALIDARG;
}

HRESULT CoCreateGuid(GUID* pguid) {
  if (!pguid) return E_INVALIDARG;
  std::uint8_t b[16];
  std::size_t got = 0;
  // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
  // resumes after the bytes already received. On any other error *pguid stays untouched.
  while (got < sizeof b) {
    ssize_t n = getrandom(b + got, sizeof b - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return E_FAIL;
    }
    got += static_cast<std::size_t>(n);
  }
  // Byte 6 is the high byte of Data3, so the third group starts with 4: 0xA7 becomes 0x47.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  // The top two bits become 10, so the fourth group starts with 8, 9, A or B: 0xE5 becomes 0xA5.
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // variant 1
  *pguid = FromTextBytes(b);
  return S_OK;
}

namespace kelo::com {

std::string GuidToString(REFGUID guid) {
  std::string s(kGuidTextLength, '\0');
  Format(guid, s.data());
  return s;
}

std::u16string GuidToString16(REFGUID guid) {
  std::u16string s(kGuidTextLength, u'\0');
  Format(guid, s.data());
  return s;
}

std::optional<GUID> ParseGuid(std::string_view text) { return Parse(text); }
std::optional<GUID> ParseGuid(std::u16string_view text) { return Parse(text); }

}  // namespace kelo::com
