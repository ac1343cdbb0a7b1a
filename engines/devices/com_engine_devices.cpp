/*
 * Carries out the device calls of the engine on storages that describe devices. A call resolves
 * its argument to a storage, takes it as a device list or as a single device, and runs one step
 * per device against the map of live module objects, which is keyed by the device's folder GUID.
 * Create fills that map, connect, disconnect and control only look into it, and destroy or
 * shutdown empties it, so devices must be created before they can be connected. The map is used
 * under lock_, while the notice and the care taker jobs have locks of their own.
 */
#include "engines/devices/com_engine_devices.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/com/categories.h"
#include "platform/com/class_factory.h"
#include "platform/com/error_info.h"
#include "platform/com/guard.h"
#include "platform/com/guid_text.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/contracts/device_ids.h"
#include "engines/devices/collection_devices.h"
#include "engines/devices/configurator.h"
#include "engines/devices/device_construct.h"
#include "engines/devices/devices_care_taker.h"
#include "engines/devices/devices_event_relay.h"
#include "engines/devices/devices_texts.h"
#include "engines/devices/link_tally.h"
#include "platform/contracts/engine_dispatch.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_connection.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_unknown.h"

namespace kelo::devices_engine {

using kelo::corelib::CNotice;
using kelo::devices::IDevice;
using kelo::devices::IDevice2;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceComponents;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreDevices;
using kelo::store::CKeloStoreUnknown;

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::com::Guard;

namespace {

// The storage of a StorageOrName argument; names are not accepted.
HRESULT ResolveStorage(const VARIANT& storageOrName, CKeloStorage& storage) {
  // The type must be exactly VT_DISPATCH: a by-reference dispatch (VT_BYREF | VT_DISPATCH) or a
  // string gives E_INVALIDARG. An object that is no Kelo storage gives E_NOINTERFACE, so a caller
  // can tell a wrong argument type from a wrong object.
  if (storageOrName.vt != VT_DISPATCH || storageOrName.pdispVal == nullptr) return E_INVALIDARG;
  if (!CKeloStorage::IsKeloStorage(storageOrName.pdispVal)) return E_NOINTERFACE;
  storage = CKeloStorage(storageOrName.pdispVal);
  return storage.IsValid() ? S_OK : E_NOINTERFACE;
}

// The key under which both devices_ and links_ know a device. It is read from the storage on each
// call, so the folder GUID must not change while the device is in the map, or lookups would miss
// it.
std::string DeviceKey(const CKeloStorage& device) {
  return CKeloStoreDevice(device).GetFolderGuid().GetString();
}

// May be null, so callers check the result before they use it.
CManagedObjectPtr<CKeloStoreDeviceInformation> Information(const CKeloStorage& device) {
  return CKeloStoreDevice(device).GetDeviceInformation(false, false);
}

// The device's name for messages: its name, else its storage name. Never
// anything of its connection.
CString DisplayName(const CKeloStorage& device) {
  if (auto information = Information(device)) {
    CString name = information->GetDeviceName();
    if (!name.IsEmpty()) return name;
  }
  return device.GetName();
}

}  // namespace

// Both the relay and the tally's callback hold a plain pointer to this engine and can be
// referenced from elsewhere, which is why the destructor has to detach them. The map is made here
// once and is emptied, not replaced, by ShutDown.
CComEngineDevices::CComEngineDevices()
    : relay_(MakeComObject<CDevicesEventRelay>(this)),
      links_(MakeComObject<CLinkTally>([this](ULONG connected, ULONG watched) { ReportLinks(connected, watched); })),
      notice_(MakeManaged<CNotice>()),
      devices_(MakeManaged<CMapDevices>()) {
  AddConnectionPoint(&devices_events_);
  AddConnectionPoint(&request_events_);
}

CComEngineDevices::~CComEngineDevices() {
  // The links a disconnect moves are no longer told.
  links_->Detach();
  // Every reader thread ends before the relay forgets the engine.
  if (devices_) devices_->TakeAll().clear();
  relay_->Detach();
  devices_events_.DisconnectAll();
  request_events_.DisconnectAll();
}

// --- the engine contract ------------------------------------------------------

HRESULT CComEngineDevices::put_LocaleID(ULONG LocaleID) {
  locale_ = LocaleID;
  return S_OK;
}

HRESULT CComEngineDevices::get_LocaleID(ULONG* LocaleID) {
  if (LocaleID == nullptr) return E_INVALIDARG;
  *LocaleID = locale_;
  return S_OK;
}

HRESULT CComEngineDevices::SetNoticeObject(IDispatch* NoticeObject) {
  if (NoticeObject == nullptr) return E_INVALIDARG;
  return Guard([&] {
    // Built before the lock is taken, so that notice_lock_ covers no more than the pointer
    // exchange. If building it throws, the notice in use stays in place.
    CManagedObjectPtr<CNotice> notice = MakeManaged<CNotice>(NoticeObject, CNotice::kDefaultThreshold);
    CManagedObjectPtr<CNotice> previous;
    {
      kelo::MutexLock hold(notice_lock_);
      previous = std::exchange(notice_, std::move(notice));
    }
    // The old notice lets go of its target outside the lock.
    return S_OK;
  });
}

CManagedObjectPtr<CNotice> CComEngineDevices::CurrentNotice() const {
  // The notice is replaced, never changed: a copy taken under the lock is
  // safe to use after it.
  kelo::MutexLock hold(notice_lock_);
  return notice_;
}

CComPtr<IUnknown> CComEngineDevices::NoticeTarget() const {
  CManagedObjectPtr<CNotice> notice = CurrentNotice();
  return notice ? notice->GetTarget() : CComPtr<IUnknown>();
}

HRESULT CComEngineDevices::BootUp() { return S_OK; }

// The tally forgets the devices first, so that the disconnects below are not followed as dropped
// links. The map object itself stays, so CreateDevices can fill it again after a shutdown.
HRESULT CComEngineDevices::ShutDown() {
  return Guard([&] {
    links_->ForgetAll();
    std::vector<CManagedObjectPtr<CDevice>> gone;
    {
      kelo::RecursiveMutexLock hold(lock_);
      if (devices_) gone = devices_->TakeAll();
    }
    // Released outside the lock: a disconnect waits for the device's reader
    // thread, which may be inside a client that calls the engine.
    gone.clear();
    return S_OK;
  });
}

// Goes through Run like a job asked for by a client, and so waits for a job that is already
// running. The result is not wanted here, hence the null; CheckUp differs in its job type and in
// passing the caller's Result on.
HRESULT CComEngineDevices::Maintenance() {
  CComVariant type(static_cast<LONG>(kelo::engines::kCareTakerMaintenance));
  CComVariant argument(static_cast<LONG>(0));
  CComVariant empty;
  return Run(type, argument, empty, empty, nullptr);
}

HRESULT CComEngineDevices::CheckUp(VARIANT* Result) {
  CComVariant type(static_cast<LONG>(kelo::engines::kCareTakerCheckUp));
  CComVariant argument(static_cast<LONG>(0));
  CComVariant empty;
  return Run(type, argument, empty, empty, Result);
}

// Jobs wait for each other on job_lock_ but do not take lock_ here, so device calls go on during a
// long job. Unlike lock_, job_lock_ is not of the recursive type, so a job must not call Run,
// Maintenance or CheckUp on its own thread.
HRESULT CComEngineDevices::Run(VARIANT Type, VARIANT Argument, VARIANT Extra, VARIANT Notice, VARIANT* Result) {
  return Guard([&] {
    kelo::MutexLock hold(job_lock_);
    return RunCareTaker(*this, Type, Argument, Extra, Notice, Result);
  });
}

HRESULT CComEngineDevices::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<IEngineDevices3>(riid);
}

// Without a notice the message is dropped. CurrentNotice hands out its own reference, so a
// SetNoticeObject on another thread cannot destroy the notice during the write.
void CComEngineDevices::Report(UINT id, const CString& argument) {
  if (CManagedObjectPtr<CNotice> notice = CurrentNotice())
    notice->WriteFormat(id, argument.GetString(), CNotice::kDefaultThreshold);
}

// --- device operations --------------------------------------------------------

HRESULT CComEngineDevices::CreateDevices(VARIANT StorageOrName) {
  return RunOverDevices(StorageOrName, Step::kCreate, nullptr);
}
HRESULT CComEngineDevices::DestroyDevices(VARIANT StorageOrName) {
  return RunOverDevices(StorageOrName, Step::kDestroy, nullptr);
}
HRESULT CComEngineDevices::ConnectDevices(VARIANT StorageOrName) {
  return RunOverDevices(StorageOrName, Step::kConnect, nullptr);
}
HRESULT CComEngineDevices::DisconnectDevices(VARIANT StorageOrName) {
  return RunOverDevices(StorageOrName, Step::kDisconnect, nullptr);
}
HRESULT CComEngineDevices::Control(VARIANT StorageOrName, VARIANT Hint, VARIANT In, VARIANT* Out) {
  // Holds pointers to this call's own parameters. That works because RunOverDevices finishes all
  // steps before it returns; a step must not keep the pointers.
  ControlArgs control{&Hint, &In, Out};
  return RunOverDevices(StorageOrName, Step::kControl, &control);
}

// Takes no lock itself, and must not: lock_ is recursive, so a hold here would still be in force
// when DisconnectStep and DestroyStep leave their inner blocks, and they would join a reader
// thread under the lock. The result differs by argument. A single device answers with the result
// of its step, while a list with at least one child answers S_OK whatever its steps gave: with
// three devices of which one fails to connect, the other two are connected and the caller sees
// S_OK. An empty list is E_FAIL.
HRESULT CComEngineDevices::RunOverDevices(const VARIANT& storageOrName, Step step, const ControlArgs* control) {
  return Guard([&] {
    CKeloStorage storage;
    HRESULT hr = ResolveStorage(storageOrName, storage);
    if (FAILED(hr)) return hr;
    CKeloStoreUnknown store(storage);
    if (CManagedObjectPtr<CKeloStoreDevices> list = store.GetDevices(false)) {
      // The children are collected before the first step runs, because steps write to the device
      // storages and the enumeration should be over by then.
      std::vector<CKeloStorage> children;
      CKeloStorageEnumerator enumerator(list->GetStorage().GetStorageEnumerator());
      for (CKeloStorage child = enumerator.GetFirst(); child.IsValid(); child = enumerator.GetNext())
        children.push_back(child);
      if (children.empty()) return E_FAIL;
      // The log learns once that the list's connections are done, with
      // the count as it then stands, not of each link the list moves.
      if (step == Step::kConnect) links_->Pause();
      for (const CKeloStorage& child : children) RunStep(step, child, control);
      if (step == Step::kConnect) links_->Resume();
      return S_OK;
    }
    CManagedObjectPtr<CKeloStoreDevice> device = store.GetDevice(false);
    if (!device) return E_FAIL;
    return RunStep(step, device->GetStorage(), control);
  });
}

HRESULT CComEngineDevices::RunStep(Step step, const CKeloStorage& device, const ControlArgs* control) {
  switch (step) {
    case Step::kCreate: return CreateStep(device);
    case Step::kDestroy: return DestroyStep(device);
    case Step::kConnect: return ConnectStep(device);
    case Step::kDisconnect: return DisconnectStep(device);
    // The control arguments are needed by this step alone; the other operations pass null.
    case Step::kControl: return control ? ControlStep(device, *control) : E_INVALIDARG;
  }
  return E_FAIL;
}

// Asks for a full object, so a deactivated device gives E_FAIL here, whereas ConnectStep passes
// over it with S_OK. A device that is already in the map counts as created.
HRESULT CComEngineDevices::CreateStep(const CKeloStorage& device) {
  kelo::RecursiveMutexLock hold(lock_);
  return CreateDeviceObject(device, true, true) ? S_OK : E_FAIL;
}

// Does not make a module: it connects the object that an earlier CreateStep put into the map, and
// gives E_FAIL when there is none. Connecting a device that is already connected changes nothing
// and gives S_OK.
HRESULT CComEngineDevices::ConnectStep(const CKeloStorage& device) {
  kelo::RecursiveMutexLock hold(lock_);
  if (!devices_) return E_FAIL;
  CManagedObjectPtr<CKeloStoreDeviceInformation> information = Information(device);
  if (!information) return E_FAIL;
  if (!information->IsActivated()) return S_OK;
  // A device asked to connect counts until it is destroyed, also while
  // its module cannot be made or its link stays down.
  links_->Watch(DeviceKey(device), information->GetStorage());
  CManagedObjectPtr<CDevice> object = devices_->Lookup(DeviceKey(device));
  if (!object) return E_FAIL;
  if (object->IsConnected()) return S_OK;
  // The module gets the relay as its event sink rather than the engine, so the destructor can cut
  // the events off by detaching the relay.
  return object->Connect(relay_->GetUnknown()) ? S_OK : E_FAIL;
}

HRESULT CComEngineDevices::DisconnectStep(const CKeloStorage& device) {
  // This reference keeps the object alive once the lock is released, even if another thread
  // destroys the device or shuts the engine down in the meantime.
  CManagedObjectPtr<CDevice> object;
  {
    kelo::RecursiveMutexLock hold(lock_);
    if (!devices_ || !device.IsValid()) return E_FAIL;
    object = devices_->Lookup(DeviceKey(device));
  }
  if (!object) return E_FAIL;
  // Outside the lock: stopping joins the reader thread, which may be
  // waiting in a client that calls the engine.
  if (!object->Disconnect()) return E_FAIL;
  kelo::RecursiveMutexLock hold(lock_);
  // The object stays in the map, so the state goes back to initialised, as after a create, and
  // ConnectStep can bring the link up again.
  WriteLinkStatus(device, CKeloStoreDeviceInformation::STATE_INITIALISED);
  return S_OK;
}

// Taking the object out of the map under the lock makes sure that no later lookup finds it while
// it is being torn down. A device without an object is no error: its state is still written and
// the answer is S_OK.
HRESULT CComEngineDevices::DestroyStep(const CKeloStorage& device) {
  CManagedObjectPtr<CDevice> gone;
  {
    kelo::RecursiveMutexLock hold(lock_);
    if (!devices_ || !device.IsValid()) return E_FAIL;
    gone = devices_->Remove(DeviceKey(device));
  }
  links_->Forget(DeviceKey(device));
  gone = nullptr;  // disconnects and joins outside the lock
  kelo::RecursiveMutexLock hold(lock_);
  WriteLinkStatus(device, CKeloStoreDeviceInformation::STATE_NOT_INITIALISED);
  return S_OK;
}

// The lock is held during the module's own Control, so other steps that need lock_ wait until the
// module answers. The module's result goes back unchanged.
HRESULT CComEngineDevices::ControlStep(const CKeloStorage& device, const ControlArgs& control) {
  kelo::RecursiveMutexLock hold(lock_);
  if (!devices_ || !device.IsValid()) return E_FAIL;
  CManagedObjectPtr<CDevice> object = devices_->Lookup(DeviceKey(device));
  if (!object || !object->GetModule()) return E_FAIL;
  return object->GetModule()->Control(*control.hint, *control.in, control.out);
}

void CComEngineDevices::ReportLinks(ULONG connected, ULONG watched) {
  // The texts made by to_string are temporaries that live until the whole call is over, so their
  // c_str pointers are good for the write but must not be kept.
  if (CManagedObjectPtr<CNotice> notice = CurrentNotice())
    notice->WriteFormat2(IDS_DEVICES_CONNECTED, std::to_string(connected).c_str(), std::to_string(watched).c_str(),
                         CNotice::kDefaultThreshold);
}

// Only records the state in the device's storage and does not touch the module. Its callers hold
// lock_, which keeps state writes in step with changes of the map. A device without an information
// storage is passed over silently.
void CComEngineDevices::WriteLinkStatus(const CKeloStorage& device, ULONG status) {
  CManagedObjectPtr<CKeloStoreDeviceInformation> information = Information(device);
  if (!information) return;
  information->GetStorage().CreateProperty(CKeloStoreDeviceInformation::STATE).SetValueULong(status, true, true);
}

// Finds or makes the object of a device, in one of two forms. With full set, the device must be
// activated and a new object is put into the map, given the notice and initialised through Create.
// Without it, activation is not asked for and a new object stays out of the map, with no more than
// its storage set. An object already in the map is returned in both cases. Null stands for every
// failure, and a missing class id or a module that cannot be made is also reported by name.
CManagedObjectPtr<CDevice> CComEngineDevices::CreateDeviceObject(const CKeloStorage& device, bool create,
                                                                 bool full) {
  if (!device.IsValid() || !devices_) return nullptr;
  CManagedObjectPtr<CKeloStoreDeviceInformation> information = Information(device);
  if (!information || (full && !information->IsActivated())) return nullptr;
  CManagedObjectPtr<CKeloStoreDeviceComponents> components = CKeloStoreDevice(device).GetComponents(false, false);
  GUID clsid{};
  if (!components || !components->GetModuleClassId(clsid)) {
    Report(IDS_DEVICE_NOT_CREATED, DisplayName(device));
    return nullptr;
  }
  const std::string key = DeviceKey(device);
  // Devices without a folder GUID would all share the empty key, and the second would be given the
  // module of the first.
  if (key.empty()) return nullptr;
  if (CManagedObjectPtr<CDevice> existing = devices_->Lookup(key)) return existing;
  if (!create) return nullptr;
  CComPtr<IDevice> module;
  if (FAILED(kelo::com::CreateInstance(clsid, module)) || !module) {
    Report(IDS_DEVICE_NOT_CREATED, DisplayName(device));
    return nullptr;
  }
  CManagedObjectPtr<CDevice> object = MakeManaged<CDevice>(module.Get());
  if (full) {
    // Registered before Create runs, so a failing Create has to take the entry out again;
    // otherwise the next lookup would return a module that was never initialised as if it were
    // ready.
    devices_->Add(key, object.Get());
    CManagedObjectPtr<CNotice> notice = CurrentNotice();
    module->SetStream(notice ? notice->GetDispatch().Get() : nullptr);
    if (FAILED(module->Create(device.GetDispatch()))) {
      devices_->Remove(key);
      Report(IDS_DEVICE_NOT_CREATED, DisplayName(device));
      return nullptr;
    }
    WriteLinkStatus(device, CKeloStoreDeviceInformation::STATE_INITIALISED);
    return object;
  }
  CComPtr<IDevice2> second;
  // IDevice2 is optional: a module without it is returned as it is. Only a module that has the
  // interface and refuses the storage is given up.
  if (SUCCEEDED(module->QueryInterface(IDevice2::kIid, reinterpret_cast<void**>(&second))) && second &&
      FAILED(second->SetStorage(device.GetDispatch())))
    return nullptr;
  return object;
}

// Gives out the live module if the device has been created, else a fresh one that the map does not
// know. Such a module is not found by ConnectDevices or Control and is not released by ShutDown;
// it lives as long as the caller's references to it.
HRESULT CComEngineDevices::GetDevice(VARIANT StorageOrName, VARIANT* Out) {
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    CKeloStorage storage;
    HRESULT hr = ResolveStorage(StorageOrName, storage);
    if (FAILED(hr)) return hr;
    if (Out == nullptr) return E_INVALIDARG;
    CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreUnknown(storage).GetDevice(false);
    if (!device) return E_FAIL;
    CManagedObjectPtr<CDevice> object = CreateDeviceObject(device->GetStorage(), true, false);
    if (!object || !object->GetModule()) return E_FAIL;
    VariantClear(Out);
    Out->vt = VT_DISPATCH;
    Out->pdispVal = object->GetModule();
    // The caller gets a reference of its own, since the local object lets go of the module's
    // holder on return.
    Out->pdispVal->AddRef();
    return S_OK;
  });
}

// Lets every installed module that can be created write its models into the given list. One module
// is enough for success: if one of three cannot be created, one fails to describe itself and one
// succeeds, the answer is S_OK. STG_E_NOMOREFILES stands for no list, no enumeration or no
// description at all.
HRESULT CComEngineDevices::GetDeviceCollection(IDispatch* Storage) {
  if (Storage == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    if (!CKeloStorage::IsKeloStorage(Storage)) return E_NOINTERFACE;
    CManagedObjectPtr<CKeloStoreDevices> list = CKeloStoreUnknown(CKeloStorage(Storage)).GetDevices(true);
    if (!list) return STG_E_NOMOREFILES;
    CComPtr<ICatInformation> categories;
    if (FAILED(kelo::com::CreateInstance(CLSID_StdComponentCategoriesMgr, categories)) || !categories)
      return STG_E_NOMOREFILES;
    CComPtr<IEnumGUID> classes;
    const CATID category = kelo::devices::CATID_KeloDeviceModule;
    if (FAILED(categories->EnumClassesOfCategories(1, &category, 0, nullptr, &classes)) || !classes)
      return STG_E_NOMOREFILES;
    bool described = false;
    // Compared with S_OK on purpose: at the end the enumerator answers S_FALSE, which SUCCEEDED
    // would accept, and the loop would go on with a stale class id.
    for (CLSID clsid; classes->Next(1, &clsid, nullptr) == S_OK;) {
      CComPtr<IDevice> module;
      if (FAILED(kelo::com::CreateInstance(clsid, module)) || !module) continue;
      if (SUCCEEDED(module->DescribeModels(list->GetStorage().GetDispatch()))) described = true;
    }
    return described ? S_OK : STG_E_NOMOREFILES;
  });
}

// The first argument is not used. No lock is taken, as the collection is built from the category
// manager and touches nothing of the engine's state.
HRESULT CComEngineDevices::GetCollection(VARIANT, VARIANT* Out) {
  if (Out == nullptr) return E_INVALIDARG;
  return Guard([&] { return CreateDevicesCollection(Out); });
}

HRESULT CComEngineDevices::Construct(VARIANT Parameters, VARIANT* Out) {
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    // Only an array of strings will do; an array of VARIANTs is refused even if each element holds
    // a string.
    if (Parameters.vt != (VT_ARRAY | VT_BSTR) || Parameters.parray == nullptr) return E_INVALIDARG;
    CStringArray strings;
    if (!CComSafeArrayExt::ToStringArray(Parameters.parray, strings)) return E_INVALIDARG;
    return ConstructDevice(strings, Out);
  });
}

// The messages go to Result whether or not the configuration was applied, so a caller can read
// them after a failure as well. Result may be null, but Target is required. The second parameter
// is not used.
HRESULT CComEngineDevices::Config(VARIANT Source, VARIANT*, VARIANT* Target, VARIANT* Result) {
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    if (Target == nullptr) return E_FAIL;
    CString messages;
    HRESULT hr = ApplyDeviceConfig(Source, *Target, messages);
    if (Result != nullptr) {
      VariantClear(Result);
      Result->vt = VT_BSTR;
      Result->bstrVal = SysAllocString(messages.ToUtf16().c_str());
    }
    return hr;
  });
}

// --- dispatch -------------------------------------------------------------------

std::span<const DispatchMember<CComEngineDevices>> CComEngineDevices::DispatchMembers() {
  using E = CComEngineDevices;
  // Static, because the returned span only points into this table. Each handler reads its
  // arguments by position in the type list beside it: for GetDevice, c[0] is the VARIANT and c[1]
  // the by-reference one, hence pvarVal. A change to a signature must change both together.
  static const auto members = kelo::engines::WithEngineMembers<E>({
      {u"GetDeviceCollection", DISPID_DEVICES_GET_DEVICE_COLLECTION, DISPATCH_METHOD, {VT_DISPATCH},
       [](E& e, DispatchCall& c) { return e.GetDeviceCollection(c[0].pdispVal); }},
      {u"CreateDevices", DISPID_DEVICES_CREATE_DEVICES, DISPATCH_METHOD, {VT_VARIANT},
       [](E& e, DispatchCall& c) { return e.CreateDevices(c[0]); }},
      {u"DestroyDevices", DISPID_DEVICES_DESTROY_DEVICES, DISPATCH_METHOD, {VT_VARIANT},
       [](E& e, DispatchCall& c) { return e.DestroyDevices(c[0]); }},
      {u"ConnectDevices", DISPID_DEVICES_CONNECT_DEVICES, DISPATCH_METHOD, {VT_VARIANT},
       [](E& e, DispatchCall& c) { return e.ConnectDevices(c[0]); }},
      {u"DisconnectDevices", DISPID_DEVICES_DISCONNECT_DEVICES, DISPATCH_METHOD, {VT_VARIANT},
       [](E& e, DispatchCall& c) { return e.DisconnectDevices(c[0]); }},
      {u"Control", DISPID_DEVICES_CONTROL, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT, VT_VARIANT, VT_BYREF | VT_VARIANT},
       [](E& e, DispatchCall& c) { return e.Control(c[0], c[1], c[2], c[3].pvarVal); }},
      {u"GetDevice", DISPID_DEVICES_GET_DEVICE, DISPATCH_METHOD, {VT_VARIANT, VT_BYREF | VT_VARIANT},
       [](E& e, DispatchCall& c) { return e.GetDevice(c[0], c[1].pvarVal); }},
      {u"GetCollection", DISPID_DEVICES_GET_COLLECTION, DISPATCH_METHOD, {VT_VARIANT, VT_BYREF | VT_VARIANT},
       [](E& e, DispatchCall& c) { return e.GetCollection(c[0], c[1].pvarVal); }},
      {u"Construct", DISPID_DEVICES_CONSTRUCT, DISPATCH_METHOD, {VT_VARIANT, VT_BYREF | VT_VARIANT},
       [](E& e, DispatchCall& c) { return e.Construct(c[0], c[1].pvarVal); }},
      {u"Config", DISPID_DEVICES_CONFIG, DISPATCH_METHOD,
       {VT_VARIANT, VT_BYREF | VT_VARIANT, VT_BYREF | VT_VARIANT, VT_BYREF | VT_VARIANT},
       [](E& e, DispatchCall& c) { return e.Config(c[0], c[1].pvarVal, c[2].pvarVal, c[3].pvarVal); }},
  });
  return members;
}

}  // namespace kelo::devices_engine
