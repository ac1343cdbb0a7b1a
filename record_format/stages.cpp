#include "record_format/stages.h"

namespace kelo::record_format {

CString EntryName(LPCSTR prefix, ULONG index) {
  CString name;
  name.Format("%s%.08lX", prefix, static_cast<unsigned long>(index));
  return name;
}

}  // namespace kelo::record_format
