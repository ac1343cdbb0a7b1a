// The folder and drive transport: watches a folder or the drives that
// arrive, reads every device file found there and hands its bytes to the
// parser through the parser cache. Two COM classes share it and differ in
// identity only.
#pragma once

#include <string>

#include "platform/base/mutex.h"
#include "platform/contracts/transport_interfaces.h"
#include "transports/framework/com_communication.h"
#include "transports/framework/trace_file.h"
#include "transports/file/thread_file_system_monitor.h"

namespace kelo::commfile {

struct ICommunicationFile : kelo::transports::ICommunication {
  KELO_IID(0x8E8C1D5A, 0x9E4B, 0x464B, 0x91, 0x57, 0x1D, 0x5D, 0xDA, 0x7A, 0x6B, 0xDB);
  using Base = kelo::transports::ICommunication;
};

// String ids of the module.
enum : UINT {
  kStringConnection = 500,
  kStringConnectionType = 1000,
  kStringConnectionParameters = 1100,
  kStringFolder = 1200,
  kStringFileName = 2000,
  kStringTraceName = 2001,
  kStringFileKept = 3100,
  kStringNoFolder = 3101,
  kStringFolderMissing = 3102,
};

class CCommunicationFile : public transports::CComCommunication,
                           public CThreadFileSystemMonitor,
                           public CFileHandlerHost,
                           public CLinkStateSink {
 public:
  static constexpr char kTraceName[] = "TraceFle.bin";

  explicit CCommunicationFile(transports::CCommunicationEvents* events) : CComCommunication(events) {}
  ~CCommunicationFile() override;

  HRESULT StartTransport() override;
  HRESULT StopTransport() override;

  // Identity of the class.
  virtual CLSID GetClsid() const = 0;
  virtual UINT GetFriendlyNameId() const = 0;
  virtual ULONG GetConnectionMode() const = 0;

  // CFileHandlerHost, on the worker thread.
  bool DeliverData(const BYTE* bytes, size_t n) override;
  bool RequestEndOfFile() override;
  void ReportFileProblem(const std::string& path, const std::string& why) override;
  // CLinkStateSink: writes only when the link itself changes, so that the
  // parser's 4 and 5 stay while the folder stays watched. A folder that is
  // not set or not there is said in the device message while the link
  // waits for it, and taken back once the folder is watched.
  void SetLinkState(DWORD state) override;

 protected:
  HRESULT ApplyParameters(kelo::store::CKeloStoreDevice* device) override;
  HRESULT WriteDefaultParameters(kelo::store::CKeloStoreDevice* device) override;
  HRESULT Write(const BYTE* bytes, ULONG length) override;

  CFileHandlerHost* GetHandlerHost() override { return this; }
  CLinkStateSink* GetLinkSink() override { return this; }
  std::string GetBackupFolder() override;
  std::string GetMarkerFolder() override;

 private:
  std::string AskFolder(LONG type);
  // Why the watched folder cannot be watched, or empty when it can (or
  // when drives are watched, which come and go by design).
  std::string FolderProblem();
  void ShowFolderProblem(const std::string& text);
  // Puts a chunk or a request into the parser's queue, waiting for room.
  template <class Entry>
  bool Queue(Entry&& entry);

  transports::CTraceFile trace_;
  kelo::Mutex folder_lock_;
  std::string backup_folder_ KELO_GUARDED_BY(folder_lock_);
  std::string marker_folder_ KELO_GUARDED_BY(folder_lock_);
  // Both on the worker thread only.
  DWORD own_link_state_ = 0;
  bool folder_problem_shown_ = false;
};

class CCommunicationFileFolder : public CCommunicationFile {
 public:
  using CCommunicationFile::CCommunicationFile;
  ~CCommunicationFileFolder() override { kelo::corelib::CThreadBase::Stop(); }
  CLSID GetClsid() const override { return kelo::transports::CLSID_ComCommunicationFile; }
  UINT GetFriendlyNameId() const override { return kStringFileName; }
  ULONG GetConnectionMode() const override { return 0; }
};

class CCommunicationFileTrace : public CCommunicationFile {
 public:
  using CCommunicationFile::CCommunicationFile;
  ~CCommunicationFileTrace() override { kelo::corelib::CThreadBase::Stop(); }
  CLSID GetClsid() const override { return kelo::transports::CLSID_ComCommunicationTrace; }
  UINT GetFriendlyNameId() const override { return kStringTraceName; }
  ULONG GetConnectionMode() const override { return 1; }
};

}  // namespace kelo::commfile
