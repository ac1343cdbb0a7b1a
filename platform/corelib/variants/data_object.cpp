#include "platform/corelib/variants/data_object.h"

#include <cstring>

#include "platform/base/make_unique_nothrow.h"

namespace kelo::corelib {

bool CDataObject::BeginUpdate() {
  updating_ = true;
  return true;
}

bool CDataObject::EndUpdate() {
  updating_ = false;
  return true;
}

bool CDataObject::SetData(const void* bytes, LONG count) {
  if (count <= 0 || bytes == nullptr) return false;
  BYTE* buffer = GetBuffer(count);
  if (buffer == nullptr) return false;
  std::memmove(buffer, bytes, static_cast<size_t>(count));
  return true;
}

bool CDataObject::CopyFrom(CDataObject* other) {
  if (other == nullptr || other == this) return false;
  LONG count = other->GetSize();
  if (count <= 0) return false;
  BYTE* buffer = GetBuffer(count);
  const BYTE* source = other->GetBuffer(-1);
  if (buffer == nullptr || source == nullptr) return false;
  std::memmove(buffer, source, static_cast<size_t>(count));
  return true;
}

bool CDataObject::Append(const void* bytes, LONG count) {
  if (count <= 0 || bytes == nullptr) return false;
  LONG old = GetSize();
  if (old < 0 || count > 0x7FFFFFFF - old) return false;
  BYTE* buffer = GetBuffer(old + count);
  if (buffer == nullptr) return false;
  std::memmove(buffer + old, bytes, static_cast<size_t>(count));
  return true;
}

BYTE* CDataObjectMemory::GetBuffer(LONG size) { return Resize(size) ? GetPointer() : nullptr; }

bool CDataObjectMemory::Resize(LONG size) {
  BYTE* block = GetPointer();
  if (block == nullptr) {
    if (size <= 0) return false;
    BYTE* fresh = Allocate(size);
    if (fresh == nullptr) return false;
    std::memset(fresh, 0, static_cast<size_t>(size));
    SetPointer(fresh);
    SetLength(size);
    owned_ = true;
    return true;
  }
  if (size == -1 || size == 0) return true;
  if (size < 0) return false;
  if (size <= GetLength()) return SetLength(size);
  BYTE* fresh = Allocate(size);
  if (fresh == nullptr) return false;
  LONG old = GetLength();
  std::memcpy(fresh, block, static_cast<size_t>(old));
  // A tail of stale heap bytes would leak into whatever the caller writes out.
  std::memset(fresh + old, 0, static_cast<size_t>(size - old));
  if (owned_) Free(block);
  SetPointer(fresh);
  SetLength(size);
  owned_ = true;
  return true;
}

BYTE* CDataObjectMemory::Allocate(LONG size) {
  if (size <= 0) return nullptr;
  // Free takes the block back.
  return kelo::MakeUniqueArrayNoThrow<BYTE>(static_cast<size_t>(size)).release();
}

void CDataObjectMemory::Free(BYTE* block) { delete[] block; }

CDataObjectMemoryGeneric::CDataObjectMemoryGeneric(BYTE* pointer, LONG length, bool owned)
    : pointer_(pointer), length_(pointer != nullptr && length > 0 ? length : 0) {
  SetOwned(pointer != nullptr && owned);
}

CDataObjectMemoryGeneric::~CDataObjectMemoryGeneric() {
  // Free is called directly: a derived class is gone by now.
  if (IsOwned() && pointer_ != nullptr) CDataObjectMemory::Free(pointer_);
  pointer_ = nullptr;
  length_ = 0;
}

bool CDataObjectMemoryGeneric::SetPointer(BYTE* pointer) {
  pointer_ = pointer;
  return true;
}

bool CDataObjectMemoryGeneric::SetLength(LONG length) {
  length_ = length;
  return true;
}

}  // namespace kelo::corelib
