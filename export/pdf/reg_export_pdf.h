// CRegExportPdf: the module's registry values, below a root path that the
// caller hands in (IExportPdf2::SetRegistry). The module's key is
// root\Export\Pdf, looked up for reading under HKEY_LOCAL_MACHINE and then
// HKEY_CURRENT_USER; it may name a TrueType file per font variant (values
// "00000000" to "00000003").
//
// The root is process-wide, shared by all objects of the module; its lock
// keeps a root change and a lookup from overlapping. Without a root no key
// opens.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

namespace kelo::exports::pdf {

inline constexpr char kModuleSubKey[] = "Export\\Pdf";

class CRegExportPdf {
 public:
  static void SetRoot(std::u16string root);
  static std::u16string GetRoot();
  // The text of a string value (REG_SZ, REG_EXPAND_SZ unexpanded, or the
  // first string of REG_MULTI_SZ) that ends with its terminator; otherwise,
  // or when the key or value is missing, the default.
  static std::u16string ReadString(std::u16string_view sub_key, std::u16string_view value_name,
                                   std::u16string_view default_text);
  // The configured file of font variant 0 to 3, UTF-8; empty when none.
  static std::string GetFontFileName(ULONG variant);
};

}  // namespace kelo::exports::pdf
