// ByteChunk: one block of bytes a device sent, with the up-time at which it
// arrived. Inside a module a block moves and is never copied: from the line
// into the parser's queue and out to the parser. It becomes a SAFEARRAY
// once, where it crosses to another module (IParser::PutData).
//
// SafeArrayBytes: the other way across that border, the bytes of a
// VT_ARRAY | VT_UI1 value read where they lie, locked while the view lives.
//
// Neither raises: a chunk that gets no memory is empty and says so.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>

#include "platform/base/wintypes.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::corelib {

class ByteChunk {
 public:
  ByteChunk() = default;
  // Room for capacity bytes to be read into; Capacity() is 0 when memory
  // runs out.
  explicit ByteChunk(std::size_t capacity);
  // A chunk holding a copy of the bytes; empty when memory runs out.
  static ByteChunk CopyOf(std::span<const BYTE> bytes);

  ByteChunk(ByteChunk&& other) noexcept;
  ByteChunk& operator=(ByteChunk&& other) noexcept;
  ByteChunk(const ByteChunk&) = delete;
  ByteChunk& operator=(const ByteChunk&) = delete;
  ~ByteChunk() = default;

  BYTE* Data() { return data_.get(); }
  const BYTE* Data() const { return data_.get(); }
  std::size_t Size() const { return size_; }
  std::size_t Capacity() const { return capacity_; }
  bool IsEmpty() const { return size_ == 0; }
  std::span<const BYTE> Bytes() const { return {data_.get(), size_}; }

  // The count of bytes read into Data(), at most the capacity. A chunk
  // that leaves more than half of its room unused gives the rest back, so
  // that a queue of short reads holds no more than they brought.
  void Resize(std::size_t size);

  // Hundredths of a second of the transport's up-time; none from a
  // transport that stamps nothing.
  const std::optional<ULONGLONG>& Stamp() const { return stamp_; }
  void SetStamp(ULONGLONG hundredths) { stamp_ = hundredths; }

  // The bytes as VT_ARRAY | VT_UI1 (what out held is cleared), the chunk's
  // one copy. False, and out untouched, for an empty chunk or when memory
  // runs out.
  bool ToVariant(VARIANT* out) const;
  // The stamp as the transports hand it on: VT_DECIMAL whose 64-bit
  // integer part is the count (scale, sign and high part 0); VT_EMPTY
  // without a stamp. Out is overwritten, not cleared.
  void StampToVariant(VARIANT* out) const;

 private:
  std::unique_ptr<BYTE[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::optional<ULONGLONG> stamp_;
};

class SafeArrayBytes {
 public:
  explicit SafeArrayBytes(const VARIANT& value);
  ~SafeArrayBytes();
  SafeArrayBytes(const SafeArrayBytes&) = delete;
  SafeArrayBytes& operator=(const SafeArrayBytes&) = delete;

  // A byte array whose first dimension can be read.
  bool IsByteArray() const { return array_ != nullptr; }
  // A byte array whose bytes are at hand (also when it has none).
  bool IsReadable() const { return array_ != nullptr && (count_ == 0 || data_ != nullptr); }
  // The elements of the first dimension; none unless readable.
  std::span<const BYTE> Bytes() const { return {data_, data_ != nullptr ? count_ : 0}; }

 private:
  SAFEARRAY* array_ = nullptr;
  const BYTE* data_ = nullptr;
  std::size_t count_ = 0;
};

}  // namespace kelo::corelib
