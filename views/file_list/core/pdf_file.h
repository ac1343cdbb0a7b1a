// The few objects of an exported record document that the list reads: the
// information dictionary and the XMP metadata stream, found through the
// document's classic cross-reference table.
//
// Every count, offset, line and piece taken from the file is bounded by
// the file's size and the limits below, so a crafted document costs at
// most a few megabytes of reading.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace kelo::views::file_list {

class CPdfFile {
 public:
  static constexpr std::size_t kMaxLineLength = 4096;
  static constexpr std::int64_t kMaxObjects = 100000;
  static constexpr int kMaxDictionaryLines = 512;
  static constexpr std::int64_t kMaxObjectBytes = 16 * 1024 * 1024;

  CPdfFile() = default;
  ~CPdfFile() { Close(); }
  CPdfFile(const CPdfFile&) = delete;
  CPdfFile& operator=(const CPdfFile&) = delete;

  bool Open(const std::string& path);
  void Close();

  // Finds the information dictionary and the metadata stream; true when
  // either was found.
  bool ReadXref();
  std::int64_t info_object() const { return info_object_; }
  std::int64_t metadata_object() const { return metadata_object_; }

  // Reads an object from its offset: Begin, then ReadLine until it answers
  // false (at "endobj", at the end, or past the bounds), or ReadBytes for
  // content that is not cut into lines, such as an XMP packet written on
  // one line.
  bool BeginObject(std::int64_t object);
  bool ReadLine(std::string& line);
  // The next at most `count` bytes of the object; false at the end of the
  // file or past kMaxObjectBytes.
  bool ReadBytes(std::size_t count, std::string& bytes);

 private:
  bool Seek(std::int64_t offset);
  bool ReadRawLine(std::string& line);

  std::FILE* file_ = nullptr;
  std::int64_t size_ = 0;
  std::map<std::int64_t, std::int64_t> offsets_;
  std::int64_t info_object_ = -1;
  std::int64_t metadata_object_ = -1;
  std::int64_t object_bytes_ = 0;
};

}  // namespace kelo::views::file_list
