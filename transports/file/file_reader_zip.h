// Reads one member of a zip archive. Member names are only compared, never
// turned into paths: nothing of an archive is ever written to disk.
#pragma once

#include <string>

#include "transports/file/file_reader.h"

namespace kelo::commfile {

class CFileReaderZip : public CFileReaderBase {
 public:
  static constexpr int kMaxMemberName = 260;

  explicit CFileReaderZip(std::string memberName) : m_memberName(std::move(memberName)) {}
  ~CFileReaderZip() override;

  bool Open(const std::string& path) override;
  int Read() override;
  void Close() override;
  bool IsOpen() const override { return m_archive != nullptr; }

 private:
  bool OpenMember();

  std::string m_memberName;
  void* m_archive = nullptr;
  std::string m_openMember;
};

}  // namespace kelo::commfile
