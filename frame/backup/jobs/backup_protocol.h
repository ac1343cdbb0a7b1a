// CRazuProtocol: the part of the audit trail a backup carries, every entry
// from the backup's start date up to the last record written, and, once
// the records are removed, the live audit file without those entries.
//
// The excerpt grows in two buffers in turn: while the file taken last is
// copied to the target, the next entries go to the other one.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "platform/contracts/storage_interfaces.h"
#include "platform/corelib/system/managed_object.h"
#include "engines/protocol/engine_protocol_interfaces.h"
#include "frame/backup/jobs/backup_job.h"
#include "platform/com/com_ptr.h"
#include "store/kelo_store_protocols.h"

namespace kelo::backup {

// The audit file at the path (a path of the file system) with its class
// set; none when there is no path, when the ANSI code page cannot hold it,
// or when it cannot be opened (or, with create, made).
kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreFileProtocol> OpenProtocolFile(const std::string& path, ULONG mode, bool create);

class CRazuProtocol : public kelo::corelib::CManagedObject {
 public:
  // The engine has the live audit file at live_path; the buffers' files
  // are made in temp_folder.
  CRazuProtocol(CComPtr<kelo::protocol::IEngineProtocol> engine, std::filesystem::path live_path, std::filesystem::path temp_folder);
  ~CRazuProtocol() override;

  // The live file or the buffers' folder when the ANSI code page cannot
  // hold its name (the engine and the audit files take ANSI paths); empty
  // when both can be handed on. A backup refuses to start without them.
  std::filesystem::path UnheldPath() const;

  void Reset();
  // Starts at the first entry not earlier than from; false without an engine.
  bool Init(const COleDateTime& from);
  // A new pass starts new files; the open ones stay open.
  void ForgetFiles();
  // Appends to the active buffer the entries up to limit (taken when dated
  // exactly at it); false on cancel or when the buffer cannot be written.
  bool ExportUntil(const COleDateTime& limit, CRazuExecute& job);
  // The active buffer's file, closed; the other buffer receives from now
  // on. Empty when the active buffer has nothing open.
  std::string TakeExportFile();
  // Removes from the live file the entries exported into the file at
  // exported_path. The live file is replaced only by a complete new file,
  // and its previous content stays beside it as "<live>.sav".
  bool Trim(const std::string& exported_path, CRazuExecute& job);

 private:
  struct Buffer {
    std::string path;
    kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreFileProtocol> store;
    long next = -1;
  };

  bool CopyRange(long first, long end, kelo::store::CKeloStoreProtocols& target, CRazuExecute& job);
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreProtocol> LiveEntry(long index);
  bool OpenBufferStore(Buffer& buffer);
  std::string NewTempPath();
  // The new file in the live file's place, the old one kept as its safety copy.
  bool ReplaceLive(const std::string& new_path, kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreFileProtocol>& new_file);
  HRESULT OpenLive();

  CComPtr<kelo::protocol::IEngineProtocol> engine_;
  std::filesystem::path live_path_;
  std::filesystem::path temp_folder_;
  std::array<Buffer, 2> buffers_;
  int active_ = 0;
  long start_ = -1;
};

}  // namespace kelo::backup
