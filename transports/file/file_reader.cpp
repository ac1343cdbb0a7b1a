#include "transports/file/file_reader.h"

#include <algorithm>

namespace kelo::commfile {

bool CFileReaderBase::OpenFile(const std::string& path) {
  if (path.empty() || IsOpen()) return false;
  failure_.clear();
  if (!Open(path)) return false;
  end_of_file_ = false;
  return true;
}

bool CFileReaderExclusive::Open(const std::string& path) {
  if (!file_.OpenForReading(path)) return false;
  if (file_.IsOpenForWritingElsewhere()) {
    file_.Close();
    return false;
  }
  return true;
}

int CFileReaderExclusive::Read() {
  if (position_ >= 0 && !file_.Seek(position_)) {
    Fail("the file is shorter than what was read of it before");
    return 0;
  }
  int n = file_.Read(buffer_, kBlockSize);
  if (n < 0) {
    Fail("the file cannot be read");
    return 0;
  }
  if (n == 0) {
    end_of_file_ = true;
    return 0;
  }
  if (position_ >= 0) position_ = file_.Position();
  return n;
}

bool CFileReaderReadWhileWrite::Open(const std::string& path) {
  if (partial_ || path != path_) position_ = 0;
  path_ = path;
  delay_ = kPollDelay;
  open_failures_ = 0;
  bool opened = file_.OpenForReading(path);
  file_.Close();
  return opened;
}

int CFileReaderReadWhileWrite::Read() {
  delay_ = kPollDelay;
  if (!file_.OpenForReading(path_)) {
    if (++open_failures_ >= kMaxOpenFailures) Fail("the file can no longer be opened");
    return 0;
  }
  open_failures_ = 0;
  int count = 0;
  int64_t size = file_.Size();
  if (size > position_ && file_.Seek(position_)) {
    int want = static_cast<int>(std::min<int64_t>(size - position_, kBlockSize));
    int n = file_.Read(buffer_, want);
    if (n > 0) {
      count = n;
      position_ = file_.Position();
      if (size - position_ > count) delay_ = 0;
    }
  }
  bool stillOpen = partial_ && file_.IsOpenForWritingElsewhere();
  file_.Close();
  if (size <= 0 || position_ < size) return count;
  if (!stillOpen) end_of_file_ = true;
  return count;
}

bool CFileReaderDemo::Open(const std::string& path) {
  block_size_ = std::min<DWORD>(block_size_, kBlockSize + 1);
  if (block_size_ == 0) block_size_ = 20;
  if (!file_.OpenForReading(path)) return false;
  if (file_.IsOpenForWritingElsewhere()) {
    file_.Close();
    return false;
  }
  return true;
}

int CFileReaderDemo::Read() {
  int n = file_.Read(buffer_, static_cast<int>(block_size_));
  if (n < 0) {
    Fail("the file cannot be read");
    return 0;
  }
  if (n == 0) end_of_file_ = true;
  return n;
}

}  // namespace kelo::commfile
