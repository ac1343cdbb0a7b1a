// ArrayChunk: one block of bytes a device sent, held from the start in the
// byte SAFEARRAY in which it crosses to other modules. A transport reads
// into it; the protocol object takes it as its input and the parser as its
// data, both as it lies, so a block that passes a protocol is not copied on
// its way. A protocol's answer becomes a chunk by adoption, not by copy.
//
// It owns its array (destroyed with it) and moves, never copies. Nothing
// raises: a chunk that gets no memory has no capacity and says so.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/base/wintypes.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::transports {

class ArrayChunk {
 public:
  // The bytes of a VT_ARRAY | VT_UI1 value (its first dimension, as the
  // parser reads it). A plain zero-based vector is adopted and value is
  // left VT_EMPTY; any other byte array is copied and value stays as it
  // was. Empty for anything else, an empty array, or without memory.
  static ArrayChunk Take(VARIANT* value);
  // A copy of the bytes (empty when memory runs out), for what arrives
  // elsewhere than in a chunk.
  static ArrayChunk CopyOf(std::span<const BYTE> bytes);

  // An array of capacity bytes to read into (Capacity() 0 without memory),
  // or none.
  explicit ArrayChunk(std::size_t capacity);
  ArrayChunk() = default;

  ArrayChunk(ArrayChunk&& other) noexcept;
  ArrayChunk& operator=(ArrayChunk&& other) noexcept;
  ArrayChunk(const ArrayChunk&) = delete;
  ArrayChunk& operator=(const ArrayChunk&) = delete;
  ~ArrayChunk();

  BYTE* Data() { return data_; }
  const BYTE* Data() const { return data_; }
  std::size_t Size() const { return size_; }
  std::size_t Capacity() const { return capacity_; }
  bool IsEmpty() const { return size_ == 0; }
  std::span<const BYTE> Bytes() const { return {data_, size_}; }

  // The count of bytes read into Data(), at most the capacity. The array
  // shrinks to it, so that a queue of short reads holds no more than they
  // brought; a chunk of no bytes gives its array back.
  void Resize(std::size_t size);

  // Hundredths of a second of the transport's up-time; none unstamped.
  const std::optional<ULONGLONG>& Stamp() const { return stamp_; }
  void SetStamp(ULONGLONG hundredths) { stamp_ = hundredths; }

  // The chunk as an argument of a call (VT_ARRAY | VT_UI1, VT_EMPTY when
  // empty): the array stays the chunk's and must outlive the call.
  VARIANT AsArgument() const;
  // The stamp as the transports hand it on: VT_DECIMAL whose 64-bit
  // integer part is the count; VT_EMPTY without a stamp.
  VARIANT StampAsArgument() const;

 private:
  void Reset();

  SAFEARRAY* array_ = nullptr;
  BYTE* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::optional<ULONGLONG> stamp_;
};

}  // namespace kelo::transports
