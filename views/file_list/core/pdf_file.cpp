/*
 * Works from the document's tail to the objects the list needs: the tail gives the table's offset,
 * the table gives the objects' places, and the trailer lines after it name the information
 * dictionary and the root object, which leads to the metadata. Call Open, then ReadXref, then
 * BeginObject before reading an object. Reads share one file position and one byte count, so two
 * objects cannot be read in turns.
 */
#include "views/file_list/core/pdf_file.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/sys/regular_file.h"

namespace kelo::views::file_list {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word && words.size() < 8;) words.push_back(word);
  return words;
}

// A non-negative decimal number of at most 15 digits; -1 for anything else.
std::int64_t Decimal(const std::string& text) {
  // Fifteen digits stay far below the 64-bit limit, so the value cannot overflow.
  if (text.empty() || text.size() > 15) return -1;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Gives 12 for "/Info 12 0 R" and 40 for a table heading "0 40"; the key has to be the first word
// of its line.
std::int64_t SecondWord(const std::string& line) {
  const auto words = Words(line);
  return words.size() >= 2 ? Decimal(words[1]) : -1;
}

}  // namespace

bool CPdfFile::Open(const std::string& path) {
  Close();
  // A pipe or device under the name is refused at once, never waited on.
  file_ = kelo::sys::OpenRegularFileStream(path.c_str(), "rb");
  if (file_ == nullptr) return false;
  if (std::fseek(file_, 0, SEEK_END) != 0 || (size_ = std::ftell(file_)) < 0) {
    Close();
    return false;
  }
  return true;
}

void CPdfFile::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  offsets_.clear();
  info_object_ = metadata_object_ = -1;
}

bool CPdfFile::Seek(std::int64_t offset) {
  return file_ != nullptr && offset >= 0 && offset < size_ && std::fseek(file_, offset, SEEK_SET) == 0;
}

// A line ends at "\n", "\r" or "\r\n"; what lies beyond kMaxLineLength is
// passed over.
bool CPdfFile::ReadRawLine(std::string& line) {
  line.clear();
  int c = std::fgetc(file_);
  if (c == EOF) return false;
  while (c != EOF && c != '\n' && c != '\r') {
    if (line.size() < kMaxLineLength) line += static_cast<char>(c);
    // Characters beyond the kept length count too, so an overlong line still uses up the object's
    // budget.
    ++object_bytes_;
    c = std::fgetc(file_);
  }
  if (c == '\r') {
    const int next = std::fgetc(file_);
    // Put back, because after a lone "\r" this is the next line's first character.
    if (next != '\n' && next != EOF) std::ungetc(next, file_);
  }
  ++object_bytes_;
  return true;
}

bool CPdfFile::ReadXref() {
  if (file_ == nullptr || size_ < 128 || !Seek(size_ - 128)) return false;
  std::string line;
  std::int64_t xref = -1;
  while (ReadRawLine(line)) {
    if (line.find("startxref") == std::string::npos) continue;
    if (ReadRawLine(line)) xref = Decimal(Words(line).empty() ? std::string() : Words(line)[0]);
    break;
  }
  // A table offset that was not found is -1, which Seek refuses. The first line read is the
  // table's keyword, the second its heading with the count.
  if (!Seek(xref) || !ReadRawLine(line) || !ReadRawLine(line)) return false;
  const std::int64_t count = SecondWord(line);
  // An entry line takes at least 18 bytes.
  if (count <= 0 || count > kMaxObjects || count > (size_ - xref) / 18 + 1) return false;
  for (std::int64_t i = 0; i < count; ++i) {
    if (!ReadRawLine(line)) return false;
    const auto words = Words(line);
    const std::int64_t offset = words.empty() ? -1 : Decimal(words[0]);
    // An entry with offset 0 or one outside the file is left out, so BeginObject answers false for
    // it.
    if (offset > 0 && offset < size_) offsets_[i] = offset;
  }
  if (offsets_.empty()) return false;
  std::int64_t root = -1;
  for (int n = 0; n < kMaxDictionaryLines && ReadRawLine(line); ++n) {
    if (line.find("startxref") != std::string::npos) break;
    if (line.find("/Root") != std::string::npos) root = SecondWord(line);
    if (line.find("/Info") != std::string::npos) info_object_ = SecondWord(line);
  }
  if (info_object_ >= 0 && offsets_.count(info_object_) == 0) info_object_ = -1;
  // Without a root line this asks for object -1, which is never in the map; the information
  // dictionary alone can still make the result true.
  if (BeginObject(root)) {
    while (ReadLine(line)) {
      if (line.find("/Metadata") == std::string::npos) continue;
      metadata_object_ = SecondWord(line);
      break;
    }
    if (metadata_object_ >= 0 && offsets_.count(metadata_object_) == 0) metadata_object_ = -1;
  }
  return info_object_ >= 0 || metadata_object_ >= 0;
}

bool CPdfFile::BeginObject(std::int64_t object) {
  auto it = offsets_.find(object);
  object_bytes_ = 0;
  return it != offsets_.end() && Seek(it->second);
}

bool CPdfFile::ReadBytes(std::size_t count, std::string& bytes) {
  bytes.clear();
  if (file_ == nullptr || object_bytes_ >= kMaxObjectBytes) return false;
  bytes.resize(std::min<std::int64_t>(static_cast<std::int64_t>(count), kMaxObjectBytes - object_bytes_));
  // Shrinks the text to what the file really gave, so a short read at the end leaves no padding.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file_));
  object_bytes_ += static_cast<std::int64_t>(bytes.size());
  return !bytes.empty();
}

bool CPdfFile::ReadLine(std::string& line) {
  if (object_bytes_ > kMaxObjectBytes || !ReadRawLine(line)) return false;
  // The "endobj" line has been read by now, and its text stays in the caller's string although the
  // answer is false.
  return line.find("endobj") == std::string::npos;
}

}  // namespace kelo::views::file_list
