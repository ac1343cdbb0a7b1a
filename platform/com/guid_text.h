// GUIDs as registry text: "{6E7D49E3-B0CB-4E6D-9975-609351B7F81F}".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/guid.h"
#include "platform/base/hresult.h"
#include "platform/com/export.h"

// Writes the braced upper-case form (38 characters and a terminator).
// Answers the characters written including the terminator, 0 when cchMax is too small.
KELO_COM_API int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax);
// The same text in task memory; the caller frees it with CoTaskMemFree.
KELO_COM_API HRESULT StringFromCLSID(REFCLSID rclsid, LPOLESTR* lplpsz);
KELO_COM_API HRESULT StringFromIID(REFIID rclsid, LPOLESTR* lplpsz);
// Braces required, hexadecimal digits in either case. CO_E_CLASSSTRING on bad text.
KELO_COM_API HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid);
// As CLSIDFromString, but E_INVALIDARG on bad text.
KELO_COM_API HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid);
// A new version 4 GUID from the system's random source.
KELO_COM_API HRESULT CoCreateGuid(GUID* pguid);

namespace kelo::com {

KELO_COM_API std::string GuidToString(REFGUID guid);
KELO_COM_API std::u16string GuidToString16(REFGUID guid);
// Accepts exactly the texts CLSIDFromString accepts.
KELO_COM_API std::optional<GUID> ParseGuid(std::string_view text);
KELO_COM_API std::optional<GUID> ParseGuid(std::u16string_view text);

}  // namespace kelo::com
