/*
 * Moves a bounds-checked cursor over a received message and builds the outgoing buffer, least
 * significant byte first in both directions, with each multi-byte read tested against the
 * remaining length before a byte is touched.
 */
#include "platform/corelib/opcua/byte_reader.h"

namespace kelo::opcua {

bool ByteReader::ReadUInt(std::size_t width, std::uint64_t& value) {
  if (width == 0 || width > 8 || Remaining() < width) return false;
  std::uint64_t result = 0;
  // Byte i lands at bit 8 * i: the bytes 34 12 read with width 2 give 0x34 | 0x12 << 8 = 0x1234.
  for (std::size_t i = 0; i < width; ++i) result |= std::uint64_t{bytes_[position_ + i]} << (8 * i);
  position_ += width;
  value = result;
  return true;
}

bool ByteReader::ReadByte(std::uint8_t& value) {
  if (Remaining() < 1) return false;
  value = bytes_[position_++];
  return true;
}

bool ByteReader::ReadInt32(std::int32_t& value) {
  std::uint64_t raw = 0;
  if (!ReadUInt(4, raw)) return false;
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
  return true;
}

bool ByteReader::ReadBytes(std::size_t count, std::string& out) {
  if (Remaining() < count) return false;
  out.append(reinterpret_cast<const char*>(bytes_.data() + position_), count);
  position_ += count;
  return true;
}

bool ByteReader::Skip(std::size_t count) {
  if (Remaining() < count) return false;
  position_ += count;
  return true;
}

void ByteWriter::WriteUInt(std::size_t width, std::uint64_t value) {
  for (std::size_t i = 0; i < width; ++i) bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void ByteWriter::PatchUInt32(std::size_t offset, std::uint32_t value) {
  // Patching never grows the buffer: an offset without four bytes behind it leaves everything as
  // it was.
  if (offset + 4 > bytes_.size()) return;
  for (std::size_t i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace kelo::opcua
