// The first kind of file the engine tries: another maker's documentation
// files (magic "vsfi"), presented read-only as a device record tree.
#pragma once

#include "platform/base/hresult.h"
#include "platform/base/wintypes.h"

struct IDispatch;

namespace kelo::filesystem {

class CVariosoftRecognizer {
 public:
  // True when the file's header marks it as a documentation file; reads
  // the header only.
  static bool IsDocumentationFile(LPCOLESTR path);
  // The whole file as a storage's dispatch face, attached through the
  // storage creator; E_FAIL when it cannot be read completely.
  static HRESULT Open(LPCOLESTR path, ULONG mode, IDispatch** storage);
};

}  // namespace kelo::filesystem
