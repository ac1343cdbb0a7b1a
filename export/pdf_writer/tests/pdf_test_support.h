// Support of the PDF writer's tests: a sink in memory, temporary folders,
// commands of the PDF tools run on a written file.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sys/testing/run_command.h"
#include "export/pdf_writer/pdf_object.h"
#include "export/pdf_writer/pdf_spout.h"

namespace kelo::pdf::testing {

// Bytes in memory; a write may be refused from a given size on.
class MemorySpout : public CPdfSpout {
 public:
  size_t Read(void* buffer, size_t length) override {
    const size_t count = position_ < bytes.size() ? std::min(length, bytes.size() - position_) : 0;
    if (count > 0) std::memcpy(buffer, bytes.data() + position_, count);
    position_ += count;
    return count;
  }
  ULONGLONG GetPosition() override { return position_; }
  bool Seek(ULONGLONG position) override {
    if (position > bytes.size()) return false;
    position_ = position;
    return true;
  }

  std::string bytes;
  // Writes that would make the output longer than this are refused.
  size_t limit = std::string::npos;

 protected:
  bool Put(const void* data, size_t length) override {
    if (position_ + length > limit) return false;
    if (position_ + length > bytes.size()) bytes.resize(position_ + length);
    std::memcpy(bytes.data() + position_, data, length);
    position_ += length;
    return true;
  }

 private:
  size_t position_ = 0;
};

// The text an object writes, or "<failed>" when its write fails.
inline std::string Written(CPdfObject* object, CPdfDocument* document = nullptr, ULONG flags = 0) {
  kelo::corelib::CManagedObjectPtr<CPdfObject> held(object);
  MemorySpout spout;
  return object->Output(document, &spout, flags) ? spout.bytes : "<failed>";
}

// A folder of its own, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelo-pdf-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

using kelo::sys::testing::CommandResult;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

}  // namespace kelo::pdf::testing
