// Readers open a device file and deliver it in blocks of at most 1024
// bytes. A reader that meets damage (an archive it cannot read, a read
// error) records why: the handler then keeps the file and tells the user.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "transports/file/device_file.h"

namespace kelo::commfile {

class CFileReaderBase : public kelo::corelib::CManagedObject {
 public:
  static constexpr int kBlockSize = 1024;

  // Milliseconds to wait before the next block.
  virtual DWORD GetDelay() { return 0; }
  virtual void Close() { file_.Close(); }
  virtual bool Open(const std::string& path) = 0;
  // Fills the buffer; 0 when nothing was read.
  virtual int Read() = 0;
  virtual void SetPosition(int64_t /*offset*/) {}
  // -1: positions are not tracked.
  virtual int64_t GetPosition() { return -1; }
  virtual void SetPath(const std::string& /*path*/) {}
  virtual bool IsOpen() const { return file_.IsOpen(); }

  // Opens unless a file is still open; clears the end and the failure.
  bool OpenFile(const std::string& path);
  bool IsEndOfFile() const { return end_of_file_; }
  const BYTE* GetBuffer() const { return buffer_; }
  bool HasFailed() const { return !failure_.empty(); }
  const std::string& GetFailure() const { return failure_; }

 protected:
  void Fail(const std::string& why) {
    failure_ = why;
    end_of_file_ = true;
  }

  CDeviceFile file_;
  BYTE buffer_[kBlockSize + 1] = {};
  bool end_of_file_ = false;
  std::string failure_;
};

// Files that are complete when they appear. A file the device still holds
// open for writing is not opened: it is found again at the next scan.
class CFileReaderExclusive : public CFileReaderBase {
 public:
  bool Open(const std::string& path) override;
  int Read() override;
  void SetPosition(int64_t offset) override { position_ = offset; }
  int64_t GetPosition() override { return position_; }

 private:
  int64_t position_ = -1;
};

// Files that the device keeps writing: polled once a second until they
// stop growing (with the partial flag: until the device has closed them).
class CFileReaderReadWhileWrite : public CFileReaderBase {
 public:
  static constexpr DWORD kPollDelay = 1000;
  // Consecutive failed opens after which a vanished file is given up.
  static constexpr int kMaxOpenFailures = 60;

  explicit CFileReaderReadWhileWrite(bool partial) : partial_(partial) {}
  DWORD GetDelay() override { return delay_; }
  bool Open(const std::string& path) override;
  int Read() override;
  void SetPosition(int64_t offset) override { position_ = offset; }
  bool IsOpen() const override { return false; }

 private:
  std::string path_;
  int64_t position_ = 0;
  DWORD delay_ = kPollDelay;
  bool partial_;
  int open_failures_ = 0;
};

// A file read as slowly as a device would send it.
class CFileReaderDemo : public CFileReaderBase {
 public:
  CFileReaderDemo(DWORD waitTime, DWORD bufferSize) : delay_(waitTime), block_size_(bufferSize) {}
  DWORD GetDelay() override { return delay_; }
  bool Open(const std::string& path) override;
  int Read() override;

 private:
  DWORD delay_;
  DWORD block_size_;
};

}  // namespace kelo::commfile
