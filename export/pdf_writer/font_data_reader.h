// CFontDataReader: big-endian values read from font data in memory. Every
// read is checked against the end of the data (or of the part given to
// the reader); a read that would go past it fails and moves nothing, so a
// malformed font can never make the reader leave its data.
#pragma once

#include <cstddef>
#include <string>

#include "platform/base/wintypes.h"

namespace kelo::pdf {

class CFontDataReader {
 public:
  CFontDataReader(const BYTE* data, size_t size) : data_(data), size_(size) {}

  // A reader over `length` bytes from `offset`; an empty one when that part
  // does not lie inside this reader's data.
  CFontDataReader Part(ULONGLONG offset, ULONGLONG length) const;

  bool Seek(ULONGLONG offset);
  bool Skip(ULONGLONG count) { return Seek(position_ + count); }
  size_t GetPosition() const { return position_; }
  size_t GetSize() const { return size_; }
  const BYTE* GetData() const { return data_; }

  bool ReadU8(BYTE& value);
  bool ReadU16(USHORT& value);
  bool ReadS16(SHORT& value);
  bool ReadU32(ULONG& value);
  bool ReadTag(std::string& tag);
  bool ReadBytes(void* buffer, size_t count);

 private:
  bool Has(size_t count) const { return count <= size_ - position_; }

  const BYTE* data_;
  size_t size_;
  size_t position_ = 0;
};

}  // namespace kelo::pdf
