// Reads one member of a zip archive. Member names are only compared, never
// turned into paths: nothing of an archive is ever written to disk.
#pragma once

#include <string>

#include "transports/file/file_reader.h"

namespace kelo::commfile {

class CFileReaderZip : public CFileReaderBase {
 public:
  static constexpr int kMaxMemberName = 260;

  explicit CFileReaderZip(std::string memberName) : member_name_(std::move(memberName)) {}
  ~CFileReaderZip() override;

  bool Open(const std::string& path) override;
  int Read() override;
  void Close() override;
  bool IsOpen() const override { return archive_ != nullptr; }

 private:
  bool OpenMember();

  std::string member_name_;
  void* archive_ = nullptr;
  std::string open_member_;
};

}  // namespace kelo::commfile
