#include "frame/app/sink_devices.h"

#include <string>

#include "platform/atl/ccombstr.h"
#include "platform/oleaut/variant.h"
#include "platform/sys/events.h"
#include "platform/sys/file_birth.h"
#include "platform/sys/module_path.h"
#include "platform/sys/waiting.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/corelib/system/thread_base.h"
#include "platform/corelib/text/path_parts.h"
#include "engines/devices/engine_devices_interfaces.h"
#include "frame/app/app_message.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/message_ids.h"
#include "frame/app/profile_settings.h"
#include "frame/app/sink_record_written.h"
#include "frame/app/workers/thread_cache.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_modules.h"

namespace kelo::app {

using kelo::corelib::CPathParts;
using kelo::devices_engine::DISPID_DEVICE_ENGINE_EVENTS_ON_GET_FOLDER;
using kelo::devices_engine::DISPID_DEVICE_ENGINE_EVENTS_ON_NEW_RECORD;
using kelo::user::IEngineUser;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CFileHelpers;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::corelib::WaitForHandlePumping;

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreModule;
using kelo::store::CKeloStoreModules;

using kelo::store::CKeloStoreRecord;

using kelo::filesystem::IEngineFileSystem;

using kelo::devices_engine::DIID__IEngineDevicesEvents;

namespace {

// The storage's access: one writer (the device), any number of readers
// (the record's window).
constexpr ULONG kRecordAccess = 2;
// How long Close waits for a cycle on the road before it says so.
constexpr DWORD kRoadWaitReport = 30000;

using kelo::sys::BirthClaim;

// Takes the name by its birth file, only when neither the file nor its
// birth file is there; atomic against every other process and thread. A
// record that is written to the local cache while its place cannot be
// reached (a share that is offline) is claimed by its local copy instead,
// after a look at its place.
BirthClaim ClaimFile(const CString& path) {
  const BirthClaim claim = kelo::sys::ClaimBirth(kelo::corelib::NativePath(path));
  if (claim != BirthClaim::kFailed || !CThreadCache::IsCached(path)) return claim;
  if (CFileHelpers::FileExists(path)) return BirthClaim::kExists;
  const CString local = CThreadCache::GetLocalCopyPath(path);
  if (local.IsEmpty() || !CFileHelpers::CreateFolderPath(local, true)) return BirthClaim::kFailed;
  return kelo::sys::ClaimBirth(kelo::corelib::NativePath(local));
}

// Gives a claimed name back when its record could not be made whole: the
// birth file goes with whatever it holds, since no record of it was ever
// under the name.
void ReleaseClaim(const CString& path) {
  if (!path.IsEmpty()) kelo::sys::ReleaseBirth(kelo::corelib::NativePath(path));
}

// The file-system engine takes paths as texts of the ANSI page, which the
// program's own paths are.
CComPtr<IDispatch> CreateStorage(IEngineFileSystem& files, const CString& path) {
  CComPtr<IDispatch> created;
  if (FAILED(files.CreateStorage(CComBSTR(path).m_str, kRecordAccess, &created))) return nullptr;
  return created;
}

CComPtr<IDispatch> OpenStorage(IEngineFileSystem& files, const CString& path) {
  CComPtr<IDispatch> opened;
  if (FAILED(files.OpenStorage(CComBSTR(path).m_str, kRecordAccess, &opened))) return nullptr;
  return opened;
}

CString ExecutableModuleName() {
  CString title = CFileHelpers::GetFileTitle(kelo::sys::ModuleFilePath(nullptr).c_str());
  if (title.IsEmpty()) title = "kelo";
  return title + ".exe";
}

CString ApplicationName() {
  CString name;
  name.LoadString(kStrAppLongName);
  return name;
}

}  // namespace

CSinkDevices::CSinkDevices(const CEngineServices& engines, const CWindowSide& window, const CString& product_version)
    : CSinkBase(DIID__IEngineDevicesEvents),
      application_name_(ApplicationName()),
      engines_(engines),
      window_(window),
      product_version_(product_version),
      road_empty_(CreateEventW(nullptr, TRUE, TRUE, nullptr)) {
  kelo::MutexLock hold(lock_);
  owner_ = window.GetCommandBus();
}

CSinkDevices::~CSinkDevices() = default;

void CSinkDevices::SetOwner(ICommandBus* owner) {
  kelo::MutexLock hold(lock_);
  owner_ = owner;
}

ICommandBus* CSinkDevices::GetOwner() const {
  kelo::MutexLock hold(lock_);
  return owner_;
}

CString CSinkDevices::GetRecordName(const CKeloStorage& device, CRecordNameSuffixes* suffixes) {
  if (!device.IsValid() || !CKeloStoreDevice::IsKindOf(device)) return CString();
  CFileSystemHandler* files = CFileSystemHandler::GetInstance();
  const CString folder = files->GetDeviceFolder(device, CFileSystemHandler::kindRecordFile, true);
  if (folder.IsEmpty()) return CString();
  // A folder that cannot be made shows when the name is claimed.
  CFileHelpers::CreateFolderPath(folder, false);
  CString path = folder;
  const CString extension = files->GetExtension(CFileSystemHandler::kindRecordFile);
  CFileHelpers::AppendPath(path, CFileHelpers::MakeUniqueFileName(extension), kelo::corelib::kPathSeparator);
  BirthClaim claim = ClaimFile(path);
  if (claim == BirthClaim::kTaken) return path;
  if (claim == BirthClaim::kFailed) return CString();
  CString drive, directory, name, suffix;
  CPathParts::Split(path, &drive, &directory, &name, &suffix);
  const std::string base = path.GetString();
  for (unsigned long n = suffixes ? suffixes->First(base) : 0;; ++n) {
    CString candidate;
    candidate.Format("%s%s%s-%lu%s", drive.GetString(), directory.GetString(), name.GetString(), n,
                     suffix.GetString());
    claim = ClaimFile(candidate);
    if (claim == BirthClaim::kFailed) return CString();
    if (claim == BirthClaim::kTaken) {
      if (suffixes) suffixes->Taken(base, n);
      return candidate;
    }
  }
}

CString CSinkDevices::GetFolder(const VARIANT& type, const CKeloStorage& device) {
  if (!device.IsValid()) return CString();
  // A request that is no 32-bit integer counts as one for the traces.
  LONG request = kFolderTraces;
  if (type.vt == VT_I4 || type.vt == VT_INT)
    request = type.lVal;
  else if (type.vt == VT_UI4 || type.vt == VT_UINT)
    request = static_cast<LONG>(type.ulVal);
  CFileSystemHandler* files = CFileSystemHandler::GetInstance();
  switch (request) {
    case kFolderTraces:
      if (!CProfileSettings::GetTraceCommunication()) return CString();
      return files->GetDeviceFolder(device, CFileSystemHandler::kindTraces, true);
    case kFolderBackups: return files->GetDeviceFolder(device, CFileSystemHandler::kindBackups, true);
    case kFolderMarkers: return files->GetDeviceFolder(device, CFileSystemHandler::kindMarkers, false);
    default: return CString();
  }
}

CComPtr<IDispatch> CSinkDevices::NewRecord(const CKeloStorage& device) {
  if (!device.IsValid()) return nullptr;
  if (!EnterRoad()) return nullptr;
  CComPtr<IDispatch> answer;
  const CString name = GetRecordName(device, &suffixes_);
  if (!name.IsEmpty()) {
    CManagedObjectPtr<CKeloStoreRecord> record = CreateRecord(name);
    if (record) {
      Watch(*record);
      if (QueueRecord(record)) answer = record->GetStorage().GetDispatch();
    } else {
      ReleaseClaim(name);
      ReleaseClaim(CThreadCache::GetLocalCopyPath(name));
    }
  }
  LeaveRoad();
  if (!answer) WriteAppMessage(window_, kMsgNoRecord);
  return answer;
}

CManagedObjectPtr<CKeloStoreRecord> CSinkDevices::CreateRecord(const CString& name) const {
  CComPtr<IEngineFileSystem> files = engines_.FileSystem();
  if (!files) return nullptr;
  // A cache entry never points at nothing: the local copy's birth file is
  // there before the entry, and the cache leaves a copy being born alone.
  const CString local = CThreadCache::IsCached(name) ? CThreadCache::GetLocalCopyPath(name) : CString();
  if (!local.IsEmpty() && (!CFileHelpers::CreateFolderPath(local, true) ||
                           kelo::sys::ClaimBirth(kelo::corelib::NativePath(local)) == BirthClaim::kFailed))
    return nullptr;
  const CString path = CThreadCache::GetCachedPath(name);
  if (path != local) ReleaseClaim(local);
  {
    const CKeloStorage born = BearRecord(*files, path);
    // Whole from its first byte: only now is the record under its name. It
    // moves while still open, so that nothing takes it for one a crash left.
    if (!born.IsValid() || !kelo::sys::PlaceBornFile(kelo::corelib::NativePath(path))) return nullptr;
  }
  CComPtr<IDispatch> opened = OpenStorage(*files, path);
  if (!opened) return nullptr;
  return MakeManaged<CKeloStoreRecord>(CKeloStorage(opened.Get()));
}

CKeloStorage CSinkDevices::BearRecord(IEngineFileSystem& files, const CString& path) const {
  const CString birth = kelo::corelib::AnsiPath(kelo::sys::BirthName(kelo::corelib::NativePath(path)).string());
  CComPtr<IDispatch> created = CreateStorage(files, birth);
  if (!created) return CKeloStorage();
  CKeloStorage storage(created.Get());
  if (!storage.SetClass(CKeloStoreRecord::GetClassId())) return CKeloStorage();
  if (CComPtr<IEngineUser> users = engines_.User()) users->AddCompany(created.Get());
  {
    CKeloStoreRecord record(storage);
    WriteModuleVersion(record);
  }
  return storage.Commit() ? storage : CKeloStorage();
}

void CSinkDevices::Watch(CKeloStoreRecord& record) const {
  const CString path = record.GetStorage().GetPath();
  const CWindowSide& window = window_;
  CSinkRecordWritten::Watch(record.GetStorage().GetUnknown(), [&window, path](bool whole) {
    if (!whole) WriteAppMessage(window, kMsgRecordNotWritten, path.GetString());
  });
}

void CSinkDevices::WriteModuleVersion(CKeloStoreRecord& record) const {
  const CString& version = product_version_;
  if (version.IsEmpty()) return;
  CManagedObjectPtr<CKeloStoreModules> modules = record.GetModules(true);
  if (!modules) return;
  modules->SetText(application_name_);
  const CString executable = ExecutableModuleName();
  CManagedObjectPtr<CKeloStoreModule> module = modules->GetModule(executable, true);
  if (!module) return;
  module->SetModuleName("Module", executable);
  module->SetVersion("Version", version);
}

bool CSinkDevices::QueueRecord(const CManagedObjectPtr<CKeloStoreRecord>& record) {
  if (!record) return false;
  kelo::MutexLock hold(lock_);
  queue_.push_back(record);
  // A post only: the owner's GUI thread drains the queue when it comes to it.
  if (owner_) owner_->PostCommand(ID_CMD_RECORD_NEW);
  return true;
}

CManagedObjectPtr<CKeloStoreRecord> CSinkDevices::PopRecord() {
  kelo::MutexLock hold(lock_);
  if (queue_.empty()) return nullptr;
  CManagedObjectPtr<CKeloStoreRecord> record = queue_.front();
  queue_.pop_front();
  return record;
}

std::size_t CSinkDevices::GetQueuedCount() const {
  kelo::MutexLock hold(lock_);
  return queue_.size();
}

bool CSinkDevices::EnterRoad() {
  kelo::MutexLock hold(lock_);
  if (closed_) return false;
  if (cycles_on_road_++ == 0) ResetEvent(road_empty_.Get());
  return true;
}

void CSinkDevices::LeaveRoad() {
  kelo::MutexLock hold(lock_);
  if (--cycles_on_road_ == 0) SetEvent(road_empty_.Get());
}

void CSinkDevices::Close() {
  {
    kelo::MutexLock hold(lock_);
    closed_ = true;
  }
  // A cycle on the road waits for no one but the engines; the calls that
  // other threads hand to this one are served meanwhile.
  if (!WaitForHandlePumping(road_empty_.Get(), kRoadWaitReport)) {
    fprintf(stderr, "kelo: a record is still being made after %lu ms; waiting for it\n",
            static_cast<unsigned long>(kRoadWaitReport));
    WaitForHandlePumping(road_empty_.Get(), INFINITE);
  }
}

bool CSinkDevices::IsClosed() const {
  kelo::MutexLock hold(lock_);
  return closed_;
}

HRESULT CSinkDevices::OnEvent(DISPID id, DISPPARAMS* params) {
  using namespace kelo::devices_engine;
  if (id == DISPID_DEVICE_ENGINE_EVENTS_ON_NEW_RECORD) {
    VARIANT* slot = Argument(params, 0);
    const VARIANT* device = Value(params, 1);
    if (slot == nullptr || slot->vt != (VT_BYREF | VT_DISPATCH) || slot->ppdispVal == nullptr) return S_OK;
    *slot->ppdispVal = nullptr;
    if (device == nullptr || device->vt != VT_DISPATCH) return S_OK;
    CComPtr<IDispatch> record = NewRecord(CKeloStorage(device->pdispVal));
    *slot->ppdispVal = record.Detach();
  } else if (id == DISPID_DEVICE_ENGINE_EVENTS_ON_GET_FOLDER) {
    const VARIANT* type = Value(params, 0);
    const VARIANT* device = Value(params, 1);
    VARIANT* folder = Argument(params, 2);
    if (type == nullptr || device == nullptr || folder == nullptr || device->vt != VT_DISPATCH) return S_OK;
    const CString answer = GetFolder(*type, CKeloStorage(device->pdispVal));
    if (answer.IsEmpty()) return S_OK;
    VariantClear(folder);
    folder->vt = VT_BSTR;
    folder->bstrVal = answer.AllocSysString();
  }
  return S_OK;
}

}  // namespace kelo::app
