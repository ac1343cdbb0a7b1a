#include "transports/file/file_reader.h"

#include <algorithm>

namespace kelo::commfile {

bool CFileReaderBase::OpenFile(const std::string& path) {
  if (path.empty() || IsOpen()) return false;
  m_failure.clear();
  if (!Open(path)) return false;
  m_endOfFile = false;
  return true;
}

bool CFileReaderExclusive::Open(const std::string& path) {
  if (!m_file.OpenForReading(path)) return false;
  if (m_file.IsOpenForWritingElsewhere()) {
    m_file.Close();
    return false;
  }
  return true;
}

int CFileReaderExclusive::Read() {
  if (m_position >= 0 && !m_file.Seek(m_position)) {
    Fail("the file is shorter than what was read of it before");
    return 0;
  }
  int n = m_file.Read(m_buffer, kBlockSize);
  if (n < 0) {
    Fail("the file cannot be read");
    return 0;
  }
  if (n == 0) {
    m_endOfFile = true;
    return 0;
  }
  if (m_position >= 0) m_position = m_file.Position();
  return n;
}

bool CFileReaderReadWhileWrite::Open(const std::string& path) {
  if (m_partial || path != m_path) m_position = 0;
  m_path = path;
  m_delay = kPollDelay;
  m_openFailures = 0;
  bool opened = m_file.OpenForReading(path);
  m_file.Close();
  return opened;
}

int CFileReaderReadWhileWrite::Read() {
  m_delay = kPollDelay;
  if (!m_file.OpenForReading(m_path)) {
    if (++m_openFailures >= kMaxOpenFailures) Fail("the file can no longer be opened");
    return 0;
  }
  m_openFailures = 0;
  int count = 0;
  int64_t size = m_file.Size();
  if (size > m_position && m_file.Seek(m_position)) {
    int want = static_cast<int>(std::min<int64_t>(size - m_position, kBlockSize));
    int n = m_file.Read(m_buffer, want);
    if (n > 0) {
      count = n;
      m_position = m_file.Position();
      if (size - m_position > count) m_delay = 0;
    }
  }
  bool stillOpen = m_partial && m_file.IsOpenForWritingElsewhere();
  m_file.Close();
  if (size <= 0 || m_position < size) return count;
  if (!stillOpen) m_endOfFile = true;
  return count;
}

bool CFileReaderDemo::Open(const std::string& path) {
  m_blockSize = std::min<DWORD>(m_blockSize, kBlockSize + 1);
  if (m_blockSize == 0) m_blockSize = 20;
  if (!m_file.OpenForReading(path)) return false;
  if (m_file.IsOpenForWritingElsewhere()) {
    m_file.Close();
    return false;
  }
  return true;
}

int CFileReaderDemo::Read() {
  int n = m_file.Read(m_buffer, static_cast<int>(m_blockSize));
  if (n < 0) {
    Fail("the file cannot be read");
    return 0;
  }
  if (n == 0) m_endOfFile = true;
  return n;
}

}  // namespace kelo::commfile
