// Property keys: the compact name of the parent storage's class, "_" and a
// number (the property id, or the hash of the property's name). The property
// wrapper class derives from this one for CKeloProperty::MakeKey.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::corelib {

class CPropertyKey {
 public:
  // Empty when the class text is not a GUID, or when there is neither a name
  // nor an id other than 0xFFFFFFFF.
  static CString MakeKey(LPCSTR classText, DWORD id, LPCSTR nameText);

  // The 32-bit hash that keys a property by name.
  static DWORD HashName(LPCSTR name);
};

}  // namespace kelo::corelib
