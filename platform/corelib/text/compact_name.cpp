#include "platform/corelib/text/compact_name.h"

#include <cstring>
#include <string>

#include "platform/base/winerror.h"
#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"
#include "platform/corelib/text/base32_compact.h"
#include "platform/text/code_page.h"

namespace kelo::corelib {

namespace {

std::u16string Widen(LPCSTR text) {
  std::u16string wide;
  int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (n <= 0) return wide;
  wide.resize(static_cast<size_t>(n));
  if (MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n) != n) return {};
  wide.resize(static_cast<size_t>(n - 1));
  return wide;
}

bool ParseGuid(LPCOLESTR text, GUID* guid) {
  GUID parsed{};
  if (FAILED(CLSIDFromString(text, &parsed))) return false;
  *guid = parsed;
  return true;
}

}  // namespace

CComBSTR CCompactName::MakeCompactName(const GUID& guid) {
  char name[27] = {};
  CBase32Compact::Encode(name, reinterpret_cast<const BYTE*>(&guid), 16);
  OLECHAR wide[27] = {};
  for (int i = 0; i < 26; ++i) wide[i] = static_cast<OLECHAR>(name[i]);
  return CComBSTR(wide);
}

CComBSTR CCompactName::MakeCompactNameOf(LPCSTR guidText) {
  if (guidText == nullptr) return CComBSTR();
  std::u16string wide = Widen(guidText);
  GUID guid{};
  if (wide.empty()) return CComBSTR();
  // A class may also be named by its registered ProgID.
  if (!ParseGuid(wide.c_str(), &guid) && FAILED(CLSIDFromProgID(wide.c_str(), &guid))) return CComBSTR();
  return MakeCompactName(guid);
}

CComBSTR CCompactName::MakeCompactNameOfHex(LPCSTR hexText) {
  if (hexText == nullptr) return CComBSTR();
  std::string hex(hexText);
  if (hex.size() != 32) return CComBSTR();
  std::string braced = "{" + hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) +
                       "-" + hex.substr(16, 4) + "-" + hex.substr(20, 12) + "}";
  return MakeCompactNameOf(braced.c_str());
}

DWORD CCompactName::GuidFromCompactName(LPCOLESTR name, GUID* guid) {
  if (name == nullptr || guid == nullptr) return ERROR_INVALID_PARAMETER;
  BYTE bytes[16] = {};
  auto store = [&] { std::memcpy(guid, bytes, 16); };
  for (int j = 0; j < 26; ++j) {
    int value = kelo::corelib::CompactValue(name[j]);
    if (value < 0 || (j == 25 && value >= 8)) {
      store();
      return ERROR_INVALID_PARAMETER;
    }
    for (int i = 0; i < 5; ++i) {
      int bit = 5 * j + i;
      if (bit < 128 && (value >> i) & 1) bytes[bit / 8] |= static_cast<BYTE>(1u << (bit % 8));
    }
  }
  store();
  return 0;
}

bool CCompactName::IsGuidString(LPCSTR text) {
  if (text == nullptr || text[0] != '{') return false;
  return IsGuidString(Widen(text).c_str());
}

bool CCompactName::IsGuidString(LPCOLESTR text) {
  GUID guid{};
  return text != nullptr && text[0] == u'{' && ParseGuid(text, &guid);
}

bool CCompactName::IsNullGuid(LPCOLESTR text) {
  if (text == nullptr) return true;
  return std::u16string_view(text) == u"{00000000-0000-0000-0000-000000000000}";
}

}  // namespace kelo::corelib
