// Readers open a device file and deliver it in blocks of at most 1024
// bytes. A reader that meets damage (an archive it cannot read, a read
// error) records why: the handler then keeps the file and tells the user.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/wintypes.h"
#include "corelib/system/managed_object.h"
#include "transports/file/device_file.h"

namespace kelo::commfile {

class CFileReaderBase : public CManagedObject {
 public:
  static constexpr int kBlockSize = 1024;

  // Milliseconds to wait before the next block.
  virtual DWORD GetDelay() { return 0; }
  virtual void Close() { m_file.Close(); }
  virtual bool Open(const std::string& path) = 0;
  // Fills the buffer; 0 when nothing was read.
  virtual int Read() = 0;
  virtual void SetPosition(int64_t /*offset*/) {}
  // -1: positions are not tracked.
  virtual int64_t GetPosition() { return -1; }
  virtual void SetPath(const std::string& /*path*/) {}
  virtual bool IsOpen() const { return m_file.IsOpen(); }

  // Opens unless a file is still open; clears the end and the failure.
  bool OpenFile(const std::string& path);
  bool IsEndOfFile() const { return m_endOfFile; }
  const BYTE* GetBuffer() const { return m_buffer; }
  bool HasFailed() const { return !m_failure.empty(); }
  const std::string& GetFailure() const { return m_failure; }

 protected:
  void Fail(const std::string& why) {
    m_failure = why;
    m_endOfFile = true;
  }

  CDeviceFile m_file;
  BYTE m_buffer[kBlockSize + 1] = {};
  bool m_endOfFile = false;
  std::string m_failure;
};

// Files that are complete when they appear. A file the device still holds
// open for writing is not opened: it is found again at the next scan.
class CFileReaderExclusive : public CFileReaderBase {
 public:
  bool Open(const std::string& path) override;
  int Read() override;
  void SetPosition(int64_t offset) override { m_position = offset; }
  int64_t GetPosition() override { return m_position; }

 private:
  int64_t m_position = -1;
};

// Files that the device keeps writing: polled once a second until they
// stop growing (with the partial flag: until the device has closed them).
class CFileReaderReadWhileWrite : public CFileReaderBase {
 public:
  static constexpr DWORD kPollDelay = 1000;
  // Consecutive failed opens after which a vanished file is given up.
  static constexpr int kMaxOpenFailures = 60;

  explicit CFileReaderReadWhileWrite(bool partial) : m_partial(partial) {}
  DWORD GetDelay() override { return m_delay; }
  bool Open(const std::string& path) override;
  int Read() override;
  void SetPosition(int64_t offset) override { m_position = offset; }
  bool IsOpen() const override { return false; }

 private:
  std::string m_path;
  int64_t m_position = 0;
  DWORD m_delay = kPollDelay;
  bool m_partial;
  int m_openFailures = 0;
};

// A file read as slowly as a device would send it.
class CFileReaderDemo : public CFileReaderBase {
 public:
  CFileReaderDemo(DWORD waitTime, DWORD bufferSize) : m_delay(waitTime), m_blockSize(bufferSize) {}
  DWORD GetDelay() override { return m_delay; }
  bool Open(const std::string& path) override;
  int Read() override;

 private:
  DWORD m_delay;
  DWORD m_blockSize;
};

}  // namespace kelo::commfile
