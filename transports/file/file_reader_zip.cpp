#include "transports/file/file_reader_zip.h"

#include <minizip/unzip.h>

#include "transports/file/path_guard.h"

namespace kelo::commfile {

namespace {

unzFile Archive(void* handle) { return static_cast<unzFile>(handle); }

}  // namespace

CFileReaderZip::~CFileReaderZip() { Close(); }

bool CFileReaderZip::Open(const std::string& path) {
  Close();
  // The archive is opened through the descriptor, so that a link put in
  // place of the file is never followed.
  if (!m_file.OpenForReading(path)) return false;
  if (m_file.IsOpenForWritingElsewhere()) {
    m_file.Close();
    return false;
  }
  std::string byDescriptor = "/proc/self/fd/" + std::to_string(m_file.Descriptor());
  m_archive = unzOpen64(byDescriptor.c_str());
  m_file.Close();
  if (m_archive == nullptr) {
    m_failure = "the archive is damaged or is not a zip archive";
    return false;
  }
  return true;
}

bool CFileReaderZip::OpenMember() {
  char name[kMaxMemberName + 1] = {};
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(Archive(m_archive), &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) !=
      UNZ_OK) {
    Fail("the archive is damaged");
    return false;
  }
  if (!EqualsIgnoringCase(name, m_memberName)) {
    if (unzLocateFile(Archive(m_archive), m_memberName.c_str(), 2) != UNZ_OK ||
        unzGetCurrentFileInfo64(Archive(m_archive), &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) !=
            UNZ_OK) {
      Fail("the archive holds no member named \"" + m_memberName + "\"");
      return false;
    }
  }
  if ((info.flag & 1) != 0) {
    Fail("the archive member is protected by a password");
    return false;
  }
  if (unzOpenCurrentFile(Archive(m_archive)) != UNZ_OK) {
    Fail("the archive member cannot be unpacked");
    return false;
  }
  m_openMember = name;
  return true;
}

int CFileReaderZip::Read() {
  if (m_archive == nullptr) {
    m_endOfFile = true;
    return 0;
  }
  if (m_openMember.empty() && !OpenMember()) return 0;
  int n = unzReadCurrentFile(Archive(m_archive), m_buffer, kBlockSize);
  if (n > 0) return n;
  int closed = unzCloseCurrentFile(Archive(m_archive));
  m_openMember.clear();
  if (n < 0 || closed != UNZ_OK) {
    Fail("the archive member is damaged");
    return 0;
  }
  m_endOfFile = true;
  return 0;
}

void CFileReaderZip::Close() {
  if (m_archive != nullptr) {
    if (!m_openMember.empty()) unzCloseCurrentFile(Archive(m_archive));
    unzClose(Archive(m_archive));
  }
  m_archive = nullptr;
  m_openMember.clear();
  m_file.Close();
}

}  // namespace kelo::commfile
