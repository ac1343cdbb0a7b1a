// An open device file. Windows sharing modes have no counterpart here, so
// the question "does the device still write this file?" is asked of the
// kernel: a read lease can only be taken while no process holds the file
// open for writing. Links are never followed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace kelo::commfile {

class CDeviceFile {
 public:
  CDeviceFile() = default;
  ~CDeviceFile() { Close(); }
  CDeviceFile(const CDeviceFile&) = delete;
  CDeviceFile& operator=(const CDeviceFile&) = delete;

  // Opens a regular file for reading; false for links, folders and
  // anything that cannot be opened.
  bool OpenForReading(const std::string& path);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }

  // False when the kernel cannot tell (a file of another owner, a file
  // system without leases): such files are read as they are.
  bool IsOpenForWritingElsewhere() const;

  // -1 on error.
  int64_t Size() const;
  bool Seek(int64_t offset);
  int64_t Position() const;
  // Bytes read, 0 at the end, -1 on error.
  int Read(void* buffer, int count);

 private:
  int fd_ = -1;
};

// Size of a regular file (links are not followed); false when it is none.
bool GetRegularFileSize(const std::string& path, int64_t* size);

}  // namespace kelo::commfile
