#include "transports/ftp/com_communication_ftp_client.h"

#include <cstdint>

#include "platform/contracts/device_ids.h"
#include "platform/com/guid_text.h"
#include "platform/com/module_resources.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "store/kelo_store.h"
#include "platform/sys/threads.h"
#include "platform/sys/waiting.h"

namespace kelo::ftp {

using kelo::store::CKeloStore;
using kelo::store::CKeloStoreDevice;
using kelo::transports::CLSID_ComCommunicationFtpClient;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::MakeManaged;

namespace {

constexpr const char* kConnectionName = kelo::devices::kNameConnection;
constexpr const char* kConnectionClass = kelo::devices::kClassConnection;
constexpr const char* kParameterName = kelo::devices::kNameConnectionParameter;
constexpr const char* kParameterClass = kelo::devices::kClassFtpClientParameters;
constexpr DWORD kQueueRetryDelay = 100;

// The module's texts live with the class that uses them.
constexpr kelo::com::StringEntry kStrings[] = {
    {kStringConnection, u"Connexion"},
    {kStringConnectionType, u"Type de connexion"},
    {kStringConnectionParameters, u"Paramétres de connexion"},
    {kStringAddress, u"Adresse"},
    {kStringFtpClient, u"FTP (Client)"},
    {kStringServerProblem, u"Serveur FTP %1 : %2"},
};
KELO_STRING_TABLE(kStrings);

constexpr kelo::com::StringEntry kEnglish[] = {
    {kStringConnection, u"Connection"},
    {kStringConnectionType, u"Connection type"},
    {kStringConnectionParameters, u"Connection parameters"},
    {kStringAddress, u"Address"},
    {kStringServerProblem, u"FTP server %1: %2"},
};
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kEnglish);

constexpr kelo::com::StringEntry kGerman[] = {
    {kStringConnection, u"Verbindung"},
    {kStringConnectionType, u"Verbindungsart"},
    {kStringConnectionParameters, u"Verbindungsparameter"},
    {kStringAddress, u"Adresse"},
    {kStringServerProblem, u"FTP-Server %1: %2"},
};
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kGerman);

LPCSTR Res(UINT id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }

CKeloStorage ChildByClass(const CKeloStorage& parent, LPCSTR classId) {
  CKeloStore store(parent);
  return store.OpenChildStorage(classId, nullptr, false, false);
}

bool TakeText(const CKeloStorage& section, ULONG id, std::string* text) {
  CComVariant value = section.GetProperty(id).GetValue();
  if (value.vt != VT_BSTR || value.bstrVal == nullptr || value.bstrVal[0] == 0) return false;
  *text = CString(value.bstrVal).GetString();
  return true;
}

}  // namespace

CComCommunicationFtpClient::CComCommunicationFtpClient(transports::CCommunicationEvents* events)
    : CComCommunicationExt(events), parameters_(MakeManaged<CFtpParameters>()) {}

CComCommunicationFtpClient::~CComCommunicationFtpClient() {
  // The worker calls back into this object: it ends first.
  StopThread();
  Cache().Stop();
}

HRESULT CComCommunicationFtpClient::ApplyParameters(CKeloStoreDevice* device) {
  CKeloStorage connection = ChildByClass(device->GetStorage(), kConnectionClass);
  CKeloStorage section = connection.IsValid() ? ChildByClass(connection, kParameterClass) : CKeloStorage();
  if (!section.IsValid()) return E_FAIL;
  CComVariant address = section.GetProperty(sscfcpidAddress).GetValue();
  if (address.vt == VT_UI4 || address.vt == VT_I4 || address.vt == VT_UINT || address.vt == VT_INT) {
    ULONG a = address.ulVal;
    std::string text = std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 0xFF) + "." +
                       std::to_string((a >> 8) & 0xFF) + "." + std::to_string(a & 0xFF);
    parameters_->SetAddress(text.c_str());
  }
  std::string text;
  if (TakeText(section, sscfcpidPath, &text)) parameters_->SetPath(text.c_str());
  if (TakeText(section, sscfcpidMask, &text)) parameters_->SetMask(text.c_str());
  CComVariant extras = section.GetProperty(sscfcpidExtras).GetValue();
  if (extras.vt == VT_UI4 || extras.vt == VT_I4) parameters_->SetExtras(extras.ulVal);
  return S_OK;
}

HRESULT CComCommunicationFtpClient::WriteDefaultParameters(CKeloStoreDevice* device) {
  CKeloStorage connection = device->GetStorage().GetOrCreateStorage(kConnectionName, kConnectionName);
  if (!connection.IsValid() || !connection.SetClass(kConnectionClass)) return E_FAIL;
  CKeloProperty heading = connection.CreateProperty(3);
  heading.SetName(Res(kStringConnection));
  heading.SetDisplay(5);
  CKeloProperty kind = connection.CreateProperty(4);
  kind.SetName(Res(kStringConnectionType));
  kind.SetValueString(Res(kStringFtpClient), false, true);
  kind.SetDisplay(4);
  kind.SetControl(1);
  kind.SetType(0x10000);
  connection.CreateProperty(5).SetValueString(kelo::com::GuidToString(CLSID_ComCommunicationFtpClient).c_str(),
                                              false, true);

  CKeloStorage section = connection.GetOrCreateStorage(kParameterName, kParameterName);
  if (!section.IsValid() || !section.SetClass(kParameterClass)) return E_FAIL;
  CKeloProperty title = section.CreateProperty(sscfcpidFriendlyName);
  title.SetName(Res(kStringConnectionParameters));
  title.SetDisplay(5);
  CKeloProperty address = section.CreateProperty(sscfcpidAddress);
  address.SetName(Res(kStringAddress));
  address.SetDisplay(4);
  address.SetControl(2);
  address.SetType(0x70000);
  return S_OK;
}

HRESULT CComCommunicationFtpClient::Write(const BYTE*, ULONG) { return E_FAIL; }

bool CComCommunicationFtpClient::StartThread() {
  if (worker_) return true;
  worker_ = MakeManaged<CThreadFtpClient>(*this);
  if (!worker_->Start(THREAD_PRIORITY_NORMAL)) StopThread();
  return static_cast<bool>(worker_);
}

bool CComCommunicationFtpClient::StopThread() {
  if (worker_) {
    worker_->Stop();
    worker_ = nullptr;
  }
  return true;
}

bool CComCommunicationFtpClient::WaitForRoom() {
  // Only the worker asks, and only while it runs.
  CThreadFtpClient* worker = worker_.Get();
  return worker != nullptr && !kelo::sys::SleepOrStop(worker->GetEvent(0), kQueueRetryDelay);
}

}  // namespace kelo::ftp
