/*
 * Runs a serial transport on a temporary device storage that the constructor fills with the port,
 * the baud rate and the protocol's CLSID text. Start hands that storage to the transport's
 * Configure, and LinkState and DeviceMessage read the device information from the same storage.
 * Start creates the transport and Stop lets it go, so a stopped session can be started again with
 * a new one.
 */
#include "protocols/testing/serial_session.h"

#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/oleaut/variant.h"
#include "record_format/device_information.h"
#include "record_format/field.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "platform/contracts/device_ids.h"
#include "platform/contracts/transport_interfaces.h"
#include "transports/framework/testing/folder_sink.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;

namespace kelo::protocol_testing {

using kelo::transports::CLSID_ComCommunicationSerial;
using kelo::transports::DIID__ICommunicationEvents;
using kelo::transports::kLinkAvailable;
using kelo::transports::kLinkStopped;
using kelo::corelib::CKeloStorage;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kelo::transport_testing::FolderSink;

namespace {

constexpr char kInformation[] = "0000.Information";
constexpr const char* kConnection = kelo::devices::kNameConnection;
constexpr const char* kConnectionClass = kelo::devices::kClassConnection;
constexpr const char* kSerialParameters = kelo::devices::kNameConnectionParameter;
constexpr const char* kSerialClass = kelo::devices::kClassSerialParameters;
constexpr const char* kProtocolParameters = kelo::devices::kNameProtocolParameters;
constexpr const char* kProtocolParametersClass = kelo::devices::kClassProtocolParameters;
// Property ids count within their own storage: 8 is used on the device information, 6 on the
// connection, 4 and 5 on the serial parameters.
constexpr ULONG kLinkStateProperty = 8;
constexpr ULONG kProtocolClassProperty = 6;
constexpr ULONG kPortProperty = 4;
constexpr ULONG kBaudProperty = 5;

fs::path UniqueTraceFolder() {
  static std::atomic<int> counter{0};
  return fs::temp_directory_path() /
         ("kelo_session_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
}

}  // namespace

SerialSession::SerialSession(const std::string& protocol_clsid_text, const std::string& port, ULONG baud,
                             RecordingParser* parser)
    : device_(CKeloStorage::CreateTemporary(1)), parser_(parser), trace_folder_(UniqueTraceFolder()) {
  std::error_code ec;
  fs::create_directories(trace_folder_, ec);
  device_.SetClass(CKeloStoreDevice::GetClassId());
  CKeloStorage information = device_.GetOrCreateStorage(kInformation, kInformation);
  information.SetClass(CKeloStoreDeviceInformation::GetClassId());
  // Seeds the link state, so LinkState has a value to read before any Start.
  information.CreateProperty(kLinkStateProperty).SetValueULong(kLinkStopped, false, true);
  CKeloStorage connection = device_.GetOrCreateStorage(kConnection, kConnection);
  connection.SetClass(kConnectionClass);
  connection.CreateProperty(kProtocolClassProperty).SetValueString(protocol_clsid_text.c_str(), false, true);
  CKeloStorage serial = connection.GetOrCreateStorage(kSerialParameters, kSerialParameters);
  serial.SetClass(kSerialClass);
  serial.CreateProperty(kPortProperty).SetValueString(port.c_str(), false, true);
  serial.CreateProperty(kBaudProperty).SetValueULong(baud, false, true);
}

SerialSession::~SerialSession() {
  // The transport and its event sink are let go before the folder that the sink was given is
  // removed.
  Stop();
  std::error_code ec;
  fs::remove_all(trace_folder_, ec);
}

CKeloStorage SerialSession::ProtocolParameters() {
  CKeloStorage connection = device_.GetStorage(kConnection);
  // The constructor does not make this storage, so it first exists once a test asks for it; later
  // calls get the one already there.
  CKeloStorage parameters = connection.GetOrCreateStorage(kProtocolParameters, kProtocolParameters);
  parameters.SetClass(kProtocolParametersClass);
  return parameters;
}

HRESULT SerialSession::Start() {
  // A failed SetParser or Configure leaves transport_ set, so the next Start answers E_FAIL until
  // Stop has run.
  if (transport_) return E_FAIL;
  HRESULT hr = kelo::com::CreateInstance(CLSID_ComCommunicationSerial, transport_);
  // Success without an object is turned into E_FAIL, so the caller does not see S_OK for a session
  // that has no transport.
  if (FAILED(hr) || !transport_) return FAILED(hr) ? hr : E_FAIL;
  if (FAILED(hr = transport_->SetParser(parser_.Get())) || FAILED(hr = transport_->Configure(device_.GetDispatch())))
    return hr;
  CComPtr<IConnectionPointContainer> container;
  // The trace is optional: a transport without this connection point still starts. Subscribing
  // before Start lets the sink receive events raised while the transport starts.
  if (SUCCEEDED(transport_->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container))) &&
      SUCCEEDED(container->FindConnectionPoint(DIID__ICommunicationEvents, &events_))) {
    CComPtr<FolderSink> sink = MakeComObject<FolderSink>(trace_folder_.string());
    events_->Advise(sink.Get(), &cookie_);
  }
  return transport_->Start();
}

HRESULT SerialSession::Stop() {
  if (!transport_) return S_OK;
  // The sink is still subscribed here, so events raised by stopping can reach it. The clean-up
  // goes on whatever the transport answers, and that answer is returned at the end.
  HRESULT hr = transport_->Stop();
  if (events_ && cookie_ != 0) events_->Unadvise(cookie_);
  cookie_ = 0;
  events_.Release();
  transport_->SetParser(nullptr);
  transport_.Release();
  return hr;
}

ULONG SerialSession::LinkState() {
  return device_.GetStorage(kInformation).GetProperty(kLinkStateProperty).GetValueULong();
}

std::string SerialSession::DeviceMessage() {
  return kelo::record_format::Read(device_.GetStorage(kInformation), kelo::record_format::information::kDeviceMessage)
      .GetString();
}

bool SerialSession::WaitForLink(std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  // The state is read before the clock, so a link that is already available passes even with a
  // zero timeout; any other state just keeps the loop waiting.
  while (LinkState() != kLinkAvailable) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

}  // namespace kelo::protocol_testing
