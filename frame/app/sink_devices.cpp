#include "frame/app/sink_devices.h"

#include "platform/oleaut/variant.h"
#include "corelib/system/file_helpers.h"
#include "corelib/text/path_parts.h"
#include "engines/devices/engine_devices_interfaces.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/profile_settings.h"
#include "store/kelo_store_device.h"

namespace kelo::app {

using kelo::devices_engine::DIID__IEngineDevicesEvents;

CSinkDevices::CSinkDevices() : CSinkBase(DIID__IEngineDevicesEvents) {}

CString CSinkDevices::GetRecordName(const CKeloStorage& device) {
  if (!device.IsValid()) return CString();
  CFileSystemHandler* files = CFileSystemHandler::GetInstance();
  const CString folder = files->GetDeviceFolder(device, CFileSystemHandler::kindRecordFile, true);
  if (folder.IsEmpty() || !CKeloStoreDevice::IsKindOf(device)) return CString();
  CString path = folder;
  const CString extension = files->GetExtension(CFileSystemHandler::kindRecordFile);
  CFileHelpers::AppendPath(path, CFileHelpers::MakeUniqueFileName(extension), kelo::corelib::kPathSeparator);
  if (!CFileHelpers::FileExists(path)) return path;
  CString drive, directory, name, suffix;
  CPathParts::Split(path, &drive, &directory, &name, &suffix);
  for (unsigned long n = 0;; ++n) {
    CString candidate;
    candidate.Format("%s%s%s-%lu%s", drive, directory, name, n, suffix);
    if (!CFileHelpers::FileExists(candidate)) return candidate;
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

HRESULT CSinkDevices::OnEvent(DISPID id, DISPPARAMS* params) {
  using namespace kelo::devices_engine;
  if (id == DISPID_DEVICE_ENGINE_EVENTS_ON_GET_FOLDER) {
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
