#include "devices/quorvane_demo/road/record_sink.h"

#include <cstdio>
#include <system_error>

#include "platform/corelib/system/file_helpers.h"
#include "engines/devices/engine_devices_interfaces.h"
#include "platform/sys/clock.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"

namespace kelo::demo_road {

using kelo::store::CKeloStoreRecord;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CFileHelpers;

using kelo::store::CKeloStoreDevice;

namespace {

namespace fs = std::filesystem;
using kelo::devices_engine::DIID__IEngineDevicesEvents;

// Folder requests of a device module: traces, backups, markers.
constexpr const char* kFolderKinds[] = {"Traces", "Backups", "Markers"};

std::string TodayFolderName() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char text[16];
  std::snprintf(text, sizeof text, "%04u%02u%02u", now.wYear % 10000u, now.wMonth % 100u, now.wDay % 100u);
  return text;
}

}  // namespace

bool CRecordSink::Advise(IUnknown* engine) {
  CComPtr<IConnectionPointContainer> container;
  if (engine == nullptr ||
      FAILED(engine->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container)))) {
    return false;
  }
  if (FAILED(container->FindConnectionPoint(DIID__IEngineDevicesEvents, &point_))) return false;
  return SUCCEEDED(point_->Advise(static_cast<IDispatch*>(this), &cookie_));
}

void CRecordSink::Unadvise() {
  if (point_) point_->Unadvise(cookie_);
  point_ = nullptr;
}

std::vector<std::string> CRecordSink::Filed() const {
  kelo::MutexLock hold(mutex_);
  return filed_;
}

void CRecordSink::ReleaseRecords() {
  std::vector<CKeloStorage> records;
  {
    kelo::MutexLock hold(mutex_);
    records.swap(records_);
  }
}

fs::path CRecordSink::NextRecordPath(const fs::path& root, const CKeloStorage& device) {
  const CString guid = CKeloStoreDevice(device).GetFolderGuid();
  if (guid.IsEmpty()) return {};
  const fs::path folder = root / "Records" / guid.GetString() / "Vsf" / TodayFolderName();
  const std::string name = CFileHelpers::MakeUniqueFileName(".vsf").GetString();
  fs::path path = folder / name;
  const std::string stem = path.stem().string();
  for (unsigned long n = 0; fs::exists(path); ++n) path = folder / (stem + "-" + std::to_string(n) + ".vsf");
  return path;
}

void* CRecordSink::QueryInterfaceExtra(REFIID riid) {
  return riid == DIID__IEngineDevicesEvents ? static_cast<IDispatch*>(this) : nullptr;
}

HRESULT CRecordSink::GetTypeInfoCount(UINT* count) {
  if (count != nullptr) *count = 0;
  return S_OK;
}

HRESULT CRecordSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  if (params == nullptr) return E_INVALIDARG;
  if (id == kelo::devices_engine::DISPID_DEVICE_ENGINE_EVENTS_ON_NEW_RECORD) OnNewRecord(params);
  if (id == kelo::devices_engine::DISPID_DEVICE_ENGINE_EVENTS_ON_GET_FOLDER) OnGetFolder(params);
  return S_OK;
}

// Arguments, last first: the record slot (IDispatch** in, out), the device.
void CRecordSink::OnNewRecord(DISPPARAMS* params) {
  if (params->cArgs != 2 || params->rgvarg[0].vt != VT_DISPATCH || (params->rgvarg[1].vt & VT_BYREF) == 0 ||
      params->rgvarg[1].ppdispVal == nullptr) {
    return;
  }
  const CKeloStorage device(params->rgvarg[0].pdispVal);
  const fs::path path = NextRecordPath(root_, device);
  std::error_code error;
  if (path.empty()) return;
  fs::create_directories(path.parent_path(), error);
  if (error) return;
  CKeloStorage record = CKeloStorage::CreateFile(path.c_str(), smfSingleWriter);
  if (!record.IsValid() || !record.SetClass(CKeloStoreRecord::GetClassId())) return;
  IDispatch** slot = params->rgvarg[1].ppdispVal;
  if (*slot != nullptr) (*slot)->Release();
  *slot = record.GetDispatch();
  (*slot)->AddRef();
  kelo::MutexLock hold(mutex_);
  filed_.push_back(path.string());
  records_.push_back(record);
}

// Arguments, last first: the folder (VARIANT* out), the device, the kind.
void CRecordSink::OnGetFolder(DISPPARAMS* params) {
  if (params->cArgs != 3 || (params->rgvarg[0].vt & VT_BYREF) == 0 || params->rgvarg[0].pvarVal == nullptr) return;
  const VARIANT& kind = params->rgvarg[2];
  const LONG request = kind.vt == VT_I4 ? kind.lVal : 1;
  if (request < 1 || request > static_cast<LONG>(std::size(kFolderKinds))) return;
  const fs::path folder = root_ / kFolderKinds[request - 1];
  std::error_code error;
  fs::create_directories(folder, error);
  CComVariant answer(folder.c_str());
  answer.Detach(params->rgvarg[0].pvarVal);
}

}  // namespace kelo::demo_road
