/*
 * Carries the COM side that transports share: it keeps the log stream, the parser and the store
 * device, and checks arguments before passing work on to Write, ApplyParameters,
 * WriteDefaultParameters or OnReserved2. Until Configure has accepted a storage, the link state
 * and device message calls reach no store and answer false or 0. The cache is made with the object
 * and stopped before its members go.
 */
#include "transports/framework/com_communication.h"

#include <string>

#include "platform/corelib/variants/byte_chunk.h"
#include "platform/oleaut/bstr.h"
#include "platform/text/code_page.h"
#include "store/kelo_store_device_information.h"

namespace kelo::transports {

using kelo::store::CKeloStoreDeviceInformation;
using kelo::parsers::IParser;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreDevice;

// Accepts text, a single byte or a byte array. A BSTR is taken by its stored length, so zeros
// inside it do not end it, and an empty one gives true with no bytes; a null BSTR or an empty
// array gives false.
bool VariantToBytes(const VARIANT& data, std::string* bytes) {
  bytes->clear();
  if (data.vt == VT_BSTR) {
    if (data.bstrVal == nullptr) return false;
    *bytes = kelo::text::FromUtf16(std::u16string_view(data.bstrVal, SysStringLen(data.bstrVal)));
    return true;
  }
  if (data.vt == VT_UI1) {
    bytes->assign(1, static_cast<char>(data.bVal));
    return true;
  }
  kelo::corelib::SafeArrayBytes view(data);
  if (view.Bytes().empty()) return false;
  bytes->assign(reinterpret_cast<const char*>(view.Bytes().data()), view.Bytes().size());
  return true;
}

CComCommunication::CComCommunication(CCommunicationEvents* events)
    : events_(events), cache_(MakeManaged<CCache>()) {}

CComCommunication::~CComCommunication() {
  // The cache's thread calls the parser: it ends before anything it uses goes.
  cache_->Stop();
}

HRESULT CComCommunication::SetStream(IUnknown* stream) {
  if (stream == nullptr) return E_INVALIDARG;
  CComPtr<IStream> log;
  stream->QueryInterface(IStream::kIid, reinterpret_cast<void**>(&log));
  // An object without IStream is accepted too; log_ is then null and WriteLog does nothing.
  log_ = log;
  return S_OK;
}

HRESULT CComCommunication::SetParser(IUnknown* parser) {
  if (parser == nullptr) return E_INVALIDARG;
  CComPtr<IParser> held;
  parser->QueryInterface(IParser::kIid, reinterpret_cast<void**>(&held));
  // Set even when the query failed, so a refused parser also removes the one held before.
  parser_ = held;
  return parser_ ? S_OK : E_FAIL;
}

// The caller gets a reference of its own and has to release it; without a parser, the caller's
// pointer is set to null.
HRESULT CComCommunication::GetParser(IUnknown** parser) {
  if (parser == nullptr) return E_INVALIDARG;
  *parser = parser_.Get();
  if (*parser == nullptr) return E_FAIL;
  (*parser)->AddRef();
  return S_OK;
}

HRESULT CComCommunication::Configure(IDispatch* storage) {
  CKeloStorage wrapped(storage);
  if (!wrapped.IsValid() || !CKeloStoreDevice::IsKindOf(wrapped)) {
    // A refused storage also drops the device set earlier, so the state calls below do nothing
    // rather than write to the old one.
    device_ = nullptr;
    return E_FAIL;
  }
  device_ = MakeManaged<CKeloStoreDevice>(wrapped);
  return ApplyParameters(device_.Get());
}

HRESULT CComCommunication::WriteParameters(IDispatch* storage) {
  if (storage == nullptr) return E_INVALIDARG;
  CKeloStorage wrapped(storage);
  if (!wrapped.IsValid() || !CKeloStoreDevice::IsKindOf(wrapped)) return E_FAIL;
  // Held for this call only and not kept in device_, unlike in Configure.
  CManagedObjectPtr<CKeloStoreDevice> device = MakeManaged<CKeloStoreDevice>(wrapped);
  return WriteDefaultParameters(device.Get());
}

HRESULT CComCommunication::Control(const VARIANT&, const VARIANT&, VARIANT*) { return S_OK; }

HRESULT CComCommunication::Send(const VARIANT& data) {
  std::string bytes;
  if (!VariantToBytes(data, &bytes)) return E_FAIL;
  return Write(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<ULONG>(bytes.size()));
}

HRESULT CComCommunication::Reserved1(IDispatch* storage) {
  if (storage == nullptr) return E_INVALIDARG;
  return CKeloStorage(storage).IsValid() ? S_OK : E_FAIL;
}

HRESULT CComCommunication::Reserved2(IDispatch* storage) {
  if (storage == nullptr) return E_INVALIDARG;
  CKeloStorage wrapped(storage);
  return wrapped.IsValid() ? OnReserved2(wrapped) : E_FAIL;
}

void CComCommunication::WriteLog(LPCSTR text) {
  if (!log_ || text == nullptr) return;
  ULONG written = 0;
  // The count takes in the closing zero: "abc" is written as 4 bytes.
  log_->Write(text, static_cast<ULONG>(std::char_traits<char>::length(text) + 1), &written);
}

bool CComCommunication::SetLinkState(ULONG state) {
  if (!device_) return false;
  auto information = device_->GetDeviceInformation(false, false);
  return information && information->SetState(state, true);
}

ULONG CComCommunication::GetLinkState() {
  if (!device_) return 0;
  auto information = device_->GetDeviceInformation(false, false);
  // 0 is also the answer without a device, so it alone does not prove a stored state.
  return information ? information->GetState() : 0;
}

bool CComCommunication::SetDeviceMessage(LPCSTR text) {
  if (!device_) return false;
  auto information = device_->GetDeviceInformation(false, false);
  return information && information->SetDeviceMessage(text, true);
}

bool CComCommunication::PutDeviceMessage(LPCSTR text) {
  if (!device_) return false;
  auto information = device_->GetDeviceInformation(false, false);
  return information && information->PutDeviceMessage(text, true);
}

bool CComCommunication::IsRecordingCycle() {
  if (!device_) return false;
  auto information = device_->GetDeviceInformation(false, false);
  // Both must hold: bit 0 of the model value (3 has it, 2 does not) and the recording state.
  return information && (information->GetModelValue() & 1) != 0 &&
         information->GetState() == CKeloStoreDeviceInformation::STATE_RECORDING;
}

}  // namespace kelo::transports
