/*
 * Reads a registry text in two queries, the first for type and size, the second for the bytes.
 */
#include "frame/app/companions/registry_text.h"

#include <vector>

namespace kelo::app {

CString ReadRegistryText(HKEY root, LPCSTR key, LPCSTR value) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return CString();
  DWORD type = 0;
  DWORD size = 0;
  CString text;
  if (RegQueryValueExA(opened, value, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ && size > 0) {
    // The extra zero byte ends the text even when the stored value lacks a terminator: 5 stored
    // bytes get a buffer of 6.
    std::vector<BYTE> data(size + 1, 0);
    if (RegQueryValueExA(opened, value, nullptr, &type, data.data(), &size) == ERROR_SUCCESS)
      text = CString(reinterpret_cast<const char*>(data.data()));
  }
  RegCloseKey(opened);
  return text;
}

}  // namespace kelo::app
