// RegKeyHolder: one open registry key or none, with the checked text read
// that the registry snapshots use.
#pragma once

#include "platform/registry/registry.h"

namespace kelo::store {

class RegKeyHolder {
 public:
  RegKeyHolder() = default;
  RegKeyHolder(const RegKeyHolder&) = delete;
  RegKeyHolder& operator=(const RegKeyHolder&) = delete;
  ~RegKeyHolder() { Close(); }

  HKEY Get() const { return key_; }
  bool IsOpen() const { return key_ != nullptr; }
  // Closes the held key first.
  void Attach(HKEY key);
  void Close();
  // Hands the key over without closing it; the holder becomes empty.
  HKEY Detach() {
    HKEY key = key_;
    key_ = nullptr;
    return key;
  }

  // Reads a text value into the buffer: the system's error code, or
  // ERROR_INVALID_DATA for a value that is no text or whose bytes do not end
  // with their terminator (two for REG_MULTI_SZ). A null buffer skips the
  // terminator test. When the value does not fit, the buffer is not to be used.
  LONG QueryString(char* buffer, LPCSTR valueName, DWORD* byteLength) const;

 private:
  HKEY key_ = nullptr;
};

}  // namespace kelo::store
