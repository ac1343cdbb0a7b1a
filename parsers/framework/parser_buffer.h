// CParserBuffer: the bytes a parser has received and not yet consumed. It
// grows in whole pages of 4096 bytes and never beyond kMaxBufferedBytes.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::parsers {

class CParserBuffer : public kelo::corelib::CManagedObject {
 public:
  CParserBuffer() = default;
  ~CParserBuffer() override;

  const BYTE* GetData() const { return length_ != 0 ? data_ + start_ : nullptr; }
  unsigned GetLength() const { return length_; }
  unsigned GetCapacity() const { return capacity_; }

  // False for no bytes or when memory runs out (nothing changes then).
  bool Append(const BYTE* bytes, unsigned count);
  // Room for count more bytes behind the held ones, to be written there
  // and then taken in by Commit; null for no bytes or when memory runs
  // out. The room stays valid until the next call that changes the buffer.
  BYTE* Room(unsigned count);
  // Takes in the first count bytes of the room last asked for.
  void Commit(unsigned count) { length_ += count; }
  // Drops bytes from the front; all of them when count reaches the length.
  bool Consume(unsigned count) {
    if (count < length_) {
      start_ += count;
      length_ -= count;
    } else if (length_ != 0) {
      Clear();
    }
    return true;
  }
  // Frees the memory.
  void Clear();

 private:
  BYTE* data_ = nullptr;
  // Consumed bytes are skipped, not moved: the rest moves to the front only
  // when an append needs the room, so cutting many lines stays linear.
  unsigned start_ = 0;
  unsigned length_ = 0;
  unsigned capacity_ = 0;
};

}  // namespace kelo::parsers
