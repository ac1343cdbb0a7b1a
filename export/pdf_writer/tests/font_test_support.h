// The fonts of the PDF writer's tests: the pinned Liberation fonts as
// fontconfig finds them, and edits of a font's bytes that make it
// malformed in one place.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "export/pdf_writer/font_discovery.h"

namespace kelo::pdf::testing {

// The first file fontconfig offers for the variant; the tests need the
// Liberation fonts there.
inline std::vector<BYTE> VariantFont(int variant) {
  const std::vector<std::string> files = FindFontFiles(variant);
  EXPECT_FALSE(files.empty()) << "no font for variant " << variant;
  return files.empty() ? std::vector<BYTE>() : ReadFontFile(files.front());
}

// A font's bytes with its table directory, for patching values in place.
class FontBytes {
 public:
  explicit FontBytes(std::vector<BYTE> bytes) : bytes_(std::move(bytes)) {
    const ULONG count = U16(4);
    for (ULONG i = 0; i < count; ++i) {
      const size_t record = 12 + 16 * i;
      const std::string tag(reinterpret_cast<const char*>(&bytes_[record]), 4);
      tables_[tag] = U32(record + 8);
      lengths_[tag] = U32(record + 12);
    }
  }

  ULONG Table(const std::string& tag) const { return tables_.at(tag); }
  ULONG TableLength(const std::string& tag) const { return lengths_.at(tag); }
  ULONG U16(size_t offset) const { return static_cast<ULONG>(bytes_[offset] << 8 | bytes_[offset + 1]); }
  ULONG U32(size_t offset) const { return U16(offset) << 16 | U16(offset + 2); }
  void SetU16(size_t offset, ULONG value) {
    bytes_[offset] = static_cast<BYTE>(value >> 8);
    bytes_[offset + 1] = static_cast<BYTE>(value);
  }
  void SetU32(size_t offset, ULONG value) {
    SetU16(offset, value >> 16);
    SetU16(offset + 2, value & 0xFFFF);
  }
  std::vector<BYTE>& Bytes() { return bytes_; }

 private:
  std::vector<BYTE> bytes_;
  std::map<std::string, ULONG> tables_;
  std::map<std::string, ULONG> lengths_;
};

}  // namespace kelo::pdf::testing
