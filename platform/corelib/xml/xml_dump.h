// The output side of the XML writer: elements write their text through it.
// The base class writes nothing; a derived writer sends the text to its
// destination.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::corelib {

class CXmlDump : public CManagedObject {
 public:
  // Flag bit 0: write indentation and line ends.
  static constexpr DWORD kIndent = 1;

  virtual bool Write(LPCSTR text);
  bool Write(const CString& text) { return Write(text.GetString()); }

  // "\n" when indenting; always true.
  bool NewLine();
  // 2 × level blanks when indenting and the level is 0 or more; always true.
  bool Indent(int level);

  DWORD GetFlags() const { return flags_; }
  void SetFlags(DWORD flags) { flags_ = flags; }

 private:
  DWORD flags_ = 0;
};

}  // namespace kelo::corelib
