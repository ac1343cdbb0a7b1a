/*
 * Reads big-endian numbers, tags and raw bytes from a block of memory, moving a position forward
 * by what was read. Each read first asks Has() for enough remaining bytes, which works because the
 * position never exceeds the size.
 */
#include "export/pdf_writer/font_data_reader.h"

#include <cstring>

namespace kelo::pdf {

CFontDataReader CFontDataReader::Part(ULONGLONG offset, ULONGLONG length) const {
  // Testing the offset first keeps the subtraction from wrapping; adding offset and length could
  // overflow.
  if (offset > size_ || length > size_ - offset) return CFontDataReader(data_, 0);
  return CFontDataReader(data_ + offset, static_cast<size_t>(length));
}

bool CFontDataReader::Seek(ULONGLONG offset) {
  // The end itself is a valid position, from which only empty reads succeed.
  if (offset > size_) return false;
  position_ = static_cast<size_t>(offset);
  return true;
}

bool CFontDataReader::ReadU8(BYTE& value) {
  if (!Has(1)) return false;
  value = data_[position_++];
  return true;
}

bool CFontDataReader::ReadU16(USHORT& value) {
  if (!Has(2)) return false;
  value = static_cast<USHORT>(data_[position_] << 8 | data_[position_ + 1]);
  position_ += 2;
  return true;
}

bool CFontDataReader::ReadS16(SHORT& value) {
  USHORT raw;
  if (!ReadU16(raw)) return false;
  value = static_cast<SHORT>(raw);
  return true;
}

bool CFontDataReader::ReadU32(ULONG& value) {
  if (!Has(4)) return false;
  // Without the casts a first byte of 0x80 or more would be shifted into the sign bit of an int.
  value = static_cast<ULONG>(data_[position_]) << 24 | static_cast<ULONG>(data_[position_ + 1]) << 16 |
          static_cast<ULONG>(data_[position_ + 2]) << 8 | data_[position_ + 3];
  position_ += 4;
  return true;
}

bool CFontDataReader::ReadTag(std::string& tag) {
  if (!Has(4)) return false;
  tag.assign(reinterpret_cast<const char*>(data_ + position_), 4);
  position_ += 4;
  return true;
}

bool CFontDataReader::ReadBytes(void* buffer, size_t count) {
  if (!Has(count)) return false;
  if (count > 0) std::memcpy(buffer, data_ + position_, count);
  position_ += count;
  return true;
}

}  // namespace kelo::pdf
