// ByteReader: a read cursor over the bytes of one received message, which
// it neither owns nor copies. Numbers are little-endian. A read that asks
// for more than remains is refused and leaves the position where it was,
// so that a caller checks a length against Remaining() before it
// allocates anything for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kelo::opcua {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Remaining() const { return bytes_.size() - position_; }
  std::size_t Position() const { return position_; }
  bool AtEnd() const { return position_ == bytes_.size(); }

  // Fixed-width little-endian numbers; false when fewer bytes remain.
  bool ReadUInt(std::size_t width, std::uint64_t& value);
  bool ReadByte(std::uint8_t& value);
  bool ReadInt32(std::int32_t& value);
  // count bytes appended to out; false (out untouched) when fewer remain.
  bool ReadBytes(std::size_t count, std::string& out);
  bool Skip(std::size_t count);

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

// ByteWriter: the encoding side, appending little-endian numbers and raw
// bytes to a growing buffer.
class ByteWriter {
 public:
  void WriteUInt(std::size_t width, std::uint64_t value);
  void WriteInt32(std::int32_t value) { WriteUInt(4, static_cast<std::uint32_t>(value)); }
  void WriteBytes(const std::string& bytes) { bytes_ += bytes; }
  // Overwrites 4 bytes at offset (a size field known only at the end).
  void PatchUInt32(std::size_t offset, std::uint32_t value);

  const std::string& Bytes() const { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }

 private:
  std::string bytes_;
};

}  // namespace kelo::opcua
