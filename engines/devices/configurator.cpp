#include "engines/devices/configurator.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/com/guid_text.h"
#include "platform/corelib/text/compact_name.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/xml/xml_source.h"
#include "engines/devices/device_construct.h"
#include "engines/devices/devices_texts.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_connection.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_file.h"
#include "platform/text/code_page.h"

namespace kelo::devices_engine {

using kelo::corelib::CCompactName;
using kelo::corelib::CXmlElement;
using kelo::corelib::CXmlSource;
using kelo::corelib::CXmlSourceSafeArray;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStore;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceComponents;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreDevices;

namespace {

constexpr const char* kClassDatabaseFile = "{D1B61976-7713-4340-92D8-E3C3932977F6}";

CManagedObjectPtr<CXmlSource> MakeSource(const VARIANT& source) {
  if (source.vt == VT_BSTR) {
    const std::u16string_view text(source.bstrVal ? source.bstrVal : u"", SysStringLen(source.bstrVal));
    const std::string utf8 = kelo::text::Utf16ToUtf8(text);
    return MakeManaged<CXmlSourceSafeArray>(reinterpret_cast<const BYTE*>(utf8.data()),
                                            static_cast<ULONG>(utf8.size()));
  }
  if (source.vt == (VT_ARRAY | VT_UI1)) return MakeManaged<CXmlSourceSafeArray>(source);
  return nullptr;
}

std::vector<CKeloStorage> Children(const CKeloStorage& list) {
  std::vector<CKeloStorage> children;
  CKeloStorageEnumerator enumerator(list.GetStorageEnumerator());
  for (CKeloStorage child = enumerator.GetFirst(); child.IsValid(); child = enumerator.GetNext())
    children.push_back(child);
  return children;
}

CString NewUniqueName() {
  GUID guid{};
  CoCreateGuid(&guid);
  return CString(CCompactName::MakeCompactName(guid).m_str);
}

// What a message says of a device: its name and key, nothing of its
// connection.
CString Describe(const DeviceDescriptor& descriptor) {
  CString text = descriptor.deviceName.IsEmpty() ? descriptor.name : descriptor.deviceName;
  if (!descriptor.deviceKey.IsEmpty()) text += CString(" ") + descriptor.deviceKey;
  return text;
}

}  // namespace

void CConfigurator::AddMessage(UINT id, const CString& argument) {
  CString text;
  if (!text.LoadString(id)) return;
  const int at = text.Find("%1");
  if (at >= 0) text = text.Left(at) + argument + text.Mid(at + 2);
  if (text.IsEmpty()) return;
  if (!messages_.IsEmpty()) messages_ += "\r\n";
  messages_ += text;
}

HRESULT CConfigurator::Apply(const VARIANT& source, const VARIANT& target) {
  messages_.Empty();
  CManagedObjectPtr<CXmlSource> input = MakeSource(source);
  if (!input) return E_FAIL;
  if (target.vt != VT_DISPATCH || target.pdispVal == nullptr) {
    AddMessage(IDS_CONFIG_UNKNOWN_ERROR);
    return E_FAIL;
  }
  CManagedObjectPtr<CXmlParserConfig> parser = MakeManaged<CXmlParserConfig>();
  if (!parser->Parse(input)) {
    AddMessage(IDS_CONFIG_INVALID_DATA);
    return E_FAIL;
  }
  CManagedObjectPtr<CXmlElement> root = parser->GetRoot();
  if (!root) {
    AddMessage(IDS_CONFIG_NO_DATA);
    return E_FAIL;
  }
  const CKeloStorage storage(target.pdispVal);

  CManagedObjectPtr<CXmlVisitorConfigPrepare> prepare = MakeManaged<CXmlVisitorConfigPrepare>();
  prepare->SetBaseStorage(storage);
  if (!root->Accept(prepare)) AddMessage(IDS_CONFIG_FAILED);
  for (const DeviceDescriptor& incomplete : prepare->Incomplete())
    AddMessage(IDS_CONFIG_INCOMPLETE_DEVICE, Describe(incomplete));

  if (!Bind(storage, *prepare)) {
    AddMessage(IDS_CONFIG_UNKNOWN_ERROR);
    return E_FAIL;
  }

  CManagedObjectPtr<CXmlVisitorConfigModify> modify = MakeManaged<CXmlVisitorConfigModify>();
  modify->SetBaseStorage(storage);
  if (!root->Accept(modify)) AddMessage(IDS_CONFIG_FAILED);
  return S_OK;
}

bool CConfigurator::Bind(const CKeloStorage& target, CXmlVisitorConfigPrepare& prepare) {
  CKeloStorage list;
  if (target.IsClass(kClassDatabaseFile)) {
    CKeloStore file(target);
    list = file.OpenChildStorage(CKeloStoreDevices::GetClassId(), CKeloStoreDevices::GetStorageName(), true, false);
  } else if (target.IsClass(CKeloStoreDevices::GetClassId())) {
    list = target;
  }
  if (!list.IsValid()) return false;

  // The document is the whole list: a device that no complete element
  // describes goes, also when the document describes none.
  std::vector<DeviceDescriptor>& descriptors = prepare.Descriptors();
  Match(list, descriptors);
  CreateMissing(list, descriptors);
  for (DeviceDescriptor& descriptor : descriptors)
    if (descriptor.element) descriptor.element->SetAttribute("Name", descriptor.targetName.GetString());
  DeleteUnnamed(list, descriptors);
  return true;
}

void CConfigurator::Match(const CKeloStorage& list, std::vector<DeviceDescriptor>& descriptors) {
  // Devices that no name, key or device name matched, by model and module.
  struct Unmatched {
    CString name, model, module;
  };
  std::vector<Unmatched> unmatched;
  for (const CKeloStorage& device : Children(list)) {
    CKeloStoreDevice store(device);
    const CString name = device.GetName();
    const CString key = store.GetFolderGuid();
    const CString model = store.GetDeviceGuid();
    CManagedObjectPtr<CKeloStoreDeviceComponents> components = store.GetComponents(false, false);
    CManagedObjectPtr<CKeloStoreDeviceInformation> information = store.GetDeviceInformation(false, false);
    const CString module = components ? components->GetText() : CString();

    std::vector<MatchTest> attempts = {
        [&](const DeviceDescriptor& d) { return d.name == name; },
        [&](const DeviceDescriptor& d) { return !key.IsEmpty() && d.deviceKey == key; },
    };
    if (components && information) {
      const CString deviceName = information->GetDeviceName();
      attempts.push_back([&, deviceName](const DeviceDescriptor& d) {
        return d.modelId == model && d.moduleClass == module && d.deviceName == deviceName;
      });
    }
    if (!MatchFirst(attempts, name, descriptors) && components) unmatched.push_back({name, model, module});
  }
  // Model and module alone say which device is meant only where one device
  // and one descriptor are left with them: among several, a device that
  // goes could take over the storage and records of one that is new.
  for (const Unmatched& device : unmatched) {
    const auto devices = std::count_if(unmatched.begin(), unmatched.end(), [&](const Unmatched& other) {
      return other.model == device.model && other.module == device.module;
    });
    const auto left = std::count_if(descriptors.begin(), descriptors.end(), [&](const DeviceDescriptor& d) {
      return d.targetName.IsEmpty() && d.modelId == device.model && d.moduleClass == device.module;
    });
    if (devices != 1 || left != 1) continue;
    MatchFirst({[&](const DeviceDescriptor& d) { return d.modelId == device.model && d.moduleClass == device.module; }},
               device.name, descriptors);
  }
}

bool CConfigurator::MatchFirst(const std::vector<MatchTest>& attempts,
                               const CString& name, std::vector<DeviceDescriptor>& descriptors) {
  for (const auto& attempt : attempts) {
    for (DeviceDescriptor& descriptor : descriptors) {
      if (!descriptor.targetName.IsEmpty() || !attempt(descriptor)) continue;
      descriptor.targetName = name;
      return true;
    }
  }
  return false;
}

void CConfigurator::CreateMissing(const CKeloStorage& list, std::vector<DeviceDescriptor>& descriptors) {
  for (DeviceDescriptor& descriptor : descriptors) {
    if (!descriptor.targetName.IsEmpty()) continue;
    CString name = descriptor.name;
    // A name that another device of the list already holds is not taken
    // over: that device stays as it is.
    if (name.IsEmpty() || list.GetStorage(name.GetString(), sofNoCreate).IsValid()) name = NewUniqueName();
    CKeloStorage created = list.CreateStorage(name.GetString());
    if (!created.IsValid() || !created.SetClass(CKeloStoreDevice::GetClassId())) {
      if (created.IsValid()) list.RemoveStorage(name.GetString());
      AddMessage(IDS_CONFIG_NOT_CONSTRUCTED, Describe(descriptor));
      continue;
    }
    descriptor.targetName = created.GetName();
    CStringArray strings;
    strings.Add(descriptor.moduleClass);
    strings.Add(descriptor.modelId);
    strings.Add(descriptor.transportClass);
    CComVariant storage(created.GetDispatch());
    if (FAILED(ConstructDevice(strings, &storage))) {
      list.RemoveStorage(descriptor.targetName.GetString());
      AddMessage(IDS_CONFIG_NOT_CONSTRUCTED, Describe(descriptor));
    }
  }
}

void CConfigurator::DeleteUnnamed(const CKeloStorage& list, const std::vector<DeviceDescriptor>& descriptors) {
  std::set<std::string> kept;
  for (const DeviceDescriptor& descriptor : descriptors) kept.insert(descriptor.targetName.GetString());
  for (const CKeloStorage& device : Children(list)) {
    const CString name = device.GetName();
    if (!kept.contains(name.GetString())) list.RemoveStorage(name.GetString());
  }
}

HRESULT ApplyDeviceConfig(const VARIANT& source, const VARIANT& target, CString& messages) {
  CConfigurator configurator;
  HRESULT hr = configurator.Apply(source, target);
  messages = configurator.GetMessages();
  return hr;
}

}  // namespace kelo::devices_engine
