#include "platform/corelib/storage_client/property_key.h"

#include <cstdio>

#include "platform/corelib/text/compact_name.h"
#include "platform/text/code_page.h"

namespace kelo::corelib {

using kelo::corelib::CCompactName;

DWORD CPropertyKey::HashName(LPCSTR name) {
  std::uint32_t seed = 0;
  // The bytes of a single-byte installation, and counted as signed, so that
  // names with characters from 0x80 on keep the keys already stored in
  // record files.
  for (const char byte : kelo::text::SingleByteFormOf(name)) {
    auto c = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(byte)));
    seed ^= c + 0x9E3779B9u + (seed << 6) + (seed >> 2);
  }
  return seed;
}

CString CPropertyKey::MakeKey(LPCSTR classText, DWORD id, LPCSTR nameText) {
  if (classText == nullptr || classText[0] == '\0') return CString();
  CComBSTR compact = CCompactName::MakeCompactNameOf(classText);
  if (compact.Length() == 0) return CString();
  DWORD number = 0;
  if (nameText != nullptr && nameText[0] != '\0')
    number = HashName(nameText);
  else if (id != 0xFFFFFFFFu)
    number = id;
  else
    return CString();
  char key[64];
  int n = 0;
  for (unsigned i = 0; i < compact.Length() && n < 26; ++i) key[n++] = static_cast<char>(compact.m_str[i]);
  std::snprintf(key + n, sizeof key - n, "_%lu", static_cast<unsigned long>(number));
  return CString(key);
}

}  // namespace kelo::corelib
