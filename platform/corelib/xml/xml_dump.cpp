#include "platform/corelib/xml/xml_dump.h"

namespace kelo::corelib {

bool CXmlDump::Write(LPCSTR) { return false; }

bool CXmlDump::NewLine() {
  if (flags_ & kIndent) Write("\n");
  return true;
}

bool CXmlDump::Indent(int level) {
  if ((flags_ & kIndent) && level > 0) Write(CString(' ', 2 * level));
  return true;
}

}  // namespace kelo::corelib
