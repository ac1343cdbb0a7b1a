// The face of a staged stream that names the file behind it: a folder
// backup copies that file itself, and the backup job records which source
// went to which target path.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/com/unknown.h"

namespace kelo::backup {

struct IFileStream : IUnknown {
  KELO_IID(0xB389D55B, 0x81B3, 0x44BD, 0xA3, 0x6D, 0x0E, 0xF5, 0x09, 0x08, 0x27, 0xB1);
  using Base = IUnknown;

  // The backing file's path in task memory, which the caller frees with
  // CoTaskMemFree. E_POINTER for a null out pointer.
  virtual HRESULT GetPath(LPOLESTR* path) = 0;
};

}  // namespace kelo::backup
