// The first kind of file the engine tries: another maker's documentation
// files (magic "vsfi"), presented read-only as a device record tree.
//
// The reader of these files is not part of the engine yet: until it is, no
// file is recognised and OpenStorage goes on with the other kinds.
#pragma once

#include "base/hresult.h"
#include "base/wintypes.h"

struct IDispatch;

class CVariosoftRecognizer {
 public:
  // True when the file's header marks it as a documentation file.
  static bool IsDocumentationFile(LPCOLESTR path);
  // The file as a storage's dispatch face; E_FAIL when it cannot be read.
  static HRESULT Open(LPCOLESTR path, ULONG mode, IDispatch** storage);
};
