/*
 * Owns one registry key handle, closing it before another is attached, and accepts string values
 * only when their terminators were stored with them.
 */
#include "store/reg_key_holder.h"

namespace kelo::store {

void RegKeyHolder::Attach(HKEY key) {
  Close();
  key_ = key;
}

void RegKeyHolder::Close() {
  if (key_ == nullptr) return;
  RegCloseKey(key_);
  key_ = nullptr;
}

LONG RegKeyHolder::QueryString(char* buffer, LPCSTR valueName, DWORD* byteLength) const {
  DWORD type = REG_NONE;
  const LONG error =
      RegQueryValueExA(key_, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), byteLength);
  if (error != ERROR_SUCCESS) return error;
  if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ) return ERROR_INVALID_DATA;
  // A call without a buffer only asks for the size, so there are no bytes to check.
  if (buffer == nullptr || byteLength == nullptr) return ERROR_SUCCESS;
  const DWORD length = *byteLength;
  if (type == REG_MULTI_SZ) {
    // Both the last string's terminator and the list's own are required: "a" and "b" take five
    // bytes.
    if (length < 2 || buffer[length - 1] != '\0' || buffer[length - 2] != '\0') return ERROR_INVALID_DATA;
  } else if (length == 0 || buffer[length - 1] != '\0') {
    return ERROR_INVALID_DATA;
  }
  return ERROR_SUCCESS;
}

}  // namespace kelo::store
