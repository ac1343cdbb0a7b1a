// File handlers read one found file through the reader, the security filter
// and the sniffer, hand its bytes on with the configured head and end, and
// then dispose of it: delete it or mark it as read.
//
// A file that was not read to its end (stopped, damaged, cut short) is
// never deleted or marked. A damaged file is reported once and then left
// alone until it changes, so the parser does not see its readable part
// again at every scan.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "transports/file/file_backup.h"
#include "transports/file/file_handler_host.h"
#include "transports/file/file_parameters.h"
#include "transports/file/file_reader.h"
#include "transports/file/file_security.h"
#include "transports/file/file_sniffer.h"

namespace kelo::commfile {

class CFileHandler : public kelo::corelib::CManagedObject {
 public:
  static constexpr DWORD kFileSpacing = 1001;
  static constexpr size_t kMaxKeptFiles = 1024;

  CFileHandler(CFileHandlerHost* host, HANDLE stopEvent);

  // True when the file counts as handled.
  virtual bool Handle(const std::string& path);
  virtual bool ProcessBlock(const BYTE* bytes, size_t n);
  virtual void Reset();
  virtual void OnFileDone();
  virtual void SetParameters(const FileParameterValues& /*values*/) {}

  void SetReader(kelo::corelib::CManagedObjectPtr<CFileReaderBase> reader) { reader_ = std::move(reader); }
  void SetSecurity(kelo::corelib::CManagedObjectPtr<CFileSecurity> security) { security_ = std::move(security); }
  void SetSniffer(kelo::corelib::CManagedObjectPtr<CFileSniffer> sniffer) { sniffer_ = std::move(sniffer); }
  void SetBackup(kelo::corelib::CManagedObjectPtr<CFileBackup> backup) { backup_ = std::move(backup); }
  void SetParameterValues(const FileParameterValues& values);
  CFileReaderBase* GetReader() const { return reader_; }

 protected:
  // Keeps a file that could not be read whole or disposed of, and says why.
  void KeepFile(const std::string& path, const std::string& why);
  bool IsKept(const std::string& path) const;
  bool IsStopped() const;

  CFileHandlerHost* host_;
  HANDLE stop_event_;
  DWORD last_start_;
  kelo::corelib::CManagedObjectPtr<CFileReaderBase> reader_;
  kelo::corelib::CManagedObjectPtr<CFileSecurity> security_;
  kelo::corelib::CManagedObjectPtr<CFileSniffer> sniffer_;
  kelo::corelib::CManagedObjectPtr<CFileBackup> backup_;
  FileParameterValues values_;
  bool head_pending_ = true;

 private:
  struct KeptFile {
    std::string path;
    int64_t size;
    int64_t modified;
  };
  void DeliverHead(const std::string& path);
  std::deque<KeptFile> kept_;
};

// Files that are complete when they appear: deleted once read (after a
// backup copy when a backup folder is set).
class CFileHandlerErasable : public CFileHandler {
 public:
  static constexpr DWORD kLockTimeout = 30000;
  using CFileHandler::CFileHandler;
  bool Handle(const std::string& path) override;
};

// State of a file's modification for the kept-file memory.
bool GetFileStamp(const std::string& path, int64_t* size, int64_t* modified);

}  // namespace kelo::commfile
