// Static text operations: search, joining, filling, code-page conversion,
// XML escaping, number texts, rounding and small numeric helpers. Texts are
// ANSI strings of the process code page unless an operation names another.
#pragma once

#include <string>

#include "platform/atl/cstring.h"
#include "platform/base/guid.h"
#include "platform/base/wintypes.h"

namespace kelo::corelib {

struct KeloPoint {
  LONG x;
  LONG y;
};

class CStringHelpers {
 public:
  virtual ~CStringHelpers() = default;

  // Texts and search.
  static LPCSTR FindNoCase(LPCSTR text, LPCSTR pattern, int count);
  static LPCSTR ReverseFindNoCase(LPCSTR text, LPCSTR pattern, int count);
  // "?" any character, "#" a digit, "&" a letter, "%" a letter or digit.
  static LPCSTR FindPattern(LPCSTR text, LPCSTR pattern);
  static bool MatchPatternChar(char patternChar, char ch);
  static bool IsBlank(LPCSTR text);
  static CString ExtractField(LPCSTR text, int index, char separator, bool trim);
  static CString MakeIdentifier(LPCSTR text);

  // Joining, filling and width.
  static void AppendWithSeparator(CString& string, LPCSTR text, LPCSTR separator);
  static void AppendWithSeparatorEx(CString& string, const CString& text, LPCSTR separator);
  static CString JoinWithSeparator(LPCSTR first, LPCSTR text, LPCSTR separator);
  static bool PadRight(CString& string, int length, char fill);
  static bool PadLeft(CString& string, int length, char fill);
  static CString FormatWidth(LPCSTR text, int width);
  static CString FormatWidth(const std::string& text, int width);
  static CString Center(LPCSTR text, int width);
  static CString Center(const std::string& text, int width);
  static CString FormatWithArgument(const CString& format, LPCSTR argument);
  static CString FormatWithArgument(LPCSTR format, LPCSTR argument);

  // Conversions.
  static CString FromUtf8(LPCSTR text);
  static CString FromUtf8String(const CString& text);
  static CString ToUtf8(LPCSTR text);
  static CString ToUtf8String(const CString& text);
  static CString FromOem(LPCSTR text);
  static CString FromBuffer(LPCSTR source, int count);
  static LPOLESTR CoTaskMemDup(LPCOLESTR text);
  static LPOLESTR ToCoTaskMemWide(LPCSTR text);
  static bool GuidToString(const GUID& guid, CString& text);
  static bool StringToGuid(const CString& text, GUID& guid);
  static CString EscapeXml(const CString& text);
  static CString FormatSystemError(DWORD error);

  // Numbers.
  static CString FromULong(ULONG value);
  static CString FromULongHex(ULONG value);
  static LONG ParseHex(LPCSTR text);
  static CString ToBinaryText(DWORD value, int count);
  // "," without "." reads as a German decimal comma, anything else as English.
  static float ParseFloat(LPCSTR text, bool* ok = nullptr);
  static int CountDecimals(double x);
  static CString GetDecimalFormat(int count);
  static CString GetDecimalFormatOf(double x);
  static CString FormatDecimals(double value, int n);
  static CString FormatNumberLike(double value, double reference);
  static float RoundFloat(float x, int n);
  static double RoundDouble(double x, int n);
  static float RoundSignificant(float x, int n);
  static CString FormatFloat(float value, int decimals);
  static bool NearlyEqual(float a, float b);
  static int WrapInt(int modulus, int value);
  static float WrapFloat(float modulus, float value);
  static int WrapDegrees(int value);
  static float Distance(KeloPoint a, KeloPoint b);
};

}  // namespace kelo::corelib
