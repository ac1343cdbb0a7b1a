#include "transports/dot/com_communication_dot.h"

#include <cstdint>

#include "platform/contracts/device_ids.h"
#include "platform/com/guid_text.h"
#include "platform/com/module_resources.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "store/kelo_store.h"
#include "store/kelo_store_device_information.h"
#include "platform/sys/threads.h"
#include "platform/text/code_page.h"

namespace kelo::dot {

using kelo::record_format::Section::Device;
using kelo::store::CKeloStore;
using kelo::store::CKeloStoreDevice;
using kelo::parsers::kHintEndCycle;
using kelo::parsers::kHintReconnect;
using kelo::transports::CLSID_ComCommunicationDot;
using kelo::transports::kFolderTrace;
using kelo::transports::kLinkAvailable;
using kelo::transports::kLinkNotAvailable;
using kelo::transports::kLinkStopped;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::MakeManaged;

namespace {

constexpr const char* kConnectionName = kelo::devices::kNameConnection;
constexpr const char* kConnectionClass = kelo::devices::kClassConnection;
constexpr const char* kParameterName = kelo::devices::kNameConnectionParameter;
constexpr const char* kParameterClass = kelo::devices::kClassDotParameters;

constexpr kelo::com::StringEntry kStrings[] = {
    {kStringConnection, u"Connexion"},
    {kStringConnectionType, u"Type de connexion"},
    {kStringDotName, u"iDot - INCOTEC GmbH"},
    {kStringConnectionParameters, u"Paramétres de connexion"},
    {kStringAddress, u"Adresse"},
    {kStringStation, u"Station"},
    {kStringPort, u"Port"},
    {kStringPortFormat, u"0\n0\n0\n,\n\n1"},
    {kStringPortMask, u"[0-9]*"},
    {kStringUpdateDot, u"Veuillez mettre à jour votre version iDot"},
};
KELO_STRING_TABLE(kStrings);

constexpr kelo::com::StringEntry kEnglish[] = {
    {kStringConnection, u"Connection"},
    {kStringConnectionType, u"Connection type"},
    {kStringConnectionParameters, u"Connection parameters"},
    {kStringAddress, u"Address"},
    {kStringPortFormat, u"0\n0\n0\n.\n\n1"},
    {kStringUpdateDot, u"Please update your iDot version"},
};
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kEnglish);

constexpr kelo::com::StringEntry kGerman[] = {
    {kStringConnection, u"Verbindung"},
    {kStringConnectionType, u"Verbindungsart"},
    {kStringConnectionParameters, u"Verbindungsparameter"},
    {kStringAddress, u"Adresse"},
    {kStringPort, u"Anschluss"},
    {kStringUpdateDot, u"Bitte aktualisieren Sie Ihre iDot-Version"},
};
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kGerman);

LPCSTR Res(UINT id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }

CKeloStorage ChildByClass(const CKeloStorage& parent, LPCSTR classId) {
  CKeloStore store(parent);
  return store.OpenChildStorage(classId, nullptr, false, false);
}

bool TakeText(const CKeloStorage& section, ULONG id, std::string* text) {
  CComVariant value = section.GetProperty(id).GetValue();
  if (value.vt != VT_BSTR || value.bstrVal == nullptr) return false;
  *text = CString(value.bstrVal).GetString();
  return true;
}

}  // namespace

void CThreadDot::Run() {
  CDotClientDll library;
  if (!library.IsAvailable()) {
    owner_.OnLibraryMissing();
    return;
  }
}

CComCommunicationDot::~CComCommunicationDot() {
  if (worker_) worker_->Stop();
  worker_ = nullptr;
  Cache().Stop();
}

HRESULT CComCommunicationDot::ApplyParameters(CKeloStoreDevice* device) {
  CKeloStorage connection = ChildByClass(device->GetStorage(), kConnectionClass);
  CKeloStorage section = connection.IsValid() ? ChildByClass(connection, kParameterClass) : CKeloStorage();
  if (!section.IsValid()) return E_FAIL;
  if (!worker_) return S_OK;
  CComVariant address = section.GetProperty(sdotcpidAddress).GetValue();
  if (address.vt == VT_UI4 || address.vt == VT_I4) {
    ULONG a = address.ulVal;
    worker_->endpoint.address = std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 0xFF) + "." +
                                 std::to_string((a >> 8) & 0xFF) + "." + std::to_string(a & 0xFF);
  }
  TakeText(section, sdotcpidStation, &worker_->endpoint.station);
  TakeText(section, sdotcpidPort, &worker_->endpoint.port);
  CComVariant type = section.GetProperty(sdotcpidMachineType).GetValue();
  if (type.vt == VT_I4 || type.vt == VT_UI4) worker_->machineType = type.lVal;
  return S_OK;
}

HRESULT CComCommunicationDot::WriteDefaultParameters(CKeloStoreDevice* device) {
  CKeloStorage connection = device->GetStorage().GetOrCreateStorage(kConnectionName, kConnectionName);
  if (!connection.IsValid() || !connection.SetClass(kConnectionClass)) return E_FAIL;
  CKeloProperty heading = connection.CreateProperty(3);
  heading.SetName(Res(kStringConnection));
  heading.SetDisplay(5);
  CKeloProperty kind = connection.CreateProperty(4);
  kind.SetName(Res(kStringConnectionType));
  kind.SetValueString(Res(kStringDotName), false, true);
  kind.SetDisplay(4);
  kind.SetControl(1);
  kind.SetType(0x10000);
  connection.CreateProperty(5).SetValueString(kelo::com::GuidToString(CLSID_ComCommunicationDot).c_str(), false,
                                              true);
  CKeloStorage section = connection.GetOrCreateStorage(kParameterName, kParameterName);
  if (!section.IsValid() || !section.SetClass(kParameterClass)) return E_FAIL;
  CKeloProperty title = section.CreateProperty(sdotcpidFriendlyName);
  title.SetName(Res(kStringConnectionParameters));
  title.SetDisplay(5);
  CKeloProperty address = section.CreateProperty(sdotcpidAddress);
  address.SetName(Res(kStringAddress));
  address.SetDisplay(4);
  address.SetControl(2);
  address.SetType(0x70000);
  CKeloProperty station = section.CreateProperty(sdotcpidStation);
  station.SetName(Res(kStringStation));
  station.SetValueString("PST10", false, true);
  station.SetDisplay(4);
  station.SetControl(2);
  station.SetType(0x10000);
  CKeloProperty port = section.CreateProperty(sdotcpidPort);
  port.SetName(Res(kStringPort));
  port.SetValueString("", false, true);
  port.SetDisplay(4);
  port.SetControl(2);
  port.SetType(0xC0000);
  port.SetFormat(Res(kStringPortFormat));
  port.SetMask(Res(kStringPortMask));
  return S_OK;
}

HRESULT CComCommunicationDot::Write(const BYTE*, ULONG) { return E_FAIL; }

HRESULT CComCommunicationDot::StartTransport() {
  if (Device() != nullptr && !worker_) {
    StopTransport();
    worker_ = MakeManaged<CThreadDot>(*this);
    ApplyParameters(Device());
    trace_.SetFolder(nullptr);
    trace_.SetName(kTraceName);
    CComVariant folder = Events()->FireGetFolder(kFolderTrace);
    if (folder.vt == VT_BSTR && folder.bstrVal != nullptr) trace_.SetFolder(CString(folder.bstrVal).GetString());
    if (Parser() != nullptr) Parser()->Reset();
    {
      kelo::MutexLock g(state_lock_);
      own_link_state_ = 0;
    }
    if (Cache().Attach(Events()->GetCommunication(), Parser()) && Cache().Start() &&
        worker_->Start(THREAD_PRIORITY_NORMAL)) {
      return S_OK;
    }
  }
  StopTransport();
  return E_FAIL;
}

HRESULT CComCommunicationDot::StopTransport() {
  if (worker_) {
    worker_->Stop();
    worker_ = nullptr;
  }
  Cache().Stop();
  if (Device() == nullptr || !Device()->GetDeviceInformation(false, false)) return E_FAIL;
  if (Parser() != nullptr && IsRecordingCycle()) {
    CComVariant hint(static_cast<LONG>(kHintEndCycle)), in;
    Parser()->Request(Events()->GetCommunication(), hint, in, nullptr);
  }
  SetOwnLinkState(kLinkStopped);
  return S_OK;
}

HRESULT CComCommunicationDot::Control(const VARIANT& hint, const VARIANT&, VARIANT*) {
  if (hint.vt == VT_I4 && hint.lVal == kHintReconnect) {
    StopTransport();
    StartTransport();
  }
  return S_OK;
}

void CComCommunicationDot::OnDotLinkState(int code) {
  if (code == 0) SetOwnLinkState(kLinkNotAvailable);
  if (code == 1) SetOwnLinkState(kLinkAvailable);
}

void CComCommunicationDot::OnLibraryMissing() {
  CString text(kelo::com::LoadString(kStringUpdateDot).c_str());
  WriteLog(text.GetString());
  SetDeviceMessage(text.GetString());
  SetOwnLinkState(kLinkNotAvailable);
}

void CComCommunicationDot::SetOwnLinkState(ULONG state) {
  kelo::MutexLock g(state_lock_);
  if (state == own_link_state_) return;
  own_link_state_ = state;
  SetLinkState(state);
}

}  // namespace kelo::dot
