// Compact names: a GUID's 16 bytes as 26 characters, the name the storage
// wrapper gives to children that have no natural name. The storage wrapper
// class derives from this one so that its static operations read
// CKeloStorage::MakeCompactName and so on.
#pragma once

#include "platform/atl/ccombstr.h"
#include "platform/base/guid.h"
#include "platform/base/wintypes.h"

namespace kelo::corelib {

class CCompactName {
 public:
  // The compact name of a GUID (26 characters).
  static CComBSTR MakeCompactName(const GUID& guid);
  // A braced GUID text or a registered ProgID; null for anything else.
  static CComBSTR MakeCompactNameOf(LPCSTR guidText);
  // Exactly 32 hexadecimal digits read as the digits of a braced GUID text.
  static CComBSTR MakeCompactNameOfHex(LPCSTR hexText);
  // 0 on success, ERROR_INVALID_PARAMETER for a null or malformed name.
  static DWORD GuidFromCompactName(LPCOLESTR name, GUID* guid);

  static bool IsGuidString(LPCSTR text);
  static bool IsGuidString(LPCOLESTR text);
  // True for null and for the braced all-zero GUID.
  static bool IsNullGuid(LPCOLESTR text);
};

}  // namespace kelo::corelib
