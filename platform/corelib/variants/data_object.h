// Byte buffers behind one small interface, so that code that fills, copies,
// appends, hashes or converts bytes does not care where they live.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::corelib {

class CDataObject : public CManagedObject {
 public:
  // The updating flag is the caller's bookkeeping; nothing here reads it.
  virtual bool BeginUpdate();
  virtual bool EndUpdate();
  // False for a count of 0 or null bytes.
  virtual bool SetData(const void* bytes, LONG count);
  virtual bool CopyFrom(CDataObject* other);
  virtual bool Append(const void* bytes, LONG count);
  // At least `size` bytes, or null; -1 asks for the buffer at its current size.
  virtual BYTE* GetBuffer(LONG size) = 0;
  virtual LONG GetSize() = 0;

  bool IsUpdating() const { return updating_; }
  BYTE* GetDataPointer() { return GetBuffer(-1); }

 private:
  bool updating_ = false;
};

// Memory that grows on demand: a first block is zero-filled, later growth
// copies into a new block and frees the old one when it is the object's own.
class CDataObjectMemory : public CDataObject {
 public:
  BYTE* GetBuffer(LONG size) override;
  LONG GetSize() override { return GetLength(); }

  virtual bool Resize(LONG size);
  virtual BYTE* GetPointer() = 0;
  virtual bool SetPointer(BYTE* pointer) = 0;
  virtual LONG GetLength() = 0;
  virtual bool SetLength(LONG length) = 0;
  virtual BYTE* Allocate(LONG size);
  virtual void Free(BYTE* block);

 protected:
  bool IsOwned() const { return owned_; }
  void SetOwned(bool owned) { owned_ = owned; }

 private:
  bool owned_ = false;
};

class CDataObjectMemoryGeneric : public CDataObjectMemory {
 public:
  CDataObjectMemoryGeneric() = default;
  // Wraps the caller's memory; an owned block must come from Allocate.
  CDataObjectMemoryGeneric(BYTE* pointer, LONG length, bool owned);
  ~CDataObjectMemoryGeneric() override;

  BYTE* GetPointer() override { return pointer_; }
  bool SetPointer(BYTE* pointer) override;
  LONG GetLength() override { return length_; }
  bool SetLength(LONG length) override;

 private:
  BYTE* pointer_ = nullptr;
  LONG length_ = 0;
};

}  // namespace kelo::corelib
