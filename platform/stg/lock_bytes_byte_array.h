// A compound file's bytes in a caller's ILockBytes.
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/stg/byte_array.h"
#include "platform/stg/storage.h"

namespace kelo::stg {

// Lets code written against ByteArray work on an ILockBytes by forwarding each operation to it.
// The smart pointer holds a reference for this object's lifetime, so the caller may release its
// own.
class LockBytesByteArray final : public ByteArray {
 public:
  explicit LockBytesByteArray(ILockBytes* bytes) : bytes_(bytes) {}

  HRESULT ReadAt(std::uint64_t offset, void* buffer, std::size_t size, std::size_t* read) override;
  HRESULT WriteAt(std::uint64_t offset, const void* buffer, std::size_t size) override;
  HRESULT GetSize(std::uint64_t* size) override;
  HRESULT SetSize(std::uint64_t size) override;
  HRESULT Flush() override { return bytes_->Flush(); }

 private:
  CComPtr<ILockBytes> bytes_;
};

}  // namespace kelo::stg
