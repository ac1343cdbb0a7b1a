#include "platform/corelib/variants/byte_chunk.h"

#include <cstring>
#include <utility>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/base/make_unique_nothrow.h"
#include "platform/oleaut/safearray.h"

namespace kelo::corelib {

ByteChunk::ByteChunk(std::size_t capacity) : data_(kelo::MakeUniqueArrayNoThrow<BYTE>(capacity)) {
  if (data_) capacity_ = capacity;
}

ByteChunk ByteChunk::CopyOf(std::span<const BYTE> bytes) {
  ByteChunk chunk(bytes.size());
  if (chunk.Capacity() < bytes.size() || bytes.empty()) return ByteChunk();
  std::memcpy(chunk.Data(), bytes.data(), bytes.size());
  chunk.size_ = bytes.size();
  return chunk;
}

ByteChunk::ByteChunk(ByteChunk&& other) noexcept
    : data_(std::move(other.data_)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      stamp_(std::exchange(other.stamp_, std::nullopt)) {}

ByteChunk& ByteChunk::operator=(ByteChunk&& other) noexcept {
  data_ = std::move(other.data_);
  size_ = std::exchange(other.size_, 0);
  capacity_ = std::exchange(other.capacity_, 0);
  stamp_ = std::exchange(other.stamp_, std::nullopt);
  return *this;
}

void ByteChunk::Resize(std::size_t size) {
  size_ = size < capacity_ ? size : capacity_;
  if (size_ == 0) {
    data_.reset();
    capacity_ = 0;
    return;
  }
  if (size_ * 2 >= capacity_) return;
  std::unique_ptr<BYTE[]> fitted = kelo::MakeUniqueArrayNoThrow<BYTE>(size_);
  if (!fitted) return;  // the larger block still holds the bytes
  std::memcpy(fitted.get(), data_.get(), size_);
  data_ = std::move(fitted);
  capacity_ = size_;
}

bool ByteChunk::ToVariant(VARIANT* out) const {
  if (size_ > 0xFFFFFFFFu) return false;
  return CComSafeArrayExt::FromBytes(out, data_.get(), static_cast<ULONG>(size_));
}

void ByteChunk::StampToVariant(VARIANT* out) const {
  std::memset(out, 0, sizeof *out);
  if (!stamp_) {
    out->vt = VT_EMPTY;
    return;
  }
  // The DECIMAL's first field shares its place with the type.
  out->decVal.Lo64 = *stamp_;
  out->vt = VT_DECIMAL;
}

SafeArrayBytes::SafeArrayBytes(const VARIANT& value) {
  if (value.vt != (VT_ARRAY | VT_UI1) || value.parray == nullptr) return;
  SAFEARRAY* array = value.parray;
  LONG lower = 0, upper = -1;
  if (FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper))) return;
  array_ = array;
  count_ = upper >= lower ? static_cast<std::size_t>(static_cast<LONGLONG>(upper) - lower + 1) : 0;
  if (count_ == 0) return;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) return;
  data_ = static_cast<const BYTE*>(data);
}

SafeArrayBytes::~SafeArrayBytes() {
  if (data_ != nullptr) SafeArrayUnaccessData(array_);
}

}  // namespace kelo::corelib
