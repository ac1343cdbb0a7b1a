// Code-page conversions, the culture names of the program languages and the
// conversion between points and screen pixels.
#pragma once

#include <memory>

#include "platform/atl/ccombstr.h"
#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::corelib {

class CLocalize {
 public:
  virtual ~CLocalize() = default;

  // New zero-terminated buffers that the caller owns; null for a null text
  // or a failed conversion.
  static std::unique_ptr<OLECHAR[]> ToWide(LPCSTR text, UINT codePage);
  static std::unique_ptr<char[]> FromWide(UINT codePage, LPCOLESTR text);
  static CString ConvertCodePage(const CString& text, UINT fromCodePage, UINT toCodePage);
  static CComBSTR ToBstr(LPCSTR text, UINT codePage);
  static int GetWideLength(LPCSTR text, UINT codePage);
  // Mode 1: the first byte; mode 2: the Latin-1 character of a two-byte UTF-8 sequence.
  static char Utf8ToLatin1Char(const BYTE* bytes, int mode);
  static CString GetCultureName(LPCSTR languageCode);
  static int PixelsToPoints(int pixels);
  static int PointsToPixels(int points);
};

}  // namespace kelo::corelib
