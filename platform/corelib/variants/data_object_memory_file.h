// A data object whose bytes are a file mapped into memory (or, without a
// path, memory of the system's own).
#pragma once

#include <map>
#include <string>

#include "platform/atl/cstring.h"
#include "platform/corelib/variants/data_object.h"

namespace kelo::corelib {

class CDataObjectMemoryFile : public CDataObjectMemory {
 public:
  CDataObjectMemoryFile() = default;
  // Maps an existing, non-empty file whole; an empty or missing file is
  // created empty and the object holds no block until it first grows.
  explicit CDataObjectMemoryFile(LPCSTR path);
  ~CDataObjectMemoryFile() override;

  BYTE* GetPointer() override { return pointer_; }
  bool SetPointer(BYTE* pointer) override;
  LONG GetLength() override { return length_; }
  bool SetLength(LONG length) override;
  // A view of `size` bytes (-1: the whole file), the file grown to that size
  // first. With a path that cannot be opened exclusively, null: the bytes
  // must not silently go anywhere but the named file.
  BYTE* Allocate(LONG size) override;
  // Unmaps a view this object made; other pointers are ignored.
  void Free(BYTE* view) override;

 private:
  struct View {
    size_t size;
    int file;  // -1 for memory without a file
  };

  int OpenedFile() const;
  void FreeAll();

  CString path_;
  BYTE* pointer_ = nullptr;
  LONG length_ = 0;
  std::map<BYTE*, View> views_;
};

}  // namespace kelo::corelib
