// CSinkDevices: the frame's sink of the devices engine's events, and the
// frame's step of the record road. When a device starts a cycle it asks,
// on its own thread, for a record: the sink names and creates the record
// file, writes the program's module and version into it, queues it and
// posts ID_CMD_RECORD_NEW to its owner, whose GUI thread drains the queue
// with PopRecord. It also answers the folder requests of the device
// modules.
//
// Nothing here waits for the GUI thread: the owner is told by a posted
// command only. Close ends the road for shut-down: later cycles get no
// record, and it returns once no cycle is between naming and queuing, so
// the queue holds every record that was made and the owner can drain it.
//
// Thread safety: the events arrive on device threads; lock_ guards the
// owner, the queue and the road's state. The owner is not owned and must
// outlive the sink or be cleared first.
#pragma once

#include <cstddef>
#include <deque>

#include "platform/atl/cstring.h"
#include "platform/base/mutex.h"
#include "platform/sys/kernel_object.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/command_bus.h"
#include "frame/app/record_name_suffixes.h"
#include "frame/app/sink_base.h"
#include "store/kelo_store_record.h"
#include "frame/app/engine_services.h"
#include "frame/app/window_side.h"

namespace kelo::app {

// Folder requests of a device module.
inline constexpr LONG kFolderTraces = 1;
inline constexpr LONG kFolderBackups = 2;
inline constexpr LONG kFolderMarkers = 3;

// The command that tells the main window of queued records.
inline constexpr UINT ID_CMD_RECORD_NEW = 32837;

class CSinkDevices : public CSinkBase {
 public:
  // Records are made by the file-system engine of `engines` and carry the
  // product version; the window's command bus is the owner told of them
  // until SetOwner names another, and its message view hears of failures.
  // Both must outlive the sink.
  CSinkDevices(const CEngineServices& engines, const CWindowSide& window, const CString& product_version);

  void SetOwner(ICommandBus* owner);
  ICommandBus* GetOwner() const;

  // The full name of the next record file of a device, taken: its record
  // folder of today (made when missing), the seconds since 2005 as eight or
  // more hexadecimal digits, then "-0", "-1" ... while that name is taken
  // (its file or its birth file is there). The name is claimed by creating
  // its birth file exclusively (kelo::sys::ClaimBirth), so two cycles that
  // start at once never get the same one, and the file itself is not there
  // until its record is. Empty for a storage that is no device, without a
  // folder, or when no file can be made. With suffixes, the numbering
  // starts after the last name they saw taken for the same base (names a
  // caller left free in that second are not taken again).
  static CString GetRecordName(const kelo::corelib::CKeloStorage& device, CRecordNameSuffixes* suffixes = nullptr);
  // The folder a device module asks for; empty for none.
  static CString GetFolder(const VARIANT& type, const kelo::corelib::CKeloStorage& device);

  // The record storage of a new cycle of that device, queued and told to
  // the owner; null when none could be made (message 6300 then) or the
  // road is closed. The record is made under its birth name, given its
  // class, the company, the module and version and committed there, then
  // moved to its name (or to that of its local copy) and opened there for
  // the device: a record file is whole from its first byte. When the
  // parser says that the cycle's record was not written whole, message
  // 6301 names it.
  CComPtr<IDispatch> NewRecord(const kelo::corelib::CKeloStorage& device);
  // The oldest queued record, or none.
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreRecord> PopRecord();
  std::size_t GetQueuedCount() const;

  // Ends the road; see above. Pumps the calls handed to the GUI thread
  // while it waits.
  void Close();
  bool IsClosed() const;

 protected:
  ~CSinkDevices() override;
  HRESULT OnEvent(DISPID id, DISPPARAMS* params) override;

 private:
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreRecord> CreateRecord(const CString& name) const;
  // The record committed under the birth name of `path`; empty when it
  // cannot be made or its commit fails.
  kelo::corelib::CKeloStorage BearRecord(kelo::filesystem::IEngineFileSystem& files, const CString& path) const;
  void WriteModuleVersion(kelo::store::CKeloStoreRecord& record) const;
  // Puts a watch on the record for the parser's word on it.
  void Watch(kelo::store::CKeloStoreRecord& record) const;
  bool QueueRecord(const kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreRecord>& record);
  bool EnterRoad();
  void LeaveRoad();

  // String 128, loaded on the constructing (GUI) thread: device threads
  // load no texts.
  const CString application_name_;
  const CEngineServices& engines_;
  const CWindowSide& window_;
  const CString product_version_;
  mutable kelo::Mutex lock_;
  ICommandBus* owner_ KELO_GUARDED_BY(lock_) = nullptr;
  std::deque<kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreRecord>> queue_ KELO_GUARDED_BY(lock_);
  int cycles_on_road_ KELO_GUARDED_BY(lock_) = 0;
  bool closed_ KELO_GUARDED_BY(lock_) = false;
  // Signalled while no cycle is on the road.
  kelo::sys::UniqueHandle road_empty_;
  CRecordNameSuffixes suffixes_;
};

}  // namespace kelo::app
