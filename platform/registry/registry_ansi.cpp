// The ANSI forms: names and string data in the process ANSI code page.
#include <cstring>

#include "platform/registry/registry.h"
#include "platform/registry/registry_access.h"
#include "platform/text/code_page.h"

namespace kelo::registry {
namespace {

// Only these types are converted between code page and UTF-16; other data passes through byte for
// byte.
bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// Null becomes the empty name, as NameOf does for the wide calls.
std::u16string Wide(LPCSTR text) { return text ? text::ToUtf16(text) : std::u16string(); }

std::vector<BYTE> WideBytes(const std::u16string& text) {
  // Two bytes per UTF-16 unit, in the machine's own byte order; AnsiBytes reads them back the same
  // way.
  std::vector<BYTE> bytes(text.size() * 2);
  std::memcpy(bytes.data(), text.data(), bytes.size());
  return bytes;
}

// String data as stored (UTF-16, an odd last byte dropped) in ANSI bytes.
std::vector<BYTE> AnsiBytes(const std::vector<BYTE>& data) {
  // Copied into real char16_t storage, since a byte vector need not hold whole units: 5 bytes give
  // 2 units.
  std::u16string units(data.size() / 2, u'\0');
  std::memcpy(units.data(), data.data(), units.size() * 2);
  std::string ansi = text::FromUtf16(units);
  return std::vector<BYTE>(ansi.begin(), ansi.end());
}

LONG DeliverAnsiName(const std::u16string& name, LPSTR buffer, DWORD* length) {
  std::string ansi = text::FromUtf16(name);
  // Measured after conversion, in bytes, because a character can take more than one byte in some
  // code pages. A short buffer leaves the length unchanged.
  if (ansi.size() + 1 > *length) return ERROR_MORE_DATA;
  std::memcpy(buffer, ansi.c_str(), ansi.size() + 1);
  *length = static_cast<DWORD>(ansi.size());
  return ERROR_SUCCESS;
}

}  // namespace
}  // namespace kelo::registry

using namespace kelo::registry;

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM access, PHKEY result) {
  std::u16string sub = Wide(subKey);
  return detail::OpenKey(key, &sub, access, result);
}

LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access, const SECURITY_ATTRIBUTES*,
                     PHKEY result, DWORD* disposition) {
  std::u16string sub = Wide(subKey);
  return detail::CreateKey(key, &sub, access, result, disposition);
}

LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (!data && size > 0) return ERROR_NOACCESS;
  // Limits the ANSI bytes before they are copied; SetValue tests the converted data again. In a
  // single-byte code page 600,000 bytes of text become 1,200,000, over the limit of 1,048,576, and
  // are refused there.
  if (size > kRegMaxValueDataSize) return ERROR_INVALID_PARAMETER;
  std::vector<BYTE> bytes(data, data + (data ? size : 0));
  if (IsText(type)) {
    // The view goes by length, not by terminator, so all strings of a REG_MULTI_SZ are converted,
    // not just the first.
    std::string_view ansi(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    bytes = WideBytes(kelo::text::ToUtf16(ansi));
  }
  return detail::SetValue(key, Wide(valueName), type, std::move(bytes));
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size) {
  if (reserved || (data && !size)) return ERROR_INVALID_PARAMETER;
  RegistryValue value;
  LONG rc = detail::QueryValue(key, Wide(valueName), value);
  if (rc != ERROR_SUCCESS) return rc;
  if (type) *type = value.type;
  // Converted before delivery, so a size query and the later copy both count ANSI bytes: "Kelo"
  // with its terminator is stored as 10 bytes and answered as 5.
  return detail::DeliverData(IsText(value.type) ? AnsiBytes(value.data) : value.data, data, size);
}

LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, DWORD* nameLength, DWORD* reserved, LPSTR keyClass,
                   DWORD* classLength, FILETIME* lastWriteTime) {
  if (!name || !nameLength || reserved) return ERROR_INVALID_PARAMETER;
  std::u16string found;
  LONG rc = detail::EnumKey(key, index, found);
  if (rc != ERROR_SUCCESS) return rc;
  // Converted only once the name is found; when it does not fit, the class and time outputs stay
  // untouched.
  rc = DeliverAnsiName(found, name, nameLength);
  if (rc != ERROR_SUCCESS) return rc;
  if (keyClass && classLength && *classLength > 0) keyClass[0] = '\0';
  if (classLength) *classLength = 0;
  if (lastWriteTime) *lastWriteTime = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

LONG RegEnumValueA(HKEY key, DWORD index, LPSTR name, DWORD* nameLength, DWORD* reserved, DWORD* type,
                   BYTE* data, DWORD* size) {
  if (!name || !nameLength || reserved || (data && !size)) return ERROR_INVALID_PARAMETER;
  RegistryValue value;
  LONG rc = detail::EnumValue(key, index, value);
  if (rc != ERROR_SUCCESS) return rc;
  rc = DeliverAnsiName(value.name, name, nameLength);
  if (rc != ERROR_SUCCESS) return rc;
  if (type) *type = value.type;
  // Type and name are already delivered here, even if the data turns out not to fit.
  return detail::DeliverData(IsText(value.type) ? AnsiBytes(value.data) : value.data, data, size);
}
